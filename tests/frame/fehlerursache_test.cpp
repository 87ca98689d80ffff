/*
 * Checks how fehlerursache words an error for a message box in the language that
 * sprache.sprachnummer selects. An error is first made, either by provoking the lower layer
 * through gefangen or by building it by hand, and the same object is then put into words in one
 * language after another, so the wording cannot depend on the language in force when it was
 * raised. The texts come from the copied table, and the language and the program path are globals
 * that the tests set before they ask. The last test looks at one helper alone, the one that takes
 * a missing table's name from the database engine's words.
 */
#include "frame/fehlerursache.h"
#include "frame/globale.h"
#include "frame/texte.h"
#include "platform/datenbank.h"
#include "platform/datenbankdatei.h"
#include "platform/fehler.h"
#include "platform/portfehler.h"
#include "platform/sqlitefehler.h"
#include "platform/ursachen.h"
#include "support/testumgebung.h"

#include <QDir>
#include <QRegularExpression>
#include <functional>
#include <sqlite3.h>

namespace {

// The shipped text table in a program folder of its own.
class FehlerursacheTest : public KelonTest {
protected:
    // programmpfad is global, so it is set again for each test and points at the folder holding
    // that test's own files.
    void SetUp() override {
        KelonTest::SetUp();
        vorlageKopieren("texte.mdb");
        programm.programmpfad = ordner();
    }
};

// The error that `ausloesen` raises.
Fehler gefangen(const std::function<void()>& ausloesen) {
    // Only Fehler and what derives from it is caught; any other exception leaves the function and
    // fails the test by itself. The return copies a plain Fehler, so whatever a derived error adds
    // to it is cut off and the number and description have to suffice.
    try {
        ausloesen();
    } catch (const Fehler& fehler) {
        return fehler;
    }
    // ADD_FAILURE and not FAIL or ASSERT, because those return without a value and this function
    // must return one. The Fehler(0) below merely lets the caller run on in a test that has
    // already failed.
    ADD_FAILURE() << "no error raised";
    return Fehler(0);
}

} // namespace

