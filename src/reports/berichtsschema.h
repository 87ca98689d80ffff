#pragma once

#include <QString>
#include <QVariantList>

class Berichtsteuerung;
class GetrennteDatensaetze;

// The data side of database reports: the report connections to the main database, its schema
// read into the module's table and relation lists, detached queries, and the declaration of
// tables, relations, sort orders and fields to a report control.

void verbindungstextbilden();
void schemaladen();
void verbindungenoeffnen();
void verbindungoeffnen(QString& verbindung);
void verbindungenschliessen();
void verbindungschliessen(QString& verbindung);
// Opens a detached record set; a failure leaves it unopened, so the next access to a row fails.
void abfrageoeffnen(GetrennteDatensaetze& datensaetze, const QString& verbindung,
                    const QString& sql, const QVariantList& parameter = {});
void abfrageschliessen(GetrennteDatensaetze& datensaetze);
void tabellenanmelden(Berichtsteuerung& ll);
// Exact, case-sensitive look-ups; -1 when absent.
short tabellesuchen(const QString& name);
short relationsuchen(const QString& name);
// "'" for the provider's text types 202, 200, 129 and 8.
QString sqltrennzeichen(short typ);
// The template's default sort as " ORDER BY " + sort, or "". Raises Fehler 53 when the file
// cannot be read.
QString sortierungausformular(const QString& datei);

// The columns of the current record under the prefix: all, or with nurVerwendete only those the
// running template uses. Null gives "(NULL)".
void adofelderdefinieren(short flag, const GetrennteDatensaetze& datensaetze, const QString& prefix,
                         short nurVerwendete, Berichtsteuerung& ll);
void sortierungenanmelden(const GetrennteDatensaetze& datensaetze, const QString& tabelle,
                          Berichtsteuerung& ll);
