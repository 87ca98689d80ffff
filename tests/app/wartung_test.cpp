#include "app/start.h"
#include "app/wartung.h"
#include "backup/rsichern.h"
#include "backup/sichern.h"
#include "mainwindow/befehlsleiste.h"
#include "mainwindow/haupt.h"
#include "platform/anwendung.h"
#include "platform/registrierung.h"
#include "settings/frmeinst.h"
#include "support/testumgebung.h"
#include "widgets/datumsfeld.h"
#include "widgets/meldungen.h"
#include "widgets/programmanwendung.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTimer>

namespace {

// The program started on a fresh database, the main list on a range of its own.
class WartungTest : public KelonTest {
protected:
    void SetUp() override {
        KelonTest::SetUp();
        vorlageKopieren("texte.mdb");
        vorlageKopieren("kelon1.exe");
        vorlageKopieren("kelon.neu");
        dateiSchreiben("SPRACHE.DAT", "1\r\n");
        Main();
        haupt().liste().txtdatumvon()->setDatumszahl(20160101);
        haupt().liste().txtdatumbis()->setDatumszahl(20160408);
    }

    // Runs an action; the exit code when it ended the program, -1 otherwise.
    static int beendet(const std::function<void()>& aktion) {
        try {
            aktion();
        } catch (const anwendung::ProgrammEnde& ende) {
            return ende.code;
        }
        return -1;
    }
};

} // namespace

// The settings window opened from the main window has its three maintenance buttons.
TEST_F(WartungTest, EinstellungenHabenSicherungRuecksicherungUndReorganisation) {
    QList<bool> frei;
    meldung::setModalHandler([&](QDialog* fenster) {
        auto* einstellungen = qobject_cast<Frmeinst*>(fenster);
        frei = {einstellungen->cmdSichern->isEnabled(), einstellungen->cmdrsichern->isEnabled(),
                einstellungen->cmdreorg->isEnabled()};
        return 0;
    });
    haupt().befehlsleiste().cmdeinstellungen()->click();
    EXPECT_EQ(frei, (QList<bool>{true, true, true}));
}

// The backup window opens over the settings window on the main list's range; its run leaves the
// main window's list and editor idle, closes the settings and the main window and ends the
// program as an early stop.
TEST_F(WartungTest, SicherungMitDemZeitraumDerListeUndFruehesEnde) {
    QDir().mkpath(nebenan("Sicherung"));
    SaveSetting(anwendung::titel, "Sichern", "Pfad", nebenan("Sicherung"));
    SaveSetting(anwendung::titel, "Sichern", "Programmordner", anwendung::programmordner());
    QDialog einstellungen;
    einstellungen.show();
    meldung::setModalHandler([&](QDialog* fenster) {
        auto* s = qobject_cast<sichern*>(fenster);
        EXPECT_EQ(s->parentWidget(), &einstellungen);
        EXPECT_EQ(s->txtdatumvon->datumszahl(), 20160101);
        EXPECT_EQ(s->txtdatumbis->datumszahl(), 20160408);
        EXPECT_FALSE(haupt().sicherungLaeuft());
        s->cmdok_Click();
        return 0;
    });
    EXPECT_EQ(beendet([&] { wartungsaktionen().sichern(&einstellungen); }), 0);
    EXPECT_TRUE(QFile::exists(nebenan("Sicherung/kelon.mdb")));
    EXPECT_TRUE(haupt().sicherungLaeuft()) << "the main window's list and editor stay idle";
    EXPECT_FALSE(einstellungen.isVisible());
    EXPECT_FALSE(haupt().isVisible());
    EXPECT_EQ(dateiLesen("Status.dat"), QByteArray("0\r\n"));
}

// The restore window opens on the main list's range too; a cancel ends nothing.
TEST_F(WartungTest, RuecksicherungMitDemZeitraumDerListe) {
    QDialog einstellungen;
    einstellungen.show();
    meldung::setModalHandler([&](QDialog* fenster) {
        auto* r = qobject_cast<rsichern*>(fenster);
        EXPECT_EQ(r->parentWidget(), &einstellungen);
        EXPECT_EQ(r->txtdatumvon->datumszahl(), 20160101);
        EXPECT_EQ(r->txtdatumbis->datumszahl(), 20160408);
        r->cmdabbrechen_Click();
        return 0;
    });
    EXPECT_EQ(beendet([&] { wartungsaktionen().rsichern(&einstellungen); }), -1);
    EXPECT_TRUE(einstellungen.isVisible());
    EXPECT_TRUE(haupt().isVisible());
}

// The reorganisation closes the main window, compacts the database and ends the program at once,
// without the early stop's status file; the main window's lookup lists let go of the database
// without reading a row they lack.
TEST_F(WartungTest, ReorganisationEndetSofortOhneStatusdatei) {
    EXPECT_EQ(beendet([] { wartungsaktionen().reorg(nullptr); }), 0);
    EXPECT_FALSE(haupt().isVisible());
    EXPECT_FALSE(QFile::exists(datei("Status.dat")));
    ASSERT_FALSE(meldung::aufgezeichnet().isEmpty());
    EXPECT_TRUE(meldung::aufgezeichnet().last().text.contains("ordnungsgemäß reorganisiert"))
        << meldung::aufgezeichnet().last().text.toStdString();
    // Every database is one file again: no log of the event log or the texts is left beside it.
    for (const char* rest : {"kelon1.dat-wal", "kelon1.dat-shm", "texte.mdb-wal", "texte.mdb-shm",
                             "kelon.mdb-wal", "kelon.mdb-shm"})
        EXPECT_FALSE(QFile::exists(datei(rest))) << rest;
}

// The reorganisation's message is shown before the program ends: closing the main window on the
// way does not quit the application, whose ending would let every later box return at once.
TEST_F(WartungTest, ReorganisationMeldetVorDemEnde) {
    // Whether the application's loop was told to quit before the test ends it.
    struct Quitzeuge : QObject {
        bool testEndet = false;
        bool vorzeitig = false;
        bool eventFilter(QObject*, QEvent* ereignis) override {
            if (ereignis->type() == QEvent::Quit && !testEndet) vorzeitig = true;
            return false;
        }
    } zeuge;
    qApp->installEventFilter(&zeuge);
    int code = -1;
    QTimer::singleShot(0, qApp, [&] {
        code = beendet([] { wartungsaktionen().reorg(nullptr); });
        QTimer::singleShot(0, qApp, [&] {
            zeuge.testEndet = true;
            QCoreApplication::quit();
        });
    });
    Programmanwendung::hauptschleife();
    QGuiApplication::setQuitOnLastWindowClosed(true);
    EXPECT_EQ(code, 0);
    EXPECT_FALSE(zeuge.vorzeitig) << "the application quit before its message was answered";
    ASSERT_FALSE(meldung::aufgezeichnet().isEmpty());
    EXPECT_TRUE(meldung::aufgezeichnet().last().text.contains("ordnungsgemäß reorganisiert"))
        << meldung::aufgezeichnet().last().text.toStdString();
}
