#include "einstellungsfenster.h"
#include "frame/einstellungsregeln.h"
#include "platform/datenansicht.h"

#include "widgets/nachschlagefeld.h"
#include "widgets/textfeld.h"
#include "widgets/zahlenfeld.h"

#include "platform/uhr.h"
#include "support/echtzeit.h"
#include "support/fremdesprogramm.h"
#include "support/meldungsantworten.h"
#include "widgets/drucker.h"

#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTest>
#include <optional>

class LadenSpeichern : public Einstellungsfenster {
protected:
    // Every column of the settings row, in a state the window can show unchanged.
    void vollstaendigeZeile() const {
        QVariantMap werte{{"Name", "Hof Berger"},
                          {"Anschrift1", "Feldweg 3"},
                          {"Anschrift2", "12345 Wiesental"},
                          {"Zusatz1", "Tel. 0123"},
                          {"Zusatz2", ""},
                          {"Zusatz3", "Zusatz"},
                          {"Waage", 3},
                          {"Lichtschranken", 1},
                          {"Anzeige", 1},
                          {"kamera", 1},
                          {"Ampel", 2},
                          {"funk", 1},
                          {"ampelcomport", 4},
                          {"Richtunglinks", 0},
                          {"RichtungRechts", 1},
                          {"Lichtschrankentauschen", 1},
                          {"drucker1", QString("-").leftJustified(100)},
                          {"Drucker2", QString("-").leftJustified(100)},
                          {"Nadeldrucker", 1},
                          {"Nadeldrucker1", 0},
                          {"ComNadeldrucker", "COM3"},
                          {"ComNadeldrucker1", "FILE"},
                          {"Feuchtemessg", 1},
                          {"FFahrtrichtung", 1},
                          {"AusWiegung", 1},
                          {"AusProtokoll", 0},
                          {"AusWiegungFormular", "Auswertung_Wiegeschein"},
                          {"AusProtokollFormular", "Auswertung_Protokoll"},
                          {"Messverfahren", 20},
                          {"altmessverfahren", 7},
                          {"Schwellenwertt", 5},
                          {"Schwellenwert", 200},
                          {"Abweichung", 2.5},
                          {"Fahrzeugende", 8},
                          {"Gewichtsanzeige", 4},
                          {"Nummernanzeige", 3},
                          {"Portwaage", 2},
                          {"Mitteln", 10},
                          {"Mittelna", 20},
                          {"Kalfaktor", 1.23456789},
                          {"Portanzeige", 5},
                          {"Baudanzeige", 9600},
                          {"Intervall", 1000},
                          {"Abstand", 1200},
                          {"Bildfortlaufend", 1},
                          {"Bildachse", 0},
                          {"Bildabstand", 3},
                          {"Bildpfad", "/daten/Bilder"},
                          {"Q1", 4},
                          {"Q2", 12.5},
                          {"Q3", 7.25},
                          {"Q4", 15},
                          {"Datenbank", 0},
                          {"DatenbankPfadRe", ""},
                          {"FZuordnung", 1},
                          {"Fcomport", 6},
                          {"FunkComport", 7},
                          {"Funksignalisierung", 5},
                          {"Funkablauf", 30},
                          {"Funkmodus", 2}};
        for (int i = 1; i <= 13; ++i)
            werte.insert(QStringLiteral("Drucken%1").arg(i), i % 2);
        setzen(werte);
    }

    QStringList spaltennamen() const {
        const QSqlRecord satz = db::verbindung(mdb()).record("Einstellungen");
        QStringList namen;
        for (int i = 0; i < satz.count(); ++i)
            namen << satz.fieldName(i);
        return namen;
    }

    QVariantList zeile() const {
        QVariantList werte;
        const QStringList spalten = spaltennamen();
        for (const QString& s : spalten)
            werte << spalte(s);
        return werte;
    }
};

// Loading and saving back leaves every column as it was, and shows no notice.
TEST_F(LadenSpeichern, ZurueckGespeichertBleibtAllesGleich) {
    vollstaendigeZeile();
    const QVariantList vorher = zeile();
    Frmeinst& fenster = oeffnen();
    EXPECT_TRUE(meldungen().isEmpty()) << meldungen().join("|").toStdString();
    EXPECT_TRUE(fenster.speichern());
    EXPECT_EQ(fenster.neustartnoetig, 0);
    const QVariantList nachher = zeile();
    const QStringList spalten = spaltennamen();
    for (int i = 0; i < spalten.size(); ++i)
        EXPECT_EQ(vorher.at(i).toString(), nachher.at(i).toString()) << spalten.at(i).toStdString();
}

