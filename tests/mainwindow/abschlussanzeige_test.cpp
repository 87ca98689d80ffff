#include "mainwindow/wiegebereich.h"
#include "mainwindow/wiegefenster.h"
#include "widgets/datengitter.h"

#include <QTest>

namespace {

// More weighings than the grid fetches in one go on its way to a row far ahead.
constexpr int altewiegungen = 40000;

class AbschlussanzeigeTest : public WiegefensterTest {
protected:
    void SetUp() override {
        WiegefensterTest::SetUp();
        db::ausfuehren(
            mdb(), QStringLiteral("WITH RECURSIVE z(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM z "
                                  "WHERE n < %1) INSERT INTO Wiegungen (nummer, Datum, zeit, "
                                  "Gesamtgewicht, Ok, Aktiv, artikel, adresse, schlag, zuordnung, "
                                  "Fahrzeug1, Fahrzeug2, Fahrzeug3) SELECT n, '20160407', "
                                  "'100000', 10000 + n % 7, 1, 1, 1, 1, 1, 1, 1, 1, 1 FROM z")
                       .arg(altewiegungen));
        for (int i = 0; i < h->liste().grdwiegungen()->spaltenanzahl(); ++i)
            if (h->liste().grdwiegungen()->spalte(i).datenfeld.compare(QLatin1String("Nummer"),
                                                                       Qt::CaseInsensitive) == 0)
                nummernspalte = i;
    }

    // A two-axle vehicle drives over the scale and leaves; the number its weighing got.
    int ueberfahrt(double last) {
        achse(last, 5);
        achse(last, 5);
        abwarten();
        return CLng(db::wert(mdb(), "SELECT nummer FROM Wiegungen ORDER BY Lnummer DESC LIMIT 1"));
    }

    // The number in the grid's current row; 0 without one.
    int nummerImGitter() const {
        const int zeile = h->liste().grdwiegungen()->currentIndex().row();
        return zeile < 0 ? 0 : CLng(h->liste().grdwiegungen()->wert(zeile, nummernspalte));
    }

    // The first line of the sum line under the total weight.
    QString summe() const { return h->liste().grdwiegungen()->fusszeile(5).section(u'\n', 0, 0); }

    int nummernspalte = -1;
};

} // namespace

// After a reload of a long list, a close-out shows its weighing without reading the list again or
// its keys up to its end: the editor, the sum line and the grid at once (the list's end placed by
// the sum line's count; reading the keys on would take shares between the events); the rows'
// values read stay a few pages. The next close-out finds the grid at the end and stands on its
// weighing at once.
TEST_F(AbschlussanzeigeTest, AbschlussZeigtDieWiegungOhneDieListeNeuZuLesen) {
    QTest::mouseClick(h->wiege().optwiegen(), Qt::LeftButton);
    ASSERT_TRUE(h->wiege().optwiegen()->isChecked());
    Datenansicht& ansicht = *datenbestand().datwiegungen;
    int gelesen = 0;
    QObject::connect(&ansicht, &Datenansicht::aktualisiert, [&] { ++gelesen; });
    ASSERT_EQ(h->liste().grdwiegungen()->model()->rowCount(), 256);

    const int erste = ueberfahrt(6000);
    EXPECT_EQ(gelesen, 0);
    EXPECT_EQ(h->editor().txtnummer()->text(), QString::number(erste));
    const double alle =
        CDbl(db::wert(mdb(), "SELECT sum(Gesamtgewicht) FROM Wiegungen WHERE Aktiv <> 0"));
    EXPECT_EQ(summe(), Format(alle, QStringLiteral("###,###,##0")));
    EXPECT_EQ(nummerImGitter(), erste);
    EXPECT_EQ(h->liste().grdwiegungen()->currentIndex().row(), altewiegungen);
    EXPECT_EQ(ansicht.recordset().absolutePosition(), altewiegungen);
    EXPECT_LT(ansicht.recordset().geleseneZeilen(), 1000);

    const int zweite = ueberfahrt(7000);
    EXPECT_EQ(gelesen, 0);
    EXPECT_EQ(nummerImGitter(), zweite);
    EXPECT_EQ(h->editor().txtnummer()->text(), QString::number(zweite));
    EXPECT_EQ(h->liste().grdwiegungen()->model()->rowCount(), altewiegungen + 2);
    EXPECT_LT(ansicht.recordset().geleseneZeilen(), 1000);
}

// A list that stands in another order is read again in number order once; the weighing is taken
// in by its key all the same, and the list's keys are not read up to it: the grid stands on it at
// once, the rows' values read stay a few pages.
TEST_F(AbschlussanzeigeTest, ListeInAndererOrdnungWirdEinmalNachNummerGelesen) {
    Datenansicht& ansicht = *datenbestand().datwiegungen;
    ASSERT_TRUE(ansicht.recordSource().endsWith(QStringLiteral(" order by Datum,Zeit")));
    int gelesen = 0;
    QObject::connect(&ansicht, &Datenansicht::aktualisiert, [&] { ++gelesen; });

    const int nummer = ueberfahrt(6000);
    EXPECT_EQ(gelesen, 1);
    EXPECT_TRUE(ansicht.recordSource().endsWith(QStringLiteral(" order by Nummer")));
    EXPECT_EQ(h->editor().txtnummer()->text(), QString::number(nummer));
    EXPECT_EQ(nummerImGitter(), nummer);
    EXPECT_EQ(h->liste().grdwiegungen()->currentIndex().row(), altewiegungen);
    EXPECT_LT(ansicht.recordset().geleseneZeilen(), 1000);
    EXPECT_EQ(ansicht.recordset().recordCount(), altewiegungen + 1);
}
