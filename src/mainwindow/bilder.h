#pragma once

#include <QPixmap>

// The pictures of the weighings list: the direction arrows (52 by 17 pixels, orange pointing left,
// blue pointing right, on white) and the marks of a weighing's OK flag (green tick, red cross).
QPixmap richtungspfeil(bool nachLinks);
QPixmap okzeichen(bool ok);
