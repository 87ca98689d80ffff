#include "frame/datenbestand.h"
#include "frame/globale.h"
#include "frame/protokoll.h"
#include "frame/protokollfenster.h"
#include "platform/datenansicht.h"
#include "platform/uhr.h"
#include "platform/widgets/datengitter.h"
#include "platform/widgets/datumsfeld.h"
#include "platform/widgets/panel3d.h"
#include "support/dialogwege.h"
#include "support/pruefhilfen.h"
#include "support/rahmendaten.h"
#include "support/testumgebung.h"

#include <QPushButton>

class ProtokollTest : public KelonTest {
protected:
    void SetUp() override {
        KelonTest::SetUp();
        programm.programmpfad = ordner();
        vorlageKopieren("texte.mdb");
        rahmendaten::protokollAnlegen(log());
    }

    QString log() const { return datei("kelon1.dat"); }

    void zeile(const char* datum, const char* zeit, const QString& text) const {
        rahmendaten::protokollzeile(log(), datum, zeit, text);
    }

    // The grid's rows as they are shown: date, time and text joined by blanks.
    static QStringList angezeigt(const Protokoll& fenster) {
        QStringList zeilen;
        const QAbstractItemModel* modell = fenster.grdProtokoll->model();
        for (int r = 0; r < modell->rowCount(); ++r) {
            QStringList zellen;
            for (int s = 0; s < modell->columnCount(); ++s)
                zellen << modell->index(r, s).data().toString();
            zeilen << zellen.join(u' ');
        }
        return zeilen;
    }
};

TEST_F(ProtokollTest, ZeileUmMitternachtUndAmMorgen) {
    uhr::virtuellStarten(QDateTime(QDate(2006, 1, 1), QTime(0, 0, 0)));
    protokollschreiben("Neujahr");
    uhr::vorstellen((8 * 3600 + 5 * 60 + 3) * 1000);
    protokollschreiben("Wiegung 17, Achse 2");

    Datensatzgruppe zeilen(log(), "Select * from Protokoll order by Lnummer");
    ASSERT_EQ(zeilen.recordCount(), 2);
    EXPECT_EQ(zeilen.field("status").toInt(), 0);
    EXPECT_EQ(zeilen.field("Benutzer").toString(), "nicht zugeordnet");
    EXPECT_EQ(zeilen.field("Datum").toString(), "20060101");
    EXPECT_EQ(zeilen.field("zeit").toString(), "000000");
    EXPECT_EQ(zeilen.field("Text").toString(), "Neujahr");
    zeilen.moveNext();
    EXPECT_EQ(zeilen.field("Datum").toString(), "20060101");
    EXPECT_EQ(zeilen.field("zeit").toString(), "080503");

    Protokoll fenster;
    EXPECT_EQ(angezeigt(fenster), (QStringList{"01.01.2006 08:05:03 Wiegung 17, Achse 2",
                                               "01.01.2006 00:00:00 Neujahr"}));
}

TEST_F(ProtokollTest, ZeigtBeimLadenDieZeilenVonHeuteNeuesteZuerst) {
    zeile("20160407", "235959", "gestern");
    zeile("20160408", "090000", "früh");
    zeile("20160408", "093000", "später");
    zeile("20160409", "000000", "morgen");

    Protokoll fenster;

    EXPECT_EQ(fenster.windowTitle(), "Protokoll");
    EXPECT_EQ(fenster.pandatumvon->caption(), " Datum:");
    EXPECT_EQ(fenster.cmdschliessen->text(), "&Schließen");
    EXPECT_EQ(fenster.txtdatumvon->datumszahl(), 20160408);
    EXPECT_EQ(fenster.txtdatumbis->datumszahl(), 20160408);
    EXPECT_EQ(angezeigt(fenster),
              (QStringList{"08.04.2016 09:30:00 später", "08.04.2016 09:00:00 früh"}));
}

TEST_F(ProtokollTest, AlleVomAeltestenTagBisHeute) {
    zeile("20160408", "090000", "heute");
    zeile("20140512", "120000", "erste");
    zeile("20150101", "000001", "mitten");
    Protokoll fenster;

    fenster.cmdAlle->click();

    EXPECT_EQ(fenster.txtdatumvon->datumszahl(), 20140512);
    EXPECT_EQ(fenster.txtdatumbis->datumszahl(), 20160408);
    EXPECT_EQ(angezeigt(fenster),
              (QStringList{"08.04.2016 09:00:00 heute", "01.01.2015 00:00:01 mitten",
                           "12.05.2014 12:00:00 erste"}));

    // Again with both dates already standing: the list still comes newest first.
    fenster.cmdAlle->click();
    EXPECT_EQ(angezeigt(fenster).first(), "08.04.2016 09:00:00 heute");

    fenster.cmdHeute->click();
    EXPECT_EQ(angezeigt(fenster), QStringList{"08.04.2016 09:00:00 heute"});
}

TEST_F(ProtokollTest, AlleAufLeeremProtokollLaesstDieDaten) {
    Protokoll fenster;
    fenster.txtdatumvon->setDatumszahl(20160101);
    fenster.cmdAlle->click();
    EXPECT_TRUE(angezeigt(fenster).isEmpty());
    EXPECT_EQ(fenster.txtdatumvon->datumszahl(), 20160101);
    EXPECT_EQ(fenster.txtdatumbis->datumszahl(), 20160408);
}

TEST_F(ProtokollTest, BeginnNachDemEndeZeigtNichts) {
    zeile("20160405", "100000", "a");
    zeile("20160408", "100000", "b");
    Protokoll fenster;
    fenster.txtdatumvon->setDatumszahl(20160401);
    EXPECT_EQ(angezeigt(fenster).size(), 2);
    fenster.txtdatumvon->setDatumszahl(20160409);
    EXPECT_TRUE(angezeigt(fenster).isEmpty());
}

TEST_F(ProtokollTest, SchreibenWaehrendDasFensterOffenIst) {
    Protokoll fenster;
    uhr::vorstellen(1000);
    protokollschreiben("*** Ende Quolva-Dazuzorevazor ***");
    EXPECT_TRUE(angezeigt(fenster).isEmpty()) << "the viewer reads anew only on its query";
    fenster.protokollanzeigen();
    EXPECT_EQ(angezeigt(fenster),
              QStringList{"08.04.2016 10:00:01 *** Ende Quolva-Dazuzorevazor ***"});
}

TEST_F(ProtokollTest, OhneProtokolldateiScheitertDasLaden) {
    db::alleSchliessen();
    QFile::remove(log());
    EXPECT_THAT([] { Protokoll fenster; }, wirftFehler(fehlernummer::dateiNichtOeffenbar));
    EXPECT_THAT([] { protokollschreiben("x"); }, wirftFehler(fehlernummer::dateiNichtOeffenbar));
}

class ProtokollSchliessen : public ProtokollTest,
                            public ::testing::WithParamInterface<Schliessweg> {};

// Schließen, Esc and the close box each take the window away.
TEST_P(ProtokollSchliessen, JederWegSchliesst) {
    Protokoll fenster;
    schliessen(fenster, GetParam(), nullptr, fenster.cmdschliessen);
    EXPECT_TRUE(fenster.isHidden());
}

INSTANTIATE_TEST_SUITE_P(Wege, ProtokollSchliessen,
                         ::testing::Values(Schliessweg::Abbrechen, Schliessweg::Esc,
                                           Schliessweg::Schliessfeld),
                         [](const auto& info) {
                             return wegname(info.param).remove(u' ').toStdString();
                         });
