#pragma once

#include "acquisition/wiegungsstand.h"
#include "platform/datenansicht.h"

#include <QMainWindow>

class Bildfeld;
class Diagrammbild;
class Erfassung;
class Fehler;
class Lampe;
class Panel3D;
class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QScrollBar;
class Textfeld;
class Zeitgeber;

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
    // The scale watchdog holds off while the list is locked, and while a closed weighing's total
    // or number is shown (gewichtsanzeigeaktiv, nummernanzeigeaktiv of Wiegungsstand).
    short anzeigesperre = 0;
    // The scale link, the traffic light and the extra display with their ports and timers.
    Erfassung* const erfassung;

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

    // The evaluation of the weighing under way (its state: Wiegungsstand)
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
    Datenansicht* datgewichte1 = nullptr;   // new axles
    Datenansicht* datmesswerte1 = nullptr;  // new measuring points
    Datenansicht* datmesswertetm = nullptr; // moisture readings
    QString sortierung;                     // ORDER BY list of the weighings list
    short fokuspruefung = 0;                // set by the focus handlers of the input fields

    // Camera: the live picture box, which holds the capture window and the last picture taken,
    // and the camera timer (kamerabild.cpp); the stored pictures of the weighing in hand with
    // their scroll bar and the preview (bilderblaettern.cpp).
    Bildfeld* pickamera = nullptr;
    Zeitgeber* timerkamera = nullptr;
    Bildfeld* picbilder = nullptr;
    QScrollBar* hsb1 = nullptr;
    void kamerabereichEinrichten();
    void timerkamera_Timer();
    // Takes the camera's current frame and saves it as the picture of that number.
    void bild(qint32 wiegungnummer, short laufnummer);
    void hsb1_Change();
    void picbilder_Click();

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
    void ersteDatensaetzeLesen();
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
