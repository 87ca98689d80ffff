#pragma once

// The start procedure: splash window, main window, template check.
void Main();
