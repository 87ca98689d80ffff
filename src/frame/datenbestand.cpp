#include "frame/datenbestand.h"

#include "frame/globale.h"
#include "platform/anwendung.h"

namespace {
Datenbestand* instanz = nullptr;

Datenansicht* ansicht(QObject* besitzer, const char* name) {
    auto* neu = new Datenansicht(besitzer);
    neu->setObjectName(QString::fromLatin1(name));
    return neu;
}
} // namespace

Datenbestand::Datenbestand()
    : datEinstellungen(ansicht(this, "datEinstellungen")), datversion(ansicht(this, "datversion")),
      datTemp(ansicht(this, "datTemp")), dattexte(ansicht(this, "dattexte")),
      datProtokoll(ansicht(this, "datProtokoll")), datwiegungen(ansicht(this, "datwiegungen")),
      datwiegungen1(ansicht(this, "datwiegungen1")), datgewichte(ansicht(this, "datgewichte")),
      datgewichted(ansicht(this, "datgewichted")), datmesswerte(ansicht(this, "datmesswerte")),
      datmesswerted(ansicht(this, "datmesswerted")), datgewichte1(ansicht(this, "datgewichte1")),
      datmesswerte1(ansicht(this, "datmesswerte1")),
      datmesswertetm(ansicht(this, "datmesswertetm")) {}

Datenbestand& datenbestand() {
    if (!instanz) instanz = new Datenbestand;
    return *instanz;
}

void datenbestandFreigeben() {
    delete instanz;
    instanz = nullptr;
}

QString hauptdatenbank() {
    return anwendung::pfad(programm.programmpfad, QStringLiteral("kelon.mdb"));
}

QString verknuepftedatenbank() {
    return anwendung::pfad(verknuepfung.datenbankpfadre, verknuepfung.datenbankdateire);
}

QString wiegungsdatenbank() {
    return verknuepfung.datenbank == 0 ? hauptdatenbank() : verknuepftedatenbank();
}
