/*
 * Copies single columns of a row into typed variables. Each loading function hands its column and
 * a conversion to the template schritt, the one place where an empty value is told from a real
 * error. What schritt lets through is for the calling loader to catch, and fehlerMelden words it
 * for the user.
 */
#include "frame/ladeschritte.h"

#include "frame/fehlerursache.h"
#include "frame/texte.h"
#include "platform/anwendung.h"
#include "platform/datensatzgruppe.h"
#include "platform/fehler.h"
#include "platform/rueckmeldung.h"
#include "platform/werte.h"
#include "platform/zeichenketten.h"

namespace ladeschritt {

namespace {

constexpr int kopfzeilenbreite = 40;

template <class T, class Umwandlung>
void schritt(const Datensatzgruppe& zeile, const QString& spalte, T& ziel, Umwandlung umwandeln) {
    try {
        // The assignment comes last, so a read or conversion that throws leaves the old value in
        // place.
        ziel = umwandeln(zeile.field(spalte));
    } catch (const Fehler& fehler) {
        if (fehler.art() != Fehlerart::leerwert) throw;
    }
}

} // namespace

void laden(const Datensatzgruppe& zeile, const QString& spalte, short& ziel) {
    schritt(zeile, spalte, ziel, CInt);
}

void laden(const Datensatzgruppe& zeile, const QString& spalte, int& ziel) {
    schritt(zeile, spalte, ziel, CLng);
}

void laden(const Datensatzgruppe& zeile, const QString& spalte, Currency& ziel) {
    schritt(zeile, spalte, ziel, CCur);
}

void laden(const Datensatzgruppe& zeile, const QString& spalte, double& ziel) {
    schritt(zeile, spalte, ziel, CDbl);
}

void laden(const Datensatzgruppe& zeile, const QString& spalte, QString& ziel) {
    schritt(zeile, spalte, ziel, CStr);
}

void kopfzeileLaden(const Datensatzgruppe& zeile, const QString& spalte, QString& ziel) {
    // Filled before the step because a Null skips it; otherwise the line would keep its earlier
    // text.
    ziel = QString(kopfzeilenbreite, u' ');
    schritt(zeile, spalte, ziel, [](const QVariant& wert) {
        // Trimmed before the cut, so leading blanks use up none of the 40 places: "  Halle 2 "
        // becomes "Halle 2" and 33 blanks.
        return Trim(CStr(wert)).left(kopfzeilenbreite).leftJustified(kopfzeilenbreite, u' ');
    });
}

void fehlerMelden(const Fehler& fehler, const QString& programmteil) {
    rueckmeldung::frage(
        textladen(QStringLiteral("Module1"), QStringLiteral("Ladefehler"), QStringLiteral("1"),
                  QStringLiteral("Fehler %1 (%2) im Programmteil %3 von Modul Global"))
            .arg(QString::number(fehler.nummer()), fehlerursache(fehler), programmteil),
        meldung::OkOnly, anwendung::titel);
}

} // namespace ladeschritt
