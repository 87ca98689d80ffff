#include "datenbankfixture.h"
#include "platform/dateipruefung.h"
#include "platform/hintergrundabfrage.h"
#include "platform/uhr.h"
#include "platform/weckruf.h"

#include <QCoreApplication>
#include <QTest>
#include <QThread>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

namespace {

// What a thread makes for the window's thread: the sums of 1 to i, written one by one into plain
// memory (no counted reference whose atomic count would order the reads by itself), so that a
// handover that does not order the thread's writes before the window's reads has much to miss.
using Summen = std::vector<qint64>;
Summen summen() {
    Summen s(1000);
    qint64 summe = 0;
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = summe += qint64(i) + 1;
    return s;
}
// Read on the window's thread: the last sum, if each before it is whole.
QString gelesen(const Summen& s) {
    for (size_t i = 0; i < s.size(); ++i)
        if (s[i] != qint64(i + 1) * qint64(i + 2) / 2) return QStringLiteral("sum %1 torn").arg(i);
    return s.empty() ? QString() : QString::number(s.back());
}
const QString summe = QStringLiteral("500500");

// One way (uhr::nebenher, ...) by which work on a thread of its own hands its result to the
// window's thread. `starten` starts it on `datei` (a database of 1,000 rows, n = 1 to 1000) and
// calls `angekommen` with the result, on the window's thread; what it returns lives until then.
struct Fadenweg {
    const char* name;
    QString erwartet;
    int runden;
    std::shared_ptr<void> (*starten)(const QString& datei,
                                     std::function<void(const QString&)> angekommen);
};

void PrintTo(const Fadenweg& weg, std::ostream* aus) {
    *aus << weg.name;
}

class Fadenergebnis : public DatenbankTest, public ::testing::WithParamInterface<Fadenweg> {
protected:
    void SetUp() override {
        datei = neueDatenbank();
        db::ausfuehren(datei, "CREATE TABLE t (n INTEGER)");
        db::ausfuehren(datei,
                       "WITH RECURSIVE z(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM z WHERE i < "
                       "1000) INSERT INTO t SELECT i FROM z");
    }
    QString datei;
};

const Fadenweg wege[] = {
    {"Weckruf", summe, 20,
     [](const QString&, std::function<void(const QString&)> angekommen) {
         struct Lauf {
             Summen werte;
             std::unique_ptr<Weckruf> weckruf;
             std::thread faden;
             ~Lauf() { faden.join(); }
         };
         auto lauf = std::make_shared<Lauf>();
         lauf->weckruf = std::make_unique<Weckruf>(
             [l = lauf.get(), angekommen] { angekommen(gelesen(l->werte)); });
         lauf->faden = std::thread([l = lauf.get()] {
             l->werte = summen();
             l->weckruf->wecken();
         });
         return std::shared_ptr<void>(lauf);
     }},
    {"nebenher", summe, 20,
     [](const QString&, std::function<void(const QString&)> angekommen) {
         auto kontext = std::make_shared<QObject>();
         auto werte = std::make_shared<Summen>();
         uhr::nebenher(
             kontext.get(), [werte] { *werte = summen(); },
             [werte, angekommen] { angekommen(gelesen(*werte)); });
         return std::shared_ptr<void>(kontext);
     }},
    {"Hintergrundabfrage", summe, 20,
     [](const QString& datei, std::function<void(const QString&)> angekommen) {
         auto abfrage = std::make_shared<Hintergrundabfrage>(datei, QStringLiteral("SELECT 1"));
         abfrage->starten(
             QStringLiteral("SELECT sum(n) FROM t"),
             [angekommen](const Hintergrundabfrage::Zeile& zeile, const QString& fehler) {
                 angekommen(fehler.isEmpty() ? zeile.value(0).toString() : fehler);
             });
         return std::shared_ptr<void>(abfrage);
     }},
    {"Dateipruefung", QString(), 3,
     [](const QString& datei, std::function<void(const QString&)> angekommen) {
         auto pruefung = std::make_shared<Dateipruefung>(datei);
         QObject::connect(pruefung.get(), &Dateipruefung::geprueft, angekommen);
         return std::shared_ptr<void>(pruefung);
     }},
};

} // namespace

// The result reaches the window's thread once, whole, as the thread left it. Under
// ThreadSanitizer the handovers run as well: their order is a lock of their own, not only Qt's
// queue, whose order the sanitizer sees only at times.
TEST_P(Fadenergebnis, KommtImFensterfadenGanzAn) {
    const Fadenweg& weg = GetParam();
    for (int runde = 0; runde < weg.runden; ++runde) {
        std::optional<QString> angekommen;
        int anzahl = 0;
        QThread* faden = nullptr;
        const std::shared_ptr<void> lauf = weg.starten(datei, [&](const QString& ergebnis) {
            angekommen = ergebnis;
            ++anzahl;
            faden = QThread::currentThread();
        });
        // The wait only guards against a hang.
        ASSERT_TRUE(QTest::qWaitFor([&] { return angekommen.has_value(); }, 600000));
        QCoreApplication::processEvents();
        EXPECT_EQ(*angekommen, weg.erwartet);
        EXPECT_EQ(anzahl, 1);
        EXPECT_EQ(faden, qApp->thread());
    }
}

INSTANTIATE_TEST_SUITE_P(Wege, Fadenergebnis, ::testing::ValuesIn(wege),
                         [](const auto& info) { return std::string(info.param.name); });
