#pragma once

class QLineEdit;
class QString;
class QWidget;

// The design's width of a control in a row layout as its least width: a caption that is longer
// in another language widens the control instead of being cut.
void breiteAlsMindestbreite(QWidget* steuerelement, int breite);

// A text field at least as wide as the sample text in the field's font, so that the longest
// value it shows ("88.88.8888" for a date) is never cut.
void breiteFuerText(QLineEdit* feld, const QString& muster);
