#include "platform/zeilenquelle.h"

#include "platform/datenbank.h"
#include "platform/fehler.h"
#include "platform/hintergrundabfrage.h"
#include "platform/ordnungsbereich.h"
#include "platform/prozesszustand.h"
#include "platform/schemastand.h"
#include "platform/sqltext.h"
#include "platform/teilzaehlung.h"
#include "platform/typcodes.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QStringList>
#include <algorithm>
#include <limits>

namespace {

// Rows read at a time: small enough that an open set holds little, large enough that a short
// result ends within its first batch and closes its statement at once.
constexpr int stapelgroesse = 64;
// Keys are cheap to hold: a key set reads them in larger batches.
constexpr int schluesselstapel = 1024;
// Rows of a page read by key.
constexpr int seitengroesse = 64;
// Pieces of rows held by a query without keys: enough for the rows a grid or a printed page
// shows, so that memory stays bounded however far it is read.
constexpr int stueckzahl = 4;
// The key held at a place of a gap not read yet, and at one that holds no row (fewer rows than
// counted): values no table gives as a key, since 0 and negative keys are a table's own.
constexpr qint64 ungelesen = std::numeric_limits<qint64>::min();
constexpr qint64 keineZeile = ungelesen + 1;
// The position of a row placed by an estimate: past the rows of any file, and as far below the
// positions of the rows placed among the others, so that the rows behind it have room.
constexpr int platzgrenze = Zeilenquelle::eingeordnetAb / 2;
// From here on a count would hold the window noticeably (some 20 ms at a million weighings): the
// row is placed by an estimate and counted beside the window.
constexpr qint64 schaetzenAbVorgabe = 100000;
std::optional<qint64>& schaetzenAb() {
    static std::optional<qint64> zeilen;
    return zeilen;
}
const bool schaetzenZuruecksetzbar = prozesszustand::anmelden([] { schaetzenAb().reset(); });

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

// The query's final order as the names of its result columns, each ascending, or empty when the
// order is anything else (an expression, a descending column, a name the result lacks or holds
// twice, a limit after it).
QStringList ordnungsspalten(const QString& sql, const QList<db::Ergebnisspalte>& spalten) {
    static const QRegularExpression ordnung(QStringLiteral(R"(\sORDER\s+BY\s([^()']*)$)"),
                                            QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression glied(
        QStringLiteral(R"(^(?:(?:\[[^\]]+\]|"[^"]+"|\w+)\.)?(\[[^\]]+\]|"[^"]+"|\w+)(?:\s+ASC)?$)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    const QRegularExpressionMatch treffer = ordnung.match(sql);
    if (mitGrenze(sql) || !treffer.hasMatch()) return {};
    QStringList namen;
    for (const QString& teil : treffer.captured(1).split(QLatin1Char(','))) {
        const QRegularExpressionMatch g = glied.match(teil.trimmed());
        if (!g.hasMatch()) return {};
        QString name = g.captured(1);
        if (name.startsWith(QLatin1Char('[')) || name.startsWith(QLatin1Char('"')))
            name = name.mid(1, name.size() - 2);
        const auto gleich = [&](const db::Ergebnisspalte& s) {
            return s.name.compare(name, Qt::CaseInsensitive) == 0;
        };
        if (std::count_if(spalten.cbegin(), spalten.cend(), gleich) != 1) return {};
        namen << sqlName(name);
    }
    return namen;
}

// The query's final order as written: a list of result columns and expressions without brackets
// or quotes, each ascending or descending; empty for any other order, none, or a limit after it.
QString ordnungsklausel(const QString& sql) {
    static const QRegularExpression ordnung(QStringLiteral(R"(\sORDER\s+BY\s([^()'"]*)$)"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch treffer = ordnung.match(sql);
    return mitGrenze(sql) || !treffer.hasMatch() ? QString() : treffer.captured(1).trimmed();
}

// Whether the table's row keys stay with their rows: only a rowid that is the table's integer
// primary key survives a VACUUM or a rebuild of the table; other tables may be numbered anew.
bool festeSchluessel(const QString& datei, const QString& tabelle) {
    return schemastand::gemerkt<bool>(datei, QStringLiteral("fest:") + tabelle, [&] {
        return db::sqliteWert(
                   datei,
                   QStringLiteral("SELECT sum(pk > 0) = 1 AND max(pk = 1 AND upper(type) "
                                  "= 'INTEGER') FROM pragma_table_info(?)"),
                   {tabelle})
            .toBool();
    });
}

// The columns the query gives, from the query itself, which reads no row for a limit of 0. Those
// of every row of one table, whatever its condition and order, are the table's: read once for
// the lists of the same table narrowed anew (the lookup lists for each weighing shown).
QList<db::Ergebnisspalte> ergebnisspalten(const QString& datei, const QString& sql) {
    static const QRegularExpression ganzeZeilen(
        QStringLiteral(
            R"re(^(SELECT\s+rowid\s+AS\s+\w+\s*,\s*\*\s+FROM\s+(?:"(?:[^"]|"")+"|[\w$]+)))re"
            R"((?:\s+(?:WHERE|ORDER)\b.*)?$)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption |
            QRegularExpression::UseUnicodePropertiesOption);
    const QRegularExpressionMatch ganze = ganzeZeilen.match(sql);
    const QString form = ganze.hasMatch() ? ganze.captured(1) : sql;
    return schemastand::gemerkt<QList<db::Ergebnisspalte>>(
        datei, QStringLiteral("spalten:") + form, [&] {
            return db::ergebnisspalten(
                db::sqliteAbfrage(datei, QStringLiteral("%1 LIMIT 0").arg(form)));
        });
}

} // namespace

Zeilenquelle::Zeilenquelle(const QString& datei, const QString& sql, bool mitSchluessel)
    : m_datei(datei), m_speicher(Zeilenspeicher::fuer(datei)), m_sql(ohneSemikolon(sql)),
      m_mitSchluessel(mitSchluessel), m_ungeordnet(ungeordnet(m_sql)), m_form(m_ungeordnet) {
    // Pages by key need the rows of the query without its limit to find them by their key, and
    // keys that stay with their rows.
    if (m_mitSchluessel && !mitGrenze(m_sql)) {
        m_spalten = ergebnisspalten(m_datei, m_sql);
        m_seitenweise = festeSchluessel(m_datei, m_spalten.first().tabelle);
        if (m_seitenweise) m_ordnung = ordnungsspalten(m_sql, m_spalten);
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
        // A row whose every column is the table's own has the same values whatever the query's
        // condition: the queries over those columns share them, so that a list narrowed anew
        // (a lookup list for each weighing shown) finds its rows held.
        const bool tabellenwerte =
            std::all_of(m_spalten.cbegin(), m_spalten.cend(), [&](const db::Ergebnisspalte& s) {
                return !s.herkunft.isEmpty() && s.tabelle == m_schluesseltabelle;
            });
        if (tabellenwerte) m_form = m_tabellenform;
        m_ordnungsklausel = ordnungsklausel(m_sql);
    }
    m_namen = jetSpaltennamen(m_spalten, sql);
    for (int i = int(m_spalten.size()) - 1; i >= 0; --i)
        m_spaltenindex.insert(m_spalten.at(i).name.toCaseFolded(), i);
    for (int i = 0; i < m_namen.size(); ++i)
        if (!m_spaltenindex.contains(m_namen.at(i).toCaseFolded()))
            m_spaltenindex.insert(m_namen.at(i).toCaseFolded(), i);
    stapelLesen();
    // Last, so that a failed open leaves no reader behind.
    if (m_mitSchluessel) speicher().anmelden(this, m_form);
}

Zeilenquelle::~Zeilenquelle() {
    cursorBeenden();
    if (m_mitSchluessel) speicher().abmelden(this, m_form);
}

void Zeilenquelle::cursorBeenden() {
    db::laufendeAbfrageAbmelden(this);
    m_cursor.reset();
    m_weitere.clear();
}

QString Zeilenquelle::schluesselspalten() const {
    return (QStringList{QStringLiteral("kelon_rowid")} + m_ordnung).join(u',');
}

