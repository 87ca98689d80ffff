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
