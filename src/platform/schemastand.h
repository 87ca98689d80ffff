#pragma once

#include <QString>
#include <any>
#include <functional>

// What the statements on a database file learn of its schema before they run (the kind of a
// name, whether a table's keys stay with its rows, the columns a query gives), kept for the
// state of the schema in which it was read: the view opened for each weighing shown reads it
// once, not three statements each time. The schema's state is the connection and its schema
// version (PRAGMA schema_version), which every change of the schema raises, by whatever writer;
// a connection closed forgets what it learnt.
namespace schemastand {

// The value of `lesen` for the key on the file, read when the schema's state is not the one it
// was read in; read every time when that state cannot be told. Raises what `lesen` raises.
std::any gemerkt(const QString& datei, const QString& schluessel,
                 const std::function<std::any()>& lesen);

template <class T>
T gemerkt(const QString& datei, const QString& schluessel, const std::function<T()>& lesen) {
    return std::any_cast<T>(gemerkt(datei, schluessel, [&] { return std::any(lesen()); }));
}

// The file's connection is closed.
void getrennt(const QString& verbindungsname);

} // namespace schemastand
