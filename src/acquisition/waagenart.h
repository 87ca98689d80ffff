#pragma once

#include "acquisition/kv7telegramm.h"

#include <QObject>
#include <QString>
#include <functional>
#include <optional>

class Geraetefund;
class SerielleSchnittstelle;

// What one tick reads of a port at most: twice what the line carries in a tick, more than a
// device sends meanwhile, so that a backlog drains, and yet a flood cannot hold the tick.
constexpr int lesezeitMs = 200;

// The ports a kind of scale may use and the port or channel in use; the acquisition owns them.
struct Waagenports {
    SerielleSchnittstelle& elektronik; // the weighbridge electronics
    SerielleSchnittstelle& anzeiger;   // the weight indicator
    Geraetefund& fund;
};

// One kind of scale: it opens, reads and parses its device and reports what it read by signal;
// the acquisition averages, shows and hands on. The rest of the program asks the kind chosen at
// the start what it can do instead of asking for its number; waagenarten.h makes the kinds.
class Waagenart : public QObject {
    Q_OBJECT
public:
    // Its number in the settings row.
    virtual short nummer() const = 0;

    // Whether the scale tick reads a device: every kind but none.
    virtual bool liest() const { return true; }
    // Whether the zero button is enabled in edit mode; empty: it is left as it is.
    virtual std::optional<bool> nullknopf() const { return std::nullopt; }
    // Whether the curve diagram can show the corners' and sides' traces.
    virtual bool eckenUndSeiten() const { return false; }
    // Whether the settings window's diagnostics ask the device for its long records.
    virtual bool diagnosetelegramme() const { return false; }
    // The serial port the scale is read on; null for one read on no serial port.
    virtual SerielleSchnittstelle* port() const { return nullptr; }
    // Whether the port search finds it: the search opens its port and the opening's drain
    // empties it; a fresh tick's readings are its zero.
    virtual bool gesucht() const { return false; }
    // Whether a weighing's times are the device's own (its records' counter).
    virtual bool geraetezeit() const { return false; }

    enum class Oeffnung {
        zu,     // nothing opened
        offen,  // the device answers: the tick reads it
        suchen, // the weighbridge electronics are looked for on the serial ports
    };
    // Runs each statement of the opening under the start's message for the scale.
    using Geraeteschritt = std::function<void(const std::function<void()>&)>;
    virtual Oeffnung oeffnen(const Geraeteschritt&) { return Oeffnung::zu; }
    // Reads what the device delivered since the last tick while weiterlesen() holds.
    virtual void lesen(const std::function<bool()>& weiterlesen) { Q_UNUSED(weiterlesen); }
    virtual void schliessen() {}
    // The link fell silent for the watchdog's while: a device that came back on its port as a
    // new one (an adapter plugged in again, a device started anew) is read only through the port
    // opened anew, each statement run by the given step. Nothing for a kind whose link the search
    // or the driver brings back.
    virtual void wiederOeffnen(const Geraeteschritt& anweisung) { Q_UNUSED(anweisung); }
    // Zeroes the scale (the zero button, the start's letter t, the settings window): the
    // device's answer, empty for a device that gives none.
    virtual std::optional<bool> nullstellen() { return std::nullopt; }
    // After a weighing (dynamisch: of the dynamic mode, whose scale is empty after it) with the
    // weight that closed it.
    virtual void nachDerWiegungNullstellen(bool dynamisch, double messwert) {
        Q_UNUSED(dynamisch);
        Q_UNUSED(messwert);
    }

signals:
    // A reading of the amplifier with its status byte, and the end of the tick's readings.
    void messwertGelesen(double messwert, unsigned char status);
    void messwerteGelesen();
    // A frame of the weight indicator, valid or not.
    void telegrammGelesen(const Kv7Telegramm& telegramm);
    // Bytes of the weighbridge electronics; rueckstand: more were left waiting on the port.
    void eingangGelesen(const QByteArray& eingang, bool rueckstand);
};
