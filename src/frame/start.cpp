#include "frame/start.h"

#include "frame/globale.h"
#include "frame/hilfsfunktionen.h"
#include "frame/protokoll.h"
#include "frame/texte.h"
#include "platform/anwendung.h"
#include "platform/datenbank.h"
#include "platform/fehler.h"
#include "platform/meldungen.h"

#include <QFile>

void kontrollevorlage() {
    if (dateivorhanden(anwendung::programmordner(), QStringLiteral("kelon.neu"))) return;
    meldung::MsgBox(QStringLiteral("'kelon.neu' ") + textladen({}, {}, {}), meldung::Critical,
                    sprache.titelbedienungsfehler);
    programmbeenden();
}

void programmbeenden() {
    // Nothing may keep the program from ending here: every failure is passed over.
    QFile status(anwendung::pfad(programm.programmpfad, QStringLiteral("Status.dat")));
    if (status.open(QIODevice::WriteOnly | QIODevice::Truncate)) status.write("0\r\n");
    status.close();
    try {
        db::alleSchliessen();
    } catch (...) {
    }
    anwendung::sofortBeenden();
}
