// Times the dynamic weighing in the main window, shown with its list of every weighing in number
// order: each scale tick of a three-axle weighing (ten weights handed over, then the work after
// the tick), the close-out within its tick, and after the close-out's tick the longest time the
// event loop is kept from other events (the tick's timer among them) while the list, the editor
// and the sum line take the new weighing in, and the time until the list stands on it. Each run
// reloads the list and takes two weighings: the first close-out after the reload and the next.
// The ticks' figures are the median and the largest of all ticks, the close-outs' medians of five
// runs. The window runs the events each tick leaves before the next tick, as in the program: the
// weighing's first tick (which files its row) is shown with the longest of those events (the list,
// the editor and the sum line taking the new row in). The database is made by the data generator
// (100,000 weighings, 10 points per axle);
// "--datei F" works on a copy of the database F that "kelon-datagen wiegungen F --aktualisieren"
// made. Before the weighings, header clicks on every column of the list in edit mode are timed
// as the operator waits for them: until the list stands on the weighing shown and is painted. Run
// by hand, not by CTest; the bounds are 1 ms median and 5 ms maximum for a tick, 50 ms for the
// close-out, 50 ms for the longest block after it and 50 ms for a header click.
// "--kopfklicks" ends after the header clicks.
// "--speicher N" takes N weighings one after the other instead, as a long day does, and prints
// the process's resident memory and the heap in use every 25 weighings: after the first few
// both stay flat.
#include "benchliste.h"
#include "benchordner.h"
#include "wiegungsgenerator.h"

#include "acquisition/erfassung.h"
#include "acquisition/wiegeablauf.h"
#include "frame/datenbestand.h"
#include "frame/globale.h"
#include "mainwindow/editorbereich.h"
#include "mainwindow/haupt.h"
#include "mainwindow/wiegebereich.h"
#include "platform/abfrage.h"
#include "platform/datenbank.h"
#include "platform/datensatzgruppe.h"
#include "platform/ordnungsbereich.h"
#include "platform/uhr.h"
#include "platform/werte.h"
#include "widgets/datengitter.h"
#include "widgets/meldungen.h"
#include "widgets/textfeld.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <malloc.h>
#include <vector>

namespace abschluss_bench {

namespace {

constexpr int laeufe = 5;
constexpr int gewichteJeTakt = 10; // the electronics' 100 records a second, a tick every 100 ms
constexpr int takteJeAchse = 8;

// Times each event it delivers from the event loop; the longest since it was last asked.
class Messanwendung : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject* empfaenger, QEvent* ereignis) override {
        if (m_tiefe++ > 0) {
            const bool ergebnis = QApplication::notify(empfaenger, ereignis);
            --m_tiefe;
            return ergebnis;
        }
        QElapsedTimer uhr;
        uhr.start();
        const bool ergebnis = QApplication::notify(empfaenger, ereignis);
        m_laengste = std::max(m_laengste, uhr.nsecsElapsed());
        --m_tiefe;
        return ergebnis;
    }

    double laengsteMs() { return double(std::exchange(m_laengste, 0)) / 1e6; }

private:
    int m_tiefe = 0;
    qint64 m_laengste = 0;
};

double millisekunden(const QElapsedTimer& uhr) {
    return double(uhr.nsecsElapsed()) / 1e6;
}

// The CPU time of the calling thread, which no waiting for a core under load stretches.
double cpuMillisekunden() {
    timespec zeit{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &zeit);
    return double(zeit.tv_sec) * 1e3 + double(zeit.tv_nsec) / 1e6;
}

double median(std::vector<double> werte) {
    std::sort(werte.begin(), werte.end());
    return werte[werte.size() / 2];
}

void zeigen(const char* was, const std::vector<double>& werte) {
    std::printf("%-52s median %8.2f ms  (min %.2f, max %.2f)\n", was, median(werte),
                *std::min_element(werte.begin(), werte.end()),
                *std::max_element(werte.begin(), werte.end()));
}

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
    einstellungen.q1 = 1;
    einstellungen.q2 = Currency::ausGanzzahl(100);
    einstellungen.q3 = Currency::ausGanzzahl(100);
    einstellungen.q4 = Currency::ausGanzzahl(90);
}

// The times of the close-outs, the first after a reload or the next.
struct Abschlusszeiten {
    std::vector<double> ersterTakt;   // the weighing's first tick, which files its row
    std::vector<double> ersterDanach; // the longest event after it (the views taking the row in)
    std::vector<double> takt;         // the close-out's tick
    std::vector<double> blockieren;   // the longest block after it
    std::vector<double> stehen;       // until the list stands on the weighing
};

