#pragma once

#include "backup/sicherungslauf.h"
#include "widgets/dialogfenster.h"

#include <functional>

class Datumsfeld;
class Panel3D;
class QCheckBox;
class QLineEdit;
class QPushButton;

// The backup window: the folder (from the last backup or the folder choice), what to copy, the
// date range of the pictures (the main list's range when it opens) and the run. The run tells
// `begonnen` before it lets go of the database (Sicherungslauf::begonnen). A run that gets past
// the folder's write test ends the program through `beenden`, which closes the windows behind
// this one and stops.
class sichern : public Dialogfenster {
    Q_OBJECT
public:
    sichern(int datumvon, int datumbis, std::function<void()> begonnen,
            std::function<void()> beenden, QWidget* parent = nullptr);

    QLineEdit* const txtpfad;
    QPushButton* const cmdpfad;
    Panel3D* const pansichern;
    QCheckBox* const chkdaten;
    QCheckBox* const chkbilder;
    Panel3D* const pandatumvon;
    Datumsfeld* const txtdatumvon;
    Panel3D* const pandatumbis;
    Datumsfeld* const txtdatumbis;
    Panel3D* const panstatus;
    QPushButton* const cmdok;
    QPushButton* const cmdabbrechen;

    void cmdpfad_Click();
    void cmdok_Click();
    void cmdabbrechen_Click();

    short fehlerstatus() const { return m_lauf.fehlerstatus; }

protected:
    void keyPressEvent(QKeyEvent* ereignis) override;
    // Cancel, Esc and the close box end the run's log with its end.
    void entladen(int ergebnis) override;
    void showEvent(QShowEvent* ereignis) override;

private:
    Sicherungslauf m_lauf;
    std::function<void()> m_beenden;
};
