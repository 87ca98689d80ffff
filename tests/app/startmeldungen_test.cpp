// Every box of the start about a damaged file names the file and the cause in the language of the
// last run: a text table the program cannot read (damaged, locked, not permitted), a main database
// cut short or with a damaged page. The engine's own words stand in it only as a quoted detail;
// nothing of another language and no bare error number is said.
#include "sprachstart.h"
#include "support/dateirechte.h"
#include "support/meldungsantworten.h"
#include "widgets/meldungen.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <optional>
#include <sqlite3.h>

namespace {

enum Sprache { deutsch, englisch, estnisch };
constexpr int sprachnummern[] = {1, 2, 7};

struct Startschaden {
    const char* name;
    const char* datei;
    // Damages the file at the path in the program folder of the test.
    void (*beschaedigen)(const QString& pfad);
    // What the box says of the file in each language, after its name.
    const char* ursache[3];
};

void schreiben(const QString& pfad, const QByteArray& inhalt) {
    QFile datei(pfad);
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly | QIODevice::Truncate));
    datei.write(inhalt);
}

// The empty main database the build made, as a sound database to damage.
void vorlageAnlegen(const QString& pfad) {
    QFile::remove(pfad);
    QFile::copy(aktuelleVorlage(), pfad);
    QFile::setPermissions(pfad, QFile::ReadOwner | QFile::WriteOwner);
}

void kuerzen(const QString& pfad, qint64 um) {
    QFile datei(pfad);
    datei.resize(datei.size() - um);
}

// Noise over the second page of a database, where its first table lies.
void seiteVerrauschen(const QString& pfad) {
    QFile datei(pfad);
    ASSERT_TRUE(datei.open(QIODevice::ReadWrite));
    const QByteArray kopf = datei.read(100);
    const int seite = (uchar(kopf[16]) << 8) | uchar(kopf[17]);
    datei.seek(seite + 8);
    datei.write(QByteArray(seite - 16, '\xa5'));
}

// What keeps the file from being read while the program starts: another program's connection
// that holds it for itself, in the rollback mode where that keeps every reader out, and the file
// permissions binding this thread, which runs as root. Let go after the start.
sqlite3* fremdeSperre = nullptr;
std::optional<DateirechteBindend> rechteBindend;

