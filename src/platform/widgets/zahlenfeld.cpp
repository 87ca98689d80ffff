#include "platform/widgets/zahlenfeld.h"

#include "platform/werte.h"

#include <QKeyEvent>
#include <QRegularExpression>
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

Zahlenfeld::Zahlenfeld(QWidget* parent) : QLineEdit(parent) {}

double Zahlenfeld::value() const {
    return zahlAusText(text()).value_or(0.0);
}

void Zahlenfeld::setValue(const QVariant& wert) {
    setText(wert.isNull() ? QString() : Format(CDbl(wert), m_format));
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
    QLineEdit::keyPressEvent(ereignis);
}

void Zahlenfeld::focusInEvent(QFocusEvent* ereignis) {
    QLineEdit::focusInEvent(ereignis);
    emit fokusErhalten();
}

void Zahlenfeld::focusOutEvent(QFocusEvent* ereignis) {
    QLineEdit::focusOutEvent(ereignis);
    // A context menu or a list that opens over the field does not leave it.
    if (ereignis->reason() == Qt::PopupFocusReason) return;
    if (!gueltig()) emit ungueltigeEingabe(true);
    emit fokusVerloren();
}

#include "moc_zahlenfeld.cpp"
