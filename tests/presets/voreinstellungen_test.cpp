#include "frame/globale.h"
#include "platform/datenbank.h"
#include "platform/fehler.h"
#include "presets/voreinstellungen.h"
#include "support/programmordner.h"
#include "widgets/meldungen.h"

class VoreinstellungTest : public Programmordner {
protected:
    void SetUp() override {
        Programmordner::SetUp();
        stammsaetze.ersterartikel.lnummer = 11;
        stammsaetze.ersteadresse.lnummer = 12;
        stammsaetze.ersterschlag.lnummer = 13;
        stammsaetze.erstezuordnung.lnummer = 14;
        stammsaetze.erstesfahrzeug.lnummer = 15;
    }

    QVariantList spalten() const {
        QVariantList werte;
        for (const char* spalte :
             {"voreinstellungartikel", "voreinstellungadresse", "voreinstellungschlag",
              "voreinstellungzuordnung", "voreinstellungfahrzeug1", "voreinstellungfahrzeug2",
              "voreinstellungfahrzeug3", "voreinstellungleergewicht"})
            werte << qRound(
                wert(QStringLiteral("Select %1 from Einstellungen").arg(spalte)).toDouble());
        return werte;
    }
};

// Clearing writes the first records' keys (every vehicle the first vehicle's) and tare 0 into
// the row and reloads the shared copies, which then count as not set.
TEST_F(VoreinstellungTest, LoeschenSchreibtDieErstenDatensaetzeUndLaedtNeu) {
    db::ausfuehren(mdb(), "UPDATE Einstellungen SET voreinstellungartikel = 5, "
                          "voreinstellungfahrzeug3 = 9, voreinstellungleergewicht = 1");
    vorgaben.vorgabeartikel = 5;
    EXPECT_TRUE(voreinstellung::gesetzt());
    voreinstellung::loeschen();
    EXPECT_EQ(spalten(), (QVariantList{11, 12, 13, 14, 15, 15, 15, 0}));
    EXPECT_EQ(vorgaben.vorgabeartikel, 11);
    EXPECT_EQ(vorgaben.vorgabefahrzeug3, 15);
    EXPECT_FALSE(voreinstellung::gesetzt());
    EXPECT_TRUE(meldung::aufgezeichnet().isEmpty());
}

// Any one preset that differs from its first record, the tare flag included, counts as set; a
// preset of 0 differs from a first record's key.
TEST_F(VoreinstellungTest, JedeAbweichungZaehltAlsGesetzt) {
    const auto gleich = [] { vorgaben = {11, 12, 13, 14, 15, 15, 15, 0}; };
    gleich();
    EXPECT_FALSE(voreinstellung::gesetzt());
    for (auto aendern : std::initializer_list<void (*)()>{
             [] { vorgaben.vorgabeartikel = 0; }, [] { vorgaben.vorgabeadresse = 1; },
             [] { vorgaben.vorgabeschlag = 1; }, [] { vorgaben.vorgabezuordnung = 1; },
             [] { vorgaben.vorgabefahrzeug1 = 1; }, [] { vorgaben.vorgabefahrzeug2 = 1; },
             [] { vorgaben.vorgabefahrzeug3 = 11; }, [] { vorgaben.vorgabeleergewicht = 1; }}) {
        gleich();
        aendern();
        EXPECT_TRUE(voreinstellung::gesetzt());
    }
}

// A row that cannot be saved leaves the shared copies as they were.
TEST_F(VoreinstellungTest, NichtGespeichertBleibenDieKopien) {
    vorgaben.vorgabeartikel = 5;
    db::ausfuehren(mdb(), "DELETE FROM Einstellungen");
    EXPECT_THROW(voreinstellung::loeschen(), Fehler);
    EXPECT_EQ(vorgaben.vorgabeartikel, 5);
}

// The settings row's preset columns as the display reads them: an empty column is none.
TEST_F(VoreinstellungTest, EinstellungszeileLiestLeereSpaltenAlsKeine) {
    db::ausfuehren(mdb(), "UPDATE Einstellungen SET voreinstellungartikel = 5, "
                          "voreinstellungschlag = NULL, voreinstellungleergewicht = 1");
    const voreinstellung::Einstellungszeile z = voreinstellung::einstellungszeile();
    EXPECT_EQ(z.artikel, 5);
    EXPECT_FALSE(z.schlag.has_value());
    EXPECT_EQ(z.leergewicht, short(1));
}

TEST_F(VoreinstellungTest, FunkvorgabenZurueckAufDieErstenSaetze) {
    funkvorgabe = Funkvorgabe{21, 22, 23, 24, 25, 26, 27, 1, 12, 7, 0};
    voreinstellung::funkLoeschen();
    const Funkvorgabe& f = funkvorgabe;
    EXPECT_EQ(std::tuple(f.artikel, f.adresse, f.schlag, f.zuordnung, f.fahrzeug1, f.fahrzeug2,
                         f.fahrzeug3, f.leergewichtverwenden, f.sender, f.taste),
              std::tuple(11, 12, 13, 14, 15, 15, 15, short(0), 12, short(7)));
}
