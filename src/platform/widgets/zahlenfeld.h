#pragma once

#include "platform/widgets/textfeld.h"

#include <QVariant>

// A formatted number field: a value is shown in the field's format ("##0", "###,##0",
// "###,##0.00", in the German way), typing is limited to digits, a sign and the separators, and
// minimum and maximum bound the values the field accepts. The text stays as typed; the window
// reads it with its own conversion.
class Zahlenfeld : public Textfeld {
    Q_OBJECT
public:
    explicit Zahlenfeld(QWidget* parent = nullptr);

    const QString& format() const { return m_format; }
    void setFormat(const QString& format) { m_format = format; }
    double minimum() const { return m_minimum; }
    double maximum() const { return m_maximum; }
    void setBereich(double minimum, double maximum);

    // Shows the value in the field's format; Null empties the field.
    void setWert(const QVariant& wert);

private:
    QString m_format = QStringLiteral("0");
    double m_minimum = 0;
    double m_maximum = 0;
};
