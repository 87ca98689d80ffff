#include "einstellungsfenster.h"

#include "acquisition/erfassung.h"
#include "platform/drucker.h"
#include "platform/widgets/textfeld.h"
#include "platform/widgets/zahlenfeld.h"
#include "radio/funktestlisten.h"
#include "reports/berichtsmodul.h"
#include "settings/feldpruefung.h"
#include "settings/frmkal.h"
#include "support/besitzerfenster.h"
#include "support/dialogwege.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

class Fenster : public Einstellungsfenster {};

// The page and the protocol's preview button follow the tab; the activation goes back to page 0
// and forgets a touched database choice.
TEST_F(Fenster, OeffnetUeberDemHauptfenster) {
    const auto besitzer = besitzerfenster();
    ASSERT_TRUE(besitzer);
    Frmeinst fenster({}, besitzer.get());
    fenster.Form_Load();
    EXPECT_TRUE(zentriertUeber(fenster, *besitzer));
}

TEST_F(Fenster, SeitenwechselUndAktivierung) {
    setzen({{"AusWiegung", 1}, {"AusProtokoll", 1}, {"Waage", 3}});
    Frmeinst& fenster = oeffnen();
    EXPECT_EQ(fenster.tab1->count(), 11);
    for (const char* versteckt :
         {"cmdkal", "cmdsuchenanzeige", "cmdkomprimieren", "cboFeuchteMessg"})
        EXPECT_TRUE(c(versteckt)->isHidden()) << versteckt;
    fenster.cmdLL[1]->setVisible(false);
    fenster.tab1->setCurrentIndex(6);
    EXPECT_FALSE(fenster.cmdLL[1]->isHidden());
    fenster.datenbankneustart = 1;
    fenster.Form_Activate();
    EXPECT_EQ(fenster.tab1->currentIndex(), 0);
    EXPECT_EQ(fenster.datenbankneustart, 0);
}

// A touched database choice makes OK end the program: the notice, the main window closed.
TEST_F(Fenster, DatenbankwahlBeruehrtOkBeendet) {
    setzen({{"Name", "Hof"}});
    Frmeinst& fenster = oeffnen();
    h->show();
    fenster.eintreten(fenster.opt1);
    EXPECT_EQ(fenster.datenbankneustart, 1);
    fenster.cmdabbrechen_Click();
    EXPECT_TRUE(meldungen().isEmpty());
    EXPECT_TRUE(h->isVisible());

    Frmeinst& zweites = oeffnen();
    zweites.eintreten(zweites.cmdpfad);
    zweites.cmdok_Click();
    ASSERT_GE(meldungen().size(), 1);
    EXPECT_EQ(meldungen()[0], text("Neustart", "Datenbank"));
    EXPECT_FALSE(h->isVisible());
    EXPECT_EQ(zweites.datenbankneustart, 0);
}

// The diagnostics page shows what the scale tick wrote, when it says so.
TEST_F(Fenster, DiagnoseFolgtDemTakt) {
    Frmeinst& fenster = oeffnen();
    h->erfassung->diagnose.txtmv1[2] = 1234;
    h->erfassung->diagnose.txtfehlerstatus = "0000";
    h->erfassung->diagnose.panmv = " Long";
    emit h->erfassung->diagnoseGeschrieben();
    EXPECT_EQ(c<QLineEdit>("txtmv12")->text(), "1234");
    EXPECT_EQ(c<QLineEdit>("txtfehlerstatus")->text(), "0000");
    EXPECT_EQ(fenster.panmv->text(), " Long");
}

// Without a weighing the test print is refused with a message instead of failing.
TEST_F(Fenster, TestdruckOhneWiegung) {
    setzen({{"AusWiegung", 1}});
    Frmeinst& fenster = oeffnen();
    datenbestand().datwiegungen->setRecordSource("Select * from Wiegungen");
    datenbestand().datwiegungen->refresh();
    fenster.cmdLL_Click(0);
    ASSERT_EQ(meldungen().size(), 1);
    EXPECT_EQ(meldungen()[0], text("cmdLL", "1"));
}

