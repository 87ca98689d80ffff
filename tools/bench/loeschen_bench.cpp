// Times the deletion of one weighing of three axles with 2,999 points each, with its pictures,
// from a database of 100,000 weighings, whole and points only, with Google Benchmark.
#include "benchliste.h"
#include "wiegedaten.h"

#include "frame/globale.h"
#include "platform/datenbank.h"
#include "records/wiegungloeschen.h"
#include "records/wiegungsbilder.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <benchmark/benchmark.h>

namespace loeschen_bench {

namespace {

Wiegedaten* daten = nullptr;
int naechsteNummer = 100001;

// A weighing of three axles with 2,999 points each and three pictures.
int wiegungMitPunkten() {
    const int nummer = naechsteNummer++;
    const int wiegung = daten->wiegungAnlegen(nummer);
    const QVector<Wiegedaten::Punkt> punkte(2999, Wiegedaten::Punkt{8000});
    for (short achse = 1; achse <= 3; ++achse)
        daten->punkteAnlegen(daten->achseAnlegen(wiegung, achse, 4), punkte);
    for (int lauf = 1; lauf <= 3; ++lauf) {
        QFile bild(QDir(einstellungen.bildpfad).filePath(bildname(nummer, lauf)));
        bild.open(QIODevice::WriteOnly);
    }
    return wiegung;
}

void loeschen(benchmark::State& zustand, bool (*wie)(qint32)) {
    for (auto _ : zustand) {
        zustand.PauseTiming();
        const int wiegung = wiegungMitPunkten();
        zustand.ResumeTiming();
        wie(wiegung);
    }
}

void BM_WiegungLoeschen(benchmark::State& zustand) {
    loeschen(zustand, wiegungloeschen);
}
void BM_MesswerteLoeschen(benchmark::State& zustand) {
    loeschen(zustand, messwerteloeschen);
}

} // namespace

int ausfuehren(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Wiegedaten wiegedaten;
    daten = &wiegedaten;
    const QString datei = wiegedaten.hauptdatei();
    {
        db::Transaktion transaktion(datei);
        for (int i = 1; i <= 100000; ++i)
            db::ausfuehren(datei,
                           QStringLiteral("insert into Wiegungen (nummer, Aktiv, Gesamtgewicht) "
                                          "values (?, 1, 25000)"),
                           {i});
        transaktion.commit();
    }
    einstellungen.bildpfad = QFileInfo(datei).dir().filePath(QStringLiteral("bilder"));
    QDir().mkpath(einstellungen.bildpfad);
    // Registered as the bench runs: the program's other benches share the registry.
    benchmark::RegisterBenchmark("BM_WiegungLoeschen", BM_WiegungLoeschen)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(20);
    benchmark::RegisterBenchmark("BM_MesswerteLoeschen", BM_MesswerteLoeschen)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(20);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace loeschen_bench
