#pragma once

#include <QLineEdit>

// A formatted number field: the text shows its value in a number pattern ("#,##0", "##0.00",
// "######0.00000000") with decimal comma and thousands dot, and the field has a minimum and a
// maximum of its own. The value is the number that the text shows. When the field loses the
// focus with a text that is no number or a value outside its limits it reports the invalid input
// first, then the loss of the focus; the text stays as typed either way. An emptied field reads
// as 0. Key presses are reported with the key code by reference: 0 swallows the key.
class Zahlenfeld : public QLineEdit {
    Q_OBJECT
public:
    explicit Zahlenfeld(QWidget* parent = nullptr);

    const QString& format() const { return m_format; }
    void setFormat(const QString& muster) { m_format = muster; }
    double minimum() const { return m_minimum; }
    void setMinimum(double minimum) { m_minimum = minimum; }
    double maximum() const { return m_maximum; }
    void setMaximum(double maximum) { m_maximum = maximum; }

    // The number of the text; 0 for an empty text or one that is no number.
    double value() const;
    // Shows the value in the field's pattern; Null empties the field.
    void setValue(const QVariant& wert);
    // Whether the text is a number within the field's limits.
    bool gueltig() const;

signals:
    void ungueltigeEingabe(bool eingabe);
    void tasteGedrueckt(int* taste);
    void fokusErhalten();
    void fokusVerloren();

protected:
    void keyPressEvent(QKeyEvent* ereignis) override;
    void focusInEvent(QFocusEvent* ereignis) override;
    void focusOutEvent(QFocusEvent* ereignis) override;

private:
    QString m_format = QStringLiteral("General Number");
    double m_minimum = -1e300;
    double m_maximum = 1e300;
};
