#include "records/listenzeitraum.h"

#include "platform/abfrage.h"

QString listenzeitraum(const QString& datei, const QString& von, const QString& bis,
                       const QString& sortierung) {
    QString datum = QStringLiteral("datum");
    if (sortierung.section(u',', 0, 0).trimmed().compare(datum, Qt::CaseInsensitive) != 0) {
        // The count stops at the eighth, of a bound read from the end of the keys.
        const qint64 achtel =
            db::sqliteWert(datei, QStringLiteral("SELECT max(rowid) FROM Wiegungen")).toLongLong() /
            8;
        const qint64 imZeitraum =
            db::sqliteWert(datei,
                           QStringLiteral("SELECT count(*) FROM (SELECT 1 FROM Wiegungen WHERE "
                                          "datum >= ? and datum <= ? LIMIT ?)"),
                           {von, bis, achtel})
                .toLongLong();
        // The unary plus keeps the range from choosing an index.
        if (achtel > 0 && imZeitraum >= achtel) datum.prepend(u'+');
    }
    return datum + QStringLiteral(" >= '") + von + QStringLiteral("' and ") + datum +
           QStringLiteral(" <= '") + bis + u'\'';
}
