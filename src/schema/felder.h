#pragma once

#include "platform/schemaobjekte.h"

#include <QList>
#include <QString>
#include <QVariant>

// The column kinds of the main database and the event log, and how a table of them is made.
namespace aktualisierung {

// A text column without a size of its own gets the old engine's default size.
constexpr int standardtextgroesse = 50;
Felddefinition schluesselfeld(); // "Lnummer", Long, auto-increment
Felddefinition integerfeld(const QString& name);
Felddefinition longfeld(const QString& name);
Felddefinition currencyfeld(const QString& name);
Felddefinition doublefeld(const QString& name);
Felddefinition textfeld(const QString& name, int groesse, bool leerZulassen);
Felddefinition memofeld(const QString& name, bool leerZulassen);

// Creates a table with the key "Lnummer" in front of the given columns and its primary index.
void tabelleErstellen(Schema& schema, const QString& tabelle, const QList<Felddefinition>& felder);

// A column and the value it gets.
struct Zuweisung {
    QString feld;
    QVariant wert;
};

} // namespace aktualisierung
