#include "frame/datenbestand.h"
#include "frame/globale.h"
#include "frame/protokollfenster.h"
#include "frame/start.h"
#include "mainwindow/haupt.h"
#include "platform/anwendung.h"
#include "platform/meldungen.h"
#include "platform/registrierung.h"
#include "platform/widgets/datengitter.h"
#include "platform/widgets/datumsfeld.h"
#include "platform/widgets/nachschlagefeld.h"
#include "platform/widgets/panel3d.h"
#include "schema/datenbankaktualisieren.h"
#include "support/rahmendaten.h"
#include "support/testumgebung.h"

#include <QHeaderView>

// The main window's load in a program folder of its own: the shipped texts and templates, and a
// main database already upgraded, whose settings row each test sets before the load.
class LadeschritteTest : public KelonTest {
protected:
    void SetUp() override {
        KelonTest::SetUp();
        for (const char* vorlage : {"texte.mdb", "kelon.neu", "kelon1.exe"})
            vorlageKopieren(vorlage);
        ASSERT_TRUE(QFile::copy(datei("kelon.neu"), datei("kelon.mdb")));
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
    EXPECT_FALSE(fenster.panl1->isHidden());
    EXPECT_EQ(fenster.panl1->toolTip(), "Lichtschranke 1");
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
    // The list filters offer the program's own master rows; the list reads the linked weighings.
    EXPECT_EQ(haupt().cbofilteradresse->text(), "alle");
    EXPECT_EQ(haupt().datfilteradresse->databaseName(), datei("kelon.mdb"));
    EXPECT_EQ(datenbestand().datwiegungen->databaseName(), verknuepft);
    EXPECT_EQ(protokoll(), QStringList{"*** Start Quolva-Dazuzorevazor  - " + verknuepft + " ***"});
}

// Without a default row the old start ended at every start, so the linked mode could never be
// switched off again. Now the start says why and goes on with the program's own database.
TEST_F(LadeschritteTest, VerknuepftOhneStandardzeileMeldetUndArbeitetEigenstaendig) {
    const QString verknuepft = verknuepfteDatenbank(false);
    einstellen({{"Datenbank", 1}, {"DatenbankPfadRe", verknuepft}, {"voreinstellungfahrzeug1", 3}});
    Haupt& fenster = haupt();

    ASSERT_EQ(meldung::aufgezeichnet().size(), 1);
    const meldung::Aufzeichnung& m = meldung::aufgezeichnet()[0];
    EXPECT_EQ(m.text, "Die Standarddatensätze der verknüpften Datenbank konnten nicht gelesen "
                      "werden.\n\n3021 Kein aktueller Datensatz.\n\nDas Programm arbeitet bis "
                      "zum nächsten Start mit seiner eigenen Datenbank. Bitte kennzeichnen Sie "
                      "in der verknüpften Datenbank die Standarddatensätze oder schalten Sie die "
                      "Verknüpfung in den Einstellungen aus.");
    EXPECT_EQ(m.flags, meldung::Exclamation);
    EXPECT_EQ(m.titel, "Quolva-Dazuzorevazor - Bedienungsfehler");
    EXPECT_EQ(verknuepfung.datenbank, 0);
    EXPECT_EQ(datenbestand().datTemp->databaseName(), anwendung::pfad(ordner(), "kelon.mdb"));
    EXPECT_EQ(fenster.windowTitle(), "Quolva-Dazuzorevazor 2016.0.1 - 08.04.2016");
    EXPECT_EQ(vorgaben.vorgabefahrzeug1, 3);
    EXPECT_EQ(stammsaetze.ersterartikel.bezeichnung, QString("nicht zugeordnet").leftJustified(30));
    EXPECT_EQ(protokoll(), QStringList{"*** Start Quolva-Dazuzorevazor  - " +
                                       anwendung::pfad(ordner(), "kelon.mdb") + " ***"});
    // The settings row still names the linked database: the next start tries it again.
    EXPECT_EQ(db::wert(datei("kelon.mdb"), "Select Datenbank from Einstellungen").toInt(), 1);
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
        EXPECT_EQ(fenster.txtdatumvon->datumszahl(), fall.angezeigt);
        EXPECT_EQ(datenbestand().datwiegungen->recordSource(),
                  QStringLiteral("select * from Wiegungen where datum >= '%1' and datum <= "
                                 "'20991231' order by Datum,Zeit")
                      .arg(fall.angezeigt));
        EXPECT_EQ(fenster.cboFFahrzeug1->text(), "alle");
    }
    EXPECT_TRUE(meldung::aufgezeichnet().isEmpty());
}

// The grid's layout saved at the end comes back at the next start.
TEST_F(LadeschritteTest, DasGitterlayoutUeberdauertDenNeustart) {
    haupt().grdwiegungen->horizontalHeader()->resizeSection(4, 277);
    haupt().close();
    hauptFreigeben();
    EXPECT_EQ(haupt().grdwiegungen->horizontalHeader()->sectionSize(4), 277);
}
