#include "records/wiegungspeichern.h"

#include "frame/datenbestand.h"
#include "frame/globale.h"
#include "frame/hilfsfunktionen.h"
#include "frame/texte.h"
#include "platform/fehler.h"
#include "platform/meldungen.h"
#include "platform/werte.h"
#include "platform/zeichenketten.h"

namespace {

// Runs one column's step: a Null on the way leaves the column as it was, any other error ends
// the save.
template <class Schritt> void spalte(Schritt&& s) {
    try {
        s();
    } catch (const Fehler& fehler) {
        if (fehler.nummer() != fehlernummer::nullUnzulaessig) throw;
    }
}

double zahl(QString text) {
    return textinzahl(text);
}

class Speichern {
public:
    Speichern(const Wiegungseingaben& e, const Pickeransichten& picker, Datensatzgruppe& zeile)
        : m_e(e), m_picker(picker), m_zeile(zeile), m_verknuepft(verknuepfung.datenbank != 0) {}

    void schreiben();

private:
    void setzen(const QString& name, const QVariant& wert) { m_zeile.setField(name, wert); }
    // Key, number and name of the current row of a picker's view. A picker that found no row
    // for the weighing leaves its columns as they are.
    void stammdaten(const QString& schluessel, Datenansicht* ansicht, const QString& nummer,
                    const QString& nummerquelle, const QString& name, const QString& namequelle) {
        const Datensatzgruppe& quelle = ansicht->recordset();
        if (!quelle.hatAktuelleZeile()) return;
        spalte([&] { setzen(schluessel, quelle.field(QStringLiteral("lnummer"))); });
        spalte([&] { setzen(nummer, quelle.field(nummerquelle)); });
        spalte([&] { setzen(name, quelle.field(namequelle)); });
    }
    void einfach(const QString& art, Datenansicht* ansicht) {
        stammdaten(art, ansicht, art + QStringLiteral("nummer"), QStringLiteral("nummer"),
                   art + QStringLiteral("bezeichnung"), QStringLiteral("bezeichnung"));
    }
    void adresse();
    void fahrzeug(int platz, Datenansicht* ansicht);

