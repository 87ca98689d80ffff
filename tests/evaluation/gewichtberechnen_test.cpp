/*
 * Checks how gewichtberechnen turns the used points of an axle into its stored weight, and how
 * that weight reaches the total, direction, remark and event log of the weighing. The tests lay
 * down weighing, axle and point rows, show the weighing in the views, run the calculation and read
 * the stored fields back. Most set the point statuses by hand; the closing loop lets
 * punkteberechnen choose them first. An Achszaehlung carries the axle count and the next axle
 * number from one call to the next.
 */
#include "evaluation/gewichtberechnen.h"
#include "evaluation/punktauswahl.h"
#include "evaluation/punkteberechnen.h"
#include "platform/currency.h"
#include "platform/werte.h"
#include "support/achsdaten.h"

class Gewichtberechnen : public Achsdaten {
protected:
    // One axle of one weighing, standing in the views, with the given points.
    int achseMitPunkten(short verfahren, const QVector<Testpunkt>& punkte, int nummer = 7) {
        // The rows are complete before wiegungZeigen puts the weighing in the views; tests with
        // several axles keep the same order by hand.
        m_wiegung = wiegungAnlegen(nummer);
        const int achse = achseAnlegen(m_wiegung, 1, verfahren);
        punkteAnlegen(achse, punkte);
        wiegungZeigen(m_wiegung);
        return achse;
    }
    Currency gewicht(int achse) { return CCur(achsfeld(achse, QStringLiteral("Gewicht"))); }

    int m_wiegung = 0;
    // A call with running number 0 leaves the counter unchanged, so tests that look only at
    // weights can pass this one without setting it up.
    Achszaehlung m_zaehlung;
};

namespace {

Testpunkt punkt(double messwert, short status) {
    Testpunkt p;
    p.messwert = messwert;
    p.status = status;
    return p;
}

// Takes the amount as text with a decimal comma, so an expected value such as "1024,02" does not
// pass through a binary double.
Currency betrag(const char* text) {
    return CCur(QString::fromLatin1(text));
}

} // namespace

TEST_F(Gewichtberechnen, MittelDerBenutztenPunkteAufHundertstelHalbVonNullWeg) {
    struct Fall {
        QVector<Testpunkt> punkte;
        const char* erwartet;
    };
    // The pair 1234.56 and 1234.57 has the mean 1234.565 and must give 1234.57, its negative
    // -1234.57: a half moves away from zero on both sides.
    const Fall faelle[] = {
        // the mean 1024.015 is taken to four places before it is rounded
        {{punkt(1024.01, 1), punkt(1024.02, 1)}, "1024,02"},
        {{punkt(1234.56, 1), punkt(1234.57, 1)}, "1234,57"},
        {{punkt(-1234.56, 1), punkt(-1234.57, 1)}, "-1234,57"},
        {{punkt(500, 0), punkt(777.77, 1), punkt(900, 0)}, "777,77"}, // one used point
        {{punkt(500, 0), punkt(900, 0)}, "0"},                        // none
        {{punkt(100, 2), punkt(300, 1)}, "200"},                      // status above 0 counts
    };
    for (const Fall& f : faelle) {
        const int achse = achseMitPunkten(4, f.punkte);
        // The empty text adds no remark, -1 keeps the stored direction, the first 0 means no
        // alternative method was used and the second 0 is the running number.
        gewichtberechnen(achse, QString(), -1, 0, 0, m_zaehlung);
        EXPECT_EQ(gewicht(achse), betrag(f.erwartet)) << f.erwartet;
    }
}

TEST_F(Gewichtberechnen, HandmarkierungZaehltDieMarkiertenBloecke) {
    // Two marked blocks separated by unmarked points. The mean of the used points is (10 * 5000 +
    // 10 * 6000) / 20 = 5500. The manual method multiplies it by the two blocks and gives 11000;
    // method 4 leaves it at 5500.
    QVector<Testpunkt> punkte = gleichePunkte(5, 0);
    punkte += gleichePunkte(10, 5000, 1);
    punkte += gleichePunkte(3, 0);
    punkte += gleichePunkte(10, 6000, 1);
    for (const auto& [verfahren, erwartet] :
         {std::pair{verfahren::manuell, 11000}, std::pair{short(4), 5500}}) {
        const int achse = achseMitPunkten(verfahren, punkte);
        gewichtberechnen(achse, QString(), -1, 0, 0, m_zaehlung);
        EXPECT_EQ(gewicht(achse), Currency::ausGanzzahl(erwartet)) << verfahren;
    }
}

