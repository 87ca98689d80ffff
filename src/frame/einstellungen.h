#pragma once

// Copies the settings row of kelon.mdb into the shared variables, sets the main window's caption
// with the program version and shows or hides its light-barrier panels and traffic-light lamps
// to match the devices. A Null column leaves its variable as it was; any other error is
// reported and ends the load, the variables after it keeping their values.
void einstellungenladen();
