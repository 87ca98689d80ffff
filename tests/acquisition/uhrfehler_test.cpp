// The weighing clock runs ahead of the vehicle: the records' time counter jumps ahead for one
// record or for good, one record's counter is garbled back, or the device holds its records and
// then pours them out at the line's rate before the counter's unit is known. Wherever that
// happens (on an axle, between two axles, in the wait after the last), the vehicle of 6,000 +
// 9,000 + 8,000 kg is one weighing that is closed only after it has left, never Ok with an axle
// missing; a jump of the counter is named as records missing, and a clean line files the vehicle
// Ok as before.
#include "elektronikfahrt.h"

namespace {

enum class Uhrfehler { keiner, sprungEinSatz, sprungBleibend, rueckschritt, senderGehalten };
enum class Uhrphase { aufAchse, zwischenAchsen, imFahrzeugende };

struct Uhrfall {
    Uhrfehler fehler;
    Uhrphase phase;
};

void PrintTo(const Uhrfall& f, std::ostream* aus) {
    *aus << (f.fehler == Uhrfehler::keiner           ? "clean line"
             : f.fehler == Uhrfehler::sprungEinSatz  ? "one record's counter 12 s ahead"
             : f.fehler == Uhrfehler::sprungBleibend ? "counter 12 s ahead from then on"
             : f.fehler == Uhrfehler::rueckschritt   ? "one record's counter 12 s back"
                                                     : "device holds 2.6 s, then pours out")
         << (f.phase == Uhrphase::aufAchse         ? " on axle 2"
             : f.phase == Uhrphase::zwischenAchsen ? " between axles 1 and 2"
                                                   : " in the wait after the last axle");
}

constexpr qint64 sprungMs = 12'000; // more than the wait for further axles
constexpr qint64 zaehlerbeginn = 100'000;

class UhrfehlerTest : public Elektronikfahrt, public testing::WithParamInterface<Uhrfall> {
protected:
    // The first ms on the records' grid from abMs on at which the load is on the scale (or not).
    static qint64 wechsel(const Ueberfahrt& fahrzeug, qint64 abMs, bool geladen) {
        qint64 t = abMs / satzMs * satzMs;
        while ((fahrzeug.lageNach(t / 1000.0).last >= einstellungen.schwellenwert) != geladen)
            t += satzMs;
        return t;
    }
};

} // namespace

