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

namespace {

// What a thread makes for the window's thread: a text it builds piece by piece, so that a
// handover that does not order the thread's writes before the window's reads has much to miss.
QString summeBis(int n) {
    QString text;
    qint64 summe = 0;
    for (int i = 1; i <= n; ++i) {
        summe += i;
        text = QString::number(summe);
    }
    return text;
}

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
    {"Weckruf", summeBis(1000), 20,
     [](const QString&, std::function<void(const QString&)> angekommen) {
         struct Lauf {
             QString text;
             std::unique_ptr<Weckruf> weckruf;
             std::thread faden;
             ~Lauf() { faden.join(); }
         };
         auto lauf = std::make_shared<Lauf>();
         lauf->weckruf =
             std::make_unique<Weckruf>([l = lauf.get(), angekommen] { angekommen(l->text); });
         lauf->faden = std::thread([l = lauf.get()] {
             l->text = summeBis(1000);
             l->weckruf->wecken();
         });
         return std::shared_ptr<void>(lauf);
     }},
    {"nebenher", summeBis(1000), 20,
     [](const QString&, std::function<void(const QString&)> angekommen) {
         auto kontext = std::make_shared<QObject>();
         auto text = std::make_shared<QString>();
         uhr::nebenher(
             kontext.get(), [text] { *text = summeBis(1000); },
             [text, angekommen] { angekommen(*text); });
         return std::shared_ptr<void>(kontext);
     }},
    {"Hintergrundabfrage", QStringLiteral("500500"), 20,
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
// ThreadSanitizer a handover that orders the thread's writes only by Qt's queue fails the run.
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