// Every saved setting that changed leaves a line with its old and new value in the event log; a
// setting saved unchanged leaves none.
TEST_F(LadenSpeichern, JedeGeaenderteEinstellungStehtImProtokoll) {
    vollstaendigeZeile();
    setzen({{"Kalfaktor", 1}, {"Schwellenwert", 200}});
    Frmeinst& fenster = oeffnen();
    const qsizetype zeilenVorher = protokoll().size();
    fenster.txtkalfaktor->setWert(1000);
    ASSERT_TRUE(fenster.speichern());
    const QStringList neu = protokoll().mid(zeilenVorher);
    ASSERT_EQ(neu.size(), 1) << neu.join('|').toStdString();
    EXPECT_EQ(neu.first(),
              QStringLiteral("Einstellung geändert: %1 [Kalfaktor]: 1 -> 1000")
                  .arg(einstellungsregeln::feldname(
                      *einstellungsregeln::regelVonSpalte(QStringLiteral("Kalfaktor")))));
    ASSERT_TRUE(oeffnen().speichern());
    EXPECT_EQ(protokoll().size(), zeilenVorher + 1) << "saved unchanged: no line";
}

// The stored values in their controls.
TEST_F(LadenSpeichern, WerteInIhrenControls) {
    vollstaendigeZeile();
    setzen({{"ComNadeldrucker", "FILE"}, {"Nadeldrucker", 1}, {"AusWiegung", 1}});
    einstellungen.druckername1 = " Büro Laser ";
    Frmeinst& fenster = oeffnen();
    EXPECT_EQ(c<QComboBox>("cboComNadeldrucker")->currentText(), "FILE");
    EXPECT_TRUE(c<QComboBox>("cboComNadeldrucker")->isEnabled());
    EXPECT_EQ(c<QComboBox>("cbodrucker1")->currentIndex(), 0);
    EXPECT_EQ(c<QComboBox>("cbobaudanzeige")->currentText(), "9600");
    EXPECT_EQ(fenster.alt.altbaudanzeige, 5);
    EXPECT_EQ(c<QLineEdit>("txtintervall")->text(), "1.000");
    EXPECT_EQ(c<QLineEdit>("txtabweichung")->text(), "2,50");
    EXPECT_EQ(c<QLineEdit>("txtq1")->text(), "4");
    EXPECT_EQ(fenster.pannormfaktor->text(), "");
    EXPECT_EQ(fenster.cbosprache->currentIndex(), 0);
    EXPECT_EQ(fenster.alt.altsprache, 1);
    EXPECT_TRUE(c<QRadioButton>("optZuordnung2")->isChecked());
    EXPECT_TRUE(c<QRadioButton>("optfunkmodus2")->isChecked());
    // The right direction decides both lists.
    EXPECT_EQ(fenster.cborechts->currentIndex(), 1);
    EXPECT_EQ(fenster.cbolinks->currentIndex(), 0);
    // Method 20 takes the alternative method.
    EXPECT_TRUE(fenster.cboAltMessverfahren->isEnabled());
    EXPECT_EQ(fenster.cboAltMessverfahren->count(), 20);
    EXPECT_EQ(fenster.cbomessverfahren->count(), 21);
    EXPECT_EQ(fenster.cboportwaage->itemText(0), "COM 0");
    EXPECT_EQ(c<QComboBox>("cboComNadeldrucker1")->count(), 35);
    EXPECT_EQ(c<QComboBox>("cboComNadeldrucker1")->itemText(2), "COM0");
}

TEST_F(LadenSpeichern, DruckerMitBlanksUndRaten) {
    vollstaendigeZeile();
    setzen({{"Baudanzeige", 57600}, {"ComNadeldrucker", "COM99"}});
    drucker::testdruckerSetzen("Büro Laser", datei("test.pdf"));
    einstellungen.druckername1 = "  Büro Laser  ";
    waagenlink.verstaerkerfaktor = 0.995;
    Frmeinst& fenster = oeffnen();
    EXPECT_EQ(fenster.cbodrucker1->currentText(), "Büro Laser");
    EXPECT_EQ(fenster.cbobaudanzeige->currentIndex(), -1);
    EXPECT_EQ(fenster.alt.altbaudanzeige, 0);
    EXPECT_EQ(c<QComboBox>("cboComNadeldrucker")->currentIndex(), -1);
    EXPECT_EQ(fenster.pannormfaktor->text(), "0,99500000 ");
    EXPECT_TRUE(meldungen().isEmpty());
}

