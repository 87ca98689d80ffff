#pragma once

#include "lookup/nachschlagesteuerung.h"

#include <functional>

class QString;
class Zahlenfeld;

// The leave check of the editor's number fields, which the tares and the moisture boxes share.
// `schluessel` names the control whose texts of the main window tell the refusal.

// Refuses the field's value: eingabefehler 1, the message, and the focus back to the field,
// whose next leaving is checked again and where typing replaces the refused text.
void zahlfeldUngueltig(Zahlenfeld* feld, const QString& schluessel, Pruefflags flags);
// Leaving a number field refuses a value outside its range, unless the field shows it as the
// weighing was loaded (`wieGeladen`): a stored value the operator did not type is not his to
// mend. `genommen` runs after a value the check took, before the next leaving is armed.
void zahlfeldVerlassen(Zahlenfeld* feld, const QString& schluessel, bool wieGeladen,
                       Pruefflags flags, const std::function<void()>& genommen = {});