// Every cause that the lower layer puts into an error that reaches a message box, made by the
// lower layer itself where a test can make it happen: the box says it in the user's language,
// keeps the file it names and quotes the engine's or the system's own words only after it. In
// German the box reads as the description the event log keeps.
TEST_F(FehlerursacheTest, JedeUrsacheDerUnterenSchichtInDerSpracheDesFensters) {
    // The zero-byte file feeds the copy case. fehlt.mdb and fehlt.bmp are deliberately never
    // created, as their absence is what two other cases provoke.
    dateiSchreiben("leer.mdb", "");
    // A real database with one table, so that selecting from Nirgends fails for want of the table
    // and not of the file.
    db::neueDatei(datei("da.mdb"));
    db::ausfuehren(datei("da.mdb"), "CREATE TABLE Wiegungen (Lnummer INTEGER PRIMARY KEY)");
    // The expected texts hold the path with the system's own separators, so it is converted once
    // here and used both in hand-made descriptions and in expectations.
    const QString da = QDir::toNativeSeparators(datei("da.mdb"));
    // One error with its expected sentence in three languages. A case that leaves datei empty is
    // compared as written; the missing copy source does so because its path is already joined into
    // the three texts.
    struct Fall {
        const char* name;
        Fehler fehler;
        QString deutsch, englisch, estnisch; // %1 the file named below
        QString datei = {};
    };
    // All errors are made while this array is filled, before the loop picks a language. The engine
    // cases show when its words are quoted: SQLITE_CONSTRAINT_UNIQUE and SQLITE_FULL have a text
    // of their own and drop them, while a bare SQLITE_ERROR leaves nothing better to say than the
    // quoted words.
    const Fall faelle[] = {
        {"a number's own text", Fehler(fehlernummer::keinAktuellerDatensatz),
         "Kein aktueller Datensatz.", "No current record.", "Aktiivne kirje puudub."},
        {"a duplicate key, from the engine", Fehler::ausSqlite(SQLITE_CONSTRAINT_UNIQUE, "UNIQUE"),
         "Die von Ihnen vorgenommenen Änderungen an der Tabelle konnten nicht vorgenommen werden, "
         "da der Index, Primärschlüssel oder die Beziehung mehrfach vorkommende Werte enthalten "
         "würde.",
         "The changes you requested to the table were not successful because they would create "
         "duplicate values in the index, primary key, or relationship.",
         "Tabeli muudatusi ei saanud teha, sest indeksis, primaarvõtmes või seoses tekiksid "
         "korduvad väärtused."},
        {"a full disk, from the engine", Fehler::ausSqlite(SQLITE_FULL, "database or disk is full"),
         "Nicht genügend Speicherplatz auf dem Datenträger.", "Not enough space on the disk.",
         "Andmekandjal pole piisavalt ruumi."},
        {"a full disk, from a file copy", Fehler(fehlernummer::datentraegerVoll),
         "Datenträger voll", "Disk full", "Andmekandja on täis"},
        {"a number the program defines", Fehler(4711), "Anwendungs- oder objektdefinierter Fehler",
         "Application-defined or object-defined error", "Rakenduse või objekti määratud viga"},
        {"the engine's words without a number",
         Fehler::ausSqlite(SQLITE_ERROR, "too many SQL variables"),
         "Datenbankfehler („too many SQL variables“)",
         "Database error (\"too many SQL variables\")",
         "Andmebaasi viga („too many SQL variables“)"},
        {"a table that is not there, named with its file",
         gefangen([&] { db::wert(datei("da.mdb"), "SELECT * FROM Nirgends"); }),
         "Der Datenbank '%1' fehlt die Tabelle „Nirgends“",
         "The database '%1' lacks the table \"Nirgends\"",
         "Andmebaasist '%1' puudub tabel „Nirgends“", da},
        {"a file copy's missing source",
         gefangen([&] { datenbankdatei::dateiKopieren(datei("fehlt.bmp"), datei("ziel.bmp")); }),
         QDir::toNativeSeparators(datei("fehlt.bmp")) + ": Pfad nicht gefunden",
         QDir::toNativeSeparators(datei("fehlt.bmp")) + ": Path not found",
         QDir::toNativeSeparators(datei("fehlt.bmp")) + ": Teed ei leitud"},
        {"a database file that is missing",
         gefangen([&] { db::wert(datei("fehlt.mdb"), "SELECT 1"); }), "Die Datei '%1' fehlt",
         "The file '%1' is missing", "Fail '%1' puudub",
         QDir::toNativeSeparators(datei("fehlt.mdb"))},
        {"a database file of 0 bytes, copied",
         gefangen([&] { datenbankdatei::kopieren(datei("leer.mdb"), datei("kopie.mdb")); }),
         "%1: die Datei hat 0 Bytes", "%1: the file has 0 bytes", "%1: failis on 0 baiti",
         QDir::toNativeSeparators(datei("leer.mdb"))},
        {"a file locked by another program", db::gesperrt(datei("da.mdb"), 3211),
         "Die Datei '%1' ist von einem anderen Programm gesperrt",
         "The file '%1' is locked by another program",
         "Fail '%1' on teise programmi poolt lukustatud", da},
        {"a damaged index, found by the judge",
         Fehler(fehlernummer::unbekanntesFormat, da + ": row 1 missing from index Nummer"),
         "%1: ein Index der Datei ist beschädigt: „row 1 missing from index Nummer“",
         "%1: an index of the file is damaged: \"row 1 missing from index Nummer\"",
         "%1: faili indeks on kahjustatud: „row 1 missing from index Nummer“", da},
        {"damaged pages, found by the judge",
         Fehler(fehlernummer::unbekanntesFormat, da + ": Tree 3 page 5 cell 0: invalid page"),
         "%1: Seiten der Datei sind beschädigt: „Tree 3 page 5 cell 0: invalid page“",
         "%1: pages of the file are damaged: \"Tree 3 page 5 cell 0: invalid page\"",
         "%1: faili lehed on kahjustatud: „Tree 3 page 5 cell 0: invalid page“", da},
        {"a file the engine cannot read, named by the copy",
         Fehler(fehlernummer::unbekanntesFormat,
                da + ": " + Fehler::standardbeschreibung(fehlernummer::unbekanntesFormat)),
         "%1: Unbekanntes Datenbankformat.", "%1: Unrecognised database format.",
         "%1: Tundmatu andmebaasivorming.", da},
    };
    for (const Fall& fall : faelle) {
        // Language 1 is German, 2 English and 7 Estonian; the pairs tie each number to its
        // expected text.
        for (const auto& [nummer, erwartet] :
             {std::pair{1, fall.deutsch}, std::pair{2, fall.englisch},
              std::pair{7, fall.estnisch}}) {
            sprache.sprachnummer = short(nummer);
            // arg is called just for cases that name a file, since a text without %1 has no place
            // to put it. With da as the file, "Fail '%1' puudub" style texts become the full
            // sentence holding that path.
            EXPECT_EQ(fehlerursache(fall.fehler),
                      fall.datei.isEmpty() ? erwartet : erwartet.arg(fall.datei))
                << fall.name << " in language " << nummer;
        }
    }
    // Each cause the lower layer words itself has its text in every language, with every value in
    // its place, and comes back from its description whatever the values hold.
    const QStringList werte = {"7", "/dev/ttyS%2 ':", "/dev/x"};
    // Runs over the enumeration by number, so tabelleFehlt must stay its last value and the values
    // must have no gaps; a cause added behind it would not be reached.
    for (int art = 0; art <= ursachen::tabelleFehlt; ++art) {
        // The second value is awkward on purpose: it holds "%2", which filling in one place after
        // another would replace again, and a quote and colon, which could be mistaken for the
        // sentence's own punctuation when the values are read back.
        const QString beschreibung = ursachen::beschreibung(ursachen::Art(art), werte);
        const QString schluessel = QString::fromLatin1(ursachen::schluessel(ursachen::Art(art)));
        // Counts the places in the German text, so a cause with %1 and %2 gives 2 and only the
        // first two values are looked for below. first() needs a count no larger than the list, so
        // a cause with more than three places needs more values here.
        const int stellen = int(ursachen::deutsch(ursachen::Art(art)).count(u'%'));
        for (const short nummer : {1, 2, 7}) {
            sprache.sprachnummer = nummer;
            // The error number is the same for each cause, so the cause and its values can be
            // recognised from the description alone.
            const QString text =
                fehlerursache(Fehler(fehlernummer::schnittstelleAllgemein, beschreibung));
            // The expectation is filled from the same table, so this proves that the right key and
            // values were recovered, not that the wording is good; the cases above check wording.
            EXPECT_EQ(text, ursachen::einsetzen(textladen("Fehler", "ursache", schluessel), werte))
                << schluessel.toStdString() << " in language " << nummer;
            // Each value must appear unchanged, "%2" included.
            for (const QString& wert : werte.first(stellen))
                EXPECT_TRUE(text.contains(wert)) << text.toStdString();
            // German is the description itself.
            EXPECT_EQ(text == beschreibung, nummer == 1) << text.toStdString();
        }
    }
}

