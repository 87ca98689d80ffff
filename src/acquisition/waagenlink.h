#pragma once

#include "acquisition/waagenmittelung.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// The state of the scale link and of the devices beside it, shared by the scale tick, the port
// search, the traffic light and the extra display.
struct Waagenlink {
    int baudrate = 0;               // the amplifier's baud rate (command-line letter b)
    double verstaerkerfaktor = 1.0; // the amplifier's scaling factor, 1.0 without amplifier
    short waageok = 0;              // 1 while the scale link is known to answer
    QString telegrammart;           // record variant last requested: "Short" or "Long"
    qint32 lesezaehler = 0;         // good readings, 1 to 999,999,999
    QByteArray empfangspuffer;      // received from the electronics and not yet consumed
    QByteArray ampelziffer;         // traffic light in front of the display: "0" off to "3" both
    QByteArray anzeigetext;         // the extra display's last text
};
extern Waagenlink waagenlink;

// The averaging, zero tracking and light-barrier state of the scale, with the names of its
// parts: gewicht1, gewicht2, gewichtaktuell, mittelsumme, nullnachfuehrung, eckenroh, ...
extern Waagenzustand waage;

// A line of the scale link's event log in the operator's language (German without the text
// table): what the link lost, dropped or missed.
QString waagenlinktext(const char* schluessel, const char* deutsch);
