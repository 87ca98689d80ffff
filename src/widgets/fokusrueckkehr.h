#pragma once

#include <functional>

class QWidget;

// The way back after a refusal: the field whose check refused its value gets the focus back once
// the focus change under way has ended. Until then the refusal is under way: the fields the focus
// passes are not checked, and the rest of the attempt that left the field (the click on a row, a
// tab or a button that took the focus) is neither judged nor told again, so that the user hears
// once per attempt.
namespace fokusrueckkehr {

// Refuses the field's value: `melden` tells the user (its message box), and the focus goes back to
// the field once the events under way have ended; back in it, `angekommen` runs (it arms the
// check again and selects the refused text). Also when no focus event says so: the window is not
// active, or the field kept the focus because the step that would have taken it was dropped. The
// refusal is under way from before the message, whose closing gives the focus to another widget.
void ablehnen(QWidget* feld, const std::function<void()>& melden, std::function<void()> angekommen);
// The field the focus is on its way back to; none while no refusal is under way.
QWidget* ziel();
// Runs `arbeit` once the refusal under way has ended (the focus back in its field), unless the
// context has gone first; at once while none is under way. What would replace or question the
// refused entry waits so until the operator has read why it was refused.
void danach(QObject* kontext, std::function<void()> arbeit);

} // namespace fokusrueckkehr
