/*
 * Sets up a date field with a German calendar popup and converts its date to and from a whole
 * number of the form year, month, day. The popup's table gets a delegate that paints the weekday
 * headings itself and hands the other cells to the delegate that was there before.
 */
#include "platform/widgets/datumsfeld.h"

#include "platform/fehler.h"

#include <QCalendarWidget>
#include <QStyledItemDelegate>
#include <QTableView>

namespace {

// Heads the weekday columns of a calendar with fixed German abbreviations and leaves every other
// cell to the calendar's own painting.
class Wochentagskopf : public QStyledItemDelegate {
public:
    // A view doesn't take ownership of its delegate, so the replaced one stays alive for
    // m_eigener; this one belongs to the calendar.
    Wochentagskopf(QCalendarWidget* kalender, QAbstractItemDelegate* eigener)
        : QStyledItemDelegate(kalender), m_kalender(kalender), m_eigener(eigener) {}

    void paint(QPainter* maler, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        // Row 0 holds the weekday headings; its week-number corner yields 0 and must not reach
        // initStyleOption, which would index namen with -1.
        if (index.row() == 0 && wochentag(index) > 0)
            QStyledItemDelegate::paint(maler, option, index);
        else
            m_eigener->paint(maler, option, index);
    }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        static const char* const namen[] = {"Mo", "Di", "Mi", "Do", "Fr", "Sa", "So"};
        QStyledItemDelegate::initStyleOption(option, index);
        // Set after the base call, which would otherwise overwrite it with the model's own
        // heading.
        option->text = QString::fromLatin1(namen[wochentag(index) - 1]);
    }

private:
    // The weekday (1 Monday to 7 Sunday) of the column, 0 for the week-number column.
    int wochentag(const QModelIndex& index) const {
        const bool wochennummern =
            m_kalender->verticalHeaderFormat() == QCalendarWidget::ISOWeekNumbers;
        const int spalte = index.column() - (wochennummern ? 1 : 0);
        if (spalte < 0) return 0;
        // With Sunday (7) as first day, column 0 gives (7 - 1 + 0) % 7 + 1 = 7 and column 1 gives
        // 1, Monday.
        return (int(m_kalender->firstDayOfWeek()) - 1 + spalte) % 7 + 1;
    }

    QCalendarWidget* m_kalender;
    QAbstractItemDelegate* m_eigener;
};

} // namespace

Datumsfeld::Datumsfeld(QWidget* parent) : QDateEdit(parent) {
    setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    // The popup must be switched on before setCalendarWidget, which needs it.
    setCalendarPopup(true);
    auto* kalender = new QCalendarWidget(this);
    kalender->setLocale(QLocale(QLocale::German, QLocale::Germany));
    kalender->setHorizontalHeaderFormat(QCalendarWidget::ShortDayNames);
    if (auto* tage = kalender->findChild<QTableView*>())
        tage->setItemDelegate(new Wochentagskopf(kalender, tage->itemDelegate()));
    setCalendarWidget(kalender);
}

// 5 March 2024 becomes 20240305.
int Datumsfeld::datumszahl() const {
    const QDate d = date();
    return d.year() * 10000 + d.month() * 100 + d.day();
}

// Splits 20240305 into 2024, 3 and 5; a number that is no calendar date, such as 20230229 or 0,
// throws and leaves the field unchanged.
void Datumsfeld::setDatumszahl(int zahl) {
    const QDate d(zahl / 10000, zahl / 100 % 100, zahl % 100);
    if (!d.isValid()) throw Fehler(fehlernummer::ungueltigerProzeduraufruf);
    setDate(d);
}

#include "moc_datumsfeld.cpp"
