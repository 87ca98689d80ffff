#include "betriebsartwahl.h"
#include "frame/datenbestand.h"
#include "frame/globale.h"
#include "frame/start.h"
#include "frame/texte.h"
#include "mainwindow/achsbereich.h"
#include "mainwindow/befehlsleiste.h"
#include "mainwindow/bildbereich.h"
#include "mainwindow/diagrammbild.h"
#include "mainwindow/haupt.h"
#include "mainwindow/voreinstellungsbereich.h"
#include "mainwindow/wiegebereich.h"
#include "platform/anwendung.h"
#include "platform/bitmap.h"
#include "platform/registrierung.h"
#include "platform/twips.h"
#include "platform/uhr.h"
#include "records/wiegungsbilder.h"
#include "schema/datenbankaktualisieren.h"
#include "support/echtzeit.h"
#include "support/fremdesprogramm.h"
#include "support/meldungsantworten.h"
#include "support/rahmendaten.h"
#include "support/testumgebung.h"
#include "widgets/bildfeld.h"
#include "widgets/datengitter.h"
#include "widgets/datumsfeld.h"
#include "widgets/infozeile.h"
#include "widgets/meldungen.h"
#include "widgets/nachschlagefeld.h"
#include "widgets/panel3d.h"
#include "widgets/protokollfenster.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <optional>

// The main window's load in a program folder of its own: the shipped texts and templates, and a
// main database already upgraded, whose settings row each test sets before the load.
class LadeschritteTest : public KelonTest {
protected:
    void SetUp() override {
        KelonTest::SetUp();
        for (const char* vorlage : {"texte.mdb", "kelon.neu", "kelon1.exe"})
            vorlageKopieren(vorlage);
        aktuelleHauptdatenbank();
        dateiSchreiben("SPRACHE.DAT", "1\r\n");
        programm.programmpfad = ordner();
        programm.datenpfad = ordner();
        programm.datenbankname = "kelon.mdb";
        hauptOhneLaden();
        datenbankaktualisieren();
        hauptFreigeben();
    }

    void einstellen(const QVariantMap& werte) const {
        for (auto it = werte.cbegin(); it != werte.cend(); ++it)
            db::ausfuehren(datei("kelon.mdb"),
                           QStringLiteral("UPDATE Einstellungen SET [%1] = ?").arg(it.key()),
                           {it.value()});
    }

    // The texts of the event log, oldest first.
    QStringList protokoll() const { return protokolltexte(datei("kelon1.dat")); }

