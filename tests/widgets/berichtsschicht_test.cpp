/*
 * Tests the layer that turns a template and rows of field values into pages: template files,
 * detached record sets, day numbers, the fitting of texts into boxes, and the report engine. A
 * full engine run starts the print with a template, sets the target and export options, calls
 * LlPrint for a page, defines the fields and calls LlPrintFields for each row, and finishes with
 * LlPrintFieldsEnd and LlPrintEnd. The engine tests share one template, which their fixture writes
 * to disk before each test.
 */
#include "platform/berichtvorlage.h"
#include "platform/currency.h"
#include "platform/datenbank.h"
#include "platform/datenbankfixture.h"
#include "platform/datensatzgruppe.h"
#include "platform/getrenntedatensaetze.h"
#include "platform/schemaobjekte.h"
#include "platform/typcodes.h"
#include "widgets/berichtmaschine.h"
#include "widgets/meldungen.h"

#include <QDate>
#include <QDialog>
#include <QDir>
#include <QFile>

namespace {

using Berichtsschicht = DatenbankTest;

// The values carry a comma, umlauts, a dash and placeholders in braces, so that a round trip
// through the file has something to lose. Only the kg column sets the last flag, and it is the
// column whose sum the engine tests look for.
Berichtvorlage liste() {
    Berichtvorlage v;
    v.drucker = QStringLiteral("Büro, 2. Stock");
    v.sortierung = QStringLiteral("Datum,nummer");
    v.titel = QStringLiteral("Wiegungen");
    v.kopfzeilen = {QStringLiteral("{Firma} – Seite {Seite}")};
    v.tabellen = {
        {QStringLiteral("Liste"),
         {},
         {{QStringLiteral("Nr."), QStringLiteral("nummer"), 900, QStringLiteral("0"), false},
          {QStringLiteral("Name"), QStringLiteral("name"), 3000, {}, false},
          {QStringLiteral("kg"), QStringLiteral("netto"), 1200, QStringLiteral("#,##0"), true}}}};
    return v;
}

TEST_F(Berichtsschicht, VorlageUeberlebtSpeichernUndLaden) {
    const QString datei = pfad(QStringLiteral("liste.lst"));
    ASSERT_TRUE(liste().speichern(datei));
    Berichtvorlage gelesen;
    ASSERT_TRUE(gelesen.laden(datei));
    EXPECT_EQ(gelesen, liste());
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The first and third lines are fixed byte for byte; the second is read only to get past it.
    EXPECT_EQ(f.readLine(), "[Kelon-Bericht 1]\n");
    f.readLine();
    EXPECT_EQ(f.readLine(), "Sort=Datum,nummer\n");
    // A missing file and a text that is no template are both answered with false.
    EXPECT_FALSE(Berichtvorlage().laden(pfad(QStringLiteral("fehlt.lst"))));
    EXPECT_FALSE(Berichtvorlage::ausText(QStringLiteral("kein Bericht"), gelesen));
}

TEST_F(Berichtsschicht, GetrennteDatensaetzeSortierenUndBenennenDoppelteSpalten) {
    const QString datei = neueDatenbank();
    Schema schema(datei);
    schema.tabelleAnlegen(QStringLiteral("Fahrzeuge"),
                          {{QStringLiteral("Lnummer"), Feldtyp::Long, 0, true},
                           {QStringLiteral("Bezeichnung"), Feldtyp::Text, 20},
                           {QStringLiteral("Gewicht"), Feldtyp::Currency}});
    schema.tabelleAnlegen(QStringLiteral("Wiegungen"),
                          {{QStringLiteral("Lnummer"), Feldtyp::Long, 0, true},
                           {QStringLiteral("Fahrzeug1"), Feldtyp::Long},
                           {QStringLiteral("Fahrzeug2"), Feldtyp::Long}});
    db::ausfuehren(
        datei, "insert into Fahrzeuge (Bezeichnung, Gewicht) values ('b', 2), ('A', 10), ('c', 1)");
    db::ausfuehren(datei, "insert into Wiegungen (Fahrzeug1, Fahrzeug2) values (1, 2)");
    // The database is closed right after the rows are read, so sorting and moving below must work
    // on rows that rs holds itself.
    GetrennteDatensaetze rs = GetrennteDatensaetze::oeffnen(datei, "SELECT * FROM Fahrzeuge");
    db::schliessen(datei);
    rs.setSort(QStringLiteral("Bezeichnung"));
    QStringList namen;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        namen << rs.value(QStringLiteral("bezeichnung")).toString();
    EXPECT_EQ(namen, (QStringList{"A", "b", "c"}));
    // The weights are 2, 10 and 1. Sorted as numbers, 10 leads and its row is "A"; sorted as text,
    // 2 would lead. The row is read without a moveFirst, so setSort itself must leave the set on
    // its first row, which absolutePosition counts as 1.
    rs.setSort(QStringLiteral("Gewicht DESC"));
    EXPECT_EQ(rs.value(1).toString(), QStringLiteral("A"));
    EXPECT_EQ(rs.absolutePosition(), 1);
    EXPECT_EQ(rs.fieldType(1), 202);
    EXPECT_EQ(rs.fieldType(2), 6);

    const QString sql =
        "SELECT Wiegungen.*, Fahrzeuge.Bezeichnung, Fahrzeuge_1.Bezeichnung FROM "
        "(Wiegungen INNER JOIN Fahrzeuge ON Fahrzeuge.Lnummer = Wiegungen.Fahrzeug1) "
        "INNER JOIN Fahrzeuge AS Fahrzeuge_1 ON Fahrzeuge_1.Lnummer = Wiegungen.Fahrzeug2";
    Datensatzgruppe join(datei, sql);
    // Wiegungen.* fills the columns 0 to 2, so the two Bezeichnung columns are 3 and 4. As they
    // share a name, each is qualified by its table or alias. The weighing refers to the vehicles 1
    // and 2, inserted as "b" and "A", so the alias column yields "A".
    EXPECT_EQ(join.fieldName(3), QStringLiteral("Fahrzeuge.Bezeichnung"));
    EXPECT_EQ(join.fieldName(4), QStringLiteral("Fahrzeuge_1.Bezeichnung"));
    EXPECT_EQ(join.field(QStringLiteral("Fahrzeuge_1.Bezeichnung")).toString(),
              QStringLiteral("A"));
    EXPECT_EQ(join.fieldType(1), 4);
    EXPECT_EQ(GetrennteDatensaetze().offen(), false);
    // Moving in a set that was never opened raises an error with this number instead of doing
    // nothing.
    EXPECT_EQ(fehlernummerVon([] { GetrennteDatensaetze().moveFirst(); }), 3021);
}

TEST(Tageszahl, EinfacheGenauigkeitMitKomma) {
    // 14:30 is 0.6042 of a day, which would round to 42468,60. At this size single precision moves
    // in steps of 1/256, so the nearest value is 42468.6055, and its seven digits read 42468,61.
    // Calculating in double would change the text.
    EXPECT_EQ(tageszahlText(QDateTime(QDate(2016, 4, 8), QTime(14, 30))),
              QStringLiteral("42468,61"));
    EXPECT_EQ(tageszahlText(QStringLiteral("20160408")), QStringLiteral("42468"));
    EXPECT_EQ(tageszahlText(QStringLiteral("kein Datum")), QString());
}

// The report layer on a template of three columns, fed row by row as the glue feeds it.
class Maschine : public Berichtsschicht {
protected:
    void SetUp() override {
        meldung::skriptStarten();
        vorlage = pfad(QStringLiteral("liste.lst"));
        // The engine loads the template by its path, so a test may overwrite this file before it
        // starts a print.
        ASSERT_TRUE(liste().speichern(vorlage));
    }
    // Prints the given number of rows and returns how many further pages they needed. The caller
    // must have started the print and called LlPrint for the first page. Row 2 carries "(NULL)" as
    // its name, which has to print as an empty column.
    int zeilenDrucken(int anzahl) {
        int neueSeiten = 0;
        for (int i = 1; i <= anzahl; ++i) {
            m.LlDefineFieldExt(QStringLiteral("nummer"), QString::number(i), lltyp::zahl);
            m.LlDefineFieldExt(QStringLiteral("name"),
                               i == 2 ? QStringLiteral("(NULL)") : QStringLiteral("Müller"),
                               lltyp::text);
            m.LlDefineFieldExt(QStringLiteral("netto"), QStringLiteral("1000,5"), lltyp::zahl);
            int code = m.LlPrintFields();
            // A full page has not taken the row. LlPrint opens the next page and the same fields
            // are sent again without being redefined; without the repeat, one row would be lost at
            // each page change.
            while (code == llcode::seiteVoll) {
                ++neueSeiten;
                m.LlPrint();
                code = m.LlPrintFields();
            }
            EXPECT_EQ(code, llcode::ok);
        }
        return neueSeiten;
    }
    Berichtmaschine m;
    QString vorlage;
};

TEST_F(Maschine, VolleSeitenUndKlartextMitCrLf) {
    ASSERT_EQ(m.LlPrintWithBoxStart(2, vorlage, 2048, 2, nullptr, QStringLiteral("Box")), 0);
    m.LlPrintSetOptionString(2, QStringLiteral("TTY"));
    m.LlXSetParameter(1, "TTY", "Export.File", "liste.prn");
    m.LlXSetParameter(1, "TTY", "Export.Path", pfad("Exporte"));
    m.LlXSetParameter(1, "TTY", "TTY.Destination", "FILE:");
    m.LlDefineVariableExt(QStringLiteral("Firma"), QStringLiteral("Hof Ölmühle ÖHR Ü"),
                          lltyp::text);
    m.LlPrint();
    // At that rate the rows fill 52, 52 and 16 places on three pages, which makes two page
    // changes.
    EXPECT_EQ(zeilenDrucken(120), 2); // about 52 rows a page
    EXPECT_EQ(m.LlPrintFieldsEnd(), llcode::ok);
    EXPECT_EQ(m.LlPrintEnd(0), llcode::ok);
    QFile f(pfad("Exporte/liste.prn"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // UTF-8, every letter as it is.
    const QByteArray text = f.readAll();
    // The text opens with the title and the header line, with {Firma} replaced and {Seite} showing
    // 3, the number of the last page.
    EXPECT_TRUE(text.startsWith(
        QStringLiteral("Wiegungen\r\nHof Ölmühle ÖHR Ü – Seite 3\r\n\r\n   Nr. Name   ").toUtf8()));
    // Row 2 has an empty name, and 1000,5 is rounded up to 1.001 by its format. The sum adds these
    // rounded values; adding the raw ones would give 120.060.
    EXPECT_TRUE(text.contains("\r\n     2                         1.001\r\n"));
    // The sum of the rows as printed: 120 times 1.001.
    EXPECT_TRUE(text.contains("  120.120\r\n"));
    EXPECT_FALSE(text.contains("\n\n"));
}

// Values wider than their columns: a number and a date stand whole in the text, a word takes the
// room the line leaves; on the page the number is narrowed into its box.
TEST_F(Maschine, ZahlenUndDatenStehenGanz) {
    Berichtvorlage schmal = liste();
    schmal.tabellen[0].spalten = {
        {QStringLiteral("Nr."), QStringLiteral("nummer"), 300, QStringLiteral("0"), false},
        {QStringLiteral("Datum"), QStringLiteral("datum"), 600, QStringLiteral("Datum"), false},
        {QStringLiteral("Name"), QStringLiteral("name"), 600, {}, false},
        {QStringLiteral("kg"), QStringLiteral("netto"), 1000, QStringLiteral("#,##0"), true}};
    ASSERT_TRUE(schmal.speichern(vorlage));
    // The same row goes first to the text file and then to the preview. The preview run comes
    // last, as its pages are examined after the loop.
    for (const QString& ziel : {QStringLiteral("TTY"), QStringLiteral("PRV")}) {
        ASSERT_EQ(m.LlPrintWithBoxStart(2, vorlage, 2048, 2, nullptr, QStringLiteral("Box")), 0);
        m.LlPrintSetOptionString(2, ziel);
        m.LlXSetParameter(1, "TTY", "Export.File", "schmal.prn");
        m.LlXSetParameter(1, "TTY", "Export.Path", pfad("Exporte"));
        m.LlXSetParameter(1, "TTY", "TTY.Destination", "FILE:");
        m.LlPrint();
        m.LlDefineFieldExt(QStringLiteral("nummer"), QStringLiteral("1234567"), lltyp::zahl);
        m.LlDefineFieldExt(QStringLiteral("datum"), QStringLiteral("20261213"), lltyp::text);
        m.LlDefineFieldExt(QStringLiteral("name"), QStringLiteral("Traktor mit Kipper"),
                           lltyp::text);
        m.LlDefineFieldExt(QStringLiteral("netto"), QStringLiteral("1234567890"), lltyp::zahl);
        EXPECT_EQ(m.LlPrintFields(), llcode::ok);
        m.LlPrintFieldsEnd();
        EXPECT_EQ(m.LlPrintEnd(0), llcode::ok);
    }
    QFile f(pfad("Exporte/schmal.prn"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray text = f.readAll();
    // The format "Datum" turns 20261213 into 13.12.2026, and no value is cut although each is
    // wider than its column.
    EXPECT_TRUE(text.contains("\r\n1234567 13.12.2026 Traktor mit Kipper 1.234.567.890\r\n"))
        << text.toStdString();

    const Seitenfolge* seiten = m.vorschau(vorlage);
    ASSERT_TRUE(seiten);
    QStringList zahlen;
    for (const Seitenelement& e : seiten->seite(0)) {
        // With a single row the sum equals the row's net weight, so that text is met twice on the
        // page.
        if (e.text == QLatin1String("1.234.567.890") || e.text == QLatin1String("13.12.2026")) {
            EXPECT_TRUE(Seitenfolge::ganzSichtbar(e)) << e.text.toStdString();
            EXPECT_LT(e.dehnung, 1);
            zahlen << e.text;
        }
    }
    // The count keeps the loop from passing without having checked anything.
    EXPECT_EQ(zahlen.size(), 3) << "the date, the net weight and its sum";
}

// How a text wider than its box is set: a number narrowed as far as it reads, beyond that "#"
// signs; a word narrowed a little, then shortened with "…".
TEST(Einpassen, ZahlenWerdenSchmalerWoerterGekuerzt) {
    const QString text = QStringLiteral("1.234.567");
    // The boxes are shares of the measured width, so the cases don't rest on fixed font
    // measurements.
    const double breite = Seitenfolge::textbreite(text, 10, false);
    // Each case gives the box and the way of fitting, then the expected stretch, whether the text
    // shows whole, and whether it became "#" signs or was shortened. A word is narrowed down to
    // 0.7 and no further: at 0.9 that is enough, at 0.6 it is also shortened. A number still fits
    // at 0.7 and is replaced at 0.3, at full stretch again; its exact limit in between is not
    // fixed here. With "nein" the text stays as it is and sticks out.
    const struct {
        double box; // the box's share of the text's width
        Einpassen art;
        double dehnung;
        bool ganz;
        bool raute;
        bool gekuerzt;
    } faelle[] = {{1.2, Einpassen::ganz, 1, true, false, false},
                  {0.7, Einpassen::ganz, 0.7, true, false, false},
                  {0.3, Einpassen::ganz, 1, true, true, false},
                  {0.6, Einpassen::woerter, 0.7, true, false, true},
                  {0.2, Einpassen::woerter, 0.7, true, false, true},
                  {0.9, Einpassen::woerter, 0.9, true, false, false},
                  {0.9, Einpassen::nein, 1, false, false, false}};
    for (const auto& f : faelle) {
        Seitenelement e{QRect(0, 0, int(breite * f.box), 300), text};
        Seitenfolge::einpassen(e, f.art);
        // The box width is cut to a whole number, so the stretch can differ slightly from the
        // share.
        EXPECT_NEAR(e.dehnung, f.dehnung, 0.01) << f.box << " " << int(f.art);
        EXPECT_EQ(Seitenfolge::ganzSichtbar(e), f.ganz) << f.box << " " << int(f.art);
        EXPECT_EQ(e.text.startsWith(u'#'), f.raute) << f.box << " " << int(f.art);
        EXPECT_EQ(e.text.endsWith(QChar(0x2026)), f.gekuerzt) << f.box << " " << int(f.art);
        if (f.gekuerzt) {
            // Without its final "…" the shortened text must be the beginning of the original.
            EXPECT_TRUE(text.startsWith(e.text.chopped(1))) << e.text.toStdString();
        }
    }
}

TEST_F(Maschine, AbbruchUndFehlendeVorlage) {
    EXPECT_EQ(m.LlPrintWithBoxStart(2, pfad("fehlt.lst"), 2048, 2, nullptr, {}),
              Berichtmaschine::fehlerVorlage);
    // Started with 256 instead of 2048, the print reports PRN as its target without one being set.
    ASSERT_EQ(m.LlPrintWithBoxStart(2, vorlage, 256, 2, nullptr, {}), 0);
    EXPECT_EQ(m.LlPrintGetOptionString(2), QStringLiteral("PRN"));
    m.LlPrint();
    zeilenDrucken(1);
    // The abort comes after a row was printed. From then on both the next row and the end of the
    // print answer with abgebrochen.
    m.abbrechen();
    EXPECT_EQ(m.LlPrintFields(), llcode::abgebrochen);
    EXPECT_EQ(m.LlPrintEnd(0), llcode::abgebrochen);
}

TEST_F(Maschine, DerDialogWaehltZielUndDrucker) {
    ASSERT_EQ(m.LlPrintWithBoxStart(2, vorlage, 2048, 2, nullptr, {}), 0);
    // The handler answers the dialog in the user's place; the engine must pass its rejection on as
    // abgebrochen.
    meldung::setModalHandler([](QDialog*) { return int(QDialog::Rejected); });
    EXPECT_EQ(m.LlPrintOptionsDialog(nullptr, QStringLiteral("Choose printing options")),
              llcode::abgebrochen);
    // The print was started before the dialog, so it is ended even though the dialog was
    // cancelled.
    m.LlPrintEnd(0);
}

} // namespace
