/*
 * Derives numeric type codes from declared column types, turns dates into day-number text and
 * names the columns of a query result. Both code functions go through art(), which sorts a
 * declaration into a kind that then indexes a table of numbers. The other two functions stand
 * alone; the naming one compares the result's columns with the SELECT list to qualify names that
 * occur more than once.
 */
#include "platform/typcodes.h"

#include "platform/abfrage.h"

#include <QDateTime>
#include <QHash>
#include <QRegularExpression>
#include <cmath>

namespace {

// Both codes tables below are indexed by this order: a new kind needs an entry at the same place
// in each.
enum class Art { JaNein, Byte, Kurz, Lang, Waehrung, Einfach, Doppelt, Datum, Text, Memo };

// Prefixes decide, so INTEGER is Lang and DATETIME is Datum. TEXT must match whole: alone it is
// Memo, while TEXT(50) falls through to Text, as does an empty declaration.
Art art(const QString& deklariert) {
    const QString d = deklariert.trimmed().toUpper();
    if (d.startsWith(QLatin1String("BIT")) || d.startsWith(QLatin1String("BOOL")))
        return Art::JaNein;
    if (d.startsWith(QLatin1String("TINYINT"))) return Art::Byte;
    if (d.startsWith(QLatin1String("SMALLINT"))) return Art::Kurz;
    if (d.startsWith(QLatin1String("INT"))) return Art::Lang;
    if (d.startsWith(QLatin1String("CURRENCY"))) return Art::Waehrung;
    if (d.startsWith(QLatin1String("FLOAT")) || d.startsWith(QLatin1String("REAL")))
        return Art::Einfach;
    if (d.startsWith(QLatin1String("DOUBLE")) || d.startsWith(QLatin1String("NUMERIC")))
        return Art::Doppelt;
    if (d.startsWith(QLatin1String("DATE"))) return Art::Datum;
    if (d.startsWith(QLatin1String("LONGTEXT")) || d.startsWith(QLatin1String("MEMO")) ||
        d == QLatin1String("TEXT"))
        return Art::Memo;
    return Art::Text;
}

} // namespace

namespace typcode {

// DATETIME, the eighth kind, gives 8 here and 7 from provider().
int engine(const QString& deklariert) {
    static constexpr int codes[] = {1, 2, 3, 4, 5, 6, 7, 8, 10, 12};
    return codes[int(art(deklariert))];
}

int provider(const QString& deklariert) {
    static constexpr int codes[] = {11, 17, 2, 3, 6, 4, 5, 7, 202, 203};
    return codes[int(art(deklariert))];
}

} // namespace typcode

QString tageszahlText(const QVariant& datum) {
    QDateTime zeitpunkt;
    if (datum.metaType() == QMetaType::fromType<QDateTime>()) {
        zeitpunkt = datum.toDateTime();
    } else if (datum.metaType() == QMetaType::fromType<QDate>()) {
        zeitpunkt = datum.toDate().startOfDay();
    } else {
        const QString text = datum.toString().trimmed();
        // The first pattern that fits wins; text that fits none gives an empty result.
        for (const char* muster :
             {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-dd", "yyyyMMdd"}) {
            zeitpunkt = QDateTime::fromString(text, QString::fromLatin1(muster));
            if (zeitpunkt.isValid()) break;
        }
    }
    if (!zeitpunkt.isValid()) return {};
    const double tage = QDate(1899, 12, 30).daysTo(zeitpunkt.date()) +
                        zeitpunkt.time().msecsSinceStartOfDay() / 86400000.0;
    // Noon on 2024-01-01 becomes 45292,5. Seven significant digits leave a five-digit day count
    // two decimals, which are steps of 14.4 minutes.
    return QString::number(double(float(tage)), 'g', 7).replace(u'.', u',');
}

QStringList jetSpaltennamen(const QList<db::Ergebnisspalte>& spalten, const QString& sql) {
    // SQLite makes the names of a star's columns unique by a suffix (":2"); the name is the
    // source column's.
    QStringList grundnamen;
    QHash<QString, int> anzahl;
    for (const db::Ergebnisspalte& s : spalten) {
        const bool verziert = !s.herkunft.isEmpty() && s.name.size() > s.herkunft.size() &&
                              s.name.startsWith(s.herkunft + u':');
        grundnamen << (verziert ? s.herkunft : s.name);
        // Counted without regard to case, so ID and Id are duplicates.
        ++anzahl[grundnamen.last().toLower()];
    }
    // The qualifiers that the SELECT list writes before each column name, in order.
    static const QRegularExpression auswahl(QStringLiteral(R"(^\s*SELECT\s+(.*?)\s+FROM\s)"),
                                            QRegularExpression::CaseInsensitiveOption |
                                                QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression qualifiziert(QStringLiteral(R"(\[?([\w]+)\]?\.\[?([\w]+)\]?)"),
                                                 QRegularExpression::UseUnicodePropertiesOption);
    QHash<QString, QStringList> qualifizierer;
    // Without a match the list is empty and duplicates take the source table's name. T.* adds no
    // qualifier either, as a word must follow the dot.
    const QString liste = auswahl.match(sql).captured(1);
    for (auto it = qualifiziert.globalMatch(liste); it.hasNext();) {
        const auto treffer = it.next();
        qualifizierer[treffer.captured(2).toLower()] << treffer.captured(1);
    }
    QStringList namen;
    for (int nr = 0; nr < spalten.size(); ++nr) {
        const db::Ergebnisspalte& s = spalten.at(nr);
        const QString& name = grundnamen.at(nr);
        const QString schluessel = name.toLower();
        if (anzahl.value(schluessel) < 2 || s.tabelle.isEmpty()) {
            namen << name;
            continue;
        }
        // An explicitly qualified column of the source table takes the next such qualifier.
        QString tabelle = s.tabelle;
        QStringList& offen = qualifizierer[schluessel];
        for (qsizetype i = 0; i < offen.size(); ++i) {
            // The prefix test lets an alias such as Kunden_1 count for the table Kunden. Taking
            // the qualifier out leaves the next one for the next column, so Kunden.Name and
            // Kunden_1.Name, both from Kunden, stay distinct.
            if (offen.at(i).startsWith(s.tabelle, Qt::CaseInsensitive)) {
                tabelle = offen.takeAt(i);
                break;
            }
        }
        namen << tabelle + u'.' + name;
    }
    return namen;
}
