#include "acquisition/feuchtemessung.h"
#include "frame/globale.h"
#include "frame/texte.h"
#include "platform/datenbank.h"
#include "platform/werte.h"
#include "simulatoren/feuchtesimulator.h"
#include "simulatoren/simulatorlauf.h"
#include "support/fremdesprogramm.h"
#include "support/programmordner.h"
#include "widgets/meldungen.h"

#include <QDir>
#include <optional>

// The meter on a pseudo-terminal as COM4; each announcement is sent by the test, and the tick
// runs when the test calls it; the exchange then runs on the clock until it is done.
class FeuchtemessungTest : public Programmordner {
protected:
    void SetUp() override {
        Programmordner::SetUp();
        einstellungen.fzuordnung = 2;
        auto g = std::make_unique<Feuchtesimulator>(300, 25.0, 0);
        meter = g.get();
        lauf = std::make_unique<Simulatorlauf>(std::move(g));
        dateiSchreiben("kelon.ini", "[Ports]\nCOM4=" + lauf->slavePfad().toUtf8() + "\n");
        messung.oeffnen(4);
    }
    void TearDown() override {
        messung.serfeuchtemessg.setPortOpen(false);
        lauf.reset();
        Programmordner::TearDown();
    }
    void ansagen() {
        lauf->taktSenden();
        messung.timerfeuchtemessg_Timer();
        abwarten();
    }
    void abwarten() {
        while (messung.wartet())
            uhr::nachrichtenVerarbeiten();
    }
    int messwerte() { return anzahl("MesswerteTM", QStringLiteral("Datum <> '0'")); }

    Feuchtemessung messung{[] { return 0; }};
    Feuchtesimulator* meter = nullptr;
    std::unique_ptr<Simulatorlauf> lauf;
};

TEST_F(FeuchtemessungTest, AntwortetMitOUndSpeichertDenMesswert) {
    EXPECT_TRUE(messung.timerfeuchtemessg.isEnabled());
    ansagen();
    EXPECT_EQ(meter->empfangeneBytes(), QByteArrayLiteral("O"));
    EXPECT_EQ(anzahl("MesswerteTM", QStringLiteral("status = 0 AND Datum = '20160408' AND Zeit "
                                                   ">= '100000' AND Messwert = 300 AND "
                                                   "Temperatur = 25")),
              1);
}

TEST_F(FeuchtemessungTest, FehlerhafteAustauscheSpeichernNichts) {
    using Modus = Feuchtesimulator::Modus;
    meter->setModus(Modus::HohesBit);
    ansagen();
    meter->setModus(Modus::ByteNachR);
    ansagen();
    EXPECT_EQ(meter->empfangeneBytes(), QByteArrayLiteral("O")); // no answer to "R" plus a byte
    EXPECT_EQ(messwerte(), 0);

    // No answer: after the wait the next tick starts afresh.
    meter->setModus(Modus::Stumm);
    const qint64 vorher = uhr::virtuellVergangen();
    ansagen();
    EXPECT_GE(uhr::virtuellVergangen() - vorher, Feuchtemessung::wartezeitMs);
    EXPECT_EQ(messwerte(), 0);
    meter->setModus(Modus::Normal);
    ansagen();
    EXPECT_EQ(messwerte(), 1);
}

// A tick that comes while an exchange waits for its bytes starts no second exchange, and other
// timers run during the wait.
TEST_F(FeuchtemessungTest, WaehrendDesWartensKeinZweiterAustausch) {
    meter->setModus(Feuchtesimulator::Modus::Stumm);
    lauf->taktSenden();
    int ticks = 0;
    QObject::connect(&messung.timerfeuchtemessg, &Zeitgeber::timer, [&] {
        ++ticks;
        lauf->taktSenden();
    });
    messung.timerfeuchtemessg_Timer();
    abwarten();
    EXPECT_GE(ticks, 1);
    EXPECT_EQ(meter->empfangeneBytes(), QByteArrayLiteral("O"));
}

// Another program holds the file as a reading comes: the reading is kept, the event log says that
// it waits and names the file, and the tick goes on without waiting for the lock. A second reading
// queues behind it. Held for good, nothing is stored and no line says it was; freed, both are
// stored in the order they came on the next tick, and then said.
TEST_F(FeuchtemessungTest, UnterSperreWirdDerMesswertGehaltenUndSpaeterGespeichert) {
    const auto zeile = [&](const char* schluessel) {
        return textladen("haupt", "feuchteWartet", schluessel)
            .arg(QStringLiteral("300"), QDir::toNativeSeparators(mdb()));
    };
    std::optional<Fremdsperre> sperre(std::in_place, mdb());
    const qint64 vorher = uhr::virtuellVergangen();
    ansagen();
    // The exchange's own wait for the bytes is all the time it takes.
    EXPECT_LT(uhr::virtuellVergangen() - vorher, Feuchtemessung::wartezeitMs)
        << "the tick does not wait for the lock";
    ansagen();
    for (int i = 0; i < 5; ++i)
        messung.timerfeuchtemessg_Timer();
    EXPECT_EQ(messung.gehalten(), 2);
    EXPECT_EQ(protokoll().count(zeile("info")), 1) << protokoll().join('\n').toStdString();
    EXPECT_FALSE(protokoll().contains(zeile("durch")));

    sperre.reset();
    EXPECT_EQ(messwerte(), 0);
    messung.timerfeuchtemessg_Timer();
    abwarten();
    EXPECT_EQ(messung.gehalten(), 0);
    EXPECT_EQ(db::wert(mdb(), "SELECT group_concat(Messwert) FROM (SELECT Messwert FROM "
                              "MesswerteTM WHERE Datum <> '0' ORDER BY Lnummer)")
                  .toString(),
              "300,300");
    const QStringList zeilen = protokoll();
    EXPECT_GT(zeilen.indexOf(zeile("durch")), zeilen.indexOf(zeile("info")));
}

// A reading that the database does not take (here a read-only one) is told by the file's name,
// and none is stored; the next one is stored once the file takes it.
TEST_F(FeuchtemessungTest, NichtGespeicherterMesswertWirdGemeldet) {
    db::sqliteAbfrage(mdb(), QStringLiteral("PRAGMA query_only = ON"));
    ansagen();
    db::sqliteAbfrage(mdb(), QStringLiteral("PRAGMA query_only = OFF"));
    EXPECT_EQ(messwerte(), 0);
    ASSERT_FALSE(meldung::aufgezeichnet().isEmpty());
    EXPECT_TRUE(meldung::aufgezeichnet().last().text.contains(QDir::toNativeSeparators(mdb())))
        << meldung::aufgezeichnet().last().text.toStdString();
    EXPECT_TRUE(meldung::hinweisOffen(QStringLiteral("schreibfehler:") + mdb()));
    ansagen();
    EXPECT_EQ(messwerte(), 1);
}
