/*
 * Paints a stored image with two grey lines over it. A new image and a mouse move each replace one
 * member and request a repaint, which reads both.
 */
#include "moisture/kalibrierbild.h"

#include "platform/twips.h"

#include <QMouseEvent>
#include <QPainter>

Kalibrierbild::Kalibrierbild(QWidget* parent)
    : QWidget(parent), m_kreuz(twips::pixel(2520), twips::pixel(1380)) {
    // Without tracking, Qt reports moves only while a button is held down.
    setMouseTracking(true);
    setAutoFillBackground(true);
    QPalette weiss = palette();
    weiss.setColor(QPalette::Window, Qt::white);
    setPalette(weiss);
}

void Kalibrierbild::setBild(const QImage& bild) {
    m_bild = bild;
    update();
}

void Kalibrierbild::paintEvent(QPaintEvent*) {
    QPainter maler(this);
    maler.drawImage(0, 0, m_bild);
    maler.setPen(QColor(192, 192, 192));
    maler.drawLine(0, m_kreuz.y(), width(), m_kreuz.y());
    maler.drawLine(m_kreuz.x(), 0, m_kreuz.x(), height());
}

void Kalibrierbild::mouseMoveEvent(QMouseEvent* ereignis) {
    m_kreuz = ereignis->position().toPoint();
    update();
}

#include "moc_kalibrierbild.cpp"
