#include "frame/texte.h"
#include "frmvorfixture.h"
#include "lookup/nachschlagesteuerung.h"
#include "platform/datenbank.h"
#include "platform/uhr.h"
#include "platform/werte.h"
#include "support/dialogwege.h"
#include "support/echtzeit.h"
#include "support/eingabe.h"
#include "support/fenstereingaben.h"
#include "support/meldungsantworten.h"
#include "widgets/nachschlagefeld.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

namespace {

const char* const spalten[] = {"voreinstellungartikel",   "voreinstellungadresse",
                               "voreinstellungschlag",    "voreinstellungzuordnung",
                               "voreinstellungfahrzeug1", "voreinstellungfahrzeug2",
                               "voreinstellungfahrzeug3", "voreinstellungleergewicht"};

// The presets window over the main database, with one active row in each table besides the
// built-in ones and every preset on it; the first records are the built-in rows "nicht
// zugeordnet", as the start reads them.
class FrmvorFensterTest : public FrmvorTest {
protected:
    void SetUp() override {
        FrmvorTest::SetUp();
        ersteStammsaetzeLesen();
        artikel = stamm("Artikel", 3, "Mais");
        adresse = stamm("Adressen", 7, "Huber");
        schlag = stamm("Schläge", 2, "Acker");
        zuordnung = stamm("Zuordnungen", 4, "Lager");
        fahrzeug = stamm("Fahrzeuge", 9, "Hänger");
        const int werte[] = {artikel, adresse, schlag, zuordnung, fahrzeug, fahrzeug, fahrzeug, 1};
        for (int i = 0; i < 8; ++i)
            einstellung(spalten[i], werte[i]);
    }
    QList<double> gespeicherteZeile() const {
        QList<double> zeile;
        for (const char* spalte : spalten)
            zeile << gespeichert(spalte);
        return zeile;
    }
    QStringList meldungstexte() const {
        QStringList texte;
        for (const auto& m : meldung::aufgezeichnet())
            texte << m.text;
        return texte;
    }

