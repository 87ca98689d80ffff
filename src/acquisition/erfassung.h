#pragma once

#include "acquisition/ampel.h"
#include "acquisition/diagnosewerte.h"
#include "acquisition/feuchtemessung.h"
#include "acquisition/gehalteneeinstellungen.h"
#include "acquisition/geraetefund.h"
#include "acquisition/relaisbox.h"
#include "acquisition/rueckstandsabfluss.h"
#include "acquisition/waagenart.h"
#include "acquisition/waagenwaechter.h"
#include "acquisition/wiegeanzeige.h"
#include "acquisition/wiegezeitpunkt.h"
#include "acquisition/wiegungsbefund.h"
#include "frame/wiederholungsprotokoll.h"
#include "platform/fehler.h"
#include "platform/serielleschnittstelle.h"
#include "platform/uhr.h"

#include <QObject>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class Wiegeablauf;
class Wiegeanzeige;
struct Elektronikdatensatz;
struct Kv7Telegramm;
struct Mittelungsschritt;
struct Waageneinstellungen;

// The scale link, traffic light and extra display: their ports and timers, the scale tick with
// its averaging and light barriers, the scale port search and watchdog, the zero button, and
// the device steps of the program's start and end. Weight and states go to the display; the
// weights of a weighing to the weighing sequence.
class Erfassung : public QObject {
    Q_OBJECT
public:
    Erfassung(Wiegeanzeige& anzeige, Wiegeablauf& ablauf, QObject* parent = nullptr);
    ~Erfassung() override;

    // The instance that drives the traffic light for the procedures that switch it; null
    // while there is none.
    static Erfassung* instanz();

    Zeitgeber Timer1;                 // scale tick, 100 ms, running from the start
    Zeitgeber timerwaageok;           // scale watchdog, 5 s, restarted by every good reading
    Zeitgeber timera;                 // extra display
    SerielleSchnittstelle serwaage;   // weighbridge electronics
    SerielleSchnittstelle serkv7;     // weight indicator
    SerielleSchnittstelle serampel;   // traffic light
    SerielleSchnittstelle seranzeige; // extra display
    Relaisbox relaisbox{serampel};    // the traffic light of kind 2 on serampel
    // The moisture meter: its readings go into weighings other than the one under way.
    Feuchtemessung feuchtemessung;

    // The weighing sequences of the three weighing modes, the weighing's own unless replaced.
    // The tick hands each stage-1 weight with the light-barrier states (0 free, 1 interrupted,
    // 2 error) to the mode that is on.
    using Messwertempfaenger =
        std::function<void(double& messwert, short& l1status, short& l2status)>;
    Messwertempfaenger messwertdyn;
    Messwertempfaenger messwertstat;
    Messwertempfaenger messwertmanuell;

    // 1 once the program ends (the exit button, a signal): a scale search stops.
    short programmende = 0;
    // 1 while the settings window is open, which opens and closes it; the main window's
    // activation ends it too.
    short einstellungenoffen = 0;
    // What the tick writes for the settings window's diagnostics page while that is open.
    Diagnosewerte diagnose;
    // The calibration wizard's step, 0 while none is open: while one is, the tick hands no
    // weights to the weighing sequences.
    short kalibrierstatus = 0;

    void Timer1_Timer();
    void timerwaageok_Timer();
    void timera_Timer();
    void cmdt_Click();

    // Looks for the weighbridge electronics on the port in use, then on COM1 to COM32, and then
    // tells the result: "Ok" when it answered (port left open, tick and watchdog on), else an
    // empty text. It waits on the clock: the result comes later.
    void KontrolleWaage(std::function<void(const QString& ergebnis)> fertig = {});
    bool suchtWaage() const { return m_suchtWaage; }
    // The key of the start's message that no scale answered.
    static inline const QString keineWaageHinweis = QStringLiteral("keinewaage");
    // The relay box's presence test on the traffic-light port: "Ok", an error text or "".
    QString KontrolleAmpel();
    // Switches the traffic light of the configured kind and its two mirror lamps.
    void ampelStellen(Ampelschaltung schaltung);

