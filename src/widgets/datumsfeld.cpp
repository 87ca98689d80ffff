/*
 * A date editor whose calendar popup is set to German and whose value can also be read and set as
 * one whole number, year, month and day in decimal digits. The constructor puts a delegate over
 * the calendar's table, which draws the weekday headings itself and passes the other cells on to
 * the delegate it replaced. An event filter on the line edit makes a click select a whole part of
 * the date.
 */
#include "widgets/datumsfeld.h"

#include "platform/fehler.h"

#include <QCalendarWidget>
#include <QEvent>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QTableView>

namespace {

// Heads the weekday columns of a calendar with fixed German abbreviations and leaves every other
// cell to the calendar's own painting.
class Wochentagskopf : public QStyledItemDelegate {
public:
    Wochentagskopf(QCalendarWidget* kalender, QAbstractItemDelegate* eigener)
        : QStyledItemDelegate(kalender), m_kalender(kalender), m_eigener(eigener) {}

    void paint(QPainter* maler, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        // The base class's paint fetches its text through the virtual displayText, which puts in
        // the fixed abbreviation.
        if (index.row() == 0 && wochentag(index.data()) > 0)
            QStyledItemDelegate::paint(maler, option, index);
        else
            m_eigener->paint(maler, option, index);
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return m_eigener->sizeHint(option, index);
    }

    QString displayText(const QVariant& wert, const QLocale& sprache) const override {
        static const char* const namen[] = {"Mo", "Di", "Mi", "Do", "Fr", "Sa", "So"};
        const int tag = wochentag(wert);
        return tag > 0 ? QString::fromLatin1(namen[tag - 1])
                       : QStyledItemDelegate::displayText(wert, sprache);
    }

private:
    // The weekday (1 Monday to 7 Sunday) whose name the calendar gives, 0 for any other text.
    int wochentag(const QVariant& wert) const {
        // The match needs the calendar's headings in the short format and its own locale; with
        // long names each lookup would give 0.
        const QString text = wert.toString();
        for (int tag = 1; tag <= 7; ++tag) {
            if (!text.isEmpty() && m_kalender->locale().dayName(tag, QLocale::ShortFormat) == text)
                return tag;
        }
        return 0;
    }

    QCalendarWidget* m_kalender;
    QAbstractItemDelegate* m_eigener;
};

} // namespace

Datumsfeld::Datumsfeld(QWidget* parent) : QDateEdit(parent) {
    setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    // Must come before setCalendarWidget, which Qt accepts only while the popup is on.
    setCalendarPopup(true);
    auto* kalender = new QCalendarWidget(this);
    kalender->setLocale(QLocale(QLocale::German, QLocale::Germany));
    kalender->setHorizontalHeaderFormat(QCalendarWidget::ShortDayNames);
    if (auto* tage = kalender->findChild<QTableView*>())
        tage->setItemDelegate(new Wochentagskopf(kalender, tage->itemDelegate()));
    setCalendarWidget(kalender);
    lineEdit()->installEventFilter(this);
}

int Datumsfeld::datumszahl() const {
    const QDate d = date();
    return d.year() * 10000 + d.month() * 100 + d.day();
}

void Datumsfeld::setDatumszahl(int zahl) {
    // 20240315 splits into 2024, 202403 % 100 = 3 and 15. Zero or an impossible day such as
    // 20240230 throws, and the date shown stays.
    const QDate d(zahl / 10000, zahl / 100 % 100, zahl % 100);
    if (!d.isValid()) throw Fehler(fehlernummer::ungueltigerProzeduraufruf);
    setDate(d);
}

bool Datumsfeld::focusNextPrevChild(bool next) {
    // Skips QDateTimeEdit's version, which would step through day, month and year, so Tab leaves
    // the field at once.
    return QAbstractSpinBox::focusNextPrevChild(next);
}

bool Datumsfeld::eventFilter(QObject* objekt, QEvent* ereignis) {
    // The press has put the cursor into a part of the date; a drag has selected text itself.
    if (objekt == lineEdit() && ereignis->type() == QEvent::MouseButtonRelease &&
        !lineEdit()->hasSelectedText())
        setSelectedSection(currentSection());
    return QDateEdit::eventFilter(objekt, ereignis);
}

#include "moc_datumsfeld.cpp"
