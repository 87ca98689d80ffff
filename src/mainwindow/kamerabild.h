#pragma once

#include <QString>

// The file of a camera picture: the picture folder, the weighing number as five digits and the
// running number as three (the last digits of longer numbers) and ".bmp", so weighing 42 with
// picture 7 gives 00042007.bmp.
QString bilddatei(qint32 wiegungnummer, short laufnummer);
