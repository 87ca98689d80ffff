/*
 * Runs a query once, copies its rows into memory and serves them through a current position.
 * Names, types and row values are filled in the same column order, so one column index fits all
 * three. The position runs from 0 to the row count, where the count itself means the end; reading
 * there raises an error. Sorting rearranges the stored rows themselves and goes back to the first.
 */
#include "platform/getrenntedatensaetze.h"

#include "platform/abfrage.h"
#include "platform/currency.h"
#include "platform/fehler.h"
#include "platform/sqltext.h"
#include "platform/typcodes.h"

#include <algorithm>

using namespace fehlernummer;

GetrennteDatensaetze GetrennteDatensaetze::oeffnen(const QString& datei, const QString& sql,
                                                   const QVariantList& parameter) {
    GetrennteDatensaetze menge;
    QSqlQuery abfrage = db::sqliteAbfrage(datei, jetNachSqlite(sql), parameter);
    const QList<db::Ergebnisspalte> spalten = db::ergebnisspalten(abfrage);
    menge.m_namen = jetSpaltennamen(spalten, sql);
    for (const db::Ergebnisspalte& s : spalten)
        menge.m_typen << typcode::provider(s.typ);
    while (abfrage.next()) {
        QVector<QVariant> zeile;
        zeile.reserve(spalten.size());
        for (int i = 0; i < spalten.size(); ++i)
            zeile << db::programmwert(abfrage.value(i), spalten.at(i));
        menge.m_zeilen << zeile;
    }
    menge.m_offen = true;
    return menge;
}

// On an opened set without rows this does not raise; position 0 is then already the end.
void GetrennteDatensaetze::moveFirst() {
    if (!m_offen) throw Fehler(keinAktuellerDatensatz);
    m_position = 0;
}

// May step from the last row to the end, but a further call from there raises.
void GetrennteDatensaetze::moveNext() {
    if (eof()) throw Fehler(keinAktuellerDatensatz);
    ++m_position;
}

bool GetrennteDatensaetze::eof() const {
    return m_position >= m_zeilen.size();
}

int GetrennteDatensaetze::absolutePosition() const {
    return eof() ? 0 : m_position + 1;
}

QString GetrennteDatensaetze::fieldName(int index) const {
    if (index < 0 || index >= m_namen.size()) throw Fehler(eigenschaftsindex);
    return m_namen.at(index);
}

int GetrennteDatensaetze::fieldType(int index) const {
    if (index < 0 || index >= m_typen.size()) throw Fehler(eigenschaftsindex);
    return m_typen.at(index);
}

QVariant GetrennteDatensaetze::value(int index) const {
    if (index < 0 || index >= m_namen.size()) throw Fehler(eigenschaftsindex);
    if (eof()) throw Fehler(keinAktuellerDatensatz);
    return m_zeilen.at(m_position).at(index);
}

// Where two columns share a name the first one wins; the later one can be reached by its index
// only.
int GetrennteDatensaetze::index(const QString& name) const {
    for (int i = 0; i < m_namen.size(); ++i) {
        if (m_namen.at(i).compare(name, Qt::CaseInsensitive) == 0) return i;
    }
    throw Fehler(feldFehlt);
}

QVariant GetrennteDatensaetze::value(const QString& name) const {
    return value(index(name));
}

namespace {
// Null against a value gives 0 - 1 = -1, so Null comes first, and two Nulls are equal. Values
// compare as numbers only when both are numeric and neither is text; the texts "10" and "9"
// therefore compare as text, "10" first.
int vergleichen(const QVariant& a, const QVariant& b) {
    if (a.isNull() || b.isNull()) return int(!a.isNull()) - int(!b.isNull());
    const auto zahl = [](const QVariant& v, double& d) {
        if (v.metaType() == QMetaType::fromType<Currency>()) {
            d = v.value<Currency>().alsDouble();
            return true;
        }
        bool ok = v.metaType() != QMetaType::fromType<QString>();
        d = v.toDouble(&ok);
        return ok && v.metaType() != QMetaType::fromType<QString>();
    };
    double x = 0, y = 0;
    if (zahl(a, x) && zahl(b, y)) return x < y ? -1 : (x > y ? 1 : 0);
    return a.toString().compare(b.toString(), Qt::CaseInsensitive);
}
} // namespace

// Each name is resolved to its column before any row moves, so an unknown column raises with the
// rows and the position as they were.
void GetrennteDatensaetze::setSort(const QString& sortierung) {
    QList<QPair<int, bool>> schluessel; // column, descending
    for (const QString& teil : sortierung.split(u',', Qt::SkipEmptyParts)) {
        QStringList woerter = teil.simplified().split(u' ');
        const QString richtung = woerter.last().toUpper();
        const bool absteigend = richtung == QLatin1String("DESC");
        if (woerter.size() > 1 && (absteigend || richtung == QLatin1String("ASC")))
            woerter.removeLast();
        schluessel.append({index(woerter.join(u' ').remove(u'[').remove(u']')), absteigend});
    }
    // The first key that differs decides. Descending flips the comparison rather than the finished
    // list, so equal rows keep their order and Nulls come last. Without keys no row precedes
    // another and the order stays.
    std::stable_sort(m_zeilen.begin(), m_zeilen.end(), [&](const auto& z1, const auto& z2) {
        for (const auto& [spalte, absteigend] : schluessel) {
            const int c = vergleichen(z1.at(spalte), z2.at(spalte));
            if (c != 0) return absteigend ? c > 0 : c < 0;
        }
        return false;
    });
    m_position = 0;
}
