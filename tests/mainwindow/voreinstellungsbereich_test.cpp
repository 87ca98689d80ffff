#include "betriebsartwahl.h"
#include "frame/voreinstellungen.h"
#include "listenfixture.h"
#include "lookup/nachschlagesteuerung.h"
#include "lookup/stammglied.h"
#include "mainwindow/pickerbereich.h"
#include "mainwindow/voreinstellungsbereich.h"
#include "mainwindow/wiegebereich.h"
#include "platform/datenansicht.h"
#include "presets/frmvor.h"
#include "support/echtzeit.h"
#include "widgets/nachschlagefeld.h"
#include "widgets/panel3d.h"
#include "widgets/textfeld.h"
#include "widgets/zahlenfeld.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <array>
#include <memory>

namespace {

// Every settings preset on key 1, the first record of its table; the tare not taken.
void voreinstellungenAufErsteSaetze(const QString& datei) {
    db::ausfuehren(datei, "UPDATE Einstellungen SET voreinstellungartikel = 1, "
                          "voreinstellungadresse = 1, voreinstellungschlag = 1, "
                          "voreinstellungzuordnung = 1, voreinstellungfahrzeug1 = 1, "
                          "voreinstellungfahrzeug2 = 1, voreinstellungfahrzeug3 = 1, "
                          "voreinstellungleergewicht = 0");
}

const QColor funk(0xC0, 0xC0, 0xFF);
const QColor gesetzt(0xC0, 0xFF, 0xFF);
const QColor keine(0xFF, 0xFF, 0xC0);

// The main window's pickers over the upgraded main database, whose built-in rows numbered 0
// ("nicht zugeordnet", key 1) are every table's first record; no transmitter logged in.
class VoreinstellungsbereichTest : public ListenTest {
protected:
    void SetUp() override {
        ListenTest::SetUp();
        meldung::skriptStarten();
        verknuepfung.datenbank = 0;
        h->picker().pickeransichtenZeigen();
        h->picker().pickerlistenLesen();
        for (Stammsatz* erster :
             {&stammsaetze.ersterartikel, &stammsaetze.ersteadresse, &stammsaetze.ersterschlag,
              &stammsaetze.erstezuordnung, &stammsaetze.erstesfahrzeug})
            erster->lnummer = 1;
        funkvorgabe = {1, 1, 1, 1, 1, 1, 1, 0};
        voreinstellungenAufErsteSaetze(mdb());
    }

