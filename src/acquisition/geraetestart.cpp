// The device steps of the main window's start and end.

#include "acquisition/elektronikempfang.h"
#include "acquisition/elektronikwaage.h"
#include "acquisition/erfassung.h"
#include "acquisition/gehaltenewiegung.h"
#include "acquisition/geraeteports.h"
#include "acquisition/waagenarten.h"
#include "acquisition/waagenlink.h"
#include "acquisition/wiegeablauf.h"
#include "acquisition/wiegeanzeige.h"
#include "frame/einstellungswerte.h"
#include "frame/fehlerursache.h"
#include "frame/sprachwerte.h"
#include "frame/texte.h"
#include "platform/anwendung.h"
#include "platform/fehler.h"
#include "platform/rueckmeldung.h"
#include "platform/werte.h"

#include <utility>

namespace {

constexpr int standardbaudrate = 57600;
constexpr short hoechsterPort = 32;

// The UI-text properties of the start's messages for a failing device step.
const QString meldungWaage = QStringLiteral("5");
const QString meldungZusatzanzeige = QStringLiteral("6");
const QString meldungKamera = QStringLiteral("7");
const QString meldungFeuchtemessung = QStringLiteral("8");
const QString meldungAmpel = QStringLiteral("9");
const QString meldungFunk = QStringLiteral("10");

enum class Portfehlerweg { melden, uebergehen };

// One statement of a device step: an error shows the step's message and the start goes on with
// the next statement. The relay box's search passes over the errors of a port that does not
// exist, is in use or is not open.
void geraeteschritt(const QString& meldung, const std::function<void()>& schritt,
                    Portfehlerweg portfehler = Portfehlerweg::melden) {
    try {
        schritt();
    } catch (const Fehler& fehler) {
        if (portfehler == Portfehlerweg::uebergehen && fehler.art() == Fehlerart::schnittstelle)
            return;
        rueckmeldung::frage(fehlertextladen(QStringLiteral("haupt"), QStringLiteral("form"),
                                            meldung, short(fehler.nummer()), fehlerursache(fehler)),
                            meldung::Critical, sprache.titelbedienungsfehler);
    }
}

// The box waits for no answer: the watchdog goes on looking for the scale meanwhile, and closes
// it once the scale answers.
void keineWaageMelden(const QString& waagenname) {
    geraeteschritt(meldungWaage, [&] {
        rueckmeldung::hinweis(
            Erfassung::keineWaageHinweis,
            textladen(QStringLiteral("haupt"), QStringLiteral("Form"), QStringLiteral("4")) +
                QStringLiteral("\n\n") + waagenname,
            meldung::Critical, sprache.titelbedienungsfehler);
    });
}

// Opens a port with its number and settings, statement by statement; whether it is open is
// tested by the caller.
void portOeffnen(SerielleSchnittstelle& port, short nummer, const QString& portEinstellung,
                 const QString& meldung, Portfehlerweg portfehler = Portfehlerweg::melden) {
    geraeteschritt(
        meldung, [&] { port.setCommPort(nummer); }, portfehler);
    geraeteschritt(
        meldung, [&] { port.setSettings(portEinstellung); }, portfehler);
    geraeteschritt(
        meldung, [&] { port.setPortOpen(true); }, portfehler);
}

} // namespace

void Erfassung::geraeteStarten() {
    m_startLaeuft = true;
    // The records' counter and what was lost belong to the run before: a new start knows none.
    elektronikempfang = {};
    const QString befehlszeile = anwendung::befehlszeile();
    waagenlink.baudrate = standardbaudrate;
    if (const qsizetype b = befehlszeile.indexOf(u'b'); b >= 0)
        waagenlink.baudrate = CLng(Val(befehlszeile.mid(b + 1, 5)));
    waagenartWaehlen();
    waageOeffnen([this, befehlszeile](bool geoeffnet) { startNachWaage(befehlszeile, geoeffnet); });
}

