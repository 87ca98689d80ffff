#pragma once

#include <QDateEdit>

// A date field: shows and takes dates as dd.mm.yyyy, with a drop-down calendar whose weekdays are
// headed "So", "Mo", "Di", "Mi", "Do", "Fr", "Sa" whatever the machine's language. Its value can
// be read and set as the number yyyymmdd. Tab leaves the field as it leaves any other (the
// parts of the date are reached by clicking or the arrow keys), and a click selects the part
// under the mouse, so that the digits typed next replace it.
class Datumsfeld : public QDateEdit {
    Q_OBJECT
public:
    explicit Datumsfeld(QWidget* parent = nullptr);

    int datumszahl() const;
    // Error 5 when the number is no valid date.
    void setDatumszahl(int zahl);

protected:
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;
};
