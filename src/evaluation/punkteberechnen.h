#pragma once

#include "evaluation/punktauswahl.h"

// Marks the measuring points of an axle as used (status 1) or not (0) by the measuring method,
// then drops the outliers among the used points. The alternative method serves the
// light-barrier method when the barrier states never change within the axle. Returns the
// selection: the number of used points (punktzaehler) and whether the alternative method was
// used. Leaves the point work view on the used points. Database errors pass to the caller.
Auswahlergebnis punkteberechnen(int gewichtlnummer, short verfahren, short altverfahren);
