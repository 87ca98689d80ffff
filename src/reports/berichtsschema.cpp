/*
 * Reads the tables and foreign keys of the main database into the shared module's lists and
 * declares them, with sample rows, to a report control. A connection here is a path string:
 * opening copies verbindungstext into it and closing empties it. verbindungenoeffnen has to run
 * before tabellenanmelden, because it sets that path and fills the lists. The query helpers turn a
 * failed query into an unopened record set, so a caller that needs the rows has to test for it.
 */
#include "reports/berichtsschema.h"

#include "frame/datenbestand.h"
#include "frame/zeilennamen.h"
#include "platform/berichtsteuerung.h"
#include "platform/datenbank.h"
#include "platform/fehler.h"
#include "platform/getrenntedatensaetze.h"
#include "platform/schemaobjekte.h"
#include "platform/typcodes.h"
#include "platform/werte.h"
#include "reports/berichtsmodul.h"

#include <QFile>

void verbindungstextbilden() {
    berichtsmodul().verbindungstext = hauptdatenbank();
    schemaladen();
}

void schemaladen() {
    Berichtsmodul& m = berichtsmodul();
    // schemaladen takes its path from verbindungstext, so verbindungstextbilden sets that first.
    // The schema connection is held for the length of the read; tabellenanmelden sets it again for
    // its own queries.
    m.schemaverbindung = m.verbindungstext;
    db::verbindung(m.schemaverbindung);
    const Schema schema(m.schemaverbindung);
    m.tabellenliste.clear();
    for (const QString& tabelle : schema.tabellen()) {
        // Tables with the prefix MSys are the database engine's system tables; skipping them keeps
        // them out of the report's table list.
        if (tabelle.startsWith(QLatin1String("MSys"))) continue;
        Schemaeintrag eintrag;
        eintrag.tabellenname = tabelle;
        eintrag.abfrage = QStringLiteral("SELECT * FROM [%1]").arg(tabelle);
        m.tabellenliste << eintrag;
    }
    // The index of the last entry, so -1 for an empty list.
    m.tabellenletzte = short(m.tabellenliste.size() - 1);
    m.relationenliste.clear();
    for (const Beziehungsdefinition& b : schema.beziehungen()) {
        Schemaeintrag eintrag;
        eintrag.kindtabelle = b.fremdtabelle;
        eintrag.kindfeld = b.fremdfeld;
        eintrag.elterntabelle = b.primaertabelle;
        eintrag.elternfeld = b.primaerfeld;
        // A parent table Kunde and a child table Auftrag give "Kunde2Auftrag". The control hands
        // this name back during printing, and relationsuchen finds the entry by it.
        eintrag.relationsname = b.primaertabelle + u'2' + b.fremdtabelle;
        // An unconditional query on the parent table, enough to declare its columns. Printing
        // overwrites it with a keyed query that contains a "?", while tabellenanmelden passes no
        // parameter, so the lists have to be loaded again before the next declaration.
        eintrag.abfrage = QStringLiteral("SELECT * FROM [%1]").arg(b.primaertabelle);
        m.relationenliste << eintrag;
    }
    m.relationenletzte = short(m.relationenliste.size() - 1);
    m.schemaverbindung.clear();
}

void verbindungenoeffnen() {
    Berichtsmodul& m = berichtsmodul();
    // Comes first, because each verbindungoeffnen below copies the path that this call sets.
    verbindungstextbilden();
    verbindungoeffnen(m.haupttabellenverbindung);
    verbindungoeffnen(m.nachschlageverbindung);
    verbindungoeffnen(m.untertabellenverbindung);
}

void verbindungoeffnen(QString& verbindung) {
    verbindung = berichtsmodul().verbindungstext;
    db::verbindung(verbindung);
}

void verbindungenschliessen() {
    Berichtsmodul& m = berichtsmodul();
    verbindungschliessen(m.haupttabellenverbindung);
    verbindungschliessen(m.nachschlageverbindung);
    verbindungschliessen(m.untertabellenverbindung);
}

void verbindungschliessen(QString& verbindung) {
    // Empties the path and does not touch the registry's connection.
    verbindung.clear();
}

