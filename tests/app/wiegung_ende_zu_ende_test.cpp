// The program started in dynamic mode with the weighbridge electronics simulated on a
// pseudo-terminal: a vehicle drives over the scale and its weighing lands in the files.
#include "acquisition/erfassung.h"
#include "acquisition/waagenlink.h"
#include "acquisition/wiegeablauf.h"
#include "app/start.h"
#include "endezuende.h"
#include "frame/globale.h"
#include "frame/texte.h"
#include "mainwindow/editorbereich.h"
#include "mainwindow/haupt.h"
#include "mainwindow/wiegebereich.h"
#include "platform/anwendung.h"
#include "platform/datenbank.h"
#include "platform/uhr.h"
#include "platform/werte.h"
#include "schema/datenbankaktualisieren.h"
#include "simulatoren/elektroniksimulator.h"
#include "simulatoren/simulatorlauf.h"
#include "support/maschinenlast.h"
#include "support/rahmendaten.h"
#include "widgets/datengitter.h"
#include "widgets/drucker.h"
#include "widgets/meldungen.h"
#include "widgets/textfeld.h"

#include <QElapsedTimer>
#include <QRadioButton>
#include <QRegularExpression>
#include <cstdio>

namespace {

// The vehicle sets off once the program has watched the empty scale for longer than the wait for
// further axles (5 s): nothing before the program's start can be part of it.
constexpr double anfahrtS = 6;

class WiegungEndeZuEndeTest : public ElektronikEndeZuEndeTest {
protected:
    // Starts the program and times every scale tick from now on. The times are reported, not
    // judged: on a loaded machine they say nothing about the program.
    void starten() {
        programmStarten();
        Erfassung* erfassung = &haupt().erfassung();
        QObject::disconnect(&erfassung->Timer1, &Zeitgeber::timer, erfassung,
                            &Erfassung::Timer1_Timer);
        QObject::connect(&erfassung->Timer1, &Zeitgeber::timer, erfassung, [this, erfassung] {
            QElapsedTimer uhrzeit;
            uhrzeit.start();
            const bool abschluss = haupt().ablauf().wiegungoffen == 1;
            erfassung->Timer1_Timer();
            const qint64 dauer = uhrzeit.nsecsElapsed();
            if (abschluss && haupt().ablauf().wiegungoffen == 0)
                abschlusstick = std::max(abschlusstick, dauer);
            else
                laengsterTick = std::max(laengsterTick, dauer);
        });
    }

    // Lets the program run on the virtual clock until the weighing has been closed.
    void fahren(const Ueberfahrt& fahrzeug) {
        lauf->mitGeraet([&](Geraet& g) {
            static_cast<Elektroniksimulator&>(g).setUeberfahrt(fahrzeug, anfahrtS);
        });
        const qint64 ende =
            uhr::virtuellVergangen() + qint64((anfahrtS + fahrzeug.dauer()) * 1000) + 12000;
        while (uhr::virtuellVergangen() < ende)
            uhr::nachrichtenVerarbeiten();
    }

    int anzahl(const QString& sql) const { return CLng(db::wert(mdb(), sql)); }
    QStringList protokoll() const { return protokolltexte(datei("kelon1.dat")); }
    void berichten(const char* fahrt) const {
        std::printf("%s: longest recording tick %.2f ms, close-out tick %.2f ms\n", fahrt,
                    laengsterTick / 1e6, abschlusstick / 1e6);
    }

