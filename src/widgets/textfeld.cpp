#include "widgets/textfeld.h"

#include <limits>

// A line field cuts what it is given at its limit, 32,767 characters unless set: a longer stored
// text (a remark from an import) would be shown cut and saved so. The limit bounds typing only
// where a field sets its column's width.
Textfeld::Textfeld(QWidget* parent) : QLineEdit(parent) {
    setMaxLength(std::numeric_limits<int>::max());
}

QColor Textfeld::hintergrund() const {
    return palette().color(QPalette::Base);
}

void Textfeld::setHintergrund(const QColor& farbe) {
    if (farbe == hintergrund()) return;
    QPalette palette = this->palette();
    palette.setColor(QPalette::Base, farbe);
    setPalette(palette);
}

#include "moc_textfeld.cpp"
