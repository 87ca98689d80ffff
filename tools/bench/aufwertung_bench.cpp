/*
 * Builds one database in a temporary folder and points the program's global paths at that folder,
 * then times the program's own upgrade routine on it run by run. The upgrade takes no path, so the
 * globals have to be set before the first run. A Fehler thrown while generating or upgrading ends
 * the bench with exit code 1.
 */
#include "benchliste.h"
#include "frame/datenbestand.h"
#include "frame/globale.h"
#include "platform/anwendung.h"
#include "platform/datenbank.h"
#include "platform/fehler.h"
#include "schema/datenbankaktualisieren.h"
#include "wiegungsgenerator.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace aufwertung_bench {

// The upgrade from version 0 of a database of 50,000 weighings with 100 points per axle (about
// 20 million points): the database is made once and each run upgrades a fresh copy of it.
// Prints each run and the median.
int ausfuehren(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Text that is no number converts to 0, which the lower bound turns into one run, so the
    // median has at least one value.
    const int laeufe = std::max(1, app.arguments().value(1, QStringLiteral("3")).toInt());
    QTemporaryDir ordner;
    const QString muster = ordner.filePath(QStringLiteral("version0.mdb"));
    const QString mdb = anwendung::pfad(ordner.path(), QStringLiteral("kelon.mdb"));
    programm.programmpfad = ordner.path();
    programm.datenpfad = ordner.path();
    programm.datenbankname = QStringLiteral("kelon.mdb");
    anwendung::setProgrammordner(ordner.path());
    try {
        QElapsedTimer uhr;
        uhr.start();
        wiegungsdatenbankErzeugen(muster, {50000, 100, 1}, false);
        std::printf("version-0 database: 50,000 weighings, 100 points per axle, %.0f MB, made in "
                    "%.1f s\n",
                    QFileInfo(muster).size() / 1e6, uhr.elapsed() / 1000.0);
        std::vector<double> zeiten;
        for (int i = 0; i < laeufe; ++i) {
            // QFile::copy does not overwrite: without the removal, later runs would get the
            // database already upgraded.
            QFile::remove(mdb);
            QFile::copy(muster, mdb);
            uhr.restart();
            datenbankaktualisieren();
            zeiten.push_back(uhr.elapsed() / 1000.0);
            // The program's data and connections are let go outside the timed span, before the
            // next run replaces the file under them.
            datenbestandFreigeben();
            db::alleSchliessen();
            std::printf("upgrade 0 -> 34: %.2f s\n", zeiten.back());
        }
        std::sort(zeiten.begin(), zeiten.end());
        // With an even count this is the upper of the two middle values: of 4 runs, index 2, the
        // third smallest.
        std::printf("median of %d: %.2f s\n", laeufe, zeiten[zeiten.size() / 2]);
    } catch (const Fehler& f) {
        std::fprintf(stderr, "%s\n", f.what());
        return 1;
    }
    return 0;
}

} // namespace aufwertung_bench
