#pragma once

#include <QString>

// The file of a camera picture in the picture folder, named as records/wiegungsbilder.h says.
QString bilddatei(qint32 wiegungnummer, short laufnummer);
