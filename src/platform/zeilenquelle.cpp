#include "platform/zeilenquelle.h"

#include "platform/fehler.h"
#include "platform/typcodes.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QStringList>
#include <algorithm>

namespace {

// Rows read at a time: small enough that an open set holds little, large enough that a short
// result ends within its first batch and closes its statement at once.
constexpr int stapelgroesse = 64;
// Keys are cheap to hold: a key set reads them in larger batches.
constexpr int schluesselstapel = 1024;
// Rows of a page read by key, and the pages a key set holds at most: a few screens of a grid.
constexpr int seitengroesse = 64;
constexpr int hoechstensSeiten = 32;

QString ohneSemikolon(const QString& sql) {
    QString text = sql.trimmed();
    while (text.endsWith(QLatin1Char(';')))
        text.chop(1);
    return text;
}

bool mitGrenze(const QString& sql) {
    static const QRegularExpression grenze(QStringLiteral(R"(\bLIMIT\b)"),
                                           QRegularExpression::CaseInsensitiveOption);
    return sql.contains(grenze);
}

// The query without its final sort order, where that does not change which rows it gives (no
// limit follows it); the query as it is otherwise.
QString ungeordnet(const QString& sql) {
    static const QRegularExpression ordnung(QStringLiteral(R"(\sORDER\s+BY\s[^()'"]*$)"),
                                            QRegularExpression::CaseInsensitiveOption);
    return mitGrenze(sql) ? sql : QString(sql).remove(ordnung);
}

// Whether the table's row keys stay with their rows: only a rowid that is the table's integer
// primary key survives a VACUUM or a rebuild of the table; other tables may be numbered anew.
bool festeSchluessel(const QString& datei, const QString& tabelle) {
    return db::sqliteWert(datei,
                          QStringLiteral("SELECT sum(pk > 0) = 1 AND max(pk = 1 AND upper(type) = "
                                         "'INTEGER') FROM pragma_table_info(?)"),
                          {tabelle})
        .toBool();
}

} // namespace

