#pragma once

#include <QByteArray>
#include <QChar>
#include <QString>
#include <optional>

// The radio receiver's telegram: two bytes without framing or checksum. The first is the
// transmitter number, the low four bits of the second the key code, handled as one upper-case
// hexadecimal digit.
struct Funktelegramm {
    qint32 sender = 0;
    QChar code;
};

namespace funktelegramm {

// A read is a telegram only when it holds exactly two bytes.
std::optional<Funktelegramm> lesen(const QByteArray& bytes);

// The bytes as the radio test lists them: upper-case hexadecimal without leading zeros, one
// blank between them (0x0C 0x3B gives "C 3B").
QString alsHex(const QByteArray& bytes);

// The key number (1 to 12, 0 for none) of a code on a twelve-key transmitter, on a two-key
// transmitter, and for a number without an active record (which reads "B" and "D" as two-key).
short tasteZwoelf(QChar code);
short tasteZwei(QChar code);
short tasteUnregistriert(QChar code);

// What a code does while a number is typed on the twelve-key pad.
struct Tastatureingabe {
    enum class Art { Ziffer, Loeschen, Beenden, Abbrechen };
    Art art = Art::Loeschen;
    short ziffer = 0;
};
Tastatureingabe tastatureingabe(QChar code);

} // namespace funktelegramm
