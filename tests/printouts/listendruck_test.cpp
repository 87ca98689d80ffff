/*
 * Exercises the list printout both as drawn pages and as a workbook. Weighings are put into the
 * test database, berechnenliste() or listenmappe() runs over a query on them, and the result is
 * read back as texts at fixed heights, as cells or as a file on disk. The first argument of
 * berechnenliste() picks the way out: 1 fills the page model in druckstand().letzte, 2 writes an
 * .xlsx under Exporte and hands it to the program starter. The clock, the starter and the recorded
 * messages are shared state, so clock and starter have to be set before the call that uses them.
 */
#include "printouts/druckfixture.h"

#include "frame/globale.h"
#include "frame/texte.h"
#include "platform/programmstart.h"
#include "platform/uhr.h"
#include "printouts/druckausgabe.h"
#include "printouts/listendruck.h"
#include "widgets/meldungen.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace listendruck_test {

namespace {

// Expected wording is looked up by key in the same text store, so the tests pin which text appears
// where and not how it is phrased.
QString text(const char* schluessel) {
    return textladen(QStringLiteral("haupt"), QStringLiteral("liste"),
                     QString::fromLatin1(schluessel));
}

class Listendruck : public Drucktest {
protected:
    // The weights of a weighing as the program stores them: without tare the net is 0.
    static QVariantMap gewichte(int brutto, int tara, int richtung) {
        // A tare of 10000 under a gross of 30000 nets 20000, but 8000 with tare 0 nets 0 and not
        // 8000. The sums expected below depend on that.
        return {{QStringLiteral("Gesamtgewicht"), brutto},
                {QStringLiteral("leergewicht"), tara},
                {QStringLiteral("Nettogewicht"), tara == 0 ? 0 : brutto - tara},
                {QStringLiteral("Richtung"), richtung}};
    }
    // The order by nummer ties each weighing to a row, and the tests find rows by their height on
    // the page.
    void drucken() { berechnenliste(1, QStringLiteral("select * from Wiegungen order by nummer")); }
    // The texts drawn at y on a page, left to right.
    QStringList zeile(int seite, double y) const {
        QList<Eintrag> e = eintraege(seite);
        // Sorting by x lets a test address columns as value(0), value(4) or last(), whatever order
        // the page was drawn in.
        std::sort(e.begin(), e.end(), [](auto& a, auto& b) { return a.x < b.x; });
        QStringList texte;
        // Rows lie 4.5 apart, so a tolerance of 0.05 absorbs rounding without catching a
        // neighbouring row.
        for (const Eintrag& i : e)
            if (qAbs(i.y - y) < 0.05) texte << i.text;
        return texte;
    }
};

// A page holds 35 rows: the 35th ends below the break line, so 70 rows fill two pages and the
// sums stand under the column heads of a third.
TEST_F(Listendruck, SiebzigZeilenGebenDreiSeiten) {
    for (int i = 1; i <= 70; ++i)
        wiegungAnlegen(i, gewichte(1000, 200, 0));
    drucken();
    const Seitenmodell& seiten = druckstand().letzte;
    // An assertion that stops the test, because page index 2 is read below.
    ASSERT_EQ(seiten.seitenzahl(), 3);
    EXPECT_TRUE(seiten.quer());
    EXPECT_TRUE(zeile(0, 6.5).contains(QStringLiteral("1\t")));
    // Row n stands at 6.5 + (n - 1) * 4.5, which puts the 35th at 159.5. The tab is part of the
    // drawn text and has to be in the expected string.
    EXPECT_TRUE(zeile(0, 6.5 + 34 * 4.5).contains(QStringLiteral("35\t")));
    EXPECT_TRUE(zeile(1, 6.5).contains(QStringLiteral("36\t")));
    // 70 weighings of 1000 - 200 = 800 give 56.000.
    EXPECT_EQ(zeile(2, 6.5), QStringList({text("21"), "56.000\t"}));
    // Every page carries the header with its page number.
    EXPECT_EQ(zeile(2, -10).last(),
              textladen("haupt", "Allgemein", "Seite") + QStringLiteral(" 3"));
}

// Three weighings fill the rows at 6.5, 11 and 15.5, so the four sum lines follow at 20, 24.5, 29
// and 33.5.
TEST_F(Listendruck, SummenJeRichtungDieGroessereZuerst) {
    einstellungen.richtunglinks = 0;
    const std::tuple<int, int, int> zeilen[] = {{12340, 4560, 0}, {30000, 10000, 1}, {8000, 0, 1}};
    int nummer = 0;
    for (const auto& [brutto, tara, richtung] : zeilen)
        wiegungAnlegen(++nummer, gewichte(brutto, tara, richtung));
    drucken();
    // Direction 0 is the entry; the weighing without tare nets 0.
    EXPECT_EQ(zeile(0, 6.5).value(0), text("19") + u'\t');
    EXPECT_EQ(zeile(0, 6.5).value(4), QStringLiteral("7.780\t"));
    // The last text of the row is the tare, and unlike the columns before it, it carries no tab.
    EXPECT_EQ(zeile(0, 6.5).last(), QStringLiteral("4.560"));
    EXPECT_EQ(zeile(0, 15.5).value(0), text("20") + u'\t');
    EXPECT_EQ(zeile(0, 15.5).value(4), QStringLiteral("0\t"));
    // 7.780 + 20.000 + 0, with the weighing without tare adding nothing.
    EXPECT_EQ(zeile(0, 20), QStringList({text("21"), "27.780\t"}));
    // Direction 1 comes first because its 20.000 exceeds the 7.780 of direction 0. Swapping the
    // weights would swap this line with the next.
    EXPECT_EQ(zeile(0, 24.5), QStringList({text("23"), "20.000\t", text("24"), "10.000"}));
    EXPECT_EQ(zeile(0, 29), QStringList({text("22"), "7.780\t", text("24"), "4.560"}));
    // The difference of the two directions, 20.000 - 7.780.
    EXPECT_EQ(zeile(0, 33.5), QStringList({text("25"), "12.220\t"}));
}

TEST_F(Listendruck, LeereListeGibtEineLeereSeite) {
    drucken();
    EXPECT_EQ(druckstand().letzte.seitenzahl(), 1);
    // Only the page view's header: no column heads, rows or sums.
    for (const Eintrag& e : eintraege())
        EXPECT_DOUBLE_EQ(e.y, -10) << e.text.toStdString();
    EXPECT_TRUE(linien().isEmpty());
}

class Listenmappe : public Listendruck {
protected:
    // The same three weighings as in the page test, so workbook and paper must arrive at the same
    // sums.
    void beispiel() {
        einstellungen.richtunglinks = 0;
        const std::tuple<int, int, int> zeilen[] = {
            {12340, 4560, 0}, {30000, 10000, 1}, {8000, 0, 1}};
        int nummer = 0;
        for (const auto& [brutto, tara, richtung] : zeilen) {
            QVariantMap werte = gewichte(brutto, tara, richtung);
            // The blanks around the remark are deliberate: the cell is expected to hold it
            // trimmed.
            werte.insert(QStringLiteral("Anmerkung"), " nass ");
            wiegungAnlegen(++nummer, werte);
        }
    }
};

TEST_F(Listenmappe, KoepfeZeilenUndSummen) {
    beispiel();
    const Arbeitsmappe mappe =
        listenmappe(QStringLiteral("select * from Wiegungen order by nummer"));
    // Cells are keyed by row and column, both from 1. Row 1 holds the heads, rows 2 to 4 the
    // weighings and rows 5 to 8 the sums.
    const auto& z = mappe.zellen();
    EXPECT_EQ(mappe.blattname(), text("1"));
    for (int spalte = 1; spalte <= 23; ++spalte) {
        // value() yields a default cell for a missing key, so an absent head shows up as an empty
        // text.
        const Arbeitsmappe::Zelle kopf = z.value({1, spalte});
        EXPECT_FALSE(kopf.wert.toString().isEmpty()) << spalte;
        EXPECT_TRUE(kopf.fett);
        EXPECT_EQ(kopf.ausrichtung, Arbeitsmappe::Ausrichtung::mitte);
    }
    EXPECT_EQ(z.value({2, 1}).wert.toString(), text("19"));
    EXPECT_EQ(z.value({2, 2}).wert, QVariant(1.0)) << "the number is a number cell";
    EXPECT_EQ(z.value({2, 3}).wert, QVariant(QDate(2016, 4, 8))) << "the date is a date cell";
    EXPECT_EQ(z.value({2, 5}).wert.toDouble(), 7780);
    EXPECT_EQ(z.value({2, 5}).zahlenformat, QStringLiteral("###,##0"));
    EXPECT_EQ(z.value({3, 21}).wert.toDouble(), 10000);
    EXPECT_FALSE(z.contains({4, 21})); // no tare, no cell
    EXPECT_EQ(z.value({4, 23}).wert.toString(), QStringLiteral("nass"));
    EXPECT_EQ(z.value({5, 1}).wert.toString(), text("21"));
    EXPECT_EQ(z.value({5, 5}).wert.toDouble(), 27780);
    // The exits lead; the entries' tare is named as such.
    EXPECT_EQ(z.value({6, 1}).wert.toString(), text("23"));
    EXPECT_EQ(z.value({6, 15}).wert.toString(), text("24"));
    EXPECT_EQ(z.value({6, 21}).wert.toDouble(), 10000);
    EXPECT_EQ(z.value({7, 1}).wert.toString(), text("22"));
    EXPECT_EQ(z.value({7, 15}).wert.toString(), text("241"));
    EXPECT_EQ(z.value({7, 21}).wert.toDouble(), 4560);
    // Exits less entries, 20000 - 7780, as in the last sum line on paper.
    EXPECT_EQ(z.value({8, 5}).wert.toDouble(), 12220);
    EXPECT_TRUE(z.value({8, 5}).fett);
    EXPECT_GE(mappe.spaltenbreite(1), text("2").size());
    EXPECT_EQ(druckstand().vorschauindex, 1) << "no window is left behind";
}

TEST_F(Listenmappe, DateiWirdGeschriebenUndGeoeffnet) {
    beispiel();
    QStringList geoeffnet;
    // Stands in for the desktop: it notes the file it was asked to open and reports success.
    setProgrammstarter([&](const QString&, const QStringList& argumente) {
        geoeffnet << argumente.last();
        return true;
    });
    // The file name is built from date and time down to the second, so the clock has to be set
    // before the list is written.
    uhr::virtuellStarten(QDateTime(QDate(2016, 4, 8), QTime(14, 30, 5)));
    berechnenliste(2, QStringLiteral("select * from Wiegungen order by nummer"));
    // The starter holds a reference to the local geoeffnet and must not outlive it.
    setProgrammstarter({});
    const QString pfad =
        datei(QStringLiteral("Exporte/") + text("1") + "_08.04.2016_14.30.05.xlsx");
    EXPECT_EQ(geoeffnet, QStringList{pfad});
    // An .xlsx is a zip archive, and those begin with PK.
    EXPECT_TRUE(dateiLesen(QDir(ordner()).relativeFilePath(pfad)).startsWith("PK"));
    EXPECT_TRUE(meldung::aufgezeichnet().isEmpty());

    // Without a desktop program for workbooks the operator learns where it lies; a folder that
    // cannot be written is named with the cause.
    setProgrammstarter([](const QString&, const QStringList&) { return false; });
    // A later time gives the second run its own name, so the file of the first run cannot satisfy
    // the check.
    uhr::virtuellStarten(QDateTime(QDate(2016, 4, 8), QTime(14, 31)));
    berechnenliste(2, QStringLiteral("select * from Wiegungen order by nummer"));
    const QString zweite =
        datei(QStringLiteral("Exporte/") + text("1") + "_08.04.2016_14.31.00.xlsx");
    EXPECT_TRUE(QFile::exists(zweite));
    ASSERT_EQ(meldung::aufgezeichnet().size(), 1);
    EXPECT_EQ(meldung::aufgezeichnet()[0].text,
              textladen("haupt", "Ausgabe", "gespeichert").arg(zweite));
    // A plain file now takes the folder's name, so the export folder cannot be created. The clock
    // is not set again, hence the same file name in the message.
    QDir(datei("Exporte")).removeRecursively();
    dateiSchreiben("Exporte", "a file where the folder belongs");
    berechnenliste(2, QStringLiteral("select * from Wiegungen order by nummer"));
    setProgrammstarter({});
    ASSERT_EQ(meldung::aufgezeichnet().size(), 2);
    // The cause is passed as an empty string and only the beginning is compared, which keeps the
    // system's own wording out of the test.
    EXPECT_TRUE(meldung::aufgezeichnet()[1].text.startsWith(
        textladen("haupt", "Ausgabe", "fehler")
            .arg(datei(QStringLiteral("Exporte/") + text("1") + "_08.04.2016_14.31.00.xlsx"),
                 QString())))
        << meldung::aufgezeichnet()[1].text.toStdString();
    EXPECT_EQ(meldung::aufgezeichnet()[1].titel, sprache.titelbedienungsfehler);
}

// A remark longer than a workbook cell holds (from an import or another program) goes in as far
// as the cell takes it, and the box and the event log say which cell was cut, not "saved".
TEST_F(Listenmappe, LangeAnmerkungWirdGekuerztUndGenannt) {
    QVariantMap werte = gewichte(12340, 4560, 0);
    werte.insert(QStringLiteral("Anmerkung"), QString(40000, u'r'));
    wiegungAnlegen(1, werte);
    setProgrammstarter([](const QString&, const QStringList&) { return false; });
    uhr::virtuellStarten(QDateTime(QDate(2016, 4, 8), QTime(14, 30, 5)));
    berechnenliste(2, QStringLiteral("select * from Wiegungen order by nummer"));
    setProgrammstarter({});
    const QString pfad =
        datei(QStringLiteral("Exporte/") + text("1") + "_08.04.2016_14.30.05.xlsx");
    const QByteArray texte = zipEintrag(pfad, QStringLiteral("xl/sharedStrings.xml"));
    // Finding a run of 32767 characters but none of 32768 shows that the cut falls exactly at the
    // limit.
    EXPECT_TRUE(texte.contains(QByteArray(32767, 'r')));
    EXPECT_FALSE(texte.contains(QByteArray(32768, 'r')));
    // W2 is column 23, the remarks, in the row of the first weighing.
    const QString hinweis =
        textladen("haupt", "Ausgabe", "gekuerzt")
            .arg(QDir::toNativeSeparators(pfad), QStringLiteral("1"), QStringLiteral("W2"));
    // The starter refuses here too, yet a single message is expected: the note about the cut takes
    // the place of the one about saving.
    ASSERT_EQ(meldung::aufgezeichnet().size(), 1);
    EXPECT_EQ(meldung::aufgezeichnet()[0].text, hinweis);
    EXPECT_TRUE(protokolltexte(datei("kelon1.dat")).contains(hinweis));
}

} // namespace

} // namespace listendruck_test
