#pragma once

#include "acquisition/wiegeanzeige.h"
#include "acquisition/wiegungsstand.h"
#include "evaluation/gewichtberechnen.h"
#include "platform/fehler.h"
#include "platform/uhr.h"

#include <QPointer>
#include <QString>
#include <QtGlobal>
#include <functional>
#include <optional>

class Waagenart;

// The weighing under way: its state, the dynamic, static and manual sequences that the scale
// tick feeds, their close-out, and the switch into and out of the weighing modes. It knows no
// window: what it shows goes to its display.
class Wiegeablauf : public Wiegungsstand {
public:
    explicit Wiegeablauf(Wiegeanzeige& anzeige);

    Wiegeanzeige& anzeige;
    // The mode the operator chose; the tick hands its weights to the mode's sequence.
    Betriebsart betriebsart = Betriebsart::keine;
    // The axles of the weighing under way as the evaluation counts and numbers them
    Achszaehlung achszaehlung;
    // The start's letter e: every closed weighing is written to an export file.
    bool exportieren = false;
    // 1 while a radio transmitter is logged in, which the radio login tells; a close-out and edit
    // mode end it. With the login required, the sequences take no weight without one.
    short funkangemeldet = 0;

    // Each takes a stage-1 weight with the light-barrier states (0 free, 1 interrupted, 2 error).
    void messwertdyn(double& Messwert, short& l1status, short& l2status);
    void messwertstat(double& Messwert, short& l1status, short& l2status);
    void messwertmanuell(double& Messwert, short& l1status, short& l2status);
    // Writes what the weighing under way holds in hand, in order and without waiting for another
    // program's lock: its row and axle rows that a lock kept back, their keys taking the place of
    // the held ones, then the measuring points the sequences collected, in one transaction. What
    // a lock keeps stays in hand, and the info line and the event log say that the weighing
    // waits, and again once it is written. True when nothing is left in hand.
    bool zurueckgehaltenesSchreiben();
    // What the tick does after the sequences, with the tick back on: it writes what is in hand.
    void nachDemTakt();
    // The list takes in the weighing that a close-out stored, read once sorted by number.
    void geschlosseneWiegungZeigen(qint32 lnummer);
    // The close-out's commit reaches the disk beside the window, then `danach` goes on with what
    // shows the weighing as done, or with the error of a sync that failed.
    void festschreiben(const QStringList& dateien,
                       std::function<void(const std::optional<Fehler>&)> danach);
    // While a weighing is recorded, its files' commits wait neither for the disk nor for the
    // log's copy back: the close-out's commit takes them to the disk.
    void dateienZurueckhalten(bool zurueckhalten);
    // Stop ends the wait for further axles; the entry and exit buttons arm the manual weighing.
    void stoppen();
    void eingangswiegung();
    void ausgangswiegung();
    // What switching into a weighing mode or into edit mode does to the weighing: the mode, the
    // view of new points, the traffic light, the timed displays and the information panel.
    void wiegemodusEinschalten(Betriebsart art);
    void bearbeitungsmodusEinschalten();

    // Seconds on the clock that times the weighing. With the weighing electronics it is the
    // clock of the records' own time counter, so that records read late, after the program was
    // held up, keep their true spacing and cannot split a vehicle; with the other scales, and
    // before the first record, the time of day. It never reads 0, which marks Stop.
    double wiegezeit() const;
    // Now on the weighing clock and on the program's own clock; with the electronics the latter
    // is the records' clock held to their receipts, so that it cannot run ahead of them.
    Wiegezeitpunkt zeitpunkt() const;
    // A measuring point's time in milliseconds since midnight: by the same clock.
    qint32 punktzeit() const;

    // The close-out's timed displays of the total and the number run on the clock, pass by pass
    // every 100 ms, while the window goes on; the tick leaves the scale's records waiting until
    // the close-out has ended.
    // So do they while the close-out's commit goes to the disk.
    bool abschlussLaeuft() const { return m_anzeigetakt.isEnabled() || m_aufDerPlatte; }
    // Shows something for the given seconds, a pass at once and then every 100 ms, and then goes
    // on with what follows.
    void anzeigen(short sekunden, std::function<void()> zeigen, std::function<void()> danach);
    // The program ends: a display still running stops, and what would follow it is dropped.
    void anzeigeAbbrechen();

    // The kind of scale the weighing's values come from (its clock, its zero after the weighing);
    // none without one, or once it has gone with the acquisition that chose it.
    void waagenartSetzen(Waagenart* art);
    Waagenart* waagenart() const;

private:
    void anzeigedurchlauf();
    // A weighing's times are the device's own once its records have begun.
    bool elektronikzeit() const;

    Zeitgeber m_anzeigetakt;
    bool m_aufDerPlatte = false;
    int m_abschlusslauf = 0; // a close-out given up lets its sync's end pass
    float m_anzeigestart = 0;
    short m_anzeigesekunden = 0;
    std::function<void()> m_zeigen;
    std::function<void()> m_danach;
    QPointer<Waagenart> m_waagenart;
};

