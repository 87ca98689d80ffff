/*
 * Plays the scale's electronics in simulated time: commands arriving as text ended by CR choose
 * the record type, and each beat then returns the records due by then. Nothing is sent on a beat
 * before a record type has been chosen. A record is built from the load and light barriers of the
 * crossing at the device's clock, the running counter and the planned disturbances. The clock
 * moves on by one record length even when the record is suppressed, so lost records leave a gap in
 * the counter.
 */
#include "simulatoren/elektroniksimulator.h"

#include "acquisition/elektronikbefehl.h"
#include "acquisition/elektronikdatensatz.h"

#include <algorithm>
#include <cmath>

// Lowest byte first: 0x012345 in 3 bytes gives "452301", and a negative value appears in two's
// complement, -1 as "FFFFFF".
QByteArray Elektroniksimulator::hexbytes(quint32 wert, int bytes) {
    QByteArray text;
    for (int i = 0; i < bytes; ++i, wert >>= 8)
        text += QByteArray::number(wert & 0xFF, 16).toUpper().rightJustified(2, '0');
    return text;
}

QByteArray Elektroniksimulator::kurzsatz(const std::array<qint32, 4>& ecken, qint32 zeit,
                                         char lichtschranken, char fehler) {
    QByteArray satz(Elektronikdatensatz::kurzlaenge, '0');
    satz[0] = '\n';
    for (int i = 0; i < 4; ++i)
        satz.replace(6 + 8 * i, 6, hexbytes(quint32(ecken[i]), 3));
    satz.replace(54, 6, hexbytes(quint32(zeit), 3));
    satz[63] = lichtschranken;
    satz[65] = fehler;
    satz[Elektronikdatensatz::kurzlaenge - 1] = '\r';
    return satz;
}

QByteArray Elektroniksimulator::langsatz(const std::array<qint32, 4>& ecken, qint32 zeit,
                                         char lichtschranken, char fehler,
                                         const std::array<quint32, diagnosegruppen>& gruppen) {
    QByteArray satz = kurzsatz(ecken, zeit, lichtschranken, fehler);
    // The closing CR is taken off, the groups follow as eight digits each, and zeros fill up to
    // the CR at the new end.
    satz.chop(1);
    for (quint32 gruppe : gruppen)
        satz += hexbytes(gruppe, 4);
    satz = satz.leftJustified(Elektronikdatensatz::langlaenge - 1, '0') + '\r';
    return satz;
}

QByteArray Elektroniksimulator::empfangen(const QByteArray& daten) {
    // Muted, it drops the bytes; otherwise an incomplete command waits in m_eingang for its CR.
    if (m_stumm) return {};
    m_eingang += daten;
    QByteArray antwort;
    qsizetype ende;
    while ((ende = m_eingang.indexOf('\r')) >= 0) {
        const QString befehl = QString::fromLatin1(m_eingang.left(ende)).trimmed();
        m_eingang.remove(0, ende + 1);
        m_befehle << befehl;
        if (befehl == elektronikbefehle::statusZuruecksetzen)
            antwort += elektronikbefehle::kennung + '\r';
        else if (befehl == elektronikbefehle::kurz || befehl == elektronikbefehle::lang)
            m_telegrammart = befehl;
    }
    return antwort;
}

void Elektroniksimulator::setUeberfahrt(const Ueberfahrt& ueberfahrt, double pauseSekunden,
                                        bool wiederholen) {
    m_ueberfahrt = ueberfahrt;
    m_mitUeberfahrt = true;
    m_pauseMs = qint64(pauseSekunden * 1000);
    m_ueberfahrtAb = m_zeit + m_pauseMs;
    m_wiederholen = wiederholen;
}

void Elektroniksimulator::setZaehler(double einheitMs, qint64 bereich,
                                     std::optional<qint64> ueberlaufMs) {
    m_einheitMs = einheitMs;
    m_bereich = bereich;
    m_zaehlerbeginn = 0;
    // With units of 10 ms, a range of 1000 and the overflow at 500 ms, the counter starts at 950;
    // 50 units later it reaches 1000 and wraps to 0.
    if (ueberlaufMs) m_zaehlerbeginn = m_bereich - qint64(*ueberlaufMs / m_einheitMs) % m_bereich;
}

qint32 Elektroniksimulator::zaehlerstand(qint64 zeit) const {
    return qint32((m_zaehlerbeginn + qint64(zeit / m_einheitMs)) % m_bereich);
}

Ueberfahrt::Lage Elektroniksimulator::lageJetzt() const {
    Ueberfahrt::Lage lage;
    if (m_mitUeberfahrt && m_zeit >= m_ueberfahrtAb)
        lage = m_ueberfahrt.lageNach((m_zeit - m_ueberfahrtAb) / 1000.0);
    lage.last += m_ruhelast;
    return lage;
}

