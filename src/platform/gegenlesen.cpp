#include "platform/gegenlesen.h"

#include "platform/abfrage.h"
#include "platform/datenbank.h"
#include "platform/fehler.h"
#include "platform/pragmazahl.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <sqlite3.h>

namespace gegenlesen {

namespace {

// Each term of the final order the other way round; empty when the order holds anything but
// terms with a direction and a place of the Nulls, or a limit follows it.
QString umgekehrteOrdnung(const QString& sql) {
    static const QRegularExpression ordnung(QStringLiteral(R"(\sORDER\s+BY\s([^()'"]*)$)"),
                                            QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression grenze(QStringLiteral(R"(\bLIMIT\b)"),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression glied(
        QStringLiteral(R"(^(\S.*?)(?:\s+(ASC|DESC))?(?:\s+NULLS\s+(FIRST|LAST))?$)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch treffer = ordnung.match(sql);
    if (!treffer.hasMatch() || sql.contains(grenze)) return {};
    QStringList glieder;
    for (const QString& teil : treffer.captured(1).split(u',')) {
        const QRegularExpressionMatch g = glied.match(teil.trimmed());
        if (!g.hasMatch()) return {};
        const bool ab = g.captured(2).compare(QLatin1String("DESC"), Qt::CaseInsensitive) == 0;
        QString umgekehrt = g.captured(1) + (ab ? QStringLiteral(" ASC") : QStringLiteral(" DESC"));
        // Without a place of their own the Nulls change ends with the direction.
        if (g.hasCaptured(3))
            umgekehrt += g.captured(3).compare(QLatin1String("FIRST"), Qt::CaseInsensitive) == 0
                             ? QStringLiteral(" NULLS LAST")
                             : QStringLiteral(" NULLS FIRST");
        glieder << umgekehrt;
    }
    return glieder.join(QLatin1String(", "));
}

QStringList plan(const QString& datei, const QString& sql) {
    QSqlQuery abfrage = db::sqliteAbfrage(datei, QStringLiteral("EXPLAIN QUERY PLAN ") + sql);
    QStringList schritte;
    while (abfrage.next())
        schritte << abfrage.value(3).toString();
    if (abfrage.lastError().isValid()) throw Fehler::ausSqlFehler(abfrage.lastError());
    return schritte;
}

// Rows of equal sort values come in the order of the outer loop's index and key, which the
// reverse walk gives backwards; a sort, or an inner loop that finds more rows than one, would
// give them in the same order both ways.
bool spiegelbildlich(const QStringList& schritte) {
    if (schritte.isEmpty()) return false;
    const QString& aussen = schritte.first();
    if (!aussen.startsWith(QLatin1String("SCAN ")) && !aussen.startsWith(QLatin1String("SEARCH ")))
        return false;
    for (qsizetype i = 1; i < schritte.size(); ++i) {
        const QString& innen = schritte.at(i);
        if (!innen.startsWith(QLatin1String("SEARCH ")) ||
            !innen.endsWith(QLatin1String(" USING INTEGER PRIMARY KEY (rowid=?)")))
            return false;
    }
    return true;
}

} // namespace

QString abfrage(const QString& datei, const QString& sql, const QString& ungeordnet) {
    const QString ordnung = umgekehrteOrdnung(sql);
    if (ordnung.isEmpty() || ungeordnet == sql) return {};
    const QString gegen = ungeordnet + QStringLiteral(" ORDER BY ") + ordnung;
    const QStringList vorwaerts = plan(datei, sql);
    return spiegelbildlich(vorwaerts) && plan(datei, gegen) == vorwaerts ? gegen : QString();
}

Stand stand(const QString& datei) {
    sqlite3* verbindung = db::handle(datei);
    return {pragmaZahl(verbindung, "PRAGMA data_version"), sqlite3_total_changes64(verbindung)};
}

bool unveraendert(const QString& datei, const Stand& damals) {
    return damals.version >= 0 && stand(datei) == damals;
}

} // namespace gegenlesen