    int artikel = 0, adresse = 0, schlag = 0, zuordnung = 0, fahrzeug = 0;
};

TEST_F(FrmvorFensterTest, LadenZeigtDieGespeichertenVorgaben) {
    Frmvor& f = oeffnen();
    EXPECT_EQ(f.cboartikel->text(), "  3 Mais");
    EXPECT_EQ(f.cboadresse->text(), "  7 Huber");
    EXPECT_EQ(f.cboschlag->text(), "  2 Acker");
    EXPECT_EQ(f.cbozuordnung->text(), "  4 Lager");
    EXPECT_EQ(f.cbofahrzeug3->text(), "  9 Hänger");
    EXPECT_TRUE(f.chkleergewicht->isChecked());
    EXPECT_TRUE(meldung::aufgezeichnet().isEmpty());
}

// The presets window shown, driven with keys and clicks.
class FrmvorBedienung : public FrmvorFensterTest, public Fenstereingaben {
protected:
    Frmvor& anzeigen() {
        Frmvor& f = oeffnen();
        f.show();
        f.activateWindow();
        EXPECT_TRUE(echtzeit::fensterAktivAbwarten(&f));
        setEingabefenster(&f);
        return f;
    }
};

// OK writes what the operator changed and nothing else, and reloads the shared copies: a preset
// of 0 shows the row for none and stays 0 while it is left as shown.
TEST_F(FrmvorBedienung, OkSchreibtNurWasGeaendertWurdeUndLaedtNeu) {
    const int kipper = stamm("Fahrzeuge", 11, "Kipper");
    einstellung("voreinstellungartikel", 0);
    QStringList erwartet = vorgabenRoh().split(u' ');
    erwartet[5] = QString::number(kipper);
    erwartet[7] = QStringLiteral("0");
    Frmvor& f = anzeigen();
    EXPECT_EQ(f.cboartikel->text(), "  0 nicht zugeordnet");
    QSignalSpy gespeichertSignal(&f, &Frmvor::gespeichert);
    klick(f.cbofahrzeug2);
    taste(Qt::Key_A, Qt::ControlModifier);
    tippen(QStringLiteral("Kipper"));
    klick(f.chkleergewicht);
    klick(f.cmdok);
    ereignisseAbarbeiten();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(gespeichertSignal.count(), 1);
    EXPECT_EQ(vorgabenRoh(), erwartet.join(u' '));
    EXPECT_EQ(vorgaben.vorgabeartikel, 0);
    EXPECT_EQ(vorgaben.vorgabefahrzeug2, kipper);
    EXPECT_EQ(vorgaben.vorgabefahrzeug3, fahrzeug);
    EXPECT_EQ(vorgaben.vorgabeleergewicht, 0);
    EXPECT_TRUE(meldung::aufgezeichnet().isEmpty()) << meldungstexte().join('|').toStdString();
}

// A preset whose row was made inactive shows as stored, one whose row was deleted leaves its
// field empty. The operator clicks into both, moves on with Tab and presses OK: no message, the
// window closes, and the stored presets stay byte for byte.
TEST_F(FrmvorBedienung, OkOhneAenderungLaesstInaktiveUndGeloeschteVorgabenStehen) {
    einstellung("voreinstellungschlag", stamm("Schläge", 5, "Alt", 0));
    const int geloescht = stamm("Fahrzeuge", 6, "Kipper");
    db::ausfuehren(mdb(), "delete from Fahrzeuge where lnummer = ?", {geloescht});
    einstellung("voreinstellungfahrzeug1", geloescht);
    const QString vorher = vorgabenRoh();
    Frmvor& f = anzeigen();
    EXPECT_EQ(f.cboschlag->text(), "  5 Alt");
    EXPECT_EQ(f.cbofahrzeug1->text(), "");
    for (Nachschlagefeld* feld : {f.cbofahrzeug1, f.cboschlag}) {
        klick(feld);
        taste(Qt::Key_Tab);
    }
    EXPECT_EQ(f.cbofahrzeug1->text(), "");
    klick(f.cmdok);
    ereignisseAbarbeiten();
    EXPECT_TRUE(f.isHidden());
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_TRUE(meldung::aufgezeichnet().isEmpty()) << meldungstexte().join('|').toStdString();
    EXPECT_EQ(vorgabenRoh(), vorher);
}

TEST_F(FrmvorFensterTest, AbbrechenSchreibtNichts) {
    const QList<double> vorher = gespeicherteZeile();
    Frmvor& f = oeffnen();
    f.chkleergewicht->setChecked(false);
    f.datfahrzeug1->refresh();
    f.cmdabbrechen_Click();
    EXPECT_EQ(f.result(), QDialog::Rejected);
    EXPECT_EQ(gespeicherteZeile(), vorher);
}

// A load that fails for another reason than an empty column says so and leaves the fields not
// yet filled empty; an empty column is passed over.
TEST_F(FrmvorFensterTest, LadefehlerWirdGemeldet) {
    einstellung("voreinstellungartikel", QVariant());
    Frmvor& f = oeffnen();
    EXPECT_EQ(f.cboartikel->text(), "");
    EXPECT_EQ(f.cboadresse->text(), "  7 Huber");
    EXPECT_TRUE(meldung::aufgezeichnet().isEmpty());

    db::ausfuehren(mdb(), "DELETE FROM Einstellungen");
    Frmvor zweites;
    zweites.Form_Load();
    ASSERT_EQ(meldung::aufgezeichnet().size(), 1);
    EXPECT_TRUE(meldung::aufgezeichnet()[0].text.startsWith(textladen("frmvor", "lade", "1")));
    EXPECT_EQ(meldung::aufgezeichnet()[0].titel, sprache.titelbedienungsfehler);
    EXPECT_EQ(zweites.cboadresse->text(), "");
}

namespace {

enum class Sperrweg { OkKlick, AltO, Aufgegeben };
const char* const sperrwege[] = {"OkKlick", "AltO", "Aufgegeben"};

class FrmvorSperre : public FrmvorBedienung, public ::testing::WithParamInterface<Sperrweg> {};

} // namespace

// Another program holds the settings locked for 5 s when the operator presses OK (click or Alt+O):
// the save waits beside the window and says so, the window stays open with the choices made and
// nothing is written; once the file is free the choice is stored, the shared copies reloaded and
// the window closes. Given up with Esc on the notice, the window stays as it was.
TEST_P(FrmvorSperre, OkWartetAufDieDatei) {
    const Sperrweg weg = GetParam();
    Frmvor& f = anzeigen();
    vorgaben.vorgabeleergewicht = 1;
    QSignalSpy gespeichertSignal(&f, &Frmvor::gespeichert);
    klick(f.chkleergewicht);
    const auto text = [&](const char* schluessel) {
        return textladen("frmvor", "speichernWartet", schluessel)
            .arg(f.windowTitle(), QDir::toNativeSeparators(mdb()));
    };
    {
        const db::SperreImEigenenFaden eigen;
        QSqlDatabase andere = QSqlDatabase::addDatabase("QSQLITE", "sperre");
        andere.setDatabaseName(mdb());
        ASSERT_TRUE(andere.open());
        ASSERT_TRUE(QSqlQuery(andere).exec("BEGIN IMMEDIATE"));
        if (weg == Sperrweg::AltO) {
            taste(Qt::Key_O, Qt::AltModifier);
            tastenklickAbwarten();
        } else {
            klick(f.cmdok);
        }
        ereignisseAbarbeiten();
        for (int i = 0; i < 3; ++i) {
            uhr::vorstellen(1000);
            ereignisseAbarbeiten();
        }
        auto* notiz = f.findChild<QDialog*>("sperrwarten");
        ASSERT_TRUE(notiz && notiz->isVisible());
        EXPECT_TRUE(protokoll().contains(text("info")));
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(gespeichertSignal.count(), 0);
        EXPECT_FALSE(f.chkleergewicht->isChecked());
        EXPECT_EQ(gespeichert("voreinstellungleergewicht"), 1);
        if (weg == Sperrweg::Aufgegeben) {
            QTest::keyClick(notiz, Qt::Key_Escape);
            ereignisseAbarbeiten();
            EXPECT_TRUE(protokoll().contains(text("aufgegeben")));
        }
        andere.close();
    }
    QSqlDatabase::removeDatabase("sperre");
    uhr::vorstellen(1000);
    ereignisseAbarbeiten();
    const bool durch = weg != Sperrweg::Aufgegeben;
    EXPECT_EQ(f.isVisible(), !durch);
    EXPECT_EQ(gespeichertSignal.count(), durch ? 1 : 0);
    EXPECT_EQ(gespeichert("voreinstellungleergewicht"), durch ? 0 : 1);
    EXPECT_EQ(vorgaben.vorgabeleergewicht, durch ? 0 : 1);
    EXPECT_FALSE(f.chkleergewicht->isChecked());
    EXPECT_EQ(protokoll().contains(text("durch")), durch);
    EXPECT_TRUE(meldung::aufgezeichnet().isEmpty()) << meldungstexte().join('|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Wege, FrmvorSperre,
                         ::testing::Values(Sperrweg::OkKlick, Sperrweg::AltO, Sperrweg::Aufgegeben),
                         [](const auto& info) { return std::string(sperrwege[int(info.param)]); });

// Enter leads article, address, field, assignment, the three vehicles, the tare box, OK.
TEST_F(FrmvorFensterTest, EnterReihenfolge) {
    Frmvor& f = oeffnen();
    f.show();
    f.activateWindow();
    ASSERT_TRUE(echtzeit::fensterAktivAbwarten(&f));
    const QList<QWidget*> folge{f.cboartikel,   f.cboadresse,     f.cboschlag,
                                f.cbozuordnung, f.cbofahrzeug1,   f.cbofahrzeug2,
                                f.cbofahrzeug3, f.chkleergewicht, f.cmdok};
    folge[0]->setFocus();
    for (int i = 0; i + 1 < folge.size(); ++i) {
        QTest::keyClick(folge[i], Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), folge[i + 1]) << i;
    }
    EXPECT_TRUE(meldung::aufgezeichnet().isEmpty());
    EXPECT_NE(f.result(), QDialog::Accepted);
}

// Linked: the lists hold the default rows; an article the linked database does not hold shows
// its default article, and OK without a change keeps the stored key.
TEST_F(FrmvorTest, VerknuepftStandardartikelStattUnbekanntem) {
    verknuepfung.aktivartikel =
        linkzeile("Artikel", {{"Kürzel", "00"}, {"bezeichnung", "Standard"}, {"aktiv", -1}});
    linkzeile("Artikel", {{"Kürzel", "WZ"}, {"bezeichnung", "Weizen"}, {"aktiv", 1}});
    verknuepfung.aktivkunde =
        linkzeile("Kunden", {{"Kürzel", "00"}, {"Namenszeile", "Barverkauf"}, {"aktiv", -1}});
    const int ab = linkzeile("Kunden", {{"Kürzel", "AB"}, {"Namenszeile", "Hofgut"}, {"aktiv", 1}});
    const auto standard = [&](const char* tabelle) {
        return linkzeile(QString::fromUtf8(tabelle),
                         {{"nummer", 0}, {"bezeichnung", "keine"}, {"aktiv", -1}});
    };
    verknuepfung.aktivschlag = standard("Schläge");
    verknuepfung.aktivzuordnung = standard("Zuordnungen");
    verknuepfung.aktivfahrzeug = standard("Fahrzeuge");
    einstellung("voreinstellungartikel", 999);
    einstellung("voreinstellungadresse", ab);
    Frmvor& f = oeffnen();
    EXPECT_EQ(f.cboartikel->text(), "00 Standard");
    EXPECT_EQ(f.cboadresse->text(), "AB Hofgut");
    EXPECT_EQ(f.cbofahrzeug2->text(), "  0 keine");
    f.fokuspruefung = 1;
    f.cmdok_Click();
    EXPECT_EQ(f.result(), QDialog::Accepted) << meldung::aufgezeichnet().size();
    EXPECT_EQ(gespeichert("voreinstellungartikel"), 999);
    EXPECT_EQ(gespeichert("voreinstellungadresse"), ab);
}

TEST_F(FrmvorFensterTest, Bildschirmfotos) {
    const QString ordner = qEnvironmentVariable("KELON_BILDER");
    if (ordner.isEmpty()) GTEST_SKIP() << "KELON_BILDER names the folder for the pictures";
    Frmvor& f = oeffnen();
    f.show();
    QApplication::processEvents();
    f.grab().save(QDir(ordner).filePath(QStringLiteral("frmvor.png")));
    fenster.reset();
    verknuepfung.aktivkunde =
        linkzeile("Kunden", {{"Kürzel", "00"}, {"Namenszeile", "Barverkauf"}, {"aktiv", -1}});
    verknuepfung.aktivartikel =
        linkzeile("Artikel", {{"Kürzel", "WZ"}, {"bezeichnung", "Weizen"}, {"aktiv", 1}});
    for (int* standard :
         {&verknuepfung.aktivschlag, &verknuepfung.aktivzuordnung, &verknuepfung.aktivfahrzeug})
        *standard = 0;
    linkzeile("Fahrzeuge", {{"nummer", 12}, {"bezeichnung", "Traktor"}, {"aktiv", 1}});
    Frmvor& verknuepft = oeffnen();
    verknuepft.show();
    verknuepft.cboadresse->showPopup();
    QApplication::processEvents();
    verknuepft.grab().save(QDir(ordner).filePath(QStringLiteral("frmvor_verknuepft.png")));
    verknuepft.cboadresse->view()->window()->grab().save(
        QDir(ordner).filePath(QStringLiteral("frmvor_verknuepft_liste.png")));
}

// A click on OK while a lookup field has the focus acts at once: the field's leave step runs as
// the press takes the focus, and the same click saves and closes.
TEST_F(FrmvorFensterTest, ErsterKlickNachDemNachschlagefeldWirkt) {
    const int weizen = stamm("Artikel", 1, "Weizen");
    Frmvor& f = oeffnen();
    f.show();
    QApplication::setActiveWindow(&f);
    f.cboartikel->setFocus();
    f.cboartikel->lineEdit()->selectAll();
    QTest::keyClicks(f.cboartikel->lineEdit(), "1");
    QTest::mouseClick(f.cmdok, Qt::LeftButton);
    EXPECT_TRUE(f.isHidden());
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(gespeichert("voreinstellungartikel"), weizen);
}

// The presets window with real message boxes, keys and clicks given to the window.
class FrmvorEchtTest : public FrmvorFensterTest,
                       public Fenstereingaben,
                       public ::testing::WithParamInterface<Fensterverwaltung> {};

// The first click on OK after a refusal shows the message at once, keeps the window open on the
// refused field and stores nothing; so with a window manager that gives the focus to no window.
TEST_P(FrmvorEchtTest, ErstesOkNachEinerAblehnungMeldetSofort) {
    // The preset is the row for none, numbered 0, which the list holds besides the active rows.
    stammsaetze.ersteadresse.lnummer =
        CLng(wert(QStringLiteral("select lnummer from Adressen where nummer = 0")));
    einstellung("voreinstellungadresse", stammsaetze.ersteadresse.lnummer);
    Frmvor& f = oeffnen();
    f.show();
    f.activateWindow();
    ASSERT_TRUE(echtzeit::fensterAktivAbwarten(&f));
    setEingabefenster(&f);
    ASSERT_EQ(f.cboadresse->text(), "  0 nicht zugeordnet");
    const QList<double> vorher = gespeicherteZeile();
    Meldungsantworten boxen(GetParam());

    klick(f.cboadresse);
    taste(Qt::Key_A, Qt::ControlModifier);
    tippen(QStringLiteral("zzz"));
    boxen.antworten(Qt::Key_Return);
    taste(Qt::Key_Tab);
    ereignisseAbarbeiten();
    ASSERT_EQ(boxen.texte().size(), 1);
    EXPECT_EQ(f.focusWidget(), f.cboadresse);

    boxen.antworten(Qt::Key_Return);
    klick(f.cmdok);
    ereignisseAbarbeiten();
    EXPECT_EQ(boxen.texte().size(), 2);
    EXPECT_EQ(boxen.unerwartet(), 0);
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.focusWidget(), f.cboadresse);
    EXPECT_EQ(f.cboadresse->text(), QStringLiteral("zzz"));
    EXPECT_EQ(gespeicherteZeile(), vorher);
}

