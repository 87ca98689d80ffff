#include "einstellungsfenster.h"

#include "acquisition/erfassung.h"
#include "platform/programmstart.h"
#include "platform/serielleschnittstelle.h"
#include "platform/uhr.h"
#include "platform/verstaerker.h"
#include "settings/frmkal.h"
#include "simulatoren/pseudoterminal.h"
#include "support/dialogwege.h"
#include "support/echtzeit.h"
#include "widgets/fensterhilfen.h"
#include "widgets/nachschlagefeld.h"
#include "widgets/programmanwendung.h"
#include "widgets/textfeld.h"
#include "widgets/zahlenfeld.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>

class Dienste : public Einstellungsfenster {
protected:
    // The electronics' port on a pseudo-terminal, open as the start leaves it.
    void elektronikOeffnen(Pseudoterminal& pty) {
        setKelonIniWert("Ports", "COM5", pty.slavePfad());
        einstellungen.waagentyp = 3;
        h->erfassung().waagenartWaehlen();
        SerielleSchnittstelle& port = h->erfassung().serwaage;
        port.setCommPort(5);
        port.setSettings("57600,N,8,1");
        port.setPortOpen(true);
    }
};

// With the weighing electronics the window asks for the long record while it is open.
TEST_F(Dienste, LangSatzBeimOeffnenKurzBeimSchliessen) {
    Pseudoterminal pty;
    elektronikOeffnen(pty);
    Frmeinst& fenster = oeffnen();
    EXPECT_EQ(pty.lesen(2000), "Long\r");
    EXPECT_EQ(waagenlink.telegrammart, "Long");
    EXPECT_EQ(h->erfassung().einstellungenoffen, 1);
    EXPECT_FALSE(fenster.cmd50->isHidden());
    fenster.cmdabbrechen_Click();
    EXPECT_EQ(pty.lesen(2000), "Short\r");
    EXPECT_EQ(h->erfassung().einstellungenoffen, 0);
}

// Other scale kinds send nothing and hide the four electronics buttons; a closed port sends
// nothing and fails nothing.
TEST_F(Dienste, OhneElektronikNichtsGesendet) {
    einstellungen.waagentyp = 1;
    h->erfassung().waagenartWaehlen();
    Frmeinst& fenster = oeffnen();
    EXPECT_TRUE(fenster.cmd50->isHidden());
    EXPECT_TRUE(fenster.cmddiag->isHidden());
    EXPECT_FALSE(fenster.cmdtarieren->isHidden());
    f.reset();
    einstellungen.waagentyp = 3;
    h->erfassung().waagenartWaehlen();
    waagenlink.telegrammart = "Short";
    Frmeinst& zweites = oeffnen();
    EXPECT_FALSE(zweites.cmd50->isHidden());
    EXPECT_EQ(waagenlink.telegrammart, "Short");
    zweites.cmdreset_Click();
    zweites.cmddiag_Click();
    EXPECT_TRUE(meldungen().isEmpty());
}

// The 50 Hz reset sends the text ending in 60, shows the restart notice and closes the main
// window, after which nothing more is sent.
TEST_F(Dienste, Reset50HzSchliesstHauptfenster) {
    Pseudoterminal pty;
    elektronikOeffnen(pty);
    Frmeinst& fenster = oeffnen();
    EXPECT_EQ(pty.lesen(2000), "Long\r");
    h->show();
    fenster.datenbankneustart = 1;
    fenster.cmd50_Click();
    EXPECT_EQ(pty.lesen(2000), "0000000100000060\r");
    // The main window's own shut-down may report what it meets in a window that never loaded.
    ASSERT_GE(meldungen().size(), 1);
    EXPECT_EQ(meldungen()[0], text("Neustart", "Datenbank"));
    EXPECT_EQ(meldung::aufgezeichnet()[0].flags, meldung::Information);
    EXPECT_FALSE(h->isVisible());
    EXPECT_EQ(fenster.datenbankneustart, 0);
    fenster.cmdabbrechen_Click();
    EXPECT_EQ(pty.lesen(200), "");
}

