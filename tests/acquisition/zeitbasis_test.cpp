// The time of the weighing is the electronics' own: records read late after the window was held,
// a backlog read at twice the line's rate, or records and ticks that jitter leave the stored
// times, the speeds and where one vehicle ends exactly as records read evenly do.
#include "elektronikfahrt.h"

#include <random>

namespace {

class ZeitbasisTest : public Elektronikfahrt {
protected:
    void SetUp() override {
        Elektronikfahrt::SetUp();
        einstellungen.mitteln = 1;
        einstellungen.mittelna = 1;
    }
};

enum class Lieferung { gleichmaessig, angehalten, zurueckgehalten, zitternd };

void PrintTo(Lieferung l, std::ostream* aus) {
    *aus << (l == Lieferung::gleichmaessig      ? "even"
             : l == Lieferung::angehalten       ? "window held 6 s, then read at twice the rate"
             : l == Lieferung::zurueckgehalten ? "line held 6 s, then delivered at twice the rate"
                                                : "jitter");
}

class LieferungTest : public ZeitbasisTest, public testing::WithParamInterface<Lieferung> {};

} // namespace

// Two vehicles of two axles, the second 16 m behind the first: at walking pace more than the
// wait for further axles. Every record on the scale is a point, and its time is the time the
// electronics sent it, counted from the first record: the clock starts when that is read, a tick
// (100 ms) after it was sent.
TEST_P(LieferungTest, GleicheZeitenGeschwindigkeitenUndTrennung) {
    std::mt19937 zufall(40);
    switch (GetParam()) {
    case Lieferung::gleichmaessig:
        break;
    case Lieferung::angehalten:
        // The window is held for 6 s on the first vehicle's second axle and again in the wait
        // after it; each time the backlog is read at twice the line's rate.
        naechsterTakt = [](qint64 t) { return t == 4000 || t == 12000 ? t + 6000 : t + 100; };
        break;
    case Lieferung::zurueckgehalten:
        // The line holds back what is sent from 6 s on for 6 s, then delivers it at twice the
        // rate until it has caught up; every tick reads all that has come.
        verzug = [](qint64 t) {
            return t < 6000 || t >= 18000 ? 0 : 12000 + (t - 6000) / 2 - t - satzMs;
        };
        break;
    case Lieferung::zitternd:
        verzug = [&](qint64 t) { return t < 100 ? 0 : qint64(zufall() % 50); };
        naechsterTakt = [&](qint64 t) { return t < 100 ? 100 : t + 60 + qint64(zufall() % 80); };
        break;
    }
    const qint64 beginn = uhr::jetzt().time().msecsSinceStartOfDay() + 100;
    Ueberfahrt fahrzeuge;
    fahrzeuge.achslasten = {6000, 8000, 7000, 9000};
    fahrzeuge.achsabstaende = {3.5, 16, 3.5};
    fahren(fahrzeuge);

    QStringList erwartet;
    for (qint64 t = 0; t < ms; t += satzMs)
        if (fahrzeuge.lageNach(t / 1000.0).last >= einstellungen.schwellenwert)
            erwartet << QString::number(beginn + t);
    EXPECT_EQ(wert(QStringLiteral("SELECT group_concat(zeit, ' ') FROM "
                                  "(SELECT zeit FROM Messwerte ORDER BY Lnummer)"))
                  .toString(),
              erwartet.join(u' '));
    EXPECT_EQ(wert(QStringLiteral("SELECT group_concat(n, ' ') FROM (SELECT count(*) AS n "
                                  "FROM Gewichte GROUP BY Wiegung ORDER BY Wiegung)"))
                  .toString(),
              QStringLiteral("2 2"))
        << "two vehicles, two weighings";
    EXPECT_EQ(wert(QStringLiteral("SELECT count(*) FROM Gewichte WHERE "
                                  "abs(Geschwindigkeit - 5) > 0.3"))
                  .toInt(),
              0)
        << wert(QStringLiteral("SELECT group_concat(Geschwindigkeit, ' ') FROM Gewichte"))
               .toString()
               .toStdString();
    EXPECT_DOUBLE_EQ(elektronikempfang.zeit.einheitMs(), 1);
}

INSTANTIATE_TEST_SUITE_P(Faelle, LieferungTest,
                         testing::Values(Lieferung::gleichmaessig, Lieferung::angehalten,
                                         Lieferung::zurueckgehalten, Lieferung::zitternd));

// A stand-in for the line: 50 records a second, the counter 20 ms on each; every axle
// interrupts barrier 1 for 0.6 s, both for 1.6 s, then barrier 2 for 0.6 s. Barriers 600 mm
// apart crossed in 0.6 s are 3.6 km/h. A new database's distance of 960 mm gives 1.6 times that:
// the setting must be the distance of the barriers at the scale.
TEST_F(ZeitbasisTest, UeberfahrtDesStellvertreters) {
    for (const auto& [abstand, kmh] : {std::pair{600, 3.6}, std::pair{960, 5.76}}) {
        SCOPED_TRACE(abstand);
        einstellungen.abstand = short(abstand);
        db::ausfuehren(mdb(), QStringLiteral("DELETE FROM Gewichte"));
        QByteArray tick;
        const auto senden = [&](double kg, char ziffer, int saetze) {
            const qint32 roh = qRound(kg / 4 * Elektroniksimulator::rohProKg);
            for (int i = 0; i < saetze; ++i) {
                tick += Elektroniksimulator::kurzsatz({roh, roh, roh, roh}, zaehler(ms), ziffer);
                ms += satzMs;
                if (ms % 100 != 0) continue;
                uhr::vorstellen(100);
                erfassung->elektronikVerarbeiten(std::exchange(tick, {}));
                ablauf->nachDemTakt();
            }
        };
        senden(0, '0', 150);
        for (int achse = 0; achse < 3; ++achse) {
            senden(6000, '1', 30);
            senden(6000, '3', 80);
            senden(6000, '2', 30);
            senden(0, '0', 50);
        }
        senden(0, '0', 600);
        EXPECT_EQ(wert(QStringLiteral("SELECT group_concat(Geschwindigkeit, ' ') FROM Gewichte"))
                      .toString(),
                  QStringLiteral("%1 %1 %1").arg(kmh));
    }
}