// Every cause of a serial port's failure (open, a closed port, send, read) is said from the text
// table in the window's language with the port's number and its device path, and in German as
// the description the event log keeps: no English words in the German box, no German ones in the
// English box, whatever the system's own words would have been.
TEST_F(FehlerursacheTest, JedeUrsacheEinesPortsInDerSpracheDesFensters) {
    using U = Portfehler::Ursache;
    // The path is the same in all cases that have one, so the later checks can look for it in
    // languages whose sentences are not spelled out here.
    const QString pfad = "/dev/ttyUSB0";
    // werte holds what a cause adds to the port number and path, in the order of its places: {"4",
    // "11", "5000"} gives 4 of 11 bytes not sent after 5000 ms.
    struct Fall {
        U ursache;
        QStringList werte;
        QString deutsch, englisch;
    };
    const Fall faelle[] = {
        {U::keineNummer, {}, "Ungültige Schnittstellennummer 3", "Invalid port number 3"},
        {U::schonOffen,
         {},
         "COM3 '/dev/ttyUSB0' ist bereits geöffnet",
         "COM3 '/dev/ttyUSB0' is already open"},
        {U::belegt,
         {},
         "COM3 '/dev/ttyUSB0' wird von einem anderen Programm verwendet oder ist "
         "gesperrt",
         "COM3 '/dev/ttyUSB0' is in use by another program or locked"},
        {U::keineBerechtigung,
         {},
         "COM3 '/dev/ttyUSB0' darf von diesem Benutzer nicht geöffnet "
         "werden",
         "COM3 '/dev/ttyUSB0' may not be opened by this user"},
        {U::gibtEsNicht,
         {},
         "COM3 '/dev/ttyUSB0' gibt es nicht",
         "COM3 '/dev/ttyUSB0' does not exist"},
        {U::verweistInsLeere,
         {"/dev/pts/9"},
         "COM3 '/dev/ttyUSB0' verweist auf '/dev/pts/9', das "
         "es nicht gibt",
         "COM3 '/dev/ttyUSB0' points to '/dev/pts/9', which does not exist"},
        {U::nichtOeffenbar,
         {},
         "COM3 '/dev/ttyUSB0' lässt sich nicht öffnen",
         "COM3 '/dev/ttyUSB0' cannot be opened"},
        {U::einstellung,
         {"9600,X"},
         "Ungültige Einstellung '9600,X' für COM3",
         "Invalid setting '9600,X' for COM3"},
        {U::nichtOffen,
         {},
         "COM3 '/dev/ttyUSB0' ist nicht geöffnet",
         "COM3 '/dev/ttyUSB0' is not open"},
        {U::sendenAbgelehnt,
         {"11"},
         "COM3 '/dev/ttyUSB0': Senden von 11 Bytes fehlgeschlagen, das System lehnt es ab",
         "COM3 '/dev/ttyUSB0': sending 11 bytes failed, the system refuses it"},
        {U::sendenGeraetWeg,
         {"11"},
         "COM3 '/dev/ttyUSB0': Senden von 11 Bytes fehlgeschlagen, das Gerät ist nicht mehr "
         "verbunden",
         "COM3 '/dev/ttyUSB0': sending 11 bytes failed, the device is no longer connected"},
        {U::sendenFrist,
         {"4", "11", "5000"},
         "COM3 '/dev/ttyUSB0': 4 von 11 Bytes nach 5000 ms nicht gesendet",
         "COM3 '/dev/ttyUSB0': 4 of 11 bytes not sent after 5000 ms"},
        {U::lesenFehlgeschlagen,
         {},
         "COM3 '/dev/ttyUSB0': Lesen fehlgeschlagen, das System lehnt "
         "es ab",
         "COM3 '/dev/ttyUSB0': reading failed, the system refuses it"},
        {U::lesenGeraetWeg,
         {},
         "COM3 '/dev/ttyUSB0': Lesen fehlgeschlagen, das Gerät ist nicht "
         "mehr verbunden",
         "COM3 '/dev/ttyUSB0': reading failed, the device is no longer connected"},
    };
    // Relies on lesenGeraetWeg being the last cause. It compares the number of cases, not which
    // causes they cover, so a new cause needs its own row and, if it goes last, a new name here.
    ASSERT_EQ(std::size(faelle), size_t(U::lesenGeraetWeg) + 1) << "one case for every cause";
    // Words only one of the two languages has.
    static const QRegularExpression englisch("\\b(is|the|not|failed|sending|reading|device|"
                                             "open|opened|bytes|refuses)\\b");
    // Matching is case-sensitive, which keeps German "Bytes" apart from English "bytes". The
    // umlauts stand outside the word group, so a single one anywhere in an English text is enough
    // to fail it.
    static const QRegularExpression deutsch("\\b(ist|das|nicht|fehlgeschlagen|Senden|Lesen|"
                                            "Gerät|geöffnet|Bytes nach|lehnt)\\b|[äöüß]");
    for (const Fall& fall : faelle) {
        // An invalid number has no device behind it, so that cause gets an empty path.
        const Portfehler fehler(fall.ursache, 3, fall.ursache == U::keineNummer ? QString() : pfad,
                                fall.werte);
        const std::string name = Portfehler::schluessel(fall.ursache);
        // Asked before the language is set: from the second case on, the language is still 9 from
        // the previous round, so the description has to be German whatever the window uses.
        EXPECT_EQ(fehler.beschreibung(), fall.deutsch) << name << ": the event log's description";
        sprache.sprachnummer = 1;
        EXPECT_EQ(fehlerursache(fehler), fall.deutsch) << name;
        // The text already equals the expected German, so this also guards the expectations in the
        // table against a stray English word; the check after the English text does the same the
        // other way round.
        EXPECT_FALSE(englisch.match(fehlerursache(fehler)).hasMatch()) << name;
        sprache.sprachnummer = 2;
        EXPECT_EQ(fehlerursache(fehler), fall.englisch) << name;
        EXPECT_FALSE(deutsch.match(fehlerursache(fehler)).hasMatch()) << name;
        // These languages have no expected sentences here. A text still in German fails, and so
        // does one that loses the port number or the path.
        for (const short nummer : {3, 4, 5, 6, 7, 8, 9}) {
            sprache.sprachnummer = nummer;
            const QString text = fehlerursache(fehler);
            EXPECT_NE(text, fall.deutsch) << name << " in language " << nummer;
            // The invalid number is shown bare, as "Invalid port number 3", since no COM port of
            // that number exists to be named.
            EXPECT_TRUE(text.contains(fall.ursache == U::keineNummer ? "3" : "COM3"))
                << name << " in language " << nummer;
            // The two excluded causes do not mention the path in their sentences: one has none,
            // and the setting's text names COM3 only.
            if (fall.ursache != U::keineNummer && fall.ursache != U::einstellung) {
                EXPECT_TRUE(text.contains(pfad))
                    << name << " in language " << nummer << ": " << text.toStdString();
            }
        }
    }
}