    // A linked database whose master tables have their default rows, but for Lagerstellen.
    QString verknuepfteDatenbank(bool lagerstelleMitStandard) const {
        const QString pfad = datei("daten.0001");
        for (const char* tabelle :
             {"Kunden", "Lagerstellen", "Artikel", "Schläge", "Zuordnungen", "Fahrzeuge"}) {
            const QString name = QString::fromUtf8(tabelle);
            rahmendaten::tabelleAnlegen(pfad, name,
                                        {{"lnummer", Feldtyp::Long, 0, true},
                                         {"aktiv", Feldtyp::Integer},
                                         {"nummer", Feldtyp::Integer},
                                         {"Kürzel", Feldtyp::Text, 10},
                                         {"bezeichnung", Feldtyp::Text, 50},
                                         {"Namenszeile", Feldtyp::Text, 50}});
            const bool standard = lagerstelleMitStandard || name != "Lagerstellen";
            rahmendaten::zeileEinfuegen(pfad, name,
                                        {{"aktiv", standard ? -1 : 0},
                                         {"nummer", 7},
                                         {"Kürzel", "12"},
                                         {"bezeichnung", "  Mais  "},
                                         {"Namenszeile", "  Hof Berger  "}});
        }
        // The weighings, with the columns the list reads.
        QList<Felddefinition> wiegung{{"Lnummer", Feldtyp::Long, 0, true},
                                      {"Datum", Feldtyp::Text, 8},
                                      {"Zeit", Feldtyp::Text, 8}};
        for (const char* spalte : {"Nummer", "Richtung", "Aktiv", "Artikel", "Adresse", "Schlag",
                                   "Zuordnung", "Fahrzeug1", "Fahrzeug2", "Gesamtgewicht",
                                   "Leergewicht", "Nettogewicht", "FTM", "NettoTM"})
            wiegung << Felddefinition{spalte, Feldtyp::Long};
        rahmendaten::tabelleAnlegen(pfad, "Wiegungen", wiegung);
        // The axles and their points, read once a weighing is shown.
        rahmendaten::tabelleAnlegen(pfad, "Gewichte",
                                    {{"Lnummer", Feldtyp::Long, 0, true},
                                     {"Wiegung", Feldtyp::Long},
                                     {"Gewicht", Feldtyp::Long}});
        rahmendaten::tabelleAnlegen(pfad, "MesswerteWaage",
                                    {{"Lnummer", Feldtyp::Long, 0, true},
                                     {"Gewicht", Feldtyp::Long},
                                     {"Messwert", Feldtyp::Long}});
        // The built-in rows for no calibration and no moisture reading, behind one other row
        // each, so that their keys differ from those of kelon.mdb.
        rahmendaten::tabelleAnlegen(pfad, "Kalibrierung",
                                    {{"lnummer", Feldtyp::Long, 0, true},
                                     {"nummer", Feldtyp::Integer},
                                     {"bezeichnung", Feldtyp::Text, 50},
                                     {"aktiv", Feldtyp::Integer}});
        rahmendaten::tabelleAnlegen(pfad, "MesswerteTM",
                                    {{"lnummer", Feldtyp::Long, 0, true},
                                     {"Datum", Feldtyp::Text, 10},
                                     {"Zeit", Feldtyp::Text, 8},
                                     {"Messwert", Feldtyp::Long}});
        for (int aktiv : {1, -1})
            rahmendaten::zeileEinfuegen(pfad, "Kalibrierung", {{"nummer", 1}, {"aktiv", aktiv}});
        for (const char* datum : {"01.02.2016", "0"})
            rahmendaten::zeileEinfuegen(pfad, "MesswerteTM",
                                        {{"Datum", datum}, {"Zeit", "00:00:00"}, {"Messwert", 0}});
        rahmendaten::tabelleAnlegen(pfad, "Einstellungformulare",
                                    {{"nummer", Feldtyp::Integer},
                                     {"Drucker", Feldtyp::Text, 100, false, true},
                                     {"Kopien", Feldtyp::Integer}});
        return pfad;
    }
};

TEST_F(LadeschritteTest, EigenstaendigLaedtEinstellungenUebersetztUndSchreibtDieStartzeile) {
    einstellen({{"Lichtschranken", 1}, {"voreinstellungartikel", 5}});
    Haupt& fenster = haupt();
    EXPECT_TRUE(meldung::aufgezeichnet().isEmpty());
    EXPECT_EQ(fenster.windowTitle(), "Quolva-Dazuzorevazor 2016.0.1 - 08.04.2016");
    EXPECT_EQ(vorgaben.vorgabeartikel, 5);
    // The first record of each master table is the row from number 0 up, not the "alle" row.
    for (const Stammsatz* satz :
         {&stammsaetze.ersterartikel, &stammsaetze.ersteadresse, &stammsaetze.ersterschlag,
          &stammsaetze.erstezuordnung, &stammsaetze.erstesfahrzeug}) {
        EXPECT_EQ(satz->lnummer, 1);
        EXPECT_EQ(satz->nummer, 0);
        EXPECT_EQ(satz->bezeichnung, QString("nicht zugeordnet").leftJustified(30));
    }
    EXPECT_FALSE(fenster.wiege().panl1()->isHidden());
    EXPECT_EQ(fenster.wiege().panl1()->toolTip(), "Lichtschranke 1");
    EXPECT_EQ(protokoll(), QStringList{"*** Start Quolva-Dazuzorevazor  - " +
                                       anwendung::pfad(ordner(), "kelon.mdb") + " ***"});
}

