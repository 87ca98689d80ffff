#pragma once

#include "acquisition/wiegeanzeige.h"
#include "evaluation/achsurteil.h"
#include "frame/einstellungen.h"
#include "lookup/nachschlagesteuerung.h"
#include "mainwindow/listenbereich.h"

#include <QMainWindow>
#include <functional>
#include <memory>

class Achsbereich;
class Befehlsleiste;
class Bildbereich;
class Datenbestand;
class Editorbereich;
struct Editorumgebung;
class Erfassung;
class Fehler;
class Feuchtebereich;
class Funkbereich;
class Hauptfunkumgebung;
class Pickerbereich;
class QComboBox;
class QTabWidget;
class Voreinstellungsbereich;
class Wiegeablauf;
class Wiegebereich;

// The main window. It lives for the whole run and owns the device links, the timers and the
// data views that the other windows and modules use.
class Haupt : public QMainWindow, public Wiegeanzeige, private Einstellungsanzeige {
    Q_OBJECT
public:
    explicit Haupt(Datenbestand& daten);
    ~Haupt() override;

    // The load sequence; runs once, further calls do nothing.
    void laden();
    bool istGeladen() const { return m_geladen; }

    // The weighing under way, and the scale link, the traffic light and the extra display with
    // their ports and timers, which the window shows.
    Wiegeablauf& ablauf() { return *m_ablauf; }
    Erfassung& erfassung() { return *m_erfassung; }

    // Locks the list: the scale watchdog holds off, as while a closed weighing's total or number
    // is shown (listeGesperrt).
    void listeSperren(bool gesperrt) { anzeigesperre = gesperrt ? 1 : 0; }

    // A backup, restore or import has begun, told before it lets go of the database or writes
    // into it: the list's handlers, the axle grid and the editor stay idle until the program ends.
    void sicherungBegonnen() { m_sicherunglaeuft = true; }
    bool sicherungLaeuft() const { return m_sicherunglaeuft; }

    // The flags of the window's checked inputs, which its panes share: 1 in fokuspruefung arms
    // the next leave step; eingabefehler is 1 when the last check refused its input.
    Pruefflags pruefflags() { return {fokuspruefung, eingabefehler}; }

    // The weighing display: the mode buttons, the live weight with the zero button, the light
    // barriers and lamps, the information line, Stop and the manual buttons (wiegebereich.h).
    Wiegebereich& wiege() { return *m_wiegebereich; }

    // The operating modes, each of which rearranges the window (betriebsarten.cpp), as the
    // weighing display's mode buttons ask for them.
    void optbearbeiten_Click();
    void optwiegen_Click();
    void optwiegens_Click();
    void optmanuell_Click();
    // The radio remote presses the manual weighing's buttons through the window.
    void cmdmlinks_Click();
    void cmdmrechts_Click();

    // What the scale link and the weighing show in the window (wiegebedienung.cpp): the weighing
    // display shows most of it.
    void gewichtsfeldSetzen(const QString& text) override;
    QString gewichtsfeld() const override;
    void rohgewichtSetzen(const QString& wert) override;
    QString rohgewicht() const override;
    void gewichtsfeldFaerben(const QColor& farbe) override;
    void lichtschrankeFaerben(int nummer, const QColor& farbe) override;
    QColor lichtschrankenfarbe(int nummer) const override;
    void ampellampenFaerben(const QColor& rot, const QColor& gruen) override;
    QColor ampellampe(bool rot) const override;
    void infoSetzen(const QString& text) override;
    void einheitSetzen(const QString& text) override;
    void modusknoepfeFreigeben(bool frei) override;
    void stopFreigeben(bool frei) override;
    void manuellknoepfeFreigeben(bool frei) override;
    void betriebsartWaehlen(Betriebsart art) override;
    bool listeGesperrt() const override;
    void wiegungZeigen(qint32 lnummer) override;
    void kameraOeffnen() override;
    void bildAufnehmen() override;
    void achsdiagrammZeigen(const Achsurteil& urteil) override;
    bool spurenGezeigt() const override;
    void bilderFortlaufend(bool ein, int abstandMs) override;
    bool fensterNachVorn() override;
    void fensterMinimieren() override;

