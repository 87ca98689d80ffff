/*
 * Prints weighing protocols into the recording fixture and checks which texts land at which
 * height, in millimetres from the top. A test sets the numbered switches in
 * einstellungen.druckoptionen, creates rows in the test database, calls drucken with the key of
 * the weighing and then reads back the entries of the latest printout. The switches decide which
 * steps print, and the heights follow from the steps before them, so switching one on or off moves
 * everything below it. The remarks string travels both ways: the printout consumes it and hands
 * back what did not fit.
 */
#include "printouts/druckfixture.h"

#include "frame/globale.h"
#include "frame/texte.h"
#include "platform/datenbank.h"
#include "printouts/druckausgabe.h"
#include "printouts/protokolldruck.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

QString label(const char* schluessel) {
    return textladen(QStringLiteral("haupt"), QStringLiteral("protokoll"),
                     QString::fromLatin1(schluessel));
}

class Protokolldruck : public Drucktest {
protected:
    // The remarks member goes in with each call and is changed by it, so lines left over from one
    // printout would be printed by the next call in the same test.
    void drucken(int lnummer, Betriebsart modus = Betriebsart::bearbeiten) {
        berechnenprotokoll(1, lnummer, modus, remarks);
    }
    void alleSchalter() {
        for (int i = 1; i <= 13; ++i)
            einstellungen.druckoptionen[i] = 1;
    }
    QString remarks;
};

TEST_F(Protokolldruck, AlleSchalterAusGibtTitelUndFusszeile) {
    drucken(wiegungAnlegen(12));
    const QList<Eintrag> e = eintraege();
    ASSERT_EQ(e.size(), 2);
    EXPECT_EQ(e[0].text, label("1"));
    EXPECT_DOUBLE_EQ(e[0].y, 5);
    EXPECT_TRUE(e[0].fett);
    EXPECT_EQ(e[1].text, QStringLiteral("Quolva-Dazuzorevazor, ") + label("22"));
    // The footer stands 20 mm below the last step: 5 + 20 = 25 here, and 78 + 20 = 98 in the test
    // with the total weight.
    EXPECT_NEAR(e[1].y, 25, 0.01);
    // No printer is installed: the page is a PDF named after the weighing.
    EXPECT_TRUE(dateiLesen(QStringLiteral("Exporte/Protokoll_12.pdf")).startsWith("%PDF"));
}

TEST_F(Protokolldruck, OhneWiegungEntstehtNichts) {
    // No weighing has this key, so neither a page nor the export directory may come into being.
    drucken(4711);
    EXPECT_EQ(druckstand().letzte.seitenzahl(), 0);
    EXPECT_FALSE(QDir(datei(QStringLiteral("Exporte"))).exists());
}

TEST_F(Protokolldruck, KopfAchsenUndGesamtgewicht) {
    alleSchalter();
    einstellungen.druckoptionen[8] = 0;
    for (int i = 9; i <= 13; ++i)
        einstellungen.druckoptionen[i] = 0;
    einstellungen.firmenname = QStringLiteral("  Agrar Muster") + QString(26, u' ');
    // A line made up of blanks takes no space: the company name stands at 13 and the second
    // address line follows at 18, not at 23.
    einstellungen.anschrift1 = QString(40, u' ');
    einstellungen.anschrift2 = QStringLiteral("Feldweg 3");
    const int w = wiegungAnlegen(
        57, {{QStringLiteral("Richtung"), 0}, {QStringLiteral("Gesamtgewicht"), 18340}});
    // Axle 2 is stored first on purpose: the expected 9.340 kg at 65 shows that the printout
    // orders by axle number, not by insertion.
    achseAnlegen(w, 2, 9000, 5.25);
    achseAnlegen(w, 1, 9340, 5.5);
    drucken(w, Betriebsart::dynamisch);
    EXPECT_DOUBLE_EQ(eintrag(QStringLiteral("Agrar Muster")).y, 13);
    EXPECT_DOUBLE_EQ(eintrag(QStringLiteral("Feldweg 3")).y, 18);
    EXPECT_EQ(eintrag(QStringLiteral("08.04.2016   14:30")).y, 26);
    EXPECT_DOUBLE_EQ(eintrag(QStringLiteral("57")).y, 34);
    EXPECT_DOUBLE_EQ(eintrag(label("5")).y, 42);
    EXPECT_DOUBLE_EQ(eintrag(label("9")).y, 50); // direction 0 reads as entry by default
    EXPECT_DOUBLE_EQ(eintrag(label("10")).y, 60);
    const Eintrag erste = eintrag(QStringLiteral("9.340 kg"));
    EXPECT_DOUBLE_EQ(erste.y, 65);
    EXPECT_TRUE(erste.rechts);
    EXPECT_NEAR(erste.x, 60, 0.02);
    // The speed of axle 2, 5.25, is rounded up to one decimal and printed with a decimal comma.
    EXPECT_DOUBLE_EQ(eintrag(QStringLiteral("5,3 km/h")).y, 70);
    const Eintrag gesamt = eintrag(QStringLiteral("18.340 kg"));
    EXPECT_DOUBLE_EQ(gesamt.y, 78);
    EXPECT_TRUE(gesamt.fett);
    EXPECT_NEAR(gesamt.x, 60.5, 0.02);
    EXPECT_DOUBLE_EQ(eintrag(QStringLiteral("Quolva-Dazuzorevazor, ") + label("22")).y, 98);
}