// Pictures of the eleven pages and the wizard, for a look under Xvfb.
TEST_F(Fenster, Bildschirmfotos) {
    const QString ordner = qEnvironmentVariable("KELON_BILDER");
    if (ordner.isEmpty()) GTEST_SKIP() << "KELON_BILDER names the folder for the pictures";
    setzen({{"Name", "Hof Berger"},
            {"Waage", 3},
            {"Lichtschranken", 1},
            {"Anzeige", 1},
            {"kamera", 1},
            {"Ampel", 1},
            {"funk", 1},
            {"Feuchtemessg", 1},
            {"AusWiegung", 1}});
    einstellungen.waagentyp = 3;
    Frmeinst& fenster = oeffnen();
    fenster.show();
    for (int i = 0; i < fenster.tab1->count(); ++i) {
        fenster.tab1->setCurrentIndex(i);
        QApplication::processEvents();
        fenster.grab().save(QDir(ordner).filePath(QStringLiteral("frmeinst_%1.png").arg(i)));
    }
    Frmkal kal(fenster.txtkalfaktor, &fenster);
    kal.Form_Load();
    kal.show();
    QApplication::processEvents();
    kal.grab().save(QDir(ordner).filePath(QStringLiteral("frmkal.png")));
}

// Every control that the column table, the checks and the Enter order name is in the window.
TEST_F(Fenster, JedesGenannteControlVorhanden) {
    oeffnen();
    for (const einstellungsspalten::Spalte& s : einstellungsspalten::tabelle()) {
        if (!s.control.isEmpty()) {
            EXPECT_TRUE(f->control(s.control)) << s.control.toStdString();
        }
        for (const QString& option : s.optionen)
            EXPECT_TRUE(f->control(option)) << option.toStdString();
    }
    for (const feldpruefung::Zahlregel& r : feldpruefung::zahlregeln())
        EXPECT_TRUE(qobject_cast<Zahlenfeld*>(f->control(r.feld))) << r.feld.toStdString();
    for (const feldpruefung::Textregel& r : feldpruefung::textregeln())
        EXPECT_TRUE(f->control(r.feld)) << r.feld.toStdString();
    for (const feldpruefung::Enterziel& z : feldpruefung::enterziele()) {
        EXPECT_TRUE(f->control(z.control)) << z.control.toStdString();
        for (const QString& name : {z.weiter, z.sonst}) {
            if (!name.isEmpty()) {
                EXPECT_TRUE(f->control(name)) << name.toStdString();
            }
        }
    }
}

// The event log and the calibration wizard open modally over the window.
TEST_F(Fenster, FensterOeffner) {
    Frmeinst& fenster = oeffnen();
    QStringList geoeffnet;
    meldung::setModalHandler([&](QDialog* dialog) {
        geoeffnet << dialog->objectName();
        if (dialog->objectName() == "frmkal") {
            EXPECT_EQ(programm.kalibrierstatus, 1);
        }
        return 0;
    });
    fenster.datenbankneustart = 1;
    fenster.tab1->setCurrentIndex(5);
    fenster.cmdProtokoll_Click();
    // Coming back from it is an activation: page 0, the database choice forgotten.
    EXPECT_EQ(fenster.tab1->currentIndex(), 0);
    EXPECT_EQ(fenster.datenbankneustart, 0);
    fenster.cmdkal_Click();
    EXPECT_EQ(geoeffnet.size(), 2);
    EXPECT_EQ(geoeffnet.value(1), "frmkal");
    EXPECT_EQ(programm.kalibrierstatus, 0);
}

