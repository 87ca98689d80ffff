#include "frame/datenbestand.h"
#include "frame/einstellungen.h"
#include "frame/einstellungsregeln.h"
#include "frame/globale.h"
#include "platform/anwendung.h"
#include "support/pruefhilfen.h"
#include "support/rahmendaten.h"
#include "support/testumgebung.h"
#include "widgets/meldungen.h"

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
        rahmendaten::protokollAnlegen(datei("kelon1.dat"));
    }

    // A row whose columns with a rule hold their least accepted value, the given ones over them.
    void anlegen(const QVariantMap& zeile) {
        QVariantMap gueltig;
        for (const einstellungsregeln::Regel& r : einstellungsregeln::regeln())
            gueltig.insert(r.spalte, r.min);
        gueltig.insert(zeile);
        rahmendaten::einstellungenAnlegen(datei("kelon.mdb"), gueltig);
    }

    // The settings row changed in place, as the settings window saves it.
    void aendern(const QString& spalte, const QVariant& wert) {
        db::ausfuehren(datei("kelon.mdb"),
                       QStringLiteral("UPDATE Einstellungen SET [%1] = ?").arg(spalte), {wert});
    }

    static QList<meldung::Aufzeichnung> meldungen() { return meldung::aufgezeichnet(); }

    // The lines of the last message, which names the faults between its head and its tail.
    static QStringList maengelzeilen() {
        if (meldungen().isEmpty()) return {};
        const QStringList teile = meldungen().last().text.split(QStringLiteral("\n\n"));
        return teile.size() == 3 ? teile[1].split(u'\n') : QStringList{};
    }

    Anzeige anzeige;
};

