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
// textladen, read once per text table and language: for texts that a window shows again at each
// row change, where a look into the table each time would be most of the change's work.
const QString& textGemerkt(const QString& form, const QString& control, const QString& property);
// The text of the key, or `sonst` (German) when there is none or the text table cannot be read:
// for texts shown before the table is known, or by parts that run without it.
QString textladen(const QString& form, const QString& control, const QString& property,
                  const QString& sonst);
// The text, two line feeds, the error number and the cause the description gives, in the user's
// language (fehlerursache).
QString fehlertextladen(const QString& form, const QString& control, const QString& property,
                        short nummer, const QString& beschreibung);
// What SPRACHE.DAT in the program folder holds: none when there is no such file or it is empty;
// else its first field (without quotes and blanks) and the language number it names, 0 when it
// names none of the nine or the file cannot be read (`lesbar` false).
struct Sprachdatei {
    short nummer = 0;
    QString feld;
    bool lesbar = true;
};
std::optional<Sprachdatei> gespeicherteSprache();
// A SPRACHE.DAT that names none of the nine languages, or cannot be read: a box and the event
// log name the file and what it holds, and that the program goes on in German.
void keineSpracheMelden(const Sprachdatei& gespeichert);
// Before the start's first box: the program folder and the language of SPRACHE.DAT (German when
// none is stored) for the texts of the splash and the start's boxes, and Qt's texts of their
// buttons in that language.
void startspracheLaden();
// Before the start's first text: the text table texte.mdb of the program folder, judged whole.
// One that is missing, empty, damaged or without its table ends the program with a box that
// names the file and the cause in the language of the last run, from texts of its own: the
// table cannot give them.
void texttabellePruefen();
// Writes sprachnummer to SPRACHE.DAT in the program folder ("4" CR LF). Where it cannot, a box
// names the file (a write-protected file) or the folder, and the program ends.
void sprachespeichern();
// The code of the language of sprachnummer ("de" for 1 up to "lt" for 9), "de" out of range.
QString sprachkuerzel(int sprachnummer);
// Builds the five shared message titles from the application title and the UI texts.
void sprachvariablen();
