#pragma once

#include "acquisition/farben.h"

#include <QByteArray>
#include <QString>

class SerielleSchnittstelle;

// The traffic light at the scale, of three kinds: 1 a controller that takes four-byte telegrams,
// 2 a relay box switched lamp by lamp with echoed bytes, 30 a digit in front of the extra
// display's frame.
namespace ampeltypen {
constexpr short keine = 0;
constexpr short telegramm = 1;
constexpr short relaisbox = 2;
constexpr short zusatzanzeige = 30;
} // namespace ampeltypen

// Kind 1: command, 1, lamp state, and the XOR of the three. The start telegram has command 1 and
// state 0; the lamp telegrams command 3 and state 0 off, 1 green, 2 red.
constexpr int ampelbefehlStart = 1;
constexpr int ampelbefehlLampen = 3;
QByteArray ampeltelegramm(int befehl, int zustand);
QByteArray ampelstarttelegramm();

// Kind 2: a relay command is a preselect byte and a confirm byte, each echoed by the box.
struct Relaisbefehl {
    char vorwahl;
    char bestaetigung;
    // The end of its error texts: the key of its name in the text table, and the German name.
    const char* schluessel;
    const char* bezeichnung;
};
inline constexpr Relaisbefehl rotein{20, 21, "rotEin", "Rot Ein"};
inline constexpr Relaisbefehl rotaus{22, 23, "rotAus", "Rot Aus"};
inline constexpr Relaisbefehl gruenein{24, 25, "gruenEin", "Grün Ein"};
inline constexpr Relaisbefehl gruenaus{26, 27, "gruenAus", "Grün Aus"};

// The most a wait of the relay box's presence test lasts: the start-up tries every port with it
// while the window waits, and the box's echo comes within milliseconds.
constexpr qint64 relaisfristMs = 100;

// The relay box's presence test: byte 0 sent and echoed. "Ok", an error text or an empty text.
// Its waits block: no message is processed until the box has answered or the wait has run out.
QString relaisboxPruefen(SerielleSchnittstelle& serampel);

enum class Ampelschaltung { aus, gruen, rot, beide };

// The fill colours of the main window's two mirror lamps.
struct Ampellampen {
    int rot = farbe::hellgrau;
    int gruen = farbe::hellgrau;
};

// Switches the traffic light of kind 1 or 30 and lights the mirror lamps as sent; the relay box
// of kind 2 switches on its own timer (Relaisbox). Kind 1 does nothing while its port is closed.
// Kind 30 sets the digit and sends it with the display's last text at once; port errors are
// ignored.
void ampelSchalten(Ampelschaltung schaltung, short ampeltyp, SerielleSchnittstelle& serampel,
                   SerielleSchnittstelle& seranzeige, QByteArray& ampelziffer,
                   const QByteArray& anzeigetext, Ampellampen& lampen);