// After the reset the main window is gone but the settings window stays open with its edits,
// which OK still saves; the program ends only when this window closes.
TEST_F(Dienste, Reset60HzBehaeltDieEingabenBisZumSchliessen) {
    Pseudoterminal pty;
    elektronikOeffnen(pty);
    h->show();
    f = std::make_unique<Frmeinst>(h->erfassung(), hauptfenster(), Frmeinst::Wartung{}, h);
    Frmeinst& fenster = *f;
    fenster.Form_Load();
    EXPECT_EQ(pty.lesen(2000), "Long\r");
    // Whether the application's loop was told to quit, and when.
    struct Quitzeuge : QObject {
        int quits = 0;
        bool eventFilter(QObject*, QEvent* ereignis) override {
            if (ereignis->type() == QEvent::Quit) ++quits;
            return false;
        }
    } zeuge;
    qApp->installEventFilter(&zeuge);
    int quitsNachReset = -1;
    bool offenNachReset = false;
    QTimer::singleShot(0, qApp, [&] {
        fenster.show();
        fenster.txtname->selectAll();
        QTest::keyClicks(fenster.txtname, "Hof Neu");
        fenster.tab1->setCurrentIndex(fenster.tab1->count() - 1);
        QTest::mouseClick(fenster.cmd60, Qt::LeftButton);
        quitsNachReset = zeuge.quits;
        offenNachReset = fenster.isVisible();
        QTest::mouseClick(fenster.cmdok, Qt::LeftButton);
    });
    // Ends the loop should the window fail to end the program; gone with this case, so that it
    // ends no loop of a later one.
    QTimer notbremse;
    notbremse.setSingleShot(true);
    QObject::connect(&notbremse, &QTimer::timeout, qApp, [] { QCoreApplication::exit(1); });
    notbremse.start(echtzeit::sicherheitshalt);
    const int ende = Programmanwendung::hauptschleife();
    qApp->removeEventFilter(&zeuge);
    EXPECT_EQ(pty.lesen(17, echtzeit::sicherheitshalt), "0000000100000050\r");
    EXPECT_FALSE(h->isVisible());
    EXPECT_EQ(quitsNachReset, 0) << "the program ended with the settings window open";
    EXPECT_TRUE(offenNachReset);
    EXPECT_EQ(ende, 0) << "closing the settings window did not end the program";
    EXPECT_EQ(spalte("Name").toString(), "Hof Neu");
}

// After the reset the event-log viewer opened from this window and closed again leaves the
// program running with the settings window and its edits.
TEST_F(Dienste, ProtokollNachResetSchliessenBeendetDasProgrammNicht) {
    Pseudoterminal pty;
    elektronikOeffnen(pty);
    h->show();
    f = std::make_unique<Frmeinst>(h->erfassung(), hauptfenster(), Frmeinst::Wartung{}, h);
    Frmeinst& fenster = *f;
    fenster.Form_Load();
    meldung::setModalHandler([](QDialog* dialog) {
        dialog->show();
        dialog->close();
        return int(QDialog::Rejected);
    });
    bool offenNachProtokoll = false;
    QTimer::singleShot(0, qApp, [&] {
        fenster.show();
        fenster.txtname->selectAll();
        QTest::keyClicks(fenster.txtname, "Hof Neu");
        fenster.tab1->setCurrentIndex(fenster.tab1->count() - 1);
        QTest::mouseClick(fenster.cmd50, Qt::LeftButton);
        QTest::mouseClick(fenster.cmdProtokoll, Qt::LeftButton);
        // A quit asked for by the viewer's closing would end the loop before this runs.
        QTimer::singleShot(0, qApp, [&] {
            offenNachProtokoll = fenster.isVisible();
            QTest::mouseClick(fenster.cmdok, Qt::LeftButton);
        });
    });
    QTimer notbremse;
    notbremse.setSingleShot(true);
    QObject::connect(&notbremse, &QTimer::timeout, qApp, [] { QCoreApplication::exit(1); });
    notbremse.start(echtzeit::sicherheitshalt);
    const int ende = Programmanwendung::hauptschleife();
    meldung::setModalHandler({});
    EXPECT_TRUE(offenNachProtokoll) << "closing the viewer ended the program";
    EXPECT_EQ(ende, 0);
    EXPECT_EQ(spalte("Name").toString(), "Hof Neu");
}

