#include "frame/texte.h"
#include "frmvorfixture.h"
#include "lookup/nachschlagesteuerung.h"
#include "platform/datenansicht.h"
#include "widgets/nachschlagefeld.h"

#include <QCoreApplication>

namespace {

// The presets window's lookup fields and display texts, standalone and linked.
class VorgabefelderTest : public FrmvorTest {
protected:
    Nachschlagesteuerung* s(const Nachschlagefeld* feld) { return fenster->steuerung(feld); }

    // The operator enters the field, types the text a character at a time and leaves it.
    void eingeben(Nachschlagefeld* feld, const QString& text) {
        QCoreApplication::processEvents();
        s(feld)->fokusErhalten();
        for (int i = 1; i <= text.size(); ++i) {
            feld->setText(text.left(i));
            s(feld)->textBearbeitet(text.left(i));
        }
        s(feld)->verlassen();
    }
    // The text stands in the field, as a display text does, and the operator leaves it.
    void verlassenMit(Nachschlagefeld* feld, const QString& text) {
        QCoreApplication::processEvents();
        s(feld)->fokusErhalten();
        feld->setText(text);
        s(feld)->verlassen();
    }
    QString abfrage(const Nachschlagefeld* feld) { return s(feld)->ansicht()->recordSource(); }
    int aktuell(const Nachschlagefeld* feld) {
        return s(feld)->ansicht()->recordset().field("lnummer").toInt();
    }
    int meldungen() const { return int(meldung::aufgezeichnet().size()); }
};

TEST_F(VorgabefelderTest, AnzeigetexteInNummernform) {
    const int huber = stamm("Adressen", 7, " Huber ");
    const int gross = stamm("Fahrzeuge", 1234, "Kipper");
    Frmvor& f = oeffnen();
    int k = huber;
    EXPECT_EQ(f.textanzeigeadresse(k), 1);
    EXPECT_EQ(f.cboadresse->text(), "  7 Huber");
    EXPECT_EQ(f.cboadresse->tag(), QString::number(huber));
    EXPECT_EQ(aktuell(f.cboadresse), huber);
    k = gross;
    EXPECT_EQ(f.textanzeigefahrzeug2(k), 1);
    EXPECT_EQ(f.cbofahrzeug2->text(), "234 Kipper");
    // The built-in "alle" row, where a view holds it.
    f.datfahrzeug3->setRecordSource("Select * from Fahrzeuge where nummer = -1");
    f.datfahrzeug3->refresh();
    k = f.datfahrzeug3->recordset().field("lnummer").toInt();
    EXPECT_EQ(f.textanzeigefahrzeug3(k), 1);
    EXPECT_EQ(f.cbofahrzeug3->text(), " -1 alle");
}

// A key the view does not hold gives 0 and changes nothing; an empty view gives 0 also for key
// 0; key 0 stands for the view's first row and the caller's variable follows it.
TEST_F(VorgabefelderTest, SchluesselNullUndUnbekannteSchluessel) {
    const int mais = stamm("Artikel", 3, "Mais");
    const int weizen = stamm("Artikel", 5, "Weizen");
    const int alt = stamm("Artikel", 4, "Alt", 0);
    Frmvor& f = oeffnen();
    int k = weizen;
    f.textanzeigeartikel(k);
    k = alt;
    EXPECT_EQ(f.textanzeigeartikel(k), 0);
    EXPECT_EQ(f.cboartikel->text(), "  5 Weizen");
    EXPECT_EQ(f.cboartikel->tag(), QString::number(weizen));
    k = 0;
    EXPECT_EQ(f.textanzeigeartikel(k), 1);
    EXPECT_EQ(k, mais);
    EXPECT_EQ(f.cboartikel->text(), "  3 Mais");
    EXPECT_EQ(aktuell(f.cboartikel), mais);

    f.datschlag->setRecordSource("Select * from Schläge where 0 = 1");
    f.datschlag->refresh();
    f.cboschlag->setText("x");
    k = 0;
    EXPECT_EQ(f.textanzeigeschlag(k), 0);
    EXPECT_EQ(k, 0);
    EXPECT_EQ(f.cboschlag->text(), "x");
}

// Linked: short code and name, both trimmed; an empty short code leaves the leading blank; key 0
// of a vehicle is the linked database's default vehicle in every slot.
TEST_F(VorgabefelderTest, VerknuepftKuerzelformUndStandardfahrzeug) {
    const int mu =
        linkzeile("Kunden", {{"Kürzel", " MU "}, {"Namenszeile", "Hofgut Nord"}, {"aktiv", 1}});
    const int leer = linkzeile("Kunden", {{"Kürzel", ""}, {"Namenszeile", "Ohne"}, {"aktiv", 1}});
    linkzeile("Fahrzeuge", {{"nummer", 1}, {"bezeichnung", "Traktor"}, {"aktiv", 1}});
    verknuepfung.aktivfahrzeug =
        linkzeile("Fahrzeuge", {{"nummer", 0}, {"bezeichnung", "Standard"}, {"aktiv", -1}});
    Frmvor& f = oeffnen();
    int k = mu;
    EXPECT_EQ(f.TextAnzeigeAdresseRE(k), 1);
    EXPECT_EQ(f.cboadresse->text(), "MU Hofgut Nord");
    k = leer;
    f.TextAnzeigeAdresseRE(k);
    EXPECT_EQ(f.cboadresse->text(), " Ohne");
    for (auto anzeige : {&Frmvor::textanzeigefahrzeug1, &Frmvor::textanzeigefahrzeug2,
                         &Frmvor::textanzeigefahrzeug3}) {
        k = 0;
        EXPECT_EQ((f.*anzeige)(k), 1);
        EXPECT_EQ(k, verknuepfung.aktivfahrzeug);
    }
    EXPECT_EQ(f.cbofahrzeug3->text(), "  0 Standard");
}

// Typing: one digit chooses the number column without a query; a letter the name column and a
// query of the names beginning with the text, taken literally. Before its first one-character
// text the address field queries nothing, the article field from the first change.
TEST_F(VorgabefelderTest, TippenWaehltSpalteUndAbfrage) {
    Frmvor& f = oeffnen();
    const QString anfang = abfrage(f.cboadresse);
    f.cboadresse->setText("Hu");
    s(f.cboadresse)->textBearbeitet("Hu");
    EXPECT_EQ(abfrage(f.cboadresse), anfang);
    s(f.cboartikel)->textBearbeitet("Ma");
    EXPECT_TRUE(abfrage(f.cboartikel).contains("bezeichnung LIKE 'Ma*'"));

    s(f.cboadresse)->textBearbeitet("7");
    EXPECT_EQ(f.cboadresse->listField(), "Nummer");
    EXPECT_EQ(abfrage(f.cboadresse), anfang);
    s(f.cboadresse)->textBearbeitet("H");
    EXPECT_EQ(f.cboadresse->listField(), "Name");
    EXPECT_TRUE(abfrage(f.cboadresse).contains("name LIKE 'H*'", Qt::CaseInsensitive));
    s(f.cboadresse)->textBearbeitet("Hu");
    EXPECT_TRUE(abfrage(f.cboadresse).contains("name LIKE 'Hu*'", Qt::CaseInsensitive));
    s(f.cboadresse)->textBearbeitet(" 5");
    EXPECT_EQ(f.cboadresse->listField(), "Name");
}

// Leaving resolves the text: a name exactly (the lowest number among equal names), else the
// number that the first three characters give. Anything else is reported and keeps the text.
TEST_F(VorgabefelderTest, VerlassenLoestNameOderNummerAuf) {
    stamm("Adressen", 12, "Huber");
    const int huber7 = stamm("Adressen", 7, "Huber");
    const int huber123 = stamm("Adressen", 123, "Meier");
    const int obrien = stamm("Adressen", 30, "O'Brien");
    Frmvor& f = oeffnen();
    const struct {
        const char* text;
        int schluessel;
        const char* gezeigt;
        bool getippt;
    } faelle[] = {
        {"Huber", huber7, "  7 Huber", true},      {"7", huber7, "  7 Huber", true},
        {"  7 Huber", huber7, "  7 Huber", false}, {"7 xyz", huber7, "  7 Huber", true},
        {"1234", huber123, "123 Meier", true},     {"O'Brien", obrien, " 30 O'Brien", true}};
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.text);
        if (fall.getippt)
            eingeben(f.cboadresse, QString::fromUtf8(fall.text));
        else
            verlassenMit(f.cboadresse, QString::fromUtf8(fall.text));
        EXPECT_EQ(f.eingabefehler, 0);
        EXPECT_EQ(f.cboadresse->tag(), QString::number(fall.schluessel));
        EXPECT_EQ(f.cboadresse->text(), QString::fromUtf8(fall.gezeigt));
        EXPECT_EQ(aktuell(f.cboadresse), fall.schluessel);
    }
    EXPECT_EQ(meldungen(), 0);
    // "1E5" reads beyond 16 bits and so matches no number.
    for (const char* text : {"huber", "1E5"}) {
        SCOPED_TRACE(text);
        meldung::skriptStarten();
        eingeben(f.cboadresse, QString::fromLatin1(text));
        EXPECT_EQ(f.eingabefehler, 1);
        EXPECT_EQ(f.fokuspruefung, 0);
        ASSERT_EQ(meldungen(), 1);
        EXPECT_EQ(meldung::aufgezeichnet()[0].text, textladen("frmvor", "cboadresse", "1") +
                                                        "\n\n" +
                                                        textladen("frmvor", "cboadresse", "2"));
        EXPECT_EQ(f.cboadresse->text(), QString::fromLatin1(text));
    }
}

