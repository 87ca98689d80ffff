#pragma once

#include "evaluation/achsurteil.h"

#include <QColor>
#include <QString>

struct Anzeigelage;

// The operating modes: none chosen yet, edit mode and the three ways of weighing.
enum class Betriebsart { keine, bearbeiten, dynamisch, statisch, manuell };

// Whether the mode is one of the three ways of weighing.
constexpr bool istWiegemodus(Betriebsart art) {
    return art == Betriebsart::dynamisch || art == Betriebsart::statisch ||
           art == Betriebsart::manuell;
}

// What the scale link and the weighing sequences show, and the little they ask of the window
// that shows them. The main window implements it; tests record it.
class Wiegeanzeige {
public:
    // The live weight field: its text, the raw weight kept with it and its background.
    virtual void gewichtsfeldSetzen(const QString& text) = 0;
    virtual QString gewichtsfeld() const = 0;
    virtual void rohgewichtSetzen(const QString& wert) = 0;
    virtual QString rohgewicht() const = 0;
    virtual void gewichtsfeldFaerben(const QColor& farbe) = 0;
    // The two light-barrier panels (1 and 2) and the mirror lamps of the traffic light.
    virtual void lichtschrankeFaerben(int nummer, const QColor& farbe) = 0;
    virtual QColor lichtschrankenfarbe(int nummer) const = 0;
    virtual void ampellampenFaerben(const QColor& rot, const QColor& gruen) = 0;
    virtual QColor ampellampe(bool rot) const = 0;

    // The information panel and the unit beside the weight ("kg", "Nr").
    virtual void infoSetzen(const QString& text) = 0;
    virtual void einheitSetzen(const QString& text) = 0;
    // The four mode buttons, Stop and the entry and exit buttons of the manual weighing.
    virtual void modusknoepfeFreigeben(bool frei) = 0;
    virtual void stopFreigeben(bool frei) = 0;
    virtual void manuellknoepfeFreigeben(bool frei) = 0;
    // Switches to the mode as the operator's click on its button does.
    virtual void betriebsartWaehlen(Betriebsart art) = 0;
    // The list and the watchdog are held while the window rebuilds the list.
    virtual bool listeGesperrt() const = 0;
    // The weighings list, sorted by number, stands on the weighing just closed, unless its
    // filter leaves it out. A list already in that order takes the row in by its key.
    virtual void wiegungZeigen(qint32 lnummer) = 0;

    // The curve diagram of the axle just judged, and whether it shows the corner or side traces
    // (whose points need the corner weights).
    virtual void achsdiagrammZeigen(const Achsurteil& urteil) = 0;
    virtual bool spurenGezeigt() const = 0;

    // The camera: opened into the window at the start; a picture of the weighing now; the
    // timer of continuous pictures on (every so many ms) or off.
    virtual void kameraOeffnen() = 0;
    virtual void bildAufnehmen() = 0;
    virtual void bilderFortlaufend(bool ein, int abstandMs) = 0;
    // The window comes to the front for the live picture; whether it was minimised before.
    virtual bool fensterNachVorn() = 0;
    virtual void fensterMinimieren() = 0;

    // The measuring protocol of the weighing just closed, printed without a dialog; it consumes
    // the quality remarks. The close-out goes on whatever becomes of it, so the implementation
    // keeps its failures to itself.
    virtual void protokollDrucken(qint32 lnummer, QString& protokolltext) = 0;

    // The radio feedback for the extra display: whether it runs, the transmitter and the number
    // being typed. Without a radio receiver there is nothing to add.
    virtual void funklageEintragen(Anzeigelage& /*lage*/) const {}

protected:
    ~Wiegeanzeige() = default;
};
