/*
 * Checks how a moisture reading is stored and which weighings it is assigned to, by the mode in
 * fzuordnung and the direction in ffahrtrichtung. A case sets these first, inserts its weighings
 * and then stores one fixed reading at a fixed time, whose day counts as today. The key of the
 * stored row is what links the two tables, so the cases look for it in the weighings. The
 * calibration curve from SetUp turns the reading into moisture, from which dry mass and net dry
 * mass follow.
 */
#include "acquisition/feuchtezuordnung.h"

#include "frame/globale.h"
#include "platform/datenbank.h"
#include "platform/werte.h"
#include "support/programmordner.h"
#include "support/rahmendaten.h"

using feuchtetelegramm::Messung;

class Feuchtezuordnung : public Programmordner {
protected:
    void SetUp() override {
        Programmordner::SetUp();
        rahmendaten::zeileEinfuegen(mdb(), QStringLiteral("Kalibrierung"),
                                    {{QStringLiteral("Status"), 0},
                                     {QStringLiteral("Aktiv"), 0},
                                     {QStringLiteral("Nummer"), 5},
                                     {QStringLiteral("Bezeichnung"), QStringLiteral("Weizen")}});
        // The points and the setting refer to the curve by this key, not by its number 5.
        kurve = wert(QStringLiteral("SELECT Lnummer FROM Kalibrierung WHERE Nummer = 5")).toInt();
        // Reading 300 gives moisture 20.
        for (const auto& [messwert, feuchtigkeit] : {std::pair{200, 10}, std::pair{400, 30}})
            rahmendaten::zeileEinfuegen(mdb(), QStringLiteral("Kalibrierungswerte"),
                                        {{QStringLiteral("Kalibrierung"), kurve},
                                         {QStringLiteral("Messwert"), messwert},
                                         {QStringLiteral("Feuchtigkeit"), feuchtigkeit}});
        einstellungen.fkalibrierung = kurve;
        einstellungen.ffahrtrichtung = 0;
        einstellungen.fzuordnung = 0;
    }

    // A weighing with number, date, direction, net weight and reading.
    int wiegung(int nummer, const char* datum, int richtung, QVariant netto = 12345,
                int messwert = 0) {
        // NettoTM starts at 1, a value no case expects, so it shows whether the assignment
        // computed it, or cleared it for a weighing without net weight. A reading of 0 means that
        // the weighing has none yet.
        rahmendaten::zeileEinfuegen(
            mdb(), QStringLiteral("Wiegungen"),
            rahmendaten::mitNettogewicht({{QStringLiteral("nummer"), nummer},
                                          {QStringLiteral("Datum"), QString::fromLatin1(datum)},
                                          {QStringLiteral("Richtung"), richtung},
                                          {QStringLiteral("NettoTM"), 1},
                                          {QStringLiteral("FMesswert"), messwert}},
                                         netto));
        return wert(QStringLiteral("SELECT Lnummer FROM Wiegungen WHERE nummer = ?"), {nummer})
            .toInt();
    }
    // Returns the key of the stored reading. The argument is the key of the weighing under way, 0
    // for none.
    int speichern(int laufendeWiegung = 0) {
        return feuchtezuordnung::messwertSpeichern(
            messung, QDateTime(QDate(2016, 4, 8), QTime(14, 35, 7)), laufendeWiegung);
    }
    // The weighings that hold the reading, by number.
    QList<int> mitMesswert(int messwertlnummer) {
        // Looks at the numbers 1 to 9, so a case must keep its weighings within them. The result
        // is in rising order.
        QList<int> nummern;
        for (int n = 1; n <= 9; ++n)
            if (wert(QStringLiteral("SELECT MesswerteTM FROM Wiegungen WHERE nummer = ?"), {n})
                    .toInt() == messwertlnummer)
                nummern << n;
        return nummern;
    }

    int kurve = 0;
    const Messung messung{Currency::ausGanzzahl(300), Currency::ausGanzzahl(25)};
};

TEST_F(Feuchtezuordnung, SpeichertDenMesswertMitDatumUndZeit) {
    einstellungen.fzuordnung = 2;
    // Today's, in the set direction and without a reading: modes 0 and 1 would both take this
    // weighing, so leaving it alone is due to mode 2.
    wiegung(1, "20160408", 0);
    const int lnummer = speichern();
    EXPECT_EQ(anzahl("MesswerteTM", QStringLiteral("Lnummer = %1 AND status = 0 AND Datum = "
                                                   "'20160408' AND Zeit = '143507' AND Messwert "
                                                   "= 300 AND Temperatur = 25")
                                        .arg(lnummer)),
              1);
    EXPECT_TRUE(mitMesswert(lnummer).isEmpty()); // mode 2: the close of a weighing assigns
}

