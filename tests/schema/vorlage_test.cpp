/*
 * Checks the database templates that new program folders start from, and the text stored for a
 * printer. The template tests place a template in the test folder, then inspect its structure
 * through Schema and its rows through direct queries. One test instead generates the main template
 * over an existing file. The printer test needs no fixture because it calls a plain function.
 */
#include "support/testumgebung.h"

#include "platform/datenbank.h"
#include "platform/fehler.h"
#include "platform/schemaobjekte.h"
#include "schema/schritte.h"
#include "schema/vorlage.h"

#include <QStringList>

namespace {

class VorlageTest : public KelonTest {};

TEST_F(VorlageTest, HauptvorlageHaeltDieNeunBasistabellenBeiVersion0) {
    vorlageKopieren(QStringLiteral("kelon.neu"));
    const QString neu = datei(QStringLiteral("kelon.neu"));
    const Schema schema(neu);

    QStringList tabellen = schema.tabellen();
    // Sorting makes the comparison independent of the order in which the tables are listed; a
    // missing or additional table still fails it.
    tabellen.sort();
    EXPECT_EQ(tabellen.join(' ').toStdString(),
              "Adressen Artikel Einstellungen Fahrzeuge Gewichte Messwerte Schläge Wiegungen "
              "Zuordnungen");
    EXPECT_TRUE(schema.beziehungen().isEmpty());
    EXPECT_EQ(db::wert(neu, "SELECT COUNT(*) FROM Einstellungen").toInt(), 1);
    EXPECT_EQ(db::wert(neu, "SELECT datenbankversion3 FROM Einstellungen").toInt(), 0);
    // Each master table must hold exactly one row numbered 0 or higher; rows with a negative or
    // Null number would not be counted.
    for (const char* tabelle : {"Artikel", "Adressen", "Fahrzeuge", "Schläge", "Zuordnungen"})
        EXPECT_EQ(db::wert(neu, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE nummer >= 0")
                                    .arg(QString::fromUtf8(tabelle)))
                      .toInt(),
                  1)
            << tabelle;
}

TEST_F(VorlageTest, MasterNummernSindEindeutig) {
    vorlageKopieren(QStringLiteral("kelon.neu"));
    const QString neu = datei(QStringLiteral("kelon.neu"));
    // The first insert stays outside the try block, so an error here cannot pass for the expected
    // duplicate key error.
    db::ausfuehren(neu, "INSERT INTO Artikel (nummer, Aktiv, status) VALUES (5, 1, 0)");
    try {
        db::ausfuehren(neu, "INSERT INTO Artikel (nummer, Aktiv, status) VALUES (5, 1, 0)");
        FAIL() << "second row with number 5 accepted";
    } catch (const Fehler& f) {
        EXPECT_EQ(f.nummer(), fehlernummer::doppelterSchluessel);
    }
}

TEST_F(VorlageTest, ProtokollvorlageHaeltDieLeereTabelleProtokoll) {
    vorlageKopieren(QStringLiteral("kelon1.exe"));
    const QString protokoll = datei(QStringLiteral("kelon1.exe"));
    const Schema schema(protokoll);

    EXPECT_EQ(schema.tabellen(), QStringList{QStringLiteral("Protokoll")});
    QStringList spalten;
    // The columns are compared in the order the schema lists them, so a reordered column fails as
    // well.
    for (const Felddefinition& f : schema.felder(QStringLiteral("Protokoll")))
        spalten << f.name;
    EXPECT_EQ(spalten.join(' ').toStdString(), "Lnummer status Benutzer Datum zeit Text");
    EXPECT_EQ(db::wert(protokoll, "SELECT COUNT(*) FROM Protokoll").toInt(), 0);

    // The insert leaves out Lnummer, and the query for 1 relies on the empty table numbering its
    // first row 1. All 500 characters must come back uncut.
    const QString langerText(500, QLatin1Char('x'));
    db::ausfuehren(protokoll,
                   "INSERT INTO Protokoll (status, Benutzer, Datum, zeit, Text) "
                   "VALUES (0, 'nicht zugeordnet', '20160408', '100000', ?)",
                   {langerText});
    EXPECT_EQ(db::wert(protokoll, "SELECT Text FROM Protokoll WHERE Lnummer = 1").toString(),
              langerText);
}

TEST_F(VorlageTest, ErzeugenErsetztEineVorhandeneDatei) {
    const QString neu = datei(QStringLiteral("kelon.neu"));
    // The old content is plain text, so the version query can succeed only if the file was really
    // replaced.
    dateiSchreiben(QStringLiteral("kelon.neu"), "kein Datenbankinhalt");
    vorlageErzeugen(neu);
    EXPECT_EQ(db::wert(neu, "SELECT datenbankversion3 FROM Einstellungen").toInt(), 0);
}

TEST(Druckereintrag, StandarddruckerGekuerztUndGetrimmtOderStrichOhneDrucker) {
    using aktualisierung::druckereintrag;
    EXPECT_EQ(druckereintrag(QString()), "-");
    EXPECT_EQ(druckereintrag("   "), "-");
    EXPECT_EQ(druckereintrag("  HP LaserJet 4  "), "HP LaserJet 4");
    // The text has 120 characters: cutting to 100 leaves 98 letters and two blanks, which must go
    // too. Trimming only before the cut would keep those blanks.
    const QString lang = QString(98, 'a') + "  " + QString(20, 'b');
    EXPECT_EQ(druckereintrag(lang), QString(98, 'a'));
    EXPECT_EQ(druckereintrag(QString(120, 'c')), QString(100, 'c'));
}

} // namespace
