#pragma once

#include <QString>

// The cause a check of a database file found (datenbankdatei's findings), said in the user's
// language from the text table; the engine's own words stay in it only as a quoted detail.
QString befundtext(const QString& befund);
