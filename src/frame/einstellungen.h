#pragma once

#include <QString>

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
// match the devices, each as soon as its column is read. A Null column leaves its variable as it
// was; any other error is reported and ends the load, the variables after it keeping their
// values.
void einstellungenladen(Einstellungsanzeige& anzeige);
