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

    std::array<qint32, 4> ecken{}; // raw readings of the four load-cell channels
    qint32 zeit = 0;               // the electronics' time counter, as sent
    QByteArray status;             // the 8-character status group

    // The light-barrier digit and the light-barrier error digit of the status group.
    char lichtschrankenziffer() const { return status.at(1); }
    char fehlerziffer() const { return status.at(3); }

    // Decodes the first 78 characters of a record; a field that is not hexadecimal raises
    // error 13.
    static Elektronikdatensatz lesen(QByteArrayView satz);
};

// The byte written as two hexadecimal digits at the 1-based position; error 13 when they are not.
int elektronikbyte(QByteArrayView satz, int position);

// The receive buffer of the electronics' port, as each scale tick works on it.
namespace elektronikpuffer {

// Appends what arrived and drops everything before the first line feed, when that is not the
// first character.
void anfuegen(QByteArray& puffer, const QByteArray& eingang);

// The record length this tick takes: Long records when "Long" was requested and one is
// complete, else Short records when "Short" was requested and one is complete, else 0.
int satzlaenge(const QByteArray& puffer, const QString& telegrammart);

// Hands each record at the front of the buffer to the handler and then removes it, while the
// buffer begins with a line feed and holds a whole record. A handler that throws leaves its
// record in the buffer. Returns the number of records handled.
int saetzeEntnehmen(QByteArray& puffer, int satzlaenge,
                    const std::function<void(const QByteArray& satz)>& handler);

} // namespace elektronikpuffer
