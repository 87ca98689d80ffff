#pragma once

#include <QByteArray>
#include <QString>

// Commands to the weighbridge electronics: a text followed by a carriage return. The 16-character
// commands are two groups of eight hexadecimal digits.
namespace elektronikbefehle {
inline const QString statusZuruecksetzen = QStringLiteral("000003E800000000");
inline const QString kurz = QStringLiteral("Short"); // have it send Short records
inline const QString lang = QStringLiteral("Long");  // have it send Long records
// The second group is the filter code that the Long record reports for the setting.
inline const QString fuenfzigHertz = QStringLiteral("0000000100000060");
inline const QString sechzigHertz = QStringLiteral("0000000100000050");
// What the electronics answers to the reset and the record request.
inline const QByteArray kennung = QByteArrayLiteral("UW14");
} // namespace elektronikbefehle

QByteArray elektronikbefehl(const QString& text);

// Whether the text received from a port holds the electronics' answer.
bool elektronikGefunden(const QByteArray& empfangen);
