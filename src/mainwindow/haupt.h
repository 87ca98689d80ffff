#pragma once

#include "acquisition/wiegeanzeige.h"
#include "evaluation/achsurteil.h"
#include "frame/einstellungen.h"
#include "mainwindow/listenbereich.h"
#include "records/wiegungladen.h"

#include <QMainWindow>
#include <array>
#include <functional>
#include <memory>
#include <optional>

class Achsbereich;
class Befehlsleiste;
class Bildbereich;
class Datenansicht;
class Datenbestand;
struct Editorumgebung;
enum class Eingabe;
class Erfassung;
class Fehler;
class Feuchtebereich;
class Funkbereich;
class Hauptfunkumgebung;
class Nachschlagefeld;
class Pickerbereich;
class Panel3D;
class QCheckBox;
class QComboBox;
class QPushButton;
class QTabWidget;
class Sperrwarten;
class Textfeld;
class Voreinstellungsbereich;
struct Wiegungsanzeige;
class Wiegeablauf;
class Wiegebereich;
struct Wiegungseingaben;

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

    // The program's data views, which the window shares with every other part.
    Datenbestand& daten;

    // The scale watchdog holds off while the list is locked, and while a closed weighing's total
    // or number is shown.
    short anzeigesperre = 0;
    // The weighing under way, and the scale link, the traffic light and the extra display with
    // their ports and timers, which the window shows.
    const std::unique_ptr<Wiegeablauf> ablauf;

    // The weighing display: the mode buttons, the live weight with the zero button, the light
    // barriers and lamps, the information line, Stop and the manual buttons (wiegebereich.h).
    // Made before the acquisition, which colours the light barriers as it is made.
    Wiegebereich& wiege() { return *m_wiegebereich; }

private:
    Wiegebereich* const m_wiegebereich;

public:
    Erfassung* const erfassung;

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

    short fokuspruefung = 0;    // set by the focus handlers of the input fields
    short eingabefehler = 0;    // 1: the last check of an input found an error

    // The weighings list with its filter area, sort order, query and sum line (listenbereich.h).
    Listenbereich& liste() { return *m_liste; }

    // The editor's pickers of the weighing's master data on the weighing tab, the tare fields
    // of the three vehicles with their total, and the tare-use and OK boxes (pickerbereich.h).
    Pickerbereich& picker() { return *m_picker; }

private:
    Pickerbereich* m_picker = nullptr;

public:
    // The weighing in the editor (wiegungseditor.cpp): number, date, time and total weight, the
    // direction button and the remark, filled from the list's current row with the pickers, the
    // tares, the boxes, the moisture fields and the pictures, and saved back into the row before
    // the list leaves it.
    Textfeld* txtnummer = nullptr;
    Textfeld* txtdatum = nullptr;
    Textfeld* txtzeit = nullptr;
    Textfeld* txtgewicht1 = nullptr;
    QPushButton* cmdrichtung = nullptr;
    QString richtungstag = QStringLiteral("links"); // the direction button's key
    Textfeld* txtanmerkung = nullptr;
    // Fills the editor from the list's current row.
    void ladenwiegungen();
    void datwiegungen_Reposition();
    // Before the list leaves its row: the checks, then the save; a failed check or save
    // cancels the move (aktion 0), so that the edits stay.
    void datwiegungen_Validate(int& aktion);
    void kontrollierenwiegungen();
    // The gate of every way out of the editor (a printout, another mode, the end, the close box):
    // the editor's checks and its save, as before the list leaves its row. True when the way may
    // go on now; false when a check refused an entry (its message told), the save failed, or the
    // save waits for another program's lock: the way is then held, and `danach` takes it once
    // the save went through (nothing of it when the operator gives the wait up).
    bool editorVerlassen(std::function<void()> danach);
    // A save of the editor waits for another program's lock (Sperrwarten over the window).
    bool speichernWartet() const;
    // Leaves the field that has the focus for the tab bar, as a click on a tab gives the focus,
    // so that its check runs; false when it refused the field (its message told, the focus on
    // its way back).
    bool fokusfeldGeprueft();
    // Writes the editor into the list's current row; false when it could not be stored. Nothing
    // is written into a row the editor has not loaded; the moisture values as loaded unless the
    // operator changed one.
    bool speichernwiegungen();
    Wiegungseingaben editoreingaben() const;
    // A write to the weighing shown, by whatever writer, shows in the editor: it loads the row
    // anew unless the operator has edits in it, which his save writes field by field.
    void wiegungGeschrieben(const QString& tabelle, const QList<qint64>& schluessel);
    // Holds the editor against the stored weighing; when the operator typed where it was written,
    // asks him whether to show the stored one: waiting for the answer (warten, his own way out)
    // or after the notice has returned.
    void wiegungNachfuehren(bool warten);
    struct Neuladefrage;
    // The answer applies to the weighing as it was asked about; changed or gone since, it takes
    // nothing and the line says so.
    void neuladefrageBeantwortet(const Neuladefrage& frage, bool behalten, bool warten);
    // Loads the stored weighing, with the operator's values over it when he keeps them.
    void neuladen(const Neuladefrage& frage, bool behalten);
    // The editor's lookup field that the operator has typed into and not left, its text, and
    // its place among the weighing's master keys (article, address, field, assignment, vehicles).
    struct Getippt {
        Nachschlagefeld* feld;
        QString text;
        int platz;
    };
    std::optional<Getippt> getipptesNachschlagefeld() const;
    // The weighing shown was deleted by another program: the list goes on to the next weighing,
    // else the one before, which the editor loads; an empty list empties the editor. The info
    // line names the weighing gone.
    void geloeschteWiegungVerlassen();
    // The list leaves a row deleted elsewhere for the next one, else the one before.
    void geloeschteZeileVerlassen();
    // The editor shows no weighing, and takes no typing until it loads one.
    void editorLeeren();
    // Whether the editor's inputs take typing and clicks: only while it shows a weighing.
    void editorFreigeben(bool frei);
    // The weighing as the editor's fields and pickers now hold it.
    Wiegungsanzeige editorstand() const;
    // Puts the operator's values back into the fields after a load of the stored weighing.
    void eingabenZurueck(const Wiegungsanzeige& editor, const QList<Eingabe>& eingaben);
    void wiegungsspeicherVerbinden();
    // The direction button turns on a click; the right button on it or on the remark hands the
    // value to every selected weighing after one question.
    void cmdrichtung_Click();
    void cmdrichtung_MouseDown(Qt::MouseButton knopf);
    void txtanmerkung_MouseDown(Qt::MouseButton knopf);

    // The editor's axles on the tab "Messwerte" (achsbereich.h): the curve diagram of the current
    // axle with its trace switches and its marking, the points of the axle beside it and the axles
    // of the weighing in the editor, whose writes elsewhere it follows.
    Achsbereich& achsen() { return *m_achsen; }

