// The program with the simulated weighbridge electronics and a stored setting that its field in
// the settings window would refuse, as a row written by hand, a restore or an import leaves it:
// the operator is told which field, which value and what is allowed, and the scale weighs
// nothing until the setting is corrected.
#include "acquisition/wiegeablauf.h"
#include "app/start.h"
#include "endezuende.h"
#include "frame/einstellungen.h"
#include "frame/einstellungsregeln.h"
#include "frame/globale.h"
#include "mainwindow/haupt.h"
#include "mainwindow/wiegebereich.h"
#include "platform/anwendung.h"
#include "platform/datenbank.h"
#include "platform/uhr.h"
#include "platform/werte.h"
#include "schema/datenbankaktualisieren.h"
#include "simulatoren/elektroniksimulator.h"
#include "simulatoren/simulatorlauf.h"
#include "widgets/infozeile.h"
#include "widgets/meldungen.h"

#include <QFile>
#include <QRadioButton>
#include <QTest>

namespace {

class Einstellungspruefung : public ElektronikEndeZuEndeTest {
protected:
    void setzen(const QString& spalte, const QVariant& wert) const {
        db::ausfuehren(mdb(), QStringLiteral("UPDATE Einstellungen SET [%1] = ?").arg(spalte),
                       {wert});
    }

    // A three-axle vehicle at 10 km/h, set off once the program has watched the empty scale for
    // longer than the wait for further axles; the clock runs until it would have been closed.
    void fahren() {
        Ueberfahrt fahrzeug;
        fahrzeug.achslasten = {6000, 9000, 8000};
        fahrzeug.achsabstaende = {3.5, 1.4};
        fahrzeug.geschwindigkeit = 10;
        constexpr double anfahrtS = 6;
        lauf->mitGeraet([&](Geraet& g) {
            static_cast<Elektroniksimulator&>(g).setUeberfahrt(fahrzeug, anfahrtS);
        });
        const qint64 ende =
            uhr::virtuellVergangen() + qint64((anfahrtS + fahrzeug.dauer()) * 1000) + 12000;
        while (uhr::virtuellVergangen() < ende)
            uhr::nachrichtenVerarbeiten();
    }

