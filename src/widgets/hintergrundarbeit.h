#pragma once

#include "platform/fortschritt.h"

#include <QString>
#include <functional>

class QWidget;

// Runs `arbeit` on a thread of its own while a modal window over `eltern` shows its step and a
// bar that rises; the window's thread keeps painting and answering meanwhile, and the window
// cannot be closed before the work is over. Returns when the work is done; an exception of the
// work is raised here again. The work must not touch windows or the program's connections.
void imHintergrund(const QString& titel, const std::function<void(Fortschritt&)>& arbeit,
                   QWidget* eltern = nullptr);

// Tests watch the window: called with it each time it shows a new value.
void setFortschrittsbeobachter(std::function<void(QWidget* fenster, int wert)> beobachter);
