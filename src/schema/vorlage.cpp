/*
 * Builds two template databases from nothing: the main database with its tables, indexes and first
 * rows, and the event log with one empty table. Both public functions take the same path: the old
 * file is replaced, a transaction is opened on the new one, the schema is laid down, and the
 * connection is closed after the commit. In the main template the tables come before the rows,
 * because the inserts name their columns. The column names therefore occur twice, in the table
 * definitions and in the inserts, and must be changed together.
 */
#include "schema/vorlage.h"

#include "platform/datenbank.h"
#include "platform/fehler.h"
#include "schema/felder.h"

#include <QFile>
#include <QStringList>

using namespace aktualisierung;

namespace {

constexpr int namensgroesse = standardtextgroesse;

// Gives the name-like columns one common length, so that a text copied from a master table into a
// weighing fits there too.
Felddefinition name(const QString& spalte) {
    return textfeld(spalte, namensgroesse, true);
}

// The connection is closed first, because Windows refuses to delete a file that is still open. A
// missing file skips the removal; one that exists and cannot be removed throws before a new
// database is begun, so new tables never land in an old file.
void dateiErsetzen(const QString& datei) {
    db::schliessen(datei);
    if (QFile::exists(datei) && !QFile::remove(datei))
        throw Fehler(fehlernummer::zugriffVerweigert, datei);
    db::neueDatei(datei);
}

// The index takes the name of its column, so index names repeat between tables: Wiegungen and
// Artikel both have one called nummer. Only eindeutig varies between the calls.
void index(Schema& schema, const QString& tabelle, const QString& spalte, bool eindeutig) {
    schema.indexAnlegen(tabelle, Indexdefinition{spalte, {spalte}, false, eindeutig});
}

// This table goes to tabelleAnlegen with just the fields listed here, whereas the other tables go
// through tabelleErstellen.
void einstellungenAnlegen(Schema& schema) {
    QList<Felddefinition> felder{integerfeld(QStringLiteral("datenbankversion3"))};
    // These six text columns share one type and length, and their names are plain ASCII, so
    // fromLatin1 reads them unchanged.
    for (const char* zeile : {"Name", "Anschrift1", "Anschrift2", "Zusatz1", "Zusatz2", "Zusatz3"})
        felder << name(QString::fromLatin1(zeile));
    // Each column listed here has its starting value in einstellungszeileEinfuegen. A new column
    // needs an entry there as well, or the settings row begins without a value for it.
    felder << integerfeld(QStringLiteral("Waage")) << integerfeld(QStringLiteral("Portwaage"))
           << longfeld(QStringLiteral("Baudwaage")) << integerfeld(QStringLiteral("Frequenzwaage"))
           << doublefeld(QStringLiteral("Kalfaktor")) << integerfeld(QStringLiteral("Mitteln"))
           << integerfeld(QStringLiteral("Schwellenwert"))
           << integerfeld(QStringLiteral("Schwellenwertt"))
           << currencyfeld(QStringLiteral("Abweichung"))
           << integerfeld(QStringLiteral("Fahrzeugende"))
           << integerfeld(QStringLiteral("Messverfahren"))
           << integerfeld(QStringLiteral("Lichtschranken"))
           << integerfeld(QStringLiteral("Lichtschrankentauschen"))
           << integerfeld(QStringLiteral("Richtunglinks"))
           << integerfeld(QStringLiteral("RichtungRechts"))
           << integerfeld(QStringLiteral("Anzeige")) << integerfeld(QStringLiteral("Portanzeige"))
           << longfeld(QStringLiteral("Baudanzeige")) << integerfeld(QStringLiteral("Intervall"))
           << integerfeld(QStringLiteral("Gewichtsanzeige"))
           << integerfeld(QStringLiteral("Nummernanzeige")) << integerfeld(QStringLiteral("kamera"))
           << textfeld(QStringLiteral("Bildpfad"), 255, true)
           << integerfeld(QStringLiteral("Bildfortlaufend"))
           << integerfeld(QStringLiteral("Bildachse"))
           << integerfeld(QStringLiteral("Bildabstand"));
    schema.tabelleAnlegen(QStringLiteral("Einstellungen"), felder);
}

void wiegungenAnlegen(Schema& schema) {
    // The order of this list sets the column order of the two loops below. Every entry yields a
    // number column and a name column, so "schlag" gives schlagnummer and schlagbezeichnung.
    const QStringList bezuege{QStringLiteral("schlag"),    QStringLiteral("adresse"),
                              QStringLiteral("artikel"),   QStringLiteral("zuordnung"),
                              QStringLiteral("fahrzeug1"), QStringLiteral("fahrzeug2"),
                              QStringLiteral("fahrzeug3")};
    // The long columns schlag to Fahrzeug3 stand beside the number and name columns added below,
    // so a weighing has room for its own copy of the number and name. The list starts with 15
    // columns.
    QList<Felddefinition> felder{
        integerfeld(QStringLiteral("status")),     integerfeld(QStringLiteral("Aktiv")),
        longfeld(QStringLiteral("nummer")),        textfeld(QStringLiteral("Datum"), 8, true),
        textfeld(QStringLiteral("zeit"), 6, true), currencyfeld(QStringLiteral("Gesamtgewicht")),
        integerfeld(QStringLiteral("Richtung")),   integerfeld(QStringLiteral("Ladung")),
        longfeld(QStringLiteral("schlag")),        longfeld(QStringLiteral("adresse")),
        longfeld(QStringLiteral("artikel")),       longfeld(QStringLiteral("zuordnung")),
        longfeld(QStringLiteral("Fahrzeug1")),     longfeld(QStringLiteral("Fahrzeug2")),
        longfeld(QStringLiteral("Fahrzeug3"))};
    // All seven number columns come first and then all seven name columns, not in pairs; with the
    // 15 above that makes 29.
    for (const QString& bezug : bezuege)
        felder << integerfeld(bezug + QStringLiteral("nummer"));
    for (const QString& bezug : bezuege)
        felder << name(bezug + QStringLiteral("bezeichnung"));
    // Gives fahrzeug1leergewicht to fahrzeug3leergewicht, one for each of the three vehicle
    // columns.
    for (int i = 1; i <= 3; ++i)
        felder << currencyfeld(QStringLiteral("fahrzeug%1leergewicht").arg(i));
    felder << integerfeld(QStringLiteral("leergewichtverwenden"))
           << currencyfeld(QStringLiteral("leergewicht"))
           << memofeld(QStringLiteral("Anmerkung"), true);
    tabelleErstellen(schema, QStringLiteral("Wiegungen"), felder);
    // Neither index is unique: many weighings share a date, and a weighing number may occur again,
    // unlike the numbers in the master tables.
    index(schema, QStringLiteral("Wiegungen"), QStringLiteral("nummer"), false);
    index(schema, QStringLiteral("Wiegungen"), QStringLiteral("Datum"), false);
}

// The two detail tables each begin with a long column that has its own index, Wiegung in Gewichte
// and Gewicht in Messwerte. The indexes are not unique, so many rows can carry the same value. No
// relation is created here, so these definitions alone enforce no link between the tables.
void gewichteUndMesswerteAnlegen(Schema& schema) {
    tabelleErstellen(schema, QStringLiteral("Gewichte"),
                     {longfeld(QStringLiteral("Wiegung")), integerfeld(QStringLiteral("achse")),
                      currencyfeld(QStringLiteral("Gewicht")),
                      integerfeld(QStringLiteral("Messverfahren")),
                      currencyfeld(QStringLiteral("Standardabweichung")),
                      currencyfeld(QStringLiteral("RegrGerSteigung"))});
    index(schema, QStringLiteral("Gewichte"), QStringLiteral("Wiegung"), false);

    tabelleErstellen(schema, QStringLiteral("Messwerte"),
                     {longfeld(QStringLiteral("Gewicht")), integerfeld(QStringLiteral("status")),
                      currencyfeld(QStringLiteral("Messwert")), integerfeld(QStringLiteral("l1")),
                      integerfeld(QStringLiteral("l2"))});
    index(schema, QStringLiteral("Messwerte"), QStringLiteral("Gewicht"), false);
}

// A master table: key, number (unique), state, name, remark, and its own further columns.
void stammtabelleAnlegen(Schema& schema, const QString& tabelle,
                         const QList<Felddefinition>& namensfelder,
                         const QList<Felddefinition>& weitere) {
    // The shared columns come first, then the name fields, the remark and the table's own columns.
    // Fahrzeuge thus reads nummer, Aktiv, status, bezeichnung, Anmerkung, Eigengewicht,
    // kennzeichen.
    const QList<Felddefinition> vorne{integerfeld(QStringLiteral("nummer")),
                                      integerfeld(QStringLiteral("Aktiv")),
                                      integerfeld(QStringLiteral("status"))};
    tabelleErstellen(schema, tabelle,
                     vorne + namensfelder +
                         QList<Felddefinition>{memofeld(QStringLiteral("Anmerkung"), true)} +
                         weitere);
    // The unique index admits each number once per table, which also holds for the built-in rows
    // with 0 and -1.
    index(schema, tabelle, QStringLiteral("nummer"), true);
}

void stammtabellenAnlegen(Schema& schema) {
    const Felddefinition bezeichnung = name(QStringLiteral("bezeichnung"));
    stammtabelleAnlegen(schema, QStringLiteral("Artikel"), {bezeichnung}, {});
    // Adressen is the one master table without a bezeichnung: its name fields are Name, Anschrift1
    // and Anschrift2, so the inserts into it have to name these instead.
    stammtabelleAnlegen(schema, QStringLiteral("Adressen"),
                        {name(QStringLiteral("Name")), name(QStringLiteral("Anschrift1")),
                         name(QStringLiteral("Anschrift2"))},
                        {});
    stammtabelleAnlegen(
        schema, QStringLiteral("Fahrzeuge"), {bezeichnung},
        {currencyfeld(QStringLiteral("Eigengewicht")), name(QStringLiteral("kennzeichen"))});
    stammtabelleAnlegen(
        schema, QStringLiteral("Schläge"), {bezeichnung},
        {currencyfeld(QStringLiteral("Fläche")), currencyfeld(QStringLiteral("Entfernung"))});
    stammtabelleAnlegen(schema, QStringLiteral("Zuordnungen"), {bezeichnung}, {});
}

// The three lists grow in step, so the n-th placeholder belongs to the n-th column and value. For
// nummer = 0 and Aktiv = -1 the text becomes "INSERT INTO Artikel (nummer, Aktiv) VALUES (?, ?)"
// with 0 and -1 bound in that order. Table and column names go into the text unquoted, so they
// must be valid as bare SQL names.
void einfuegen(const QString& datei, const QString& tabelle, const QList<Zuweisung>& werte) {
    QStringList spalten;
    QStringList platzhalter;
    QVariantList parameter;
    for (const Zuweisung& w : werte) {
        spalten << w.feld;
        platzhalter << QStringLiteral("?");
        parameter << w.wert;
    }
    db::ausfuehren(datei,
                   QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                       .arg(tabelle, spalten.join(QStringLiteral(", ")),
                            platzhalter.join(QStringLiteral(", "))),
                   parameter);
}

// The settings of a new installation, within the ranges the settings window accepts.
void einstellungszeileEinfuegen(const QString& datei) {
    // The table must end up with exactly this row, because the fill for the settings updates only
    // the first one it finds. The version column starts at 0, the version of the template.
    einfuegen(datei, QStringLiteral("Einstellungen"),
              {{QStringLiteral("datenbankversion3"), 0},
               {QStringLiteral("Name"), QStringLiteral("Betrieb")},
               {QStringLiteral("Anschrift1"), QStringLiteral("")},
               {QStringLiteral("Anschrift2"), QStringLiteral("")},
               {QStringLiteral("Zusatz1"), QStringLiteral("")},
               {QStringLiteral("Zusatz2"), QStringLiteral("")},
               {QStringLiteral("Zusatz3"), QStringLiteral("")},
               {QStringLiteral("Waage"), 0},
               {QStringLiteral("Portwaage"), 1},
               {QStringLiteral("Baudwaage"), 9600},
               {QStringLiteral("Frequenzwaage"), 0},
               {QStringLiteral("Kalfaktor"), 1.0},
               {QStringLiteral("Mitteln"), 10},
               {QStringLiteral("Schwellenwert"), 200},
               {QStringLiteral("Schwellenwertt"), 20},
               {QStringLiteral("Abweichung"), 1},
               {QStringLiteral("Fahrzeugende"), 10},
               {QStringLiteral("Messverfahren"), 1},
               {QStringLiteral("Lichtschranken"), 0},
               {QStringLiteral("Lichtschrankentauschen"), 0},
               {QStringLiteral("Richtunglinks"), 0},
               {QStringLiteral("RichtungRechts"), 1},
               {QStringLiteral("Anzeige"), 0},
               {QStringLiteral("Portanzeige"), 2},
               {QStringLiteral("Baudanzeige"), 9600},
               {QStringLiteral("Intervall"), 500},
               {QStringLiteral("Gewichtsanzeige"), 3},
               {QStringLiteral("Nummernanzeige"), 3},
               {QStringLiteral("kamera"), 0},
               {QStringLiteral("Bildpfad"), QStringLiteral("Bilder")},
               {QStringLiteral("Bildfortlaufend"), 0},
               {QStringLiteral("Bildachse"), 0},
               {QStringLiteral("Bildabstand"), 2}});
}

// Each master table holds a built-in row with number 0, which the main window's start reads as
// the first record.
void stammzeilenEinfuegen(const QString& datei) {
    const QString nichtZugeordnet = QStringLiteral("nicht zugeordnet");
    // The columns that all five master tables have in common; each insert below appends the
    // table's own name fields and further columns.
    const QList<Zuweisung> gemeinsam{{QStringLiteral("nummer"), 0},
                                     {QStringLiteral("Aktiv"), -1},
                                     {QStringLiteral("status"), 0},
                                     {QStringLiteral("Anmerkung"), QStringLiteral("")}};
    const Zuweisung bezeichnung{QStringLiteral("bezeichnung"), nichtZugeordnet};
    // The rows with number 0 are inserted before those with -1, so 0 is the first row stored in
    // each table even though -1 sorts before it.
    einfuegen(datei, QStringLiteral("Artikel"), gemeinsam + QList<Zuweisung>{bezeichnung});
    einfuegen(datei, QStringLiteral("Adressen"),
              gemeinsam + QList<Zuweisung>{{QStringLiteral("Name"), nichtZugeordnet},
                                           {QStringLiteral("Anschrift1"), QStringLiteral("")},
                                           {QStringLiteral("Anschrift2"), QStringLiteral("")}});
    einfuegen(datei, QStringLiteral("Fahrzeuge"),
              gemeinsam + QList<Zuweisung>{bezeichnung,
                                           {QStringLiteral("Eigengewicht"), 0},
                                           {QStringLiteral("kennzeichen"), QStringLiteral("")}});
    einfuegen(datei, QStringLiteral("Schläge"),
              gemeinsam + QList<Zuweisung>{bezeichnung,
                                           {QStringLiteral("Fläche"), 0},
                                           {QStringLiteral("Entfernung"), 0}});
    einfuegen(datei, QStringLiteral("Zuordnungen"), gemeinsam + QList<Zuweisung>{bezeichnung});

    // The built-in row "alle" (number -1), first in number order, means "no filter" in the
    // weighings list's filters; the upgrade adds it to the assignments and the vehicles.
    const QString alle = QStringLiteral("alle");
    // Only Artikel, Adressen and Schläge receive this row here. Inserting it into Zuordnungen or
    // Fahrzeuge as well would collide with their unique index on nummer when the upgrade adds its
    // own -1.
    const QList<Zuweisung> alleZeile{{QStringLiteral("nummer"), -1},
                                     {QStringLiteral("Aktiv"), -1},
                                     {QStringLiteral("status"), 0},
                                     {QStringLiteral("Anmerkung"), QStringLiteral("")}};
    const Zuweisung alleBezeichnung{QStringLiteral("bezeichnung"), alle};
    einfuegen(datei, QStringLiteral("Artikel"), alleZeile + QList<Zuweisung>{alleBezeichnung});
    einfuegen(datei, QStringLiteral("Adressen"),
              alleZeile + QList<Zuweisung>{{QStringLiteral("Name"), alle},
                                           {QStringLiteral("Anschrift1"), QStringLiteral("")},
                                           {QStringLiteral("Anschrift2"), QStringLiteral("")}});
    einfuegen(datei, QStringLiteral("Schläge"),
              alleZeile + QList<Zuweisung>{alleBezeichnung,
                                           {QStringLiteral("Fläche"), 0},
                                           {QStringLiteral("Entfernung"), 0}});
}

} // namespace

