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
    const QPointF stelle = ziel->rect().center();
    QWheelEvent notch(stelle, ziel->mapToGlobal(stelle), {}, {0, weiter ? -120 : 120}, Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(ziel, &notch);
}