TEST_P(UhrfehlerTest, WiegungEndetErstNachDemFahrzeug) {
    const Uhrfall& f = GetParam();
    Ueberfahrt fahrzeug;
    fahrzeug.achslasten = {6000, 9000, 8000};
    fahrzeug.achsabstaende = {3.5};
    const qint64 achse1Ende = wechsel(fahrzeug, wechsel(fahrzeug, 0, true), false);
    const qint64 achse2Beginn = wechsel(fahrzeug, achse1Ende, true);
    const qint64 achse2Ende = wechsel(fahrzeug, achse2Beginn, false);
    const qint64 achse3Ende = wechsel(fahrzeug, wechsel(fahrzeug, achse2Ende, true), false);
    // Where on the vehicle's own time the fault strikes.
    const qint64 stelle = f.phase == Uhrphase::aufAchse         ? (achse2Beginn + achse2Ende) / 2
                          : f.phase == Uhrphase::zwischenAchsen ? (achse1Ende + achse2Beginn) / 2
                                                                : achse3Ende + 1000;
    // The vehicle sets off once the counter's unit is known; the device's hold comes before
    // that, and the vehicle meets the records it pours out.
    constexpr qint64 halteAb = 300;
    constexpr qint64 halteMs = 2600;
    fahrtAb = f.fehler == Uhrfehler::senderGehalten
                  ? std::max<qint64>(0, halteAb + halteMs - stelle)
                  : 6000;
    const qint64 ab = (fahrtAb + stelle) / satzMs * satzMs;
    switch (f.fehler) {
    case Uhrfehler::keiner:
        break;
    case Uhrfehler::sprungEinSatz:
        zaehler = [ab](qint64 t) { return qint32(zaehlerbeginn + t + (t == ab ? sprungMs : 0)); };
        break;
    case Uhrfehler::sprungBleibend:
        zaehler = [ab](qint64 t) { return qint32(zaehlerbeginn + t + (t >= ab ? sprungMs : 0)); };
        break;
    case Uhrfehler::rueckschritt:
        zaehler = [ab](qint64 t) { return qint32(zaehlerbeginn + t - (t == ab ? sprungMs : 0)); };
        break;
    case Uhrfehler::senderGehalten:
        // 72 Short records a second at 57,600 baud: what was held comes at that pace.
        verzug = [](qint64 t) {
            if (t < halteAb) return qint64(0);
            const qint64 ankunft = halteAb + halteMs + (t - halteAb) * 1000 / (72 * satzMs);
            return std::max<qint64>(0, ankunft - t - satzMs);
        };
        break;
    }
    fahren(fahrzeug, fahrtAb + qint64(fahrzeug.dauer() * 1000) + sprungMs +
                         (einstellungen.fahrzeugende + 2) * 1000);
    ASSERT_EQ(ablauf->wiegungoffen, 0);

    QStringList urteile;
    const int anzahlWiegungen = anzahl(QStringLiteral("Wiegungen"));
    for (int nummer = 1; nummer <= anzahlWiegungen; ++nummer) {
        const auto spalte = [&](const char* name) {
            return wert(QStringLiteral("SELECT %1 FROM Wiegungen WHERE nummer = %2")
                            .arg(QLatin1String(name))
                            .arg(nummer));
        };
        urteile << QStringLiteral("%1 kg, %2 axles, Ok %3 %4")
                       .arg(spalte("Gesamtgewicht").toDouble())
                       .arg(anzahl(QStringLiteral("Gewichte"),
                                   QStringLiteral("Wiegung = %1").arg(spalte("Lnummer").toInt())))
                       .arg(spalte("Ok").toInt())
                       .arg(spalte("Anmerkung").toString());
    }
    const QString alle = urteile.join(QStringLiteral("; "));
    ASSERT_EQ(anzahlWiegungen, 1) << "one vehicle, one weighing, closed after it left: "
                                  << alle.toStdString();
    EXPECT_TRUE(alle.startsWith(QStringLiteral("23000 kg, 3 axles"))) << alle.toStdString();
    const bool sprung = f.fehler != Uhrfehler::keiner && f.fehler != Uhrfehler::senderGehalten;
    if (!sprung) {
        EXPECT_TRUE(alle.endsWith(QStringLiteral("Ok 1 "))) << alle.toStdString();
    } else {
        EXPECT_TRUE(alle.contains(QStringLiteral("Ok 0")) &&
                    alle.contains(QStringLiteral("Sätze fehlen")))
            << "a jump of the counter is a stretch the program did not see: " << alle.toStdString();
    }
}

namespace {
std::vector<Uhrfall> uhrfaelle() {
    std::vector<Uhrfall> faelle;
    for (Uhrfehler fehler : {Uhrfehler::keiner, Uhrfehler::sprungEinSatz, Uhrfehler::sprungBleibend,
                             Uhrfehler::rueckschritt, Uhrfehler::senderGehalten})
        for (Uhrphase phase :
             {Uhrphase::aufAchse, Uhrphase::zwischenAchsen, Uhrphase::imFahrzeugende})
            faelle.push_back({fehler, phase});
    return faelle;
}
} // namespace

INSTANTIATE_TEST_SUITE_P(Faelle, UhrfehlerTest, testing::ValuesIn(uhrfaelle()),
                         [](const testing::TestParamInfo<Uhrfall>& info) {
                             return std::to_string(info.index);
                         });
