// The line to the weighbridge electronics falls silent or garbles its records for a while as a
// vehicle of 6,000 + 9,000 + 8,000 kg drives over: on an axle, between two axles, or in the
// wait after the last one. Every weighing filed is whole and right, or not Ok with the cause as
// its remark, on the screen and in the event log; never a wrong total marked Ok.
#include "elektronikfahrt.h"

namespace satzverlust_test {

namespace {

// The phase fixes only where the disturbance starts; a long one can run on past it into later
// parts of the pass.
enum class Phase { aufAchse, zwischenAchsen, nachLetzterAchse };
enum class Stoerung { stille, beschaedigt };

// Filled by position in verlustfaelle, so the order of the fields matters.
struct Verlustfall {
    Stoerung stoerung;
    Phase phase;
    qint64 dauerMs;
};

// GoogleTest finds this by the argument's type and prints it with the case; the test names are
// bare indices, so only this says in words what a case does.
void PrintTo(const Verlustfall& f, std::ostream* aus) {
    *aus << (f.stoerung == Stoerung::stille ? "silent" : "damaged") << " for " << f.dauerMs
         << " ms "
         << (f.phase == Phase::aufAchse         ? "on an axle"
             : f.phase == Phase::zwischenAchsen ? "between axles"
                                                : "after the last axle");
}

class SatzverlustTest : public Elektronikfahrt, public testing::WithParamInterface<Verlustfall> {
protected:
    // The middle of the first stretch from abMs on, on the records' grid, in which the predicate
    // holds.
    static qint64 mitte(const Ueberfahrt& fahrzeug, qint64 abMs,
                        const std::function<bool(double last)>& gilt) {
        // Neither loop has a bound: the predicate must come to hold after abMs and later cease, or
        // the search never ends. If it already holds at abMs, the stretch is counted from there.
        qint64 beginn = abMs;
        while (!gilt(fahrzeug.lageNach(beginn / 1000.0).last))
            beginn += satzMs;
        qint64 ende = beginn;
        while (gilt(fahrzeug.lageNach(ende / 1000.0).last))
            ende += satzMs;
        // The end is the first record outside the stretch. Dividing and multiplying in integers
        // rounds down to a record time: with 20 ms records, 1000 to 1500 gives 1250, then 1240.
        return (beginn + ende) / 2 / satzMs * satzMs;
    }
};

} // namespace

TEST_P(SatzverlustTest, WiegungIstGanzOderNichtOkMitGrund) {
    const Verlustfall& f = GetParam();
    Ueberfahrt fahrzeug;
    fahrzeug.achslasten = {6000, 9000, 8000};
    fahrzeug.achsabstaende = {3.5, 1.5};
    const double schwelle = einstellungen.schwellenwert;
    const auto geladen = [&](double last) { return last >= schwelle; };
    const auto leer = [&](double last) { return last < schwelle; };
    // Each search starts from the previous result. Starting the second axle's search at 0 again
    // would find the front axle.
    const qint64 achse1 = mitte(fahrzeug, 0, geladen);
    const qint64 luecke = mitte(fahrzeug, achse1, leer);
    const qint64 achse2 = mitte(fahrzeug, luecke, geladen);
    // The disturbance begins at the middle of the second axle or of the gap before it, or one
    // second before the pass ends.
    const qint64 ab = f.phase == Phase::aufAchse         ? achse2
                      : f.phase == Phase::zwischenAchsen ? luecke
                                                         : qint64(fahrzeug.dauer() * 1000) - 1000;
    // Called for the records during fahren, with locals held by reference, so the drive has to
    // happen within this test body. The window excludes its end: 500 ms at 20 ms a record hits 25
    // records.
    leitung = [&](qint64 t, QByteArray satz) {
        if (t < ab || t >= ab + f.dauerMs) return satz;
        if (f.stoerung == Stoerung::stille) return QByteArray();
        // Flipping a bit always changes the byte and keeps the record's length, so the record
        // still arrives but with wrong content.
        satz[8] = char(satz[8] ^ 0x40);
        return satz;
    };
    // The fault's length is added because a disturbance can delay the end of the weighing by as
    // much; the 2 s are margin beyond the wait for further axles.
    fahren(fahrzeug,
           qint64(fahrzeug.dauer() * 1000) + f.dauerMs + (einstellungen.fahrzeugende + 2) * 1000);
    // A weighing still open would escape the checks below.
    ASSERT_EQ(ablauf->wiegungoffen, 0);

    const int anzahlWiegungen = anzahl(QStringLiteral("Wiegungen"));
    ASSERT_GE(anzahlWiegungen, 1) << "the vehicle is filed";
    QStringList urteile;
    for (int nummer = 1; nummer <= anzahlWiegungen; ++nummer) {
        const auto spalte = [&](const char* name) {
            return wert(QStringLiteral("SELECT %1 FROM Wiegungen WHERE nummer = %2")
                            .arg(QLatin1String(name))
                            .arg(nummer));
        };
        const int ok = spalte("Ok").toInt();
        const double gesamt = spalte("Gesamtgewicht").toDouble();
        const QString anmerkung = spalte("Anmerkung").toString();
        // Axle rows refer to the weighing's Lnummer, not to the nummer the loop counts by.
        const int achsen = anzahl(QStringLiteral("Gewichte"),
                                  QStringLiteral("Wiegung = %1").arg(spalte("Lnummer").toInt()));
        urteile << QStringLiteral("%1 kg, %2 axles, Ok %3").arg(gesamt).arg(achsen).arg(ok);
        if (ok == 1) {
            // The tolerance is 1 %: losing even the lightest axle would leave 17,000 kg, far
            // outside it.
            EXPECT_NEAR(gesamt, 23000, 230) << "a total marked Ok is right";
            EXPECT_EQ(achsen, 3);
            EXPECT_TRUE(anmerkung.isEmpty());
            continue;
        }
        EXPECT_TRUE(anmerkung.contains(QStringLiteral("unterbrochen")) &&
                    anmerkung.contains(QStringLiteral("Sätze fehlen")))
            << anmerkung.toStdString();
        // The list is searched for a whole entry, so the log line must be the remark and nothing
        // else.
        EXPECT_TRUE(protokoll().contains(anmerkung)) << "the event log gives the cause";
        EXPECT_TRUE(anzeige.infos.contains(u' ' + anmerkung)) << "the screen gives the cause";
    }
    // Recorded for passing cases too, so the test report shows how each disturbance was judged.
    RecordProperty("Wiegungen", urteile.join(QStringLiteral("; ")).toStdString());
}

namespace {
// The duration varies fastest, then the phase: 2 x 3 x 4 = 24 cases.
std::vector<Verlustfall> verlustfaelle() {
    std::vector<Verlustfall> faelle;
    for (Stoerung stoerung : {Stoerung::stille, Stoerung::beschaedigt})
        for (Phase phase : {Phase::aufAchse, Phase::zwischenAchsen, Phase::nachLetzterAchse})
            for (qint64 dauer : {500, 2000, 5000, 8000})
                faelle.push_back({stoerung, phase, dauer});
    return faelle;
}
} // namespace

INSTANTIATE_TEST_SUITE_P(Faelle, SatzverlustTest, testing::ValuesIn(verlustfaelle()),
                         [](const testing::TestParamInfo<Verlustfall>& info) {
                             // The index follows the nesting in verlustfaelle: 17 = 12 + 4 + 1 is
                             // damaged, between axles, 2000 ms. Inserting a value there renumbers
                             // the cases after it.
                             return std::to_string(info.index);
                         });

} // namespace satzverlust_test
