#include "mainwindow/bilder.h"

#include <QPainter>
#include <array>

namespace {

QPixmap pfeilZeichnen(bool nachLinks) {
    QPixmap bild(52, 17);
    bild.fill(Qt::white);
    QPainter maler(&bild);
    maler.setPen(Qt::NoPen);
    maler.setBrush(nachLinks ? QColor(255, 128, 64) : QColor(0, 0, 255));
    maler.drawPolygon(nachLinks ? QPolygon({{4, 8}, {18, 1}, {18, 15}})
                                : QPolygon({{47, 8}, {33, 1}, {33, 15}}));
    maler.drawRect(nachLinks ? QRect(18, 5, 30, 7) : QRect(4, 5, 29, 7));
    return bild;
}

QPixmap zeichenZeichnen(bool ok) {
    QPixmap bild(16, 16);
    bild.fill(Qt::transparent);
    QPainter maler(&bild);
    maler.setRenderHint(QPainter::Antialiasing);
    maler.setPen(QPen(ok ? QColor(0, 160, 0) : QColor(220, 0, 0), 2.5));
    if (ok) {
        maler.drawPolyline(QPolygonF({{3, 8.5}, {6.5, 12}, {13, 4}}));
    } else {
        maler.drawLine(QPointF(4, 4), QPointF(12, 12));
        maler.drawLine(QPointF(12, 4), QPointF(4, 12));
    }
    return bild;
}

} // namespace

// Each picture is drawn once and handed out as the same pixmap: a pixmap drawn anew for every
// cell painted left a new entry in the style's cache of its selected and disabled forms at every
// paint, so that the program's memory grew with each weighing shown. Never destroyed: a pixmap
// must not outlive the application object at the program's end.
QPixmap richtungspfeil(bool nachLinks) {
    static const auto* bilder = new std::array{pfeilZeichnen(false), pfeilZeichnen(true)};
    return (*bilder)[nachLinks ? 1 : 0];
}

QPixmap okzeichen(bool ok) {
    static const auto* bilder = new std::array{zeichenZeichnen(false), zeichenZeichnen(true)};
    return (*bilder)[ok ? 1 : 0];
}