class Wiegung {
public:
    Wiegung(Messanwendung& anwendung, Haupt& h) : m_anwendung(anwendung), m_h(h) {
        for (int i = 0; i < m_h.liste().grdwiegungen()->spaltenanzahl(); ++i)
            if (m_h.liste().grdwiegungen()->spalte(i).datenfeld.compare(QLatin1String("Nummer"),
                                                                        Qt::CaseInsensitive) == 0)
                m_nummernspalte = i;
    }

    // One three-axle weighing: the times of its ticks before the close-out, each with the work
    // after it, and those of its close-out.
    void wiegen(std::vector<double>& takte, Abschlusszeiten& a) {
        for (const double last : {6000.0, 8000.0, 8000.0}) {
            for (int i = 0; i < takteJeAchse; ++i) {
                double danach = 0;
                takte.push_back(takt(last, danach));
                if (a.ersterTakt.size() < a.takt.size() + 1) {
                    a.ersterTakt.push_back(takte.back());
                    a.ersterDanach.push_back(danach);
                }
            }
            double danach = 0;
            takte.push_back(takt(50, danach));
        }
        uhr::vorstellen(5100);
        QElapsedTimer uhr;
        uhr.start();
        gewichte(50);
        a.takt.push_back(millisekunden(uhr));
        uhr::vorstellen(100);
        const qint32 nummer =
            db::wert(hauptdatenbank(), QStringLiteral("select max(nummer) from Wiegungen")).toInt();
        uhr.restart();
        m_h.ablauf().nachDemTakt();
        double laengste = millisekunden(uhr);
        m_anwendung.laengsteMs();
        // The events the close-out left, until the list stands on the weighing and a few
        // rounds more with nothing left to do.
        int ruhig = 0;
        while (ruhig < 20 && uhr.elapsed() < 60000) {
            QCoreApplication::processEvents();
            ruhig = zeigtNummer(nummer) ? ruhig + 1 : 0;
            if (ruhig == 1) a.stehen.push_back(millisekunden(uhr));
        }
        if (ruhig < 20)
            std::fprintf(stderr, "the list does not stand on weighing %d\n", int(nummer));
        if (m_h.editor().txtnummer()->text() != QString::number(nummer))
            std::fprintf(stderr, "the editor does not show weighing %d\n", int(nummer));
        a.blockieren.push_back(std::max(laengste, m_anwendung.laengsteMs()));
    }

private:
    void gewichte(double kg) {
        for (int i = 0; i < gewichteJeTakt; ++i) {
            double messwert = kg;
            short frei = 0;
            m_h.ablauf().messwertdyn(messwert, frei, frei);
        }
    }

    // The tick's time; danach the longest event that the tick left the event loop, as the
    // window runs them before the next tick.
    double takt(double kg, double& danach) {
        QElapsedTimer uhr;
        uhr.start();
        gewichte(kg);
        const double zeit = millisekunden(uhr);
        uhr::vorstellen(100);
        uhr.restart();
        m_h.ablauf().nachDemTakt();
        const double gesamt = zeit + millisekunden(uhr);
        m_anwendung.laengsteMs();
        QCoreApplication::processEvents();
        danach = m_anwendung.laengsteMs();
        return gesamt;
    }

    bool zeigtNummer(qint32 nummer) const {
        const Datengitter& gitter = *m_h.liste().grdwiegungen();
        const int zeile = gitter.currentIndex().row();
        return zeile >= 0 && CLng(gitter.wert(zeile, m_nummernspalte)) == nummer;
    }

    Messanwendung& m_anwendung;
    Haupt& m_h;
    int m_nummernspalte = -1;
};

// The resident memory of the process, from the kernel's figures.
double residentMb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& zeile : status.readAll().split('\n'))
        if (zeile.startsWith("VmRSS:"))
            return zeile.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
    return 0;
}

double heapMb() {
    return double(mallinfo2().uordblks) / (1024 * 1024);
}

// N weighings in a row, as a long day takes them, with the memory every 25 of them.
void speicherMessen(Wiegung& wiegung, int anzahl) {
    std::vector<double> takte;
    Abschlusszeiten zeiten;
    std::printf("%10s %14s %14s\n", "weighings", "resident MB", "heap in use MB");
    std::printf("%10d %14.1f %14.1f\n", 0, residentMb(), heapMb());
    for (int n = 1; n <= anzahl; ++n) {
        wiegung.wiegen(takte, zeiten);
        takte.clear();
        if (n % 25 == 0 || n == 1 || n == 5)
            std::printf("%10d %14.1f %14.1f\n", n, residentMb(), heapMb());
        std::fflush(stdout);
    }
}

