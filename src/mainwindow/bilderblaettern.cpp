// The stored pictures of the weighing in hand: the scroll bar steps through the picture list,
// a click on the picture shows it large.
#include "frame/datenbestand.h"
#include "frame/einstellungswerte.h"
#include "mainwindow/bildbereich.h"
#include "mainwindow/frmvorschau.h"
#include "platform/anwendung.h"
#include "platform/bitmap.h"
#include "platform/fehler.h"
#include "platform/werte.h"
#include "records/wiegungsbilder.h"
#include "widgets/bildfeld.h"
#include "widgets/meldungen.h"

#include <QScrollBar>

// A picture that cannot be read leaves the one shown, and a line in the event log.
void Bildbereich::hsb1_Change() {
    if (m_picbilder->isHidden()) return;
    const int position = m_hsb1->value();
    if (position < 1 || position > m_bilderanzahl) return;
    schritt([&] {
        m_picbilder->setBild(
            bitmapLaden(anwendung::pfad(einstellungen.bildpfad, m_bilder[position].trimmed())));
    });
}

void Bildbereich::picbilder_Click() {
    Frmvorschau fenster(m_picbilder->window());
    if (fenster.laden(*this, m_hsb1->value())) meldung::modalZeigen(&fenster);
}

void Bildbereich::bilderLaden() {
    const Datensatzgruppe& zeile = m_daten.datwiegungen->recordset();
    bilderLaden(zeile.hatAktuelleZeile() ? zeile.field(QStringLiteral("nummer")) : QVariant());
}

void Bildbereich::bilderLaden(const QVariant& nummer) {
    m_bilderanzahl = 0;
    if (!istNull(nummer)) {
        for (const QString& datei : bilderderwiegung(einstellungen.bildpfad, CLng(nummer))) {
            if (m_bilderanzahl >= short(m_bilder.size() - 1)) break;
            m_bilder[++m_bilderanzahl] = datei;
        }
    }
    m_hsb1->setMinimum(1);
    // The scroll bar is there only to browse: with one picture or none it would only cover the
    // fields beneath it.
    m_hsb1->setVisible(m_bilderanzahl > 1);
    if (m_bilderanzahl > 0) {
        m_hsb1->setMaximum(m_bilderanzahl);
        m_hsb1->setValue(1);
        hsb1_Change();
    } else {
        m_hsb1->setMaximum(1);
        // An empty field cleared again would be painted anew for each weighing shown.
        if (!m_picbilder->pixmap().isNull()) m_picbilder->clear();
    }
}