    // The device steps of the main window's start: the command-line letter b, the scale
    // and its watchdog, the extra display, the traffic light, then letter t, the start mode,
    // letter m (minimised) and letter e (an export file after each weighing). The moisture meter
    // opens after the camera. The steps that wait for a device (the scale search, the traffic
    // light's start, the zeroing of letter t) go on from the clock: the start has ended when
    // startLaeuft() is false again.
    void geraeteStarten();
    bool startLaeuft() const { return m_startLaeuft; }
    // The mode that the command line's letters start in; the start switches to it once the
    // devices are ready.
    static Betriebsart startmodus(const QString& befehlszeile);
    // The kind of scale the devices started with, chosen from the stored number, or the
    // weighbridge electronics found in place of the amplifier; no scale before the start.
    // Settings saved since take effect at the next start.
    Waagenart& waagenart() const { return *m_waagenart; }
    // What the devices use: the kind, the scale's port and the relay box's port.
    const Geraetefund& geraetefund() const { return m_fund; }
    // Takes what the devices use from the stored settings and chooses the kind, as the start
    // does.
    void waagenartWaehlen();
    // The radio receiver's port, opened by the start after the traffic light, and what starts
    // its poll once the port is open; the main window, which polls it, hands both over.
    void funkempfaengerSetzen(SerielleSchnittstelle* port, std::function<void()> gestartet);
    // The device steps of its end: timers off, display port and scale link closed, light off.
    void geraeteSchliessen();

    // The settings window asks the weighbridge electronics for another record type: so many
    // reads of the port drop what waits there, then the type is set and asked for. What the
    // program so asked not to receive is no loss of the link.
    void satzartAnfordern(const QString& art, int verwerfendeLesungen);

    // What a tick of the weighbridge electronics does with the bytes it read from the port;
    // rueckstand: bytes were left waiting on the port.
    void elektronikVerarbeiten(const QByteArray& eingang, bool rueckstand = false);

signals:
    // The device steps of the start have all run.
    void gestartet();
    // A tick wrote diagnostics.
    void diagnoseGeschrieben();

private:
    void waageLesen();
    // A slot of what the kind read: an error ends the tick's reading, as one in the tick does.
    void gelesenes(const std::function<void()>& verarbeiten);
    void verstaerkerwertUebernehmen(double messwert, unsigned char status);
    void verstaerkerschrankenZeigen();
    void kv7Uebernehmen(const Kv7Telegramm& telegramm);
    // The port was found: what arrives from now until the line is quiet was sent before.
    void abflussBeginnen();
    void abfliessen();
    // empfangenMs: ms of the day at which the reading that brought the record took it.
    void satzVerarbeiten(const QByteArray& text, qint64 empfangenMs, const Waageneinstellungen& e,
                         short& l1status, short& l2status);
    void satzAuswerten(const QByteArray& text, qint64 empfangenMs, const Waageneinstellungen& e,
                       short& l1status, short& l2status);
    // The port's opening as a moment of the weighing, at the first record after it, read at
    // empfangenMs.
    Wiegezeitpunkt oeffnungszeitpunkt(qint64 empfangenMs);
    void taktVersaeumtMelden();
    void verbindungPruefen();
    // Records lost before the record just read; neustart: the device started anew.
    void saetzeVerloren(int anzahl, bool neustart = false);
    Wiegungsbefund& befund();
    void befundMelden();
    // After a value was handed over: a weighing it opened within the vehicle-end wait after a
    // loss or the port's opening takes that loss, and one it opened as the first value after a
    // stretch the program did not see (nachLuecke) began with load on the scale; one it closed
    // for a loss is remembered.
    void nachDerUebergabe(short warOffen, qint32 warNummer, bool nachLuecke);

    void gutesLesen();
    bool aufgestauteSaetze();
    // The shortest spacing in ms of records of the length that the scale's line carries; 0 while
    // its port is closed.
    double kuerzesterSatzabstandMs(int laenge) const;
    void uebergeben(double& messwert, short& l1status, short& l2status);
    bool bearbeitungsmodus() const;
    void gewichtZeigen();
    void lichtschrankenZeigen(short l1status, short l2status, int unterbrochenFarbe, int grenze);
    void alarmPruefen(int nummer, short status, int grenze, short& unterbrechung, short& alarm);

    void verstaerkerlesungZeigen(double gewichtOhneNachfuehrung);
    void verstaerkerdiagnose(const Mittelungsschritt& schritt);
    void eckendiagnose(const Elektronikdatensatz& satz, double kalfaktor);
    void elektronikdiagnose(const Mittelungsschritt& schritt, const QByteArray& text);
    void statusdiagnose(short l1status, short l2status);

    void relaisboxVerbinden();
    void suchdurchlauf();
    void naechsterSuchport();
    void wartenBeginnen();
    void sucheBeenden(const QString& ergebnis);
    void suchschritt(const std::function<void()>& schritt);
    void elektronikProben();
    bool portProben(short port);
    std::optional<bool> antwortLesen(QByteArray& empfangen);

