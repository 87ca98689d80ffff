/*
 * Turns a control's rule into enabled, disabled or left as it is, from edit mode, the database in
 * use, the settings row and the kind of scale.
 */
#include "mainwindow/bearbeitungsregeln.h"

#include "acquisition/waagenart.h"
#include "frame/datenbestand.h"
#include "frame/verknuepfung.h"
#include "platform/anwendung.h"
#include "platform/werte.h"

namespace {

// The settings row of the program's own database says whether a moisture meter is set up.
bool kalibrierungFrei() {
    if (verknuepfung.datenbank == 1) return false;
    // datTemp is shared, so asking for this rule replaces the database and query a caller had set
    // on it.
    Datenansicht* temp = datenbestand().datTemp;
    temp->setDatabaseName(hauptdatenbank());
    temp->setRecordSource(QStringLiteral("Select * from Einstellungen"));
    temp->refresh();
    return CInt(temp->recordset().field(QStringLiteral("Feuchtemessg"))) != 0;
}

} // namespace

std::optional<bool> freigabe(Bearbeitungsregel regel, bool bearbeiten, const Waagenart* waage) {
    // Tested before the rules, so outside edit mode even the zero button gets false and the
    // settings row is not read.
    if (!bearbeiten) return false;
    switch (regel) {
    case Bearbeitungsregel::frei:
        return true;
    case Bearbeitungsregel::eigeneDatenbank:
        return verknuepfung.datenbank == 0;
    case Bearbeitungsregel::nichtVerknuepft:
        // A value of 2 would pass here but fail eigeneDatenbank, which demands exactly 0.
        return verknuepfung.datenbank != 1;
    case Bearbeitungsregel::kalibrierung:
        return kalibrierungFrei();
    case Bearbeitungsregel::gesperrt:
        return false;
    case Bearbeitungsregel::waagenart:
        return waage ? waage->nullknopf() : std::nullopt;
    }
    return std::nullopt;
}
