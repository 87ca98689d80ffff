#pragma once

#include <QByteArray>
#include <QString>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

#include "platform/portfehler.h"

class Fadenuebergabe;
class QSerialPort;
class QThread;

// A value of the file kelon.ini in the program folder, whose sections map what the program knows
// by its old names onto this machine: [Ports] the serial ports (COM7=/dev/ttyUSB0), [Programs]
// the commands that stand for outside programs. Section and key are found without regard to
// case; empty when there is no such entry.
QString kelonIniWert(const QString& abschnitt, const QString& schluessel);
// Writes a value into kelon.ini: the key's line in its section is replaced, a missing key is
// added at the section's head, a missing section at the file's end; every other line stays. A file
// that cannot be written raises the system's error (Fehler::ausSystem) and stays as it was.
void setKelonIniWert(const QString& abschnitt, const QString& schluessel, const QString& wert);

// The device path of serial port COMn: its [Ports] entry in kelon.ini, else /dev/ttyS(n-1) (the
// folder of the environment's KELON_GERAETEORDNER in place of /dev, where it is set).
QString geraetepfad(int commPort);

// A serial port with the old communications control's semantics over Qt SerialPort: a port
// number, a settings text such as "57600,N,8,1", an open state, the count of waiting bytes, reads
// of what is waiting and writes. Waiting bytes are counted from the operating system's buffer,
// also where no event loop runs. Every failure raises a Portfehler with its cause and the port:
// a port that cannot be set or opened, a read or write on a closed port, a write the system
// refuses or the device does not take in time, and a read the system refuses or whose device is
// gone (once per opening: the port then reads nothing until it is opened anew).
//
// What arrives is held in a receive buffer of a few seconds of the line's baud rate: a device
// that floods the line costs no more memory than that. Past the limit the oldest bytes go, and
// the overflow is reported once per episode (until the buffer has been read empty). A port the
// program only writes to drops everything that arrives.
//
// A port may be read in a thread of its own: what arrives is then taken from the operating
// system as it comes, in order, whatever the window's thread is doing, into a receive buffer of
// a minute of the line; the window's thread reads it from there as before.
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
    // As input(), but at most the given number of bytes: a reader that works through what it
    // reads in one go takes no more than its share of time.
    QByteArray input(qsizetype hoechstens);
    // Writes the bytes and waits until they have left for the device.
    void output(const QByteArray& daten);

    // The bytes the line carries in the given time at its baud rate (10 bits per byte).
    qsizetype bytesInZeit(int ms) const;

    // A port that the program only writes to: what arrives is dropped as it comes.
    void setNurSenden(bool nurSenden) { m_nurSenden = nurSenden; }
    // The most bytes the receive buffer holds: the line's bytes in a few seconds.
    qsizetype eingangsgrenze() const;
    // Bytes dropped since the port was opened because the receive buffer was full.
    qint64 verworfeneBytes() const { return m_verworfen; }
    // Bytes that waited on the port as it was last opened, dropped: they were sent before.
    qint64 beimOeffnenVerworfen() const { return m_vonVorher; }
    // Bytes taken into the receive buffer since the port was opened, also by its own thread.
    qint64 empfangeneBytes() const { return m_empfangen; }

    // From now on the port is read in a thread of its own; set while it is closed.
    void setEigenerLesefaden();

    // Where every port reports the first overflow of its receive buffer after each opening, with
    // its number and device path; by default nowhere.
    static void setUeberlaufmelder(std::function<void(int port, const QString& pfad)> melder);

private:
    // How a write or a read failed on the line.
    enum class Leitungsfehler { abgelehnt, geraetWeg };

    void einstellungenAnwenden();
    Portfehler oeffnungsfehler(const QString& pfad, bool verweigert) const;
    Portfehler fehler(Portfehler::Ursache ursache, QStringList werte = {}) const;
    // Runs the work on the port in the port's thread, and waits for it.
    void amPort(const std::function<void()>& arbeit) const;
    // Moves what the operating system has received into the receive buffer, then reports an
    // overflow; in the window's thread.
    void holen() const;
    // Moves what the port has received into the receive buffer, within its limit; in the port's
    // thread.
    void einlesen() const;
    void ueberlaufMelden() const;
    // What the system says of the line: its other end is gone (a hang-up) or it has an error;
    // and how the port's last write failed, where it did. In the port's thread.
    std::optional<Leitungsfehler> leitungszustand() const;
    std::optional<Leitungsfehler> leitungsfehler() const;
    // Raises the read's failure once per opening.
    void lesefehlerMelden() const;
    void lesefehlerVergessen();
    void eingangLeeren();

    std::unique_ptr<QThread> m_faden;
    std::unique_ptr<Fadenuebergabe> m_uebergabe; // to m_faden, where the port lives then
    std::unique_ptr<QSerialPort> m_port;
    int m_commPort = 1;
    QString m_settings = QStringLiteral("9600,N,8,1");
    int m_inputLen = 0;
    bool m_nurSenden = false;
    qint32 m_baud = 9600;
    mutable std::mutex m_sperre; // guards the receive buffer, its overflow and the read's failure
    mutable QByteArray m_eingang;
    // Both counts grow in the reading thread and are read in the window's thread.
    mutable std::atomic<qint64> m_verworfen = 0;
    mutable std::atomic<qint64> m_empfangen = 0;
    qint64 m_vonVorher = 0;
    mutable bool m_uebergelaufen = false; // in this episode
    mutable bool m_ueberlaufGemeldet = false;
    mutable std::optional<Leitungsfehler> m_lesefehler; // the first since the opening
    mutable bool m_lesefehlerGemeldet = false;
};
