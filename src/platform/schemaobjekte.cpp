#include "platform/schemaobjekte.h"

#include "platform/abfrage.h"
#include "platform/datenbank.h"
#include "platform/fehler.h"
#include "platform/sqltext.h"

#include <QHash>
#include <QRegularExpression>

using namespace fehlernummer;
using db::sqliteAbfrage;
using db::sqliteWert;

namespace {

// Goes into the SQL text unquoted, so it must stay a plain identifier.
const QString katalog = QStringLiteral("kelon_primaerindex");
constexpr int groessterText = 255;

bool istText(Feldtyp typ) {
    return typ == Feldtyp::Text || typ == Feldtyp::Memo;
}

// A Text field made with size 0 is declared VARCHAR(255) and its length trigger tests against 255,
// so it reads back with size 255, not 0.
int textgroesse(const Felddefinition& feld) {
    return feld.groesse > 0 ? feld.groesse : groessterText;
}

// These words are looked up again in ausTypname, so a type added here needs its entry there too.
// There is no default case, so that the compiler can warn of a type left out.
QString typname(const Felddefinition& feld) {
    switch (feld.typ) {
    case Feldtyp::Boolean:
        return QStringLiteral("BIT");
    case Feldtyp::Byte:
        return QStringLiteral("TINYINT");
    case Feldtyp::Integer:
        return QStringLiteral("SMALLINT");
    case Feldtyp::Long:
        return QStringLiteral("INTEGER");
    case Feldtyp::Currency:
        return QStringLiteral("CURRENCY");
    case Feldtyp::Single:
        return QStringLiteral("FLOAT");
    case Feldtyp::Double:
        return QStringLiteral("DOUBLE");
    case Feldtyp::Date:
        return QStringLiteral("DATETIME");
    case Feldtyp::Text:
        return QStringLiteral("VARCHAR(%1)").arg(textgroesse(feld));
    case Feldtyp::Memo:
        return QStringLiteral("LONGTEXT");
    }
    return {};
}

// The declared type of a column as field type and size; other spellings by SQLite's affinity.
Felddefinition ausTypname(const QString& typ) {
    // Takes the first word and a single number in brackets: "VARCHAR(40)" gives VARCHAR and 40,
    // while "DECIMAL(10,2)" gives only the word DECIMAL, as the bracket does not match.
    static const QRegularExpression form(QStringLiteral(R"(^\s*(\w+)\s*(?:\(\s*(\d+)\s*\))?)"));
    static const QHash<QString, Feldtyp> typen = {
        {QStringLiteral("BIT"), Feldtyp::Boolean},
        {QStringLiteral("TINYINT"), Feldtyp::Byte},
        {QStringLiteral("SMALLINT"), Feldtyp::Integer},
        {QStringLiteral("INTEGER"), Feldtyp::Long},
        {QStringLiteral("CURRENCY"), Feldtyp::Currency},
        {QStringLiteral("FLOAT"), Feldtyp::Single},
        {QStringLiteral("DOUBLE"), Feldtyp::Double},
        {QStringLiteral("DATETIME"), Feldtyp::Date},
        {QStringLiteral("VARCHAR"), Feldtyp::Text},
        {QStringLiteral("LONGTEXT"), Feldtyp::Memo},
    };
    const auto treffer = form.match(typ);
    const QString wort = treffer.captured(1).toUpper();
    Felddefinition feld;
    // The exact words go first: TINYINT and SMALLINT contain INT and would otherwise turn into
    // Long. BIGINT, which is not in the table, does become Long that way. A word that fits
    // nowhere, or an empty type, leaves the default, Text.
    if (typen.contains(wort))
        feld.typ = typen.value(wort);
    else if (wort.contains(QLatin1String("INT")))
        feld.typ = Feldtyp::Long;
    else if (wort.contains(QLatin1String("REAL")) || wort.contains(QLatin1String("DOUB")) ||
             wort.contains(QLatin1String("FLOA")))
        feld.typ = Feldtyp::Double;
    // Only Text carries a size; the other types stay at 0 even if the declaration has a number.
    if (feld.typ == Feldtyp::Text)
        feld.groesse = treffer.hasCaptured(2) ? treffer.captured(2).toInt() : groessterText;
    return feld;
}

// For the key the type in `feld` is not looked at: SQLite accepts AUTOINCREMENT only after exactly
// INTEGER PRIMARY KEY. A Text field of size 40 called Ort becomes "Ort" VARCHAR(40) COLLATE
// NOCASE.
QString spaltendefinition(const Felddefinition& feld) {
    if (feld.autowert)
        return sqlName(feld.name) + QLatin1String(" INTEGER PRIMARY KEY AUTOINCREMENT");
    QString definition = sqlName(feld.name) + u' ' + typname(feld);
    if (istText(feld.typ)) definition += QLatin1String(" COLLATE NOCASE");
    return definition;
}

// Gives for example "Kunden.Ort.leer.neu". felder() finds the zero-length flag by this name and
// leerZulassenSetzen() drops the triggers by it, so another form would no longer match the
// triggers in existing files.
QString pruefungsname(const QString& tabelle, const QString& feld, const QString& art,
                      const QString& ereignis) {
    return QStringList{tabelle, feld, art, ereignis}.join(u'.');
}

const QString laenge = QStringLiteral("laenge");
const QString leer = QStringLiteral("leer");
// The order counts: pruefungAnlegen pairs the entries by position with INSERT and UPDATE, and
// felder() asks for the first one only.
const QStringList ereignisse = {QStringLiteral("neu"), QStringLiteral("geaendert")};

QStringList spalten(const QString& datei, const QString& tabelle) {
    QSqlQuery abfrage =
        sqliteAbfrage(datei, QStringLiteral("PRAGMA table_info(%1)").arg(sqlName(tabelle)));
    QStringList namen;
    while (abfrage.next())
        namen << abfrage.value(1).toString();
    return namen;
}

} // namespace

