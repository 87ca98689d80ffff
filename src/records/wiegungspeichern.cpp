/*
 * Writes the editor's values and the pickers' current rows into the current row of the weighings
 * list, as far as they differ from the weighing as loaded. speichernwiegungen builds a Speichern,
 * whose constructor collects the differences, and stops when etwasGeaendert finds none. Otherwise
 * edit, schreiben, folgewerteSetzen and update run in this order on the same row. An error cancels
 * the edit; a lock is then passed on to the caller, anything else is logged and shown.
 */
#include "records/wiegungspeichern.h"

#include "frame/datenbestand.h"
#include "frame/folgewerte.h"
#include "frame/hilfsfunktionen.h"
#include "frame/protokoll.h"
#include "frame/sprachwerte.h"
#include "frame/texte.h"
#include "frame/verknuepfung.h"
#include "platform/fehler.h"
#include "platform/rueckmeldung.h"
#include "platform/werte.h"
#include "platform/zeichenketten.h"
#include "records/eingabeabgleich.h"
#include "records/wiegungladen.h"

namespace {

// Runs one column's step: a Null on the way leaves the column as it was, any other error ends
// the save.
template <class Schritt> void spalte(Schritt&& s) {
    try {
        s();
    } catch (const Fehler& fehler) {
        if (fehler.art() != Fehlerart::leerwert) throw;
    }
}

// Taken by value, so that textinzahl works on a copy and the operator's text stays as typed.
double eingabezahl(QString text) {
    return textinzahl(text);
}

// Two Null keys are equal, and a Null differs from every value. Values are compared as numbers, so
// that the same key held in two numeric types is no change.
bool speicherschluesselGleich(const QVariant& a, const QVariant& b) {
    if (istNull(a) || istNull(b)) return istNull(a) == istNull(b);
    return CDbl(a) == CDbl(b);
}

// Serves one save and holds its arguments by reference or pointer, so they must outlive it. The
// typed differences are settled at construction, but the pickers' rows are read anew at each
// question: the views must not move between etwasGeaendert and schreiben.
class Speichern {
public:
    Speichern(const Wiegungseingaben& e, const Pickeransichten& picker, Datensatzgruppe& zeile,
              const Wiegungsanzeige* geladen)
        : m_e(e), m_picker(picker), m_zeile(zeile), m_verknuepft(verknuepfung.datenbank != 0),
          m_geladen(geladen) {
        if (!geladen) return;
        // The present state starts from the loaded weighing and the pickers and then takes the
        // typed entries, so that unterschiede compares two values of the same type.
        Wiegungsanzeige stand = pickerstand(*geladen, picker);
        stand.eingaben = e;
        m_unterschiede = unterschiede(*geladen, stand);
    }

    void schreiben();
    // Whether anything differs from the weighing as loaded.
    bool etwasGeaendert() const;

private:
    void setzen(const QString& name, const QVariant& wert) { m_zeile.setField(name, wert); }
    // Whether the value differs from the one loaded; without a loaded weighing everything does.
    bool anders(Eingabe eingabe) const { return !m_geladen || m_unterschiede.contains(eingabe); }
    // True when the picker stands on another row than the loaded one: with key 12 loaded, row 12
    // gives false and row 15 true. Without a current row it is false even when no weighing was
    // loaded, as there is nothing to copy.
    bool picker(Datenansicht* ansicht, const QVariant& geladen) const {
        const Datensatzgruppe& quelle = ansicht->recordset();
        return quelle.hatAktuelleZeile() &&
               (!m_geladen ||
                !speicherschluesselGleich(quelle.field(QStringLiteral("lnummer")), geladen));
    }
    bool leergewichtGeaendert() const {
        // The sum follows the tares; the editor shapes it anew as it loads.
        return anders(Eingabe::Tara1) || anders(Eingabe::Tara2) || anders(Eingabe::Tara3) ||
               anders(Eingabe::Leergewichtverwenden);
    }
    const QVariant& geladenerSchluessel(const QVariant Wiegungsanzeige::*feld) const {
        // Static because a reference is returned, which a local Null would not outlive. picker
        // does not look at it, since a missing loaded weighing decides there first.
        static const QVariant keiner;
        return m_geladen ? m_geladen->*feld : keiner;
    }
    const QVariant& geladenesFahrzeug(int platz) const {
        static const QVariant keiner;
        return m_geladen ? m_geladen->fahrzeuge[platz - 1] : keiner;
    }
    // Key, number and name of the current row of a picker's view, when it differs from the one
    // loaded. A picker that found no row for the weighing leaves its columns as they are.
    void stammdaten(const QString& schluessel, Datenansicht* ansicht, const QString& nummer,
                    const QString& nummerquelle, const QString& name, const QString& namequelle,
                    const QVariant& geladen) {
        const Datensatzgruppe& quelle = ansicht->recordset();
        if (!picker(ansicht, geladen)) return;
        // Three separate steps, so that a Null number or name leaves only its own column and the
        // key is still written.
        spalte([&] { setzen(schluessel, quelle.field(QStringLiteral("lnummer"))); });
        spalte([&] { setzen(nummer, quelle.field(nummerquelle)); });
        spalte([&] { setzen(name, quelle.field(namequelle)); });
    }
    // For tables whose columns follow one pattern: "schlag" fills schlag, schlagnummer and
    // schlagbezeichnung from lnummer, nummer and bezeichnung.
    void einfach(const QString& art, Datenansicht* ansicht, const QVariant& geladen) {
        stammdaten(art, ansicht, art + QStringLiteral("nummer"), QStringLiteral("nummer"),
                   art + QStringLiteral("bezeichnung"), QStringLiteral("bezeichnung"), geladen);
    }
    void adresse();
    void fahrzeug(int platz, Datenansicht* ansicht);

