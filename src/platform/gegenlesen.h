#pragma once

#include <QString>
#include <QtGlobal>

// Reading a query against its order: the rows at its end are read from there, without passing
// over every row before them as an offset does.
namespace gegenlesen {

// The query `sql` with its final order turned round (`ungeordnet` is the query without that
// order), where it gives the rows in exactly the opposite order, rows of equal sort values
// included: both walk the same loops, the outer one along an index or the table in the order,
// without a sort, and each inner one finds at most one row by a table's key. Empty otherwise: an
// order that is not a list of plain terms, a limit, a sort, or any other plan.
QString abfrage(const QString& datei, const QString& sql, const QString& ungeordnet);

// The state of the file as the program's connection sees it: another connection's commit and a
// write of its own change it.
struct Stand {
    qint64 version = -1;
    qint64 aenderungen = -1;
    bool operator==(const Stand&) const = default;
};
Stand stand(const QString& datei);
// Whether the file is in that state still (a state the engine did not tell never is).
bool unveraendert(const QString& datei, const Stand& damals);

} // namespace gegenlesen
