#pragma once

// A key or a click that reaches a window makes it the active window first. Not every window
// manager gives the focus back to the window under a closed message box: with the focus on no
// window, the keys still go to the window under the pointer, but the focus then moves inside it
// without focus events, so no field is left and checked. Installed once for the application.
namespace fensteraktivierung {

void einrichten();

} // namespace fensteraktivierung
