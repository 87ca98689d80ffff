#include "evaluation/kalibrierkurve.h"
#include "frame/globale.h"
#include "platform/datenbank.h"
#include "platform/werte.h"

#include "support/programmordner.h"
#include "support/rahmendaten.h"
#include <cstdlib>

namespace kalibrierkurve_test {

namespace {

Currency betrag(const char* text) {
    return Currency::ausDouble(std::atof(text));
}

Kalibrierkurve kurve(std::initializer_list<std::pair<const char*, const char*>> punkte) {
    QList<Kalibrierkurve::Punkt> liste;
    for (const auto& [messwert, feuchtigkeit] : punkte)
        liste.append({betrag(messwert), betrag(feuchtigkeit)});
    return Kalibrierkurve(liste);
}

} // namespace

TEST(Kalibrierkurve, PunkteGeradenUndGrenzen) {
    struct Fall {
        Kalibrierkurve kurve;
        const char* messwert;
        const char* feuchte;
    };
    const Kalibrierkurve drei = kurve({{"20", "30"}, {"10", "10"}, {"40", "50"}});
    const Kalibrierkurve einer = kurve({{"20", "15.5"}});
    const Kalibrierkurve steil = kurve({{"10", "90"}, {"20", "99"}});
    const Fall faelle[] = {
        {drei, "15", "20"},  // between points 1 and 2
        {drei, "30", "40"},  // between points 2 and 3
        {drei, "50", "60"},  // above: the last two extended
        {drei, "0.5", "-9"}, // below: the first two extended, no lower limit
        {drei, "10", "10"},  // a point's own moisture
        {drei, "0", "0"},    // no reading
        {einer, "20", "15.5"},
        {einer, "21", "0"},                                   // one point alone makes no line
        {steil, "21", "99.9"},                                // 99.9 stays
        {steil, "22", "0"},                                   // above 99.9 is no moisture
        {kurve({{"10", "100"}, {"20", "110"}}), "10", "100"}, // a point's own value has no limit
        {kurve({{"10", "12.345"}, {"20", "20"}}), "10", "12.35"},
        {kurve({{"-10", "-12.345"}, {"20", "20"}}), "-10", "-12.35"},
        {kurve({{"0", "0"}, {"1000", "12.344"}}), "1000", "12.34"},
        {kurve({{"0", "0"}, {"1", "12.344"}}), "0.5", "6.17"},       // 6.172
        {kurve({{"0", "0"}, {"1", "12.35"}}), "0.5", "6.18"},        // 6.175, half away from zero
        {kurve({{"10", "5"}, {"10", "7"}, {"20", "9"}}), "10", "5"}, // first of equal readings
        {kurve({{"10", "5"}, {"10", "7"}, {"20", "9"}}), "5", "0"},  // no slope: no moisture
        {kurve({{"10", "5"}, {"10", "7"}, {"20", "9"}}), "15", "8"}, // the later of the equals
        {Kalibrierkurve(), "15", "0"},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(f.kurve.feuchte(betrag(f.messwert)), betrag(f.feuchte)) << f.messwert;
}

class BerechnenFMTest : public Programmordner {
protected:
    int kurveAnlegen(int nummer, std::initializer_list<std::pair<int, const char*>> punkte) {
        rahmendaten::zeileEinfuegen(mdb(), QStringLiteral("Kalibrierung"),
                                    {{QStringLiteral("Status"), 0},
                                     {QStringLiteral("Aktiv"), 0},
                                     {QStringLiteral("Nummer"), nummer},
                                     {QStringLiteral("Bezeichnung"), QStringLiteral("Weizen")}});
        const int lnummer =
            wert(QStringLiteral("SELECT Lnummer FROM Kalibrierung WHERE Nummer = ?"), {nummer})
                .toInt();
        for (const auto& [messwert, feuchtigkeit] : punkte)
            rahmendaten::zeileEinfuegen(
                mdb(), QStringLiteral("Kalibrierungswerte"),
                {{QStringLiteral("Kalibrierung"), lnummer},
                 {QStringLiteral("Messwert"), messwert},
                 {QStringLiteral("Feuchtigkeit"), QVariant::fromValue(betrag(feuchtigkeit))}});
        return lnummer;
    }
};

TEST_F(BerechnenFMTest, LiestDieKurveAusDerDatenbankDerWiegungen) {
    const int weizen = kurveAnlegen(5, {{40, "50"}, {10, "10"}, {20, "30"}});
    const Feuchteergebnis ergebnis =
        BerechnenFM(weizen, Currency::ausGanzzahl(15), Currency::ausGanzzahl(99));
    EXPECT_EQ(ergebnis.feuchte, Currency::ausGanzzahl(20));
    EXPECT_FALSE(ergebnis.ohnePunkte);
    EXPECT_EQ(BerechnenFM(weizen, Currency::ausGanzzahl(15), Currency()).feuchte,
              Currency::ausGanzzahl(20));
}

TEST_F(BerechnenFMTest, OhnePunkteNullUndDerHinweis) {
    const int leer = kurveAnlegen(6, {});
    const Feuchteergebnis ergebnis = BerechnenFM(leer, Currency::ausGanzzahl(15), Currency());
    EXPECT_EQ(ergebnis.feuchte, Currency());
    EXPECT_TRUE(ergebnis.ohnePunkte);
}

// A curve whose points cannot be read gives 0, as one without points, and the event log keeps
// the cause, which names the table.
TEST_F(BerechnenFMTest, UnlesbareKurveNullUndDieUrsacheImProtokoll) {
    const int weizen = kurveAnlegen(5, {{10, "10"}, {20, "30"}});
    db::sqliteAbfrage(mdb(), QStringLiteral("ALTER TABLE Kalibrierungswerte RENAME TO Beiseite"));
    EXPECT_EQ(BerechnenFM(weizen, Currency::ausGanzzahl(15), Currency()).feuchte, Currency());
    EXPECT_EQ(protokoll().filter(QStringLiteral("Kalibrierungswerte")).size(), 1)
        << protokoll().join(u'\n').toStdString();
}

// Neither a reading 0 nor the built-in curve needs the database: with it gone both still give 0.
TEST_F(BerechnenFMTest, OhneMesswertUndEingebauteKurveKeineAbfrage) {
    const int weizen = kurveAnlegen(5, {{10, "10"}, {20, "30"}});
    eingebautezeilen.kalibrierungaktiv =
        wert(QStringLiteral("SELECT Lnummer FROM Kalibrierung WHERE Aktiv = -1")).toInt();
    db::alleSchliessen();
    QFile::remove(mdb());
    const Feuchteergebnis ohneMesswert = BerechnenFM(weizen, Currency(), Currency());
    EXPECT_EQ(ohneMesswert.feuchte, Currency());
    EXPECT_FALSE(ohneMesswert.ohnePunkte);
    const Feuchteergebnis eingebaut =
        BerechnenFM(eingebautezeilen.kalibrierungaktiv, Currency::ausGanzzahl(15), Currency());
    EXPECT_EQ(eingebaut.feuchte, Currency());
    EXPECT_FALSE(eingebaut.ohnePunkte);
    // A database that cannot be read gives 0.
    EXPECT_EQ(BerechnenFM(weizen, Currency::ausGanzzahl(15), Currency()).feuchte, Currency());
}

} // namespace kalibrierkurve_test