// A scale kind beyond the list stops the loading after the six header lines.
TEST_F(LadenSpeichern, WaageJenseitsDerListeStopptNachDenKopfzeilen) {
    vollstaendigeZeile();
    setzen({{"Waage", 9}});
    Frmeinst& fenster = oeffnen();
    ASSERT_EQ(meldungen().size(), 1);
    EXPECT_TRUE(meldungen()[0].startsWith(text("laden", "1") + "\n\n380 "));
    EXPECT_EQ(meldung::aufgezeichnet()[0].flags, meldung::Critical);
    EXPECT_EQ(fenster.txtname->text(), "Hof Berger");
    EXPECT_EQ(c<QLineEdit>("txtzusatz3")->text(), "Zusatz");
    EXPECT_EQ(fenster.cbolichtschranken->currentIndex(), -1);
    EXPECT_FALSE(c<QComboBox>("cboComNadeldrucker")->isEnabled());
}

// After a failed load the controls do not show the row: OK is refused with a message and
// stores nothing, neither the row nor the language file.
TEST_F(LadenSpeichern, NachFehlgeschlagenemLadenSpeichertOkNichts) {
    vollstaendigeZeile();
    setzen({{"Waage", 9}});
    dateiSchreiben("SPRACHE.DAT", "1\r\n");
    const auto zeile = [&] {
        QSqlQuery abfrage(db::verbindung(mdb()));
        QStringList werte;
        if (abfrage.exec("SELECT * FROM Einstellungen") && abfrage.next())
            for (int i = 0; i < abfrage.record().count(); ++i)
                werte << abfrage.record().fieldName(i) + '=' + abfrage.value(i).toString();
        return werte;
    };
    const QStringList vorher = zeile();
    ASSERT_FALSE(vorher.isEmpty());
    Frmeinst& fenster = oeffnen();
    ASSERT_EQ(meldungen().size(), 1);
    QTest::mouseClick(fenster.cmdok, Qt::LeftButton);
    ASSERT_EQ(meldungen().size(), 2);
    EXPECT_TRUE(meldungen()[1].contains("nicht gespeichert")) << meldungen()[1].toStdString();
    EXPECT_EQ(zeile(), vorher);
    EXPECT_EQ(dateiLesen("SPRACHE.DAT"), "1\r\n");
}

// Datenbank 2 counts as linked: opt2 with the standard ticket and protocol.
TEST_F(LadenSpeichern, DatenbankZweiIstVerknuepft) {
    vollstaendigeZeile();
    setzen({{"Datenbank", 2}, {"DatenbankPfadRe", "/hof/BETRIEB.0001 "}});
    verknuepfung.datenbank = 0;
    // The linked database's scale settings carry the curve.
    const QString verknuepft = datei("BETRIEB.0001");
    db::schliessen(mdb());
    ASSERT_TRUE(QFile::copy(mdb(), verknuepft));
    db::ausfuehren(verknuepft, "CREATE TABLE EinstellungenWaage (Lnummer INTEGER PRIMARY KEY, "
                               "FKalibrierung INTEGER)");
    db::ausfuehren(verknuepft, "INSERT INTO EinstellungenWaage (FKalibrierung) VALUES (1)");
    verknuepfung.datenbankpfadre = ordner();
    verknuepfung.datenbankdateire = "BETRIEB.0001";
    Frmeinst& fenster = oeffnen();
    EXPECT_TRUE(meldungen().isEmpty()) << meldungen().join("|").toStdString();
    EXPECT_EQ(fenster.cboKalibrierung->tag(), "1");
    EXPECT_TRUE(fenster.opt2->isChecked());
    EXPECT_EQ(verknuepfung.datenbank, 1);
    EXPECT_EQ(fenster.txtpfad->text(), "/hof/BETRIEB.0001 ");
    EXPECT_TRUE(c<QRadioButton>("optStandardwiegeschein")->isChecked());
    EXPECT_FALSE(c<QRadioButton>("optIndividuellerWiegeschein")->isEnabled());
    EXPECT_FALSE(c<QCheckBox>("chkNadeldrucker")->isChecked());
    EXPECT_FALSE(c<QComboBox>("cboComNadeldrucker")->isEnabled());
}

