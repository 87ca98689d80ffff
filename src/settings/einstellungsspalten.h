#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

// The settings row and the settings window's controls, column by column, apart from the window:
// how each column reaches its control when the row is loaded, how the control's content goes
// back into the column when it is saved, which settings take effect only after a new start, and
// which the linked business program's scale settings mirror.

// The values that the settings of a new start had when the window opened.
struct Altwerte {
    short altwaage = 0;
    short altanzeige = 0;
    short altkamera = 0;
    short altampel = 0;
    short altfunk = 0;
    short altfeuchtemessg = 0;
    short altsprache = 0;
    short altportwaage = 0;
    short altportanzeige = 0;
    short altbaudanzeige = 0; // the row of the rate in the list, not the rate
    short altintervall = 0;
    short altfcomport = 0;
    short altfunkcomport = 0;
};

namespace einstellungsspalten {

enum class Art {
    Text,           // trimmed text; a Null column leaves the field empty
    TextBehalten,   // trimmed text; a Null column leaves the field's text as it was
    Position,       // the row of a choice list
    Box,            // a check box, 0 or 1
    Zeilentext,     // the row of a list whose text equals the stored one; saved as shown
    Zahl,           // a number field shown in its pattern, saved with two decimals
    Zahl8,          // the same with eight decimals
    Wert,           // a number field's value, unformatted
    Drucker,        // a printer list by the trimmed name; saved padded to 100 characters
    Baud,           // the rate list by number; saved as the number of its row
    Option,         // option buttons for the values in `werte`; none on: the column stays
    Standardwahl,   // 0: the standard option (control), any other value: the individual one
    Portlisten,     // no column: each text-printer port list follows its box
    Vorlagenlisten, // no column: both template lists enabled
    Sprache,        // the language list from the shared language number
    Faktor,         // no column: the amplifier's own factor in its panel
    Datenbank,      // the storage mode with the linked database's path
    Kalibrierung,   // the calibration curve through its lookup combo
};

struct Spalte {
    QString spalte;
    QString control; // the control, or the first option button
    Art art = Art::Text;
    QString muster;                 // pattern of a number field
    short Altwerte::*alt = nullptr; // the value at opening, for the restart notice
    bool spiegeln = false;          // written into the linked database's scale settings too
    QStringList optionen;           // the option buttons, in the order of `werte`
    QList<int> werte;
};

// The columns in the order in which the window applies them when it loads (the order matters:
// each control's click handling runs as it receives its value); saving walks the same table.
// The printers load from the shared printer names.
const QList<Spalte>& tabelle();
// The column of a control, null when the table has none.
const Spalte* spalteVon(const QString& control);

// "1.500", "2,50", "1,00000000": a stored number in its field's pattern; Null gives none.
QString zahlAnzeigen(const QVariant& wert, const QString& muster);
// A printer name as stored: trimmed, padded with blanks or cut to exactly 100 characters.
QString druckername(const QString& name);
// The rate that a row of the rate list stands for.
double baud(const QString& zeile);
// The row of the rate list whose text equals the stored rate as a number; -1 when none does.
int baudzeile(const QStringList& zeilen, const QVariant& gespeichert);
// The row whose trimmed text equals the trimmed name; 0 (the "-" row) when none does.
int druckerzeile(const QStringList& zeilen, const QString& name);
// The value of the first option that is on; none when none is.
std::optional<int> optionswert(const Spalte& spalte, const QList<bool>& an);

} // namespace einstellungsspalten
