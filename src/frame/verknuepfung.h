#pragma once

#include <QString>

// The linked business program's database: whether it holds the data, where it lies, and its
// default rows, loaded by standarddatensaetzeladen
struct Verknuepfung {
    short datenbank = 0; // 1: the linked business program's database holds the data
    QString datenbankpfadre;
    QString datenbankdateire;
    int aktivkunde = 0;
    int aktivlagerstelle = 0;
    int aktivartikel = 0;
    int aktivschlag = 0;
    int aktivzuordnung = 0;
    int aktivfahrzeug = 0;
    QString formulardrucker;
    short formularkopien = 0;
};
extern Verknuepfung verknuepfung;