TEST_F(LadeschritteTest, VerknuepftMitStandardzeilenBleibtVerknuepft) {
    const QString verknuepft = verknuepfteDatenbank(true);
    einstellen({{"Datenbank", 1}, {"DatenbankPfadRe", verknuepft}});
    haupt();
    EXPECT_TRUE(meldung::aufgezeichnet().isEmpty());
    EXPECT_EQ(verknuepfung.datenbank, 1);
    EXPECT_EQ(verknuepfung.aktivlagerstelle, 1);
    EXPECT_EQ(verknuepfung.formularkopien, 1);
    // First records: articles and customers by their short code, names trimmed to 30 places.
    EXPECT_EQ(stammsaetze.ersterartikel.nummer, 12);
    EXPECT_EQ(stammsaetze.ersterartikel.bezeichnung, QString("Mais").leftJustified(30));
    EXPECT_EQ(stammsaetze.ersteadresse.bezeichnung, QString("Hof Berger").leftJustified(30));
    EXPECT_EQ(stammsaetze.erstesfahrzeug.nummer, 7);
    EXPECT_EQ(stammsaetze.erstesfahrzeug.bezeichnung, QString("  Mais  ").leftJustified(30));
    EXPECT_EQ(funkvorgabe.fahrzeug3, stammsaetze.erstesfahrzeug.lnummer);
    // The list filters offer the linked master rows, whose keys the linked weighings carry, and
    // start on "alle", which the linked database has no row for.
    EXPECT_EQ(haupt().liste().cbofilteradresse()->text(), "alle");
    EXPECT_EQ(haupt().liste().datfilteradresse()->databaseName(), verknuepft);
    EXPECT_EQ(haupt().liste().datfilteradresse()->recordSource(),
              "Select * from Kunden order by nummer");
    EXPECT_EQ(haupt().liste().datfilteradresse()->recordset().recordCount(), 1);
    EXPECT_EQ(datenbestand().datwiegungen->databaseName(), verknuepft);
    EXPECT_EQ(protokoll(), QStringList{"*** Start Quolva-Dazuzorevazor  - " + verknuepft + " ***"});
    // The report views wait for a report run to point them; all others but the settings, the
    // version and the transmitters read the linked database, the pickers its short codes.
    const Datenbestand& d = datenbestand();
    for (const Datenansicht* ansicht : {d.datTemp1, d.datTemp2, d.datLL1})
        EXPECT_TRUE(ansicht->databaseName().isEmpty()) << ansicht->objectName().toStdString();
    for (const Datenansicht* ansicht : {d.datTemp,         d.datwiegungentemp,
                                        d.datartikel,      d.datadresse,
                                        d.datschlag,       d.datzuordnung,
                                        d.datfahrzeug1,    d.datfahrzeug2,
                                        d.datfahrzeug3,    d.datwiegungen1,
                                        d.datgewichte1,    d.datmesswerte1,
                                        d.datgewichte,     d.datmesswerte,
                                        d.datmesswerted,   d.datgewichted,
                                        d.datw1,           d.datw2,
                                        d.datw3,           d.datw4,
                                        d.datwiegungenf,   d.datmesswertetm,
                                        d.datKalibrierung, d.datMesswert})
        EXPECT_EQ(ansicht->databaseName(), verknuepft) << ansicht->objectName().toStdString();
    for (const Datenansicht* ansicht : {d.datsender, d.datEinstellungen, d.datversion})
        EXPECT_EQ(ansicht->databaseName(), datei("kelon.mdb"));
    EXPECT_EQ(d.datadresse->recordSource(), "Select * from Kunden where aktiv = 1 order by kürzel");
    EXPECT_EQ(eingebautezeilen.kalibrierungaktiv, 2);
    EXPECT_EQ(eingebautezeilen.messwerttmleer, 2);
}

// A linked database whose file is gone: one message, the settings row back to standalone with
// every preset 0, this start on kelon.mdb, and the next start without a word.
TEST_F(LadeschritteTest, VerknuepfteDateiFehltMeldetUndLaeuftEigenstaendig) {
    const QString fehlt = anwendung::pfad(datei("fehlt"), "daten.0001");
    einstellen({{"Datenbank", 1}, {"DatenbankPfadRe", fehlt}, {"voreinstellungartikel", 5}});
    Haupt& fenster = haupt();

    ASSERT_EQ(meldung::aufgezeichnet().size(), 1);
    const meldung::Aufzeichnung& m = meldung::aufgezeichnet()[0];
    EXPECT_EQ(m.text, "Die Datenbank " + fehlt +
                          " wurde nicht gefunden.\n\nDas Programm arbeitet ab jetzt mit seiner "
                          "eigenen Datenbank; die Voreinstellungen sind gelöscht. Die Verknüpfung "
                          "kann in den Einstellungen wieder gewählt werden.");
    EXPECT_EQ(m.flags, meldung::Critical);
    EXPECT_EQ(m.titel, "Quolva-Dazuzorevazor - Bedienungsfehler");
    EXPECT_EQ(db::wert(datei("kelon.mdb"), "Select Datenbank from Einstellungen").toInt(), 0);
    EXPECT_EQ(db::wert(datei("kelon.mdb"), "Select DatenbankPfadRe from Einstellungen").toString(),
              "");
    for (const char* spalte :
         {"voreinstellungartikel", "voreinstellungadresse", "voreinstellungschlag",
          "voreinstellungzuordnung", "voreinstellungfahrzeug1", "voreinstellungfahrzeug2",
          "voreinstellungfahrzeug3", "voreinstellungleergewicht"})
        EXPECT_EQ(db::wert(datei("kelon.mdb"), QString("Select %1 from Einstellungen").arg(spalte))
                      .toDouble(),
                  0)
            << spalte;
    EXPECT_EQ(verknuepfung.datenbank, 0);
    EXPECT_EQ(datenbestand().datwiegungen->databaseName(), datei("kelon.mdb"));
    EXPECT_TRUE(fenster.wiege().optbearbeiten()->isChecked());
    EXPECT_EQ(protokoll(), QStringList{"*** Start Quolva-Dazuzorevazor  - " +
                                       anwendung::pfad(ordner(), "kelon.mdb") + " ***"});

    fenster.close();
    hauptFreigeben();
    haupt();
    EXPECT_EQ(meldung::aufgezeichnet().size(), 1);
}

