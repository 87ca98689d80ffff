/*
 * Gives each report test its own working folder with databases, event log, shipped templates,
 * global program settings and an updated schema, and releases the shared state afterwards. The row
 * helpers write to the main database through one insert routine: wiegungAnlegen fills in defaults,
 * then hands over to zeileAnlegen. The template helpers work on the Reporte subfolder, while
 * deklaration reads back what the code under test told the recording control.
 */
#include "reports/berichtfixture.h"

#include "frame/datenbestand.h"
#include "frame/globale.h"
#include "platform/abfrage.h"
#include "platform/anwendung.h"
#include "platform/datenbank.h"
#include "platform/programmstart.h"
#include "reports/berichtsmodul.h"
#include "schema/datenbankaktualisieren.h"

#include <QDir>
#include <QFile>

void Berichtstest::SetUp() {
    KelonTest::SetUp();
    vorlageKopieren(QStringLiteral("texte.mdb"));
    vorlageKopieren(QStringLiteral("kelon.neu"));
    vorlageKopieren(QStringLiteral("kelon1.exe"));
    // The event log starts as a copy of kelon1.exe under the name protokoll() reads. If copying
    // fails, SetUp ends here and googletest skips the test body, but TearDown still runs.
    ASSERT_TRUE(
        QFile::copy(datei(QStringLiteral("kelon1.exe")), datei(QStringLiteral("kelon1.dat"))));
    aktuelleHauptdatenbank();
    QDir().mkpath(datei(QStringLiteral("Reporte")));
    const QDir reporte(QDir(gebauterProgrammordner()).filePath(QStringLiteral("Reporte")));
    for (const QString& name : reporte.entryList(QDir::Files))
        QFile::copy(reporte.filePath(name), datei(QStringLiteral("Reporte/") + name));
    programm.programmpfad = ordner();
    programm.datenpfad = ordner();
    programm.datenbankname = QStringLiteral("kelon.mdb");
    verknuepfung.datenbank = 0;
    sprache.sprachnummer = 1;
    programm.druckerll.clear();
    sprache.titelbedienungsfehler = QStringLiteral("Bedienungsfehler");
    sprache.titelwarnung = QStringLiteral("Warnung");
    datenbankaktualisieren();
    setProgrammstarter([](const QString&, const QStringList&) { return true; });
}

void Berichtstest::TearDown() {
    // Module and record state go before the connections close, and the base fixture, set up first,
    // goes last.
    berichtsmodulFreigeben();
    datenbestandFreigeben();
    setProgrammstarter({});
    db::alleSchliessen();
    KelonTest::TearDown();
}

// Columns and values come from one QMap, which lists both in key order, so each ? meets its own
// column: ja = -1 and nein = 0 give ([ja], [nein]) values (?,?). The map needs at least one entry.
// The key is read back as the highest Lnummer, which is the new row's as long as no higher one
// exists.
int Berichtstest::zeileAnlegen(const QString& tabelle, const QVariantMap& werte) {
    QStringList platzhalter;
    for (int i = 0; i < werte.size(); ++i)
        platzhalter << QStringLiteral("?");
    db::ausfuehren(
        hauptdatei(),
        QStringLiteral("Insert into [%1] ([%2]) values (%3)")
            .arg(tabelle, werte.keys().join(QStringLiteral("], [")), platzhalter.join(u',')),
        werte.values());
    return db::sqliteWert(hauptdatei(),
                          QStringLiteral("select max(Lnummer) from \"%1\"").arg(tabelle))
        .toInt();
}

// Values passed in win over the defaults, even over datum. Keys are compared case-sensitively, so
// a column must be spelled as in vorgaben, or the insert names it twice.
int Berichtstest::wiegungAnlegen(const QString& datum, QVariantMap werte) {
    const auto eingebaut = [&](const char* tabelle) {
        return db::sqliteWert(
            hauptdatei(),
            QStringLiteral("select min(Lnummer) from \"%1\"").arg(QString::fromUtf8(tabelle)));
    };
    const QVariantMap vorgaben = {{QStringLiteral("Datum"), datum},
                                  {QStringLiteral("zeit"), QStringLiteral("120000")},
                                  {QStringLiteral("Richtung"), 1},
                                  {QStringLiteral("Leergewichtverwenden"), 0},
                                  // as a good close-out files it
                                  {QStringLiteral("Ok"), 1},
                                  {QStringLiteral("Artikel"), eingebaut("Artikel")},
                                  {QStringLiteral("Adresse"), eingebaut("Adressen")},
                                  {QStringLiteral("Schlag"), eingebaut("Schläge")},
                                  {QStringLiteral("Zuordnung"), eingebaut("Zuordnungen")},
                                  {QStringLiteral("Fahrzeug1"), eingebaut("Fahrzeuge")},
                                  {QStringLiteral("Fahrzeug2"), eingebaut("Fahrzeuge")},
                                  {QStringLiteral("Fahrzeug3"), eingebaut("Fahrzeuge")}};
    for (auto it = vorgaben.cbegin(); it != vorgaben.cend(); ++it) {
        if (!werte.contains(it.key())) werte.insert(it.key(), it.value());
    }
    return zeileAnlegen(QStringLiteral("Wiegungen"), werte);
}

// Takes the name without extension, whereas vorlageSchreiben needs it with .lst.
void Berichtstest::vorlageWaehlen(const QString& name) {
    berichtsmodul().reportdatei = anwendung::pfad(QStringLiteral("Reporte"), name + ".lst");
}

void Berichtstest::vorlageSchreiben(const QString& name, const QByteArray& inhalt) {
    dateiSchreiben(QStringLiteral("Reporte/") + name, inhalt);
}

// Later calls replace earlier ones, and mid(1) drops the name, leaving content and type. An
// undeclared name gives an empty list, whose value(0) is an empty string, just as for an empty
// content.
QStringList Berichtstest::deklaration(const QString& name) const {
    QStringList letzte;
    for (const auto& aufruf : ll.aufrufe()) {
        if ((aufruf.name == QLatin1String("LlDefineFieldExt") ||
             aufruf.name == QLatin1String("LlDefineVariableExt")) &&
            aufruf.argumente.value(0) == name)
            letzte = aufruf.argumente.mid(1);
    }
    return letzte;
}