// Of a click, the weighing placed in a list of the same query: by the sample and the count in
// parts as the list does it, and by one count of the shorter side on the window's connection.
void platzieren(const QString& mdb, qint64 lnummer, int anzahl) {
    const QString quelle = datenbestand().datwiegungen->recordSource();
    const qsizetype folge =
        quelle.lastIndexOf(QLatin1String(" order by "), -1, Qt::CaseInsensitive);
    const QString abfrage = QStringLiteral("SELECT rowid AS kelon_rowid, ") +
                            quelle.left(folge).mid(QStringLiteral("select ").size());
    QStringList ordnung;
    for (const QString& spalte : quelle.mid(folge + 10).split(u','))
        ordnung << QStringLiteral("\"%1\"").arg(spalte.trimmed());
    QSqlQuery zeile = db::sqliteAbfrage(
        mdb, QStringLiteral("SELECT %1 FROM Wiegungen WHERE Lnummer = ?").arg(ordnung.join(u',')),
        {lnummer});
    zeile.next();
    QVariantList werte;
    for (int i = 0; i < ordnung.size(); ++i)
        werte << zeile.value(i);
    std::vector<double> geteilt;
    std::vector<double> eine;
    for (int lauf = 0; lauf < laeufe; ++lauf) {
        QElapsedTimer uhr;
        uhr.start();
        {
            const Datensatzgruppe liste(mdb, quelle);
            uhr.restart();
            liste.positionVon(lnummer, anzahl);
            geteilt.push_back(millisekunden(uhr));
        }
        std::vector<double> seiten;
        for (const auto seite : {ordnungsbereich::Seite::vor, ordnungsbereich::Seite::ab}) {
            const ordnungsbereich::Anweisung zaehlung =
                ordnungsbereich::zaehlen(abfrage, ordnung, werte, seite);
            uhr.restart();
            db::sqliteWert(mdb, zaehlung.sql, zaehlung.werte);
            seiten.push_back(millisekunden(uhr));
        }
        eine.push_back(*std::min_element(seiten.begin(), seiten.end()));
    }
    zeigen("  its placing alone, by the list", geteilt);
    zeigen("  one count of the shorter side", eine);
}

} // namespace