// A sentence of the program's own, made in the user's language where the error was raised,
// stays as it is: only what the lower layer made is said anew.
TEST_F(FehlerursacheTest, EinSatzDesProgrammsBleibtWieErIst) {
    sprache.sprachnummer = 2;
    const QString satz = "The file '/x/KELON.MDB' has the database version 35";
    // The number is the one the damaged-file cases carry, yet the sentence comes back whole: the
    // number alone must not cause a rewording when the description has none of the lower layer's
    // forms.
    EXPECT_EQ(fehlerursache(Fehler(fehlernummer::unbekanntesFormat, satz)), satz);
    // A description of blanks counts as none, so the number's own text is used, in the window's
    // language.
    EXPECT_EQ(fehlerursache(Fehler(fehlernummer::zugriffVerweigert, "  ")), "Permission denied");
}

// The engine names the table it did not find; nothing else names one.
TEST_F(FehlerursacheTest, DieFehlendeTabelleAusDenWortenDerEngine) {
    db::neueDatei(datei("da.mdb"));
    db::ausfuehren(datei("da.mdb"), "CREATE TABLE Wiegungen (Lnummer INTEGER PRIMARY KEY)");
    // The schema prefix "main." is dropped from the name, and the umlaut survives the way through
    // the engine's message.
    EXPECT_EQ(sqlitefehler::fehlendeTabelle(
                  gefangen([&] { db::wert(datei("da.mdb"), "SELECT * FROM main.Schläge"); })),
              "Schläge");
    // The number alone says that a table is missing but carries no engine words to take a name
    // from, so there is no result.
    EXPECT_EQ(sqlitefehler::fehlendeTabelle(Fehler(fehlernummer::tabelleFehlt)), std::nullopt);
    // Here the table exists and the column does not; the name in the engine's message must not be
    // taken for a table's.
    EXPECT_EQ(sqlitefehler::fehlendeTabelle(
                  gefangen([&] { db::wert(datei("da.mdb"), "SELECT Nichts FROM Wiegungen"); })),
              std::nullopt);
}
