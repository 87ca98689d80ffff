/*
 * Gives a line edit a background colour, read from and written to its palette.
 */
#include "platform/widgets/textfeld.h"

Textfeld::Textfeld(QWidget* parent) : QLineEdit(parent) {}

QColor Textfeld::hintergrund() const {
    return palette().color(QPalette::Base);
}

void Textfeld::setHintergrund(const QColor& farbe) {
    // An unchanged colour spares the palette change and its repaint.
    if (farbe == hintergrund()) return;
    QPalette palette = this->palette();
    palette.setColor(QPalette::Base, farbe);
    setPalette(palette);
}

#include "moc_textfeld.cpp"
