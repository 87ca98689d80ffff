// Times the evaluation's filter lists for a year of 100,000 weighings with 500 rows in each
// master table, and a list report of 10,000 weighings to PDF. "--datei F" takes the database F
// that "kelon-datagen wiegungen F --aktualisieren" made instead, and times the lists of its whole
// period as "Alle" sets it. Then the preview of the list over that period: the time to its first
// page on the screen, the filter's query included, and the process's peak memory by then; the
// count of its rows with their sums (which the preview does once its first page is shown), the
// jump to its last page after that, and the peak memory after it. Each of these figures is the
// median of five runs. Then, once, the list over that period to a PDF file, with the peak memory
// after it. Run by hand, not by CTest. "--fenster" times instead the evaluation window's "Alle"
// as the operator waits for it: the click in a window just opened on today's empty lists, until
// the window is idle and painted, on the database upgraded as the program's start does
// ("--anweisungen": with the statements of the last click and their times).
#include "benchliste.h"
#include "fensterleerlauf.h"
#include "frame/datenbestand.h"
#include "frame/globale.h"
#include "platform/anwendung.h"
#include "platform/datenbank.h"
#include "platform/programmstart.h"
#include "reports/auswertung.h"
#include "reports/auswiegungen.h"
#include "reports/berichtsmodul.h"
#include "reports/listenbericht.h"
#include "schema/datenbankaktualisieren.h"
#include "widgets/berichtmaschine.h"
#include "widgets/meldungen.h"
#include "widgets/programmanwendung.h"
#include "widgets/vorschaufenster.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QListView>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <sys/resource.h>
#include <vector>

namespace berichte_bench {

namespace {

const QStringList stammtabellen = {"Artikel", "Adressen", "Schläge", "Zuordnungen", "Fahrzeuge"};

void fuellen(const QString& datei, int wiegungen) {
    db::Transaktion transaktion(datei);
    for (const QString& tabelle : stammtabellen) {
        const QString name = tabelle == QLatin1String("Adressen") ? "Name" : "bezeichnung";
        for (int i = 1; i <= 500; ++i)
            db::ausfuehren(datei,
                           QStringLiteral("insert into [%1] (nummer, Aktiv, status, [%2]) values "
                                          "(?, 1, 0, ?)")
                               .arg(tabelle, name),
                           {i, QStringLiteral("%1 %2").arg(tabelle).arg(i)});
    }
    const QDate anfang(2016, 1, 1);
    for (int i = 0; i < wiegungen; ++i) {
        const auto schluessel = [&](int versatz) { return 2 + (i * 7 + versatz) % 500; };
        db::ausfuehren(
            datei,
            "insert into Wiegungen (nummer, Datum, zeit, Richtung, Leergewichtverwenden, "
            "Nettogewicht, FTM, NettoTM, Artikel, Adresse, Schlag, Zuordnung, Fahrzeug1, "
            "Fahrzeug2, Fahrzeug3) values (?, ?, '120000', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {i + 1, anfang.addDays(i % 366).toString("yyyyMMdd"), i % 2, i % 3 == 0 ? 1 : 0,
             10000 + i % 5000, 20 + i % 30, 3000, schluessel(0), schluessel(1), schluessel(2),
             schluessel(3), schluessel(4), schluessel(5), schluessel(6)});
    }
    transaktion.commit();
}

long spitzenspeicherMb() {
    rusage nutzung{};
    getrusage(RUSAGE_SELF, &nutzung);
    return nutzung.ru_maxrss / 1024;
}

// A click on a button of the evaluation window until the window is idle and painted: a function
// of its own, so that a profiler can count it alone (valgrind --tool=callgrind
// --toggle-collect='*alleKlicken*').
[[gnu::noinline]] double alleKlicken(QPushButton* knopf, const Ereigniszaehler& ereignisse) {
    QElapsedTimer uhr;
    uhr.start();
    QTest::mouseClick(knopf, Qt::LeftButton);
    leerlaufen(ereignisse);
    return double(uhr.nsecsElapsed()) / 1e6;
}

void fensterMessen(bool anweisungenZeigen) {
    Ereigniszaehler ereignisse;
    Anweisungszaehler anweisungen(hauptdatenbank());
    std::vector<double> zeiten, inSqlite, gemalt;
    int eintraege = 0;
    // Each time a window of its own, opened on today's empty lists, as the operator opens it.
    for (int lauf = 0; lauf < 5; ++lauf) {
        AusWiegungen fenster;
        fenster.show();
        leerlaufen(ereignisse);
        anweisungen.zuruecksetzen();
        const long vorher = ereignisse.gemalt;
        zeiten.push_back(alleKlicken(fenster.cmdAlle, ereignisse));
        inSqlite.push_back(double(anweisungen.nanosekunden) / 1e6);
        gemalt.push_back(double(ereignisse.gemalt - vorher));
        eintraege = 0;
        for (const QListView* liste : fenster.listen)
            eintraege += liste->model()->rowCount();
    }
    for (auto* werte : {&zeiten, &inSqlite, &gemalt})
        std::sort(werte->begin(), werte->end());
    std::printf("\"Alle\" in the evaluation window, %d entries listed: median %.2f ms until idle "
                "and painted (min %.2f, max %.2f), %.2f ms of it in SQLite over %lld statements, "
                "%.0f widgets painted\n",
                eintraege, zeiten[2], zeiten.front(), zeiten.back(), inSqlite[2],
                qlonglong(anweisungen.beendet.size()), gemalt[2]);
    if (anweisungenZeigen)
        for (const auto& [text, ns] : anweisungen.beendet)
            std::printf("    %8.2f ms  %s\n", double(ns) / 1e6, qPrintable(text.left(300)));
}

} // namespace

