// Drives synthetic axle crossings (ramp up, plateau with noise and a slow oscillation of the
// vehicle, ramp down) at several speeds through the point selection and the axle weight, and
// reports per measuring method how far the axle weights lie from the true loads.
#include "benchliste.h"
#include "wiegedaten.h"

#include "evaluation/gewichtberechnen.h"
#include "evaluation/punktauswahl.h"
#include "evaluation/punkteberechnen.h"
#include "frame/globale.h"
#include "platform/abfrage.h"
#include "platform/werte.h"

#include <QApplication>
#include <cmath>
#include <cstdio>

namespace genauigkeit {

namespace {

// With three loads and ten repeats, five speeds make 150 crossings, which every method is run on.
const double geschwindigkeiten[] = {2, 4, 7, 10, 15};
const double lasten[] = {5000, 8000, 11000};
constexpr int wiederholungen = 10;
constexpr short altverfahren = 4;

// One synthetic crossing: the keys of its weighing and axle rows and the true load that its weight
// is later compared with.
struct Fall {
    int wiegung = 0;
    int achse = 0;
    double last = 0;
    int geschwindigkeit = 0; // index into geschwindigkeiten
    int punkte = 0;
};

// Collects errors in per cent, signed and absolute side by side: +2 and -2 give a mean of 0 but a
// mean absolute error of 2. The first shows a bias, the second the size of the error.
struct Fehlerstatistik {
    double summe = 0;
    double betragssumme = 0;
    double groesster = 0;
    int anzahl = 0;
    int ohnePunkte = 0; // axles left without a used point (weight 0)

    // An axle without points is not left out of the means: its weight of 0 enters as an error of
    // -100 %.
    void hinzu(double prozent, bool leer) {
        summe += prozent;
        betragssumme += std::abs(prozent);
        groesster = std::max(groesster, std::abs(prozent));
        ++anzahl;
        if (leer) ++ohnePunkte;
    }
    // Returns 0 instead of dividing by zero while nothing has been added.
    double mittel() const { return anzahl ? summe / anzahl : 0; }
    double betragsmittel() const { return anzahl ? betragssumme / anzahl : 0; }
};

// The error of the axle weight in per cent of the true load.
double auswerten(Wiegedaten& daten, const Fall& fall, short verfahren, bool& leer) {
    // The steps build on each other: the weighing is shown, the points are selected, the weight is
    // calculated from them, and the result is then read from the axle's row in Gewichte.
    daten.wiegungZeigen(fall.wiegung);
    leer = punkteberechnen(fall.achse, verfahren, altverfahren).punktzaehler == 0;
    Achszaehlung zaehlung;
    gewichtberechnen(fall.achse, QString(), -1, 0, 0, zaehlung);
    const double gewicht = CDbl(db::sqliteWert(
        daten.hauptdatei(), QStringLiteral("select Gewicht from Gewichte where Lnummer = ?"),
        {fall.achse}));
    // Positive means too heavy: 8080 kg for a load of 8000 kg gives +1.
    return (gewicht - fall.last) / fall.last * 100;
}

} // namespace

int ausfuehren(int argc, char** argv) {
    // A platform set in the environment is respected; otherwise no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Wiegedaten daten;

    // The fixed seed makes the same build produce the same crossings each time, so a changed table
    // points to the evaluation and not to other random noise.
    std::mt19937 zufall(2016);
    QVector<Fall> faelle;
    int nummer = 0;
    for (int g = 0; g < int(std::size(geschwindigkeiten)); ++g)
        for (const double last : lasten)
            for (int i = 0; i < wiederholungen; ++i) {
                Achsueberfahrt a;
                a.last = last;
                a.kmh = geschwindigkeiten[g];
                const QVector<Wiegedaten::Punkt> punkte = ueberfahrt(a, zufall);
                // The axle's key stays 0 here because the axle row can be made only once its
                // weighing has a key; the next line fills it in.
                Fall f{daten.wiegungAnlegen(++nummer), 0, last, g, int(punkte.size())};
                f.achse = daten.achseAnlegen(f.wiegung, 1, 4);
                daten.punkteAnlegen(f.achse, punkte);
                faelle.append(f);
            }

    // The crossings above change only load and speed, so a default one holds the values that the
    // heading prints for all of them.
    const Achsueberfahrt vorgabe;
    std::printf("Axle loads %.0f, %.0f and %.0f kg, %d crossings each per speed; one point every "
                "10 ms; platform %.1f m, wheel ramp %.1f m, noise %.1f %%, oscillation %.1f %% at "
                "%.1f Hz.\n",
                lasten[0], lasten[1], lasten[2], wiederholungen, vorgabe.plattform, vorgabe.auflage,
                vorgabe.rauschen * 100, vorgabe.schwingung * 100, vorgabe.frequenz);
    std::printf("Points per axle:");
    for (int g = 0; g < int(std::size(geschwindigkeiten)); ++g)
        for (const Fall& f : faelle)
            if (f.geschwindigkeit == g) {
                std::printf(" %.0f km/h %d;", geschwindigkeiten[g], f.punkte);
                // The first crossing of a speed, one with the lightest load, gives the number
                // printed for it.
                break;
            }
    std::printf("\nError of the axle weight against the true load, per cent: mean |error| per "
                "speed, then mean, mean |error| and largest |error| over all; 'empty' counts axles "
                "left without a used point.\n\n");

    std::printf("| method | window |");
    for (const double v : geschwindigkeiten)
        std::printf(" %.0f km/h |", v);
    std::printf(" mean | mean abs | max abs | empty |\n|---|---|");
    // The four extra columns are mean, mean abs, max abs and empty; with five speeds that makes
    // nine, after the two for method and window.
    for (std::size_t i = 0; i < std::size(geschwindigkeiten) + 4; ++i)
        std::printf("---|");
    std::printf("\n");

    // Each method works on the same axle rows as the one before, so the table's lines compare like
    // with like.
    for (short verfahren = 1; verfahren <= 20; ++verfahren) {
        Fehlerstatistik gesamt;
        QVector<Fehlerstatistik> jeGeschwindigkeit(int(std::size(geschwindigkeiten)));
        for (const Fall& f : faelle) {
            bool leer = false;
            const double fehler = auswerten(daten, f, verfahren, leer);
            gesamt.hinzu(fehler, leer);
            jeGeschwindigkeit[f.geschwindigkeit].hinzu(fehler, leer);
        }
        // The loop variable and the namespace share a name; before `::` the language looks only
        // for namespaces and types, so the variable does not get in the way.
        const QString fenster = verfahren == verfahren::lichtschranken
                                    ? QStringLiteral("barriers")
                                    : QString::number(fenstergroesse(verfahren));
        std::printf("| %d | %s |", verfahren, qPrintable(fenster));
        for (const Fehlerstatistik& s : jeGeschwindigkeit)
            std::printf(" %.2f |", s.betragsmittel());
        std::printf(" %+.2f | %.2f | %.2f | %d |\n", gesamt.mittel(), gesamt.betragsmittel(),
                    gesamt.groesster, gesamt.ohnePunkte);
    }
    return 0;
}

} // namespace genauigkeit
