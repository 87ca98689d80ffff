#include "platform/datensatzgruppe.h"

#include "platform/fehler.h"
#include "platform/sqltext.h"
#include "platform/typcodes.h"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>

using namespace fehlernummer;

namespace {

const QString rowidSpalte = QStringLiteral("kelon_rowid");

QString name(const QString& bezeichner) {
    QString text = bezeichner;
    text.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// The table whose rows the query reads, when it reads those of one table only, so that each
// row can be written back; an empty text otherwise.
QString einzelneTabelle(const QString& datei, const QString& sql) {
    static const QRegularExpression mehrere(
        QStringLiteral(R"(\b(UNION|INTERSECT|EXCEPT|GROUP|HAVING|DISTINCT|JOIN)\b)"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression form(
        QStringLiteral(R"re(^\s*SELECT\s.+?\sFROM\s+(?:"((?:[^"]|"")+)"|([\w$]+)))re"
                       R"((?:\s+(?:AS\s+)?(?!(?:WHERE|ORDER|LIMIT)\b)[\w$]+)?)"
                       R"(\s*(?:(?:WHERE|ORDER|LIMIT)\b.*)?;?\s*$)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption |
            QRegularExpression::UseUnicodePropertiesOption);
    static const QRegularExpression literale(QStringLiteral(R"('(?:[^']|'')*'|"(?:[^"]|"")*")"));
    QString ohneLiterale = sql;
    ohneLiterale.replace(literale, QStringLiteral("''"));
    const auto treffer = form.match(sql);
    if (mehrere.match(ohneLiterale).hasMatch() || !treffer.hasMatch()) return {};
    const QString tabelle =
        treffer.hasCaptured(1)
            ? treffer.captured(1).replace(QLatin1String("\"\""), QLatin1String("\""))
            : treffer.captured(2);
    // Views and SQLite's own tables have no row key to write back through.
    const QVariant art = db::sqliteWert(
        datei, QStringLiteral("SELECT type FROM sqlite_master WHERE name = ? COLLATE NOCASE"),
        {tabelle});
    return art.toString() == QLatin1String("table") ? tabelle : QString();
}

QString mitRowid(const QString& sql) {
    static const QRegularExpression anfang(QStringLiteral(R"(^\s*SELECT\s)"),
                                           QRegularExpression::CaseInsensitiveOption);
    QString ergebnis = sql;
    return ergebnis.replace(anfang, QStringLiteral("SELECT rowid AS %1, ").arg(rowidSpalte));
}

} // namespace

Datensatzgruppe::Datensatzgruppe(const QString& datei, const QString& sql) : m_datei(datei) {
    const QString sqlite = jetNachSqlite(sql);
    const bool mitSchluessel = !einzelneTabelle(datei, sqlite).isEmpty();
    QSqlQuery abfrage = db::sqliteAbfrage(datei, mitSchluessel ? mitRowid(sqlite) : sqlite);
    m_spalten = db::ergebnisspalten(abfrage);
    if (mitSchluessel) {
        const QString tabelle = m_spalten.takeFirst().tabelle;
        const bool ausEinerTabelle =
            std::all_of(m_spalten.cbegin(), m_spalten.cend(),
                        [&](const auto& s) { return s.tabelle.isEmpty() || s.tabelle == tabelle; });
        if (ausEinerTabelle) m_tabelle = tabelle;
    }
    m_namen = jetSpaltennamen(m_spalten, sql);
    const int erste = mitSchluessel ? 1 : 0;
    while (abfrage.next()) {
        Zeile zeile;
        zeile.rowid = mitSchluessel ? abfrage.value(0).toLongLong() : 0;
        zeile.werte.reserve(m_spalten.size());
        for (int i = 0; i < m_spalten.size(); ++i)
            zeile.werte.append(db::programmwert(abfrage.value(i + erste), m_spalten.at(i)));
        m_zeilen.append(zeile);
    }
    m_anzahl = int(m_zeilen.size());
    m_position = m_zeilen.isEmpty() ? -1 : 0;
}

int Datensatzgruppe::lebendeZeile(int ab, int schritt) const {
    int i = ab;
    while (i >= 0 && i < m_zeilen.size() && m_zeilen.at(i).geloescht)
        i += schritt;
    return i;
}

bool Datensatzgruppe::hatAktuelleZeile() const {
    return m_position >= 0 && m_position < m_zeilen.size() && !m_zeilen.at(m_position).geloescht;
}

const Datensatzgruppe::Zeile& Datensatzgruppe::aktuelleZeile() const {
    if (m_position < 0 || m_position >= m_zeilen.size()) throw Fehler(keinAktuellerDatensatz);
    if (m_zeilen.at(m_position).geloescht) throw Fehler(datensatzGeloescht);
    return m_zeilen.at(m_position);
}

void Datensatzgruppe::verlassen(int aktion) {
    if (m_beobachter.zeiger && hatAktuelleZeile() && !m_beobachter.zeiger->zeileVerlassen(aktion))
        throw Fehler(aktionAbgebrochen);
    m_modus = Modus::Keiner;
}

void Datensatzgruppe::betreten(int position) {
    m_position = position;
    if (m_beobachter.zeiger && hatAktuelleZeile()) m_beobachter.zeiger->zeileBetreten();
}

void Datensatzgruppe::moveFirst() {
    if (m_anzahl == 0) throw Fehler(keinAktuellerDatensatz);
    verlassen(datenaktion::moveFirst);
    betreten(lebendeZeile(0, 1));
}

void Datensatzgruppe::moveLast() {
    if (m_anzahl == 0) throw Fehler(keinAktuellerDatensatz);
    verlassen(datenaktion::moveLast);
    betreten(lebendeZeile(int(m_zeilen.size()) - 1, -1));
}

void Datensatzgruppe::moveNext() {
    // After the last remaining row was deleted the move is still allowed and reaches the end.
    if (m_zeilen.isEmpty() || m_position >= m_zeilen.size()) throw Fehler(keinAktuellerDatensatz);
    verlassen(datenaktion::moveNext);
    betreten(lebendeZeile(m_position + 1, 1));
}

void Datensatzgruppe::movePrevious() {
    if (m_zeilen.isEmpty() || m_position < 0) throw Fehler(keinAktuellerDatensatz);
    verlassen(datenaktion::movePrevious);
    betreten(lebendeZeile(m_position - 1, -1));
}

bool Datensatzgruppe::eof() const {
    return m_anzahl == 0 || m_position >= m_zeilen.size();
}

bool Datensatzgruppe::bof() const {
    return m_anzahl == 0 || m_position < 0;
}

int Datensatzgruppe::recordCount() const {
    return m_anzahl;
}

int Datensatzgruppe::absolutePosition() const {
    if (!hatAktuelleZeile()) return -1;
    return int(std::count_if(m_zeilen.cbegin(), m_zeilen.cbegin() + m_position,
                             [](const Zeile& z) { return !z.geloescht; }));
}

int Datensatzgruppe::fieldCount() const {
    return int(m_spalten.size());
}

QString Datensatzgruppe::fieldName(int index) const {
    if (index < 0 || index >= m_spalten.size()) throw Fehler(eigenschaftsindex);
    return m_namen.at(index);
}

int Datensatzgruppe::fieldType(int index) const {
    if (index < 0 || index >= m_spalten.size()) throw Fehler(eigenschaftsindex);
    return typcode::engine(m_spalten.at(index).typ);
}

int Datensatzgruppe::spalte(const QString& name) const {
    for (int i = 0; i < m_spalten.size(); ++i) {
        if (m_spalten.at(i).name.compare(name, Qt::CaseInsensitive) == 0 ||
            m_namen.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    throw Fehler(feldFehlt);
}

QVariant Datensatzgruppe::field(const QString& name) const {
    return field(spalte(name));
}

QVariant Datensatzgruppe::field(int index) const {
    if (index < 0 || index >= m_spalten.size()) throw Fehler(eigenschaftsindex);
    if (m_modus != Modus::Keiner && m_gesetzt.at(index)) return m_puffer.at(index);
    if (m_modus == Modus::Neu) return {};
    return aktuelleZeile().werte.at(index);
}

void Datensatzgruppe::aenderbarPruefen() const {
    if (m_tabelle.isEmpty()) throw Fehler(nichtAktualisierbar);
}

void Datensatzgruppe::edit() {
    aenderbarPruefen();
    aktuelleZeile();
    m_modus = Modus::Bearbeiten;
    m_puffer = QVector<QVariant>(m_spalten.size());
    m_gesetzt = QVector<bool>(m_spalten.size(), false);
}

void Datensatzgruppe::addNew() {
    aenderbarPruefen();
    verlassen(datenaktion::addNew);
    m_modus = Modus::Neu;
    m_puffer = QVector<QVariant>(m_spalten.size());
    m_gesetzt = QVector<bool>(m_spalten.size(), false);
}

void Datensatzgruppe::setField(const QString& name, const QVariant& wert) {
    if (m_modus == Modus::Keiner) throw Fehler(ohneBearbeitung);
    const int i = spalte(name);
    if (m_spalten.at(i).herkunft.isEmpty()) throw Fehler(feldNichtAktualisierbar);
    m_puffer[i] = wert;
    m_gesetzt[i] = true;
}

bool Datensatzgruppe::isEditing() const {
    return m_modus != Modus::Keiner;
}

QVector<QVariant> Datensatzgruppe::zeileLesen(qint64 rowid, const QVector<QVariant>& bisher) const {
    QStringList ausdruecke;
    for (const auto& s : m_spalten)
        ausdruecke << (s.herkunft.isEmpty() ? QStringLiteral("NULL") : name(s.herkunft));
    QSqlQuery abfrage =
        db::sqliteAbfrage(m_datei,
                          QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?")
                              .arg(ausdruecke.join(QLatin1String(", ")), name(m_tabelle)),
                          {rowid});
    QVector<QVariant> werte = bisher;
    werte.resize(m_spalten.size());
    if (abfrage.next()) {
        for (int i = 0; i < m_spalten.size(); ++i) {
            if (!m_spalten.at(i).herkunft.isEmpty())
                werte[i] = db::programmwert(abfrage.value(i), m_spalten.at(i));
        }
    }
    return werte;
}

void Datensatzgruppe::update() {
    if (m_modus == Modus::Keiner) throw Fehler(ohneBearbeitung);
    QStringList spalten;
    QVariantList werte;
    for (int i = 0; i < m_spalten.size(); ++i) {
        if (m_gesetzt.at(i)) {
            spalten << name(m_spalten.at(i).herkunft);
            werte << m_puffer.at(i);
        }
    }
    if (m_modus == Modus::Bearbeiten) {
        Zeile& zeile = m_zeilen[m_position];
        if (!spalten.isEmpty()) {
            werte << zeile.rowid;
            db::sqliteAbfrage(m_datei,
                              QStringLiteral("UPDATE %1 SET %2 = ? WHERE rowid = ?")
                                  .arg(name(m_tabelle), spalten.join(QLatin1String(" = ?, "))),
                              werte);
            zeile.werte = zeileLesen(zeile.rowid, zeile.werte);
        }
        m_letzterSchluessel = zeile.rowid;
    } else {
        const QString sql =
            spalten.isEmpty() ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(name(m_tabelle))
                              : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                    .arg(name(m_tabelle), spalten.join(QLatin1String(", ")),
                                         QStringList(spalten.size(), QStringLiteral("?"))
                                             .join(QLatin1String(", ")));
        const QSqlQuery abfrage = db::sqliteAbfrage(m_datei, sql, werte);
        Zeile zeile;
        zeile.rowid = abfrage.lastInsertId().toLongLong();
        zeile.werte = zeileLesen(zeile.rowid, {});
        // A row added while the set stood after its end keeps it there, before the new row.
        if (m_position >= m_zeilen.size()) ++m_position;
        m_zeilen.append(zeile);
        ++m_anzahl;
        m_letzterSchluessel = zeile.rowid;
    }
    m_modus = Modus::Keiner;
}

void Datensatzgruppe::cancelUpdate() {
    if (m_modus == Modus::Keiner) throw Fehler(ohneBearbeitung);
    m_modus = Modus::Keiner;
}

void Datensatzgruppe::deleteRecord() {
    aenderbarPruefen();
    aktuelleZeile();
    verlassen(datenaktion::deleteRecord);
    Zeile& zeile = m_zeilen[m_position];
    db::sqliteAbfrage(m_datei,
                      QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(name(m_tabelle)),
                      {zeile.rowid});
    zeile.geloescht = true;
    --m_anzahl;
}

int Datensatzgruppe::bookmark() const {
    aktuelleZeile();
    return m_position;
}

void Datensatzgruppe::setBookmark(int bookmark) {
    if (bookmark < 0 || bookmark >= m_zeilen.size()) throw Fehler(ungueltigesLesezeichen);
    if (m_zeilen.at(bookmark).geloescht) throw Fehler(datensatzGeloescht);
    verlassen(datenaktion::bookmark);
    betreten(bookmark);
}

qint64 Datensatzgruppe::lastModifiedKey() const {
    return m_letzterSchluessel;
}
