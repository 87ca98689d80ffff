#pragma once

#include "simulatoren/geraet.h"
#include "simulatoren/ueberfahrt.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

// The weighbridge electronics: it answers the reset with "UW14", sends Short or Long records as
// last requested, one per beat, and plays vehicles driving over the scale. The load is spread
// evenly over the four corners, in raw readings for the calibration factor 1000.
class Elektroniksimulator : public Geraet {
public:
    // A fault of the line or the scale, struck at a time in ms of the simulator's own clock, on
    // the record sent then or on every record of the duration: a channel character turned
    // non-hexadecimal by a flipped bit, a record short of a byte, both barriers free while a
    // wheel interrupts one, or both interrupted while none does (a flicker), all four channels at
    // the top of their range, nothing sent, or a Long record's first diagnostic group turned
    // non-hexadecimal.
    enum class Stoerungsart {
        ZeichenKippen,
        ByteVerlieren,
        Schrankenflackern,
        EckenGekappt,
        Pause,
        DiagnoseKippen
    };
    struct Stoerung {
        Stoerungsart art;
        qint64 abMs;
        qint64 dauerMs = 1; // the one record sent at abMs, unless longer
    };

    // The records' spacing: one every 20 ms unless set, 50 a second as the electronics send.
    void setSatzMs(int ms) { m_satzMs = ms; }
    static constexpr double rohProKg = 214.44;
    static constexpr int diagnosegruppen = 27;

    QByteArray empfangen(const QByteArray& daten) override;
    QByteArray takt() override;
    int taktMs() const override { return m_satzMs; }

    // Plays the vehicle after the pause, and again after every further pause when repeating.
    void setUeberfahrt(const Ueberfahrt& ueberfahrt, double pauseSekunden = 0,
                       bool wiederholen = false);
    void setRuhelast(double kg) { m_ruhelast = kg; }
    // A silent electronics neither answers nor sends; its clock and the vehicle go on.
    void setStumm(bool stumm) { m_stumm = stumm; }
    void setDiagnose(const std::array<quint32, diagnosegruppen>& gruppen) { m_gruppen = gruppen; }
    void stoerungHinzufuegen(const Stoerung& stoerung) { m_stoerungen << stoerung; }
    // The records' time counter: ms a count (1 unless set), the count at which it runs over
    // (2^24 unless set), and the time of the simulator's clock at which it does (by default it
    // starts at 0).
    void setZaehler(double einheitMs, qint64 bereich, std::optional<qint64> ueberlaufMs = {});
    // The device restarts at abMs of its clock: silent for the duration, then its time counter
    // begins again at 0 and the vehicle comes anew after its pause.
    void neustartHinzufuegen(qint64 abMs, qint64 dauerMs) { m_neustarts.append({abMs, dauerMs}); }
    // The device had been sending for so many ms before it was first asked for records, to no
    // reader: what it measured meanwhile waits in its send buffer and goes out first, ten records
    // a beat, as a device that was held pours out what it kept.
    void setRueckstand(qint64 ms) { m_rueckstandMs = ms; }
    // The light-barrier digit, or the error digit, of every n-th record replaced by the character.
    void setSchrankenziffer(char ziffer, int jeder = 1) { m_schrankenziffer = {ziffer, jeder}; }
    void setFehlerziffer(char ziffer, int jeder = 1) { m_fehlerziffer = {ziffer, jeder}; }

    QString telegrammart() const { return m_telegrammart; }
    // The simulator's clock: ms of records sent so far.
    qint64 zeitMs() const { return m_zeit; }
    QStringList befehle() const { return m_befehle; }
    // The load and barriers of the record sent last.
    Ueberfahrt::Lage lage() const { return m_lage; }

    // A record: four raw channel readings, the time counter, the light-barrier digit and the
    // error digit; a Long record carries the diagnostic groups.
    static QByteArray kurzsatz(const std::array<qint32, 4>& ecken, qint32 zeit,
                               char lichtschranken = '0', char fehler = '0');
    static QByteArray langsatz(const std::array<qint32, 4>& ecken, qint32 zeit, char lichtschranken,
                               char fehler, const std::array<quint32, diagnosegruppen>& gruppen);
    // The bytes of a number as hexadecimal pairs, least significant first.
    static QByteArray hexbytes(quint32 wert, int bytes);

private:
    struct Ersatzziffer {
        char ziffer = 0; // 0: none
        int jeder = 1;
    };
    // The record measured at the device's clock, which moves on by a record.
    QByteArray naechsterSatz();
    Ueberfahrt::Lage lageJetzt() const;
    qint32 zaehlerstand(qint64 zeit) const;
    // Whether a fault of the kind covers the record sent at the time.
    bool gestoert(Stoerungsart art, qint64 zeit) const;

    QByteArray m_eingang;
    QStringList m_befehle;
    QString m_telegrammart;
    bool m_stumm = false;
    double m_ruhelast = 0;
    qint64 m_zeit = 0; // ms of records sent
    int m_satzMs = 20;
    bool m_mitUeberfahrt = false;
    Ueberfahrt m_ueberfahrt;
    qint64 m_ueberfahrtAb = 0;
    qint64 m_pauseMs = 0;
    bool m_wiederholen = false;
    Ueberfahrt::Lage m_lage;
    std::array<quint32, diagnosegruppen> m_gruppen{};
    QList<Stoerung> m_stoerungen;
    double m_einheitMs = 1;
    qint64 m_bereich = qint64(1) << 24;
    qint64 m_zaehlerbeginn = 0;
    QList<std::pair<qint64, qint64>> m_neustarts; // from ms, for ms
    qint64 m_rueckstandMs = 0;
    qint64 m_gesendetBis = -1; // ms of the clock the device has reached; -1 before the first beat
    qint64 m_satznummer = 0;
    Ersatzziffer m_schrankenziffer;
    Ersatzziffer m_fehlerziffer;
};
