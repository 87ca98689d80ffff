#include "acquisition/exportdatei.h"
#include "acquisition/unterbrechung.h"
#include "platform/programmstart.h"
#include "widgets/meldungen.h"
#include "wiegefixture.h"

#include <QDir>
#include <QFile>
#include <functional>

// A write of data that fails during weighing is told to the operator by the file's name, in a
// box that does not hold the scale, and nothing that was not stored is shown or logged as stored.
namespace schreibfehler_test {

namespace {

class SchreibfehlerTest;

struct Schreibweg {
    const char* name;
    // The file, relative to the program folder, that the box names.
    const char* datei;
    std::function<void(SchreibfehlerTest&)> stoeren;
    std::function<void(SchreibfehlerTest&)> schreiben;
    // What must not show as stored.
    std::function<void(SchreibfehlerTest&)> nichtsGespeichert;
};

class SchreibfehlerTest : public WiegeTest, public testing::WithParamInterface<Schreibweg> {
public:
    using WiegeTest::ablauf;
    using WiegeTest::achse;
    using WiegeTest::anzeige;
    using WiegeTest::datei;
    using WiegeTest::dateiSchreiben;
    using WiegeTest::protokoll;

    void SetUp() override {
        WiegeTest::SetUp();
        anzeige.betriebsartWaehlen(Betriebsart::dynamisch);
        setProgrammstarter([this](const QString& programm, const QStringList& argumente) {
            gestartet << programm + u' ' + argumente.join(u'|');
            return true;
        });
    }
    void TearDown() override {
        db::sqliteAbfrage(mdb(), QStringLiteral("PRAGMA query_only = OFF"));
        setProgrammstarter({});
        WiegeTest::TearDown();
    }

    // A vehicle of two axles; the second one's fourth tick weighs 6001 kg.
    void fahrzeug() {
        achse(6000, 10);
        for (double kg : {6000.0, 6000.0, 6000.0, 6001.0, 6000.0, 6000.0}) {
            dyn(kg);
            warten(100);
        }
        dyn(50);
        abwarten();
    }
    void sql(const char* anweisung) { db::sqliteAbfrage(mdb(), QString::fromUtf8(anweisung)); }
    QString anmerkung() const {
        return wert(QStringLiteral("SELECT Anmerkung FROM Wiegungen WHERE nummer = 1")).toString();
    }
    int ok() const {
        return wert(QStringLiteral("SELECT Ok FROM Wiegungen WHERE nummer = 1")).toInt();
    }

    QStringList gestartet;
};

const Schreibweg wege[] = {
    // One point of the running weighing is refused: the tick's points are stored none, and the
    // weighing, which lacks them, is not Ok and says why.
    {"Messpunkte", "kelon.mdb",
     [](SchreibfehlerTest& t) {
         t.sql("CREATE TRIGGER voll BEFORE INSERT ON Messwerte WHEN NEW.Messwert = 6001 BEGIN "
               "SELECT RAISE(ABORT, 'database or disk is full'); END");
     },
     [](SchreibfehlerTest& t) { t.fahrzeug(); },
     [](SchreibfehlerTest& t) {
         EXPECT_EQ(t.ok(), 0);
         EXPECT_TRUE(t.anmerkung().contains(QStringLiteral("Messpunkte nicht gespeichert")))
             << t.anmerkung().toStdString();
         EXPECT_TRUE(t.anzeige.info.contains(QStringLiteral("Messpunkte nicht gespeichert")));
     }},
    // The export file's folder cannot be made: no program is handed a file that is not there.
    {"Export", "Exporte/00000001.TXT",
     [](SchreibfehlerTest& t) {
         t.ablauf->exportieren = true;
         t.dateiSchreiben("Exporte", "kein Ordner");
     },
     [](SchreibfehlerTest& t) { t.fahrzeug(); },
     [](SchreibfehlerTest& t) {
         EXPECT_TRUE(t.gestartet.isEmpty()) << t.gestartet.join(u'\n').toStdString();
         EXPECT_TRUE(t.protokoll().filter(QStringLiteral("Export :")).isEmpty());
     }},
    // The axles of the weighing just closed cannot be read for its export file (their table is
    // gone): the file is told by its name as a failed write, none is made and no program started.
    {"ExportOhneAchsen", "Exporte/00000001.TXT",
     [](SchreibfehlerTest& t) {
         t.fahrzeug();
         t.sql("ALTER TABLE Gewichte RENAME TO GewichteBeiseite");
     },
     [](SchreibfehlerTest& t) {
         exportdateiSchreiben(*t.ablauf, wiegeablauf::Wiegeart::dynamisch);
     },
     [](SchreibfehlerTest& t) {
         EXPECT_FALSE(QFile::exists(t.datei(QStringLiteral("Exporte/00000001.TXT"))));
         EXPECT_TRUE(t.gestartet.isEmpty()) << t.gestartet.join(u'\n').toStdString();
         EXPECT_TRUE(t.protokoll().filter(QStringLiteral("Export :")).isEmpty());
     }},
    // The database is read-only when a weighing left open is marked: nothing says it was marked,
    // and the file that names it stays for the next try.
    {"Markierung", "kelon.mdb",
     [](SchreibfehlerTest& t) {
         t.achse(6000, 10);
         t.sql("PRAGMA query_only = ON");
     },
     [](SchreibfehlerTest&) { unterbrechung::offeneWiegungMarkieren(); },
     [](SchreibfehlerTest& t) {
         EXPECT_TRUE(t.protokoll().filter(QStringLiteral("markiert")).isEmpty())
             << t.protokoll().join(u'\n').toStdString();
         EXPECT_TRUE(QFile::exists(t.datei(QStringLiteral("Wiegung.offen"))));
         t.sql("PRAGMA query_only = OFF");
         EXPECT_TRUE(t.anmerkung().isEmpty()) << t.anmerkung().toStdString();
     }},
};

TEST_P(SchreibfehlerTest, BedienerErfaehrtDieDateiUndNichtsGiltAlsGespeichert) {
    const Schreibweg& weg = GetParam();
    weg.stoeren(*this);
    const qsizetype vorher = meldung::aufgezeichnet().size();
    weg.schreiben(*this);

    const QString datei = QDir::toNativeSeparators(this->datei(QString::fromLatin1(weg.datei)));
    QStringList gesagt;
    for (const meldung::Aufzeichnung& a : meldung::aufgezeichnet().mid(vorher))
        gesagt << a.text;
    EXPECT_EQ(gesagt.filter(datei).size(), 1) << gesagt.join(u'\n').toStdString();
    EXPECT_TRUE(meldung::hinweisOffen(QStringLiteral("schreibfehler:") +
                                      this->datei(QString::fromLatin1(weg.datei))));
    EXPECT_EQ(protokoll().filter(datei).size(), 1) << protokoll().join(u'\n').toStdString();
    EXPECT_TRUE(gesagt.filter(QStringLiteral("gespeichert"), Qt::CaseInsensitive).isEmpty())
        << gesagt.join(u'\n').toStdString();
    weg.nichtsGespeichert(*this);
}

INSTANTIATE_TEST_SUITE_P(Wege, SchreibfehlerTest, testing::ValuesIn(wege),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

} // namespace schreibfehler_test
