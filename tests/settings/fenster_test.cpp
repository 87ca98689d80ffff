#include "einstellungsfenster.h"

#include "acquisition/erfassung.h"
#include "acquisition/farben.h"
#include "frame/einstellungsregeln.h"
#include "radio/funktestlisten.h"
#include "reports/berichtsmodul.h"
#include "settings/feldpruefung.h"
#include "settings/frmkal.h"
#include "support/besitzerfenster.h"
#include "support/dialogwege.h"
#include "widgets/drucker.h"
#include "widgets/textfeld.h"
#include "widgets/zahlenfeld.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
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
    Frmeinst fenster(h->erfassung(), hauptfenster(), {}, besitzer.get());
    fenster.Form_Load();
    EXPECT_TRUE(zentriertUeber(fenster, *besitzer));
}

// The program's end with the window still open over the main window (by a signal, say): the
// window goes before the scale link it holds, which its unload still tells that it closed; a
// window that goes with it is not deleted twice.
TEST_F(Fenster, GehtAmEndeVorDerWaagenanbindungDesHauptfensters) {
    QStringList reihenfolge;
    auto* fenster = new Frmeinst(h->erfassung(), hauptfenster(), {}, h);
    fenster->Form_Load();
    QObject::connect(fenster, &QObject::destroyed, [&] { reihenfolge << "Einstellungen"; });
    QObject::connect(&h->erfassung(), &QObject::destroyed, [&] { reihenfolge << "Waage"; });
    // A window whose end takes a later one with it: the later one goes once.
    auto* mitgenommen = new QWidget(h, Qt::Window);
    QObject::connect(fenster, &QObject::destroyed, [mitgenommen] { delete mitgenommen; });
    QObject::connect(mitgenommen, &QObject::destroyed, [&] { reihenfolge << "mitgenommen"; });
    hauptFreigeben();
    EXPECT_EQ(reihenfolge.join(", ").toStdString(), "Einstellungen, mitgenommen, Waage");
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

// The window takes its steps on the main window only through the steps handed in: the stored
// moisture meter at the load, the reload after the save and the shut-down for the touched
// database choice, in that order; the main window itself is left alone.
TEST_F(Fenster, SchritteAmHauptfensterNurUeberDieUebergebenen) {
    setzen({{"Name", "Hof"}, {"Feuchtemessg", 1}});
    h->tabwiegungen()->setTabEnabled(2, false);
    QStringList schritte;
    Frmeinst fenster(h->erfassung(),
                     {.schliessen = [&] { schritte << "schliessen"; },
                      .einstellungenNeuLaden = [&] { schritte << "neu laden"; },
                      .kamerafenster = [] { return nullptr; },
                      .feuchtemessgeraetGewaehlt =
                          [&](bool gewaehlt) { schritte << QString("Feuchte %1").arg(gewaehlt); },
                      .wiegescheinauswahl = [] { return QList<qint32>(); },
                      .betriebsart = [] { return Betriebsart::bearbeiten; }});
    fenster.Form_Load();
    EXPECT_EQ(schritte, QStringList({"Feuchte 1"}));
    fenster.show();
    fenster.activateWindow();
    ASSERT_TRUE(echtzeit::fensterAktivAbwarten(&fenster));
    QTest::mouseClick(fenster.opt1, Qt::LeftButton);
    QTest::mouseClick(fenster.cmdok, Qt::LeftButton);
    EXPECT_EQ(schritte, QStringList({"Feuchte 1", "neu laden", "schliessen"}));
    EXPECT_EQ(meldungen(), QStringList({text("Neustart", "Datenbank")}));
    EXPECT_FALSE(h->tabwiegungen()->isTabEnabled(2));
}

// The diagnostics page: the header has the record variant over the row captions, the corners
// "1" to "4" and "Gesamt"; every field shows what the scale tick wrote, under its row's caption and
// in its row's format (whole numbers for weights, barrier states and the time counter, two
// decimals for the diagnostic groups and the controller's fields, three for the time counter's
// learned unit).
TEST_F(Fenster, DiagnoseseiteBeschriftungUndFormate) {
    Frmeinst& fenster = oeffnen();
    auto* gitter = qobject_cast<QGridLayout*>(fenster.findChild<QGroupBox*>("Frame1")->layout());
    ASSERT_TRUE(gitter);
    const auto zelle = [&](int zeile, int spalte) {
        QLayoutItem* element = gitter->itemAtPosition(zeile, spalte);
        return element ? element->widget() : nullptr;
    };
    EXPECT_EQ(zelle(1, 0), fenster.panmv);
    for (int spalte = 1; spalte <= 5; ++spalte) {
        auto* kopf = qobject_cast<QLabel*>(zelle(1, spalte));
        ASSERT_TRUE(kopf) << spalte;
        EXPECT_EQ(kopf->text(), spalte < 5 ? QString::number(spalte) : "Gesamt");
    }

    struct Fall {
        const char* feld;
        const char* beschriftung;
        QVariant wert;
        const char* text;
    };
    const Fall faelle[] = {
        {"txtmv1", " Originalmesswerte:", 8388607, "8388607"},
        {"txtmw1", " Originalmesswerte ab Nullstellung:", -1234.5, "-1235"},
        {"txtmx1", " Originalgewichte:", 0.0119209289550781, "0"},
        {"txtmo1", " Originalgewichte stabilisiert:", 2500.49, "2500"},
        {"txtmb1", " Gewichtswerte gemittelt für Berechnung:", 12345.6, "12346"},
        {"txtma1", " Gewichtswerte gemittelt für Anzeige:", 0.5, "1"},
        {"txtms1", " Gewichtswerte gemittelt für Nullpunktstabilisierung:", 0.26, "0"},
        {"txtmk1", " Korrekturgewichte Nullpunktstabilisierung:", -0.75, "-1"},
        {"txtsp", " Spannung der positiven Brückenmitte:", 0.0119209289550781, "0,01"},
        {"txtsn", " Spannung der negativen Brückenmitte:", -0.5, "-0,50"},
        {"txtte", " Temperatur Messverstärker:", -272.641918294849, "-272,64"},
        {"txtse", " Prüfspannungsteiler:", -676.9869, "-676,99"},
        {"txtbu", " ADC-Wert mit Burnout Current", 123456, "123456,00"},
        {"txtno", " ADC-Wert ohne Burnout Current", -7, "-7,00"},
        {"txtoh", " Ohm", 350.1234, "350,12"},
        {"txtso0", " Anzahl Paketfehler:", 3, "3,00"},
        {"txtso1", " Updaterate (Hz):", 50, "50,00"},
        {"txtso2", " Temp. Controller:", 41.484375, "41,48"},
        {"txtso3", " Anzahl Messwerte:", 999999999, "999999999,00"},
        {"txtls1", " Status L1:", 1, "1"},
        {"txtls2", " Status L2:", 0, "0"},
        {"txttime", " Timestamp:", 16777215, "16777215"},
        {"txtfehlerstatus", " Status:", QString("0000000A"), "0000000A"},
        {"txtzeiteinheit", " Timestamp-Einheit (ms):", 0.001, "0,001"},
        {"txtzeitueberlaeufe", " Timestamp-Überläufe:", 2, "2"},
    };
    Diagnosewerte& d = h->erfassung().diagnose;
    const std::map<QString, QVariant*> erste = {{"txtmv1", &d.txtmv1[0]},
                                                {"txtmw1", &d.txtmw1[0]},
                                                {"txtmx1", &d.txtmx1[0]},
                                                {"txtmo1", &d.txtmo1[0]},
                                                {"txtmb1", &d.txtmb1[0]},
                                                {"txtma1", &d.txtma1[0]},
                                                {"txtms1", &d.txtms1[0]},
                                                {"txtmk1", &d.txtmk1[0]},
                                                {"txtsp", &d.txtsp[0]},
                                                {"txtsn", &d.txtsn[0]},
                                                {"txtte", &d.txtte[0]},
                                                {"txtse", &d.txtse[0]},
                                                {"txtbu", &d.txtbu[0]},
                                                {"txtno", &d.txtno[0]},
                                                {"txtoh", &d.txtoh[0]},
                                                {"txtso0", &d.txtso[0]},
                                                {"txtso1", &d.txtso[1]},
                                                {"txtso2", &d.txtso[2]},
                                                {"txtso3", &d.txtso[3]},
                                                {"txtls1", &d.txtls1},
                                                {"txtls2", &d.txtls2},
                                                {"txttime", &d.txttime},
                                                {"txtzeiteinheit", &d.txtzeiteinheit},
                                                {"txtzeitueberlaeufe", &d.txtzeitueberlaeufe}};
    for (const Fall& fall : faelle) {
        const QString feld = fall.feld;
        if (feld == "txtfehlerstatus")
            d.txtfehlerstatus = fall.wert.toString();
        else
            *erste.at(feld) = fall.wert;
    }
    d.panmv = " Long";
    d.txtmv1[4] = QVariant();
    d.txtmk1farbe[0] = farbe::rot;
    d.txtmk1farbe[4] = farbe::gruen;
    emit h->erfassung().diagnoseGeschrieben();
    EXPECT_EQ(c<QLineEdit>("txtmk10")->palette().color(QPalette::Text), QColor(255, 0, 0));
    EXPECT_EQ(c<QLineEdit>("txtmk14")->palette().color(QPalette::Text), QColor(0, 192, 0));

    EXPECT_EQ(fenster.panmv->text(), " Long");
    for (const Fall& fall : faelle) {
        const QString feld = fall.feld;
        const bool reihe = feld.startsWith("txtm") || feld.size() == 5;
        auto* control = fenster.findChild<QLineEdit*>(reihe ? feld + "0" : feld);
        ASSERT_TRUE(control) << fall.feld;
        EXPECT_EQ(control->text(), QString::fromUtf8(fall.text)) << fall.feld;
        auto* beschriftung = fenster.findChild<QLabel*>("pan" + feld.mid(3));
        ASSERT_TRUE(beschriftung) << fall.feld;
        EXPECT_EQ(beschriftung->text(), QString::fromUtf8(fall.beschriftung)) << fall.feld;
        int zeile = 0, spalte = 0, zeilen = 0, spalten = 0;
        gitter->getItemPosition(gitter->indexOf(control), &zeile, &spalte, &zeilen, &spalten);
        EXPECT_EQ(zelle(zeile, spalte - 1), beschriftung) << fall.feld << " stands by its caption";
    }
    EXPECT_EQ(c<QLineEdit>("txtmv14")->text(), "") << "a field not written stays empty";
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
    alleGeraeteSetzen();
    setzen({{"Name", "Hof Berger"}, {"AusWiegung", 1}});
    einstellungen.waagentyp = 3;
    h->erfassung().waagenartWaehlen();
    Frmeinst& fenster = oeffnen();
    fenster.show();
    for (int i = 0; i < fenster.tab1->count(); ++i) {
        fenster.tab1->setCurrentIndex(i);
        QApplication::processEvents();
        fenster.grab().save(QDir(ordner).filePath(QStringLiteral("frmeinst_%1.png").arg(i)));
    }
    Frmkal kal(fenster.txtkalfaktor, h->erfassung(), &fenster);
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

// The settings row's rules and the window agree: each choice list has a row for every value the
// rule accepts and no more, and each field's caption is the one the load's message names it by.
TEST_F(Fenster, ListenUndBeschriftungenNachDenEinstellungsregeln) {
    oeffnen();
    for (const einstellungsregeln::Regel& r : einstellungsregeln::regeln()) {
        SCOPED_TRACE(r.spalte.toStdString());
        QWidget* beschriftung = f->control(r.beschriftung);
        ASSERT_TRUE(beschriftung);
        // The scale port's label adds the amplifier's channel behind the caption.
        if (auto* label = qobject_cast<QLabel*>(beschriftung))
            EXPECT_TRUE(label->text().startsWith(r.text)) << label->text().toStdString();
        else if (auto* knopf = qobject_cast<QAbstractButton*>(beschriftung))
            EXPECT_EQ(knopf->text(), r.text);
        else
            EXPECT_EQ(qobject_cast<QGroupBox*>(beschriftung)->title(), r.text);
        if (!r.auswahl) continue;
        EXPECT_EQ(r.min, 0);
        if (auto* liste = qobject_cast<QComboBox*>(f->control(r.feld)))
            EXPECT_EQ(liste->count(), int(r.max) + 1);
        else
            EXPECT_EQ(r.max, 1) << "a check box";
    }
}

// The event log and the calibration wizard open modally over the window.
TEST_F(Fenster, FensterOeffner) {
    Frmeinst& fenster = oeffnen();
    QStringList geoeffnet;
    meldung::setModalHandler([&](QDialog* dialog) {
        geoeffnet << dialog->objectName();
        if (dialog->objectName() == "frmkal") {
            EXPECT_EQ(h->erfassung().kalibrierstatus, 1);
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
    EXPECT_EQ(h->erfassung().kalibrierstatus, 0);
}

// The radio test's lists start empty at every opening and show what the receiver polling appends
// while the window is open; the receiver asks whether it is.
TEST_F(Fenster, FunktestlistenZeigenDenEmpfang) {
    Funktestlisten& listen = funktestlisten();
    listen.lstfunk.setStringList({"von früher"});
    Frmeinst& fenster = oeffnen();
    EXPECT_EQ(fenster.lstfunk->model(), &listen.lstfunk);
    EXPECT_EQ(fenster.lstfunk1->model(), &listen.lstfunk1);
    EXPECT_EQ(fenster.lstfunk2->model(), &listen.lstfunk2);
    EXPECT_EQ(fenster.lstfunk->model()->rowCount(), 0);
    EXPECT_EQ(h->erfassung().einstellungenoffen, 1);

    Funktestlisten::anhaengen(listen.lstfunk, "C;");
    Funktestlisten::anhaengen(listen.lstfunk1, "43 3B");
    Funktestlisten::anhaengen(listen.lstfunk2, "Sender 3 angemeldet");
    for (QListView* liste : {fenster.lstfunk, fenster.lstfunk1, fenster.lstfunk2})
        ASSERT_EQ(liste->model()->rowCount(), 1) << liste->objectName().toStdString();
    EXPECT_EQ(fenster.lstfunk2->model()->index(0, 0).data().toString(), "Sender 3 angemeldet");

    fenster.Form_Unload();
    EXPECT_EQ(h->erfassung().einstellungenoffen, 0);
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
    EXPECT_EQ(h->erfassung().einstellungenoffen, 0);
    EXPECT_EQ(spalte("Name").toString().trimmed(),
              GetParam() == Schliessweg::Ok ? "Hof Berger" : "Hof");
}

INSTANTIATE_TEST_SUITE_P(Wege, FensterSchliessen,
                         ::testing::Values(Schliessweg::Ok, Schliessweg::Abbrechen,
                                           Schliessweg::Esc, Schliessweg::Schliessfeld),
                         [](const auto& info) {
                             return wegname(info.param).remove(u' ').toStdString();
                         });
