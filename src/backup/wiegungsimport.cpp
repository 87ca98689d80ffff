#include "backup/wiegungsimport.h"

#include "frame/folgewerte.h"
#include "platform/datenbank.h"
#include "platform/fehler.h"
#include "widgets/hintergrundarbeit.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <sqlite3.h>

namespace wiegungsimport {

namespace {

struct Stammtabelle {
    QString name;
    QString status;
    QStringList ueberschrieben;
};

const QList<Stammtabelle>& stammtabellen() {
    static const QList<Stammtabelle> tabellen{
        {QStringLiteral("Adressen"),
         QStringLiteral(" Adressen aktualisieren"),
         {"Aktiv", "Name", "Anschrift1", "Anschrift2", "Telefon", "Telefax", "Email", "Sonstiges1",
          "Sonstiges2", "Sonstiges3", "Anmerkung"}},
        {QStringLiteral("Artikel"),
         QStringLiteral(" Artikel aktualisieren"),
         {"Aktiv", "bezeichnung", "Anmerkung"}},
        {QStringLiteral("Fahrzeuge"),
         QStringLiteral(" Fahrzeuge aktualisieren"),
         {"Aktiv", "bezeichnung", "Eigengewicht", "kennzeichen", "Anmerkung"}},
        {QStringLiteral("Schläge"),
         QStringLiteral(" Schläge aktualisieren"),
         {"Aktiv", "bezeichnung", "Fläche", "Entfernung", "Anmerkung"}},
        {QStringLiteral("Zuordnungen"),
         QStringLiteral(" Zuordnungen aktualisieren"),
         {"Aktiv", "bezeichnung", "Anmerkung"}},
    };
    return tabellen;
}

// The master references of a weighing: its key column, the number column and the table.
struct Bezug {
    const char* spalte;
    const char* nummer;
    const char* tabelle;
};
constexpr Bezug bezuege[] = {
    {"artikel", "artikelnummer", "Artikel"},       {"adresse", "adressenummer", "Adressen"},
    {"schlag", "schlagnummer", "Schläge"},         {"zuordnung", "zuordnungnummer", "Zuordnungen"},
    {"fahrzeug1", "fahrzeug1nummer", "Fahrzeuge"}, {"fahrzeug2", "fahrzeug2nummer", "Fahrzeuge"},
    {"fahrzeug3", "fahrzeug3nummer", "Fahrzeuge"},
};

// Tells the progress the rows that the step's statements write into its table of the target, as
// the engine writes them. The rows a selection yields are not the rows written: the engine fills
// a table with triggers (Wiegungen) from a copy of the whole selection, made before the first row
// is written.
class Zeilenzaehler {
public:
    explicit Zeilenzaehler(Fortschritt& fortschritt) : m_fortschritt(fortschritt) {}

    // A step whose size is not known: the bar shows that work goes on.
    void schritt(const QString& text) {
        m_tabelle.clear();
        m_fortschritt.schritt(text, 0);
    }
    // A step that writes `gesamt` rows into `tabelle`, appended or changed.
    void schritt(const QString& text, const QString& tabelle, qint64 gesamt) {
        m_tabelle = tabelle.toUtf8();
        m_zeilen = 0;
        m_fortschritt.schritt(text, gesamt);
    }