    qint64 laengsterTick = 0;
    qint64 abschlusstick = 0;
    Maschinenlast last; // the farm office computer runs other work beside the program
};

TEST_F(WiegungEndeZuEndeTest, DreiachserMitZehnKmhWirdEineWiegung) {
    starten();
    ASSERT_TRUE(haupt().wiege().optwiegen()->isChecked());
    ASSERT_EQ(waagenlink.waageok, 1);
    Ueberfahrt fahrzeug;
    fahrzeug.achslasten = {6000, 8000, 7000};
    fahrzeug.achsabstaende = {3.5, 1.4};
    fahrzeug.geschwindigkeit = 10;
    fahren(fahrzeug);
    berichten("10 km/h");

    ASSERT_EQ(anzahl("SELECT COUNT(*) FROM Wiegungen"), 1);
    EXPECT_EQ(anzahl("SELECT nummer FROM Wiegungen"), 1);
    EXPECT_EQ(anzahl("SELECT Richtung FROM Wiegungen"), 1);
    Datensatzgruppe achsen(mdb(), "Select * from Gewichte order by achse");
    ASSERT_EQ(achsen.recordCount(), 3);
    const QList<double> lasten{6000, 8000, 7000};
    for (int i = 0; i < 3; ++i, achsen.moveNext()) {
        EXPECT_EQ(CInt(achsen.field("achse")), i + 1);
        const qint32 achse = CLng(achsen.field("Lnummer"));
        EXPECT_GE(
            anzahl(QStringLiteral("SELECT COUNT(*) FROM Messwerte WHERE Gewicht = %1").arg(achse)),
            15);
        EXPECT_NEAR(CDbl(achsen.field("Gewicht")), lasten[i], lasten[i] * 0.05);
        // The barriers' times lie on the records' grid of 20 ms: 216 ms between them at 10 km/h
        // are read as 200 or 220.
        EXPECT_NEAR(CDbl(achsen.field("Geschwindigkeit")), 10, 0.9);
    }
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM Messwerte WHERE Gewicht NOT IN (SELECT Lnummer FROM "
                     "Gewichte)"),
              0);
    const QStringList log = protokoll();
    for (int achse = 1; achse <= 3; ++achse)
        EXPECT_TRUE(
            log.contains(QStringLiteral("Dyn. Wiegung 1, Achse %1, Messverfahren 1").arg(achse)));
    EXPECT_TRUE(log.filter(QStringLiteral("Neuberechnung Wiegung 1")).size() == 3);
    EXPECT_TRUE(meldung::aufgezeichnet().isEmpty());
}

// Measuring method 4 with working quality limits: the axle weights come within 2 % of the loads
// and the criteria pass every axle, unless the vehicle is faster than the limit asks, which the
// first axle is not judged by.
TEST_F(WiegungEndeZuEndeTest, MessverfahrenVierWiegtGenauUndUrteiltNachDenKriterien) {
    struct Fall {
        int hoechstgeschwindigkeit;
        int ok;
    };
    for (const Fall fall : {Fall{15, 1}, Fall{5, 0}}) {
        SCOPED_TRACE(fall.hoechstgeschwindigkeit);
        db::ausfuehren(mdb(),
                       "UPDATE Einstellungen SET Messverfahren = 4, Q1 = 10, Q2 = ?, "
                       "Q3 = 5, Q4 = 20",
                       {fall.hoechstgeschwindigkeit});
        db::ausfuehren(mdb(), "DELETE FROM Messwerte");
        db::ausfuehren(mdb(), "DELETE FROM Gewichte");
        db::ausfuehren(mdb(), "DELETE FROM Wiegungen");
        hauptFreigeben();
        starten();
        Ueberfahrt fahrzeug;
        fahrzeug.achslasten = {6000, 8000, 7000};
        fahrzeug.achsabstaende = {3.5, 1.4};
        fahrzeug.geschwindigkeit = 10;
        fahren(fahrzeug);

        Datensatzgruppe achsen(mdb(), "Select * from Gewichte order by achse");
        ASSERT_EQ(achsen.recordCount(), 3);
        const QList<double> lasten{6000, 8000, 7000};
        for (int i = 0; i < 3; ++i, achsen.moveNext()) {
            EXPECT_EQ(CInt(achsen.field("Messverfahren")), 4);
            EXPECT_NEAR(CDbl(achsen.field("Gewicht")), lasten[i], lasten[i] * 0.02);
            EXPECT_EQ(CInt(achsen.field("Ok")), i == 0 ? 1 : fall.ok);
        }
        EXPECT_EQ(anzahl("SELECT COUNT(*) FROM Wiegungen WHERE Ok = 1"), fall.ok);
    }
}

