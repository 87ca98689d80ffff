/*
 * Switches a traffic light over one of two serial routes chosen by ampeltyp: a four-byte telegram
 * on serampel, or a digit sent along with the display text on seranzeige. Both routes also set the
 * colours in lampen to the requested state. Apart from switching, the relay box on serampel can be
 * tested by sending it one byte and waiting for the same byte to come back; the outcome is
 * returned as text.
 */
#include "acquisition/ampel.h"

#include "acquisition/zusatzanzeige.h"
#include "platform/fehler.h"
#include "platform/serielleschnittstelle.h"
#include "platform/uhr.h"

namespace {

constexpr char kontrollbyte = 0;

// A wait of the relay box's presence test.
class Relaisfrist {
public:
    // The time runs from construction, so draining the input and waiting for the echo each get the
    // full relaisfristMs.
    Relaisfrist() : m_ende(uhr::jetzt().toMSecsSinceEpoch() + relaisfristMs) {}
    bool abgelaufen() const { return uhr::jetzt().toMSecsSinceEpoch() > m_ende; }

private:
    qint64 m_ende;
};

// Reads and drops what is waiting until the input falls quiet; false when the wait runs out
// first.
bool eingangBeruhigen(SerielleSchnittstelle& port) {
    // One limit covers the whole draining and is not renewed by new characters, so a line that
    // keeps sending cannot hold the loop.
    const Relaisfrist frist;
    while (port.inBufferCount() > 0) {
        port.input();
        if (frist.abgelaufen()) return false;
        uhr::pause(1);
    }
    return true;
}

// Waits for a character; false when the wait runs out first.
bool zeichenAbwarten(SerielleSchnittstelle& port) {
    const Relaisfrist frist;
    while (port.inBufferCount() == 0) {
        if (frist.abgelaufen()) return false;
        uhr::pause(1);
    }
    return true;
}

// Compares the first character only; an empty read counts as a mismatch.
bool echoGleich(SerielleSchnittstelle& port, char erwartet) {
    const QByteArray zeichen = port.input();
    return !zeichen.isEmpty() && zeichen.at(0) == erwartet;
}

// A light that cannot be switched is logged; the sequence goes on with the next.
void ausgeben(SerielleSchnittstelle& port, const QByteArray& daten) {
    schritt([&] { port.output(daten); });
}

void telegrammSchalten(Ampelschaltung schaltung, SerielleSchnittstelle& serampel,
                       Ampellampen& lampen) {
    // This route has no state for both lamps: beide sends nothing and leaves lampen as it was, as
    // does a closed port.
    if (!serampel.portOpen() || schaltung == Ampelschaltung::beide) return;
    const int zustand = schaltung == Ampelschaltung::gruen ? 1
                        : schaltung == Ampelschaltung::rot ? 2
                                                           : 0;
    ausgeben(serampel, ampeltelegramm(ampelbefehlLampen, zustand));
    lampen.rot = schaltung == Ampelschaltung::rot ? farbe::rot : farbe::hellgrau;
    lampen.gruen = schaltung == Ampelschaltung::gruen ? farbe::gruen : farbe::hellgrau;
}

void zifferSchalten(Ampelschaltung schaltung, SerielleSchnittstelle& seranzeige,
                    QByteArray& ampelziffer, const QByteArray& anzeigetext, Ampellampen& lampen) {
    const bool gruen = schaltung == Ampelschaltung::gruen || schaltung == Ampelschaltung::beide;
    const bool rot = schaltung == Ampelschaltung::rot || schaltung == Ampelschaltung::beide;
    // Red counts 1 and green 2, so beide gives "3" and neither gives "0". The digit is left in the
    // caller's ampelziffer.
    ampelziffer = QByteArray::number(int(rot) + 2 * int(gruen));
    lampen.gruen = gruen ? farbe::gruen : farbe::hellgrau;
    lampen.rot = rot ? farbe::rot : farbe::hellgrau;
    ausgeben(seranzeige, fernanzeigetelegramm(ampelziffer, anzeigetext));
}

} // namespace

QByteArray ampeltelegramm(int befehl, int zustand) {
    QByteArray t;
    t += char(befehl);
    t += char(1);
    t += char(zustand);
    // The check byte is the XOR of the three before it: befehl 5 with zustand 2 gives 5 ^ 1 ^ 2 =
    // 6.
    t += char(befehl ^ 1 ^ zustand);
    return t;
}

QByteArray ampelstarttelegramm() {
    return ampeltelegramm(ampelbefehlStart, 0);
}

QString relaisboxPruefen(SerielleSchnittstelle& serampel) {
    if (!serampel.portOpen()) return QStringLiteral("Port für Ampelsteuerung nicht geöffnet");
    try {
        // Leftover input must be gone before the byte is sent, or it would be taken for the echo.
        // If the line does not fall quiet, the result is a null string, neither "Ok" nor an error
        // text.
        if (!eingangBeruhigen(serampel)) return {};
        serampel.output(QByteArray(1, kontrollbyte));
        if (!zeichenAbwarten(serampel))
            return QStringLiteral("Zeitüberschreitung Kontrolle Ampelsteuerung");
        if (!echoGleich(serampel, kontrollbyte))
            return QStringLiteral("Übertragungsfehler Kontrolle Ampelsteuerung");
        return QStringLiteral("Ok");
    } catch (const Fehler&) {
        return QStringLiteral("Sonstiger Fehler beim Initialisieren der Ampelsteuerung");
    }
}

void ampelSchalten(Ampelschaltung schaltung, short ampeltyp, SerielleSchnittstelle& serampel,
                   SerielleSchnittstelle& seranzeige, QByteArray& ampelziffer,
                   const QByteArray& anzeigetext, Ampellampen& lampen) {
    switch (ampeltyp) {
    case ampeltypen::telegramm:
        telegrammSchalten(schaltung, serampel, lampen);
        break;
    case ampeltypen::zusatzanzeige:
        zifferSchalten(schaltung, seranzeige, ampelziffer, anzeigetext, lampen);
        break;
    // Any other type switches nothing and leaves ampelziffer and lampen unchanged.
    default:
        break;
    }
}
