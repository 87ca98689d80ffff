#pragma once

#include <QString>
#include <QVariantMap>

// The settings row of a weighbridge that the simulated electronics drive: light barriers as far
// apart as the simulated ones on the given port, quality limits every plain axle meets (the
// loosest the settings window accepts), no timed displays, no printer, no traffic light, extra
// display, camera or radio. `weitere` sets further columns, or other values for these; each
// value must pass its field's rule, or the program does not weigh.
void simulierteWiegebrueckeEinstellen(const QString& datei, int port, int fahrzeugende,
                                      const QVariantMap& weitere = {});