    static void geschrieben(void* zaehler, int art, const char* schema, const char* tabelle,
                            sqlite3_int64) {
        auto* z = static_cast<Zeilenzaehler*>(zaehler);
        if (art == SQLITE_DELETE || z->m_tabelle.isEmpty() || qstrcmp(schema, "main") != 0 ||
            qstricmp(tabelle, z->m_tabelle.constData()) != 0)
            return;
        z->m_fortschritt.erledigt(++z->m_zeilen);
    }

private:
    Fortschritt& m_fortschritt;
    QByteArray m_tabelle;
    qint64 m_zeilen = 0;
};

QString name(const QString& bezeichner) {
    return u'"' + QString(bezeichner).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

QSqlQuery ausfuehren(const QSqlDatabase& ziel, const QString& sql, const QVariantList& werte = {}) {
    QSqlQuery abfrage(ziel);
    abfrage.setForwardOnly(true);
    if (!abfrage.prepare(sql)) throw Fehler::ausSqlFehler(abfrage.lastError());
    for (const QVariant& wert : werte)
        abfrage.addBindValue(wert);
    if (!abfrage.exec()) throw Fehler::ausSqlFehler(abfrage.lastError());
    return abfrage;
}

qint64 zahl(const QSqlDatabase& ziel, const QString& sql) {
    QSqlQuery abfrage = ausfuehren(ziel, sql);
    return abfrage.next() ? abfrage.value(0).toLongLong() : 0;
}

// The columns of a table in `schema` ("main" or "quelle"), without the key, by lower-case name.
QStringList spalten(const QSqlDatabase& ziel, const char* schema, const QString& tabelle) {
    QSqlQuery abfrage = ausfuehren(
        ziel, QStringLiteral("PRAGMA %1.table_info(%2)").arg(QLatin1String(schema), name(tabelle)));
    QStringList namen;
    while (abfrage.next()) {
        const QString spalte = abfrage.value(1).toString();
        if (spalte.compare(QLatin1String("Lnummer"), Qt::CaseInsensitive) != 0)
            namen << spalte.toLower();
    }
    if (namen.isEmpty())
        throw Fehler(fehlernummer::tabelleFehlt, QStringLiteral("%1.%2").arg(schema, tabelle));
    return namen;
}

// The columns of the target table that the source table has too.
QStringList gemeinsameSpalten(const QSqlDatabase& ziel, const QString& tabelle) {
    const QStringList quelle = spalten(ziel, "quelle", tabelle);
    QStringList gemeinsam;
    for (const QString& spalte : spalten(ziel, "main", tabelle))
        if (quelle.contains(spalte)) gemeinsam << spalte;
    return gemeinsam;
}

QString erstesLnummer(const QString& tabelle, const QString& bedingung) {
    return QStringLiteral("(SELECT Lnummer FROM main.%1 WHERE %2 ORDER BY Lnummer LIMIT 1)")
        .arg(name(tabelle), bedingung);
}

// The rows of a table appended from a map: the map's row rn got the key rn + versatz.
struct Angehaengt {
    qint64 anzahl = 0;
    qint64 versatz = 0;
    // The new key of the map's row in `karte` (its alias), as an SQL expression.
    QString neu(const QString& karte) const {
        return QStringLiteral("(%1.rn + %2)").arg(karte).arg(versatz);
    }
};

// Appends the source rows that `auswahl` (an ordered SELECT of their keys, bound to `werte`)
// names to `tabelle`: the temp table `karte` numbers them from 1 in that order, and the
// expressions read the source row `s` and what `verbindung` joins to it. The new keys of one
// statement follow one another, which the check confirms, so that the map's running number gives
// each row's new key.
Angehaengt anhaengen(const QSqlDatabase& ziel, const QString& tabelle, const QString& karte,
                     const QString& auswahl, const QStringList& zielspalten,
                     const QStringList& ausdruecke, const QString& verbindung,
                     const QVariantList& werte, Zeilenzaehler& zaehler, const QString& text) {
    zaehler.schritt(text);
    ausfuehren(ziel, QStringLiteral("DROP TABLE IF EXISTS temp.%1").arg(karte));
    ausfuehren(ziel,
               QStringLiteral("CREATE TEMP TABLE %1 (rn INTEGER PRIMARY KEY, alt INTEGER UNIQUE)")
                   .arg(karte));
    ausfuehren(ziel, QStringLiteral("INSERT INTO temp.%1 (alt) %2").arg(karte, auswahl), werte);
    const qint64 anzahl = zahl(ziel, QStringLiteral("SELECT count(*) FROM temp.%1").arg(karte));
    if (anzahl == 0) return {};
    zaehler.schritt(text, tabelle, anzahl);
    const qint64 vorher = zahl(
        ziel, QStringLiteral("SELECT coalesce(max(Lnummer), 0) FROM main.%1").arg(name(tabelle)));
    QStringList namen;
    for (const QString& spalte : zielspalten)
        namen << name(spalte);
    ausfuehren(ziel,
               QStringLiteral("INSERT INTO main.%1 (%2) SELECT %3 FROM temp.%4 k JOIN "
                              "quelle.%1 s ON s.Lnummer = k.alt %5 ORDER BY k.rn")
                   .arg(name(tabelle), namen.join(u','), ausdruecke.join(u','), karte, verbindung));
    QSqlQuery neu = ausfuehren(ziel, QStringLiteral("SELECT min(Lnummer), max(Lnummer), count(*) "
                                                    "FROM main.%1 WHERE Lnummer > %2")
                                         .arg(name(tabelle))
                                         .arg(vorher));
    neu.next();
    const qint64 erster = neu.value(0).toLongLong();
    if (neu.value(2).toLongLong() != anzahl || neu.value(1).toLongLong() - erster + 1 != anzahl)
        throw Fehler(
            fehlernummer::datenbankAllgemein,
            QStringLiteral("Die neuen Schlüssel in %1 folgen nicht aufeinander.").arg(tabelle));
    return {anzahl, erster - 1};
}

// Merges the source's rows of the five master tables with a number above 0 into the target by
// number: a known number gets the listed columns overwritten (its key and status stay), a new
// one is appended whole.
void stammdatenaktualisieren(const QSqlDatabase& ziel, Zeilenzaehler& zaehler) {
    for (const Stammtabelle& tabelle : stammtabellen()) {
        zaehler.schritt(tabelle.status);
        const QStringList alle = gemeinsameSpalten(ziel, tabelle.name);
        const QString t = name(tabelle.name);
        QStringList gesetzt;
        QStringList quellwerte;
        for (const QString& spalte : tabelle.ueberschrieben) {
            if (!alle.contains(spalte.toLower())) continue;
            gesetzt << name(spalte);
            quellwerte << QStringLiteral("s.") + name(spalte);
        }
        // The first target row of a number takes the listed columns of the source row.
        if (!gesetzt.isEmpty())
            ausfuehren(ziel,
                       QStringLiteral("UPDATE main.%1 SET (%2) = (SELECT %3 FROM quelle.%1 s WHERE "
                                      "s.nummer = %1.nummer ORDER BY s.Lnummer LIMIT 1) "
                                      "WHERE nummer > 0 AND Lnummer = (SELECT min(t.Lnummer) FROM "
                                      "main.%1 t WHERE t.nummer = %1.nummer) AND EXISTS (SELECT 1 "
                                      "FROM quelle.%1 s WHERE s.nummer = %1.nummer)")
                           .arg(t, gesetzt.join(u','), quellwerte.join(u',')));
        QStringList namen;
        for (const QString& spalte : alle)
            namen << name(spalte);
        ausfuehren(ziel, QStringLiteral("INSERT INTO main.%1 (%2) SELECT %3 FROM quelle.%1 s "
                                        "WHERE s.nummer > 0 AND NOT EXISTS (SELECT 1 FROM main.%1 "
                                        "t WHERE t.nummer = s.nummer) ORDER BY s.nummer, s.Lnummer")
                             .arg(t, namen.join(u','),
                                  QStringLiteral("s.") + namen.join(QStringLiteral(",s."))));
    }
}

// Appends the source's weighings of the date range (yyyymmdd, texts, both ends included) whose
// number the target does not hold, the first of two with one number, with their axles and
// measuring points under new keys. The master references point at the target's row of the
// same number, or at its built-in row (number 0); the calibration curve and the moisture
// reading, which are not imported, at the target's built-in curve and placeholder reading.
// Returns the numbers of the imported weighings in ascending order.
QList<qint64> wiegungenimportieren(const QSqlDatabase& ziel, const QString& von, const QString& bis,
                                   Zeilenzaehler& zaehler) {
    const QString text = QStringLiteral(" Wiegungen importieren");

    // The weighings: master references by number in the target, else its built-in row.
    const QString imZeitraum =
        QStringLiteral("CAST(%1.Datum AS TEXT) >= ? AND CAST(%1.Datum AS TEXT) <= ?");
    const QString auswahl =
        QStringLiteral("SELECT s.Lnummer FROM quelle.Wiegungen s WHERE %1 AND NOT EXISTS "
                       "(SELECT 1 FROM main.Wiegungen t WHERE t.nummer = s.nummer) AND s.Lnummer "
                       "= (SELECT min(d.Lnummer) FROM quelle.Wiegungen d WHERE d.nummer = "
                       "s.nummer AND %2) ORDER BY s.nummer, s.Lnummer")
            .arg(imZeitraum.arg(QLatin1String("s")), imZeitraum.arg(QLatin1String("d")));
    const QStringList quelle = spalten(ziel, "quelle", QStringLiteral("Wiegungen"));
    QStringList zielspalten;
    QStringList ausdruecke;
    for (const QString& spalte : spalten(ziel, "main", QStringLiteral("Wiegungen"))) {
        QString ausdruck;
        for (const Bezug& bezug : bezuege) {
            if (spalte != QLatin1String(bezug.spalte)) continue;
            const QString tabelle = QString::fromUtf8(bezug.tabelle);
            ausdruck = QStringLiteral("coalesce(%1, %2)")
                           .arg(erstesLnummer(tabelle, QStringLiteral("nummer = s.") +
                                                           QLatin1String(bezug.nummer)),
                                erstesLnummer(tabelle, QStringLiteral("nummer = 0")));
        }
        if (spalte == QLatin1String("fkalibrierung"))
            ausdruck = erstesLnummer(QStringLiteral("Kalibrierung"), QStringLiteral("Aktiv = -1"));
        else if (spalte == QLatin1String("messwertetm"))
            ausdruck = erstesLnummer(QStringLiteral("MesswerteTM"),
                                     QStringLiteral("Datum = '0' AND Messwert = 0"));
        else if (ausdruck.isEmpty() && quelle.contains(spalte))
            ausdruck = QStringLiteral("s.") + name(spalte);
        if (ausdruck.isEmpty()) continue;
        zielspalten << spalte;
        ausdruecke << ausdruck;
    }
    const Angehaengt wiegungen =
        anhaengen(ziel, QStringLiteral("Wiegungen"), QStringLiteral("importwiegungen"), auswahl,
                  zielspalten, ausdruecke, QString(), {von, bis, von, bis}, zaehler, text);
    if (wiegungen.anzahl == 0) return {};
    // What the source held of the tare total and the net weights follows the imported columns:
    // each figure rewrites every new weighing.
    const QStringList folgewerte =
        folgewerteAnweisungen(QStringLiteral("Lnummer BETWEEN %1 AND %2")
                                  .arg(wiegungen.versatz + 1)
                                  .arg(wiegungen.versatz + wiegungen.anzahl));
    zaehler.schritt(text + QStringLiteral(": Gewichte"), QStringLiteral("Wiegungen"),
                    wiegungen.anzahl * folgewerte.size());
    for (const QString& anweisung : folgewerte)
        ausfuehren(ziel, anweisung);

    // The axles under their new weighing, then the points under their new axle.
    const auto unterzeilen = [&](const QString& tabelle, const QString& karte,
                                 const QString& bezugsspalte, const QString& oberkarte,
                                 const Angehaengt& ober, const QString& teil) {
        QStringList zielspalten{bezugsspalte};
        QStringList ausdruecke{ober.neu(QStringLiteral("o"))};
        for (const QString& spalte : gemeinsameSpalten(ziel, tabelle)) {
            if (spalte == bezugsspalte.toLower()) continue;
            zielspalten << spalte;
            ausdruecke << QStringLiteral("s.") + name(spalte);
        }
        return anhaengen(
            ziel, tabelle, karte,
            QStringLiteral("SELECT s.Lnummer FROM temp.%1 o JOIN quelle.%2 s ON s.%3 = "
                           "o.alt ORDER BY s.Lnummer")
                .arg(oberkarte, name(tabelle), name(bezugsspalte)),
            zielspalten, ausdruecke,
            QStringLiteral("JOIN temp.%1 o ON o.alt = s.%2").arg(oberkarte, name(bezugsspalte)), {},
            zaehler, text + teil);
    };
    const Angehaengt achsen = unterzeilen(
        QStringLiteral("Gewichte"), QStringLiteral("importachsen"), QStringLiteral("Wiegung"),
        QStringLiteral("importwiegungen"), wiegungen, QStringLiteral(": Achsen"));
    unterzeilen(QStringLiteral("Messwerte"), QStringLiteral("importpunkte"),
                QStringLiteral("Gewicht"), QStringLiteral("importachsen"), achsen,
                QStringLiteral(": Messpunkte"));

    QList<qint64> nummern;
    QSqlQuery neu = ausfuehren(ziel, QStringLiteral("SELECT w.nummer FROM temp.importwiegungen k "
                                                    "JOIN main.Wiegungen w ON w.Lnummer = %1 "
                                                    "ORDER BY k.rn")
                                         .arg(wiegungen.neu(QStringLiteral("k"))));
    while (neu.next())
        nummern << neu.value(0).toLongLong();
    return nummern;
}

} // namespace

QList<qint64> importieren(const QString& ziel, const QString& quelle, const QString& von,
                          const QString& bis, Fortschritt& fortschritt) {
    const db::EigeneVerbindung verbindung(ziel);
    const QSqlDatabase datenbank = verbindung.datenbank();
    // The connection is the import's own and goes with it: the hook goes with it.
    Zeilenzaehler zaehler(fortschritt);
    sqlite3_update_hook(verbindung.handle(), &Zeilenzaehler::geschrieben, &zaehler);
    ausfuehren(datenbank, QStringLiteral("ATTACH DATABASE ? AS quelle"), {quelle});
    QList<qint64> nummern;
    try {
        ausfuehren(datenbank, QStringLiteral("BEGIN IMMEDIATE"));
        stammdatenaktualisieren(datenbank, zaehler);
        nummern = wiegungenimportieren(datenbank, von, bis, zaehler);
        zaehler.schritt(QStringLiteral(" Speichern"));
        ausfuehren(datenbank, QStringLiteral("COMMIT"));
    } catch (...) {
        // The failure on its way is the one told; a rollback after it only logs.
        schritt([&] { ausfuehren(datenbank, QStringLiteral("ROLLBACK")); });
        ausfuehren(datenbank, QStringLiteral("DETACH DATABASE quelle"));
        throw;
    }
    ausfuehren(datenbank, QStringLiteral("DETACH DATABASE quelle"));
    return nummern;
}

} // namespace wiegungsimport
