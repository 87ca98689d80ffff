#pragma once

// The start procedure: splash window, main window, template check. False when the program was
// asked to end during the start (a signal): it has ended in order, and no event loop follows.
bool Main();
