#include "widgets/zahlenfeld.h"

#include "platform/werte.h"
#include "widgets/ersatztaste.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QRegularExpressionValidator>
#include <utility>

Zahlenfeld::Zahlenfeld(QWidget* parent) : Textfeld(parent) {
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[-0-9.,]*")), this));
}

Zahlenfeld::Zahlenfeld(const QString& format, double minimum, double maximum, QWidget* parent)
    : Zahlenfeld(parent) {
    m_format = format;
    setBereich(minimum, maximum);
}

void Zahlenfeld::setBereich(double minimum, double maximum) {
    m_minimum = minimum;
    m_maximum = maximum;
}

void Zahlenfeld::setWert(const QVariant& wert) {
    setText(wert.isNull() ? QString() : Format(CDbl(wert), m_format));
}

Zahlart Zahlenfeld::zahlart() const {
    return {m_stellen.value_or(m_format.contains(u'.') ? 2 : 0), m_minimum < 0,
            m_format.contains(u',')};
}

std::optional<double> Zahlenfeld::wert() const {
    return zahlLesen(text(), zahlart());
}

QString Zahlenfeld::eingabetext() const {
    return zahlAlsEingabetext(text(), zahlart());
}

void Zahlenfeld::setEingabetext(const QString& text) {
    setText(text);
    if (const std::optional<double> zahl = wert(); zahl && !text.isEmpty()) setWert(*zahl);
}

bool Zahlenfeld::gueltig() const {
    const std::optional<double> w = wert();
    return w && *w >= m_minimum && *w <= m_maximum;
}

void Zahlenfeld::keyPressEvent(QKeyEvent* ereignis) {
    int taste = ereignis->key();
    emit tasteGedrueckt(&taste);
    if (taste == 0) {
        ereignis->accept();
        return;
    }
    if (taste != ereignis->key()) {
        QKeyEvent ersatz = ersatztaste(*ereignis, taste);
        Textfeld::keyPressEvent(&ersatz);
        ereignis->setAccepted(ersatz.isAccepted());
        return;
    }
    Textfeld::keyPressEvent(ereignis);
}

void Zahlenfeld::mousePressEvent(QMouseEvent* ereignis) {
    emit maustaste(ereignis->button());
    Textfeld::mousePressEvent(ereignis);
}

void Zahlenfeld::mouseReleaseEvent(QMouseEvent* ereignis) {
    Textfeld::mouseReleaseEvent(ereignis);
    // The click that entered the field selects its text as the other ways in do; the press
    // itself has put the cursor.
    if (std::exchange(m_klickfokus, false) && !hasSelectedText()) selectAll();
}

void Zahlenfeld::focusInEvent(QFocusEvent* ereignis) {
    Textfeld::focusInEvent(ereignis);
    // Entered by a key, a move of Enter or a click, the shown value is selected, so that typing
    // replaces it; back from a message or another window the field stays as it was.
    const Qt::FocusReason grund = ereignis->reason();
    if (grund != Qt::ActiveWindowFocusReason && grund != Qt::PopupFocusReason) {
        selectAll();
        m_klickfokus = grund == Qt::MouseFocusReason;
    }
    emit fokusErhalten();
}

void Zahlenfeld::focusOutEvent(QFocusEvent* ereignis) {
    Textfeld::focusOutEvent(ereignis);
    m_klickfokus = false;
    // A message box, another window or a list opening over the field is no leaving of it.
    if (ereignis->reason() == Qt::ActiveWindowFocusReason ||
        ereignis->reason() == Qt::PopupFocusReason)
        return;
    emit fokusVerloren();
}

#include "moc_zahlenfeld.cpp"