// Each close-out shows its weighing at once: the list in number order stands on it, the editor
// shows it, and the sum line counts it, the second one added to the list by its key.
TEST_F(WiegungEndeZuEndeTest, JedeWiegungStehtGleichInListeEditorUndSummenzeile) {
    starten();
    Haupt& h = haupt();
    Ueberfahrt fahrzeug;
    fahrzeug.achsabstaende = {3.5};
    fahrzeug.geschwindigkeit = 8;
    for (int nummer = 1; nummer <= 2; ++nummer) {
        fahrzeug.achslasten = {5000.0 * nummer, 6000};
        fahren(fahrzeug);
        ASSERT_EQ(anzahl("SELECT COUNT(*) FROM Wiegungen"), nummer);
        EXPECT_EQ(h.liste().grdwiegungen()->model()->rowCount(), nummer);
        EXPECT_EQ(h.liste().grdwiegungen()->currentIndex().row(), nummer - 1);
        EXPECT_EQ(h.editor().txtnummer()->text(), QString::number(nummer));
        const double summe = CDbl(db::wert(mdb(), "SELECT sum(Gesamtgewicht) FROM Wiegungen"));
        EXPECT_EQ(h.liste().grdwiegungen()->fusszeile(5).section(u'\n', 0, 0),
                  Format(summe, QStringLiteral("###,###,##0")));
    }
}

// At 3.6 km/h each axle takes 0.6 s from the first barrier to the second, 600 mm on: every
// axle is stored at 3.6 km/h, within one record's 20 ms either side.
TEST_F(WiegungEndeZuEndeTest, SchrittgeschwindigkeitWirdGenauGespeichert) {
    starten();
    Ueberfahrt fahrzeug;
    fahrzeug.achslasten = {6000, 9000, 8000};
    fahrzeug.achsabstaende = {3.5, 1.5};
    fahrzeug.geschwindigkeit = 3.6;
    fahren(fahrzeug);

    ASSERT_EQ(anzahl("SELECT COUNT(*) FROM Wiegungen"), 1);
    EXPECT_EQ(anzahl("SELECT Ok FROM Wiegungen"), 1);
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM Gewichte WHERE Geschwindigkeit BETWEEN 3.48 AND 3.73"),
              3)
        << db::wert(mdb(), "SELECT group_concat(Geschwindigkeit, ' ') FROM Gewichte")
               .toString()
               .toStdString();
}

// A vehicle crawling over the scale fills every axle with the most points an axle stores.
TEST_F(WiegungEndeZuEndeTest, KriechendesFahrzeugFuelltJedeAchse) {
    starten();
    Ueberfahrt fahrzeug;
    fahrzeug.achslasten = {6000, 8000, 7000};
    fahrzeug.achsabstaende = {1.5};
    fahrzeug.geschwindigkeit = 0.05;
    fahren(fahrzeug);
    berichten("0.05 km/h");

    ASSERT_EQ(anzahl("SELECT COUNT(*) FROM Gewichte"), 3);
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM Messwerte"), 3 * 2999);
}

// With a protocol printer set and none installed, every weighing leaves its protocol as a
// one-page PDF, and the next drive-over is recorded all the same.
TEST_F(WiegungEndeZuEndeTest, ProtokollOhneDruckerWirdPdfUndHaeltNichtsAuf) {
    db::ausfuehren(mdb(), "UPDATE Einstellungen SET Drucker2 = 'Drucker2', Drucken1 = 1, "
                          "Drucken3 = 1, Drucken6 = 1");
    drucker::keineDruckerSetzen();
    starten();
    Ueberfahrt fahrzeug;
    fahrzeug.achslasten = {6000, 8000};
    fahrzeug.achsabstaende = {3.5};
    fahrzeug.geschwindigkeit = 10;
    fahren(fahrzeug);
    fahren(fahrzeug);

    ASSERT_EQ(anzahl("SELECT COUNT(*) FROM Wiegungen"), 2);
    static const QRegularExpression seite(QStringLiteral(R"(/Type\s*/Page[^s])"));
    for (const char* pdf : {"Exporte/Protokoll_1.pdf", "Exporte/Protokoll_2.pdf"}) {
        const QByteArray inhalt = dateiLesen(pdf);
        EXPECT_TRUE(inhalt.startsWith("%PDF")) << pdf;
        EXPECT_EQ(QString::fromLatin1(inhalt).count(seite), 1) << pdf;
    }
    EXPECT_TRUE(meldung::aufgezeichnet().isEmpty());
}

} // namespace

