// Times, over 100,000 weighings, a row change of the weighings list to a weighing of three axles
// with 2,999 points each (the save of the row left, the editor's load with the sum line, the axle
// and point grids and the diagram of the first axle) and that weighing's deletion by the delete
// button, with Google Benchmark. Run by hand, not by CTest; the bound is 100 ms each.
#include "benchliste.h"
#include "benchordner.h"
#include "frame/datenbestand.h"
#include "frame/globale.h"
#include "mainwindow/achsbereich.h"
#include "mainwindow/haupt.h"
#include "platform/anwendung.h"
#include "platform/datenbank.h"
#include "schema/datenbankaktualisieren.h"
#include "widgets/datengitter.h"
#include "widgets/meldungen.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QTabWidget>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace editor_bench {

namespace {

constexpr int schwereNummer = 100001;

void fuellen(const QString& datei) {
    db::Transaktion transaktion(datei);
    const QDate anfang(2016, 1, 1);
    for (int i = 0; i < 100000; ++i)
        db::ausfuehren(datei,
                       "insert into Wiegungen (nummer, Datum, zeit, Richtung, Nettogewicht, "
                       "Gesamtgewicht, Aktiv, Artikel, Adresse, Schlag, Zuordnung, Fahrzeug1, "
                       "Fahrzeug2, Fahrzeug3) values (?, ?, '120000', ?, ?, ?, 1, 1, 1, 1, 1, 1, "
                       "1, 1)",
                       {i + 1, anfang.addDays(i % 3650).toString("yyyyMMdd"), i % 2,
                        10000 + i % 5000, 20000 + i % 5000});
    db::ausfuehren(datei,
                   "insert into Wiegungen (nummer, Datum, zeit, Richtung, Gesamtgewicht, Aktiv, "
                   "Artikel, Adresse, Schlag, Zuordnung, Fahrzeug1, Fahrzeug2, Fahrzeug3) values "
                   "(?, '20160101', '120001', 1, 24000, 1, 1, 1, 1, 1, 1, 1, 1)",
                   {schwereNummer});
    const int wiegung = db::wert(datei, "select max(Lnummer) from Wiegungen").toInt();
    for (int achse = 1; achse <= 3; ++achse) {
        db::ausfuehren(datei,
                       "insert into Gewichte (Wiegung, achse, Gewicht, Messverfahren, Ok) values "
                       "(?, ?, 8000, 4, 1)",
                       {wiegung, achse});
        const int gewicht = db::wert(datei, "select max(Lnummer) from Gewichte").toInt();
        for (int p = 0; p < 2999; ++p)
            db::ausfuehren(datei,
                           "insert into Messwerte (Gewicht, status, Messwert, l1, l2, zeit) "
                           "values (?, ?, ?, 0, 0, ?)",
                           {gewicht, p > 1400 && p < 1600 ? 1 : 0, 8000 + p % 17, p * 10});
    }
    transaktion.commit();
}

// The list's positions of the heavy weighing and of a light one beside it.
std::pair<int, int> positionen() {
    Datensatzgruppe zeilen = datenbestand().datwiegungen->recordset();
    for (zeilen.moveFirst(); !zeilen.eof(); zeilen.moveNext())
        if (zeilen.field(QStringLiteral("nummer")).toInt() == schwereNummer)
            return {zeilen.bookmark(), zeilen.bookmark() == 0 ? 1 : 0};
    return {-1, -1};
}

void BM_ZeilenwechselZurSchwerenWiegung(benchmark::State& zustand) {
    Haupt& h = haupt();
    h.show();
    h.tabwiegungen()->setCurrentIndex(1);
    QApplication::processEvents();
    const auto [schwer, leicht] = positionen();
    if (schwer < 0) {
        zustand.SkipWithError("the heavy weighing is not in the list");
        return;
    }
    Datensatzgruppe& liste = datenbestand().datwiegungen->recordset();
    for (auto _ : zustand) {
        zustand.PauseTiming();
        liste.setBookmark(leicht);
        zustand.ResumeTiming();
        liste.setBookmark(schwer);
    }
    if (h.achsen().grdmesswerte()->datenansicht()->recordset().recordCount() != 2999)
        zustand.SkipWithError("the point grid does not show the axle");
}

// The delete button's whole deletion of the heavy weighing, with the list read anew; the
// weighing is put back between the runs.
void BM_SchwereWiegungLoeschen(benchmark::State& zustand) {
    Haupt& h = haupt();
    const QString datei = hauptdatenbank();
    for (auto _ : zustand) {
        zustand.PauseTiming();
        db::alleSchliessen();
        QFile::remove(datei);
        QFile::copy(datei + QStringLiteral(".kopie"), datei);
        h.liste().anzeigewiegungen();
        const auto [schwer, leicht] = positionen();
        datenbestand().datwiegungen->recordset().setBookmark(schwer);
        meldung::antwortEinreihen(meldung::Yes);
        zustand.ResumeTiming();
        h.cmdlöschen_Click();
    }
    if (db::wert(datei, "select count(*) from Wiegungen where nummer = ?", {schwereNummer})
            .toInt() != 0)
        zustand.SkipWithError("the weighing is still there");
}

} // namespace

int ausfuehren(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir ordner;
    benchordnerAnlegen(ordner.path());
    fuellen(ordner.filePath("kelon.mdb"));
    db::alleSchliessen();
    QFile::copy(ordner.filePath("kelon.mdb"), ordner.filePath("kelon.mdb.kopie"));
    // Registered as the bench runs: the program's other benches share the registry.
    benchmark::RegisterBenchmark("BM_ZeilenwechselZurSchwerenWiegung",
                                 BM_ZeilenwechselZurSchwerenWiegung)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(20);
    benchmark::RegisterBenchmark("BM_SchwereWiegungLoeschen", BM_SchwereWiegungLoeschen)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(10);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (const auto& aufzeichnung : meldung::aufgezeichnet())
        std::fprintf(stderr, "message: %s\n", qPrintable(aufzeichnung.text));
    return 0;
}

} // namespace editor_bench