namespace {

// How the lock on the main database ends, and the window's language.
struct VerknuepfungSperreFall {
    const char* name;
    bool frei; // the lock is freed; else it is held for good and the operator gives up
    short sprache;
};

class VerknuepfungUnterSperre : public LadeschritteTest,
                                public ::testing::WithParamInterface<VerknuepfungSperreFall> {};

} // namespace

// The linked database's file is gone while another program holds the main database: the start
// runs on kelon.mdb at once, and the settings row's change to standalone with the cleared presets
// waits beside the window, whose notice and event log name both files in the window's language;
// no box says that it is done meanwhile. Freed, the row is written whole and only then the box
// comes; given up, the row still names the linked database, and the info line and the log say
// that the next start reports it again.
TEST_P(VerknuepfungUnterSperre, DasAufhebenWartetAufDieDatei) {
    const VerknuepfungSperreFall fall = GetParam();
    const QString fehlt = anwendung::pfad(datei("fehlt"), "daten.0001");
    einstellen({{"Datenbank", 1}, {"DatenbankPfadRe", fehlt}, {"voreinstellungartikel", 5}});
    dateiSchreiben("SPRACHE.DAT", QString::number(fall.sprache).toLatin1() + "\r\n");
    const QString mdb = datei("kelon.mdb");
    const auto zeile = [&](const char* schluessel) {
        return textladen("haupt", "verknuepfungWartet", schluessel)
            .arg(fehlt, QDir::toNativeSeparators(mdb));
    };
    const auto aufgehoben = [&] {
        return db::wert(mdb, "Select Datenbank from Einstellungen").toInt() == 0 &&
               db::wert(mdb, "Select voreinstellungartikel from Einstellungen").toInt() != 5;
    };
    std::optional<Fremdsperre> sperre(std::in_place, mdb);
    Haupt& fenster = haupt();
    ASSERT_EQ(sprache.sprachnummer, fall.sprache);
    ASSERT_EQ(zeile("info").contains(QLatin1String("locked by another program")),
              fall.sprache == 2);
    for (int i = 0; i < 3; ++i) {
        uhr::vorstellen(1000);
        ereignisseAbarbeiten();
    }
    auto* notiz = fenster.findChild<QDialog*>("sperrwarten");
    ASSERT_TRUE(notiz && notiz->isVisible());
    EXPECT_TRUE(notiz->findChild<QLabel*>()->text().contains(zeile("info")));
    EXPECT_TRUE(protokoll().contains(zeile("info"))) << protokoll().join('\n').toStdString();
    EXPECT_TRUE(meldung::aufgezeichnet().isEmpty());
    EXPECT_FALSE(aufgehoben());
    EXPECT_EQ(verknuepfung.datenbank, 0) << "this start runs on kelon.mdb";
    EXPECT_EQ(datenbestand().datwiegungen->databaseName(), mdb);

    if (!fall.frei) {
        uhr::vorstellen(5000);
        ereignisseAbarbeiten();
        QTest::keyClick(notiz, Qt::Key_Escape);
        ereignisseAbarbeiten();
    }
    sperre.reset();
    uhr::vorstellen(1000);
    ereignisseAbarbeiten();
    EXPECT_FALSE(notiz->isVisible());
    const QStringList zeilen = protokoll();
    const qsizetype wartet = zeilen.indexOf(zeile("info"));
    EXPECT_EQ(aufgehoben(), fall.frei);
    const QString schluss = zeile(fall.frei ? "durch" : "aufgegeben");
    EXPECT_TRUE(fenster.wiege().paninfo()->text().contains(schluss))
        << fenster.wiege().paninfo()->text().toStdString();
    if (fall.frei) {
        EXPECT_GT(zeilen.indexOf(zeile("durch")), wartet) << zeilen.join('\n').toStdString();
        ASSERT_EQ(meldung::aufgezeichnet().size(), 1);
        EXPECT_TRUE(meldung::aufgezeichnet()[0].text.contains(fehlt));
        EXPECT_EQ(db::wert(mdb, "Select DatenbankPfadRe from Einstellungen").toString(), "");
    } else {
        EXPECT_GT(zeilen.indexOf(zeile("aufgegeben")), wartet) << zeilen.join('\n').toStdString();
        EXPECT_FALSE(zeilen.contains(zeile("durch")));
        EXPECT_TRUE(meldung::aufgezeichnet().isEmpty());
        EXPECT_EQ(db::wert(mdb, "Select DatenbankPfadRe from Einstellungen").toString(), fehlt);
    }
}

