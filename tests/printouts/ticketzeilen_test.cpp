/*
 * Checks how a selection of weighings becomes the rows of the table AusWiegungen and the net
 * weight of a ticket. EinzelheitenWiegeschein gets the row keys, writes added rows with status 0
 * and subtracted rows with status 1, and returns the result with an error status. The tests read
 * the table back through zeilen, so they cover both the returned values and the stored order.
 * KontrolleAusWiegungen is checked by its return code alone.
 */
#include "printouts/druckfixture.h"

#include "frame/texte.h"
#include "platform/datensatzgruppe.h"
#include "platform/werte.h"
#include "printouts/ticketzeilen.h"
#include "widgets/meldungen.h"

#include <gtest/gtest.h>

namespace {

class Ticketzeilentest : public Drucktest {
protected:
    int brutto(int nummer, int gewicht, int richtung = 0) {
        return wiegungAnlegen(nummer, {{QStringLiteral("Gesamtgewicht"), gewicht},
                                       {QStringLiteral("Richtung"), richtung},
                                       {QStringLiteral("leergewichtverwenden"), 0},
                                       {QStringLiteral("FTM"), 30}});
    }
    // The ticket lines as "status/number/weight/vehicle".
    QStringList zeilen() const {
        QStringList liste;
        // Sorting by key gives the order in which the rows were written, so the expected lists
        // also fix that order.
        Datensatzgruppe z(mdb(), QStringLiteral("select * from AusWiegungen order by Lnummer"));
        for (; !z.eof(); z.moveNext())
            liste << QStringLiteral("%1/%2/%3/%4")
                         .arg(z.field("Status").toInt())
                         .arg(z.field("Nummer").toInt())
                         .arg(CLng(z.field("Gesamtgewicht")))
                         .arg(z.field("NrFahrzeug").toInt());
        return liste;
    }
};

TEST_F(Ticketzeilentest, PaarInJederReihenfolge) {
    const int schwer = brutto(1, 12340);
    const int leicht = brutto(2, 4560);
    // Both orders of selection must give the same rows. The second pass also shows that a new
    // ticket replaces the rows of the one before, since still only two are found.
    for (const QList<qint32>& wahl :
         {QList<qint32>{schwer, leicht}, QList<qint32>{leicht, schwer}}) {
        const Ticketzeilen t = EinzelheitenWiegeschein(wahl);
        EXPECT_EQ(t.fehlerstatus, 0);
        EXPECT_EQ(t.wiegung, schwer);
        EXPECT_EQ(zeilen(), QStringList({"0/1/12340/0", "1/2/4560/0"}));
        // 12340 - 4560 = 7780.
        EXPECT_DOUBLE_EQ(t.auswertungNettoGewicht, 7780);
        EXPECT_DOUBLE_EQ(t.auswertungTM, 30);
    }
}

TEST_F(Ticketzeilentest, VierJeZweiInJederRichtung) {
    const QList<qint32> wahl{brutto(1, 30000, 0), brutto(2, 11000, 1), brutto(3, 28000, 0),
                             brutto(4, 12000, 1)};
    const Ticketzeilen t = EinzelheitenWiegeschein(wahl);
    // The added pair comes first, with 3 before 1 although 1 was selected first. The net weight is
    // 30000 + 28000 - 11000 - 12000 = 35000.
    EXPECT_EQ(zeilen(), QStringList({"0/3/28000/0", "0/1/30000/0", "1/2/11000/0", "1/4/12000/0"}));
    EXPECT_DOUBLE_EQ(t.auswertungNettoGewicht, 35000);
}

TEST_F(Ticketzeilentest, DreiInEinerRichtungLassenDieAltenZeilen) {
    // This valid ticket fills the table, so that the rejected selection below has rows it could
    // wrongly remove.
    EinzelheitenWiegeschein({brutto(1, 12340), brutto(2, 4560)});
    const Ticketzeilen t = EinzelheitenWiegeschein(
        {brutto(3, 5000, 0), brutto(4, 6000, 1), brutto(5, 7000, 1), brutto(6, 8000, 1)});
    EXPECT_EQ(t.fehlerstatus, 1);
    EXPECT_FALSE(t.wiegung);
    ASSERT_EQ(meldung::aufgezeichnet().size(), 1);
    EXPECT_EQ(meldung::aufgezeichnet()[0].text,
              textladen("haupt", "AusWiegungen", "falscherichtung"));
    EXPECT_EQ(zeilen(), QStringList({"0/1/12340/0", "1/2/4560/0"}));
}

// A single weighing with its vehicles' tares in slots 1 and 3, numbered above 32,767.
TEST_F(Ticketzeilentest, EinzelwiegungMitFahrzeugenUndGrosserNummer) {
    const int w = wiegungAnlegen(40000, {{QStringLiteral("Gesamtgewicht"), 18340},
                                         {QStringLiteral("leergewichtverwenden"), 1},
                                         {QStringLiteral("fahrzeug1nummer"), 7},
                                         {QStringLiteral("fahrzeug1leergewicht"), 7200},
                                         {QStringLiteral("fahrzeug3nummer"), 9},
                                         {QStringLiteral("fahrzeug3leergewicht"), 2140}});
    const Ticketzeilen t = EinzelheitenWiegeschein({w});
    // The empty slot 2 gets no row. A tare row has weighing number 0 and carries its vehicle's
    // number instead; the net weight is 18340 - 7200 - 2140 = 9000.
    EXPECT_EQ(zeilen(), QStringList({"0/40000/18340/0", "1/0/7200/7", "1/0/2140/9"}));
    EXPECT_DOUBLE_EQ(t.auswertungNettoGewicht, 9000);
    EXPECT_EQ(wert("select Datum from AusWiegungen where NrFahrzeug = 7").toString(), "0");
}

TEST_F(Ticketzeilentest, AbgelehnteAnzahlen) {
    const int ohne = brutto(1, 1000);
    // The codes tell the reasons apart: 1 for a single weighing without tares, 3 for three
    // weighings, 2 for a pair in which one weighing uses tares. An empty selection fails without a
    // message.
    EXPECT_EQ(KontrolleAusWiegungen({ohne}), 1);
    EXPECT_EQ(KontrolleAusWiegungen({ohne, brutto(2, 900), brutto(3, 800)}), 3);
    const int mit = wiegungAnlegen(4, {{QStringLiteral("leergewichtverwenden"), 1}});
    EXPECT_EQ(KontrolleAusWiegungen({ohne, mit}), 2);
    EXPECT_EQ(EinzelheitenWiegeschein({}).fehlerstatus, 1);
    EXPECT_TRUE(meldung::aufgezeichnet().isEmpty());
}

} // namespace
