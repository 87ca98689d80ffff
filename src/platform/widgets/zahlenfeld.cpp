/*
 * Shows numbers right-aligned in the field's format and limits typing to number characters.
 */
#include "platform/widgets/zahlenfeld.h"

#include "platform/werte.h"

#include <QRegularExpressionValidator>

Zahlenfeld::Zahlenfeld(QWidget* parent) : Textfeld(parent) {
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Checks characters, not form: "1,,2" can be typed.
    setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[-0-9.,]*")), this));
}

void Zahlenfeld::setBereich(double minimum, double maximum) {
    m_minimum = minimum;
    m_maximum = maximum;
}

// Null must bypass CDbl and gives an empty text.
void Zahlenfeld::setWert(const QVariant& wert) {
    setText(wert.isNull() ? QString() : Format(CDbl(wert), m_format));
}

#include "moc_zahlenfeld.cpp"
