#pragma once

#include <QString>

class Datengitter;

// A grid's layout (order, widths and visibility of its columns) in a layout file of the program
// folder: name + ".grx", holding the layout under that same name. Both append ".grx" to the
// caller's name when they use the file. A layout that cannot be saved is told by its file and
// cause (datenSchreiben); one that cannot be loaded leaves the grid as designed.
void gridlayoutspeichern(QString& name, Datengitter* gitter);
// Loads only when some layout file of the program folder has the name in its own (regardless of
// case); it always loads name + ".grx".
void gridlayoutladen(QString& name, Datengitter* gitter);