INSTANTIATE_TEST_SUITE_P(Enden, VerknuepfungUnterSperre,
                         ::testing::Values(VerknuepfungSperreFall{"FreiDeutsch", true, 1},
                                           VerknuepfungSperreFall{"FreiEnglisch", true, 2},
                                           VerknuepfungSperreFall{"AufgegebenDeutsch", false, 1},
                                           VerknuepfungSperreFall{"AufgegebenEnglisch", false, 2}),
                         [](const auto& fall) { return std::string(fall.param.name); });

// The first linked article's number is the value its short code begins with, 0 when that is no
// 16-bit number; no code stops the start.
TEST_F(LadeschritteTest, KuerzelOhneZahlGibtNullUndEinenGanzenStart) {
    const QString verknuepft = verknuepfteDatenbank(true);
    einstellen({{"Datenbank", 1}, {"DatenbankPfadRe", verknuepft}});
    const struct {
        QStringList kuerzel;
        short nummer;
    } faelle[] = {{{"07", "1A"}, 7}, {{"0A"}, 0}, {{"A1"}, 0}, {{"99999"}, 0}};
    for (const auto& fall : faelle) {
        db::ausfuehren(verknuepft, "DELETE FROM Artikel");
        for (const QString& kuerzel : fall.kuerzel)
            rahmendaten::zeileEinfuegen(verknuepft, "Artikel",
                                        {{"aktiv", -1}, {"Kürzel", kuerzel}, {"bezeichnung", "X"}});
        hauptFreigeben();
        Haupt& fenster = haupt();
        EXPECT_EQ(stammsaetze.ersterartikel.nummer, fall.nummer)
            << fall.kuerzel.join(u',').toStdString();
        EXPECT_EQ(verknuepfung.datenbank, 1);
        EXPECT_TRUE(fenster.wiege().optbearbeiten()->isChecked());
    }
    EXPECT_TRUE(meldung::aufgezeichnet().isEmpty());
    EXPECT_EQ(protokoll().size(), 4);
}