int ausfuehren(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    Messanwendung app(argc, argv);
    uhr::virtuellStarten(QDateTime(QDate(2026, 3, 2), QTime(10, 0)));
    QTemporaryDir ordner;
    // The generator lays out a program folder of its own: the bench's is laid out after it.
    const QString erzeugt = ordner.filePath(QStringLiteral("erzeugt.mdb"));
    const QStringList argumente = app.arguments();
    const qsizetype datei = argumente.indexOf(QLatin1String("--datei"));
    const QString quelle =
        datei > 0 && datei + 1 < argumente.size() ? argumente[datei + 1] : erzeugt;
    if (quelle == erzeugt) wiegungsdatenbankErzeugen(erzeugt, {100000, 10, 1}, true);
    benchordnerAnlegen(ordner.path());
    const QString mdb = ordner.filePath(QStringLiteral("kelon.mdb"));
    db::alleSchliessen();
    QFile::remove(mdb);
    if (!QFile::copy(quelle, mdb)) {
        std::fprintf(stderr, "cannot copy %s\n", qPrintable(quelle));
        return 1;
    }
    QFile::remove(erzeugt);
    std::printf("%lld weighings\n",
                db::wert(mdb, QStringLiteral("select count(*) from Wiegungen")).toLongLong());

    Haupt& h = haupt();
    einstellungenSetzen();
    h.erfassung().waagenartWaehlen();
    h.resize(1280, 1024);
    h.show();
    QCoreApplication::processEvents();
    const qsizetype speicher = argumente.indexOf(QLatin1String("--speicher"));
    if (speicher > 0 && speicher + 1 < argumente.size()) {
        h.wiege().optwiegen()->click();
        QCoreApplication::processEvents();
        Wiegung wiegung(app, h);
        speicherMessen(wiegung, argumente[speicher + 1].toInt());
        return 0;
    }
    // Header clicks as the operator makes them, in edit mode, on every column, standing on the
    // newest weighing: from the click until the list, read in the column's order, stands on the
    // same weighing with the editor and has painted it, its row left and entered with the checks
    // that runs.
    h.liste().naechsteWiegungSetzen(
        db::wert(mdb, QStringLiteral("select max(Lnummer) from Wiegungen")).toInt());
    h.liste().anzeigewiegungen();
    // The operator clicks a list that shows its sums: their count (a second's walk beside the
    // window at a million) lets the click count the short way from a weighing far down.
    QElapsedTimer summen;
    summen.start();
    while (h.liste().gezaehlteWiegungen(h.liste().filterbedingung()) < 0 &&
           summen.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    QCoreApplication::processEvents();
    const QString gezeigt = h.editor().txtnummer()->text();
    Datengitter& gitter = *h.liste().grdwiegungen();
    int nummernspalte = 0;
    for (int i = 0; i < gitter.spaltenanzahl(); ++i)
        if (gitter.spalte(i).datenfeld.compare(QLatin1String("Nummer"), Qt::CaseInsensitive) == 0)
            nummernspalte = i;
    const auto stehtAufGezeigter = [&] {
        const int zeile = gitter.currentIndex().row();
        return h.editor().txtnummer()->text() == gezeigt && zeile >= 0 &&
               gitter.selectionModel()->isRowSelected(zeile) &&
               CStr(gitter.wert(zeile, nummernspalte)) == gezeigt;
    };
    QHeaderView* kopf = gitter.horizontalHeader();
    std::vector<double> kopfklicks;
    std::vector<double> kopfklicksCpu;
    for (int spalte = 0; spalte < gitter.spaltenanzahl(); ++spalte) {
        std::vector<double> klicks;
        std::vector<double> klicksCpu;
        for (int lauf = 0; lauf < laeufe; ++lauf) {
            gitter.tabelle()->scrollTo(
                gitter.model()->index(std::max(gitter.currentIndex().row(), 0), spalte));
            QCoreApplication::processEvents();
            QElapsedTimer uhr;
            uhr.start();
            const double cpu = cpuMillisekunden();
            QTest::mouseClick(
                kopf->viewport(), Qt::LeftButton, {},
                {kopf->sectionViewportPosition(spalte) + kopf->sectionSize(spalte) / 2,
                 kopf->height() / 2});
            // The events the click left, the painting among them, until the list stands on the
            // weighing and one round more finds nothing to do.
            QCoreApplication::processEvents();
            while (!stehtAufGezeigter() && uhr.elapsed() < 60000)
                QCoreApplication::processEvents();
            QCoreApplication::processEvents();
            klicks.push_back(millisekunden(uhr));
            klicksCpu.push_back(cpuMillisekunden() - cpu);
            if (!stehtAufGezeigter())
                std::fprintf(stderr, "the list does not stand on weighing %s\n",
                             qPrintable(gezeigt));
        }
        zeigen(qPrintable(QStringLiteral("header click \"%1\" (%2)")
                              .arg(gitter.spalte(spalte).ueberschrift, h.liste().sortierung())),
               klicks);
        zeigen("  the same, CPU of the window's thread", klicksCpu);
        platzieren(mdb, gezeigt.toLongLong(),
                   h.liste().gezaehlteWiegungen(h.liste().filterbedingung()));
        kopfklicks.insert(kopfklicks.end(), klicks.begin(), klicks.end());
        kopfklicksCpu.insert(kopfklicksCpu.end(), klicksCpu.begin(), klicksCpu.end());
    }
    zeigen("header click, every column", kopfklicks);
    zeigen("  the same, CPU of the window's thread", kopfklicksCpu);
    std::printf("the first header click since the start: %.2f ms, CPU %.2f ms\n",
                kopfklicks.front(), kopfklicksCpu.front());
    if (argumente.contains(QLatin1String("--kopfklicks"))) return 0;
    h.wiege().optwiegen()->click();
    QCoreApplication::processEvents();

    Wiegung wiegung(app, h);
    std::vector<double> takte;
    Abschlusszeiten erste, naechste;
    for (int lauf = 0; lauf < laeufe; ++lauf) {
        h.liste().anzeigewiegungen();
        QCoreApplication::processEvents();
        wiegung.wiegen(takte, erste);
        wiegung.wiegen(takte, naechste);
    }
    zeigen("tick during the weighing", takte);
    for (const auto& [was, a] : {std::pair{"weighing and close-out, first after a reload", &erste},
                                 {"weighing and close-out, the next", &naechste}}) {
        std::printf("%s:\n", was);
        zeigen("  the weighing's first tick", a->ersterTakt);
        zeigen("  the longest event after the first tick", a->ersterDanach);
        zeigen("  its tick", a->takt);
        zeigen("  after the tick, the longest block", a->blockieren);
        zeigen("  until the list stands on the weighing", a->stehen);
    }
    for (const auto& aufzeichnung : meldung::aufgezeichnet())
        std::fprintf(stderr, "message: %s\n", qPrintable(aufzeichnung.text));
    return 0;
}

} // namespace abschluss_bench
