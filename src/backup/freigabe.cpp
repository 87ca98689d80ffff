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

void datenbankfreigeben(const std::function<void()>& begonnen) {
    // Told first: pointing a view elsewhere notifies its handlers at once, and they must already
    // know to stay idle.
    if (begonnen) begonnen();
    ansichtenFreigeben(freigabeabfrage);
}
