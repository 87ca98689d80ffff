#pragma once

#include "platform/uhr.h"
#include "settings/kalibrierauswertung.h"
#include "widgets/dialogfenster.h"

#include <QPointer>

class Erfassung;
class Geraetefund;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class Zahlenfeld;

// The calibration wizard: zeroes the empty scale, then collects the scale's new averages under
// a known weight for five seconds and writes the factor they give into the settings window's
// factor field. The scale keeps being read while it is open, but records no weighing.
class Frmkal : public Dialogfenster {
    Q_OBJECT
public:
    // The readings are taken on the acquisition's scale tick.
    Frmkal(QLineEdit* txtkalfaktor, Erfassung& erfassung, QWidget* parent = nullptr);
    ~Frmkal() override;

    void Form_Load();
    void cmdok_Click();
    void cmdabbrechen_Click();
    void Timer1_Timer();
    void Form_Unload();

    QLabel* const panüberschrift;
    QLabel* const pan1;
    QFrame* const pan2;
    QLabel* const pangewicht;
    Zahlenfeld* const txtgewicht;
    QPushButton* const cmdok;
    QPushButton* const cmdabbrechen;
    Zeitgeber Timer1;

    // Whether the readings are being collected.
    bool sammelt() const { return m_sammelt; }

protected:
    void entladen(int ergebnis) override;

private:
    // Each scale tick: a new average is taken; once the time is over the readings are judged.
    void waagentakt();
    void auswerten();
    void beenden();

    QPointer<QLineEdit> m_txtkalfaktor;
    Erfassung& m_erfassung;    // whose tick the wizard holds from the sequences while it is open
    const Geraetefund& m_fund; // the amplifier's channel in use
    Kalibriersammlung m_sammlung;
    double m_referenz = 0;
    double m_kalfaktor = 0;
    bool m_sammelt = false;
    bool m_entladen = false;
};
