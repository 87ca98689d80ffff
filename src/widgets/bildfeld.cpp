/*
 * Keeps the picture only as the label's pixmap, converting both ways, and turns mouse releases
 * into clicks.
 */
#include "widgets/bildfeld.h"

#include <QMouseEvent>

Bildfeld::Bildfeld(QWidget* parent) : QLabel(parent) {}

QImage Bildfeld::bild() const {
    return pixmap().toImage();
}

void Bildfeld::setBild(const QImage& bild) {
    setPixmap(QPixmap::fromImage(bild));
}

void Bildfeld::mouseReleaseEvent(QMouseEvent* ereignis) {
    QLabel::mouseReleaseEvent(ereignis);
    // A press dragged off the control before its release is no click.
    if (ereignis->button() == Qt::LeftButton && rect().contains(ereignis->position().toPoint()))
        emit clicked();
}

#include "moc_bildfeld.cpp"
