#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <array>
#include <functional>

// A record of the weighbridge electronics, led by a line feed: "Short" records of 79 characters,
// "Long" records of 368 with diagnostic groups behind the same first 78 characters. Numbers are
// bytes written as two hexadecimal digits, least significant byte first.
struct Elektronikdatensatz {
    static constexpr int kurzlaenge = 79;
    static constexpr int langlaenge = 368;
    // The top of a channel's three-byte range: the electronics send it for a load cell driven
    // beyond its range, so it is an overload and never a weight.
    static constexpr qint32 eckenhoechstwert = 0xFFFFFF;

    std::array<qint32, 4> ecken{}; // raw readings of the four load-cell channels
    qint32 zeit = 0;               // the electronics' time counter, as sent
    QByteArray status;             // the 8-character status group

    // The light-barrier digit and the light-barrier error digit of the status group.
    char lichtschrankenziffer() const { return status.at(1); }
    char fehlerziffer() const { return status.at(3); }

    // A channel stands at the top of its range.
    bool ueberlast() const;

    // Decodes the first 78 characters of a record; a field that is not hexadecimal raises
    // error 13.
    static Elektronikdatensatz lesen(QByteArrayView satz);

    // Whether a record arrived whole: exactly the length, a line feed first and nowhere else,
    // every character of the channels and the time counter hexadecimal. A lost or added
    // character on the line fails one of these, and so does a garbled weight. The status group
    // is text: a light-barrier digit that is no digit reads as both barriers free, an error digit
    // outside its set as no error.
    static bool unversehrt(QByteArrayView satz, int laenge);
};

// The byte written as two hexadecimal digits at the 1-based position; error 13 when they are not.
int elektronikbyte(QByteArrayView satz, int position);

// The receive buffer of the electronics' port, as each scale tick works on it.
namespace elektronikpuffer {

// Appends what arrived and drops everything before the first line feed: that is no part of a
// record. Without a line feed nothing is kept, so that line noise cannot fill the buffer.
void anfuegen(QByteArray& puffer, const QByteArray& eingang);

// The record length of the requested variant: 368 for "Long", 79 for "Short", else 0 (nothing
// is taken). The texts are compared exactly.
int satzlaenge(const QString& telegrammart);

struct Entnahme {
    int genommen = 0;  // whole records handed to the handler
    int verworfen = 0; // damaged records dropped
};

// Takes the records from the front of the buffer while it begins with a line feed. A record runs
// from its line feed to the next one, so a line feed inside a record starts the next. A whole
// record of the length goes to the handler and is removed after it; a damaged one is dropped and
// counted, and the reading goes on with the next. The last record waits while it is shorter than
// the length and no line feed follows it. A handler that throws leaves its record in the buffer.
// While weiter says no, the records stay in the buffer for a later reading.
Entnahme saetzeEntnehmen(QByteArray& puffer, int satzlaenge,
                         const std::function<void(const QByteArray& satz)>& handler,
                         const std::function<bool()>& weiter = {});

} // namespace elektronikpuffer
