#include "acquisition/feuchtezuordnung.h"

#include "evaluation/kalibrierkurve.h"
#include "frame/datenbestand.h"
#include "frame/einstellungswerte.h"
#include "frame/folgewerte.h"
#include "frame/hilfsfunktionen.h"
#include "platform/abfrage.h"
#include "platform/datenbank.h"
#include "platform/werte.h"

#include <QSqlQuery>

namespace feuchtezuordnung {

namespace {

// The weighings that receive the reading, by the assignment mode.
QList<int> empfaenger(const QString& datei, const QString& heute, int laufendeWiegung) {
    QString sql;
    QVariantList parameter{einstellungen.ffahrtrichtung, laufendeWiegung};
    if (einstellungen.fzuordnung == 0) {
        // A reading during a weighing belongs to it: its close takes the reading.
        if (laufendeWiegung != 0) return {};
        sql = QStringLiteral("SELECT Lnummer FROM Wiegungen WHERE Richtung = ? AND Lnummer <> ? "
                             "ORDER BY Nummer DESC LIMIT 1");
    } else if (einstellungen.fzuordnung == 1) {
        sql = QStringLiteral("SELECT Lnummer FROM Wiegungen WHERE Richtung = ? AND Lnummer <> ? "
                             "AND Datum = ? AND FMesswert = 0 ORDER BY Nummer");
        parameter.append(heute);
    } else {
        return {};
    }
    QSqlQuery abfrage = db::sqliteAbfrage(datei, sql, parameter);
    QList<int> lnummern;
    while (abfrage.next())
        lnummern.append(abfrage.value(0).toInt());
    return lnummern;
}

void wiegungSchreiben(const QString& datei, int wiegung, int messwertlnummer,
                      const feuchtetelegramm::Messung& messung, Currency ftm) {
    db::sqliteAbfrage(datei,
                      QStringLiteral("UPDATE Wiegungen SET FKalibrierung = ?, FMesswert = ?, "
                                     "FTemperatur = ?, FTM = ?, MesswerteTM = ? WHERE Lnummer = ?"),
                      {einstellungen.fkalibrierung, QVariant::fromValue(messung.messwert),
                       QVariant::fromValue(messung.temperatur), QVariant::fromValue(ftm),
                       messwertlnummer, wiegung});
    folgewerteAbgleichen(datei, QList<int>{wiegung});
    // On the meter's path the net dry mass is kept to whole kilograms, as the close of a
    // weighing keeps it; a weighing without one keeps none.
    const QVariant nettotm = db::sqliteWert(
        datei, QStringLiteral("SELECT NettoTM FROM Wiegungen WHERE Lnummer = ?"), {wiegung});
    if (istNull(nettotm)) return;
    Currency betrag = CCur(nettotm);
    db::sqliteAbfrage(datei, QStringLiteral("UPDATE Wiegungen SET NettoTM = ? WHERE Lnummer = ?"),
                      {QVariant::fromValue(runden(betrag)), wiegung});
}

} // namespace

int messwertSpeichern(const feuchtetelegramm::Messung& messung, const QDateTime& zeitpunkt,
                      int laufendeWiegung) {
    const QString datei = wiegungsdatenbank();
    const QString heute = zeitpunkt.toString(QStringLiteral("yyyyMMdd"));
    db::Transaktion transaktion(datei);
    db::sqliteAbfrage(datei,
                      QStringLiteral("INSERT INTO MesswerteTM (status, Datum, Zeit, Messwert, "
                                     "Temperatur) VALUES (0, ?, ?, ?, ?)"),
                      {heute, zeitpunkt.toString(QStringLiteral("HHmmss")),
                       QVariant::fromValue(messung.messwert),
                       QVariant::fromValue(messung.temperatur)});
    const int messwertlnummer =
        db::sqliteWert(datei, QStringLiteral("SELECT MAX(Lnummer) FROM MesswerteTM")).toInt();
    const Currency ftm =
        Currency::ausGanzzahl(100) -
        BerechnenFM(einstellungen.fkalibrierung, messung.messwert, messung.temperatur).feuchte;
    for (int wiegung : empfaenger(datei, heute, laufendeWiegung))
        wiegungSchreiben(datei, wiegung, messwertlnummer, messung, ftm);
    transaktion.commit();
    return messwertlnummer;
}

} // namespace feuchtezuordnung
