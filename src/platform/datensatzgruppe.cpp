/*
 * Serves an updatable, DAO-like record set over one query: the constructor decides whether rows
 * can be written back, and a shared Zeilenquelle supplies rows, keys and counts. A position is -1
 * before the first row, a small number for a row of the query, and an offset from eingeordnetAb or
 * angefuegtAb for rows that joined later; nach() and vor() link these ranges into one order. Moves
 * pass through verlassen(), where the observer may refuse, and then betreten(). Writing needs
 * edit() or addNew(), then setField(), then update(); leaving the row drops what was not written.
 */
#include "platform/datensatzgruppe.h"

#include "platform/fehler.h"
#include "platform/hintergrundabfrage.h"
#include "platform/schemastand.h"
#include "platform/sqltext.h"
#include "platform/typcodes.h"
#include "platform/zeilenspeicher.h"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>

using namespace fehlernummer;

namespace {

// Alias under which the row key is selected ahead of the query's own columns.
const QString rowidSpalte = QStringLiteral("kelon_rowid");

// The table whose rows the query reads, when it reads those of one table only, so that each
// row can be written back; an empty text otherwise. An aggregate (Sum, Count, Avg, Min, Max over
// the rows) gives one row of its own, which is not a row of the table.
QString einzelneTabelle(const QString& datei, const QString& sql) {
    // Words after which a result row no longer stands for one table row. They count anywhere in
    // the statement, so a DISTINCT inside a subquery of the condition also makes the set
    // read-only.
    static const QRegularExpression mehrere(
        QStringLiteral(R"(\b(UNION|INTERSECT|EXCEPT|GROUP|HAVING|DISTINCT|JOIN)\b)"),
        QRegularExpression::CaseInsensitiveOption);
    // The opening parenthesis is required, so a column merely named Count does not match. The
    // two-argument MIN(a, b) does match, although it works per row, and the set is then read-only.
    static const QRegularExpression aggregat(
        QStringLiteral(R"(\b(COUNT|SUM|TOTAL|AVG|MIN|MAX|GROUP_CONCAT)\s*\()"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression von(QStringLiteral(R"(\sFROM\s)"),
                                        QRegularExpression::CaseInsensitiveOption);
    // Group 1 takes a quoted table name, group 2 a bare one. After it may come an alias, which the
    // lookahead keeps from swallowing WHERE, ORDER or LIMIT, and then one of these clauses.
    // "SELECT a FROM Kunden k WHERE a > 1" gives Kunden; "SELECT * FROM a, b" does not match,
    // because of the comma.
    static const QRegularExpression form(
        QStringLiteral(R"re(^\s*SELECT\s.+?\sFROM\s+(?:"((?:[^"]|"")+)"|([\w$]+)))re"
                       R"((?:\s+(?:AS\s+)?(?!(?:WHERE|ORDER|LIMIT)\b)[\w$]+)?)"
                       R"(\s*(?:(?:WHERE|ORDER|LIMIT)\b.*)?;?\s*$)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption |
            QRegularExpression::UseUnicodePropertiesOption);
    // A doubled quote stays inside its literal, so 'it''s' is taken as one piece.
    static const QRegularExpression literale(QStringLiteral(R"('(?:[^']|'')*'|"(?:[^"]|"")*")"));
    // Keywords are searched in a copy without string literals and quoted names, so that a value
    // such as 'union' rules nothing out. The form is matched against the full text, because the
    // quoted table name is needed there.
    QString ohneLiterale = sql;
    ohneLiterale.replace(literale, QStringLiteral("''"));
    const auto treffer = form.match(sql);
    // An aggregate counts in the columns, before the first FROM; one in a subquery of the
    // condition does not.
    const QString spalten = ohneLiterale.left(int(ohneLiterale.indexOf(von)));
    if (mehrere.match(ohneLiterale).hasMatch() || aggregat.match(spalten).hasMatch() ||
        !treffer.hasMatch())
        return {};
    // Inside quotes a doubled quote stands for one: "a""b" names the table a"b.
    const QString tabelle =
        treffer.hasCaptured(1)
            ? treffer.captured(1).replace(QLatin1String("\"\""), QLatin1String("\""))
            : treffer.captured(2);
    // Views and SQLite's own tables have no row key to write back through.
    const QString art =
        schemastand::gemerkt<QString>(datei, QStringLiteral("art:") + tabelle.toCaseFolded(), [&] {
            // Asked only when the schema store has no answer yet. Its key is case-folded to agree
            // with NOCASE here, so Kunden and KUNDEN share one entry.
            return db::sqliteWert(
                       datei,
                       QStringLiteral(
                           "SELECT type FROM sqlite_master WHERE name = ? COLLATE NOCASE"),
                       {tabelle})
                .toString();
        });
    return art == QLatin1String("table") ? tabelle : QString();
}

// Puts the key in front of the columns: "SELECT Name FROM Kunden" becomes "SELECT rowid AS
// kelon_rowid, Name FROM Kunden". The pattern is anchored at the start, so the SELECT of a
// subquery stays as it is.
QString mitRowid(const QString& sql) {
    static const QRegularExpression anfang(QStringLiteral(R"(^\s*SELECT\s)"),
                                           QRegularExpression::CaseInsensitiveOption);
    QString ergebnis = sql;
    return ergebnis.replace(anfang, QStringLiteral("SELECT rowid AS %1, ").arg(rowidSpalte));
}

} // namespace

// Runs the query with the key column only where einzelneTabelle() names a table. Without the key
// the set can be read and moved through, but aenderbarPruefen() refuses every write.
Datensatzgruppe::Datensatzgruppe(const QString& datei, const QString& sql) : m_datei(datei) {
    const QString sqlite = jetNachSqlite(sql);
    const bool mitSchluessel = !einzelneTabelle(datei, sqlite).isEmpty();
    m_quelle = std::make_shared<Zeilenquelle>(datei, mitSchluessel ? mitRowid(sqlite) : sqlite,
                                              mitSchluessel);
    if (mitSchluessel) {
        const QString& tabelle = m_quelle->schluesseltabelle();
        const auto& spalten = m_quelle->spalten();
        // A computed column has no table and does no harm. One column from another table leaves
        // m_tabelle empty, and with it the set read-only, although the rows still have keys.
        const bool ausEinerTabelle =
            std::all_of(spalten.cbegin(), spalten.cend(),
                        [&](const auto& s) { return s.tabelle.isEmpty() || s.tabelle == tabelle; });
        if (ausEinerTabelle) m_tabelle = tabelle;
    }
    // Reads no further than the first row. With no row the position stays at -1, where leer()
    // makes both bof() and eof() true.
    m_position = vorhanden(0) ? 0 : -1;
}

// Number of the query's rows known so far, not their total; it can grow until the source is at its
// end.
int Datensatzgruppe::basis() const {
    return m_quelle ? m_quelle->bekannt() : 0;
}

// True for a deleted row too, since it keeps its place. In the query's range it reads on just as
// far as the position asks; in the two other ranges the offset is compared with the count, so
// angefuegtAb + 2 exists once three rows were added.
bool Datensatzgruppe::vorhanden(int position) const {
    if (position < 0 || !m_quelle) return false;
    if (position >= Zeilenquelle::angefuegtAb)
        return position - Zeilenquelle::angefuegtAb < m_quelle->angefuegt();
    if (Zeilenquelle::eingeordnet(position))
        return position - Zeilenquelle::eingeordnetAb < m_quelle->eingeordnetZahl();
    return position < basis() || (!m_quelle->amEnde() && m_quelle->lesenBis(position));
}

// The result need not exist: after the last row it is angefuegtAb plus the number of added rows,
// which is the position eof() recognises. From -1 it gives the first row, which may be one placed
// before the query's row 0.
int Datensatzgruppe::nach(int position) const {
    if (position >= Zeilenquelle::angefuegtAb) return position + 1;
    // Rows another writer added stand where the order puts them, after a row of the query.
    if (const int eingeordnet = m_quelle->eingeordnetNach(position); eingeordnet >= 0)
        return eingeordnet;
    const int naechste = m_quelle->naechstePlatz(position);
    if (vorhanden(naechste)) return naechste;
    // Rows added through the query's record sets follow its last row.
    return Zeilenquelle::angefuegtAb;
}

// Stepping back from angefuegtAb, be it the first added row or the end, needs the query's last
// row, so the query is first read to its end.
int Datensatzgruppe::vor(int position) const {
    if (position > Zeilenquelle::angefuegtAb) return position - 1;
    if (position < Zeilenquelle::angefuegtAb) return m_quelle->davor(position);
    m_quelle->lesenBisEnde();
    return m_quelle->davor(basis());
}

// False for positions that do not exist, -1 and the end included; lebendeZeile() relies on this to
// stop there.
bool Datensatzgruppe::geloescht(int position) const {
    return m_quelle && vorhanden(position) && m_quelle->geloescht(position);
}

// Reads only until one row must be alive. With 100 rows known and all 100 deleted, it asks for
// position 100; if that row exists, 101 > 100 and the set is not empty.
bool Datensatzgruppe::leer() const {
    if (!m_quelle) return true;
    for (;;) {
        if (basis() + m_quelle->hinzugekommen() > m_quelle->geloeschtAnzahl()) return false;
        if (m_quelle->amEnde()) return true;
        m_quelle->lesenBis(basis());
    }
}

// Unlike leer(), this counts deleted rows as rows, which lets moveNext() and movePrevious() still
// leave the last row after its deletion.
bool Datensatzgruppe::ohneZeilen() const {
    return !vorhanden(0) && !vorhanden(Zeilenquelle::eingeordnetAb) &&
           !vorhanden(Zeilenquelle::angefuegtAb);
}

qint64 Datensatzgruppe::schluesselAn(int position) const {
    return m_quelle->schluessel(position);
}

const QVector<QVariant>& Datensatzgruppe::werteAn(int position) const {
    return m_quelle->werte(position);
}

// Steps over deleted rows in the direction given by the sign of `schritt`. It may end on -1 or
// behind the last row, so the caller must not assume a live row.
int Datensatzgruppe::lebendeZeile(int ab, int schritt) const {
    int i = ab;
    while (geloescht(i))
        i = schritt > 0 ? nach(i) : vor(i);
    return i;
}

bool Datensatzgruppe::hatAktuelleZeile() const {
    return vorhanden(m_position) && !geloescht(m_position);
}

// Distinguishes standing before or after the rows from standing on a deleted one, as each has its
// own error number.
void Datensatzgruppe::aktuelleZeilePruefen() const {
    if (!vorhanden(m_position)) throw Fehler(keinAktuellerDatensatz);
    if (geloescht(m_position)) throw Fehler(datensatzGeloescht);
}

// Asks the observer before anything changes: if it refuses, the error leaves the position, the
// mode and the buffered fields as they were. Otherwise a pending edit is dropped unsaved, so an
// edit never passes to another row.
void Datensatzgruppe::verlassen(int aktion) {
    if (m_beobachter.zeiger && hatAktuelleZeile() && !m_beobachter.zeiger->zeileVerlassen(aktion))
        throw Fehler(aktionAbgebrochen);
    m_modus = Modus::Keiner;
}

// The position is set before the observer is called, so that it already reads the new row.
// Reaching either end is not reported.
void Datensatzgruppe::betreten(int position) {
    m_position = position;
    if (m_beobachter.zeiger && hatAktuelleZeile()) m_beobachter.zeiger->zeileBetreten();
}

void Datensatzgruppe::moveFirst() {
    if (leer()) throw Fehler(keinAktuellerDatensatz);
    verlassen(datenaktion::moveFirst);
    // Starts from -1 instead of 0, since a placed row may come before the query's first one.
    betreten(lebendeZeile(nach(-1), 1));
}

void Datensatzgruppe::moveLast() {
    if (leer()) throw Fehler(keinAktuellerDatensatz);
    verlassen(datenaktion::moveLast);
    // The last added row is the last row, wherever the query's own rows end.
    const int angefuegt = m_quelle->angefuegt();
    // With three added rows the search starts at angefuegtAb + 2 and goes backwards over deleted
    // ones, if need be into the query's rows.
    betreten(lebendeZeile(angefuegt > 0 ? Zeilenquelle::angefuegtAb + angefuegt - 1
                                        : vor(Zeilenquelle::angefuegtAb),
                          -1));
}

void Datensatzgruppe::moveNext() {
    // After the last remaining row was deleted the move is still allowed and reaches the end.
    if (ohneZeilen() || (m_position >= 0 && !vorhanden(m_position)))
        throw Fehler(keinAktuellerDatensatz);
    verlassen(datenaktion::moveNext);
    // The target is worked out only after verlassen(), so rows that the observer adds or deletes
    // there are taken into account.
    betreten(lebendeZeile(nach(m_position), 1));
}

void Datensatzgruppe::movePrevious() {
    if (ohneZeilen() || m_position < 0) throw Fehler(keinAktuellerDatensatz);
    verlassen(datenaktion::movePrevious);
    betreten(lebendeZeile(vor(m_position), -1));
}

bool Datensatzgruppe::eof() const {
    return leer() || (m_position >= 0 && !vorhanden(m_position));
}

bool Datensatzgruppe::bof() const {
    return leer() || m_position < 0;
}

// With 10 rows in the query, 2 joined later and 3 deleted, the result is 9.
int Datensatzgruppe::recordCount() const {
    if (!m_quelle) return 0;
    return m_quelle->anzahl() + m_quelle->hinzugekommen() - m_quelle->geloeschtAnzahl();
}

Zeilenquelle::Gesamt Datensatzgruppe::gesamt(const QList<int>& spalten,
                                             const QList<int>& stellen) const {
    if (!m_quelle) return {0, QVector<double>(spalten.size())};
    // Only the row count is corrected for joined and deleted rows here; the sums are passed on as
    // the source gives them.
    Zeilenquelle::Gesamt ergebnis = m_quelle->gesamt(spalten, stellen);
    ergebnis.anzahl += m_quelle->hinzugekommen() - m_quelle->geloeschtAnzahl();
    return ergebnis;
}

std::unique_ptr<Hintergrundabfrage>
Datensatzgruppe::gesamtNebenher(const QList<int>& spalten,
                                std::function<void(std::optional<Zeilenquelle::Gesamt>)> fertig,
                                const QList<int>& stellen) const {
    // Without a source nothing is started and `fertig` is never called.
    if (!m_quelle) return nullptr;
    // The callback holds its own share of the source, so it does not depend on this record set
    // still existing. The count is corrected when the result arrives, with the joined and deleted
    // rows of that moment.
    return m_quelle->gesamtNebenher(
        spalten,
        [quelle = m_quelle,
         fertig = std::move(fertig)](std::optional<Zeilenquelle::Gesamt> ergebnis) {
            if (ergebnis) ergebnis->anzahl += quelle->hinzugekommen() - quelle->geloeschtAnzahl();
            fertig(std::move(ergebnis));
        },
        stellen);
}

// Counts from 0 and leaves out deleted rows: with 5 places before the row, 2 of them deleted, it
// is 3. Without a current row it is -1.
int Datensatzgruppe::absolutePosition() const {
    if (!hatAktuelleZeile()) return -1;
    return m_quelle->stellenVor(m_position) - m_quelle->geloeschtVor(m_position);
}

int Datensatzgruppe::fieldCount() const {
    return m_quelle ? int(m_quelle->spalten().size()) : 0;
}

QString Datensatzgruppe::fieldName(int index) const {
    if (index < 0 || index >= fieldCount()) throw Fehler(eigenschaftsindex);
    return m_quelle->namen().at(index);
}

int Datensatzgruppe::fieldType(int index) const {
    if (index < 0 || index >= fieldCount()) throw Fehler(eigenschaftsindex);
    return typcode::engine(m_quelle->spalten().at(index).typ);
}

int Datensatzgruppe::spaltenindex(const QString& name) const {
    return m_quelle ? m_quelle->spalte(name) : -1;
}

int Datensatzgruppe::spalte(const QString& name) const {
    const int index = spaltenindex(name);
    if (index < 0) throw Fehler(feldFehlt);
    return index;
}

QVariant Datensatzgruppe::field(const QString& name) const {
    return field(spalte(name));
}

// A field set in the pending edit wins over the stored value. In a new row an unset field is
// empty; in an edited one it comes from the stored row.
QVariant Datensatzgruppe::field(int index) const {
    if (index < 0 || index >= fieldCount()) throw Fehler(eigenschaftsindex);
    if (m_modus != Modus::Keiner && m_gesetzt.at(index)) return m_puffer.at(index);
    if (m_modus == Modus::Neu) return {};
    aktuelleZeilePruefen();
    // Copied before the second check, because reading is what can reveal the deletion.
    const QVariant wert = werteAn(m_position).at(index);
    // Read now, the row may turn out deleted by another program.
    if (geloescht(m_position)) throw Fehler(datensatzGeloescht);
    return wert;
}

bool Datensatzgruppe::aufGeloeschterZeile() const {
    if (!vorhanden(m_position)) return false;
    if (!geloescht(m_position)) {
        // A commit of another program since the last look drops the rows held: read anew.
        Zeilenspeicher::fuer(m_datei).fremdePruefen();
        // The values are not needed; the read makes the source notice whether the row still
        // exists.
        werteAn(m_position);
    }
    return geloescht(m_position);
}

// Goes to the next live row, or to the last one if none follows; false when no live row is left.
// The observer's refusal can surface here as an error from either move.
bool Datensatzgruppe::nachbarBetreten() {
    if (!eof()) moveNext();
    if (eof() && !leer()) moveLast();
    return hatAktuelleZeile();
}

int Datensatzgruppe::positionVon(qint64 schluessel, int anzahl) const {
    if (!m_quelle) return -1;
    const int position = m_quelle->stelleVon(schluessel, anzahl);
    return position < 0 || geloescht(position) ? -1 : position;
}

bool Datensatzgruppe::zeileVorhanden(int position) const {
    return vorhanden(position);
}

// Gives an empty value where field() would raise an error, and ignores a pending edit: it shows
// what is stored.
QVariant Datensatzgruppe::wertAn(int position, int spalte) const {
    if (spalte < 0 || spalte >= fieldCount() || !vorhanden(position) || geloescht(position))
        return {};
    const QVariant wert = werteAn(position).at(spalte);
    return geloescht(position) ? QVariant() : wert;
}

qint64 Datensatzgruppe::schluessel(int position) const {
    return vorhanden(position) ? schluesselAn(position) : 0;
}

// May name a table even when the set is read-only, as it does not look at m_tabelle.
QString Datensatzgruppe::tabelle() const {
    return m_quelle ? m_quelle->schluesseltabelle() : QString();
}

int Datensatzgruppe::geleseneZeilen() const {
    return m_quelle ? m_quelle->gehalten() : 0;
}

bool Datensatzgruppe::vollstaendigGelesen() const {
    return !m_quelle || m_quelle->amEnde();
}

bool Datensatzgruppe::unveraendert() const {
    return m_quelle && m_quelle->unveraendert();
}

// An empty `aufruf` cancels the registration made under the same `wer`.
void Datensatzgruppe::beiLeerwechsel(const void* wer, Zeilenquelle::Leerwechsel aufruf) const {
    if (!m_quelle) return;
    if (aufruf)
        m_quelle->beiLeerwechsel(wer, std::move(aufruf));
    else
        m_quelle->leerwechselAbmelden(wer);
}

bool Datensatzgruppe::endePlatzieren(int anzahl) const {
    return m_quelle && m_quelle->endePlatzieren(anzahl);
}

Stellenfolge Datensatzgruppe::bekanntePositionen(int von, int bis) const {
    if (!m_quelle || von >= Zeilenquelle::eingeordnetAb) return {};
    // Limited to the query's own range; placed and added rows are not part of the result.
    return m_quelle->lebendeStellen(von, std::min(bis, Zeilenquelle::eingeordnetAb));
}

QVector<int> Datensatzgruppe::geloeschtePositionen() const {
    return m_quelle ? m_quelle->geloeschteStellen() : QVector<int>();
}

void Datensatzgruppe::zeilenFreigeben() {
    if (m_quelle) m_quelle->freigeben();
}

void Datensatzgruppe::aenderbarPruefen() const {
    if (m_tabelle.isEmpty()) throw Fehler(nichtAktualisierbar);
}

// Does not leave the row, so the observer is not asked. Calling it again starts with an empty
// buffer and loses the fields set before.
void Datensatzgruppe::edit() {
    aenderbarPruefen();
    aktuelleZeilePruefen();
    m_modus = Modus::Bearbeiten;
    m_puffer = QVector<QVariant>(fieldCount());
    // Kept apart from the values, so that a field set to Null is written while an untouched one is
    // not.
    m_gesetzt = QVector<bool>(fieldCount(), false);
}

void Datensatzgruppe::addNew() {
    aenderbarPruefen();
    // Must come before the mode is set, since verlassen() resets it. The position stays, so after
    // cancelUpdate() the former row is current again.
    verlassen(datenaktion::addNew);
    m_modus = Modus::Neu;
    m_puffer = QVector<QVariant>(fieldCount());
    m_gesetzt = QVector<bool>(fieldCount(), false);
}

void Datensatzgruppe::setField(const QString& name, const QVariant& wert) {
    if (m_modus == Modus::Keiner) throw Fehler(ohneBearbeitung);
    const int i = spalte(name);
    // A computed column has no table column behind it that could be written.
    if (m_quelle->spalten().at(i).herkunft.isEmpty()) throw Fehler(feldNichtAktualisierbar);
    m_puffer[i] = wert;
    m_gesetzt[i] = true;
}

bool Datensatzgruppe::isEditing() const {
    return m_modus != Modus::Keiner;
}

// Writes only the fields that were set. If the write raises an error, mode and buffer remain, as
// they are reset only at the end.
void Datensatzgruppe::update() {
    if (m_modus == Modus::Keiner) throw Fehler(ohneBearbeitung);
    QStringList spalten;
    QVariantList werte;
    for (int i = 0; i < fieldCount(); ++i) {
        if (m_gesetzt.at(i)) {
            // The table's column name, not the query's: for "Name AS N" the field N writes to
            // Name.
            spalten << m_quelle->spalten().at(i).herkunft;
            werte << m_puffer.at(i);
        }
    }
    if (m_modus == Modus::Bearbeiten) {
        const qint64 rowid = schluesselAn(m_position);
        // An edit without set fields writes nothing, but still ends normally and records the key.
        if (!spalten.isEmpty()) {
            QStringList zuweisungen;
            for (const QString& spalte : std::as_const(spalten))
                zuweisungen << sqlName(spalte) + QStringLiteral(" = ?");
            // The key goes last to match the order of the placeholders: two fields give "SET a =
            // ?, b = ? WHERE rowid = ?" and three values.
            werte << rowid;
            // The store hears of the write and reads the row anew when it is next looked at.
            db::sqliteAbfrage(m_datei,
                              QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?")
                                  .arg(sqlName(m_tabelle), zuweisungen.join(QLatin1String(", "))),
                              werte);
        }
        m_letzterSchluessel = rowid;
    } else {
        m_quelle->vorSchreiben();
        const qint64 rowid = db::zeileEinfuegen(m_datei, m_tabelle, spalten, werte);
        // A row added while the set stood after its end keeps it there, before the new row.
        const bool dahinter = m_position >= 0 && !vorhanden(m_position);
        m_quelle->anfuegen(rowid);
        // With two added rows the end is angefuegtAb + 2. Appending gives that number to the new
        // row, so the position moves on to + 3. This is why `dahinter` is determined before
        // anfuegen().
        if (dahinter) ++m_position;
        m_letzterSchluessel = rowid;
    }
    const bool angefuegt = m_modus == Modus::Neu;
    // Reset before the observer is told, so that it finds no edit pending.
    m_modus = Modus::Keiner;
    if (angefuegt) angefuegtMelden();
}

// Takes in a row that already exists in the table, by its key; false when the source does not
// accept it. Only an appended row shifts the end and thus a position standing there; a placed one
// has a number in its own range.
bool Datensatzgruppe::aufnehmen(qint64 schluessel) {
    if (!m_quelle) return false;
    const bool dahinter = m_position >= 0 && !vorhanden(m_position);
    const Zeilenquelle::Beitritt beitritt = m_quelle->einordnen(schluessel);
    if (beitritt == Zeilenquelle::Beitritt::keiner) return false;
    if (beitritt == Zeilenquelle::Beitritt::angefuegt && dahinter) ++m_position;
    angefuegtMelden();
    return true;
}

bool Datensatzgruppe::vorher(int a, int b) const {
    return m_quelle && m_quelle->vorher(a, b);
}

// From before the first row everything lies ahead, from the end nothing does.
bool Datensatzgruppe::liegtVoraus(int position) const {
    return !eof() && (m_position < 0 || m_quelle->vorher(m_position, position));
}

QVector<int> Datensatzgruppe::eingeordneteAb(int index) const {
    return m_quelle ? m_quelle->eingeordneteAb(index) : QVector<int>();
}

void Datensatzgruppe::angefuegtMelden() {
    if (m_beobachter.zeiger) m_beobachter.zeiger->zeileAngefuegt();
}

// Only the mode is reset; the old buffer is ignored from then on and replaced by the next edit()
// or addNew().
void Datensatzgruppe::cancelUpdate() {
    if (m_modus == Modus::Keiner) throw Fehler(ohneBearbeitung);
    m_modus = Modus::Keiner;
}

// The position stays on the deleted row: hatAktuelleZeile() is then false and field() raises
// datensatzGeloescht until a move leaves it.
void Datensatzgruppe::deleteRecord() {
    aenderbarPruefen();
    aktuelleZeilePruefen();
    verlassen(datenaktion::deleteRecord);
    // The store hears of the deletion: the row keeps its place, deleted, in every clone.
    db::sqliteAbfrage(m_datei,
                      QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(sqlName(m_tabelle)),
                      {schluesselAn(m_position)});
}

// The bookmark is the position number itself, not the row's key.
int Datensatzgruppe::bookmark() const {
    aktuelleZeilePruefen();
    return m_position;
}

// Both checks come before verlassen(), so a bad bookmark neither asks the observer nor drops a
// pending edit.
void Datensatzgruppe::setBookmark(int bookmark) {
    if (!vorhanden(bookmark)) throw Fehler(ungueltigesLesezeichen);
    if (geloescht(bookmark)) throw Fehler(datensatzGeloescht);
    verlassen(datenaktion::bookmark);
    betreten(bookmark);
}

// Key of the row last written by update(), edited or new; aufnehmen() and deleteRecord() leave it
// unchanged.
qint64 Datensatzgruppe::lastModifiedKey() const {
    return m_letzterSchluessel;
}
