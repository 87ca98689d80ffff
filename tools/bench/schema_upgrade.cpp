/*
 * Builds a database from the template in a temporary folder, fills it through the raw SQLite
 * interface, then lets datenbankaktualisieren() bring it up to date and prints how long that took.
 * Filling has to commit and close its connection before the upgrade starts on the same file. A
 * second call measures a start with nothing left to upgrade, and a full read through
 * Datensatzgruppe follows on the upgraded file. A Fehler thrown on the way ends the run with exit
 * code 1, as does a stored version other than 34.
 */
#include "benchliste.h"
#include "frame/datenbestand.h"
#include "frame/globale.h"
#include "platform/anwendung.h"
#include "platform/datensatzgruppe.h"
#include "platform/fehler.h"
#include "schema/datenbankaktualisieren.h"
#include "schema/vorlage.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <sqlite3.h>

namespace schema_upgrade {

// Times the upgrade of a version-0 main database with a season's worth of weighings to the
// current version: 50,000 weighings, 200,000 axles and 10 measuring points per axle, or as many
// as `--punkte N` asks (a realistic drive-over records about 100).
namespace {

constexpr int wiegungen = 50000;
constexpr int achsenJeWiegung = 4;
// Not a constant like its neighbours because --punkte overwrites it before the data is built. The
// default gives 50,000 * 4 * 10 = 2,000,000 rows in Messwerte.
int punkteJeAchse = 10;

// The caller owns the returned statement and must finalize it. The length -1 makes SQLite read the
// text up to its terminating zero.
sqlite3_stmt* vorbereiten(sqlite3* db, const char* sql) {
    sqlite3_stmt* anweisung = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &anweisung, nullptr) != SQLITE_OK)
        throw Fehler(0, QString::fromUtf8(sqlite3_errmsg(db)));
    return anweisung;
}

// Runs a bound INSERT once. The reset readies the statement for the next row but keeps its
// bindings, so a caller must bind anew each value that changes.
void schreiben(sqlite3* db, sqlite3_stmt* anweisung) {
    if (sqlite3_step(anweisung) != SQLITE_DONE)
        throw Fehler(0, QString::fromUtf8(sqlite3_errmsg(db)));
    sqlite3_reset(anweisung);
}

void ausfuehren(sqlite3* db, const char* sql) {
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        throw Fehler(0, QString::fromUtf8(sqlite3_errmsg(db)));
}

void datenErzeugen(const QString& datei) {
    sqlite3* db = nullptr;
    if (sqlite3_open(QFile::encodeName(datei).constData(), &db) != SQLITE_OK)
        throw Fehler(0, datei);
    // One transaction spans all the inserts, 2,250,000 rows by default. Without it SQLite would
    // commit each row on its own and the build would take far longer.
    ausfuehren(db, "BEGIN");
    sqlite3_stmt* wiegung = vorbereiten(
        db, "INSERT INTO Wiegungen (Lnummer, status, Aktiv, nummer, Datum, zeit, Gesamtgewicht, "
            "Richtung, leergewicht, leergewichtverwenden) VALUES (?, 1, 1, ?, '20150812', "
            "'101500', 18000, 1, ?, ?)");
    sqlite3_stmt* achse = vorbereiten(
        db, "INSERT INTO Gewichte (Lnummer, Wiegung, achse, Gewicht, Messverfahren, "
            "Standardabweichung, RegrGerSteigung) VALUES (?, ?, ?, 4500.25, 3, 1.25, 0.5)");
    sqlite3_stmt* punkt = vorbereiten(
        db, "INSERT INTO Messwerte (Gewicht, status, Messwert, l1, l2) VALUES (?, ?, ?, 1, 0)");
    // Runs on across the weighings, so that axle a of weighing w gets the key 4 * (w - 1) + a:
    // weighing 2 starts at 5. The measuring points refer to their axle by this key.
    int achsschluessel = 0;
    for (int w = 1; w <= wiegungen; ++w) {
        sqlite3_bind_int(wiegung, 1, w);
        sqlite3_bind_int(wiegung, 2, w);
        // Periods of 3 and 2 mix all four cases of tare and its use flag: weighing 1 has 6500 and
        // 1, weighing 2 has 6500 and 0, weighing 3 has 0 and 1, weighing 6 has 0 and 0.
        sqlite3_bind_int(wiegung, 3, w % 3 == 0 ? 0 : 6500);
        sqlite3_bind_int(wiegung, 4, w % 2);
        schreiben(db, wiegung);
        for (int a = 1; a <= achsenJeWiegung; ++a) {
            sqlite3_bind_int(achse, 1, ++achsschluessel);
            sqlite3_bind_int(achse, 2, w);
            sqlite3_bind_int(achse, 3, a);
            schreiben(db, achse);
            for (int p = 0; p < punkteJeAchse; ++p) {
                sqlite3_bind_int(punkt, 1, achsschluessel);
                // Points 3 to 7 of an axle get status 1, five of the default ten; with three
                // points or fewer none does.
                sqlite3_bind_int(punkt, 2, p > 2 && p < 8 ? 1 : 0);
                sqlite3_bind_double(punkt, 3, 4400.0 + p * 25.5);
                schreiben(db, punkt);
            }
        }
    }
    sqlite3_finalize(wiegung);
    sqlite3_finalize(achse);
    sqlite3_finalize(punkt);
    ausfuehren(db, "COMMIT");
    sqlite3_close(db);
}

