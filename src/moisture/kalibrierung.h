#pragma once

#include "moisture/punkttabelle.h"

#include "widgets/dialogfenster.h"
#include "widgets/listenwahl.h"

#include <array>
#include <functional>
#include <optional>

class Datenansicht;
class Datengitter;
class Kalibrierbild;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QScrollBar;
class QTabWidget;
class Sperrwarten;
class Zahlenfeld;
class Zeitgeber;

// The window of the moisture meter's calibration curves: the list of curves with its filters,
// the current curve's number, name, active flag and remark, its points in fifteen rows over the
// point table with a scroll bar, and its diagram. Browsing saves an edited curve when the list
// leaves it; New and Copy are saved by Ok. Opened modally from the main window.
class Kalibrierung : public Dialogfenster {
    Q_OBJECT
public:
    enum Modus : short { Uebergang = 0, Loeschmodus = 2, Blaettern = 3, Neuanlage = 4, Kopie = 5 };

    explicit Kalibrierung(QWidget* parent = nullptr);
    ~Kalibrierung() override;

    // Loads the window and shows it modally through the dialog service.
    void zeigen();
    void Form_Load();
    // What the main window does after weighings were recalculated: it reloads the weighing it
    // shows and its list. The start hands it in.
    static std::function<void()> nachNeuberechnung;

    short fenstermodus = Blaettern;
    short feldpruefung = 1;
    short pruefungfehler = 0;
    short speicherfehler = 0;
    short geaendert = 0;
    short ereignissperre = 0;
    QString sortierspalte = QStringLiteral("Nummer");
    std::array<short, Punkttabelle::zeilen> zeilebearbeitet{};
    short rollenaktiv = 1;
    short punktpruefung = 1;
    short punktfehler = 0;
    int aktuellezeile = 1; // the row (1 to 15) whose value field last had the focus
    Punkttabelle kalibrierpunkte;
    int gespeicherterschluessel = 0; // the key of the curve the last save wrote

    Datenansicht* dat = nullptr;
    Datengitter* grd = nullptr;
    QComboBox* cbo = nullptr;
    std::optional<Listenwahl> listenwahl; // of cbo
    QTabWidget* tabKalibrierung = nullptr;
    Zahlenfeld* txtnummer = nullptr;
    QLineEdit* txtbezeichnung = nullptr;
    QCheckBox* chkaktiv = nullptr;
    QPlainTextEdit* txtanmerkung = nullptr;
    std::array<QLabel*, Punkttabelle::zeilen> panPos{};
    std::array<Zahlenfeld*, Punkttabelle::zeilen> txtMesswert{};
    std::array<Zahlenfeld*, Punkttabelle::zeilen> txtFeuchtigkeit{};
    QScrollBar* vsb1 = nullptr;
    QPushButton* cmdNeueZeile = nullptr;
    QPushButton* cmdZeileLöschen = nullptr;
    Kalibrierbild* picDiagramm = nullptr;
    QPushButton* cmdneu = nullptr;
    QPushButton* cmdkopieren = nullptr;
    QPushButton* cmdlöschen = nullptr;
    QPushButton* cmdok = nullptr;
    QPushButton* cmdschliessen = nullptr;
    Zeitgeber* Timer1 = nullptr;
    double randlinks = 300;
    double randrechts = 100;

    // Records (kalibrierung.cpp)
    void Anzeige();
    void laden();
    void kontrollieren();
    void speichern();
    void löschen();
    void neuenummer();
    void Neu();
    void Aktivieren(short zwang);
    void funktionen();
    void AnzeigeDiagramm();
    void positionieren();

    // Buttons and the curve fields' checks
    void cmdneu_Click();
    void cmdkopieren_Click();
    void cmdlöschen_Click();
    void cmdok_Click();
    void cmdschliessen_Click();
    void txtnummer_LostFocus();
    void txtbezeichnung_LostFocus();
    void grd_HeadClick(int spalte);

    // Point rows (kalibrierzeilen.cpp)
    void FelderAktivieren(int index);
    void FelderDeaktivieren(int index);
    void FelderAnzeige();
    void FelderLaden();
    void FelderSpeichern();
    void txtMesswert_LostFocus(int index);
    void txtFeuchtigkeit_LostFocus(int index);
    void vsb1_Change();
    void cmdNeueZeile_Click();
    void cmdZeileLöschen_Click();
    bool zeileAktiv(int index) const;

protected:
    void keyPressEvent(QKeyEvent* ereignis) override;
    bool schliessenErlaubt(int ergebnis) override;
    void entladen(int ergebnis) override;
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;
    void changeEvent(QEvent* ereignis) override;

private:
    void anordnen();
    QWidget* seiteAllgemein();
    void zeilenAnlegen(QWidget* seite);
    void feldFokus(QWidget* feld);
    void feldVerlassen(QWidget* feld);
    // Leaves the field that has the focus before the page turns; false when it was refused.
    bool fokusfeldVerlassen();
    bool enter(QObject* feld);
    void zeilenAufbauen();
    void zeileZeigen(int index);
    void wertfeldFokus(int index);
    void wertfeldTaste(int index, bool feuchte, int* taste);
    void punktfeldUngueltig(int index, bool feuchte);
    void eingabefehler(QWidget* feld, const QString& steuerelement, int seite = 0);
    void bedienungsfehler(const QString& schluessel, const QString& beschreibung = {});
    void wiegungenneuberechnen(int lnummer);
    // The recalculation that met another program's lock waits beside the window.
    void neuberechnenWarten(int lnummer);
    // The write of the curve and its points, which throws what the database raised.
    void kurveSchreiben();
    void neuBerechnenFragen();
    // The save that met another program's lock waits beside the window; the way out that asked
    // for it (a row, OK, Close, the close box) is held until it went through, and nothing moves
    // when the operator gives the wait up.
    void speichernWarten();
    void wegHalten(std::function<void()> danach);
    Sperrwarten* m_speicherwarten = nullptr;
    std::function<void()> m_nachDemSpeichern;
    bool m_wegGesucht = false; // the save waits, the way it holds is not yet given
};

// The calibration window, made on first use and released when it closes.
Kalibrierung& kalibrierung();