// A step's message may stand while the program is ended (a signal): the start then goes no
// further, so that nothing of it follows the program's end.
void Erfassung::startNachWaage(const QString& befehlszeile, bool waageGeoeffnet) {
    zusatzanzeigeOeffnen();
    if (!m_startLaeuft) return;
    if (einstellungen.kameraaktiv > 0)
        geraeteschritt(meldungKamera, [&] { m_anzeige.kameraOeffnen(); });
    if (einstellungen.feuchtemessg > 0 && m_startLaeuft)
        geraeteschritt(meldungFeuchtemessung,
                       [&] { feuchtemessung.oeffnen(einstellungen.fcomport); });
    if (!m_startLaeuft) return;
    ampelOeffnen([this, befehlszeile, waageGeoeffnet] {
        if (!m_startLaeuft) return;
        funkempfaengerOeffnen();
        if (!m_startLaeuft) return;
        if (befehlszeile.contains(u't') && waageGeoeffnet)
            nullstellenBeimStart([this, befehlszeile] { startAbschliessen(befehlszeile); });
        else
            startAbschliessen(befehlszeile);
    });
}

void Erfassung::startAbschliessen(const QString& befehlszeile) {
    if (!m_startLaeuft) return;
    m_anzeige.betriebsartWaehlen(startmodus(befehlszeile));
    if (befehlszeile.contains(u'm')) m_anzeige.fensterMinimieren();
    m_ablauf.exportieren = befehlszeile.contains(u'e');
    m_startLaeuft = false;
    emit gestartet();
    // The window is up: what the start found of weighings held from the run before is shown.
    gehalteneWiegung::startGelaufen();
    // A scale not found holds no unattended start: the message comes once the program runs, and
    // the watchdog goes on looking for the scale while it stands.
    if (const QString waagenname = std::exchange(m_keineWaage, {}); !waagenname.isEmpty())
        keineWaageMelden(waagenname);
}

void Erfassung::waagenschritt(const std::function<void()>& schritt) {
    geraeteschritt(meldungWaage, schritt);
}

// The amplifier that opens no channel gives way to the weighbridge electronics when the search
// finds them: they are the scale from then on.
void Erfassung::waageOeffnen(std::function<void(bool geoeffnet)> weiter) {
    waagenlink.waageok = 0;
    const auto danach = [this, weiter = std::move(weiter)](bool geoeffnet) {
        timerwaageok.setEnabled(true);
        weiter(geoeffnet);
    };
    switch (m_waagenart->oeffnen([this](const auto& schritt) { waagenschritt(schritt); })) {
    case Waagenart::Oeffnung::zu:
        danach(false);
        return;
    case Waagenart::Oeffnung::offen:
        Timer1.setEnabled(true);
        waagenlink.waageok = 1;
        danach(true);
        return;
    case Waagenart::Oeffnung::suchen:
        break;
    }
    const bool elektronik = m_waagenart->gesucht();
    KontrolleWaage([this, danach, elektronik](const QString& ergebnis) {
        const bool geoeffnet = ergebnis == QLatin1String("Ok");
        if (geoeffnet && !elektronik) {
            waagenschritt([&] { m_fund.waagentypGefunden(Elektronikwaage::artnummer); });
            waagenartAusFund();
        }
        if (!geoeffnet) {
            m_keineWaage = waagenarteintrag(m_waagenart->nummer()).name;
            if (!elektronik) Timer1.setEnabled(false);
        }
        danach(geoeffnet);
    });
}

void Erfassung::zusatzanzeigeOeffnen() {
    if (einstellungen.anzeigetyp < 1 || einstellungen.anzeigetyp > 4) return;
    portOeffnen(seranzeige, einstellungen.portanzeige,
                QString::number(einstellungen.baudanzeige) + QStringLiteral(",N,8,1"),
                meldungZusatzanzeige);
    if (!seranzeige.portOpen()) return;
    timera.setInterval(einstellungen.intervall);
    timera.setEnabled(true);
}

// The light of kind 1 gets its start telegram and, half a second later, is switched off.
void Erfassung::ampelOeffnen(Weiter weiter) {
    if (einstellungen.ampeltyp == 1) {
        portOeffnen(serampel, m_fund.ampelport(), QStringLiteral("19200,N,8,1"), meldungAmpel);
        if (serampel.portOpen()) {
            geraeteschritt(meldungAmpel, [&] { serampel.output(ampelstarttelegramm()); });
            geraeteschritt(meldungAmpel, [&] { serampel.input(); });
            uhr::einmal(this, 500, [this, weiter = std::move(weiter)] {
                if (!m_startLaeuft) return; // the program ended meanwhile
                ampelStellen(Ampelschaltung::aus);
                ampelStellen(Ampelschaltung::aus);
                ampelAusschalten();
                weiter();
            });
            return;
        }
    }
    ampelAusschalten();
    weiter();
}

void Erfassung::ampelAusschalten() {
    if (einstellungen.ampeltyp == 2) relaisboxSuchen();
    ampelStellen(Ampelschaltung::aus);
}

