/*
 * Checks how typed text becomes a row of a lookup list, how a row is turned back into display
 * text, and which queries fill the list. The tests write master rows through Stammzeilen, take a
 * Stammglied from picker or listenfilter, and run the queries built for it against the main or the
 * linked database. aufloesen and zeileZeigen work on an open record set and leave its cursor on
 * the row they find, which some checks rely on. The main database is searched by name and number,
 * the linked one by name and short code.
 */
#include "lookup/nachschlagen.h"
#include "platform/datenbank.h"
#include "platform/datensatzgruppe.h"
#include "platform/fehler.h"
#include "platform/werte.h"
#include "stammzeilen.h"

namespace {

class Nachschlagen : public Stammzeilen {
protected:
    // An empty datei means the main database; linked tables need their path passed in.
    Datensatzgruppe zeilen(const QString& sql, const QString& datei = {}) {
        return Datensatzgruppe(datei.isEmpty() ? mdb() : datei, sql);
    }
    // The number of the row the text resolves to among the active addresses; none if refused.
    std::optional<int> adresse(const QString& text) {
        const Stammglied glied = picker(Stammart::Adresse, false);
        Datensatzgruppe liste = zeilen(anfangsabfrage(glied));
        const std::optional<Treffer> t = aufloesen(liste, glied, text);
        if (!t) return std::nullopt;
        // The hit's tag must be the key of the row the cursor now stands on, because the number is
        // read from that row next.
        EXPECT_EQ(CLng(liste.field(QStringLiteral("lnummer"))), t->tag.toInt());
        return CLng(liste.field(QStringLiteral("nummer")));
    }
    QStringList namen(const QString& sql, const QString& spalte, const QString& datei = {}) {
        QStringList ergebnis;
        for (Datensatzgruppe z = zeilen(sql, datei); !z.eof(); z.moveNext())
            ergebnis << CStr(z.field(spalte));
        return ergebnis;
    }
};

TEST_F(Nachschlagen, StandaloneTextsResolveByNameThenByTheirFirstThreeCharacters) {
    for (const auto& [nummer, name] :
         {std::pair{1, "Eins"}, {5, "Müller"}, {7, "Hofgut"}, {12, "Acker"}, {123, "Wiese"}})
        stammzeile(QStringLiteral("Adressen"), nummer, QString::fromUtf8(name));
    // Number 9 is inactive and so not in the list: neither "9" nor "Inaktiv" may find it below.
    stammzeile(QStringLiteral("Adressen"), 9, QStringLiteral("Inaktiv"), 0);
    const struct {
        const char* text;
        // The name is compared without outer blanks but with its case. Failing that, the first
        // three characters are read as a number, with leading blanks counted: "1234" gives 123, "
        // 12" gives 1, " 12" gives 12, and "0007" gives 0, which is not listed. "1E5" must not end
        // up at address 1, and "9E9", too large for an int, must find nothing instead of failing.
        // The lone apostrophe must not break the search.
        std::optional<int> nummer;
    } faelle[] = {{"  7 Hofgut", 7}, {"1234", 123}, {"12b", 12},     {"0007", {}},
                  {"  12", 1},       {" 12", 12},   {"müller", {}},  {"Müller", 5},
                  {" Müller  ", 5},  {"", {}},      {"1E5", {}},     {"9E9", {}},
                  {"Hof", {}},       {"9", {}},     {"Inaktiv", {}}, {"'", {}}};
    for (const auto& fall : faelle)
        EXPECT_EQ(adresse(QString::fromUtf8(fall.text)), fall.nummer) << fall.text;
}

TEST_F(Nachschlagen, ANameBeatsANumberAndNullNamesNeverCapture) {
    stammzeile(QStringLiteral("Adressen"), 12, QStringLiteral("Acker"));
    // Address 40 is named "12", so the text fits this name and the number of the address above;
    // the name wins.
    stammzeile(QStringLiteral("Adressen"), 40, QStringLiteral("12"));
    // This nameless row precedes Hofgut, so a comparison that took Null for a match would stop
    // here. An empty text must not find it either.
    stammzeile(QStringLiteral("Adressen"), 2, QVariant());
    stammzeile(QStringLiteral("Adressen"), 3, QStringLiteral("Hofgut"));
    EXPECT_EQ(adresse(QStringLiteral("12")), 40);
    EXPECT_EQ(adresse(QStringLiteral("Hofgut")), 3);
    EXPECT_EQ(adresse(QString()), std::nullopt);

    // A row found by its number whose name is Null is taken, and the text stays as typed.
    const Stammglied glied = picker(Stammart::Adresse, false);
    Datensatzgruppe liste = zeilen(anfangsabfrage(glied));
    const std::optional<Treffer> t = aufloesen(liste, glied, QStringLiteral("2"));
    ASSERT_TRUE(t);
    // An absent text tells the caller to leave the entry alone, which differs from replacing it
    // with an empty one.
    EXPECT_FALSE(t->text);
}

TEST_F(Nachschlagen, AnEmptyTextResolvesToAListedNumberZero) {
    // The new database already has a vehicle numbered 0; making it active puts it into the
    // picker's list. An empty text counts as number 0, so it now finds this row, whereas the
    // addresses above list no such number.
    db::ausfuehren(mdb(), QStringLiteral("update Fahrzeuge set Aktiv = 1, bezeichnung = 'ohne' "
                                         "where nummer = 0"));
    const Stammglied glied = picker(Stammart::Fahrzeug, false);
    Datensatzgruppe liste = zeilen(anfangsabfrage(glied));
    const std::optional<Treffer> t = aufloesen(liste, glied, QString());
    ASSERT_TRUE(t);
    EXPECT_EQ(t->text, QStringLiteral("  0 ohne"));
}

TEST_F(Nachschlagen, LinkedPickersResolveByShortCodeAndShowIt) {
    const QString datei = verknuepfteDatenbank();
    kunde(QStringLiteral("AB"), QStringLiteral("Hofgut GbR"));
    // The blanks around the code are deliberate: "MU" must still find the row, and the display
    // text must show the code trimmed.
    kunde(QStringLiteral(" MU "), QStringLiteral("Hofgut Nord"));
    const Stammglied glied = picker(Stammart::Adresse, true);
    // No value comes back both for no hit and for a hit without text.
    const auto aufgeloest = [&](const QString& text) -> std::optional<QString> {
        Datensatzgruppe liste = zeilen(anfangsabfrage(glied), datei);
        const std::optional<Treffer> t = aufloesen(liste, glied, text);
        if (!t) return std::nullopt;
        return t->text;
    };
    // "AB Hofgut" is no complete name, so the leading short code decides, and the full name
    // replaces what was typed. Unlike the type-ahead, this comparison minds the case: "ab" finds
    // nothing.
    EXPECT_EQ(aufgeloest(QStringLiteral("AB Hofgut")), QStringLiteral("AB Hofgut GbR"));
    EXPECT_EQ(aufgeloest(QStringLiteral("Hofgut Nord")), QStringLiteral("MU Hofgut Nord"));
    EXPECT_EQ(aufgeloest(QStringLiteral("MU")), QStringLiteral("MU Hofgut Nord"));
    EXPECT_EQ(aufgeloest(QStringLiteral("ab")), std::nullopt);
    EXPECT_EQ(aufgeloest(QStringLiteral("  ")), std::nullopt);
}

TEST_F(Nachschlagen, DisplayTexts) {
    // The number is set right-aligned in three places, followed by a blank and the trimmed name.
    // Longer numbers keep their last three digits, so 1234 shows as 234, and a Null number with a
    // Null name leaves four blanks.
    EXPECT_EQ(nummerntext(7, QStringLiteral("Traktor")), QStringLiteral("  7 Traktor"));
    EXPECT_EQ(nummerntext(123, QStringLiteral("Traktor")), QStringLiteral("123 Traktor"));
    EXPECT_EQ(nummerntext(1234, QStringLiteral("Traktor")), QStringLiteral("234 Traktor"));
    EXPECT_EQ(nummerntext(-1, QStringLiteral("alle")), QStringLiteral(" -1 alle"));
    EXPECT_EQ(nummerntext(5, QStringLiteral("  Hänger ")), QStringLiteral("  5 Hänger"));
    EXPECT_EQ(nummerntext(QVariant(), QVariant()), QStringLiteral("    "));

    const int alle =
        CLng(wert(QStringLiteral("select lnummer from Zuordnungen where nummer = -1")));
    const Stammglied filter = listenfilter(Stammart::Zuordnung);
    Datensatzgruppe liste = zeilen(anfangsabfrage(filter));
    // The list filter shows the name alone, while the picker below puts the number before the same
    // row's name.
    EXPECT_EQ(zeileZeigen(liste, filter, alle), QStringLiteral("alle"));
    const Stammglied glied = picker(Stammart::Zuordnung, false);
    // Reading the whole table makes sure the row numbered -1 is present, whatever the picker's own
    // query lists.
    Datensatzgruppe alleZeilen =
        zeilen(QStringLiteral("select * from Zuordnungen order by nummer"));
    EXPECT_EQ(zeileZeigen(alleZeilen, glied, alle), QStringLiteral(" -1 alle"));

    const int traktor = stammzeile(QStringLiteral("Fahrzeuge"), 7, QStringLiteral("Traktor"));
    const Stammglied fahrzeug = picker(Stammart::Fahrzeug, false);
    Datensatzgruppe fahrzeuge = zeilen(anfangsabfrage(fahrzeug));
    EXPECT_EQ(zeileZeigen(fahrzeuge, fahrzeug, traktor), QStringLiteral("  7 Traktor"));
    EXPECT_EQ(CLng(fahrzeuge.field(QStringLiteral("lnummer"))), traktor);
    // A key that is not in the list gives no text, and so does an empty list.
    EXPECT_EQ(zeileZeigen(fahrzeuge, fahrzeug, traktor + 100), std::nullopt);
    Datensatzgruppe leer = zeilen(QStringLiteral("select * from Fahrzeuge where 0"));
    EXPECT_EQ(zeileZeigen(leer, fahrzeug, traktor), std::nullopt);
}

TEST_F(Nachschlagen, TypeAheadChoosesTheListFieldByTheFirstCharacter) {
    const Stammglied glied = picker(Stammart::Adresse, false);
    EXPECT_EQ(listenfeld(glied, QStringLiteral("1"), QStringLiteral("Name")),
              QStringLiteral("Nummer"));
    EXPECT_EQ(listenfeld(glied, QStringLiteral("H"), QStringLiteral("Nummer")),
              QStringLiteral("Name"));
    // The blank counts as the first character, so the digit behind it does not select the number.
    EXPECT_EQ(listenfeld(glied, QStringLiteral(" 5"), QStringLiteral("Nummer")),
              QStringLiteral("Name"));
    // With a second letter typed, the field in hand stays, even though a lone letter would have
    // switched to the name.
    EXPECT_EQ(listenfeld(glied, QStringLiteral("Ho"), QStringLiteral("Nummer")),
              QStringLiteral("Nummer"));
    // There is no type-ahead query for numbers, but there is one for the short codes of the linked
    // database.
    EXPECT_EQ(tippabfrage(glied, QStringLiteral("Nummer"), QStringLiteral("1")), std::nullopt);
    const Stammglied linked = picker(Stammart::Adresse, true);
    EXPECT_EQ(listenfeld(linked, QStringLiteral("1"), {}), QStringLiteral("Kürzel"));
    EXPECT_TRUE(tippabfrage(linked, QStringLiteral("Kürzel"), QStringLiteral("1")));
}

TEST_F(Nachschlagen, TypeAheadListsTheNamesBeginningWithTheTextTakenLiterally) {
    // The names come in pairs that a wildcard would confuse: "50%" must not list "500 Stück",
    // "a_b" must not list "axb", "[x" must find "[x]", and "H*" must not list "Hofgut".
    for (const char* name : {"Hofgut", "hinten", "Acker", "O'Brien", "O'Neill", "50% Anteil",
                             "500 Stück", "a_b", "axb", "[x]", "x", "H*"})
        stammzeile(QStringLiteral("Artikel"), QVariant(), QString::fromUtf8(name));
    stammzeile(QStringLiteral("Artikel"), QVariant(), QStringLiteral("Halt"), 0);
    const Stammglied glied = picker(Stammart::Artikel, false);
    const struct {
        const char* text;
        QStringList namen;
    } faelle[] = {{"H", {"Hofgut", "hinten", "H*"}},
                  {" O'B ", {"O'Brien"}},
                  {"50%", {"50% Anteil"}},
                  {"a_b", {"a_b"}},
                  {"[x", {"[x]"}},
                  {"H*", {"H*"}}};
    for (const auto& fall : faelle) {
        const std::optional<QString> sql =
            tippabfrage(glied, QStringLiteral("Bezeichnung"), QString::fromUtf8(fall.text));
        ASSERT_TRUE(sql);
        QStringList erhalten = namen(*sql, QStringLiteral("bezeichnung"));
        QStringList erwartet = fall.namen;
        // Only the set of names matters here, so both sides are sorted before they are compared.
        erhalten.sort();
        erwartet.sort();
        EXPECT_EQ(erhalten, erwartet) << fall.text;
    }
}

TEST_F(Nachschlagen, LinkedTypeAheadOffersDefaultCustomersButNotDefaultArticles) {
    const QString datei = verknuepfteDatenbank();
    // A row with aktiv -1 is offered for customers but not for articles; 0 is left out of both.
    kunde(QStringLiteral("AB"), QStringLiteral("Hof Vorgabe"), -1);
    kunde(QStringLiteral("AC"), QStringLiteral("Hof Aktiv"));
    kunde(QStringLiteral("AD"), QStringLiteral("Hof Alt"), 0);
    verknuepfterArtikel(QStringLiteral("W1"), QStringLiteral("Weizen Vorgabe"), -1);
    verknuepfterArtikel(QStringLiteral("W2"), QStringLiteral("Weizen"));
    const Stammglied kunden = picker(Stammart::Adresse, true);
    // The rows were inserted the other way round, so this also checks that the query sorts by
    // name.
    EXPECT_EQ(namen(*tippabfrage(kunden, QStringLiteral("Namenszeile"), QStringLiteral("Hof")),
                    QStringLiteral("Namenszeile"), datei),
              (QStringList{"Hof Aktiv", "Hof Vorgabe"}));
    EXPECT_EQ(namen(*tippabfrage(kunden, QStringLiteral("Kürzel"), QStringLiteral("a")),
                    QStringLiteral("Kürzel"), datei),
              (QStringList{"AB", "AC"}));
    const Stammglied artikel = picker(Stammart::Artikel, true);
    EXPECT_EQ(namen(*tippabfrage(artikel, QStringLiteral("Bezeichnung"), QStringLiteral("W")),
                    QStringLiteral("bezeichnung"), datei),
              (QStringList{"Weizen"}));
}

TEST_F(Nachschlagen, EntryQueriesListTheActiveRowsAndTheChosenOne) {
    const int alt = stammzeile(QStringLiteral("Schläge"), 4, QStringLiteral("Alt"), 0);
    stammzeile(QStringLiteral("Schläge"), 5, QStringLiteral("Neu"));
    stammzeile(QStringLiteral("Schläge"), 6, QStringLiteral("Anders"), 0);
    const Stammglied glied = picker(Stammart::Schlag, false);
    // With no row chosen there is no query to run.
    EXPECT_EQ(eintrittsabfrage(glied, QString()), std::nullopt);
    // The chosen row is listed although it is inactive; "Anders", inactive and not chosen, is not.
    EXPECT_EQ(namen(*eintrittsabfrage(glied, QString::number(alt)), QStringLiteral("bezeichnung")),
              (QStringList{"Alt", "Neu"}));
    // A list filter does not add the chosen inactive row, but it does list the two special
    // entries.
    EXPECT_EQ(namen(*eintrittsabfrage(listenfilter(Stammart::Schlag), QString::number(alt)),
                    QStringLiteral("bezeichnung")),
              (QStringList{"alle", "nicht zugeordnet", "Neu"}));
}

} // namespace