// The moisture meter switches the moisture tab; the calibration button waits for its window.
// The cursor lines span the diagram, the entry and exit buttons follow richtunglinks, the
// transmitter panel is hidden, and the built-in rows' keys are read.
TEST_F(LadeschritteTest, FensterelementeNachDenEinstellungen) {
    const struct {
        int feuchtemessg;
        int richtunglinks;
        bool tab;
        QString links;
    } faelle[] = {{0, 0, false, "Eingangswiegung"}, {2, 1, true, "Ausgangswiegung"}};
    for (const auto& fall : faelle) {
        einstellen({{"Feuchtemessg", fall.feuchtemessg}, {"richtunglinks", fall.richtunglinks}});
        hauptFreigeben();
        Haupt& fenster = haupt();
        EXPECT_EQ(fenster.tabwiegungen()->isTabEnabled(2), fall.tab);
        EXPECT_FALSE(fenster.befehlsleiste().cmdKalibrierung()->isEnabled());
        EXPECT_EQ(fenster.wiege().cmdmlinks()->text(), fall.links);
        EXPECT_NE(fenster.wiege().cmdmrechts()->text(), fall.links);
        // With its window handed in, edit mode enables the button by the moisture meter.
        fenster.befehlsleiste().befehleSetzen({.kalibrierung = [] {}});
        betriebsartWaehlen(fenster.wiege().optbearbeiten());
        EXPECT_EQ(fenster.befehlsleiste().cmdKalibrierung()->isEnabled(), fall.feuchtemessg != 0);
    }
    Haupt& fenster = haupt();
    EXPECT_TRUE(fenster.voreinstellungen().panvfunk()->isHidden());
    const auto* auswahl = fenster.findChild<QComboBox*>(QStringLiteral("cbowiegungen"));
    ASSERT_NE(auswahl, nullptr);
    ASSERT_EQ(auswahl->count(), 3);
    EXPECT_EQ(auswahl->currentIndex(), 2);
    EXPECT_EQ(fenster.achsen().picDiagramm()->Line1().x2, Diagrammbild::groesse.width());
    EXPECT_EQ(fenster.achsen().picDiagramm()->Line2().y2, Diagrammbild::groesse.height());
    EXPECT_EQ(
        eingebautezeilen.kalibrierungaktiv,
        db::wert(datei("kelon.mdb"), "Select lnummer from Kalibrierung where aktiv = -1").toInt());
    EXPECT_EQ(
        eingebautezeilen.messwerttmleer,
        db::wert(datei("kelon.mdb"), "Select lnummer from MesswerteTM where Datum = '0'").toInt());
    EXPECT_EQ(datenbestand().datartikel->recordSource(),
              "Select * from Artikel where aktiv = 1 order by nummer");
    // The moisture meter's port COM0 does not exist: its start step reports that, nothing else.
    ASSERT_EQ(meldung::aufgezeichnet().size(), 1);
    EXPECT_TRUE(meldung::aufgezeichnet()[0].text.startsWith(
        "Das Feuchtemessgerät konnte nicht geöffnet werden."));
}

// The letters of the command line: d before s before n, m minimised, e an export file after
// each weighing.
TEST_F(LadeschritteTest, BefehlszeileWaehltModusFensterUndExport) {
    const struct {
        const char* zeile;
        QRadioButton* (Wiegebereich::*modus)() const;
        bool minimiert;
        bool exportieren;
    } faelle[] = {{"de", &Wiegebereich::optwiegen, false, true},
                  {"dm", &Wiegebereich::optwiegen, true, false},
                  {"sd", &Wiegebereich::optwiegen, false, false},
                  {"ns", &Wiegebereich::optwiegens, false, false},
                  {"n", &Wiegebereich::optmanuell, false, false},
                  {"", &Wiegebereich::optbearbeiten, false, false}};
    for (const auto& fall : faelle) {
        anwendung::setBefehlszeile(QString::fromLatin1(fall.zeile));
        hauptFreigeben();
        Haupt& fenster = haupt();
        EXPECT_TRUE((fenster.wiege().*fall.modus)()->isChecked()) << fall.zeile;
        EXPECT_EQ(fenster.isMinimized(), fall.minimiert) << fall.zeile;
        EXPECT_EQ(fenster.ablauf().exportieren, fall.exportieren) << fall.zeile;
    }
}

// Without a default row the old start ended at every start, so the linked mode could never be
// switched off again. Now the start says why and goes on with the program's own database.
TEST_F(LadeschritteTest, VerknuepftOhneStandardzeileMeldetUndArbeitetEigenstaendig) {
    const QString verknuepft = verknuepfteDatenbank(false);
    einstellen({{"Datenbank", 1}, {"DatenbankPfadRe", verknuepft}, {"voreinstellungfahrzeug1", 3}});
    Haupt& fenster = haupt();

    ASSERT_EQ(meldung::aufgezeichnet().size(), 1);
    const meldung::Aufzeichnung& m = meldung::aufgezeichnet()[0];
    EXPECT_EQ(m.text, "Die verknüpfte Datenbank konnte beim Start nicht gelesen werden.\n\n3021 "
                      "Kein aktueller Datensatz.\n\nDas Programm arbeitet bis zum nächsten Start "
                      "mit seiner eigenen Datenbank. Bitte prüfen Sie in der verknüpften Datenbank "
                      "die ersten Datensätze und die Standarddatensätze oder schalten Sie die "
                      "Verknüpfung in den Einstellungen aus.");
    EXPECT_EQ(m.flags, meldung::Exclamation);
    EXPECT_EQ(m.titel, "Quolva-Dazuzorevazor - Bedienungsfehler");
    EXPECT_EQ(verknuepfung.datenbank, 0);
    EXPECT_EQ(datenbestand().datTemp->databaseName(), anwendung::pfad(ordner(), "kelon.mdb"));
    EXPECT_EQ(fenster.windowTitle(), "Quolva-Dazuzorevazor 2016.0.1 - 08.04.2016");
    EXPECT_EQ(vorgaben.vorgabefahrzeug1, 3);
    EXPECT_EQ(stammsaetze.ersterartikel.bezeichnung, QString("nicht zugeordnet").leftJustified(30));
    EXPECT_EQ(protokoll(),
              (QStringList{"Verknüpfte Datenbank " + verknuepft +
                               " nicht gelesen: Fehler 3021 (Kein aktueller Datensatz.)",
                           "*** Start Quolva-Dazuzorevazor  - " +
                               anwendung::pfad(ordner(), "kelon.mdb") + " ***"}));
    // The settings row still names the linked database: the next start tries it again.
    EXPECT_EQ(db::wert(datei("kelon.mdb"), "Select Datenbank from Einstellungen").toInt(), 1);
}

