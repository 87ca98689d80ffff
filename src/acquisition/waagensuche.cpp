// The scale port search, the watchdog that runs it when the link falls silent, and the zero
// button.

#include "acquisition/elektronikbefehl.h"
#include "acquisition/erfassung.h"
#include "acquisition/farben.h"
#include "acquisition/waagenlink.h"
#include "acquisition/waagenmittelung.h"
#include "acquisition/wiegeablauf.h"
#include "acquisition/wiegeanzeige.h"
#include "frame/datenbestand.h"
#include "frame/globale.h"
#include "frame/protokoll.h"
#include "frame/texte.h"
#include "platform/datenansicht.h"
#include "platform/fehler.h"
#include "platform/meldungen.h"
#include "platform/verstaerker.h"
#include "platform/widgets/textfeld.h"

#include <QThread>

namespace {

const QString sucheinstellungen = QStringLiteral("57600,N,8,1");
constexpr qint64 gespeicherterPortFrist = 5000; // ms for the stored port to answer
constexpr qint64 portFrist = 3000;              // ms for each further port
constexpr short hoechsterPort = 32;

qint64 jetztMs() {
    return uhr::jetzt().toMSecsSinceEpoch();
}

// One pass of a wait that lets the window process its messages.
void wartedurchlauf() {
    uhr::nachrichtenVerarbeiten();
    if (!uhr::istVirtuell()) QThread::msleep(1);
}

// Marks the search as running for its whole run, whichever way it ends.
class Suchlauf {
public:
    explicit Suchlauf(bool& laeuft) : m_laeuft(laeuft), m_vorher(laeuft) { m_laeuft = true; }
    ~Suchlauf() { m_laeuft = m_vorher; }

private:
    bool& m_laeuft;
    bool m_vorher;
};

} // namespace

bool schnittstellenfehler(const Fehler& fehler) {
    const int n = fehler.nummer();
    return n == fehlernummer::schnittstelleAllgemein ||
           n == fehlernummer::schnittstelleBereitsOffen ||
           n == fehlernummer::schnittstelleNichtOffen;
}

// A port that does not exist, is in use or is not open is passed over silently; any other error
// is shown, and the search goes on with its next step either way.
void Erfassung::suchschritt(const std::function<void()>& schritt) {
    try {
        schritt();
    } catch (const Fehler& fehler) {
        if (schnittstellenfehler(fehler)) return;
        meldung::MsgBox(fehlertextladen(QStringLiteral("haupt"), QStringLiteral("form"),
                                        QStringLiteral("5"), short(fehler.nummer()),
                                        fehler.beschreibung()),
                        meldung::Critical, sprache.titelbedienungsfehler);
    }
}

// Drops what is waiting, resets the electronics' status and asks for Short records; the
// electronics answers "UW14".
void Erfassung::elektronikProben() {
    suchschritt([&] { serwaage.eingangVerwerfen(); });
    suchschritt([&] { serwaage.output(elektronikbefehl(elektronikbefehle::statusZuruecksetzen)); });
    waagenlink.telegrammart = elektronikbefehle::kurz;
    suchschritt([&] { serwaage.output(elektronikbefehl(waagenlink.telegrammart.trimmed())); });
}

void Erfassung::einstellungSpeichern(const QString& spalte, short wert) {
    Datenansicht* ansicht = datenbestand().datEinstellungen;
    ansicht->setRecordSource(QStringLiteral("Select * from Einstellungen"));
    ansicht->refresh();
    Datensatzgruppe& zeile = ansicht->recordset();
    zeile.moveFirst();
    zeile.edit();
    zeile.setField(spalte, wert);
    zeile.update();
}

// Opens the port with the search's settings and asks it for records; whether it opened.
bool Erfassung::portProben(short port) {
    suchschritt([&] { serwaage.setCommPort(port); });
    suchschritt([&] { serwaage.setSettings(sucheinstellungen); });
    suchschritt([&] { serwaage.setPortOpen(true); });
    if (!serwaage.portOpen()) return false;
    elektronikProben();
    return true;
}

// Adds what waits on the port to the bytes received; whether the electronics answered in them,
// nothing when no byte was waiting.
std::optional<bool> Erfassung::antwortLesen(QByteArray& empfangen) {
    int wartend = 0;
    suchschritt([&] { wartend = serwaage.inBufferCount(); });
    if (wartend <= 0) return std::nullopt;
    suchschritt([&] { empfangen += serwaage.input(); });
    return elektronikGefunden(empfangen);
}

