#pragma once

class QLineEdit;
class QString;

// The operator clicks into a field, types over what it shows and leaves it with Tab; the steps
// the event loop defers on the way (a refusal's focus sent back) have run when this returns.
void tippenUndVerlassen(QLineEdit* feld, const QString& text);
// A button's Alt+letter shows the button pressed and clicks it a moment later (100 ms on the real
// clock): waits until no button shows a press any more, so that its click has run.
void tastenklickAbwarten();
