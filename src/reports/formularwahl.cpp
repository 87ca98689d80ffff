/*
 * Fills a window's list with the report templates whose names fit its filters and keeps the user's
 * choice in the settings. For index 0 the stored choice is read first, then the folder is listed,
 * and the choice is selected if its file is still there. An empty filter switches its kind of
 * template off. If a single list stays empty, its print controls are disabled before the warning
 * appears.
 */
#include "reports/formularwahl.h"

#include "frame/programmzustand.h"
#include "frame/sprachwerte.h"
#include "frame/texte.h"
#include "platform/anwendung.h"
#include "platform/registrierung.h"
#include "widgets/meldungen.h"

#include <QComboBox>
#include <QDir>

namespace {
const QString abschnitt = QStringLiteral("LL_Auswertung");
}

void formularlisteladen(const Formularwahl& wahl, const QString& listenfilter,
                        const QString& etikettenfilter, short index) {
    // The filter text serves as the default where no choice is stored. When both filters are
    // given, the look-up for labels replaces the one for lists.
    QString wahlname;
    if (index == 0) {
        if (!listenfilter.isEmpty())
            wahlname = formularwahlladen(wahl.fenstername, listenfilter, 0);
        if (!etikettenfilter.isEmpty())
            wahlname = formularwahlladen(wahl.fenstername, etikettenfilter, 0);
    }
    QComboBox* liste = wahl.cboLLFilter;
    liste->clear();
    bool gefunden = false;
    const QDir ordner(anwendung::pfad(programm.programmpfad, QStringLiteral("Reporte")));
    // The entries keep the directory's order, which also decides the entry selected when no stored
    // choice is found.
    for (const QString& datei : ordner.entryList(QDir::Files, QDir::Unsorted)) {
        const QString endung = datei.trimmed().right(4);
        QString name;
        // With the filter "Rechnung", "Rechnung A.lst" enters the list as "Rechnung A". An empty
        // filter is tested separately because contains would accept it for any name.
        if (!listenfilter.isEmpty() && endung == QLatin1String(".lst") &&
            datei.contains(listenfilter))
            name = datei.chopped(4);
        if (!etikettenfilter.isEmpty() && endung == QLatin1String(".lbl") &&
            datei.contains(etikettenfilter))
            name = datei.chopped(4);
        if (name.isEmpty()) continue;
        liste->addItem(name);
        if (index == 0 && name == wahlname) gefunden = true;
    }
    if (liste->count() > 0) {
        if (index == 0 && gefunden) {
            liste->setCurrentText(wahlname);
        } else {
            liste->setCurrentIndex(0);
        }
    } else if (index == 0) {
        // A window may lack some of these controls; their pointers are then null.
        for (QWidget* w : {wahl.cmdLL, wahl.cmdLLDown, wahl.cboLL}) {
            if (w) w->setEnabled(false);
        }
        keinformularmeldung();
    }
}

void keinformularmeldung() {
    const QString text = textladen(QStringLiteral("Allgemein"), QStringLiteral("LLAuswertung"),
                                   QStringLiteral("keinFormular1")) +
                         QStringLiteral("\n\n") +
                         textladen(QStringLiteral("Allgemein"), QStringLiteral("LLAuswertung"),
                                   QStringLiteral("keinFormular2"));
    meldung::MsgBox(text, meldung::Critical | meldung::OkOnly, sprache.titelwarnung);
}

void formularwahlspeichern(const QString& fenstername, const QString& name, short ueberspringen) {
    // The value 1 leaves the stored choice untouched here, and makes formularwahlladen return an
    // empty name without reading the settings.
    if (ueberspringen != 1) {
        SaveSetting(anwendung::titel, abschnitt, fenstername + QStringLiteral("_LL"), name);
    }
}

QString formularwahlladen(const QString& fenstername, const QString& vorgabe, short ueberspringen) {
    if (ueberspringen == 1) return {};
    return GetSetting(anwendung::titel, abschnitt, fenstername + QStringLiteral("_LL"), vorgabe)
        .toString();
}
