#include "platform/zeilenquelle.h"

#include "platform/fehler.h"
#include "platform/sqltext.h"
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
// Rows of a page read by key.
constexpr int seitengroesse = 64;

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
    if (m_mitSchluessel) {
        m_schluesseltabelle = m_spalten.takeFirst().tabelle;
        m_tabelle = m_schluesseltabelle.toCaseFolded();
        QStringList ausdruecke{QStringLiteral("rowid")};
        for (const auto& s : std::as_const(m_spalten))
            ausdruecke << (s.herkunft.isEmpty() ? QStringLiteral("NULL") : sqlName(s.herkunft));
        m_tabellenform =
            QStringLiteral("SELECT %1 FROM %2 WHERE rowid IN (%3)")
                .arg(ausdruecke.join(QLatin1String(", ")), sqlName(m_schluesseltabelle));
    }
    m_namen = jetSpaltennamen(m_spalten, sql);
    for (int i = int(m_spalten.size()) - 1; i >= 0; --i)
        m_spaltenindex.insert(m_spalten.at(i).name.toCaseFolded(), i);
    for (int i = 0; i < m_namen.size(); ++i)
        if (!m_spaltenindex.contains(m_namen.at(i).toCaseFolded()))
            m_spaltenindex.insert(m_namen.at(i).toCaseFolded(), i);
    stapelLesen();
    // Last, so that a failed open leaves no reader behind.
    if (m_mitSchluessel) speicher().anmelden(this, m_ungeordnet);
}

Zeilenquelle::~Zeilenquelle() {
    cursorBeenden();
    if (m_mitSchluessel) speicher().abmelden(this, m_ungeordnet);
}

