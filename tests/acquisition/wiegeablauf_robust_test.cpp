#include "acquisition/elektronikempfang.h"
#include "acquisition/unterbrechung.h"
#include "platform/datenbankdatei.h"
#include "wiegefixture.h"

#include <QDir>
#include <QFile>

namespace wiegeablauf_robust_test {

namespace {

// The dynamic weighing fed record by record as the scale tick hands them over, each with the
// electronics' own time counter (ms, 24 bits) and its overload flag, read on time: a tick of
// 100 ms reads five.
class RobusteWiegungTest : public WiegeTest {
protected:
    void SetUp() override {
        WiegeTest::SetUp();
        elektronikempfang = {};
        anzeige.betriebsartWaehlen(Betriebsart::dynamisch);
    }

    // Five records of 20 ms make one weight handed over.
    void satz(double kg, bool ueberlast = false) {
        warten(100);
        for (int i = 0; i < 5; ++i) {
            elektronikempfang.zeit.satz(qint32(zaehlerMs & 0xFFFFFF),
                                        uhr::jetzt().time().msecsSinceStartOfDay());
            zaehlerMs += 20;
        }
        waage.ueberlast = ueberlast;
        dyn(kg);
        waage.ueberlast = false;
    }
    // An axle of so many records 100 ms apart, then one record below the threshold.
    void achse(double kg, int saetze, bool ueberlast = false) {
        for (int i = 0; i < saetze; ++i)
            satz(kg, ueberlast);
        satz(50);
    }