Schema::Schema(QString datei) : m_datei(std::move(datei)) {}

// Turns a name in any case into the spelling stored in the file, or raises. Later steps rely on
// that spelling, as they compare with == or look up sqlite_master without NOCASE.
QString Schema::tabellenname(const QString& tabelle) const {
    const QVariant gefunden =
        sqliteWert(m_datei,
                   QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND "
                                  "name = ? COLLATE NOCASE"),
                   {tabelle});
    if (gefunden.isNull()) throw Fehler(tabelleFehlt);
    return gefunden.toString();
}

QString Schema::feldname(const QString& tabelle, const QString& feld) const {
    for (const QString& spalte : spalten(m_datei, tabelle)) {
        if (spalte.compare(feld, Qt::CaseInsensitive) == 0) return spalte;
    }
    throw Fehler(feldFehlt);
}

bool Schema::objektVorhanden(const QString& art, const QString& objekt) const {
    return !sqliteWert(m_datei,
                       QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = ? AND "
                                      "name = ? COLLATE NOCASE"),
                       {art, objekt})
                .isNull();
}

// The underscore is a wildcard in LIKE and is escaped, so that only names beginning with "sqlite_"
// are hidden and a table called "sqliteX" still shows. The catalogue of primary indexes is left
// out as well.
QStringList Schema::tabellen() const {
    QSqlQuery abfrage = sqliteAbfrage(
        m_datei,
        QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT "
                       "LIKE 'sqlite\\_%' ESCAPE '\\' AND name <> ? ORDER BY name "
                       "COLLATE NOCASE"),
        {katalog});
    QStringList namen;
    while (abfrage.next())
        namen << abfrage.value(0).toString();
    return namen;
}

bool Schema::tabelleVorhanden(const QString& tabelle) const {
    return objektVorhanden(QStringLiteral("table"), tabelle);
}

// A missing table raises here instead of giving false; only a missing field gives false.
bool Schema::feldVorhanden(const QString& tabelle, const QString& feld) const {
    const QStringList namen = spalten(m_datei, tabellenname(tabelle));
    return std::any_of(namen.cbegin(), namen.cend(), [&](const QString& spalte) {
        return spalte.compare(feld, Qt::CaseInsensitive) == 0;
    });
}

