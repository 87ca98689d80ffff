/*
 * Builds the preview window of a built-in printout on top of Vorschaufenster and marks it with a
 * numbered tag, by which istVorschaufenster tells it from other windows.
 */
#include "printouts/frmaus0.h"

#include "frame/programmzustand.h"
#include "platform/programmstart.h"
#include "widgets/fensterhilfen.h"
#include "widgets/formulartexte.h"
#include "widgets/vorschautexte.h"

#include <QDir>
#include <QKeyEvent>

namespace {
const char* const tag = "Tag";
}

Frmaus0::Frmaus0(const Seitenmodell& seiten, short nummer, const QString& druckername)
    : Vorschaufenster(seiten) {
    setObjectName(QStringLiteral("frmaus0"));
    setDrucker(druckername);
    // naechsteVorschaunummer reads the number back from behind the leading "0": number 3 is stored
    // as "03".
    setProperty(tag, QStringLiteral("0") + QString::number(nummer));
    setWindowTitle(QStringLiteral("Auswertung"));
    formularzentrieren(this);
    formulartexteladen(this);
    vorschautexteladen(*this);
}

void Frmaus0::keyPressEvent(QKeyEvent* ereignis) {
    if (ereignis->key() == Qt::Key_F1) {
        dateiAnzeigen(
            QDir(programm.programmpfad).filePath(QStringLiteral("Formular Auswertung.HTM")));
        return;
    }
    Vorschaufenster::keyPressEvent(ereignis);
}

bool Frmaus0::event(QEvent* ereignis) {
    // Only these two state bits are removed, and the event still goes on to the base class.
    if (ereignis->type() == QEvent::WindowActivate)
        setWindowState(windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
    return Vorschaufenster::event(ereignis);
}

bool istVorschaufenster(const QWidget* fenster) {
    // A window without this property yields an empty text and so counts as no preview.
    return fenster->property(tag).toString().startsWith(u'0');
}

#include "moc_frmaus0.cpp"
