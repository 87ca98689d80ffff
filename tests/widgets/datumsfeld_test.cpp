/*
 * Checks a Datumsfeld through its yyyymmdd number, the weekday header of its calendar popup, and
 * real key and mouse input. The number set with setDatumszahl has to agree with the date and the
 * shown text, so the input test can read its result back through datumszahl(). That last test
 * depends on an active window, because focus changes are what it observes.
 */
#include "platform/fehler.h"
#include "support/echtzeit.h"
#include "support/pruefhilfen.h"
#include "widgets/datumsfeld.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTest>

TEST(DatumsfeldTest, DatumAlsZahlYyyymmdd) {
    Datumsfeld feld;
    feld.setDatumszahl(20140512);
    EXPECT_EQ(feld.date(), QDate(2014, 5, 12));
    EXPECT_EQ(feld.text(), "12.05.2014");
    EXPECT_EQ(feld.datumszahl(), 20140512);
    // 30 February does not exist, so the call throws, and the check after it shows that the
    // earlier date survives a refused number.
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
    // The names are read through the delegate, as the view would paint them. Passing the C locale
    // means the German names cannot come from the locale argument.
    for (int spalte = 0; spalte < tage->model()->columnCount(); ++spalte)
        namen << kopf->displayText(tage->model()->index(0, spalte).data(), QLocale::c());
    EXPECT_EQ(namen, (QStringList{"", "Mo", "Di", "Mi", "Do", "Fr", "Sa", "So"}));
}

// Tab leaves the field, Shift+Tab too; a click on a part of the date selects it, so that the
// digits typed next replace it.
TEST(DatumsfeldTest, TabVerlaesstDasFeldUndEinKlickMarkiertDenTeil) {
    QWidget fenster;
    auto* vorher = new QLineEdit(&fenster);
    auto* feld = new Datumsfeld(&fenster);
    auto* nachher = new QLineEdit(&fenster);
    feld->move(0, 30);
    nachher->move(0, 60);
    feld->setDatumszahl(20160408);
    fenster.show();
    fenster.activateWindow();
    ASSERT_TRUE(echtzeit::fensterAktivAbwarten(&fenster));

    vorher->setFocus();
    QTest::keyClick(vorher, Qt::Key_Tab);
    ASSERT_TRUE(feld->hasFocus());
    // If Tab stepped from day to month inside the field, nachher would not get the focus here.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_TRUE(nachher->hasFocus());
    QTest::keyClick(nachher, Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_TRUE(feld->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(vorher->hasFocus());

    const int zeichen = feld->fontMetrics().horizontalAdvance(u'0');
    auto* text = feld->findChild<QLineEdit*>();
    // One digit's width plus 2 pixels from the left lies within the day, so typing 15 turns
    // 08.04.2016 into 15.04.2016.
    QTest::mouseClick(text, Qt::LeftButton, {}, QPoint(2 + zeichen, text->height() / 2));
    ASSERT_TRUE(feld->hasFocus());
    QTest::keyClicks(QApplication::focusWidget(), "15");
    EXPECT_EQ(feld->datumszahl(), 20160415);
}