Zeilenspeicher& Zeilenquelle::speicher() const {
    return Zeilenspeicher::fuer(m_datei);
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
        // A sorted cursor may still give a row deleted since it ran.
        if (m_mitSchluessel && (m_angefuegtMenge.contains(rowid) || m_geloescht.contains(rowid))) {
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
    return m_seitenweise ? speicher().gehalten(m_ungeordnet) : int(m_zeilen.size());
}

qint64 Zeilenquelle::schluessel(int position) const {
    if (!m_mitSchluessel) return 0;
    return position < angefuegtAb ? m_schluessel.at(position)
                                  : m_angefuegt.at(position - angefuegtAb);
}

bool Zeilenquelle::geloescht(int position) {
    geloeschteZuordnen();
    return position < angefuegtAb ? m_geloeschtStellen.contains(position)
                                  : m_geloeschtAngefuegt.contains(position - angefuegtAb);
}

const QVector<QVariant>& Zeilenquelle::werte(int position) {
    if (!m_mitSchluessel) return m_zeilen.at(position);
    const qint64 rowid = schluessel(position);
    if (!m_seitenweise && position < angefuegtAb) {
        // Rows kept by position are read again by key once written.
        if (m_veraltet.remove(rowid)) {
            schluesselLesen({rowid}, true);
            m_zeilen[position] = *speicher().zeile(m_ungeordnet, rowid);
        }
        return m_zeilen.at(position);
    }
    if (const auto* werte = speicher().zeile(m_ungeordnet, rowid)) return *werte;
    // The page of the known rows around the position; an added row alone.
    QVector<qint64> fehlend;
    if (position < angefuegtAb) {
        const int anfang = position / seitengroesse * seitengroesse;
        const int ende = std::min(anfang + seitengroesse, bekannt());
        for (int p = anfang; p < ende; ++p)
            if (!speicher().zeile(m_ungeordnet, m_schluessel.at(p)))
                fehlend.append(m_schluessel.at(p));
    } else {
        fehlend.append(rowid);
    }
    schluesselLesen(fehlend, position < angefuegtAb);
    return *speicher().zeile(m_ungeordnet, rowid);
}

void Zeilenquelle::schluesselLesen(QVector<qint64> fehlend, bool ausAbfrage) {
    Zeilenspeicher& s = speicher();
    // A commit of another connection drops every row held: what is read now is current.
    s.fremdePruefen();
    s.platzSchaffen(m_ungeordnet, int(fehlend.size()));
    const auto liste = [](const QVector<qint64>& schluessel) {
        // The keys are the engine's own integers, so they stand in the text as they are.
        QStringList text;
        for (qint64 k : schluessel)
            text << QString::number(k);
        return text.join(QLatin1Char(','));
    };
    const auto ablegen = [&](QSqlQuery abfrage) {
        while (abfrage.next()) {
            const qint64 rowid = abfrage.value(0).toLongLong();
            if (fehlend.removeOne(rowid))
                s.ablegen(m_ungeordnet, m_tabelle, rowid, werteLesen(abfrage));
        }
        if (abfrage.lastError().isValid()) throw Fehler::ausSqlFehler(abfrage.lastError());
    };
    if (ausAbfrage)
        ablegen(db::sqliteAbfrage(m_datei,
                                  QStringLiteral("SELECT * FROM (%1) WHERE kelon_rowid IN (%2)")
                                      .arg(m_ungeordnet, liste(fehlend))));
    // An added row, or one changed out of the query's condition, is read from its table; a row
    // deleted since its key was read stays Null.
    if (!fehlend.isEmpty()) ablegen(db::sqliteAbfrage(m_datei, m_tabellenform.arg(liste(fehlend))));
    for (qint64 rowid : std::as_const(fehlend))
        s.ablegen(m_ungeordnet, m_tabelle, rowid, QVector<QVariant>(m_spalten.size()));
}

void Zeilenquelle::geschrieben(Zeilenspeicher::Schreibart art, const QString& tabelle,
                               qint64 schluessel) {
    if (tabelle != m_tabelle) return;
    if (art != Zeilenspeicher::Schreibart::Loeschen) {
        if (!m_seitenweise) m_veraltet.insert(schluessel);
        return;
    }
    if (m_geloescht.contains(schluessel)) return;
    m_geloescht.insert(schluessel);
    m_geloeschtOffen.append(schluessel);
}

void Zeilenquelle::allesGeaendert() {
    if (m_mitSchluessel && !m_seitenweise)
        m_veraltet = QSet<qint64>(m_schluessel.cbegin(), m_schluessel.cend());
}

void Zeilenquelle::geloeschteZuordnen() {
    for (qint64 rowid : std::exchange(m_geloeschtOffen, {})) {
        if (const int i = int(m_schluessel.indexOf(rowid)); i >= 0)
            m_geloeschtStellen.insert(i);
        else if (const int j = int(m_angefuegt.indexOf(rowid)); j >= 0)
            m_geloeschtAngefuegt.insert(j);
        // Among the rows not read yet: the count taken before it went may hold it.
        else if (!m_amEnde)
            m_anzahl.reset();
    }
}

int Zeilenquelle::anzahl() {
    geloeschteZuordnen();
    if (!m_anzahl) {
        // A final sort order does not change the count; without it the engine need not sort.
        // Rows added here are counted apart, deleted rows that keep their place with the rest.
        QString sql = QStringLiteral("SELECT count(*) FROM (%1)").arg(m_ungeordnet);
        if (!m_angefuegt.isEmpty()) {
            QStringList text;
            for (qint64 k : std::as_const(m_angefuegt))
                text << QString::number(k);
            sql +=
                QStringLiteral(" WHERE kelon_rowid NOT IN (%1)").arg(text.join(QLatin1Char(',')));
        }
        m_anzahl = db::sqliteWert(m_datei, sql).toInt() + int(m_geloeschtStellen.size());
    }
    return *m_anzahl;
}

int Zeilenquelle::geloeschtVor(int position) {
    geloeschteZuordnen();
    int anzahl = 0;
    for (int p : std::as_const(m_geloeschtStellen))
        anzahl += p < position;
    for (int i : std::as_const(m_geloeschtAngefuegt))
        anzahl += angefuegtAb + i < position;
    return anzahl;
}

int Zeilenquelle::geloeschtAnzahl() {
    geloeschteZuordnen();
    return int(m_geloeschtStellen.size() + m_geloeschtAngefuegt.size());
}

void Zeilenquelle::vorSchreiben() {
    anzahl();
}

void Zeilenquelle::anfuegen(qint64 rowid) {
    m_angefuegt.append(rowid);
    m_angefuegtMenge.insert(rowid);
}

bool Zeilenquelle::wuerdeHalten(qint64 rowid) {
    if (!m_mitSchluessel || m_angefuegtMenge.contains(rowid) || m_schluessel.contains(rowid))
        return false;
    return !db::sqliteWert(
                m_datei,
                QStringLiteral("SELECT 1 FROM (%1) WHERE kelon_rowid = ?").arg(m_ungeordnet),
                {rowid})
                .isNull();
}

void Zeilenquelle::freigeben() {
    cursorBeenden();
    m_schluessel = {};
    m_zeilen = {};
    m_veraltet = {};
    m_geloeschtStellen = {};
    m_anzahl.reset();
    m_uebersprungen = 0;
    m_amEnde = false;
}
