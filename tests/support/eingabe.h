#pragma once

class QLineEdit;
class QString;

// The operator clicks into a field, types over what it shows and leaves it with Tab; the steps
// the event loop defers on the way (a refusal's focus sent back) have run when this returns.
void tippenUndVerlassen(QLineEdit* feld, const QString& text);
