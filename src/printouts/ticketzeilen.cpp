/*
 * Turns the chosen weighings into the rows of AusWiegungen that the report templates read, and
 * adds up the net weight on the way. EinzelheitenWiegeschein takes three steps in a fixed order:
 * it checks the count and the tare setting, orders the keys, then stores the lines. The storing
 * relies on the ordering, because it books the first half of the list as adding and the second
 * half as subtracting. Results and refusals come back in one Ticketzeilen, where fehlerstatus 1
 * marks a refusal or a failure.
 */
#include "printouts/ticketzeilen.h"

#include "frame/datenbestand.h"
#include "frame/fehlerursache.h"
#include "frame/sprachwerte.h"
#include "frame/texte.h"
#include "platform/datenbank.h"
#include "platform/datensatzgruppe.h"
#include "printouts/nullschritt.h"
#include "widgets/meldungen.h"

#include <QGuiApplication>
#include <cmath>

namespace {

Datensatzgruppe wiegung(qint32 lnummer) {
    return Datensatzgruppe(wiegungsdatenbank(),
                           QStringLiteral("select * from wiegungen where lnummer = ") +
                               QString::number(lnummer));
}

// A null setting equals neither 0 nor 1, so false for one value does not mean the other one is
// set.
bool leergewichtGleich(const Datensatzgruppe& w, int wert) {
    const QVariant v = w.field(QStringLiteral("leergewichtverwenden"));
    return !v.isNull() && v.toInt() == wert;
}

// A whole number: halves go to the even neighbour.
qint32 ganz(const QVariant& wert) {
    // In the default rounding mode 2.5 becomes 2 and 3.5 becomes 4.
    return qint32(std::nearbyint(wert.toDouble()));
}

// The text of form "haupt", with the cause of a failure after it.
void melden(const char* control, const char* schluessel, int symbol, const QString& ursache = {}) {
    // A wait cursor set earlier would otherwise stay over the message box.
    QGuiApplication::restoreOverrideCursor();
    const QString text = textladen(QStringLiteral("haupt"), QString::fromLatin1(control),
                                   QString::fromLatin1(schluessel));
    meldung::MsgBox(ursache.isEmpty() ? text : text + QStringLiteral("\n\n") + ursache, symbol,
                    sprache.titelbedienungsfehler);
}

// The keys of the chosen weighings of one direction, lightest first.
QList<qint32> richtungspaar(const QList<qint32>& auswahl, int richtung) {
    QStringList schluessel;
    for (qint32 k : auswahl)
        schluessel << QString::number(k);
    Datensatzgruppe zeilen(wiegungsdatenbank(),
                           QStringLiteral("select * from wiegungen where lnummer in (") +
                               schluessel.join(u',') + QStringLiteral(") and richtung = ") +
                               QString::number(richtung) +
                               QStringLiteral(" order by Gesamtgewicht"));
    QList<qint32> paar;
    for (; !zeilen.eof(); zeilen.moveNext())
        paar << zeilen.field(QStringLiteral("lnummer")).toInt();
    return paar;
}

void zeileSchreiben(short status, const QString& bezeichnung, qint32 nummer, const QString& datum,
                    const QString& zeit, qint32 gewicht, qint32 fahrzeug) {
    db::ausfuehren(wiegungsdatenbank(),
                   QStringLiteral("insert into AusWiegungen (Status, Bezeichnung, Nummer, Datum, "
                                  "Zeit, Gesamtgewicht, Kennzeichen, NrFahrzeug) values (?, ?, ?, "
                                  "?, ?, ?, '', ?)"),
                   {status, bezeichnung, nummer, datum, zeit, gewicht, fahrzeug});
}

} // namespace

short KontrolleAusWiegungen(const QList<qint32>& auswahl) {
    const qsizetype anzahl = auswahl.size();
    // A single weighing needs its vehicles' tares as the deduction, so the setting 0 is refused
    // here.
    if (anzahl == 1) return leergewichtGleich(wiegung(auswahl[0]), 0) ? 1 : 0;
    if (anzahl != 2 && anzahl != 4) return 3;
    // Two or four weighings are set off against each other; one that brings its own tares is
    // enough to refuse the whole choice.
    for (qint32 k : auswahl)
        if (leergewichtGleich(wiegung(k), 1)) return 2;
    return 0;
}

bool ReihenfolgeAusWiegungen(QList<qint32>& auswahl) {
    if (auswahl.size() == 2) {
        const qint32 g = ganz(wiegung(auswahl[0]).field(QStringLiteral("Gesamtgewicht")));
        const double zweite = wiegung(auswahl[1]).field(QStringLiteral("Gesamtgewicht")).toDouble();
        // Weights of 12,000 and 18,500 change places, so that the heavier one adds; equal weights
        // are swapped too.
        if (g > 0 && !(g > zweite)) auswahl.swapItemsAt(0, 1);
        return true;
    }
    if (auswahl.size() != 4) return true;
    const QList<qint32> alle = auswahl;
    const Datensatzgruppe leichteste(
        wiegungsdatenbank(),
        QStringLiteral("select * from wiegungen where lnummer in (%1,%2,%3,%4) "
                       "order by Gesamtgewicht")
            .arg(alle[0])
            .arg(alle[1])
            .arg(alle[2])
            .arg(alle[3]));
    if (leichteste.recordCount() == 0) return true;
    // The first row is the lightest of the four, and its direction decides which pair is
    // subtracted.
    const int d = leichteste.field(QStringLiteral("Richtung")).toInt();
    const QList<qint32> abzug = richtungspaar(alle, d);
    const QList<qint32> zugabe = richtungspaar(alle, d == 0 ? 1 : 0);
    // Three weighings one way and one the other give 3 and 1 and are refused. A key chosen twice
    // also ends here, since the query returns its row only once.
    if (abzug.size() != 2 || zugabe.size() != 2) {
        melden("AusWiegungen", "falscherichtung", meldung::Information);
        return false;
    }
    // The adding pair has to come first. With 30,000 and 31,000 one way and 12,000 and 13,000 the
    // other, the order becomes 30,000, 31,000, 12,000, 13,000 and the net weight 61,000 - 25,000 =
    // 36,000.
    auswahl = zugabe + abzug;
    return true;
}