void Zeilenquelle::oeffnen() {
    m_weitere.clear();
    // Reopened after it was ended, or placed on a row found by its count, it goes on from the
    // values of its order that it stands at, which the order's index finds at once however far
    // the list goes. The rows of those values it read before come again and are passed over.
    if (m_cursorstelle > 0 && !m_ordnungBis.isEmpty()) {
        m_weitere = ordnungsbereich::ab(m_ungeordnet, m_ordnung, m_ordnungBis, schluesselspalten());
        QSet<qint64> gleich;
        QSqlQuery gleiche =
            db::sqliteAbfrage(m_datei, m_weitere.first().sql, m_weitere.first().werte);
        while (gleiche.next())
            gleich.insert(gleiche.value(0).toLongLong());
        // A row deleted since it was read is no longer among them, but keeps its place.
        m_wiederholt.clear();
        for (auto k = m_schluessel.crbegin();
             k != m_schluessel.crend() && (gleich.contains(*k) || m_geloescht.contains(*k)); ++k)
            m_wiederholt.insert(*k);
        naechsteAnweisung();
        return;
    }
    // A key set's cursor gives the keys alone, in the query's order, with the values of the order.
    const QString sql = m_seitenweise
                            ? QStringLiteral("SELECT %1 FROM (%2)").arg(schluesselspalten(), m_sql)
                            : m_sql;
    // A key set's cursor reopened after it was ended reads the file as it is now, where any number
    // of the rows it delivered may have gone, rows may have come before it and rows moved: no
    // position tells where it stood. It reads from the start and passes over every key it
    // delivered, so that each row comes once; keys by pages read the rest of their keys in this
    // one pass, so that an order without an index is not sorted again at the next reopen.
    if (m_mitSchluessel && m_cursorstelle > 0) {
        m_cursorstelle = 0;
        m_wiederholt = QSet<qint64>(m_schluessel.cbegin(), m_schluessel.cend());
        m_restLesen = m_seitenweise;
    }
    m_cursor = db::sqliteAbfrage(
        m_datei,
        m_cursorstelle == 0
            ? sql
            : QStringLiteral("SELECT * FROM (%1) LIMIT -1 OFFSET %2").arg(sql).arg(m_cursorstelle));
    db::laufendeAbfrageMelden(this, m_datei, [this] { cursorBeenden(); });
}

void Zeilenquelle::naechsteAnweisung() {
    const ordnungsbereich::Anweisung anweisung = m_weitere.takeFirst();
    m_cursor = db::sqliteAbfrage(m_datei, anweisung.sql, anweisung.werte);
    db::laufendeAbfrageMelden(this, m_datei, [this] { cursorBeenden(); });
}

int Zeilenquelle::spalte(const QString& name) const {
    return m_spaltenindex.value(name.toCaseFolded(), -1);
}

bool Zeilenquelle::naechste() {
    for (;;) {
        if (m_cursor->next()) return true;
        if (m_cursor->lastError().isValid()) {
            if (std::exchange(m_wiedergeoeffnet, false))
                throw Fehler::ausSqlFehler(m_cursor->lastError());
            // The connection was closed or the statement reset under the cursor: reopen it once,
            // behind the rows already delivered.
            m_wiedergeoeffnet = true;
            oeffnen();
        } else if (m_weitere.isEmpty()) {
            return false;
        } else {
            naechsteAnweisung();
        }
    }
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
    if (!m_mitSchluessel) {
        abLesen(bekannt());
        return;
    }
    if (!m_cursor) oeffnen();
    const int groesse = m_seitenweise ? schluesselstapel : stapelgroesse;
    for (int i = 0; m_restLesen || i < groesse;) {
        if (!naechste()) {
            m_amEnde = true;
            cursorBeenden();
            m_wiederholt = {};
            m_anzahl = bekannt();
            // The rows' number at the end holds the empty places: their true end first.
            schaetzungFestlegen();
            return;
        }
        ++m_cursorstelle;
        m_ordnungBis.clear();
        for (int s = 1; s <= m_ordnung.size(); ++s)
            m_ordnungBis << m_cursor->value(s);
        const qint64 rowid = m_cursor->value(0).toLongLong();
        // A sorted cursor may still give a row deleted since it ran.
        if (m_angefuegtMenge.contains(rowid) || m_eingeordnetMenge.contains(rowid) ||
            m_geloescht.contains(rowid) || m_wiederholt.contains(rowid))
            continue;
        m_wiedergeoeffnet = false;
        m_schluessel.append(rowid);
        if (lueckeAb() < m_lueckeEnde) m_nachLuecke.insert(rowid);
        m_hoechsterSchluessel = std::max(m_hoechsterSchluessel, rowid);
        if (!m_seitenweise) m_zeilen.append(werteLesen(*m_cursor));
        ++i;
    }
}

void Zeilenquelle::abLesen(int stelle) {
    if ((!m_cursor || m_cursorstelle != stelle) && vomEndeLesen(stelle)) return;
    if (!m_cursor || m_cursorstelle != stelle) {
        cursorBeenden();
        m_cursorstelle = stelle;
        oeffnen();
    }
    for (int i = 0; i < stapelgroesse; ++i) {
        if (!naechste()) {
            cursorBeenden();
            // Opened past the end, the cursor tells only that the end comes before: the count
            // places it.
            if (i == 0 && stelle > m_bekanntOhneSchluessel) {
                m_anzahl.reset();
                m_gezaehltBei.reset();
                m_cursorstelle = std::min(stelle, anzahl());
            }
            m_bekanntOhneSchluessel = m_cursorstelle;
            m_anzahl = m_cursorstelle;
            m_amEnde = true;
            return;
        }
        m_wiedergeoeffnet = false;
        halten(m_cursorstelle, werteLesen(*m_cursor));
        ++m_cursorstelle;
        m_bekanntOhneSchluessel = std::max(m_bekanntOhneSchluessel, m_cursorstelle);
    }
}

bool Zeilenquelle::vomEndeLesen(int stelle) {
    if (!m_anzahl || !m_gezaehltBei || stelle <= *m_anzahl / 2 ||
        !gegenlesen::unveraendert(m_datei, *m_gezaehltBei))
        return false;
    if (!m_gegenlaeufig) m_gegenlaeufig = gegenlesen::abfrage(m_datei, m_sql, m_ungeordnet);
    if (m_gegenlaeufig->isEmpty()) return false;
    cursorBeenden();
    const int ende = std::max(stelle, std::min(*m_anzahl, stelle + stapelgroesse));
    QVector<QVector<QVariant>> zeilen;
    if (ende > stelle) {
        // Joined, not set in: the query's own text may hold a per cent sign.
        QSqlQuery abfrage = db::sqliteAbfrage(
            m_datei,
            *m_gegenlaeufig +
                QStringLiteral(" LIMIT %1 OFFSET %2").arg(ende - stelle).arg(*m_anzahl - ende));
        while (abfrage.next())
            zeilen.append(werteLesen(abfrage));
        if (abfrage.lastError().isValid()) throw Fehler::ausSqlFehler(abfrage.lastError());
    }
    std::reverse(zeilen.begin(), zeilen.end());
    for (int i = 0; i < zeilen.size(); ++i)
        halten(stelle + i, std::move(zeilen[i]));
    m_cursorstelle = ende;
    m_bekanntOhneSchluessel = std::max(m_bekanntOhneSchluessel, std::min(ende, *m_anzahl));
    if (m_bekanntOhneSchluessel >= *m_anzahl) m_amEnde = true;
    return true;
}

// A row joins the piece that ends before it, or begins one at a piece's first position; the
// piece used longest ago makes room.
void Zeilenquelle::halten(int stelle, QVector<QVariant> zeile) {
    const int anfang = stelle / stapelgroesse * stapelgroesse;
    for (Stueck& stueck : m_stuecke) {
        if (stueck.anfang != anfang) continue;
        if (stueck.anfang + stueck.zeilen.size() == stelle) stueck.zeilen.append(std::move(zeile));
        return;
    }
    if (stelle != anfang) return;
    if (m_stuecke.size() >= stueckzahl) m_stuecke.removeLast();
    m_stuecke.prepend({anfang, {std::move(zeile)}});
}

const QVector<QVariant>* Zeilenquelle::gehalteneZeile(int stelle) {
    for (int i = 0; i < m_stuecke.size(); ++i) {
        const int anfang = m_stuecke.at(i).anfang;
        if (stelle < anfang || stelle >= anfang + m_stuecke.at(i).zeilen.size()) continue;
        m_stuecke.move(i, 0);
        return &m_stuecke.first().zeilen.at(stelle - anfang);
    }
    return nullptr;
}

bool Zeilenquelle::lesenBis(int position) {
    while (position >= bekannt() && !m_amEnde) {
        // Without keys, a row further than a batch ahead is reached by opening the cursor at its
        // piece, without reading the rows between.
        if (!m_mitSchluessel && position - bekannt() >= stapelgroesse)
            abLesen(position / stapelgroesse * stapelgroesse);
        else
            stapelLesen();
    }
    return position < bekannt();
}

