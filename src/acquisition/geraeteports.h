#pragma once

class Geraetefund;
class Waagenart;

// The program's devices on serial ports.
enum class Portgeraet { waage, ampel, zusatzanzeige, funk, feuchtemessung };

// Whether the settings give the serial port to another of the program's devices than the one
// that searches: a port search passes over it, since the device there would take the probe for
// telegrams of its own. The scale (the kind the devices started with) counts with its port once
// it is read on a serial port (weight indicator or weighbridge electronics), whether it has
// answered yet or not; the traffic light with kind 1 or 2 (kind 30 is a digit on the extra
// display's port). The scale and the traffic light count with the ports in use.
bool portEinesAnderenGeraets(Portgeraet suchendes, short port, const Waagenart& waage,
                             const Geraetefund& fund);