    // The weighings list with its filter area, sort order, query and sum line (listenbereich.h).
    Listenbereich& liste() { return *m_liste; }

    // The editor's pickers of the weighing's master data on the weighing tab, the tare fields
    // of the three vehicles with their total, and the tare-use and OK boxes (pickerbereich.h).
    Pickerbereich& picker() { return *m_picker; }

    // The weighing editor (editorbereich.h): the weighing's own fields, the direction button and
    // the remark, filled from the list's current row with the pickers, the moisture fields and
    // the pictures, checked and saved back into the row before the list leaves it, and the gate
    // of every way out of it.
    Editorbereich& editor() { return *m_editor; }

    // The editor's axles on the tab "Messwerte" (achsbereich.h): the curve diagram of the current
    // axle with its trace switches and its marking, the points of the axle beside it and the axles
    // of the weighing in the editor, whose writes elsewhere it follows.
    Achsbereich& achsen() { return *m_achsen; }

    // The editor's moisture pane (feuchtebereich.h): on the tab "Feuchtigkeit" and, beside the
    // assignment picker, the dry matter that the save stores.
    Feuchtebereich& feuchte() { return *m_feuchte; }

    // The editor's tabs "Wiegung", "Messwerte" (the curve diagram) and "Feuchtigkeit".
    QTabWidget* tabwiegungen() const { return m_tabwiegungen; }
    // The row of command and print buttons along the bottom (befehlsleiste.h), with the
    // calibration button on the moisture tab; the start hands in the actions of its windows.
    Befehlsleiste& befehlsleiste() { return *m_befehlsleiste; }

    // Deletes the current and the selected weighings (wiegungenloeschen.cpp).
    void cmdlöschen_Click();
    void wiegungenLoeschen(const QList<qint32>& liste);
    // The list read again once weighings are gone, without checking or saving the one it leaves.
    void listeNachDemLoeschen();
    // A moisture meter chosen or dropped in the settings window: the calibration button, which
    // also needs its window handed in, and the moisture tab follow.
    void feuchtemessgeraetGewaehlt(bool gewaehlt);

    // Printouts (ausdrucke.cpp). The ticket's weighings: the current one first, then the other
    // selected rows in the order they were selected; empty when the list is.
    QList<qint32> wiegescheinauswahl() const;
    // The mode whose button is on; edit mode when none of the weighing modes is.
    Betriebsart betriebsart() const;
    // The measuring protocol after a weighing.
    void protokollDrucken(qint32 lnummer, QString& protokolltext) override;
    // The exit button's end, once the editor's gate let it pass: marks the program as ending,
    // holds the list and the watchdog, closes the window, whose unload saves the window's place
    // and the grid's layout and closes the devices.
    void beenden();
    // The end that a signal or the session manager asks for: what the exit button does, without
    // the editor's check or any question; open dialogs are closed unanswered.
    void beendenOhneRueckfrage();
    void Form_Unload();
    // Each time the window becomes active (also when a window opened from it closes): the
    // calibration curves, the diagram and the sum line are brought up to date.
    void Form_Activate();
    // Reads the stored settings row into the shared settings again, as the start does; a weighing
    // mode ends when a setting fails its rule.
    void einstellungenNeuLaden();

    // The presets (voreinstellungsbereich.h; src/presets holds their logic): the frame with the
    // indicator of settings presets and the buttons that open the presets window and clear the
    // presets, the panel of a logged-in radio transmitter, and the display of the presets in the
    // pickers. In edit mode the frame's caption names the weighing in the editor.
    Voreinstellungsbereich& voreinstellungen() { return *m_voreinstellungen; }

    // The radio remote (funkbereich.h): the receiver's port, opened by the start's device step,
    // and the three radio timers, whose handlers hand on to the login (src/radio); the window's
    // side of it is in funkanbindung.h.
    Funkbereich& funk() { return *m_funk; }
    void funklageEintragen(Anzeigelage& lage) const override;

