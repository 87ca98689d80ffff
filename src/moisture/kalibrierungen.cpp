/*
 * Keeps calibration curves in the database and applies a curve to the weighings that refer to it.
 * Curves, points and weighings are written in the weighings database; the main database is only
 * read, for the settings row and the highest curve number. No state is held between calls.
 * speichern, loeschen and wiegungenneuberechnen each open a transaction and commit as their last
 * step, so an exception on the way skips the commit. Saving a curve leaves its weighings as they
 * are; wiegungenneuberechnen takes the curve by its key and so has to run after the save.
 */
#include "moisture/kalibrierungen.h"

#include "frame/datenbestand.h"
#include "frame/folgewerte.h"
#include "platform/abfrage.h"
#include "platform/datenbank.h"
#include "platform/sqltext.h"
#include "platform/werte.h"

#include <QSqlQuery>

namespace kalibrierungen {

namespace {

constexpr int hoechstenummer = 999;

// Binds the amount as a Currency, not by way of a double.
QVariant betrag(Currency c) {
    return QVariant::fromValue(c);
}

} // namespace

int speichern(const Kurvensatz& kurve, const Punkte& punkte, std::optional<int> lnummer) {
    const QString datei = wiegungsdatenbank();
    db::Transaktion transaktion(datei);
    // The order matches the placeholders of both statements below; the UPDATE appends the key for
    // its WHERE.
    const QVariantList werte{kurve.aktiv, kurve.nummer, kurve.bezeichnung.trimmed(),
                             kurve.anmerkung};
    int schluessel = 0;
    if (lnummer) {
        schluessel = *lnummer;
        db::sqliteAbfrage(datei,
                          QStringLiteral("UPDATE Kalibrierung SET status = 0, Aktiv = ?, "
                                         "nummer = ?, bezeichnung = ?, Anmerkung = ? "
                                         "WHERE Lnummer = ?"),
                          werte + QVariantList{schluessel});
    } else {
        const QSqlQuery neu = db::sqliteAbfrage(
            datei,
            QStringLiteral("INSERT INTO Kalibrierung (status, Aktiv, nummer, bezeichnung, "
                           "Anmerkung) VALUES (0, ?, ?, ?, ?)"),
            werte);
        // A new curve gets its key from the insert, and the points need that key, so the row has
        // to be written before them.
        schluessel = neu.lastInsertId().toInt();
    }
    // Runs on the same database inside the transaction opened above, so the row and its points are
    // committed together.
    punkteSchreiben(schluessel, punkte);
    transaktion.commit();
    return schluessel;
}

// Deletes the old points and inserts the new ones, so nothing has to be matched up; an empty list
// leaves the curve without points. Without the caller's transaction, a failed insert would come
// after the old points are already gone.
void punkteSchreiben(int lnummer, const Punkte& punkte) {
    const QString datei = wiegungsdatenbank();
    db::sqliteAbfrage(
        datei, QStringLiteral("DELETE FROM Kalibrierungswerte WHERE Kalibrierung = ?"), {lnummer});
    for (const Kalibrierkurve::Punkt& p : punkte)
        db::sqliteAbfrage(datei,
                          QStringLiteral("INSERT INTO Kalibrierungswerte (Kalibrierung, Messwert, "
                                         "Feuchtigkeit) VALUES (?, ?, ?)"),
                          {lnummer, betrag(p.messwert), betrag(p.feuchtigkeit)});
}

Listenabfrage listenabfrage(int auswahl, const QString& nummer, const QString& name,
                            const QString& sortierspalte) {
    Listenabfrage a;
    QString bedingung = auswahl == 0   ? QStringLiteral("aktiv = 1")
                        : auswahl == 1 ? QStringLiteral("aktiv = 0")
                                       : QStringLiteral("aktiv > -1");
    // Text that is blank after trimming sets no condition. With choice 0, the number " 12 " and no
    // name, the condition becomes "aktiv = 1 and nummer = 12"; "12a" fails the conversion and only
    // sets the flag, while the other filters still apply.
    if (!nummer.trimmed().isEmpty()) {
        bool zahl = false;
        const int n = nummer.trimmed().toInt(&zahl);
        if (zahl)
            bedingung += QStringLiteral(" and nummer = %1").arg(n);
        else
            a.nummerUngueltig = true;
    }
    if (!name.trimmed().isEmpty())
        bedingung += QStringLiteral(" and bezeichnung LIKE ") +
                     sqlText(likeLiteral(name.trimmed()) + QLatin1Char('*'));
    a.sql = QStringLiteral("select * from Kalibrierung where ") + bedingung +
            QStringLiteral(" order by ") + sortierspalte;
    return a;
}

// The query selects a constant, so a null result means that no row was found.
bool hatWiegungen(int lnummer) {
    return !db::sqliteWert(wiegungsdatenbank(),
                           QStringLiteral("SELECT 1 FROM Wiegungen WHERE FKalibrierung = ?"),
                           {lnummer})
                .isNull();
}

int wiegungenneuberechnen(int lnummer) {
    const QString datei = wiegungsdatenbank();
    const Kalibrierkurve kurve = Kalibrierkurve::lesen(lnummer);
    // Used for the SELECT and again for folgewerteAbgleichen, so that the following figures are
    // brought up to date for the same weighings whose FTM was rewritten.
    const QString bedingung =
        QStringLiteral("FKalibrierung = ? AND FMesswert IS NOT NULL AND FMesswert <> 0");
    db::Transaktion transaktion(datei);
    QSqlQuery wiegungen = db::sqliteAbfrage(
        datei,
        QStringLiteral("SELECT Lnummer, FMesswert FROM Wiegungen WHERE %1 ORDER BY nummer")
            .arg(bedingung),
        {lnummer});
    // The results are gathered first and written afterwards, so that the UPDATE does not run on
    // the table while the SELECT is still stepping through it. Dry matter is 100 minus the
    // moisture: a moisture of 14.5 gives 85.5.
    QList<std::pair<int, Currency>> neu;
    while (wiegungen.next())
        neu.append({wiegungen.value(0).toInt(),
                    Currency::ausGanzzahl(100) - kurve.feuchte(CCur(wiegungen.value(1)))});
    wiegungen.finish();
    for (const auto& [wiegung, ftm] : neu)
        db::sqliteAbfrage(datei, QStringLiteral("UPDATE Wiegungen SET FTM = ? WHERE Lnummer = ?"),
                          {betrag(ftm), wiegung});
    folgewerteAbgleichen(datei, bedingung, {lnummer});
    transaktion.commit();
    return int(neu.size());
}

// The settings row is in the main database and the weighings are in the other one, so it takes two
// queries.
bool inVerwendung(int lnummer) {
    const bool einstellung =
        !db::sqliteWert(hauptdatenbank(),
                        QStringLiteral("SELECT 1 FROM Einstellungen WHERE FKalibrierung = ?"),
                        {lnummer})
             .isNull();
    return einstellung || hatWiegungen(lnummer);
}

// Does not ask whether the curve is in use; the caller has to check inVerwendung first.
void loeschen(int lnummer) {
    const QString datei = wiegungsdatenbank();
    db::Transaktion transaktion(datei);
    db::sqliteAbfrage(
        datei, QStringLiteral("DELETE FROM Kalibrierungswerte WHERE Kalibrierung = ?"), {lnummer});
    db::sqliteAbfrage(datei, QStringLiteral("DELETE FROM Kalibrierung WHERE Lnummer = ?"),
                      {lnummer});
    transaktion.commit();
}

QString neuenummer() {
    const QVariant hoechste =
        db::sqliteWert(hauptdatenbank(), QStringLiteral("SELECT MAX(nummer) FROM Kalibrierung"));
    // MAX over an empty table yields null, which would otherwise turn into 0.
    if (hoechste.isNull()) return QStringLiteral("1");
    const int nummer = hoechste.toInt();
    // A highest number of 998 gives "999"; from 999 on the result is "0", as no higher number is
    // left.
    return nummer < hoechstenummer ? QString::number(nummer + 1) : QStringLiteral("0");
}

} // namespace kalibrierungen
