// Power cuts at every moment of a run of weighings with export: a file layer under the database
// keeps each file as it was at its last sync, and before every sync (a cut then leaves exactly
// that) the images are opened as the next start would find them. Every weighing whose number
// was shown or exported by then is there whole, with its axles, points and event-log lines.
#include "app/start.h"
#include "endezuende.h"
#include "frame/globale.h"
#include "mainwindow/haupt.h"
#include "mainwindow/wiegebereich.h"
#include "platform/anwendung.h"
#include "platform/datenbank.h"
#include "platform/programmstart.h"
#include "platform/uhr.h"
#include "simulatoren/elektroniksimulator.h"
#include "simulatoren/simulatorlauf.h"
#include "stromausfall.h"
#include "widgets/grossanzeige.h"
#include "widgets/meldungen.h"
#include "widgets/textfeld.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <map>
#include <optional>
#include <set>
#include <sqlite3.h>

namespace {

// The vehicle sets off once the program has watched the empty scale for longer than the wait for
// further axles (5 s): nothing before the program's start can be part of it.
constexpr double vorlaufS = 6;

// What a weighing is made of, as one text, so that an image and the final files compare whole.
using Wiegungsbild = std::map<int, std::string>;

Wiegungsbild wiegungenLesen(const QString& ordner) {
    Wiegungsbild bild;
    sqlite3* h = nullptr;
    const QByteArray mdb = QDir(ordner).filePath(QStringLiteral("kelon.mdb")).toUtf8();
    if (sqlite3_open_v2(mdb.constData(), &h, SQLITE_OPEN_READWRITE, "unix") != SQLITE_OK) {
        sqlite3_close(h);
        return bild;
    }
    const QByteArray log = QDir(ordner).filePath(QStringLiteral("kelon1.dat")).toUtf8();
    const QByteArray anhaengen = "ATTACH '" + log + "' AS log";
    sqlite3_exec(h, anhaengen.constData(), nullptr, nullptr, nullptr);
    sqlite3_stmt* abfrage = nullptr;
    sqlite3_prepare_v2(
        h,
        "SELECT nummer, Ok, Gesamtgewicht, Nettogewicht, "
        "(SELECT COUNT(*) FROM Gewichte g WHERE g.Wiegung = w.Lnummer), "
        "(SELECT COUNT(*) FROM Messwerte m JOIN Gewichte g ON m.Gewicht = g.Lnummer "
        "WHERE g.Wiegung = w.Lnummer), "
        "(SELECT COUNT(*) FROM log.Protokoll p WHERE p.Text LIKE 'Dyn. Wiegung ' || w.nummer || "
        "',%') FROM Wiegungen w",
        -1, &abfrage, nullptr);
    while (sqlite3_step(abfrage) == SQLITE_ROW) {
        QStringList teile;
        for (int i = 1; i < 7; ++i)
            teile << QString::fromUtf8(
                reinterpret_cast<const char*>(sqlite3_column_text(abfrage, i)));
        bild[sqlite3_column_int(abfrage, 0)] = teile.join(u' ').toStdString();
    }
    sqlite3_finalize(abfrage);
    sqlite3_close(h);
    return bild;
}

class StromausfallTest : public EndeZuEndeTest {
protected:
    void SetUp() override {
        schicht = std::make_unique<Stromausfall>(
            [this](const Stromausfall::Abbilder& abbilder) { schnittPruefen(abbilder); });
        EndeZuEndeTest::SetUp();
        auto geraet = std::make_unique<Elektroniksimulator>();
        lauf = std::make_unique<Simulatorlauf>(std::move(geraet));
        lauf->setProgrammLiestImFaden();
        portsZuordnen(lauf->slavePfad());
        db::ausfuehren(mdb(), "UPDATE Einstellungen SET Nummernanzeige = 2");
        db::alleSchliessen();
        anwendung::setBefehlszeile(QStringLiteral("de"));
        setProgrammstarter([this](const QString&, const QStringList& argumente) {
            gezeigt.insert(QFileInfo(argumente.value(0)).baseName().toInt());
            return true;
        });
    }

    void TearDown() override {
        setProgrammstarter({});
        hauptFreigeben();
        lauf.reset();
        db::alleSchliessen();
        schicht.reset();
        KelonTest::TearDown();
    }

    void starten() {
        programmStarten();
        // The number on the weight field, with "Nr" beside it.
        QObject::connect(haupt().wiege().txtgewicht(), &QLineEdit::textChanged,
                         [this](const QString& text) {
                             if (haupt().wiege().pankg()->text() == QStringLiteral("Nr"))
                                 gezeigt.insert(text.toInt());
                         });
    }

