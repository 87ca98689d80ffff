#pragma once

#include "frame/einstellungsregeln.h"

#include <QList>
#include <QString>
#include <optional>

// The checks of the settings window's number and text fields when they are left, apart from the
// window, and the order in which Enter moves through its controls.
namespace feldpruefung {

using einstellungsregeln::Lesart;

// A number field: its column's accepted values (the settings row's own table, which every load
// of the row checks too) and how the window shows, orders and refuses it.
struct Zahlregel : einstellungsregeln::Regel {
    QString format;
    int seite = 0;   // the page of the field
    QString weiter;  // where Enter moves; empty for the chosen radio-mode option
    QString meldung; // the control key of the field's message
};

struct Textregel {
    QString feld;
    int laenge = 0;       // at most that many characters; 0 for no limit
    bool pflicht = false; // must not be blank
    int seite = 0;
    QString weiter;
    bool zweiteZeile = true; // the message has a second text
};

const QList<Zahlregel>& zahlregeln();
const QList<Textregel>& textregeln();
const Zahlregel* zahlregel(const QString& feld);
const Textregel* textregel(const QString& feld);

Zahlart zahlart(const Zahlregel& regel);
// The number of the text; none when the number rule refuses it.
std::optional<double> lesen(const Zahlregel& regel, const QString& text);
// Whether the text reads as a number that lies in the field's accepted range.
bool zahlGueltig(const Zahlregel& regel, const QString& text);
// Whether a text field's text passes its check.
bool textGueltig(const Textregel& regel, const QString& text);

// An Enter successor of a combo, check box or option button: the control and the condition under
// which another one is taken.
enum class Bedingung {
    Immer,
    Freigegeben,         // `weiter` while it is enabled, else `sonst`
    FreigegebenSichtbar, // `weiter` while it is enabled and visible, else `sonst`
    GewaehlteOption,     // the first of `optionen` that is on; none: the focus stays
    Bleibt,              // Enter is dropped and the focus stays
};
struct Enterziel {
    QString control;
    QString weiter;
    Bedingung bedingung = Bedingung::Immer;
    QString sonst{};
    QList<QString> optionen{};
};
const QList<Enterziel>& enterziele();
const Enterziel* enterziel(const QString& control);

} // namespace feldpruefung
