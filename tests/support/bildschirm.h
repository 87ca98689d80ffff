#pragma once

#include <QWidget>

// Whether the screen shows a widget as a fresh paint shows it: once the pending paints are done,
// the window's pixels (what the operator sees) against the widget drawn anew. They differ where
// the widget was not told to repaint after the values it shows changed.
bool zeigtDenStand(QWidget* widget);
