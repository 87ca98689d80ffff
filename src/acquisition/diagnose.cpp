// The diagnostics that the scale tick writes while the settings window is open.

#include "acquisition/elektronikdatensatz.h"
#include "acquisition/elektronikdiagnose.h"
#include "acquisition/elektronikempfang.h"
#include "acquisition/erfassung.h"
#include "acquisition/farben.h"
#include "acquisition/waagenlink.h"
#include "acquisition/waagenmittelung.h"
#include "frame/hilfsfunktionen.h"
#include "platform/fehler.h"
#include "platform/werte.h"

#include <numeric>

namespace {

// Takes the way through Currency for the rounding and returns a double again, so the settings
// window receives a number and applies its own format to it.
QVariant hundertstel(double wert) {
    Currency betrag = Currency::ausDouble(wert);
    return rundenhundertstel(betrag).alsDouble();
}

// Copies as many values as both sides have. Four corner values in a five-cell row leave index 4
// alone, so the caller has to set the total itself; the five-value rows of eckenzeilen bring
// theirs along.
template <class T, std::size_t N> void zeileSetzen(std::array<QVariant, N>& zeile, const T& werte) {
    for (std::size_t i = 0; i < werte.size() && i < N; ++i)
        zeile[i] = werte[i];
}

// The start value 0.0 makes the sum a double; an integer 0 would cut off the fraction after each
// addition.
double summe(const std::array<double, 4>& werte) {
    return std::accumulate(werte.begin(), werte.end(), 0.0);
}

} // namespace

// Fills the total column only. The tracking is added before the rounding, so the second cell can
// differ by a hundredth from the sum of the two rounded values.
void Erfassung::verstaerkerlesungZeigen(double gewichtOhneNachfuehrung) {
    diagnose.txtmx1[4] = hundertstel(gewichtOhneNachfuehrung);
    diagnose.txtmo1[4] = hundertstel(gewichtOhneNachfuehrung + waage.nullnachfuehrung);
}

// Each flag of the step opens its own cells; cells whose flag is not set keep what they showed
// before.
void Erfassung::verstaerkerdiagnose(const Mittelungsschritt& schritt) {
    diagnose.txtmb1[4] = hundertstel(waage.gewicht1);
    if (schritt.stufe2) diagnose.txtma1[4] = hundertstel(waage.gewicht2);
    if (schritt.belastet) diagnose.txtmk1farbe[4] = farbe::rot;
    // Stands after the loaded case on purpose: if a step sets both flags, the later assignment
    // wins and the cell turns green.
    if (schritt.nachgefuehrt) {
        diagnose.txtms1[4] = hundertstel(waage.nullmittel);
        diagnose.txtmk1[4] = hundertstel(waage.nullnachfuehrung);
        diagnose.txtmk1farbe[4] = farbe::gruen;
    }
}

// Belongs before the record enters the averaging, since the rows are worked out from the zero and
// the tracking that waage holds at that moment.
void Erfassung::eckendiagnose(const Elektronikdatensatz& satz, double kalfaktor) {
    diagnose.panmv = u' ' + waagenlink.telegrammart;
    const Eckenzeilen zeilen = eckenzeilen(satz, waage, kalfaktor);
    // The corners come straight from the record and stay whole numbers; only their mean is taken
    // from the computed rows.
    zeileSetzen(diagnose.txtmv1, satz.ecken);
    diagnose.txtmv1[4] = zeilen.originalmesswerte[4];
    zeileSetzen(diagnose.txtmw1, zeilen.abNullstellung);
    zeileSetzen(diagnose.txtmx1, zeilen.originalgewichte);
    zeileSetzen(diagnose.txtmo1, zeilen.stabilisiert);
}

// Stage values and the red colour follow their flags; everything after the early return is
// refreshed only when the step ends a tracking window. The text is the record itself, whose length
// tells a Long record from a Short one.
void Erfassung::elektronikdiagnose(const Mittelungsschritt& schritt, const QByteArray& text) {
    if (schritt.stufe1) {
        zeileSetzen(diagnose.txtmb1, waage.eckengewicht);
        diagnose.txtmb1[4] = waage.gewicht1;
    }
    if (schritt.stufe2) {
        zeileSetzen(diagnose.txtma1, waage.eckenmittel);
        diagnose.txtma1[4] = waage.gewicht2;
    }
    // Colours the four corners and leaves index 4 as it is.
    if (schritt.belastet) std::fill_n(diagnose.txtmk1farbe.begin(), 4, farbe::rot);
    if (!schritt.nachgefuehrt) return;

    zeileSetzen(diagnose.txtms1, waage.eckennullmittel);
    // The total is the sum of the four corner means, not a mean of its own.
    diagnose.txtms1[4] = summe(waage.eckennullmittel);
    Diagnosewerte& d = diagnose;
    if (text.size() == Elektronikdatensatz::langlaenge) {
        // A damaged group costs its display, never the record's weight: the groups keep the
        // values they showed.
        Elektronikdiagnose gruppen;
        // Decodes into a local object first, so an error in a late group cannot leave some rows
        // new and others old.
        try {
            gruppen = Elektronikdiagnose::lesen(text);
        } catch (const Fehler&) {
            return;
        }
        zeileSetzen(d.txtsp, gruppen.sp);
        zeileSetzen(d.txtsn, gruppen.sn);
        zeileSetzen(d.txtte, gruppen.te);
        zeileSetzen(d.txtse, gruppen.se);
        zeileSetzen(d.txtbu, gruppen.bu);
        zeileSetzen(d.txtno, gruppen.no);
        zeileSetzen(d.txtoh, gruppen.oh);
        d.txtso[0] = gruppen.paketfehler;
        d.txtso[1] = gruppen.updaterate;
        d.txtso[2] = gruppen.controllertemperatur;
    } else {
        // A Short record has no groups, so the values of an earlier Long record must not stay on
        // the page.
        for (auto* zeile : {&d.txtsp, &d.txtsn, &d.txtte, &d.txtse, &d.txtbu, &d.txtno, &d.txtoh})
            zeile->fill(QString());
        // Clears indexes 0 to 2 only: index 3 is the reading count, which does not come from the
        // record and is set below for both variants.
        std::fill_n(d.txtso.begin(), 3, QString());
    }
    d.txtso[3] = waagenlink.lesezaehler;
    // Runs after the red fill above, so corners that have just been tracked end up green.
    for (int i = 0; i < 4; ++i) {
        d.txtmk1[i] = hundertstel(waage.eckennachfuehrung[i]);
        d.txtmk1farbe[i] = farbe::gruen;
    }
}

void Erfassung::statusdiagnose(short l1status, short l2status) {
    diagnose.txtls1 = l1status;
    diagnose.txtls2 = l2status;
    diagnose.txttime = waage.telegrammzeit;
    const Zeitzaehler& zeit = elektronikempfang.zeit;
    // As long as the clock has not learned its unit, the null value leaves the field empty instead
    // of showing 0.
    diagnose.txtzeiteinheit = zeit.einheitMs() > 0 ? QVariant(zeit.einheitMs()) : QVariant();
    diagnose.txtzeitueberlaeufe = zeit.ueberlaeufe();
    // Latin-1 gives one character for each byte, so a garbled status group still appears byte by
    // byte.
    diagnose.txtfehlerstatus = QString::fromLatin1(waage.fehlerstatus);
}