void Zeilenquelle::lesenBisEnde() {
    // Without keys the end is counted, not read.
    if (!m_mitSchluessel && !m_amEnde) {
        m_bekanntOhneSchluessel = anzahl();
        m_amEnde = true;
    }
    while (!m_amEnde)
        stapelLesen();
}

int Zeilenquelle::gehalten() const {
    if (m_seitenweise) return speicher().gehalten(m_form);
    if (m_mitSchluessel) return int(m_zeilen.size());
    int anzahl = 0;
    for (const Stueck& stueck : m_stuecke)
        anzahl += int(stueck.zeilen.size());
    return anzahl;
}

qint64 Zeilenquelle::schluessel(int position) {
    if (!m_mitSchluessel) return 0;
    if (position >= angefuegtAb) return m_angefuegt.at(position - angefuegtAb);
    if (eingeordnet(position)) return m_eingeordnet.at(position - eingeordnetAb);
    lueckeFuellen(position);
    return schluesselAn(position);
}

bool Zeilenquelle::geloescht(int position) {
    geloeschteZuordnen();
    if (eingeordnet(position)) return m_geloeschtEingeordnet.contains(position - eingeordnetAb);
    return position < angefuegtAb ? m_geloeschtStellen.contains(position) || imLeeren(position)
                                  : m_geloeschtAngefuegt.contains(position - angefuegtAb);
}

const QVector<QVariant>& Zeilenquelle::werte(int position) {
    if (!m_mitSchluessel) {
        if (const auto* zeile = gehalteneZeile(position)) return *zeile;
        abLesen(position / stapelgroesse * stapelgroesse);
        // A row the query no longer gives (the file changed since it was counted) is Null.
        if (const auto* zeile = gehalteneZeile(position)) return *zeile;
        m_leereZeile = QVector<QVariant>(m_spalten.size());
        return m_leereZeile;
    }
    const qint64 rowid = schluessel(position);
    // A place of a gap that holds no row (see lueckeFuellen).
    if (rowid == keineZeile) {
        m_leereZeile = QVector<QVariant>(m_spalten.size());
        return m_leereZeile;
    }
    if (!m_seitenweise && position < eingeordnetAb) {
        // Rows kept by position are read again by key once written.
        if (m_veraltet.contains(rowid)) {
            schluesselLesen({rowid}, true);
            m_zeilen[position] = gelesen(rowid);
            m_veraltet.remove(rowid);
        }
        return m_zeilen.at(position);
    }
    if (const auto* werte = speicher().zeile(m_form, rowid)) return *werte;
    if (m_unlesbar.contains(rowid)) return gelesen(rowid);
    // The page of the known rows around the position; an added or placed row alone.
    QVector<qint64> fehlend;
    if (position < eingeordnetAb) {
        const int anfang = position / seitengroesse * seitengroesse;
        const int ende = std::min(anfang + seitengroesse, bekannt());
        if (ende > lueckeAb()) lueckeFuellen(std::max(anfang, lueckeAb()));
        for (int p = anfang; p < ende; ++p) {
            const qint64 k = schluesselAn(p);
            if (k != ungelesen && k != keineZeile && !speicher().zeile(m_form, k) &&
                !m_unlesbar.contains(k))
                fehlend.append(k);
        }
    } else {
        fehlend.append(rowid);
    }
    schluesselLesen(fehlend, position < eingeordnetAb);
    return gelesen(rowid);
}

void Zeilenquelle::schluesselLesen(QVector<qint64> fehlend, bool ausAbfrage) {
    Zeilenspeicher& s = speicher();
    // A commit of another connection drops every row held: what is read now is current.
    s.fremdePruefen();
    s.platzSchaffen(m_form, int(fehlend.size()));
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
            if (fehlend.removeOne(rowid)) s.ablegen(m_form, m_tabelle, rowid, werteLesen(abfrage));
        }
        if (abfrage.lastError().isValid()) throw Fehler::ausSqlFehler(abfrage.lastError());
    };
    const auto ausDerAbfrage = [&](const QVector<qint64>& schluessel) {
        ablegen(db::sqliteAbfrage(m_datei,
                                  QStringLiteral("SELECT * FROM (%1) WHERE kelon_rowid IN (%2)")
                                      .arg(m_ungeordnet, liste(schluessel))));
    };
    try {
        if (ausAbfrage) ausDerAbfrage(fehlend);
    } catch (const Fehler& seitenfehler) {
        if (!beschaedigung(seitenfehler.art())) throw;
        // A damaged row fails its page: each row not read yet is read alone, so that only the
        // damaged ones stay unread (gelesen raises their error).
        for (qint64 rowid : QVector<qint64>(fehlend)) {
            try {
                ausDerAbfrage({rowid});
            } catch (const Fehler& zeilenfehler) {
                if (!beschaedigung(zeilenfehler.art())) throw;
                fehlend.removeOne(rowid);
                m_unlesbar.insert(rowid, zeilenfehler);
            }
        }
    }
    // An added row, or one changed out of the query's condition, is read from its table. A row
    // that is not there either was deleted by another connection since its key was read: every
    // record set hears of it as of a deletion, and its values stay Null.
    if (!fehlend.isEmpty()) ablegen(db::sqliteAbfrage(m_datei, m_tabellenform.arg(liste(fehlend))));
    for (qint64 rowid : std::as_const(fehlend))
        s.verschwunden(m_tabelle, rowid);
    for (qint64 rowid : std::as_const(fehlend))
        s.ablegen(m_form, m_tabelle, rowid, QVector<QVariant>(m_spalten.size()));
}

const QVector<QVariant>& Zeilenquelle::gelesen(qint64 rowid) const {
    if (const auto unlesbar = m_unlesbar.constFind(rowid); unlesbar != m_unlesbar.cend())
        throw *unlesbar;
    return *speicher().zeile(m_form, rowid);
}

void Zeilenquelle::geschrieben(Zeilenspeicher::Schreibart art, const QString& tabelle,
                               qint64 schluessel) {
    if (tabelle != m_tabelle) return;
    m_tabelleGeschrieben = true;
    m_unlesbar.remove(schluessel);
    if (art != Zeilenspeicher::Schreibart::Loeschen) {
        if (!m_seitenweise) m_veraltet.insert(schluessel);
        return;
    }
    if (m_geloescht.contains(schluessel)) return;
    m_geloescht.insert(schluessel);
    m_geloeschtOffen.append(schluessel);
}

void Zeilenquelle::allesGeaendert() {
    m_tabelleGeschrieben = true;
    m_unlesbar.clear();
    if (m_mitSchluessel && !m_seitenweise)
        m_veraltet = QSet<qint64>(m_schluessel.cbegin(), m_schluessel.cend());
}

void Zeilenquelle::geloeschteZuordnen() {
    // Asked for every row a lookup list passes: with none open, it costs nothing (a loop over the
    // empty list taken out would allocate it first, to detach it).
    if (m_geloeschtOffen.isEmpty()) return;
    const QVector<qint64> offen = std::exchange(m_geloeschtOffen, {});
    // Many rows gone at once (a table emptied by another writer) are looked for through one
    // index of the keys read, not by a pass over all of them each: for a list read to its
    // 300,000th row, emptied, that took 14 s.
    QHash<qint64, qsizetype> nachSchluessel;
    const bool viele = offen.size() > 8;
    if (viele) {
        nachSchluessel.reserve(m_schluessel.size());
        // The first place of a key delivered twice counts, as for indexOf.
        for (qsizetype i = m_schluessel.size() - 1; i >= 0; --i)
            nachSchluessel.insert(m_schluessel.at(i), i);
    }
    for (qint64 rowid : offen) {
        if (const qsizetype i =
                viele ? nachSchluessel.value(rowid, -1) : m_schluessel.indexOf(rowid);
            i >= 0)
            m_geloeschtStellen.insert(stelleAusIndex(i));
        else if (const int j = int(m_angefuegt.indexOf(rowid)); j >= 0)
            m_geloeschtAngefuegt.insert(j);
        else if (const int e = int(m_eingeordnet.indexOf(rowid)); e >= 0)
            m_geloeschtEingeordnet.insert(e);
        // Among the rows not read yet: the count taken before it went may hold it.
        else if (!m_amEnde) {
            m_anzahl.reset();
            m_gezaehltBei.reset();
        }
    }
}

int Zeilenquelle::anzahl() {
    geloeschteZuordnen();
    if (!m_anzahl) gesamt({}, {});
    return *m_anzahl;
}