TEST_F(Gewichtberechnen, AlternativesVerfahrenWirdGespeichertFaktorVomAltenVerfahren) {
    einstellungen.messverfahrenalt = 4;
    // Again two marked blocks, each at 1000. The weight 2000 shows that the block factor still
    // follows the manual method the axle had before the call, although method 4 is stored
    // afterwards. Taking the factor from the newly stored method would give 1000.
    QVector<Testpunkt> punkte = gleichePunkte(3, 1000, 1);
    punkte += gleichePunkte(2, 0);
    punkte += gleichePunkte(3, 1000, 1);
    const int achse = achseMitPunkten(verfahren::manuell, punkte);
    gewichtberechnen(achse, QString(), -1, 4, 0, m_zaehlung);
    EXPECT_EQ(gewicht(achse), Currency::ausGanzzahl(2000));
    EXPECT_EQ(achsfeld(achse, QStringLiteral("Messverfahren")).toInt(), 4);
}

TEST_F(Gewichtberechnen, WiegungErhaeltSummeRichtungAnmerkungUndProtokollzeile) {
    const int wiegung = wiegungAnlegen(24, QStringLiteral("A"));
    const int erste = achseAnlegen(wiegung, 1, 4);
    const int zweite = achseAnlegen(wiegung, 2, 4);
    punkteAnlegen(erste, gleichePunkte(6, 12172.5, 1));
    punkteAnlegen(zweite, gleichePunkte(6, 12182.49, 1));
    wiegungZeigen(wiegung);
    // The text is trimmed and joined to the existing remark with a space before and after it, so
    // "A" becomes "A B ". The total 12172.50 is stored as 12170, a multiple of ten, while the axle
    // weight keeps its hundredths.
    gewichtberechnen(erste, QStringLiteral("  B  "), 1, 0, 0, m_zaehlung);
    EXPECT_EQ(CCur(wiegungsfeld(wiegung, QStringLiteral("Gesamtgewicht"))),
              Currency::ausGanzzahl(12170));
    EXPECT_EQ(wiegungsfeld(wiegung, QStringLiteral("Richtung")).toInt(), 1);
    EXPECT_EQ(wiegungsfeld(wiegung, QStringLiteral("Anmerkung")).toString(), "A B ");

    // The views must stand on the axle being calculated, so the row moves on before the second
    // call.
    datenbestand().datgewichte->recordset().moveNext();
    // A text of blanks leaves the remark alone, without even an extra space, and -1 leaves the
    // direction 1 from the first call.
    gewichtberechnen(zweite, QStringLiteral("   "), -1, 0, 0, m_zaehlung);
    // 12172.50 + 12182.49 = 24354.99
    EXPECT_EQ(CCur(wiegungsfeld(wiegung, QStringLiteral("Gesamtgewicht"))),
              Currency::ausGanzzahl(24350));
    EXPECT_EQ(wiegungsfeld(wiegung, QStringLiteral("Richtung")).toInt(), 1);
    EXPECT_EQ(wiegungsfeld(wiegung, QStringLiteral("Anmerkung")).toString(), "A B ");
    // One line per call, with the total reached so far: the first was written before the second
    // axle had a weight.
    EXPECT_EQ(protokollzeilen(), QStringList({"Neuberechnung Wiegung 24, 12.170 kg",
                                              "Neuberechnung Wiegung 24, 24.350 kg"}));
    // Both locks must be back at 0 after the calls.
    EXPECT_EQ(datenbestand().gewichteanzeigesperre, 0);
    EXPECT_EQ(datenbestand().speichernsperre, 0);
}

TEST_F(Gewichtberechnen, AnmerkungOhneWertNimmtDenTextAuf) {
    // The remark starts as null and counts as empty text; the separating space is still put in
    // front, hence the leading blank in the result.
    const int wiegung = wiegungAnlegen(1, QVariant());
    const int achse = achseAnlegen(wiegung, 1, 4);
    wiegungZeigen(wiegung);
    gewichtberechnen(achse, QStringLiteral("Abweichung"), 0, 0, 0, m_zaehlung);
    EXPECT_EQ(wiegungsfeld(wiegung, QStringLiteral("Anmerkung")).toString(), " Abweichung ");
}

