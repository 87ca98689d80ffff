/*
 * Loads an axle's points through the shared point view, lets punkteauswaehlen() decide in memory
 * and writes back only the statuses that differ. The keys, the points and the new statuses run in
 * parallel: one index means the same point in all three, and the writing step relies on this to
 * turn runs of indices into ranges of Lnummer. The view is queried again after the write, so that
 * its filter sees the new statuses.
 */
#include "evaluation/punkteberechnen.h"

#include "evaluation/messpunkte.h"
#include "frame/datenbestand.h"
#include "platform/datenbank.h"
#include "platform/rueckmeldung.h"
#include "platform/werte.h"

namespace {

// Null stays apart from 0, so a point stored as Null that now gets 0 counts as changed and is
// written.
std::optional<short> statusAus(const QVariant& wert) {
    if (wert.isNull()) return std::nullopt;
    return CInt(wert);
}

// A missing weight stays empty instead of becoming 0, which would pull down the mean; the
// selection raises its error only if such a point is used.
std::optional<double> zahlAus(const QVariant& wert) {
    if (wert.isNull()) return std::nullopt;
    return CDbl(wert);
}

// Writes the statuses that changed, one statement for each run of consecutive points that get
// the same new status, all in one transaction.
void statusSchreiben(const QString& datei, int gewichtlnummer, const QVector<qint64>& schluessel,
                     const QVector<Auswahlpunkt>& vorher,
                     const QVector<std::optional<short>>& neu) {
    const QString sql = QStringLiteral("Update %1 set status = ? where Gewicht = ? and "
                                       "Lnummer between ? and ?")
                            .arg(messwertetabelle());
    std::optional<db::Transaktion> transaktion;
    for (int i = 0; i < neu.size();) {
        if (neu[i] == vorher[i].status) {
            ++i;
            continue;
        }
        // An unchanged point ends the run. Old 0 0 1 1 0 and new 1 1 1 1 1 give two statements,
        // one for the first two points and one for the last. The range of keys fits because the
        // points were read in order of Lnummer.
        int j = i;
        while (j + 1 < neu.size() && neu[j + 1] == neu[i] && neu[j + 1] != vorher[j + 1].status)
            ++j;
        if (!transaktion) transaktion.emplace(datei);
        // The new status has a value here: the selection leaves one empty only where the stored
        // one was empty, and equal pairs were skipped above.
        db::ausfuehren(datei, sql, {*neu[i], gewichtlnummer, schluessel[i], schluessel[j]});
        i = j + 1;
    }
    if (transaktion) transaktion->commit();
}

} // namespace

Auswahlergebnis punkteberechnen(int gewichtlnummer, short verfahren, short altverfahren) {
    const rueckmeldung::Warten warten;

    Datenansicht* ansicht = datenbestand().datmesswerted;
    messpunkteAbfragen(ansicht, QStringLiteral("Select"), gewichtlnummer);
    // A copy of the record set walks the points without notifying the view at every row.
    Datensatzgruppe zeilen = ansicht->recordset();
    QVector<qint64> schluessel;
    QVector<Auswahlpunkt> punkte;
    schluessel.reserve(zeilen.recordCount());
    punkte.reserve(zeilen.recordCount());
    for (; !zeilen.eof(); zeilen.moveNext()) {
        schluessel.append(zeilen.field(QStringLiteral("Lnummer")).toLongLong());
        punkte.append({abgedeckt(zeilen), statusAus(zeilen.field(QStringLiteral("status"))),
                       zahlAus(zeilen.field(QStringLiteral("Messwert")))});
    }

    const Auswahlergebnis ergebnis = punkteauswaehlen(punkte, verfahren, altverfahren);
    statusSchreiben(ansicht->databaseName(), gewichtlnummer, schluessel, punkte, ergebnis.status);
    messpunkteAbfragen(ansicht, QStringLiteral("Select"), gewichtlnummer,
                       QStringLiteral("status = 1"));
    return ergebnis;
}