TEST_F(Feuchtezuordnung, Modus0DieLetzteWiegungDerRichtungIrgendeinesTages) {
    einstellungen.fzuordnung = 0;
    einstellungen.ffahrtrichtung = 1;
    // Neither the earlier day nor the reading 77 it already has keeps this weighing from being
    // taken. The newer one is passed over for its direction.
    wiegung(5, "20160407", 1, 12345, 77);
    wiegung(6, "20160408", 0);
    const int lnummer = speichern();
    EXPECT_EQ(mitMesswert(lnummer), QList<int>{5});
    // Reading 300 lies midway between the curve's points, so moisture is 20 and dry mass 100 - 20
    // = 80. The net dry mass is 12345 * 80 / 100 = 9876.
    EXPECT_EQ(anzahl("Wiegungen",
                     QStringLiteral("nummer = 5 AND FMesswert = 300 AND FTemperatur = 25 AND FTM "
                                    "= 80 AND NettoTM = 9876 AND FKalibrierung = %1")
                         .arg(kurve)),
              1);
}

TEST_F(Feuchtezuordnung, Modus1AlleHeutigenOhneMesswert) {
    einstellungen.fzuordnung = 1;
    einstellungen.ffahrtrichtung = 0;
    // Each of three weighings fails one condition: 2 is from the day before, 5 has a reading and 6
    // went the other way. That leaves 3 and 4.
    wiegung(2, "20160407", 0);
    wiegung(3, "20160408", 0);
    wiegung(4, "20160408", 0);
    wiegung(5, "20160408", 0, 12345, 55);
    wiegung(6, "20160408", 1);
    const int lnummer = speichern();
    EXPECT_EQ(mitMesswert(lnummer), (QList<int>{3, 4}));
}

// A reading while a weighing is under way: in mode 0 it is kept for that weighing, whose close
// takes it, and never overwrites a closed one; in mode 1 it goes to the others without a reading,
// since the close zeroes the weighing's own.
TEST_F(Feuchtezuordnung, DieLaufendeWiegungBleibtUnberuehrt) {
    einstellungen.fzuordnung = 0;
    wiegung(3, "20160408", 0);
    // The weighing under way is the last of its direction, the one mode 0 would choose. The
    // reading must not fall back to number 3 instead.
    const int laufend = wiegung(4, "20160408", 0);
    EXPECT_EQ(mitMesswert(speichern(laufend)), QList<int>{});
    EXPECT_EQ(anzahl("MesswerteTM", QStringLiteral("Messwert = 300")), 1) << "the reading is kept";

    einstellungen.fzuordnung = 1;
    // Both weighings are without a reading again, so what keeps number 4 out in mode 1 is its key
    // alone.
    db::ausfuehren(mdb(), QStringLiteral("UPDATE Wiegungen SET FMesswert = 0"));
    EXPECT_EQ(mitMesswert(speichern(laufend)), QList<int>{3});
}

// The net dry mass follows the net weight, rounded to whole kilograms with halves away from zero,
// and none without a net weight.
TEST_F(Feuchtezuordnung, OhneKurveTrockenmasse100OhneNettoKeinNettoTM) {
    einstellungen.fzuordnung = 1;
    // The setting and the key of the built-in row are made the same, which stands for working
    // without a curve: the dry mass is then 100 whatever the reading.
    einstellungen.fkalibrierung = eingebautezeilen.kalibrierungaktiv =
        wert(QStringLiteral("SELECT Lnummer FROM Kalibrierung WHERE Aktiv = -1")).toInt();
    // At a dry mass of 100 the net stays 1234.5 and becomes 1235; rounding halves to the even
    // number would give 1234.
    wiegung(3, "20160408", 0, 1234.5);
    wiegung(4, "20160408", 0, QVariant());
    speichern();
    EXPECT_EQ(anzahl("Wiegungen", QStringLiteral("nummer = 3 AND FTM = 100 AND NettoTM = 1235")),
              1);
    EXPECT_EQ(anzahl("Wiegungen", QStringLiteral("nummer = 4 AND FTM = 100 AND NettoTM IS NULL")),
              1);
}
