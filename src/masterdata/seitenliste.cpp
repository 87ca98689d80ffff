/*
 * Builds the SQL text of the page lists without running it. The condition starts with the
 * exclusion of built-in rows, and each filter in use appends its own " and ..." piece. The
 * finished condition then goes into the select, which the window hands to its data view.
 */
#include "masterdata/seitenliste.h"

#include "platform/fehler.h"
#include "platform/sqltext.h"
#include "platform/werte.h"

namespace {

QString praefix(const QString& spalte, const QString& text) {
    // The text's own wildcards are made literal before the asterisk is added, so only that last
    // one matches freely.
    return QStringLiteral(" and ") + spalte + QStringLiteral(" LIKE ") +
           sqlText(likeLiteral(text) + QLatin1Char('*'));
}

} // namespace

Listenbedingung listenbedingung(const Stammseite& seite, const Listenfilter& filter) {
    Listenbedingung ergebnis{grundbedingung()};
    const QString nummer = filter.nummer.trimmed();
    if (!nummer.isEmpty()) {
        if (!seite.nummerGenau) {
            ergebnis.bedingung += praefix(QStringLiteral("nummer"), nummer);
        } else {
            try {
                // Rewritten from the parsed value, the number carries a decimal point: 12,5
                // becomes nummer = 12.5.
                ergebnis.bedingung +=
                    QStringLiteral(" and nummer = ") + QString::number(CDbl(nummer), 'g', 15);
            } catch (const Fehler&) {
                ergebnis.nummerUngueltig = true;
            }
        }
    }
    const QString name = filter.name.trimmed();
    if (!name.isEmpty()) ergebnis.bedingung += praefix(seite.namensspalte.toLower(), name);
    if (filter.aktivauswahl == 0)
        ergebnis.bedingung += QStringLiteral(" and aktiv = 1");
    else if (filter.aktivauswahl == 1)
        ergebnis.bedingung += QStringLiteral(" and aktiv = 0");
    return ergebnis;
}

QString listenabfrage(const Stammseite& seite, const QString& bedingung,
                      const QString& sortspalte) {
    // The sort column enters the SQL unquoted, so it must be a column name and not typed text.
    return QStringLiteral("select * from ") + seite.tabelle + QStringLiteral(" where ") +
           bedingung + QStringLiteral(" order by ") + sortspalte;
}
