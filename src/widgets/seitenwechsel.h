#pragma once

#include <functional>

class QTabWidget;

// Lets a tab widget turn its page only once the field that has the focus has been left: a click
// on another tab, the wheel over the tab strip, an arrow key on the focused strip and a key that
// turns the page (Ctrl+Tab, Ctrl+Shift+Tab, Ctrl+PgUp, Ctrl+PgDn) first run the window's leave
// step and are dropped when it refuses the field. So a refused field
// keeps its page, its tab and the focus, and its message comes once.
void seitenwechselNachVerlassen(QTabWidget* reiter, std::function<bool()> verlassen);