INSTANTIATE_TEST_SUITE_P(Fensterverwaltungen, FrmvorEchtTest,
                         ::testing::Values(Fensterverwaltung::GibtFokusZurueck,
                                           Fensterverwaltung::GibtFokusNiemandem));

// Typed into a lookup field, its list dropped: the one click on OK closes the list, takes the
// entry, saves and closes.
TEST_P(FrmvorEchtTest, EinKlickAufOkBeiOffenerListe) {
    Frmvor& f = oeffnen();
    f.show();
    f.activateWindow();
    ASSERT_TRUE(echtzeit::fensterAktivAbwarten(&f));
    setEingabefenster(&f);
    Meldungsantworten boxen(GetParam());
    klick(f.cboschlag);
    taste(Qt::Key_A, Qt::ControlModifier);
    tippen(QStringLiteral("Ac"));
    ASSERT_TRUE(f.cboschlag->view()->isVisible());
    klick(f.cmdok);
    ereignisseAbarbeiten();
    EXPECT_TRUE(boxen.texte().isEmpty()) << boxen.texte().join(u'|').toStdString();
    EXPECT_TRUE(f.isHidden());
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(gespeichert("voreinstellungschlag"), schlag);
}

// No presets (0, or the first records as clearing them leaves them), one vehicle and no field or
// assignment of the site's own: every box offers and shows the row for none, the field's list
// drops down, a vehicle can be chosen beside it, and OK keeps the others as stored.
TEST_F(FrmvorTest, OhneVorgabenZeigtJedesFeldNichtZugeordnet) {
    const auto keiner = [this](const char* tabelle) {
        return CLng(wert(QStringLiteral("select lnummer from [%1] where nummer = 0")
                             .arg(QString::fromUtf8(tabelle))));
    };
    stammsaetze.ersterartikel.lnummer = keiner("Artikel");
    stammsaetze.ersteadresse.lnummer = keiner("Adressen");
    stammsaetze.ersterschlag.lnummer = keiner("Schläge");
    stammsaetze.erstezuordnung.lnummer = keiner("Zuordnungen");
    stammsaetze.erstesfahrzeug.lnummer = keiner("Fahrzeuge");
    const int traktor = stamm("Fahrzeuge", 1, "Traktor");
    einstellung("voreinstellungartikel", 0);
    einstellung("voreinstellungadresse", 0);
    einstellung("voreinstellungschlag", stammsaetze.ersterschlag.lnummer);
    einstellung("voreinstellungzuordnung", stammsaetze.erstezuordnung.lnummer);
    for (const char* spalte :
         {"voreinstellungfahrzeug1", "voreinstellungfahrzeug2", "voreinstellungfahrzeug3"})
        einstellung(spalte, 0);
    fenster = std::make_unique<Frmvor>();
    Frmvor& f = *fenster;
    meldung::setModalHandler([&](QDialog*) {
        f.show();
        f.activateWindow();
        EXPECT_TRUE(echtzeit::fensterAktivAbwarten(&f));
        for (Nachschlagefeld* feld : {f.cboartikel, f.cboadresse, f.cboschlag, f.cbozuordnung,
                                      f.cbofahrzeug1, f.cbofahrzeug2, f.cbofahrzeug3})
            EXPECT_EQ(feld->text(), "  0 nicht zugeordnet") << feld->objectName().toStdString();
        QTest::mouseClick(f.cboschlag->lineEdit(), Qt::LeftButton);
        QTest::keyClick(f.cboschlag, Qt::Key_F4);
        EXPECT_TRUE(f.cboschlag->view()->isVisible());
        EXPECT_EQ(f.cboschlag->view()->model()->rowCount(), 1);
        QTest::keyClick(f.cboschlag->view(), Qt::Key_Escape);
        QTest::mouseClick(f.cbofahrzeug2->lineEdit(), Qt::LeftButton);
        f.cbofahrzeug2->lineEdit()->selectAll();
        QTest::keyClicks(f.cbofahrzeug2->lineEdit(), "Traktor");
        QTest::mouseClick(f.cmdok, Qt::LeftButton);
        return f.result();
    });
    f.zeigen();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_TRUE(meldung::aufgezeichnet().isEmpty())
        << meldung::aufgezeichnet()[0].text.toStdString();
    EXPECT_EQ(gespeichert("voreinstellungartikel"), 0);
    EXPECT_EQ(gespeichert("voreinstellungschlag"), stammsaetze.ersterschlag.lnummer);
    EXPECT_EQ(gespeichert("voreinstellungzuordnung"), stammsaetze.erstezuordnung.lnummer);
    EXPECT_EQ(gespeichert("voreinstellungfahrzeug1"), 0);
    EXPECT_EQ(gespeichert("voreinstellungfahrzeug2"), traktor);
    EXPECT_EQ(gespeichert("voreinstellungfahrzeug3"), 0);
}

