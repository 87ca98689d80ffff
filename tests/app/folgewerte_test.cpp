// Every way a weighing is written leaves the figures that follow from others in line on every
// weighing it touched: tare total, net weight and net dry mass by the rule table, the gross weight
// from its axles and each axle from its used points.
#include "acquisition/feuchtezuordnung.h"
#include "backup/wiegungsimport.h"
#include "evaluation/diagrammmarkierung.h"
#include "evaluation/gewichtberechnen.h"
#include "evaluation/punkteberechnen.h"
#include "frame/folgewerte.h"
#include "frame/hilfsfunktionen.h"
#include "lookup/massenzuweisung.h"
#include "moisture/feuchteeditor.h"
#include "moisture/kalibrierungen.h"
#include "platform/abfrage.h"
#include "platform/datenansicht.h"
#include "platform/datenbank.h"
#include "platform/werte.h"
#include "records/mehrfachspeichern.h"
#include "records/wiegungladen.h"
#include "records/wiegungspeichern.h"
#include "support/achsdaten.h"
#include "widgets/hintergrundarbeit.h"

#include <QDateTime>
#include <QFile>
#include <QSqlQuery>
#include <cctype>
#include <functional>

namespace {

// Null equals only Null, so an empty column does not pass for a 0. Everything else is compared as
// Currency, whatever type the database or the rule's expression returns.
bool gleich(const QVariant& a, const QVariant& b) {
    if (istNull(a) || istNull(b)) return istNull(a) == istNull(b);
    return CCur(a) == CCur(b);
}

QString text(const QVariant& v) {
    return istNull(v) ? QStringLiteral("leer") : QString::number(CCur(v).alsDouble(), 'f', 4);
}

// The axle's weight from its points in recording order: the mean of the used ones, by hand
// (method 0) times the blocks of marked points, to hundredths.
Currency achsgewichtAusPunkten(const QString& datei, int achse, short verfahren) {
    // The order by key is what makes the block count right: a block is a run of neighbouring
    // points, and another order would split or join runs.
    QSqlQuery punkte = db::sqliteAbfrage(
        datei,
        QStringLiteral("SELECT status, Messwert FROM Messwerte WHERE Gewicht = ? ORDER BY "
                       "Lnummer"),
        {achse});
    int n = 0;
    int bloecke = 0;
    // No point has this status, so a marked first point counts as the start of a block.
    int vorher = -1;
    double summe = 0;
    while (punkte.next()) {
        const int status = punkte.value(0).toInt();
        if (status > 0) {
            ++n;
            summe += punkte.value(1).toDouble();
        }
        // A block is counted where the status changes to 1, while the mean above takes every point
        // with a status over 0.
        if (status != vorher && status == 1) ++bloecke;
        vorher = status;
    }
    // Four points of 14,000, two unused ones and four more of 14,000 give a mean of 14,000 and two
    // blocks: 28,000 by method 0, 14,000 by any other. No used point gives 0 without dividing, and
    // a single one counts as it is.
    const double gewicht = n == 0 ? 0 : n == 1 ? summe : summe / n * (verfahren == 0 ? bloecke : 1);
    Currency betrag = Currency::ausDouble(gewicht);
    return rundenhundertstel(betrag);
}

// What of the weighing is out of line; empty when every rule holds. With nettoTMGanz the net dry
// mass is the rule's rounded to whole kilograms.
QStringList abweichungen(const QString& datei, int wiegung, bool nettoTMGanz = false) {
    QStringList falsch;
    // The database evaluates the rule's own expression on the stored row, so this finds a column
    // that was not brought in line, but not a wrong rule. The fixed figures in the setup and in
    // the write paths cover the rules themselves.
    for (const Folgeregel& regel : folgeregeln) {
        QSqlQuery zeile = db::sqliteAbfrage(
            datei,
            QStringLiteral("SELECT %1, %2 FROM Wiegungen WHERE Lnummer = ?")
                .arg(QString::fromLatin1(regel.spalte), QString::fromLatin1(regel.ausdruck)),
            {wiegung});
        // A key without a row yields no deviation, so a path has to return keys of weighings that
        // exist.
        if (!zeile.next()) continue;
        QVariant soll = zeile.value(1);
        // Only the net dry mass is rounded here, and an empty one stays empty: 18,939.96 becomes
        // 18,940 before it is compared.
        if (nettoTMGanz && QLatin1String(regel.spalte) == QLatin1String("NettoTM") &&
            !istNull(soll)) {
            Currency betrag = CCur(soll);
            soll = QVariant::fromValue(runden(betrag));
        }
        if (!gleich(zeile.value(0), soll))
            falsch << QStringLiteral("%1 %2, soll %3")
                          .arg(QString::fromLatin1(regel.spalte), text(zeile.value(0)), text(soll));
    }
    QSqlQuery achsen = db::sqliteAbfrage(
        datei,
        QStringLiteral("SELECT Lnummer, Gewicht, Messverfahren FROM Gewichte WHERE Wiegung = ?"),
        {wiegung});
    Currency summe;
    // A weighing without axles has no sum to follow, so its gross weight is not checked; otherwise
    // it would be held against 0.
    bool mitAchsen = false;
    while (achsen.next()) {
        mitAchsen = true;
        const Currency gewicht = CCur(achsen.value(1));
        summe += gewicht;
        // The expected weight is worked out from the points by this file's own calculation and not
        // by gewichtberechnen, so that an error there shows.
        const Currency soll =
            achsgewichtAusPunkten(datei, achsen.value(0).toInt(), short(achsen.value(2).toInt()));
        if (gewicht != soll)
            falsch << QStringLiteral("Achse %1 %2, soll %3")
                          .arg(achsen.value(0).toInt())
                          .arg(text(achsen.value(1)), text(QVariant::fromValue(soll)));
    }
    const QVariant brutto = db::sqliteWert(
        datei, QStringLiteral("SELECT Gesamtgewicht FROM Wiegungen WHERE Lnummer = ?"), {wiegung});
    // The sum is taken from the stored axle weights. An axle that is wrong itself is reported
    // above, and the gross weight is judged separately against what the axles say.
    if (mitAchsen && !gleich(brutto, QVariant::fromValue(rundenzehner(summe))))
        falsch << QStringLiteral("Gesamtgewicht %1, soll %2")
                      .arg(text(brutto), text(QVariant::fromValue(rundenzehner(summe))));
    return falsch;
}

// Declared ahead because the two types need each other: the fixture has a write path as its
// parameter, and the path's function takes the fixture.
struct Schreibweg;

// Two weighings whose figures are in line, with the tools the write paths use to change them. The
// helpers and the inherited names are public because the paths are free lambdas outside the class
// and reach the fixture only through a reference.
class Folgewerte : public Achsdaten, public ::testing::WithParamInterface<Schreibweg> {
public:
    using Achsdaten::wiegungZeigen;
    using KelonTest::datei;
    using Programmordner::mdb;

protected:
    void SetUp() override {
        Achsdaten::SetUp();
        // Axles of 14,000 and 14,670 kg: gross 28,670; tare 6,518; dry matter 35.
        a = wiegungMitAchsen(1, {14000, 14670});
        b = wiegungMitAchsen(2, {6000, 9000});
        db::ausfuehren(mdb(), QStringLiteral("UPDATE Wiegungen SET leergewichtverwenden = 1, "
                                             "fahrzeug1leergewicht = 6518, FTM = 35, Datum = "
                                             "'20160408'"));
        // The UPDATE above writes tare and dry matter straight into the table and leaves the
        // dependent figures behind, so all rows are brought in line here.
        folgewerteAbgleichen(mdb(), QStringLiteral("1 = 1"));
        // Both weighings must be in line before the path runs; only then does a deviation found
        // afterwards belong to the path.
        ASSERT_EQ(abweichungen(mdb(), a), QStringList());
        ASSERT_EQ(abweichungen(mdb(), b), QStringList());
        // 28,670 - 6,518 = 22,152, the net weight that the paths below start from.
        ASSERT_EQ(zahl(a, "Nettogewicht"), 22152);
    }

public:
    // Each axle with two blocks of used points, so that the manual method doubles its weight.
    int wiegungMitAchsen(int nummer, const QList<double>& achsgewichte) {
        // The two unused points of 0 between the groups separate the blocks and must not enter the
        // mean; if they were used, an axle of 14,000 would come out at 11,200.
        const int wiegung = wiegungAnlegen(nummer);
        short nr = 0;
        for (double gewicht : achsgewichte) {
            const int achse = achseAnlegen(wiegung, ++nr, 1);
            QVector<Testpunkt> punkte = gleichePunkte(4, gewicht, 1);
            punkte += gleichePunkte(2, 0, 0);
            punkte += gleichePunkte(4, gewicht, 1);
            punkteAnlegen(achse, punkte);
        }
        // The weights are computed in a second pass, when all axles and their points are stored,
        // each after its row has been shown.
        for (short zeile = 1; zeile <= nr; ++zeile) {
            wiegungZeigen(wiegung, zeile);
            Achszaehlung zaehlung;
            gewichtberechnen(achseAn(wiegung, zeile), QString(), -1, 0, 0, zaehlung);
        }
        return wiegung;
    }
    // Rows count from 1 in the order of the axles, so row 1 is offset 0.
    int achseAn(int wiegung, int zeile) {
        return db::wert(mdb(),
                        QStringLiteral("Select Lnummer from Gewichte where Wiegung = ? order by "
                                       "achse limit 1 offset ?"),
                        {wiegung, zeile - 1})
            .toInt();
    }
    // An empty column reads as 0 here; where the difference matters, abweichungen tells them
    // apart.
    double zahl(int wiegung, const char* spalte) {
        return db::wert(mdb(),
                        QStringLiteral("Select %1 from Wiegungen where Lnummer = ?")
                            .arg(QString::fromLatin1(spalte)),
                        {wiegung})
            .toDouble();
    }
    // The editor's save of the weighing as loaded, with the change the operator made.
    void speichern(int wiegung, const std::function<void(Wiegungseingaben&)>& aendern) {
        // The weighing is read back from the shown record, and that one state serves twice: as the
        // start of the operator's input and as the state the save compares with. This is how a
        // save without a change can leave the row alone.
        wiegungZeigen(wiegung);
        const Wiegungsanzeige geladen = wiegungLesen(datenbestand().datwiegungen->recordset());
        // The save wants seven data views; they are opened on a query for the key -1, so that none
        // of them offers a record.
        std::array<Datenansicht, 7> leer;
        for (Datenansicht& ansicht : leer) {
            ansicht.setDatabaseName(mdb());
            ansicht.setRecordSource(QStringLiteral("select * from Artikel where lnummer = -1"));
            ansicht.refresh();
        }
        Wiegungseingaben e = geladen.eingaben;
        e.feuchteSchreiben = false;
        aendern(e);
        // Formed after the change, since the change may have altered one of the vehicle weights; a
        // sum taken earlier would save the old tare.
        e.leergewichtsumme = leergewichtsumme(e.fahrzeuggewichte);
        ASSERT_TRUE(speichernwiegungen(
            e, {&leer[0], &leer[1], &leer[2], &leer[3], {&leer[4], &leer[5], &leer[6]}}, &geladen));
    }
    // The axle of the weighing's first row recomputed as the axle grid and diagram do.
    void achseNeu(int wiegung, const std::function<void(int achse)>& vorher) {
        // The change is made after the weighing is shown and before the axle is computed, so
        // gewichtberechnen has to take it from the database and carry it on to the gross weight
        // and the figures behind it.
        const int achse = achseAn(wiegung, 1);
        wiegungZeigen(wiegung);
        vorher(achse);
        Achszaehlung zaehlung;
        gewichtberechnen(achse, QString(), -1, 0, 0, zaehlung);
    }