int gespeicherteVersion(const QString& datei) {
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(datei).constData(), &db);
    sqlite3_stmt* abfrage = vorbereiten(db, "SELECT datenbankversion3 FROM Einstellungen");
    // -1 stands for a table without a row, so it can't pass for the expected version at the end.
    const int version = sqlite3_step(abfrage) == SQLITE_ROW ? sqlite3_column_int(abfrage, 0) : -1;
    sqlite3_finalize(abfrage);
    sqlite3_close(db);
    return version;
}

} // namespace

int ausfuehren(int argc, char** argv) {
    // A platform already chosen in the environment wins; otherwise no display is needed. Qt reads
    // the variable while QApplication is constructed, so it must be set before.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList argumente = QApplication::arguments();
    const qsizetype punkteoption = argumente.indexOf(QStringLiteral("--punkte"));
    // indexOf gives -1 when the option is missing, and index 0 is the program name. An option
    // without a following value keeps the default.
    if (punkteoption > 0 && punkteoption + 1 < argumente.size())
        punkteJeAchse = argumente.at(punkteoption + 1).toInt();
    QTemporaryDir ordner;
    programm.programmpfad = ordner.path();
    programm.datenpfad = ordner.path();
    programm.datenbankname = QStringLiteral("kelon.mdb");
    anwendung::setProgrammordner(ordner.path());
    const QString neu = anwendung::pfad(ordner.path(), QStringLiteral("kelon.neu"));
    const QString mdb = anwendung::pfad(ordner.path(), QStringLiteral("kelon.mdb"));

    try {
        QElapsedTimer uhr;
        uhr.start();
        vorlageErzeugen(neu);
        QFile::copy(neu, mdb);
        datenErzeugen(mdb);
        std::printf("version-0 database: %d weighings, %d axles, %d measuring points, %.1f MB, "
                    "built in %.1f s\n",
                    wiegungen, wiegungen * achsenJeWiegung,
                    wiegungen * achsenJeWiegung * punkteJeAchse, QFileInfo(mdb).size() / 1e6,
                    uhr.elapsed() / 1000.0);

        uhr.restart();
        datenbankaktualisieren();
        // Read before the version is queried, so that the query doesn't count as upgrade time.
        const double erster = uhr.elapsed() / 1000.0;
        const int version = gespeicherteVersion(mdb);
        std::printf("upgrade 0 -> %d: %.2f s\n", version, erster);

        uhr.restart();
        datenbankaktualisieren();
        std::printf("second start (nothing to do): %.3f s\n", uhr.elapsed() / 1000.0);

        // What a list of every weighing costs a record set that reads its rows when it opens.
        uhr.restart();
        const Datensatzgruppe alle(mdb, QStringLiteral("select * from Wiegungen order by nummer"));
        std::printf("record set of all %d weighings: %.2f s\n", alle.recordCount(),
                    uhr.elapsed() / 1000.0);
        datenbestandFreigeben();
        return version == 34 ? 0 : 1;
    } catch (const Fehler& f) {
        std::fprintf(stderr, "%s\n", f.what());
        return 1;
    }
}

} // namespace schema_upgrade
