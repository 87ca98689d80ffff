/*
 * Loads one row of a table through the shared report view datLL1 and declares its columns one by
 * one to the report engine, choosing the declared type from the column's type code and, for some
 * columns, from its name. For weighings the vehicles' plates follow, each fetched through a second
 * view, datTemp2, so that the row in datLL1 stays current while they are looked up. Both views
 * belong to the report module and keep their new record source after the call.
 */
#include "reports/wiegungfelder.h"

#include "frame/datenbestand.h"
#include "frame/zeilennamen.h"

#include "platform/berichtsteuerung.h"
#include "platform/datenbank.h"
#include "platform/fehler.h"
#include "platform/typcodes.h"
#include "platform/werte.h"
#include "reports/berichtsmodul.h"

namespace {

// A failed query gives an empty name instead of an error, so that the remaining columns are still
// declared.
QString lagerstellenname(const QVariant& schluessel) {
    try {
        return db::wert(hauptdatenbank(),
                        QStringLiteral("Select bezeichnung from Lagerstellen where lnummer = ?"),
                        {schluessel})
            .toString();
    } catch (const Fehler&) {
        return {}; // the storage places live in the linked database only
    }
}

QString kennzeichen(const QVariant& fahrzeug) {
    if (fahrzeug.isNull()) return {};
    Datenansicht& ansicht = berichtsmodul().datTemp2;
    ansicht.setDatabaseName(hauptdatenbank());
    // CLng turns the key into a whole number before it enters the SQL text, so it needs no quoting
    // there.
    ansicht.setRecordSource(
        QStringLiteral("select * from Fahrzeuge where lnummer = %1").arg(CLng(fahrzeug)));
    ansicht.refresh();
    const Datensatzgruppe& rs = ansicht.recordset();
    return rs.hatAktuelleZeile() ? rs.field(QStringLiteral("kennzeichen")).toString() : QString();
}

} // namespace

void wiegungfelderdefinieren(short feldflag, Berichtsteuerung& ll, const QString& tabelle,
                             double schluessel) {
    Datenansicht& datLL1 = berichtsmodul().datLL1;
    datLL1.setDatabaseName(hauptdatenbank());
    QString sql = QStringLiteral("Select * from ") + tabelle;
    // The cast keeps large keys intact: 1234567 as a double would be written as 1.23457e+06, as an
    // integer it stays 1234567.
    if (schluessel != 0)
        sql += QStringLiteral(" where lnummer = ") + QString::number(qint64(schluessel));
    datLL1.setRecordSource(sql);
    datLL1.refresh();
    const Datensatzgruppe& rs = datLL1.recordset();
    if (!rs.hatAktuelleZeile()) return;
    for (int i = 0; i < rs.fieldCount(); ++i) {
        const QString spalte = rs.fieldName(i);
        const QVariant wert = rs.field(i);
        const int code = rs.fieldType(i);
        int typ = lltyp::text;
        QString inhalt = wert.isNull() ? QString() : zeilenname(CStr(wert));
        if (tabelle == QLatin1String("Einstellungen") &&
            spalte.compare(QLatin1String("Name"), Qt::CaseInsensitive) == 0)
            inhalt = firmenname(inhalt);
        // The order of the tests counts: a column named Datum is taken for a date by its name only
        // when its code is none of those tested before.
        if (code == 1) {
            typ = lltyp::boolean;
        } else if (code == 3 || code == 4 || code == 6 || code == 7) {
            if (spalte == QLatin1String("Lagerstelle")) {
                // The column holds a key but the report prints the name, so typ stays text.
                inhalt = wert.isNull() ? QString() : lagerstellenname(wert);
            } else {
                typ = lltyp::zahl;
            }
        } else if (code == 8 || spalte.compare(QLatin1String("Datum"), Qt::CaseInsensitive) == 0) {
            // A weighing's day is stored as its text yyyymmdd: a date all the same, so that a
            // head line prints it as the reader reads a date, not as "20261215".
            typ = lltyp::datum;
            inhalt = wert.isNull() ? QString() : tageszahlText(wert);
        }
        const QString name = tabelle + u'_' + spalte;
        if (feldflag != 0) {
            ll.LlDefineFieldExt(name, inhalt, typ);
        } else {
            ll.LlDefineVariableExt(name, inhalt, typ);
        }
    }
    if (tabelle != QLatin1String("Wiegungen")) return;
    const QVariantList fahrzeuge = {rs.field(QStringLiteral("Fahrzeug1")),
                                    rs.field(QStringLiteral("Fahrzeug2")),
                                    rs.field(QStringLiteral("Fahrzeug3"))};
    // The plates are variables even when feldflag asks for fields. n starts at 0, so Fahrzeug1
    // becomes Kennzeichen1.
    for (int n = 0; n < 3; ++n) {
        ll.LlDefineVariableExt(QStringLiteral("Kennzeichen%1").arg(n + 1),
                               kennzeichen(fahrzeuge.at(n)), lltyp::text);
    }
}
