/*
 * Checks how columns, weighings, tables, relations and sort orders are announced to the report
 * control, and how a template's sort line becomes an ORDER BY clause. The declaration tests
 * prepare the fixture's main database, run an announcing function against the recorder ll and
 * compare the calls it kept. The template tests write a small .lst file into Reporte and compare
 * the returned string. Berichtsschema is an alias of the shared fixture, so these tests run as a
 * suite of their own name.
 */
#include "reports/berichtfixture.h"

#include "platform/berichtsteuerung.h"
#include "platform/datenbank.h"
#include "platform/getrenntedatensaetze.h"
#include "platform/schemaobjekte.h"
#include "reports/berichtsmodul.h"
#include "reports/berichtsschema.h"
#include "reports/wiegungfelder.h"
#include "support/pruefhilfen.h"

namespace {

using Berichtsschema = Berichtstest;

TEST_F(Berichtsschema, FelderNachTypMitNullAlsNULL) {
    Schema(hauptdatei())
        .tabelleAnlegen(QStringLiteral("Probe"),
                        {{QStringLiteral("Lnummer"), Feldtyp::Long, 0, true},
                         {QStringLiteral("ja"), Feldtyp::Boolean},
                         {QStringLiteral("nein"), Feldtyp::Boolean},
                         {QStringLiteral("leer"), Feldtyp::Text, 20, false, true},
                         {QStringLiteral("wann"), Feldtyp::Date},
                         {QStringLiteral("betrag"), Feldtyp::Currency},
                         {QStringLiteral("notiz"), Feldtyp::Memo, 0, false, true}});
    // leer gets no value, so a single record covers NULL beside filled columns. The stored -1 has
    // to come out as .T. and 0 as .F.
    zeileAnlegen(QStringLiteral("Probe"),
                 {{QStringLiteral("ja"), -1},
                  {QStringLiteral("nein"), 0},
                  {QStringLiteral("wann"), QStringLiteral("2016-04-08 14:30:00")},
                  {QStringLiteral("betrag"), 1234.5},
                  {QStringLiteral("notiz"), QStringLiteral("x")}});
    GetrennteDatensaetze rs = GetrennteDatensaetze::oeffnen(hauptdatei(), "SELECT * FROM [Probe]");
    adofelderdefinieren(0, rs, QStringLiteral("Probe."), 0, ll);
    const QString text = QString::number(lltyp::text);
    EXPECT_EQ(deklaration("Probe.ja"), (QStringList{".T.", QString::number(lltyp::boolean)}));
    EXPECT_EQ(deklaration("Probe.nein"), (QStringList{".F.", QString::number(lltyp::boolean)}));
    EXPECT_EQ(deklaration("Probe.leer"), (QStringList{"(NULL)", text}));
    // The whole part counts days from 30 December 1899, which makes 2016-04-08 day 42468.
    EXPECT_EQ(deklaration("Probe.wann"), (QStringList{"42468,61", QString::number(lltyp::datum)}));
    EXPECT_EQ(deklaration("Probe.betrag"), (QStringList{"1234,5", QString::number(lltyp::zahl)}));
    EXPECT_EQ(deklaration("Probe.notiz"), (QStringList{"x", text}));

    // Empties the recorder so that the count below covers the second pass alone.
    ll.leeren();
    // Answers yes for the wildcard Probe* and for Probe.ja only, so of the table's seven columns
    // just one may reach LlDefineFieldExt.
    ll.setFeldVerwendet([](const QString& name) {
        return name == QLatin1String("Probe*") || name == QLatin1String("Probe.ja");
    });
    adofelderdefinieren(0, rs, QStringLiteral("Probe."), 1, ll);
    EXPECT_EQ(ll.argumenteVon(QStringLiteral("LlDefineFieldExt")).size(), 1);
}

TEST_F(Berichtsschema, WiegungsfelderAlsVariablenMitKennzeichen) {
    const int fahrzeug = zeileAnlegen(QStringLiteral("Fahrzeuge"),
                                      {{QStringLiteral("nummer"), 7},
                                       {QStringLiteral("bezeichnung"), QStringLiteral("Hänger")},
                                       {QStringLiteral("kennzeichen"), QStringLiteral("GR-12")}});
    // Only Fahrzeug2 points to the new vehicle; Fahrzeug1 keeps the default, the first row of
    // Fahrzeuge. That is why Kennzeichen2 must be GR-12 while Kennzeichen1 stays empty.
    const int wiegung =
        wiegungAnlegen(QStringLiteral("20160408"), {{QStringLiteral("Nettogewicht"), 1234.5},
                                                    {QStringLiteral("Fahrzeug2"), fahrzeug}});
    wiegungfelderdefinieren(0, ll, QStringLiteral("Wiegungen"), wiegung);
    // The weight is expected as text, already formatted with a decimal comma, unlike the currency
    // column in the test above, which is declared as a number.
    EXPECT_EQ(deklaration("Wiegungen_Nettogewicht"),
              (QStringList{"1234,5", QString::number(lltyp::text)}));
    EXPECT_EQ(deklaration("Wiegungen_Richtung"), (QStringList{"1", QString::number(lltyp::zahl)}));
    EXPECT_EQ(deklaration("Wiegungen_FTM").value(0), QString()); // Null
    EXPECT_EQ(deklaration("Kennzeichen2").value(0), QStringLiteral("GR-12"));
    EXPECT_EQ(deklaration("Kennzeichen1").value(0), QString());
    // Weighing values have to arrive as variables; a single field declaration fails the test.
    EXPECT_TRUE(ll.argumenteVon(QStringLiteral("LlDefineFieldExt")).isEmpty());
}

TEST_F(Berichtsschema, TabellenRelationenUndSortierungen) {
    verbindungenoeffnen();
    const Berichtsmodul& m = berichtsmodul();
    // tabellenletzte is the index of the last entry, not a count.
    EXPECT_EQ(m.tabellenletzte, m.tabellenliste.size() - 1);
    const short r = relationsuchen(QStringLiteral("Kalibrierung2Kalibrierungswerte"));
    // Must be fatal: the search returns -1 for an unknown name, and at(r) below needs a valid
    // index.
    ASSERT_GE(r, 0);
    EXPECT_EQ(m.relationenliste.at(r).kindtabelle, QStringLiteral("Kalibrierungswerte"));
    EXPECT_EQ(m.relationenliste.at(r).elterntabelle, QStringLiteral("Kalibrierung"));
    EXPECT_EQ(tabellesuchen(QStringLiteral("Wiegungen")) >= 0, true);
    // Both searches are case-sensitive, so a lower-case first letter already counts as not found.
    EXPECT_EQ(tabellesuchen(QStringLiteral("wiegungen")), -1);
    EXPECT_EQ(relationsuchen(QStringLiteral("kalibrierung2Kalibrierungswerte")), -1);

    tabellenanmelden(ll);
    // The call with two empty arguments has to come before the other LlDbAddTable calls, hence
    // first() and not contains().
    EXPECT_EQ(ll.argumenteVon("LlDbAddTable").first(), (QStringList{"", ""}));
    // The order is child table, parent table, relation name. contains() leaves room for the other
    // relations.
    EXPECT_TRUE(ll.argumenteVon("LlDbAddTableRelation")
                    .contains(QStringList{"Kalibrierungswerte", "Kalibrierung",
                                          "Kalibrierung2Kalibrierungswerte", ""}));
    // The built-in curve is Kalibrierung's first row, declared under the relation's prefix.
    EXPECT_EQ(
        deklaration("Kalibrierungswerte.Kalibrierung@Kalibrierung.Lnummer:Bezeichnung").value(0),
        QStringLiteral("nicht zugeordnet"));

    Schema(hauptdatei())
        .tabelleAnlegen(QStringLiteral("Zwei"),
                        {{QStringLiteral("Lnummer"), Feldtyp::Long, 0, true},
                         {QStringLiteral("bezeichnung"), Feldtyp::Text, 20}});
    // The comparison below takes in the full list of sort order calls, so those left from
    // tabellenanmelden must go first.
    ll.leeren();
    // Zwei has no rows, so the orders must come from the columns alone: two columns, each
    // ascending and then descending, make four calls in column order.
    sortierungenanmelden(GetrennteDatensaetze::oeffnen(hauptdatei(), "SELECT * FROM Zwei"),
                         QStringLiteral("Zwei"), ll);
    EXPECT_EQ(ll.argumenteVon("LlDbAddTableSortOrder"),
              (QList<QStringList>{{"Zwei", "Lnummer ASC", "Lnummer [+]"},
                                  {"Zwei", "Lnummer DESC", "Lnummer [-]"},
                                  {"Zwei", "bezeichnung ASC", "bezeichnung [+]"},
                                  {"Zwei", "bezeichnung DESC", "bezeichnung [-]"}}));
}

// A range check on the type number would not do: 201 lies between 200 and 202, which get the
// apostrophe, yet must return an empty string.
TEST_F(Berichtsschema, TrennzeichenNurFuerTexttypen) {
    for (short typ : {202, 200, 129, 8})
        EXPECT_EQ(sqltrennzeichen(typ), QStringLiteral("'"));
    for (short typ : {3, 5, 7, 11, 201, 203})
        EXPECT_EQ(sqltrennzeichen(typ), QString());
}

// drittezeile is placed unchanged as the template's third line; ergebnis is the clause expected
// from it, with its leading space.
struct Sortfall {
    const char* drittezeile;
    const char* ergebnis;
};

class Vorlagensortierung : public Berichtstest, public ::testing::WithParamInterface<Sortfall> {};

// A tilde in the sort line turns into a comma. The value default, an empty value, a blank line and
// a line shorter than the Sort= prefix all give no clause, so the result can be appended to a
// query as it is.
INSTANTIATE_TEST_SUITE_P(
    Faelle, Vorlagensortierung,
    ::testing::Values(Sortfall{"Sort=Wiegungen.Datum,Wiegungen.zeit",
                               " ORDER BY Wiegungen.Datum,Wiegungen.zeit"},
                      Sortfall{"Sort=default", ""}, Sortfall{"Sort=", ""}, Sortfall{"", ""},
                      Sortfall{"Sort=Datum~nummer DESC", " ORDER BY Datum,nummer DESC"},
                      Sortfall{"So", ""}));

// The blanks around the path check that it is trimmed before the file is opened, and the last
// comparison that reading leaves the template unchanged.
TEST_P(Vorlagensortierung, DritterPostenAlsOrderBy) {
    const QByteArray inhalt =
        QByteArray("[Kelon-Bericht 1]\nDrucker=A\n") + GetParam().drittezeile + "\nTitel=T\n";
    vorlageSchreiben(QStringLiteral("S.lst"), inhalt);
    EXPECT_EQ(sortierungausformular(" " + datei(QStringLiteral("Reporte/S.lst")) + " "),
              QString::fromUtf8(GetParam().ergebnis));
    EXPECT_EQ(dateiLesen(QStringLiteral("Reporte/S.lst")), inhalt);
}

// The first two lines take 28 bytes and Sort=a,b another 8; with 186 filler characters the next
// comma has 222 bytes before it, beyond the limit of 200. The clause therefore ends with the
// filler, and y and z are dropped.
TEST_F(Berichtsschema, EinKommaNachByte200BeendetDenPosten) {
    // The comma at byte 40 stays in the item, the one at byte 224 ends it.
    const QByteArray inhalt =
        "[Kelon-Bericht 1]\nDrucker=A\nSort=a,b" + QByteArray(186, 'x') + ",y,z\n";
    vorlageSchreiben(QStringLiteral("L.lst"), inhalt);
    EXPECT_EQ(sortierungausformular(datei(QStringLiteral("Reporte/L.lst"))),
              QStringLiteral(" ORDER BY a,b") + QString(186, u'x'));
    // A missing template has to raise an error and not pass for one without sorting. The call sits
    // in a lambda so that the matcher can run it and catch the exception.
    EXPECT_THAT([&] { sortierungausformular(datei(QStringLiteral("Reporte/fehlt.lst"))); },
                wirftFehler(fehlernummer::dateiNichtGefunden));
}

} // namespace
