#include "platform/datenbank.h"
#include "platform/fehler.h"
#include "platform/uhr.h"
#include "support/testumgebung.h"
#include "widgets/meldungen.h"

#include <sqlite3.h>

class UhrTest : public KelonTest {};

TEST_F(UhrTest, ZeitgeberFeuertImIntervallUndNieBeiNull) {
    Zeitgeber t;
    int ausgeloest = 0;
    QObject::connect(&t, &Zeitgeber::timer, [&] { ++ausgeloest; });
    uhr::vorstellen(1000);
    EXPECT_EQ(ausgeloest, 0) << "interval 0 never fires";
    t.setInterval(100);
    uhr::vorstellen(350);
    EXPECT_EQ(ausgeloest, 3);
    // Enabling again restarts the interval: 50 ms after the restart nothing is due yet.
    t.setEnabled(true);
    uhr::vorstellen(50);
    EXPECT_EQ(ausgeloest, 3);
    uhr::vorstellen(50);
    EXPECT_EQ(ausgeloest, 4);
    t.setEnabled(false);
    uhr::vorstellen(1000);
    EXPECT_EQ(ausgeloest, 4);
}

TEST_F(UhrTest, ZeitgeberFeuernInZeitfolge) {
    Zeitgeber langsam, schnell;
    QStringList folge;
    QObject::connect(&langsam, &Zeitgeber::timer,
                     [&] { folge << "L" + uhr::jetzt().toString("zzz"); });
    QObject::connect(&schnell, &Zeitgeber::timer,
                     [&] { folge << "S" + uhr::jetzt().toString("zzz"); });
    langsam.setInterval(250);
    schnell.setInterval(100);
    uhr::vorstellen(300);
    EXPECT_EQ(folge, (QStringList{"S100", "S200", "L250", "S300"}));
}

// A busy wait holds every timer; afterwards a timer fires once and then keeps its interval
// from there, as a real timer does, instead of making up the intervals it missed.
TEST_F(UhrTest, NachEinerPauseFeuertDerZeitgeberEinmal) {
    Zeitgeber t;
    QStringList zeiten;
    QObject::connect(&t, &Zeitgeber::timer, [&] { zeiten << uhr::jetzt().toString("ss.zzz"); });
    t.setInterval(10);
    uhr::pause(55);
    uhr::vorstellen(20);
    EXPECT_EQ(zeiten, (QStringList{"00.055", "00.065", "00.075"}));
}

// A device wait runs its work once, after its time, and not when its context has gone first.
TEST_F(UhrTest, EinmalNachDerZeitUndNurMitKontext) {
    QObject kontext;
    QStringList folge;
    uhr::einmal(&kontext, 500, [&] { folge << QString::number(uhr::virtuellVergangen()); });
    uhr::einmal(&kontext, 0, [&] { folge << QString::number(uhr::virtuellVergangen()); });
    uhr::vorstellen(2000);
    EXPECT_EQ(folge, (QStringList{"1", "500"}));
    {
        QObject vergangen;
        uhr::einmal(&vergangen, 100, [&] { folge << "nie"; });
    }
    uhr::vorstellen(200);
    EXPECT_EQ(folge.size(), 2);
}

TEST_F(UhrTest, MeldungenWerdenGeskriptetUndAufgezeichnet) {
    meldung::antwortEinreihen(meldung::No);
    EXPECT_EQ(meldung::MsgBox("Frage?", meldung::YesNo | meldung::Question, "T"), meldung::No);
    EXPECT_EQ(meldung::MsgBox("Hinweis"), meldung::Ok);
    ASSERT_EQ(meldung::aufgezeichnet().size(), 2);
    EXPECT_EQ(meldung::aufgezeichnet()[0].text, "Frage?");
    EXPECT_EQ(meldung::aufgezeichnet()[0].flags, meldung::YesNo | meldung::Question);
    EXPECT_EQ(meldung::aufgezeichnet()[0].titel, "T");
}

// A lock that the test holds on the window's own thread is waited for as long on the virtual
// clock, without the real sleep; the wait's end and its error are the same, and a write beside
// the lock, before and after, goes through.
TEST_F(UhrTest, EigeneSperreWirdAufDerVirtuellenUhrAbgewartet) {
    const QString datei = nebenan(QStringLiteral("gesperrt.mdb"));
    db::neueDatei(datei);
    db::ausfuehren(datei, "CREATE TABLE t (a INTEGER)");
    const db::SperreImEigenenFaden eigen;
    sqlite3* andere = nullptr;
    ASSERT_EQ(sqlite3_open_v2(datei.toUtf8().constData(), &andere, SQLITE_OPEN_READWRITE, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(andere, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    const qint64 vorher = uhr::virtuellVergangen();
    try {
        db::ausfuehren(datei, "INSERT INTO t VALUES (1)");
        ADD_FAILURE() << "written under the lock";
    } catch (const Fehler& fehler) {
        EXPECT_TRUE(fehler.gesperrt()) << fehler.beschreibung().toStdString();
    }
    EXPECT_EQ(uhr::virtuellVergangen() - vorher, 2000);
    sqlite3_exec(andere, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(andere);
    db::ausfuehren(datei, "INSERT INTO t VALUES (1)");
    EXPECT_EQ(db::wert(datei, "SELECT count(*) FROM t").toInt(), 1);
    EXPECT_EQ(uhr::virtuellVergangen() - vorher, 2000);
}
