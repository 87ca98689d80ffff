/*
 * Keeps the one shared state object of the report code and the helpers that read from it. The
 * first call of berichtsmodul() builds the object, and its constructor points the three views at
 * the main database. After a release the next call builds a fresh one, so settings such as
 * reportdatei have to be made again.
 */
#include "reports/berichtsmodul.h"

#include "frame/datenbestand.h"

#include "frame/programmzustand.h"
#include "frame/protokoll.h"
#include "frame/sprachwerte.h"
#include "frame/texte.h"
#include "platform/anwendung.h"
#include "platform/fehler.h"
#include "platform/prozesszustand.h"
#include "widgets/meldungen.h"

#include <memory>

namespace {
std::unique_ptr<Berichtsmodul>& instanz() {
    static std::unique_ptr<Berichtsmodul> modul;
    return modul;
}
const bool zuruecksetzbar = prozesszustand::anmelden(berichtsmodulFreigeben);
} // namespace

Berichtsmodul::Berichtsmodul() {
    ansichtenOeffnen();
}

void Berichtsmodul::ansichtenOeffnen() {
    for (Datenansicht* ansicht : {&datLL1, &datTemp1, &datTemp2})
        ansicht->setDatabaseName(hauptdatenbank());
}

Berichtsmodul& berichtsmodul() {
    if (!instanz()) instanz() = std::make_unique<Berichtsmodul>();
    return *instanz();
}

void berichtsmodulFreigeben() {
    // References handed out by berichtsmodul() before this call dangle afterwards.
    instanz().reset();
}

QString vorlagenpfad() {
    return anwendung::pfad(programm.programmpfad, berichtsmodul().reportdatei);
}

void berichtfehlerMelden(const Fehler& fehler) {
    const QString text =
        fehlertextladen(QStringLiteral("Allgemein"), QStringLiteral("Bericht"),
                        QStringLiteral("fehler"), short(fehler.nummer()), fehler.beschreibung());
    protokollschreiben(text);
    meldung::MsgBox(text, meldung::Critical, sprache.titelbedienungsfehler);
}
