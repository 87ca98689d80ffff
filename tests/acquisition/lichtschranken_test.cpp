/*
 * Checks the path of the two light barriers' states from the raw record to the display and the
 * alarm. Status byte or digit is decoded into a pair of states, 0 free and 1 interrupted, and an
 * error digit may then turn a state into 2. The panel colour and the alarm counter work on single
 * states, while the debounce takes the pair of each record and hands over the held pair when
 * asked. The decoders write through references and leave them alone when the input says nothing.
 */
#include "acquisition/farben.h"
#include "acquisition/lichtschranken.h"

#include <gtest/gtest.h>
#include <vector>

namespace {
// The decoders in these tables write only 0, 1 or 2, so a 7 that survives the call proves that the
// reference was not touched.
struct Zustaende {
    short l1 = 7;
    short l2 = 7; // "unchanged" shows as 7
    bool operator==(const Zustaende&) const = default;
};
} // namespace

TEST(LichtschrankenTest, StatusbyteDesVerstaerkers) {
    struct Fall {
        unsigned char status;
        Zustaende normal, getauscht;
    };
    // Bit 0 is barrier 2 and bit 1 is barrier 1, so status 1 gives {0, 1}, and {1, 0} when
    // swapped. Status 5 changes neither state, although its bit 0 is set.
    for (const Fall& f : {Fall{0, {0, 0}, {0, 0}}, Fall{1, {0, 1}, {1, 0}}, Fall{2, {1, 0}, {0, 1}},
                          Fall{3, {1, 1}, {1, 1}}, Fall{5, {7, 7}, {7, 7}}}) {
        Zustaende n, g;
        lichtschrankenAusStatusbyte(f.status, false, n.l1, n.l2);
        lichtschrankenAusStatusbyte(f.status, true, g.l1, g.l2);
        EXPECT_EQ(n, f.normal) << int(f.status);
        EXPECT_EQ(g, f.getauscht) << int(f.status);
    }
}

TEST(LichtschrankenTest, ZiffernDerElektronik) {
    struct Fall {
        char ziffer;
        Zustaende normal, getauscht;
    };
    // The digits number the barriers the other way round from the status byte: '1' is barrier 1
    // and '2' is barrier 2. 'A' reads as both free, while '4' and '9' leave the states as they
    // were.
    for (const Fall& f :
         {Fall{'0', {0, 0}, {0, 0}}, Fall{'A', {0, 0}, {0, 0}}, Fall{'1', {1, 0}, {0, 1}},
          Fall{'2', {0, 1}, {1, 0}}, Fall{'3', {1, 1}, {1, 1}}, Fall{'4', {7, 7}, {7, 7}},
          Fall{'9', {7, 7}, {7, 7}}}) {
        Zustaende n, g;
        lichtschrankenAusZiffer(f.ziffer, false, n.l1, n.l2);
        lichtschrankenAusZiffer(f.ziffer, true, g.l1, g.l2);
        EXPECT_EQ(n, f.normal) << f.ziffer;
        EXPECT_EQ(g, f.getauscht) << f.ziffer;
    }
}

TEST(LichtschrankenTest, FehlerzifferSetztZwei) {
    struct Fall {
        char ziffer;
        Zustaende normal, getauscht;
    };
    // Both pairs start as {1, 0}, so the table shows what is kept as well as what is set. From '0'
    // to '7' only the lower two bits count: '5' acts like '1' and turns {1, 0} into {2, 0}, or {1,
    // 2} when swapped. '8' and 'F' change nothing.
    for (const Fall& f :
         {Fall{'0', {1, 0}, {1, 0}}, Fall{'1', {2, 0}, {1, 2}}, Fall{'2', {1, 2}, {2, 0}},
          Fall{'3', {2, 2}, {2, 2}}, Fall{'4', {1, 0}, {1, 0}}, Fall{'5', {2, 0}, {1, 2}},
          Fall{'6', {1, 2}, {2, 0}}, Fall{'7', {2, 2}, {2, 2}}, Fall{'8', {1, 0}, {1, 0}},
          Fall{'F', {1, 0}, {1, 0}}}) {
        Zustaende n{1, 0}, g{1, 0};
        lichtschrankenfehlerAnwenden(f.ziffer, false, n.l1, n.l2);
        lichtschrankenfehlerAnwenden(f.ziffer, true, g.l1, g.l2);
        EXPECT_EQ(n, f.normal) << f.ziffer;
        EXPECT_EQ(g, f.getauscht) << f.ziffer;
    }
}

