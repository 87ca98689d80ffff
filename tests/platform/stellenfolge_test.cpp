#include "platform/stellenfolge.h"

#include <QVector>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// Every index and position of the sequence against the plain list of positions: at() for each
// index and past both ends, indexOf() for each position and for those between and around them.
void gleich(const Stellenfolge& folge, const QVector<int>& erwartet) {
    ASSERT_EQ(folge.size(), erwartet.size());
    EXPECT_EQ(folge.at(-1), -1);
    EXPECT_EQ(folge.at(erwartet.size()), -1);
    for (qsizetype i = 0; i < erwartet.size(); ++i) {
        EXPECT_EQ(folge.at(i), erwartet.at(i)) << i;
        EXPECT_EQ(folge.indexOf(erwartet.at(i)), i) << erwartet.at(i);
    }
    const int bis =
        erwartet.isEmpty() ? 5 : *std::max_element(erwartet.cbegin(), erwartet.cend()) + 3;
    for (int p = -2; p < bis; ++p) {
        if (!erwartet.contains(p)) {
            EXPECT_EQ(folge.indexOf(p), -1) << p;
        }
    }
}

} // namespace

// Runs of places as a grid keeps its rows: joined runs and single places, and a place dropped at
// a run's start, end and middle, a run of one, the first and the last, and one outside.
TEST(StellenfolgeTest, HaeltDieStellenInLaeufen) {
    Stellenfolge folge = Stellenfolge::lauf(0, 10);
    folge.append(10);
    folge.append(Stellenfolge::lauf(11, 4));
    EXPECT_EQ(folge.laeufe(), 1) << "places that follow on join the run";
    folge.append(20);
    folge.append(Stellenfolge::lauf(30, 5));
    folge.append(Stellenfolge::lauf(40, 0));
    QVector<int> erwartet;
    for (int p = 0; p < 15; ++p)
        erwartet << p;
    erwartet << 20 << 30 << 31 << 32 << 33 << 34;
    EXPECT_EQ(folge.laeufe(), 3);
    gleich(folge, erwartet);

    for (const qsizetype index :
         {qsizetype(5), qsizetype(0), qsizetype(12), qsizetype(12), qsizetype(17), qsizetype(-1),
          qsizetype(40), qsizetype(14), qsizetype(0)}) {
        SCOPED_TRACE(index);
        folge.removeAt(index);
        if (index >= 0 && index < erwartet.size()) erwartet.remove(index);
        gleich(folge, erwartet);
    }
    while (!erwartet.isEmpty()) {
        folge.removeAt(erwartet.size() - 1);
        erwartet.removeLast();
        gleich(folge, erwartet);
    }
    EXPECT_TRUE(folge.isEmpty());
    EXPECT_EQ(folge.laeufe(), 0);
}

// Places of rows another writer added (beyond the query's own) join among the others where the
// order puts them: before the first, inside a run, between two runs and at the end, and are found
// and dropped like the rest; places joined behind them are found too.
TEST(StellenfolgeTest, EingeschobeneStellenStehenWoSieEingefuegtWurden) {
    Stellenfolge folge = Stellenfolge::lauf(0, 6);
    folge.append(Stellenfolge::lauf(10, 3));
    QVector<int> erwartet{0, 1, 2, 3, 4, 5, 10, 11, 12};
    const struct {
        qsizetype index;
        int position;
    } einschuebe[] = {{3, 500}, {0, 501}, {8, 502}, {11, 503}, {4, 504}, {99, 505}};
    for (const auto& e : einschuebe) {
        SCOPED_TRACE(e.position);
        folge.insert(e.index, e.position);
        erwartet.insert(std::min(e.index, erwartet.size()), e.position);
        gleich(folge, erwartet);
    }
    folge.append(Stellenfolge::lauf(20, 2));
    erwartet << 20 << 21;
    gleich(folge, erwartet);
    for (const qsizetype index : {qsizetype(0), qsizetype(3), qsizetype(5), qsizetype(9)}) {
        SCOPED_TRACE(index);
        folge.removeAt(index);
        erwartet.remove(index);
        gleich(folge, erwartet);
    }
}

// The first places split off, as a grid takes a share of the rows on the way: none, within the
// first run, at a run's end, across runs, past a place out of the rising order, and more than
// there are. Both parts keep their places in order.
TEST(StellenfolgeTest, AbgetrennteStellenSindDieErsten) {
    const QVector<int> alle{0, 1, 2, 3, 4, 10, 11, 12, 500, 20, 21};
    const auto folge = [&] {
        Stellenfolge f = Stellenfolge::lauf(0, 5);
        f.append(Stellenfolge::lauf(10, 3));
        f.append(500);
        f.append(Stellenfolge::lauf(20, 2));
        return f;
    };
    for (const qsizetype anzahl : {0, 3, 5, 7, 9, 10, 11, 20}) {
        SCOPED_TRACE(anzahl);
        Stellenfolge rest = folge();
        const Stellenfolge vorne = rest.abtrennen(anzahl);
        const qsizetype n = std::min<qsizetype>(anzahl, alle.size());
        gleich(vorne, alle.mid(0, n));
        gleich(rest, alle.mid(n));
        rest.append(99);
        EXPECT_EQ(rest.at(rest.size() - 1), 99);
    }
}