TEST_F(Dienste, DiagnoseUmschaltenUndStatusReset) {
    Pseudoterminal pty;
    elektronikOeffnen(pty);
    Frmeinst& fenster = oeffnen();
    EXPECT_EQ(pty.lesen(2000), "Long\r");
    fenster.cmddiag_Click();
    EXPECT_EQ(pty.lesen(2000), "Short\r");
    fenster.cmddiag_Click();
    EXPECT_EQ(pty.lesen(2000), "Long\r");
    fenster.cmdreset_Click();
    EXPECT_EQ(pty.lesen(2000), "000003E800000000\r");
}

// Zeroing: the electronics take their latest raw values as zero; the amplifier asks its driver
// and starts its averaging again only when it was zeroed.
TEST_F(Dienste, Tarieren) {
    einstellungen.waagentyp = 3;
    h->erfassung().waagenartWaehlen();
    Frmeinst& fenster = oeffnen();
    waage.eckenroh = {100, -200, 300, 400};
    waage.eckennachfuehrung = {1, 2, 3, 4};
    waage.mittelsumme = 7;
    fenster.cmdtarieren_Click();
    EXPECT_EQ(waage.eckennull, (std::array<double, 4>{100, -200, 300, 400}));
    EXPECT_EQ(waage.eckennachfuehrung, (std::array<double, 4>{}));
    EXPECT_EQ(waage.mittelsumme, 7);
    EXPECT_TRUE(meldungen().isEmpty());

    auto simuliert = std::make_unique<SimulierterVerstaerker>();
    SimulierterVerstaerker* verstaerker = simuliert.get();
    setVerstaerker(std::move(simuliert));
    einstellungen.waagentyp = 1;
    einstellungen.portwaage = 1;
    h->erfassung().waagenartWaehlen();
    verstaerker->oeffnen(1, {16, 1024, 1, 57600});
    verstaerker->setNullstellenErgebnis(0);
    fenster.cmdtarieren_Click();
    ASSERT_EQ(meldungen().size(), 1);
    EXPECT_EQ(meldungen()[0], text("cmdtarieren", "2"));
    EXPECT_EQ(waage.mittelsumme, 7);
    verstaerker->setNullstellenErgebnis(1);
    fenster.cmdtarieren_Click();
    EXPECT_EQ(meldungen()[1], text("cmdtarieren", "1"));
    EXPECT_EQ(waage.mittelsumme, 0);

    einstellungen.waagentyp = 2;
    h->erfassung().waagenartWaehlen();
    fenster.cmdtarieren_Click();
    EXPECT_EQ(meldungen().size(), 2);
}

// The operator answers Yes at port 3: ports 1 and 2 got the test value 100 times and were closed
// again, the display port stays open on 3.
TEST_F(Dienste, AnzeigesucheJaBeiPortDrei) {
    std::array<Pseudoterminal, 3> ptys;
    for (int i = 0; i < 3; ++i)
        setKelonIniWert("Ports", QStringLiteral("COM%1").arg(i + 1), ptys[i].slavePfad());
    Frmeinst& fenster = oeffnen();
    meldung::antwortEinreihen(meldung::No);
    meldung::antwortEinreihen(meldung::No);
    meldung::antwortEinreihen(meldung::Yes);
    fenster.cmdsuchenanzeige_Click();
    const QByteArray hundert = QByteArray("=65432100").repeated(100);
    EXPECT_EQ(ptys[0].lesen(2000), hundert);
    EXPECT_EQ(ptys[1].lesen(2000), hundert);
    EXPECT_EQ(ptys[2].lesen(2000), hundert);
    ASSERT_EQ(meldungen().size(), 3);
    EXPECT_EQ(meldung::aufgezeichnet()[0].flags,
              meldung::YesNo | meldung::Question | meldung::DefaultButton2);
    EXPECT_EQ(einstellungen.portanzeige, 3);
    EXPECT_EQ(fenster.cboportanzeige->currentIndex(), 3);
    EXPECT_TRUE(h->erfassung().seranzeige.portOpen());
    EXPECT_EQ(h->erfassung().seranzeige.commPort(), 3);
    EXPECT_EQ(fenster.pansuchenanzeige->text(), "");
}

