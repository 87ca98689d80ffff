/*
 * Checks the rules behind the settings fields without opening a window: how stored values become
 * text and list rows, which input a field accepts, where Enter leads, and how weight readings
 * become a calibration result. Most cases look up a table entry by control name and pass it, with
 * plain values, to a function that returns the verdict. The calibration cases instead collect
 * readings in an object of their own and evaluate them afterwards.
 */
#include "settings/einstellungsspalten.h"
#include "settings/feldpruefung.h"
#include "settings/kalibrierauswertung.h"

#include <gtest/gtest.h>

using namespace einstellungsspalten;
using namespace feldpruefung;

// Stored numbers in their fields' patterns.
TEST(Einstellungsspalten, ZahlenInIhremMuster) {
    // The pattern fixes the decimals and the output is in German notation, with a dot for
    // thousands and a comma for decimals.
    EXPECT_EQ(zahlAnzeigen(1500, spalteVon("txtintervall")->muster), "1.500");
    EXPECT_EQ(zahlAnzeigen(2.5, spalteVon("txtabweichung")->muster), "2,50");
    EXPECT_EQ(zahlAnzeigen(1, spalteVon("txtkalfaktor")->muster), "1,00000000");
    EXPECT_EQ(zahlAnzeigen(4, spalteVon("txtq1")->muster), "4");
    // An invalid QVariant, as opposed to a stored 0, gives an empty field.
    EXPECT_EQ(zahlAnzeigen(QVariant(), "##0"), "");
}

TEST(Einstellungsspalten, DruckerUndRaten) {
    // A name is brought to exactly 100 characters: "-" gets 99 blanks and a name of 120 is cut.
    EXPECT_EQ(druckername("-"), "-" + QString(99, u' '));
    EXPECT_EQ(druckername(QString(120, u'x')), QString(100, u'x'));
    const QStringList drucker{"-", "Büro Laser", "Waage"};
    // Blanks around the name do not count in the search, which matters for names padded as above.
    EXPECT_EQ(druckerzeile(drucker, "  Büro Laser "), 1);
    // A printer that is not in the list falls back to row 0, the "-" entry.
    EXPECT_EQ(druckerzeile(drucker, "fehlt"), 0);
    const QStringList raten{"300", "600", "1200", "2400", "4800", "9600", "19200", "38400"};
    EXPECT_EQ(baudzeile(raten, 9600), 5);
    // An unknown rate gives -1 instead of a fallback row; for a Qt combo box that index means no
    // selection.
    EXPECT_EQ(baudzeile(raten, 57600), -1);
    EXPECT_EQ(baud("19200"), 19200);
}

// The table names every restart setting once and mirrors what the linked program keeps.
TEST(Einstellungsspalten, TabelleVollstaendig) {
    int neustart = 0, gespiegelt = 0;
    QStringList spalten;
    for (const Spalte& s : tabelle()) {
        if (s.alt) ++neustart;
        if (s.spiegeln) ++gespiegelt;
        // Entries without a column are left out of the duplicate check, so several may exist.
        if (!s.spalte.isEmpty()) {
            EXPECT_FALSE(spalten.contains(s.spalte)) << s.spalte.toStdString();
            // The list keeps the table's order, so the indexOf comparisons below test the order of
            // the steps.
            spalten << s.spalte;
        }
    }
    // A fixed count: adding or removing a restart setting means changing this number too.
    EXPECT_EQ(neustart, 13);
    // 47 plain columns, the calibration curve, the assignment and the moisture port.
    EXPECT_EQ(gespiegelt, 50);
    // Each display-ordered step comes where the click handlers need it: the traffic light after
    // the display, the storage mode after the ticket options.
    EXPECT_LT(spalten.indexOf("Anzeige"), spalten.indexOf("Ampel"));
    EXPECT_LT(spalten.indexOf("AusProtokoll"), spalten.indexOf("Datenbank"));
    EXPECT_LT(spalten.indexOf("Richtunglinks"), spalten.indexOf("RichtungRechts"));
}

TEST(Einstellungsspalten, Optionen) {
    const Spalte* zuordnung = spalteVon("optZuordnung1");
    ASSERT_TRUE(zuordnung);
    // The value depends on the group as well as the position: here the second button gives 1,
    // while the third radio mode below gives 3.
    EXPECT_EQ(optionswert(*zuordnung, {false, true, false}), 1);
    // With no button checked there is no value at all, so the caller can tell this from a real 0.
    EXPECT_EQ(optionswert(*zuordnung, {false, false, false}), std::nullopt);
    EXPECT_EQ(optionswert(*spalteVon("optfunkmodus1"), {false, false, true}), 3);
}

struct Pruefungsfall {
    const char* feld;
    const char* text;
    bool gueltig;
};

class Zahlpruefung : public ::testing::TestWithParam<Pruefungsfall> {};

TEST_P(Zahlpruefung, Bereich) {
    const Pruefungsfall fall = GetParam();
    const Zahlregel* regel = zahlregel(fall.feld);
    // Ends the case when the field has no rule, as regel is dereferenced next.
    ASSERT_TRUE(regel);
    EXPECT_EQ(zahlGueltig(*regel, QString::fromUtf8(fall.text)), fall.gueltig)
        << fall.feld << " " << fall.text;
}