void vorlageErzeugen(const QString& datei) {
    // From here on the former template is gone, so an exception in a later step leaves no earlier
    // file to fall back on.
    dateiErsetzen(datei);
    {
        // The inner block ends the lifetime of the transaction and the schema before the
        // connection is closed below.
        db::Transaktion transaktion(datei);
        Schema schema(datei);
        einstellungenAnlegen(schema);
        wiegungenAnlegen(schema);
        gewichteUndMesswerteAnlegen(schema);
        stammtabellenAnlegen(schema);
        // The rows are written through the file name, not through schema, yet inside the same
        // transaction, so tables and rows are committed together.
        einstellungszeileEinfuegen(datei);
        stammzeilenEinfuegen(datei);
        // Reached only when each step before it has succeeded; an exception leaves the block
        // without a commit.
        transaktion.commit();
    }
    db::schliessen(datei);
}

// Follows the same sequence as vorlageErzeugen but inserts nothing, so the log starts without
// entries.
void protokollvorlageErzeugen(const QString& datei) {
    dateiErsetzen(datei);
    {
        db::Transaktion transaktion(datei);
        Schema schema(datei);
        // Datum and zeit have the same lengths as in Wiegungen, 8 and 6 characters.
        tabelleErstellen(schema, QStringLiteral("Protokoll"),
                         {integerfeld(QStringLiteral("status")),
                          textfeld(QStringLiteral("Benutzer"), standardtextgroesse, true),
                          textfeld(QStringLiteral("Datum"), 8, true),
                          textfeld(QStringLiteral("zeit"), 6, true),
                          memofeld(QStringLiteral("Text"), true)});
        // Not unique, since a day can hold many log entries.
        index(schema, QStringLiteral("Protokoll"), QStringLiteral("Datum"), false);
        transaktion.commit();
    }
    db::schliessen(datei);
}
