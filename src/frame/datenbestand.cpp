/*
 * Holds the one set of data views that the program shares and decides which database file each of
 * them reads. The views are created without a file or a query at the first call of datenbestand();
 * datenbankenZuweisen() gives them their files, and the two query methods then set record sources
 * and load them. The link state is read at each call but the views keep the names they were given,
 * so after it changes the files must be assigned again before the views are queried.
 */
#include "frame/datenbestand.h"

#include "frame/programmzustand.h"
#include "frame/texte.h"
#include "frame/verknuepfung.h"
#include "platform/anwendung.h"
#include "platform/datenbank.h"
#include "platform/prozesszustand.h"
#include "platform/sqlitefehler.h"

#include <QDir>

namespace {
// Null until the first use and again after a release. The views belong to this object and go with
// it, so a view pointer kept elsewhere must not be used after datenbestandFreigeben().
Datenbestand* instanz = nullptr;

// The object name repeats the member's name, so a view can also be found by it among the owner's
// children.
Datenansicht* ansicht(QObject* besitzer, const char* name) {
    auto* neu = new Datenansicht(besitzer);
    neu->setObjectName(QString::fromLatin1(name));
    return neu;
}
} // namespace

Datenbestand::Datenbestand()
    : datEinstellungen(ansicht(this, "datEinstellungen")), datversion(ansicht(this, "datversion")),
      datTemp(ansicht(this, "datTemp")), datsender(ansicht(this, "datsender")),
      datTemp1(ansicht(this, "datTemp1")), datTemp2(ansicht(this, "datTemp2")),
      datLL1(ansicht(this, "datLL1")), datwiegungentemp(ansicht(this, "datwiegungentemp")),
      datw1(ansicht(this, "datw1")), datw2(ansicht(this, "datw2")), datw3(ansicht(this, "datw3")),
      datw4(ansicht(this, "datw4")), datartikel(ansicht(this, "datartikel")),
      datadresse(ansicht(this, "datadresse")), datschlag(ansicht(this, "datschlag")),
      datzuordnung(ansicht(this, "datzuordnung")), datfahrzeug1(ansicht(this, "datfahrzeug1")),
      datfahrzeug2(ansicht(this, "datfahrzeug2")), datfahrzeug3(ansicht(this, "datfahrzeug3")),
      datKalibrierung(ansicht(this, "datKalibrierung")), datMesswert(ansicht(this, "datMesswert")),
      datwiegungen(ansicht(this, "datwiegungen")), datwiegungen1(ansicht(this, "datwiegungen1")),
      datgewichte(ansicht(this, "datgewichte")), datgewichted(ansicht(this, "datgewichted")),
      datmesswerte(ansicht(this, "datmesswerte")), datmesswerted(ansicht(this, "datmesswerted")),
      datgewichte1(ansicht(this, "datgewichte1")), datmesswerte1(ansicht(this, "datmesswerte1")),
      datmesswertetm(ansicht(this, "datmesswertetm")),
      datwiegungenf(ansicht(this, "datwiegungenf")) {}

// Only sets file names and loads nothing. The file name of datmesswerted matters for writing too,
// since punkteberechnen() updates the statuses in the file that this view names.
void Datenbestand::datenbankenZuweisen() {
    const QString haupt = hauptdatenbank();
    datsender->setDatabaseName(haupt);
    const bool verknuepft = verknuepfung.datenbank != 0;
    const QString daten = verknuepft ? verknuepftedatenbank() : haupt;
    // While linked, these three get an empty name instead of the linked file, so that the main
    // database's name does not stay in them from before.
    for (Datenansicht* ansicht : {datTemp1, datTemp2, datLL1})
        ansicht->setDatabaseName(verknuepft ? QString() : haupt);
    // Weighings, axles and points refer to each other by key, so their views must all change to
    // the linked file together.
    for (Datenansicht* ansicht : {datTemp,       datwiegungen,   datwiegungentemp,
                                  datartikel,    datadresse,     datschlag,
                                  datzuordnung,  datfahrzeug1,   datfahrzeug2,
                                  datfahrzeug3,  datwiegungen1,  datgewichte1,
                                  datmesswerte1, datgewichte,    datmesswerte,
                                  datmesswerted, datgewichted,   datw1,
                                  datw2,         datw3,          datw4,
                                  datwiegungenf, datmesswertetm, datKalibrierung,
                                  datMesswert})
        ansicht->setDatabaseName(daten);
    // The settings and the version stay with the main database whether or not a link is active.
    for (Datenansicht* ansicht : {datEinstellungen, datversion})
        ansicht->setDatabaseName(haupt);
}