TEST(LichtschrankenTest, ZustaendeLaufenVonSatzZuSatzInEinemTick) {
    // Digit 1 with error digit 0, then digit 7: the second record keeps barrier 1.
    short l1 = 0, l2 = 0;
    lichtschrankenAusZiffer('1', false, l1, l2);
    lichtschrankenfehlerAnwenden('0', false, l1, l2);
    // As a state digit '7' is unknown and writes nothing, whereas the error digit '7' marks both
    // barriers.
    lichtschrankenAusZiffer('7', false, l1, l2);
    EXPECT_EQ(l1, 1);
    EXPECT_EQ(l2, 0);
}

TEST(LichtschrankenTest, PanelfarbeHaeltAlarmrot) {
    // The second argument is the panel's present colour. An interrupted barrier takes the given
    // blue unless the panel is already red; an error (grey) or a free barrier (white) replaces the
    // red.
    EXPECT_EQ(lichtschrankenfarbe(1, farbe::weiss, farbe::hellblau), farbe::hellblau);
    EXPECT_EQ(lichtschrankenfarbe(1, farbe::rot, farbe::hellblau), farbe::rot);
    EXPECT_EQ(lichtschrankenfarbe(1, farbe::weiss, farbe::dunkelblau), farbe::dunkelblau);
    EXPECT_EQ(lichtschrankenfarbe(2, farbe::rot, farbe::hellblau), farbe::grau);
    EXPECT_EQ(lichtschrankenfarbe(0, farbe::rot, farbe::hellblau), farbe::weiss);
}

TEST(LichtschrankenTest, AlarmNachGrenzeUndNurImGewichtsfenster) {
    short unterbrechung = 0, alarm = 0;
    // Counter and alarm flag are captured by reference and live on between the calls, so each
    // block below continues from the state the one before it left.
    const auto werte = [&](int anzahl, short status, double gewicht,
                           int grenze = elektronikAlarmgrenze) {
        int alarme = 0;
        for (int i = 0; i < anzahl; ++i)
            alarme += lichtschrankenalarm(status, gewicht, 200, grenze, unterbrechung, alarm);
        return alarme;
    };
    EXPECT_EQ(werte(1500, 1, 3), 0);
    EXPECT_EQ(alarm, 0);
    EXPECT_EQ(werte(1, 1, 3), 1) << "the 1501st value";
    EXPECT_EQ(alarm, 1);
    EXPECT_EQ(unterbrechung, 0);
    // The alarm restarted the count at 0 but left the flag at 1, so a lasting interruption raises
    // it again.
    EXPECT_EQ(werte(1501, 1, 3), 1) << "repeats after each further 1501";

    EXPECT_EQ(werte(10, 1, 3), 0);
    EXPECT_EQ(werte(5, 0, 0), 0) << "a weight of 0 counts nothing";
    EXPECT_EQ(werte(5, 0, 200), 0) << "nor one at the threshold";
    EXPECT_EQ(unterbrechung, 10);
    EXPECT_EQ(alarm, 1);
    EXPECT_EQ(werte(1, 0, -5), 0) << "a free barrier in the window clears both";
    EXPECT_EQ(unterbrechung, 0);
    EXPECT_EQ(alarm, 0);

    // The amplifier has its own, lower limit: 500 values pass and the 501st raises the alarm.
    EXPECT_EQ(werte(500, 1, 3, verstaerkerAlarmgrenze), 0);
    EXPECT_EQ(werte(1, 1, 3, verstaerkerAlarmgrenze), 1);
}