// No for every port: the message, the port closed, the display port unchanged.
TEST_F(Dienste, AnzeigesucheOhneTreffer) {
    einstellungen.portanzeige = 7;
    Frmeinst& fenster = oeffnen();
    for (int i = 0; i < 32; ++i)
        meldung::antwortEinreihen(meldung::No);
    fenster.cmdsuchenanzeige_Click();
    ASSERT_EQ(meldungen().size(), 33);
    EXPECT_EQ(meldungen().last(), text("cmdsuchenanzeige", "2"));
    EXPECT_FALSE(h->erfassung().seranzeige.portOpen());
    EXPECT_EQ(einstellungen.portanzeige, 7);
}

// The path keeps its case; a name of six characters and a cancelled dialog are refused.
TEST_F(Dienste, VerknuepfteDateiWaehlen) {
    Frmeinst& fenster = oeffnen();
    QString antwort;
    setDateidialog([&](QWidget*, const QString&) { return antwort; });
    antwort = " /Hof/Daten/BETRIEB.0001 ";
    fenster.cmdpfad_Click();
    EXPECT_EQ(fenster.txtpfad->text(), "/Hof/Daten/BETRIEB.0001");
    EXPECT_TRUE(meldungen().isEmpty());
    antwort = "A.0001";
    fenster.cmdpfad_Click();
    EXPECT_EQ(fenster.txtpfad->text(), "");
    ASSERT_EQ(meldungen().size(), 1);
    EXPECT_EQ(meldungen()[0], text("Ordner", "Fehler") + "\n\n" + text("Ordner", "Fehler1"));
    antwort = QString();
    fenster.txtpfad->setText("/x/Y.0001");
    fenster.cmdpfad_Click();
    EXPECT_EQ(fenster.txtpfad->text(), "");
    EXPECT_EQ(meldungen().size(), 2);

    // opt2 switches the standard printouts on; OK without a file refuses.
    fenster.opt2->setChecked(true);
    EXPECT_TRUE(fenster.optStandard[0]->isChecked());
    EXPECT_FALSE(fenster.optIndividuell[1]->isEnabled());
    fenster.cmdok_Click();
    EXPECT_EQ(meldungen().last(), text("cmdok", "2"));
}

