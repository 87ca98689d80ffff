#include "platform/sqlitefehler.h"

#include "platform/fehler.h"
#include "platform/ursachen.h"

#include <QRegularExpression>
#include <QSqlError>
#include <sqlite3.h>

namespace {

using namespace fehlernummer;

// SQLite's generic error code carries its meaning in the message.
int ausMeldung(const QString& meldung) {
    static const struct {
        QRegularExpression muster;
        int nummer;
    } regeln[] = {
        {QRegularExpression(QStringLiteral("^duplicate column name")), feldVorhanden},
        {QRegularExpression(QStringLiteral("^no such table")), tabelleFehlt},
        {QRegularExpression(QStringLiteral("^no such column")), feldFehlt},
        {QRegularExpression(QStringLiteral("^table .* already exists")), tabelleVorhanden},
        {QRegularExpression(QStringLiteral("^index .* already exists")), indexVorhanden},
        {QRegularExpression(QStringLiteral("syntax error|^incomplete input|^unrecognized token")),
         syntaxfehler},
    };
    for (const auto& regel : regeln) {
        if (regel.muster.match(meldung).hasMatch()) return regel.nummer;
    }
    return datenbankAllgemein;
}

int nummerAus(int code, const QString& meldung) {
    // The schema's check triggers raise "3163 ..." (text too long) and "3315 ..." (empty text).
    static const QRegularExpression pruefung(QStringLiteral("^(3163|3315) "));
    if (const auto treffer = pruefung.match(meldung); treffer.hasMatch())
        return treffer.captured(1).toInt();

    switch (code) {
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_PRIMARYKEY:
    case SQLITE_CONSTRAINT_ROWID:
        return doppelterSchluessel;
    case SQLITE_CONSTRAINT_FOREIGNKEY:
        return verwandterDatensatzNoetig;
    }
    switch (code & 0xff) {
    case SQLITE_CANTOPEN:
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return dateiNichtOeffenbar;
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
        return unbekanntesFormat;
    case SQLITE_BUSY:
        return tabelleGesperrt;
    case SQLITE_LOCKED:
        return sperreNichtMoeglich;
    case SQLITE_FULL:
        return speicherplatzFehlt;
    case SQLITE_IOERR:
    case SQLITE_NOLFS:
        return datentraegerFehler;
    case SQLITE_ERROR:
        return ausMeldung(meldung);
    }
    return datenbankAllgemein;
}

} // namespace

Fehler Fehler::ausSqlite(int sqliteCode, const QString& meldung) {
    const int nummer = nummerAus(sqliteCode, meldung);
    return sqlitefehler::mitWortlautDerEngine(nummer) ? Fehler(nummer, meldung) : Fehler(nummer);
}

Fehler Fehler::ausSqlFehler(const QSqlError& fehler) {
    bool zahl = false;
    const int code = fehler.nativeErrorCode().toInt(&zahl);
    const QString meldung = fehler.databaseText().isEmpty() ? fehler.text() : fehler.databaseText();
    return ausSqlite(zahl ? code : SQLITE_ERROR, meldung);
}

namespace sqlitefehler {

bool mitWortlautDerEngine(int nummer) {
    // A failure the old runtime has no number for is known only by the engine's words; a missing
    // table is named only by them.
    return nummer == datenbankAllgemein || nummer == tabelleFehlt;
}

std::optional<QString> fehlendeTabelle(const Fehler& fehler) {
    static const QRegularExpression tabelle(QStringLiteral("^no such table: (?:\\w+\\.)?(.+)$"));
    // The engine's words name the table, or the row layer's description with the file; no other
    // error of the kind says them.
    if (fehler.art() != Fehlerart::schema) return std::nullopt;
    if (const auto eigene = ursachen::erkennen(fehler.beschreibung());
        eigene && eigene->art == ursachen::tabelleFehlt)
        return eigene->werte.value(1);
    const QRegularExpressionMatch treffer = tabelle.match(fehler.beschreibung());
    if (!treffer.hasMatch()) return std::nullopt;
    return treffer.captured(1);
}

} // namespace sqlitefehler
