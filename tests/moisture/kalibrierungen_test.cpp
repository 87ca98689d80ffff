/*
 * Checks saving, deleting, recalculating and numbering of calibration curves against the database
 * behind mdb(), and the list query as plain text. The tests create curves through speichern, whose
 * returned key then ties points, weighings and settings to a curve. Weighings are inserted
 * directly with preset results, so a recalculated row shows up as a change and a skipped one as no
 * change.
 */
#include "moisture/kalibrierungen.h"

#include "platform/abfrage.h"
#include "platform/datenbank.h"
#include "platform/fehler.h"
#include "platform/sqltext.h"
#include "platform/werte.h"
#include "support/programmordner.h"
#include "support/rahmendaten.h"

namespace kalibrierungen_test {

using namespace kalibrierungen;

namespace {

Kalibrierkurve::Punkt punkt(double messwert, double feuchtigkeit) {
    return {Currency::ausDouble(messwert), Currency::ausDouble(feuchtigkeit)};
}

} // namespace

class KalibrierungenTest : public Programmordner {
protected:
    int punkteVon(int kurve) {
        return anzahl("Kalibrierungswerte", QStringLiteral("Kalibrierung = %1").arg(kurve));
    }
    // The 77 and 7777 are markers: they differ from the results the recalculation test expects, so
    // a row that still holds them was left alone.
    int wiegung(int nummer, int kurve, QVariant messwert, QVariant netto = 10000) {
        rahmendaten::zeileEinfuegen(
            mdb(), QStringLiteral("Wiegungen"),
            rahmendaten::mitNettogewicht({{QStringLiteral("nummer"), nummer},
                                          {QStringLiteral("FKalibrierung"), kurve},
                                          {QStringLiteral("FMesswert"), messwert},
                                          {QStringLiteral("FTM"), 77},
                                          {QStringLiteral("NettoTM"), 7777}},
                                         netto));
        return nummer;
    }
    // A column name cannot be bound as a parameter, so it is put into the SQL text; the number is
    // bound.
    Currency spalte(const char* name, int nummer) {
        return CCur(wert(
            QStringLiteral("SELECT %1 FROM Wiegungen WHERE nummer = ?").arg(QLatin1String(name)),
            {nummer}));
    }
};

TEST_F(KalibrierungenTest, SpeichernNeuKopierenUndAendern) {
    const Punkte drei{punkt(10, 1), punkt(20, 2), punkt(30, 3)};
    // The empty last argument asks for a new curve, and the blanks around the name are gone once
    // it is stored.
    const int weizen = speichern({1, 5, QStringLiteral("  Weizen "), QString()}, drei, {});
    EXPECT_EQ(punkteVon(weizen), 3);
    EXPECT_EQ(
        wert(QStringLiteral("SELECT bezeichnung FROM Kalibrierung WHERE Lnummer = ?"), {weizen}),
        QStringLiteral("Weizen"));

    const int kopie = speichern({1, 6, QStringLiteral("Weizen"), QString()}, drei, {});
    EXPECT_NE(kopie, weizen);
    EXPECT_EQ(punkteVon(kopie), 3);

    // Passing an existing key rewrites that curve in place: the key stays the same and one point
    // replaces the three. The copy must keep its own three.
    EXPECT_EQ(speichern({0, 5, QStringLiteral("Weizen"), QString()}, {punkt(5, 1)}, weizen),
              weizen);
    EXPECT_EQ(punkteVon(weizen), 1);
    EXPECT_EQ(punkteVon(kopie), 3);
}

// A save that fails while writing the points leaves the old curve and its points.
TEST_F(KalibrierungenTest, HalbGescheitertesSpeichernBehaeltDieAltenPunkte) {
    const int kurve =
        speichern({1, 5, QStringLiteral("Weizen"), QString()}, {punkt(10, 1), punkt(20, 2)}, {});
    // The trigger refuses just the reading 666, so the error arises inside the save, at the second
    // point of the new set.
    db::sqliteAbfrage(mdb(), QStringLiteral("CREATE TRIGGER kaputt BEFORE INSERT ON "
                                            "Kalibrierungswerte WHEN NEW.Messwert = 666 "
                                            "BEGIN SELECT RAISE(ABORT, 'kaputt'); END"));
    EXPECT_THROW(
        speichern({1, 5, QStringLiteral("Gerste"), QString()}, {punkt(5, 1), punkt(666, 2)}, kurve),
        Fehler);
    EXPECT_EQ(punkteVon(kurve), 2);
    // Reading 10 occurs just in the old set, so the two points counted above cannot be new ones.
    EXPECT_EQ(anzahl("Kalibrierungswerte", QStringLiteral("Messwert = 10")), 1);
    EXPECT_EQ(
        wert(QStringLiteral("SELECT bezeichnung FROM Kalibrierung WHERE Lnummer = ?"), {kurve}),
        QStringLiteral("Weizen"));
}

TEST_F(KalibrierungenTest, NeuberechnenLaesstWiegungenOhneMesswertUnberuehrt) {
    const int kurve = speichern({1, 5, QStringLiteral("Weizen"), QString()},
                                {punkt(100, 10), punkt(200, 19)}, {});
    const int andere = speichern({1, 6, QStringLiteral("Mais"), QString()}, {punkt(1, 1)}, {});
    // Between (100, 10) and (200, 19) moisture rises by 0.09 per unit: 10 + 50 * 0.09 = 14.5.
    wiegung(1, kurve, 150);             // moisture 14.5
    wiegung(2, kurve, 0);               // no reading
    wiegung(3, kurve, QVariant());      // empty reading
    wiegung(4, kurve, 150, QVariant()); // no net weight
    wiegung(5, andere, 150);
    // A reading past the last point continues the same slope: 19 + 100 * 0.09 = 28.
    wiegung(6, kurve, 300, 12345); // 28 %
    EXPECT_TRUE(hatWiegungen(kurve));
    // Weighings 1, 4 and 6 count. Number 4 has a reading, so its missing net weight does not
    // exclude it; 2 and 3 have none, and 5 belongs to the other curve.
    EXPECT_EQ(wiegungenneuberechnen(kurve), 3);

    // 100 - 14.5 = 85.5, and 85.5 % of 10000 is 8550.
    EXPECT_EQ(spalte("FTM", 1), Currency::ausDouble(85.5));
    EXPECT_EQ(spalte("NettoTM", 1), Currency::ausGanzzahl(8550));
    for (int unberuehrt : {2, 3, 5}) {
        EXPECT_EQ(spalte("FTM", unberuehrt), Currency::ausGanzzahl(77)) << unberuehrt;
        EXPECT_EQ(spalte("NettoTM", unberuehrt), Currency::ausGanzzahl(7777)) << unberuehrt;
    }
    // Without a net weight the old 7777 is replaced by Null, not kept.
    EXPECT_TRUE(wert(QStringLiteral("SELECT NettoTM FROM Wiegungen WHERE nummer = 4")).isNull());
    EXPECT_EQ(spalte("NettoTM", 6), Currency::ausDouble(8888.4)); // four decimals kept
}

TEST_F(KalibrierungenTest, LoeschenNurOhneVerwendung) {
    const int frei = speichern({1, 5, QStringLiteral("Weizen"), QString()}, {punkt(1, 1)}, {});
    const int gewogen = speichern({1, 6, QStringLiteral("Mais"), QString()}, {punkt(1, 1)}, {});
    const int eingestellt = speichern({1, 7, QStringLiteral("Raps"), QString()}, {}, {});
    wiegung(1, gewogen, 10);
    // No weighing refers to this curve; the settings alone make it count as used.
    db::ausfuehren(mdb(), QStringLiteral("UPDATE Einstellungen SET FKalibrierung = ?"),
                   {eingestellt});
    EXPECT_FALSE(inVerwendung(frei));
    EXPECT_TRUE(inVerwendung(gewogen));
    EXPECT_TRUE(inVerwendung(eingestellt));
    loeschen(frei);
    EXPECT_EQ(anzahl("Kalibrierung", QStringLiteral("Lnummer = %1").arg(frei)), 0);
    EXPECT_EQ(punkteVon(frei), 0);
}

TEST_F(KalibrierungenTest, NeueNummer) {
    struct Fall {
        int hoechste;
        const char* vorschlag;
    };
    EXPECT_EQ(neuenummer(), QStringLiteral("1")); // the built-in curve has number 0
    for (const Fall& f : {Fall{998, "999"}, Fall{999, "0"}}) {
        // Without a WHERE clause each curve gets the number, which makes it the highest. After 998
        // comes 999; after 999 the proposal is 0, not 1000.
        db::ausfuehren(mdb(), QStringLiteral("UPDATE Kalibrierung SET nummer = ?"), {f.hoechste});
        EXPECT_EQ(neuenummer(), QString::fromLatin1(f.vorschlag)) << f.hoechste;
    }
}

// Needs no fixture, since listenabfrage just builds text. The first argument picks the state: 0
// gives aktiv = 1, 1 gives aktiv = 0, and 2 lets both through with aktiv > -1.
TEST(Kalibrierungsliste, ZustandNummerUndNamensanfang) {
    EXPECT_EQ(listenabfrage(0, QString(), QString(), QStringLiteral("Nummer")).sql,
              "select * from Kalibrierung where aktiv = 1 order by Nummer");
    // The number is trimmed before use. The name passes through likeLiteral before the closing *
    // is added, so that this * stays the wildcard for the rest of the name.
    const Listenabfrage alle = listenabfrage(2, QStringLiteral(" 12 "), QStringLiteral("O'B*"),
                                             QStringLiteral("Bezeichnung"));
    EXPECT_EQ(alle.sql, "select * from Kalibrierung where aktiv > -1 and nummer = 12 and "
                        "bezeichnung LIKE " +
                            sqlText(likeLiteral(QStringLiteral("O'B*")) + u'*') +
                            " order by Bezeichnung");
    EXPECT_FALSE(alle.nummerUngueltig);
    // A number that does not parse sets the flag and drops out of the condition, leaving a query
    // that can still run.
    const Listenabfrage falsch = listenabfrage(1, QStringLiteral("1a"), QString(), "Nummer");
    EXPECT_TRUE(falsch.nummerUngueltig);
    EXPECT_EQ(falsch.sql, "select * from Kalibrierung where aktiv = 0 order by Nummer");
}

} // namespace kalibrierungen_test
