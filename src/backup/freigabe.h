#pragma once

#include <QString>
#include <functional>

// Before a backup copies the main database or a restore replaces it, every data view on it (and
// on the linked database) lets go of it: each is pointed at the empty template with a query that
// finds nothing, and the file's connection is closed. The UI texts and the event log stay open,
// so messages and log lines still work. Nothing points the views back: the program ends after
// the copy. `begonnen` is told first: the handlers on the views stay idle from then on. Raises
// the error of a view that cannot be pointed at the template (a missing template); the views
// before it stay released.
void datenbankfreigeben(const std::function<void()>& begonnen);

// The release query and the template the views are pointed at.
QString freigabevorlage();
inline const QString freigabeabfrage =
    QStringLiteral("Select * from Einstellungen where portwaage=-10");

// Points every view on the main and the linked database at the template with `abfrage`.
void ansichtenFreigeben(const QString& abfrage);
