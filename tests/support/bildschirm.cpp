/*
 * Checks a widget for stale pixels by taking two pictures of it, one from the screen and one
 * painted on request.
 */
#include "support/bildschirm.h"

#include <QCoreApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>

bool zeigtDenStand(QWidget* widget) {
    QCoreApplication::processEvents();
    const QPoint ort = widget->mapTo(widget->window(), QPoint());
    const QImage schirm = widget->window()
                              ->screen()
                              ->grabWindow(widget->window()->winId(), ort.x(), ort.y(),
                                           widget->width(), widget->height())
                              .toImage()
                              .convertToFormat(QImage::Format_RGB32);
    // Both pictures have the same pixel format, so the comparison turns on their size and colours
    // alone.
    const QImage neu = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    return !schirm.isNull() && schirm == neu;
}