void abfrageoeffnen(GetrennteDatensaetze& datensaetze, const QString& verbindung,
                    const QString& sql, const QVariantList& parameter) {
    try {
        datensaetze = GetrennteDatensaetze::oeffnen(verbindung, sql, parameter);
    } catch (const Fehler&) {
        // Replaces whatever the variable held, so rows of an earlier query cannot pass for the
        // result of the failed one. No Fehler leaves this function.
        datensaetze = GetrennteDatensaetze();
    }
}

void abfrageschliessen(GetrennteDatensaetze& datensaetze) {
    datensaetze = GetrennteDatensaetze();
}

namespace {
QString relationsprefix(const Schemaeintrag& r) {
    return r.kindtabelle + u'.' + r.kindfeld + u'@' + r.elterntabelle + u'.' + r.elternfeld + u':';
}
} // namespace

void tabellenanmelden(Berichtsteuerung& ll) {
    Berichtsmodul& m = berichtsmodul();
    verbindungoeffnen(m.schemaverbindung);
    ll.LlDefineFieldStart();
    ll.LlDbAddTable({}, {});
    GetrennteDatensaetze rs;
    for (const Schemaeintrag& t : std::as_const(m.tabellenliste)) {
        ll.LlDbAddTable(t.tabellenname, {});
        abfrageoeffnen(rs, m.schemaverbindung, t.abfrage);
        // The zero for nurVerwendete declares all the columns: this runs before the print job
        // starts, when the fields a template uses are not asked for yet.
        adofelderdefinieren(0, rs, t.tabellenname + u'.', 0, ll);
        sortierungenanmelden(rs, t.tabellenname, ll);
    }
    for (const Schemaeintrag& j : std::as_const(m.relationenliste)) {
        ll.LlDbAddTableRelation(j.kindtabelle, j.elterntabelle, j.relationsname, {});
        abfrageoeffnen(rs, m.schemaverbindung, j.abfrage);
        const QString p = relationsprefix(j);
        adofelderdefinieren(0, rs, p, 0, ll);
        for (const Schemaeintrag& k : std::as_const(m.relationenliste)) {
            if (k.kindtabelle != j.elterntabelle) continue;
            abfrageoeffnen(rs, m.schemaverbindung, k.abfrage);
            adofelderdefinieren(0, rs, p + relationsprefix(k), 0, ll);
        }
    }
    abfrageschliessen(rs);
}

short tabellesuchen(const QString& name) {
    const QList<Schemaeintrag>& liste = berichtsmodul().tabellenliste;
    for (int i = 0; i < liste.size(); ++i) {
        if (liste.at(i).tabellenname == name) return short(i);
    }
    return -1;
}

short relationsuchen(const QString& name) {
    const QList<Schemaeintrag>& liste = berichtsmodul().relationenliste;
    for (int i = 0; i < liste.size(); ++i) {
        if (liste.at(i).relationsname == name) return short(i);
    }
    return -1;
}

QString sqltrennzeichen(short typ) {
    return typ == 202 || typ == 200 || typ == 129 || typ == 8 ? QStringLiteral("'") : QString();
}

