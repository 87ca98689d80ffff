#include "platform/widgets/mindestbreite.h"

#include <QSizePolicy>
#include <QWidget>

void breiteAlsMindestbreite(QWidget* steuerelement, int breite) {
    steuerelement->setMinimumWidth(breite);
    // A fixed policy takes the caption's width, and the least width where that is smaller.
    steuerelement->setSizePolicy(QSizePolicy::Fixed, steuerelement->sizePolicy().verticalPolicy());
}