// The mirror fills the linked scale settings and marks the linked program's settings; a curve
// the linked database lacks gives its default curve there, the chosen one here.
TEST_F(Dienste, SpiegelInDieVerknuepfteDatenbank) {
    const QString verknuepft = datei("BETRIEB.0001");
    // A copy of the main database stands for the business program's, with its scale settings.
    db::schliessen(mdb());
    ASSERT_TRUE(QFile::copy(mdb(), verknuepft));
    QSqlQuery sql(db::verbindung(verknuepft));
    for (const char* befehl : {"CREATE TABLE EinstellungenWaage AS SELECT * FROM Einstellungen",
                               "ALTER TABLE Einstellungen ADD COLUMN QuolvaVerwenden INTEGER",
                               "ALTER TABLE Einstellungen ADD COLUMN TarvekVerwenden INTEGER"})
        ASSERT_TRUE(sql.exec(befehl)) << befehl;

    const int standard =
        db::wert(verknuepft, "SELECT lnummer FROM Kalibrierung WHERE aktiv = -1").toInt();
    db::ausfuehren(mdb(), "INSERT INTO Kalibrierung (Status, Aktiv, Nummer, Bezeichnung) "
                          "VALUES (0, 1, 7, 'Gras')");
    const int gras = wert("SELECT lnummer FROM Kalibrierung WHERE Nummer = 7").toInt();
    setzen({{"Name", "Hof"}, {"Waage", 3}});
    Frmeinst& fenster = oeffnen();
    fenster.opt2->setChecked(true);
    fenster.txtpfad->setText(verknuepft);
    fenster.cbowaage->setCurrentIndex(1);
    fenster.cboKalibrierung->setTag(QString::number(gras));
    fenster.cmdok_Click();
    EXPECT_EQ(meldungen().first(), text("cmdok", "1")) << meldungen().join("|").toStdString();
    EXPECT_EQ(db::wert(verknuepft, "SELECT Waage FROM EinstellungenWaage").toInt(), 1);
    EXPECT_EQ(db::wert(verknuepft, "SELECT FKalibrierung FROM EinstellungenWaage").toInt(),
              standard);
    EXPECT_EQ(db::wert(verknuepft, "SELECT QuolvaVerwenden FROM Einstellungen").toInt(), 1);
    EXPECT_EQ(db::wert(verknuepft, "SELECT TarvekVerwenden FROM Einstellungen").toInt(), 0);
    EXPECT_EQ(spalte("FKalibrierung").toInt(), gras);
    EXPECT_EQ(spalte("Datenbank").toInt(), 1);
    EXPECT_EQ(spalte("DatenbankPfadRe").toString(), verknuepft);
}

// Remote maintenance: the [Programs] command, else the program in the program folder when it is
// there, else nothing.
TEST_F(Dienste, Fernwartung) {
    QStringList gestartet;
    bool startbar = true;
    setProgrammstarter([&](const QString& programm, const QStringList& argumente) {
        gestartet << (QStringList{programm} + argumente).join(' ');
        return startbar;
    });
    Frmeinst& fenster = oeffnen();
    fenster.show();
    const auto klicken = [&](const char* knopf) {
        QTest::mouseClick(c<QPushButton>(knopf), Qt::LeftButton);
    };
    // Without a program the button says which key of kelon.ini names one.
    klicken("cmdfernwartung");
    EXPECT_TRUE(gestartet.isEmpty());
    ASSERT_EQ(meldungen().size(), 1);
    EXPECT_TRUE(meldungen().last().contains("[Programs]"));
    EXPECT_TRUE(meldungen().last().contains("Fernwartung"));
    dateiSchreiben("Ostrel-Fernwartung.exe", "x");
    klicken("cmdfernwartung");
    ASSERT_EQ(gestartet.size(), 1);
    EXPECT_EQ(gestartet[0], datei("Ostrel-Fernwartung.exe"));
    setKelonIniWert("Programs", "Fernwartung", "anydesk");
    klicken("cmdfernwartung");
    EXPECT_EQ(gestartet.last(), "anydesk");
    klicken("cmdgr");
    EXPECT_EQ(gestartet.size(), 2);
    ASSERT_EQ(meldungen().size(), 2);
    EXPECT_TRUE(meldungen().last().contains("Geraete"));
    setKelonIniWert("Programs", "Geraete", "gnome-control-center");
    klicken("cmdgr");
    EXPECT_EQ(gestartet.last(), "gnome-control-center");
    EXPECT_EQ(meldungen().size(), 2);
    // A program that cannot be started is named in a message.
    startbar = false;
    klicken("cmdgr");
    ASSERT_EQ(meldungen().size(), 3);
    EXPECT_TRUE(meldungen().last().contains("gnome-control-center"));
    // The maintenance actions of the backup stay disabled until they are handed in.
    EXPECT_FALSE(c("cmdSichern")->isEnabled());
}