    const Wiegungseingaben& m_e;
    const Pickeransichten& m_picker;
    Datensatzgruppe& m_zeile;
    const bool m_verknuepft;
};

void Speichern::adresse() {
    Datenansicht* ansicht = m_picker.adresse;
    if (!m_verknuepft) {
        stammdaten(QStringLiteral("adresse"), ansicht, QStringLiteral("adressenummer"),
                   QStringLiteral("nummer"), QStringLiteral("adressebezeichnung"),
                   QStringLiteral("Name"));
        return;
    }
    const Datensatzgruppe& quelle = ansicht->recordset();
    if (!quelle.hatAktuelleZeile()) return;
    spalte([&] { setzen(QStringLiteral("adresse"), quelle.field(QStringLiteral("lnummer"))); });
    spalte(
        [&] { setzen(QStringLiteral("adressenummer"), quelle.field(QStringLiteral("Kürzel"))); });
    spalte([&] {
        const QVariant name = quelle.field(QStringLiteral("Namenszeile"));
        if (name.isNull()) throw Fehler(fehlernummer::nullUnzulaessig);
        setzen(QStringLiteral("adressebezeichnung"), Trim(name.toString().left(30)));
    });
}

void Speichern::fahrzeug(int platz, Datenansicht* ansicht) {
    const QString n = QString::number(platz);
    stammdaten(QStringLiteral("Fahrzeug") + n, ansicht, QStringLiteral("fahrzeug%1nummer").arg(n),
               QStringLiteral("nummer"), QStringLiteral("fahrzeug%1bezeichnung").arg(n),
               QStringLiteral("bezeichnung"));
    setzen(QStringLiteral("fahrzeug%1leergewicht").arg(n),
           QVariant::fromValue(Currency::ausDouble(zahl(m_e.fahrzeuggewichte[platz - 1]))));
}

void Speichern::schreiben() {
    const Pickeransichten& p = m_picker;
    setzen(QStringLiteral("status"), 0);
    setzen(QStringLiteral("Aktiv"), 1);
    setzen(QStringLiteral("Richtung"), richtungswert(m_e.richtung));
    setzen(QStringLiteral("Ladung"), 0);
    einfach(QStringLiteral("schlag"), p.schlag);
    adresse();
    stammdaten(QStringLiteral("artikel"), p.artikel, QStringLiteral("artikelnummer"),
               m_verknuepft ? QStringLiteral("Kürzel") : QStringLiteral("nummer"),
               QStringLiteral("artikelbezeichnung"), QStringLiteral("bezeichnung"));
    // Linked, the assignment follows the vehicles.
    if (!m_verknuepft) einfach(QStringLiteral("zuordnung"), p.zuordnung);
    for (int platz = 1; platz <= 3; ++platz)
        fahrzeug(platz, p.fahrzeuge[platz - 1]);
    if (m_verknuepft) einfach(QStringLiteral("zuordnung"), p.zuordnung);
    setzen(QStringLiteral("leergewichtverwenden"), m_e.leergewichtverwenden ? 1 : 0);
    const Currency tara =
        m_e.leergewichtverwenden ? Currency::ausDouble(zahl(m_e.leergewichtsumme)) : Currency();
    setzen(QStringLiteral("leergewicht"), QVariant::fromValue(tara));
    setzen(QStringLiteral("Anmerkung"), Trim(m_e.anmerkung));
    setzen(QStringLiteral("Ok"), m_e.ok ? 1 : 0);
    spalte([&] {
        const Currency netto = tara == Currency()
                                   ? Currency()
                                   : CCur(m_zeile.field(QStringLiteral("Gesamtgewicht"))) - tara;
        setzen(QStringLiteral("Nettogewicht"), QVariant::fromValue(netto));
    });
    if (m_e.feuchteSchreiben) {
        setzen(QStringLiteral("FTM"), zahl(m_e.trockenmasse));
        setzen(QStringLiteral("FKalibrierung"), m_e.kalibrierung);
        setzen(QStringLiteral("FMesswert"), zahl(m_e.messwert));
        setzen(QStringLiteral("FTemperatur"), zahl(m_e.temperatur));
    }
    spalte([&] {
        const double nettotm = CDbl(m_zeile.field(QStringLiteral("Nettogewicht"))) *
                               CDbl(m_zeile.field(QStringLiteral("FTM"))) / 100;
        setzen(QStringLiteral("NettoTM"), QVariant::fromValue(Currency::ausDouble(nettotm)));
    });
    if (m_e.feuchteSchreiben) setzen(QStringLiteral("MesswerteTM"), m_e.messwerttm);
}

} // namespace

Pickeransichten geteiltePickeransichten() {
    const Datenbestand& d = datenbestand();
    return {d.datartikel,
            d.datadresse,
            d.datschlag,
            d.datzuordnung,
            {d.datfahrzeug1, d.datfahrzeug2, d.datfahrzeug3}};
}

int richtungswert(const QString& richtung) {
    return richtung == QStringLiteral("rechts") ? 1 : 0;
}

bool speichernwiegungen(const Wiegungseingaben& eingaben, const Pickeransichten& picker) {
    Datenbestand& d = datenbestand();
    Datensatzgruppe& zeile = d.datwiegungen->recordset();
    if (zeile.recordCount() == 0 || d.speichernsperre == 1) return true;
    try {
        zeile.edit();
        Speichern(eingaben, picker, zeile).schreiben();
        zeile.update();
        return true;
    } catch (const Fehler& fehler) {
        if (zeile.isEditing()) zeile.cancelUpdate();
        meldung::MsgBox(fehlertextladen(QStringLiteral("haupt"), QStringLiteral("allgemein"),
                                        QStringLiteral("17"), short(fehler.nummer()),
                                        fehler.beschreibung()),
                        meldung::Critical, sprache.titelbedienungsfehler);
        return false;
    }
}
