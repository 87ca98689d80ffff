#include "listenfixture.h"
#include "platform/widgets/nachschlagefeld.h"

using FilteranzeigeTest = ListenTest;

TEST_F(FilteranzeigeTest, NummerUndNameOderNurAlle) {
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
        h->datFFahrzeug2->refresh();
        EXPECT_EQ(h->TextAnzeigeFilterFahrzeug2(schluessel), 1);
        EXPECT_EQ(h->cboFFahrzeug2->text(), QString::fromUtf8(fall.text));
        EXPECT_EQ(h->cboFFahrzeug2->tag(), QString::number(schluessel));
    }
    // The address filter shows the column Name.
    const int adresse = zeile("Adressen", {{"nummer", 7}, {"Aktiv", 1}, {"Name", "Berger"}});
    h->datfilteradresse->refresh();
    EXPECT_EQ(h->textanzeigefilteradresse(adresse), 1);
    EXPECT_EQ(h->cbofilteradresse->text(), "  7 Berger");
    EXPECT_EQ(h->datfilteradresse->recordset().field("Lnummer").toInt(), adresse)
        << "the view stays on the row shown";
}

TEST_F(FilteranzeigeTest, NichtGefundenLaesstDasFeldWieEsIst) {
    const int inaktiv = zeile("Artikel", {{"nummer", 9}, {"Aktiv", 0}, {"bezeichnung", "Alt"}});
    h->datfilterartikel->setRecordSource("Select * from Artikel where aktiv <> 0 order by nummer");
    h->datfilterartikel->refresh();
    const QString tag = h->cbofilterartikel->tag();
    EXPECT_EQ(h->textanzeigefilterartikel(inaktiv), 0);
    EXPECT_EQ(h->cbofilterartikel->text(), "alle");
    EXPECT_EQ(h->cbofilterartikel->tag(), tag);

    h->datfilterartikel->setRecordSource("Select * from Artikel where 0 = 1");
    h->datfilterartikel->refresh();
    EXPECT_EQ(h->textanzeigefilterartikel(inaktiv), 0);
    EXPECT_EQ(h->cbofilterartikel->text(), "alle");
}