// A linked database that lacks a table the start reads: the box names the file and the table in
// the window's language, the event log has the engine's words, and this start runs on kelon.mdb
// without a word of a link that works.
TEST_F(LadeschritteTest, VerknuepftOhneTabelleNenntDateiUndTabelle) {
    const QString verknuepft = verknuepfteDatenbank(true);
    einstellen({{"Datenbank", 1}, {"DatenbankPfadRe", verknuepft}});
    const struct {
        const char* tabelle;
        const char* sprache;
        QString erwartet;
    } faelle[] = {
        {"Wiegungen", "1",
         "Der verknüpften Datenbank '" + verknuepft + "' fehlt die Tabelle „Wiegungen“."},
        {"Kalibrierung", "2",
         "The linked database '" + verknuepft + "' lacks the table \"Kalibrierung\"."},
        {"Einstellungformulare", "7",
         "Lingitud andmebaasist '" + verknuepft + "' puudub tabel „Einstellungformulare“."},
        {"MesswerteWaage", "1",
         "Der verknüpften Datenbank '" + verknuepft + "' fehlt die Tabelle „MesswerteWaage“."},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.tabelle);
        hauptFreigeben();
        db::ausfuehren(verknuepft, QStringLiteral("ALTER TABLE [%1] RENAME TO [Weg%1]")
                                       .arg(QString::fromUtf8(fall.tabelle)));
        db::alleSchliessen();
        dateiSchreiben("SPRACHE.DAT", QByteArray(fall.sprache) + "\r\n");
        QFile::remove(datei("kelon1.dat"));
        meldung::skriptStarten();
        Haupt& fenster = haupt();

        ASSERT_EQ(meldung::aufgezeichnet().size(), 1);
        EXPECT_EQ(meldung::aufgezeichnet()[0].text,
                  fall.erwartet + "\n\n" + textladen("haupt", "Standarddatensaetze", "2"));
        EXPECT_EQ(meldung::aufgezeichnet()[0].flags, meldung::Exclamation);
        EXPECT_EQ(verknuepfung.datenbank, 0);
        EXPECT_EQ(datenbestand().datwiegungen->databaseName(), datei("kelon.mdb"));
        EXPECT_TRUE(fenster.wiege().optbearbeiten()->isChecked());
        EXPECT_EQ(protokoll(),
                  (QStringList{"Verknüpfte Datenbank " + verknuepft +
                                   " nicht gelesen: Fehler 3078 (Der Datenbank '" + verknuepft +
                                   "' fehlt die Tabelle „" + QString::fromUtf8(fall.tabelle) + "“)",
                               "*** Start Quolva-Dazuzorevazor  - " +
                                   anwendung::pfad(ordner(), "kelon.mdb") + " ***"}));
        fenster.close();
        db::ausfuehren(verknuepft, QStringLiteral("ALTER TABLE [Weg%1] RENAME TO [%1]")
                                       .arg(QString::fromUtf8(fall.tabelle)));
        db::alleSchliessen();
    }
}

TEST_F(LadeschritteTest, DerStartSchreibtSeineZeileUndDerBetrachterZeigtSie) {
    haupt();
    EXPECT_TRUE(meldung::aufgezeichnet().isEmpty());
    Protokoll fenster;
    const QAbstractItemModel* zeilen = fenster.grdProtokoll->model();
    ASSERT_EQ(zeilen->rowCount(), 1);
    EXPECT_EQ(zeilen->index(0, 0).data().toString(), "08.04.2016");
    EXPECT_EQ(zeilen->index(0, 2).data().toString(), "*** Start Quolva-Dazuzorevazor  - " +
                                                         anwendung::pfad(ordner(), "kelon.mdb") +
                                                         " ***");
}

