// The electronics' time counter runs over at its own range, a power of two or not: a record that
// comes on time after a step back is the next record, never a gap; only a gap in the receipts
// holds lost records.
#include "acquisition/zeitzaehler.h"

#include <gtest/gtest.h>

namespace {

struct Zaehlerfall {
    qint64 bereich;
    double einheitMs;
};

void PrintTo(const Zaehlerfall& f, std::ostream* aus) {
    *aus << "range " << f.bereich << ", " << f.einheitMs << " ms a count";
}

class ZeitzaehlerBereichTest : public testing::TestWithParam<Zaehlerfall> {
protected:
    static constexpr qint64 satzMs = 20;
    static constexpr qint64 taktMs = 100;

    // Records every 20 ms from msVon to msBis, read five at a time at the tick after them; the
    // counter starts 3 s before its run-over. Returns the records counted as lost.
    int senden(qint64 msVon, qint64 msBis) {
        int verloren = 0;
        for (qint64 t = msVon; t < msBis; t += satzMs) {
            const qint64 zaehlung = qint64(std::llround((t + versatzMs) / GetParam().einheitMs));
            const qint64 empfangen = beginn + (t / taktMs + 1) * taktMs;
            verloren += zeit.satz(qint32(zaehlung % GetParam().bereich), empfangen);
        }
        return verloren;
    }

    Zeitzaehler zeit;
    const qint64 beginn = 8 * 3600 * 1000;
    // The counter's ms at the first record: 3 s before it runs over.
    const qint64 versatzMs = qint64(GetParam().bereich * GetParam().einheitMs) - 3000;
};

} // namespace

