/*
 * Writes a set of weighbridge settings into the database, one UPDATE for each column, with the
 * caller's values taking precedence over the ones listed here.
 */
#include "simulatoren/wiegebrueckeneinstellung.h"

#include "simulatoren/ueberfahrt.h"

#include "platform/datenbank.h"

void simulierteWiegebrueckeEinstellen(const QString& datei, int port, int fahrzeugende,
                                      const QVariantMap& weitere) {
    QVariantMap werte{{"Waage", 3},
                      {"Portwaage", port},
                      {"Kalfaktor", 1000},
                      {"Mitteln", 1},
                      {"Mittelna", 1},
                      {"Lichtschranken", 1},
                      {"Schwellenwert", 200},
                      {"Schwellenwertt", 0},
                      {"Fahrzeugende", fahrzeugende},
                      {"Messverfahren", 1},
                      {"Gewichtsanzeige", 0},
                      {"Nummernanzeige", 0},
                      {"Drucker2", "-"},
                      {"Ampel", 0},
                      {"Anzeige", 0},
                      {"kamera", 0},
                      {"funk", 0},
                      {"Abstand", qRound(Ueberfahrt::schrankenabstand * 1000)},
                      {"Q1", 1},
                      {"Q2", 20},
                      {"Q3", 20},
                      {"Q4", 30}};
    // Replaces the value of a key already present and adds the others, so it has to come before
    // the loop.
    werte.insert(weitere);
    // A column name cannot be bound as a parameter, so the key goes into the statement's text and
    // must name an existing column; the value is bound. Without a WHERE the update reaches every
    // row.
    for (auto it = werte.cbegin(); it != werte.cend(); ++it)
        db::ausfuehren(datei, QStringLiteral("UPDATE Einstellungen SET [%1] = ?").arg(it.key()),
                       {it.value()});
}