int ausfuehren(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    Programmanwendung app(argc, argv); // the program's settings for painting
    QTemporaryDir ordner;
    anwendung::setProgrammordner(ordner.path());
    meldung::skriptStarten();
    setProgrammstarter([](const QString&, const QStringList&) { return true; });
    const QString bin = QStringLiteral(KELON_PROGRAMMORDNER);
    // A given database is linked in as the program folder's main database; it is only read.
    const int stelle = int(app.arguments().indexOf(QStringLiteral("--datei")));
    if (stelle > 0)
        QFile::link(QFileInfo(app.arguments().value(stelle + 1)).absoluteFilePath(),
                    ordner.filePath("kelon.mdb"));
    else
        QFile::copy(QDir(bin).filePath("kelon.neu"), ordner.filePath("kelon.mdb"));
    QFile::copy(QDir(bin).filePath("texte.mdb"), ordner.filePath("texte.mdb"));
    QDir().mkpath(ordner.filePath("Reporte"));
    QFile::copy(QDir(bin).filePath("Reporte/Wiegungen_Liste.lst"),
                ordner.filePath("Reporte/Wiegungen_Liste.lst"));
    programm.programmpfad = programm.datenpfad = ordner.path();
    programm.datenbankname = QStringLiteral("kelon.mdb");
    Auswertungsfilter filter;
    filter.datumvon = QStringLiteral("20160101");
    filter.datumbis = QStringLiteral("20161231");
    if (stelle > 0) {
        filter.datumvon =
            db::sqliteWert(hauptdatenbank(), QStringLiteral("SELECT min(Datum) FROM Wiegungen"))
                .toString();
        filter.datumbis = QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
    } else {
        datenbankaktualisieren();
        fuellen(hauptdatenbank(), 100000);
    }
    if (app.arguments().contains(QStringLiteral("--fenster"))) {
        datenbankaktualisieren(); // as the program's start does
        fensterMessen(app.arguments().contains(QStringLiteral("--anweisungen")));
        db::alleSchliessen();
        return 0;
    }
    const int wiegungen =
        db::sqliteWert(hauptdatenbank(), QStringLiteral("SELECT count(*) FROM Wiegungen")).toInt();

    std::vector<qint64> dauern;
    QElapsedTimer uhr;
    for (int lauf = 0; lauf < 5; ++lauf) {
        uhr.start();
        summenberechnen(filter);
        dauern.push_back(uhr.elapsed());
    }
    std::sort(dauern.begin(), dauern.end());
    std::printf("summenberechnen %s..%s, %d weighings: median %lld ms (min %lld, max %lld; bound "
                "1000 ms), %lld articles listed\n",
                qPrintable(filter.datumvon), qPrintable(filter.datumbis), wiegungen, dauern[2],
                dauern.front(), dauern.back(),
                qlonglong(filter.listen[lstArtikel].eintraege.size()));

    berichtsmodul().reportdatei = anwendung::pfad("Reporte", "Wiegungen_Liste.lst");
    std::vector<qint64> ersteSeite;
    std::vector<qint64> gezaehlt;
    std::vector<qint64> blockiert;
    std::vector<qint64> letzteSeite;
    long speicher = 0;
    Berichtmaschine* laufend = nullptr;
    meldung::setModalHandler([&](QDialog* fenster) {
        ersteSeite.push_back(uhr.elapsed());
        // The first run's, before any last page was built.
        if (ersteSeite.size() == 1) speicher = spitzenspeicherMb();
        if (auto* vorschau = qobject_cast<Vorschaufenster*>(fenster)) {
            // The window's own loop until its pages are counted, with a timer that notes the
            // longest time the loop did not come round to it.
            const Seitenfolge* seiten = laufend->vorschau(vorlagenpfad());
            uhr.restart();
            QEventLoop schleife;
            QElapsedTimer schlag;
            qint64 laengste = 0;
            QTimer takt;
            takt.setInterval(1);
            QObject::connect(&takt, &QTimer::timeout, &schleife, [&] {
                laengste = std::max(laengste, schlag.restart());
                if (seiten->seitenzahlBekannt()) schleife.quit();
            });
            schlag.start();
            takt.start();
            schleife.exec();
            gezaehlt.push_back(uhr.elapsed());
            blockiert.push_back(laengste);
            uhr.restart();
            vorschau->cmdLetzte->click();
            letzteSeite.push_back(uhr.elapsed());
        }
        return 0;
    });
    for (int lauf = 0; lauf < 5; ++lauf) {
        Berichtmaschine vorschau;
        laufend = &vorschau;
        uhr.restart();
        if (filterbilden(filter, vorschau) == 0)
            listedrucken(vorschau, nullptr, 0, QStringLiteral("Bench"));
    }
    const auto median = [](std::vector<qint64> dauern) {
        std::sort(dauern.begin(), dauern.end());
        return dauern.size() == 5 ? dauern[2] : -1;
    };
    std::printf("preview of the list over that period: first page shown after %lld ms (bound 1000 "
                "ms), peak memory %ld MB (bound 200 MB)\n",
                median(ersteSeite), speicher);
    std::printf("its rows counted and summed on a thread after %lld ms, the window's event loop "
                "blocked meanwhile for %lld ms at most (bound 50 ms), then its last page after "
                "%lld ms; peak memory then %ld MB (bound 200 MB)\n",
                median(gezaehlt), median(blockiert), median(letzteSeite), spitzenspeicherMb());
    {
        Berichtmaschine maschine;
        uhr.restart();
        if (filterbilden(filter, maschine) == 0)
            listedrucken(maschine, nullptr, 5, QStringLiteral("Alle"));
        std::printf(
            "the list over that period to PDF: %lld ms, %lld bytes, peak memory then %ld MB "
            "(bound 200 MB)\n",
            uhr.elapsed(), QFile(ordner.filePath("Exporte/Alle.PDF")).size(), spitzenspeicherMb());
    }
    Datenansicht& datLL1 = berichtsmodul().datLL1;
    datLL1.setRecordSource(auswertungSelect + auswertungFrom +
                           " WHERE Wiegungen.nummer <= 10000 ORDER BY Wiegungen.nummer");
    uhr.restart();
    datLL1.refresh();
    Berichtmaschine maschine;
    listedrucken(maschine, nullptr, 5, QStringLiteral("Bench"));
    const qint64 dauer = uhr.elapsed();
    std::printf("list of %d weighings to PDF: %lld ms (bound 5000 ms), %lld bytes\n",
                datLL1.recordset().recordCount(), dauer,
                QFile(ordner.filePath("Exporte/Bench.PDF")).size());
    berichtsmodulFreigeben();
    datenbestandFreigeben();
    db::alleSchliessen();
    return 0;
}

} // namespace berichte_bench