TEST_F(EinstellungenTest, LaedtDieZeileUndSetztDieUeberschrift) {
    anlegen({{"Name", "  Lohnunternehmen Huber  "},
             {"Anschrift1", QString(45, u'x') + "y"},
             {"drucker1", "Laser  "},
             {"Drucker2", "-"},
             {"Waage", 2},
             {"Portwaage", 4},
             {"Ampel", 2.5}, // halves go to the even number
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
    EXPECT_EQ(einstellungen.ampeltyp, 2);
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
        {0, 0, 4, false, 30, true},   {0, 1, 2, false, 1, true},  {1, 0, 0, true, 0, false},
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

// Every column with a rule, each wrong kind of value alone in an otherwise good row: the one
// message names the field by its caption and column, the value and the accepted range, the
// variable keeps what it had, and the scale has a fault to refuse weighing on; a value the rule
// accepts passes without a word.
TEST_F(EinstellungenTest, JedeGeregelteSpalteWirdGeprueft) {
    struct Wert {
        QVariant gespeichert;
        const char* gezeigt;
    };
    const Wert werte[] = {{0, "0"},
                          {-5, "-5"},
                          {1e9, "1000000000"},
                          {QStringLiteral("abc"), "\"abc\""},
                          {QVariant(), "leer"}};
    anlegen({});
    for (const einstellungsregeln::Regel& r : einstellungsregeln::regeln()) {
        for (const Wert& w : werte) {
            const std::string fall = (r.spalte + " = " + w.gezeigt).toStdString();
            aendern(r.spalte, w.gespeichert);
            const qsizetype vorher = meldungen().size();
            einstellungenladen(anzeige);
            const bool zulaessig = w.gespeichert.toString() == "0" && r.min <= 0;
            if (zulaessig) {
                EXPECT_EQ(meldungen().size(), vorher) << fall;
                EXPECT_TRUE(einstellungsmaengel().isEmpty()) << fall;
                continue;
            }
            ASSERT_EQ(meldungen().size(), vorher + 1) << fall;
            EXPECT_EQ(meldungen().last().flags, meldung::Critical) << fall;
            QString beschriftung = r.text;
            if (beschriftung.endsWith(u':')) beschriftung.chop(1);
            const QStringList zeilen = maengelzeilen();
            ASSERT_EQ(zeilen.size(), 1) << fall << meldungen().last().text.toStdString();
            EXPECT_TRUE(zeilen[0].startsWith(beschriftung.trimmed() + " [" + r.spalte +
                                             "]: " + w.gezeigt + ", erlaubt "))
                << fall << " " << zeilen[0].toStdString();
            EXPECT_EQ(einstellungsmaengel(), zeilen) << fall;
        }
        aendern(r.spalte, r.min);
    }
}

// The ranges as the message states them, and a stored value that fails keeps the variable.
TEST_F(EinstellungenTest, BereicheImFeldmuster) {
    const std::pair<const char*, const char*> bereiche[] = {
        {"Fahrzeugende", "5 bis 100"},
        {"Kalfaktor", "0,00000001 bis 9.999.999,99999999"},
        {"Abweichung", "0,10 bis 20,00"},
        {"Abstand", "1 bis 9.999"},
        {"Waage", "0 bis 3"},
        {"Messverfahren", "0 bis 20"},
    };
    for (const auto& [spalte, bereich] : bereiche)
        EXPECT_EQ(einstellungsregeln::bereichstext(*einstellungsregeln::regelVonSpalte(spalte)),
                  bereich)
            << spalte;

    anlegen({{"Fahrzeugende", 10}});
    einstellungenladen(anzeige);
    ASSERT_EQ(einstellungen.fahrzeugende, 10);
    aendern("Fahrzeugende", 4.5);
    einstellungenladen(anzeige);
    EXPECT_EQ(maengelzeilen(), QStringList{"Wartezeit nach letzter Achse (Sekunden) "
                                           "[Fahrzeugende]: 4,5, erlaubt 5 bis 100"});
    EXPECT_EQ(einstellungen.fahrzeugende, 10) << "a value that fails is not loaded";
}

// Several faults, as a hand-edited row, a restore or an import bring them: one message lists
// them all in the load's order, with the consequence, and the log names each.
TEST_F(EinstellungenTest, AlleFehlerInEinerMeldungUndImProtokoll) {
    anlegen({{"Waage", 99}, {"Fahrzeugende", -5}, {"Mitteln", "zehn"}, {"Kalfaktor", 0}});
    einstellungen.kalfaktor = 1;

    einstellungenladen(anzeige);

    ASSERT_EQ(meldungen().size(), 1);
    EXPECT_EQ(meldungen()[0].titel, sprache.titelbedienungsfehler);
    EXPECT_EQ(meldungen()[0].text,
              "Diese Einstellungen sind ungültig:\n\n"
              "Waage/Messverstärker [Waage]: 99, erlaubt 0 bis 3\n"
              "Wartezeit nach letzter Achse (Sekunden) [Fahrzeugende]: -5, erlaubt 5 bis 100\n"
              "Messwerte mitteln für Berechnung (Anzahl) [Mitteln]: \"zehn\", erlaubt 1 bis 100\n"
              "Kalibrierungsfaktor Software [Kalfaktor]: 0, erlaubt 0,00000001 bis "
              "9.999.999,99999999\n\n"
              "Die Waage wiegt nicht, bis sie im Fenster Einstellungen berichtigt sind.");
    EXPECT_EQ(einstellungsmaengel().size(), 4);
    EXPECT_DOUBLE_EQ(einstellungen.kalfaktor, 1);
    const QStringList protokoll = protokolltexte(datei("kelon1.dat"));
    ASSERT_EQ(protokoll.size(), 4) << protokoll.join("|").toStdString();
    EXPECT_EQ(protokoll[0],
              "Ungültige Einstellung: Waage/Messverstärker [Waage]: 99, erlaubt 0 bis 3");
    EXPECT_TRUE(einstellungsmaengelZeile().contains("[Kalfaktor]: 0, erlaubt"));

    // Corrected, as the settings window stores it: the next load finds nothing.
    for (const char* spalte : {"Waage", "Fahrzeugende", "Mitteln", "Kalfaktor"})
        aendern(spalte, einstellungsregeln::regelVonSpalte(spalte)->max);
    einstellungenladen(anzeige);
    EXPECT_EQ(meldungen().size(), 1);
    EXPECT_TRUE(einstellungsmaengel().isEmpty());
}

TEST_F(EinstellungenTest, NullUeberspringtNurSeinenSchritt) {
    anlegen({{"Anschrift1", "Dorfstraße 1"}, {"Waage", 3}, {"Funkmodus", 2}});
    einstellungen.firmenname = "alt";
    einstellungen.ampeltyp = 7;
    einstellungen.druckername1 = "alter Drucker";

    einstellungenladen(anzeige);

    EXPECT_TRUE(meldungen().isEmpty());
    EXPECT_EQ(einstellungen.firmenname, QString(40, u' ')) << "a Null header line is 40 blanks";
    EXPECT_EQ(einstellungen.anschrift1, "Dorfstraße 1" + QString(28, u' '));
    EXPECT_EQ(einstellungen.waagentyp, 3);
    EXPECT_EQ(einstellungen.ampeltyp, 7) << "a Null number keeps its value";
    EXPECT_EQ(einstellungen.druckername1, "alter Drucker");
    EXPECT_EQ(einstellungen.funkmodus, 2) << "the last column is still loaded";
}

TEST_F(EinstellungenTest, LeereTabelleWirdBenanntUndLaesstAllesStehen) {
    rahmendaten::einstellungenAnlegen(datei("kelon.mdb"), {}, false);
    anzeige.titel = "vorher";
    sprache.entertaste = 0;
    einstellungen.waagentyp = 2;
    einstellungen.firmenname = "alt";

    einstellungenladen(anzeige);

    EXPECT_EQ(maengelzeilen(), QStringList{"Die Tabelle Einstellungen hat keine Zeile."});
    EXPECT_EQ(meldungen()[0].flags, meldung::Critical);
    EXPECT_EQ(einstellungsmaengel().size(), 1);
    EXPECT_EQ(sprache.entertaste, 1);
    EXPECT_EQ(anzeige.titel, "vorher");
    EXPECT_EQ(einstellungen.waagentyp, 2);
    EXPECT_EQ(einstellungen.firmenname, "alt");
}

// A column without a rule that cannot be read is named too, and the columns after it load.
TEST_F(EinstellungenTest, UeberlaufWirdBenanntUndDieSpaeterenSpaltenLaden) {
    anlegen({{"Waage", 1}, {"Lichtschranken", 1}, {"Ampel", 40000}, {"Anzeige", 1}});
    einstellungen.anzeigetyp = 9;
    einstellungen.ampeltyp = 5;
    anzeige.lichtschranken = false;

    einstellungenladen(anzeige);

    EXPECT_EQ(maengelzeilen(), QStringList{"[Ampel]: Fehler 6 (Überlauf)"});
    EXPECT_EQ(einstellungen.waagentyp, 1);
    EXPECT_TRUE(anzeige.lichtschranken);
    EXPECT_EQ(einstellungen.ampeltyp, 5);
    EXPECT_EQ(einstellungen.anzeigetyp, 1);
}

TEST_F(EinstellungenTest, FehlendeSpalteWirdGemeldet) {
    rahmendaten::tabelleAnlegen(datei("kelon.mdb"), "Einstellungen",
                                {{"Name", Feldtyp::Text, 50, false, true}});
    rahmendaten::zeileEinfuegen(datei("kelon.mdb"), "Einstellungen", {{"Name", "Huber"}});

    einstellungenladen(anzeige);

    EXPECT_EQ(einstellungen.firmenname, "Huber" + QString(35, u' '));
    ASSERT_EQ(meldungen().size(), 1);
    // Every column but the first is missing: the box names twelve, the log every one.
    const QStringList zeilen = maengelzeilen();
    ASSERT_EQ(zeilen.size(), 13);
    EXPECT_EQ(zeilen[0],
              "[Anschrift1]: Fehler 3265 (Element in dieser Auflistung nicht gefunden.)");
    const qsizetype fehlend = einstellungsmaengel().size();
    EXPECT_EQ(zeilen[12],
              QStringLiteral("und %1 weitere (siehe Ereignisprotokoll)").arg(fehlend - 12));
    EXPECT_EQ(protokolltexte(datei("kelon1.dat")).size(), fehlend);
}

// Letter o: the run drives none of the devices, at the start's load and at the reload after the
// settings window saved; the other columns load, and the row keeps what it stores.
TEST_F(EinstellungenTest, BuchstabeOLaesstDieGeraeteAus) {
    static const std::pair<const char*, short Einstellungswerte::*> geraete[] = {
        {"Waage", &Einstellungswerte::waagentyp},
        {"Anzeige", &Einstellungswerte::anzeigetyp},
        {"funk", &Einstellungswerte::funkbetrieb},
        {"Ampel", &Einstellungswerte::ampeltyp},
        {"kamera", &Einstellungswerte::kameraaktiv}};
    QVariantMap zeile{{"Portwaage", 4}};
    for (const auto& [spalte, feld] : geraete)
        zeile.insert(spalte, 1);
    anlegen(zeile);
    anwendung::setBefehlszeile("o");
    for (const char* ladung : {"start", "reload"}) {
        einstellungenladen(anzeige);
        for (const auto& [spalte, feld] : geraete)
            EXPECT_EQ(einstellungen.*feld, 0) << ladung << ' ' << spalte;
        EXPECT_EQ(einstellungen.portwaage, 4) << ladung;
    }
    EXPECT_TRUE(meldungen().isEmpty());
    for (const auto& [spalte, feld] : geraete)
        EXPECT_EQ(
            db::wert(datei("kelon.mdb"),
                     QStringLiteral("SELECT %1 FROM Einstellungen").arg(QLatin1String(spalte)))
                .toInt(),
            1)
            << spalte;
}
