/*
 * Deletes a stored weighing with all that hangs on it, or only its measuring points. Both
 * functions first read the weighing's number, which the log line and the picture names need, and
 * return false without one. The rows go in one transaction; the log line follows the commit, and
 * the pictures go last, since deleted files cannot be rolled back.
 */
#include "records/wiegungloeschen.h"

#include "evaluation/messpunkte.h"
#include "frame/datenbestand.h"
#include "frame/einstellungswerte.h"
#include "frame/protokoll.h"
#include "platform/datenbank.h"
#include "records/wiegungsbilder.h"

#include <optional>

namespace {

std::optional<qint32> wiegungnummer(qint32 lnummer) {
    const QVariant nummer =
        db::wert(wiegungsdatenbank(),
                 QStringLiteral("Select nummer from Wiegungen where Lnummer = ?"), {lnummer});
    // A missing weighing and one whose nummer is Null end alike: nothing is deleted.
    if (nummer.isNull()) return std::nullopt;
    return nummer.toInt();
}

void punkteloeschen(qint32 lnummer) {
    db::ausfuehren(wiegungsdatenbank(),
                   QStringLiteral("Delete from %1 where Gewicht in "
                                  "(Select Lnummer from Gewichte where Wiegung = ?)")
                       .arg(messwertetabelle()),
                   {lnummer});
}

} // namespace

bool wiegungloeschen(qint32 lnummer) {
    const std::optional<qint32> nummer = wiegungnummer(lnummer);
    if (!nummer) return false;
    const QString datei = wiegungsdatenbank();
    db::Transaktion transaktion(datei);
    // Must come before the rows of Gewichte go: the points are found through them and would
    // otherwise stay behind.
    punkteloeschen(lnummer);
    db::ausfuehren(datei, QStringLiteral("Delete from Gewichte where Wiegung = ?"), {lnummer});
    db::ausfuehren(datei, QStringLiteral("Delete from Wiegungen where Lnummer = ?"), {lnummer});
    transaktion.commit();
    // What happened, once it has: a delete refused under a lock leaves no line.
    protokollschreiben(QStringLiteral("Löschen Wiegung ") + QString::number(*nummer));
    bilderloeschen(einstellungen.bildpfad, *nummer);
    return true;
}

bool messwerteloeschen(qint32 lnummer) {
    const std::optional<qint32> nummer = wiegungnummer(lnummer);
    if (!nummer) return false;
    db::Transaktion transaktion(wiegungsdatenbank());
    punkteloeschen(lnummer);
    transaktion.commit();
    protokollschreiben(QStringLiteral("Löschen Messwerte der Wiegung ") + QString::number(*nummer));
    return true;
}
