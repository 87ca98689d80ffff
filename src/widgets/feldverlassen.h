#pragma once

class QFocusEvent;
class QWidget;

// Whether losing the focus leaves a checked field as its user sees it. The field's own popup
// (its list, a context menu) does not leave it, nor a modal box opened over its window (a check's
// message). Nor does its window going away: a closing is a cancel or follows the window's own
// checks, and never checks a field again; a window gives up the activation while it hides and
// still counts as shown then. Any other way out leaves the field, a switch to another window too.
bool verlaesstFeld(const QWidget& feld, const QFocusEvent& ereignis);
