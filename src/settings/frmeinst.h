#pragma once

#include "settings/einstellungsspalten.h"

#include "widgets/dialogfenster.h"

#include <QList>
#include <array>
#include <functional>

enum class Betriebsart;
class Datenansicht;
class Erfassung;
class Fehler;
class Kamerafenster;
class Nachschlagefeld;
class Nachschlagesteuerung;
namespace feldpruefung {
struct Textregel;
}
class Panel3D;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QRadioButton;
class Sperrwarten;
class QTabWidget;
class Textfeld;
class Zahlenfeld;

// The settings window: the settings row on eleven pages, checked as the fields are left and
// written back with OK; the device service commands, the scale's zeroing and calibration, the
// display port search, the report templates' test print and the maintenance launchers. It is
// made anew for every opening, so every opening loads the row into fresh lists.
class Frmeinst : public Dialogfenster {
    Q_OBJECT
public:
    // The backup, restore and reorganisation, which their own subsystem provides, each given the
    // settings window it starts from; a button whose action is missing stays disabled.
    struct Wartung {
        using Aktion = std::function<void(QDialog* einstellungen)>;
        Aktion sichern;
        Aktion rsichern;
        Aktion reorg;
    };

    // The few steps the window takes on the main window, which the start hands in whole.
    struct Hauptfenster {
        // Shuts the main window down for a restart of the electronics or the database.
        std::function<void()> schliessen;
        // Reads the stored settings row into the shared settings and the main window again.
        std::function<void()> einstellungenNeuLaden;
        // The camera's capture window, null while the camera is not open.
        std::function<Kamerafenster*()> kamerafenster;
        // The main window's moisture controls follow the moisture meter's choice.
        std::function<void(bool gewaehlt)> feuchtemessgeraetGewaehlt;
        // The ticket's weighings and the operating mode, for a template's test print.
        std::function<QList<qint32>()> wiegescheinauswahl;
        std::function<Betriebsart()> betriebsart;
    };

    // The devices are the acquisition's.
    Frmeinst(Erfassung& erfassung, Hauptfenster hauptfenster, Wartung wartung = {},
             QWidget* parent = nullptr);
    ~Frmeinst() override;

    // The load sequence: lists, the settings row, the long record of the electronics.
    void Form_Load();
    void Form_Activate();
    void Form_Unload();
    void cmdok_Click();
    void cmdabbrechen_Click();
    void tab1_Click();

    // Loading and saving the row (einstellungsspeicher.cpp); the linked database's mirror.
    void laden();
    // False when the row could not be stored (the message has been shown), or waits for another
    // program's lock: then it is stored once the file is free, and `danach` runs.
    bool speichern(std::function<void()> danach = {});
    // The mirror of the scale settings in the linked database: false when it waits for another
    // program's lock, then `danach` runs once it is written. A failure otherwise is told, and
    // counts as done: the window's own row is saved all the same.
    bool SpeichernRe(std::function<void()> danach = {});
    short TextAnzeigeKalibrierung(int lnummer);

    // Device choices and the controls that follow them (geraetewahl.cpp).
    void cbowaage_Click();
    void cbolichtschranken_Click();
    void cboanzeige_Click();
    void cboAmpel_Click();
    void cbokamera_Click();
    void cboFeuchteMessg_Click();
    void cbofunk_Click();
    void cbolinks_Click();
    void cborechts_Click();
    void cbomessverfahren_Click();
    void chkNadeldrucker_Click();
    void chkNadeldrucker1_Click();
    void opt1_Click();
    void opt2_Click();
    void cmdpfad_Click();
    void optStandardwiegeschein_Click(int index);
    void optIndividuellerWiegeschein_Click(int index);
    void cboLL_Click(int index);
    void cmdLL_Click(int index);
    void cmdLLDown_Click(int index);

    // Service commands, the display search and the launchers (dienste.cpp).
    void cmd50_Click();
    void cmd60_Click();
    void frequenzZuruecksetzen(const QString& befehl);
    void cmdreset_Click();
    void cmddiag_Click();
    void cmdtarieren_Click();
    void cmdsuchenanzeige_Click();
    void cmdfernwartung_Click();
    void cmdgr_Click();
    void cmdProtokoll_Click();
    void cmdkal_Click();
    void cmdkomprimieren_Click() {}

