// The weighbridge electronics fall silent while a vehicle is on the scale: the operator is told
// at once, and the weighing is closed as not Ok with the cause as its remark once it has waited
// as long as for a further axle, or goes on when the link comes back sooner.
#include "acquisition/elektronikempfang.h"
#include "acquisition/waagenwaechter.h"
#include "erfassungsfixture.h"
#include "simulatoren/elektroniksimulator.h"
#include "support/rahmendaten.h"

#include <QRegularExpression>

namespace verbindung_test {

namespace {

class VerbindungTest : public ErfassungTest {
protected:
    void SetUp() override {
        ErfassungTest::SetUp();
        wiegebrueckeEinstellen(200, 5);
        elektronik = geraet(3, std::make_unique<Elektroniksimulator>());
        starten();
        anzeige.betriebsartWaehlen(Betriebsart::dynamisch);
    }

    // Drives the vehicle on until its first axle has been recorded for a while.
    void bisAufDieWaage() {
        Ueberfahrt fahrzeug;
        fahrzeug.achslasten = {6000, 8000};
        fahrzeug.achsabstaende = {3.5};
        mitGeraet<Elektroniksimulator>(
            elektronik, [&](Elektroniksimulator& e) { e.setUeberfahrt(fahrzeug, 0.5); });
        ASSERT_TRUE(laufenBis([&] { return ablauf->achsenanzahl == 1; }, 10000));
        laufen(200);
    }
    void stumm(bool an) {
        mitGeraet<Elektroniksimulator>(elektronik, [&](Elektroniksimulator& e) { e.setStumm(an); });
    }

    static QString grund() {
        return QStringLiteral("Verbindung zur Waage während der Wiegung 1 unterbrochen");
    }

    Elektroniksimulator* elektronik = nullptr;
};

} // namespace

TEST_F(VerbindungTest, WiegungWirdNichtOkAbgeschlossen) {
    bisAufDieWaage();
    stumm(true);
    ASSERT_TRUE(laufenBis([&] { return anzeige.info.contains(grund()); }, 2000));
    EXPECT_EQ(ablauf->wiegungoffen, 1) << "it waits as long as for a further axle";
    EXPECT_TRUE(protokoll().contains(grund()));
    ASSERT_TRUE(
        laufenBis([&] { return ablauf->wiegungoffen == 0 && !ablauf->abschlussLaeuft(); }, 120000));

    EXPECT_EQ(anzahl("Wiegungen"), 1);
    EXPECT_EQ(wert(QStringLiteral("SELECT Ok FROM Wiegungen")).toInt(), 0);
    const QString anmerkung = wert(QStringLiteral("SELECT Anmerkung FROM Wiegungen")).toString();
    EXPECT_TRUE(anmerkung.startsWith(grund() + QStringLiteral(", ")) &&
                anmerkung.endsWith(QStringLiteral(" Sätze fehlen: nicht abgeschlossen")))
        << anmerkung.toStdString();
    EXPECT_TRUE(anzeige.modusknoepfe) << "the mode buttons are free again";
    EXPECT_EQ(protokoll().filter(grund()).size(), 2);
    EXPECT_EQ(anzeige.info, u' ' + anmerkung);
}

// The weighing goes on, but the records of the silence are missing: it is not Ok, and says how
// many it lacks.
TEST_F(VerbindungTest, KommtDieVerbindungRechtzeitigWiederGehtDieWiegungNichtOkWeiter) {
    bisAufDieWaage();
    stumm(true);
    ASSERT_TRUE(laufenBis([&] { return anzeige.info.contains(grund()); }, 2000));
    laufen(1000);
    stumm(false);
    ASSERT_TRUE(laufenBis([&] { return ablauf->wiegungoffen == 0; }, 60000));
    EXPECT_EQ(anzahl("Wiegungen"), 1);
    EXPECT_EQ(anzahl("Gewichte"), 2) << "the weighing went on";
    EXPECT_EQ(wert(QStringLiteral("SELECT Ok FROM Wiegungen")).toInt(), 0);
    const QString anmerkung = wert(QStringLiteral("SELECT Anmerkung FROM Wiegungen")).toString();
    const QRegularExpressionMatch satz =
        QRegularExpression(QStringLiteral(", (\\d+) Sätze fehlen$")).match(anmerkung);
    ASSERT_TRUE(anmerkung.startsWith(grund()) && satz.hasMatch()) << anmerkung.toStdString();
    EXPECT_NEAR(satz.captured(1).toInt(), 100, 15) << "about 2 s of records at 50 a second";
    EXPECT_TRUE(protokoll().contains(anmerkung));
}

// The weighing closed for a lost link shows its number for a while; afterwards no reading comes
// to replace it, and the field says so instead of showing the number beside "kg".
TEST_F(VerbindungTest, NachDerNummernanzeigeKeineNummerNebenKg) {
    einstellungen.nummernanzeige = 2;
    bisAufDieWaage();
    stumm(true);
    ASSERT_TRUE(laufenBis([&] { return anzeige.einheit == QStringLiteral("Nr"); }, 120000));
    EXPECT_EQ(anzeige.gewicht, "1");
    ASSERT_TRUE(laufenBis([&] { return anzeige.einheit == QStringLiteral("kg"); }, 10000));
    laufen(500);
    EXPECT_EQ(anzeige.gewicht, Waagenwaechter::feldtext());
}

// A weighing that cannot be stored shows its message within the scale tick; the records that come
// while the box stands are read after it, and the log blames no lost link.
TEST_F(VerbindungTest, MeldungImTaktIstKeinVerbindungsverlust) {
    db::sqliteAbfrage(mdb(), QStringLiteral("CREATE TRIGGER voll BEFORE INSERT ON Wiegungen BEGIN "
                                            "SELECT RAISE(ABORT, 'Datenträger voll'); END"));
    meldung::setAntworthaken([](const meldung::Aufzeichnung&) { uhr::vorstellen(8000); });
    bisAufDieWaage();
    ASSERT_EQ(meldung::aufgezeichnet().size(), 1);
    laufen(2000);
    EXPECT_TRUE(protokoll().filter(QStringLiteral("Verbindung zur Waage")).isEmpty());
}

} // namespace verbindung_test
