/*
 * Names sheet cells and writes their texts, with the length counted in UTF-16 units.
 */
#include "widgets/zellentext.h"

QString zellenname(lxw_row_t zeile, lxw_col_t spalte) {
    QString buchstaben;
    // The letters count from 1 to 26 without a zero, hence the minus one: column 27 gives rest 28,
    // first B, then 27 / 26 = 1, A: "AB".
    for (int rest = int(spalte) + 1; rest > 0; rest = (rest - 1) / 26)
        buchstaben.prepend(QChar(u'A' + (rest - 1) % 26));
    return buchstaben + QString::number(zeile + 1);
}

QString zellentextSchreiben(lxw_worksheet* blatt, lxw_row_t zeile, lxw_col_t spalte,
                            const QString& text, lxw_format* format) {
    QString inhalt = text;
    const bool gekuerzt = inhalt.size() > zellenlaenge;
    if (gekuerzt) {
        // A character outside the basic plane is never split in two.
        const int laenge =
            inhalt.at(zellenlaenge - 1).isHighSurrogate() ? zellenlaenge - 1 : zellenlaenge;
        inhalt.truncate(laenge);
    }
    worksheet_write_string(blatt, zeile, spalte, inhalt.toUtf8().constData(), format);
    return gekuerzt ? zellenname(zeile, spalte) : QString();
}