// The aggregate behind gesamt(): one row of the count and the totals.
QString Zeilenquelle::gesamtAbfrage(const QList<int>& spalten, const QList<int>& stellen) {
    geloeschteZuordnen();
    // The columns are named by position: a join may give one name twice.
    const int erste = m_mitSchluessel ? 1 : 0;
    QStringList namen;
    for (int i = 0; i < erste + m_spalten.size(); ++i)
        namen << QStringLiteral("s%1").arg(i);
    // A final sort order changes neither count nor sums; without it the engine need not sort.
    // Rows added here are counted apart, deleted rows that keep their place with the rest.
    QString zaehlung = QStringLiteral("count(*)");
    if (hinzugekommen() > 0) {
        QStringList text;
        for (qint64 k : std::as_const(m_angefuegt))
            text << QString::number(k);
        for (qint64 k : std::as_const(m_eingeordnet))
            text << QString::number(k);
        zaehlung = QStringLiteral("total(s0 NOT IN (%1))").arg(text.join(QLatin1Char(',')));
    }
    QStringList ausdruecke{zaehlung};
    for (int i = 0; i < spalten.size(); ++i) {
        const QString spalte = QStringLiteral("s%1").arg(erste + spalten.at(i));
        // SQLite's round() takes halves away from zero, as Format does.
        ausdruecke << (stellen.value(i, -1) < 0
                           ? QStringLiteral("total(%1)").arg(spalte)
                           : QStringLiteral("total(round(%1, %2))").arg(spalte).arg(stellen.at(i)));
    }
    return QStringLiteral("WITH zeilen(%1) AS (%2) SELECT %3 FROM zeilen")
        .arg(namen.join(QLatin1Char(',')), m_ungeordnet, ausdruecke.join(QLatin1Char(',')));
}

Zeilenquelle::Gesamt Zeilenquelle::gesamtAus(const std::function<QVariant(int)>& wert, int spalten,
                                             const gegenlesen::Stand& stand) {
    if (!m_anzahl) {
        m_anzahl = wert(0).toInt() + int(m_geloeschtStellen.size()) + leerAnzahl();
        m_gezaehltBei = stand;
    }
    Gesamt ergebnis{*m_anzahl, {}};
    for (int i = 1; i <= spalten; ++i)
        ergebnis.summen << wert(i).toDouble();
    return ergebnis;
}

Zeilenquelle::Gesamt Zeilenquelle::gesamt(const QList<int>& spalten, const QList<int>& stellen) {
    // Taken before the aggregate: a write between the two makes it another state.
    const gegenlesen::Stand stand = gegenlesen::stand(m_datei);
    QSqlQuery abfrage = db::sqliteAbfrage(m_datei, gesamtAbfrage(spalten, stellen));
    if (!abfrage.next()) throw Fehler::ausSqlFehler(abfrage.lastError());
    return gesamtAus([&](int i) { return abfrage.value(i); }, int(spalten.size()), stand);
}

std::unique_ptr<Hintergrundabfrage>
Zeilenquelle::gesamtNebenher(const QList<int>& spalten,
                             std::function<void(std::optional<Gesamt>)> fertig,
                             const QList<int>& stellen) {
    if (!Hintergrundabfrage::siehtAlles(m_datei)) return nullptr;
    // Any read of the file fixes the snapshot that the aggregate reads. The state is taken before
    // it: a commit between the two leaves the count of a state the file is no longer in.
    const gegenlesen::Stand stand = gegenlesen::stand(m_datei);
    auto lauf = std::make_unique<Hintergrundabfrage>(
        m_datei, QStringLiteral("SELECT count(*) FROM sqlite_schema"));
    lauf->starten(gesamtAbfrage(spalten, stellen),
                  [this, stand, anzahl = int(spalten.size()), fertig = std::move(fertig)](
                      const Hintergrundabfrage::Zeile& zeile, const QString& fehler) {
                      if (!fehler.isEmpty()) return fertig(std::nullopt);
                      fertig(gesamtAus([&](int i) { return zeile.value(i); }, anzahl, stand));
                  });
    return lauf;
}

int Zeilenquelle::geloeschtVor(int position) {
    schaetzungFestlegen();
    geloeschteZuordnen();
    int anzahl = leerAnzahl() > 0 && vorher(m_lueckeAnfang, position) ? leerAnzahl() : 0;
    for (int p : std::as_const(m_geloeschtStellen))
        anzahl += vorher(p, position);
    for (int i : std::as_const(m_geloeschtEingeordnet))
        anzahl += vorher(eingeordnetAb + i, position);
    for (int i : std::as_const(m_geloeschtAngefuegt))
        anzahl += angefuegtAb + i < position;
    return anzahl;
}

Stellenfolge Zeilenquelle::lebendeStellen(int von, int bis) {
    geloeschteZuordnen();
    von = std::max(von, 0);
    bis = std::min(bis, bekannt());
    // The runs between the few deleted places and the empty ones: a million places after a row
    // placed far down cost no more than ten. Each stretch without rows from its first place up to
    // the one after its last.
    QVector<std::pair<int, int>> weg;
    for (int p : std::as_const(m_geloeschtStellen))
        if (p >= von && p < bis) weg.append({p, p + 1});
    if (const int anfang = std::max(von, m_lueckeAnfang), ende = std::min(bis, m_leerEnde);
        anfang < ende)
        weg.append({anfang, ende});
    std::sort(weg.begin(), weg.end());
    // The rows placed after a row of the stretch, deleted or not, follow it; those after its last
    // row are met walking on from that one.
    Stellenfolge stellen;
    auto geloescht = weg.cbegin();
    auto platz = std::as_const(m_amPlatz).lowerBound(von);
    for (;;) {
        const int naechsterWeg = geloescht != weg.cend() ? geloescht->first : bis;
        const int naechsterPlatz =
            platz != m_amPlatz.cend() && platz.key() < bis - 1 ? platz.key() : bis;
        if (naechsterWeg == bis && naechsterPlatz == bis) break;
        if (naechsterWeg <= naechsterPlatz) {
            stellen.append(Stellenfolge::lauf(von, naechsterWeg - von));
            von = geloescht->second;
            ++geloescht;
            // Rows placed after a place of the stretch follow it.
            if (naechsterPlatz >= von) continue;
        } else if (naechsterPlatz >= von) {
            stellen.append(Stellenfolge::lauf(von, naechsterPlatz + 1 - von));
            von = naechsterPlatz + 1;
        }
        for (int i : platz.value())
            if (!m_geloeschtEingeordnet.contains(i)) stellen.append(eingeordnetAb + i);
        ++platz;
    }
    stellen.append(Stellenfolge::lauf(von, bis - von));
    return stellen;
}

QVector<int> Zeilenquelle::geloeschteStellen() {
    geloeschteZuordnen();
    QVector<int> stellen(m_geloeschtStellen.cbegin(), m_geloeschtStellen.cend());
    for (int i : std::as_const(m_geloeschtEingeordnet))
        stellen.append(eingeordnetAb + i);
    for (int i : std::as_const(m_geloeschtAngefuegt))
        stellen.append(angefuegtAb + i);
    std::sort(stellen.begin(), stellen.end());
    return stellen;
}

int Zeilenquelle::geloeschtAnzahl() {
    geloeschteZuordnen();
    return int(m_geloeschtStellen.size() + m_geloeschtEingeordnet.size() +
               m_geloeschtAngefuegt.size()) +
           leerAnzahl();
}

void Zeilenquelle::vorSchreiben() {
    anzahl();
}

void Zeilenquelle::anfuegen(qint64 rowid) {
    m_angefuegt.append(rowid);
    m_angefuegtMenge.insert(rowid);
}

int Zeilenquelle::stelleVon(qint64 rowid, int anzahl) {
    if (!m_mitSchluessel) return -1;
    // A row taken in after the query's rows (a new weighing) is found without passing the
    // million keys of a long list read to its end.
    if (const int j = int(m_angefuegt.indexOf(rowid)); j >= 0) return angefuegtAb + j;
    if (const int e = int(m_eingeordnet.indexOf(rowid)); e >= 0) return eingeordnetAb + e;
    if (const qsizetype i = m_schluessel.indexOf(rowid); i >= 0) return stelleAusIndex(i);
    // Another row is placed among rows placed by their count.
    schaetzungFestlegen();
    if (!m_ordnung.isEmpty()) {
        const std::optional<QVariantList> werte = ordnungswerte(rowid);
        if (!werte) return -1;
        if (const int stelle = platziert(rowid, *werte, anzahl); stelle >= 0) return stelle;
    } else if (!wuerdeHalten(rowid)) {
        return -1;
    }
    while (!m_amEnde) {
        const int ab = bekannt();
        stapelLesen();
        for (int i = ab; i < bekannt(); ++i)
            if (schluesselAn(i) == rowid) return i;
    }
    return -1;
}