private:
    Achsbereich* m_achsen = nullptr;

public:
    // The editor's moisture pane (feuchtebereich.h): on the tab "Feuchtigkeit" and, beside the
    // assignment picker, the dry matter that the save stores.
    Feuchtebereich& feuchte() { return *m_feuchte; }

    // The editor's tabs "Wiegung", "Messwerte" (the curve diagram) and "Feuchtigkeit".
    QTabWidget* tabwiegungen = nullptr;
    // The row of command and print buttons along the bottom (befehlsleiste.h), with the
    // calibration button on the moisture tab; the start hands in the actions of its windows.
    Befehlsleiste& befehlsleiste() { return *m_befehlsleiste; }

private:
    Befehlsleiste* m_befehlsleiste = nullptr;

public:
    // Deletes the current and the selected weighings (wiegungenloeschen.cpp).
    void cmdlöschen_Click();
    void wiegungenLoeschen(const QList<qint32>& liste);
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
    // Reads the stored settings row into the shared settings again, as the start does.
    void einstellungenNeuLaden() { einstellungenladen(*this); }

    // The presets (voreinstellungsbereich.h; src/presets holds their logic): the frame with the
    // indicator of settings presets and the buttons that open the presets window and clear the
    // presets, the panel of a logged-in radio transmitter, and the display of the presets in the
    // pickers. In edit mode the frame's caption names the weighing in the editor.
    Voreinstellungsbereich& voreinstellungen() { return *m_voreinstellungen; }
    // A choice list of the window's design that nothing reads; the start fills it.
    QComboBox* cbowiegungen = nullptr;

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
    void fensterAnordnen(QWidget* filterbereich);
    // A double click or Enter on the list: the weighing and measuring tabs go to the article
    // picker on the weighing tab, the moisture tab to its calibration picker.
    void zumEditor();
    // The pickers, tare fields and boxes of the weighing tab.
    void pickerbereichEinrichten();
    Editorumgebung editorumgebung();
    // The weighing's own fields, the direction button and the remark.
    QWidget* wiegungsfelderEinrichten();
    void editorVerbinden();
    void mehrfachFragen(const char* text1, const char* text2, const QString& spalte,
                        const std::function<QVariant()>& wert);
    // The save that met another program's lock waits beside the window, and the way out that
    // asked for it is held until it went through.
    void speichernWarten();
    void wegHalten(std::function<void()> danach);
    // A mass write of `anzahl` weighings that met the lock, none of them written: all are
    // written once the file is free.
    void massenschreibenWarten(const QString& datei, int anzahl, std::function<bool()> schreiben);
    // The wait itself, with the texts of the control `texte` (info, durch, aufgegeben; %1 `was`,
    // %2 the file); `danach` runs once it ends: true after the write went through.
    void sperreAbwarten(const QString& datei, const char* texte, const QString& was,
                        std::function<bool()> schreiben, std::function<void(bool)> danach);
    Sperrwarten* m_speicherwarten = nullptr;
    std::function<void()> m_nachDemSpeichern;
    bool m_wegGesucht = false; // the save waits, the way it holds is not yet given
    Wiegungsanzeige m_wiegung; // the weighing as last loaded
    Listenbereich* m_liste = nullptr;
    // The key of the weighing the editor shows, once its load has run through; the editor's
    // fields are saved into that row only.
    std::optional<qint32> m_geladeneWiegung;
    QMetaObject::Connection m_wiegungsaenderungen;
    QString m_wiegungsdatei;       // the file whose writes the editor hears of
    bool m_neuladenFragen = false; // the question before a reload is open (till it is answered)
    bool editorZeigtAktuelleZeile() const;
    void feuchtebereichEinrichten(QWidget* seite, QWidget* pickerbereich);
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
