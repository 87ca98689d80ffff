#include "frame/datenbestand.h"
#include "frame/einstellungen.h"
#include "frame/globale.h"
#include "platform/anwendung.h"
#include "platform/meldungen.h"
#include "support/pruefhilfen.h"
#include "support/rahmendaten.h"
#include "support/testumgebung.h"

// What the main window would show: the caption and whether panels and lamps are visible.
struct Anzeige : Einstellungsanzeige {
    QString titel;
    bool lichtschranken = true;
    bool ampellampen = true;
    void titelZeigen(const QString& text) override { titel = text; }
    void lichtschrankenZeigen(bool sichtbar) override { lichtschranken = sichtbar; }
    void ampellampenZeigen(bool sichtbar) override { ampellampen = sichtbar; }
};

class EinstellungenTest : public KelonTest {
protected:
    void SetUp() override {
        KelonTest::SetUp();
        programm.programmpfad = ordner();
        datenbestand().datEinstellungen->setDatabaseName(datei("kelon.mdb"));
    }

    void anlegen(const QVariantMap& zeile) {
        rahmendaten::einstellungenAnlegen(datei("kelon.mdb"), zeile);
    }

    // The settings row changed in place, as the settings window saves it.
    void aendern(const QString& spalte, const QVariant& wert) {
        db::ausfuehren(datei("kelon.mdb"),
                       QStringLiteral("UPDATE Einstellungen SET [%1] = ?").arg(spalte), {wert});
    }

    static QList<meldung::Aufzeichnung> meldungen() { return meldung::aufgezeichnet(); }

    Anzeige anzeige;
};

TEST_F(EinstellungenTest, LaedtDieZeileUndSetztDieUeberschrift) {
    anlegen({{"Name", "  Lohnunternehmen Huber  "},
             {"Anschrift1", QString(45, u'x') + "y"},
             {"drucker1", "Laser  "},
             {"Drucker2", "-"},
             {"Waage", 2.5}, // halves go to the even number
             {"Portwaage", 3.5},
             {"Abweichung", 12.3456},
             {"Kalfaktor", 0.125},
             {"Baudanzeige", 115200},
             {"FKalibrierung", 70000},
             {"Drucken1", 1},
             {"Drucken13", -1},
             {"Q4", 2.5},
             {"Funkmodus", 3}});
    sprache.entertaste = 0;

    einstellungenladen(anzeige);

    EXPECT_TRUE(meldungen().isEmpty());
    EXPECT_EQ(anzeige.titel, "Quolva-Dazuzorevazor 2016.0.1 - 08.04.2016");
    EXPECT_EQ(sprache.entertaste, 1);
    EXPECT_EQ(einstellungen.firmenname, "Lohnunternehmen Huber" + QString(19, u' '));
    EXPECT_EQ(einstellungen.anschrift1, QString(40, u'x')) << "cut after 40 characters";
    EXPECT_EQ(einstellungen.druckername1, "Laser  ") << "printer names are not trimmed";
    EXPECT_EQ(einstellungen.druckername2, "-");
    EXPECT_EQ(einstellungen.waagentyp, 2);
    EXPECT_EQ(einstellungen.portwaage, 4);
    EXPECT_EQ(einstellungen.abweichung, Currency::ausZehntausendsteln(123456));
    EXPECT_DOUBLE_EQ(einstellungen.kalfaktor, 0.125);
    EXPECT_EQ(einstellungen.baudanzeige, 115200);
    EXPECT_EQ(einstellungen.fkalibrierung, 70000);
    EXPECT_EQ(einstellungen.druckoptionen[1], 1);
    EXPECT_EQ(einstellungen.druckoptionen[13], -1);
    EXPECT_EQ(einstellungen.q4, Currency::ausZehntausendsteln(25000));
    EXPECT_EQ(einstellungen.funkmodus, 3);
}