    int fahrzeug(int nummer, const char* name, int eigengewicht, int aktiv = 1) {
        return zeile("Fahrzeuge", {{"nummer", nummer},
                                   {"Aktiv", aktiv},
                                   {"bezeichnung", name},
                                   {"Eigengewicht", eigengewicht}});
    }
    void einstellung(const char* spalte, const QVariant& wert) {
        db::ausfuehren(
            mdb(),
            QStringLiteral("UPDATE Einstellungen SET %1 = ?").arg(QString::fromLatin1(spalte)),
            {wert});
    }
    QColor kastenfarbe() const {
        return h->picker().chkleergewicht()->palette().color(QPalette::Window);
    }
    QColor knopfflaeche() const { return h->palette().color(QPalette::Button); }
};

// Settings presets show in light cyan with the vehicle's own tare; a field without a preset shows
// the first record in light yellow with tare 0.
TEST_F(VoreinstellungsbereichTest, EinstellungenUndErsteSaetzeMitTara) {
    const int hänger = fahrzeug(9, "Hänger", 12500);
    einstellung("voreinstellungfahrzeug1", hänger);
    h->voreinstellungen().voreinstellungenanzeigen();
    EXPECT_EQ(h->picker().cbofahrzeug1()->text(), "  9 Hänger");
    EXPECT_EQ(h->picker().txtfahrzeuggewicht1()->text(), "12.500");
    EXPECT_EQ(h->picker().cbofahrzeug1()->hintergrund(), gesetzt);
    EXPECT_EQ(h->picker().datfahrzeug1()->recordset().field("lnummer").toInt(), hänger);
    EXPECT_EQ(h->picker().cbofahrzeug2()->text(), "  0 nicht zugeordnet");
    EXPECT_EQ(h->picker().txtfahrzeuggewicht2()->text(), "0");
    EXPECT_EQ(h->picker().cbofahrzeug2()->hintergrund(), keine);
    EXPECT_EQ(h->picker().cboartikel()->hintergrund(), keine);
    EXPECT_FALSE(h->picker().chkleergewicht()->isChecked());
    EXPECT_EQ(kastenfarbe(), knopfflaeche());
    EXPECT_EQ(h->voreinstellungen().FraZuordnung()->title(),
              textladen("haupt", "frazuordnungen", "caption1"));
    EXPECT_TRUE(meldung::aufgezeichnet().isEmpty());
}

// A transmitter's preset shows in light blue; one equal to the first record leaves the field to
// the settings. A transmitter's tare flag of 1 wins, its 0 leaves the settings' 1.
TEST_F(VoreinstellungsbereichTest, SenderVorgabenInHellblau) {
    const int traktor = fahrzeug(7, "Traktor", 7000);
    const int hänger = fahrzeug(9, "Hänger", 12500);
    einstellung("voreinstellungfahrzeug3", hänger);
    funkvorgabe.fahrzeug3 = traktor;
    funkvorgabe.leergewichtverwenden = 1;
    h->voreinstellungen().voreinstellungenanzeigen();
    EXPECT_EQ(h->picker().cbofahrzeug3()->text(), "  7 Traktor");
    EXPECT_EQ(h->picker().txtfahrzeuggewicht3()->text(), "7.000");
    EXPECT_EQ(h->picker().cbofahrzeug3()->hintergrund(), funk);
    EXPECT_TRUE(h->picker().chkleergewicht()->isChecked());
    EXPECT_EQ(kastenfarbe(), funk);

    funkvorgabe.fahrzeug3 = 1;
    funkvorgabe.leergewichtverwenden = 0;
    einstellung("voreinstellungleergewicht", 1);
    h->voreinstellungen().voreinstellungenanzeigen();
    EXPECT_EQ(h->picker().cbofahrzeug3()->text(), "  9 Hänger");
    EXPECT_EQ(h->picker().cbofahrzeug3()->hintergrund(), gesetzt);
    EXPECT_TRUE(h->picker().chkleergewicht()->isChecked());
    EXPECT_EQ(kastenfarbe(), gesetzt);
}

// A preset naming an inactive record is shown all the same, as the weighing takes it; a key that
// no row has shows the first record without a preset, with tare 0, not the previous record.
TEST_F(VoreinstellungsbereichTest, UnbekannterSchluesselZeigtDenErstenSatz) {
    const int alt = fahrzeug(5, "Alt", 3000, 0);
    einstellung("voreinstellungfahrzeug1", alt);
    h->voreinstellungen().voreinstellungenanzeigen();
    EXPECT_EQ(h->picker().cbofahrzeug1()->text(), "  5 Alt");
    EXPECT_EQ(h->picker().txtfahrzeuggewicht1()->text(), "3.000");

    funkvorgabe.fahrzeug1 = 999;
    h->voreinstellungen().voreinstellungenanzeigen();
    EXPECT_EQ(h->picker().cbofahrzeug1()->text(), "  0 nicht zugeordnet");
    EXPECT_EQ(h->picker().txtfahrzeuggewicht1()->text(), "0");
    EXPECT_EQ(h->picker().cbofahrzeug1()->hintergrund(), keine);
}

// Settings preset 0 (a start with a missing linked file) shows the first record while the
// indicator says presets are set.
TEST_F(VoreinstellungsbereichTest, EinstellungNullZeigtDenErstenSatz) {
    einstellung("voreinstellungschlag", 0);
    einstellung("voreinstellungzuordnung", QVariant());
    voreinstellungenladen();
    h->voreinstellungen().voreinstellungenanzeigen();
    h->voreinstellungen().voreinstellungfarbe();
    EXPECT_EQ(h->picker().cboschlag()->text(), "  0 nicht zugeordnet");
    EXPECT_EQ(h->picker().cboschlag()->hintergrund(), keine);
    EXPECT_EQ(h->picker().cbozuordnung()->hintergrund(), keine);
    EXPECT_EQ(h->voreinstellungen().panvv()->hintergrund(), gesetzt);
}

TEST_F(VoreinstellungsbereichTest, SenderpanelNurBeiAngemeldetemSender) {
    h->voreinstellungen().panvfunk()->hide();
    h->voreinstellungen().voreinstellungenanzeigen();
    EXPECT_TRUE(h->voreinstellungen().panvfunk()->isHidden());
    funkvorgabe.sender = 12;
    funkvorgabe.taste = 7;
    h->voreinstellungen().voreinstellungenanzeigen();
    EXPECT_FALSE(h->voreinstellungen().panvfunk()->isHidden());
    EXPECT_EQ(h->voreinstellungen().panvfunk()->caption(), " Sender 12, Taste 7");
    funkvorgabe.taste = 305;
    funkvorgabe.eingabeschritt = 1;
    h->voreinstellungen().voreinstellungenanzeigen();
    EXPECT_EQ(h->voreinstellungen().panvfunk()->caption(), " Sender 12, Nr: 305");
    funkvorgabe.sender = 0;
    h->voreinstellungen().voreinstellungenanzeigen();
    EXPECT_EQ(h->voreinstellungen().panvfunk()->caption(), " Sender 12, Nr: 305");
    EXPECT_FALSE(h->voreinstellungen().panvfunk()->isHidden());
}

// On the smallest screen the transmitter's line stands whole on the weighing tab in manual
// weighing, whose buttons above the tabs make the tab lower, and the presets' frame stands at
// the tab's foot above it, in the same place after a weighing mode and back.
TEST_F(VoreinstellungsbereichTest, SenderzeileUndRahmenStehenAmFussDerSeite) {
    h->show();
    h->resize(1366, 738);
    ASSERT_TRUE(echtzeit::fensterSichtbarAbwarten(h));
    betriebsartWaehlen(h->wiege().optbearbeiten());
    QApplication::processEvents();
    const QRect rahmen = h->voreinstellungen().FraZuordnung()->geometry();
    funkvorgabe.sender = 12;
    funkvorgabe.taste = 2;
    QTest::mouseClick(h->wiege().optmanuell(), Qt::LeftButton, {},
                      QPoint(8, h->wiege().optmanuell()->height() / 2));
    ASSERT_TRUE(h->wiege().optmanuell()->isChecked());
    h->voreinstellungen().voreinstellungenanzeigen();
    QApplication::processEvents();
    const QWidget* seite = h->voreinstellungen().panvfunk()->parentWidget();
    ASSERT_TRUE(h->voreinstellungen().panvfunk()->isVisible());
    EXPECT_EQ(h->voreinstellungen().panvfunk()->caption(), " Sender 12, Taste 2");
    EXPECT_LE(h->voreinstellungen().panvfunk()->geometry().bottom(), seite->rect().bottom());
    EXPECT_LE(h->voreinstellungen().FraZuordnung()->geometry().bottom(),
              h->voreinstellungen().panvfunk()->geometry().top());
    QTest::mouseClick(h->wiege().optbearbeiten(), Qt::LeftButton, {},
                      QPoint(8, h->wiege().optbearbeiten()->height() / 2));
    QApplication::processEvents();
    EXPECT_EQ(h->voreinstellungen().FraZuordnung()->geometry(), rahmen);
}

// Clearing writes the first records' keys and tare 0 and turns the indicator at once; the fields
// keep what they show until the next display.
TEST_F(VoreinstellungsbereichTest, LoeschenFaerbtSofortUndLaesstDieFelder) {
    const int hänger = fahrzeug(9, "Hänger", 12500);
    einstellung("voreinstellungfahrzeug1", hänger);
    einstellung("voreinstellungleergewicht", 1);
    voreinstellungenladen();
    h->voreinstellungen().voreinstellungenanzeigen();
    h->voreinstellungen().voreinstellungfarbe();
    EXPECT_EQ(h->voreinstellungen().panvv()->hintergrund(), gesetzt);
    h->show();
    ASSERT_TRUE(echtzeit::fensterSichtbarAbwarten(h));
    ASSERT_TRUE(h->voreinstellungen().cmdvorl()->isVisible() &&
                h->voreinstellungen().cmdvorl()->isEnabled());
    QTest::mouseClick(h->voreinstellungen().cmdvorl(), Qt::LeftButton);
    EXPECT_EQ(h->voreinstellungen().panvv()->hintergrund(), knopfflaeche());
    EXPECT_EQ(wert("SELECT voreinstellungfahrzeug1 FROM Einstellungen").toDouble(), 1);
    EXPECT_EQ(wert("SELECT voreinstellungleergewicht FROM Einstellungen").toDouble(), 0);
    EXPECT_EQ(h->picker().cbofahrzeug1()->text(), "  9 Hänger");
    EXPECT_EQ(h->picker().txtfahrzeuggewicht1()->text(), "12.500");
}

// The edit mode shows the weighing being edited: no presets' colours, no transmitter panel.
TEST_F(VoreinstellungsbereichTest, BearbeitungsmodusOhneVorgabefarben) {
    funkvorgabe.artikel = zeile("Artikel", {{"nummer", 3}, {"Aktiv", 1}, {"bezeichnung", "Mais"}});
    funkvorgabe.sender = 4;
    h->voreinstellungen().voreinstellungenanzeigen();
    EXPECT_EQ(h->picker().cboartikel()->hintergrund(), funk);
    h->voreinstellungen().voreinstellungenAusblenden();
    for (Nachschlagefeld* feld :
         {h->picker().cboartikel(), h->picker().cboadresse(), h->picker().cboschlag(),
          h->picker().cbozuordnung(), h->picker().cbofahrzeug1(), h->picker().cbofahrzeug2(),
          h->picker().cbofahrzeug3()})
        EXPECT_EQ(feld->hintergrund(), keine);
    EXPECT_EQ(kastenfarbe(), knopfflaeche());
    EXPECT_TRUE(h->voreinstellungen().panvfunk()->isHidden());
}

// The button opens the presets window modally; its save recolours the indicator at once, while
// the fields wait for the next display.
TEST_F(VoreinstellungsbereichTest, KnopfOeffnetDasFensterUndSeinOkFaerbt) {
    voreinstellungenladen();
    h->voreinstellungen().voreinstellungfarbe();
    EXPECT_EQ(h->voreinstellungen().panvv()->hintergrund(), knopfflaeche());
    const int hänger = fahrzeug(9, "Hänger", 12500);
    zeile("Artikel", {{"nummer", 3}, {"Aktiv", 1}, {"bezeichnung", "Mais"}});
    zeile("Adressen", {{"nummer", 7}, {"Aktiv", 1}, {"Name", "Huber"}});
    zeile("Schläge", {{"nummer", 2}, {"Aktiv", 1}, {"bezeichnung", "Acker"}});
    zeile("Zuordnungen", {{"nummer", 4}, {"Aktiv", 1}, {"bezeichnung", "Lager"}});
    meldung::setModalHandler([&](QDialog* dialog) {
        auto* fenster = qobject_cast<Frmvor*>(dialog);
        EXPECT_NE(fenster, nullptr);
        // The operator chooses the trailer, number 9, as vehicle 2 and presses OK; the other
        // presets stay.
        fenster->show();
        fenster->activateWindow();
        EXPECT_TRUE(echtzeit::fensterAktivAbwarten(fenster));
        QLineEdit* text = fenster->cbofahrzeug2->lineEdit();
        QTest::mouseClick(text, Qt::LeftButton);
        text->selectAll();
        QTest::keyClicks(text, QStringLiteral("9"));
        QTest::mouseClick(fenster->cmdok, Qt::LeftButton);
        return fenster->result();
    });
    h->voreinstellungen().cmdvor()->click();
    for (const auto& m : meldung::aufgezeichnet())
        ADD_FAILURE() << m.text.toStdString();
    EXPECT_EQ(vorgaben.vorgabefahrzeug2, hänger);
    EXPECT_EQ(h->voreinstellungen().panvv()->hintergrund(), gesetzt);
    EXPECT_EQ(h->picker().cbofahrzeug2()->text(), "");
}

// Linked: article and address without a transmitter's preset show the settings row's record of
// the linked database, or its default row when the linked database does not hold that record.
TEST_F(VoreinstellungsbereichTest, VerknuepftStandardzeileOhneEinstellung) {
    const QString link = datei("kunden.mdb");
    db::neueDatei(link);
    const QString schluessel = "lnummer integer primary key autoincrement";
    db::ausfuehren(link, QString("create table Kunden (%1, Kürzel text, Namenszeile text, "
                                 "aktiv integer)")
                             .arg(schluessel));
    db::ausfuehren(link, QString("create table Artikel (%1, Kürzel text, bezeichnung text, "
                                 "aktiv integer)")
                             .arg(schluessel));
    for (const char* tabelle : {"Schläge", "Zuordnungen", "Fahrzeuge"})
        db::ausfuehren(link, QString("create table [%1] (%2, nummer integer, bezeichnung text, "
                                     "aktiv integer, Eigengewicht integer)")
                                 .arg(QString::fromUtf8(tabelle), schluessel));
    db::ausfuehren(link, "insert into Artikel (Kürzel, bezeichnung, aktiv) values "
                         "('00', 'Standard', -1), ('WZ', 'Weizen', 1)");
    db::ausfuehren(link, "insert into Kunden (Kürzel, Namenszeile, aktiv) values "
                         "('00', 'Barverkauf', -1), ('AB', 'Hofgut', 1)");
    verknuepfung.datenbank = 1;
    verknuepfung.datenbankpfadre = ordner();
    verknuepfung.datenbankdateire = "kunden.mdb";
    verknuepfung.aktivartikel = 1;
    verknuepfung.aktivkunde = 1;
    h->picker().pickeransichtenZeigen();
    h->picker().pickerlistenLesen();
    einstellung("voreinstellungartikel", 99);
    einstellung("voreinstellungadresse", 2);
    h->voreinstellungen().voreinstellungenanzeigen();
    EXPECT_EQ(h->picker().cboartikel()->text(), "00 Standard");
    EXPECT_EQ(h->picker().cboartikel()->hintergrund(), gesetzt);
    EXPECT_EQ(h->picker().cboadresse()->text(), "AB Hofgut");
    EXPECT_EQ(h->picker().cboadresse()->hintergrund(), gesetzt);
    einstellung("voreinstellungartikel", 1);
    h->voreinstellungen().voreinstellungenanzeigen();
    EXPECT_EQ(h->picker().cboartikel()->text(), "00 Standard");
    EXPECT_EQ(h->picker().cboartikel()->hintergrund(), keine);
}

TEST_F(VoreinstellungsbereichTest, Bildschirmfotos) {
    const QString ordner = qEnvironmentVariable("KELON_BILDER");
    if (ordner.isEmpty()) GTEST_SKIP() << "KELON_BILDER names the folder for the pictures";
    einstellung("voreinstellungfahrzeug1", fahrzeug(9, "Hänger", 12500));
    einstellung("voreinstellungleergewicht", 1);
    funkvorgabe.artikel = zeile("Artikel", {{"nummer", 3}, {"Aktiv", 1}, {"bezeichnung", "Mais"}});
    funkvorgabe.sender = 12;
    funkvorgabe.taste = 7;
    voreinstellungenladen();
    h->resize(1280, 960);
    h->show();
    h->voreinstellungen().voreinstellungenanzeigen();
    h->voreinstellungen().voreinstellungfarbe();
    QApplication::processEvents();
    h->grab().save(QDir(ordner).filePath(QStringLiteral("haupt_voreinstellungen.png")));
    h->tabwiegungen()->grab().save(QDir(ordner).filePath(QStringLiteral("haupt_wiegung.png")));
    h->picker().chkleergewicht()->grab().save(
        QDir(ordner).filePath(QStringLiteral("haupt_leergewicht.png")));
}

// The presets pane alone on a page of its own, over the upgraded main database: seven pickers,
// three tare fields and the tare-use box stand for the editor's, no main window. The settings'
// presets and the transmitter's name the first records, whose built-in rows are key 1.
class VoreinstellungsbereichAlleinTest : public Programmordner {
protected:
    void SetUp() override {
        Programmordner::SetUp();
        verknuepfung.datenbank = 0;
        ersteStammsaetzeLesen();
        funkvorgabe = {1, 1, 1, 1, 1, 1, 1, 0};
        voreinstellungenAufErsteSaetze(mdb());
        seite = std::make_unique<QWidget>();
        seite->resize(600, 560);
        const Stammart arten[] = {Stammart::Artikel,   Stammart::Adresse,  Stammart::Schlag,
                                  Stammart::Zuordnung, Stammart::Fahrzeug, Stammart::Fahrzeug,
                                  Stammart::Fahrzeug};
        for (int i = 0; i < 7; ++i) {
            auto* ansicht = new Datenansicht(seite.get());
            ansicht->setDatabaseName(mdb());
            picker[i] = new Nachschlagesteuerung(
                new Nachschlagefeld(seite.get()), ansicht, {fokuspruefung, eingabefehler},
                [](const std::function<void()>& h) { h(); }, seite.get());
            picker[i]->setGlied(::picker(arten[i], false));
        }
        for (Textfeld*& tara : taren)
            tara = new Zahlenfeld(QStringLiteral("###,##0"), 0, 999999999, seite.get());
        leergewicht = new QCheckBox(seite.get());
        bereich = std::make_unique<Voreinstellungsbereich>(
            seite.get(), Vorgabefelder{[this] { return picker; }, [this] { return taren; },
                                       [this] { return leergewicht; }});
    }
    void TearDown() override {
        bereich.reset();
        seite.reset();
        Programmordner::TearDown();
    }

