#include "frame/texte.h"
#include "funkfixture.h"
#include "radio/funktestlisten.h"

namespace {

QString eingabetext(int sender, int nummer) {
    return QStringLiteral(" Sender %1, Artikeleingabe %2").arg(sender).arg(nummer);
}

} // namespace

class FunkanmeldungTest : public Funkfixture {};

TEST_F(FunkanmeldungTest, ZwoelftastensenderMeldetSichMitSeinerTasteAn) {
    umgebung.einstellungsfenster = true;
    sender(12, 1, 7, {{"Artikel", artikel305}, {"Leergewichtverwenden", 1}});
    sender(12, 1, 0, {{"Artikel", artikel12}, {"Adresse", adresse7}});
    empfangen("0C3B");

    EXPECT_EQ(umgebung.infotext, QStringLiteral(" Sender 12 mit Taste 7 angemeldet."));
    EXPECT_EQ(funkvorgabe.sender, 12);
    EXPECT_EQ(funkvorgabe.taste, 7);
    EXPECT_TRUE(umgebung.angemeldet);
    EXPECT_EQ(umgebung.ereignisse, QStringList({"beide", "beide", "anzeigen"}));
    EXPECT_EQ(funkvorgabe.artikel, artikel305);
    EXPECT_EQ(funkvorgabe.leergewichtverwenden, 1);
    EXPECT_TRUE(signalisierung.isEnabled());
    EXPECT_EQ(signalisierung.interval(), 3000);
    EXPECT_TRUE(ablauf.isEnabled());
    EXPECT_EQ(ablauf.interval(), 300);
    EXPECT_EQ(funktestlisten().lstfunk1.stringList(), QStringList{QStringLiteral("C 3B")});
    EXPECT_EQ(funktestlisten().lstfunk2.stringList(), QStringList{umgebung.infotext});
    EXPECT_EQ(funktestlisten().lstfunk.rowCount(), 1);

    // Key 1 has no row of its own: the any-key row presets.
    empfangen("0C08");
    EXPECT_EQ(funkvorgabe.taste, 1);
    EXPECT_EQ(funkvorgabe.artikel, artikel12);
    EXPECT_EQ(funkvorgabe.adresse, adresse7);
}

TEST_F(FunkanmeldungTest, ZweitastensenderUndUnbekannteNummer) {
    sender(12, 0, 2);
    empfangen("0C3B");
    EXPECT_EQ(funkvorgabe.taste, 2);
    empfangen("0C03"); // no key of a two-key transmitter
    EXPECT_EQ(funkvorgabe.taste, 0);
    empfangen("2A03"); // no row: read as twelve-key, except "B" and "D"
    EXPECT_EQ(funkvorgabe.sender, 42);
    EXPECT_EQ(funkvorgabe.taste, 3);
    EXPECT_EQ(umgebung.infotext, QStringLiteral(" Sender 42 mit Taste 3 angemeldet."));
    // The settings window is closed: its radio test lists nothing.
    for (const QStringListModel* liste :
         {&funktestlisten().lstfunk, &funktestlisten().lstfunk1, &funktestlisten().lstfunk2})
        EXPECT_EQ(liste->rowCount(), 0);
}

TEST_F(FunkanmeldungTest, SenderNullMeldetNiemandenAn) {
    sender(0, 1, 0);
    empfangen("003B");
    EXPECT_EQ(funkvorgabe.sender, 0);
    EXPECT_TRUE(umgebung.infotext.isEmpty());
    EXPECT_TRUE(umgebung.ereignisse.isEmpty());
    EXPECT_FALSE(signalisierung.isEnabled());
    EXPECT_FALSE(ablauf.isEnabled());
    EXPECT_FALSE(umgebung.angemeldet);
}

TEST_F(FunkanmeldungTest, FunkmodusEinsSetztKeineAnmeldung) {
    einstellungen.funkmodus = 1;
    empfangen("0C3B");
    EXPECT_EQ(funkvorgabe.sender, 12);
    EXPECT_FALSE(umgebung.angemeldet);
}

TEST_F(FunkanmeldungTest, RichtungDrueckt) {
    umgebung.manuell = true;
    sender(12, 0, 0);
    sender(13, 0, 0, {{"Fahrtrichtung", 5}});
    empfangen("0C3B");
    empfangen("0D3B");
    EXPECT_EQ(umgebung.anzahl("links"), 1);
    EXPECT_EQ(umgebung.anzahl("rechts"), 1);
    // Disabled buttons, or no row, press nothing; nor does a mode other than manual.
    umgebung.eingangBereit = false;
    empfangen("0C3B");
    empfangen("0E3B");
    umgebung.manuell = false;
    umgebung.eingangBereit = true;
    empfangen("0C3B");
    EXPECT_EQ(umgebung.anzahl("links"), 1);
    EXPECT_EQ(umgebung.anzahl("rechts"), 1);
}

