#pragma once

#include "platform/fehler.h"

#include <QString>
#include <QStringList>

// The error of a serial port, with its cause as a kind: the window says it in the user's language
// (the port works wherever its caller runs, the text is made where it is shown). The description
// says the same in German for the event log. The numbers are the old control's: 8002 a port that
// does not exist, cannot be opened or fails to send or read, 8005 one already open, 8012 one not
// open, 380 a settings text that is not of the form "9600,N,8,1".
class Portfehler : public Fehler {
public:
    // The places of the texts: %1 the port's number, %2 its device path, %3... the values.
    enum class Ursache {
        keineNummer,         // the number names no port (0 or below)
        schonOffen,          // the program holds the port open already
        belegt,              // another program holds the device, or it is locked
        keineBerechtigung,   // the system does not let this user open the device
        gibtEsNicht,         // the device path does not exist
        verweistInsLeere,    // the path is a link to a device that is gone (%3 its target)
        nichtOeffenbar,      // the path exists but does not open as a port
        einstellung,         // the settings text is not valid (%3 the text)
        nichtOffen,          // a read or a write on a port that is not open
        sendenAbgelehnt,     // the system refused the write (%3 the bytes)
        sendenGeraetWeg,     // the device is gone, or its line closed, as it was written (%3 bytes)
        sendenFrist,         // bytes did not leave in the write's time (%3 of %4 bytes, %5 ms)
        lesenFehlgeschlagen, // the system refused the read
        lesenGeraetWeg,      // the device is gone, or its line closed, as it was read
    };

    Portfehler(Ursache ursache, int port, QString pfad = {}, QStringList werte = {});

    Ursache ursache() const { return m_ursache; }
    int port() const { return m_port; }
    const QString& pfad() const { return m_pfad; }
    const QStringList& werte() const { return m_werte; }
    // The values of the texts' places in order: the port's number, its path, the values.
    QStringList stellen() const;

    // The key of a cause's text (form "Schnittstelle", control "ursache"), and its German text
    // with its places, as the description words it.
    static const char* schluessel(Ursache ursache);
    static QString deutsch(Ursache ursache);

private:
    Ursache m_ursache;
    int m_port;
    QString m_pfad;
    QStringList m_werte;
};
