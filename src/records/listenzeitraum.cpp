#include "records/listenzeitraum.h"

#include "platform/abfrage.h"
#include "platform/prozesszustand.h"

namespace {

// The last count of a range: whether it holds an eighth of the weighings. A header click reads
// the same range in another order, and the count stands until the range, the file or its newest
// weighing changes; the choice it makes decides only how fast the list is read, never what it
// holds.
struct Zaehlung {
    QString datei;
    QString von;
    QString bis;
    qint64 letzte = -1;
    bool weit = false;
};

Zaehlung& letzteZaehlung() {
    static Zaehlung zaehlung;
    return zaehlung;
}
const bool zaehlungZuruecksetzbar = prozesszustand::anmelden([] { letzteZaehlung() = {}; });

bool weiterZeitraum(const QString& datei, const QString& von, const QString& bis) {
    const qint64 letzte =
        db::sqliteWert(datei, QStringLiteral("SELECT max(rowid) FROM Wiegungen")).toLongLong();
    Zaehlung& zaehlung = letzteZaehlung();
    if (zaehlung.datei == datei && zaehlung.von == von && zaehlung.bis == bis &&
        zaehlung.letzte == letzte)
        return zaehlung.weit;
    // A range that holds every weighing, as the list's own range mostly does, is found by three
    // steps of the date's index; the count would walk an eighth of the file (125,000 rows at a
    // million weighings) at the first click on a heading.
    const QString alleImZeitraum = QStringLiteral(
        "SELECT NOT EXISTS (SELECT 1 FROM Wiegungen WHERE datum < ?) AND NOT EXISTS (SELECT 1 "
        "FROM Wiegungen WHERE datum > ?) AND NOT EXISTS (SELECT 1 FROM Wiegungen WHERE datum IS "
        "NULL)");
    // Else the count stops at the eighth, of a bound read from the end of the keys.
    const QString bisZumAchtel = QStringLiteral(
        "SELECT count(*) FROM (SELECT 1 FROM Wiegungen WHERE datum >= ? and datum <= ? LIMIT ?)");
    const qint64 achtel = letzte / 8;
    const bool weit =
        (letzte > 0 && db::sqliteWert(datei, alleImZeitraum, {von, bis}).toBool()) ||
        (achtel > 0 &&
         db::sqliteWert(datei, bisZumAchtel, {von, bis, achtel}).toLongLong() >= achtel);
    zaehlung = {datei, von, bis, letzte, weit};
    return zaehlung.weit;
}

} // namespace

QString listenzeitraum(const QString& datei, const QString& von, const QString& bis,
                       const QString& sortierung) {
    const auto zeitraum = [&](const QString& datum) {
        return datum + QStringLiteral(" >= '") + von + QStringLiteral("' and ") + datum +
               QStringLiteral(" <= '") + bis + u'\'';
    };
    if (sortierung.section(u',', 0, 0)
                .trimmed()
                .compare(QLatin1String("datum"), Qt::CaseInsensitive) == 0 ||
        !weiterZeitraum(datei, von, bis))
        return zeitraum(QStringLiteral("datum"));
    // The unary plus keeps the range from choosing an index. Where the range holds every
    // weighing of the file, as the date's index finds once a statement (none before it, after it
    // or without a date), each row the order's index passes is taken without its date compared:
    // a count of the rows before one shown walks half a million of them.
    return QStringLiteral("(NOT EXISTS (SELECT 1 FROM Wiegungen WHERE datum < '%1') AND NOT EXISTS "
                          "(SELECT 1 FROM Wiegungen WHERE datum > '%2') AND NOT EXISTS (SELECT 1 "
                          "FROM Wiegungen WHERE datum IS NULL) OR %3)")
        .arg(von, bis, zeitraum(QStringLiteral("+datum")));
}