TEST_P(ZeitzaehlerBereichTest, UeberlaufIstKeinVerlust) {
    // Run-overs with records read on time: nothing lost, the clock runs with the records, and
    // the range is learned whatever it is.
    const qint64 bereichMs = qint64(GetParam().bereich * GetParam().einheitMs);
    const qint64 bis = std::min<qint64>(bereichMs * 2 + 6000, 200'000);
    EXPECT_EQ(senden(0, bis), 0);
    EXPECT_GE(zeit.ueberlaeufe(), 1);
    EXPECT_EQ(zeit.neustarts(), 0);
    EXPECT_NEAR(double(zeit.ms() - beginn), double(bis - satzMs + taktMs), 2 * satzMs);

    // A silence of 2 s across the next run-over: its 100 records are lost, no more.
    const qint64 naechster = ((bis + versatzMs) / bereichMs + 1) * bereichMs - versatzMs;
    senden(bis, naechster - 1000);
    EXPECT_NEAR(senden(naechster + 1000, naechster + 3000), 100, 2);
    EXPECT_EQ(zeit.neustarts(), 0);
}

INSTANTIATE_TEST_SUITE_P(Bereiche, ZeitzaehlerBereichTest,
                         testing::Values(Zaehlerfall{65'536, 0.1}, Zaehlerfall{65'536, 1},
                                         Zaehlerfall{qint64(1) << 24, 1}, Zaehlerfall{60'000, 1},
                                         Zaehlerfall{100'000, 0.1}, Zaehlerfall{100'000, 1},
                                         Zaehlerfall{1'000'000, 1}, Zaehlerfall{1'000'000, 0.1}));

// The records' clock runs ahead of the records when their counter jumps or its unit is learned
// from records that came late: the clock bound by the receipts does not, and a jump the receipts
// cannot explain counts as records lost, with or without a usual step.
namespace {

enum class Zaehlerfehler {
    keiner,
    geraetGehalten,   // the device holds 2.6 s of records, then pours them out at the line's pace
    einSatzVoraus,    // one record's counter 4 s ahead
    einSatzZurueck,   // one record's counter 4 s back, then the counter as before
    sprungVorSchritt, // the counter jumps 3 s at the fifth record, before the usual step is known
    zurueckNachLuecke // a silence of 1 s, then one record's counter 15 s back
};

struct Zaehlerlauf {
    Zaehlerfehler fehler;
    qint64 vorlaufMs; // the records' clock runs at least this far ahead of the device
    bool verlust;     // records are counted lost
};

void PrintTo(const Zaehlerlauf& f, std::ostream* aus) {
    *aus << int(f.fehler);
}

class ZeitzaehlerVorlaufTest : public testing::TestWithParam<Zaehlerlauf> {};

} // namespace

TEST_P(ZeitzaehlerVorlaufTest, GebundeneUhrLaeuftNichtVor) {
    const Zaehlerfehler fehler = GetParam().fehler;
    constexpr qint64 beginn = 8 * 3600 * 1000;
    constexpr qint64 satzMs = 20;
    constexpr qint64 bisMs = 20'000;
    const auto zaehler = [&](qint64 t) {
        qint64 z = 5000 + t;
        if (fehler == Zaehlerfehler::einSatzVoraus && t == 8000) z += 4000;
        if (fehler == Zaehlerfehler::einSatzZurueck && t == 8000) z -= 4000;
        if (fehler == Zaehlerfehler::sprungVorSchritt && t >= 100) z += 3000;
        if (fehler == Zaehlerfehler::zurueckNachLuecke && t == 9000) z -= 15000;
        return qint32(z);
    };
    // Records in order: when each reaches the port, or none for a record lost.
    std::vector<std::pair<qint64, qint64>> saetze; // reached the port, sent at
    qint64 ankunft = 0;
    for (qint64 t = 0; t < bisMs; t += satzMs) {
        if (fehler == Zaehlerfehler::zurueckNachLuecke && t >= 8000 && t < 9000) continue;
        qint64 an = t + satzMs;
        if (fehler == Zaehlerfehler::geraetGehalten && t >= 300)
            an = std::max(an, 2900 + (t - 300) * 1000 / (72 * satzMs));
        ankunft = std::max(ankunft, an);
        saetze.emplace_back(ankunft, t);
    }
    // Read as the scale tick reads them: every 100 ms what has come, at most 14 records.
    Zeitzaehler zeit;
    int verloren = 0;
    qint64 vorlauf = 0;
    qint64 vorher = 0;
    size_t naechster = 0;
    for (qint64 takt = 100; takt <= bisMs + 1000; takt += 100) {
        int gelesen = 0;
        for (; naechster < saetze.size() && saetze[naechster].first <= takt && gelesen < 14;
             ++naechster, ++gelesen) {
            const qint64 gesendet = saetze[naechster].second;
            verloren += zeit.satz(zaehler(gesendet), beginn + takt);
            ASSERT_LE(zeit.empfangMs(), beginn + takt) << "at " << gesendet << " ms";
            // The clock starts at the first receipt, 100 ms after its record was sent.
            vorlauf = std::max(vorlauf, zeit.ms() - beginn - 100 - gesendet);
        }
        const bool rueckstand = naechster < saetze.size() && saetze[naechster].first <= takt;
        if (gelesen > 0 && !rueckstand && vorher > 0) zeit.puenktlich(beginn + takt, takt - vorher);
        if (gelesen > 0) vorher = takt;
    }
    EXPECT_GE(vorlauf, GetParam().vorlaufMs);
    // The records are read on time at the end: the bound stands within a tick of them.
    EXPECT_NEAR(double(zeit.empfangMs() - beginn - 100 - saetze.back().second), 0, 100);
    EXPECT_EQ(verloren > 0, GetParam().verlust) << verloren;
}

INSTANTIATE_TEST_SUITE_P(Faelle, ZeitzaehlerVorlaufTest,
                         testing::Values(Zaehlerlauf{Zaehlerfehler::keiner, 0, false},
                                         Zaehlerlauf{Zaehlerfehler::geraetGehalten, 5000, false},
                                         Zaehlerlauf{Zaehlerfehler::einSatzVoraus, 3900, true},
                                         Zaehlerlauf{Zaehlerfehler::einSatzZurueck, 3900, true},
                                         Zaehlerlauf{Zaehlerfehler::sprungVorSchritt, 0, true},
                                         Zaehlerlauf{Zaehlerfehler::zurueckNachLuecke, 10000,
                                                     true}));

namespace {

// Long records are longer than the line carries at the device's rate: after the first ones,
// which the device had kept, it sends no more than the line's pace, every third or fourth record
// it measures. That step is the line's, no loss; a record lost on top of it still is one.
TEST(ZeitzaehlerLinieTest, LangeSaetzeImTaktDerLeitungSindKeinVerlust) {
    constexpr double linienabstandMs = 368 * 1000.0 / 5760; // 57,600 baud
    for (const double linie : {linienabstandMs, 0.0}) {
        SCOPED_TRACE(linie);
        Zeitzaehler zeit;
        const qint64 beginn = 8 * 3600 * 1000;
        qint64 t = 0;
        const auto satz = [&](qint64 schritt) {
            t += schritt;
            // Read at the tick after it reached the port, up to a second late.
            return zeit.satz(qint32(t), beginn + (t + std::min<qint64>(t / 20, 1000)) / 100 * 100);
        };
        int verloren = 0;
        for (int i = 0; i < 150; ++i)
            verloren += satz(20);
        ASSERT_EQ(verloren, 0);
        zeit.satzlaenge(368, linie);
        for (int i = 0; i < 15; ++i)
            verloren += satz(20);
        for (int i = 0; i < 300; ++i)
            verloren += satz(i % 5 == 0 ? 80 : 60);
        EXPECT_EQ(verloren > 0, linie == 0);
        if (linie == 0) continue;
        EXPECT_GE(satz(200), 1);
    }
}

} // namespace

// A stretch of 1.2 s without records across the counter's run-over, or a device restarted for
// 1.2 s whose counter begins again at 0: the records of the stretch are lost (60 at 50 a second),
// no more; a restart is named one and a silence is not; and the clock goes on with the device's,
// with the range learned before (by a run-over read on time) or not, a power of two or not.
namespace {

struct Rueckschrittfall {
    qint64 bereich;
    double einheitMs;
    bool neustart;
    bool bereichGelernt;      // a run-over read on time came before
    qint64 zaehlerVorher = 0; // a restart's: the count as the stretch begins
};

void PrintTo(const Rueckschrittfall& f, std::ostream* aus) {
    *aus << (f.neustart ? "restart" : "silence") << ", range " << f.bereich << ", " << f.einheitMs
         << " ms a count" << (f.bereichGelernt ? ", range learned" : "");
}

class ZeitzaehlerRueckschrittTest : public testing::TestWithParam<Rueckschrittfall> {};

} // namespace

TEST_P(ZeitzaehlerRueckschrittTest, VerlustUndUhrWieBeimGeraet) {
    const Rueckschrittfall& f = GetParam();
    constexpr qint64 beginn = 8 * 3600 * 1000;
    constexpr qint64 satzMs = 20;
    const qint64 bereichMs = qint64(double(f.bereich) * f.einheitMs);
    // A silence is centred on the counter's first run-over from 0, or its second where the range
    // is learned first; a restart lies 20 s after the first record, or a range later, with the
    // counter at the count given as it begins.
    const int ueberlaeufeVorher = f.bereichGelernt ? 1 : 0;
    const qint64 stilleAb = f.neustart ? ueberlaeufeVorher * bereichMs + 20'000
                                       : (ueberlaeufeVorher + 1) * bereichMs - 600;
    const qint64 stilleBis = stilleAb + 1200;
    const qint64 versatz =
        f.neustart ? qint64(double(f.zaehlerVorher) * f.einheitMs) - stilleAb + 3 * bereichMs : 0;
    const auto zaehler = [&](qint64 t) {
        if (f.neustart && t >= stilleBis)
            return qint32(std::llround((t - stilleBis) / f.einheitMs));
        return qint32(qint64(std::llround((t + versatz) / f.einheitMs)) % f.bereich);
    };
    Zeitzaehler zeit;
    int verloren = 0;
    qint64 letzter = 0;
    for (qint64 takt = 100; takt <= stilleBis + 3000; takt += 100) {
        bool gelesen = false;
        for (qint64 t = takt - 100; t < takt; t += satzMs) {
            if (t >= stilleAb && t < stilleBis) continue;
            verloren += zeit.satz(zaehler(t), beginn + takt);
            letzter = t;
            gelesen = true;
        }
        if (gelesen) zeit.puenktlich(beginn + takt, 100);
    }
    // A restart's records are counted by the receipts: to a tick's five.
    EXPECT_NEAR(verloren, 60, f.neustart ? 6 : 3);
    EXPECT_EQ(zeit.neustarts(), f.neustart ? 1 : 0);
    // The clock started at the first receipt, 100 ms after its record was sent.
    EXPECT_NEAR(double(zeit.ms() - beginn), double(letzter + 100), 120);
}

INSTANTIATE_TEST_SUITE_P(Faelle, ZeitzaehlerRueckschrittTest,
                         testing::Values(Rueckschrittfall{60'000, 1, false, false},
                                         Rueckschrittfall{60'000, 1, false, true},
                                         Rueckschrittfall{100'000, 1, false, false},
                                         Rueckschrittfall{100'000, 0.1, false, false},
                                         Rueckschrittfall{65'536, 1, false, false},
                                         Rueckschrittfall{65'536, 0.1, false, true},
                                         Rueckschrittfall{1'000'000, 1, false, false},
                                         Rueckschrittfall{qint64(1) << 24, 1, true, false, 35'000},
                                         Rueckschrittfall{65'536, 1, true, true, 30'000},
                                         Rueckschrittfall{65'536, 1, true, false, 53'000},
                                         Rueckschrittfall{60'000, 1, true, false, 20'000}));