// The built-in "alle" row stays while the field holds it; typed by name it is not offered.
TEST_F(VorgabefelderTest, AlleBleibtNurAlsGehaltenerSatz) {
    const int alle = wert("SELECT lnummer FROM Fahrzeuge WHERE nummer = -1").toInt();
    stamm("Fahrzeuge", 1, "Traktor");
    Frmvor& f = oeffnen();
    f.datfahrzeug1->setRecordSource(
        QStringLiteral("Select * from Fahrzeuge where aktiv = 1 or lnummer = %1").arg(alle));
    f.datfahrzeug1->refresh();
    int k = alle;
    ASSERT_EQ(f.textanzeigefahrzeug1(k), 1);
    s(f.cbofahrzeug1)->fokusErhalten();
    s(f.cbofahrzeug1)->verlassen();
    EXPECT_EQ(f.cbofahrzeug1->text(), " -1 alle");
    EXPECT_EQ(meldungen(), 0);
    eingeben(f.cbofahrzeug1, "alle");
    EXPECT_EQ(f.eingabefehler, 1);
    EXPECT_EQ(meldung::aufgezeichnet().at(0).text.left(20),
              textladen("frmvor", "cbofahrzeug", "1").left(20));
}

// Linked customers: the whole text as a name line, else the short code before the first blank;
// an empty text is refused without a search.
TEST_F(VorgabefelderTest, VerknuepftNamenszeileOderKuerzel) {
    const int gbr =
        linkzeile("Kunden", {{"Kürzel", "XY"}, {"Namenszeile", "AB Hofgut GbR"}, {"aktiv", 1}});
    const int ab = linkzeile("Kunden", {{"Kürzel", "AB"}, {"Namenszeile", "Hofgut"}, {"aktiv", 1}});
    Frmvor& f = oeffnen();
    eingeben(f.cboadresse, "AB Hofgut GbR");
    EXPECT_EQ(f.cboadresse->tag(), QString::number(gbr));
    EXPECT_EQ(f.cboadresse->text(), "XY AB Hofgut GbR");
    verlassenMit(f.cboadresse, "AB Sonstwas");
    EXPECT_EQ(f.cboadresse->tag(), QString::number(ab));
    EXPECT_EQ(f.cboadresse->text(), "AB Hofgut");
    EXPECT_EQ(meldungen(), 0);
    f.cboadresse->setText("");
    s(f.cboadresse)->verlassen();
    EXPECT_EQ(f.eingabefehler, 1);
    EXPECT_EQ(meldungen(), 1);
}

} // namespace
