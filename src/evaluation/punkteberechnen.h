#pragma once

// Marks the measuring points of an axle as used (status 1) or not (0) by the measuring method,
// then drops the outliers among the used points. The alternative method serves the
// light-barrier method when the barrier states never change within the axle; the main window's
// altverfahrenbenutzt tells whether it did. Leaves punktzaehler at the number of used points
// and the main window's point work view on the used points. Database errors pass to the caller.
void punkteberechnen(int gewichtlnummer, short verfahren, short altverfahren);
