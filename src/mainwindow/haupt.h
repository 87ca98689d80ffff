#pragma once

#include "platform/datenansicht.h"

#include <QMainWindow>

class Erfassung;
class Fehler;
class Lampe;
class Panel3D;
class QPushButton;
class QRadioButton;
class Textfeld;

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
    // The scale watchdog holds off while a closed weighing's total or number is shown and while
    // the list is locked; the extra display shows an open weighing waiting for its next axle.
    short gewichtsanzeigeaktiv = 0;
    short nummernanzeigeaktiv = 0;
    short anzeigesperre = 0;
    short wartemeldung = 0;
    // The scale link, the traffic light and the extra display with their ports and timers.
    Erfassung* const erfassung;

    // Margins of the curve diagram, in the drawing units of its picture.
    double diagrammrandlinks = 0;
    double diagrammrandrechts = 0;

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