// "-" stores "-" with 99 blanks; the third language writes 3 and needs a restart; the traffic
// light's port alone needs none.
TEST_F(LadenSpeichern, SpeichernDruckerSpracheUndNeustart) {
    vollstaendigeZeile();
    Frmeinst& fenster = oeffnen();
    fenster.cboAmpelComPort->setCurrentIndex(9);
    ASSERT_TRUE(fenster.speichern());
    EXPECT_EQ(fenster.neustartnoetig, 0);
    EXPECT_EQ(spalte("ampelcomport").toInt(), 9);
    EXPECT_EQ(spalte("drucker1").toString(), "-" + QString(99, u' '));
    EXPECT_EQ(programm.druckerll, "-");

    fenster.cbosprache->setCurrentIndex(2);
    ASSERT_TRUE(fenster.speichern());
    EXPECT_EQ(sprache.sprachnummer, 3);
    EXPECT_EQ(fenster.neustartnoetig, 1);
    EXPECT_EQ(dateiLesen("SPRACHE.DAT").trimmed(), "3");
}

TEST_F(LadenSpeichern, OkZeigtNeustarthinweis) {
    vollstaendigeZeile();
    Frmeinst& fenster = oeffnen();
    fenster.show();
    ASSERT_TRUE(echtzeit::fensterSichtbarAbwarten(&fenster));
    fenster.cbowaage->setCurrentIndex(1);
    Meldungsantworten boxen;
    boxen.antworten(Qt::Key_Return);
    QTest::mouseClick(fenster.cmdok, Qt::LeftButton);
    ASSERT_EQ(boxen.texte().size(), 1);
    EXPECT_EQ(boxen.unerwartet(), 0);
    EXPECT_EQ(meldungen()[0], text("cmdok", "1"));
    EXPECT_EQ(spalte("Waage").toInt(), 1);
    EXPECT_FALSE(fenster.isVisible());
}

// A stored curve made inactive is still shown, and OK keeps its key and stores the edits.
TEST_F(LadenSpeichern, InaktiveKurveBleibtBeimSpeichern) {
    vollstaendigeZeile();
    db::ausfuehren(mdb(), "INSERT INTO Kalibrierung (Status, Aktiv, Nummer, Bezeichnung) "
                          "VALUES (0, 0, 12, 'Mais')");
    const int mais = wert("SELECT lnummer FROM Kalibrierung WHERE Nummer = 12").toInt();
    setzen({{"FKalibrierung", mais}});
    Frmeinst& fenster = oeffnen();
    EXPECT_EQ(fenster.cboKalibrierung->tag(), QString::number(mais));
    EXPECT_EQ(fenster.cboKalibrierung->text(), " 12 Mais");
    fenster.txtname->setText("Neuer Name");
    fenster.show();
    ASSERT_TRUE(echtzeit::fensterSichtbarAbwarten(&fenster));
    QTest::mouseClick(fenster.cmdok, Qt::LeftButton);
    EXPECT_TRUE(meldungen().isEmpty()) << meldungen().join("|").toStdString();
    EXPECT_EQ(spalte("FKalibrierung").toInt(), mais);
    EXPECT_EQ(spalte("Name").toString(), "Neuer Name");
}

namespace {

class SperreBeimOk : public LadenSpeichern, public ::testing::WithParamInterface<bool> {};

} // namespace

