#pragma once

#include "platform/berichtsteuerung.h"
#include "reports/auswertung.h"
#include "widgets/dialogfenster.h"

#include <array>
#include <memory>

class Auswahlmodell;
namespace db {
class Abfragevorrat;
}
class Datumsfeld;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QListView;
class QPushButton;

// The evaluation window: weighings of a period, narrowed by dry matter, direction, tare and
// master data, printed with a list template: preview, printer, design, printer after the options
// dialog, workbook or PDF export. Its choices live in the controls; the logic is in auswertung.h
// and the report glue.
class AusWiegungen : public Dialogfenster {
    Q_OBJECT
public:
    // The report control defaults to the report layer; tests give a recording one. The parent is
    // the main window, whose handle the report dialogs and the preview take.
    explicit AusWiegungen(QWidget* parent = nullptr,
                          std::unique_ptr<Berichtsteuerung> ll = nullptr);
    ~AusWiegungen() override;

    Berichtsteuerung& ListLabel1() { return *m_ll; }
    short filterfehler = 0;
    short monat = 0;
    short jahr = 0;

    void cmdHeute_Click();
    void cmdMonat_Click();
    void cmdJahr_Click();
    void cmdAlle_Click();
    void cmdLL_Click();
    // Choosing an action in the action list: it becomes the button's action and runs at once.
    void cboLL_Click(int index);
    void cmdschliessen_Click();
    // The period's lists, range and boxes computed anew, under the hourglass.
    void summenberechnen();
    // The choices as the controls hold them, and back.
    Auswertungsfilter filter() const;
    void filterZeigen(const Auswertungsfilter& filter);

    Datumsfeld* txtdatumvon;
    Datumsfeld* txtdatumbis;
    QPushButton* cmdAlle;
    QPushButton* cmdHeute;
    QPushButton* cmdMonat;
    QPushButton* cmdJahr;
    QDoubleSpinBox* txtTMVon;
    QDoubleSpinBox* txtTMBis;
    QCheckBox* chkEin;
    QCheckBox* chkAus;
    QCheckBox* chkVorhanden;
    QCheckBox* chkNichtVorhanden;
    std::array<QListView*, 7> listen;
    std::array<QPushButton*, 7> alleKnoepfe; // cmdArtikel ... cmdFahrzeug3
    QComboBox* cboLLFilter;
    QPushButton* cmdLL;
    QPushButton* cmdLLDown;
    QComboBox* cboLL;
    QPushButton* cmdschliessen;

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;
    void keyPressEvent(QKeyEvent* ereignis) override;
    void entladen(int ergebnis) override;

private:
    void aufbauen();
    void laden();
    QWidget* hauptfenster() const;
    void zeitraumSetzen(const QDate& von, const QDate& bis);
    bool zeitraumknopf(const QObject* objekt) const;

    std::unique_ptr<Berichtsteuerung> m_ll;
    // The statements of the sums, prepared at the window's first (its opening's period) and run
    // again for each period the operator chooses.
    std::unique_ptr<db::Abfragevorrat> m_summenabfragen;
    std::array<Auswahlmodell*, 7> m_modelle; // the entries of `listen`
    QString m_aktion = QStringLiteral("0");  // the tag of cmdLL
    // A date field was left for a press on a period button: its sum waits for the button's click,
    // which sums the period the button sets, and runs only should the press end without one.
    bool m_summeOffen = false;
};

// The main window's evaluation button: in the linked storage mode an information message,
// otherwise the evaluation window, modally, over the given main window.
void cmdAusWiegungen_Click(QWidget* hauptfenster);
