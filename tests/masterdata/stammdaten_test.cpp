/*
 * Checks the rules behind the master-data pages without opening a window: the number proposed for
 * a new record, what blocks a deletion, the list query built from the filter, the checks of typed
 * input, and the way from a row to its field texts and back. The cases share the main database,
 * where some tables come with built-in rows, so a case that needs an exact set of rows deletes
 * from its table first. The save cases keep one order: open the page's rows, load a record or take
 * the defaults, change the texts, then hand schreiben both the changed texts and those first
 * shown.
 */
#include "masterdata/feldpruefung.h"
#include "masterdata/nummerierung.h"
#include "masterdata/seitenliste.h"
#include "masterdata/stammdatensatz.h"
#include "platform/currency.h"
#include "platform/datenbank.h"
#include "platform/datensatzgruppe.h"
#include "platform/fehler.h"
#include "platform/werte.h"
#include "support/programmordner.h"

namespace {

class Stammdaten : public Programmordner {
protected:
    // Empties a master table of the main database, built-in rows included.
    void leeren(const QString& tabelle) {
        // A table name cannot be bound as a parameter, so it goes into the statement text; the
        // brackets let names such as Schläge through.
        db::ausfuehren(mdb(), QStringLiteral("delete from [%1]").arg(tabelle));
    }
    // A row of a master table; gives its key.
    qint64 zeile(const QString& tabelle, int nummer, const QVariant& name = QStringLiteral("x"),
                 int aktiv = 1) {
        // Addresses keep their description in Name, the other tables in bezeichnung. The insert
        // below needs the right one, or it fails on an unknown column.
        const QString spalte = tabelle == QLatin1String("Adressen") ? QStringLiteral("Name")
                                                                    : QStringLiteral("bezeichnung");
        // The values are bound, so a name with an apostrophe such as O'Brien needs no escaping
        // here. Any failure to match such a name then comes from the filter and not from the test
        // data.
        db::ausfuehren(
            mdb(),
            QStringLiteral("insert into [%1] (nummer, Aktiv, status, [%2]) values (?, ?, 0, ?)")
                .arg(tabelle, spalte),
            {nummer, aktiv, name});
        // SQLite keeps the last row id for each connection, so it has to be read before anything
        // else is inserted. The result is the row's key, which weighings refer to, and not its
        // number.
        return db::wert(mdb(), QStringLiteral("select last_insert_rowid()")).toLongLong();
    }
    // The numbers the page lists for the filter, in list order.
    QList<int> liste(int index, const Listenfilter& filter,
                     const QString& sortspalte = QStringLiteral("Nummer")) {
        const Stammseite& s = stammseite(index);
        // The filter takes the same two steps as in the cases below that check them singly:
        // listenbedingung turns it into a condition, and listenabfrage puts condition and sort
        // column into the query.
        Datensatzgruppe zeilen(mdb(),
                               listenabfrage(s, listenbedingung(s, filter).bedingung, sortspalte));
        QList<int> nummern;
        for (; !zeilen.eof(); zeilen.moveNext())
            nummern << CLng(zeilen.field(QStringLiteral("nummer")));
        return nummern;
    }
    // Gives the page's rows under the basic condition alone, without any filter, as an open record
    // set. Stammdatensatz loads from its current row and writes through it, so the caller has to
    // keep it alive for the whole case.
    Datensatzgruppe seitenzeilen(int index) {
        const Stammseite& s = stammseite(index);
        return Datensatzgruppe(mdb(), listenabfrage(s, grundbedingung(), QStringLiteral("Nummer")));
    }
};

TEST_F(Stammdaten, NewNumberIsTheHighestOfAnyRowPlusOneWithoutFillingGaps) {
    // Each case holds the numbers present, the Aktiv value of the last of them and the proposal
    // expected. An inactive row counts too (3 and 40 give 41), a gap stays open (1, 2, 7 give 8),
    // and 999 gives 0, since 1000 would be beyond the largest number allowed.
    const struct {
        QList<int> nummern;
        int aktivDerHoechsten;
        int erwartet;
    } faelle[] = {{{}, 1, 1},       {{998}, 1, 999}, {{999}, 1, 0}, {{1, 2, 7}, 1, 8},
                  {{3, 40}, 0, 41}, {{-1}, -1, 0},   {{0}, -1, 1}};
    for (const auto& fall : faelle) {
        leeren(QStringLiteral("Artikel"));
        // The numbers of a case ascend, so the last row is the highest and the one that gets the
        // special Aktiv value; the rows before it are active.
        for (qsizetype i = 0; i < fall.nummern.size(); ++i)
            zeile(QStringLiteral("Artikel"), fall.nummern.at(i), QStringLiteral("a"),
                  i + 1 == fall.nummern.size() ? fall.aktivDerHoechsten : 1);
        EXPECT_EQ(neueNummer(mdb(), stammseite(seite::artikel)), fall.erwartet)
            << fall.nummern.size();
    }
}

TEST_F(Stammdaten, BuiltInRowsOfAnUpgradedDatabaseGiveTheirOwnProposals) {
    // Vehicles hold "alle" (-1) and "nicht zugeordnet" (0) after the upgrade; only "alle" left.
    db::ausfuehren(mdb(), QStringLiteral("delete from Fahrzeuge where nummer <> -1"));
    // With -1 as the highest number the proposal is -1 + 1 = 0, so a built-in row counts like any
    // other.
    EXPECT_EQ(neueNummer(mdb(), stammseite(seite::fahrzeuge)), 0);
    db::ausfuehren(mdb(), QStringLiteral("delete from Sender where nummer <> 0"));
    // An empty table would propose 1 as well, so the remaining row 0 has to be confirmed before
    // the proposal can prove anything.
    ASSERT_EQ(anzahl(QStringLiteral("Sender")), 1);
    EXPECT_EQ(neueNummer(mdb(), stammseite(seite::sender)), 1);
}

TEST_F(Stammdaten, AWeighingReferringToTheRecordBlocksItsDeletion) {
    // The keys are kept because a weighing stores the key of a record. The numbers 5 and 6 occur
    // in both tables and would not tell the records apart.
    const qint64 weizen = zeile(QStringLiteral("Artikel"), 5, QStringLiteral("Weizen"));
    const qint64 gerste = zeile(QStringLiteral("Artikel"), 6, QStringLiteral("Gerste"));
    const qint64 hänger = zeile(QStringLiteral("Fahrzeuge"), 5, QStringLiteral("Hänger"));
    const qint64 traktor = zeile(QStringLiteral("Fahrzeuge"), 6, QStringLiteral("Traktor"));
    // The vehicle is named in Fahrzeug3 while the weighing's other vehicle columns are not set, so
    // a search that left this column out would miss it.
    db::ausfuehren(
        mdb(),
        QStringLiteral("insert into Wiegungen (nummer, Artikel, Fahrzeug3) values (1, ?, ?)"),
        {weizen, hänger});
    EXPECT_TRUE(wirdVerwendet(mdb(), stammseite(seite::artikel), weizen));
    EXPECT_FALSE(wirdVerwendet(mdb(), stammseite(seite::artikel), gerste));
    EXPECT_TRUE(wirdVerwendet(mdb(), stammseite(seite::fahrzeuge), hänger));
    EXPECT_FALSE(wirdVerwendet(mdb(), stammseite(seite::fahrzeuge), traktor));
    // No weighing names a transmitter: nothing is searched.
    EXPECT_FALSE(wirdVerwendet(mdb(), stammseite(seite::sender), weizen));
}

TEST_F(Stammdaten, NumberFilterIsATextPrefixExceptOnTheVehiclePage) {
    // The numbers are chosen so that prefix and equality give different results: 10, 15, 19, 100
    // and 199 start with 1, while 2, 20 and 200 do not.
    for (const int n : {1, 2, 10, 15, 19, 20, 100, 199, 200}) {
        zeile(QStringLiteral("Artikel"), n);
        zeile(QStringLiteral("Fahrzeuge"), n);
    }
    EXPECT_EQ(liste(seite::artikel, {QStringLiteral("1")}), (QList<int>{1, 10, 15, 19, 100, 199}));
    // The blanks around the number are dropped before the comparison; kept, they would match no
    // number at all.
    EXPECT_EQ(liste(seite::artikel, {QStringLiteral(" 19 ")}), (QList<int>{19, 199}));
    // On the vehicle page the number is compared as a whole, so 10 to 19, 100 and 199 stay out
    // although they start with 1.
    EXPECT_EQ(liste(seite::fahrzeuge, {QStringLiteral("1")}), (QList<int>{1}));
    EXPECT_EQ(liste(seite::artikel, {QStringLiteral("   ")}).size(), 9) << "blanks filter nothing";
}

TEST_F(Stammdaten, ANumberFilterThatIsNoNumberIsLeftOutOnTheVehiclePage) {
    zeile(QStringLiteral("Fahrzeuge"), 3, QStringLiteral("Kipper"));
    zeile(QStringLiteral("Fahrzeuge"), 4, QStringLiteral("Hänger"));
    zeile(QStringLiteral("Fahrzeuge"), 5, QStringLiteral("Kran"), 0);
    // The number part is unusable and the name part is good, which shows that one bad filter field
    // does not take the other with it.
    const Listenbedingung b =
        listenbedingung(stammseite(seite::fahrzeuge), {QStringLiteral("7x"), QStringLiteral("k")});
    EXPECT_TRUE(b.nummerUngueltig);
    Datensatzgruppe zeilen(
        mdb(), listenabfrage(stammseite(seite::fahrzeuge), b.bedingung, QStringLiteral("Nummer")));
    // Of the three vehicles, Hänger fails the prefix k, and Kran matches it but is inactive, which
    // the filter's default choice leaves out. That leaves Kipper. The count is asserted because
    // the field below needs a current row.
    ASSERT_EQ(zeilen.recordCount(), 1);
    EXPECT_EQ(CStr(zeilen.field(QStringLiteral("bezeichnung"))), QStringLiteral("Kipper"));
}

TEST_F(Stammdaten, TypedFilterTextIsMatchedLiterallyAndNeverBreaksTheQuery) {
    zeile(QStringLiteral("Fahrzeuge"), 1, QStringLiteral("O'Brien Hänger"));
    zeile(QStringLiteral("Fahrzeuge"), 2, QStringLiteral("Obstwagen"));
    zeile(QStringLiteral("Fahrzeuge"), 3, QStringLiteral("50% Anteil"));
    zeile(QStringLiteral("Fahrzeuge"), 4, QStringLiteral("5 Stern*"));
    zeile(QStringLiteral("Adressen"), 1, QStringLiteral("o'brien"));
    // The apostrophe would end the SQL string if it went into the condition as typed; the query
    // has to run and find the one name.
    EXPECT_EQ(liste(seite::fahrzeuge, {{}, QStringLiteral("O'B")}), (QList<int>{1}));
    EXPECT_EQ(liste(seite::fahrzeuge, {{}, QStringLiteral("o")}), (QList<int>{1, 2}));
    EXPECT_EQ(liste(seite::fahrzeuge, {{}, QStringLiteral("50%")}), (QList<int>{3}));
    // As a wildcard the underscore would stand for any character and find both "50% Anteil" and "5
    // Stern*". Taken literally it finds neither.
    EXPECT_EQ(liste(seite::fahrzeuge, {{}, QStringLiteral("5_")}), (QList<int>{}));
    // A star taken as a wildcard would list every vehicle. As a literal prefix it finds nothing,
    // because in "5 Stern*" the star stands at the end.
    EXPECT_EQ(liste(seite::fahrzeuge, {{}, QStringLiteral("*")}), (QList<int>{}));
    EXPECT_EQ(liste(seite::adressen, {{}, QStringLiteral("O'BRIEN")}), (QList<int>{1}));
}

TEST_F(Stammdaten, ComboChoosesActiveInactiveOrAllButNeverTheBuiltInRows) {
    zeile(QStringLiteral("Zuordnungen"), 1, QStringLiteral("b"), 1);
    zeile(QStringLiteral("Zuordnungen"), 2, QStringLiteral("a"), 0);
    // Upgraded database: "nicht zugeordnet" (0) and "alle" (-1) are built in with Aktiv -1.
    EXPECT_EQ(liste(seite::zuordnungen, {{}, {}, 0}), (QList<int>{1}));
    EXPECT_EQ(liste(seite::zuordnungen, {{}, {}, 1}), (QList<int>{2}));
    EXPECT_EQ(liste(seite::zuordnungen, {{}, {}, 2}), (QList<int>{1, 2}));
    // An index of -1 is what a combo box has with no entry chosen; it lists the same rows as the
    // choice of all.
    EXPECT_EQ(liste(seite::zuordnungen, {{}, {}, -1}), (QList<int>{1, 2}));
    // Sorted by description, "a" (number 2) comes before "b" (number 1), the reverse of the order
    // by number.
    EXPECT_EQ(liste(seite::zuordnungen, {{}, {}, 2}, QStringLiteral("Bezeichnung")),
              (QList<int>{2, 1}));
    // The query text itself is compared, down to the double blank before "order by". With nothing
    // to filter, the one condition left is the one that keeps the built-in rows out.
    EXPECT_EQ(listenabfrage(stammseite(seite::artikel),
                            listenbedingung(stammseite(seite::artikel), {{}, {}, 2}).bedingung,
                            QStringLiteral("Nummer")),
              QStringLiteral("select * from Artikel where aktiv <> -1  order by Nummer"));
}

TEST_F(Stammdaten, NumberCheck) {
    // altnummer is the number the record had before, and blaettern tells browsing from new and
    // copy mode. Number 0 may not be changed to another while browsing, but a new record that
    // starts from 0 may take 5. The upper limit of 999 holds in both modes.
    const struct {
        const char* text;
        int altnummer;
        bool blaettern;
        Nummerpruefung erwartet;
    } faelle[] = {
        {"999", 5, true, Nummerpruefung::Gueltig},
        {"1000", 5, true, Nummerpruefung::ZuGross},
        {"1000", 0, false, Nummerpruefung::ZuGross},
        {"5", 0, true, Nummerpruefung::NullnummerBleibt},
        {"0", 0, true, Nummerpruefung::Gueltig},
        {"5", 0, false, Nummerpruefung::Gueltig}, // new and copy mode
        {"0", 12, true, Nummerpruefung::Gueltig},
        {"", 12, true, Nummerpruefung::Gueltig},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(nummerPruefen(QString::fromLatin1(f.text), f.altnummer, f.blaettern), f.erwartet)
            << f.text << " " << f.altnummer;
    // Blank text counts as number 0, which is why an emptied number field passes the check above.
    EXPECT_EQ(nummerwert(QStringLiteral("  ")), 0);
    EXPECT_EQ(nummerwert(QStringLiteral(" 42 ")), 42);
}

TEST_F(Stammdaten, DescriptionCheck) {
    // What decides is the number a description begins with: "0 Rest" and "000 Mix" begin with
    // zero, and "-" and "A12" with none, so they pass.
    for (const char* gut : {"Weizen", "0 Rest", "000 Mix", "-", "A12"})
        EXPECT_TRUE(bezeichnungGueltig(QString::fromUtf8(gut))) << gut;
    // "007" gives 7, ".5x" gives 0.5 and "-1" is not zero either, so these fail. Leading blanks do
    // not help, as "   12" shows, and blank text fails as empty.
    for (const char* schlecht : {"", "   ", "5 Tonnen", "007", "7", "-1", ".5x", "   12"})
        EXPECT_FALSE(bezeichnungGueltig(QString::fromUtf8(schlecht))) << schlecht;
}

TEST_F(Stammdaten, RangeCheckOfWeightAreaAndDistance) {
    // Texts are read in the German manner, with a point between thousands and a comma before
    // decimals, so "999.999" is 999999 and still within the range.
    EXPECT_TRUE(bereichGueltig(QStringLiteral("999999"), Feldart::Gewicht));
    EXPECT_TRUE(bereichGueltig(QStringLiteral("999.999"), Feldart::Gewicht));
    EXPECT_FALSE(bereichGueltig(QStringLiteral("1000000"), Feldart::Gewicht));
    // A weight may be at most 999999, so half a unit more is refused. An area may go beyond 999999
    // as long as it stays below 1000000.
    EXPECT_FALSE(bereichGueltig(QStringLiteral("999999,5"), Feldart::Gewicht));
    EXPECT_TRUE(bereichGueltig(QStringLiteral("999999,99"), Feldart::Flaeche));
    EXPECT_TRUE(bereichGueltig(QStringLiteral("999.999,999"), Feldart::Flaeche));
    EXPECT_FALSE(bereichGueltig(QStringLiteral("1000000"), Feldart::Flaeche));
    EXPECT_TRUE(bereichGueltig(QStringLiteral("0"), Feldart::Flaeche));
    EXPECT_FALSE(bereichGueltig(QStringLiteral("-1"), Feldart::Flaeche));
}

TEST(Stammseiten, TextFieldsTakeThirtyCharactersAndTheFreeAddressLinesFifty) {
    const Stammseite& adressen = stammseite(seite::adressen);
    for (const char* spalte : {"Name", "Anschrift1", "Anschrift2", "Telefon", "Telefax"})
        EXPECT_EQ(adressen.feld(QString::fromLatin1(spalte))->laenge, 30) << spalte;
    for (const char* spalte : {"Email", "Sonstiges1", "Sonstiges2", "Sonstiges3"})
        EXPECT_EQ(adressen.feld(QString::fromLatin1(spalte))->laenge, 50) << spalte;
    EXPECT_EQ(stammseite(seite::fahrzeuge).feld(QStringLiteral("kennzeichen"))->laenge, 30);
}

TEST_F(Stammdaten, LoadShowsFormattedNumbersAndNullsAsEmptyFields) {
    leeren(QStringLiteral("Fahrzeuge"));
    leeren(QStringLiteral("Schläge"));
    db::ausfuehren(mdb(),
                   QStringLiteral("insert into Fahrzeuge (nummer, Aktiv, status, bezeichnung, "
                                  "Eigengewicht, kennzeichen, Anmerkung) values (7, 1, 0, "
                                  "'  Kipper ', 12340, null, null)"));
    db::ausfuehren(mdb(), QStringLiteral("insert into Schläge (nummer, Aktiv, status, bezeichnung, "
                                         "Fläche, Entfernung, Anmerkung) values (3, 0, 0, null, "
                                         "1234.5, 0, ' frei ')"));
    Datensatzgruppe fahrzeuge = seitenzeilen(seite::fahrzeuge);
    Stammdatensatz fahrzeug(stammseite(seite::fahrzeuge));
    // laden reads the current row of the record set, here the first and only one, and gives one
    // text for each field under its column name.
    const Feldtexte f = fahrzeug.laden(fahrzeuge);
    EXPECT_EQ(f.value(QStringLiteral("nummer")), QStringLiteral("7"));
    EXPECT_EQ(f.value(QStringLiteral("Aktiv")), QStringLiteral("1"));
    EXPECT_EQ(f.value(QStringLiteral("bezeichnung")), QStringLiteral("Kipper"));
    // A weight is shown without decimals but with the thousands point, so 12340 becomes "12.340".
    EXPECT_EQ(f.value(QStringLiteral("Eigengewicht")), QStringLiteral("12.340"));
    EXPECT_EQ(f.value(QStringLiteral("kennzeichen")), QString());
    EXPECT_EQ(f.value(QStringLiteral("Anmerkung")), QString());

    Datensatzgruppe schlaege = seitenzeilen(seite::schlaege);
    Stammdatensatz schlag(stammseite(seite::schlaege));
    const Feldtexte s = schlag.laden(schlaege);
    EXPECT_EQ(s.value(QStringLiteral("Fläche")), QStringLiteral("1.234,50"));
    // A stored zero is shown as "0,00" with the two decimals of its kind; null is what gives an
    // empty field.
    EXPECT_EQ(s.value(QStringLiteral("Entfernung")), QStringLiteral("0,00"));
    EXPECT_EQ(s.value(QStringLiteral("bezeichnung")), QString()) << "never the previous text";
    // The remark keeps its outer blanks, while the description above lost them.
    EXPECT_EQ(s.value(QStringLiteral("Anmerkung")), QStringLiteral(" frei "));
    EXPECT_EQ(s.value(QStringLiteral("Aktiv")), QStringLiteral("0"));
}

TEST_F(Stammdaten, SaveConvertsTheFieldsAndActivatesNumberZero) {
    leeren(QStringLiteral("Fahrzeuge"));
    Datensatzgruppe zeilen = seitenzeilen(seite::fahrzeuge);
    Stammdatensatz satz(stammseite(seite::fahrzeuge));
    // The defaults are an active record with a weight of 0. They also serve as the shown texts
    // when a new record is saved.
    Feldtexte t = satz.neu();
    EXPECT_EQ(t.value(QStringLiteral("Aktiv")), QStringLiteral("1"));
    EXPECT_EQ(t.value(QStringLiteral("Eigengewicht")), QStringLiteral("0"));
    // Inactive together with number 0 is the combination the save overrides: the stored row comes
    // out active.
    t[QStringLiteral("Aktiv")] = QStringLiteral("0");
    t[QStringLiteral("nummer")] = QStringLiteral("0");
    t[QStringLiteral("bezeichnung")] = QStringLiteral("  Kipper  ");
    t[QStringLiteral("Eigengewicht")] = QStringLiteral("1.234,567");
    t[QStringLiteral("kennzeichen")] = QStringLiteral(" AB-C 12 ");
    t[QStringLiteral("Anmerkung")] = QStringLiteral(" bleibt ");
    satz.schreiben(zeilen, t, true, satz.neu());
    EXPECT_EQ(wert(QStringLiteral("select Aktiv from Fahrzeuge")).toInt(), 1);
    EXPECT_EQ(wert(QStringLiteral("select status from Fahrzeuge")).toInt(), 0);
    // "1.234,567" is stored as 1234.56, so the third decimal is cut off; rounding would give
    // 1234.57. The expected value counts ten-thousandths: 12345600 / 10000.
    EXPECT_EQ(CCur(wert(QStringLiteral("select Eigengewicht from Fahrzeuge"))),
              Currency::ausZehntausendsteln(12345600));
    EXPECT_EQ(wert(QStringLiteral("select bezeichnung from Fahrzeuge")).toString(),
              QStringLiteral("Kipper"));
    EXPECT_EQ(wert(QStringLiteral("select kennzeichen from Fahrzeuge")).toString(),
              QStringLiteral("AB-C 12"));
    EXPECT_EQ(wert(QStringLiteral("select Anmerkung from Fahrzeuge")).toString(),
              QStringLiteral(" bleibt "));
}

TEST_F(Stammdaten, AnUnchangedRoundedDisplayKeepsTheStoredValue) {
    leeren(QStringLiteral("Fahrzeuge"));
    db::ausfuehren(mdb(),
                   QStringLiteral("insert into Fahrzeuge (nummer, Aktiv, status, bezeichnung, "
                                  "Eigengewicht) values (4, 1, 3, 'Kipper', 1234.56)"));
    Datensatzgruppe zeilen = seitenzeilen(seite::fahrzeuge);
    Stammdatensatz satz(stammseite(seite::fahrzeuge));
    Feldtexte t = satz.laden(zeilen);
    const Feldtexte gezeigt = t;
    // 1234.56 is shown rounded as "1.235". Reading that text back on saving would store 1235, and
    // each save of an untouched field would lose the exact value.
    ASSERT_EQ(t.value(QStringLiteral("Eigengewicht")), QStringLiteral("1.235"));
    t[QStringLiteral("bezeichnung")] = QStringLiteral("Kipper neu");
    // The weight text equals the one in gezeigt, so it counts as untouched and the stored 1234.56
    // remains. The status set to 3 above goes back to 0 with the save.
    satz.schreiben(zeilen, t, false, gezeigt);
    EXPECT_EQ(CCur(wert(QStringLiteral("select Eigengewicht from Fahrzeuge"))),
              Currency::ausZehntausendsteln(12345600));
    EXPECT_EQ(wert(QStringLiteral("select status from Fahrzeuge")).toInt(), 0);
    // A copy keeps it too; a changed text is read anew.
    satz.laden(zeilen);
    t[QStringLiteral("nummer")] = QStringLiteral("5");
    satz.schreiben(zeilen, t, true, gezeigt);
    EXPECT_EQ(CCur(wert(QStringLiteral("select Eigengewicht from Fahrzeuge where nummer = 5"))),
              Currency::ausZehntausendsteln(12345600));
    // The record set is put back on number 4, since the next save changes the current row.
    zeilen.moveFirst();
    satz.laden(zeilen);
    t[QStringLiteral("nummer")] = QStringLiteral("4");
    // "1.236" differs from the text shown, so now it is read and the decimals of the old value are
    // gone.
    t[QStringLiteral("Eigengewicht")] = QStringLiteral("1.236");
    satz.schreiben(zeilen, t, false, gezeigt);
    EXPECT_EQ(CCur(wert(QStringLiteral("select Eigengewicht from Fahrzeuge where nummer = 4"))),
              Currency::ausGanzzahl(1236));
}

TEST_F(Stammdaten, ADuplicateNumberIsRefusedAndLeavesTheRecordSetAsItWas) {
    leeren(QStringLiteral("Artikel"));
    zeile(QStringLiteral("Artikel"), 27, QStringLiteral("Weizen"));
    zeile(QStringLiteral("Artikel"), 28, QStringLiteral("Gerste"));
    Datensatzgruppe zeilen = seitenzeilen(seite::artikel);
    Stammdatensatz satz(stammseite(seite::artikel));
    Feldtexte t = satz.neu();
    t[QStringLiteral("nummer")] = QStringLiteral("27");
    t[QStringLiteral("bezeichnung")] = QStringLiteral("Hafer");
    try {
        // The last argument holds the defaults as the texts shown. The refusal has to come as a
        // Fehler with the duplicate-key number, which the window needs to choose its message.
        satz.schreiben(zeilen, t, true, satz.neu());
        FAIL() << "a number in use was stored";
    } catch (const Fehler& f) {
        EXPECT_EQ(f.nummer(), fehlernummer::doppelterSchluessel);
    }
    // After the refusal the begun row must be dropped again. Left in edit state, the record set
    // would hold a half-written row in the way of the second attempt.
    EXPECT_FALSE(zeilen.isEditing());
    EXPECT_EQ(zeilen.recordCount(), 2);
    EXPECT_EQ(CStr(zeilen.field(QStringLiteral("bezeichnung"))), QStringLiteral("Weizen"));
    // Corrected, the same input is added.
    t[QStringLiteral("nummer")] = QStringLiteral("29");
    satz.schreiben(zeilen, t, true, satz.neu());
    EXPECT_EQ(anzahl(QStringLiteral("Artikel")), 3);

    // A browse save into an existing row is refused the same way and changes nothing.
    zeilen.moveFirst();
    Feldtexte w = satz.laden(zeilen);
    const Feldtexte geladen = w;
    w[QStringLiteral("nummer")] = QStringLiteral("28");
    w[QStringLiteral("bezeichnung")] = QStringLiteral("Roggen");
    // Number 28 belongs to Gerste. The refusal must also undo the description changed along with
    // the number, so "Roggen" must not reach the database.
    EXPECT_THROW(satz.schreiben(zeilen, w, false, geladen), Fehler);
    EXPECT_FALSE(zeilen.isEditing());
    EXPECT_EQ(wert(QStringLiteral("select bezeichnung from Artikel where nummer = 27")).toString(),
              QStringLiteral("Weizen"));
}

} // namespace
