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

// A list that would read the rows it holds again keeps them: the calibrations and meter readings,
// and a master row shown for weighing after weighing, are not read anew for each one.
void abfragen(Datenansicht* ansicht, const QString& abfrage) {
    ansicht->setRecordSource(abfrage);
    ansicht->auffrischen();
}

// Whether the rows the view holds, as its query gives them now, show the master row of that key
// as active.
bool alsAktivGehalten(Datenansicht* ansicht, const QString& tabelle, int lnummer) {
    if (lnummer == 0 || !ansicht->aktuell()) return false;
    const Datensatzgruppe& zeilen = ansicht->recordset();
    const int nummernspalte = zeilen.spaltenindex(QStringLiteral("lnummer"));
    const int aktivspalte = zeilen.spaltenindex(QStringLiteral("aktiv"));
    if (nummernspalte < 0 || aktivspalte < 0 ||
        zeilen.tabelle().compare(tabelle, Qt::CaseInsensitive) != 0)
        return false;
    const int anzahl = zeilen.recordCount();
    for (int stelle = 0; stelle < anzahl; ++stelle)
        if (zeilen.schluessel(stelle) == lnummer)
            return ganzzahl(zeilen.wertAn(stelle, nummernspalte)) == lnummer &&
                   ganzzahl(zeilen.wertAn(stelle, aktivspalte)) == 1;
    return false;
}

// The active rows of a master table and the weighing's own row. Where that row is among the
// active ones, the active rows alone are the same list: a weighing after weighing whose rows are
// active keeps the lists, and they are read anew only once a row of their table is written.
void stammAbfragen(Datenansicht* ansicht, const char* tabelle, const QVariant& schluessel,
                   const char* ordnung) {
    const QString name = QString::fromUtf8(tabelle);
    const int lnummer = ganzzahl(schluessel);
    const QString bedingung = alsAktivGehalten(ansicht, name, lnummer)
                                  ? QStringLiteral("aktiv = 1")
                                  : QStringLiteral("aktiv = 1 or lnummer = %1").arg(lnummer);
    abfragen(ansicht, QStringLiteral("Select * from %1 where %2 order by %3")
                          .arg(name, bedingung, QString::fromUtf8(ordnung)));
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
    stammAbfragen(p.artikel, "Artikel", w.artikel, verknuepft ? "kürzel" : "nummer");
    if (verknuepft)
        stammAbfragen(p.adresse, "Kunden", w.adresse, "kürzel");
    else
        stammAbfragen(p.adresse, "Adressen", w.adresse, "nummer");
    stammAbfragen(p.schlag, "Schläge", w.schlag, "nummer");
    stammAbfragen(p.zuordnung, "Zuordnungen", w.zuordnung, "nummer");
    for (int i = 0; i < 3; ++i)
        stammAbfragen(p.fahrzeuge[i], "Fahrzeuge", w.fahrzeuge[i], "nummer");
    abfragen(d.datKalibrierung, QStringLiteral("Select * from Kalibrierung order by nummer"));
    abfragen(d.datMesswert, QStringLiteral("Select * from MesswerteTM order by Datum,Zeit"));
}