TEST_F(FunkanmeldungTest, BearbeitungsmodusFaerbtNurDasInfofeld) {
    umgebung.bearbeiten = true;
    empfangen("0C3B");
    EXPECT_EQ(umgebung.infofarbe, Funkempfang::anmeldefarbe());
    EXPECT_EQ(umgebung.anzahl("anzeigen"), 0);
}

// The keypad of a transmitter whose row marks the articles for multiple entry.
class FunktastaturTest : public Funkfixture {
protected:
    void SetUp() override {
        Funkfixture::SetUp();
        sender(5, 1, 0, {{"Mehrfachartikel", 1}});
    }
};

TEST_F(FunktastaturTest, TipptDieNummerUndNimmtSieMitTasteZwoelf) {
    const char* codes = "35A";
    const int nummern[] = {3, 30, 305};
    for (int i = 0; i < 3; ++i) {
        taste(5, codes[i]);
        EXPECT_EQ(umgebung.infotext, eingabetext(5, nummern[i]));
        EXPECT_EQ(funkvorgabe.eingabeschritt, 1);
    }
    taste(5, '6');
    EXPECT_EQ(funkvorgabe.eingabeschritt, 101);
    EXPECT_EQ(funkvorgabe.artikel, artikel305);
}

TEST_F(FunktastaturTest, LoeschtastenLeerenDieNummer) {
    for (char loeschen : {'2', '4', 'F'}) {
        taste(5, '3');
        taste(5, loeschen);
        EXPECT_EQ(funkvorgabe.taste, 0);
        EXPECT_EQ(funkvorgabe.eingabeschritt, 1);
    }
}

TEST_F(FunktastaturTest, StilleNimmtDieGetippteNummer) {
    taste(5, '8');
    taste(5, '7');
    EXPECT_EQ(funkvorgabe.taste, 12);
    uhr::vorstellen(3000);
    EXPECT_EQ(funkvorgabe.artikel, artikel12);
    EXPECT_EQ(funkvorgabe.eingabeschritt, 0);
    EXPECT_FALSE(signalisierung.isEnabled());
    EXPECT_EQ(umgebung.ereignisse.last(), QStringLiteral("gruen"));
    EXPECT_TRUE(umgebung.infotext.isEmpty());
}

TEST_F(FunktastaturTest, AbbrechenEndetDieRueckmeldungSofort) {
    taste(5, '3');
    taste(5, '1');
    EXPECT_EQ(funkvorgabe.eingabeschritt, 0);
    EXPECT_EQ(funkvorgabe.eingabesender, 0);
    EXPECT_EQ(funkvorgabe.sender, 0);
    EXPECT_EQ(funkvorgabe.taste, 0);
    EXPECT_FALSE(signalisierung.isEnabled());
    EXPECT_EQ(umgebung.ereignisse.last(), QStringLiteral("gruen"));
    EXPECT_TRUE(umgebung.senderpanel);
    EXPECT_TRUE(ablauf.isEnabled());
    EXPECT_TRUE(umgebung.angemeldet);
}

// Another transmitter between two digits leaves the number typed so far alone.
TEST_F(FunktastaturTest, AndererSenderAendertDieEingabeNicht) {
    sender(20, 0, 0);
    taste(5, '3');
    taste(5, '5');
    taste(20, 'B');
    EXPECT_EQ(funkvorgabe.taste, 2);
    EXPECT_EQ(funkvorgabe.eingabeschritt, 1);
    taste(5, 'A');
    EXPECT_EQ(funkvorgabe.taste, 305);
    taste(5, '6');
    EXPECT_EQ(funkvorgabe.artikel, artikel305);
}

// A number that would pass the 16-bit range takes no further digit.
TEST_F(FunktastaturTest, UeberlaufNimmtDieZifferNicht) {
    for (char code : {'7', 'B', 'E', 'C', 'B'}) // 2, 7, 4, 6, 7
        taste(5, code);
    EXPECT_EQ(funkvorgabe.taste, 27467);
    taste(5, '9');
    EXPECT_EQ(funkvorgabe.taste, 27467);
}

class FunkleseTest : public Funkfixture {};

// A first byte read alone waits a poll for its partner; one still alone then is dropped.
TEST_F(FunkleseTest, EinzelnesByteWartetEinenTakt) {
    empfangen("0C");
    EXPECT_EQ(funkvorgabe.sender, 0);
    empfangen("3B");
    EXPECT_EQ(funkvorgabe.sender, 12);
    EXPECT_EQ(funkvorgabe.taste, 2);

    empfangen("07");
    empfang.timerfunk_Timer();
    empfangen("053B");
    EXPECT_EQ(funkvorgabe.sender, 5);
}

class FunkablaufTest : public Funkfixture {};

