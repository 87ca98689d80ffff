#pragma once

#include "platform/datenansicht.h"

#include <QMainWindow>

class Diagrammbild;
class QCheckBox;

// The presets of a logged-in radio transmitter: master keys (the first record's key where the
// transmitter presets nothing) and its tare flag.
struct Funkvorgabe {
    int artikel = 0;
    int adresse = 0;
    int schlag = 0;
    int zuordnung = 0;
    int fahrzeug1 = 0;
    int fahrzeug2 = 0;
    int fahrzeug3 = 0;
    short leergewichtverwenden = 0;
};

// The main window. It lives for the whole run and owns the device links, the timers and the
// data views that the other windows and modules use.
class Haupt : public QMainWindow {
    Q_OBJECT
public:
    Haupt();
    ~Haupt() override;

    // The load sequence; runs once, further calls do nothing.
    void laden();
    bool istGeladen() const { return m_geladen; }

    Datenansicht* const datEinstellungen;
    Datenansicht* const datversion;
    Datenansicht* const datTemp;
    Datenansicht* const dattexte;
    Datenansicht* const datProtokoll;

    // Weighings, axles and measuring points
    Datenansicht* const datwiegungen;
    Datenansicht* const datwiegungen1;
    Datenansicht* const datgewichte;
    Datenansicht* const datgewichted;
    Datenansicht* const datmesswerte;
    Datenansicht* const datmesswerted;

    // The curve diagram of the current axle and its two trace switches
    Diagrammbild* const picDiagramm;
    QCheckBox* const chkeckenanzeigen;
    QCheckBox* const chkseitenanzeigen;

    // The weighing under way and its evaluation
    int wiegungsnummer = 0;
    int wiegungslnummer = 0;
    short altverfahrenbenutzt = 0;
    short achsenzaehler = 0;
    short naechsteachsenummer = 0;
    Funkvorgabe funkvorgabe;

    // Blocks that keep a view's own handlers quiet while code moves, re-reads or writes it
    short gewichtesperre = 0;
    short messwertesperre = 0;
    short gewichteanzeigesperre = 0;
    short wiegungensperre = 0;
    short speichernsperre = 0;

    // Margins of the curve diagram, in the drawing units of its picture.
    double diagrammrandlinks = 0;
    double diagrammrandrechts = 0;

private:
    // The load sequence's error phases decide what an error means at that moment.
    enum class Fehlerphase { Anfang, Weitergeben, Sprache };

    void fensterPlatzieren();
    void dateienAnlegen();
    void einstellungszeileLesen();
    void ansichtenZeigen();
    void spracheLesen();
    void spracheAnwenden();

    bool m_geladen = false;

    friend Haupt& hauptOhneLaden();
};

// The process-wide main window, created and loaded on first use.
Haupt& haupt();
// Creates the instance and marks it loaded without running its load sequence, for tests of
// single procedures.
Haupt& hauptOhneLaden();
// Destroys the instance (the next use creates a new one).
void hauptFreigeben();
