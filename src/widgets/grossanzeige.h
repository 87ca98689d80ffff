#pragma once

#include "widgets/textfeld.h"

#include <QPointer>

// A read-only display of a number that a driver reads from the cab: its digits are the largest
// that fit the field's height, and the field grows with its window's height. A text wider than
// the field is shown whole in smaller letters.
class Grossanzeige : public Textfeld {
    Q_OBJECT
public:
    explicit Grossanzeige(QWidget* parent = nullptr);

    // The height at the window's smallest size, and the share of the window's height it takes
    // beyond that.
    static constexpr int mindesthoehe = 110;
    static constexpr double fensteranteil = 0.15;

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;
    void resizeEvent(QResizeEvent* ereignis) override;
    void showEvent(QShowEvent* ereignis) override;

private:
    void hoeheAnpassen();
    void schriftAnpassen();

    QPointer<QWidget> m_fenster;
};
