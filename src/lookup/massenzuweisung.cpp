/*
 * Writes the same column values into several weighings at once. massenzuweisungAusfuehren()
 * collects the keys with zielmenge(), asks the operator, has the assignment built and passes both
 * to zuweisen(), which writes them in one transaction. The assignment builders only turn a master
 * row or a state into column names and values and touch no weighing. Keys, not row positions, link
 * the steps, so the rows are read afresh before they are written.
 */
#include "lookup/massenzuweisung.h"

#include "frame/fehlerursache.h"
#include "frame/folgewerte.h"
#include "frame/sprachwerte.h"
#include "frame/texte.h"
#include "platform/datenbank.h"
#include "platform/datensatzgruppe.h"
#include "platform/fehler.h"
#include "platform/rueckmeldung.h"
#include "platform/werte.h"
#include "platform/zeichenketten.h"

#include <QHash>
#include <QStringList>
#include <optional>

namespace {

// Vehicles leave the switch by break and get their stem from the last return, which also gives
// every path a value.
QString spaltenstamm(Stammart art) {
    switch (art) {
    case Stammart::Adresse:
        return QStringLiteral("adresse");
    case Stammart::Artikel:
        return QStringLiteral("artikel");
    case Stammart::Schlag:
        return QStringLiteral("schlag");
    case Stammart::Zuordnung:
        return QStringLiteral("zuordnung");
    case Stammart::Fahrzeug:
        break;
    }
    return QStringLiteral("fahrzeug");
}

} // namespace

QList<int> zielmenge(const Datensatzgruppe& liste, const QList<int>& markiert) {
    if (!liste.hatAktuelleZeile() || liste.aufGeloeschterZeile()) return {};
    const int inhand = CLng(liste.field(QStringLiteral("lnummer")));
    QList<int> ziele{inhand};
    // The marks are visited on a copy, so the list stays on the operator's current row.
    Datensatzgruppe kopie = liste;
    for (const int lesezeichen : markiert) {
        // A marked weighing deleted meanwhile, here or by another program, is passed over.
        if (kopie.zeileGeloescht(lesezeichen)) continue;
        kopie.setBookmark(lesezeichen);
        if (kopie.aufGeloeschterZeile()) continue;
        const int schluessel = CLng(kopie.field(QStringLiteral("lnummer")));
        // With 7 as the current row and 9, 7 and 12 marked, the result is 7, 9, 12.
        if (!ziele.contains(schluessel)) ziele.append(schluessel);
    }
    return ziele;
}

Zuweisung stammzuweisung(const Stammglied& glied, const Datensatzgruppe& zeile, int slot) {
    // Slot 0 adds no digit: an address fills adresse, adressenummer and adressebezeichnung, while
    // a vehicle in slot 2 fills fahrzeug2, fahrzeug2nummer and fahrzeug2bezeichnung.
    const QString stamm = spaltenstamm(glied.art) + (slot > 0 ? QString::number(slot) : QString());
    QVariant name = zeile.field(glied.namensspalte);
    if (glied.kuerzel && glied.art == Stammart::Adresse)
        name = istNull(name) ? QString() : Trim((CStr(name) + QString(30, u' ')).left(30));
    return {{{stamm, zeile.field(QStringLiteral("lnummer"))},
             {stamm + QStringLiteral("nummer"), zeile.field(glied.nummernspalte)},
             {stamm + QStringLiteral("bezeichnung"), name}}};
}

Zuweisung fahrzeugzuweisung(const Datensatzgruppe& zeile, int slot, const QVariant& leergewicht) {
    Zuweisung z = stammzuweisung(picker(Stammart::Fahrzeug, false), zeile, slot);
    // The tare column carries the slot even when it is 0, unlike the columns above, so this needs
    // a slot from 1 up.
    z.spalten.append({QStringLiteral("fahrzeug%1leergewicht").arg(slot), leergewicht});
    return z;
}

Zuweisung leergewichtzuweisung(int zustand) {
    return {{{QStringLiteral("leergewichtverwenden"), zustand}}};
}

