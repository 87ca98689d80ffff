/*
 * Checks a date field through its eight-digit number form and through the column headings of its
 * popup calendar.
 */
#include "platform/fehler.h"
#include "platform/widgets/datumsfeld.h"
#include "support/pruefhilfen.h"

#include <QCalendarWidget>
#include <QStyledItemDelegate>
#include <QTableView>

TEST(DatumsfeldTest, DatumAlsZahlYyyymmdd) {
    Datumsfeld feld;
    feld.setDatumszahl(20140512);
    EXPECT_EQ(feld.date(), QDate(2014, 5, 12));
    EXPECT_EQ(feld.text(), "12.05.2014");
    EXPECT_EQ(feld.datumszahl(), 20140512);
    // February 30 does not exist, so the setter must throw and leave the earlier date in place.
    EXPECT_THAT([&] { feld.setDatumszahl(20140230); },
                wirftFehler(fehlernummer::ungueltigerProzeduraufruf));
    EXPECT_EQ(feld.datumszahl(), 20140512);
}

TEST(DatumsfeldTest, KalenderMitDeutschenWochentagen) {
    Datumsfeld feld;
    ASSERT_TRUE(feld.calendarPopup());
    QTableView* tage = feld.calendarWidget()->findChild<QTableView*>();
    ASSERT_NE(tage, nullptr);
    auto* kopf = qobject_cast<QStyledItemDelegate*>(tage->itemDelegate());
    ASSERT_NE(kopf, nullptr);
    QStringList namen;
    // Row 0 of the calendar's table holds the day names and column 0 the week numbers, hence the
    // empty first entry.
    for (int spalte = 0; spalte < tage->model()->columnCount(); ++spalte)
        namen << kopf->displayText(tage->model()->index(0, spalte).data(), QLocale::c());
    EXPECT_EQ(namen, (QStringList{"", "Mo", "Di", "Mi", "Do", "Fr", "Sa", "So"}));
}