    // Focus, checks and Enter (feldereignisse.cpp).
    void eintreten(QWidget* control);
    void verlassen(QWidget* control);
    // True when the key was Enter and has been dropped.
    bool enterTaste(QWidget* control);
    // The page, the message and the focus back into the number field in error.
    void ungueltigeEingabe(Zahlenfeld* feld);

    QTabWidget* const tab1;
    QPushButton* const cmdok;
    QPushButton* const cmdkal;
    QPushButton* const cmdabbrechen;
    Datenansicht* const datEinstellungen;
    Datenansicht* const datKalibrierung;

    // Page 0 "Allgemein"
    QPushButton* cmdgr = nullptr;
    QPushButton* cmdSichern = nullptr;
    QPushButton* cmdrsichern = nullptr;
    QPushButton* cmdProtokoll = nullptr;
    QPushButton* cmdfernwartung = nullptr;
    QRadioButton* opt1 = nullptr;
    QRadioButton* opt2 = nullptr;
    Textfeld* txtpfad = nullptr;
    QPushButton* cmdpfad = nullptr;
    QPushButton* cmdreorg = nullptr;
    QComboBox* cbosprache = nullptr;
    Textfeld* txtname = nullptr;
    QComboBox* cbolinks = nullptr;
    QComboBox* cborechts = nullptr;
    QComboBox* cbowaage = nullptr;
    QComboBox* cbolichtschranken = nullptr;
    QComboBox* cboanzeige = nullptr;
    QComboBox* cboAmpel = nullptr;
    QComboBox* cbokamera = nullptr;
    QComboBox* cbodrucker1 = nullptr;
    QComboBox* cbodrucker2 = nullptr;
    QComboBox* cboFeuchteMessg = nullptr;
    QComboBox* cbofunk = nullptr;
    // Page 1 "Waage"
    QComboBox* cboportwaage = nullptr;
    QLabel* panportwaage = nullptr;
    Zahlenfeld* txtkalfaktor = nullptr;
    QLabel* pannormfaktor = nullptr;
    QComboBox* cbomessverfahren = nullptr;
    QComboBox* cboAltMessverfahren = nullptr;
    // Page 3 "Zusatzanzeige"
    QComboBox* cboportanzeige = nullptr;
    QComboBox* cbobaudanzeige = nullptr;
    Zahlenfeld* txtintervall = nullptr;
    QLabel* panintervall = nullptr;
    QPushButton* cmdsuchenanzeige = nullptr;
    QLabel* pansuchenanzeige = nullptr;
    // Page 4 "Ampel"
    QComboBox* cboAmpelComPort = nullptr;
    // Page 5 "Kamera"
    Textfeld* txtbildordner = nullptr;
    QPushButton* cmdwiegungen = nullptr;
    QPushButton* cmdformat = nullptr;
    QPushButton* cmdquelle = nullptr;
    QPushButton* cmdkomprimierung = nullptr;
    QPushButton* cmdkomprimieren = nullptr;
    // Page 6 "Ausdrucke": index 0 the ticket, 1 the measuring protocol
    std::array<QRadioButton*, 2> optStandard{};
    std::array<QRadioButton*, 2> optIndividuell{};
    std::array<QComboBox*, 2> cboLLFilter{};
    std::array<QComboBox*, 2> cboLL{};
    std::array<QPushButton*, 2> cmdLL{};
    std::array<QPushButton*, 2> cmdLLDown{};
    std::array<QCheckBox*, 2> chkNadeldrucker{};
    std::array<QComboBox*, 2> cboComNadeldrucker{};
    // Page 8 "Feuchtigkeit"
    QComboBox* cboFCom = nullptr;
    Nachschlagefeld* cboKalibrierung = nullptr;
    QComboBox* cboFahrtrichtung = nullptr;
    // Page 9 "Funk"
    // The radio test's lists, showing what the receiver polling appends while the window is open.
    QListView* lstfunk = nullptr;
    QListView* lstfunk1 = nullptr;
    QListView* lstfunk2 = nullptr;
    QComboBox* cbofunkcomport = nullptr;
    // Page 10 "Diagnose"
    QPushButton* cmddiag = nullptr;
    QPushButton* cmd50 = nullptr;
    QPushButton* cmd60 = nullptr;
    QPushButton* cmdreset = nullptr;
    QPushButton* cmdtarieren = nullptr;
    QLabel* panmv = nullptr;

