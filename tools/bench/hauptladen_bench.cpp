// Times the main window's load without devices (letter o) over 100,000 weighings and 20,000
// moisture readings: from the first use of the window to its start line. "--datei F" loads a
// copy of the database F that "kelon-datagen wiegungen F --aktualisieren" made instead. Run by
// hand, not by CTest; the bound is 1 s.
#include "benchliste.h"
#include "benchordner.h"
#include "frame/datenbestand.h"
#include "frame/globale.h"
#include "mainwindow/haupt.h"
#include "platform/anwendung.h"
#include "platform/datenbank.h"
#include "schema/datenbankaktualisieren.h"
#include "widgets/meldungen.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace hauptladen_bench {

namespace {

void fuellen(const QString& datei, int wiegungen, int feuchtewerte) {
    db::Transaktion transaktion(datei);
    const QDate anfang(2016, 1, 1);
    for (int i = 0; i < wiegungen; ++i)
        db::ausfuehren(datei,
                       "insert into Wiegungen (nummer, Datum, zeit, Richtung, Nettogewicht, "
                       "Gesamtgewicht, Artikel, Adresse, Schlag, Zuordnung, Fahrzeug1) values "
                       "(?, ?, '120000', ?, ?, ?, 1, 1, 1, 1, 1)",
                       {i + 1, anfang.addDays(i % 3650).toString("yyyyMMdd"), i % 2,
                        10000 + i % 5000, 20000 + i % 5000});
    for (int i = 0; i < feuchtewerte; ++i)
        db::ausfuehren(datei,
                       "insert into MesswerteTM (status, Datum, Zeit, Messwert, Temperatur) "
                       "values (0, ?, '120000', ?, 20)",
                       {anfang.addDays(i % 3650).toString("yyyyMMdd"), 10 + i % 20});
    transaktion.commit();
}

void BM_HauptLaden(benchmark::State& zustand) {
    for (auto _ : zustand) {
        hauptFreigeben();
        datenbestandFreigeben();
        haupt();
    }
}

} // namespace

int ausfuehren(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir ordner;
    benchordnerAnlegen(ordner.path());
    const QStringList argumente = app.arguments();
    const qsizetype datei = argumente.indexOf(QStringLiteral("--datei"));
    if (datei > 0 && datei + 1 < argumente.size()) {
        // The template's copy goes with its log, which would otherwise be read into the new file.
        db::alleSchliessen();
        for (const char* name : {"kelon.mdb", "kelon.mdb-wal", "kelon.mdb-shm"})
            QFile::remove(ordner.filePath(QLatin1String(name)));
        if (!QFile::copy(argumente.at(datei + 1), ordner.filePath("kelon.mdb"))) return 1;
        // The benchmark library refuses arguments it does not know.
        for (int i = int(datei); i + 2 < argc; ++i)
            argv[i] = argv[i + 2];
        argc -= 2;
    } else {
        fuellen(ordner.filePath("kelon.mdb"), 100000, 20000);
    }
    db::alleSchliessen();
    // Registered as the bench runs: the program's other benches share the registry.
    benchmark::RegisterBenchmark("BM_HauptLaden", BM_HauptLaden)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(5);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (!meldung::aufgezeichnet().isEmpty())
        std::fprintf(stderr, "message: %s\n", qPrintable(meldung::aufgezeichnet().first().text));
    return 0;
}

} // namespace hauptladen_bench
