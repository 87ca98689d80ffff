#pragma once

// What kind of failure an error is: what the handlers ask of it ("is another program holding
// the file?", "is the disk full?"), apart from the number that messages and the event log show.
enum class Fehlerart {
    sperre,        // another program holds the file: nothing was written, a retry may succeed
    speicherVoll,  // the disk is full
    datentraeger,  // the disk or the network failed while reading or writing
    datei,         // a file or folder that is missing, misnamed, or may not be opened or written
    format,        // a file that is no database the program can read, or is damaged
    schnittstelle, // a serial port that does not exist, cannot be opened, is in use or is closed
    leerwert,      // a value is missing (Null) where one is needed
    wert,          // a value of the wrong type or beyond its range
    doppelt,       // the key is taken: the row exists already
    regel,         // a rule of the data refused the value: too long, empty, a relation
    keineZeile,    // there is no current row, or the bookmark names none
    geloescht,     // the current row was deleted meanwhile
    abbruch,       // a check refused the action and has said why
    schema,        // a table, field or index is missing or exists already
    datenbank,     // any other failure of the database engine
    programm,      // the program asked something impossible: an invalid call, index or step
};

// The kind of an error number (platform/fehler.h); a number of no kind above is the program's.
Fehlerart fehlerartVon(int nummer);

// Damage that the whole check of the file finds too: a page the engine cannot read, or the disk
// under it. It stays where it is: a read that meets it fails again.
bool beschaedigung(Fehlerart art);
