#pragma once

// Keys of the built-in rows that stand for "none", read at start: the calibration curve with
// Aktiv -1 and the moisture reading with Datum "0" and Messwert 0
struct Eingebautezeilen {
    int kalibrierungaktiv = 0;
    int messwerttmleer = 0;
};
extern Eingebautezeilen eingebautezeilen;
