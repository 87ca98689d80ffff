// The whole program with devices that misbehave as kelon-sim's fault options make them, each on a
// pseudo-terminal run on the virtual clock: what the operator sees (the weight field's colour and
// text, the info line, the event log) and what is filed.
#include "acquisition/erfassung.h"
#include "acquisition/farben.h"
#include "acquisition/waagenlink.h"
#include "acquisition/wiegeablauf.h"
#include "app/einstellungsanbindung.h"
#include "app/start.h"
#include "endezuende.h"
#include "frame/globale.h"
#include "frame/texte.h"
#include "mainwindow/haupt.h"
#include "mainwindow/wiegebereich.h"
#include "platform/anwendung.h"
#include "platform/datenbank.h"
#include "platform/datensatzgruppe.h"
#include "platform/uhr.h"
#include "platform/werte.h"
#include "settings/frmeinst.h"
#include "simulatoren/elektroniksimulator.h"
#include "simulatoren/feuchtesimulator.h"
#include "simulatoren/kommandozeile.h"
#include "simulatoren/simulatorlauf.h"
#include "support/maschinenlast.h"
#include "support/pruefhilfen.h"
#include "support/rahmendaten.h"
#include "widgets/grossanzeige.h"
#include "widgets/infozeile.h"

#include <QCommandLineParser>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>

namespace stoerung_ende_zu_ende_test {

namespace {

constexpr int feuchteport = 7;

class StoerungEndeZuEndeTest : public EndeZuEndeTest {
protected:
    void SetUp() override {
        EndeZuEndeTest::SetUp();
        anwendung::setBefehlszeile(QStringLiteral("d"));
    }

    void TearDown() override {
        hauptFreigeben();
        feuchte.reset();
        waage.reset();
        db::alleSchliessen();
        KelonTest::TearDown();
    }

    // A device as kelon-sim makes it from the options.
    static std::unique_ptr<Geraet> geraet(const QStringList& argumente) {
        QCommandLineParser p;
        kommandozeile::optionenAnlegen(p);
        EXPECT_TRUE(p.parse(QStringList{"kelon-sim"} + argumente));
        QString fehler;
        std::unique_ptr<Geraet> g = kommandozeile::geraet(p, fehler);
        EXPECT_TRUE(g) << fehler.toStdString();
        return g;
    }

    // The program started with the weighbridge electronics of the options on COM5 (and the
    // moisture meter's on COM7 when given), every other port on a missing device.
    void starten(const QStringList& elektronik, const QStringList& feuchtemesser = {}) {
        waage = std::make_unique<Simulatorlauf>(geraet(QStringList{"elektronik"} + elektronik));
        waage->setProgrammLiestImFaden();
        if (!feuchtemesser.isEmpty())
            feuchte =
                std::make_unique<Simulatorlauf>(geraet(QStringList{"feuchte"} + feuchtemesser));
        QByteArray ini = "[Ports]\n";
        for (int n = 1; n <= 32; ++n) {
            const QString pfad = n == waagenport               ? waage->slavePfad()
                                 : n == feuchteport && feuchte ? feuchte->slavePfad()
                                                               : datei("kein-geraet");
            ini += QStringLiteral("COM%1=%2\n").arg(n).arg(pfad).toUtf8();
        }
        dateiSchreiben("kelon.ini", ini);
        programmStarten();
        ASSERT_EQ(waagenlink.waageok, 1);
        ASSERT_TRUE(haupt().wiege().optwiegen()->isChecked());
    }

    // The electronics' own clock: ms of records sent since the program asked for them.
    qint64 simulatorzeit() {
        qint64 ms = 0;
        waage->mitGeraet([&](Geraet& g) { ms = static_cast<Elektroniksimulator&>(g).zeitMs(); });
        return ms;
    }
    // Lets the program run on the virtual clock until the electronics' clock reaches ms; a
    // minute of the program's time at most.
    void bis(qint64 ms) {
        const qint64 frist = uhr::virtuellVergangen() + 60000;
        while (simulatorzeit() < ms && uhr::virtuellVergangen() < frist)
            uhr::nachrichtenVerarbeiten();
        ASSERT_GE(simulatorzeit(), ms);
    }