TEST_F(Protokolldruck, RichtungUndBetriebsart) {
    einstellungen.druckoptionen[4] = 1;
    einstellungen.druckoptionen[5] = 1;
    const int w = wiegungAnlegen(1, {{QStringLiteral("Richtung"), 1}});
    // Label 9 is printed when the weighing's Richtung equals richtunglinks, here 1 and 1. With
    // richtunglinks back at 0, the same row prints label 8.
    einstellungen.richtunglinks = 1;
    drucken(w, Betriebsart::bearbeiten);
    EXPECT_EQ(eintraege().size(), 5); // title, "mode:" alone, "direction:", entry, footer
    EXPECT_FALSE(eintrag(label("9")).text.isEmpty());
    einstellungen.richtunglinks = 0;
    drucken(w, Betriebsart::manuell);
    EXPECT_FALSE(eintrag(label("6m")).text.isEmpty());
    EXPECT_FALSE(eintrag(label("8")).text.isEmpty());

    // A weighing with axles is named by how it was weighed, whichever mode is on.
    const int statisch = wiegungAnlegen(2);
    db::ausfuehren(mdb(),
                   QStringLiteral("insert into Gewichte (Wiegung, achse, Gewicht, Messverfahren) "
                                  "values (?, 1, 5000, -1)"),
                   {statisch});
    for (const Betriebsart modus : {Betriebsart::bearbeiten, Betriebsart::dynamisch}) {
        drucken(statisch, modus);
        EXPECT_FALSE(eintrag(label("6")).text.isEmpty()) << int(modus);
        // eintrag yields an entry with empty text when nothing matches, which is how an absent
        // text is checked.
        EXPECT_TRUE(eintrag(label("5")).text.isEmpty()) << int(modus);
    }
}

TEST_F(Protokolldruck, FehlenderWertLaesstNurSeinenSchrittAus) {
    einstellungen.druckoptionen[2] = 1;
    einstellungen.druckoptionen[3] = 1;
    einstellungen.druckoptionen[7] = 1;
    const int w = wiegungAnlegen(3);
    // There is no where clause, so this relies on the weighing above being the only row.
    db::ausfuehren(mdb(),
                   QStringLiteral("update Wiegungen set Gesamtgewicht = null, Datum = null"));
    drucken(w);
    EXPECT_FALSE(eintrag(label("2")).text.isEmpty());
    EXPECT_DOUBLE_EQ(eintrag(QStringLiteral("3")).y, 21);
    EXPECT_DOUBLE_EQ(eintrag(label("13")).y, 29);
    // Six entries are the title, two labels without a value, the number with its label, and the
    // footer. A null drops the value but keeps the step's 8 mm, hence 13, 21, 29.
    EXPECT_EQ(eintraege().size(), 6);
}

TEST_F(Protokolldruck, Bemerkungen) {
    einstellungen.druckoptionen[8] = 1;
    einstellungen.druckoptionen[9] = 1;
    const int w = wiegungAnlegen(1);
    drucken(w);
    EXPECT_DOUBLE_EQ(eintrag(label("15")).y, 13);

    // The leading line break must not produce an empty line: the first remark still stands at 13.
    remarks = QStringLiteral("\nAchse 1: zu schnell\nAchse 2: unruhig");
    drucken(w);
    EXPECT_DOUBLE_EQ(eintrag(QStringLiteral("Achse 1: zu schnell")).y, 13);
    EXPECT_DOUBLE_EQ(eintrag(QStringLiteral("Achse 2: unruhig")).y, 18);
    EXPECT_DOUBLE_EQ(eintrag(label("16")).y, 28);
    EXPECT_TRUE(remarks.isEmpty());

    remarks.clear();
    // This makes 24 lines. The page takes 19 of them, and the other 5 come back in remarks, each
    // now ended by a line break instead of started by one.
    for (int i = 1; i < 25; ++i)
        remarks += QStringLiteral("\nZeile %1").arg(i);
    drucken(w);
    int gezeichnet = 0;
    for (const Eintrag& e : eintraege())
        gezeichnet += e.text.startsWith(QStringLiteral("Zeile "));
    EXPECT_EQ(gezeichnet, 19);
    EXPECT_EQ(remarks, QStringLiteral("Zeile 20\nZeile 21\nZeile 22\nZeile 23\nZeile 24\n"));
}

TEST_F(Protokolldruck, Voreinstellungen) {
    for (int i = 9; i <= 13; ++i)
        einstellungen.druckoptionen[i] = 1;
    db::ausfuehren(
        mdb(), QStringLiteral("insert into Artikel (nummer, bezeichnung) values (4, ' Mais ')"));
    db::ausfuehren(mdb(),
                   QStringLiteral("insert into Fahrzeuge (nummer, bezeichnung, Eigengewicht) "
                                  "values (2, 'Kipper', 6500)"));
    // The presets hold the row key Lnummer, not the visible number 4.
    vorgaben.vorgabeartikel = wert(QStringLiteral("select max(Lnummer) from Artikel")).toInt();
    vorgaben.vorgabefahrzeug1 = 0;
    vorgaben.vorgabefahrzeug2 = wert(QStringLiteral("select max(Lnummer) from Fahrzeuge")).toInt();
    vorgaben.vorgabeleergewicht = 1;
    drucken(wiegungAnlegen(1));
    EXPECT_DOUBLE_EQ(eintrag(label("16")).y, 13);
    EXPECT_DOUBLE_EQ(eintrag(QStringLiteral("Mais")).y, 21);
    // Four steps of 8 mm below the article: 21 + 32 = 53.
    EXPECT_DOUBLE_EQ(eintrag(label("21")).y, 53);
    // Vehicle 1 has no preset, so vehicle 2 stands 5 mm below the heading.
    EXPECT_DOUBLE_EQ(eintrag(QStringLiteral("Kipper")).y, 58);
    EXPECT_DOUBLE_EQ(eintrag(QStringLiteral("Verwendetes Leergewicht: 6.500 kg")).y, 58);
}

} // namespace