int zuweisen(const QString& datei, const QList<int>& schluessel, const Zuweisung& zuweisung) {
    // The weighings are read a block at a time and written in the order of the keys.
    constexpr int block = 500;
    db::Transaktion transaktion(datei);
    int geschrieben = 0;
    try {
        // 1200 keys make blocks of 500, 500 and 200; mid() cuts the last one short. An empty list
        // of keys runs no query and commits nothing written.
        for (qsizetype anfang = 0; anfang < schluessel.size(); anfang += block) {
            const QList<int> teil = schluessel.mid(anfang, block);
            QStringList liste;
            for (const int lnummer : teil)
                liste << QString::number(lnummer);
            Datensatzgruppe zeilen(datei,
                                   QStringLiteral("Select * from Wiegungen where lnummer in (%1)")
                                       .arg(liste.join(u',')));
            // The query names no order, so each key is mapped to its bookmark and the loop below
            // follows the keys. After a failure the rows written are therefore the ones before the
            // failing key.
            QHash<int, int> lesezeichen;
            if (zeilen.recordCount() > 0)
                for (zeilen.moveFirst(); !zeilen.eof(); zeilen.moveNext())
                    lesezeichen.insert(CLng(zeilen.field(QStringLiteral("lnummer"))),
                                       zeilen.bookmark());
            for (const int lnummer : teil) {
                const auto zeile = lesezeichen.constFind(lnummer);
                if (zeile == lesezeichen.cend()) continue;
                zeilen.setBookmark(*zeile);
                zeilen.edit();
                for (const auto& [spalte, wert] : zuweisung.spalten)
                    zeilen.setField(spalte, wert);
                // Needs the new columns in place and must come before update(), so that the
                // derived values are stored with them in the same write.
                folgewerteSetzen(zeilen, datei);
                zeilen.update();
                ++geschrieben;
            }
        }
    } catch (const Fehler& fehler) {
        // Another program's lock leaves every key to be written again, none written twice.
        if (!fehler.gesperrt()) transaktion.commit();
        // Raised again in either case, so the caller learns of the failure but not how many rows
        // were written before it.
        throw;
    }
    transaktion.commit();
    return geschrieben;
}

bool massenzuweisungAusfuehren(const Datensatzgruppe& liste, const QList<int>& markiert,
                               const QString& datei, const Massenauftrag& auftrag,
                               const Massensperre& beiSperre) {
    const QList<int> ziele = zielmenge(liste, markiert);
    // A single weighing is no mass assignment: false tells the caller that nothing was asked or
    // written, as it does after a failed check or an answer other than Yes.
    if (ziele.size() < 2) return false;
    if (auftrag.pruefen && !auftrag.pruefen()) return false;
    const QString form = QStringLiteral("haupt");
    const QString steuerelement = QStringLiteral("mehrfachspeichern");
    const QString frage = textladen(form, steuerelement, auftrag.frage + u'1') + u' ' +
                          QString::number(ziele.size()) + u' ' +
                          textladen(form, steuerelement, auftrag.frage + u'2');
    if (rueckmeldung::frage(frage, meldung::YesNo | meldung::Question | meldung::DefaultButton2,
                            sprache.titelsicherheitsabfrage) != meldung::Yes)
        return false;
    // Still empty when building the assignment itself fails. A lock met at that point has no
    // columns to hand to beiSperre and is shown like any other error.
    std::optional<Zuweisung> zuweisung;
    try {
        // Ends with the try block, before the handler below runs, so the error message does not
        // appear under the hourglass.
        const rueckmeldung::Warten warten;
        zuweisung = auftrag.zuweisung();
        zuweisen(datei, ziele, *zuweisung);
    } catch (const Fehler& fehler) {
        if (fehler.gesperrt() && zuweisung && beiSperre)
            beiSperre(ziele, *zuweisung);
        else
            rueckmeldung::frage(fehlerursache(fehler), meldung::OkOnly | meldung::Critical,
                                sprache.titelbedienungsfehler);
    }
    // Also reached after an error, because the rows before the failing one may be committed.
    return true;
}
