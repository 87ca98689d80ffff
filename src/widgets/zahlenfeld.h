#pragma once

#include "platform/zahleingabe.h"
#include "widgets/textfeld.h"

#include <QVariant>
#include <optional>

// A formatted number field: a value is shown in the field's format ("##0", "###,##0",
// "###,##0.00", in the German way), typing is limited to digits, a sign and the separators, and
// minimum and maximum bound the values the field accepts. The text stays as typed and is read by
// the one number rule (zahleingabe.h): a format without decimals makes a whole number, one with
// decimals keeps two unless set otherwise, a format with thousands groups reads them, and a minus
// stands only where the minimum is below 0.
// The window judges the value by its own rules when the field is left. Entering the field selects
// its text. The old control's notifications are signals: focus gained, and focus lost (not when a
// message box, another window or a list over the field takes the focus); key down with the Qt key
// code by reference (0 swallows the key, another code is typed in its place); mouse down with its
// button.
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
    // Decimals kept in reading; 0 makes a whole number. By default from the format.
    void setStellen(int stellen) { m_stellen = stellen; }
    Zahlart zahlart() const;

    // Shows the value in the field's format; Null empties the field.
    void setWert(const QVariant& wert);
    // The number of the text by the number rule; 0 for an empty text, none for a text that the
    // rule refuses.
    std::optional<double> wert() const;
    // Whether the text is a number within the field's bounds (both bounds allowed).
    bool gueltig() const;
    // The number as a plain decimal-comma text for readers of typed texts; the text as typed
    // when the rule refuses it.
    QString eingabetext() const;
    // Shows a text as typed or as eingabetext() gave it back: a number in the field's format, as
    // a value set is shown; an empty text, and one that the rule refuses, as they are.
    void setEingabetext(const QString& text);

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
    std::optional<int> m_stellen;
    bool m_klickfokus = false; // entered by a click whose release is still to come
};