// The relay box on its port, else on the first port that answers. The ports of the program's
// other devices are passed over, the scale's too, whether it answered or not: the box's probe
// would go into that device. Each test waits for the echo without processing messages.
void Erfassung::relaisboxSuchen() {
    const QString portEinstellung = QStringLiteral("9600,N,8,1");
    // Whether the box answers on the port; the port stays open when it does.
    const auto proben = [&](short port) {
        if (portEinesAnderenGeraets(Portgeraet::ampel, port, *m_waagenart, m_fund)) return false;
        portOeffnen(serampel, port, portEinstellung, meldungAmpel, Portfehlerweg::uebergehen);
        serampel.setInputLen(1);
        if (KontrolleAmpel() == QLatin1String("Ok")) return true;
        geraeteschritt(
            meldungAmpel, [&] { serampel.setPortOpen(false); }, Portfehlerweg::uebergehen);
        return false;
    };
    bool gefunden = proben(m_fund.ampelport());
    // Port 0 names no serial port: it counts as a port that does not answer.
    for (short port = 1; port <= hoechsterPort && !gefunden; ++port) {
        gefunden = proben(port);
        if (gefunden) geraeteschritt(meldungAmpel, [&] { m_fund.ampelportGefunden(port); });
    }
    if (!gefunden)
        rueckmeldung::frage(
            textladen(QStringLiteral("haupt"), QStringLiteral("form"), meldungAmpel),
            meldung::Critical, sprache.titelinformation);
}

void Erfassung::funkempfaengerSetzen(SerielleSchnittstelle* port, std::function<void()> gestartet) {
    m_serfunk = port;
    m_funkGestartet = std::move(gestartet);
}

void Erfassung::funkempfaengerOeffnen() {
    if (einstellungen.funkbetrieb != 1 || !m_serfunk) return;
    portOeffnen(*m_serfunk, einstellungen.funkcomport, QStringLiteral("19200,N,8,1"), meldungFunk);
    if (!m_serfunk->portOpen()) return;
    m_serfunk->setInputLen(2);
    if (m_funkGestartet) m_funkGestartet();
}

// Letter t: the amplifier zeroes itself; the electronics take the raw readings of a fresh tick,
// two seconds after the scale was found, as their zero, and are given two more to settle.
void Erfassung::nullstellenBeimStart(Weiter weiter) {
    if (!m_waagenart->gesucht()) {
        if (m_waagenart->nullstellen() == false)
            rueckmeldung::frage(
                textladen(QStringLiteral("haupt"), QStringLiteral("cmdt"), QStringLiteral("1")),
                meldung::Critical, sprache.titelbedienungsfehler);
        weiter();
        return;
    }
    constexpr qint64 beruhigungMs = 2000;
    uhr::einmal(this, beruhigungMs, [this, weiter = std::move(weiter)] {
        if (!m_startLaeuft) return;
        Timer1_Timer();
        m_waagenart->nullstellen();
        uhr::einmal(this, beruhigungMs, [this, weiter] {
            if (m_startLaeuft) weiter();
        });
    });
}

// Letters d, s and n choose the weighing mode to start in, in this order; edit mode without
// them.
Betriebsart Erfassung::startmodus(const QString& befehlszeile) {
    return befehlszeile.contains(u'd')   ? Betriebsart::dynamisch
           : befehlszeile.contains(u's') ? Betriebsart::statisch
           : befehlszeile.contains(u'n') ? Betriebsart::manuell
                                         : Betriebsart::bearbeiten;
}

void Erfassung::geraeteSchliessen() {
    m_suchtakt.setEnabled(false);
    m_suchtWaage = false;
    m_suchErgebnis.clear();
    m_startLaeuft = false;
    m_keineWaage.clear();
    timera.setEnabled(false);
    schritt([&] { seranzeige.setPortOpen(false); });
    Timer1.setEnabled(false);
    timerwaageok.setEnabled(false);
    m_ablauf.anzeigeAbbrechen();
    // What the weighing under way holds in hand gets a last try at the file; what a lock still
    // keeps stays in the program folder for the next start.
    schritt([&] { m_ablauf.zurueckgehaltenesSchreiben(); });
    m_waagenart->schliessen();
    ampelStellen(Ampelschaltung::aus);
    ampelStellen(Ampelschaltung::aus);
    // The program ends: the relay box's commands are seen through before it does.
    relaisbox.abschliessen();
}
