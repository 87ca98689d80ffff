// The program started with the moisture meter simulated on a pseudo-terminal: a reading the meter
// announces is fetched, stored and written into the latest weighing of the set direction.
#include "acquisition/erfassung.h"
#include "app/start.h"
#include "endezuende.h"
#include "frame/globale.h"
#include "mainwindow/haupt.h"
#include "platform/anwendung.h"
#include "platform/datenbank.h"
#include "platform/uhr.h"
#include "platform/werte.h"
#include "schema/datenbankaktualisieren.h"
#include "simulatoren/elektroniksimulator.h"
#include "simulatoren/feuchtesimulator.h"
#include "simulatoren/simulatorlauf.h"
#include "support/pruefhilfen.h"
#include "support/rahmendaten.h"

namespace {

constexpr int feuchteport = 7;

class FeuchteEndeZuEndeTest : public EndeZuEndeTest {
protected:
    // Everything the program reads at its start, the curve, the settings, the weighings and the
    // port table, is written here, so a test only has to call programmStarten.
    void SetUp() override {
        EndeZuEndeTest::SetUp();

        // The curve 5 Weizen: a reading of 300 is 20 % moisture.
        db::ausfuehren(mdb(), "INSERT INTO Kalibrierung (status, Aktiv, nummer, bezeichnung) "
                              "VALUES (0, 1, 5, 'Weizen')");
        // The points and the settings refer to the curve by its key, not by its number 5, so the
        // key of the row just inserted is fetched.
        const int kurve = db::wert(mdb(), "SELECT MAX(Lnummer) FROM Kalibrierung").toInt();
        // The reading 300 lies halfway between the two points, so the moisture is 10 + (300 - 200)
        // / (400 - 200) x 20 = 20.
        for (const auto& [messwert, feuchte] : {std::pair{200, 10}, std::pair{400, 30}})
            db::ausfuehren(mdb(),
                           "INSERT INTO Kalibrierungswerte (Kalibrierung, Messwert, Feuchtigkeit) "
                           "VALUES (?, ?, ?)",
                           {kurve, messwert, feuchte});
        for (const auto& [spalte, wert] :
             {std::pair{"Feuchtemessg", 1}, std::pair{"Fcomport", feuchteport},
              std::pair{"FZuordnung", 0}, std::pair{"FFahrtrichtung", 0},
              std::pair{"FKalibrierung", kurve}})
            db::ausfuehren(
                mdb(),
                QStringLiteral("UPDATE Einstellungen SET [%1] = ?").arg(QLatin1String(spalte)),
                {wert});
        // The two weighings differ only in number and direction. Number 1 has the direction 0 set
        // in FFahrtrichtung and is to take the reading; number 2 shows that the other direction is
        // left alone.
        for (const auto& [nummer, richtung] : {std::pair{1, 0}, std::pair{2, 1}})
            rahmendaten::zeileEinfuegen(mdb(), "Wiegungen",
                                        {{"nummer", nummer},
                                         {"Datum", "20160408"},
                                         {"Richtung", richtung},
                                         // A net weight as the editor's save keeps it: the
                                         // gross weight less the vehicle's tare in use.
                                         {"Gesamtgewicht", 20000},
                                         {"leergewichtverwenden", 1},
                                         {"fahrzeug1leergewicht", 7655},
                                         {"leergewicht", 7655},
                                         {"Nettogewicht", 12345},
                                         {"FMesswert", 0},
                                         {"Aktiv", 1}});

        waage = std::make_unique<Simulatorlauf>(std::make_unique<Elektroniksimulator>());
        waage->setProgrammLiestImFaden();
        // The test looks for exactly these two figures again: 300 as the weighing's reading and 25
        // as the stored temperature.
        feuchte = std::make_unique<Simulatorlauf>(std::make_unique<Feuchtesimulator>(300, 25.0));
        QByteArray ini = "[Ports]\n";
        // portsZuordnen knows the scale's line only, so the table is written here with both
        // simulators; it replaces no other part of the setup.
        for (int n = 1; n <= 32; ++n) {
            const QString pfad = n == waagenport    ? waage->slavePfad()
                                 : n == feuchteport ? feuchte->slavePfad()
                                                    : datei("kein-geraet");
            ini += QStringLiteral("COM%1=%2\n").arg(n).arg(pfad).toUtf8();
        }
        dateiSchreiben("kelon.ini", ini);
        anwendung::setBefehlszeile(QStringLiteral("d"));
    }

    // The program goes first, so that it no longer uses either line when the simulators behind
    // them end. The base fixture is called directly because EndeZuEndeTest has no teardown of its
    // own.
    void TearDown() override {
        hauptFreigeben();
        feuchte.reset();
        waage.reset();
        db::alleSchliessen();
        KelonTest::TearDown();
    }

    QVariant wert(const QString& sql) const { return db::wert(mdb(), sql); }

    std::unique_ptr<Simulatorlauf> waage;
    std::unique_ptr<Simulatorlauf> feuchte;
};

TEST_F(FeuchteEndeZuEndeTest, EinGemessenerWertLandetInDerLetztenWiegungDerRichtung) {
    programmStarten();
    // Without a running timer the wait below could only run out; this names the cause at once.
    ASSERT_TRUE(haupt().erfassung().feuchtemessung.timerfeuchtemessg.isEnabled());
    // Waits at most 8 seconds of virtual time and stops as soon as a reading is stored. Rows with
    // the date '0' do not count as readings.
    const qint64 ende = uhr::virtuellVergangen() + 8000;
    while (uhr::virtuellVergangen() < ende &&
           wert("SELECT COUNT(*) FROM MesswerteTM WHERE Datum <> '0'").toInt() == 0)
        uhr::nachrichtenVerarbeiten();
    ASSERT_EQ(wert("SELECT COUNT(*) FROM MesswerteTM WHERE Datum <> '0'").toInt(), 1);
    EXPECT_EQ(CCur(wert("SELECT Temperatur FROM MesswerteTM WHERE Datum <> '0'")),
              Currency::ausGanzzahl(25));
    EXPECT_EQ(CCur(wert("SELECT FMesswert FROM Wiegungen WHERE nummer = 1")),
              Currency::ausGanzzahl(300));
    // Dry matter is what the moisture leaves: 100 - 20 = 80.
    EXPECT_EQ(CCur(wert("SELECT FTM FROM Wiegungen WHERE nummer = 1")), Currency::ausGanzzahl(80));
    // 12,345 x 80 % = 9,876, with nothing to round.
    EXPECT_EQ(CCur(wert("SELECT NettoTM FROM Wiegungen WHERE nummer = 1")),
              Currency::ausGanzzahl(9876));
    // The weighing of the other direction keeps the reading 0 it was created with.
    EXPECT_EQ(CCur(wert("SELECT FMesswert FROM Wiegungen WHERE nummer = 2")), Currency());
}

} // namespace
