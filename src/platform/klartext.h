#pragma once

#include <QByteArray>
#include <QString>

// The text as plain ASCII for a text printer that knows no code page beyond it ("PlainTextASCII"):
// German umlauts and ß as the language writes them without (ä → ae, ß → ss), a letter with a mark
// as its base letter (č → c, ő → o, ą → a), the letters without a decomposition by their nearest
// (Ł → L, ı → i, Ø → O, æ → ae), dashes and quotes as their ASCII forms, "…" as "...", and any
// other character as "?". Line breaks and tabs stay.
QByteArray alsKlartext(const QString& text);