    short neustartnoetig = 0;
    // 1 once a control of the database choice had the focus: OK then restarts the program.
    short datenbankneustart = 0;
    short pruefungaktiv = 0;
    Altwerte alt;

    // A control of the window by its name ("cboLLFilter0" for element 0 of cboLLFilter).
    QWidget* control(const QString& name) const;

protected:
    void entladen(int ergebnis) override;
    // The window becomes the program's active window when it is first shown and when a window
    // opened from it closes; message boxes do not count.
    void showEvent(QShowEvent* ereignis) override;
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    void aufbauen();
    void seiteAllgemein(QWidget* seite);
    void seiteWaage(QWidget* seite);
    void seiteLichtschranken(QWidget* seite);
    void seiteAnzeige(QWidget* seite);
    void seiteAmpel(QWidget* seite);
    void seiteKamera(QWidget* seite);
    void seiteAusdrucke(QWidget* seite);
    void seiteQualitaet(QWidget* seite);
    void seiteFeuchtigkeit(QWidget* seite);
    void seiteFunk(QWidget* seite);
    void seiteDiagnose(QWidget* seite);
    void verbinden();
    void listenFuellen();
    void diagnoseZeigen();
    void seiteFreigeben(int seite, bool frei);
    void textfeldPruefen(QLineEdit* feld);
    void zahlfeldPruefen(Zahlenfeld* feld);
    void textAblehnen(QLineEdit* feld, const feldpruefung::Textregel& regel);
    // A failed check's message with the field's page shown, and the focus sent back to it.
    void ablehnen(QWidget* feld, int seite, const QString& text);
    // Whether every number and required text field that the user changed passes its check; the
    // first that fails is refused.
    bool geaenderteFelderGueltig();
    // Runs the leave check of the field that holds the focus, for a step that takes its page or
    // the window away before the focus moves; false while a refusal sends the focus back.
    bool fokusfeldGeprueft();
    void telegrammSenden(const QString& art);
    // Shows a window of the program modally over this one and comes back to it.
    void fensterZeigen(const std::function<void()>& zeigen);

    void zeileSpeichern();
    void speichernWarten(std::function<void()> danach);
    void spiegelSchreiben();
    void spiegelfehlerMelden(const Fehler& fehler);
    // OK's way once the row is stored: the restart notes, then the window closes.
    void nachDemSpeichern();
    void spalteLaden(const einstellungsspalten::Spalte& spalte, const QVariant& wert);
    void spalteSpeichern(const einstellungsspalten::Spalte& spalte, bool spiegel);
    // The curve to store: the one chosen, else the one loaded.
    QVariant kalibrierschluessel() const;

    Erfassung& m_erfassung;
    Hauptfenster m_hauptfenster;
    Sperrwarten* m_speicherwarten;
    Wartung m_wartung;
    QVariant m_geladenerSchluessel;
    Nachschlagesteuerung* m_kalibrierung = nullptr;
    short m_eingabefehler = 0;
    bool m_entladen = false;
    // The main window was shut down for a restart: closing this window ends the program.
    bool m_programmendeBeimSchliessen = false;
    // The settings row could not be loaded whole: the controls do not show it, so OK must not
    // store them over it.
    bool m_ladefehler = false;
    // The scale takes the diagnostics' long records: asked once at loading, so that the unload
    // (also while the main window goes) needs no main window.
    bool m_diagnosetelegramme = false;
};

// Shows the settings window modally over the main window, made for this opening, with the
// maintenance actions.
void einstellungenZeigen(QWidget* hauptfenster, Erfassung& erfassung,
                         const Frmeinst::Hauptfenster& schritte, const Frmeinst::Wartung& wartung);
