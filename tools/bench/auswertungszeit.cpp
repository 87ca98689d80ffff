// Times the evaluation of a closed three-axle weighing with 2,999 points per axle: point
// selection, axle weight and totals, the axle's verdict with its quality figures, as the closing
// loop of a dynamic weighing runs them, without the window that draws the diagram.
#include "benchliste.h"
#include "wiegedaten.h"

#include "evaluation/achsurteil.h"
#include "evaluation/gewichtberechnen.h"
#include "evaluation/punktauswahl.h"
#include "evaluation/punkteberechnen.h"
#include "frame/datenbestand.h"
#include "frame/globale.h"
#include "platform/datenbank.h"

#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>

namespace auswertungszeit {

namespace {

constexpr int achsen = 3;
constexpr int punkteJeAchse = 2999;
constexpr int laeufe = 20;

// Each call of auswerten appends one value to every list, so equal indexes belong to the same run.
struct Zeiten {
    QVector<double> auswahl, gewicht, urteil, gesamt;
};

// Takes a copy, so sorting leaves the caller's run order alone. The list must not be empty; of 20
// values it gives index 10, the eleventh smallest, without averaging.
double median(QVector<double> werte) {
    std::sort(werte.begin(), werte.end());
    return werte[werte.size() / 2];
}

double groesster(const QVector<double>& werte) {
    return *std::max_element(werte.begin(), werte.end());
}

// One closing loop over the weighing's axles; adds the milliseconds of each stage.
void auswerten(Wiegedaten& daten, int wiegung, short verfahren, Zeiten& zeiten) {
    daten.wiegungZeigen(wiegung);
    Achszaehlung zaehlung;
    double auswahl = 0, gewicht = 0, urteil = 0;
    QElapsedTimer uhr;
    // A reference to the shared record set, not a copy: the loop's moveNext moves the set that the
    // program's data control holds.
    Datensatzgruppe& zeilen = datenbestand().datgewichte->recordset();
    for (short lauf = 1; !zeilen.eof(); ++lauf) {
        const int achse = zeilen.field(QStringLiteral("Lnummer")).toInt();
        uhr.start();
        const Auswahlergebnis ergebnis = punkteberechnen(achse, verfahren, 4);
        auswahl += uhr.nsecsElapsed() / 1e6;
        uhr.start();
        // The older method's number is passed only where the point selection reports having used
        // it, otherwise 0. The totals build up in zaehlung from axle to axle, so it lives outside
        // the loop.
        gewichtberechnen(achse, QString(), 0,
                         ergebnis.altverfahrenbenutzt ? einstellungen.messverfahrenalt : 0, lauf,
                         zaehlung);
        gewicht += uhr.nsecsElapsed() / 1e6;
        // Raised only after the axle's weight is done: the first axle is weighed with the counter
        // as it was initialised.
        ++zaehlung.achsenzaehler;
        uhr.start();
        achsurteilen(false);
        urteil += uhr.nsecsElapsed() / 1e6;
        zeilen.moveNext();
    }
    zeiten.auswahl.append(auswahl);
    zeiten.gewicht.append(gewicht);
    zeiten.urteil.append(urteil);
    // The sum of the three stages, so reading the axle's key and moving to the next row are left
    // out.
    zeiten.gesamt.append(auswahl + gewicht + urteil);
}

} // namespace

int ausfuehren(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Wiegedaten daten;
    einstellungen.messverfahrenalt = 4;
    einstellungen.lichtschranken = 1;
    einstellungen.abstand = 960;
    einstellungen.q1 = 4;
    einstellungen.q2 = Currency::ausGanzzahl(7);
    einstellungen.q3 = Currency::ausGanzzahl(5);
    einstellungen.q4 = Currency::ausGanzzahl(10);

    // The fixed seed gives the same random sequence at every start, which keeps runs of the bench
    // comparable.
    std::mt19937 zufall(7);
    Achsueberfahrt langsam;
    // Chooses the speed at which the crossing fills the wanted points at 0.01 s each: 2,999 points
    // last 29.99 s, and 3.6 turns metres per second into km/h. A path of 3 m would give about 0.36
    // km/h.
    langsam.kmh = (langsam.plattform + langsam.auflage) / (punkteJeAchse * 0.01) * 3.6;
    const int wiegung = daten.wiegungAnlegen(1);
    for (short a = 1; a <= achsen; ++a) {
        QVector<Wiegedaten::Punkt> punkte = ueberfahrt(langsam, zufall);
        // Brings the crossing to exactly 2,999 points, whatever number the generated one has.
        punkte.resize(punkteJeAchse);
        daten.punkteAnlegen(daten.achseAnlegen(wiegung, a, 4), punkte);
    }

    std::printf("Evaluation of %d axles with %d points each, %d runs, times in ms "
                "(median / largest)\n\n",
                achsen, punkteJeAchse, laeufe);
    std::printf("%-28s %15s %15s %15s %15s\n", "method", "selection", "weight+total", "verdict",
                "all");
    const std::pair<short, const char*> verfahren[] = {{4, "4 (10 points)"},
                                                       {19, "19 (80 points)"},
                                                       {20, "20 (light barriers)"},
                                                       {0, "0 (manual)"}};
    for (const auto& [v, name] : verfahren) {
        Zeiten zeiten;
        auswerten(daten, wiegung, v, zeiten); // warm-up
        // Drops the warm-up's values, so the figures come from the 20 counted runs alone.
        zeiten = {};
        for (int i = 0; i < laeufe; ++i)
            auswerten(daten, wiegung, v, zeiten);
        const auto spalte = [](const QVector<double>& w) {
            return QStringLiteral("%1 / %2").arg(median(w), 0, 'f', 1).arg(groesster(w), 0, 'f', 1);
        };
        // The strings from spalte are temporaries that last until the printf call ends, so the
        // pointers into them must not be kept beyond it.
        std::printf("%-28s %15s %15s %15s %15s\n", name, qPrintable(spalte(zeiten.auswahl)),
                    qPrintable(spalte(zeiten.gewicht)), qPrintable(spalte(zeiten.urteil)),
                    qPrintable(spalte(zeiten.gesamt)));
    }
    return 0;
}

} // namespace auswertungszeit