// Needs the file names from datenbankenZuweisen(), since both views are loaded at once. The test
// aktiv <> 0 also accepts values such as -1, unlike the aktiv = 1 of the pickers.
void Datenbestand::kalibrierungAbfragen() {
    datKalibrierung->setRecordSource(QStringLiteral("Select * from Kalibrierung where aktiv <> 0"));
    datKalibrierung->refresh();
    datMesswert->setRecordSource(QStringLiteral("Select * from MesswerteTM order by Datum,Zeit"));
    datMesswert->refresh();
}

// Loads the lists of master data, active entries only. With a link, the addresses come from Kunden
// instead of Adressen, and articles and customers are sorted by kürzel instead of nummer; the
// other queries are the same for both databases.
void Datenbestand::pickerAbfragen() {
    const bool verknuepft = verknuepfung.datenbank != 0;
    const auto abfragen = [](Datenansicht* ansicht, const QString& abfrage) {
        ansicht->setRecordSource(abfrage);
        ansicht->refresh();
    };
    abfragen(datartikel,
             verknuepft ? QStringLiteral("Select * from Artikel where aktiv = 1 order by kürzel")
                        : QStringLiteral("Select * from Artikel where aktiv = 1 order by nummer"));
    abfragen(datadresse,
             verknuepft ? QStringLiteral("Select * from Kunden where aktiv = 1 order by kürzel")
                        : QStringLiteral("Select * from Adressen where aktiv = 1 order by nummer"));
    abfragen(datschlag, QStringLiteral("Select * from Schläge where aktiv = 1 order by nummer"));
    abfragen(datzuordnung,
             QStringLiteral("Select * from Zuordnungen where aktiv = 1 order by nummer"));
    // The three vehicle views run the same query but stay separate, so each can stand on a row of
    // its own.
    for (Datenansicht* fahrzeug : {datfahrzeug1, datfahrzeug2, datfahrzeug3})
        abfragen(fahrzeug,
                 QStringLiteral("Select * from Fahrzeuge where aktiv = 1 order by nummer"));
}

Datenbestand& datenbestand() {
    // A static local is initialised once, so the release function is registered at the first call
    // only; after a release the next call builds a new set without registering again.
    static const bool zuruecksetzbar = prozesszustand::anmelden(datenbestandFreigeben);
    Q_UNUSED(zuruecksetzbar);
    if (!instanz) instanz = new Datenbestand;
    return *instanz;
}

// The pointer must go back to null, or datenbestand() would hand out the deleted object. A second
// call in a row does no harm, because deleting null does nothing.
void datenbestandFreigeben() {
    delete instanz;
    instanz = nullptr;
}

QString hauptdatenbank() {
    return anwendung::pfad(programm.programmpfad, QStringLiteral("kelon.mdb"));
}

// Does not ask whether the link is active; wiegungsdatenbank() makes that choice.
QString verknuepftedatenbank() {
    return anwendung::pfad(verknuepfung.datenbankpfadre, verknuepfung.datenbankdateire);
}

// WHERE 0 yields no rows, so the check reads no data, yet the statement still fails if its table
// is missing. The first failure ends the loop, and verknuepfteTabelleFehlt() can turn that error
// into a text for the user.
void verknuepfteTabellenPruefen() {
    // The weighings with their axles and points, the moisture readings and calibrations, the
    // master data, the storage places and the printer forms.
    static const char* const tabellen[] = {"Wiegungen",   "Gewichte",     "MesswerteWaage",
                                           "MesswerteTM", "Kalibrierung", "Artikel",
                                           "Kunden",      "Schläge",      "Zuordnungen",
                                           "Fahrzeuge",   "Lagerstellen", "Einstellungformulare"};
    for (const char* tabelle : tabellen)
        db::ausfuehren(
            verknuepftedatenbank(),
            QStringLiteral("SELECT 1 FROM [%1] WHERE 0").arg(QString::fromUtf8(tabelle)));
}

// An empty result means that the error is not about a missing table, so the caller has to report
// it in another way.
QString verknuepfteTabelleFehlt(const QString& datei, const Fehler& fehler) {
    const std::optional<QString> tabelle = sqlitefehler::fehlendeTabelle(fehler);
    if (!tabelle) return {};
    return textladen(QStringLiteral("Verknuepfung"), QStringLiteral("tabelle"),
                     QStringLiteral("fehlt"),
                     QStringLiteral("Der verknüpften Datenbank '%1' fehlt die Tabelle „%2“."))
        .arg(QDir::toNativeSeparators(datei), *tabelle);
}

// Makes the same choice as datenbankenZuweisen(), so that direct queries such as the one in
// Kalibrierkurve::lesen() reach the same file as the weighing views.
QString wiegungsdatenbank() {
    return verknuepfung.datenbank == 0 ? hauptdatenbank() : verknuepftedatenbank();
}