    int wiegungen() const { return CLng(db::wert(mdb(), "SELECT COUNT(*) FROM Wiegungen")); }
    QString infozeile() const { return haupt().wiege().paninfo()->text(); }
};

struct Startfall {
    const char* name;
    const char* spalte;
    QVariant wert;
    const char* mangel; // the line of the message that names it
};

class FalscheEinstellungBeimStart : public Einstellungspruefung,
                                    public testing::WithParamInterface<Startfall> {};

// What was seen on sites: each fault alone, read at a start in dynamic mode. The one box names
// it, the program stands in edit mode with the info line naming it, the dynamic mode's button
// changes nothing, and a vehicle driven over is no weighing. Corrected, the next start weighs the
// same vehicle.
TEST_P(FalscheEinstellungBeimStart, WirdGenanntUndDieWaageWiegtNicht) {
    const Startfall& fall = GetParam();
    const QVariant gut =
        db::wert(mdb(), QStringLiteral("SELECT [%1] FROM Einstellungen").arg(fall.spalte));
    setzen(fall.spalte, fall.wert);
    programmStarten();

    const QList<meldung::Aufzeichnung>& meldungen = meldung::aufgezeichnet();
    ASSERT_EQ(meldungen.size(), 1);
    EXPECT_EQ(meldungen[0].text, QStringLiteral("Diese Einstellungen sind ungültig:\n\n") +
                                     QString::fromUtf8(fall.mangel) +
                                     "\n\nDie Waage wiegt nicht, bis sie im Fenster "
                                     "Einstellungen berichtigt sind.");
    EXPECT_TRUE(haupt().wiege().optbearbeiten()->isChecked());
    EXPECT_TRUE(infozeile().contains(QString::fromUtf8(fall.mangel))) << infozeile().toStdString();
    QTest::mouseClick(haupt().wiege().optwiegen(), Qt::LeftButton);
    EXPECT_TRUE(haupt().wiege().optbearbeiten()->isChecked());
    EXPECT_FALSE(haupt().wiege().optwiegen()->isChecked());
    EXPECT_EQ(haupt().ablauf().wiegemodus, 0);
    fahren();
    EXPECT_EQ(wiegungen(), 0);

    // The scale's kind and port take effect at a start, as after the settings window.
    setzen(fall.spalte, gut);
    hauptFreigeben();
    programmStarten();
    EXPECT_EQ(meldungen.size(), 1) << "the corrected row is loaded without a word";
    ASSERT_TRUE(haupt().wiege().optwiegen()->isChecked());
    fahren();
    EXPECT_EQ(wiegungen(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, FalscheEinstellungBeimStart,
    testing::Values(
        Startfall{"FahrzeugendeNull", "Fahrzeugende", 0,
                  "Wartezeit nach letzter Achse (Sekunden) [Fahrzeugende]: 0, erlaubt 5 bis 100"},
        Startfall{"FahrzeugendeNegativ", "Fahrzeugende", -5,
                  "Wartezeit nach letzter Achse (Sekunden) [Fahrzeugende]: -5, erlaubt 5 bis "
                  "100"},
        Startfall{"KalfaktorNull", "Kalfaktor", 0,
                  "Kalibrierungsfaktor Software [Kalfaktor]: 0, erlaubt 0,00000001 bis "
                  "9.999.999,99999999"},
        Startfall{"AbstandNull", "Abstand", 0, "Abstand (mm) [Abstand]: 0, erlaubt 1 bis 9.999"},
        Startfall{"MittelnNull", "Mitteln", 0,
                  "Messwerte mitteln für Berechnung (Anzahl) [Mitteln]: 0, erlaubt 1 bis 100"},
        Startfall{"Waage99", "Waage", 99, "Waage/Messverstärker [Waage]: 99, erlaubt 0 bis 3"},
        Startfall{"SchwellenwertText", "Schwellenwert", QStringLiteral("zweihundert"),
                  "Schwellenwert Beginn/Ende Wiegung (kg) [Schwellenwert]: \"zweihundert\", "
                  "erlaubt 10 bis 1.000"},
        Startfall{"MittelnaNull", "Mittelna", QVariant(),
                  "Messwerte mitteln für Anzeige (Anzahl) [Mittelna]: leer, erlaubt 1 bis 100"}),
    [](const testing::TestParamInfo<Startfall>& info) { return std::string(info.param.name); });

// Every column with a rule, with each wrong kind of value, as a load after the settings window
// or a running program's reload finds it: the weighing mode it runs in ends, the info line names
// the field, and no weighing mode can be chosen until the value is good again.
TEST_F(Einstellungspruefung, JedeGeregelteSpalteSperrtDasWiegen) {
    programmStarten();
    ASSERT_TRUE(haupt().wiege().optwiegen()->isChecked());
    const QVariant werte[] = {0, -5, 1e9, QStringLiteral("abc"), QVariant()};
    for (const einstellungsregeln::Regel& r : einstellungsregeln::regeln()) {
        const QVariant gut =
            db::wert(mdb(), QStringLiteral("SELECT [%1] FROM Einstellungen").arg(r.spalte));
        for (const QVariant& wert : werte) {
            const std::string fall = (r.spalte + " = " + wert.toString()).toStdString();
            if (wert.toString() == "0" && r.min <= 0) continue; // accepted
            setzen(r.spalte, wert);
            const qsizetype vorher = meldung::aufgezeichnet().size();
            haupt().einstellungenNeuLaden();
            ASSERT_EQ(meldung::aufgezeichnet().size(), vorher + 1) << fall;
            EXPECT_TRUE(meldung::aufgezeichnet().last().text.contains("[" + r.spalte + "]: "))
                << fall;
            EXPECT_TRUE(haupt().wiege().optbearbeiten()->isChecked()) << fall;
            EXPECT_EQ(haupt().ablauf().wiegemodus, 0) << fall;
            EXPECT_TRUE(infozeile().contains("[" + r.spalte + "]: ")) << fall;
            for (QRadioButton* modus : {haupt().wiege().optwiegen(), haupt().wiege().optwiegens(),
                                        haupt().wiege().optmanuell()}) {
                QTest::mouseClick(modus, Qt::LeftButton);
                EXPECT_TRUE(haupt().wiege().optbearbeiten()->isChecked())
                    << fall << " " << modus->objectName().toStdString();
                EXPECT_EQ(haupt().ablauf().wiegemodus, 0) << fall;
            }
            setzen(r.spalte, gut);
            haupt().einstellungenNeuLaden();
            ASSERT_TRUE(einstellungsmaengel().isEmpty()) << fall;
            QTest::mouseClick(haupt().wiege().optwiegen(), Qt::LeftButton);
            ASSERT_TRUE(haupt().wiege().optwiegen()->isChecked()) << fall;
        }
    }
    fahren();
    EXPECT_EQ(wiegungen(), 1) << "the good settings weigh";
}

// The settings of a new installation, brought up to date by every step, pass every rule: a
// new site weighs from its first start.
TEST_F(Einstellungspruefung, NeueDatenbankBestehtJedeRegel) {
    const QString neu = datei("neu.mdb");
    ASSERT_TRUE(QFile::copy(datei("kelon.neu"), neu));
    QFile::setPermissions(neu, QFile::ReadOwner | QFile::WriteOwner);
    kopieAktualisieren(neu);
    for (const einstellungsregeln::Regel& r : einstellungsregeln::regeln()) {
        const QVariant wert =
            db::wert(neu, QStringLiteral("SELECT [%1] FROM Einstellungen").arg(r.spalte));
        EXPECT_TRUE(einstellungsregeln::zulaessig(r, wert))
            << r.spalte.toStdString() << " = " << wert.toString().toStdString();
    }
}

// A main database without its settings row: the start names the table, not a version, and ends
// before any device opens.
TEST_F(Einstellungspruefung, OhneEinstellungszeileEndetDerStartMitKlarerMeldung) {
    db::ausfuehren(mdb(), "DELETE FROM Einstellungen");
    db::alleSchliessen();
    int code = -1;
    try {
        Main();
    } catch (const anwendung::ProgrammEnde& ende) {
        code = ende.code;
    }
    EXPECT_EQ(code, anwendung::abbruchcode);
    ASSERT_EQ(meldung::aufgezeichnet().size(), 1);
    const QString text = meldung::aufgezeichnet()[0].text;
    EXPECT_TRUE(text.contains("die Tabelle 'Einstellungen' hat keine Zeile")) << text.toStdString();
    EXPECT_FALSE(text.contains("Datenbankversion")) << text.toStdString();
    EXPECT_EQ(wiegungen(), 0);
}

} // namespace