    using Weiter = std::function<void()>;
    void waagenartSetzen(std::unique_ptr<Waagenart> art);
    // The kind in use, made anew.
    void waagenartAusFund();
    // A statement of the scale's opening under the start's message for the scale.
    void waagenschritt(const std::function<void()>& schritt);
    void waageOeffnen(std::function<void(bool geoeffnet)> weiter);
    void startNachWaage(const QString& befehlszeile, bool waageGeoeffnet);
    void startAbschliessen(const QString& befehlszeile);
    void zusatzanzeigeOeffnen();
    void ampelOeffnen(Weiter weiter);
    void ampelAusschalten();
    void relaisboxSuchen();
    void funkempfaengerOeffnen();
    void nullstellenBeimStart(Weiter weiter);

    Wiegeanzeige& m_anzeige;
    Wiegeablauf& m_ablauf;
    // What the devices found, stored once another program's lock lets it.
    GehalteneEinstellungen m_gefundenes{m_anzeige};
    Geraetefund m_fund{
        [this](const QString& spalte, short wert) { m_gefundenes.speichern(spalte, wert); }};
    bool m_suchtWaage = false;
    Zeitgeber m_suchtakt;       // the search's passes
    short m_suchPort = 0;       // 0: the port in use
    qint64 m_suchGewartet = 0;  // ms the search has waited on the port it probed
    qint64 m_suchDurchlauf = 0; // ms: its last pass, or the probe
    QByteArray m_suchEmpfang;   // what the search received
    std::vector<std::function<void(const QString&)>> m_suchErgebnis; // waiting for the result
    bool m_startLaeuft = false;
    QString m_keineWaage; // the scale the start did not find, told once the start has run
    std::unique_ptr<Waagenart> m_waagenart;
    std::optional<Fehler> m_lesefehler; // what ended the tick's reading in a slot
    short m_verstaerkerL1 = 0;          // the amplifier's barriers of the tick's last weight
    short m_verstaerkerL2 = 0;
    Waagenwaechter m_waechter;
    Rueckstandsabfluss m_abfluss;
    quint64 m_gueltigeLesungen = 0;
    qint64 m_taktende = 0;             // ms on the clock at which the last tick ended
    qint64 m_taktbeginn = 0;           // ms on the clock at which the tick under way began
    qint64 m_letzteLesung = 0;         // ms on the clock of the last valid reading
    bool m_verbindungGemeldet = false; // the loss of the link during a weighing was told
    qint64 m_letzteVerarbeitung = 0;   // ms of the day: the electronics' bytes were last read
    bool m_satzartWechsel = false;     // the program asked for another record type: none read since
    bool m_ohneWaage = false;          // the watchdog found no valid reading: the weight is unknown
    // A condition of the link that comes again is over once it has not come for so long.
    static constexpr qint64 wiederholungsruheMs = 10000;
    Wiederholungsprotokoll m_anzeigestoerung; // frames the extra display did not take
    Wiederholungsprotokoll m_taktpausen;      // ticks held up for more than a second
    Wiederholungsprotokoll m_verluste;        // records lost while no weighing was open
    Wiederholungsprotokoll m_stille;          // watchdog expiries without a valid reading
    Wiegungsbefund m_befund;                  // the evidence against the weighing under way
    qint32 m_befundWiegung = 0;               // the weighing (wiegungsfolge) m_befund belongs to
    // Records lost while no weighing was open: when, how many, and whether the device restarted.
    struct Verlust {
        Wiegezeitpunkt zeit;
        qint64 anzahl = 0;
        bool neustart = false;
    };
    std::vector<Verlust> m_verlusteOhneWiegung;
    std::optional<Wiegezeitpunkt> m_verlustZeit; // when records were last lost
    qint32 m_verlustWiegung = 0; // the number of the last weighing, when it closed for a loss
    Wiegezeitpunkt m_verlustWiegungZeit;        // when it closed
    bool m_oeffnungOffen = false;               // the drain has ended: the next record is the first
    std::optional<qint64> m_oeffnungGemessenMs; // when the first record it handed on was measured
    qint64 m_oeffnungVerworfen = 0;             // records measured before the opening, dropped
    std::optional<Wiegezeitpunkt> m_geoeffnetZeit; // the opening, as oeffnungszeitpunkt()
    bool m_nachLuecke = false; // the next value handed over follows a stretch not seen
    SerielleSchnittstelle* m_serfunk = nullptr;
    std::function<void()> m_funkGestartet;
};
