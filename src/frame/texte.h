#pragma once

#include <QString>
#include <QVariant>
#include <optional>

// UI texts by key (form, control, property) in the current language, from texte.mdb.

// The first row of the key in texte.mdb. Either text is Null when the row holds none; no row, no
// value. Keys are compared without blanks at either end.
struct Textzeile {
    QVariant sprache; // the column of sprachnummer
    QVariant deutsch;
};
std::optional<Textzeile> textzeile(const QString& form, const QString& control,
                                   const QString& property);

// The text of the key: the language column, German when that is Null, "" without a row.
QString textladen(const QString& form, const QString& control, const QString& property);
// The text of the key, or `sonst` (German) when there is none or the text table cannot be read:
// for texts shown before the table is known, or by parts that run without it.
QString textladen(const QString& form, const QString& control, const QString& property,
                  const QString& sonst);
// The text, two line feeds, the error number and the trimmed description.
QString fehlertextladen(const QString& form, const QString& control, const QString& property,
                        short nummer, const QString& beschreibung);
// The language number SPRACHE.DAT in the program folder names: the first digit of its first field,
// 0 when that is none or the file cannot be read; none when there is no such file or it is empty.
std::optional<short> gespeicherteSprache();
// Before the start's first box: the program folder and the language of SPRACHE.DAT (German when
// none is stored) for the texts of the splash and the start's boxes, and Qt's texts of their
// buttons in that language.
void startspracheLaden();
// Writes sprachnummer to SPRACHE.DAT in the program folder ("4" CR LF).
void sprachespeichern();
// The code of the language of sprachnummer ("de" for 1 up to "lt" for 9), "de" out of range.
QString sprachkuerzel(int sprachnummer);
// Builds the five shared message titles from the application title and the UI texts.
void sprachvariablen();