class FrmvorSchliessen : public FrmvorFensterTest,
                         public ::testing::WithParamInterface<Schliessweg> {};

// OK, Abbrechen, Esc and the close box each take the window away; only OK writes.
TEST_P(FrmvorSchliessen, JederWegSchliesst) {
    const QList<double> vorher = gespeicherteZeile();
    Frmvor& f = oeffnen();
    f.show();
    QTest::mouseClick(f.chkleergewicht, Qt::LeftButton);
    schliessen(f, GetParam(), f.cmdok, f.cmdabbrechen);
    EXPECT_TRUE(f.isHidden());
    EXPECT_EQ(gespeichert("voreinstellungleergewicht"),
              GetParam() == Schliessweg::Ok ? 0 : vorher.last());
}

// A cancel checks nothing: with the focus in an article field left empty (its stored preset was
// deleted), Abbrechen, Esc and the close box take the window away without the field's message.
TEST_P(FrmvorSchliessen, AbbruchPrueftDasLeereFeldNicht) {
    if (GetParam() == Schliessweg::Ok) GTEST_SKIP() << "OK checks the fields";
    const int geloescht = stamm("Artikel", 5, "Alt");
    db::ausfuehren(mdb(), "delete from Artikel where lnummer = ?", {geloescht});
    einstellung("voreinstellungartikel", geloescht);
    const QList<double> vorher = gespeicherteZeile();
    fenster = std::make_unique<Frmvor>();
    Frmvor& f = *fenster;
    meldung::setModalHandler([&](QDialog* dialog) {
        EXPECT_EQ(dialog, &f);
        schliessen(f, GetParam(), f.cmdok, f.cmdabbrechen);
        EXPECT_EQ(QApplication::focusWidget(), nullptr);
        return f.result();
    });
    f.zeigen();
    EXPECT_EQ(f.cboartikel->text(), "");
    EXPECT_TRUE(f.isHidden());
    EXPECT_EQ(f.result(), QDialog::Rejected);
    EXPECT_TRUE(meldung::aufgezeichnet().isEmpty()) << meldungstexte().join('|').toStdString();
    EXPECT_EQ(gespeicherteZeile(), vorher);
}

