/*
 * Prints weighing tickets and compares the page row by row, then checks that unsuitable selections
 * end in a message instead of a page. The tests store weighings, pass their keys to
 * berechnenwiegeschein and read the recorded texts by height through zeile. One weighing needs
 * vehicle tares to reach a net weight, while two or four weighings are set against each other
 * without tares. The rejected selections run as a parameterized test on the same fixture, with
 * first argument 0 instead of 1, so they must be turned down before a window opens.
 */
#include "printouts/druckfixture.h"

#include "frame/globale.h"
#include "frame/texte.h"
#include "platform/datenbank.h"
#include "printouts/druckausgabe.h"
#include "printouts/wiegescheindruck.h"
#include "widgets/meldungen.h"

#include <gtest/gtest.h>

namespace wiegescheindruck_test {

namespace {

QString text(const char* control, const char* schluessel) {
    return textladen(QStringLiteral("haupt"), QString::fromLatin1(control),
                     QString::fromLatin1(schluessel));
}

class Wiegescheindruck : public Drucktest {
protected:
    int fahrzeug(int nummer, const char* name, const char* kennzeichen) {
        db::ausfuehren(mdb(),
                       QStringLiteral("insert into Fahrzeuge (nummer, bezeichnung, kennzeichen) "
                                      "values (?, ?, ?)"),
                       {nummer, QString::fromUtf8(name), QString::fromUtf8(kennzeichen)});
        // The highest key belongs to the row just inserted, as long as keys are handed out in
        // ascending order.
        return wert(QStringLiteral("select max(Lnummer) from Fahrzeuge")).toInt();
    }
    // A weighing without vehicles.
    int brutto(int nummer, int gewicht, int richtung = 0, int leergewicht = 0) {
        // The vehicle names are set explicitly so that no vehicle lines print: the first two are
        // empty and the third holds the text of an unassigned slot. Tests that expect the weights
        // table at 150 depend on this.
        return wiegungAnlegen(nummer,
                              {{QStringLiteral("Gesamtgewicht"), gewicht},
                               {QStringLiteral("Richtung"), richtung},
                               {QStringLiteral("leergewichtverwenden"), leergewicht},
                               {QStringLiteral("fahrzeug1bezeichnung"), ""},
                               {QStringLiteral("fahrzeug2bezeichnung"), ""},
                               {QStringLiteral("fahrzeug3bezeichnung"), "nicht zugeordnet"}});
    }
    // The texts on a line of the page, left to right.
    QStringList zeile(double y) const {
        QList<Eintrag> e = eintraege();
        // Entries are recorded in drawing order, which need not be the order across the page, so
        // they are sorted by x before they are compared.
        std::sort(e.begin(), e.end(), [](auto& a, auto& b) { return a.x < b.x; });
        QStringList texte;
        for (const Eintrag& i : e)
            if (qAbs(i.y - y) < 0.05) texte << i.text;
        return texte;
    }
};

// One weighing with two vehicles' tares, the third slot unassigned: the page of the worked
// example, line by line.
TEST_F(Wiegescheindruck, EinzelneWiegungMitFahrzeugleergewichten) {
    const int schlepper = fahrzeug(1, "Schlepper", "AB-C 12");
    const int haenger = fahrzeug(2, "Hänger", "AB-D 34");
    const int w = wiegungAnlegen(17, {{QStringLiteral("Gesamtgewicht"), 18340},
                                      {QStringLiteral("zeit"), "143005"},
                                      {QStringLiteral("leergewichtverwenden"), 1},
                                      {QStringLiteral("Fahrzeug1"), schlepper},
                                      {QStringLiteral("Fahrzeug2"), haenger},
                                      {QStringLiteral("fahrzeug1bezeichnung"), "Schlepper"},
                                      {QStringLiteral("fahrzeug2bezeichnung"), "Hänger"},
                                      {QStringLiteral("fahrzeug3bezeichnung"), "nicht zugeordnet"},
                                      {QStringLiteral("fahrzeug1leergewicht"), 7200},
                                      {QStringLiteral("fahrzeug2leergewicht"), 2140},
                                      {QStringLiteral("FTM"), 35.5}});
    berechnenwiegeschein(1, {w});

    // Name and licence plate are joined by a blank and end in a tab. The tab belongs to the
    // recorded text and has to be in the expected string.
    EXPECT_EQ(zeile(127), QStringList({text("wiegeschein", "7"), "Schlepper AB-C 12\t"}));
    EXPECT_EQ(zeile(132), QStringList({"Hänger AB-D 34\t"}));
    // The time 143005 is printed without its seconds, and the year has two digits here, unlike in
    // the protocol.
    EXPECT_EQ(zeile(160),
              QStringList({text("wiegeschein", "9"), "17", "08.04.16", "14:30", "18.340"}));
    EXPECT_EQ(zeile(168).last(), QStringLiteral("7.200"));
    EXPECT_EQ(zeile(175).last(), QStringLiteral("2.140"));
    EXPECT_EQ(zeile(184), QStringList({text("wiegeschein", "12"), "9.000"}));
    // The net weight is 18340 - 7200 - 2140 = 9000, and 35.5 percent of it is 3195.
    EXPECT_EQ(zeile(193), QStringList({text("wiegeschein", "13"), "35,50 %", "3.195"}));
    EXPECT_EQ(zeile(250), QStringList({"Quolva-Dazuzorevazor, " + text("protokoll", "22")}));
    // The first number of each pair is a height: 182 and 191 enclose the net weight at 184, 191
    // and 200 the row at 193. The comparison covers the whole list, so an additional line or a
    // changed order fails too.
    const QList<std::pair<double, double>> erwartet{{94, 0.3},  {147, 0.3}, {158, 0.3},
                                                    {182, 0.3}, {191, 0.5}, {200, 0.5}};
    EXPECT_EQ(linien(), erwartet);
    EXPECT_TRUE(dateiLesen(QStringLiteral("Exporte/Wiegeschein_17.pdf")).startsWith("%PDF"));
}

// The address, field and vehicle of the weighing have been deleted since: the ticket prints
// the names the weighing row holds, without the deleted rows' details.
TEST_F(Wiegescheindruck, GeloeschteStammzeilenDruckenDenTextDerWiegung) {
    // The keys 991 to 993 match no row in the master tables, while the names and the tare are
    // stored in the weighing itself.
    const int w = wiegungAnlegen(17, {{QStringLiteral("Gesamtgewicht"), 18340},
                                      {QStringLiteral("leergewichtverwenden"), 1},
                                      {QStringLiteral("adresse"), 991},
                                      {QStringLiteral("adressebezeichnung"), "Hof Berger"},
                                      {QStringLiteral("schlag"), 992},
                                      {QStringLiteral("schlagbezeichnung"), "Langer Acker"},
                                      {QStringLiteral("Fahrzeug1"), 993},
                                      {QStringLiteral("fahrzeug1bezeichnung"), "Schlepper"},
                                      {QStringLiteral("fahrzeug1leergewicht"), 7200}});
    berechnenwiegeschein(1, {w});
    EXPECT_TRUE(meldung::aufgezeichnet().isEmpty());
    EXPECT_EQ(zeile(106), QStringList({text("protokoll", "18"), "Hof Berger"}));
    EXPECT_EQ(zeile(113), QStringList({text("protokoll", "19"), "Langer Acker"}));
    // The licence plate is found only in the vehicle's own row, so just the name and the closing
    // tab remain.
    EXPECT_EQ(zeile(127), QStringList({text("wiegeschein", "7"), "Schlepper\t"}));
    EXPECT_TRUE(dateiLesen(QStringLiteral("Exporte/Wiegeschein_17.pdf")).startsWith("%PDF"));
}

TEST_F(Wiegescheindruck, ZweiWiegungenSchwerereZuerst) {
    const int schwer = brutto(1, 12340);
    const int leicht = brutto(2, 4560);
    // The order of selection must not matter: either way the heavier weighing stands at 150 and
    // the net weight is 12340 - 4560 = 7780.
    for (const QList<qint32>& wahl :
         {QList<qint32>{schwer, leicht}, QList<qint32>{leicht, schwer}}) {
        berechnenwiegeschein(1, wahl);
        EXPECT_EQ(zeile(150).last(), QStringLiteral("12.340"));
        EXPECT_EQ(zeile(158),
                  QStringList({text("wiegeschein", "11"), "2", "08.04.16", "14:30", "4.560"}));
        EXPECT_EQ(zeile(168).last(), QStringLiteral("7.780"));
    }
}

TEST_F(Wiegescheindruck, VierWiegungenSchwerereRichtungWirdAddiert) {
    // Direction 0 adds up to 58000 and direction 1 to 23000, so the ticket adds weighings 2 and 4,
    // subtracts 1 and 3, and arrives at 35000.
    const QList<qint32> wahl{brutto(1, 12000, 1), brutto(2, 30000, 0), brutto(3, 11000, 1),
                             brutto(4, 28000, 0)};
    berechnenwiegeschein(1, wahl);
    // Without vehicles the weights table begins 10 mm below the vehicles label.
    EXPECT_EQ(zeile(150).last(), QStringLiteral("30.000"));
    EXPECT_EQ(zeile(158).last(), QStringLiteral("28.000"));
    // The exchange sort by direction leaves the subtracted pair in the order 3, 1.
    EXPECT_EQ(zeile(166),
              QStringList({text("wiegeschein", "11"), "3", "08.04.16", "14:30", "11.000"}));
    // value(1) gives an empty string if the row has fewer texts, so a missing row fails the
    // comparison instead of stopping the program with an index error.
    EXPECT_EQ(zeile(174).value(1), QStringLiteral("1"));
    EXPECT_EQ(zeile(184).value(1), QStringLiteral("35.000"));
}

// One rejected selection. Each entry of richtungen creates one weighing, so the length of the list
// is also the number selected; leergewicht applies to all of them. The last two fields name the
// text the message must show.
struct Ablehnung {
    const char* name;
    QList<int> richtungen;
    int leergewicht;
    const char* control;
    const char* schluessel;
};

// WithParamInterface adds the parameter to the existing fixture, so brutto stays available to the
// cases.
class Abgelehnt : public Wiegescheindruck, public testing::WithParamInterface<Ablehnung> {};

TEST_P(Abgelehnt, MeldungUndKeinFenster) {
    const Ablehnung& fall = GetParam();
    QList<qint32> wahl;
    for (int r : fall.richtungen)
        wahl << brutto(int(wahl.size()) + 1, 1000 * int(wahl.size() + 1), r, fall.leergewicht);
    // The message title is taken from this setting, so it needs a known value before the call.
    sprache.titelbedienungsfehler = QStringLiteral("Bedienungsfehler");
    berechnenwiegeschein(0, wahl); // a window would wait here for the operator
    ASSERT_EQ(meldung::aufgezeichnet().size(), 1);
    EXPECT_EQ(meldung::aufgezeichnet()[0].text, text(fall.control, fall.schluessel));
    EXPECT_EQ(meldung::aufgezeichnet()[0].titel, QStringLiteral("Bedienungsfehler"));
    // Neither a printed page nor a preview may be left behind by a rejected selection.
    EXPECT_EQ(druckstand().letzte.seitenzahl(), 0);
    EXPECT_EQ(druckstand().vorschauindex, 0);
}

// The text keys are not the return codes of KontrolleAusWiegungen: three weighings give code 3
// there but text 1 here. Four weighings fail by direction for a split of one to three as well as
// four to none. GoogleTest builds the test names from the name field, so it must be unique and
// consist of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Faelle, Abgelehnt,
    testing::Values(
        Ablehnung{"drei", {0, 0, 1}, 0, "wiegeschein", "1"},
        Ablehnung{"fuenf", {0, 0, 1, 1, 1}, 0, "wiegeschein", "1"},
        Ablehnung{"einzelnOhneLeergewicht", {0}, 0, "wiegeschein", "4"},
        Ablehnung{"paarMitLeergewicht", {0, 1}, 1, "wiegeschein", "3"},
        Ablehnung{"dreiInEinerRichtung", {0, 1, 1, 1}, 0, "AusWiegungen", "falscherichtung"},
        Ablehnung{"vierInEinerRichtung", {0, 0, 0, 0}, 0, "AusWiegungen", "falscherichtung"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

} // namespace wiegescheindruck_test
