#include "support/fenstereingaben.h"

#include <QApplication>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>

void Fenstereingaben::taste(Qt::Key taste, Qt::KeyboardModifiers zusatz) const {
    QTest::keyClick(m_fenster->windowHandle(), taste, zusatz);
}

void Fenstereingaben::tippen(const QString& text) const {
    for (const QChar zeichen : text)
        QTest::keyClick(m_fenster->windowHandle(), zeichen.toLatin1());
}

void Fenstereingaben::klick(const QWidget* ziel) const {
    klick(ziel, QPoint(8, ziel->height() / 2));
}

void Fenstereingaben::klick(const QWidget* ziel, QPoint punkt) const {
    QTest::mouseClick(m_fenster->windowHandle(), Qt::LeftButton, {}, ziel->mapTo(m_fenster, punkt));
}

void mausrad(QWidget* ziel, bool weiter) {
    // The window system's wheel first gives the focus to the nearest widget up from the one under
    // the pointer that takes it by the wheel (a combo), as a click does, and then goes up from
    // the widget under the pointer until one takes it. Neither happens for an event sent by hand.
    QPointF stelle = ziel->rect().center();
    for (QWidget* w = ziel; w; w = w->parentWidget()) {
        QWidget* fokus = w->focusProxy() ? w->focusProxy() : w;
        if (w->isEnabled() && (fokus->focusPolicy() & Qt::WheelFocus) == Qt::WheelFocus) {
            w->setFocus(Qt::MouseFocusReason);
            break;
        }
        if (w->isWindow() || fokus->hasFocus()) break;
    }
    for (QWidget* w = ziel; w; w = w->parentWidget()) {
        QWheelEvent notch(stelle, w->mapToGlobal(stelle), {}, {0, weiter ? -120 : 120},
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        if (QApplication::sendEvent(w, &notch) && notch.isAccepted()) break;
        if (w->isWindow()) break;
        stelle += w->pos();
    }
}
