#pragma once

#include "acquisition/ampel.h"
#include "platform/uhr.h"

#include <QList>
#include <QObject>
#include <QString>
#include <optional>

class SerielleSchnittstelle;

// The relay box of the traffic light (kind 2) as a state machine on a timer: each command sends
// its preselect and confirm byte and waits for the box's echo of each while the window and the
// scale tick run on. A wait lasts from half a second to one and a half (from the start rounded to
// the whole second, plus one), one second for red on. A command that fails leaves its lamp as it
// was; the next switch tries the box again, and the box is never given up.
class Relaisbox : public QObject {
    Q_OBJECT
public:
    explicit Relaisbox(SerielleSchnittstelle& port, QObject* parent = nullptr);

    // The two commands of the switch, one after the other. Commands of an earlier switch that
    // have not begun give way: the last switch wins.
    void schalten(Ampelschaltung schaltung);
    bool beschaeftigt() const { return m_laufend.has_value(); }
    // Runs the commands under way to their end without processing messages: for the end of the
    // program, after which no timer would run them.
    void abschliessen();

signals:
    // The box acknowledged a command: the mirror lamp takes the colour.
    void lampeGeschaltet(bool rot, int farbe);
    // Each command's result: "Ok", an error text, or an empty text when the input did not fall
    // quiet.
    void befehlBeendet(const QString& ergebnis);
    // The first failure after the box last answered, and the first answer after a failure.
    void stoerung(const QString& ergebnis);
    void wiederDa();

private:
    enum class Schritt {
        vorwahlBeruhigen,
        vorwahlWarten,
        bestaetigungBeruhigen,
        bestaetigungWarten
    };
    struct Auftrag {
        Relaisbefehl befehl;
        bool rot;
        int farbe;
    };

    void naechsterAuftrag();
    void fristStarten();
    bool fristAbgelaufen() const;
    void weiter();
    void schritt();
    void beenden(const QString& ergebnis);

    SerielleSchnittstelle& m_port;
    QList<Auftrag> m_auftraege;
    std::optional<Auftrag> m_laufend;
    Schritt m_schritt = Schritt::vorwahlBeruhigen;
    qint64 m_fristende = 0; // ms on the clock
    bool m_gestoert = false;
    Zeitgeber m_takt;
};
