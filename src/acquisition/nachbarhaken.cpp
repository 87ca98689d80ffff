#include "acquisition/nachbarhaken.h"

#include "acquisition/wiegeablauf.h"
#include "frame/globale.h"
#include "frame/hilfsfunktionen.h"
#include "frame/protokoll.h"
#include "mainwindow/haupt.h"
#include "platform/anwendung.h"
#include "platform/datenbank.h"
#include "platform/fehler.h"
#include "platform/registrierung.h"
#include "platform/uhr.h"
#include "platform/werte.h"

namespace nachbarhaken {

void wiegungdatensatzanlegen(Haupt& h) {
    try {
        const QDateTime jetzt = uhr::jetzt();
        h.datwiegungen1->setRecordSource(QStringLiteral("Select * from Wiegungen where 0 = 1"));
        h.datwiegungen1->refresh();
        Datensatzgruppe& zeile = h.datwiegungen1->recordset();
        zeile.addNew();
        zeile.setField(QStringLiteral("status"), 1);
        zeile.setField(QStringLiteral("Aktiv"), 1);
        zeile.setField(QStringLiteral("nummer"), h.wiegungnummer);
        zeile.setField(QStringLiteral("Datum"), jetzt.toString(QStringLiteral("yyyyMMdd")));
        zeile.setField(QStringLiteral("zeit"), jetzt.toString(QStringLiteral("HHmmss")));
        zeile.setField(QStringLiteral("Gesamtgewicht"), 0);
        zeile.setField(QStringLiteral("Richtung"), 0);
        zeile.setField(QStringLiteral("Anmerkung"), QString());
        zeile.setField(QStringLiteral("Ok"), 0);
        zeile.setField(QStringLiteral("leergewicht"), 0);
        zeile.setField(QStringLiteral("Nettogewicht"), 0);
        zeile.update();
    } catch (const Fehler&) {
    }
}

void punkteberechnen(Haupt& h, qint32 achse, short messverfahren, short) {
    h.altverfahrenbenutzt = 0;
    if (messverfahren < 1 || messverfahren > 20) return;
    db::ausfuehren(h.datgewichte->databaseName(),
                   QStringLiteral("UPDATE [%1] SET status = 1 WHERE Gewicht = ?")
                       .arg(wiegeablauf::messwertetabelle()),
                   {achse});
}

void gewichtberechnen(Haupt& h, qint32 achse, const QString& anmerkung, short richtung,
                      short messverfahrenalt, short laufendeachsenummer) {
    const QString datei = h.datgewichte->databaseName();
    const QString punkte = wiegeablauf::messwertetabelle();
    Datensatzgruppe& achsen = h.datgewichte->recordset();
    const int anzahl = CLng(db::wert(
        datei, QStringLiteral("SELECT COUNT(*) FROM [%1] WHERE Gewicht = ?").arg(punkte), {achse}));
    if (laufendeachsenummer != 0 && anzahl < 5 && achsen.recordCount() > 1) {
        db::ausfuehren(datei, QStringLiteral("DELETE FROM [%1] WHERE Gewicht = ?").arg(punkte),
                       {achse});
        achsen.deleteRecord();
        --h.achsenzaehler;
        return;
    }
    const QVariant mittel =
        db::wert(datei,
                 QStringLiteral("SELECT AVG(Messwert) FROM [%1] WHERE Gewicht = ? AND status = 1")
                     .arg(punkte),
                 {achse});
    Currency gewicht = CCur(istNull(mittel) ? QVariant(0) : mittel);
    achsen.edit();
    achsen.setField(QStringLiteral("Gewicht"), QVariant::fromValue(rundenhundertstel(gewicht)));
    if (messverfahrenalt != 0) achsen.setField(QStringLiteral("Messverfahren"), messverfahrenalt);
    if (laufendeachsenummer != 0) achsen.setField(QStringLiteral("achse"), h.naechsteachsenummer++);
    achsen.update();

    const QVariant wiegung = achsen.field(QStringLiteral("Wiegung"));
    Currency gesamt = CCur(db::wert(
        datei, QStringLiteral("SELECT TOTAL(Gewicht) FROM Gewichte WHERE Wiegung = ?"), {wiegung}));
    rundenzehner(gesamt);
    QString zusatz;
    if (!anmerkung.trimmed().isEmpty()) zusatz = u' ' + anmerkung.trimmed() + u' ';
    db::ausfuehren(datei,
                   QStringLiteral("UPDATE Wiegungen SET Gesamtgewicht = ?, Anmerkung = "
                                  "COALESCE(Anmerkung, '') || ? WHERE Lnummer = ?"),
                   {QVariant::fromValue(gesamt), zusatz, wiegung});
    if (richtung != -1)
        db::ausfuehren(datei, QStringLiteral("UPDATE Wiegungen SET Richtung = ? WHERE Lnummer = ?"),
                       {richtung, wiegung});
    const QVariant nummer = db::wert(
        datei, QStringLiteral("SELECT nummer FROM Wiegungen WHERE Lnummer = ?"), {wiegung});
    protokollschreiben(QStringLiteral("Neuberechnung Wiegung %1, %2")
                           .arg(CLng(nummer))
                           .arg(Format(gesamt, QStringLiteral("0"))));
}

void AnzeigeDiagramm(Haupt& h) {
    Datensatzgruppe& achse = h.datgewichte->recordset();
    achse.edit();
    achse.setField(QStringLiteral("Ok"), 1);
    achse.update();
    achsefehler = 1;
    diagrammtext.clear();
}

void anzeigewiegungen(Haupt& h) {
    try {
        h.datwiegungen->setRecordSource(
            QStringLiteral("select * from Wiegungen order by ") +
            (h.sortierung.isEmpty() ? QStringLiteral("Nummer") : h.sortierung));
        h.datwiegungen->refresh();
    } catch (const Fehler&) {
    }
}

void sortierungspeichern(const QString& schluessel, const QString& wert) {
    try {
        SaveSetting(anwendung::titel, QStringLiteral("Grd_Sortierung"), schluessel, wert);
    } catch (const Fehler&) {
    }
}

void ladenwiegungen(Haupt&) {}
void filteralle(Haupt&) {}
void hsb1_Change(Haupt&) {}

void timerkamera_Timer(Haupt& h) {
    ++h.bildlaufnummer;
}

void voreinstellungenanzeigen(Haupt&) {}
void voreinstellungenfunklöschen(Haupt&) {}
void funkempfangZuruecksetzen(Haupt&) {}

Currency BerechnenFM(Currency, Currency, Currency) {
    return {};
}

void berechnenprotokoll(short) {}

} // namespace nachbarhaken