std::optional<QVariantList> Zeilenquelle::ordnungswerte(qint64 rowid) {
    QSqlQuery abfrage =
        db::sqliteAbfrage(m_datei,
                          QStringLiteral("SELECT %1 FROM (%2) WHERE kelon_rowid = ?")
                              .arg(m_ordnung.join(u','), m_ungeordnet),
                          {rowid});
    if (!abfrage.next()) return std::nullopt;
    QVariantList werte;
    for (int s = 0; s < m_ordnung.size(); ++s)
        werte << abfrage.value(s);
    return werte;
}

int Zeilenquelle::zaehlenVor(const QVariantList& werte, int anzahl,
                             std::optional<Stichprobe> genommen) {
    using ordnungsbereich::Seite;
    Stichprobe probe;
    if (genommen)
        probe = std::move(*genommen);
    else if (anzahl >= 0)
        probe = stichprobe(werte);
    // Too few rows of the query among the sample say nothing: the count before, as ever.
    const bool aussagekraeftig = probe.getroffen >= 16;
    // A long walk goes in parts side by side, split at the sample's rows on that side: twice as
    // many parts as connections, so that they end near together.
    const int verbindungen = teilzaehlung::verbindungen();
    // The side whose count walks the fewest rows on one connection: the shorter side, unless its
    // longest part is longer than the other side's walk. A stretch whose range column holds one
    // value (the direction of the weighings behind the row) is not split by the sample's rows.
    const auto weg = [&](int zeilen, const QList<ordnungsbereich::Zaun>& zaeune) {
        if (!teilzaehlung::lohnt(qint64(anzahl) * zeilen / std::max(probe.getroffen, 1)))
            return zeilen;
        int laengster = 0;
        for (qsizetype i = 0, gleich = 0; i < zaeune.size(); ++i) {
            const bool wie = i > 0 && zaeune.at(i).stueck == zaeune.at(i - 1).stueck &&
                             zaeune.at(i).wert == zaeune.at(i - 1).wert;
            gleich = wie ? gleich + 1 : 1;
            laengster = std::max(laengster, int(gleich));
        }
        return std::max(laengster, zeilen / verbindungen);
    };
    const int vorWeg = weg(probe.vor, probe.vorZaeune);
    const int abWeg = weg(probe.getroffen - probe.vor, probe.abZaeune);
    const bool abKuerzer = 2 * probe.vor > probe.getroffen;
    const Seite seite =
        aussagekraeftig && (abWeg != vorWeg ? abWeg < vorWeg : abKuerzer) ? Seite::ab : Seite::vor;
    const int seitenProbe = seite == Seite::vor ? probe.vor : probe.getroffen - probe.vor;
    const auto richtig = [&](qint64 gezaehlt) {
        return int(seite == Seite::ab ? anzahl - gezaehlt : gezaehlt);
    };
    if (aussagekraeftig && teilzaehlung::lohnt(qint64(anzahl) * seitenProbe / probe.getroffen)) {
        const QList<ordnungsbereich::Zaun>& kandidaten =
            seite == Seite::vor ? probe.vorZaeune : probe.abZaeune;
        const qsizetype schritt = std::max<qsizetype>(1, kandidaten.size() / (2 * verbindungen));
        QList<ordnungsbereich::Zaun> zaeune;
        for (qsizetype i = schritt - 1; i < kandidaten.size(); i += schritt)
            zaeune << kandidaten.at(i);
        const std::optional<qint64> gezaehlt = teilzaehlung::zaehlen(
            m_datei, ordnungsbereich::zaehlenGeteilt(m_ungeordnet, m_ordnung, werte, seite, zaeune),
            verbindungen);
        if (gezaehlt) return richtig(*gezaehlt);
    }
    const ordnungsbereich::Anweisung zaehlung =
        ordnungsbereich::zaehlen(m_ungeordnet, m_ordnung, werte, seite);
    return richtig(db::sqliteWert(m_datei, zaehlung.sql, zaehlung.werte).toLongLong());
}

Zeilenquelle::Stichprobe Zeilenquelle::stichprobe(const QVariantList& werte) {
    // Each a look-up by key: a millisecond for the sample, where a count walks the index.
    constexpr int stichproben = 128;
    const qint64 hoechster =
        db::sqliteWert(
            m_datei, QStringLiteral("SELECT max(rowid) FROM %1").arg(sqlName(m_schluesseltabelle)))
            .toLongLong();
    QStringList schluessel;
    for (int i = 0; i < stichproben; ++i)
        schluessel << QString::number(1 + hoechster * (2 * i + 1) / (2 * stichproben));
    const ordnungsbereich::Anweisung wahl = ordnungsbereich::stueckwahl(m_ordnung, werte);
    QSqlQuery abfrage = db::sqliteAbfrage(
        m_datei,
        QStringLiteral("SELECT %1 FROM (%2) WHERE kelon_rowid IN (%3) ORDER BY %4")
            .arg(wahl.sql, m_ungeordnet, schluessel.join(u','), m_ordnung.join(u',')),
        wahl.werte);
    Stichprobe probe;
    while (abfrage.next()) {
        ++probe.getroffen;
        const bool vor = !abfrage.value(0).isNull();
        probe.vor += vor;
        const int spalte = vor ? 0 : 2;
        if (!abfrage.value(spalte + 1).isNull())
            (vor ? probe.vorZaeune : probe.abZaeune)
                << ordnungsbereich::Zaun{abfrage.value(spalte).toInt(), abfrage.value(spalte + 1)};
    }
    if (abfrage.lastError().isValid()) throw Fehler::ausSqlFehler(abfrage.lastError());
    return probe;
}

int Zeilenquelle::platziert(qint64 rowid, const QVariantList& werte, int anzahl) {
    std::optional<Stichprobe> probe;
    if (anzahl >= 0) probe = stichprobe(werte);
    int vorher = 0;
    bool luecke = false;
    if (probe && schaetzen(werte, anzahl, *probe)) {
        vorher = m_schaetzung->stelle;
    } else {
        vorher = stelleNachZeilen(zaehlenVor(werte, anzahl, std::move(probe)));
        if (m_lueckeAnfang == m_lueckeEnde && !m_amEnde && vorher > bekannt()) {
            lueckeOeffnen(vorher, werte);
        } else {
            // The count holds the rows placed among the others, which take no place of the
            // query's: the row may stand as many places before it. A row deleted since stands it
            // behind, where the search for its key goes on.
            luecke = vorher >= lueckeAb();
            vorher = std::max(vorher - eingeordnetZahl() + int(m_geloeschtEingeordnet.size()), 0);
            if (luecke) lueckeFuellen(std::max(vorher, lueckeAb()));
        }
    }
    if (vorher < 0 || vorher >= bekannt()) return -1;
    if (const int stelle = gelesenAb(rowid, vorher); stelle >= 0 || !luecke) return stelle;
    // So do rows another writer added among the unread ones since the gap opened, until the
    // list is told of them: a batch before it.
    vorher = std::max(vorher - schluesselstapel, lueckeAb());
    lueckeFuellen(vorher);
    return gelesenAb(rowid, vorher);
}

int Zeilenquelle::gelesenAb(qint64 rowid, int position) const {
    // The gap lies before the position or ends there.
    const qsizetype i = m_schluessel.indexOf(
        rowid, position < m_lueckeAnfang ? position : position - (m_lueckeEnde - m_lueckeAnfang));
    return i < 0 ? -1 : stelleAusIndex(i);
}

bool Zeilenquelle::schaetzen(const QVariantList& werte, int anzahl, const Stichprobe& probe) {
    // Too few rows of the query among the sample say nothing; a gap open already stays the one.
    if (probe.getroffen < 16 || m_amEnde || m_lueckeAnfang < m_lueckeEnde ||
        !Hintergrundabfrage::siehtAlles(m_datei))
        return false;
    const qint64 vorher = (qint64(anzahl) * probe.vor + probe.getroffen / 2) / probe.getroffen;
    const bool abSeite = 2 * probe.vor > probe.getroffen;
    // A row near the keys read, or a short count, is counted at once.
    if ((abSeite ? anzahl - vorher : vorher) < schaetzenAb().value_or(schaetzenAbVorgabe) ||
        vorher <= bekannt())
        return false;
    m_schaetzung =
        Schaetzung{werte, platzgrenze, anzahl, gegenlesen::stand(m_datei), abSeite, {}, nullptr};
    // Before the gap opens: the reading of the row's values may end the query, which counts.
    m_leerEnde = platzgrenze - int(vorher - bekannt());
    lueckeOeffnen(platzgrenze, werte);
    // A count taken before holds the rows alone; the places now hold the empty ones too.
    if (m_anzahl && !m_amEnde) *m_anzahl += leerAnzahl();
    if (m_schaetzung) schaetzungZaehlen();
    return true;
}

