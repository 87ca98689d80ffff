#pragma once

#include "acquisition/elektronikdatensatz.h"

#include <QByteArray>
#include <array>

// Settings copies that the averaging of the scale readings reads.
struct Waageneinstellungen {
    double kalfaktor = 1000;          // calibration factor of every scale kind
    short mitteln = 1;                // readings per stage-1 value (1 or less: every reading)
    short mittelna = 1;               // stage-1 values per stage-2 value
    short lichtschranken = 0;         // 1 = light barriers fitted
    short lichtschrankentauschen = 0; // not 0 = the two barriers are exchanged
    short schwellenwert = 0;          // start threshold in kg
};

// The averaging state of the scale, kept from reading to reading and from tick to tick. The
// amplifier and the weighbridge electronics share the stage counters and weights.
struct Waagenzustand {
    short anzahl1 = 0;     // readings in the stage-1 sum
    double gewicht1 = 0;   // stage-1 sum, then the stage-1 mean handed to the weighing
    short anzahl2 = 0;     // stage-1 values in the stage-2 sum
    double summe2 = 0;     // stage-2 sum of the amplifier
    double gewicht2 = 0;   // the latest stage-2 mean, the weight shown in edit mode
    double nullmittel = 0; // the amplifier's latest zero-tracking mean
    double gewichtaktuell = 0;

    // Light-barrier alarm: values counted while a barrier stays interrupted on a scale that is
    // not loaded, and the alarm flags that the extra display shows.
    short unterbrechungl1 = 0;
    short unterbrechungl2 = 0;
    short alarml1 = 0;
    short alarml2 = 0;

    // Zero tracking of the amplifier; mittelanzahl also counts the corners' tracking window.
    double mittelsumme = 0;
    short mittelanzahl = 0;
    double nullnachfuehrung = 0;

    // The four load-cell corners of the weighbridge electronics.
    std::array<qint32, 4> eckenroh{};
    std::array<double, 4> eckennull{};
    std::array<double, 4> eckennachfuehrung{};
    std::array<double, 4> eckengewicht{};
    std::array<double, 4> eckensumme{};
    std::array<double, 4> eckenmittel{};
    std::array<double, 4> eckennullsumme{};
    std::array<double, 4> eckennullmittel{};
    qint32 telegrammzeit = 0;
    QByteArray fehlerstatus;
    // A record of the stage-1 value under way had a channel at the top of its range: the weight
    // handed over is then no true weight. Set until the stage-1 value is handed over.
    bool ueberlast = false;
};

// What one reading completed.
struct Mittelungsschritt {
    bool stufe1 = false;       // a stage-1 value is in gewicht1: hand it to the weighing
    bool stufe2 = false;       // a stage-2 value is in gewicht2
    bool belastet = false;     // the load emptied the zero-tracking window
    bool nachgefuehrt = false; // a zero-tracking window ended and moved the zero
};

// An amplifier reading in kg, without the zero-tracking offset.
double verstaerkerUmrechnen(double messwert, double verstaerkerfaktor, double kalfaktor);

// One amplifier reading through the two averaging stages and the zero tracking.
Mittelungsschritt messungAufnehmen(Waagenzustand& z, double messwert, double verstaerkerfaktor,
                                   const Waageneinstellungen& e);

// A corner's weight in kg from its raw channel reading, without the corner's zero tracking.
double eckeUmrechnen(const Waagenzustand& z, int ecke, qint32 roh, double kalfaktor);

// One record of the weighbridge electronics through the two averaging stages and the corners'
// zero tracking; a completed stage-1 value also takes over the time counter and status.
Mittelungsschritt satzAufnehmen(Waagenzustand& z, const Elektronikdatensatz& satz,
                                const Waageneinstellungen& e);

// After the hand-off of a stage-1 value: the stage-1 sums start again.
void stufe1Abschliessen(Waagenzustand& z);

// Zeroing of the electronics: the last raw readings become the zero, the tracking starts again.
void eckenNullstellen(Waagenzustand& z);

// Zeroing of the amplifier confirmed by the driver: the zero tracking starts again.
void verstaerkernachfuehrungZuruecksetzen(Waagenzustand& z);

// Counts one good reading; after 999,999,999 it starts again at 1.
void lesezaehlerErhoehen(qint32& lesezaehler);
