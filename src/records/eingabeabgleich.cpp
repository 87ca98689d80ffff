/*
 * Finds which inputs of the weighing editor differ between two states of a weighing, and from that
 * whether a write clashed with what the operator entered. unterschiede makes the comparison and
 * names the differing inputs; schreibabgleich runs it over the loaded, edited and stored states
 * and combines the three lists. pickerstand fills in the master row keys from the picker views,
 * since those are compared as keys.
 */
#include "records/eingabeabgleich.h"

#include "frame/hilfsfunktionen.h"
#include "platform/datenansicht.h"
#include "platform/werte.h"
#include "platform/zeichenketten.h"
#include "records/wiegungladen.h"

namespace {

double zahl(QString text) {
    return textinzahl(text);
}

// An empty key on either side counts as equal, so a picker without a row is not reported as a
// change.
bool gleicherSchluessel(const QVariant& a, const QVariant& b) {
    if (istNull(a) || istNull(b)) return true;
    return CDbl(a) == CDbl(b);
}

// Here an empty key against a set one is a difference, so emptiness is compared first;
// gleicherSchluessel alone would let it pass.
bool gleicheFeuchte(const Wiegungseingaben& a, const Wiegungseingaben& b) {
    return zahl(a.trockenmasse) == zahl(b.trockenmasse) && zahl(a.messwert) == zahl(b.messwert) &&
           zahl(a.temperatur) == zahl(b.temperatur) &&
           istNull(a.kalibrierung) == istNull(b.kalibrierung) &&
           gleicherSchluessel(a.kalibrierung, b.kalibrierung) &&
           istNull(a.messwerttm) == istNull(b.messwerttm) &&
           gleicherSchluessel(a.messwerttm, b.messwerttm);
}

} // namespace

QList<Eingabe> unterschiede(const Wiegungsanzeige& a, const Wiegungsanzeige& b) {
    const Wiegungseingaben& x = a.eingaben;
    const Wiegungseingaben& y = b.eingaben;
    QList<Eingabe> anders;
    const auto wenn = [&](bool verschieden, Eingabe eingabe) {
        if (verschieden) anders << eingabe;
    };
    wenn(richtungswert(x.richtung) != richtungswert(y.richtung), Eingabe::Richtung);
    // The index is added to the enumerator, i = 2 giving Tara3, so Tara1 to Tara3 must stay
    // consecutive in Eingabe, as must Fahrzeug1 to Fahrzeug3 below.
    for (int i = 0; i < 3; ++i)
        wenn(zahl(x.fahrzeuggewichte[i]) != zahl(y.fahrzeuggewichte[i]),
             Eingabe(int(Eingabe::Tara1) + i));
    wenn(x.leergewichtverwenden != y.leergewichtverwenden, Eingabe::Leergewichtverwenden);
    wenn(Trim(x.anmerkung) != Trim(y.anmerkung), Eingabe::Anmerkung);
    wenn(x.ok != y.ok, Eingabe::Ok);
    wenn(!gleicheFeuchte(x, y), Eingabe::Feuchte);
    // Same order as Artikel, Adresse, Schlag, Zuordnung in Eingabe; the loop derives the
    // enumerator from the position.
    const QVariant Wiegungsanzeige::*stamm[] = {&Wiegungsanzeige::artikel,
                                                &Wiegungsanzeige::adresse, &Wiegungsanzeige::schlag,
                                                &Wiegungsanzeige::zuordnung};
    for (int i = 0; i < 4; ++i)
        wenn(!gleicherSchluessel(a.*stamm[i], b.*stamm[i]), Eingabe(int(Eingabe::Artikel) + i));
    for (int i = 0; i < 3; ++i)
        wenn(!gleicherSchluessel(a.fahrzeuge[i], b.fahrzeuge[i]),
             Eingabe(int(Eingabe::Fahrzeug1) + i));
    return anders;
}

Schreibabgleich schreibabgleich(const Wiegungsanzeige& geladen, const Wiegungsanzeige& editor,
                                const Wiegungsanzeige& gespeichert) {
    Schreibabgleich abgleich{unterschiede(geladen, editor), false};
    const QList<Eingabe> geschrieben = unterschiede(geladen, gespeichert);
    const QList<Eingabe> andersAlsEditor = unterschiede(editor, gespeichert);
    // A conflict needs all three differences in the same input. With a tare loaded as 4000 and
    // typed as 4200, a stored 4300 conflicts; a stored 4200 agrees with the editor, and a stored
    // 4000 means the write left it alone.
    for (const Eingabe eingabe : abgleich.getippt)
        abgleich.widerspruch |= geschrieben.contains(eingabe) && andersAlsEditor.contains(eingabe);
    return abgleich;
}

Wiegungsanzeige pickerstand(Wiegungsanzeige w, const Pickeransichten& p) {
    const auto schluessel = [](Datenansicht* ansicht) {
        const Datensatzgruppe& zeile = ansicht->recordset();
        return zeile.hatAktuelleZeile() ? zeile.field(QStringLiteral("lnummer")) : QVariant();
    };
    w.artikel = schluessel(p.artikel);
    w.adresse = schluessel(p.adresse);
    w.schlag = schluessel(p.schlag);
    w.zuordnung = schluessel(p.zuordnung);
    for (int i = 0; i < 3; ++i)
        w.fahrzeuge[i] = schluessel(p.fahrzeuge[i]);
    return w;
}
