#include "platform/widgets/zahlenfeld.h"

#include "platform/werte.h"

#include <QKeyEvent>
#include <QRegularExpressionValidator>
#include <optional>

namespace {

// Digits with thousands dots and at most one decimal comma, an optional leading minus sign.
const QRegularExpression zahlmuster(QStringLiteral("^-?[0-9.]*(,[0-9]*)?$"));

std::optional<double> zahlAusText(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return 0.0;
    if (!zahlmuster.match(t).hasMatch() || !t.contains(QRegularExpression(QStringLiteral("[0-9]"))))
        return std::nullopt;
    QString zahl = t;
    zahl.remove(u'.').replace(u',', u'.');
    return Val(zahl);
}

} // namespace

Zahlenfeld::Zahlenfeld(QWidget* parent) : Textfeld(parent) {
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[-0-9.,]*")), this));
}

void Zahlenfeld::setBereich(double minimum, double maximum) {
    m_minimum = minimum;
    m_maximum = maximum;
}

void Zahlenfeld::setWert(const QVariant& wert) {
    setText(wert.isNull() ? QString() : Format(CDbl(wert), m_format));
}

double Zahlenfeld::value() const {
    return zahlAusText(text()).value_or(0.0);
}

bool Zahlenfeld::gueltig() const {
    const auto zahl = zahlAusText(text());
    return zahl && *zahl >= m_minimum && *zahl <= m_maximum;
}

void Zahlenfeld::keyPressEvent(QKeyEvent* ereignis) {
    int taste = ereignis->key() == Qt::Key_Return || ereignis->key() == Qt::Key_Enter
                    ? 13
                    : ereignis->key();
    emit tasteGedrueckt(&taste);
    if (taste == 0) {
        ereignis->accept();
        return;
    }
    Textfeld::keyPressEvent(ereignis);
}

void Zahlenfeld::focusInEvent(QFocusEvent* ereignis) {
    Textfeld::focusInEvent(ereignis);
    emit fokusErhalten();
}

void Zahlenfeld::focusOutEvent(QFocusEvent* ereignis) {
    Textfeld::focusOutEvent(ereignis);
    // A context menu or a list that opens over the field does not leave it.
    if (ereignis->reason() == Qt::PopupFocusReason) return;
    if (!gueltig()) emit ungueltigeEingabe(true);
    emit fokusVerloren();
}

#include "moc_zahlenfeld.cpp"