    // Drives the vehicle over; with `vollAb`, the disk is full from that many ms after the
    // vehicle has left the scale until the run ends.
    void fahren(const Ueberfahrt& fahrzeug, std::optional<qint64> vollAb = {}) {
        lauf->mitGeraet([&](Geraet& g) {
            static_cast<Elektroniksimulator&>(g).setUeberfahrt(fahrzeug, vorlaufS);
        });
        const qint64 verlassen =
            uhr::virtuellVergangen() + qint64((vorlaufS + fahrzeug.dauer()) * 1000);
        const qint64 ende = verlassen + 12000;
        while (uhr::virtuellVergangen() < ende) {
            if (vollAb) schicht->setVoll(uhr::virtuellVergangen() >= verlassen + *vollAb);
            uhr::nachrichtenVerarbeiten();
        }
        schicht->setVoll(false);
    }

    // What a cut now leaves of each weighing shown so far.
    void schnittPruefen(const Stromausfall::Abbilder& abbilder) {
        if (gezeigt.empty()) return;
        const QString ziel = datei(QStringLiteral("schnitt%1").arg(schnitte.size()));
        Stromausfall::ablegen(abbilder, ordner(), ziel);
        const Wiegungsbild bild = wiegungenLesen(ziel);
        QDir(ziel).removeRecursively();
        std::map<int, std::string> nachSchnitt;
        for (const int nummer : gezeigt) {
            const auto wiegung = bild.find(nummer);
            nachSchnitt[nummer] = wiegung == bild.end() ? "missing" : wiegung->second;
        }
        schnitte.push_back(std::move(nachSchnitt));
    }

    std::unique_ptr<Stromausfall> schicht;
    std::unique_ptr<Simulatorlauf> lauf;
    std::set<int> gezeigt;
    std::vector<std::map<int, std::string>> schnitte;
};

} // namespace

TEST_F(StromausfallTest, JedeGezeigteWiegungUeberstehtDenSchnittGanz) {
    starten();
    Ueberfahrt fahrzeug;
    fahrzeug.achslasten = {6000, 8000, 7000};
    fahrzeug.achsabstaende = {3.5, 1.4};
    fahrzeug.geschwindigkeit = 10;
    for (int i = 0; i < 3; ++i)
        fahren(fahrzeug);
    // A cut after the last sync leaves the images as they are now.
    schnittPruefen(schicht->abbilder());
    hauptFreigeben();
    db::alleSchliessen();

    const Wiegungsbild endstand = wiegungenLesen(ordner());
    ASSERT_EQ(gezeigt, (std::set<int>{1, 2, 3}));
    ASSERT_EQ(endstand.size(), 3u);
    for (const auto& [nummer, wiegung] : endstand)
        EXPECT_EQ(wiegung.substr(0, 2), "1 ") << nummer << ": " << wiegung;
    ASSERT_GT(schnitte.size(), 3u);
    for (size_t i = 0; i < schnitte.size(); ++i)
        for (const auto& [nummer, wiegung] : schnitte[i])
            EXPECT_EQ(wiegung, endstand.at(nummer)) << "cut " << i << ", weighing " << nummer;
    std::printf("%d syncs, %zu cuts after a number was shown\n", schicht->syncs(), schnitte.size());
}

// A full disk at the close-out: the weighing is not shown as done (no number, no export), the
// operator is told which file and why, and once there is room again the next vehicle is recorded
// and the one cut off is marked not Ok, with a remark and an event-log line.
TEST_F(StromausfallTest, VollerDatentraegerBeimAbschluss) {
    starten();
    Ueberfahrt fahrzeug;
    fahrzeug.achslasten = {6000, 8000, 7000};
    fahrzeug.achsabstaende = {3.5, 1.4};
    fahrzeug.geschwindigkeit = 10;
    fahren(fahrzeug);
    fahren(fahrzeug, 1000);
    fahren(fahrzeug);
    hauptFreigeben();
    db::alleSchliessen();

    EXPECT_EQ(gezeigt, (std::set<int>{1, 3}));
    QStringList meldungen;
    for (const auto& aufzeichnung : meldung::aufgezeichnet())
        meldungen << aufzeichnung.text;
    const QStringList voll = meldungen.filter(QStringLiteral("Datenträger voll"));
    ASSERT_EQ(voll.size(), 1) << meldungen.join(u'|').toStdString();
    EXPECT_TRUE(voll[0].contains(QDir::toNativeSeparators(mdb()))) << voll[0].toStdString();
    const Wiegungsbild endstand = wiegungenLesen(ordner());
    ASSERT_EQ(endstand.size(), 3u);
    EXPECT_EQ(endstand.at(1).substr(0, 2), "1 ");
    EXPECT_EQ(endstand.at(2).substr(0, 2), "0 ");
    EXPECT_EQ(endstand.at(3).substr(0, 2), "1 ");
    EXPECT_EQ(db::wert(mdb(), "SELECT Anmerkung FROM Wiegungen WHERE nummer = 2").toString(),
              QStringLiteral("Nicht abgeschlossen: die Wiegung konnte nicht gespeichert werden."));
    EXPECT_TRUE(
        protokolltexte(datei("kelon1.dat"))
            .contains(QStringLiteral(
                "Wiegung 2 nicht abgeschlossen (nicht gespeichert): als nicht Ok markiert")));
}
