/*
 * Splits a two-byte radio read into transmitter number and key code, and translates the code
 * through a single table. The key functions share one lookup and differ only in the column they
 * return, so a changed row affects them together. Nothing here keeps state.
 */
#include "radio/funktelegramm.h"

#include <QStringList>
#include <array>

namespace funktelegramm {

namespace {

using Art = Tastatureingabe::Art;

struct Codezeile {
    short zwoelf;
    short zwei;
    short unregistriert;
    Tastatureingabe eingabe;
};

// One row per code 0x0 to 0xF.
constexpr std::array<Codezeile, 16> codetabelle{{
    {0, 0, 0, {Art::Ziffer, 0}},   // 0
    {10, 0, 10, {Art::Abbrechen}}, // 1
    {0, 0, 0, {Art::Loeschen}},    // 2
    {3, 0, 3, {Art::Ziffer, 3}},   // 3
    {0, 0, 0, {Art::Loeschen}},    // 4
    {11, 0, 11, {Art::Ziffer, 0}}, // 5
    {12, 0, 12, {Art::Beenden}},   // 6
    {2, 0, 2, {Art::Ziffer, 2}},   // 7
    {1, 0, 1, {Art::Ziffer, 1}},   // 8
    {9, 0, 9, {Art::Ziffer, 9}},   // 9
    {5, 0, 5, {Art::Ziffer, 5}},   // A
    {7, 2, 2, {Art::Ziffer, 7}},   // B
    {6, 0, 6, {Art::Ziffer, 6}},   // C
    {8, 1, 1, {Art::Ziffer, 8}},   // D
    {4, 0, 4, {Art::Ziffer, 4}},   // E
    {0, 0, 0, {Art::Loeschen}},    // F
}};

// Reads the code as a hexadecimal digit and uses it as the row: B gives row 11, which is key 7 on
// twelve keys and 2 on two. A character that is no such digit falls to row 0.
const Codezeile& zeile(QChar code) {
    bool ok = false;
    const int wert = QString(code).toInt(&ok, 16);
    return codetabelle[ok ? wert & 0xF : 0];
}

} // namespace

std::optional<Funktelegramm> lesen(const QByteArray& bytes) {
    if (bytes.size() != 2) return std::nullopt;
    // The mask leaves 0 to 15 and so exactly one digit: 0x3B gives B.
    const auto code = QString::number(quint8(bytes[1]) & 0xF, 16).toUpper();
    return Funktelegramm{quint8(bytes[0]), code[0]};
}

QString alsHex(const QByteArray& bytes) {
    QStringList teile;
    for (const char b : bytes)
        teile << QString::number(quint8(b), 16).toUpper();
    return teile.join(u' ');
}

short tasteZwoelf(QChar code) {
    return zeile(code).zwoelf;
}

short tasteZwei(QChar code) {
    return zeile(code).zwei;
}

short tasteUnregistriert(QChar code) {
    return zeile(code).unregistriert;
}

Tastatureingabe tastatureingabe(QChar code) {
    return zeile(code).eingabe;
}

} // namespace funktelegramm
