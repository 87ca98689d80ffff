/*
 * Times three operations on one large database that vorbereiten builds in a temporary folder the
 * first time a benchmark asks for it. The filled file is set aside as kelon.vorlage; the import
 * and the reorganisation, which change the database, put it back before each round with the clock
 * paused. Each benchmark calls vorbereiten itself, so it can also be run alone through the
 * library's filter.
 */
#include "backup/reorganisation.h"
#include "backup/ruecksicherungslauf.h"
#include "benchliste.h"
#include "frame/datenbestand.h"
#include "frame/globale.h"
#include "platform/anwendung.h"
#include "platform/datenbank.h"
#include "platform/datenbankdatei.h"
#include "schema/datenbankaktualisieren.h"
#include "widgets/meldungen.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace import_bench {

// The import of 1,000 new weighings with 3 axles of 300 points each into a main database of
// 100,000 weighings (3 axles of 5 points each), and the backup and the reorganisation of that
// database.
namespace {

// A static local, so every caller gets the same folder; it is removed at the program's end.
QTemporaryDir& ordner() {
    static QTemporaryDir verzeichnis;
    return verzeichnis;
}

QString pfad(const QString& name) {
    return ordner().filePath(name);
}

// The copy to import lies outside the program folder, as a backup does.
QString quelle() {
    static QTemporaryDir verzeichnis;
    return verzeichnis.filePath(QStringLiteral("KELON.MDB"));
}

// Numbers run from `von` to `von + anzahl - 1`: 200001 and 1000 give 200001 to 201000. Axles and
// points are then added to every weighing from `von` up, with no upper limit, so the file must not
// yet hold such numbers. For the import copy this makes 3,000 axles and 900,000 points, for the
// main database 300,000 and 1,500,000.
void wiegungenAnlegen(const QString& datei, int von, int anzahl, int punkte) {
    db::Transaktion transaktion(datei);
    db::ausfuehren(datei, QStringLiteral("WITH RECURSIVE n(i) AS (SELECT %1 UNION ALL SELECT i + 1 "
                                         "FROM n WHERE i < %2) INSERT INTO Wiegungen (nummer, "
                                         "Datum, Gesamtgewicht) SELECT i, '20160402', i FROM n")
                              .arg(von)
                              .arg(von + anzahl - 1));
    db::ausfuehren(datei, QStringLiteral("INSERT INTO Gewichte (Wiegung, achse, Gewicht) SELECT "
                                         "w.Lnummer, a.i, 1000 FROM Wiegungen w, (SELECT 1 AS i "
                                         "UNION SELECT 2 UNION SELECT 3) a WHERE w.nummer >= %1")
                              .arg(von));
    // Messwerte.Gewicht holds the key of the axle's row, not a weight; the measured value simply
    // counts from 1 to `punkte`.
    db::ausfuehren(datei, QStringLiteral("WITH RECURSIVE p(i) AS (SELECT 1 UNION ALL SELECT i + 1 "
                                         "FROM p WHERE i < %1) INSERT INTO Messwerte (Gewicht, "
                                         "status, Messwert) SELECT g.Lnummer, 0, p.i FROM "
                                         "Gewichte g JOIN Wiegungen w ON w.Lnummer = g.Wiegung, p "
                                         "WHERE w.nummer >= %2")
                              .arg(punkte)
                              .arg(von));
    transaktion.commit();
}

// The main database of 100,000 weighings and the copy of 1,000 new ones, made once.
void vorbereiten() {
    static bool fertig = false;
    if (fertig) return;
    fertig = true;
    const QString bin = QStringLiteral(KELON_PROGRAMMORDNER);
    for (const char* datei : {"kelon.neu", "texte.mdb"})
        QFile::copy(QDir(bin).filePath(QLatin1String(datei)), pfad(QLatin1String(datei)));
    QFile::copy(pfad("kelon.neu"), pfad("kelon.mdb"));
    anwendung::setProgrammordner(ordner().path());
    programm.programmpfad = programm.datenpfad = ordner().path();
    programm.datenbankname = QStringLiteral("kelon.mdb");
    meldung::skriptStarten();
    datenbankaktualisieren();
    // Copied after the schema update but before the main database is filled: both files then have
    // the same tables, and the import source holds nothing but its own 1,000 weighings.
    datenbankdatei::kopieren(pfad("kelon.mdb"), quelle());
    // Numbers above 200,000 do not meet the main database's 1 to 100,000.
    wiegungenAnlegen(quelle(), 200001, 1000, 300);
    wiegungenAnlegen(pfad("kelon.mdb"), 1, 100000, 5);
    db::alleSchliessen();
    datenbankdatei::kopieren(pfad("kelon.mdb"), pfad("kelon.vorlage"));
}

void zuruecksetzen() {
    // All connections are closed before the swap, as an open one would stay on the removed file.
    // The removal is needed because QFile::copy does not overwrite.
    db::alleSchliessen();
    QFile::remove(pfad("kelon.mdb"));
    QFile::copy(pfad("kelon.vorlage"), pfad("kelon.mdb"));
}

void BM_Import(benchmark::State& zustand) {
    vorbereiten();
    for (auto _ : zustand) {
        zustand.PauseTiming();
        zuruecksetzen();
        // Queued again for each round, before the clock runs on.
        meldung::antwortEinreihen(meldung::Yes);
        zustand.ResumeTiming();
        Ruecksicherungslauf lauf;
        // The range covers the whole of 2016, and all weighings made above are dated 20160402, so
        // none is left out by its date.
        lauf.ausfuehren({quelle(), false, false, false, 20160101, 20161231});
        // A run that imported fewer would look faster than it is; it is reported as an error
        // instead of a time.
        if (lauf.zaehler != 1000) zustand.SkipWithError("not every weighing was imported");
    }
}

void BM_Sicherung(benchmark::State& zustand) {
    vorbereiten();
    for (auto _ : zustand)
        datenbankdatei::kopieren(pfad("kelon.mdb"), quelle() + QStringLiteral(".sic"));
}

void BM_Reorganisation(benchmark::State& zustand) {
    vorbereiten();
    for (auto _ : zustand) {
        // Restoring the file takes time of its own and must not count; without it the second round
        // would meet a database already reorganised.
        zustand.PauseTiming();
        zuruecksetzen();
        zustand.ResumeTiming();
        reorg();
    }
}

} // namespace

int ausfuehren(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Registered as the bench runs: the program's other benches share the registry.
    benchmark::RegisterBenchmark("BM_Import", BM_Import)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
    // The fixed count of three keeps the library from choosing the number of rounds itself, which
    // matters with so much data in each.
    benchmark::RegisterBenchmark("BM_Sicherung", BM_Sicherung)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
    benchmark::RegisterBenchmark("BM_Reorganisation", BM_Reorganisation)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
    // Reads the library's own options, such as a filter, after QApplication has taken its
    // arguments out of argv.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace import_bench
