#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// The extra display beside the scale, of four kinds: 1 takes "=" and eight characters in reverse
// order; 2 six characters and CR LF; 3 and 4 the same behind the traffic light's digit.
namespace anzeigetypen {
constexpr short keine = 0;
constexpr short achtstellig = 1;
constexpr short sechsstellig = 2;
constexpr short mitAmpel = 3;
constexpr short achtstelligMitAmpel = 4;
} // namespace anzeigetypen

// "=" followed by the eight characters of the text, the last one first.
QByteArray anzeigetelegramm(const QByteArray& text);
// The traffic light's digit (may be empty), the text, CR, LF.
QByteArray fernanzeigetelegramm(const QByteArray& ziffer, const QByteArray& text);

// The weight field's text as the eight characters of kind 1 and as the six of the other kinds;
// +-10 kg show as 0.
QByteArray gewichtstextAcht(const QString& gewichtsfeld);
QByteArray gewichtstextSechs(const QString& gewichtsfeld);

// What the display tick looks at on the main window.
struct Anzeigelage {
    bool wiegemodus = false;         // a weighing mode is on (otherwise edit mode)
    bool funksignalisierung = false; // the radio feedback time is running
    short funkbetrieb = 0;
    short funkmodus = 0;
    short funkangemeldet = 0;
    short alarml1 = 0;
    short alarml2 = 0;
    short wartemeldung = 0; // an open weighing waits for its next axle
    bool ohneWaage = false; // no valid reading for the watchdog's interval: no weight to show
    qint32 funksender = 0;
    short funktaste = 0;
    short funkeingabemodus = 0;
    QString gewichtsfeld; // the text of the weight field
};

// The frame of one display tick, or nothing to send. What is sent is first kept in anzeigetext:
// the whole frame for kind 1, the text without digit and line end for the other kinds.
std::optional<QByteArray> anzeigerahmen(short anzeigetyp, const Anzeigelage& lage,
                                        const QByteArray& ampelziffer, QByteArray& anzeigetext);
