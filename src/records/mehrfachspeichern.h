#pragma once

#include <QList>
#include <QString>
#include <QVariant>

// Writes one column of Wiegungen into each weighing of the list, in list order, through the
// scratch view, in one transaction; a key whose weighing is gone is passed over. Used to hand
// the editor's direction or remark to every selected weighing at once. An error stores none of
// them: another program's lock (Fehler::gesperrt) leaves every key to be written once the file
// is free, none twice.
void mehrfachspeichern(const QList<qint32>& schluessel, const QString& spalte,
                       const QVariant& wert);
