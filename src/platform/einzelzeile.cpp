/*
 * Holds one row as a list of columns plus an index from case-folded name to position. lesen() and
 * neu() both fill it through anfuegen(), and field() and setField() both find their column through
 * spalte(). Setting a column marks it, and einfuegen() writes the marked ones alone.
 */
#include "platform/einzelzeile.h"

#include "platform/abfrage.h"
#include "platform/fehler.h"
#include "platform/sqltext.h"

#include <QSqlQuery>
#include <QStringList>

std::optional<Einzelzeile> Einzelzeile::lesen(const QString& datei, const QString& sql,
                                              const QVariantList& parameter) {
    QSqlQuery abfrage = db::sqliteAbfrage(datei, jetNachSqlite(sql), parameter);
    if (!abfrage.next()) return std::nullopt;
    // File and table stay empty here, so a row read this way names no target for einfuegen().
    Einzelzeile zeile;
    const QList<db::Ergebnisspalte> spalten = db::ergebnisspalten(abfrage);
    for (int i = 0; i < spalten.size(); ++i)
        zeile.anfuegen(spalten.at(i).name, db::programmwert(abfrage.value(i), spalten.at(i)));
    return zeile;
}

Einzelzeile Einzelzeile::neu(const QString& datei, const QString& tabelle) {
    Einzelzeile zeile;
    zeile.m_datei = datei;
    zeile.m_tabelle = tabelle;
    QSqlQuery spalten = db::sqliteAbfrage(
        datei, QStringLiteral("SELECT name FROM pragma_table_info(?)"), {tabelle});
    while (spalten.next())
        zeile.anfuegen(spalten.value(0).toString(), QVariant());
    if (zeile.m_spalten.isEmpty()) throw Fehler(fehlernummer::tabelleFehlt);
    return zeile;
}

// With columns "ID", "Name", "id" the index holds id at 0 and name at 1; the third is stored at
// position 2, but no name leads to it.
void Einzelzeile::anfuegen(const QString& name, const QVariant& wert) {
    // Where two columns share a name, the first one counts, as in a record set.
    const QString schluessel = name.toCaseFolded();
    if (!m_index.contains(schluessel)) m_index.insert(schluessel, int(m_spalten.size()));
    m_spalten.append({name, wert});
}

int Einzelzeile::spalte(const QString& name) const {
    const auto i = m_index.constFind(name.toCaseFolded());
    if (i == m_index.cend()) throw Fehler(fehlernummer::feldFehlt);
    return *i;
}

QVariant Einzelzeile::field(const QString& name) const {
    return m_spalten.at(spalte(name)).wert;
}

void Einzelzeile::setField(const QString& name, const QVariant& wert) {
    // spalte() raises 3265 before anything is changed.
    Spalte& s = m_spalten[spalte(name)];
    s.wert = wert;
    // Setting Null marks the column too, so Null is written in place of the column's default.
    s.gesetzt = true;
}

QList<std::pair<QString, QVariant>> Einzelzeile::gesetzteSpalten() const {
    QList<std::pair<QString, QVariant>> gesetzt;
    for (const Spalte& s : m_spalten)
        if (s.gesetzt) gesetzt.append({s.name, s.wert});
    return gesetzt;
}

qint64 Einzelzeile::einfuegen() {
    QStringList spalten;
    QVariantList werte;
    // Names and values are matched by position, so both lists grow together.
    for (const auto& [name, wert] : gesetzteSpalten()) {
        spalten << name;
        werte << wert;
    }
    return db::zeileEinfuegen(m_datei, m_tabelle, spalten, werte);
}
