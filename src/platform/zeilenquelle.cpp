#include "platform/zeilenquelle.h"

#include "platform/fehler.h"
#include "platform/typcodes.h"

#include <QRegularExpression>
#include <QSqlError>

namespace {

// Rows read at a time: small enough that an open set holds little, large enough that a short
// result ends within its first batch and closes its statement at once.
constexpr int stapelgroesse = 64;

QString ohneSemikolon(const QString& sql) {
    QString text = sql.trimmed();
    while (text.endsWith(QLatin1Char(';')))
        text.chop(1);
    return text;
}

} // namespace

Zeilenquelle::Zeilenquelle(const QString& datei, const QString& sql, bool mitSchluessel)
    : m_datei(datei), m_sql(ohneSemikolon(sql)), m_mitSchluessel(mitSchluessel) {
    oeffnen();
    m_spalten = db::ergebnisspalten(*m_cursor);
    if (m_mitSchluessel) m_schluesseltabelle = m_spalten.takeFirst().tabelle;
    m_namen = jetSpaltennamen(m_spalten, sql);
    for (int i = int(m_spalten.size()) - 1; i >= 0; --i)
        m_spaltenindex.insert(m_spalten.at(i).name.toCaseFolded(), i);
    for (int i = 0; i < m_namen.size(); ++i)
        if (!m_spaltenindex.contains(m_namen.at(i).toCaseFolded()))
            m_spaltenindex.insert(m_namen.at(i).toCaseFolded(), i);
    stapelLesen();
}

Zeilenquelle::~Zeilenquelle() {
    cursorBeenden();
}

void Zeilenquelle::cursorBeenden() {
    db::laufendeAbfrageAbmelden(this);
    m_cursor.reset();
}

void Zeilenquelle::oeffnen() {
    // A cursor reopened after it was ended goes on behind the rows it delivered.
    const int geliefert = gelesen() + m_uebersprungen;
    m_cursor = db::sqliteAbfrage(
        m_datei,
        geliefert == 0
            ? m_sql
            : QStringLiteral("SELECT * FROM (%1) LIMIT -1 OFFSET %2").arg(m_sql).arg(geliefert));
    db::laufendeAbfrageMelden(this, [this] { cursorBeenden(); });
}

int Zeilenquelle::spalte(const QString& name) const {
    return m_spaltenindex.value(name.toCaseFolded(), -1);
}

bool Zeilenquelle::naechste() {
    if (m_cursor->next()) return true;
    if (!m_cursor->lastError().isValid()) return false;
    // The connection was closed or the statement reset under the cursor: reopen it once,
    // behind the rows already delivered.
    oeffnen();
    if (m_cursor->next()) return true;
    if (m_cursor->lastError().isValid()) throw Fehler::ausSqlFehler(m_cursor->lastError());
    return false;
}

void Zeilenquelle::stapelLesen() {
    if (m_amEnde) return;
    if (!m_cursor) oeffnen();
    const int erste = m_mitSchluessel ? 1 : 0;
    for (int i = 0; i < stapelgroesse;) {
        if (!naechste()) {
            m_amEnde = true;
            cursorBeenden();
            m_anzahl = gelesen();
            return;
        }
        Zeile z;
        z.rowid = m_mitSchluessel ? m_cursor->value(0).toLongLong() : 0;
        if (m_mitSchluessel && m_eingefuegt.contains(z.rowid)) {
            ++m_uebersprungen;
            continue;
        }
        z.werte.reserve(m_spalten.size());
        for (int s = 0; s < m_spalten.size(); ++s)
            z.werte.append(db::programmwert(m_cursor->value(s + erste), m_spalten.at(s)));
        m_zeilen.append(std::move(z));
        ++i;
    }
}

bool Zeilenquelle::lesenBis(int position) {
    while (position >= gelesen() && !m_amEnde)
        stapelLesen();
    return position < gelesen();
}

void Zeilenquelle::lesenBisEnde() {
    while (!m_amEnde)
        stapelLesen();
}

int Zeilenquelle::anzahl() {
    if (!m_anzahl) {
        // A final sort order does not change the count (unless a limit follows it); without it
        // the engine need not sort.
        static const QRegularExpression ordnung(QStringLiteral(R"(\sORDER\s+BY\s[^()'"]*$)"),
                                                QRegularExpression::CaseInsensitiveOption);
        static const QRegularExpression grenze(QStringLiteral(R"(\bLIMIT\b)"),
                                               QRegularExpression::CaseInsensitiveOption);
        const QString zaehlbar = m_sql.contains(grenze) ? m_sql : QString(m_sql).remove(ordnung);
        m_anzahl =
            db::sqliteWert(m_datei, QStringLiteral("SELECT count(*) FROM (%1)").arg(zaehlbar))
                .toInt();
    }
    return *m_anzahl;
}

void Zeilenquelle::vorSchreiben() {
    anzahl();
}

void Zeilenquelle::freigeben() {
    cursorBeenden();
    m_zeilen = {};
    m_uebersprungen = 0;
    m_amEnde = false;
}
