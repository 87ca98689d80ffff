#pragma once

#include "acquisition/wiegezeitpunkt.h"
#include "platform/einzelzeile.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QtGlobal>
#include <array>
#include <optional>

// A measuring point waiting to be written; a time or corners it lacks are stored as Null.
struct Messpunkt {
    qint32 gewicht = 0; // key of the axle row
    short status = 0;   // 1 = used for the axle weight
    double messwert = 0;
    short l1 = 0;
    short l2 = 0;
    std::optional<qint32> zeit;
    std::optional<std::array<double, 4>> ecken;
};

// The state of the weighing under way: members of the main window that the dynamic, static and
// manual weighing sequences and their close-out share. Everything is 0 or empty when the window
// is created.
struct Wiegungsstand {
    short wiegungoffen = 0;        // 1 from the first axle until the close-out begins
    short achseoffen = 0;          // 1 while an axle (a standing position) runs
    short achsenanzahl = 0;        // axles begun in the weighing under way
    short messpunktzaehler = 0;    // ticks of the current dynamic axle, stored or not
    Wiegezeitpunkt achsenendezeit; // when the last axle ended; none after Stop
    qint32 wiegungnummer = 0;      // the weighing number the operator sees
    qint32 wiegunglnummer = 0;     // key of the weighing's Wiegungen row
    qint32 achselnummer = 0;       // key of the current axle's Gewichte row
    short lichtschrankenfolge = 0; // light-barrier sequence of the current dynamic axle, 0 to 3
    short lichtschranke1zuerst = 0;
    short wiegerichtung = 0; // 1 when barrier 1 was interrupted first; kept between weighings
    short richtungbekannt = 0;
    short wartemeldung = 0;     // 1 once the wait for a further axle is shown
    short fensterminimiert = 0; // the window was restored from minimised for the camera
    qint32 bildwiegungnummer = 0;
    short bildlaufnummer = 0;
    // 1 when the weighing under way could not be stored: nothing more of it is recorded, and
    // instead of its close-out the sequence only gets ready for the next vehicle.
    short wiegungverworfen = 0;
    // Vehicles whose weighing could not be stored, since the time of the first: the event log,
    // which lies on the same disk, names them once a weighing is stored again.
    int unaufgezeichnet = 0;
    QString unaufgezeichnetSeit;
    // The number of a weighing that another program deleted while it was recorded: the rest of
    // it was not stored, and the number is not given again.
    qint32 geloeschteNummer = 0;
    // Axle rows (keys) of the weighing under way during which a corner reading stood at the top
    // of its range: their weight is no weight, and they are judged not Ok.
    QSet<qint32> ueberlastachsen;
    // Why the weighing under way was closed before its end (the scale's link was lost): it is
    // then not Ok, and the text is its remark.
    QString abbruchgrund;
    // The points of this tick, written together at its end (or before the close-out).
    QList<Messpunkt> messpunktpuffer;
    // Rows of the weighing under way that another program's lock kept from the file, held with
    // the values they had when made and written in order once it is free: the weighing's row,
    // then its axles' rows. Until then the weighing and each axle have a key below 0 of their
    // own, which the members above and the points carry and which the written rows' keys replace.
    struct Achszeile {
        qint32 schluessel = 0;
        short achse = 0;
        short messverfahren = 0;
        bool dynamisch = false;
    };
    std::optional<Einzelzeile> wiegungszeile;
    QList<Achszeile> achszeilen;
    qint32 vorlaeufigerSchluessel = 0; // the last key below 0 given
    bool sperreGemeldet = false;       // the operator is told that the weighing waits for a lock
    bool gehaltenImOrdner = false;     // what is held is kept in the program folder too
    // Counts the weighings begun: what is found against one is told from the next's by it, also
    // while its row is held without a key.
    qint32 wiegungsfolge = 0;

    // The close-out: axles that passed their check, the running axle of the evaluation loop, and
    // the timed displays of the total and the number (the watchdog holds off while they run).
    short achsenok = 0;
    short laufendeachsenummer = 0;
    short gewichtsanzeigeaktiv = 0;
    float gewichtsanzeigestart = 0;
    short nummernanzeigeaktiv = 0;
    float nummernanzeigestart = 0;

    // The reading of the static and manual sequences: blocks of 100 weights, index 0 taking the
    // sums and then the mean.
    std::array<double, 101> messwertpuffer{};
    std::array<short, 101> l1puffer{};
    std::array<short, 101> l2puffer{};
    short messwertzaehler = 0;
    double messwertminimum = 0;
    double messwertmaximum = 0;
    short messstatus = 0; // 0 collecting, 1 reading taken, 9 reading given up
    short fehlversuche = 0;
    QString fehlertext; // notes of given-up readings, handed to the axle evaluation

    short wiegemodus = 0; // 1 after a weighing mode was switched on, 0 after edit mode

    short statischfehler = 0; // 9 once a static or manual reading of the weighing was given up
    short manuelllinks = 0;   // the entry button was pressed, the reading is not yet taken
    short manuellrechts = 0;  // the exit button likewise
    QString protokolltext;    // the quality lines of the weighing for the measuring protocol
};