QString Erfassung::KontrolleWaage() {
    const Suchlauf suchlauf(m_suchtWaage);
    QByteArray empfangen; // kept for the whole search, over all ports
    bool gefunden = false;
    waagenlink.waageok = 0;

    if (portProben(einstellungen.portwaage)) {
        const qint64 start = jetztMs();
        // Only a pass that received something lets the window process its messages.
        while (!gefunden && jetztMs() - start <= gespeicherterPortFrist) {
            const std::optional<bool> antwort = antwortLesen(empfangen);
            if (!antwort) {
                uhr::pause(1);
                continue;
            }
            gefunden = *antwort;
            if (gefunden) break;
            wartedurchlauf();
            if (programm.programmende == 1) return {};
        }
    }

    if (!gefunden) {
        if (serwaage.portOpen()) suchschritt([&] { serwaage.setPortOpen(false); });
        for (short port = 1; port <= hoechsterPort && !gefunden; ++port) {
            wartedurchlauf();
            if (programm.programmende == 1) return {};
            if (portProben(port)) {
                const qint64 start = jetztMs();
                while (jetztMs() - start <= portFrist) {
                    wartedurchlauf();
                    if (programm.programmende == 1) return {};
                    if (!antwortLesen(empfangen).value_or(false)) continue;
                    gefunden = true;
                    einstellungen.portwaage = port;
                    suchschritt([&] { einstellungSpeichern(QStringLiteral("Portwaage"), port); });
                    wartedurchlauf();
                    if (programm.programmende == 1) return {};
                    break;
                }
            }
            if (!gefunden && serwaage.portOpen()) suchschritt([&] { serwaage.setPortOpen(false); });
        }
    }

    if (!gefunden) return {};
    waagenlink.waageok = 1;
    Timer1.setEnabled(true);
    timerwaageok.setEnabled(true);
    return QStringLiteral("Ok");
}

bool Erfassung::aufgestauteSaetze() {
    int wartend = 0;
    schritt([&] {
        if (serwaage.portOpen()) wartend = serwaage.inBufferCount();
    });
    return wartend > 0;
}

void Erfassung::timerwaageok_Timer() {
    // A search that is still running is not started again.
    if (einstellungen.waagentyp == 0 || m_ablauf.gewichtsanzeigeaktiv != 0 ||
        m_ablauf.nummernanzeigeaktiv != 0 || m_anzeige.listeGesperrt() || m_suchtWaage)
        return;
    // Records waiting on the scale's port may only mean that the program was held up: the tick
    // reads them first, and only a valid reading among them keeps the link.
    if (einstellungen.waagentyp == 3 && Timer1.isEnabled() && aufgestauteSaetze()) {
        const quint64 vorher = m_gueltigeLesungen;
        Timer1_Timer();
        if (m_gueltigeLesungen != vorher) return;
    }
    m_anzeige.gewichtsfeldFaerben(farbe::alsQColor(farbe::rot));
    m_anzeige.gewichtsfeldSetzen(Waagenwaechter::feldtext());
    if (const auto zeile = m_waechter.stille()) schritt([&] { protokollschreiben(*zeile); });
    try {
        serwaage.setPortOpen(false);
    } catch (const Fehler&) {
    }
    waagenlink.waageok = 0;
    // The amplifier and the weight indicator are read on links that the search does not bring
    // back; their tick polls again from here on.
    if (einstellungen.waagentyp == 1 || einstellungen.waagentyp == 2) Timer1.setEnabled(true);
    if (KontrolleWaage() == QLatin1String("Ok")) Timer1.setEnabled(true);
}

void Erfassung::cmdt_Click() {
    switch (einstellungen.waagentyp) {
    case 1:
        if (verstaerker().nullstellen(einstellungen.portwaage) == 1)
            verstaerkernachfuehrungZuruecksetzen(waage);
        else
            meldung::MsgBox(
                textladen(QStringLiteral("haupt"), QStringLiteral("cmdt"), QStringLiteral("1")),
                meldung::Critical, sprache.titelbedienungsfehler);
        break;
    case 3:
        eckenNullstellen(waage);
        break;
    default:
        break;
    }
}