// Steps that the dynamic, static and manual weighing sequences and their close-out share.
namespace wiegeablauf {

enum class Wiegeart { dynamisch, statisch, manuell };

// Counts one up; a 16-bit counter stays at its highest value.
inline void zaehlen(short& zaehler) {
    if (zaehler < 32767) ++zaehler;
}

// The information panel shows a blank, the UI text ("haupt", "allgemein", key) and the addition.
// A text that cannot be read leaves the panel as it is.
void infoZeigen(Wiegeablauf& a, const QString& schluessel, const QString& zusatz = {});

// The weight as the weight field shows it: rounded to tens, "###,###,##0".
QString gewichtstext(double kg);
// What the weight field shows for a given-up reading: "-...3" with extra display kind 1,
// "Err  3" with kinds 2 to 4; a null text (field left as it is) with any other kind.
QString fehleranzeigetext(short anzeigetyp);

// Seconds from one clock value to a later one; a time of day may have passed midnight.
double sekundenZwischen(double von, double bis);
// Seconds since the clock value, across midnight.
double sekundenSeit(float zeitpunkt);
// Seconds from one moment to a later one as both clocks agree: the fewer of the two.
double sekundenZwischen(const Wiegezeitpunkt& von, const Wiegezeitpunkt& bis);
// Whether the wait for a further axle is over: Stop was pressed or fahrzeugende has passed on
// both clocks.
bool wartezeitVorbei(const Wiegeablauf& a);
// Nothing stands on the scale: the running axle or position ends, and the weighing is closed
// once the wait for a further axle is over; until then the operator is told once that it waits.
void fahrzeugendeAbwarten(Wiegeablauf& a, Wiegeart art, double messwert);

// The number of a new weighing: the highest plus 1, or 1 in an empty table. A failing query
// rejects the weighing.
void wiegungsnummerBestimmen(Wiegeablauf& a);
// Makes the record of the new weighing as of now and has it written, or held while another
// program's lock keeps it from the file; a record that cannot be made or stored rejects the
// weighing (the creation has told the operator).
void wiegungAnlegen(Wiegeablauf& a);
// After the record has taken them, a logged-in transmitter's presets are dropped.
void funkvorgabenAbgeben(Wiegeablauf& a);
// Adds the axle row of the current axle, or holds it while a lock keeps it from the file; a row
// that cannot be stored rejects the weighing. Nothing for a rejected weighing. The dynamic
// weighing's axles get the measuring method of the settings, the static ones -1 and the manual
// one -2.
void achseAnlegen(Wiegeablauf& a, Wiegeart art);
// Stops recording the weighing under way: nothing more of it is stored, nor what it holds in
// hand, so that nothing can land under an older weighing or axle. wiegungVerwerfen also tells the
// operator.
void aufzeichnungBeenden(Wiegeablauf& a);
// When another program has deleted the weighing under way: stops recording it, removes what was
// written under its keys since, and tells the operator and the event log; true then.
bool geloeschteWiegungBeenden(Wiegeablauf& a);
void wiegungVerwerfen(Wiegeablauf& a, const Fehler& fehler);
// An axle row held in hand, inserted into the weighing of that key; the row's key. Raises Fehler.
qint32 achszeileEinfuegen(const QString& datei, qint32 wiegung,
                          const Wiegungsstand::Achszeile& achse);
// The points through one prepared insert, within the caller's transaction; a point that cannot be
// stored is left out.
void messpunkteEinfuegen(const QString& datei, const QString& tabelle,
                         const QList<Messpunkt>& punkte);
// Another program's lock keeps the weighing's rows, points or close-out from the file: the info
// line says that the weighing waits, which the event log keeps once.
void sperreMelden(Wiegeablauf& a, const QString& datei);

// A standing position of the static weighing, or the single axle of the manual weighing, begins:
// at the first one the weighing is opened; every one gets its axle row and a fresh reading.
void standpositionBeginnen(Wiegeablauf& a, Wiegeart art);

// The direction from the first call in which exactly one barrier is interrupted.
void richtungErkennen(Wiegeablauf& a, short l1status, short l2status);

// Takes one weight into the block of the static and manual reading; true when the block is full.
bool blockFuellen(Wiegungsstand& s, double messwert, short l1status, short l2status);
// Evaluates the full block: its mean goes to index 0; true when it is steady: no barrier was
// interrupted and every weight lies strictly inside the mean plus or minus abweichung per cent.
bool blockRuhig(Wiegungsstand& s, double abweichung);
// An unsteady block: counts the failure and starts a new block. True when the reading is then
// given up (more than grenze failures): its note is added to fehlertext.
bool blockVerwerfen(Wiegungsstand& s, short grenze);

// A corner reading at the top of its range during the current axle marks the axle.
void ueberlastMerken(Wiegeablauf& a);

// Remembers a measuring point for zurueckgehaltenesSchreiben; nothing for a rejected weighing.
void messpunktMerken(Wiegeablauf& a, const Messpunkt& punkt);
// The vehicle left the position before a steady reading: the reading is given up with its note,
// as an unsteady one, and the position keeps a point without a value.
void vorRuhigerMessungVerlassen(Wiegeablauf& a);
// A steady block is the position's reading: its mean becomes a used point (with the corner
// weights where the sequence keeps them), and a picture is taken when pictures per axle are set.
void blockUebernehmen(Wiegeablauf& a, bool mitEcken);

// An event-log line; a log that cannot be written does not stop the weighing.
void protokollzeile(const QString& text);

// The close-out of the weighing under way, within the sequence's call; messwert is the weight
// that the call was handed. Its timed displays and the steps after them run on from the clock
// (abschlussLaeuft).
void abschliessen(Wiegeablauf& a, Wiegeart art, double messwert);

} // namespace wiegeablauf
