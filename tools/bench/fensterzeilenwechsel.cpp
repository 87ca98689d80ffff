/*
 * Drives the main window with synthetic clicks and keys and prints how long each step takes until
 * the event loop is idle, with the statements and SQLite time it cost. Both entry points let
 * hauptfensterZeigen put the window up on a throwaway copy of the database, select the first row,
 * and then repeat the same cycle: reset the statement counter, send one input, wait for idle, read
 * the counters. Work done before a reset therefore stays out of the figures.
 */
#include "fensterzeilenwechsel.h"

#include "benchordner.h"
#include "fensterleerlauf.h"

#include "frame/datenbestand.h"
#include "mainwindow/editorbereich.h"
#include "mainwindow/haupt.h"
#include "mainwindow/listenbereich.h"
#include "mainwindow/wiegebereich.h"
#include "platform/datenansicht.h"
#include "platform/datenbank.h"
#include "platform/datensatzgruppe.h"
#include "widgets/datengitter.h"
#include "widgets/textfeld.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Works on a copy, so the caller's values keep their order. With an even count it gives the upper
// of the two middle values: 1, 2, 3, 4 gives 3. It needs at least one value.
double wechselmedian(std::vector<double> werte) {
    std::sort(werte.begin(), werte.end());
    return werte[werte.size() / 2];
}

// The clock starts before the key is sent, so the time holds the key's own handling, the events
// and repaints that follow from it, and the last round that finds nothing to deliver.
double wechseln(QWidget* liste, const Ereigniszaehler& ereignisse) {
    QElapsedTimer uhr;
    uhr.start();
    QTest::keyClick(liste, Qt::Key_Down);
    leerlaufen(ereignisse);
    return double(uhr.nsecsElapsed()) / 1e6;
}

// One row change by the Down key, as the operator waits for it: functions of their own, so that a
// profiler can count the second visits alone (valgrind --tool=callgrind
// --toggle-collect='*zeileWechseln*').
[[gnu::noinline]] double zeileErstmalsWechseln(QWidget* liste, const Ereigniszaehler& ereignisse) {
    return wechseln(liste, ereignisse);
}
[[gnu::noinline]] double zeileWechseln(QWidget* liste, const Ereigniszaehler& ereignisse) {
    return wechseln(liste, ereignisse);
}

// The four vectors run in step: index i is the same row change in each. Counts are kept as double
// so that they share the median and the printing with the times.
struct Durchgang {
    std::vector<double> zeiten, inSqlite, anweisungen, gemalt;
};

// The format is used three times, for median, least and most, and must take exactly one double.
void wechselZeigen(const char* was, const std::vector<double>& werte, const char* format) {
    std::printf("  %-24s median ", was);
    std::printf(format, wechselmedian(werte));
    std::printf("  (min ");
    std::printf(format, *std::min_element(werte.begin(), werte.end()));
    std::printf(", max ");
    std::printf(format, *std::max_element(werte.begin(), werte.end()));
    std::printf(")\n");
}

void wechselZeigen(const char* was, const Durchgang& d) {
    std::printf("row change by the Down key in the main window, %s, %zu times:\n", was,
                d.zeiten.size());
    wechselZeigen("until idle and painted", d.zeiten, "%.2f ms");
    // Rounded to whole milliseconds: 0.4 ms in SQLite prints as 0.
    wechselZeigen("of it in SQLite", d.inSqlite, "%.0f ms");
    wechselZeigen("statements", d.anweisungen, "%.0f");
    wechselZeigen("widgets painted", d.gemalt, "%.0f");
}

// The main window on a copy of `quelle` in `ordner`, shown and idle; nothing when the copy fails.
Haupt* hauptfensterZeigen(const QTemporaryDir& ordner, const QString& quelle,
                          Ereigniszaehler& ereignisse) {
    benchordnerAnlegen(ordner.path());
    const QString mdb = ordner.filePath(QStringLiteral("kelon.mdb"));
    // A connection left open would go on working with the file removed next instead of the copy.
    db::alleSchliessen();
    // QFile::copy refuses to overwrite, so a kelon.mdb already in the folder has to go first.
    QFile::remove(mdb);
    if (!QFile::copy(quelle, mdb)) {
        std::fprintf(stderr, "cannot copy %s\n", qPrintable(quelle));
        return nullptr;
    }
    Haupt& h = haupt();
    h.resize(1280, 1024);
    h.show();
    // Showing the window posts layout and paint events; they are used up here so that they do not
    // count towards the first measured step.
    leerlaufen(ereignisse);
    return &h;
}

} // namespace