void fremdGesperrt(const QString& pfad) {
    ASSERT_EQ(sqlite3_open(QFile::encodeName(pfad).constData(), &fremdeSperre), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(fremdeSperre, "PRAGMA journal_mode = DELETE; BEGIN EXCLUSIVE", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
}

void nichtLesbar(const QString& pfad) {
    ASSERT_TRUE(QFile::setPermissions(pfad, QFile::WriteOwner));
    rechteBindend.emplace();
}

void loslassen() {
    if (fremdeSperre) {
        sqlite3_exec(fremdeSperre, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(fremdeSperre);
        fremdeSperre = nullptr;
    }
    rechteBindend.reset();
}

const char* const texteBeschaedigt[3] = {"' ist beschädigt und kann nicht gelesen werden (",
                                         "' is damaged and cannot be read (",
                                         "' on kahjustatud ja seda ei saa lugeda ("};

const Startschaden schaeden[] = {
    {"texte_leer",
     "texte.mdb",
     [](const QString& p) { schreiben(p, {}); },
     {"' ist leer (0 Bytes).", "' is empty (0 bytes).", "' on tühi (0 baiti)."}},
    {"texte_rauschen",
     "texte.mdb",
     [](const QString& p) { schreiben(p, QByteArray(3000, 'x')); },
     {texteBeschaedigt[0], texteBeschaedigt[1], texteBeschaedigt[2]}},
    {"texte_gekuerzt",
     "texte.mdb",
     [](const QString& p) { kuerzen(p, 1000); },
     {texteBeschaedigt[0], texteBeschaedigt[1], texteBeschaedigt[2]}},
    {"texte_ohne_tabelle",
     "texte.mdb",
     vorlageAnlegen,
     {"' fehlt die Tabelle 'Texte'.", "' lacks the table 'Texte'.", "' puudub tabel 'Texte'."}},
    {"texte_gesperrt",
     "texte.mdb",
     fremdGesperrt,
     {"' kann nicht gelesen werden: ein anderes Programm hält sie gesperrt.",
      "' cannot be read: another program holds it locked.",
      "' ei saa lugeda: teine programm hoiab seda lukus."}},
    {"texte_ohne_leserecht",
     "texte.mdb",
     nichtLesbar,
     {"' kann nicht gelesen werden: das Programm darf sie nicht öffnen (keine Berechtigung).",
      "' cannot be read: the program may not open it (no permission).",
      "' ei saa lugeda: programmil pole õigust seda avada."}},
    {"kelon_gekuerzt",
     "kelon.mdb",
     [](const QString& p) {
         vorlageAnlegen(p);
         kuerzen(p, 1000);
     },
     {"' ist beschädigt (die Datei ist abgeschnitten oder ihr Kopf beschädigt: „",
      "' is damaged (the file is cut short or its header damaged: \"",
      "' on kahjustatud (fail on lühenenud või selle päis on kahjustatud: „"}},
    {"kelon_seite",
     "kelon.mdb",
     [](const QString& p) {
         vorlageAnlegen(p);
         seiteVerrauschen(p);
     },
     {"' ist beschädigt (Seiten der Datei sind beschädigt: „",
      "' is damaged (pages of the file are damaged: \"",
      "' on kahjustatud (faili lehed on kahjustatud: „"}},
};

// Words of each language that a box of another language must not hold.
const QStringList fremdeWorte[3] = {
    {"Datei", "Datenbank", "beschädigt", "Texttabelle", "Laufzeitfehler", "Unbekannt"},
    {"file", "database", "damaged", "text table", "error"},
    {"fail", "andmebaas", "kahjustatud", "Tekstitabel"}};

struct Startmeldungsfall {
    Startschaden schaden;
    Sprache sprache;
};

void PrintTo(const Startmeldungsfall& f, std::ostream* aus) {
    *aus << f.schaden.name << '_' << sprachnummern[f.sprache];
}

class StartmeldungTest : public SprachstartTest,
                         public testing::WithParamInterface<Startmeldungsfall> {};

// The box without the file's name and the quoted details: what the program says itself.
QString eigenerText(QString text, const QString& name) {
    text.remove(name);
    static const QRegularExpression zitat(QStringLiteral("„[^“”]*[“”]|\"[^\"]*\"|«[^»]*»"));
    return text.remove(zitat);
}

} // namespace

TEST_P(StartmeldungTest, DieBoxNenntDateiUndUrsacheInDerSpracheDesLetztenLaufs) {
    const Startmeldungsfall& fall = GetParam();
    const QString pfad = datei(fall.schaden.datei);
    fall.schaden.beschaedigen(pfad);
    // The start's one box, shown for real, is answered by Esc: the offer to set aside a damaged
    // main database is declined (Nein); a message is closed.
    Meldungsantworten antworten;
    antworten.antworten(Qt::Key_Escape);

    const bool gestartet = starten(sprachnummern[fall.sprache]);
    loslassen();
    EXPECT_FALSE(gestartet);
    EXPECT_EQ(antworten.unerwartet(), 0);
    EXPECT_EQ(antworten.offen(), 0);

    QStringList texte;
    for (const auto& m : meldung::aufgezeichnet())
        texte << m.text;
    const QString boxen = texte.join(u'\n');
    const QString name = QDir::toNativeSeparators(pfad);
    EXPECT_TRUE(
        boxen.contains(u'\'' + name + QString::fromUtf8(fall.schaden.ursache[fall.sprache])))
        << boxen.toStdString();
    // The refused start leaves no log files of its own beside the damaged file.
    for (const char* rest : {"-shm", "-wal"})
        EXPECT_FALSE(QFile::exists(pfad + QLatin1String(rest))) << rest;
    const QString eigen = eigenerText(boxen, name);
    for (int sprache : {deutsch, englisch, estnisch}) {
        if (sprache == fall.sprache) continue;
        for (const QString& wort : fremdeWorte[sprache])
            EXPECT_FALSE(eigen.contains(wort, Qt::CaseInsensitive))
                << wort.toStdString() << " in: " << boxen.toStdString();
    }
}

static std::vector<Startmeldungsfall> startmeldungsfaelle() {
    std::vector<Startmeldungsfall> faelle;
    for (const Startschaden& schaden : schaeden)
        for (Sprache sprache : {deutsch, englisch, estnisch})
            faelle.push_back({schaden, sprache});
    return faelle;
}

INSTANTIATE_TEST_SUITE_P(Faelle, StartmeldungTest, testing::ValuesIn(startmeldungsfaelle()),
                         [](const testing::TestParamInfo<Startmeldungsfall>& info) {
                             return std::string(info.param.schaden.name) + "_" +
                                    std::to_string(sprachnummern[info.param.sprache]);
                         });
