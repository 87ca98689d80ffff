/*
 * Checks how a filter box shows one record, and that a key its data control does not hold leaves
 * the box alone. Each case inserts a row, refreshes the data control over its table, then hands a
 * key to the display method, which returns 1 when found and 0 otherwise.
 */
#include "listenfixture.h"
#include "widgets/nachschlagefeld.h"

using FilteranzeigeTest = ListenTest;

TEST_F(FilteranzeigeTest, NummerUndNameOderNurAlle) {
    // The number is right-aligned in three places and the name loses its outer blanks. Of a longer
    // number only the last three digits stay, so 1234 shows as 234.
    const struct {
        int nummer;
        const char* name;
        const char* text;
    } faelle[] = {{5, "  Raps", "  5 Raps"},
                  {42, " Hof Nord ", " 42 Hof Nord"},
                  {123, "Traktor", "123 Traktor"},
                  {1234, "Hänger", "234 Hänger"}};
    for (const auto& fall : faelle) {
        const int schluessel = zeile("Fahrzeuge", {{"nummer", fall.nummer},
                                                   {"Aktiv", 1},
                                                   {"bezeichnung", fall.name},
                                                   {"kennzeichen", "XY-1"}});
        h->liste().datFFahrzeug2()->refresh();
        EXPECT_EQ(h->liste().TextAnzeigeFilterFahrzeug2(schluessel), 1);
        EXPECT_EQ(h->liste().cboFFahrzeug2()->text(), QString::fromUtf8(fall.text));
        // The tag keeps the row's key, which the text cannot give back: 1234 and 234 look alike
        // there.
        EXPECT_EQ(h->liste().cboFFahrzeug2()->tag(), QString::number(schluessel));
    }
    // The address filter shows the column Name.
    const int adresse = zeile("Adressen", {{"nummer", 7}, {"Aktiv", 1}, {"Name", "Berger"}});
    h->liste().datfilteradresse()->refresh();
    EXPECT_EQ(h->liste().textanzeigefilteradresse(adresse), 1);
    EXPECT_EQ(h->liste().cbofilteradresse()->text(), "  7 Berger");
    EXPECT_EQ(h->liste().datfilteradresse()->recordset().field("Lnummer").toInt(), adresse)
        << "the view stays on the row shown";
}

TEST_F(FilteranzeigeTest, NichtGefundenLaesstDasFeldWieEsIst) {
    const int inaktiv = zeile("Artikel", {{"nummer", 9}, {"Aktiv", 0}, {"bezeichnung", "Alt"}});
    // The inactive row is in the table but not in this record set, so its key is not found.
    h->liste().datfilterartikel()->setRecordSource(
        "Select * from Artikel where aktiv <> 0 order by nummer");
    h->liste().datfilterartikel()->refresh();
    const QString tag = h->liste().cbofilterartikel()->tag();
    EXPECT_EQ(h->liste().textanzeigefilterartikel(inaktiv), 0);
    EXPECT_EQ(h->liste().cbofilterartikel()->text(), "alle");
    EXPECT_EQ(h->liste().cbofilterartikel()->tag(), tag);

    // The same lookup against a record set without rows.
    h->liste().datfilterartikel()->setRecordSource("Select * from Artikel where 0 = 1");
    h->liste().datfilterartikel()->refresh();
    EXPECT_EQ(h->liste().textanzeigefilterartikel(inaktiv), 0);
    EXPECT_EQ(h->liste().cbofilterartikel()->text(), "alle");
}
