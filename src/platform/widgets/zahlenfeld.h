#pragma once

#include "platform/widgets/textfeld.h"

#include <QVariant>
#include <optional>

// A formatted number field: a value is shown in the field's format ("##0", "###,##0",
// "###,##0.00", in the German way), typing is limited to digits, a sign and the separators, and
// minimum and maximum bound the values the field accepts. The text stays as typed; the window
// reads it with its own conversion or through wert() and judges it by its own rules when the
// field is left. Entering the field selects its text. The old control's notifications are signals:
// focus gained, and focus lost (not when a message box, another window or a list over the field
// takes the focus); key down with the Qt key code by reference (0 swallows the key, another code is
// typed in its place); mouse down with its button.
class Zahlenfeld : public Textfeld {
    Q_OBJECT
public:
    explicit Zahlenfeld(QWidget* parent = nullptr);
    Zahlenfeld(const QString& format, double minimum, double maximum, QWidget* parent = nullptr);

    const QString& format() const { return m_format; }
    void setFormat(const QString& format) { m_format = format; }
    double minimum() const { return m_minimum; }
    double maximum() const { return m_maximum; }
    void setBereich(double minimum, double maximum);

    // Shows the value in the field's format; Null empties the field.
    void setWert(const QVariant& wert);
    // The number of the text read with decimal comma and thousands dots; 0 for an empty text,
    // none for a text that is no number.
    std::optional<double> wert() const;
    // Whether the text is a number within the field's bounds (both bounds allowed).
    bool gueltig() const;

    // A number read the way the field reads its text.
    static std::optional<double> zahl(const QString& text);

signals:
    void tasteGedrueckt(int* taste);
    void fokusErhalten();
    void fokusVerloren();
    void maustaste(Qt::MouseButton knopf);

protected:
    void keyPressEvent(QKeyEvent* ereignis) override;
    void mousePressEvent(QMouseEvent* ereignis) override;
    void mouseReleaseEvent(QMouseEvent* ereignis) override;
    void focusInEvent(QFocusEvent* ereignis) override;
    void focusOutEvent(QFocusEvent* ereignis) override;

private:
    QString m_format = QStringLiteral("0");
    double m_minimum = 0;
    double m_maximum = 0;
    bool m_klickfokus = false; // entered by a click whose release is still to come
};