// Surplus decimals are cut before the range is checked: 20,004 counts as 20,00 and passes, 0,099
// counts as 0,09 and fails. Whether 0 is allowed differs from field to field.
INSTANTIATE_TEST_SUITE_P(Felder, Zahlpruefung,
                         ::testing::Values(Pruefungsfall{"txtabstand", "1", true},
                                           Pruefungsfall{"txtabstand", "9.999", true},
                                           Pruefungsfall{"txtabstand", "0", false},
                                           Pruefungsfall{"txtabstand", "10000", false},
                                           Pruefungsfall{"txtabweichung", "0,099", false},
                                           Pruefungsfall{"txtabweichung", "20,004", true},
                                           Pruefungsfall{"txtbildabstand", "11", false},
                                           Pruefungsfall{"txtbildabstand", "10", true},
                                           Pruefungsfall{"txtq2", "0,5", false},
                                           Pruefungsfall{"txtkalfaktor", "9999999,99999999", true},
                                           Pruefungsfall{"txtkalfaktor", "10000000", false},
                                           // a factor of 0 weighs every vehicle as nothing
                                           Pruefungsfall{"txtkalfaktor", "0", false},
                                           Pruefungsfall{"txtkalfaktor", "0,00000001", true},
                                           Pruefungsfall{"txtfunksignalisierung", "0", true},
                                           Pruefungsfall{"txtgewichtsanzeige", "0", true},
                                           Pruefungsfall{"txtschwellenwertt", "0", true},
                                           Pruefungsfall{"txtmittelna", "101", false},
                                           Pruefungsfall{"txtintervall", "", false}),
                         [](const ::testing::TestParamInfo<Pruefungsfall>& info) {
                             // The index keeps the names unique where a field has several cases,
                             // as in txtabstand_0 and txtabstand_1.
                             return std::string(info.param.feld) + "_" + std::to_string(info.index);
                         });

TEST(Feldpruefung, RegelnUndTexte) {
    EXPECT_EQ(zahlregeln().size(), 18);
    EXPECT_EQ(textregeln().size(), 7);
    // meldung names the control whose texts are shown, so a bad txtmittelna reports with the texts
    // of txtmitteln.
    EXPECT_EQ(zahlregel("txtmittelna")->meldung, "txtmitteln");
    // seite is the zero-based tab index that is brought back when the check fails.
    EXPECT_EQ(zahlregel("txtabstand")->seite, 2);
    // Blanks alone do not count as a name, whereas the address line may be empty.
    EXPECT_FALSE(textGueltig(*textregel("txtname"), "   "));
    EXPECT_TRUE(textGueltig(*textregel("txtanschrift1"), ""));
    EXPECT_TRUE(textGueltig(*textregel("txtbildordner"), "/gibt/es/nicht"));
}

TEST(Feldpruefung, Entertabelle) {
    EXPECT_EQ(enterziel("cbodrucker2")->weiter, "cbolinks");
    // Bleibt keeps the focus on the field.
    EXPECT_EQ(enterziel("cboportwaage")->bedingung, Bedingung::Bleibt);
    // sonst is the target when the condition fails: row 19 of this list leads there, row 20 to
    // cboAltMessverfahren.
    EXPECT_EQ(enterziel("cbomessverfahren")->sonst, "txtschwellenwertt");
    EXPECT_EQ(enterziel("cbobaudanzeige")->bedingung, Bedingung::FreigegebenSichtbar);
    EXPECT_EQ(enterziel("txtzusatz3")->weiter, "cbowaage");
    // The target is whichever option is checked, so with Funkmodus 2 Enter lands on optfunkmodus2.
    EXPECT_EQ(enterziel("txtfunkablauf")->bedingung, Bedingung::GewaehlteOption);
    // A field without an entry yields null, and Enter leaves the focus where it is.
    EXPECT_EQ(enterziel("cboComNadeldrucker1"), nullptr);
}

// 5000 kg against 4990, 5000 and 5010 with 1 % gives the factor in force; 4900 and 5010 fail
// with the spread shown.
TEST(Kalibrierung, Auswertung) {
    Kalibriersammlung sammlung;
    for (double wert : {4990.0, 4990.0, 5000.0, 5010.0})
        sammlung.aufnehmen(wert);
    // The repeated 4990 is kept once.
    EXPECT_EQ(sammlung.messwerte(), (QList<double>{4990, 5000, 5010}));
    auto ergebnis = sammlung.auswerten(5000, 1.0, Currency::ausGanzzahl(1));
    ASSERT_TRUE(ergebnis);
    EXPECT_TRUE(ergebnis->bestanden);
    // The three distinct readings centre on the target of 5000, so the factor passed in, 1, comes
    // back unchanged.
    EXPECT_DOUBLE_EQ(ergebnis->faktor, 1.0);

    Kalibriersammlung breit;
    breit.aufnehmen(4900);
    breit.aufnehmen(5010);
    ergebnis = breit.auswerten(5000, 1.0, Currency::ausGanzzahl(1));
    ASSERT_TRUE(ergebnis);
    // These readings lie 110 kg apart, 2.2 % of 5000; those of the first collection lie 20 kg
    // apart, 0.4 %.
    EXPECT_FALSE(ergebnis->bestanden);
    EXPECT_EQ(ergebnis->kleinster, Currency::ausGanzzahl(4900));
    EXPECT_EQ(ergebnis->groesster, Currency::ausGanzzahl(5010));

    Kalibriersammlung leer;
    leer.aufnehmen(0);
    // A reading of 0 does not count, which leaves nothing to evaluate. The result is then empty,
    // not a result with bestanden false.
    EXPECT_FALSE(leer.auswerten(5000, 1.0, Currency()));

    Kalibriersammlung einer;
    einer.aufnehmen(4321);
    // The verdict rests on how far the readings agree with each other, not on their distance from
    // the target: 4321 is 679 below 5000 and passes alone.
    EXPECT_TRUE(einer.auswerten(5000, 1.0, Currency())->bestanden);
}
