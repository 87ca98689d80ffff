#pragma once

#include <QString>
#include <QStringList>

// The master tables' built-in rows hold their names in German ("alle", "nicht zugeordnet"), and
// the data keeps them so; every list, filter, picker and report shows them in the user's
// language. A typed name is resolved against the shown one.

// The name as the user reads it: a built-in row's name in the current language, any other name
// as it is.
QString zeilenname(const QString& name);
// Whether a weighing's stored master name is the built-in row "nicht zugeordnet", which lists and
// printouts leave empty; a new weighing keeps it filled with blanks to the column's width.
bool nichtZugeordnet(const QString& name);
// The stored names of the built-in rows whose shown name begins with the typed text (without
// regard to case) and differs from the stored one, so that the type-ahead still finds them.
QStringList gezeigteZeilennamen(const QString& anfang);
// The company name of the settings row: the one it is shipped with ("Betrieb") in the current
// language, any other as it is.
QString firmenname(const QString& name);
