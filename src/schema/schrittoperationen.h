#pragma once

#include "frame/datenbestand.h"
#include "platform/schemaobjekte.h"
#include "schema/felder.h"

#include <QList>
#include <QString>
#include <QVariant>

class Datenansicht;

// The operations that the version steps of the main database are made of.
namespace aktualisierung {

// The main database and the empty template in the program folder, and the main database as
// the data folder and the database name give it (the same file while the program runs).
QString vorlagendatei();
QString datenbankImDatenpfad();

// The database being upgraded: the main database, or the file that an Aktualisierungsziel
// names while it lives (a staged copy that an import brings to the current version).
QString zieldatei();
class Aktualisierungsziel {
public:
    explicit Aktualisierungsziel(const QString& datei);
    ~Aktualisierungsziel();
    Aktualisierungsziel(const Aktualisierungsziel&) = delete;
    Aktualisierungsziel& operator=(const Aktualisierungsziel&) = delete;

private:
    QString m_vorher;
};

// The database being upgraded opened for schema changes: 3051 when the file cannot be opened
// for writing (missing, read-only, no permission).
Schema datenbankOeffnen(const QString& datei = zieldatei());

// A relation with enforced referential integrity from the key of the primary table to a column
// of the foreign table.
void beziehungErstellen(Schema& schema, const QString& name, const QString& primaertabelle,
                        const QString& fremdtabelle, const QString& fremdfeld);

// Fills: every row of a table, only the first row of the settings, or one column of every
// row computed by an SQL expression over the row's columns. A table without rows is left as
// it is. Each is one statement, so large tables are filled at once.
void fuellen(const QString& tabelle, const QList<Zuweisung>& zuweisungen);
void einstellungszeileFuellen(const QList<Zuweisung>& zuweisungen);
void berechnen(const QString& tabelle, const QString& feld, const QString& ausdruck);

bool hatZeilen(const QString& tabelle);

// Adds one row through the main window's view datversion.
void zeileHinzufuegen(const QString& tabelle, const QList<Zuweisung>& zuweisungen);

// Points the main window's scratch view datTemp at the main database with the query.
Datenansicht& zeilenLesen(const QString& abfrage);

// Lets go of the main database: the views named get the template with the settings query.
enum class Freigabe { Keine, Einstellungen, Alle };
void ansichtenFreigeben(Freigabe freigabe);

} // namespace aktualisierung