void fensterzeilenwechselMessen(const QString& quelle, int anzahl, bool anweisungenZeigen) {
    QTemporaryDir ordner;
    // In place before the window is shown, because hauptfensterZeigen already waits by its count.
    Ereigniszaehler ereignisse;
    Haupt* fenster = hauptfensterZeigen(ordner, quelle, ereignisse);
    if (!fenster) return;
    Haupt& h = *fenster;
    if (!h.wiege().optbearbeiten()->isChecked()) {
        std::fprintf(stderr, "the main window is not in edit mode\n");
        return;
    }
    QAbstractItemView* liste = h.liste().grdwiegungen()->tabelle();
    // Attached only now that the window is idle, so the statements of its loading are not traced.
    Anweisungszaehler anweisungen(hauptdatenbank());
    // The operator clicks the list's first row and goes down it by the arrow key, twice. The
    // generated axles hold figures that their points do not give, so that the first look at each
    // writes them, as it would after a change of the settings they follow from; the program's own
    // weighings hold the figures of their points, as the second visit finds them.
    const auto durchgang = [&](double (*wechsel)(QWidget*, const Ereigniszaehler&)) {
        // visualRect gives a point that can be clicked only for a row in view, hence the scroll to
        // the top and the wait before it is asked.
        liste->scrollToTop();
        leerlaufen(ereignisse);
        const QModelIndex erste = liste->model()->index(0, 1);
        QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, liste->visualRect(erste).center());
        // The click's own row change is finished here, outside the timing; the loop measures Down
        // keys alone.
        leerlaufen(ereignisse);
        Durchgang d;
        for (int i = 0; i < anzahl; ++i) {
            anweisungen.zuruecksetzen();
            // Unlike the statement counter, the paint count is not reset but runs on, so each row
            // change takes the difference.
            const long maleVorher = ereignisse.gemalt;
            d.zeiten.push_back(wechsel(liste, ereignisse));
            d.inSqlite.push_back(double(anweisungen.nanosekunden) / 1e6);
            d.anweisungen.push_back(double(anweisungen.texte.size()));
            d.gemalt.push_back(double(ereignisse.gemalt - maleVorher));
        }
        // From row 0, `anzahl` Down keys must end on row `anzahl`: 50 keys on row 50. A list with
        // too few rows stops earlier, and its last keys would have timed no row change. The
        // figures are still returned, with the message on stderr.
        const int zeile = h.liste().grdwiegungen()->currentIndex().row();
        if (zeile != anzahl || h.editor().txtnummer()->text().isEmpty())
            std::fprintf(stderr, "the list stands on row %d, not %d\n", zeile, anzahl);
        return d;
    };
    // This pass has to come first: it visits the rows that the next one then finds already
    // visited.
    wechselZeigen("first visits", durchgang(&zeileErstmalsWechseln));
    wechselZeigen("second visits", durchgang(&zeileWechseln));
    // The last reset came before the final key of the second pass, so texte still holds that row
    // change.
    if (anweisungenZeigen)
        for (const QString& text : anweisungen.texte)
            std::printf("    %s\n", qPrintable(text));
    hauptFreigeben();
    db::alleSchliessen();
}

void fensterkopfklicksMessen(const QString& quelle, int anzahl, bool anweisungenZeigen) {
    QTemporaryDir ordner;
    Ereigniszaehler ereignisse;
    Haupt* fenster = hauptfensterZeigen(ordner, quelle, ereignisse);
    if (!fenster) return;
    Haupt& h = *fenster;
    Datengitter* gitter = h.liste().grdwiegungen();
    QAbstractItemView* liste = gitter->tabelle();
    const QModelIndex erste = liste->model()->index(0, 1);
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, liste->visualRect(erste).center());
    leerlaufen(ereignisse);
    // Moves the current row away from the top before any header is clicked, so that keeping the
    // row through a new order is put to the test. These keys are not timed.
    for (int i = 0; i < anzahl; ++i) {
        QTest::keyClick(liste, Qt::Key_Down);
        leerlaufen(ereignisse);
    }
    Anweisungszaehler anweisungen(hauptdatenbank());
    QHeaderView* kopf = gitter->horizontalHeader();
    // Columns are found by their heading, with surrounding blanks ignored, so their position in
    // the list does not matter. One that is missing or hidden is passed over without output.
    for (const char* spalte : {"Richtung", "Artikel", "Gewicht", "Nr."}) {
        int abschnitt = -1;
        for (int i = 0; i < kopf->count(); ++i)
            if (liste->model()->headerData(i, Qt::Horizontal).toString().trimmed() ==
                QLatin1String(spalte))
                abschnitt = i;
        if (abschnitt < 0 || kopf->isSectionHidden(abschnitt)) continue;
        // The key of the current weighing, not its row number, is kept for the comparison: a new
        // order may move the row, but the key must stay the same.
        const qint64 vorher = datenbestand().datwiegungen->recordset().schluessel(
            datenbestand().datwiegungen->recordset().bookmark());
        anweisungen.zuruecksetzen();
        QElapsedTimer uhr;
        uhr.start();
        // Clicks the middle of the section in viewport coordinates: a section starting at 120 and
        // 80 wide is hit at x = 160, well away from the edges, where a press would start resizing.
        QTest::mouseClick(
            kopf->viewport(), Qt::LeftButton, {},
            QPoint(kopf->sectionViewportPosition(abschnitt) + kopf->sectionSize(abschnitt) / 2,
                   kopf->height() / 2));
        leerlaufen(ereignisse);
        // Read before the record set is asked for its position, so those calls are not in the
        // time.
        const double ms = double(uhr.nsecsElapsed()) / 1e6;
        const Datensatzgruppe& rs = datenbestand().datwiegungen->recordset();
        const qint64 nachher = rs.schluessel(rs.bookmark());
        std::printf("header click \"%s\": %.1f ms until idle and painted, %.1f ms of it in SQLite "
                    "over %lld statements; row %d of the list%s\n",
                    spalte, ms, double(anweisungen.nanosekunden) / 1e6,
                    qlonglong(anweisungen.beendet.size()), rs.absolutePosition(),
                    vorher == nachher ? "" : ", ANOTHER WEIGHING than before");
        if (anweisungenZeigen)
            for (const auto& [text, ns] : anweisungen.beendet)
                std::printf("    %8.2f ms  %s\n", double(ns) / 1e6, qPrintable(text.left(300)));
    }
    hauptFreigeben();
    db::alleSchliessen();
}