void SpeichernAusWiegung(const QList<qint32>& auswahl, Ticketzeilen& ticket) {
    // The sums start at 0 here and grow with each line. A failure halfway leaves them partly added
    // up, so a caller has to look at fehlerstatus before using them.
    ticket.auswertungTM = 0;
    ticket.auswertungNettoGewicht = 0;
    const qsizetype anzahl = auswahl.size();
    try {
        // All lines or none: a failure halfway leaves no ticket of mixed weighings.
        db::Transaktion zeilen(wiegungsdatenbank());
        // The old lines are deleted inside the transaction, so they go only together with the
        // commit of the new ones.
        db::ausfuehren(wiegungsdatenbank(), QStringLiteral("delete from AusWiegungen"));
        for (qsizetype i = 0; i < anzahl; ++i) {
            Datensatzgruppe w = wiegung(auswahl[i]);
            w.moveFirst(); // 3021 when the weighing is gone
            if (i == 0) {
                ticket.berichtschlag = w.field(QStringLiteral("schlag")).toDouble();
                ticket.berichtadresse = w.field(QStringLiteral("adresse")).toDouble();
            }
            // Writes one line and books its weight: status 0 adds, any other status subtracts. The
            // insert comes first, so a line that fails to be written does not count.
            const auto zeile = [&](short status, const QString& bezeichnung, qint32 nummer,
                                   const QString& datum, const QString& zeit, qint32 gewicht,
                                   qint32 fahrzeug) {
                zeileSchreiben(status, bezeichnung, nummer, datum, zeit, gewicht, fahrzeug);
                if (status == 0) {
                    ticket.auswertungNettoGewicht += gewicht;
                    // Each adding line overwrites the value, so with four weighings the dry matter
                    // of the second one stands in the end.
                    ticket.auswertungTM = w.field(QStringLiteral("FTM")).toDouble();
                } else {
                    ticket.auswertungNettoGewicht -= gewicht;
                }
            };
            // The fields are read before zeile is entered; a read that throws therefore leaves
            // neither a line nor a share in the net weight.
            const auto wiegungszeile = [&](short status) {
                nullschritt([&] {
                    zeile(status, {}, feldwert(w, QStringLiteral("nummer")).toInt(),
                          feldwert(w, QStringLiteral("Datum")).toString(),
                          feldwert(w, QStringLiteral("zeit")).toString(),
                          ganz(feldwert(w, QStringLiteral("Gesamtgewicht"))), 0);
                });
            };
            // A full weight of 28,000 with vehicles of 7,500 and 4,000 gives three lines and a net
            // weight of 16,500.
            if (leergewichtGleich(w, 1)) {
                wiegungszeile(0);
                for (int n = 1; n <= 3; ++n) {
                    const QString slot = QStringLiteral("fahrzeug%1").arg(n);
                    // A slot without a vehicle number, null included, gets no line.
                    if (w.field(slot + QStringLiteral("nummer")).toInt() <= 0) continue;
                    nullschritt([&] {
                        zeile(1, w.field(slot + QStringLiteral("bezeichnung")).toString(), 0,
                              QStringLiteral("0"), QStringLiteral("0"),
                              ganz(feldwert(w, slot + QStringLiteral("leergewicht"))),
                              w.field(slot + QStringLiteral("nummer")).toInt());
                    });
                }
            } else if (leergewichtGleich(w, 0) && (anzahl == 2 || anzahl == 4)) {
                // Of two weighings the first adds and the second subtracts; of four, 0 and 1 add,
                // 2 and 3 subtract.
                wiegungszeile(i < anzahl / 2 ? 0 : 1);
            }
        }
        zeilen.commit();
    } catch (const Fehler& fehler) {
        // Another program's lock is for the caller, which waits for the file.
        if (fehler.gesperrt()) throw;
        // The transaction object has already been destroyed when this handler runs, so the message
        // box does not keep it open while the operator reads.
        ticket.fehlerstatus = 1;
        melden("AusWiegungen", "speichern", meldung::Critical, fehlerursache(fehler));
    }
}

// The list is taken by value: the ordering works on this copy and leaves the caller's selection as
// it was.
Ticketzeilen EinzelheitenWiegeschein(QList<qint32> auswahl) {
    Ticketzeilen ticket;
    if (auswahl.isEmpty()) {
        ticket.fehlerstatus = 1;
        return ticket;
    }
    // Indexed by the result of KontrolleAusWiegungen; a new code there needs an entry here. Index
    // 0 is not read.
    const char* fehler[] = {nullptr, "AusWiegungFehler1", "AusWiegungFehler2", "AusWiegungFehler3"};
    if (const short r = KontrolleAusWiegungen(auswahl); r != 0) {
        melden("Allgemein", fehler[r], meldung::Critical);
        ticket.fehlerstatus = 1;
        return ticket;
    }
    if (!ReihenfolgeAusWiegungen(auswahl)) {
        ticket.fehlerstatus = 1;
        return ticket;
    }
    SpeichernAusWiegung(auswahl, ticket);
    // Read after the ordering, so for two weighings it is the one placed first, not the one chosen
    // first.
    ticket.wiegung = auswahl.first();
    return ticket;
}
