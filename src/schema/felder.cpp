/*
 * Builds the column definitions that the version steps hand to the schema, and whole tables from
 * them. One helper sets name and kind; the key, text and memo columns then set what they need
 * beyond that, and the others keep the defaults of Felddefinition.
 */
#include "schema/felder.h"

namespace aktualisierung {

namespace {

Felddefinition feld(const QString& name, Feldtyp typ) {
    Felddefinition f;
    f.name = name;
    f.typ = typ;
    return f;
}

} // namespace

Felddefinition schluesselfeld() {
    Felddefinition f = feld(QStringLiteral("Lnummer"), Feldtyp::Long);
    f.autowert = true;
    return f;
}

Felddefinition integerfeld(const QString& name) {
    return feld(name, Feldtyp::Integer);
}
Felddefinition longfeld(const QString& name) {
    return feld(name, Feldtyp::Long);
}
Felddefinition currencyfeld(const QString& name) {
    return feld(name, Feldtyp::Currency);
}
Felddefinition doublefeld(const QString& name) {
    return feld(name, Feldtyp::Double);
}

Felddefinition textfeld(const QString& name, int groesse, bool leerZulassen) {
    Felddefinition f = feld(name, Feldtyp::Text);
    f.groesse = groesse;
    f.leerZulassen = leerZulassen;
    return f;
}

Felddefinition memofeld(const QString& name, bool leerZulassen) {
    Felddefinition f = feld(name, Feldtyp::Memo);
    f.leerZulassen = leerZulassen;
    return f;
}

void tabelleErstellen(Schema& schema, const QString& tabelle, const QList<Felddefinition>& felder) {
    // The key column goes in front of the caller's list, so five columns, as in step 12, make a
    // table of six. A step must not list Lnummer itself, or the name would occur twice.
    schema.tabelleAnlegen(tabelle, QList<Felddefinition>{schluesselfeld()} + felder);
    schema.indexAnlegen(
        tabelle,
        Indexdefinition{QStringLiteral("Lnummer"), {QStringLiteral("Lnummer")}, true, true});
}

} // namespace aktualisierung