// Each step hands over the states of one record; a state counts once two records in a row carry
// it.
TEST(LichtschrankenTest, ZustandGiltErstNachZweiSaetzen) {
    struct Fall {
        const char* name;
        std::vector<Zustaende> ein, aus;
    };
    // The output lags by one record: in the axle, barrier 1 is interrupted in the second record
    // and reported with the third.
    const Fall faelle[] = {
        {"an axle",
         {{0, 0}, {1, 0}, {1, 0}, {1, 1}, {1, 1}, {0, 1}, {0, 1}, {0, 0}, {0, 0}},
         {{0, 0}, {0, 0}, {1, 0}, {1, 0}, {1, 1}, {1, 1}, {0, 1}, {0, 1}, {0, 0}}},
        {"a flicker to free inside an axle",
         {{1, 0}, {1, 0}, {0, 0}, {1, 0}, {1, 0}},
         {{0, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 0}}},
        {"a flicker to interrupted",
         {{0, 0}, {0, 1}, {0, 0}, {0, 0}},
         {{0, 0}, {0, 0}, {0, 0}, {0, 0}}},
        {"alternating never changes",
         {{1, 1}, {0, 0}, {1, 1}, {0, 0}, {1, 1}},
         {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}},
        {"an error state is no interruption", {{2, 0}, {2, 0}}, {{0, 0}, {0, 0}}},
    };
    for (const Fall& f : faelle) {
        // A new object holds both barriers free, so a first record of {1, 0} still comes out as
        // {0, 0}.
        Lichtschrankenhaltung haltung;
        std::vector<Zustaende> aus;
        for (Zustaende z : f.ein) {
            haltung.satz(z.l1, z.l2);
            haltung.uebergeben(z.l1, z.l2);
            aus.push_back(z);
        }
        EXPECT_EQ(aus, f.aus) << f.name;
    }
}

// Averaged values span several records: the debounce runs on the records, and a value carries
// every interruption held within it, two barriers one after the other in their order.
TEST(LichtschrankenTest, GemittelteWerteVerlierenKeineUnterbrechung) {
    struct Zustaende {
        short l1, l2;
        bool operator==(const Zustaende&) const = default;
    };
    using Wert = std::vector<Zustaende>; // the records of one stage-1 value
    struct Fall {
        const char* name;
        std::vector<Wert> ein;
        std::vector<Zustaende> aus;
    };
    // A wheel that has come and gone before the value ends must still show in it. When barrier 2
    // follows barrier 1 within one value, {1, 0} goes out first and {0, 1} with the next value,
    // even though that value's own records are free; merging them into {1, 1} would lose the
    // direction.
    const Fall faelle[] = {
        {"a wheel within one value", {{{0, 0}, {1, 0}, {1, 0}, {0, 0}, {0, 0}}}, {{1, 0}}},
        {"a flicker within one value", {{{0, 0}, {1, 0}, {0, 0}, {0, 0}}}, {{0, 0}}},
        {"barrier 2 after barrier 1 waits for the next value",
         {{{1, 0}, {1, 0}, {0, 0}, {0, 1}, {0, 1}}, {{0, 0}, {0, 0}}, {{0, 0}, {0, 0}}},
         {{1, 0}, {0, 1}, {0, 0}}},
        {"from the right in the same way",
         {{{0, 1}, {0, 1}, {0, 0}, {1, 0}, {1, 0}}, {{0, 0}, {0, 0}}},
         {{0, 1}, {1, 0}}},
        {"both held at once", {{{1, 0}, {1, 1}, {1, 1}, {0, 1}}}, {{1, 1}}},
        {"an interruption across two values",
         {{{0, 0}, {1, 0}, {1, 0}}, {{1, 0}, {0, 0}}},
         {{1, 0}, {1, 0}}},
    };
    for (const Fall& f : faelle) {
        Lichtschrankenhaltung haltung;
        std::vector<Zustaende> aus;
        for (const Wert& wert : f.ein) {
            // All records of a value go in before the one handover, which also moves a waiting
            // interruption on, so calling it more than once per value would shift the sequence.
            for (const Zustaende z : wert)
                haltung.satz(z.l1, z.l2);
            Zustaende z{};
            haltung.uebergeben(z.l1, z.l2);
            aus.push_back(z);
        }
        EXPECT_EQ(aus, f.aus) << f.name;
    }
}