// Another program holds the main database as OK is pressed: the save waits beside the window, and
// the notice and the event log name the file and the lock; nothing is stored, no box appears and
// the program keeps the settings it runs on. Freed, the row is stored, said after it is stored,
// and the window closes; given up, nothing is stored and the edit stays in the window.
TEST_P(SperreBeimOk, DasSpeichernWartetAufDieDatei) {
    const bool frei = GetParam();
    vollstaendigeZeile();
    setzen({{"Kalfaktor", 1}, {"Schwellenwert", 200}, {"AusWiegung", 0}});
    einstellungen.auswiegung = 0;
    Frmeinst& fenster = oeffnen();
    fenster.show();
    fenster.activateWindow();
    ASSERT_TRUE(echtzeit::fensterAktivAbwarten(&fenster));
    fenster.txtkalfaktor->setWert(1000);
    c<QRadioButton>("optIndividuellerWiegeschein")->setChecked(true);
    const QString geaendert =
        QStringLiteral("Einstellung geändert: %1 [Kalfaktor]: 1 -> 1000")
            .arg(einstellungsregeln::feldname(*einstellungsregeln::regelVonSpalte("Kalfaktor")));
    const auto zeile = [&](const char* schluessel) {
        return text("speichernWartet", schluessel)
            .arg(fenster.windowTitle(), QDir::toNativeSeparators(mdb()));
    };
    Meldungsantworten boxen;
    std::optional<Fremdsperre> sperre(std::in_place, mdb());
    QTest::mouseClick(fenster.cmdok, Qt::LeftButton);
    for (int i = 0; i < 3; ++i) {
        uhr::vorstellen(1000);
        ereignisseAbarbeiten();
    }
    auto* notiz = fenster.findChild<QDialog*>("sperrwarten");
    ASSERT_TRUE(notiz && notiz->isVisible());
    EXPECT_TRUE(notiz->findChild<QLabel*>()->text().contains(zeile("info")));
    EXPECT_TRUE(protokoll().contains(zeile("info")));
    EXPECT_TRUE(fenster.isVisible());
    EXPECT_EQ(spalte("Kalfaktor").toInt(), 1);
    EXPECT_EQ(einstellungen.auswiegung, 0) << "the program runs on the stored settings";
    EXPECT_FALSE(protokoll().contains(geaendert));

    if (frei) {
        sperre.reset();
    } else {
        uhr::vorstellen(5000);
        ereignisseAbarbeiten();
        QTest::keyClick(notiz, Qt::Key_Escape);
        ereignisseAbarbeiten();
        sperre.reset();
    }
    uhr::vorstellen(1000);
    ereignisseAbarbeiten();
    EXPECT_FALSE(notiz->isVisible());
    const QStringList zeilen = protokoll();
    const qsizetype wartet = zeilen.indexOf(zeile("info"));
    if (frei) {
        EXPECT_EQ(spalte("Kalfaktor").toInt(), 1000);
        EXPECT_EQ(einstellungen.auswiegung, 1);
        EXPECT_GT(zeilen.indexOf(geaendert), wartet) << zeilen.join('\n').toStdString();
        EXPECT_GT(zeilen.indexOf(zeile("durch")), wartet);
        EXPECT_FALSE(fenster.isVisible());
    } else {
        EXPECT_EQ(spalte("Kalfaktor").toInt(), 1);
        EXPECT_EQ(einstellungen.auswiegung, 0);
        EXPECT_FALSE(zeilen.contains(geaendert));
        EXPECT_FALSE(zeilen.contains(zeile("durch")));
        EXPECT_GT(zeilen.indexOf(zeile("aufgegeben")), wartet);
        EXPECT_TRUE(fenster.isVisible());
        EXPECT_EQ(fenster.txtkalfaktor->wert(), 1000.0);
    }
    EXPECT_TRUE(boxen.texte().isEmpty()) << boxen.texte().join('|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Ende, SperreBeimOk, ::testing::Values(true, false), [](const auto& info) {
    return std::string(info.param ? "Frei" : "Aufgegeben");
});

namespace {

// The settings window's writes besides its own row: the mirror of the scale settings in the
// linked database on OK, and the ticket's lines before the try-out of its template.
enum class Nebenschreibung { Spiegel, Probe };

struct NebenschreibungFall {
    const char* name;
    Nebenschreibung weg;
    bool frei;     // the lock is freed; else it is held for good and the operator gives up
    short sprache; // the window's language
};

class SperreImEinstellungsfenster : public LadenSpeichern,
                                    public ::testing::WithParamInterface<NebenschreibungFall> {};

} // namespace