TEST_F(EinstellungenTest, LichtschrankenUndAmpellampenNachDenGeraeten) {
    struct Fall {
        int lichtschranken, ampel, anzeige;
        bool panels;
        short ampeltyp;
        bool lampen;
    };
    const Fall faelle[] = {
        {1, 0, 3, true, 30, true}, // display kinds 3 and 4 carry the traffic light
        {0, 0, 4, false, 30, true},   {2, 1, 2, false, 1, true},  {1, 0, 0, true, 0, false},
        {0, -1, 1, false, -1, false}, {0, 0, 2, false, 0, false},
    };
    anlegen({{"Lichtschranken", 0}});
    for (const Fall& f : faelle) {
        aendern("Lichtschranken", f.lichtschranken);
        aendern("Ampel", f.ampel);
        aendern("Anzeige", f.anzeige);
        einstellungenladen(anzeige);
        const std::string fall =
            testing::PrintToString(std::tuple(f.lichtschranken, f.ampel, f.anzeige));
        EXPECT_EQ(anzeige.lichtschranken, f.panels) << fall;
        EXPECT_EQ(einstellungen.ampeltyp, f.ampeltyp) << fall;
        EXPECT_EQ(anzeige.ampellampen, f.lampen) << fall;
    }
    EXPECT_TRUE(meldungen().isEmpty());
}

TEST_F(EinstellungenTest, NullUeberspringtNurSeinenSchritt) {
    anlegen({{"Anschrift1", "Dorfstraße 1"}, {"Waage", 3}, {"Funkmodus", 2}});
    einstellungen.firmenname = "alt";
    einstellungen.lichtschranken = 7;
    einstellungen.kalfaktor = 1.5;
    einstellungen.druckername1 = "alter Drucker";

    einstellungenladen(anzeige);

    EXPECT_TRUE(meldungen().isEmpty());
    EXPECT_EQ(einstellungen.firmenname, QString(40, u' ')) << "a Null header line is 40 blanks";
    EXPECT_EQ(einstellungen.anschrift1, "Dorfstraße 1" + QString(28, u' '));
    EXPECT_EQ(einstellungen.waagentyp, 3);
    EXPECT_EQ(einstellungen.lichtschranken, 7) << "a Null number keeps its value";
    EXPECT_DOUBLE_EQ(einstellungen.kalfaktor, 1.5);
    EXPECT_EQ(einstellungen.druckername1, "alter Drucker");
    EXPECT_EQ(einstellungen.funkmodus, 2) << "the last column is still loaded";
}

TEST_F(EinstellungenTest, LeereTabelleMeldetFehler3021UndLaesstAllesStehen) {
    rahmendaten::einstellungenAnlegen(datei("kelon.mdb"), {}, false);
    anzeige.titel = "vorher";
    sprache.entertaste = 0;
    einstellungen.waagentyp = 2;
    einstellungen.firmenname = "alt";

    einstellungenladen(anzeige);

    ASSERT_EQ(meldungen().size(), 1);
    EXPECT_EQ(meldungen()[0].text, "Fehler 3021 (Kein aktueller Datensatz.) im Programmteil "
                                   "einstellungenladen von Modul Global");
    EXPECT_EQ(meldungen()[0].flags, meldung::OkOnly);
    EXPECT_EQ(meldungen()[0].titel, anwendung::titel);
    EXPECT_EQ(sprache.entertaste, 1);
    EXPECT_EQ(anzeige.titel, "vorher");
    EXPECT_EQ(einstellungen.waagentyp, 2);
    EXPECT_EQ(einstellungen.firmenname, "alt");
}

TEST_F(EinstellungenTest, UeberlaufBeendetDasLadenNachDenFertigenSchritten) {
    anlegen({{"Waage", 1}, {"Lichtschranken", 1}, {"Ampel", 40000}, {"Anzeige", 1}});
    einstellungen.anzeigetyp = 9;
    anzeige.lichtschranken = false;

    einstellungenladen(anzeige);

    ASSERT_EQ(meldungen().size(), 1);
    EXPECT_EQ(meldungen()[0].text,
              "Fehler 6 (Überlauf) im Programmteil einstellungenladen von Modul Global");
    EXPECT_EQ(einstellungen.waagentyp, 1);
    EXPECT_TRUE(anzeige.lichtschranken) << "the panels follow row 8 at once";
    EXPECT_EQ(einstellungen.anzeigetyp, 9) << "later columns keep their values";
}

TEST_F(EinstellungenTest, FehlendeSpalteWirdGemeldet) {
    rahmendaten::tabelleAnlegen(datei("kelon.mdb"), "Einstellungen",
                                {{"Name", Feldtyp::Text, 50, false, true}});
    rahmendaten::zeileEinfuegen(datei("kelon.mdb"), "Einstellungen", {{"Name", "Huber"}});

    einstellungenladen(anzeige);

    EXPECT_EQ(einstellungen.firmenname, "Huber" + QString(35, u' '));
    ASSERT_EQ(meldungen().size(), 1);
    EXPECT_TRUE(meldungen()[0].text.startsWith("Fehler 3265 ("));
}
