#include "benchliste.h"
#include "fensterzeilenwechsel.h"
#include "platform/datenansicht.h"
#include "platform/datenbank.h"
#include "platform/datensatzgruppe.h"
#include "platform/fehler.h"
#include "records/listenzeitraum.h"
#include "records/wiegungssummen.h"
#include "widgets/datengitter.h"
#include "wiegungsgenerator.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <sys/resource.h>
#include <vector>

namespace liste_bench {

// The weighings list over a realistic database (10 points per axle, at the current version): a
// record set's open, count and move to the last row, the grid's first rows and its scroll to the
// end through its model, a row written while it holds every row, and the list's reload in its
// orders. Each figure is the median of five runs. "[--wiegungen N]" makes a database of N weighings
// (100,000 unless given) for the run;
// "--datei F" reads the database F that "kelon-datagen wiegungen F --aktualisieren" made instead.
// "--zeilenwechsel" times the main window's row change alone, "--kopfklicks" its header clicks
// alone; "--anweisungen" shows their statements.
namespace {

constexpr int laeufe = 5;
// The list is reloaded as often, so that the peak memory shows what reloads leave behind.
constexpr int nachladen = 10;
constexpr int zeilenwechsel = 20;
const QString liste = QStringLiteral("Select * from Wiegungen where Aktiv <> 0 order by Datum, "
                                     "Zeit, Nummer");

double millisekunden(const std::function<void()>& schritt) {
    QElapsedTimer uhr;
    uhr.start();
    schritt();
    return uhr.nsecsElapsed() / 1e6;
}

double median(std::vector<double> werte) {
    std::sort(werte.begin(), werte.end());
    return werte[werte.size() / 2];
}

void zeigen(const char* was, const std::vector<double>& werte) {
    std::printf("%-44s median %8.2f ms  (min %.2f, max %.2f)\n", was, median(werte),
                *std::min_element(werte.begin(), werte.end()),
                *std::max_element(werte.begin(), werte.end()));
}

long spitzenspeicherMb() {
    rusage nutzung{};
    getrusage(RUSAGE_SELF, &nutzung);
    return nutzung.ru_maxrss / 1024;
}

} // namespace

int ausfuehren(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir ordner;
    QString mdb = ordner.filePath(QStringLiteral("wiegungen.mdb"));
    int wiegungen = 100000;
    const QStringList argumente = app.arguments();
    for (int i = 1; i + 1 < argumente.size(); ++i) {
        if (argumente[i] == QLatin1String("--wiegungen"))
            wiegungen = argumente[i + 1].toInt();
        else if (argumente[i] == QLatin1String("--datei"))
            mdb = argumente[i + 1];
    }
    const bool nurZeilenwechsel = argumente.contains(QLatin1String("--zeilenwechsel"));
    const bool anweisungenZeigen = argumente.contains(QLatin1String("--anweisungen"));
    try {
        if (!argumente.contains(QLatin1String("--datei"))) {
            QElapsedTimer uhr;
            uhr.start();
            wiegungsdatenbankErzeugen(mdb, {wiegungen, 10, 1}, true);
            std::printf("database of %d weighings made in %.1f s\n", wiegungen,
                        uhr.elapsed() / 1000.0);
        }
        if (argumente.contains(QLatin1String("--kopfklicks"))) {
            fensterkopfklicksMessen(mdb, 12, anweisungenZeigen);
            return 0;
        }
        if (nurZeilenwechsel) {
            fensterzeilenwechselMessen(mdb, zeilenwechsel, anweisungenZeigen);
            return 0;
        }
        db::verbindung(mdb);
        wiegungen = db::sqliteWert(mdb, QStringLiteral("SELECT count(*) FROM Wiegungen")).toInt();
        std::printf("%d weighings\n", wiegungen);

        std::vector<double> oeffnen, zaehlen, letzte;
        for (int i = 0; i < laeufe; ++i) {
            std::unique_ptr<Datensatzgruppe> rs;
            oeffnen.push_back(
                millisekunden([&] { rs = std::make_unique<Datensatzgruppe>(mdb, liste); }));
            int anzahl = 0;
            zaehlen.push_back(millisekunden([&] { anzahl = rs->recordCount(); }));
            letzte.push_back(millisekunden([&] { rs->moveLast(); }));
            if (anzahl != wiegungen || rs->absolutePosition() != anzahl - 1)
                throw Fehler(0, QStringLiteral("unexpected count %1").arg(anzahl));
        }
        zeigen("record set: open (first rows)", oeffnen);
        zeigen("record set: recordCount", zaehlen);
        zeigen("record set: moveLast", letzte);

        Datenansicht ansicht;
        ansicht.setDatabaseName(mdb);
        ansicht.setRecordSource(liste);
        Datengitter gitter;
        for (const char* feld :
             {"Richtung", "Nummer", "Datum", "Zeit", "Artikelbezeichnung", "Gesamtgewicht",
              "Adressebezeichnung", "Schlagbezeichnung", "Zuordnungbezeichnung",
              "Fahrzeug1bezeichnung", "Fahrzeug2bezeichnung", "Fahrzeug3bezeichnung", "Leergewicht",
              "Ok", "Nettogewicht", "FTM", "NettoTM", "Anmerkung"})
            gitter.spalteHinzufuegen({QString::fromLatin1(feld), QString::fromLatin1(feld), 0, {}});
        gitter.setDatenansicht(&ansicht);
        gitter.resize(1000, 600);
        gitter.show();
        std::vector<double> erste, ende;
        for (int i = 0; i < nachladen; ++i) {
            erste.push_back(millisekunden([&] {
                ansicht.refresh();
                QApplication::processEvents();
            }));
            QAbstractItemModel& modell = *gitter.model();
            ende.push_back(millisekunden([&] {
                while (modell.canFetchMore({}))
                    modell.fetchMore({});
                gitter.tabelle()->scrollToBottom();
                QApplication::processEvents();
            }));
            if (modell.rowCount() != wiegungen) throw Fehler(0, QStringLiteral("rows missing"));
        }
        zeigen("grid: refresh to its first rows shown", erste);
        zeigen("grid: scroll to the end through the model", ende);

        // A row written: one weighing in the middle of the list written through the view, the
        // grid holding every row, until the grid shows the new value and the sum line over all
        // weighings, read before, holds it again.
        const QString ueberAlle = QStringLiteral("Aktiv <> 0");
        Wiegungssummen summenzeile;
        summenzeile.lesen(mdb, ueberAlle);
        Datensatzgruppe& zeilen = ansicht.recordset();
        zeilen.setBookmark(wiegungen / 2);
        const QModelIndex anmerkung = gitter.model()->index(wiegungen / 2, 17);
        std::vector<double> zeilenaenderung;
        for (int i = 0; i < laeufe; ++i) {
            const QString text = QStringLiteral("Änderung %1").arg(i);
            zeilenaenderung.push_back(millisekunden([&] {
                zeilen.edit();
                zeilen.setField(QStringLiteral("Anmerkung"), text);
                zeilen.update();
                QApplication::processEvents();
                summenzeile.lesen(mdb, ueberAlle);
            }));
            if (summenzeile.ganzGelesen() != 1)
                throw Fehler(0, QStringLiteral("the sum line was read over all weighings again"));
            if (anmerkung.data().toString() != text)
                throw Fehler(0, QStringLiteral("the grid shows an old value"));
        }
        zeigen("row written, shown in the grid", zeilenaenderung);

        // The list as the main window reads it: the date range as its order reads it best, the
        // sort, the sum line from one aggregate query over the same range; then a header click's
        // re-sort by other columns, also under an article filter, and the number order the
        // close-out shows.
        const QString von = QStringLiteral("20060101"), bis = QStringLiteral("20991231");
        const auto listeNach = [&](const char* ordnung, const QString& filter) {
            const QString sortierung = QString::fromLatin1(ordnung);
            return QStringLiteral("select * from Wiegungen where %1%2 order by %3")
                .arg(listenzeitraum(mdb, von, bis, sortierung), filter, sortierung);
        };
        const auto neuLesen = [&](const char* ordnung, const QString& filter = {}) {
            return millisekunden([&] {
                ansicht.setRecordSource(listeNach(ordnung, filter));
                ansicht.refresh();
                QApplication::processEvents();
            });
        };
        Datenansicht summen;
        summen.setDatabaseName(mdb);
        summen.setRecordSource(
            wiegungssummenAbfrage(QStringLiteral("datum >= '%1' and datum <= '%2'").arg(von, bis)));
        // The article filter of the most weighed article.
        const QString artikelfilter =
            QStringLiteral(" and Artikel = ") +
            db::sqliteWert(mdb, QStringLiteral("SELECT artikel FROM Wiegungen GROUP BY artikel "
                                               "ORDER BY count(*) DESC LIMIT 1"))
                .toString();
        std::vector<double> nurListe, nurSumme, mitSumme, nummern, sortiert, gefiltert;
        for (int i = 0; i < laeufe; ++i) {
            int gezaehlt = 0;
            const double liste = neuLesen("Datum,Zeit,Nummer");
            const double summe = millisekunden([&] {
                summen.refresh();
                gezaehlt = summen.recordset().field(QStringLiteral("anzahlgewicht")).toInt();
            });
            nurListe.push_back(liste);
            nurSumme.push_back(summe);
            mitSumme.push_back(liste + summe);
            if (gezaehlt != wiegungen)
                throw Fehler(0, QStringLiteral("sum line counts %1").arg(gezaehlt));
            nummern.push_back(neuLesen("Nummer"));
            for (const char* ordnung : {"Gesamtgewicht,Nummer", "Adressenummer,Nummer",
                                        "Anmerkung,Nummer", "Zeit,Datum,Nummer"}) {
                sortiert.push_back(neuLesen(ordnung));
                gefiltert.push_back(neuLesen(ordnung, artikelfilter));
            }
        }
        zeigen("list (date range)", nurListe);
        zeigen("its sum line", nurSumme);
        zeigen("list with its sum line", mitSumme);
        zeigen("list in number order (date range)", nummern);
        zeigen("header click: re-sort (four orders)", sortiert);
        zeigen("the same under an article filter", gefiltert);
        std::printf("peak memory after %d list reloads: %ld MB\n", nachladen, spitzenspeicherMb());
    } catch (const Fehler& f) {
        std::fprintf(stderr, "%s\n", f.what());
        return 1;
    }
    // The views above are gone: the window's program folder takes a copy of the file.
    fensterzeilenwechselMessen(mdb, zeilenwechsel, anweisungenZeigen);
    return 0;
}

} // namespace liste_bench