// Another program holds the file that the write is for: the write waits beside the window, whose
// notice and event log name the file and the lock in the window's language; nothing of it is
// written, no box appears, nothing is saved and no template opens meanwhile. Freed, it is written,
// said after it is, and the way goes on (OK saves the window's own row and closes, the try-out
// opens the template); given up, nothing is written, the edits stay in the open window and no
// template opens.
TEST_P(SperreImEinstellungsfenster, DieSchreibungWartetUndNenntDieDatei) {
    const NebenschreibungFall fall = GetParam();
    const bool spiegel = fall.weg == Nebenschreibung::Spiegel;
    sprache.sprachnummer = fall.sprache;
    drucker::testdruckerSetzen("Drucker", datei("d.pdf"));
    // A copy of the main database stands for the business program's, with its scale settings.
    const QString verknuepft = datei("BETRIEB.0001");
    db::schliessen(mdb());
    ASSERT_TRUE(QFile::copy(mdb(), verknuepft));
    {
        QSqlQuery sql(db::verbindung(verknuepft));
        for (const char* befehl : {"CREATE TABLE EinstellungenWaage AS SELECT * FROM Einstellungen",
                                   "ALTER TABLE Einstellungen ADD COLUMN QuolvaVerwenden INTEGER",
                                   "ALTER TABLE Einstellungen ADD COLUMN TarvekVerwenden INTEGER"})
            ASSERT_TRUE(sql.exec(befehl)) << befehl;
    }
    setzen({{"Name", "Hof"}, {"AusWiegung", 1}, {"Lichtschrankentauschen", 0}});
    // The ticket of weighing 7 with its vehicles' tares has one line; one of an earlier ticket is
    // still in the table.
    db::ausfuehren(mdb(), "INSERT INTO Wiegungen (nummer, Datum, zeit, Richtung, Gesamtgewicht, "
                          "leergewichtverwenden, Ok, Aktiv, artikel, adresse, schlag, zuordnung, "
                          "Fahrzeug1, Fahrzeug2, Fahrzeug3) VALUES (7, '20160407', '120000', 0, "
                          "20000, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1)");
    db::ausfuehren(mdb(), "INSERT INTO AusWiegungen (Status, Bezeichnung, Nummer, Datum, Zeit, "
                          "Gesamtgewicht, Kennzeichen, NrFahrzeug) VALUES (0, 'alt', 99, '0', "
                          "'0', 0, '', 0)");
    datenbestand().datwiegungen->setRecordSource("Select * from Wiegungen");
    datenbestand().datwiegungen->refresh();
    const auto geschrieben = [&] {
        return spiegel
                   ? db::wert(verknuepft, "SELECT Lichtschrankentauschen FROM EinstellungenWaage")
                                 .toInt() == 1 &&
                         db::wert(verknuepft, "SELECT QuolvaVerwenden FROM Einstellungen")
                                 .toInt() == 1
                   : db::wert(mdb(), "SELECT group_concat(Nummer) FROM AusWiegungen").toString() ==
                         "7";
    };
    Frmeinst& fenster = oeffnen();
    fenster.show();
    fenster.activateWindow();
    ASSERT_TRUE(echtzeit::fensterAktivAbwarten(&fenster));
    Meldungsantworten boxen;
    // The template's designer, shown modally, is counted and closed.
    QStringList gezeigt;
    meldung::setModalHandler([&](QDialog* dialog) {
        gezeigt << dialog->metaObject()->className();
        return int(QDialog::Rejected);
    });
    const QString datei = spiegel ? verknuepft : mdb();
    const auto zeile = [&](const char* schluessel) {
        return text(spiegel ? "spiegelWartet" : "probeWartet", schluessel)
            .arg(spiegel ? fenster.windowTitle() : fenster.cboLLFilter[0]->currentText(),
                 QDir::toNativeSeparators(datei));
    };
    // The words of the window's language, not German in an English window.
    ASSERT_EQ(zeile("info").contains(QLatin1String("locked by another program")),
              fall.sprache == 2);
    ASSERT_FALSE(geschrieben());

    std::optional<Fremdsperre> sperre(std::in_place, datei);
    if (spiegel) {
        fenster.opt2->setChecked(true);
        fenster.txtpfad->setText(verknuepft);
        c<QCheckBox>("chklichtschranken")->setChecked(true);
        QTest::mouseClick(fenster.cmdok, Qt::LeftButton);
    } else {
        for (int seite = 0; seite < fenster.tab1->count(); ++seite)
            if (fenster.tab1->widget(seite)->isAncestorOf(fenster.cmdLL[0]))
                fenster.tab1->setCurrentIndex(seite);
        ereignisseAbarbeiten();
        ASSERT_TRUE(fenster.cmdLL[0]->isVisible());
        QTest::mouseClick(fenster.cmdLL[0], Qt::LeftButton);
    }
    for (int i = 0; i < 3; ++i) {
        uhr::vorstellen(1000);
        ereignisseAbarbeiten();
    }
    auto* notiz = fenster.findChild<QDialog*>("sperrwarten");
    ASSERT_TRUE(notiz && notiz->isVisible()) << meldungen().join('|').toStdString();
    EXPECT_TRUE(notiz->findChild<QLabel*>()->text().contains(zeile("info")));
    EXPECT_TRUE(protokoll().contains(zeile("info"))) << protokoll().join('\n').toStdString();
    EXPECT_FALSE(geschrieben());
    EXPECT_TRUE(gezeigt.isEmpty()) << "no template opens meanwhile";
    EXPECT_EQ(spalte("Datenbank").toInt(), 0) << "nothing is saved meanwhile";
    EXPECT_TRUE(fenster.isVisible());

    if (fall.frei) {
        sperre.reset();
    } else {
        uhr::vorstellen(5000);
        ereignisseAbarbeiten();
        EXPECT_TRUE(notiz->isVisible());
        QTest::keyClick(notiz, Qt::Key_Escape);
        ereignisseAbarbeiten();
        sperre.reset();
    }
    uhr::vorstellen(1000);
    ereignisseAbarbeiten();
    meldung::setModalHandler({});
    EXPECT_FALSE(notiz->isVisible());
    const QStringList zeilen = protokoll();
    const qsizetype wartet = zeilen.indexOf(zeile("info"));
    EXPECT_EQ(geschrieben(), fall.frei)
        << db::wert(mdb(), "SELECT group_concat(Nummer) FROM AusWiegungen").toString().toStdString()
        << zeilen.join('\n').toStdString();
    if (fall.frei) {
        EXPECT_GT(zeilen.indexOf(zeile("durch")), wartet) << zeilen.join('\n').toStdString();
        EXPECT_FALSE(zeilen.contains(zeile("aufgegeben")));
    } else {
        EXPECT_GT(zeilen.indexOf(zeile("aufgegeben")), wartet) << zeilen.join('\n').toStdString();
        EXPECT_FALSE(zeilen.contains(zeile("durch")));
        EXPECT_EQ(wert("SELECT count(*) FROM AusWiegungen WHERE Bezeichnung = 'alt'").toInt(), 1)
            << "the earlier ticket's line is kept";
    }
    if (spiegel) {
        // OK goes on with the window's own row once the mirror is written; given up, nothing is
        // saved and the edit stays in the window.
        EXPECT_EQ(spalte("Datenbank").toInt(), fall.frei ? 1 : 0);
        EXPECT_EQ(spalte("Lichtschrankentauschen").toInt(), fall.frei ? 1 : 0);
        EXPECT_EQ(fenster.isVisible(), !fall.frei);
        if (!fall.frei) {
            EXPECT_TRUE(c<QCheckBox>("chklichtschranken")->isChecked());
        }
        EXPECT_TRUE(gezeigt.isEmpty());
    } else {
        EXPECT_EQ(gezeigt, fall.frei ? QStringList{"Berichtentwurf"} : QStringList());
    }
    // No box tells of the lock. (The main window, made but not loaded here, says that it cannot
    // show the weighing whose ticket lines were written: the loaded window shows it.)
    for (const QString& box : boxen.texte())
        EXPECT_FALSE(box.contains(QDir::toNativeSeparators(datei)) || box.contains("3211"))
            << box.toStdString();
    if (spiegel) {
        EXPECT_TRUE(boxen.texte().isEmpty()) << boxen.texte().join('|').toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Wege, SperreImEinstellungsfenster,
    ::testing::Values(NebenschreibungFall{"SpiegelFrei", Nebenschreibung::Spiegel, true, 2},
                      NebenschreibungFall{"SpiegelAufgegeben", Nebenschreibung::Spiegel, false, 1},
                      NebenschreibungFall{"ProbeFrei", Nebenschreibung::Probe, true, 1},
                      NebenschreibungFall{"ProbeAufgegeben", Nebenschreibung::Probe, false, 2}),
    [](const auto& fall) { return std::string(fall.param.name); });