    // The pictures (bildbereich.h): the camera's live picture box and timer, and the stored
    // pictures of the weighing in hand with their scroll bar and the preview.
    Bildbereich& bilder() { return *m_bildbereich; }

protected:
    void closeEvent(QCloseEvent* ereignis) override;
    void changeEvent(QEvent* ereignis) override;

private:
    // The program's data views, which the window shares with every other part.
    Datenbestand& daten;
    const std::unique_ptr<Wiegeablauf> m_ablauf;
    // Made before the acquisition, which colours the light barriers as it is made.
    Wiegebereich* const m_wiegebereich;
    Erfassung* const m_erfassung;
    // The scale watchdog holds off while the list is locked, and while a closed weighing's total
    // or number is shown.
    short anzeigesperre = 0;
    // Set once a backup, restore or import has begun (sicherungBegonnen); read by the list, the
    // axles and the editor, which go with the window.
    bool m_sicherunglaeuft = false;
    short fokuspruefung = 0; // set by the focus handlers of the input fields
    short eingabefehler = 0; // 1: the last check of an input found an error
    Pickerbereich* m_picker = nullptr;
    Achsbereich* m_achsen = nullptr;
    QTabWidget* m_tabwiegungen = nullptr;
    Befehlsleiste* m_befehlsleiste = nullptr;
    // A choice list of the window's design that nothing reads; the start fills it.
    QComboBox* m_cbowiegungen = nullptr;

    void titelZeigen(const QString& titel) override;
    void lichtschrankenZeigen(bool sichtbar) override;
    void ampellampenZeigen(bool sichtbar) override;

    // The load sequence's error phases decide what an error means at that moment.
    enum class Fehlerphase { Anfang, Weitergeben, Sprache };

    void fensterPlatzieren();
    void startdatumLesen();
    void dateienAnlegen();
    void einstellungszeileLesen();
    void ansichtenZeigen();
    void spracheLesen();
    void spracheAnwenden();
    void verknuepfungAufheben();
    bool aktualisierungAbwarten(const std::function<void()>& versuch);
    void ersteDatensaetzeLesen();
    void datenLesen();
    void ohneVerknuepfungWeiter(const Fehler& fehler);
    void fensterelementeVorbereiten();
    std::unique_ptr<Voreinstellungsbereich> m_voreinstellungen;
    void startzeileSchreiben();
    void bearbeitungszustandSetzen(bool bearbeiten);
    // Edit mode's pictures by the window's height, at the switch and at every size it takes.
    void bearbeitungsbilderLegen();
    Bildbereich* m_bildbereich = nullptr;
    void wiegemodusEinschalten(Betriebsart art);
    // Edit mode, with the info line naming the settings that fail their rules.
    void wiegenVerweigern();
    void fensterAnordnen(QWidget* filterbereich);
    // A double click or Enter on the list: the weighing and measuring tabs go to the article
    // picker on the weighing tab, the moisture tab to its calibration picker.
    void zumEditor();
    // The pickers, tare fields and boxes of the weighing tab.
    void pickerbereichEinrichten();
    Editorumgebung editorumgebung();
    // The editor over the pickers and the moisture pane, and what it asks of the window.
    void editorEinrichten();
    Editorbereich* m_editor = nullptr;
    // Leaves the field that has the focus for the tab bar, as a click on a tab gives the focus,
    // so that its check runs; false when it refused the field (its message told, the focus on
    // its way back).
    bool fokusfeldGeprueft();
    Listenbereich* m_liste = nullptr;
    void feuchtebereichEinrichten(QWidget* seite);
    Feuchtebereich* m_feuchte = nullptr;
    std::unique_ptr<Hauptfunkumgebung> m_funkumgebung;
    std::unique_ptr<Funkbereich> m_funk;

    bool m_geladen = false;

    friend Haupt& hauptOhneLaden();
};

// The process-wide main window, created and loaded on first use.
Haupt& haupt();
// Creates the instance without loading it, so that the start can hand in the actions of the
// other subsystems before the load enables the buttons.
Haupt& hauptAnlegen();
// Creates the instance and marks it loaded without running its load sequence, for tests of
// single procedures.
Haupt& hauptOhneLaden();
// Destroys the instance (the next use creates a new one).
void hauptFreigeben();