QList<Felddefinition> Schema::felder(const QString& tabelle) const {
    const QString t = tabellenname(tabelle);
    // table_info does not tell AUTOINCREMENT, so the word is searched in the table's own CREATE
    // statement. It counts for the whole table; the loop below narrows it to the key column.
    const bool autowert =
        sqliteWert(m_datei, QStringLiteral("SELECT sql FROM sqlite_master WHERE name = ?"), {t})
            .toString()
            .contains(QLatin1String("AUTOINCREMENT"), Qt::CaseInsensitive);
    QSqlQuery abfrage =
        sqliteAbfrage(m_datei, QStringLiteral("PRAGMA table_info(%1)").arg(sqlName(t)));
    QList<Felddefinition> liste;
    while (abfrage.next()) {
        Felddefinition feld = ausTypname(abfrage.value(2).toString());
        feld.name = abfrage.value(1).toString();
        feld.autowert = autowert && abfrage.value(5).toInt() == 1 && feld.typ == Feldtyp::Long;
        // The flag is stored as the absence of a trigger: a text column without the "leer" trigger
        // for inserts accepts empty text. Columns of other types report false.
        feld.leerZulassen = istText(feld.typ) &&
                            !objektVorhanden(QStringLiteral("trigger"),
                                             pruefungsname(t, feld.name, leer, ereignisse.first()));
        liste << feld;
    }
    return liste;
}

// Gives the column that stands for SQLite's row key: the sole part of the primary key, declared
// INTEGER. A key of two columns, a key of another type or a table without one gives an empty
// string.
QString Schema::schluesselfeld(const QString& tabelle) const {
    QSqlQuery abfrage =
        sqliteAbfrage(m_datei, QStringLiteral("PRAGMA table_info(%1)").arg(sqlName(tabelle)));
    QString feld;
    int schluesselteile = 0;
    while (abfrage.next()) {
        // Column 5 is the place within the primary key, counted from 1, and 0 for columns outside
        // it.
        if (abfrage.value(5).toInt() > 0) {
            ++schluesselteile;
            if (abfrage.value(2).toString().compare(QLatin1String("INTEGER"),
                                                    Qt::CaseInsensitive) == 0)
                feld = abfrage.value(1).toString();
        }
    }
    return schluesselteile == 1 ? feld : QString();
}

QString Schema::primaerindex(const QString& tabelle) const {
    // The catalogue is made with the first primary index, so a file without one has no such table
    // and a SELECT would fail.
    if (!tabelleVorhanden(katalog)) return {};
    return sqliteWert(m_datei, QStringLiteral("SELECT name FROM %1 WHERE tabelle = ?").arg(katalog),
                      {tabelle})
        .toString();
}

QList<Indexdefinition> Schema::indizes(const QString& tabelle) const {
    const QString t = tabellenname(tabelle);
    const QString primaer = primaerindex(t);
    const QString praefix = t + u'.';
    QList<Indexdefinition> liste;
    QSqlQuery abfrage =
        sqliteAbfrage(m_datei, QStringLiteral("PRAGMA index_list(%1)").arg(sqlName(t)));
    while (abfrage.next()) {
        const QString sqliteName = abfrage.value(1).toString();
        if (abfrage.value(3).toString() != QLatin1String("c"))
            continue; // SQLite's own index of a UNIQUE or PRIMARY KEY clause
        Indexdefinition index;
        // "Kunden.Nach Ort" on table Kunden is given as "Nach Ort". An index without the prefix
        // keeps its full name.
        index.name = sqliteName.startsWith(praefix) ? sqliteName.mid(praefix.size()) : sqliteName;
        index.eindeutig = abfrage.value(2).toInt() == 1;
        index.primaer = index.name.compare(primaer, Qt::CaseInsensitive) == 0;
        QSqlQuery teile = sqliteAbfrage(
            m_datei, QStringLiteral("PRAGMA index_info(%1)").arg(sqlName(sqliteName)));
        while (teile.next())
            index.felder << teile.value(2).toString();
        liste << index;
    }
    const bool primaerGefunden = std::any_of(liste.cbegin(), liste.cend(),
                                             [](const Indexdefinition& i) { return i.primaer; });
    // A primary index on the key column has no SQLite index, only its catalogue row, so the loop
    // cannot meet it. It is built here from that row and the key column and put first.
    if (!primaer.isEmpty() && !primaerGefunden)
        liste.prepend({primaer, {schluesselfeld(t)}, true, true});
    return liste;
}

