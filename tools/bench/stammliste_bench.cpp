/*
 * Sets up a temporary program folder with an upgraded database, fills the article table and drives
 * the real master data window without a display. The measuring loop sits in the modal handler,
 * which has to be installed before the window is shown through zeigen(). The handler collects the
 * times in a list that is sorted and printed once zeigen() has returned.
 */
#include "benchliste.h"
#include "frame/datenbestand.h"
#include "frame/globale.h"
#include "masterdata/stamm.h"
#include "platform/anwendung.h"
#include "platform/datenansicht.h"
#include "platform/datenbank.h"
#include "schema/datenbankaktualisieren.h"
#include "widgets/datengitter.h"
#include "widgets/meldungen.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace stammliste_bench {

// Times a keystroke in a filter cell of the article page with 999 articles: the page query runs
// again, the first record is loaded into the fields and the grid is repainted.
int ausfuehren(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir ordner;
    anwendung::setProgrammordner(ordner.path());
    const QString bin = QStringLiteral(KELON_PROGRAMMORDNER);
    QFile::copy(QDir(bin).filePath("kelon.neu"), ordner.filePath("kelon.mdb"));
    QFile::copy(QDir(bin).filePath("texte.mdb"), ordner.filePath("texte.mdb"));
    programm.programmpfad = programm.datenpfad = ordner.path();
    programm.datenbankname = QStringLiteral("kelon.mdb");
    datenbankaktualisieren();
    const QString datei = ordner.filePath("kelon.mdb");
    {
        // The block ends the transaction before the window is built and reads the table.
        db::Transaktion transaktion(datei);
        for (int i = 1; i <= 999; ++i)
            db::ausfuehren(
                datei,
                QStringLiteral("insert into Artikel (nummer, Aktiv, status, bezeichnung, "
                               "Anmerkung) values (?, 1, 0, ?, 'Sorte')"),
                {i, QStringLiteral("Artikel %1").arg(i)});
        transaktion.commit();
    }

    Stamm fenster;
    meldung::skriptStarten();
    QList<qint64> zeiten;
    meldung::setModalHandler([&](QDialog*) {
        fenster.show();
        fenster.tabstammdaten->setCurrentIndex(seite::artikel);
        Stamm::Seite& s = fenster.seite(seite::artikel);
        // Handles the events pending from showing the window and changing the tab, so that they
        // don't count towards the first keystroke.
        QApplication::processEvents();
        // Three growing prefixes of the names \"Artikel 1\" to \"Artikel 999\", then an emptied
        // filter; 25 rounds of these four make 100 runs.
        const QStringList eingaben{QStringLiteral("A"), QStringLiteral("Ar"), QStringLiteral("Art"),
                                   QString()};
        QElapsedTimer uhr;
        for (int runde = 0; runde < 25; ++runde) {
            for (const QString& text : eingaben) {
                uhr.start();
                s.namensfilter->setText(text);
                fenster.anzeige(seite::artikel);
                // repaint() paints at once, whereas update() would only queue the painting and
                // leave it out of the measured time.
                s.gitter->viewport()->repaint();
                // Kept in whole microseconds; the output divides by 1000 to get milliseconds.
                zeiten << uhr.nsecsElapsed() / 1000;
            }
        }
        return int(QDialog::Accepted);
    });
    fenster.zeigen();
    // Sorting puts the median at index 50 of the 100 values and the maximum last.
    std::sort(zeiten.begin(), zeiten.end());
    std::printf("filter keystroke on 999 articles, %lld runs: median %.2f ms, max %.2f ms\n",
                static_cast<long long>(zeiten.size()), zeiten.at(zeiten.size() / 2) / 1000.0,
                zeiten.last() / 1000.0);
    return 0;
}

} // namespace stammliste_bench
