// Times the printouts: a list of 10,000 weighings to its pages (printed without a printer, so a
// PDF in Exporte), the same list as a workbook, and one measuring protocol after a weighing.
// Run by hand, not by CTest.
#include "acquisition/wiegeanzeige.h"
#include "benchliste.h"
#include "frame/globale.h"
#include "platform/anwendung.h"
#include "platform/datenbank.h"
#include "printouts/listendruck.h"
#include "printouts/protokolldruck.h"
#include "schema/datenbankaktualisieren.h"
#include "widgets/drucker.h"
#include "widgets/meldungen.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace ausdrucke_bench {

namespace {

// Both list benchmarks use this query, so the pages and the workbook are made from the same rows
// in the same order.
const QString abfrage = QStringLiteral("select * from Wiegungen order by nummer");

// The row's index varies the values: i = 3 gives number 4, direction 1, total 10003 and tare 4000,
// while i = 4 gives number 5, direction 0, total 10004 and tare 0. Totals repeat after 5,000 rows.
// One transaction spans all inserts, which spares a commit for each row.
void fuellen(const QString& datei, int wiegungen) {
    db::Transaktion transaktion(datei);
    for (int i = 0; i < wiegungen; ++i)
        db::ausfuehren(datei,
                       "insert into Wiegungen (nummer, Datum, zeit, Richtung, Gesamtgewicht, "
                       "leergewicht, artikelbezeichnung, adressebezeichnung, schlagbezeichnung, "
                       "zuordnungbezeichnung, fahrzeug1bezeichnung, Anmerkung) values (?, "
                       "'20160408', '143005', ?, ?, ?, 'Mais', 'Agrar Muster GbR', 'Am Bach', "
                       "'Silo 2', 'Schlepper', 'trocken')",
                       {i + 1, i % 2, 10000 + i % 5000, i % 3 == 0 ? 4000 : 0});
    // Axle rows are made for weighing 1 alone: the lists' query reads only Wiegungen, and the
    // protocol benchmark prints a single weighing.
    for (int achse = 1; achse <= 3; ++achse)
        db::ausfuehren(datei,
                       "insert into Gewichte (Wiegung, achse, Gewicht, Geschwindigkeit) values "
                       "(1, ?, 6000, 5.5)",
                       {achse});
    transaktion.commit();
}

void Listenseiten(benchmark::State& state) {
    for (auto _ : state)
        berechnenliste(1, abfrage);
}

// Every pass writes to the same path, and saving is part of the measured time.
void Listenmappe(benchmark::State& state) {
    const QString datei = QDir(programm.programmpfad).filePath(QStringLiteral("liste.xlsx"));
    for (auto _ : state)
        benchmark::DoNotOptimize(listenmappe(abfrage).speichern(datei));
}

void Messprotokoll(benchmark::State& state) {
    // Set ahead of the loop, so the time of the passes does not include it.
    for (int i = 1; i <= 13; ++i)
        einstellungen.druckoptionen[i] = 1;
    for (auto _ : state) {
        // Passed as a variable and built anew in each pass, so every pass starts from the same
        // remark whatever the call does to it.
        QString bemerkungen = QStringLiteral("\nAchse 1: zu schnell");
        berechnenprotokoll(1, 1, Betriebsart::dynamisch, bemerkungen);
    }
}

} // namespace

int ausfuehren(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir ordner;
    anwendung::setProgrammordner(ordner.path());
    meldung::skriptStarten();
    drucker::keineDruckerSetzen();
    const QString bin = QStringLiteral(KELON_PROGRAMMORDNER);
    QFile::copy(QDir(bin).filePath("kelon.neu"), ordner.filePath("kelon.mdb"));
    QFile::copy(QDir(bin).filePath("texte.mdb"), ordner.filePath("texte.mdb"));
    programm.programmpfad = programm.datenpfad = ordner.path();
    programm.datenbankname = QStringLiteral("kelon.mdb");
    // Runs after the paths are set and before the rows go in, so that fuellen writes to the
    // upgraded tables.
    datenbankaktualisieren();
    fuellen(ordner.filePath("kelon.mdb"), 10000);
    einstellungen.druckername1 = einstellungen.druckername2 = QStringLiteral("-");

    // Registered as the bench runs: the program's other benches share the registry.
    benchmark::RegisterBenchmark("Listenseiten", Listenseiten)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
    benchmark::RegisterBenchmark("Listenmappe", Listenmappe)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
    // The pass count is fixed in place of the library's own choice; one protocol gets 20 passes
    // where the lists of 10,000 rows get 3.
    benchmark::RegisterBenchmark("Messprotokoll", Messprotokoll)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(20);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace ausdrucke_bench
