/*
 * Checks how texts are looked up by form, control and property in the column of the current
 * language. A small tab-separated table is turned into the text database before each test; the
 * language number in the shared settings then picks the column, so it must be set before a lookup.
 * The remaining tests cover what is built on this: error texts, window titles and the saved
 * language choice.
 */
#include "frame/datenbestand.h"
#include "frame/globale.h"
#include "frame/texte.h"
#include "frame/texttabelle.h"
#include "platform/anwendung.h"
#include "platform/fehler.h"
#include "support/testumgebung.h"
#include "widgets/meldungen.h"

class TexteTest : public KelonTest {
protected:
    void SetUp() override {
        KelonTest::SetUp();
        programm.programmpfad = ordner();
        // German, English and Français columns; the rest stay Null.
        dateiSchreiben("texte.tsv",
                       "form\tcontrol\tproperty\tDe\tEn\tFr\tIt\tHu\tCz\tEe\tLv\tLt\n"
                       "haupt\tcmdok\tcaption\tSchließen\tClose\t\"\"\n"
                       "haupt\tnurdeutsch\tcaption\tNur deutsch\n"
                       "haupt\tleer\tcaption\n"
                       "haupt\tFehler\t1\tFehlertext\n"
                       "haupt\tBedienungsfehler\t1\t - Bedienungsfehler\t - Operating error\n");
        // Fields missing at a row's end become Null, while the quoted pair "" is stored as an
        // empty text; the fallback to German depends on this difference.
        texttabelleErzeugen(datei("texte.tsv"), datei("texte.mdb"));
    }
};

TEST_F(TexteTest, TextladenFolgtDerSpracheUndFaelltNurBeiNullAufDeutschZurueck) {
    struct Fall {
        short sprache;
        const char* control;
        QString erwartet;
    };
    const Fall faelle[] = {
        {1, "cmdok", "Schließen"},
        {2, "cmdok", "Close"},
        {3, "cmdok", ""},          // an empty text stays empty
        {4, "cmdok", "Schließen"}, // Null falls back to German
        {2, "nurdeutsch", "Nur deutsch"},
        {2, "leer", ""},       // both Null
        {1, "gibtsnicht", ""}, // no row
    };
    for (const Fall& f : faelle) {
        // For "cmdok", language 3 finds the empty text and keeps it; language 4 finds Null and
        // takes "Schließen" from the German column.
        sprache.sprachnummer = f.sprache;
        EXPECT_EQ(textladen("haupt", f.control, "caption"), f.erwartet)
            << f.control << " in language " << f.sprache;
    }
}

TEST_F(TexteTest, SchluesselWerdenGetrimmtUndAnfuehrungszeichenSindHarmlos) {
    EXPECT_EQ(textladen("  haupt ", " cmdok", "caption  "), "Schließen");
    // The apostrophe must not end the key inside the query; the lookup simply finds no row.
    EXPECT_EQ(textladen("haupt", "O'Brien", "caption"), "");
}

TEST_F(TexteTest, FehlertextladenHaengtNummerUndBeschreibungAn) {
    EXPECT_EQ(fehlertextladen("haupt", "Fehler", "1", 3022, "  doppelt "),
              "Fehlertext\n\n3022 doppelt");
    // With no matching row the text part is empty, but the blank line, number and description
    // still follow.
    EXPECT_EQ(fehlertextladen("haupt", "keiner", "1", -5, "D"), "\n\n-5 D");
}

TEST_F(TexteTest, SprachnummerAusserhalbDerSpaltenIstEinFehler) {
    // The table has nine language columns, so 10 is the first number past the end and must throw
    // rather than fall back to German.
    sprache.sprachnummer = 10;
    EXPECT_THROW(textladen("haupt", "cmdok", "caption"), Fehler);
}

TEST_F(TexteTest, SprachespeichernSchreibtGenauEineZeile) {
    sprache.sprachnummer = 9;
    sprachespeichern();
    EXPECT_EQ(dateiLesen("SPRACHE.DAT"), QByteArray("9\r\n"));
    // The second save replaces the first; appending would leave two lines.
    sprache.sprachnummer = 4;
    sprachespeichern();
    EXPECT_EQ(dateiLesen("SPRACHE.DAT"), QByteArray("4\r\n"));
}

TEST_F(TexteTest, SprachvariablenBauenDieTitelInDerSprache) {
    sprache.sprachnummer = 2;
    sprachvariablen();
    // The row's text brings its own " - ", so it is joined to the program name unchanged.
    EXPECT_EQ(sprache.titelbedienungsfehler, "Quolva-Dazuzorevazor - Operating error");
    EXPECT_EQ(sprache.titeleingabefehler, "Quolva-Dazuzorevazor") << "a missing row adds nothing";
}
