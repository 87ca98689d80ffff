#include "acquisition/ampel.h"

#include "acquisition/zusatzanzeige.h"
#include "platform/fehler.h"
#include "platform/serielleschnittstelle.h"
#include "platform/uhr.h"

namespace {

constexpr char kontrollbyte = 0;

// A wait of the relay box; one that runs out marks the box silent.
class Relaisfrist {
public:
    explicit Relaisfrist(Relaisboxlage& lage)
        : m_lage(lage), m_ende(uhr::jetzt().toMSecsSinceEpoch() + relaisfristMs) {}
    bool abgelaufen() const {
        if (uhr::jetzt().toMSecsSinceEpoch() <= m_ende) return false;
        m_lage.stumm = true;
        return true;
    }

private:
    Relaisboxlage& m_lage;
    qint64 m_ende;
};

// Reads and drops what is waiting until the input falls quiet; false when the wait runs out
// first.
bool eingangBeruhigen(SerielleSchnittstelle& port, Relaisboxlage& lage) {
    const Relaisfrist frist(lage);
    while (port.inBufferCount() > 0) {
        port.input();
        if (frist.abgelaufen()) return false;
        uhr::pause(1);
    }
    return true;
}

// Waits for a character; false when the wait runs out first.
bool zeichenAbwarten(SerielleSchnittstelle& port, Relaisboxlage& lage) {
    const Relaisfrist frist(lage);
    while (port.inBufferCount() == 0) {
        if (frist.abgelaufen()) return false;
        uhr::pause(1);
    }
    return true;
}

bool echoGleich(SerielleSchnittstelle& port, char erwartet) {
    const QByteArray zeichen = port.input();
    return !zeichen.isEmpty() && zeichen.at(0) == erwartet;
}

void lampeSetzen(const QString& ergebnis, int& lampe, int farbeBeiOk) {
    if (ergebnis == QLatin1String("Ok")) lampe = farbeBeiOk;
}

void ausgeben(SerielleSchnittstelle& port, const QByteArray& daten) {
    try {
        port.output(daten);
    } catch (const Fehler&) {
    }
}

void telegrammSchalten(Ampelschaltung schaltung, SerielleSchnittstelle& serampel,
                       Ampellampen& lampen) {
    if (!serampel.portOpen() || schaltung == Ampelschaltung::beide) return;
    const int zustand = schaltung == Ampelschaltung::gruen ? 1
                        : schaltung == Ampelschaltung::rot ? 2
                                                           : 0;
    ausgeben(serampel, ampeltelegramm(ampelbefehlLampen, zustand));
    lampen.rot = schaltung == Ampelschaltung::rot ? farbe::rot : farbe::hellgrau;
    lampen.gruen = schaltung == Ampelschaltung::gruen ? farbe::gruen : farbe::hellgrau;
}

void relaisboxSchalten(Ampelschaltung schaltung, SerielleSchnittstelle& serampel,
                       Relaisboxlage& lage, Ampellampen& lampen) {
    if (!serampel.portOpen()) return;
    switch (schaltung) {
    case Ampelschaltung::aus:
        lampeSetzen(relaisSchalten(serampel, lage, gruenaus), lampen.gruen, farbe::hellgrau);
        lampeSetzen(relaisSchalten(serampel, lage, rotaus), lampen.rot, farbe::hellgrau);
        break;
    case Ampelschaltung::gruen:
        lampeSetzen(relaisSchalten(serampel, lage, rotaus), lampen.rot, farbe::hellgrau);
        lampeSetzen(relaisSchalten(serampel, lage, gruenein), lampen.gruen, farbe::gruen);
        break;
    case Ampelschaltung::rot:
        lampeSetzen(relaisSchalten(serampel, lage, gruenaus), lampen.gruen, farbe::hellgrau);
        lampeSetzen(relaisSchalten(serampel, lage, rotein), lampen.rot, farbe::rot);
        break;
    case Ampelschaltung::beide:
        lampeSetzen(relaisSchalten(serampel, lage, gruenein), lampen.gruen, farbe::gruen);
        lampeSetzen(relaisSchalten(serampel, lage, rotein), lampen.rot, farbe::rot);
        break;
    }
}

void zifferSchalten(Ampelschaltung schaltung, SerielleSchnittstelle& seranzeige,
                    QByteArray& ampelziffer, const QByteArray& anzeigetext, Ampellampen& lampen) {
    const bool gruen = schaltung == Ampelschaltung::gruen || schaltung == Ampelschaltung::beide;
    const bool rot = schaltung == Ampelschaltung::rot || schaltung == Ampelschaltung::beide;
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
    t += char(befehl ^ 1 ^ zustand);
    return t;
}

QByteArray ampelstarttelegramm() {
    return ampeltelegramm(ampelbefehlStart, 0);
}

QString relaisSchalten(SerielleSchnittstelle& serampel, Relaisboxlage& lage,
                       const Relaisbefehl& befehl) {
    const QString name = QString::fromUtf8(befehl.bezeichnung);
    if (!serampel.portOpen()) return QStringLiteral("Port für Ampelsteuerung nicht geöffnet");
    if (lage.stumm) return QStringLiteral("Ampelsteuerung antwortet nicht: ") + name;
    try {
        if (!eingangBeruhigen(serampel, lage)) return {};
        serampel.output(QByteArray(1, befehl.vorwahl));
        if (!zeichenAbwarten(serampel, lage))
            return QStringLiteral("Zeitüberschreitung Vorwahl ") + name;
        if (!echoGleich(serampel, befehl.vorwahl))
            return QStringLiteral("Übertragungsfehler Vorwahl ") + name;
        if (!eingangBeruhigen(serampel, lage)) return {};
        serampel.output(QByteArray(1, befehl.bestaetigung));
        if (!zeichenAbwarten(serampel, lage))
            return QStringLiteral("Zeitüberschreitung Bestätigung ") + name;
        if (!echoGleich(serampel, befehl.bestaetigung))
            return QStringLiteral("Übertragungsfehler Bestätigung ") + name;
        return QStringLiteral("Ok");
    } catch (const Fehler&) {
        return QStringLiteral("Sonstiger Fehler beim Schalten der Ampel ") + name;
    }
}

QString relaisboxPruefen(SerielleSchnittstelle& serampel, Relaisboxlage& lage) {
    if (!serampel.portOpen()) return QStringLiteral("Port für Ampelsteuerung nicht geöffnet");
    try {
        if (!eingangBeruhigen(serampel, lage)) return {};
        serampel.output(QByteArray(1, kontrollbyte));
        if (!zeichenAbwarten(serampel, lage))
            return QStringLiteral("Zeitüberschreitung Kontrolle Ampelsteuerung");
        if (!echoGleich(serampel, kontrollbyte))
            return QStringLiteral("Übertragungsfehler Kontrolle Ampelsteuerung");
        lage = {};
        return QStringLiteral("Ok");
    } catch (const Fehler&) {
        return QStringLiteral("Sonstiger Fehler beim Initialisieren der Ampelsteuerung");
    }
}

void ampelSchalten(Ampelschaltung schaltung, short ampeltyp, SerielleSchnittstelle& serampel,
                   Relaisboxlage& relaisbox, SerielleSchnittstelle& seranzeige,
                   QByteArray& ampelziffer, const QByteArray& anzeigetext, Ampellampen& lampen) {
    switch (ampeltyp) {
    case ampeltypen::telegramm:
        telegrammSchalten(schaltung, serampel, lampen);
        break;
    case ampeltypen::relaisbox:
        relaisboxSchalten(schaltung, serampel, relaisbox, lampen);
        break;
    case ampeltypen::zusatzanzeige:
        zifferSchalten(schaltung, seranzeige, ampelziffer, anzeigetext, lampen);
        break;
    default:
        break;
    }
}
