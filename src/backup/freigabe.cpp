#include "backup/freigabe.h"

#include "frame/datenbestand.h"
#include "frame/programmzustand.h"
#include "frame/verknuepfung.h"
#include "platform/anwendung.h"
#include "platform/datenansicht.h"

QString freigabevorlage() {
    return anwendung::pfad(programm.programmpfad, QStringLiteral("kelon.neu"));
}

void ansichtenFreigeben(const QString& abfrage) {
    QStringList dateien{hauptdatenbank()};
    if (verknuepfung.datenbank != 0) dateien << verknuepftedatenbank();
    Datenansicht::dateienFreigeben(dateien, freigabevorlage(), abfrage);
}

void datenbankfreigeben() {
    // Set first: pointing a view elsewhere notifies its handlers at once, and they must find
    // the flag already set.
    programm.sicherunglaeuft = 1;
    ansichtenFreigeben(freigabeabfrage);
}
