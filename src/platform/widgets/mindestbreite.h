#pragma once

class QWidget;

// The design's width of a control in a row layout as its least width: a caption that is longer
// in another language widens the control instead of being cut.
void breiteAlsMindestbreite(QWidget* steuerelement, int breite);
