#pragma once

#include "platform/serielleschnittstelle.h"

#include <QObject>
#include <memory>

class Erfassung;
class Funkempfang;
class Funkumgebung;
class Zeitgeber;
struct Anzeigelage;

// The radio remote on the main window: the receiver's port, which the acquisition's device step
// opens, and the three radio timers, whose handlers hand on to the login (src/radio). The login
// reaches the rest of the window through the Funkumgebung that the window hands in.
class Funkbereich : public QObject {
public:
    Funkbereich(Erfassung& erfassung, Funkumgebung& umgebung, QObject* parent = nullptr);
    ~Funkbereich() override;

    SerielleSchnittstelle& port() { return m_serfunk; }
    // The poll, and the feedback that ends a few seconds after each telegram.
    Zeitgeber* timerfunk() const { return m_timerfunk; }
    Zeitgeber* timerfunksignalisierung() const { return m_timerfunksignalisierung; }
    Funkempfang& funkempfang() { return *m_funkempfang; }
    // What the extra display shows of a login: whether the feedback runs, the transmitter, its
    // key and the number being typed.
    void funklageEintragen(Anzeigelage& lage) const;

private:
    void timerfunk_Timer();
    void timerfunkablauf_Timer();
    void timerfunksignalisierung_Timer();

    SerielleSchnittstelle m_serfunk;
    Zeitgeber* m_timerfunk = nullptr;
    Zeitgeber* m_timerfunkablauf = nullptr;
    Zeitgeber* m_timerfunksignalisierung = nullptr;
    std::unique_ptr<Funkempfang> m_funkempfang;
};
