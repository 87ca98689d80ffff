/*
 * Checks the texts and the SQL lists behind the choice of a calibration and of a moisture reading.
 * The display texts are checked by plain calls without a database. The two list queries run
 * against the test database: a test inserts its own rows, hands the query to the fixture, which
 * reads back one column, and compares the whole result in order, so an extra row or a changed
 * order fails as much as a missing one.
 */
#include "moisture/feuchteauswahl.h"

#include "platform/datensatzgruppe.h"
#include "platform/werte.h"
#include "support/programmordner.h"
#include "support/rahmendaten.h"

using namespace feuchteauswahl;

// The number is padded on the left to three places, and kalibrierungsnummer reads it back from
// those three characters: "1234" gives 123, and a text without a number in front gives 0.
TEST(Feuchteauswahl, AnzeigetexteUndNummerAusDemText) {
    EXPECT_EQ(kalibrierungstext(5, QStringLiteral(" Weizen ")), QStringLiteral("  5 Weizen"));
    EXPECT_EQ(kalibrierungstext(12, QStringLiteral("Mais")), QStringLiteral(" 12 Mais"));
    // The seconds are dropped, 143510 shows as 14:35, and decimals appear where the reading has
    // them: 345 stays 345, 345.5 becomes 345,5.
    EXPECT_EQ(messwerttext(QStringLiteral("20160408"), QStringLiteral("143510"),
                           Currency::ausGanzzahl(345), QString()),
              QStringLiteral("08.04.2016   14:35   345"));
    EXPECT_EQ(messwerttext(QStringLiteral("20160408"), QStringLiteral("143510"),
                           Currency::ausDouble(345.5), QString()),
              QStringLiteral("08.04.2016   14:35   345,5"));
    // Date "0" stands for no reading: the given text then follows a padded zero, and date, time
    // and value are left out.
    EXPECT_EQ(messwerttext(QStringLiteral("0"), QString(), Currency(),
                           QStringLiteral("nicht zugeordnet")),
              QStringLiteral("  0 nicht zugeordnet"));
    struct Fall {
        const char* text;
        int nummer;
    };
    for (const Fall& f : {Fall{"  5 Weizen", 5}, Fall{"12 Mais", 12}, Fall{"1234", 123},
                          Fall{"", 0}, Fall{"Weizen", 0}})
        EXPECT_EQ(kalibrierungsnummer(QString::fromUtf8(f.text)), f.nummer) << f.text;
}

class FeuchteauswahlListen : public Programmordner {
protected:
    // Returns the column as text in record order; a query without rows gives an empty list.
    QStringList zeilen(const QString& sql, const char* spalte) {
        Datensatzgruppe liste(mdb(), sql);
        QStringList werte;
        for (; !liste.eof(); liste.moveNext())
            werte << CStr(liste.field(QString::fromLatin1(spalte)));
        return werte;
    }
};

// The reading list holds the calendar day before, the day and the day after, across a month's end.
TEST_F(FeuchteauswahlListen, MesswertlisteUmDenTagDerWiegung) {
    for (const char* datum : {"20160329", "20160330", "20160331", "20160401", "20160402",
                              "20160414", "20160415", "20160416", "20160417"})
        rahmendaten::zeileEinfuegen(mdb(), QStringLiteral("MesswerteTM"),
                                    {{QStringLiteral("Status"), 0},
                                     {QStringLiteral("Datum"), QString::fromLatin1(datum)},
                                     {QStringLiteral("Zeit"), QStringLiteral("120000")},
                                     {QStringLiteral("Messwert"), 300},
                                     {QStringLiteral("Temperatur"), 20}});
    const int aktuell =
        wert(QStringLiteral("SELECT Lnummer FROM MesswerteTM WHERE Datum = '20160417'")).toInt();
    EXPECT_EQ(zeilen(messwertliste(QStringLiteral("20160331"), 0), "Datum"),
              (QStringList{"0", "20160330", "20160331", "20160401"}));
    EXPECT_EQ(zeilen(messwertliste(QStringLiteral("20160401"), 0), "Datum"),
              (QStringList{"0", "20160331", "20160401", "20160402"}));
    // The second argument is the key of a reading that stays in the list outside the three days:
    // 17 April appears although the span ends on the 16th.
    EXPECT_EQ(zeilen(messwertliste(QStringLiteral("20160415"), aktuell), "Datum"),
              (QStringList{"0", "20160414", "20160415", "20160416", "20160417"}));
}

// A typed name is matched literally as a prefix, without regard to case; quotes and wildcards
// stay text.
TEST_F(FeuchteauswahlListen, GetippterNameAlsPraefix) {
    // If % acted as a wildcard, "Wei%" would also find Weizen and Weizenmehl; a quote put
    // unescaped into the SQL would break the query for O'Brien.
    for (const char* name : {"Weizen", "Weizenmehl", "Wei%zen", "O'Brien", "Mais"})
        rahmendaten::zeileEinfuegen(mdb(), QStringLiteral("Kalibrierung"),
                                    {{QStringLiteral("Status"), 0},
                                     {QStringLiteral("Aktiv"), 1},
                                     {QStringLiteral("Nummer"), 1},
                                     {QStringLiteral("Bezeichnung"), QString::fromUtf8(name)}});
    // The leading blank is dropped. Wei%zen stays out, as its fourth character is not a z.
    EXPECT_EQ(zeilen(kalibrierungsliste(QStringLiteral(" weizen")), "Bezeichnung"),
              (QStringList{"Weizen", "Weizenmehl"}));
    EXPECT_EQ(zeilen(kalibrierungsliste(QStringLiteral("Wei%")), "Bezeichnung"),
              QStringList{"Wei%zen"});
    EXPECT_EQ(zeilen(kalibrierungsliste(QStringLiteral("O'")), "Bezeichnung"),
              QStringList{"O'Brien"});
    EXPECT_EQ(zeilen(kalibrierungsliste(QStringLiteral("*")), "Bezeichnung"), QStringList());
}