TEST_F(FunkablaufTest, AnmeldungVerfaelltNachHundertTicks) {
    sender(12, 0, 0, {{"Artikel", artikel305}});
    empfangen("0C3B");
    uhr::vorstellen(99 * 300);
    EXPECT_EQ(funkvorgabe.sender, 12);
    empfangen("0C3B"); // starts the hundred ticks again
    uhr::vorstellen(99 * 300);
    EXPECT_EQ(funkvorgabe.sender, 12);
    EXPECT_TRUE(umgebung.angemeldet);
    uhr::vorstellen(300);
    EXPECT_EQ(funkvorgabe.sender, 0);
    EXPECT_EQ(funkvorgabe.taste, 0);
    EXPECT_EQ(funkvorgabe.artikel, stammsaetze.ersterartikel.lnummer);
    EXPECT_FALSE(umgebung.senderpanel);
    EXPECT_FALSE(ablauf.isEnabled());
    EXPECT_FALSE(umgebung.angemeldet);
    EXPECT_EQ(umgebung.ereignisse.mid(umgebung.ereignisse.size() - 3),
              QStringList({"anzeigen", "rot", "rot"}));
}

TEST_F(FunkablaufTest, ImFunkmodusEinsBleibenAnmeldungUndAmpel) {
    einstellungen.funkmodus = 1;
    umgebung.angemeldet = true;
    empfangen("0C3B");
    uhr::vorstellen(100 * 300);
    EXPECT_EQ(funkvorgabe.sender, 0);
    EXPECT_FALSE(umgebung.senderpanel);
    EXPECT_TRUE(umgebung.angemeldet);
    EXPECT_EQ(umgebung.anzahl("rot"), 0);
}

TEST_F(FunkablaufTest, RueckmeldungsendeImBearbeitungsmodus) {
    umgebung.bearbeiten = true;
    empfangen("0C3B");
    uhr::vorstellen(3000);
    EXPECT_EQ(umgebung.infotext,
              QStringLiteral(" ") + textladen(QStringLiteral("haupt"), QStringLiteral("allgemein"),
                                              QStringLiteral("18")));
    EXPECT_FALSE(umgebung.infofarbe.isValid());
    EXPECT_EQ(umgebung.ereignisse.last(), QStringLiteral("rot"));
}

// While a weighing is under way the light is the weighing's: neither the login nor the end of
// its feedback switches it.
TEST_F(FunkablaufTest, WaehrendEinerWiegungBleibtDieAmpel) {
    umgebung.wiegung = true;
    empfangen("0C3B");
    uhr::vorstellen(3000);
    EXPECT_EQ(umgebung.anzahl("beide") + umgebung.anzahl("gruen") + umgebung.anzahl("rot"), 0);
}

// Without a feedback time the display keeps the weight, the light goes back at once and a
// keypad entry waits for key 12.
TEST_F(FunkablaufTest, OhneRueckmeldungszeitKeineRueckmeldung) {
    einstellungen.funksignalisierung = 0;
    sender(5, 1, 0, {{"Mehrfachartikel", 1}});
    taste(5, '3');
    EXPECT_FALSE(signalisierung.isEnabled());
    EXPECT_EQ(umgebung.anzahl("beide"), 0);
    EXPECT_EQ(umgebung.ereignisse.first(), QStringLiteral("gruen"));
    uhr::vorstellen(20000);
    EXPECT_EQ(funkvorgabe.eingabeschritt, 1);
    taste(5, '6');
    EXPECT_EQ(funkvorgabe.eingabeschritt, 101);
}

// A login finds no row: the earlier transmitter's presets do not carry over to the next weighing.
TEST_F(FunkablaufTest, AnmeldungOhneZeileVerwirftFremdeVorgaben) {
    sender(12, 0, 0, {{"Artikel", artikel305}});
    empfangen("0C3B");
    EXPECT_EQ(funkvorgabe.artikel, artikel305);
    empfangen("0D3B");
    EXPECT_EQ(funkvorgabe.sender, 13);
    EXPECT_EQ(funkvorgabe.artikel, stammsaetze.ersterartikel.lnummer);
}

TEST_F(FunkablaufTest, AbmeldenBeiDerErstenAchse) {
    empfangen("0C3B");
    empfang.abmelden();
    EXPECT_EQ(funkvorgabe.sender, 0);
    EXPECT_EQ(funkvorgabe.taste, 0);
    EXPECT_FALSE(ablauf.isEnabled());
    EXPECT_FALSE(umgebung.senderpanel);
}

// An empty column of the transmitter's row leaves its member as it was; an empty kind reads as
// two-key.
TEST_F(FunkanmeldungTest, LeereSpaltenWerdenUebergangen) {
    sender(12, 1, 0, {{"Artikel", artikel305}});
    empfangen("0C3B");
    ASSERT_EQ(funkvorgabe.artikel, artikel305);
    db::ausfuehren(mdb(),
                   "UPDATE Sender SET status = NULL, Artikel = NULL, Adresse = ? "
                   "WHERE nummer = 12",
                   {adresse7});
    empfangen("0C3B");
    EXPECT_EQ(funkvorgabe.taste, 2);
    EXPECT_EQ(funkvorgabe.artikel, artikel305);
    EXPECT_EQ(funkvorgabe.adresse, adresse7);
}
