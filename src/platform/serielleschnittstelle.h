#pragma once

#include <QByteArray>
#include <QString>
#include <memory>

class QSerialPort;

// A value of the file kelon.ini in the program folder, whose sections map what the program knows
// by its old names onto this machine: [Ports] the serial ports (COM7=/dev/ttyUSB0), [Programs]
// the commands that stand for outside programs. Section and key are found without regard to
// case; empty when there is no such entry.
QString kelonIniWert(const QString& abschnitt, const QString& schluessel);
// Writes a value into kelon.ini: the key's line in its section is replaced, a missing key is
// added at the section's head, a missing section at the file's end; every other line stays.
void setKelonIniWert(const QString& abschnitt, const QString& schluessel, const QString& wert);

// The device path of serial port COMn: its [Ports] entry in kelon.ini, else /dev/ttyS(n-1).
QString geraetepfad(int commPort);

// A serial port with the old communications control's semantics over Qt SerialPort: a port
// number, a settings text such as "57600,N,8,1", an open state, the count of waiting bytes, reads
// of what is waiting and writes. Waiting bytes are counted from the operating system's buffer,
// also where no event loop runs. Errors: 8002 invalid port (it does not exist or cannot be
// opened), 8005 port already open (also by another program or control), 8012 port not open;
// 380 for a settings text that is not of the form above.
class SerielleSchnittstelle {
public:
    SerielleSchnittstelle();
    ~SerielleSchnittstelle();
    SerielleSchnittstelle(const SerielleSchnittstelle&) = delete;
    SerielleSchnittstelle& operator=(const SerielleSchnittstelle&) = delete;

    int commPort() const { return m_commPort; }
    void setCommPort(int port);

    QString settings() const { return m_settings; }
    void setSettings(const QString& settings);

    // Bytes that one input() returns at most; 0 = everything waiting.
    int inputLen() const { return m_inputLen; }
    void setInputLen(int anzahl) { m_inputLen = anzahl; }

    bool portOpen() const;
    void setPortOpen(bool offen);

    int inBufferCount() const;
    // Drops everything received and not yet read.
    void eingangVerwerfen();
    QByteArray input();
    // Writes the bytes and waits until they have left for the device.
    void output(const QByteArray& daten);

private:
    void einstellungenAnwenden();

    std::unique_ptr<QSerialPort> m_port;
    int m_commPort = 1;
    QString m_settings = QStringLiteral("9600,N,8,1");
    int m_inputLen = 0;
};