void Zeilenquelle::schaetzungZaehlen() {
    Schaetzung& s = *m_schaetzung;
    s.zaehlung.reset();
    // Inside the program's own transaction another connection does not see its writes: counted
    // when it is asked for.
    if (!Hintergrundabfrage::siehtAlles(m_datei)) return;
    // The caller's count of the rows holds while the file is as it was placed in.
    if (!gegenlesen::unveraendert(m_datei, s.platziertBei)) s.abSeite = false;
    const ordnungsbereich::Anweisung zaehlung = ordnungsbereich::zaehlen(
        m_ungeordnet, m_ordnung, s.werte,
        s.abSeite ? ordnungsbereich::Seite::ab : ordnungsbereich::Seite::vor);
    // Taken before the count's snapshot: a commit between the two makes the count stale.
    s.gezaehltBei = gegenlesen::stand(m_datei);
    try {
        s.zaehlung = std::make_shared<Hintergrundabfrage>(
            m_datei, QStringLiteral("SELECT count(*) FROM sqlite_schema"));
    } catch (const Fehler& fehler) {
        fehlerProtokollieren(QStringLiteral("Zählung nebenher nicht begonnen: Fehler %1 (%2)")
                                 .arg(fehler.nummer())
                                 .arg(fehler.beschreibung()));
        return;
    }
    s.zaehlung->starten(
        zaehlung.sql,
        [this](const Hintergrundabfrage::Zeile& zeile, const QString& fehler) {
            schaetzungGezaehlt(zeile, fehler);
        },
        zaehlung.werte);
}

void Zeilenquelle::schaetzungGezaehlt(const QVector<QVariant>& zeile, const QString& fehler) {
    try {
        if (!fehler.isEmpty()) {
            // Counted when it is asked for.
            fehlerProtokollieren(
                QStringLiteral("Zählung nebenher fehlgeschlagen: %1: %2").arg(m_datei, fehler));
            m_schaetzung->zaehlung.reset();
            return;
        }
        // A write since its snapshot makes the count stale: counted again, as the file is now.
        if (!gegenlesen::unveraendert(m_datei, m_schaetzung->gezaehltBei))
            return schaetzungZaehlen();
        const qint64 gezaehlt = zeile.value(0).toLongLong();
        leerFestlegen(int(m_schaetzung->abSeite ? m_schaetzung->anzahl - gezaehlt : gezaehlt));
    } catch (const Fehler& f) {
        fehlerProtokollieren(QStringLiteral("Zählung nebenher nicht übernommen: Fehler %1 (%2)")
                                 .arg(f.nummer())
                                 .arg(f.beschreibung()));
    }
}

void Zeilenquelle::schaetzungFestlegen() {
    if (!m_schaetzung) return;
    m_schaetzung->zaehlung.reset();
    const int anzahl =
        gegenlesen::unveraendert(m_datei, m_schaetzung->platziertBei) ? m_schaetzung->anzahl : -1;
    leerFestlegen(zaehlenVor(m_schaetzung->werte, anzahl));
}

void Zeilenquelle::leerFestlegen(int vorher) {
    const int stelle = m_schaetzung->stelle;
    m_schaetzung.reset();
    const int alt = m_leerEnde;
    // The gap's places that the rows before the row placed do not take, short of those read.
    m_leerEnde = std::clamp(stelle - (vorher - m_lueckeAnfang), m_lueckeAnfang, m_lueckeEnde);
    if (m_anzahl && !m_amEnde) *m_anzahl += m_leerEnde - alt;
    if (m_leerEnde == alt) return;
    // A listener may leave while it hears of it.
    const QHash<const void*, Leerwechsel> hoerer = m_leerwechsel;
    for (const Leerwechsel& aufruf : hoerer)
        aufruf(m_lueckeAnfang, alt, m_leerEnde);
}

void Zeilenquelle::beiLeerwechsel(const void* wer, Leerwechsel aufruf) {
    m_leerwechsel.insert(wer, std::move(aufruf));
}

void Zeilenquelle::leerwechselAbmelden(const void* wer) {
    m_leerwechsel.remove(wer);
}

void Zeilenquelle::schaetzenAbSetzen(std::optional<qint64> zeilen) {
    schaetzenAb() = zeilen;
}

void Zeilenquelle::lueckeOeffnen(int vorher, const QVariantList& werte) {
    // The rows between those read and the row's are a gap of positions whose keys are read when
    // they are asked for; the cursor goes on from the row's values, the rows of the same values
    // first, the row among them.
    m_vorLuecke = QSet<qint64>(m_schluessel.cbegin(), m_schluessel.cend());
    m_lueckeAnfang = bekannt();
    m_lueckeEnde = vorher;
    m_lueckeBis = werte;
    cursorBeenden();
    m_cursorstelle = vorher;
    m_ordnungBis = werte;
    oeffnen();
    // Those of the same values are read whole, so that the gap, read against the order from
    // them, finds none it does not hold.
    const qsizetype gleiche = m_weitere.size();
    while (!m_amEnde && m_weitere.size() == gleiche)
        stapelLesen();
}

bool Zeilenquelle::endePlatzieren(int anzahl) {
    if (m_amEnde) return true;
    if (m_ordnung.isEmpty() || m_lueckeAnfang < m_lueckeEnde || (anzahl < 0 && !m_anzahl))
        return false;
    // The query's last rows: the values of its order the other way, which the order's index reads
    // from its end, past the rows that joined the query; then the query's own rows of them.
    const auto beigetreten = [this](qint64 k) {
        return m_angefuegtMenge.contains(k) || m_eingeordnetMenge.contains(k);
    };
    QStringList umgekehrt;
    for (const QString& spalte : std::as_const(m_ordnung))
        umgekehrt << spalte + QStringLiteral(" DESC");
    std::optional<QVariantList> werte;
    {
        QSqlQuery letzte = db::sqliteAbfrage(
            m_datei, QStringLiteral("SELECT kelon_rowid, %1 FROM (%2) ORDER BY %3 LIMIT %4")
                         .arg(m_ordnung.join(u','), m_ungeordnet, umgekehrt.join(u','))
                         .arg(hinzugekommen() + 1));
        while (!werte && letzte.next()) {
            if (beigetreten(letzte.value(0).toLongLong())) continue;
            werte = QVariantList();
            for (int s = 1; s <= m_ordnung.size(); ++s)
                *werte << letzte.value(s);
        }
        if (letzte.lastError().isValid()) throw Fehler::ausSqlFehler(letzte.lastError());
    }
    if (!werte) return false;
    int gleiche = 0;
    {
        const ordnungsbereich::Anweisung anweisung =
            ordnungsbereich::ab(m_ungeordnet, m_ordnung, *werte, schluesselspalten()).first();
        QSqlQuery abfrage = db::sqliteAbfrage(m_datei, anweisung.sql, anweisung.werte);
        while (abfrage.next())
            gleiche += !beigetreten(abfrage.value(0).toLongLong());
        if (abfrage.lastError().isValid()) throw Fehler::ausSqlFehler(abfrage.lastError());
    }
    // The rows before them: of the count the caller gave, the rows that joined the query are no
    // places of its own, and its rows deleted since their place became known keep theirs. Near
    // the keys read, reading on is the shorter way.
    const int vorher =
        (anzahl >= 0 ? anzahl - hinzugekommen() + geloeschtAnzahl() : *m_anzahl) - gleiche;
    if (vorher <= bekannt()) return false;
    lueckeOeffnen(vorher, *werte);
    lesenBisEnde();
    return true;
}

