#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

// The measuring methods of an axle with their names, in the order the method lists offer them:
// 0 by hand, 1 to 19 the middle 4 to 80 points, 20 the light barriers, -1 static and -2 manual
// weighing. The names are the German design texts.
const QList<std::pair<short, QString>>& messverfahren();
// The same methods named in the user's language, from the text table.
QList<std::pair<short, QString>> messverfahrenInDerSprache();
