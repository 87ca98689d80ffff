// The radio remote on the main window: the receiver's port and timers and their handlers, and
// what the extra display shows of a login.

#include "mainwindow/funkbereich.h"

#include "acquisition/erfassung.h"
#include "acquisition/zusatzanzeige.h"
#include "frame/funkvorgabe.h"
#include "platform/ereignis.h"
#include "platform/uhr.h"
#include "radio/funkempfang.h"

Funkbereich::Funkbereich(Erfassung& erfassung, Funkumgebung& umgebung, QObject* parent)
    : QObject(parent) {
    // Each timer starts disabled and is a child of this object; the callback given to the
    // acquisition turns on the poll.
    const auto zeitgeber = [this](const char* name, int intervall) {
        auto* t = new Zeitgeber(this);
        t->setObjectName(QString::fromLatin1(name));
        t->setEnabled(false);
        t->setInterval(intervall);
        return t;
    };
    m_timerfunk = zeitgeber("timerfunk", 200);
    m_timerfunkablauf = zeitgeber("timerfunkablauf", 65000);
    m_timerfunksignalisierung = zeitgeber("timerfunksignalisierung", 500);
    // The login takes the port and two of the timers by reference, so they must exist first. As
    // the last member it is also destroyed first, before the port and the child timers.
    m_funkempfang = std::make_unique<Funkempfang>(m_serfunk, *m_timerfunksignalisierung,
                                                  *m_timerfunkablauf, umgebung);
    // The inner lambdas copy the member pointer, because the loop variable is gone by the time a
    // timer fires.
    for (auto [zeitgeber, handler] :
         {std::pair{m_timerfunk, &Funkbereich::timerfunk_Timer},
          {m_timerfunkablauf, &Funkbereich::timerfunkablauf_Timer},
          {m_timerfunksignalisierung, &Funkbereich::timerfunksignalisierung_Timer}})
        connect(zeitgeber, &Zeitgeber::timer, this,
                [this, handler] { ereignisAusfuehren([this, handler] { (this->*handler)(); }); });
    // Once the acquisition runs this callback, only the poll is left on; feedback or expiry still
    // running from before is stopped.
    erfassung.funkempfaengerSetzen(&m_serfunk, [this] {
        m_timerfunk->setEnabled(true);
        m_timerfunksignalisierung->setEnabled(false);
        m_timerfunkablauf->setEnabled(false);
    });
}

// Defined here because unique_ptr needs the complete Funkempfang to delete it, and the header only
// declares that class.
Funkbereich::~Funkbereich() = default;

void Funkbereich::timerfunk_Timer() {
    m_funkempfang->timerfunk_Timer();
}

void Funkbereich::timerfunkablauf_Timer() {
    m_funkempfang->timerfunkablauf_Timer();
}

void Funkbereich::timerfunksignalisierung_Timer() {
    m_funkempfang->timerfunksignalisierung_Timer();
}

// Whether feedback runs is read from its timer, so no separate flag has to be kept in step; the
// rest comes from the shared funkvorgabe.
void Funkbereich::funklageEintragen(Anzeigelage& lage) const {
    lage.funksignalisierung = m_timerfunksignalisierung->isEnabled();
    lage.funksender = funkvorgabe.sender;
    lage.funktaste = funkvorgabe.taste;
    lage.funkeingabemodus = funkvorgabe.eingabeschritt;
}
