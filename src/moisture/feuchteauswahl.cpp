/*
 * Writes the queries and row texts for choosing a calibration or a moisture reading for a
 * weighing. The list functions return SQL that keeps the current choice selectable, except in the
 * search by typed text. kalibrierungstext and kalibrierungsnummer belong together: one puts the
 * number into the first three characters, the other reads it back from there.
 */
#include "moisture/feuchteauswahl.h"

#include "platform/sqltext.h"
#include "platform/werte.h"

#include <QDate>
#include <cmath>

namespace feuchteauswahl {

namespace {

const QString datumsformat = QStringLiteral("yyyyMMdd");

} // namespace

// Number 7 is padded to "  7". Numbers must stay within three digits, or kalibrierungsnummer would
// cut them.
QString kalibrierungstext(int nummer, const QString& bezeichnung) {
    return QStringLiteral("%1 %2").arg(nummer, 3).arg(bezeichnung.trimmed());
}

QString messwerttext(const QString& datum, const QString& zeit, Currency messwert,
                     const QString& ohneMesswert) {
    // Matches the placeholder row that messwertliste selects with Datum = '0'.
    if (datum.trimmed() == QLatin1String("0") && messwert == Currency())
        return QStringLiteral("  0 ") + ohneMesswert;
    QString wert = messwert.alsText();
    wert.replace(QLatin1Char('.'), QLatin1Char(','));
    // Date "20240315" and time "0930" show as "15.03.2024   09:30".
    return QStringLiteral("%1.%2.%3   %4:%5   %6")
        .arg(datum.mid(6, 2), datum.mid(4, 2), datum.left(4), zeit.left(2), zeit.mid(2, 2), wert);
}

int kalibrierungsnummer(const QString& text) {
    return int(std::lround(Val(text.left(3) + QStringLiteral("   "))));
}

QString kalibrierungsliste(const QString& getippt) {
    // The star is added after likeLiteral, so it remains a wildcard.
    return QStringLiteral("Select * from Kalibrierung where aktiv <> 0 and bezeichnung LIKE ") +
           sqlText(likeLiteral(getippt.trimmed()) + QLatin1Char('*')) +
           QStringLiteral(" order by nummer");
}

QString kalibrierungsliste(int aktuell) {
    // The second condition keeps a calibration listed after it was made inactive.
    return QStringLiteral("Select * from Kalibrierung where aktiv <> 0 or lnummer = %1 "
                          "order by nummer")
        .arg(aktuell);
}

QString messwertliste(const QString& wiegungsdatum, int aktuell) {
    const QDate tag = QDate::fromString(wiegungsdatum.trimmed(), datumsformat);
    // A weighing without a valid date lists only the placeholder and the current reading.
    const QString zeitraum = tag.isValid()
                                 ? QStringLiteral("(Datum >= %1 and Datum <= %2) or ")
                                       .arg(sqlText(tag.addDays(-1).toString(datumsformat)),
                                            sqlText(tag.addDays(1).toString(datumsformat)))
                                 : QString();
    // zeitraum brings its own "or", so leaving it empty keeps the condition valid. Dates compare
    // correctly as yyyyMMdd text: 20240301 gives 20240229 to 20240302.
    return QStringLiteral("Select * from MesswerteTM where %1Datum = '0' or lnummer = %2 "
                          "order by Datum,Zeit")
        .arg(zeitraum)
        .arg(aktuell);
}

} // namespace feuchteauswahl
