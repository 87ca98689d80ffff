// How long the scale tick takes to process a second's worth of weighbridge-electronics records
// (one record every 10 ms), with its averaging, light barriers and weight display, and a second
// of a line flooded with bytes that never make a record.

#include "acquisition/erfassung.h"
#include "acquisition/waagenlink.h"
#include "acquisition/wiegeablauf.h"
#include "benchliste.h"
#include "frame/globale.h"
#include "simulatoren/elektroniksimulator.h"
#include "simulatoren/testanzeige.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace waagentakt_bench {

namespace {

constexpr int saetzeProSekunde = 100;

QByteArray eineSekunde(const QString& art) {
    std::array<quint32, Elektroniksimulator::diagnosegruppen> gruppen{};
    gruppen.fill(0x01020304);
    QByteArray daten;
    for (int i = 0; i < saetzeProSekunde; ++i) {
        const qint32 roh = 214440 + i; // about 1000 kg per corner
        const std::array<qint32, 4> ecken{roh, roh, roh, roh};
        const char schranken = char('0' + i % 4);
        daten += art == QLatin1String("Long")
                     ? Elektroniksimulator::langsatz(ecken, i, schranken, '0', gruppen)
                     : Elektroniksimulator::kurzsatz(ecken, i, schranken);
    }
    return daten;
}

// A second of a flooded line at 57,600 baud: bytes that never make a record.
QByteArray eineSekundeFlut(const QString&) {
    return QByteArray(5760, '\xFF');
}

void messen(benchmark::State& state, const QString& art, bool bearbeiten, short einstellungenOffen,
            QByteArray (*daten)(const QString&) = eineSekunde) {
    Testanzeige anzeige;
    Wiegeablauf ablauf(anzeige);
    Erfassung erfassung(anzeige, ablauf);
    einstellungen.waagentyp = 3;
    erfassung.waagenartWaehlen();
    einstellungen.kalfaktor = 1000;
    einstellungen.mitteln = 1;
    einstellungen.mittelna = 10;
    einstellungen.lichtschranken = 1;
    einstellungen.schwellenwert = 200;
    waagenlink.telegrammart = art;
    erfassung.einstellungenoffen = einstellungenOffen;
    ablauf.betriebsart = bearbeiten ? Betriebsart::bearbeiten : Betriebsart::dynamisch;
    double summe = 0;
    erfassung.messwertdyn = [&](double& messwert, short&, short&) { summe += messwert; };
    const QByteArray sekunde = daten(art);
    for (auto _ : state) {
        erfassung.elektronikVerarbeiten(sekunde);
        benchmark::DoNotOptimize(summe);
    }
    if (daten == eineSekunde) state.SetItemsProcessed(state.iterations() * saetzeProSekunde);
}

// Every record a stage-1 value handed to the dynamic weighing.
void kurzsaetzeImWiegemodus(benchmark::State& state) {
    messen(state, QStringLiteral("Short"), false, 0);
}

// Every record shown in the weight field.
void kurzsaetzeImBearbeitungsmodus(benchmark::State& state) {
    messen(state, QStringLiteral("Short"), true, 0);
}

// Long records while the settings window shows the diagnostics.
void langsaetzeMitDiagnose(benchmark::State& state) {
    messen(state, QStringLiteral("Long"), true, 1);
}

// A flooded scale line: what a tick takes over a second of it.
void flutImWiegemodus(benchmark::State& state) {
    messen(state, QStringLiteral("Short"), false, 0, eineSekundeFlut);
}

} // namespace

int ausfuehren(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Registered as the bench runs: the program's other benches share the registry.
    benchmark::RegisterBenchmark("flutImWiegemodus", flutImWiegemodus)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("kurzsaetzeImWiegemodus", kurzsaetzeImWiegemodus)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("kurzsaetzeImBearbeitungsmodus", kurzsaetzeImBearbeitungsmodus)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("langsaetzeMitDiagnose", langsaetzeMitDiagnose)
        ->Unit(benchmark::kMicrosecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace waagentakt_bench
