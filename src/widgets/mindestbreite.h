#pragma once

class QComboBox;
class QLineEdit;
class QString;
class QWidget;

// The design's width of a control in a row layout as its least width: a caption that is longer
// in another language widens the control instead of being cut.
void breiteAlsMindestbreite(QWidget* steuerelement, int breite);

// A text field at least as wide as the sample text in the field's font, so that the longest
// value it shows ("88.88.8888" for a date) is never cut.
void breiteFuerText(QLineEdit* feld, const QString& muster);

// A list field at least as wide as the sample text with the field's arrow and frame; a field of
// fixed width grows to it.
void breiteFuerText(QComboBox* feld, const QString& muster);
