#include "platform/widgets/zahlenfeld.h"

#include "platform/werte.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>

Zahlenfeld::Zahlenfeld(const QString& format, double minimum, double maximum, QWidget* parent)
    : Textfeld(parent), m_format(format), m_minimum(minimum), m_maximum(maximum) {
    setAlignment(Qt::AlignRight);
}

std::optional<double> Zahlenfeld::zahl(const QString& text) {
    QString t = text.trimmed();
    if (t.isEmpty()) return 0.0;
    t.remove(QLatin1Char('.'));
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double wert = t.toDouble(&ok);
    if (!ok) return std::nullopt;
    return wert;
}

std::optional<double> Zahlenfeld::wert() const {
    return zahl(text());
}

void Zahlenfeld::setWert(double wert) {
    setText(Format(wert, m_format));
}

bool Zahlenfeld::gueltig() const {
    const std::optional<double> w = wert();
    return w && *w >= m_minimum && *w <= m_maximum;
}

void Zahlenfeld::keyPressEvent(QKeyEvent* ereignis) {
    int taste = ereignis->key();
    emit tasteGedrueckt(&taste);
    if (taste == 0) return;
    if (ereignis->text() == QLatin1String(".")) {
        insert(QStringLiteral(","));
        return;
    }
    // Letters and other signs have no place in a number.
    const QString zeichen = ereignis->text();
    if (zeichen.size() == 1 && zeichen.at(0).isPrint() && !zeichen.at(0).isDigit() &&
        zeichen != QLatin1String(",") && zeichen != QLatin1String("-") &&
        !(ereignis->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return;
    Textfeld::keyPressEvent(ereignis);
}

void Zahlenfeld::mousePressEvent(QMouseEvent* ereignis) {
    emit maustaste(ereignis->button());
    Textfeld::mousePressEvent(ereignis);
}

void Zahlenfeld::focusInEvent(QFocusEvent* ereignis) {
    Textfeld::focusInEvent(ereignis);
    emit fokusErhalten();
}

void Zahlenfeld::focusOutEvent(QFocusEvent* ereignis) {
    Textfeld::focusOutEvent(ereignis);
    // A message box or another window taking the focus is no leaving of the field.
    if (ereignis->reason() == Qt::ActiveWindowFocusReason ||
        ereignis->reason() == Qt::PopupFocusReason)
        return;
    emit fokusVerloren();
}