void Zeilenquelle::lueckeFuellen(int position) {
    if (position < lueckeAb() || position >= m_lueckeEnde) return;
    // A read that nears the empty places of an estimate needs their true end first.
    if (m_schaetzung &&
        std::min(position, m_lueckeEnde - schluesselstapel) < m_leerEnde + schluesselstapel) {
        schaetzungFestlegen();
        if (position < lueckeAb()) return;
    }
    // A batch at least, from the gap's end down: the rows the grid shows above a placed row.
    const int ziel = std::max(lueckeAb(), std::min(position, m_lueckeEnde - schluesselstapel));
    // Against the order from the values of the row behind the gap: first those of the same
    // values not yet placed behind it, then the stretches before them.
    QList<ordnungsbereich::Anweisung> anweisungen =
        ordnungsbereich::vor(m_ungeordnet, m_ordnung, m_lueckeBis, schluesselspalten());
    anweisungen.prepend(
        ordnungsbereich::ab(m_ungeordnet, m_ordnung, m_lueckeBis, schluesselspalten()).first());
    // A row read behind the gap whose values changed since (the program's edit or another
    // writer's) falls among the gap's rows as well; it keeps the place it was read at, as a
    // changed row does among the rows read, and is not met a second time.
    const auto weg = [this](qint64 k) {
        return m_vorLuecke.contains(k) || m_nachLuecke.contains(k) || m_geloescht.contains(k) ||
               m_angefuegtMenge.contains(k) || m_eingeordnetMenge.contains(k);
    };
    // Takes a key met against the order: below those read, or, once every place is taken, as a
    // row more than the places; true once the gap is read as far as asked. The keys join the
    // list together when the reading ends, so that an error leaves the gap as it was.
    QVector<qint64> gelesen;
    QVector<qint64> ueberzaehlig;
    int ende = m_lueckeEnde;
    const auto nehmen = [&](qint64 k) {
        if (ende == lueckeAb()) {
            // Rows another writer added among the gap's since it was counted, met before the
            // list was told of them, are more than its places: those up to the rows before the
            // gap join after the last of those, placed.
            if (m_vorLuecke.contains(k)) return true;
            if (!weg(k)) ueberzaehlig.append(k);
            return false;
        }
        if (weg(k)) return false;
        gelesen.append(k);
        return --ende <= ziel && ziel > lueckeAb();
    };
    const auto uebernehmen = [&] {
        std::reverse(gelesen.begin(), gelesen.end());
        m_schluessel.insert(m_lueckeAnfang, gelesen.size(), ungelesen);
        std::copy(gelesen.cbegin(), gelesen.cend(), m_schluessel.begin() + m_lueckeAnfang);
        m_nachLuecke.unite(QSet<qint64>(gelesen.cbegin(), gelesen.cend()));
        m_lueckeEnde = ende;
        if (m_lueckeEnde == lueckeAb()) lueckeSchliessen();
        for (const qint64 k : std::as_const(ueberzaehlig))
            einordnenNach(k, lueckeAb() - 1);
    };
    // Those of the same values that the gap holds already follow its end, a row deleted since
    // among them.
    QList<qint64> gleich;
    {
        QSqlQuery abfrage =
            db::sqliteAbfrage(m_datei, anweisungen.first().sql, anweisungen.first().werte);
        while (abfrage.next())
            gleich << abfrage.value(0).toLongLong();
        if (abfrage.lastError().isValid()) throw Fehler::ausSqlFehler(abfrage.lastError());
    }
    const QSet<qint64> gleichMenge(gleich.cbegin(), gleich.cend());
    QSet<qint64> gelegt;
    for (int p = m_lueckeEnde; p < bekannt(); ++p) {
        const qint64 k = schluesselAn(p);
        if (!gleichMenge.contains(k) && !m_geloescht.contains(k)) break;
        gelegt.insert(k);
    }
    for (auto k = gleich.crbegin(); k != gleich.crend(); ++k) {
        if (!gelegt.contains(*k) && nehmen(*k)) {
            uebernehmen();
            return;
        }
    }
    for (int a = 1; a < anweisungen.size(); ++a) {
        QSqlQuery abfrage =
            db::sqliteAbfrage(m_datei, anweisungen.at(a).sql, anweisungen.at(a).werte);
        while (abfrage.next()) {
            const qint64 k = abfrage.value(0).toLongLong();
            if (!nehmen(k)) continue;
            uebernehmen();
            m_lueckeBis.clear();
            for (int s = 1; s <= m_ordnung.size(); ++s)
                m_lueckeBis << abfrage.value(s);
            return;
        }
        if (abfrage.lastError().isValid()) throw Fehler::ausSqlFehler(abfrage.lastError());
    }
    // Fewer rows than the count found (another program deleted some since): the places left
    // hold no row. Under an estimate every row before the one placed is read now, which is its
    // count.
    uebernehmen();
    if (m_schaetzung) {
        leerFestlegen(m_lueckeAnfang + m_schaetzung->stelle - m_lueckeEnde);
        lueckeSchliessen();
        return;
    }
    m_schluessel.insert(m_lueckeAnfang, m_lueckeEnde - lueckeAb(), keineZeile);
    for (int p = lueckeAb(); p < m_lueckeEnde; ++p)
        m_geloeschtStellen.insert(p);
    m_lueckeEnde = lueckeAb();
    lueckeSchliessen();
}

void Zeilenquelle::lueckeSchliessen() {
    m_vorLuecke = {};
    m_nachLuecke = {};
}

qint64 Zeilenquelle::schluesselAn(int position) const {
    if (position < m_lueckeAnfang) return m_schluessel.at(position);
    if (position < m_leerEnde) return keineZeile;
    if (position < m_lueckeEnde) return ungelesen;
    return m_schluessel.at(position - (m_lueckeEnde - m_lueckeAnfang));
}

int Zeilenquelle::stelleAusIndex(qsizetype index) const {
    return index < m_lueckeAnfang ? int(index) : int(index) + m_lueckeEnde - m_lueckeAnfang;
}

bool Zeilenquelle::wuerdeHalten(qint64 rowid) {
    // A new row's key lies beyond every key delivered (keys are never given again): the
    // million keys of a long list are not looked through for it.
    if (!m_mitSchluessel || m_angefuegtMenge.contains(rowid) ||
        m_eingeordnetMenge.contains(rowid) ||
        (rowid <= m_hoechsterSchluessel && m_schluessel.contains(rowid)))
        return false;
    return !db::sqliteWert(
                m_datei,
                QStringLiteral("SELECT 1 FROM (%1) WHERE kelon_rowid = ?").arg(m_ungeordnet),
                {rowid})
                .isNull();
}

bool Zeilenquelle::unveraendert() {
    if (!m_mitSchluessel || !m_amEnde || !db::istOffen(m_datei)) return false;
    speicher().fremdePruefen();
    return !m_tabelleGeschrieben;
}

void Zeilenquelle::freigeben() {
    cursorBeenden();
    m_schluessel = {};
    m_hoechsterSchluessel = 0;
    m_zeilen = {};
    m_stuecke = {};
    m_bekanntOhneSchluessel = 0;
    m_cursorstelle = 0;
    m_veraltet = {};
    m_unlesbar = {};
    m_geloeschtStellen = {};
    m_anzahl.reset();
    m_gezaehltBei.reset();
    m_wiederholt = {};
    m_restLesen = false;
    m_ordnungBis = {};
    m_lueckeAnfang = m_lueckeEnde = 0;
    m_lueckeBis = {};
    lueckeSchliessen();
    m_leerEnde = 0;
    m_schaetzung.reset();
    m_amEnde = false;
    // The rows placed among the others come again, in their turn.
    m_eingeordnet = {};
    m_eingeordnetAnker = {};
    m_amPlatz = {};
    m_eingeordnetMenge = {};
    m_geloeschtEingeordnet = {};
}

Zeilenquelle::Beitritt Zeilenquelle::einordnen(qint64 rowid) {
    if (!wuerdeHalten(rowid)) return Beitritt::keiner;
    // It joins among rows placed by their count.
    schaetzungFestlegen();
    if (m_ordnungsklausel.isEmpty()) {
        anfuegen(rowid);
        return Beitritt::angefuegt;
    }
    const int stelle = platzUnterBekannten(rowid);
    // The last row of all joins as an added row, without the list read to its end, and behind
    // the rows added before it.
    if (stelle >= bekannt() && zuletzt(rowid)) {
        anfuegen(rowid);
        return Beitritt::angefuegt;
    }
    if (stelle >= bekannt() && !m_amEnde) {
        // Counted anew, with it.
        m_anzahl.reset();
        m_gezaehltBei.reset();
        return Beitritt::spaeter;
    }
    einordnenNach(rowid, stelle - 1);
    return Beitritt::eingeordnet;
}

void Zeilenquelle::einordnenNach(qint64 rowid, int anker) {
    QVector<int>& reihe = m_amPlatz[anker];
    qsizetype k = 0;
    while (k < reihe.size() && !kommtVor(rowid, m_eingeordnet.at(reihe.at(k))))
        ++k;
    reihe.insert(k, int(m_eingeordnet.size()));
    m_eingeordnet.append(rowid);
    m_eingeordnetAnker.append(anker);
    m_eingeordnetMenge.insert(rowid);
}

