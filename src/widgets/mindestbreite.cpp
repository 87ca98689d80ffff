#include "widgets/mindestbreite.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSizePolicy>
#include <QStyle>
#include <QStyleOptionComboBox>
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

void breiteFuerText(QComboBox* feld, const QString& muster) {
    QStyleOptionComboBox option;
    option.initFrom(feld);
    option.editable = feld->isEditable();
    const QFontMetrics metrik = feld->fontMetrics();
    // The text with the line's own margins of two pixels a side.
    const QSize inhalt(metrik.horizontalAdvance(muster) + 4 + 2, metrik.height());
    const int breite =
        feld->style()->sizeFromContents(QStyle::CT_ComboBox, &option, inhalt, feld).width();
    if (feld->maximumWidth() < breite) feld->setMaximumWidth(breite);
    if (feld->minimumWidth() < breite) feld->setMinimumWidth(breite);
}