    const Wiegungseingaben& m_e;
    const Pickeransichten& m_picker;
    Datensatzgruppe& m_zeile;
    const bool m_verknuepft;
    const Wiegungsanzeige* m_geladen;
    QList<Eingabe> m_unterschiede;
};

// Has to ask about everything that schreiben writes on a condition: an entry missing here would be
// lost whenever it is the only change. The constant values for status, Aktiv and Ladung do not
// count as changes.
bool Speichern::etwasGeaendert() const {
    const Pickeransichten& p = m_picker;
    return anders(Eingabe::Richtung) || anders(Eingabe::Anmerkung) || anders(Eingabe::Ok) ||
           leergewichtGeaendert() || m_e.feuchteSchreiben ||
           picker(p.artikel, geladenerSchluessel(&Wiegungsanzeige::artikel)) ||
           picker(p.adresse, geladenerSchluessel(&Wiegungsanzeige::adresse)) ||
           picker(p.schlag, geladenerSchluessel(&Wiegungsanzeige::schlag)) ||
           picker(p.zuordnung, geladenerSchluessel(&Wiegungsanzeige::zuordnung)) ||
           picker(p.fahrzeuge[0], geladenesFahrzeug(1)) ||
           picker(p.fahrzeuge[1], geladenesFahrzeug(2)) ||
           picker(p.fahrzeuge[2], geladenesFahrzeug(3));
}

void Speichern::adresse() {
    Datenansicht* ansicht = m_picker.adresse;
    const QVariant& geladen = geladenerSchluessel(&Wiegungsanzeige::adresse);
    if (!m_verknuepft) {
        stammdaten(QStringLiteral("adresse"), ansicht, QStringLiteral("adressenummer"),
                   QStringLiteral("nummer"), QStringLiteral("adressebezeichnung"),
                   QStringLiteral("Name"), geladen);
        return;
    }
    if (!picker(ansicht, geladen)) return;
    const Datensatzgruppe& quelle = ansicht->recordset();
    spalte([&] { setzen(QStringLiteral("adresse"), quelle.field(QStringLiteral("lnummer"))); });
    spalte(
        [&] { setzen(QStringLiteral("adressenummer"), quelle.field(QStringLiteral("Kürzel"))); });
    spalte([&] {
        const QVariant name = quelle.field(QStringLiteral("Namenszeile"));
        // toString would make an empty text of a Null and wipe the stored name; the error goes to
        // spalte instead.
        if (name.isNull()) throw Fehler(fehlernummer::nullUnzulaessig);
        // Cut and trimmed as in the making of a new row, so that a customer's name is stored alike
        // on both ways.
        setzen(QStringLiteral("adressebezeichnung"), Trim(name.toString().left(30)));
    });
}

void Speichern::fahrzeug(int platz, Datenansicht* ansicht) {
    const QString n = QString::number(platz);
    stammdaten(QStringLiteral("Fahrzeug") + n, ansicht, QStringLiteral("fahrzeug%1nummer").arg(n),
               QStringLiteral("nummer"), QStringLiteral("fahrzeug%1bezeichnung").arg(n),
               QStringLiteral("bezeichnung"), geladenesFahrzeug(platz));
    // The tares and the tare-use flag are written as a group: when only the second tare is
    // changed, those of vehicles 1 and 3 are stored anew from their texts as well.
    if (leergewichtGeaendert())
        setzen(
            QStringLiteral("fahrzeug%1leergewicht").arg(n),
            QVariant::fromValue(Currency::ausDouble(eingabezahl(m_e.fahrzeuggewichte[platz - 1]))));
}

// Expects the row to be in edit mode and leaves the update to the caller. Errors other than a Null
// inside a spalte step end it midway, and the caller then drops the whole edit.
void Speichern::schreiben() {
    const Pickeransichten& p = m_picker;
    // Written with every save, whatever was changed. A row made for a weighing under way starts
    // with status 1, and this sets it to 0.
    setzen(QStringLiteral("status"), 0);
    setzen(QStringLiteral("Aktiv"), 1);
    if (anders(Eingabe::Richtung)) setzen(QStringLiteral("Richtung"), richtungswert(m_e.richtung));
    setzen(QStringLiteral("Ladung"), 0);
    einfach(QStringLiteral("schlag"), p.schlag, geladenerSchluessel(&Wiegungsanzeige::schlag));
    adresse();
    stammdaten(QStringLiteral("artikel"), p.artikel, QStringLiteral("artikelnummer"),
               m_verknuepft ? QStringLiteral("Kürzel") : QStringLiteral("nummer"),
               QStringLiteral("artikelbezeichnung"), QStringLiteral("bezeichnung"),
               geladenerSchluessel(&Wiegungsanzeige::artikel));
    const QVariant& zuordnung = geladenerSchluessel(&Wiegungsanzeige::zuordnung);
    // Linked, the assignment follows the vehicles.
    if (!m_verknuepft) einfach(QStringLiteral("zuordnung"), p.zuordnung, zuordnung);
    for (int platz = 1; platz <= 3; ++platz)
        fahrzeug(platz, p.fahrzeuge[platz - 1]);
    if (m_verknuepft) einfach(QStringLiteral("zuordnung"), p.zuordnung, zuordnung);
    if (anders(Eingabe::Anmerkung)) setzen(QStringLiteral("Anmerkung"), Trim(m_e.anmerkung));
    if (anders(Eingabe::Ok)) setzen(QStringLiteral("Ok"), m_e.ok ? 1 : 0);
    if (leergewichtGeaendert())
        setzen(QStringLiteral("leergewichtverwenden"), m_e.leergewichtverwenden ? 1 : 0);
    // The flag alone decides here: no comparison with the loaded values is made, and the moisture
    // columns are written together.
    if (m_e.feuchteSchreiben) {
        setzen(QStringLiteral("FTM"), eingabezahl(m_e.trockenmasse));
        setzen(QStringLiteral("FKalibrierung"), m_e.kalibrierung);
        setzen(QStringLiteral("FMesswert"), eingabezahl(m_e.messwert));
        setzen(QStringLiteral("FTemperatur"), eingabezahl(m_e.temperatur));
    }
    if (m_e.feuchteSchreiben) setzen(QStringLiteral("MesswerteTM"), m_e.messwerttm);
}

} // namespace

