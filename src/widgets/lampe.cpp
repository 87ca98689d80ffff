/*
 * Paints the stored colour as an outlined circle; a new colour triggers a repaint.
 */
#include "widgets/lampe.h"

#include <QPainter>

Lampe::Lampe(const QColor& farbe, QWidget* parent) : QWidget(parent), m_farbe(farbe) {}

void Lampe::setFarbe(const QColor& farbe) {
    m_farbe = farbe;
    update();
}

void Lampe::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(m_farbe);
    // Two pixels less leave room for the outline: 40 x 24 gives 22.
    const int d = std::min(width(), height()) - 2;
    p.drawEllipse((width() - d) / 2, (height() - d) / 2, d, d);
}

#include "moc_lampe.cpp"
