// Every message the operator can meet at the start or beside the window says its frame and its
// cause in the window's language, and names its file: the schema upgrade's boxes, a loader's
// error, the whole check of the main database that could not read the file, a write-protected
// SPRACHE.DAT, a damaged event log and one that cannot be written, an error that ended a handler,
// a report template that does not start, a text printer's port, an empty main database that
// cannot be removed, an output file the system does not let be written, a backup's copy of a
// newer version, a held weighing's file that may not be read, a kelon.ini that cannot be written
// and a picture that does not read. Nothing of another language
// is said besides the names of files and tables and the quoted words of the engine.
#include "acquisition/gehaltenewiegung.h"
#include "backup/bildkopie.h"
#include "frame/ausgabehinweis.h"
#include "frame/datenbestand.h"
#include "frame/ladeschritte.h"
#include "frame/protokoll.h"
#include "frame/start.h"
#include "frame/texte.h"
#include "platform/ausgabedatei.h"
#include "platform/datenbank.h"
#include "platform/ereignis.h"
#include "platform/fehler.h"
#include "platform/portfehler.h"
#include "platform/serielleschnittstelle.h"
#include "reports/listenbericht.h"
#include "schema/datenbankaktualisieren.h"
#include "sprachstart.h"
#include "support/dateirechte.h"
#include "support/meldungsantworten.h"
#include "widgets/berichtmaschine.h"
#include "widgets/meldungen.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTest>
#include <QWidget>
#include <optional>
#include <sqlite3.h>

