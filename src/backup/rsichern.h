#pragma once

#include "backup/ruecksicherungslauf.h"
#include "widgets/dialogfenster.h"

#include <functional>

class Datumsfeld;
class Panel3D;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The restore window: the chosen copy of the database, the full restore or the import of new
// weighings with its date range (the main list's range when it opens), and the run. The run
// tells `begonnen` before it lets go of the database or imports into it
// (Ruecksicherungslauf::begonnen). A run that gets past its questions ends the program through
// `beenden`, which closes the windows behind this one and stops.
class rsichern : public Dialogfenster {
    Q_OBJECT
public:
    rsichern(int datumvon, int datumbis, std::function<void()> begonnen,
             std::function<void()> beenden, QWidget* parent = nullptr);

    Panel3D* const panb;
    QLineEdit* const txtpfad;
    QPushButton* const cmdpfad;
    QRadioButton* const optgesamt;
    QRadioButton* const opteinzeln;
    QCheckBox* const chkbildergesamt;
    QCheckBox* const chkbildereinzeln;
    Panel3D* const pandatumvon;
    Datumsfeld* const txtdatumvon;
    Panel3D* const pandatumbis;
    Datumsfeld* const txtdatumbis;
    Panel3D* const panstatus;
    QPushButton* const cmdok;
    QPushButton* const cmdabbrechen;

    // Enables the controls of the chosen action.
    void Aktivieren();
    void cmdpfad_Click();
    void cmdok_Click();
    void cmdabbrechen_Click();
    short fehlerstatus() const { return m_lauf.fehlerstatus; }

protected:
    // Cancel, Esc and the close box end the run's log with its end.
    void entladen(int ergebnis) override;
    void showEvent(QShowEvent* ereignis) override;

private:
    Ruecksicherungslauf m_lauf;
    std::function<void()> m_beenden;
};
