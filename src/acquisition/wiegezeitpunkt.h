#pragma once

// A moment of the weighing on its two clocks: the weighing clock (with the weighing electronics
// the records' own time counter) and the program's own clock, with the electronics as it read the
// records. A wait has passed only once it has passed on both: a window held up leaves the
// program's clock ahead of the records, and a records' clock that ran ahead (a counter that
// jumped, a unit learned from late records) is held back by the program's.
struct Wiegezeitpunkt {
    double wiegezeit = 0; // seconds on the weighing clock; it never reads 0, which marks none
    double uhrzeit = 0;   // seconds on the program's clock
};
