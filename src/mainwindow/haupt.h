#pragma once

#include "acquisition/wiegeanzeige.h"
#include "evaluation/achsurteil.h"
#include "frame/einstellungen.h"
#include "mainwindow/listenbereich.h"
#include "records/wiegungladen.h"

#include <QMainWindow>
#include <QPointer>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class Befehlsleiste;
class Bildfeld;
class Datenansicht;
class Datenbestand;
class Datengitter;
class Diagrammbild;
enum class Eingabe;
class Erfassung;
class Fehler;
class Feuchtebereich;
class Funkbereich;
class Hauptfunkumgebung;
class Kamerafenster;
class Nachschlagefeld;
class Nachschlagesteuerung;
struct Massenauftrag;
class Panel3D;
class QCheckBox;
class QComboBox;
class QPushButton;
class QScrollBar;
class QTabWidget;
class Sperrwarten;
class Textfeld;
class Voreinstellungsbereich;
class Zahlenfeld;
struct Wiegungsanzeige;
class Wiegeablauf;
class Wiegebereich;
struct Wiegungseingaben;
class Zeitgeber;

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

    // The curve diagram of the current axle and its two trace switches
    Diagrammbild* const picDiagramm;
    QCheckBox* const chkeckenanzeigen;
    QCheckBox* const chkseitenanzeigen;
    // Judges the current axle of the axle view (storing its figures and Ok) and draws its
    // diagram, with the corner and side traces that the switches ask for on the weighing
    // electronics. Nothing while the window is hidden or the axle view has no current row.
    std::optional<Achsurteil> AnzeigeDiagramm();

    // Marking a range of the current axle's points on the diagram (diagrammmarkierung.cpp): a drag
    // over an axle of method 0 uses the points inside it, with Ctrl held besides those used.
    short markierungaktiv = 0;
    float markierunganfang = 0;
    float markierungende = 0;
    short strgtaste = 0;
    void picDiagramm_MouseDown(double x);
    void picDiagramm_MouseMove(double x, double y);
    void picDiagramm_MouseUp();
    void picDiagramm_KeyDown(Qt::KeyboardModifiers umschalt);
    void picDiagramm_KeyUp();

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
    // of the three vehicles with their total, and the tare-use and OK boxes (pickerbereich.cpp).
    // Each picker's view stands on its resolved row, which the weighing's save copies.
    Nachschlagefeld* cboartikel = nullptr;
    Nachschlagefeld* cboadresse = nullptr;
    Nachschlagefeld* cboschlag = nullptr;
    Nachschlagefeld* cbozuordnung = nullptr;
    Nachschlagefeld* cbofahrzeug1 = nullptr;
    Nachschlagefeld* cbofahrzeug2 = nullptr;
    Nachschlagefeld* cbofahrzeug3 = nullptr;
    Datenansicht* datartikel = nullptr;
    Datenansicht* datadresse = nullptr;
    Datenansicht* datschlag = nullptr;
    Datenansicht* datzuordnung = nullptr;
    Datenansicht* datfahrzeug1 = nullptr;
    Datenansicht* datfahrzeug2 = nullptr;
    Datenansicht* datfahrzeug3 = nullptr;
    Zahlenfeld* txtfahrzeuggewicht1 = nullptr;
    Zahlenfeld* txtfahrzeuggewicht2 = nullptr;
    Zahlenfeld* txtfahrzeuggewicht3 = nullptr;
    Textfeld* txtleergewichtsumme = nullptr;
    QCheckBox* chkleergewicht = nullptr;
    QCheckBox* chkok = nullptr;
    // The vehicle each slot held when its picker was last entered or the weighing was loaded.
    int fahrzeugvorher1 = 0;
    int fahrzeugvorher2 = 0;
    int fahrzeugvorher3 = 0;
    // Show the master row of the key in the picker and leave its view on it: 1 when found.
    short textanzeigeadresse(const int& lnummer);
    short TextAnzeigeAdresseRE(const int& lnummer);
    short textanzeigeartikel(const int& lnummer);
    short TextAnzeigeArtikelRE(const int& lnummer);
    short textanzeigeschlag(const int& lnummer);
    short textanzeigezuordnung(const int& lnummer);
    short textanzeigefahrzeug1(const int& lnummer);
    short textanzeigefahrzeug2(const int& lnummer);
    short textanzeigefahrzeug3(const int& lnummer);
    // The leave steps, which the weighing's check runs in this order; each sets eingabefehler.
    void cboartikel_LostFocus();
    void cboadresse_LostFocus();
    void cboschlag_LostFocus();
    void cbozuordnung_LostFocus();
    void cbofahrzeug1_LostFocus();
    void cbofahrzeug2_LostFocus();
    void cbofahrzeug3_LostFocus();
    // The leaving check of a tare field, and that of the three in turn for the record check.
    void taraVerlassen(Zahlenfeld* tara);
    void taraPruefen();
    // Shows or hides the tares by the box's state.
    void chkleergewicht_Click();
    // The right button on a picker or the tare-use box writes its value into the weighing in
    // hand and every marked weighing after one question.
    void massenzuweisung(const Massenauftrag& auftrag);
    // The pickers' columns and databases for the storage mode, and their first lists.
    void pickeransichtenZeigen();
    void pickerlistenLesen();
    // The controller of a picker.
    Nachschlagesteuerung* steuerung(const Nachschlagefeld* feld) const;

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
    // The tare total from the three tare fields.
    void Berechnen();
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
    // The axle shown was deleted by another program: the axle grid goes on to the next axle, else
    // the one before, with its points; the info line names the axle gone.
    void achseGeschrieben(const QString& tabelle);
    // Points of the shown axle written elsewhere: the points grid and the diagram show them anew.
    void punkteGeschrieben(const QString& tabelle);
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
    // The picture list of the shown weighing and the scroll bar over it.
    void bilderLaden();

    // The axle grid and the point grid beside the diagram (achsgitter.cpp): the axles of the
    // current weighing and the points of the current axle. The method column can be changed
    // after a question, which comes before the axle row is written; points can be ticked while
    // the axle's method is 0.
    Datengitter* grdgewichte = nullptr;
    Datengitter* grdmesswerte = nullptr;
    void anzeigegewichte();
    void anzeigemesswerte();
    void datgewichte_Reposition();
    void datmesswerte_Reposition();
    void grdgewichte_BeforeColUpdate(bool* abbrechen);
    void grdgewichte_AfterColEdit();
    void grdmesswerte_AfterUpdate();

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

    // Camera: the live picture box, which holds the capture window and the last picture taken,
    // and the camera timer (kamerabild.cpp); the stored pictures of the weighing in hand with
    // their scroll bar and the preview (bilderblaettern.cpp).
    Bildfeld* pickamera = nullptr;
    Zeitgeber* timerkamera = nullptr;
    Bildfeld* picbilder = nullptr;
    QScrollBar* hsb1 = nullptr;
    // The camera's capture window, null while the camera is not open.
    QPointer<Kamerafenster> kamerafenster;
    // The picture files of the weighing shown, whole names, from position 1.
    std::array<QString, 1001> bilder;
    short bilderanzahl = 0;
    void kamerabereichEinrichten();
    void timerkamera_Timer();
    // Takes the camera's current frame and saves it as the picture of that number.
    void bild(qint32 wiegungnummer, short laufnummer);
    void hsb1_Change();
    void picbilder_Click();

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
    void achsgitterUebersetzen();
    void verknuepfungAufheben();
    void ersteDatensaetzeLesen();
    void datenLesen();
    void ohneVerknuepfungWeiter(const Fehler& fehler);
    void fensterelementeVorbereiten();
    std::unique_ptr<Voreinstellungsbereich> m_voreinstellungen;
    void startzeileSchreiben();
    void bearbeitungszustandSetzen(bool bearbeiten);
    void bildbereichSetzen(int kameraOben, int kameraHoehe, int bilderHoehe);
    // Edit mode's pictures by the window's height, at the switch and at every size it takes.
    void bearbeitungsbilderLegen();
    // The stored pictures and their scroll bar in the band under the pickers.
    void bilderbandLegen();
    // Whether the mode shows the stored pictures: their height may be 0 for a while, before the
    // window has its size.
    bool m_bilderband = false;
    void wiegemodusEinschalten(Betriebsart art);
    void fensterAnordnen(QWidget* filterbereich);
    // A double click or Enter on the list: the weighing and measuring tabs go to the article
    // picker on the weighing tab, the moisture tab to its calibration picker.
    void zumEditor();
    // The pickers, tare fields and boxes of the weighing tab.
    QWidget* pickerbereichEinrichten();
    // The weighing's own fields, the direction button and the remark.
    QWidget* wiegungsfelderEinrichten();
    void editorVerbinden();
    void achsgitterEinrichten();
    void diagrammmarkierungVerbinden();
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
    QString m_gezeigteAchse; // the number of the axle whose points are shown
    QMetaObject::Connection m_wiegungsaenderungen;
    QString m_wiegungsdatei;       // the file whose writes the editor hears of
    bool m_neuladenFragen = false; // the question before a reload is open (till it is answered)
    bool editorZeigtAktuelleZeile() const;
    void feuchtebereichEinrichten(QWidget* seite, QWidget* pickerbereich);
    Feuchtebereich* m_feuchte = nullptr;
    // Whether a tare field shows its value as the weighing was loaded.
    bool taraWieGeladen(const Zahlenfeld* tara) const;

    std::vector<Nachschlagesteuerung*> m_nachschlagen;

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