// The radio test's lists start empty at every opening and show what the receiver polling appends
// while the window is open, and nothing after it closed.
TEST_F(Fenster, FunktestlistenZeigenDenEmpfang) {
    Funktestlisten& listen = funktestlisten();
    listen.lstfunk.setStringList({"von früher"});
    Frmeinst& fenster = oeffnen();
    EXPECT_EQ(fenster.lstfunk->model(), &listen.lstfunk);
    EXPECT_EQ(fenster.lstfunk1->model(), &listen.lstfunk1);
    EXPECT_EQ(fenster.lstfunk2->model(), &listen.lstfunk2);
    EXPECT_EQ(fenster.lstfunk->model()->rowCount(), 0);

    Funktestlisten::anhaengen(listen.lstfunk, "C;");
    Funktestlisten::anhaengen(listen.lstfunk1, "43 3B");
    Funktestlisten::anhaengen(listen.lstfunk2, "Sender 3 angemeldet");
    for (QListView* liste : {fenster.lstfunk, fenster.lstfunk1, fenster.lstfunk2})
        ASSERT_EQ(liste->model()->rowCount(), 1) << liste->objectName().toStdString();
    EXPECT_EQ(fenster.lstfunk2->model()->index(0, 0).data().toString(), "Sender 3 angemeldet");

    fenster.Form_Unload();
    Funktestlisten::anhaengen(listen.lstfunk, "D;");
    EXPECT_EQ(listen.lstfunk.stringList(), QStringList{"C;"});
}

// The test print of the ticket's template opens the designer, the protocol's the printing options
// on the protocol's template, both over the window.
TEST_F(Fenster, TestdruckDerVorlagen) {
    setzen({{"AusWiegung", 1}, {"AusProtokoll", 1}});
    drucker::testdruckerSetzen("Drucker", datei("d.pdf"));
    Frmeinst& fenster = oeffnen();
    db::ausfuehren(mdb(), "INSERT INTO Wiegungen (nummer, Gesamtgewicht) VALUES (7, 20000)");
    datenbestand().datwiegungen->setRecordSource("Select * from Wiegungen");
    datenbestand().datwiegungen->refresh();
    QStringList gezeigt;
    meldung::setModalHandler([&](QDialog* dialog) {
        EXPECT_EQ(dialog->parentWidget(), &fenster);
        gezeigt << dialog->metaObject()->className();
        return int(QDialog::Rejected);
    });
    fenster.cmdLL[0]->setProperty("tag", "0");
    fenster.cmdLL_Click(0);
    fenster.cmdLL[1]->setProperty("tag", "1");
    fenster.cmdLL_Click(1);
    EXPECT_EQ(gezeigt, (QStringList{"Berichtentwurf", "Druckoptionen"}));
    EXPECT_EQ(berichtsmodul().reportdatei, "Reporte/Auswertung_Protokoll.lst");
}

class FensterSchliessen : public Einstellungsfenster,
                          public ::testing::WithParamInterface<Schliessweg> {};

// OK, Abbrechen, Esc and the close box each take the window away and unload it once; OK saves.
TEST_P(FensterSchliessen, JederWegSchliesst) {
    setzen({{"Name", "Hof"}});
    Frmeinst& fenster = oeffnen();
    fenster.txtname->setText("Hof Berger");
    schliessen(fenster, GetParam(), fenster.cmdok, fenster.cmdabbrechen);
    EXPECT_TRUE(fenster.isHidden());
    EXPECT_EQ(programm.einstellungenoffen, 0);
    EXPECT_EQ(spalte("Name").toString().trimmed(),
              GetParam() == Schliessweg::Ok ? "Hof Berger" : "Hof");
}

INSTANTIATE_TEST_SUITE_P(Wege, FensterSchliessen,
                         ::testing::Values(Schliessweg::Ok, Schliessweg::Abbrechen,
                                           Schliessweg::Esc, Schliessweg::Schliessfeld),
                         [](const auto& info) {
                             return wegname(info.param).remove(u' ').toStdString();
                         });
