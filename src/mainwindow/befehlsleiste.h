#pragma once

#include "acquisition/wiegeanzeige.h"
#include "printouts/berichtlauf.h"

#include <QList>
#include <QWidget>
#include <functional>

class Datenbestand;
class QHBoxLayout;
class QPushButton;
class Wiegeablauf;

// The row of command buttons along the bottom of the main window: the printouts (the weighing
// ticket and the weighings list as preview, printed at once and as a workbook, and the measuring
// protocol), the deletion of weighings, the evaluation, the settings, the master data and the
// exit; and the calibration button, which the window places on the moisture tab. Every printout
// and the exit pass the editor's gate first; a button whose action is missing stays disabled.
class Befehlsleiste : public QWidget {
    Q_OBJECT
public:
    // What the row asks of the window around it.
    struct Umgebung {
        // The editor's gate (its checks and its save): true when the way may go on now; false
        // when it is held, and `danach` takes it once a save that waits for another program's
        // lock went through.
        std::function<bool(std::function<void()> danach)> editorVerlassen;
        // The ticket's weighings: the current one first, then the other selected rows in the
        // order they were selected.
        std::function<QList<qint32>()> wiegescheinauswahl;
        // The mode the window runs in, which the protocol names.
        std::function<Betriebsart()> betriebsart;
        // The end, once the exit button has passed the gate.
        std::function<void()> beenden;
        // A write that met another program's lock waits on the window's notice (see
        // Editorbereich::sperreAbwarten); without it, the lock error is the row's failure.
        std::function<void(const QString& datei, const char* texte, const QString& was,
                           std::function<bool()> schreiben, std::function<void(bool)> danach)>
            sperreAbwarten = {};
    };

    // The deletion of weighings, which the window hands in itself, and the settings,
    // master-data and moisture-calibration windows, whose actions the start procedure hands in
    // as their subsystems provide them. Each may be left out where they are handed in.
    struct Befehle {
        std::function<void()> loeschen = {};
        std::function<void()> einstellungen = {};
        std::function<void()> stammdaten = {};
        std::function<void()> kalibrierung = {};
    };

    Befehlsleiste(Datenbestand& daten, Wiegeablauf& ablauf, Umgebung umgebung,
                  QWidget* parent = nullptr);

    // Each action given replaces the one handed in before; the others stay. The buttons follow
    // at the next switch of the mode.
    void befehleSetzen(Befehle befehle);
    // The buttons as edit mode or a weighing mode enables them; one without its action stays
    // disabled.
    void bearbeitungszustandSetzen(bool bearbeiten);
    // The calibration button by whether a moisture meter is set up, when its window is handed in.
    void kalibrierungFreigeben(bool messgeraet);

    // The controls, for the window's layout and focus, and for tests.
    QPushButton* cmdende() const { return m_cmdende; }
    QPushButton* cmdAusWiegungen() const { return m_cmdAusWiegungen; }
    QPushButton* cmdlöschen() const { return m_cmdlöschen; }
    QPushButton* cmdeinstellungen() const { return m_cmdeinstellungen; }
    QPushButton* cmdstammdaten() const { return m_cmdstammdaten; }
    // On the moisture tab, where the window places it.
    QPushButton* cmdKalibrierung() const { return m_cmdKalibrierung; }
    QPushButton* cmdwiegeschein() const { return m_cmdwiegeschein; }
    QPushButton* cmdwiegescheinb() const { return m_cmdwiegescheinb; }
    QPushButton* cmdwiegescheind() const { return m_cmdwiegescheind; }
    QPushButton* cmdliste() const { return m_cmdliste; }
    QPushButton* cmdlisteb() const { return m_cmdlisteb; }
    QPushButton* cmdlisted() const { return m_cmdlisted; }
    QPushButton* cmdlistee() const { return m_cmdlistee; }
    QPushButton* cmdProtokoll() const { return m_cmdProtokoll; }

private:
    void druckknoepfeAnlegen(QHBoxLayout* zeile);
    void cmdeinstellungen_Click();
    void cmdstammdaten_Click();
    void cmdKalibrierung_Click();
    void cmdende_Click();
    // Opens a window of another subsystem with the hourglass until it is up.
    void fensterOeffnen(const std::function<void()>& oeffnen);
    // The ticket through its template; its lines wait for another program's lock.
    void wiegescheinBerichtLaufen(const QList<qint32>& auswahl, Wiegescheinknopf knopf);

    Datenbestand& m_daten;
    Wiegeablauf& m_ablauf;
    const Umgebung m_umgebung;
    Befehle m_befehle;
    QPushButton* m_cmdwiegeschein = nullptr;
    QPushButton* m_cmdwiegescheinb = nullptr;
    QPushButton* m_cmdwiegescheind = nullptr;
    QPushButton* m_cmdliste = nullptr;
    QPushButton* m_cmdlisteb = nullptr;
    QPushButton* m_cmdlisted = nullptr;
    QPushButton* m_cmdlistee = nullptr;
    QPushButton* m_cmdProtokoll = nullptr;
    QPushButton* m_cmdlöschen = nullptr;
    QPushButton* m_cmdAusWiegungen = nullptr;
    QPushButton* m_cmdeinstellungen = nullptr;
    QPushButton* m_cmdstammdaten = nullptr;
    QPushButton* m_cmdende = nullptr;
    QPushButton* m_cmdKalibrierung = nullptr;
};
