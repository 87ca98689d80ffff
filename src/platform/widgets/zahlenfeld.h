#pragma once

#include "platform/widgets/textfeld.h"

#include <optional>

// A formatted number field: it takes digits, a sign and the decimal comma (a point typed becomes
// a comma), shows a value in its format, and tells whether its text is a number within its
// range; the window's leaving check decides what follows (message, focus back). The old
// control's notifications are signals: focus gained and lost (not when a message box or another
// window takes the focus), key down (the key can be changed, 0 swallows it) and mouse down with
// its button.
class Zahlenfeld : public Textfeld {
    Q_OBJECT
public:
    Zahlenfeld(const QString& format, double minimum, double maximum, QWidget* parent = nullptr);

    const QString& format() const { return m_format; }
    double minimum() const { return m_minimum; }
    double maximum() const { return m_maximum; }

    // The number of the text read with decimal comma and thousands dots; 0 for an empty text,
    // none for a text that is no number.
    std::optional<double> wert() const;
    // Shows the value in the field's format.
    void setWert(double wert);
    // Whether the text is a number within the range (both bounds allowed).
    bool gueltig() const;

    // A number read the way the field reads its text.
    static std::optional<double> zahl(const QString& text);

signals:
    void fokusErhalten();
    void fokusVerloren();
    void tasteGedrueckt(int* taste);
    void maustaste(Qt::MouseButton knopf);

protected:
    void keyPressEvent(QKeyEvent* ereignis) override;
    void mousePressEvent(QMouseEvent* ereignis) override;
    void focusInEvent(QFocusEvent* ereignis) override;
    void focusOutEvent(QFocusEvent* ereignis) override;

private:
    QString m_format;
    double m_minimum;
    double m_maximum;
};
