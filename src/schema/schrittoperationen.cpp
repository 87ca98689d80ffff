/*
 * Runs the changes an upgrade step makes against one target file. A single static string holds a
 * redirected target: zieldatei() reads it at each call and an Aktualisierungsziel sets it for its
 * lifetime, so the operations take no file argument. Updates go to the database layer as one SQL
 * statement, while added rows and row reads go through two views shared with the main window,
 * which each use points anew. ansichtenFreigeben turns those views to the template once the target
 * must be let go.
 */
#include "schema/schrittoperationen.h"

#include "frame/datenbestand.h"
#include "frame/programmzustand.h"
#include "platform/anwendung.h"
#include "platform/datenansicht.h"
#include "platform/datenbank.h"

#include <QStringList>

namespace aktualisierung {

namespace {

// "a = ?, b = ?" and the values in the same order.
QString setzen(const QList<Zuweisung>& zuweisungen, QVariantList& werte) {
    // Values are bound, but field names enter the SQL as they stand. Aktiv and status give "Aktiv
    // = ?, status = ?"; callers must pass at least one assignment, since SET needs a column.
    QStringList teile;
    for (const Zuweisung& z : zuweisungen) {
        teile << z.feld + QStringLiteral(" = ?");
        werte << z.wert;
    }
    return teile.join(QStringLiteral(", "));
}

// Empty means no redirection. The reference lets Aktualisierungsziel both save and replace the one
// shared string.
QString& umgeleitet() {
    static QString datei;
    return datei;
}

} // namespace

QString zieldatei() {
    return umgeleitet().isEmpty() ? hauptdatenbank() : umgeleitet();
}

// Saving the previous target lets redirections nest; they must end in reverse order, as scopes do.
Aktualisierungsziel::Aktualisierungsziel(const QString& datei) : m_vorher(umgeleitet()) {
    umgeleitet() = datei;
}

Aktualisierungsziel::~Aktualisierungsziel() {
    umgeleitet() = m_vorher;
}

QString vorlagendatei() {
    return anwendung::pfad(programm.programmpfad, QStringLiteral("kelon.neu"));
}

QString datenbankImDatenpfad() {
    if (!umgeleitet().isEmpty()) return umgeleitet();
    return anwendung::pfad(programm.datenpfad, programm.datenbankname);
}

Schema datenbankOeffnen(const QString& datei) {
    db::verbindung(datei);
    return Schema(datei);
}

// The primary side is fixed to the column Lnummer, which the primary table must have.
void beziehungErstellen(Schema& schema, const QString& name, const QString& primaertabelle,
                        const QString& fremdtabelle, const QString& fremdfeld) {
    schema.beziehungAnlegen(Beziehungsdefinition{name, primaertabelle, fremdtabelle,
                                                 QStringLiteral("Lnummer"), fremdfeld});
}

void fuellen(const QString& tabelle, const QList<Zuweisung>& zuweisungen) {
    QVariantList werte;
    // setzen fills werte while the text is built, so werte is complete only after this line.
    const QString sql = QStringLiteral("UPDATE %1 SET %2").arg(tabelle, setzen(zuweisungen, werte));
    db::ausfuehren(zieldatei(), sql, werte);
}

void einstellungszeileFuellen(const QList<Zuweisung>& zuweisungen) {
    // The first row that "Select * from Einstellungen" delivers.
    QVariantList werte;
    const QString sql = QStringLiteral("UPDATE Einstellungen SET %1 WHERE rowid = "
                                       "(SELECT rowid FROM Einstellungen LIMIT 1)")
                            .arg(setzen(zuweisungen, werte));
    db::ausfuehren(zieldatei(), sql, werte);
}

// The three-argument arg replaces all places in one pass, so a "%1" inside ausdruck stays as it
// is.
void berechnen(const QString& tabelle, const QString& feld, const QString& ausdruck) {
    db::ausfuehren(zieldatei(),
                   QStringLiteral("UPDATE %1 SET %2 = %3").arg(tabelle, feld, ausdruck));
}

bool hatZeilen(const QString& tabelle) {
    // The query selects the constant 1, so a null result can only mean that no row came back, not
    // an empty column.
    return !db::wert(zieldatei(), QStringLiteral("SELECT 1 FROM %1 LIMIT 1").arg(tabelle)).isNull();
}

void zeileHinzufuegen(const QString& tabelle, const QList<Zuweisung>& zuweisungen) {
    Datenansicht& ansicht = *datenbestand().datversion;
    ansicht.setDatabaseName(zieldatei());
    ansicht.setRecordSource(QStringLiteral("Select * from ") + tabelle);
    ansicht.refresh();
    Datensatzgruppe& zeilen = ansicht.recordset();
    // The field values belong to the new row that addNew begins; update() comes last to store it.
    zeilen.addNew();
    for (const Zuweisung& z : zuweisungen)
        zeilen.setField(z.feld, z.wert);
    zeilen.update();
}

// The returned view is shared: the next call replaces its query and rows, so finish reading first.
Datenansicht& zeilenLesen(const QString& abfrage) {
    Datenansicht& ansicht = *datenbestand().datTemp;
    ansicht.setDatabaseName(zieldatei());
    ansicht.setRecordSource(abfrage);
    ansicht.refresh();
    return ansicht;
}

void ansichtenFreigeben(Freigabe freigabe) {
    QList<Datenansicht*> ansichten;
    if (freigabe == Freigabe::Alle)
        ansichten << datenbestand().datversion << datenbestand().datTemp;
    // Alle passes both tests and so includes the settings view as well.
    if (freigabe != Freigabe::Keine) ansichten << datenbestand().datEinstellungen;
    // Record sets hold no lock on their tables, so pointing the views elsewhere is enough;
    // the template is not opened, and a start without it still upgrades.
    db::nurLesen(vorlagendatei());
    for (Datenansicht* ansicht : ansichten) {
        ansicht->setDatabaseName(vorlagendatei());
        ansicht->setRecordSource(QStringLiteral("Select * from Einstellungen"));
    }
}

} // namespace aktualisierung