    qint64 zaehlerMs = 0x00FFFF00; // wraps during the weighing
};

// Records read late, after the program was held up for longer than the wait for further axles,
// keep their own spacing: the vehicle stays one weighing.
TEST_F(RobusteWiegungTest, AufgehaltenesProgrammTeiltDasFahrzeugNicht) {
    for (const qint64 halt : {3500, 6000}) {
        achse(6000, 10);
        warten(halt); // the time of day runs on, the records' counter does not
        achse(9000, 10);
        achse(9000, 10);
        for (int i = 0; i < 52; ++i)
            satz(50); // 5.2 s of the electronics' time without an axle
        EXPECT_EQ(ablauf->wiegungoffen, 0) << halt;
    }
    EXPECT_EQ(anzahl("Wiegungen"), 2);
    EXPECT_EQ(anzahl("Gewichte"), 6);
    EXPECT_EQ(anzahl("Wiegungen", QStringLiteral("Gesamtgewicht = 24000 and Ok = 1")), 2);
}

// A corner at the top of its range is an overload: the axle and the weighing are not Ok, and
// the axle's diagram, the info line, the remark, the measuring protocol's lines and the event
// log say why.
TEST_F(RobusteWiegungTest, UeberlastIstNieOk) {
    achse(6000, 10);
    achse(9000, 10, true);
    warten(5100);
    for (int i = 0; i < 52; ++i)
        satz(50);
    ASSERT_EQ(ablauf->wiegungoffen, 0);
    EXPECT_EQ(wert(QStringLiteral("SELECT Ok FROM Wiegungen")).toInt(), 0);
    EXPECT_EQ(anzahl("Gewichte", QStringLiteral("Ok = 1")), 1);
    const QString grund = textladen("haupt", "allgemein", "ueberlast");
    EXPECT_FALSE(grund.isEmpty());
    EXPECT_TRUE(ablauf->protokolltext.contains(grund)) << ablauf->protokolltext.toStdString();
    EXPECT_THAT(protokoll(), testing::Contains(QStringLiteral("Wiegung 1, Achse 2: ") + grund));
    EXPECT_TRUE(anzeige.diagrammtext.contains(grund)) << anzeige.diagrammtext.toStdString();
    EXPECT_EQ(wert(QStringLiteral("SELECT Anmerkung FROM Wiegungen")).toString(), grund);
    EXPECT_EQ(anzeige.info.trimmed(), grund);
}

// From its first axle to its stored close-out the weighing is named in a file of the program
// folder; one left there by a program that ended is marked not Ok at the next start.
TEST_F(RobusteWiegungTest, UnterbrocheneWiegungWirdBeimStartMarkiert) {
    const QString merker = datei("Wiegung.offen");
    achse(6000, 10);
    EXPECT_TRUE(QFile::exists(merker));
    achse(9000, 10);
    for (int i = 0; i < 52; ++i)
        satz(50);
    ASSERT_EQ(ablauf->wiegungoffen, 0);
    EXPECT_FALSE(QFile::exists(merker)) << "a closed weighing leaves no mark";
    EXPECT_EQ(wert(QStringLiteral("SELECT Ok FROM Wiegungen")).toInt(), 1);

    // The program ends during the second weighing, after its first axle.
    achse(7000, 10);
    ASSERT_TRUE(QFile::exists(merker));
    unterbrechung::offeneWiegungMarkieren();
    EXPECT_FALSE(QFile::exists(merker));
    EXPECT_EQ(wert(QStringLiteral("SELECT Ok FROM Wiegungen WHERE nummer = 2")).toInt(), 0);
    EXPECT_TRUE(wert(QStringLiteral("SELECT Anmerkung FROM Wiegungen WHERE nummer = 2"))
                    .toString()
                    .startsWith(QStringLiteral("Nicht abgeschlossen")));
    EXPECT_EQ(wert(QStringLiteral("SELECT Ok FROM Wiegungen WHERE nummer = 1")).toInt(), 1);
    EXPECT_TRUE(protokoll().filter(QStringLiteral("Wiegung 2 nicht abgeschlossen")).size() == 1);
    unterbrechung::offeneWiegungMarkieren(); // nothing left to mark
    EXPECT_EQ(anzahl("Wiegungen", QStringLiteral("Ok = 0")), 1);
}

// The file names the weighing's database so that a copied or moved program folder marks its own
// database: written by the folder it was copied from, and as older versions wrote it, with the
// old folder's absolute path.
TEST_F(RobusteWiegungTest, KopierterProgrammordnerMarkiertSeineEigeneDatenbank) {
    achse(6000, 10);
    const QString alt = QDir(ordner()).filePath(QStringLiteral("../alt"));
    ASSERT_TRUE(QDir().mkpath(alt));
    const QString altdatenbank = QDir(alt).filePath(QStringLiteral("kelon.mdb"));
    datenbankdatei::kopieren(mdb(), altdatenbank);
    const qint32 lnummer = ablauf->wiegunglnummer;

    const QString hier = programm.programmpfad;
    programm.programmpfad = alt;
    unterbrechung::wiegungOffen(lnummer, ablauf->wiegungnummer);
    programm.programmpfad = hier;
    QFile geschrieben(QDir(alt).filePath(QStringLiteral("Wiegung.offen")));
    ASSERT_TRUE(geschrieben.open(QIODevice::ReadOnly));
    const QByteArray neu = geschrieben.readAll();
    const QByteArray frueher =
        QStringLiteral("%1\n1\n%2\n").arg(lnummer).arg(altdatenbank).toUtf8();
    for (const QByteArray& inhalt : {neu, frueher}) {
        db::ausfuehren(mdb(), QStringLiteral("UPDATE Wiegungen SET Ok = 1"));
        dateiSchreiben(QStringLiteral("Wiegung.offen"), inhalt);
        unterbrechung::offeneWiegungMarkieren();
        EXPECT_EQ(
            wert(QStringLiteral("SELECT Ok FROM Wiegungen WHERE Lnummer = ?"), {lnummer}).toInt(),
            0)
            << inhalt.toStdString();
        EXPECT_EQ(db::wert(altdatenbank, QStringLiteral("SELECT count(*) FROM Wiegungen WHERE "
                                                        "Anmerkung LIKE 'Nicht abgeschlossen%'"))
                      .toInt(),
                  0)
            << "the old folder's database is left alone";
    }
}

// A power cut took the weighing's row before its commit reached the disk: the log says it is not
// in the database and marks nothing.
TEST_F(RobusteWiegungTest, VerloreneWiegungWirdNichtAlsMarkiertProtokolliert) {
    achse(6000, 10);
    const qint32 lnummer = ablauf->wiegunglnummer;
    db::ausfuehren(mdb(),
                   QStringLiteral("DELETE FROM Messwerte WHERE Gewicht IN (SELECT Lnummer FROM "
                                  "Gewichte WHERE Wiegung = ?)"),
                   {lnummer});
    db::ausfuehren(mdb(), QStringLiteral("DELETE FROM Gewichte WHERE Wiegung = ?"), {lnummer});
    db::ausfuehren(mdb(), QStringLiteral("DELETE FROM Wiegungen WHERE Lnummer = ?"), {lnummer});

    unterbrechung::offeneWiegungMarkieren();

    EXPECT_FALSE(QFile::exists(datei("Wiegung.offen")));
    EXPECT_THAT(protokoll(), testing::Contains(QStringLiteral(
                                 "Wiegung 1 nicht abgeschlossen (Programmende während der "
                                 "Wiegung): nicht in der Datenbank")));
    EXPECT_TRUE(protokoll().filter(QStringLiteral("als nicht Ok markiert")).isEmpty());
}

} // namespace

} // namespace wiegeablauf_robust_test