class Kalibrierassistent : public Einstellungsfenster {
protected:
    void SetUp() override {
        Einstellungsfenster::SetUp();
        auto simuliert = std::make_unique<SimulierterVerstaerker>();
        verstaerker = simuliert.get();
        setVerstaerker(std::move(simuliert));
        einstellungen.waagentyp = 1;
        einstellungen.portwaage = 1;
        h->erfassung().waagenartWaehlen();
        einstellungen.kalfaktor = 1000;
        einstellungen.mitteln = 1;
        einstellungen.mittelna = 1;
        einstellungen.abweichung = Currency::ausGanzzahl(1);
        h->erfassung().timerwaageok.setEnabled(false);
        verstaerker->oeffnen(1, {16, 1024, 1, 57600});
        oeffnen();
        kal = std::make_unique<Frmkal>(f->txtkalfaktor, h->erfassung(), f.get());
        kal->Form_Load();
    }
    void TearDown() override {
        kal.reset();
        Einstellungsfenster::TearDown();
    }

    // Step 1 passed, the reference weight typed and the collection started.
    void sammelnMit(const QList<double>& lesungen) {
        kal->cmdok_Click();
        ASSERT_EQ(h->erfassung().kalibrierstatus, 2);
        kal->txtgewicht->setText("5.000");
        kal->cmdok_Click();
        ASSERT_TRUE(kal->sammelt());
        for (double kg : lesungen) {
            verstaerker->einreihen(kg);
            uhr::vorstellen(100);
        }
        uhr::vorstellen(5000);
    }

    SimulierterVerstaerker* verstaerker = nullptr;
    std::unique_ptr<Frmkal> kal;
};

TEST_F(Kalibrierassistent, GewichtAusserhalbAbgelehnt) {
    EXPECT_EQ(h->erfassung().kalibrierstatus, 1);
    verstaerker->setNullstellenErgebnis(0);
    kal->cmdok_Click();
    EXPECT_EQ(meldungen().last(), text("cmdok", "1", "frmkal"));
    EXPECT_EQ(h->erfassung().kalibrierstatus, 1);
    verstaerker->setNullstellenErgebnis(1);
    kal->cmdok_Click();
    EXPECT_EQ(h->erfassung().kalibrierstatus, 2);
    for (const char* gewicht : {"499", "20001"}) {
        kal->txtgewicht->setText(gewicht);
        kal->cmdok_Click();
        EXPECT_EQ(meldungen().last(), text("cmdok", "3", "frmkal")) << gewicht;
        EXPECT_FALSE(kal->sammelt());
    }
    kal->txtgewicht->setText("500");
    kal->cmdok_Click();
    EXPECT_TRUE(kal->sammelt());
}

// 5000 kg with 4990, 5000 and 5010 and 1 % gives the factor in force.
TEST_F(Kalibrierassistent, FaktorAusDenMittelwerten) {
    sammelnMit({4990, 5000, 5010});
    ASSERT_FALSE(meldungen().isEmpty());
    EXPECT_EQ(meldungen().last(), text("cmdok", "5", "frmkal"));
    EXPECT_EQ(f->txtkalfaktor->text(), "1000,00000000");
    EXPECT_EQ(h->erfassung().kalibrierstatus, 0);
    EXPECT_FALSE(kal->isVisible());
}

TEST_F(Kalibrierassistent, ZuWeitGestreut) {
    const QString vorher = f->txtkalfaktor->text();
    sammelnMit({4900, 5010});
    ASSERT_FALSE(meldungen().isEmpty());
    EXPECT_EQ(meldungen().last(), text("cmdok", "4", "frmkal") + "\n(4.900,0000 - 5.010,0000)");
    EXPECT_EQ(f->txtkalfaktor->text(), vorher);
    EXPECT_EQ(h->erfassung().kalibrierstatus, 0);
}

