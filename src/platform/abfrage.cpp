/*
 * Runs SQL on a file's SQLite connection and turns failures into Fehler that name the file where
 * it is the cause. Parameters pass through alsSqliteWert before binding, and single values come
 * back through programmwert, which needs the column data from ergebnisspalten. One-off statements
 * go through sqliteAbfrage, while Abfragevorrat and Anweisung keep theirs prepared. Runs through
 * QSqlQuery share ausgefuehrt, whose second try first ends the reads registered in a process-wide
 * list; zeilenLesen steps the engine's statement itself.
 */
#include "platform/abfrage.h"

#include "platform/currency.h"
#include "platform/datenbank.h"
#include "platform/fehler.h"
#include "platform/sqlitebindung.h"
#include "platform/sqlitefehler.h"
#include "platform/sqltext.h"
#include "platform/ursachen.h"
#include "platform/zeilenspeicher.h"

#include <QDir>
#include <QHash>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlResult>
#include <sqlite3.h>

namespace db {

namespace {

QVariant alsSqliteWert(const QVariant& wert) {
    if (wert.isNull()) return {};
    if (wert.metaType() == QMetaType::fromType<Currency>())
        return wert.value<Currency>().alsDouble();
    if (wert.metaType() == QMetaType::fromType<bool>()) return wert.toBool() ? -1 : 0;
    // A QVariant that holds a null QString is not itself null in Qt 6, so it passes the first test
    // and needs this one to keep it from being bound as Null.
    if (wert.metaType() == QMetaType::fromType<QString>() && wert.toString().isNull())
        return QStringLiteral("");
    return wert;
}

// The engine's error as the program names it: with the file where the file is the cause.
Fehler dateifehler(const QString& datei, const Fehler& fehler, const QString& sql) {
    // The first match wins: a lock, a missing table, damage, then the refused DELETE. An error
    // that fits none of them is passed on unchanged.
    if (fehler.gesperrt()) return gesperrt(datei, fehler.nummer());
    // A table that is not there is named with the file that lacks it (a linked database).
    if (const std::optional<QString> tabelle = sqlitefehler::fehlendeTabelle(fehler))
        return Fehler(
            fehler.nummer(),
            ursachen::beschreibung(ursachen::tabelleFehlt,
                                   {QDir::toNativeSeparators(verbindungsname(datei)), *tabelle}));
    // Damage that a statement meets is named with its file, as damage met at the opening is.
    if (fehler.art() == Fehlerart::format)
        return Fehler(fehler.nummer(),
                      ursachen::beschreibung(ursachen::dateiBeschaedigt,
                                             {QDir::toNativeSeparators(verbindungsname(datei))}));
    // The engine names a missing parent also where a delete leaves children without one.
    if (fehler.nummer() == fehlernummer::verwandterDatensatzNoetig &&
        sql.trimmed().startsWith(QLatin1String("DELETE"), Qt::CaseInsensitive))
        return Fehler(fehlernummer::verwandteDatensaetzeVorhanden);
    return fehler;
}

Fehler fehlerVon(const QString& datei, const QSqlQuery& abfrage, const QString& sql) {
    return dateifehler(datei, Fehler::ausSqlFehler(abfrage.lastError()), sql);
}

sqlite3_stmt* anweisung(const QSqlQuery& abfrage) {
    QVariant h = abfrage.result()->handle();
    if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3_stmt*") != 0) return nullptr;
    return *static_cast<sqlite3_stmt**>(h.data());
}

QString text(const char* utf8) {
    return utf8 ? QString::fromUtf8(utf8) : QString();
}

struct LaufendeAbfrage {
    QString datei; // the connection's name
    std::function<void()> beenden;
};

QHash<const void*, LaufendeAbfrage>& laufendeAbfragen() {
    static QHash<const void*, LaufendeAbfrage> abfragen;
    return abfragen;
}

bool aendertSchema(const QString& sql) {
    static const QRegularExpression schema(QStringLiteral(R"(^\s*(DROP|ALTER|VACUUM)\b)"),
                                           QRegularExpression::CaseInsensitiveOption);
    return schema.match(sql).hasMatch();
}

// Runs the statement; a write that met the old state of the statements in progress goes on
// after them, on the file as it is now, which the file's rows held learn first.
bool ausgefuehrt(const QString& datei, QSqlQuery& abfrage) {
    if (abfrage.exec()) return true;
    sqlite3* h = handle(datei);
    // The error code is read before anything else uses the connection, since SQLite keeps only the
    // latest. Inside an explicit transaction (autocommit 0) there is no second try: the old state
    // belongs to the transaction itself, so ending other reads would not renew it.
    if (sqlite3_extended_errcode(h) != SQLITE_BUSY_SNAPSHOT || sqlite3_get_autocommit(h) == 0)
        return false;
    laufendeAbfragenBeenden(datei);
    Zeilenspeicher::fuer(datei).fremdePruefen();
    return abfrage.exec();
}

} // namespace

void laufendeAbfrageMelden(const void* besitzer, const QString& datei,
                           std::function<void()> beenden) {
    // Keyed by owner, so reporting again replaces the earlier entry. laufendeAbfragenBeenden
    // compares the stored connection name, so both must go through verbindungsname.
    laufendeAbfragen().insert(besitzer, {verbindungsname(datei), std::move(beenden)});
}

void laufendeAbfrageAbmelden(const void* besitzer) {
    laufendeAbfragen().remove(besitzer);
}

void laufendeAbfragenBeenden(const QString& datei) {
    const QString name = verbindungsname(datei);
    // Ending one takes it off the list: work on a copy.
    const auto abfragen = laufendeAbfragen();
    for (const LaufendeAbfrage& abfrage : abfragen)
        if (abfrage.datei == name) abfrage.beenden();
}

QSqlQuery sqliteAbfrage(const QString& datei, const QString& sql, const QVariantList& parameter) {
    if (aendertSchema(sql)) laufendeAbfragenBeenden(datei);
    QSqlQuery abfrage(verbindung(datei));
    abfrage.setForwardOnly(true);
    if (!abfrage.prepare(sql)) throw fehlerVon(datei, abfrage, sql);
    for (const QVariant& wert : parameter)
        abfrage.addBindValue(alsSqliteWert(wert));
    if (!ausgefuehrt(datei, abfrage)) throw fehlerVon(datei, abfrage, sql);
    Zeilenspeicher::anweisungBeendet(datei);
    return abfrage;
}

QSqlQuery& Abfragevorrat::vorbereitet(const QString& sql) {
    // A connection opened anew has none of the statements prepared on the one before.
    if (sqlite3* verbindung = handle(m_datei); verbindung != m_verbindung) {
        m_abfragen.clear();
        m_verbindung = verbindung;
    }
    auto gefunden = m_abfragen.find(sql);
    if (gefunden != m_abfragen.end()) return *gefunden;
    QSqlQuery abfrage(verbindung(m_datei));
    abfrage.setForwardOnly(true);
    if (!abfrage.prepare(sql)) throw fehlerVon(m_datei, abfrage, sql);
    // The reference points into the hash and lasts only until the hash next changes, so callers
    // fetch it again after removing an entry.
    return *m_abfragen.insert(sql, abfrage);
}

void Abfragevorrat::lesen(const QString& sql, const QVariantList& parameter,
                          const std::function<void(QSqlQuery&)>& lesen) {
    const auto ausfuehren = [&](QSqlQuery& abfrage) {
        for (int i = 0; i < parameter.size(); ++i)
            abfrage.bindValue(i, alsSqliteWert(parameter.at(i)));
        return ausgefuehrt(m_datei, abfrage);
    };
    QSqlQuery* abfrage = &vorbereitet(sql);
    if (!ausfuehren(*abfrage)) {
        // A connection closed and opened again at the same address finalized the statement
        // with the old one: it is prepared once more before the failure counts.
        m_abfragen.remove(sql);
        abfrage = &vorbereitet(sql);
        if (!ausfuehren(*abfrage)) {
            // The error is copied out before the entry is removed, since abfrage points into the
            // hash.
            const Fehler fehler = fehlerVon(m_datei, *abfrage, sql);
            m_abfragen.remove(sql);
            throw fehler;
        }
    }
    Zeilenspeicher::anweisungBeendet(m_datei);
    // finish() resets the statement but leaves it prepared, so the hash can hand it out for the
    // next run.
    struct Zuruecksetzen {
        QSqlQuery& abfrage;
        ~Zuruecksetzen() { abfrage.finish(); }
    } zuruecksetzen{*abfrage};
    lesen(*abfrage);
}

void Abfragevorrat::zeilenLesen(const QString& sql, const QVariantList& parameter,
                                const std::function<void(const Rohzeile&)>& zeile) {
    sqlite3_stmt* stmt = anweisung(vorbereitet(sql));
    if (!stmt) {
        // A connection closed and opened again at the same address finalized the statement.
        m_abfragen.remove(sql);
        stmt = anweisung(vorbereitet(sql));
    }
    // The statement prepared for lesen, run here past QSqlQuery: reset after, also when `zeile`
    // throws, so that no read stays in progress.
    struct Zuruecksetzen {
        sqlite3_stmt* stmt;
        ~Zuruecksetzen() {
            sqlite3_reset(stmt);
            // sqlite3_reset keeps bound values, so they are cleared separately rather than left in
            // the stored statement until its next run.
            sqlite3_clear_bindings(stmt);
        }
    } zuruecksetzen{stmt};
    // SQLite refuses to bind to a statement that is still in progress, so it is reset before
    // werteBinden.
    sqlite3_reset(stmt);
    QVariantList werte;
    werte.reserve(parameter.size());
    for (const QVariant& wert : parameter)
        werte << alsSqliteWert(wert);
    int code = werteBinden(stmt, werte);
    // A binding error skips the loop and is raised below. Otherwise Zeilenspeicher is told after
    // the first step, before the first row is handed on, and stepping ends at SQLITE_DONE or an
    // error.
    for (bool erste = true; code == SQLITE_OK || code == SQLITE_ROW; erste = false) {
        code = sqlite3_step(stmt);
        if (erste) Zeilenspeicher::anweisungBeendet(m_datei);
        if (code == SQLITE_ROW) zeile(Rohzeile(stmt));
    }
    if (code != SQLITE_DONE)
        throw dateifehler(
            m_datei,
            Fehler::ausSqlite(code, QString::fromUtf8(sqlite3_errmsg(sqlite3_db_handle(stmt)))),
            sql);
}

QVariant Abfragevorrat::wert(const QString& sql, const QVariantList& parameter) {
    QVariant ergebnis;
    lesen(sql, parameter, [&](QSqlQuery& abfrage) {
        const QList<Ergebnisspalte> spalten = ergebnisspalten(abfrage);
        if (!spalten.isEmpty() && abfrage.next())
            ergebnis = programmwert(abfrage.value(0), spalten.first());
    });
    return ergebnis;
}

bool Rohzeile::istNull(int spalte) const {
    // To be asked before zahl or text for the same column: once SQLite has converted a value, its
    // reported type is undefined.
    return sqlite3_column_type(m_anweisung, spalte) == SQLITE_NULL;
}

qint64 Rohzeile::zahl(int spalte) const {
    // Null reads as 0 and a real number loses its fraction (2.9 gives 2), so istNull is needed to
    // tell Null from zero.
    return sqlite3_column_int64(m_anweisung, spalte);
}

QString Rohzeile::text(int spalte) const {
    // The text is fetched first because that call makes the UTF-8 form whose length
    // sqlite3_column_bytes then gives. Null gives a null pointer with length 0, hence a null
    // QString.
    const auto* utf8 = reinterpret_cast<const char*>(sqlite3_column_text(m_anweisung, spalte));
    return QString::fromUtf8(utf8, sqlite3_column_bytes(m_anweisung, spalte));
}

Anweisung::Anweisung(const QString& datei, const QString& sql)
    : m_datei(datei), m_sql(jetNachSqlite(sql)), m_abfrage(verbindung(datei)) {
    m_abfrage.setForwardOnly(true);
    if (!m_abfrage.prepare(m_sql)) throw fehlerVon(m_datei, m_abfrage, m_sql);
}

void Anweisung::ausfuehren(const QVariantList& parameter) {
    for (int i = 0; i < parameter.size(); ++i)
        m_abfrage.bindValue(i, alsSqliteWert(parameter.at(i)));
    if (!ausgefuehrt(m_datei, m_abfrage)) throw fehlerVon(m_datei, m_abfrage, m_sql);
}

qint64 zeileEinfuegen(const QString& datei, const QString& tabelle, const QStringList& spalten,
                      const QVariantList& werte) {
    QStringList namen;
    for (const QString& spalte : spalten)
        namen << sqlName(spalte);
    // Two columns give VALUES (?, ?), filled in order, so werte must follow the order of spalten.
    // With no columns SQLite needs DEFAULT VALUES, as an empty column list is a syntax error.
    const QString sql =
        namen.isEmpty()
            ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(sqlName(tabelle))
            : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(sqlName(tabelle), namen.join(QLatin1String(", ")),
                       QStringList(namen.size(), QStringLiteral("?")).join(QLatin1String(", ")));
    return sqliteAbfrage(datei, sql, werte).lastInsertId().toLongLong();
}

QVariant sqliteWert(const QString& datei, const QString& sql, const QVariantList& parameter) {
    QSqlQuery abfrage = sqliteAbfrage(datei, sql, parameter);
    const QList<Ergebnisspalte> spalten = ergebnisspalten(abfrage);
    if (spalten.isEmpty() || !abfrage.next()) return {};
    return programmwert(abfrage.value(0), spalten.first());
}

QList<Ergebnisspalte> ergebnisspalten(const QSqlQuery& abfrage) {
    QList<Ergebnisspalte> spalten;
    sqlite3_stmt* stmt = anweisung(abfrage);
    if (!stmt) return spalten;
    const int anzahl = sqlite3_column_count(stmt);
    for (int i = 0; i < anzahl; ++i) {
        // SQLite knows a declared type only for a plain table column. An expression such as a SUM
        // has none, so typ is null and waehrung false, and programmwert does not turn its value
        // into Currency.
        const QString typ = text(sqlite3_column_decltype(stmt, i));
        spalten.append({text(sqlite3_column_name(stmt, i)),
                        text(sqlite3_column_table_name(stmt, i)),
                        text(sqlite3_column_origin_name(stmt, i)), typ,
                        typ.compare(QLatin1String("CURRENCY"), Qt::CaseInsensitive) == 0});
    }
    return spalten;
}

QVariant programmwert(const QVariant& gespeichert, const Ergebnisspalte& spalte) {
    if (gespeichert.isNull()) return {};
    if (spalte.waehrung) {
        // A CURRENCY column has numeric affinity in SQLite, which stores 5.0 as the integer 5 but
        // 5.25 as a real, so both types are converted here; text in such a column falls through
        // unchanged.
        if (gespeichert.metaType() == QMetaType::fromType<qlonglong>())
            return QVariant::fromValue(Currency::ausGanzzahl(gespeichert.toLongLong()));
        if (gespeichert.metaType() == QMetaType::fromType<double>())
            return QVariant::fromValue(Currency::ausDouble(gespeichert.toDouble()));
    }
    return gespeichert;
}

} // namespace db