QString sortierungausformular(const QString& datei) {
    QFile f(datei.trimmed());
    if (!f.open(QIODevice::ReadOnly)) throw Fehler(fehlernummer::dateiNichtGefunden);
    // The sort is the third item of the file, where items end at a comma or a line end. With the
    // lines "X", "Y" and "Sort=A,B" the comma is masked, the third item is "Sort=A~B", dropping
    // five characters leaves "A~B", and the result is " ORDER BY A,B".
    QByteArray inhalt = f.readAll();
    // Commas among the first 200 bytes do not end an item; they come back as commas below.
    for (qsizetype i = 0; i < qMin<qsizetype>(200, inhalt.size()); ++i) {
        if (inhalt.at(i) == ',') inhalt[i] = '~';
    }
    QList<QByteArray> posten;
    qsizetype i = 0;
    while (i < inhalt.size() && posten.size() < 3) {
        while (i < inhalt.size() && inhalt.at(i) == ' ')
            ++i;
        QByteArray item;
        if (i < inhalt.size() && inhalt.at(i) == '"') {
            // A quoted part may contain separators; without a closing quote it runs to the end of
            // the file. Text between the closing quote and the next separator is appended to the
            // item.
            const qsizetype ende = inhalt.indexOf('"', i + 1);
            item = inhalt.mid(i + 1, (ende < 0 ? inhalt.size() : ende) - i - 1);
            i = ende < 0 ? inhalt.size() : ende + 1;
        }
        while (i < inhalt.size() && inhalt.at(i) != ',' && inhalt.at(i) != '\n' &&
               inhalt.at(i) != '\r')
            item += inhalt.at(i++);
        // Steps over the carriage return so that a CR LF pair ends one item and does not add an
        // empty one.
        if (i < inhalt.size() && inhalt.at(i) == '\r' && i + 1 < inhalt.size() &&
            inhalt.at(i + 1) == '\n')
            ++i;
        ++i;
        posten << item;
    }
    // value(2) is an empty array when the file has fewer than three items, which leads to the
    // empty result.
    const QString s = QString::fromUtf8(posten.value(2));
    if (s.isEmpty() || s.contains(QLatin1String("default"))) return {};
    const QString t = s.mid(5).replace(u'~', u',');
    return t.isEmpty() ? QString() : QStringLiteral(" ORDER BY ") + t;
}

void adofelderdefinieren(short, const GetrennteDatensaetze& rs, const QString& prefix,
                         short nurVerwendete, Berichtsteuerung& ll) {
    // Asks for the whole group at once: "Kunde." becomes "Kunde*". A reply of 0 means unused and
    // saves the loop; any other reply goes on to the columns.
    if (nurVerwendete != 0 && !prefix.isEmpty() &&
        ll.LlPrintIsFieldUsed(prefix.chopped(1) + u'*') == 0)
        return;
    for (int i = 0; i < rs.fieldCount(); ++i) {
        // Without a current record there are no values to declare, so an empty record set adds no
        // fields.
        if (rs.eof()) return;
        const QString name = prefix + rs.fieldName(i);
        if (nurVerwendete != 0 && ll.LlPrintIsFieldUsed(name) == 0) continue;
        const int code = rs.fieldType(i);
        const QVariant wert = rs.value(i);
        // Codes that none of the branches below names are declared as numbers.
        int typ = lltyp::zahl;
        if (code == 202 || code == 200 || code == 129 || code == 201 || code == 203 || code == 8) {
            typ = lltyp::text;
        } else if (code == 7) {
            typ = lltyp::datum;
        } else if (code == 11) {
            typ = lltyp::boolean;
        }
        QString inhalt;
        if (wert.isNull()) {
            inhalt = QStringLiteral("(NULL)");
        } else if (typ == lltyp::datum) {
            inhalt = tageszahlText(wert);
        } else if (typ == lltyp::boolean) {
            inhalt = CBool(wert) ? QStringLiteral(".T.") : QStringLiteral(".F.");
        } else if (typ == lltyp::text) {
            inhalt = zeilenname(CStr(wert));
        } else {
            inhalt = CStr(wert);
        }
        ll.LlDefineFieldExt(name, inhalt, typ);
    }
}

void sortierungenanmelden(const GetrennteDatensaetze& rs, const QString& tabelle,
                          Berichtsteuerung& ll) {
    for (int i = 0; i < rs.fieldCount(); ++i) {
        const QString spalte = rs.fieldName(i);
        // The first text is the key that comes back as the current table's sort order and goes
        // straight into setSort, so it has to stay a valid sort expression. The second is the
        // caption: a column Datum gives "Datum ASC" with "Datum [+]".
        ll.LlDbAddTableSortOrder(tabelle, spalte + QStringLiteral(" ASC"),
                                 spalte + QStringLiteral(" [+]"));
        ll.LlDbAddTableSortOrder(tabelle, spalte + QStringLiteral(" DESC"),
                                 spalte + QStringLiteral(" [-]"));
    }
}