INSTANTIATE_TEST_SUITE_P(Wege, FrmvorSchliessen,
                         ::testing::Values(Schliessweg::Ok, Schliessweg::Abbrechen,
                                           Schliessweg::Esc, Schliessweg::Schliessfeld),
                         [](const auto& info) {
                             return wegname(info.param).remove(u' ').toStdString();
                         });

// The ways out of the presets window from an entry typed and not left: the shortcuts and the
// click on OK, Tab, and the cancels; and the wheel over every combo, which leaves no field.
enum class Vorgabeweg { AltO, OkKlick, Tab, AltA, Esc, Schliessfeld, Auswahlrad };
const char* const vorgabewege[] = {"AltO", "OkKlick",      "Tab",       "AltA",
                                   "Esc",  "Schliessfeld", "Auswahlrad"};

struct Vorgabefall {
    const char* feld;
    const char* text;
    bool aufloesbar; // the text names one row of the field's list
    Vorgabeweg weg;
};

class FrmvorSchranke : public FrmvorFensterTest,
                       public Fenstereingaben,
                       public ::testing::WithParamInterface<Vorgabefall> {};

// A refused entry holds on every way that saves, with one message, the focus and the text back
// and nothing stored; one that names a row is taken by those ways; a cancel stores nothing and
// asks nothing.
TEST_P(FrmvorSchranke, JederWegPrueftOderBrichtAb) {
    const Vorgabefall& fall = GetParam();
    Frmvor& f = oeffnen();
    f.show();
    f.activateWindow();
    ASSERT_TRUE(echtzeit::fensterAktivAbwarten(&f));
    setEingabefenster(&f);
    auto* feld = f.findChild<Nachschlagefeld*>(QString::fromLatin1(fall.feld));
    ASSERT_TRUE(feld);
    const QList<double> vorher = gespeicherteZeile();
    Meldungsantworten boxen;
    klick(feld->lineEdit());
    taste(Qt::Key_A, Qt::ControlModifier);
    tippen(QString::fromLatin1(fall.text));
    // The list the typing dropped is closed first, as the user closes it.
    if (feld->view()->isVisible()) QTest::keyClick(feld->view(), Qt::Key_Escape);
    ASSERT_TRUE(f.isVisible());
    const bool abbruch = fall.weg == Vorgabeweg::AltA || fall.weg == Vorgabeweg::Esc ||
                         fall.weg == Vorgabeweg::Schliessfeld;
    const bool rad = fall.weg == Vorgabeweg::Auswahlrad;
    if (!abbruch && !rad && !fall.aufloesbar) boxen.antworten(Qt::Key_Return);
    const QList<Nachschlagefeld*> auswahlen = f.findChildren<Nachschlagefeld*>();
    QStringList texte;
    for (const Nachschlagefeld* auswahl : auswahlen)
        texte << auswahl->text();
    switch (fall.weg) {
    case Vorgabeweg::AltO:
        taste(Qt::Key_O, Qt::AltModifier);
        break;
    case Vorgabeweg::OkKlick:
        klick(f.cmdok);
        break;
    case Vorgabeweg::Tab:
        taste(Qt::Key_Tab);
        break;
    case Vorgabeweg::AltA:
        taste(Qt::Key_A, Qt::AltModifier);
        break;
    case Vorgabeweg::Esc:
        taste(Qt::Key_Escape);
        break;
    case Vorgabeweg::Schliessfeld:
        f.close();
        break;
    case Vorgabeweg::Auswahlrad:
        // A lookup combo takes neither the focus nor a row by the wheel, the field's own neither.
        for (Nachschlagefeld* auswahl : auswahlen) {
            mausrad(auswahl, true);
            mausrad(auswahl, false);
        }
        break;
    }
    ereignisseAbarbeiten();
    SCOPED_TRACE(boxen.texte().join(u'|').toStdString());
    EXPECT_EQ(boxen.unerwartet(), 0);
    EXPECT_EQ(boxen.offen(), 0);
    if (rad) {
        // Nothing was left: the entry stays as typed, unchecked, and every combo as it read.
        EXPECT_TRUE(boxen.texte().isEmpty());
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(f.focusWidget(), feld);
        QStringList nachher;
        for (const Nachschlagefeld* auswahl : auswahlen)
            nachher << auswahl->text();
        EXPECT_EQ(nachher, texte);
        EXPECT_EQ(gespeicherteZeile(), vorher);
    } else if (abbruch) {
        EXPECT_TRUE(boxen.texte().isEmpty()) << boxen.texte().join(u'|').toStdString();
        EXPECT_TRUE(f.isHidden());
        EXPECT_EQ(gespeicherteZeile(), vorher);
    } else if (!fall.aufloesbar) {
        EXPECT_EQ(boxen.texte().size(), 1) << boxen.texte().join(u'|').toStdString();
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(f.focusWidget(), feld);
        EXPECT_EQ(feld->text(), QString::fromLatin1(fall.text));
        EXPECT_EQ(gespeicherteZeile(), vorher);
    } else {
        EXPECT_TRUE(boxen.texte().isEmpty()) << boxen.texte().join(u'|').toStdString();
        EXPECT_NE(feld->text(), QString::fromLatin1(fall.text));
        if (fall.weg != Vorgabeweg::Tab) {
            EXPECT_TRUE(f.isHidden());
            EXPECT_EQ(gespeichert("voreinstellungschlag"), schlag);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Wege, FrmvorSchranke, ::testing::ValuesIn([] {
                             std::vector<Vorgabefall> faelle;
                             for (const Vorgabeweg weg :
                                  {Vorgabeweg::AltO, Vorgabeweg::OkKlick, Vorgabeweg::Tab,
                                   Vorgabeweg::AltA, Vorgabeweg::Esc, Vorgabeweg::Schliessfeld,
                                   Vorgabeweg::Auswahlrad}) {
                                 faelle.push_back({"cboartikel", "zzz", false, weg});
                                 faelle.push_back({"cbofahrzeug2", "99", false, weg});
                                 faelle.push_back({"cboschlag", "Ac", true, weg});
                             }
                             return faelle;
                         }()),
                         [](const auto& info) {
                             return std::string(info.param.feld) + "_" + info.param.text + "_" +
                                    vorgabewege[int(info.param.weg)];
                         });

} // namespace