    int fahrzeug(int nummer, const char* name, int eigengewicht) {
        db::ausfuehren(mdb(),
                       "INSERT INTO Fahrzeuge (nummer, Aktiv, status, bezeichnung, Eigengewicht) "
                       "VALUES (?, 1, 0, ?, ?)",
                       {nummer, QString::fromUtf8(name), eigengewicht});
        return wert("SELECT max(lnummer) FROM Fahrzeuge").toInt();
    }
    QColor knopfflaeche() const { return seite->palette().color(QPalette::Button); }

    short fokuspruefung = 0;
    short eingabefehler = 0;
    std::unique_ptr<QWidget> seite;
    std::array<Nachschlagesteuerung*, 7> picker{};
    std::array<Textfeld*, 3> taren{};
    QCheckBox* leergewicht = nullptr;
    std::unique_ptr<Voreinstellungsbereich> bereich;
};

// A logged-in transmitter's trailer shows in its picker in light blue with its tare, its tare
// flag ticks the box, and its panel names it; edit mode takes the colours back and hides the
// panel, and leaves what the fields show.
TEST_F(VoreinstellungsbereichAlleinTest, SenderVorgabenUndBearbeitungsmodus) {
    funkvorgabe.fahrzeug2 = fahrzeug(9, "Hänger", 12500);
    funkvorgabe.leergewichtverwenden = 1;
    funkvorgabe.sender = 12;
    funkvorgabe.taste = 7;
    bereich->panvfunk()->hide();
    bereich->voreinstellungenanzeigen();
    EXPECT_EQ(picker[5]->feld()->text(), "  9 Hänger");
    EXPECT_EQ(taren[1]->text(), "12.500");
    EXPECT_EQ(picker[5]->feld()->hintergrund(), funk);
    EXPECT_EQ(picker[4]->feld()->text(), "  0 nicht zugeordnet");
    EXPECT_EQ(taren[0]->text(), "0");
    EXPECT_EQ(picker[0]->feld()->hintergrund(), keine);
    EXPECT_TRUE(leergewicht->isChecked());
    EXPECT_EQ(leergewicht->palette().color(QPalette::Window), funk);
    EXPECT_FALSE(bereich->panvfunk()->isHidden());
    EXPECT_EQ(bereich->panvfunk()->caption(), " Sender 12, Taste 7");
    EXPECT_EQ(bereich->FraZuordnung()->title(), textladen("haupt", "frazuordnungen", "caption1"));

    bereich->voreinstellungenAusblenden();
    for (Nachschlagesteuerung* s : picker)
        EXPECT_EQ(s->feld()->hintergrund(), keine) << s->feld()->text().toStdString();
    EXPECT_EQ(leergewicht->palette().color(QPalette::Window), knopfflaeche());
    EXPECT_TRUE(bereich->panvfunk()->isHidden());
    EXPECT_EQ(picker[5]->feld()->text(), "  9 Hänger");
}

// A click on "Voreinst. löschen" writes the first records' keys as the presets and turns the
// indicator to the button face at once.
TEST_F(VoreinstellungsbereichAlleinTest, LoeschenPerKlick) {
    db::ausfuehren(mdb(),
                   "UPDATE Einstellungen SET voreinstellungfahrzeug1 = ?, "
                   "voreinstellungleergewicht = 1",
                   {fahrzeug(9, "Hänger", 12500)});
    voreinstellungenladen();
    bereich->voreinstellungfarbe();
    EXPECT_EQ(bereich->panvv()->hintergrund(), gesetzt);
    seite->show();
    ASSERT_TRUE(echtzeit::fensterSichtbarAbwarten(seite.get()));
    ASSERT_TRUE(bereich->cmdvorl()->isVisible() && bereich->cmdvorl()->isEnabled());
    QTest::mouseClick(bereich->cmdvorl(), Qt::LeftButton);
    EXPECT_EQ(bereich->panvv()->hintergrund(), knopfflaeche());
    EXPECT_EQ(wert("SELECT voreinstellungfahrzeug1 FROM Einstellungen").toDouble(),
              stammsaetze.erstesfahrzeug.lnummer);
    EXPECT_EQ(wert("SELECT voreinstellungleergewicht FROM Einstellungen").toDouble(), 0);
}

} // namespace