int Zeilenquelle::platzUnterBekannten(qint64 rowid) {
    geloeschteZuordnen();
    const auto lebend = [this](qint64 k) {
        return k != keineZeile && k != ungelesen && !m_geloescht.contains(k);
    };
    // The first key read whose row comes after the new one; a deleted row has no values to
    // compare, the next live one stands for it.
    qsizetype von = 0;
    qsizetype bis = m_schluessel.size();
    while (von < bis) {
        const qsizetype mitte = von + (bis - von) / 2;
        qsizetype m = mitte;
        while (m < bis && !lebend(m_schluessel.at(m)))
            ++m;
        if (m < bis && !kommtVor(rowid, m_schluessel.at(m)))
            von = m + 1;
        else
            bis = mitte;
    }
    // Deleted rows are not shown: it joins after those that follow, so that behind the last live
    // row read it stands behind every row read, or at the gap.
    const bool luecke = lueckeAb() < m_lueckeEnde;
    const qsizetype grenze = luecke && von <= m_lueckeAnfang ? m_lueckeAnfang : m_schluessel.size();
    while (von < grenze && !lebend(m_schluessel.at(von)))
        ++von;
    // After the rows before the gap and before those behind it: in the gap.
    if (luecke && von == m_lueckeAnfang) {
        const std::optional<QVariantList> werte = ordnungswerte(rowid);
        return werte ? stelleInLuecke(rowid, *werte) : m_lueckeEnde;
    }
    return stelleAusIndex(von);
}

int Zeilenquelle::stelleInLuecke(qint64 rowid, const QVariantList& werte) {
    // The gap's places are laid from its end, one for each row its reading meets: the rows the
    // gap holds now behind the row, not as many as were counted before it when it opened. A row
    // another writer deleted or placed in it since would move a place counted from the front.
    const auto zahl = [this](const ordnungsbereich::Anweisung& zaehlung) {
        return db::sqliteWert(m_datei, zaehlung.sql, zaehlung.werte).toLongLong();
    };
    // Rows added after it (of higher keys, as another writer commits several at once) are
    // placed in their turn, and take no place either.
    const QString aelter =
        QStringLiteral("SELECT * FROM (%1) WHERE kelon_rowid <= %2").arg(m_ungeordnet).arg(rowid);
    using ordnungsbereich::Seite;
    qint64 dahinter = zahl(ordnungsbereich::zaehlen(aelter, m_ordnung, werte, Seite::ab)) -
                      zahl(ordnungsbereich::zaehlen(aelter, m_ordnung, m_lueckeBis, Seite::ab)) -
                      zahl(ordnungsbereich::zaehlenGleicheBis(
                          aelter, m_ordnung, werte, QStringLiteral("kelon_rowid"), rowid));
    // Nor are the rows placed in the gap before.
    for (qsizetype i = 0; i < m_eingeordnet.size(); ++i)
        if (inLueckeEingeordnet(i) && m_eingeordnet.at(i) < rowid &&
            kommtVor(rowid, m_eingeordnet.at(i)))
            --dahinter;
    return std::clamp(int(m_lueckeEnde - dahinter), lueckeAb(), m_lueckeEnde);
}

bool Zeilenquelle::inLueckeEingeordnet(qsizetype i) const {
    const int anker = m_eingeordnetAnker.at(i);
    return anker >= lueckeAb() - 1 && anker < m_lueckeEnde &&
           !m_geloeschtEingeordnet.contains(int(i));
}

bool Zeilenquelle::kommtVor(qint64 neu, qint64 schluessel) {
    // The engine orders the two rows as it orders the query (its collations, Null first, each
    // way), named as the query names its table; among rows of the same values the newer last.
    QSqlQuery abfrage = db::sqliteAbfrage(
        m_datei,
        QStringLiteral("SELECT kelon_rowid FROM (%1) AS %2 WHERE kelon_rowid IN (?, ?) "
                       "ORDER BY %3, kelon_rowid LIMIT 1")
            .arg(m_ungeordnet, sqlName(m_schluesseltabelle), m_ordnungsklausel),
        {neu, schluessel});
    if (abfrage.next()) return abfrage.value(0).toLongLong() == neu;
    if (abfrage.lastError().isValid()) throw Fehler::ausSqlFehler(abfrage.lastError());
    return false;
}

bool Zeilenquelle::zuletzt(qint64 rowid) {
    // The query's last row: its order the other way, which an index of the order reads from its
    // end; among rows of the same values the newest.
    QStringList umgekehrt;
    static const QRegularExpression richtung(QStringLiteral(R"(\s+(ASC|DESC)$)"),
                                             QRegularExpression::CaseInsensitiveOption);
    for (QString glied : m_ordnungsklausel.split(u',')) {
        glied = glied.trimmed();
        const QRegularExpressionMatch treffer = richtung.match(glied);
        const bool absteigend =
            treffer.hasMatch() &&
            treffer.captured(1).compare(QLatin1String("DESC"), Qt::CaseInsensitive) == 0;
        if (treffer.hasMatch()) glied.chop(treffer.capturedLength());
        umgekehrt << glied + (absteigend ? QStringLiteral(" ASC") : QStringLiteral(" DESC"));
    }
    const QVariant letzte = db::sqliteWert(
        m_datei, QStringLiteral("SELECT kelon_rowid FROM (%1) AS %2 ORDER BY %3, kelon_rowid "
                                "DESC LIMIT 1")
                     .arg(m_ungeordnet, sqlName(m_schluesseltabelle), umgekehrt.join(u',')));
    return !letzte.isNull() && letzte.toLongLong() == rowid;
}

int Zeilenquelle::eingeordnetNach(int position) const {
    if (position >= angefuegtAb) return -1;
    if (eingeordnet(position)) {
        const int i = position - eingeordnetAb;
        const QVector<int>& reihe = m_amPlatz[m_eingeordnetAnker.at(i)];
        const qsizetype k = reihe.indexOf(i);
        return k + 1 < reihe.size() ? eingeordnetAb + reihe.at(k + 1) : -1;
    }
    const auto it = m_amPlatz.constFind(position);
    return it == m_amPlatz.cend() ? -1 : eingeordnetAb + it->first();
}

int Zeilenquelle::anker(int position) const {
    return eingeordnet(position) ? m_eingeordnetAnker.at(position - eingeordnetAb) : position;
}

int Zeilenquelle::davor(int position) const {
    if (eingeordnet(position)) {
        const int i = position - eingeordnetAb;
        const int a = m_eingeordnetAnker.at(i);
        const QVector<int>& reihe = m_amPlatz[a];
        const qsizetype k = reihe.indexOf(i);
        return k > 0 ? eingeordnetAb + reihe.at(k - 1) : a;
    }
    const auto it = m_amPlatz.constFind(position - 1);
    if (it != m_amPlatz.cend()) return eingeordnetAb + it->last();
    // The empty places are passed at once; no row is placed after one but the last.
    return imLeeren(position - 1) ? davor(m_lueckeAnfang) : position - 1;
}

int Zeilenquelle::naechstePlatz(int position) const {
    const int naechste = anker(position) + 1;
    if (!imLeeren(naechste)) return naechste;
    const int eingeordnet = eingeordnetNach(m_leerEnde - 1);
    return eingeordnet >= 0 ? eingeordnet : m_leerEnde;
}

std::pair<int, int> Zeilenquelle::rang(int position) const {
    if (!eingeordnet(position)) return {std::max(position, -1), 0};
    const int i = position - eingeordnetAb;
    const int a = m_eingeordnetAnker.at(i);
    return {a, int(m_amPlatz[a].indexOf(i)) + 1};
}

bool Zeilenquelle::vorher(int a, int b) const {
    return rang(a) < rang(b);
}

int Zeilenquelle::stellenVor(int position) {
    schaetzungFestlegen();
    if (position >= angefuegtAb) return anzahl() + eingeordnetZahl() + position - angefuegtAb;
    const auto [zeile, platz] = rang(position);
    // The query's rows before it and the rows placed after one of them.
    int vorher = zeile + (platz > 0 ? 1 : 0) + std::max(platz - 1, 0);
    for (auto it = m_amPlatz.cbegin(); it != m_amPlatz.cend() && it.key() < zeile; ++it)
        vorher += int(it->size());
    return vorher;
}

QVector<int> Zeilenquelle::eingeordneteAb(int index) const {
    QVector<int> stellen;
    for (int i = index; i < eingeordnetZahl(); ++i)
        stellen.append(eingeordnetAb + i);
    return stellen;
}
