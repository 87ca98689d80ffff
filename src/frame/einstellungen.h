#pragma once

#include <QString>
#include <QStringList>

// What the main window shows of the settings while they load: its caption with the program
// version, the light-barrier panels and the traffic-light lamps.
class Einstellungsanzeige {
public:
    virtual void titelZeigen(const QString& titel) = 0;
    virtual void lichtschrankenZeigen(bool sichtbar) = 0;
    virtual void ampellampenZeigen(bool sichtbar) = 0;

protected:
    ~Einstellungsanzeige() = default;
};

// Copies the settings row of kelon.mdb into the shared variables, has the caption with the
// program version shown and the light-barrier panels and traffic-light lamps shown or hidden to
// match the devices, each as soon as its column is read. A column with a rule in the settings
// row's table (frame/einstellungsregeln.h) is checked by it first, as its field in the settings
// window is: a value outside the rule, text or Null keeps the variable as it was. A Null column
// without a rule leaves its variable as it was too. A column that fails its rule or cannot be
// read is a fault, and so is a table without a row; the load goes on with the other columns, and
// one message and a log line each name the faults. The command line's letter o leaves the scale,
// the extra display, the radio, the traffic light and the camera off for the run, the row as it
// is.
void einstellungenladen(Einstellungsanzeige& anzeige);

// What the last load found wrong with the settings row, one text per column ("Wartezeit nach
// letzter Achse (Sekunden) [Fahrzeugende]: -5, erlaubt 5 bis 100"), or that it has no row. The
// scale weighs only while this is empty.
const QStringList& einstellungsmaengel();
// " Keine Wiegung, ungültige Einstellungen: ..." with the faults, for the weighing's info line.
QString einstellungsmaengelZeile();