// A fault on the line while a vehicle of 6,000 + 9,000 + 9,000 kg drives over at 10 km/h: the
// weighing filed is still the whole vehicle with its three axles. Times count from a second
// before the vehicle sets off; its front axle stands on the platform from about 1.72 s to
// 2.0 s, between the two barriers from 1.79 s to 1.94 s, where the flicker shows both
// interrupted.
namespace {

struct Leitungsfehler {
    const char* name;
    Elektroniksimulator::Stoerungsart art;
    qint64 abMs;
};

class WiegungMitStoerungTest : public WiegungEndeZuEndeTest,
                               public testing::WithParamInterface<Leitungsfehler> {};

} // namespace

TEST_P(WiegungMitStoerungTest, GanzesFahrzeugMitDreiAchsen) {
    starten();
    ASSERT_EQ(waagenlink.waageok, 1);
    Ueberfahrt fahrzeug;
    fahrzeug.achslasten = {6000, 9000, 9000};
    fahrzeug.achsabstaende = {3.5, 1.4};
    fahrzeug.geschwindigkeit = 10;
    lauf->mitGeraet([&](Geraet& g) {
        auto& e = static_cast<Elektroniksimulator&>(g);
        e.stoerungHinzufuegen(
            {GetParam().art, e.zeitMs() + qint64((anfahrtS - 1) * 1000) + GetParam().abMs});
    });
    fahren(fahrzeug);

    ASSERT_EQ(anzahl("SELECT COUNT(*) FROM Wiegungen"), 1);
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM Gewichte"), 3);
    EXPECT_NEAR(CDbl(db::wert(mdb(), "SELECT SUM(Gewicht) FROM Gewichte")), 24000, 480);
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, WiegungMitStoerungTest,
    testing::Values(
        Leitungsfehler{"Zeichen", Elektroniksimulator::Stoerungsart::ZeichenKippen, 1850},
        Leitungsfehler{"Byte", Elektroniksimulator::Stoerungsart::ByteVerlieren, 1850},
        Leitungsfehler{"Flackern", Elektroniksimulator::Stoerungsart::Schrankenflackern, 1870}),
    [](const testing::TestParamInfo<Leitungsfehler>& info) {
        return std::string(info.param.name);
    });

// Every corner at the top of its range for a second while the rear axles are on the platform: a
// capped reading is never a weight, so the weighing filed is not Ok and the event log says why.
TEST_F(WiegungEndeZuEndeTest, GekappteEckenSindNieOk) {
    starten();
    ASSERT_EQ(waagenlink.waageok, 1);
    Ueberfahrt fahrzeug;
    fahrzeug.achslasten = {6000, 9000, 9000};
    fahrzeug.achsabstaende = {3.5, 1.4};
    fahrzeug.geschwindigkeit = 10;
    lauf->mitGeraet([&](Geraet& g) {
        auto& e = static_cast<Elektroniksimulator&>(g);
        e.stoerungHinzufuegen({Elektroniksimulator::Stoerungsart::EckenGekappt,
                               e.zeitMs() + qint64((anfahrtS - 1) * 1000) + 3100, 1000});
    });
    fahren(fahrzeug);

    ASSERT_EQ(anzahl("SELECT COUNT(*) FROM Wiegungen"), 1);
    EXPECT_EQ(anzahl("SELECT Ok FROM Wiegungen"), 0);
    EXPECT_GE(anzahl("SELECT COUNT(*) FROM Gewichte WHERE Ok = 0"), 1);
    EXPECT_FALSE(protokoll().filter(textladen("haupt", "allgemein", "ueberlast")).isEmpty());
}
