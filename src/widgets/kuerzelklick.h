#pragma once

class QWidget;

// Makes a window's Alt+letter shortcuts of buttons and tabs act as a click on them does: the focus
// moves to the button first where a click would move it, so that the field that had it is left and
// its check runs; when the check refuses the value (its message told, the focus on its way back)
// the shortcut does nothing. A press on a button of the window while a refusal is under way is
// dropped too. So no way to a save, a print or another window passes a refused or unresolved
// entry, and the user hears once per attempt.
void kuerzelWieKlick(QWidget* fenster);
