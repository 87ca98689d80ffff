// The checked database copies of the backup and restore (page for page) and of the
// reorganisation (compacted) against a plain copy of the same file that is written to the disk:
// "kelon-bench-sicherung <database>", e.g. one that "kelon-datagen wiegungen" made. The first
// reorganisation of a file not yet in the engine's incremental mode, which writes its rows anew,
// is measured apart from the later ones, which copy its pages; those run on the first's result,
// or on the database itself when it is in that mode. The median of five runs each. Run by hand,
// not by CTest.
#include "benchliste.h"
#include "platform/datenbank.h"
#include "platform/datenbankdatei.h"
#include "platform/fehler.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace sicherung_bench {

namespace {

double medianSekunden(const std::function<void()>& schritt) {
    std::vector<double> werte;
    for (int lauf = 0; lauf < 5; ++lauf) {
        QElapsedTimer uhr;
        uhr.start();
        schritt();
        werte.push_back(uhr.elapsed() / 1000.0);
    }
    std::sort(werte.begin(), werte.end());
    return werte[2];
}

} // namespace

int ausfuehren(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: kelon-bench-sicherung <database>\n");
        return 2;
    }
    const QString quelle = QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath();
    // The copies go beside the source, on the same disk.
    QTemporaryDir ordner(quelle + QStringLiteral(".XXXXXX"));
    const QString ziel = ordner.filePath(QStringLiteral("kelon.mdb"));
    try {
        const double datei = medianSekunden([&] { datenbankdatei::dateiKopieren(quelle, ziel); });
        const double seiten = medianSekunden([&] { datenbankdatei::kopieren(quelle, ziel); });
        std::printf("%.0f MB: plain copy to the disk %.2f s; checked copy for a backup or restore "
                    "%.2f s (%.2f times); bound 2 times\n",
                    QFileInfo(quelle).size() / 1e6, datei, seiten, seiten / datei);
        const auto pragma = [](const QString& datenbank, const char* name) {
            const int wert =
                db::wert(datenbank, QStringLiteral("PRAGMA ") + QLatin1String(name)).toInt();
            db::schliessen(datenbank);
            return wert;
        };
        QString inkrementell = quelle;
        if (pragma(quelle, "auto_vacuum") != 2) {
            const double umstellung = medianSekunden(
                [&] { datenbankdatei::kopieren(quelle, ziel, datenbankdatei::Art::kompakt); });
            std::printf("first reorganisation, rows written anew into the incremental mode: "
                        "%.2f s (%.2f times)\n",
                        umstellung, umstellung / datei);
            inkrementell = ordner.filePath(QStringLiteral("inkrementell.mdb"));
            QFile::rename(ziel, inkrementell);
        }
        const int frei = pragma(inkrementell, "freelist_count");
        const double dateiInkrementell =
            medianSekunden([&] { datenbankdatei::dateiKopieren(inkrementell, ziel); });
        const double kompakt = medianSekunden(
            [&] { datenbankdatei::kopieren(inkrementell, ziel, datenbankdatei::Art::kompakt); });
        std::printf("%.0f MB in the incremental mode, %d free pages: plain copy to the disk %.2f "
                    "s; reorganisation %.2f s (%.2f times), %.0f MB; bound 2 times\n",
                    QFileInfo(inkrementell).size() / 1e6, frei, dateiInkrementell, kompakt,
                    kompakt / dateiInkrementell, QFileInfo(ziel).size() / 1e6);
    } catch (const Fehler& f) {
        std::fprintf(stderr, "%s\n", f.what());
        return 1;
    }
    return 0;
}

} // namespace sicherung_bench