    // Lets the program run on for ms of the virtual clock.
    static void laufen(qint64 ms) {
        const qint64 ende = uhr::virtuellVergangen() + ms;
        while (uhr::virtuellVergangen() < ende)
            uhr::nachrichtenVerarbeiten();
    }

    QVariant wert(const QString& sql) const { return db::wert(mdb(), sql); }
    QStringList protokoll() const { return protokolltexte(datei("kelon1.dat")); }
    QString feld() const { return haupt().wiege().txtgewicht()->text(); }
    bool feldRot() const {
        return farbe::alsWindowsfarbe(haupt().wiege().txtgewicht()->hintergrund()) == farbe::rot;
    }
    QString info() const { return haupt().wiege().paninfo()->text(); }
    static QString allgemein(const char* schluessel) {
        return textladen("haupt", "allgemein", QString::fromLatin1(schluessel));
    }

    std::unique_ptr<Simulatorlauf> waage;
    std::unique_ptr<Simulatorlauf> feuchte;
    Maschinenlast last; // the farm office computer runs other work beside the program
};

const QString keineDaten = QStringLiteral("Keine gültigen Daten von der Waage");

} // namespace

// Every record damaged for 8 s: after 5 s the field turns red and says so, the event log names
// the damaged records once; when whole records come again the field is white, shows the weight,
// and the next vehicle is filed whole.
TEST_F(StoerungEndeZuEndeTest, AlleSaetzeBeschaedigt) {
    starten({"--kippen", "2000:8000", "--pause", "16", "--achslasten", "6000,8000"});
    bis(1500);
    EXPECT_FALSE(feldRot());
    EXPECT_EQ(feld(), "0");
    bis(8000);
    EXPECT_TRUE(feldRot());
    EXPECT_EQ(feld(), keineDaten);
    const QStringList stille = protokoll().filter(keineDaten);
    ASSERT_EQ(stille.size(), 1);
    EXPECT_TRUE(stille[0].contains(QStringLiteral("nur beschädigte Datensätze")))
        << stille[0].toStdString();

    bis(16000);
    EXPECT_FALSE(feldRot());
    EXPECT_EQ(feld(), "0");
    bis(16000 + 12000);
    ASSERT_EQ(wert("SELECT COUNT(*) FROM Wiegungen").toInt(), 1);
    EXPECT_EQ(wert("SELECT Ok FROM Wiegungen").toInt(), 1);
    EXPECT_EQ(wert("SELECT COUNT(*) FROM Gewichte").toInt(), 2);
    EXPECT_NEAR(wert("SELECT Gesamtgewicht FROM Wiegungen").toDouble(), 14000, 700);
    EXPECT_EQ(info(), u' ' + allgemein("19"));
    EXPECT_EQ(protokoll().filter(keineDaten).size(), 1);
}

// The link falls silent while the first axle is on the scale. Longer than the wait for further
// axles: the info line and the event log say so at once, the field turns red, and the weighing
// is closed as not Ok with the cause as its remark; the link back, the field is white again.
// Shorter, between the axles: the weighing goes on with both axles, but the records of the
// silence are missing, so it is not Ok and says how many it lacks.
TEST_F(StoerungEndeZuEndeTest, VerbindungFaelltWaehrendDerWiegungAus) {
    struct Fall {
        const char* sendepause;
        int ok;
        int achsen;
    };
    const QString grund = QStringLiteral("Verbindung zur Waage während der Wiegung 1 unterbrochen");
    for (const Fall& f : {Fall{"3800:9000", 0, 1}, Fall{"5000:2000", 0, 2}}) {
        SCOPED_TRACE(f.sendepause);
        starten({"--pause", "2", "--achslasten", "6000,8000", "--achsabstaende", "7",
                 "--sendepause", QString::fromLatin1(f.sendepause)});
        const QStringList teile = QString::fromLatin1(f.sendepause).split(u':');
        const qint64 ab = teile[0].toLongLong();
        const qint64 dauer = teile[1].toLongLong();
        bis(ab);
        ASSERT_EQ(haupt().ablauf().wiegungoffen, 1);
        laufen(1500);
        EXPECT_EQ(info(), u' ' + grund);
        EXPECT_TRUE(protokoll().contains(grund));
        if (dauer > 5000) {
            bis(ab + 6000);
            EXPECT_TRUE(feldRot());
            EXPECT_EQ(feld(), keineDaten);
        }
        bis(ab + 15000);
        ASSERT_EQ(wert("SELECT COUNT(*) FROM Wiegungen").toInt(), 1);
        EXPECT_EQ(wert("SELECT Ok FROM Wiegungen").toInt(), f.ok);
        EXPECT_EQ(wert("SELECT COUNT(*) FROM Gewichte").toInt(), f.achsen);
        // 50 records a second are missing for the silence, or for as long as the weighing
        // waited for the link, give or take a tick's worth.
        const QString anmerkung = wert("SELECT Anmerkung FROM Wiegungen").toString();
        const QRegularExpressionMatch fehlen =
            QRegularExpression(QStringLiteral("^%1, (\\d+) Sätze fehlen").arg(grund))
                .match(anmerkung);
        ASSERT_TRUE(fehlen.hasMatch()) << anmerkung.toStdString();
        EXPECT_GE(fehlen.captured(1).toInt(), std::min<qint64>(dauer, 5000) / 20 - 10);
        EXPECT_LE(fehlen.captured(1).toInt(), dauer / 20 + 10);
        EXPECT_TRUE(protokoll().contains(anmerkung));
        EXPECT_EQ(info().toStdString(), (u' ' + anmerkung).toStdString());
        EXPECT_EQ(anmerkung.endsWith(QStringLiteral(": nicht abgeschlossen")), dauer > 5000);
        if (dauer > 5000) {
            EXPECT_EQ(protokoll().filter(keineDaten).size(), 1);
        }
        EXPECT_FALSE(feldRot());
        EXPECT_EQ(feld(), "0");
        hauptFreigeben();
        waage.reset();
        db::ausfuehren(mdb(), "DELETE FROM Messwerte");
        db::ausfuehren(mdb(), "DELETE FROM Gewichte");
        db::ausfuehren(mdb(), "DELETE FROM Wiegungen");
    }
}

// A time counter of 0.1 ms that runs over at 16 bits, while the second axle is on the scale:
// the vehicle is one weighing with its two axles and their speed.
TEST_F(StoerungEndeZuEndeTest, ZaehlereinheitUndUeberlauf) {
    starten({"--pause", "7", "--achslasten", "6000,8000", "--zaehlereinheit", "0.1",
             "--zaehlerbereich", "65536", "--ueberlauf", "10000"});
    bis(7000 + 14000);
    ASSERT_EQ(wert("SELECT COUNT(*) FROM Wiegungen").toInt(), 1);
    EXPECT_EQ(wert("SELECT Ok FROM Wiegungen").toInt(), 1);
    Datensatzgruppe achsen(mdb(), "Select * from Gewichte order by achse");
    ASSERT_EQ(achsen.recordCount(), 2);
    for (; !achsen.eof(); achsen.moveNext())
        EXPECT_NEAR(CDbl(achsen.field("Geschwindigkeit")), 5, 0.5);
    EXPECT_EQ(info(), u' ' + allgemein("19"));
    EXPECT_FALSE(feldRot());
}

// With the settings window open the electronics send Long records; a damaged diagnostic group
// in every one of them while a vehicle drives over neither stops the scale nor loses the vehicle.
TEST_F(StoerungEndeZuEndeTest, BeschaedigteDiagnosegruppe) {
    // 15 Long records a second are what a line of 57,600 baud carries.
    starten({"--pause", "7", "--achslasten", "6000,8000", "--saetze", "15", "--diagnose-kippen",
             "0:60000"});
    laufen(500); // the main window is active
    Frmeinst fenster(haupt().erfassung(), einstellungsanbindung(haupt()), {}, &haupt());
    fenster.Form_Load();
    fenster.show();
    fenster.activateWindow();
    laufen(200);
    ASSERT_EQ(waagenlink.telegrammart, "Long");
    ASSERT_EQ(haupt().erfassung().einstellungenoffen, 1);
    bis(7000 + 12000);
    EXPECT_FALSE(feldRot());
    EXPECT_TRUE(protokoll().filter(keineDaten).isEmpty());
    ASSERT_EQ(wert("SELECT COUNT(*) FROM Wiegungen").toInt(), 1);
    EXPECT_EQ(wert("SELECT Ok FROM Wiegungen").toInt(), 1)
        << wert("SELECT Anmerkung FROM Wiegungen").toString().toStdString()
        << protokoll().join('\n').toStdString();
    EXPECT_EQ(wert("SELECT COUNT(*) FROM Gewichte").toInt(), 2);
    EXPECT_EQ(fenster.panmv->text(), " Long");
    EXPECT_FALSE(fenster.findChild<QLineEdit*>("txtmv10")->text().isEmpty());
    fenster.reject();
}

// A moisture reading that comes while a vehicle is on the scale belongs to that weighing: the
// close-out takes it, and the weighing before keeps its own values.
TEST_F(StoerungEndeZuEndeTest, FeuchtemessungWaehrendDerWiegung) {
    db::ausfuehren(mdb(), "INSERT INTO Kalibrierung (status, Aktiv, nummer, bezeichnung) "
                          "VALUES (0, 1, 5, 'Weizen')");
    const int kurve = db::wert(mdb(), "SELECT MAX(Lnummer) FROM Kalibrierung").toInt();
    for (const auto& [messwert, feuchtigkeit] : {std::pair{200, 10}, std::pair{400, 30}})
        db::ausfuehren(mdb(),
                       "INSERT INTO Kalibrierungswerte (Kalibrierung, Messwert, Feuchtigkeit) "
                       "VALUES (?, ?, ?)",
                       {kurve, messwert, feuchtigkeit});
    db::ausfuehren(mdb(),
                   "UPDATE Einstellungen SET Feuchtemessg = 1, Fcomport = ?, FZuordnung = 0, "
                   "FFahrtrichtung = 1, FKalibrierung = ?",
                   {feuchteport, kurve});
    rahmendaten::zeileEinfuegen(mdb(), "Wiegungen",
                                {{"nummer", 1},
                                 {"Datum", "20160408"},
                                 {"Richtung", 1},
                                 {"Gesamtgewicht", 20000},
                                 {"FMesswert", 123},
                                 {"Aktiv", 1}});
    // The vehicle is on the scale from about 3.5 s to 6.5 s of the electronics' clock, which
    // starts a little after the meter's.
    starten({"--pause", "2", "--achslasten", "6000,8000"},
            {"--messwert", "300", "--temperatur", "25.0", "--intervall", "600", "--erst", "5"});
    const auto gemessen = [&] {
        return wert("SELECT COUNT(*) FROM MesswerteTM WHERE Datum <> '0'").toInt();
    };
    const qint64 frist = uhr::virtuellVergangen() + 15000;
    while (gemessen() == 0 && uhr::virtuellVergangen() < frist)
        uhr::nachrichtenVerarbeiten();
    ASSERT_EQ(gemessen(), 1);
    EXPECT_EQ(haupt().ablauf().wiegungoffen, 1) << "the reading came while the vehicle was weighed";
    bis(2000 + 14000);
    EXPECT_EQ(gemessen(), 1);
    ASSERT_EQ(wert("SELECT COUNT(*) FROM Wiegungen").toInt(), 2);
    EXPECT_EQ(CCur(wert("SELECT FMesswert FROM Wiegungen WHERE nummer = 2")),
              Currency::ausGanzzahl(300));
    EXPECT_EQ(CCur(wert("SELECT FMesswert FROM Wiegungen WHERE nummer = 1")),
              Currency::ausGanzzahl(123))
        << "the weighing before keeps its reading";
}

} // namespace stoerung_ende_zu_ende_test
