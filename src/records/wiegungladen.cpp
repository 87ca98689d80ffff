#include "records/wiegungladen.h"

#include "frame/datenbestand.h"
#include "frame/hilfsfunktionen.h"
#include "frame/verknuepfung.h"
#include "platform/datensatzgruppe.h"
#include "platform/fehler.h"
#include "platform/werte.h"

namespace {

const QString ganz = QStringLiteral("###,##0");

// The column when it holds a value; Null otherwise, which leaves the entry as it started.
QVariant wert(const Datensatzgruppe& zeile, const char* spalte) {
    QVariant v;
    schritt([&] { v = zeile.field(QString::fromLatin1(spalte)); });
    return v;
}

int ganzzahl(const QVariant& v) {
    return v.isNull() ? 0 : CLng(v);
}

QString betrag(const QVariant& v, const QString& muster) {
    return v.isNull() ? QString() : Format(CCur(v), muster);
}

void abfragen(Datenansicht* ansicht, const QString& abfrage) {
    ansicht->setRecordSource(abfrage);
    ansicht->refresh();
}

QString aktiveUnd(const char* tabelle, const QVariant& schluessel, const char* ordnung) {
    return QStringLiteral("Select * from %1 where aktiv = 1 or lnummer = %2 order by %3")
        .arg(QString::fromUtf8(tabelle), QString::number(ganzzahl(schluessel)),
             QString::fromUtf8(ordnung));
}

} // namespace

Wiegungsanzeige wiegungLesen(const Datensatzgruppe& zeile) {
    Wiegungsanzeige w;
    Wiegungseingaben& e = w.eingaben;
    e.richtung =
        ganzzahl(wert(zeile, "Richtung")) == 1 ? QStringLiteral("rechts") : QStringLiteral("links");
    w.nummer = wert(zeile, "nummer").toString();
    w.datum = wert(zeile, "Datum").toString();
    w.zeit = wert(zeile, "zeit").toString();
    w.gesamtgewicht = betrag(wert(zeile, "Gesamtgewicht"), ganz);
    e.anmerkung = wert(zeile, "Anmerkung").toString();
    w.artikel = wert(zeile, "artikel");
    w.adresse = wert(zeile, "adresse");
    w.schlag = wert(zeile, "schlag");
    w.zuordnung = wert(zeile, "zuordnung");
    const char* fahrzeuge[] = {"Fahrzeug1", "Fahrzeug2", "Fahrzeug3"};
    const char* taren[] = {"fahrzeug1leergewicht", "fahrzeug2leergewicht", "fahrzeug3leergewicht"};
    for (int i = 0; i < 3; ++i) {
        w.fahrzeuge[i] = wert(zeile, fahrzeuge[i]);
        e.fahrzeuggewichte[i] = betrag(wert(zeile, taren[i]), ganz);
    }
    e.leergewichtverwenden = ganzzahl(wert(zeile, "leergewichtverwenden")) == 1;
    w.leergewichtsumme = leergewichtsumme(e.fahrzeuggewichte);
    e.ok = ganzzahl(wert(zeile, "Ok")) == 1;
    e.kalibrierung = wert(zeile, "FKalibrierung");
    e.messwerttm = wert(zeile, "MesswerteTM");
    e.messwert = betrag(wert(zeile, "FMesswert"), feuchteformat::messwert);
    e.temperatur = betrag(wert(zeile, "FTemperatur"), feuchteformat::temperatur);
    const QVariant tm = wert(zeile, "FTM");
    e.trockenmasse = betrag(tm, feuchteformat::prozent);
    w.trockenmasse = e.trockenmasse;
    if (!tm.isNull()) {
        const Currency trocken = CCur(tm);
        w.feuchtigkeit = trocken == Currency()
                             ? QStringLiteral("0")
                             : Format(Currency::ausGanzzahl(100) - trocken, feuchteformat::prozent);
    }
    return w;
}

QString leergewichtsumme(const std::array<QString, 3>& fahrzeuggewichte) {
    Currency summe;
    for (QString text : fahrzeuggewichte)
        summe += Currency::ausDouble(textinzahl(text));
    return Format(summe, ganz);
}

void pickeransichtenFuer(const Wiegungsanzeige& w, const Pickeransichten& p) {
    Datenbestand& d = datenbestand();
    const bool verknuepft = verknuepfung.datenbank != 0;
    abfragen(p.artikel, aktiveUnd("Artikel", w.artikel, verknuepft ? "kürzel" : "nummer"));
    abfragen(p.adresse, verknuepft ? aktiveUnd("Kunden", w.adresse, "kürzel")
                                   : aktiveUnd("Adressen", w.adresse, "nummer"));
    abfragen(p.schlag, aktiveUnd("Schläge", w.schlag, "nummer"));
    abfragen(p.zuordnung, aktiveUnd("Zuordnungen", w.zuordnung, "nummer"));
    for (int i = 0; i < 3; ++i)
        abfragen(p.fahrzeuge[i], aktiveUnd("Fahrzeuge", w.fahrzeuge[i], "nummer"));
    abfragen(d.datKalibrierung, QStringLiteral("Select * from Kalibrierung order by nummer"));
    abfragen(d.datMesswert, QStringLiteral("Select * from MesswerteTM order by Datum,Zeit"));
}
