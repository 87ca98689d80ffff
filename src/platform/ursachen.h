#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The causes that the lower layer words itself beyond an error's number: a database file that is
// missing, damaged, unreadable, write-protected, locked by another program or without a table
// that a statement names (a serial port's failure is a Portfehler). The description is German, as
// the event log keeps it; a message box says it in the user's language by the cause's key (form
// "Fehler", control "ursache"), with the values that the description gives back.
namespace ursachen {

enum Art {
    dateiFehlt,
    dateiBeschaedigt,
    dateiDatentraeger,
    dateiNichtLesbar,
    dateiSchreibgeschuetzt,
    dateiImGeschuetztenOrdner,
    dateiGesperrt,
    tabelleFehlt,
};

// The description of `art` with its values, %1 first (a file's name, a table's).
QString beschreibung(Art art, const QStringList& werte);

struct Erkannt {
    Art art;
    QStringList werte;
};
// The cause and the values of a description made by beschreibung(); nothing for any other.
std::optional<Erkannt> erkennen(const QString& beschreibung);

// `text` with its places %1, %2, ... replaced by the values, in one pass.
QString einsetzen(const QString& text, const QStringList& werte);

// The key of the cause's text, and its German text with the places of its values (%1, %2, ...).
const char* schluessel(Art art);
QString deutsch(Art art);

} // namespace ursachen
