#pragma once

#include "platform/fehler.h"

#include <QString>

// The error of a serial port that cannot be set or opened, with its cause as a kind: the window
// says it in the user's language (the port opens wherever its caller runs, the text is made where
// it is shown). The description says the same in German for the event log. The numbers are the
// old control's: 8002 a port that does not exist or cannot be opened, 8005 one already open, 380
// a settings text that is not of the form "9600,N,8,1".
class Portfehler : public Fehler {
public:
    enum class Ursache {
        keineNummer,      // the number names no port (0 or below)
        schonOffen,       // the program holds the port open already
        belegt,           // another program holds the device, or it is locked
        gibtEsNicht,      // the device path does not exist
        verweistInsLeere, // the path is a link to a device that is gone (`detail` its target)
        nichtOeffenbar,   // the path exists but does not open as a port
        einstellung,      // the settings text is not valid (`detail` the text)
    };

    Portfehler(Ursache ursache, int port, QString pfad = {}, QString detail = {});

    Ursache ursache() const { return m_ursache; }
    int port() const { return m_port; }
    const QString& pfad() const { return m_pfad; }
    const QString& detail() const { return m_detail; }

private:
    Ursache m_ursache;
    int m_port;
    QString m_pfad;
    QString m_detail;
};