Pickeransichten geteiltePickeransichten() {
    const Datenbestand& d = datenbestand();
    // The order must follow the members of Pickeransichten. They are all views, so a swapped pair
    // would still compile and store one master table's rows under another's columns.
    return {d.datartikel,
            d.datadresse,
            d.datschlag,
            d.datzuordnung,
            {d.datfahrzeug1, d.datfahrzeug2, d.datfahrzeug3}};
}

int richtungswert(const QString& richtung) {
    // The counterpart of wiegungLesen, which shows 1 as "rechts" and anything else as "links". The
    // comparison is exact, and any other text gives 0.
    return richtung == QStringLiteral("rechts") ? 1 : 0;
}

// True also stands for "nothing to write": no row, saving barred by speichernsperre, or no change.
// False comes only after the operator has been told of an error, and a lock leaves as an
// exception.
bool speichernwiegungen(const Wiegungseingaben& eingaben, const Pickeransichten& picker,
                        const Wiegungsanzeige* geladen) {
    Datenbestand& d = datenbestand();
    Datensatzgruppe& zeile = d.datwiegungen->recordset();
    if (zeile.leer() || d.speichernsperre == 1) return true;
    Speichern speichern(eingaben, picker, zeile, geladen);
    // Nothing typed: the row stays as stored, its figures included, whatever they are; a row
    // change writes nothing the operator did not change.
    if (!speichern.etwasGeaendert()) return true;
    try {
        zeile.edit();
        speichern.schreiben();
        // A write brings tare total and net weights in line with the row, also where they were
        // out of line before it.
        folgewerteSetzen(zeile, d.datwiegungen->databaseName());
        zeile.update();
        return true;
    } catch (const Fehler& fehler) {
        // The error may come from edit itself, before the row is being edited, hence the question.
        // Cancelling comes before the rethrow, so that a caller who tries again does not find a
        // half-written edit.
        if (zeile.isEditing()) zeile.cancelUpdate();
        // The caller waits for the file, with the operator's values in hand.
        if (fehler.gesperrt()) throw;
        const QString text =
            fehlertextladen(QStringLiteral("haupt"), QStringLiteral("allgemein"),
                            QStringLiteral("17"), short(fehler.nummer()), fehler.beschreibung());
        protokollschreiben(text);
        rueckmeldung::frage(text, meldung::Critical, sprache.titelbedienungsfehler);
        return false;
    }
}