// The closing loop of a dynamic weighing, as the weighing sequence runs it.
TEST_F(Gewichtberechnen, SchleifeLoeschtKurzeAchseUndNummeriertNeu) {
    const int wiegung = wiegungAnlegen(3);
    const int achsen[] = {achseAnlegen(wiegung, 1, 4), achseAnlegen(wiegung, 2, 4),
                          achseAnlegen(wiegung, 3, 4)};
    punkteAnlegen(achsen[0], gleichePunkte(40, 4321.11));
    punkteAnlegen(achsen[1], gleichePunkte(3, 800));
    punkteAnlegen(achsen[2], gleichePunkte(35, 6789.25));
    wiegungZeigen(wiegung);

    // One counter for the whole loop. It goes 0 to 1 with the first axle, the deletion of the
    // second takes one off before the loop adds one again, and the third brings it to 2.
    Achszaehlung zaehlung;
    Datensatzgruppe& zeilen = datenbestand().datgewichte->recordset();
    for (short lauf = 1; !zeilen.eof(); ++lauf) {
        const int achse = CLng(zeilen.field(QStringLiteral("Lnummer")));
        const Auswahlergebnis auswahl =
            punkteberechnen(achse, CInt(zeilen.field(QStringLiteral("Messverfahren"))), 0);
        gewichtberechnen(achse, QString(), 0, short(auswahl.altverfahrenbenutzt), lauf, zaehlung);
        ++zaehlung.achsenzaehler;
        // The step to the next row must also work after the current axle was deleted, or the third
        // axle would be missed.
        zeilen.moveNext();
    }

    EXPECT_EQ(zaehlung.achsenzaehler, 2);
    EXPECT_FALSE(achsfeld(achsen[1], QStringLiteral("Lnummer")).isValid());
    EXPECT_TRUE(statusListe(achsen[1]).isEmpty());
    EXPECT_EQ(achsfeld(achsen[0], QStringLiteral("achse")).toInt(), 1);
    EXPECT_EQ(achsfeld(achsen[2], QStringLiteral("achse")).toInt(), 2);
    EXPECT_EQ(gewicht(achsen[0]), betrag("4321,11"));
    EXPECT_EQ(gewicht(achsen[2]), betrag("6789,25"));
    // 4321.11 + 6789.25 = 11110.36, stored as 11110. The deleted axle adds nothing to the total
    // and writes no log line.
    EXPECT_EQ(CCur(wiegungsfeld(wiegung, QStringLiteral("Gesamtgewicht"))),
              Currency::ausGanzzahl(11110));
    EXPECT_EQ(protokollzeilen(), QStringList({"Neuberechnung Wiegung 3, 4.320 kg",
                                              "Neuberechnung Wiegung 3, 11.110 kg"}));
}

TEST_F(Gewichtberechnen, KurzeAchseNurBeiEinBisVierPunktenUndWeiterenAchsen) {
    struct Fall {
        int punkte;
        int achsen;
        bool geloescht;
    };
    // One to four points delete an axle only if the weighing has another one. Five points are
    // enough to stay, and an axle with no points stays too.
    const Fall faelle[] = {{4, 2, true}, {1, 2, true}, {5, 2, false}, {0, 2, false}, {4, 1, false}};
    for (const Fall& f : faelle) {
        const int wiegung = wiegungAnlegen(1);
        const int achse = achseAnlegen(wiegung, 1, 4);
        for (int i = 1; i < f.achsen; ++i)
            achseAnlegen(wiegung, short(i + 1), 4);
        punkteAnlegen(achse, gleichePunkte(f.punkte, 1000, 1));
        wiegungZeigen(wiegung);
        // Axle count 1, next number 1. Deleting lowers the count and keeps the number free for the
        // next axle; an axle that stays uses the number up.
        Achszaehlung zaehlung{1, 1};
        gewichtberechnen(achse, QString(), 0, 0, 1, zaehlung);
        EXPECT_EQ(achsfeld(achse, QStringLiteral("Lnummer")).isValid(), !f.geloescht)
            << f.punkte << " Punkte, " << f.achsen << " Achsen";
        EXPECT_EQ(zaehlung.achsenzaehler, f.geloescht ? 0 : 1);
        EXPECT_EQ(zaehlung.naechsteachsenummer, f.geloescht ? 1 : 2);
    }
}

TEST_F(Gewichtberechnen, OhneLaufendeNummerWirdNieGeloeschtOderNummeriert) {
    const int wiegung = wiegungAnlegen(1);
    const int achse = achseAnlegen(wiegung, 5, -1);
    achseAnlegen(wiegung, 6, -1);
    // Two points and a second axle would be enough for deletion in a numbered run. With running
    // number 0 the axle stays and keeps its number 5.
    punkteAnlegen(achse, gleichePunkte(2, 1500, 1));
    wiegungZeigen(wiegung);
    Achszaehlung zaehlung{3, 1};
    gewichtberechnen(achse, QString(), 0, 0, 0, zaehlung);
    EXPECT_EQ(zaehlung.achsenzaehler, 3);
    EXPECT_EQ(zaehlung.naechsteachsenummer, 1);
    EXPECT_EQ(achsfeld(achse, QStringLiteral("achse")).toInt(), 5);
    EXPECT_EQ(achsfeld(achse, QStringLiteral("Messverfahren")).toInt(), -1);
    EXPECT_EQ(gewicht(achse), Currency::ausGanzzahl(1500));
}