QList<Beziehungsdefinition> Schema::beziehungen() const {
    // The relation's name stands in the foreign table's definition:
    // CONSTRAINT "name" FOREIGN KEY ("field") REFERENCES "table"
    static const QRegularExpression klausel(
        QStringLiteral(
            R"re(CONSTRAINT\s+"((?:[^"]|"")*)"\s+FOREIGN\s+KEY\s*\(\s*"((?:[^"]|"")*)")re"
            R"re(\s*\)\s*REFERENCES\s+"((?:[^"]|"")*)")re"),
        QRegularExpression::CaseInsensitiveOption);
    auto entquoten = [](QString text) {
        return text.replace(QLatin1String("\"\""), QLatin1String("\""));
    };

    QList<Beziehungsdefinition> liste;
    for (const QString& tabelle : tabellen()) {
        const QString ddl =
            sqliteWert(m_datei, QStringLiteral("SELECT sql FROM sqlite_master WHERE name = ?"),
                       {tabelle})
                .toString();
        QHash<QString, QString> namen; // field and referenced table -> relation name
        for (auto it = klausel.globalMatch(ddl); it.hasNext();) {
            const auto treffer = it.next();
            namen.insert(entquoten(treffer.captured(2)).toLower() + u'\n' +
                             entquoten(treffer.captured(3)).toLower(),
                         entquoten(treffer.captured(1)));
        }
        QSqlQuery abfrage = sqliteAbfrage(
            m_datei, QStringLiteral("PRAGMA foreign_key_list(%1)").arg(sqlName(tabelle)));
        while (abfrage.next()) {
            Beziehungsdefinition beziehung;
            beziehung.primaertabelle = abfrage.value(2).toString();
            beziehung.fremdtabelle = tabelle;
            beziehung.fremdfeld = abfrage.value(3).toString();
            beziehung.primaerfeld = abfrage.value(4).toString();
            if (beziehung.primaerfeld.isEmpty())
                beziehung.primaerfeld = schluesselfeld(beziehung.primaertabelle);
            // A clause that the pattern did not find gets a made-up name: the primary table
            // followed by the foreign one, such as "KundenAuftraege".
            beziehung.name = namen.value(beziehung.fremdfeld.toLower() + u'\n' +
                                             beziehung.primaertabelle.toLower(),
                                         beziehung.primaertabelle + tabelle);
            liste << beziehung;
        }
    }
    return liste;
}

void Schema::tabelleAnlegen(const QString& tabelle, const QList<Felddefinition>& felder) {
    // The error number needs its namespace here, since inside the class the bare name means the
    // method tabelleVorhanden.
    if (tabelleVorhanden(tabelle)) throw Fehler(fehlernummer::tabelleVorhanden);
    QStringList definitionen;
    for (const Felddefinition& feld : felder)
        definitionen << spaltendefinition(feld);
    db::Transaktion transaktion(m_datei);
    sqliteAbfrage(m_datei, QStringLiteral("CREATE TABLE %1 (%2)")
                               .arg(sqlName(tabelle), definitionen.join(QLatin1String(", "))));
    // The triggers refer to the table and its columns, so they follow the CREATE TABLE, in the
    // same transaction: a table never stays behind without its checks.
    for (const Felddefinition& feld : felder)
        pruefungenAnlegen(tabelle, feld);
    transaktion.commit();
}

void Schema::feldAnhaengen(const QString& tabelle, const Felddefinition& feld) {
    spalteAnhaengen(tabelle, feld, QString());
}

void Schema::feldAnhaengen(const QString& tabelle, const Felddefinition& feld, qint64 wert) {
    spalteAnhaengen(tabelle, feld, QStringLiteral(" DEFAULT %1").arg(wert));
}

// `vorgabe` is appended directly to the column definition and so brings its own leading blank, as
// in " DEFAULT 5"; empty means no default.
void Schema::spalteAnhaengen(const QString& tabelle, const Felddefinition& feld,
                             const QString& vorgabe) {
    const QString t = tabellenname(tabelle);
    if (feldVorhanden(t, feld.name)) throw Fehler(fehlernummer::feldVorhanden);
    // SQLite's ALTER TABLE cannot add a PRIMARY KEY column.
    if (feld.autowert) {
        throw Fehler(datenbankAllgemein,
                     QStringLiteral("Ein Schlüsselfeld lässt sich nur mit der Tabelle anlegen."));
    }
    db::Transaktion transaktion(m_datei);
    sqliteAbfrage(m_datei, QStringLiteral("ALTER TABLE %1 ADD COLUMN %2%3")
                               .arg(sqlName(t), spaltendefinition(feld), vorgabe));
    pruefungenAnlegen(t, feld);
    transaktion.commit();
}

void Schema::leerZulassenSetzen(const QString& tabelle, const QString& feld, bool zulassen) {
    const QString t = tabellenname(tabelle);
    const QString f = feldname(t, feld);
    const QList<Felddefinition> definitionen = felder(t);
    // `f` has the stored spelling from feldname, so the exact comparison with the names from
    // felder() is enough.
    const bool text = std::any_of(definitionen.cbegin(), definitionen.cend(),
                                  [&](const auto& d) { return d.name == f && istText(d.typ); });
    if (!text) {
        throw Fehler(datenbankAllgemein,
                     QStringLiteral("Leere Zeichenfolgen gibt es nur in Text- und Memofeldern."));
    }
    db::Transaktion transaktion(m_datei);
    // Both triggers are dropped in either case, so that setting a flag that is already set does
    // not run into an existing trigger. Rows already stored are not tested; the triggers act on
    // later writes.
    for (const QString& ereignis : ereignisse) {
        sqliteAbfrage(m_datei, QStringLiteral("DROP TRIGGER IF EXISTS %1")
                                   .arg(sqlName(pruefungsname(t, f, leer, ereignis))));
    }
    if (!zulassen)
        pruefungAnlegen(t, f, leer, QStringLiteral("NEW.%1 = ''").arg(sqlName(f)),
                        leereZeichenfolge);
    transaktion.commit();
}

void Schema::indexAnlegen(const QString& tabelle, const Indexdefinition& index) {
    const QString t = tabellenname(tabelle);
    QStringList felder;
    // Resolves each field before anything is written: an unknown one raises, and the stored
    // spelling is needed for the comparison with the key column below.
    for (const QString& feld : index.felder)
        felder << feldname(t, feld);
    if (felder.isEmpty())
        throw Fehler(datenbankAllgemein, QStringLiteral("Der Index hat keine Felder."));
    const QString sqliteName = t + u'.' + index.name;
    const QString primaer = primaerindex(t);
    // Two tests, because a primary index on the key column exists only in the catalogue and would
    // not be found among SQLite's indexes.
    if (objektVorhanden(QStringLiteral("index"), sqliteName) ||
        primaer.compare(index.name, Qt::CaseInsensitive) == 0)
        throw Fehler(indexVorhanden);
    if (index.primaer && !primaer.isEmpty()) throw Fehler(primaerschluesselVorhanden);

    db::Transaktion transaktion(m_datei);
    // The key column is SQLite's row key, unique and indexed already.
    const bool schluessel = index.primaer && felder == QStringList{schluesselfeld(t)};
    if (!schluessel) {
        QStringList spalten;
        for (const QString& feld : felder)
            spalten << sqlName(feld);
        sqliteAbfrage(
            m_datei,
            QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
                .arg(index.primaer || index.eindeutig ? QStringLiteral("UNIQUE ") : QString(),
                     sqlName(sqliteName), sqlName(t), spalten.join(QLatin1String(", "))));
    }
    if (index.primaer) {
        sqliteAbfrage(m_datei, QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (tabelle TEXT "
                                              "COLLATE NOCASE PRIMARY KEY, name TEXT NOT NULL)")
                                   .arg(katalog));
        sqliteAbfrage(m_datei,
                      QStringLiteral("INSERT INTO %1 (tabelle, name) VALUES (?, ?)").arg(katalog),
                      {t, index.name});
    }
    transaktion.commit();
}

// Expects stored spellings, as it compares exactly. An index over several fields does not count,
// since it makes only the combination unique; indexes from UNIQUE clauses do count.
bool Schema::eindeutig(const QString& tabelle, const QString& feld) const {
    if (schluesselfeld(tabelle) == feld) return true;
    QSqlQuery liste =
        sqliteAbfrage(m_datei, QStringLiteral("PRAGMA index_list(%1)").arg(sqlName(tabelle)));
    while (liste.next()) {
        if (liste.value(2).toInt() != 1) continue;
        QSqlQuery teile = sqliteAbfrage(
            m_datei,
            QStringLiteral("PRAGMA index_info(%1)").arg(sqlName(liste.value(1).toString())));
        QStringList spalten;
        while (teile.next())
            spalten << teile.value(2).toString();
        if (spalten == QStringList{feld}) return true;
    }
    return false;
}

void Schema::beziehungAnlegen(const Beziehungsdefinition& beziehung) {
    const QString primaertabelle = tabellenname(beziehung.primaertabelle);
    const QString fremdtabelle = tabellenname(beziehung.fremdtabelle);
    const QString primaerfeld = feldname(primaertabelle, beziehung.primaerfeld);
    const QString fremdfeld = feldname(fremdtabelle, beziehung.fremdfeld);
    const QList<Beziehungsdefinition> vorhandene = beziehungen();
    if (std::any_of(vorhandene.cbegin(), vorhandene.cend(), [&](const auto& b) {
            return b.name.compare(beziehung.name, Qt::CaseInsensitive) == 0;
        }))
        throw Fehler(fehlernummer::objektVorhanden);
    // SQLite accepts a foreign key to a column that is not unique when the table is made and fails
    // only at later writes, so this is tested beforehand.
    if (!eindeutig(primaertabelle, primaerfeld)) {
        throw Fehler(datenbankAllgemein,
                     QStringLiteral("Kein eindeutiger Index für das Feld '%1' der Tabelle '%2'.")
                         .arg(primaerfeld, primaertabelle));
    }

    db::Transaktion transaktion(m_datei, true);
    tabelleUmbauen(fremdtabelle, QStringLiteral("CONSTRAINT %1 FOREIGN KEY (%2) REFERENCES %3 (%4)")
                                     .arg(sqlName(beziehung.name), sqlName(fremdfeld),
                                          sqlName(primaertabelle), sqlName(primaerfeld)));
    // The rows were copied unchecked, so they are tested now: each row of the result is one
    // violation. A NULL in the foreign field is none. The error is raised before the commit.
    const bool verletzt =
        sqliteAbfrage(m_datei,
                      QStringLiteral("PRAGMA foreign_key_check(%1)").arg(sqlName(fremdtabelle)))
            .next();
    if (verletzt) throw Fehler(verwandterDatensatzNoetig);
    transaktion.commit();
}

// Rebuilds the table with a further table constraint: a new table with the extended
// definition, the rows copied, the old table dropped, the new one renamed, its indexes and
// triggers made again and its key counter kept, so that keys are never used twice.
void Schema::tabelleUmbauen(const QString& tabelle, const QString& zusatz) {
    // The name may stand in double quotes, square brackets, backticks or bare. The match ends just
    // before the bracket that opens the column list.
    static const QRegularExpression kopf(
        QStringLiteral(R"(^\s*CREATE\s+TABLE\s+("(?:[^"]|"")*"|\[[^\]]*\]|`[^`]*`|[^\s(]+)\s*)"),
        QRegularExpression::CaseInsensitiveOption);
    const QString umbau = QStringLiteral("kelon_umbau");
    const QString ddl =
        sqliteWert(
            m_datei,
            QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?"),
            {tabelle})
            .toString();
    const auto treffer = kopf.match(ddl);
    const qsizetype ende = ddl.lastIndexOf(u')');
    // The constraint goes in before the last closing bracket: CREATE TABLE "A" ("x" INTEGER)
    // becomes CREATE TABLE "kelon_umbau" ("x" INTEGER, CONSTRAINT ...). Whatever follows that
    // bracket, such as table options, is kept.
    const QString neu =
        QStringLiteral("CREATE TABLE %1 %2, %3%4")
            .arg(sqlName(umbau), ddl.mid(treffer.capturedEnd(), ende - treffer.capturedEnd()),
                 zusatz, ddl.mid(ende));

    // Read before the DROP, which removes them along with the table. Indexes without SQL text
    // belong to UNIQUE or PRIMARY KEY clauses and come back with the new table.
    QStringList begleiter;
    QSqlQuery abfrage = sqliteAbfrage(m_datei,
                                      QStringLiteral("SELECT sql FROM sqlite_master WHERE type IN "
                                                     "('index', 'trigger') AND tbl_name = ? "
                                                     "COLLATE NOCASE AND sql IS NOT NULL"),
                                      {tabelle});
    while (abfrage.next())
        begleiter << abfrage.value(0).toString();
    // sqlite_sequence exists only once a table with AUTOINCREMENT has been made in the file.
    const QVariant zaehler =
        tabelleVorhanden(QStringLiteral("sqlite_sequence"))
            ? sqliteWert(m_datei, QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = ?"),
                         {tabelle})
            : QVariant();
    QStringList felder;
    for (const QString& feld : spalten(m_datei, tabelle))
        felder << sqlName(feld);
    const QString liste = felder.join(QLatin1String(", "));

    // The new table is the one renamed, not the old one: SQLite's RENAME can rewrite references in
    // other tables, and none refers to the interim name. References to the old name hold again
    // after the rename.
    sqliteAbfrage(m_datei, neu);
    sqliteAbfrage(m_datei, QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3")
                               .arg(sqlName(umbau), liste, sqlName(tabelle)));
    sqliteAbfrage(m_datei, QStringLiteral("DROP TABLE %1").arg(sqlName(tabelle)));
    sqliteAbfrage(
        m_datei,
        QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(sqlName(umbau), sqlName(tabelle)));
    // Their SQL names the table, so they wait for the rename. As the triggers are absent during
    // the copy, stored rows that would fail a check are still carried over.
    for (const QString& sql : begleiter)
        sqliteAbfrage(m_datei, sql);
    // The copy sets the counter only to the highest key present. If 12 keys were given and rows 11
    // and 12 deleted, it would stand at 10 and give 11 again; with 12 put back the next key is 13.
    // The DELETE goes first because sqlite_sequence does not enforce unique names.
    if (!zaehler.isNull()) {
        sqliteAbfrage(m_datei, QStringLiteral("DELETE FROM sqlite_sequence WHERE name = ?"),
                      {tabelle});
        sqliteAbfrage(m_datei,
                      QStringLiteral("INSERT INTO sqlite_sequence (name, seq) VALUES (?, ?)"),
                      {tabelle, zaehler});
    }
}

// Makes the checks that a new column needs; Memo gets no length check. A NULL passes both, as the
// conditions then yield NULL and the trigger does not fire.
void Schema::pruefungenAnlegen(const QString& tabelle, const Felddefinition& feld) {
    if (feld.typ == Feldtyp::Text) {
        pruefungAnlegen(
            tabelle, feld.name, laenge,
            QStringLiteral("length(NEW.%1) > %2").arg(sqlName(feld.name)).arg(textgroesse(feld)),
            feldZuKlein);
    }
    if (istText(feld.typ) && !feld.leerZulassen) {
        pruefungAnlegen(tabelle, feld.name, leer,
                        QStringLiteral("NEW.%1 = ''").arg(sqlName(feld.name)), leereZeichenfolge);
    }
}

void Schema::pruefungAnlegen(const QString& tabelle, const QString& feld, const QString& art,
                             const QString& bedingung, int fehlernummer) {
    // The message starts with the error number, then table and field, such as "3315 Kunden.Ort".
    // The number is filled in first, so that a percent sign in a name is not taken for a
    // placeholder.
    const QString meldung =
        sqlText(QStringLiteral("%1 %2.%3").arg(fehlernummer).arg(tabelle, feld));
    // In step with `ereignisse`: entry 0 is the insert, entry 1 the update. UPDATE OF limits the
    // second trigger to statements that set this field, so an old value that breaks the rule does
    // not block changes to other fields.
    const QStringList anlaesse = {QStringLiteral("INSERT"),
                                  QStringLiteral("UPDATE OF ") + sqlName(feld)};
    for (int i = 0; i < ereignisse.size(); ++i) {
        sqliteAbfrage(m_datei,
                      QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 WHEN %4 BEGIN SELECT "
                                     "RAISE(ABORT, %5); END")
                          .arg(sqlName(pruefungsname(tabelle, feld, art, ereignisse.at(i))),
                               anlaesse.at(i), sqlName(tabelle), bedingung, meldung));
    }
}