Zeilenquelle::Zeilenquelle(const QString& datei, const QString& sql, bool mitSchluessel)
    : m_datei(datei), m_sql(ohneSemikolon(sql)), m_mitSchluessel(mitSchluessel),
      m_ungeordnet(ungeordnet(m_sql)) {
    // Pages by key need the rows of the query without its limit to find them by their key, and
    // keys that stay with their rows.
    if (m_mitSchluessel && !mitGrenze(m_sql)) {
        // The columns come from the query itself, which reads no row for a limit of 0.
        m_spalten = db::ergebnisspalten(
            db::sqliteAbfrage(m_datei, QStringLiteral("%1 LIMIT 0").arg(m_sql)));
        m_seitenweise = festeSchluessel(m_datei, m_spalten.first().tabelle);
    }
    oeffnen();
    if (!m_seitenweise) m_spalten = db::ergebnisspalten(*m_cursor);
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
    // A key set's cursor gives the keys alone, in the query's order.
    const QString sql =
        m_seitenweise ? QStringLiteral("SELECT kelon_rowid FROM (%1)").arg(m_sql) : m_sql;
    // A cursor reopened after it was ended goes on behind the rows it delivered.
    const int geliefert = bekannt() + m_uebersprungen;
    m_cursor = db::sqliteAbfrage(
        m_datei,
        geliefert == 0
            ? sql
            : QStringLiteral("SELECT * FROM (%1) LIMIT -1 OFFSET %2").arg(sql).arg(geliefert));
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

QVector<QVariant> Zeilenquelle::werteLesen(const QSqlQuery& abfrage) const {
    const int erste = m_mitSchluessel ? 1 : 0;
    QVector<QVariant> werte;
    werte.reserve(m_spalten.size());
    for (int s = 0; s < m_spalten.size(); ++s)
        werte.append(db::programmwert(abfrage.value(s + erste), m_spalten.at(s)));
    return werte;
}

void Zeilenquelle::stapelLesen() {
    if (m_amEnde) return;
    if (!m_cursor) oeffnen();
    const int groesse = m_seitenweise ? schluesselstapel : stapelgroesse;
    for (int i = 0; i < groesse;) {
        if (!naechste()) {
            m_amEnde = true;
            cursorBeenden();
            m_anzahl = bekannt();
            return;
        }
        const qint64 rowid = m_mitSchluessel ? m_cursor->value(0).toLongLong() : 0;
        if (m_mitSchluessel && m_eingefuegt.contains(rowid)) {
            ++m_uebersprungen;
            continue;
        }
        if (m_mitSchluessel) m_schluessel.append(rowid);
        if (!m_seitenweise) m_zeilen.append(werteLesen(*m_cursor));
        ++i;
    }
}

bool Zeilenquelle::lesenBis(int position) {
    while (position >= bekannt() && !m_amEnde)
        stapelLesen();
    return position < bekannt();
}

void Zeilenquelle::lesenBisEnde() {
    while (!m_amEnde)
        stapelLesen();
}

int Zeilenquelle::gehalten() const {
    if (!m_seitenweise) return int(m_zeilen.size());
    int anzahl = 0;
    for (const Seite& seite : m_seiten)
        anzahl += int(seite.werte.size());
    return anzahl;
}

const QVector<QVariant>& Zeilenquelle::werte(int position) {
    if (!m_seitenweise) return m_zeilen.at(position);
    const int nummer = position / seitengroesse;
    auto seite = m_seiten.find(nummer);
    Seite& gelesen = seite != m_seiten.end() ? *seite : seiteLesen(nummer);
    gelesen.benutzt = ++m_zugriffe;
    return gelesen.werte.at(position - nummer * seitengroesse);
}

Zeilenquelle::Seite& Zeilenquelle::seiteLesen(int nummer) {
    const int anfang = nummer * seitengroesse;
    lesenBis(anfang + seitengroesse - 1);
    const int ende = std::min(anfang + seitengroesse, bekannt());
    if (m_seiten.size() >= hoechstensSeiten) {
        // The page used longest ago makes room.
        const auto aelteste =
            std::min_element(m_seiten.begin(), m_seiten.end(),
                             [](const Seite& a, const Seite& b) { return a.benutzt < b.benutzt; });
        m_seiten.erase(aelteste);
    }
    QHash<qint64, int> platz;
    QStringList schluessel;
    for (int p = anfang; p < ende; ++p) {
        platz.insert(m_schluessel.at(p), p - anfang);
        schluessel << QString::number(m_schluessel.at(p));
    }
    // The keys are the engine's own integers, so they stand in the text as they are.
    QSqlQuery abfrage =
        db::sqliteAbfrage(m_datei, QStringLiteral("SELECT * FROM (%1) WHERE kelon_rowid IN (%2)")
                                       .arg(m_ungeordnet, schluessel.join(QLatin1Char(','))));
    Seite seite;
    // A row deleted since its key was read is missing here and stays Null.
    seite.werte.fill(QVector<QVariant>(m_spalten.size()), ende - anfang);
    while (abfrage.next()) {
        const auto stelle = platz.constFind(abfrage.value(0).toLongLong());
        if (stelle != platz.cend()) seite.werte[*stelle] = werteLesen(abfrage);
    }
    if (abfrage.lastError().isValid()) throw Fehler::ausSqlFehler(abfrage.lastError());
    return *m_seiten.insert(nummer, std::move(seite));
}

int Zeilenquelle::anzahl() {
    if (!m_anzahl) {
        // A final sort order does not change the count; without it the engine need not sort.
        m_anzahl =
            db::sqliteWert(m_datei, QStringLiteral("SELECT count(*) FROM (%1)").arg(m_ungeordnet))
                .toInt();
    }
    return *m_anzahl;
}

void Zeilenquelle::vorSchreiben() {
    anzahl();
}

void Zeilenquelle::freigeben() {
    cursorBeenden();
    m_schluessel = {};
    m_zeilen = {};
    m_seiten = {};
    m_uebersprungen = 0;
    m_amEnde = false;
}
