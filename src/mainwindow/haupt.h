#pragma once

#include "acquisition/wiegungsstand.h"
#include "platform/datenansicht.h"

#include <QMainWindow>

class Erfassung;
class Fehler;
class Lampe;
class Panel3D;
class QLabel;
class QPushButton;
class QRadioButton;
class Textfeld;

// The main window. It lives for the whole run and owns the device links, the timers and the
// data views that the other windows and modules use.
class Haupt : public QMainWindow, public Wiegungsstand {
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

    // States of the two light barriers and the mirror of the traffic light, shown as the
    // devices are configured.
    Panel3D* const panl1;
    Panel3D* const panl2;
    Lampe* const shprot;
    Lampe* const shpgrün;

    // The live weight (not for typing), the zero button and the four operating modes.
    Textfeld* const txtgewicht;
    QPushButton* const cmdt;
    QRadioButton* const optbearbeiten;
    QRadioButton* const optwiegen;
    QRadioButton* const optwiegens;
    QRadioButton* const optmanuell;
    // The scale watchdog holds off while the list is locked (and while a closed weighing's total
    // or number is shown, Wiegungsstand).
    short anzeigesperre = 0;
    // The scale link, the traffic light and the extra display with their ports and timers.
    Erfassung* const erfassung;

    // Margins of the curve diagram, in the drawing units of its picture.
    double diagrammrandlinks = 0;
    double diagrammrandrechts = 0;

    // Weighing: the sequences that the scale tick feeds, their close-out and the operating
    // modes (src/acquisition/wiegeablauf_*.cpp, abschluss.cpp, betriebsarten.cpp).
    void messwertdyn(double& Messwert, short& l1status, short& l2status);
    void messwertstat(double& Messwert, short& l1status, short& l2status);
    void messwertmanuell(double& Messwert, short& l1status, short& l2status);
    // Writes the measuring points that the sequences collected in this tick, in one transaction.
    void messpunkteSchreiben();
    void cmdstop_Click();
    void cmdmlinks_Click();
    void cmdmrechts_Click();
    void optbearbeiten_Click();
    void optwiegen_Click();
    void optwiegens_Click();
    void optmanuell_Click();
    // Points the weighing views at the database that holds the weighings.
    void wiegeansichtenZeigen();

    QLabel* pankg = nullptr;
    QLabel* paninfo = nullptr;
    QPushButton* cmdstop = nullptr;
    QPushButton* cmdmlinks = nullptr;
    QPushButton* cmdmrechts = nullptr;
    Datenansicht* datwiegungen = nullptr;   // the weighings list
    Datenansicht* datwiegungen1 = nullptr;  // new weighings
    Datenansicht* datgewichte = nullptr;    // the axles of the weighing shown
    Datenansicht* datgewichte1 = nullptr;   // new axles
    Datenansicht* datgewichted = nullptr;   // the export's axles
    Datenansicht* datmesswerte1 = nullptr;  // new measuring points
    Datenansicht* datmesswertetm = nullptr; // moisture readings
    QString sortierung;                     // ORDER BY list of the weighings list
    // The axle evaluation's counters and the guard flags that keep the views' handlers quiet
    // while the close-out moves and writes them.
    short achsenzaehler = 0;
    short naechsteachsenummer = 0;
    short altverfahrenbenutzt = 0;
    short gewichtesperre = 0;
    short messwertesperre = 0;
    short wiegungensperre = 0;
    short speichernsperre = 0;
    short fokuspruefung = 0; // set by the focus handlers of the input fields

protected:
    void closeEvent(QCloseEvent* ereignis) override;

private:
    // The load sequence's error phases decide what an error means at that moment.
    enum class Fehlerphase { Anfang, Weitergeben, Sprache };

    void waageAnordnen();
    void fensterPlatzieren();
    void dateienAnlegen();
    void einstellungszeileLesen();
    void ansichtenZeigen();
    void spracheLesen();
    void spracheAnwenden();
    void gemeinsameEinstellungenLaden();
    void ohneVerknuepfungWeiter(const Fehler& fehler);
    void startzeileSchreiben();
    void wiegebedienungEinrichten();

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
