/*
 * Puts rows into a database of an earlier version, runs the upgrade to 34 and checks what the
 * added columns then hold in those rows. A case starts from the fixture's own state or from
 * aufVersion(n), which decides the steps still to run. The rows must go in before
 * datenbankaktualisieren(), since the steps fill the rows they find. Results are compared as text,
 * with columns joined by |, rows by a line break and null written as NULL.
 */
#include "schematest.h"

#include "platform/currency.h"
#include "platform/werte.h"
#include "schema/datenbankaktualisieren.h"
#include "widgets/meldungen.h"

namespace {

class FuellungenTest : public SchemaTest {};

TEST_F(FuellungenTest, AlteZeilenErhaltenDieWerteAllerSchritte) {
    sql("INSERT INTO Wiegungen (nummer, Gesamtgewicht, leergewicht, leergewichtverwenden) "
        "VALUES (1, 18000, 6500, 1), (2, 18000, 0, 0)");
    sql("INSERT INTO Gewichte (Wiegung, achse, Gewicht) VALUES (1, 1, 9000), (1, 2, 9000)");
    sql("INSERT INTO Messwerte (Gewicht, status, Messwert) VALUES (1, 1, 8990), (1, 0, 120)");
    sql("INSERT INTO Adressen (nummer, Aktiv, status, Name) VALUES (1, 1, 0, 'Hofmann')");

    datenbankaktualisieren();

    EXPECT_TRUE(meldung::aufgezeichnet().isEmpty());
    EXPECT_EQ(zeilen("SELECT Zeit, Ecke1, Ecke2, Ecke3, Ecke4 FROM Messwerte"),
              "0|0|0|0|0\n0|0|0|0|0");
    EXPECT_EQ(zeilen("SELECT Geschwindigkeit, Ok, Anzahlmesspunkte FROM Gewichte"), "0|1|0\n0|1|0");
    // Weighing 1 gets 18000 - 6500 = 11500; weighing 2 has a tare of 0 and gets 0, not 18000. FTM
    // is filled with 0, so both dry masses are 0.
    EXPECT_EQ(
        zeilen("SELECT Ok, Nettogewicht, FKalibrierung, FMesswert, FTemperatur, FTM, NettoTM, "
               "MesswerteTM FROM Wiegungen ORDER BY nummer"),
        "1|11500|1|0|0|0|0|1\n1|0|1|0|0|0|0|1");
    EXPECT_EQ(zeilen("SELECT Telefon, Telefax, Email, Sonstiges1, Sonstiges2, Sonstiges3, "
                     "typeof(Telefon) FROM Adressen ORDER BY nummer"),
              "||||||text\n||||||text\n||||||text")
        << "the template's rows \"alle\" and \"nicht zugeordnet\" and the one added";
}

TEST_F(FuellungenTest, NettogewichtIstBruttoMinusTaraAusserOhneTara) {
    aufVersion(11);
    struct Fall {
        QVariant brutto, tara;
        const char* netto;
    };
    // A tare of 0 decides first, so even a null gross weight gives 0; otherwise a null on either
    // side gives null. A tare above the gross weight is not cut off at zero: 5000 - 8000 = -3000.
    const Fall faelle[] = {
        {18000, 6500, "11500"},         {18000, 0, "0"},      {5000, 8000, "-3000"},
        {18000, QVariant(), "NULL"},    {QVariant(), 0, "0"}, {QVariant(), 6500, "NULL"},
        {18000.25, 6500.5, "11499.75"},
    };
    for (int i = 0; i < int(std::size(faelle)); ++i)
        sql("INSERT INTO Wiegungen (nummer, Gesamtgewicht, leergewicht) VALUES (?, ?, ?)",
            {i, faelle[i].brutto, faelle[i].tara});

    datenbankaktualisieren();

    for (int i = 0; i < int(std::size(faelle)); ++i)
        EXPECT_EQ(
            zeilen(QStringLiteral("SELECT Nettogewicht FROM Wiegungen WHERE nummer = %1").arg(i)),
            faelle[i].netto)
            << i;
}

TEST_F(FuellungenTest, TrockenmasseIstNettoMalTrockensubstanzOhneRunden) {
    aufVersion(18);
    struct Fall {
        QVariant leergewichtverwenden, netto, tm;
        QVariant trockenmasse;
    };
    // NettoTM is net times FTM over 100: 12340 * 35.5 / 100 = 4380.7. A leergewichtverwenden of 0
    // forces 0 even with null inputs, whereas null there is calculated like 1, and a null FTM then
    // gives null.
    const Fall faelle[] = {
        {0, 12340, 35.5, 0},
        {1, 12340, 35.5, QStringLiteral("4380.7")},
        {1, 12345, 35, QStringLiteral("4320.75")},
        {1, 1234.56, 33.33, QStringLiteral("411.4788")},
        {QVariant(), 12340, 35.5, QStringLiteral("4380.7")},
        {1, 12340, QVariant(), QVariant()},
        {0, QVariant(), QVariant(), 0},
    };
    for (int i = 0; i < int(std::size(faelle)); ++i)
        sql("INSERT INTO Wiegungen (nummer, leergewichtverwenden, Nettogewicht, FTM) "
            "VALUES (?, ?, ?, ?)",
            {i, faelle[i].leergewichtverwenden, faelle[i].netto, faelle[i].tm});

    datenbankaktualisieren();

    for (int i = 0; i < int(std::size(faelle)); ++i) {
        const QVariant gespeichert =
            wert(QStringLiteral("SELECT NettoTM FROM Wiegungen WHERE nummer = %1").arg(i));
        // 1234.56 * 33.33 / 100 is 411.478848, so both sides go through CCur to meet at four
        // decimals, 411.4788. The expected text gets a decimal comma for it first.
        if (faelle[i].trockenmasse.isNull())
            EXPECT_TRUE(gespeichert.isNull()) << i;
        else
            EXPECT_EQ(CCur(gespeichert), CCur(faelle[i].trockenmasse.toString().replace('.', ',')))
                << i;
    }
}

TEST_F(FuellungenTest, ZweiteEinstellungszeileErhaeltNurDieFuellungenAllerZeilen) {
    sql("INSERT INTO Einstellungen (Name) VALUES ('zweite')");

    datenbankaktualisieren();

    // The first ten columns are filled in the first row alone, so the second keeps NULL there; the
    // eight from AltMessverfahren on are filled in both.
    EXPECT_EQ(zeilen("SELECT datenbankversion3, Mittelna, Abstand, Drucker2, Q1, Datenbank, "
                     "FZuordnung, AusWiegung, Nadeldrucker, ComNadeldrucker, AltMessverfahren, "
                     "Ampel, AmpelComPort, Funk, FunkComPort, FunkSignalisierung, FunkAblauf, "
                     "FunkModus FROM Einstellungen ORDER BY rowid"),
              "34|10|960|-|4|0|1|0|0|FILE|1|0|0|0|0|3|30|1\n"
              "NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|1|0|0|0|0|3|30|1");
}

TEST_F(FuellungenTest, SpaeterGespeicherteVersionUeberspringtFruehereSchritte) {
    aufVersion(2);
    sql("INSERT INTO Gewichte (Wiegung, achse, Gewicht, Geschwindigkeit) VALUES (1, 1, 9000, "
        "12.5)");
    sql("INSERT INTO Messwerte (Gewicht, status, Messwert, Zeit) VALUES (1, 1, 8990, 7)");

    datenbankaktualisieren();

    // 12.5 and 7 survive because the steps that would set Geschwindigkeit and Zeit to 0 count as
    // done at version 2; Ok, Ecke1 and the settings still come from later steps.
    EXPECT_EQ(zeilen("SELECT Geschwindigkeit, Ok FROM Gewichte"), "12.5|1");
    EXPECT_EQ(zeilen("SELECT Zeit, Ecke1 FROM Messwerte"), "7|0");
    EXPECT_EQ(zeilen("SELECT Mittelna, Abstand, datenbankversion3 FROM Einstellungen"),
              "10|960|34");
}

TEST_F(FuellungenTest, WiegungenErhaltenDieErsteKalibrierkurve) {
    aufVersion(17);
    sql("INSERT INTO Kalibrierung (Status, Aktiv, Nummer, Bezeichnung) VALUES (0, 1, 1, 'Mais')");
    sql("INSERT INTO Wiegungen (nummer) VALUES (1)");

    datenbankaktualisieren();

    EXPECT_EQ(zeilen("SELECT FKalibrierung, FMesswert, FTemperatur, FTM FROM Wiegungen"),
              "1|0|0|0");
}

TEST_F(FuellungenTest, OhneKalibrierkurveBleibenDieFeuchtespaltenLeer) {
    aufVersion(17);
    // The reference is cleared first, as a curve the settings refer to cannot be deleted once the
    // relation between them stands.
    sql("UPDATE Einstellungen SET FKalibrierung = NULL");
    sql("DELETE FROM Kalibrierung");
    sql("INSERT INTO Wiegungen (nummer) VALUES (1)");

    datenbankaktualisieren();

    EXPECT_TRUE(meldung::aufgezeichnet().isEmpty());
    // The missing curve leaves the four columns null but does not stop the upgrade short of 34.
    // FKalibrierung needs its table name because both tables have that column.
    EXPECT_EQ(
        zeilen("SELECT Wiegungen.FKalibrierung, FMesswert, FTemperatur, FTM, datenbankversion3 "
               "FROM Wiegungen, Einstellungen"),
        "NULL|NULL|NULL|NULL|34");
}

TEST_F(FuellungenTest, PlatzhalterWirdAuchNebenEinemVorhandenenAngelegt) {
    aufVersion(20);
    sql("INSERT INTO MesswerteTM (Status, Datum, Zeit, Messwert, Temperatur) "
        "VALUES (0, '0', '0', 0, 0)");
    sql("INSERT INTO Wiegungen (nummer) VALUES (1)");

    datenbankaktualisieren();

    // The step adds its placeholder without looking for an equal row, so there are two; the
    // weighing refers to the first, key 1.
    EXPECT_EQ(zeilen("SELECT Lnummer, Datum FROM MesswerteTM"), "1|0\n2|0");
    EXPECT_EQ(zeilen("SELECT MesswerteTM FROM Wiegungen"), "1");
}

} // namespace
