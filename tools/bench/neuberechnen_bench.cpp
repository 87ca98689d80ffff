/*
 * Prepares a temporary database with one calibration curve and weighings that all refer to it,
 * then times a single recalculation call. The curve is saved first because each weighing stores
 * the number that saving returns. The exit code tells whether the bound was kept, so a script can
 * act on it.
 */
#include "benchliste.h"
#include "frame/globale.h"
#include "moisture/kalibrierungen.h"
#include "platform/abfrage.h"
#include "platform/anwendung.h"
#include "platform/datenbank.h"
#include "schema/datenbankaktualisieren.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

namespace neuberechnen_bench {

// Times the recalculation of 100,000 weighings of one calibration curve after a save; the bound
// is 2 s.
int ausfuehren(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir ordner;
    anwendung::setProgrammordner(ordner.path());
    const QString bin = QStringLiteral(KELON_PROGRAMMORDNER);
    QFile::copy(QDir(bin).filePath("kelon.neu"), ordner.filePath("kelon.mdb"));
    // Set before the upgrade and the saving of the curve, neither of which is given a database
    // path.
    programm.programmpfad = programm.datenpfad = ordner.path();
    programm.datenbankname = QStringLiteral("kelon.mdb");
    datenbankaktualisieren();
    const QString datei = ordner.filePath("kelon.mdb");
    const int kurve =
        kalibrierungen::speichern({1, 5, QStringLiteral("Weizen"), QString()},
                                  {{Currency::ausGanzzahl(100), Currency::ausGanzzahl(10)},
                                   {Currency::ausGanzzahl(200), Currency::ausGanzzahl(19)},
                                   {Currency::ausGanzzahl(400), Currency::ausGanzzahl(30)}},
                                  {});
    {
        db::Transaktion transaktion(datei);
        // The readings run from 50 (i = 400) to 449 (i = 399), so some lie below the curve's first
        // point at 100 and some above its last at 400. The net weights run from 10000 to 14999.
        for (int i = 1; i <= 100000; ++i)
            db::sqliteAbfrage(datei,
                              QStringLiteral("INSERT INTO Wiegungen (nummer, Nettogewicht, "
                                             "FKalibrierung, FMesswert) VALUES (?, ?, ?, ?)"),
                              {i, 10000 + i % 5000, kurve, 50 + i % 400});
        transaktion.commit();
    }
    // Started after the commit, so filling the table is not part of the figure.
    QElapsedTimer uhr;
    uhr.start();
    const int anzahl = kalibrierungen::wiegungenneuberechnen(kurve);
    const qint64 ms = uhr.elapsed();
    std::printf("recalculated %d weighings: %lld ms (bound 2000 ms)\n", anzahl,
                static_cast<long long>(ms));
    // Exactly 2000 ms still passes; 2001 ms gives exit code 1.
    return ms <= 2000 ? 0 : 1;
}

} // namespace neuberechnen_bench