    int a = 0;
    int b = 0;
};

// One way of writing weighings: its function makes the change on the fixture's data and returns
// the keys of the weighings to be checked, and its name becomes part of the test's name.
struct Schreibweg {
    const char* name;
    // Writes and gives the weighings it touched.
    std::function<QList<int>(Folgewerte&)> schreiben;
    // The path keeps the net dry mass to whole kilograms.
    bool nettoTMGanz = false;
};

// A path that wrote nothing would leave the weighings in line and pass. Many entries therefore
// spoil a figure first or expect a certain value afterwards, which proves that the write took
// place. A new path should do the same.
const Schreibweg wege[] = {
    {"editor: a tare typed",
     [](Folgewerte& f) {
         f.speichern(f.a, [](Wiegungseingaben& e) { e.fahrzeuggewichte[1] = "500"; });
         return QList<int>{f.a};
     }},
    {"editor: tare use cleared",
     [](Folgewerte& f) {
         f.speichern(f.a, [](Wiegungseingaben& e) { e.leergewichtverwenden = false; });
         return QList<int>{f.a};
     }},
    {"editor: a remark typed on a stale net weight",
     [](Folgewerte& f) {
         // 18,210 does not fit the gross weight and the tare, which give 22,152. The first save
         // must keep it and the second must replace it.
         db::ausfuehren(f.mdb(), QStringLiteral("UPDATE Wiegungen SET Nettogewicht = 18210"));
         // Saved unchanged, the row stays as it is; a write brings its figures in line.
         f.speichern(f.a, [](Wiegungseingaben&) {});
         EXPECT_EQ(f.zahl(f.a, "Nettogewicht"), 18210);
         f.speichern(f.a, [](Wiegungseingaben& e) { e.anmerkung = QStringLiteral("neu"); });
         EXPECT_EQ(f.zahl(f.a, "Nettogewicht"), 22152);
         return QList<int>{f.a};
     }},
    {"method change",
     [](Folgewerte& f) {
         f.achseNeu(f.a, [&](int achse) {
             db::ausfuehren(f.mdb(),
                            QStringLiteral("UPDATE Gewichte SET Messverfahren = 0 WHERE "
                                           "Lnummer = ?"),
                            {achse});
             punkteberechnen(achse, 0, 0);
         });
         // Method 0 multiplies the first axle by its two blocks: 2 x 14,000 + 14,670 = 42,670.
         EXPECT_EQ(f.zahl(f.a, "Gesamtgewicht"), 42670);
         return QList<int>{f.a};
     }},
    {"marking on the diagram",
     [](Folgewerte& f) {
         const int achse = f.achseAn(f.a, 1);
         f.wiegungZeigen(f.a);
         // The limits are wide enough to take in all points of the axle, the unused ones between
         // the blocks included, so the gross weight has to move.
         diagrammmarkierungberechnen(achse, -1e9, 1e9, false);
         EXPECT_NE(f.zahl(f.a, "Gesamtgewicht"), 28670);
         return QList<int>{f.a};
     }},
    {"a point ticked in the grid",
     [](Folgewerte& f) {
         f.achseNeu(f.a, [&](int achse) {
             // The two unused points join the mean with 20,000 each: (8 x 14,000 + 2 x 20,000) /
             // 10 = 15,200, which makes the gross weight 29,870.
             db::ausfuehren(f.mdb(),
                            QStringLiteral("UPDATE Messwerte SET status = 1, Messwert = 20000 "
                                           "WHERE Gewicht = ? AND status = 0"),
                            {achse});
         });
         EXPECT_NE(f.zahl(f.a, "Gesamtgewicht"), 28670);
         return QList<int>{f.a};
     }},
    {"vehicle mass assignment",
     [](Folgewerte& f) {
         Datensatzgruppe fahrzeug(f.mdb(), QStringLiteral("select * from Fahrzeuge"));
         // Both weighings are assigned and returned, because a mass assignment has to bring every
         // chosen row in line and not just the first.
         zuweisen(f.mdb(), {f.a, f.b},
                  fahrzeugzuweisung(fahrzeug, 2, QVariant::fromValue(Currency::ausGanzzahl(2000))));
         return QList<int>{f.a, f.b};
     }},
    {"tare use mass assignment",
     [](Folgewerte& f) {
         zuweisen(f.mdb(), {f.a, f.b}, leergewichtzuweisung(0));
         return QList<int>{f.a, f.b};
     }},
    {"right-click dry matter",
     [](Folgewerte& f) {
         feuchteeditor::trockenmasseSchreiben({f.a, f.b}, Currency::ausDouble(18.25));
         // 22,152 x 18.25 % = 4,042.74; this path keeps the hundredths, unlike the assigned
         // moisture reading below.
         EXPECT_EQ(f.zahl(f.a, "NettoTM"), 4042.74);
         return QList<int>{f.a, f.b};
     }},
    {"right-click direction",
     [](Folgewerte& f) {
         // The net weight is spoiled beforehand, so that finding it in line afterwards can only
         // come from the write of the direction.
         db::ausfuehren(f.mdb(), QStringLiteral("UPDATE Wiegungen SET Nettogewicht = 1"));
         mehrfachspeichern({f.a, f.b}, QStringLiteral("Richtung"), 1);
         return QList<int>{f.a, f.b};
     }},
    {"recalculation of a curve",
     [](Folgewerte& f) {
         const int kurve =
             kalibrierungen::speichern({1, 5, QStringLiteral("Weizen"), QString()},
                                       {{Currency::ausGanzzahl(100), Currency::ausGanzzahl(10)},
                                        {Currency::ausGanzzahl(200), Currency::ausGanzzahl(19)}},
                                       {});
         db::ausfuehren(f.mdb(),
                        QStringLiteral("UPDATE Wiegungen SET FKalibrierung = ?, FMesswert = 150"),
                        {kurve});
         kalibrierungen::wiegungenneuberechnen(kurve);
         // The reading 150 lies halfway between 100 and 200, so the moisture is halfway between 10
         // and 19, at 14.5, and the dry matter is 100 - 14.5 = 85.5.
         EXPECT_EQ(f.zahl(f.a, "FTM"), 85.5);
         return QList<int>{f.a, f.b};
     }},
    {"moisture reading assigned",
     [](Folgewerte& f) {
         einstellungen.fzuordnung = 1;
         einstellungen.ffahrtrichtung = 0;
         einstellungen.fkalibrierung =
             kalibrierungen::speichern({1, 5, QStringLiteral("Weizen"), QString()},
                                       {{Currency::ausGanzzahl(100), Currency::ausGanzzahl(10)},
                                        {Currency::ausGanzzahl(200), Currency::ausGanzzahl(19)}},
                                       {});
         // Neither weighing has a reading before the assignment, and the dry matter is still the
         // 35 of the setup, so 85.5 can only come from the new reading.
         db::ausfuehren(f.mdb(), QStringLiteral("UPDATE Wiegungen SET FMesswert = 0"));
         // The reading carries the date that the setup gave both weighings, 8 April 2016.
         feuchtezuordnung::messwertSpeichern(
             {Currency::ausGanzzahl(150), Currency::ausGanzzahl(25)},
             QDateTime(QDate(2016, 4, 8), QTime(14, 35, 7)), 0);
         EXPECT_EQ(f.zahl(f.a, "FTM"), 85.5);
         EXPECT_EQ(f.zahl(f.a, "NettoTM"), 18940) << "22,152 x 85.5 % = 18,939.96";
         return QList<int>{f.a, f.b};
     },
     true},
    {"import of a stale weighing",
     [](Folgewerte& f) {
         const QString quelle = f.datei(QStringLiteral("quelle.mdb"));
         // The source is made from the test's own database: both weighings get the numbers 71 and
         // 72 and a net weight that does not fit, and the copy is taken in this state.
         db::ausfuehren(f.mdb(), QStringLiteral("UPDATE Wiegungen SET nummer = nummer + 70, "
                                                "Nettogewicht = 18210"));
         db::sqliteAbfrage(f.mdb(), QStringLiteral("VACUUM INTO ?"), {quelle});
         // The originals get their old numbers back and are brought in line again, so that the
         // source alone is stale and its numbers are not taken in the target.
         db::ausfuehren(f.mdb(), QStringLiteral("UPDATE Wiegungen SET nummer = nummer - 70"));
         folgewerteAbgleichen(f.mdb(), QStringLiteral("1 = 1"));
         Fortschritt fortschritt;
         wiegungsimport::importieren(f.mdb(), quelle, QStringLiteral("20160101"),
                                     QStringLiteral("20161231"), fortschritt);
         // The numbers above 70 tell the imported weighings from the originals, which have the
         // numbers 1 and 2.
         QList<int> neu;
         QSqlQuery zeilen = db::sqliteAbfrage(
             f.mdb(), QStringLiteral("SELECT Lnummer FROM Wiegungen WHERE nummer > 70"));
         while (zeilen.next())
             neu << zeilen.value(0).toInt();
         // An import that brought nothing would return an empty list, and the test would then have
         // nothing to check; the count rules that out.
         EXPECT_EQ(neu.size(), 2);
         return neu;
     }},
};

} // namespace

// Each path runs on a newly set up fixture, so no path sees the changes of another. The weighings
// are judged after the whole path is done, not between its steps.
TEST_P(Folgewerte, HaeltDieFolgewerteAufJederBeruehrtenWiegung) {
    for (const int wiegung : GetParam().schreiben(*this))
        EXPECT_EQ(abweichungen(mdb(), wiegung, GetParam().nettoTMGanz), QStringList())
            << "Wiegung " << wiegung;
}

INSTANTIATE_TEST_SUITE_P(Schreibwege, Folgewerte, ::testing::ValuesIn(wege),
                         [](const ::testing::TestParamInfo<Schreibweg>& info) {
                             std::string name = info.param.name;
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so "method change" becomes "method_change". Two paths whose
                             // names differ only in other characters would get the same name,
                             // which it refuses. The cast is needed because isalnum is undefined
                             // for negative values.
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });
