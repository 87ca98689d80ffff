#include "fensterzeilenwechsel.h"

#include "benchordner.h"

#include "frame/datenbestand.h"
#include "mainwindow/haupt.h"
#include "platform/datenbank.h"
#include "platform/widgets/datengitter.h"
#include "platform/widgets/textfeld.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <sqlite3.h>
#include <vector>

namespace {

// Counts every event the application delivers, to any object: a round of the event loop that
// delivers none finds it idle.
class Ereigniszaehler : public QObject {
public:
    Ereigniszaehler() { qApp->installEventFilter(this); }
    ~Ereigniszaehler() override { qApp->removeEventFilter(this); }

    bool eventFilter(QObject*, QEvent* ereignis) override {
        ++anzahl;
        if (ereignis->type() == QEvent::Paint) ++gemalt;
        return false;
    }

    long anzahl = 0;
    long gemalt = 0;
};

// The statements run on a database file's connection and their time in the engine.
class Anweisungszaehler {
public:
    explicit Anweisungszaehler(const QString& datei) : m_handle(db::handle(datei)) {
        sqlite3_trace_v2(m_handle, SQLITE_TRACE_STMT | SQLITE_TRACE_PROFILE,
                         &Anweisungszaehler::verfolgen, this);
    }
    ~Anweisungszaehler() { sqlite3_trace_v2(m_handle, 0, nullptr, nullptr); }

    void zuruecksetzen() {
        texte.clear();
        nanosekunden = 0;
    }

    QStringList texte;
    qint64 nanosekunden = 0;

private:
    static int verfolgen(unsigned art, void* kontext, void* anweisung, void* dauer) {
        auto* zaehler = static_cast<Anweisungszaehler*>(kontext);
        if (art == SQLITE_TRACE_PROFILE) {
            zaehler->nanosekunden += *static_cast<sqlite3_int64*>(dauer);
        } else {
            char* text = sqlite3_expanded_sql(static_cast<sqlite3_stmt*>(anweisung));
            zaehler->texte << QString::fromUtf8(text);
            sqlite3_free(text);
        }
        return 0;
    }

    sqlite3* m_handle;
};

// Runs the events until a round delivers none.
void leerlaufen(const Ereigniszaehler& ereignisse) {
    for (long vorher = -1; vorher != ereignisse.anzahl;) {
        vorher = ereignisse.anzahl;
        QCoreApplication::processEvents();
    }
}

double median(std::vector<double> werte) {
    std::sort(werte.begin(), werte.end());
    return werte[werte.size() / 2];
}

// One row change by the Down key, as the operator waits for it: a function of its own, which a
// profiler can count alone (valgrind --tool=callgrind --toggle-collect='*zeileWechseln*').
[[gnu::noinline]] double zeileWechseln(QWidget* liste, const Ereigniszaehler& ereignisse) {
    QElapsedTimer uhr;
    uhr.start();
    QTest::keyClick(liste, Qt::Key_Down);
    leerlaufen(ereignisse);
    return double(uhr.nsecsElapsed()) / 1e6;
}

} // namespace

void fensterzeilenwechselMessen(const QString& quelle, int anzahl, bool anweisungenZeigen) {
    QTemporaryDir ordner;
    benchordnerAnlegen(ordner.path());
    const QString mdb = ordner.filePath(QStringLiteral("kelon.mdb"));
    db::alleSchliessen();
    QFile::remove(mdb);
    if (!QFile::copy(quelle, mdb)) {
        std::fprintf(stderr, "cannot copy %s\n", qPrintable(quelle));
        return;
    }
    Ereigniszaehler ereignisse;
    Haupt& h = haupt();
    h.resize(1280, 1024);
    h.show();
    leerlaufen(ereignisse);
    if (!h.optbearbeiten->isChecked()) {
        std::fprintf(stderr, "the main window is not in edit mode\n");
        return;
    }
    // The operator clicks the list's first row and goes down it by the arrow key.
    QAbstractItemView* liste = h.grdwiegungen->tabelle();
    liste->scrollToTop();
    leerlaufen(ereignisse);
    const QModelIndex erste = liste->model()->index(0, 1);
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, liste->visualRect(erste).center());
    leerlaufen(ereignisse);

    Anweisungszaehler anweisungen(hauptdatenbank());
    std::vector<double> zeiten, inSqlite, anzahlen, gemalt;
    for (int i = 0; i < anzahl; ++i) {
        anweisungen.zuruecksetzen();
        const long maleVorher = ereignisse.gemalt;
        zeiten.push_back(zeileWechseln(liste, ereignisse));
        inSqlite.push_back(double(anweisungen.nanosekunden) / 1e6);
        anzahlen.push_back(double(anweisungen.texte.size()));
        gemalt.push_back(double(ereignisse.gemalt - maleVorher));
    }
    const int zeile = h.grdwiegungen->currentIndex().row();
    if (zeile != anzahl || h.txtnummer->text().isEmpty())
        std::fprintf(stderr, "the list stands on row %d, not %d\n", zeile, anzahl);
    std::printf("row change by the Down key in the main window, %d times:\n", anzahl);
    std::printf("  until idle and painted  median %8.2f ms  (min %.2f, max %.2f)\n", median(zeiten),
                *std::min_element(zeiten.begin(), zeiten.end()),
                *std::max_element(zeiten.begin(), zeiten.end()));
    std::printf("  of it in SQLite         median %8.2f ms\n", median(inSqlite));
    std::printf("  statements              median %5.0f      (min %.0f, max %.0f)\n",
                median(anzahlen), *std::min_element(anzahlen.begin(), anzahlen.end()),
                *std::max_element(anzahlen.begin(), anzahlen.end()));
    std::printf("  widgets painted         median %5.0f\n", median(gemalt));
    if (anweisungenZeigen)
        for (const QString& text : anweisungen.texte)
            std::printf("    %s\n", qPrintable(text));
    hauptFreigeben();
    db::alleSchliessen();
}
