// Times the dynamic weighing's database work over 100,000 realistic weighings (the data
// generator's, 10 points per axle), through the real sequence on the weighbridge electronics'
// settings: every scale tick of a three-axle weighing (ten weights handed over, then the work
// after the tick: the points written) and the close-out of that weighing within its tick. The
// work after the close-out's tick (the log copied back, the list read) is timed apart. Run by hand,
// not by CTest; the bounds are 1 ms median and 5 ms maximum for a tick and 50 ms for the close-out.
#include "wiegedaten.h"
#include "wiegungsgenerator.h"

#include "acquisition/wiegeablauf.h"
#include "frame/datenbestand.h"
#include "frame/globale.h"
#include "frame/protokoll.h"
#include "frame/texte.h"
#include "platform/datenbank.h"
#include "platform/uhr.h"
#include "simulatoren/testanzeige.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

constexpr int gewichteJeTakt = 10; // the electronics' 100 records a second, a tick every 100 ms
constexpr int takteJeAchse = 8;

void einstellungenSetzen() {
    einstellungen.waagentyp = 3;
    einstellungen.schwellenwert = 200;
    einstellungen.schwellenwertt = 0;
    einstellungen.fahrzeugende = 5;
    einstellungen.abweichung = Currency::ausGanzzahl(2);
    einstellungen.messverfahren = 1;
    einstellungen.messverfahrenalt = 0;
    einstellungen.gewichtsanzeige = 0;
    einstellungen.nummernanzeige = 0;
    einstellungen.druckername2 = QStringLiteral("-");
    einstellungen.kameraaktiv = 0;
    einstellungen.feuchtemessg = 0;
    einstellungen.funkbetrieb = 0;
    programm.exportieren = 0;
    einstellungen.q1 = 1;
    einstellungen.q2 = Currency::ausGanzzahl(100);
    einstellungen.q3 = Currency::ausGanzzahl(100);
    einstellungen.q4 = Currency::ausGanzzahl(90);
}

double millisekunden(const QElapsedTimer& uhr) {
    return double(uhr.nsecsElapsed()) / 1e6;
}

// One tick of the dynamic weighing with the same weight ten times, and the work after it that
// the scale tick does (the points written, the list read after a close-out); times in ms.
struct Taktzeit {
    double takt = 0;
    double danach = 0;
};

Taktzeit takt(Wiegeablauf& ablauf, double kg) {
    QElapsedTimer uhr;
    uhr.start();
    for (int i = 0; i < gewichteJeTakt; ++i) {
        double messwert = kg;
        short frei = 0;
        ablauf.messwertdyn(messwert, frei, frei);
    }
    Taktzeit zeit{millisekunden(uhr), 0};
    uhr::vorstellen(100);
    uhr.restart();
    ablauf.nachDemTakt();
    zeit.danach = millisekunden(uhr);
    return zeit;
}

// The times of one three-axle weighing: every tick before the close-out, the close-out's tick
// and the list read after it.
struct Wiegungszeiten {
    std::vector<double> takte;
    double abschluss = 0;
    double liste = 0;
};

Wiegungszeiten wiegen(Wiegeablauf& ablauf) {
    Wiegungszeiten z;
    const auto messen = [&](double kg) {
        const Taktzeit t = takt(ablauf, kg);
        z.takte.push_back(t.takt + t.danach);
    };
    for (const double last : {6000.0, 8000.0, 8000.0}) {
        for (int i = 0; i < takteJeAchse; ++i)
            messen(last);
        messen(50);
    }
    uhr::vorstellen(5100);
    const Taktzeit abschluss = takt(ablauf, 50);
    z.abschluss = abschluss.takt;
    z.liste = abschluss.danach;
    return z;
}

double median(std::vector<double> werte) {
    std::sort(werte.begin(), werte.end());
    return werte[werte.size() / 2];
}

Wiegeablauf* ablauf = nullptr;

void BM_TaktWaehrendDerWiegung(benchmark::State& zustand) {
    std::vector<double> alle;
    for (auto _ : zustand) {
        const Wiegungszeiten z = wiegen(*ablauf);
        alle.insert(alle.end(), z.takte.begin(), z.takte.end());
        zustand.SetIterationTime(median(z.takte) / 1000);
    }
    zustand.counters["median_ms"] = median(alle);
    zustand.counters["max_ms"] = *std::max_element(alle.begin(), alle.end());
}
BENCHMARK(BM_TaktWaehrendDerWiegung)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

void BM_Abschluss(benchmark::State& zustand) {
    std::vector<double> abschluesse, listen;
    for (auto _ : zustand) {
        const Wiegungszeiten z = wiegen(*ablauf);
        abschluesse.push_back(z.abschluss);
        listen.push_back(z.liste);
        zustand.SetIterationTime(z.abschluss / 1000);
    }
    zustand.counters["median_ms"] = median(abschluesse);
    zustand.counters["max_ms"] = *std::max_element(abschluesse.begin(), abschluesse.end());
    zustand.counters["liste_median_ms"] = median(listen);
}
BENCHMARK(BM_Abschluss)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    uhr::virtuellStarten(QDateTime(QDate(2026, 3, 2), QTime(10, 0)));
    QTemporaryDir erzeugt;
    const QString vorrat = erzeugt.filePath(QStringLiteral("wiegungen.mdb"));
    wiegungsdatenbankErzeugen(vorrat, {100000, 10, 1}, true);
    Wiegedaten daten;
    db::alleSchliessen();
    QFile::remove(daten.hauptdatei());
    QFile::copy(vorrat, daten.hauptdatei());
    datenbestand().datenbankenZuweisen();
    einstellungenSetzen();

    // What the start has done before the first weighing: the texts read, the start line written.
    sprachvariablen();
    protokollschreiben(QStringLiteral("*** Start ***"));

    Testanzeige anzeige;
    Wiegeablauf wiegeablauf(anzeige);
    anzeige.ablauf = &wiegeablauf;
    ablauf = &wiegeablauf;
    wiegeablauf.wiegemodusEinschalten(Betriebsart::dynamisch);
    // The list in number order, as the window shows it during weighings.
    datenbestand().datwiegungen->setRecordSource(
        QStringLiteral("select * from Wiegungen order by Nummer"));
    datenbestand().datwiegungen->refresh();

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("weighings now: %lld\n",
                db::wert(daten.hauptdatei(), QStringLiteral("select count(*) from Wiegungen"))
                    .toLongLong());
    return 0;
}