// The start restores the list's start date, corrects one in the future and shows the list with
// every filter on "alle", sorted by date and time.
TEST_F(LadeschritteTest, DerStartZeigtDieListeAbDemGespeichertenDatum) {
    const struct {
        int gespeichert;
        int angezeigt;
    } faelle[] = {{20150301, 20150301}, {20170101, 20160408}};
    for (const auto& fall : faelle) {
        SaveSetting(anwendung::titel, "Settings", "Datumvon", fall.gespeichert);
        hauptFreigeben();
        Haupt& fenster = haupt();
        EXPECT_EQ(fenster.liste().txtdatumvon()->datumszahl(), fall.angezeigt);
        EXPECT_EQ(datenbestand().datwiegungen->recordSource(),
                  QStringLiteral("select * from Wiegungen where datum >= '%1' and datum <= "
                                 "'20991231' order by Datum,Zeit")
                      .arg(fall.angezeigt));
        EXPECT_EQ(fenster.liste().cboFFahrzeug1()->text(), "alle");
    }
    EXPECT_TRUE(meldung::aufgezeichnet().isEmpty());
}

// Started in edit mode, the weighing in hand shows its stored picture at once, with the camera
// off by the settings as by the letter o.
TEST_F(LadeschritteTest, BearbeitungsstartZeigtDieGespeichertenBilder) {
    ASSERT_TRUE(QDir(ordner()).mkpath("bilder"));
    QImage rot(320, 240, QImage::Format_RGB32);
    rot.fill(Qt::red);
    bitmapSpeichern(rot, anwendung::pfad(datei("bilder"), bildname(42, 2)));
    einstellen({{"Bildpfad", datei("bilder")}, {"kamera", 0}});
    db::ausfuehren(datei("kelon.mdb"), "insert into Wiegungen (nummer, Datum, zeit, Richtung, "
                                       "Aktiv) values (42, '20160408', '100000', 0, 1)");
    for (const char* zeile : {"", "o"}) {
        anwendung::setBefehlszeile(QString::fromLatin1(zeile));
        hauptFreigeben();
        Haupt& fenster = haupt();
        fenster.show();
        ASSERT_TRUE(echtzeit::fensterSichtbarAbwarten(&fenster));
        ASSERT_TRUE(fenster.wiege().optbearbeiten()->isChecked()) << zeile;
        EXPECT_EQ(fenster.bilder().bilderanzahl(), 1) << zeile;
        EXPECT_FALSE(fenster.bilder().picbilder()->bild().isNull()) << zeile;
        EXPECT_TRUE(fenster.bilder().picbilder()->isVisible()) << zeile;
        EXPECT_GT(fenster.bilder().picbilder()->height(), 80) << zeile;
    }
    EXPECT_TRUE(meldung::aufgezeichnet().isEmpty());
}

// The grid's layout saved at the end comes back at the next start.
TEST_F(LadeschritteTest, DasGitterlayoutUeberdauertDenNeustart) {
    haupt().liste().grdwiegungen()->horizontalHeader()->resizeSection(4, 277);
    haupt().close();
    hauptFreigeben();
    EXPECT_EQ(haupt().liste().grdwiegungen()->horizontalHeader()->sectionSize(4), 277);
}

// Pictures of the loaded window, standalone and linked, at the minimum width and at 20000 twips,
// for a person to look at; run with KELON_BILDER naming their folder (under Xvfb).
TEST_F(LadeschritteTest, Bildschirmfotos) {
    const QString ordner = qEnvironmentVariable("KELON_BILDER");
    if (ordner.isEmpty()) GTEST_SKIP() << "KELON_BILDER names the folder for the pictures";
    const QString verknuepft = verknuepfteDatenbank(true);
    for (const bool linked : {false, true}) {
        einstellen({{"Datenbank", linked ? 1 : 0},
                    {"DatenbankPfadRe", linked ? verknuepft : ""},
                    {"Feuchtemessg", 1}});
        hauptFreigeben();
        Haupt& fenster = haupt();
        fenster.show();
        for (const int breite : {15360, 20000}) {
            fenster.resize(twips::pixel(breite), twips::pixel(11040));
            QCoreApplication::processEvents();
            fenster.grab().save(QDir(ordner).filePath(
                QStringLiteral("haupt-%1-%2.png")
                    .arg(linked ? QStringLiteral("verknuepft") : QStringLiteral("eigenstaendig"))
                    .arg(breite)));
        }
    }
}