bool Elektroniksimulator::gestoert(Stoerungsart art, qint64 zeit) const {
    // True when the disturbance overlaps the record's time span at all: with 10 ms records, one
    // from 12 to 17 ms hits the record begun at 10.
    return std::any_of(m_stoerungen.begin(), m_stoerungen.end(), [&](const Stoerung& s) {
        return s.art == art && zeit < s.abMs + s.dauerMs && s.abMs < zeit + m_satzMs;
    });
}

QByteArray Elektroniksimulator::takt() {
    if (m_telegrammart.isEmpty()) return {};
    // The first beat finds the records of the time before it waiting.
    m_gesendetBis = m_gesendetBis < 0 ? m_rueckstandMs : m_gesendetBis + m_satzMs;
    // Limits catching up to ten records a beat. With 10 ms records, the clock at 0 and a backlog
    // of 200 ms, the first two beats send ten each, the third three, and later ones one each.
    constexpr int rueckstandProTakt = 10;
    QByteArray daten;
    for (int i = 0; i < rueckstandProTakt && m_zeit <= m_gesendetBis; ++i)
        daten += naechsterSatz();
    return daten;
}

QByteArray Elektroniksimulator::naechsterSatz() {
    m_lage = lageJetzt();
    const qint64 zeit = m_zeit;
    const qint32 roh = gestoert(Stoerungsart::EckenGekappt, zeit)
                           ? Elektronikdatensatz::eckenhoechstwert
                           : qint32(std::lround(m_lage.last / 4 * rohProKg));
    const std::array<qint32, 4> ecken{roh, roh, roh, roh};
    int schranken = int(m_lage.l1) + 2 * int(m_lage.l2);
    if (gestoert(Stoerungsart::Schrankenflackern, zeit)) schranken = schranken == 0 ? 3 : 0;
    // A jeder of 3 replaces the digit in records numbered 0, 3, 6 and so on; max keeps a jeder of
    // 0 from dividing by zero.
    const auto ersetzt = [&](const Ersatzziffer& e, char ziffer) {
        return e.ziffer != 0 && m_satznummer % std::max(e.jeder, 1) == 0 ? e.ziffer : ziffer;
    };
    const char ziffer = ersetzt(m_schrankenziffer, char('0' + schranken));
    const char fehler = ersetzt(m_fehlerziffer, '0');
    const qint32 zaehler = zaehlerstand(zeit);
    m_zeit += m_satzMs;
    ++m_satznummer;
    if (m_mitUeberfahrt && m_wiederholen &&
        m_zeit >= m_ueberfahrtAb + qint64(m_ueberfahrt.dauer() * 1000))
        m_ueberfahrtAb = m_zeit + m_pauseMs;
    // Holds for just the one record whose span reaches the end of the restart. The negative start
    // value cancels the units already elapsed, so zaehlerstand gives 0 at the new m_zeit.
    for (const auto& [abMs, dauerMs] : m_neustarts)
        if (zeit < abMs + dauerMs && m_zeit >= abMs + dauerMs) {
            // Started anew: the counter from 0, the vehicle after its pause.
            m_zaehlerbeginn = -qint64(m_zeit / m_einheitMs);
            m_ueberfahrtAb = m_zeit + m_pauseMs;
        }
    const bool neustart = std::any_of(m_neustarts.begin(), m_neustarts.end(), [&](const auto& n) {
        return zeit >= n.first && zeit < n.first + n.second;
    });
    // A silent line loses what the device measures meanwhile: its clock and the vehicle go on.
    if (m_stumm || neustart || gestoert(Stoerungsart::Pause, zeit)) return {};
    QByteArray satz = m_telegrammart == elektronikbefehle::lang
                          ? langsatz(ecken, zaehler, ziffer, fehler, m_gruppen)
                          : kurzsatz(ecken, zaehler, ziffer, fehler);
    // A flipped bit 6 turns a digit into a small letter beyond f and a capital into a control
    // character: neither is hexadecimal.
    if (gestoert(Stoerungsart::ZeichenKippen, zeit)) satz[8] = char(satz[8] ^ 0x40);
    if (gestoert(Stoerungsart::ByteVerlieren, zeit)) satz.remove(20, 1);
    // The length check passes over short records and long ones that have just lost a byte.
    if (satz.size() == Elektronikdatensatz::langlaenge &&
        gestoert(Stoerungsart::DiagnoseKippen, zeit))
        satz[Elektronikdatensatz::kurzlaenge + 1] = 'X';
    return satz;
}