namespace meldungssprache {
namespace {

enum Sprache { deutsch, englisch, litauisch };
constexpr int sprachnummern[] = {1, 2, 9};

class MeldungsspracheTest;

struct Meldungsfall {
    const char* name;
    // The file the message names, in the program folder.
    const char* datei;
    // Brings the message about in the language of the number.
    void (*ausloesen)(MeldungsspracheTest& test, int sprachnummer);
    // The message in each language, %1 the file's path.
    const char* text[3];
};

class MeldungsspracheTest : public SprachstartTest,
                            public testing::WithParamInterface<std::pair<int, Sprache>> {
public:
    using SprachstartTest::datei;
    using SprachstartTest::dateiSchreiben;
    using SprachstartTest::ordner;
    using SprachstartTest::starten;

    // The language and the event log as the start leaves them, without starting the program.
    void spracheSetzen(int sprachnummer) {
        QFile::copy(datei("kelon1.exe"), datei("kelon1.dat"));
        QFile::setPermissions(datei("kelon1.dat"), QFile::ReadOwner | QFile::WriteOwner);
        dateiSchreiben("SPRACHE.DAT", QByteArray::number(sprachnummer) + "\r\n");
        startspracheLaden();
        sprachvariablen();
    }

    // The main database at the current version, changed by `sql`.
    void hauptdatenbank(const char* sql) {
        QFile::copy(aktuelleVorlage(), datei("kelon.mdb"));
        QFile::setPermissions(datei("kelon.mdb"), QFile::ReadOwner | QFile::WriteOwner);
        db::ausfuehren(datei("kelon.mdb"), QString::fromUtf8(sql));
        db::alleSchliessen();
    }
};

const Meldungsfall faelle[] = {
    {"Aktualisierung_ohne_Einstellungen",
     "kelon.mdb",
     [](MeldungsspracheTest& t, int sprachnummer) {
         t.hauptdatenbank("DELETE FROM Einstellungen");
         EXPECT_FALSE(t.starten(sprachnummer));
     },
     {"Die Datenbank '%1' hat keine Einstellungen: die Tabelle 'Einstellungen' hat keine "
      "Zeile.\n\nErsetzen Sie die Datei durch eine Sicherung.",
      "The database '%1' has no settings: the table 'Einstellungen' has no row.\n\nReplace the "
      "file with a backup.",
      "Duomenų bazė '%1' neturi nustatymų: lentelėje 'Einstellungen' nėra nė vienos "
      "eilutės.\n\nPakeiskite failą atsargine kopija."}},
    {"Aktualisierung_Schrittfehler",
     "kelon.mdb",
     [](MeldungsspracheTest& t, int sprachnummer) {
         // Step 29 makes a table that the file at the current version has already.
         t.hauptdatenbank("UPDATE Einstellungen SET datenbankversion3 = 29");
         EXPECT_FALSE(t.starten(sprachnummer));
     },
     {"Bei der Anpassung der Datenbank '%1' auf die Datenbankversion 30 ist ein Fehler 3010 "
      "aufgetreten.\n\nTabelle ist bereits vorhanden.\n\nDas Programm muss neu gestartet werden.",
      "Error 3010 occurred while bringing the database '%1' to database version 30.\n\nTable "
      "already exists.\n\nThe program must be started again.",
      "Pritaikant duomenų bazę '%1' versijai 30 įvyko klaida 3010.\n\nLentelė jau yra.\n\n"
      "Programą reikia paleisti iš naujo."}},
    {"Ladefehler",
     "",
     [](MeldungsspracheTest& t, int sprachnummer) {
         t.spracheSetzen(sprachnummer);
         ladeschritt::fehlerMelden(Fehler(fehlernummer::keinAktuellerDatensatz),
                                   QStringLiteral("voreinstellungenladen"));
     },
     {"Fehler 3021 (Kein aktueller Datensatz.) im Programmteil voreinstellungenladen von Modul "
      "Global",
      "Error 3021 (No current record.) in program part voreinstellungenladen of module Global",
      "Klaida 3021 (Nėra dabartinio įrašo.) modulio Global programos dalyje "
      "voreinstellungenladen"}},
    {"Pruefung_gesperrt",
     "kelon.mdb",
     [](MeldungsspracheTest& t, int sprachnummer) {
         t.hauptdatenbank("DELETE FROM Wiegungen");
         t.spracheSetzen(sprachnummer);
         // Another connection holds the file for itself, in the rollback mode where that keeps
         // every reader out, while the check beside the window runs.
         sqlite3* andere = nullptr;
         ASSERT_EQ(sqlite3_open(QFile::encodeName(t.datei("kelon.mdb")).constData(), &andere),
                   SQLITE_OK);
         ASSERT_EQ(sqlite3_exec(andere, "PRAGMA journal_mode = DELETE; BEGIN EXCLUSIVE", nullptr,
                                nullptr, nullptr),
                   SQLITE_OK);
         {
             QWidget fenster;
             hauptdatenbankGanzPruefen(&fenster);
             // Only a guard against a hang: the check takes what it takes on a loaded machine.
             EXPECT_TRUE(
                 QTest::qWaitFor([] { return !meldung::aufgezeichnet().isEmpty(); }, 600000));
         }
         sqlite3_exec(andere, "ROLLBACK", nullptr, nullptr, nullptr);
         sqlite3_close(andere);
     },
     {"Die Datenbank '%1' konnte nicht ganz geprüft werden: Die Datei '%1' ist von einem "
      "anderen Programm gesperrt.\n\nSie wird beim nächsten Start wieder geprüft.",
      "The database '%1' could not be checked whole: The file '%1' is locked by another "
      "program.\n\nIt is checked again at the next start.",
      "Duomenų bazės '%1' nepavyko patikrinti visos: Failą '%1' užrakino kita programa.\n\nJi "
      "bus patikrinta iš naujo kito paleidimo metu."}},
    {"Sprachdatei_schreibgeschuetzt",
     "SPRACHE.DAT",
     [](MeldungsspracheTest& t, int sprachnummer) {
         t.spracheSetzen(sprachnummer);
         ASSERT_TRUE(QFile::setPermissions(t.datei("SPRACHE.DAT"), QFile::ReadOwner));
         // The write protection binds this thread, which runs as root, and nothing else.
         const DateirechteBindend rechte;
         if (QFile(t.datei("SPRACHE.DAT")).open(QIODevice::WriteOnly))
             GTEST_SKIP() << "file permissions do not bind this process";
         EXPECT_THROW(sprachespeichern(), anwendung::ProgrammEnde);
     },
     {"Das Programm darf die Datei '%1' nicht schreiben: sie ist schreibgeschützt.",
      "The program may not write the file '%1': it is write-protected.",
      "Programa negali rašyti failo '%1': jis apsaugotas nuo rašymo."}},
    {"Ereignisprotokoll_beschaedigt",
     "kelon1.dat",
     [](MeldungsspracheTest& t, int sprachnummer) {
         t.dateiSchreiben("kelon1.dat", QByteArray("SQLite format 3") + QByteArray(2000, '\x01'));
         t.starten(sprachnummer);
     },
     {"Das Ereignisprotokoll '%1' war beschädigt (die Datei ist keine Datenbank). Es wurde als '",
      "The event log '%1' was damaged (the file is no database). It was set aside as '",
      "Įvykių žurnalas '%1' buvo sugadintas (failas nėra duomenų bazė). Jis padėtas į šalį "
      "kaip '"}},
    {"Ereignisprotokoll_nicht_schreibbar",
     "kelon1.dat",
     [](MeldungsspracheTest& t, int sprachnummer) {
         t.spracheSetzen(sprachnummer);
         QFile::remove(t.datei("kelon1.dat"));
         protokollschreiben(QStringLiteral("Zeile"));
     },
     {"Das Ereignisprotokoll '%1' kann nicht geschrieben werden: Die Datei '%1' fehlt. Seine "
      "Zeilen werden aufbewahrt und nachgetragen, sobald es wieder geht.",
      "The event log '%1' cannot be written: The file '%1' is missing. Its lines are kept and "
      "written as soon as it can be written again.",
      "Įvykių žurnalo '%1' įrašyti negalima: Failo '%1' nėra. Jo eilutės saugomos ir bus "
      "įrašytos, kai tik bus galima."}},
    {"Laufzeitfehler_im_Handler",
     "kelon.mdb",
     [](MeldungsspracheTest& t, int sprachnummer) {
         t.spracheSetzen(sprachnummer);
         ereignisAusfuehren([&] { throw db::gesperrt(t.datei("kelon.mdb"), 3211); });
     },
     {"Laufzeitfehler '3211':\n\nDie Datei '%1' ist von einem anderen Programm gesperrt",
      "Run-time error '3211':\n\nThe file '%1' is locked by another program",
      "Vykdymo klaida '3211':\n\nFailą '%1' užrakino kita programa"}},
    {"Vorlage_startet_nicht",
     "Vorlagen/Liste.lst",
     [](MeldungsspracheTest& t, int sprachnummer) {
         t.spracheSetzen(sprachnummer);
         startfehlerMelden(Berichtmaschine::fehlerVorlage, t.datei("Vorlagen/Liste.lst"));
     },
     {"Die Auswertung mit der Vorlage '%1' kann nicht gestartet werden (Fehler -1001).",
      "The evaluation with the template '%1' cannot be started (error -1001).",
      "Ataskaitos su šablonu '%1' negalima pradėti (klaida -1001)."}},
    {"Textdrucker_Port",
     "fehlt/tty",
     [](MeldungsspracheTest& t, int sprachnummer) {
         t.spracheSetzen(sprachnummer);
         druckfehlerMelden(QStringLiteral("COM6:"),
                           std::make_exception_ptr(Portfehler(Portfehler::Ursache::gibtEsNicht, 6,
                                                              t.datei("fehlt/tty"))));
     },
     {"Der Drucker COM6: hat nicht gedruckt: COM6 '%1' gibt es nicht.",
      "The printer COM6: did not print: COM6 '%1' does not exist.",
      "Spausdintuvas COM6: nespausdino: COM6 '%1' neegzistuoja."}},
    {"Leere_Datenbank_unentfernbar",
     "kelon.mdb",
     [](MeldungsspracheTest& t, int sprachnummer) {
         t.spracheSetzen(sprachnummer);
         t.dateiSchreiben("kelon.mdb", "");
         ASSERT_TRUE(QFile::setPermissions(t.ordner(), QFile::ReadOwner | QFile::ExeOwner));
         {
             // The write protection binds this thread, which runs as root, and nothing else.
             const DateirechteBindend rechte;
             if (QFile(t.datei("neu.txt")).open(QIODevice::WriteOnly)) {
                 QFile::setPermissions(t.ordner(),
                                       QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
                 GTEST_SKIP() << "file permissions do not bind this process";
             }
             ereignisAusfuehren([] { hauptdatenbankPruefen(); });
         }
         QFile::setPermissions(t.ordner(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
     },
     {"Laufzeitfehler '70':\n\nDie leere Datenbank '%1' kann nicht entfernt werden: Zugriff "
      "verweigert",
      "Run-time error '70':\n\nThe empty database '%1' cannot be removed: Permission denied",
      "Vykdymo klaida '70':\n\nTuščios duomenų bazės '%1' negalima pašalinti: Prieiga "
      "uždrausta"}},
    {"Ausgabedatei_Zugriff_verweigert",
     "Exporte/Liste.xlsx",
     [](MeldungsspracheTest& t, int sprachnummer) {
         t.spracheSetzen(sprachnummer);
         const QString ordner = t.datei("Exporte");
         QDir().mkpath(ordner);
         ASSERT_TRUE(QFile::setPermissions(ordner, QFile::ReadOwner | QFile::ExeOwner));
         std::optional<Fehler> fehler;
         {
             // The write protection binds this thread, which runs as root, and nothing else.
             const DateirechteBindend rechte;
             fehler = ausgabedateiVorbereiten(t.datei("Exporte/Liste.xlsx"));
         }
         QFile::setPermissions(ordner, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
         if (!fehler) GTEST_SKIP() << "file permissions do not bind this process";
         schreibfehlerMelden(t.datei("Exporte/Liste.xlsx"), *fehler);
     },
     {"Die Datei %1 konnte nicht geschrieben werden: Zugriff verweigert",
      "The file %1 could not be written: Permission denied",
      "Failo %1 nepavyko įrašyti: Prieiga uždrausta"}},
    {"Nachtragen_ohne_Leserecht",
     "Wiegung.gehalten.1",
     [](MeldungsspracheTest& t, int sprachnummer) {
         t.spracheSetzen(sprachnummer);
         t.dateiSchreiben("Wiegung.gehalten.1", "{}");
         ASSERT_TRUE(QFile::setPermissions(t.datei("Wiegung.gehalten.1"), QFile::WriteOwner));
         gehalteneWiegung::uebernehmen();
         {
             // The file permissions bind this thread, which runs as root, and nothing else.
             const DateirechteBindend rechte;
             if (QFile(t.datei("Wiegung.gehalten.1")).open(QIODevice::ReadOnly))
                 GTEST_SKIP() << "file permissions do not bind this process";
             gehalteneWiegung::nachtragen();
         }
         gehalteneWiegung::startGelaufen();
     },
     {"Die Wiegung aus '%1' konnte nicht nachgetragen werden: Zugriff verweigert; die Datei "
      "bleibt für den nächsten Start",
      "The weighing from '%1' could not be filed: Permission denied; the file stays for the next "
      "start",
      "Svėrimo iš '%1' nepavyko įrašyti: Prieiga uždrausta; failas lieka kitam paleidimui"}},
    {"Kelonini_nicht_schreibbar",
     "kelon.ini",
     [](MeldungsspracheTest& t, int sprachnummer) {
         t.spracheSetzen(sprachnummer);
         ASSERT_TRUE(QFile::setPermissions(t.ordner(), QFile::ReadOwner | QFile::ExeOwner));
         {
             // The write protection binds this thread, which runs as root, and nothing else.
             const DateirechteBindend rechte;
             if (QFile(t.datei("neu.txt")).open(QIODevice::WriteOnly)) {
                 QFile::setPermissions(t.ordner(),
                                       QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
                 GTEST_SKIP() << "file permissions do not bind this process";
             }
             ereignisAusfuehren([] {
                 setKelonIniWert(QStringLiteral("Kamera"), QStringLiteral("Format"), "VGA");
             });
         }
         QFile::setPermissions(t.ordner(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
     },
     {"Laufzeitfehler '70':\n\n%1: Zugriff verweigert",
      "Run-time error '70':\n\n%1: Permission denied",
      "Vykdymo klaida '70':\n\n%1: Prieiga uždrausta"}},
    {"Bild_unlesbar",
     "Bilder/00000001.BMP",
     [](MeldungsspracheTest& t, int sprachnummer) {
         t.spracheSetzen(sprachnummer);
         QDir().mkpath(t.datei("Bilder"));
         t.dateiSchreiben("Bilder/00000001.BMP", QByteArray(600, '\x5a'));
         ereignisAusfuehren(
             [&] { bildKopieren(t.datei("Bilder/00000001.BMP"), t.datei("00000001.BMP")); });
     },
     {"Das Bild '%1' ist beschädigt (kein lesbares Bild)",
      "The picture '%1' is damaged (no readable picture)",
      "Paveikslėlis '%1' sugadintas (neperskaitomas paveikslėlis)"}},
    {"Importkopie_neuere_Version",
     "kopie.mdb",
     [](MeldungsspracheTest& t, int sprachnummer) {
         t.hauptdatenbank("SELECT 1");
         t.spracheSetzen(sprachnummer);
         programm.datenpfad = t.ordner();
         programm.datenbankname = QStringLiteral("kelon.mdb");
         datenbestand().datenbankenZuweisen();
         ASSERT_TRUE(QFile::copy(t.datei("kelon.mdb"), t.datei("kopie.mdb")));
         db::ausfuehren(t.datei("kopie.mdb"), "UPDATE Einstellungen SET datenbankversion3 = 35");
         db::alleSchliessen();
         ereignisAusfuehren([&] { kopieAktualisieren(t.datei("kopie.mdb")); });
         datenbestandFreigeben();
     },
     {"Laufzeitfehler '3343':\n\nDie Datei '%1' hat die Datenbankversion 35, dieses Programm "
      "kennt höchstens die Version 34",
      "Run-time error '3343':\n\nThe file '%1' has the database version 35; this program knows "
      "versions up to 34",
      "Vykdymo klaida '3343':\n\nFailo '%1' duomenų bazės versija yra 35, ši programa žino "
      "versijas iki 34"}},
};

// Words of each language that a message of another language must not hold.
const QStringList fremdeWorte[3] = {
    {"Datei", "Datenbank", "Fehler", "nicht", "kann", "Tabelle", "wurde", "Programmteil",
     "Laufzeitfehler", "gesperrt"},
    {"file", "database", "error", "cannot", "table", "could", "locked", "printer"},
    {"failas", "duomenų", "klaida", "negali", "lentel", "programa"}};

// The message without names in quotes: what the program says itself.
QString eigenerText(QString text) {
    static const QRegularExpression zitat(QStringLiteral("„[^“”]*[“”]|\"[^\"]*\"|«[^»]*»|'[^']*'"));
    return text.remove(zitat);
}

} // namespace

TEST_P(MeldungsspracheTest, RahmenUndUrsacheInDerSpracheDesFensters) {
    const Meldungsfall& fall = faelle[GetParam().first];
    const Sprache sprache = GetParam().second;
    // Each box shows for real and is closed by Esc (a question is declined).
    Meldungsantworten antworten;
    antworten.antworten(Qt::Key_Escape);

    fall.ausloesen(*this, sprachnummern[sprache]);
    if (IsSkipped()) return;
    // A box that waits for no answer (a note beside the window) is answered by the event loop.
    for (int runde = 0; runde < 1000 && antworten.offen() > 0; ++runde)
        ereignisseAbarbeiten();

    EXPECT_EQ(antworten.unerwartet(), 0);
    EXPECT_EQ(antworten.offen(), 0);
    QStringList texte;
    for (const auto& m : meldung::aufgezeichnet())
        texte << m.text;
    const QString boxen = texte.join(u'\n');
    const QString erwartet =
        QString::fromUtf8(fall.text[sprache])
            .replace(QStringLiteral("%1"), QDir::toNativeSeparators(datei(fall.datei)));
    EXPECT_TRUE(boxen.contains(erwartet)) << boxen.toStdString();
    const QString eigen = eigenerText(boxen);
    for (int andere : {deutsch, englisch, litauisch}) {
        if (andere == sprache) continue;
        for (const QString& wort : fremdeWorte[andere])
            EXPECT_FALSE(eigen.contains(wort, Qt::CaseInsensitive))
                << wort.toStdString() << " in: " << boxen.toStdString();
    }
}

static std::vector<std::pair<int, Sprache>> meldungsfaelle() {
    std::vector<std::pair<int, Sprache>> liste;
    for (int fall = 0; fall < int(std::size(faelle)); ++fall)
        for (Sprache sprache : {deutsch, englisch, litauisch})
            liste.emplace_back(fall, sprache);
    return liste;
}

INSTANTIATE_TEST_SUITE_P(Faelle, MeldungsspracheTest, testing::ValuesIn(meldungsfaelle()),
                         [](const testing::TestParamInfo<std::pair<int, Sprache>>& info) {
                             return std::string(faelle[info.param.first].name) + "_" +
                                    std::to_string(sprachnummern[info.param.second]);
                         });

} // namespace meldungssprache