// No reading, or a cancel while collecting, leaves the factor as it was, with a message.
TEST_F(Kalibrierassistent, OhneLesungOderAbbruch) {
    const QString vorher = f->txtkalfaktor->text();
    sammelnMit({});
    EXPECT_EQ(meldungen().last(), text("cmdok", "6", "frmkal"));
    EXPECT_EQ(f->txtkalfaktor->text(), vorher);

    Frmkal zweiter(f->txtkalfaktor, h->erfassung(), f.get());
    zweiter.Form_Load();
    zweiter.cmdok_Click();
    zweiter.txtgewicht->setText("5000");
    zweiter.cmdok_Click();
    verstaerker->einreihen(5000);
    uhr::vorstellen(100);
    zweiter.cmdabbrechen_Click();
    EXPECT_EQ(meldungen().last(), text("cmdabbrechen", "1", "frmkal"));
    EXPECT_EQ(f->txtkalfaktor->text(), vorher);
    EXPECT_EQ(h->erfassung().kalibrierstatus, 0);
}

// An unreachable linked database: the mirror reports its error, the own row stores the choice.
TEST_F(Dienste, UnerreichbareVerknuepfungTrotzdemGespeichert) {
    setzen({{"Name", "Hof"}});
    Frmeinst& fenster = oeffnen();
    fenster.opt2->setChecked(true);
    fenster.txtpfad->setText(datei("FEHLT.0001"));
    fenster.cmdok_Click();
    ASSERT_FALSE(meldungen().isEmpty());
    EXPECT_TRUE(meldungen()[0].startsWith(text("speichern", "1") + "\n\n3051 "));
    EXPECT_EQ(spalte("Datenbank").toInt(), 1);
    EXPECT_EQ(spalte("DatenbankPfadRe").toString(), datei("FEHLT.0001"));
}

// A linked database without the table of the scale settings: the box names the file and the
// table in the window's language, and the event log keeps it; the own row still stores the choice.
TEST_F(Dienste, VerknuepfteDatenbankOhneTabelleNenntDateiUndTabelle) {
    const QString verknuepft = datei("LEER.0001");
    db::neueDatei(verknuepft);
    db::schliessen(verknuepft);
    sprache.sprachnummer = 2;
    Frmeinst& fenster = oeffnen();
    fenster.opt2->setChecked(true);
    fenster.txtpfad->setText(verknuepft);
    QTest::mouseClick(fenster.cmdok, Qt::LeftButton);
    ASSERT_FALSE(meldungen().isEmpty());
    const QString fehlt =
        "The linked database '" + verknuepft + "' lacks the table \"EinstellungenWaage\".";
    EXPECT_EQ(meldungen()[0], text("speichern", "1") + "\n\n" + fehlt);
    EXPECT_TRUE(protokoll().contains(fehlt)) << protokoll().join('\n').toStdString();
    EXPECT_EQ(spalte("Datenbank").toInt(), 1);
}

class KalibrierassistentSchliessen : public Kalibrierassistent,
                                     public ::testing::WithParamInterface<Schliessweg> {};

// Abbrechen, Esc and the close box take the wizard away while it collects; the calibration is
// cancelled with its message and the factor stays.
TEST_P(KalibrierassistentSchliessen, JederWegBrichtAb) {
    const QString vorher = f->txtkalfaktor->text();
    kal->show();
    QTest::mouseClick(kal->cmdok, Qt::LeftButton);
    kal->txtgewicht->setText("5000");
    QTest::mouseClick(kal->cmdok, Qt::LeftButton);
    ASSERT_TRUE(kal->sammelt());
    schliessen(*kal, GetParam(), kal->cmdok, kal->cmdabbrechen);
    EXPECT_TRUE(kal->isHidden());
    EXPECT_FALSE(kal->sammelt());
    ASSERT_FALSE(meldungen().isEmpty());
    EXPECT_EQ(meldungen().last(), text("cmdabbrechen", "1", "frmkal"));
    EXPECT_EQ(f->txtkalfaktor->text(), vorher);
    EXPECT_EQ(h->erfassung().kalibrierstatus, 0);
}

INSTANTIATE_TEST_SUITE_P(Wege, KalibrierassistentSchliessen,
                         ::testing::Values(Schliessweg::Abbrechen, Schliessweg::Esc,
                                           Schliessweg::Schliessfeld),
                         [](const auto& info) {
                             return wegname(info.param).remove(u' ').toStdString();
                         });
