#include "platform/widgets/mindestbreite.h"

#include <QLineEdit>
#include <QSizePolicy>
#include <QStyle>
#include <QWidget>

void breiteAlsMindestbreite(QWidget* steuerelement, int breite) {
    steuerelement->setMinimumWidth(breite);
    // A fixed policy takes the caption's width, and the least width where that is smaller.
    steuerelement->setSizePolicy(QSizePolicy::Fixed, steuerelement->sizePolicy().verticalPolicy());
}

void breiteFuerText(QLineEdit* feld, const QString& muster) {
    // The text, the field's own margins of two pixels a side, its text margins and its frame.
    const QMargins text = feld->textMargins();
    const int rahmen = feld->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, feld);
    feld->setMinimumWidth(feld->fontMetrics().horizontalAdvance(muster) + 4 + text.left() +
                          text.right() + 2 * rahmen + 2);
}
