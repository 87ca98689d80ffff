#include "frame/protokoll.h"
#include "support/fremdesprogramm.h"
#include "wiegefixture.h"

#include <QFile>
#include <QSqlQuery>
#include <sqlite3.h>

// Each step of the close-out that computes or stores a figure of the weighing, made to fail the
// way the files can: a write refused (a damaged page, a trigger of another program), another
// program's lock, a read-only event log. A weighing is Ok only when every step ran and its total
// is the sum of its axles; its remark and the event log name the failed step's cause; nothing
// says done for a weighing that was not stored.
namespace abschlussschritt_test {

enum class Stoerung {
    keine,
    achsgewichtAbgelehnt,   // the axle weight's update
    gesamtgewichtAbgelehnt, // the total's update by the axle evaluation
    achsurteilAbgelehnt,    // the axle's Ok from its quality figures
    speichernAbgelehnt,     // the record's last update: the weighing is not stored
    protokollGesperrt,      // another program holds the event log through the close-out
    protokollNurLesbar,     // the event log takes no write
};

struct Fall {
    const char* name;
    Stoerung stoerung;
    bool ok;             // stored Ok 1
    const char* ursache; // in the remark and the event log; none for a passing weighing
};

void ausloeser(const QString& datei, const char* tabelle, const char* spalte, const char* text) {
    db::sqliteAbfrage(datei,
                      QStringLiteral("CREATE TRIGGER abgelehnt BEFORE UPDATE OF %2 ON %1 "
                                     "WHEN NEW.%2 IS NOT OLD.%2 BEGIN SELECT "
                                     "RAISE(ABORT, '%3'); END")
                          .arg(QLatin1String(tabelle), QLatin1String(spalte), QLatin1String(text)));
}

class AbschlussschrittTest : public WiegeTest, public testing::WithParamInterface<Fall> {
protected:
    void SetUp() override {
        WiegeTest::SetUp();
        anzeige.betriebsartWaehlen(Betriebsart::dynamisch);
        ablauf->exportieren = true;
    }

    void fahrzeug() {
        achse(6000, 10);
        warten(800);
        achse(9000, 6);
    }

    Currency achssumme() const {
        const QVariant summe = wert(QStringLiteral("SELECT sum(Gewicht) FROM Gewichte"));
        return summe.isNull() ? Currency() : CCur(summe);
    }
};

TEST_P(AbschlussschrittTest, OkNurWennJederSchrittLiefUndDieSummeStimmt) {
    const Fall& fall = GetParam();
    switch (fall.stoerung) {
    case Stoerung::keine:
    case Stoerung::protokollGesperrt:
        break;
    case Stoerung::achsgewichtAbgelehnt:
        ausloeser(mdb(), "Gewichte", "Gewicht", "Achse abgelehnt");
        break;
    case Stoerung::gesamtgewichtAbgelehnt:
        ausloeser(mdb(), "Wiegungen", "Gesamtgewicht", "Gesamtgewicht abgelehnt");
        break;
    case Stoerung::achsurteilAbgelehnt:
        ausloeser(mdb(), "Gewichte", "Ok", "Achsurteil abgelehnt");
        break;
    case Stoerung::speichernAbgelehnt:
        ausloeser(mdb(), "Wiegungen", "Ok", "Ok abgelehnt");
        break;
    case Stoerung::protokollNurLesbar:
        protokollschreiben(QStringLiteral("offen"));
        ASSERT_EQ(sqlite3_exec(db::handle(protokolldatei()), "PRAGMA query_only = 1", nullptr,
                               nullptr, nullptr),
                  SQLITE_OK);
        break;
    }
    fahrzeug();
    {
        std::optional<Fremdsperre> sperre;
        if (fall.stoerung == Stoerung::protokollGesperrt) sperre.emplace(protokolldatei());
        abwarten();
    }
    if (fall.stoerung == Stoerung::protokollNurLesbar)
        sqlite3_exec(db::handle(protokolldatei()), "PRAGMA query_only = 0", nullptr, nullptr,
                     nullptr);
    // The next line of the log brings what waited.
    protokollschreiben(QStringLiteral("danach"));

    const bool gespeichert = fall.stoerung != Stoerung::speichernAbgelehnt;
    Datensatzgruppe w(mdb(), QStringLiteral("Select * from Wiegungen"));
    ASSERT_EQ(w.recordCount(), 1);
    const int ok = w.field(QStringLiteral("Ok")).toInt();
    EXPECT_EQ(ok, fall.ok ? 1 : 0);
    if (ok == 1) {
        EXPECT_EQ(CCur(w.field(QStringLiteral("Gesamtgewicht"))), achssumme())
            << "an Ok weighing's total is the sum of its axles";
    }
    if (fall.ok) {
        EXPECT_EQ(achssumme(), Currency::ausGanzzahl(15000));
    }
    const QString anmerkung = w.field(QStringLiteral("Anmerkung")).toString();
    const QStringList zeilen = protokoll();
    if (fall.ursache) {
        if (gespeichert) {
            EXPECT_TRUE(anmerkung.contains(QLatin1String(fall.ursache))) << anmerkung.toStdString();
            EXPECT_TRUE(anzeige.info.contains(QLatin1String(fall.ursache)))
                << anzeige.info.toStdString();
        }
        EXPECT_FALSE(zeilen.filter(QLatin1String(fall.ursache)).isEmpty())
            << zeilen.join(u'\n').toStdString();
    }
    // What is shown as done is what was stored: the export carries the stored flag.
    const QString export_ = datei(QStringLiteral("Exporte/00000001.TXT"));
    ASSERT_EQ(QFile::exists(export_), gespeichert);
    if (gespeichert) {
        EXPECT_TRUE(QString::fromLatin1(dateiLesen(QStringLiteral("Exporte/00000001.TXT")))
                        .contains(QStringLiteral("Ok            : %1").arg(ok)));
    }
    // The log keeps every line, in order, also those it could not take at once.
    if (fall.ok) {
        EXPECT_EQ(zeilen.filter(QStringLiteral("Neuberechnung Wiegung 1")).size(), 2)
            << zeilen.join(u'\n').toStdString();
    }
    EXPECT_TRUE(zeilen.contains(QStringLiteral("danach")));
    EXPECT_TRUE(modusknoepfeFrei());
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, AbschlussschrittTest,
    testing::Values(
        Fall{"ungestoert", Stoerung::keine, true, nullptr},
        Fall{"achsgewicht", Stoerung::achsgewichtAbgelehnt, false, "Achse abgelehnt"},
        Fall{"gesamtgewicht", Stoerung::gesamtgewichtAbgelehnt, false, "Gesamtgewicht abgelehnt"},
        Fall{"achsurteil", Stoerung::achsurteilAbgelehnt, false, "Achsurteil abgelehnt"},
        Fall{"speichern", Stoerung::speichernAbgelehnt, false, "Ok abgelehnt"},
        Fall{"protokoll_gesperrt", Stoerung::protokollGesperrt, true, nullptr},
        Fall{"protokoll_nur_lesbar", Stoerung::protokollNurLesbar, true, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace abschlussschritt_test
