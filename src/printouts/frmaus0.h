#pragma once

#include "widgets/vorschaufenster.h"

// The preview window of a built-in printout: its number in its tag ("01", "02", ...), 11500 by
// 7500 twips beside the other windows, printing on the printout's printer, F1 opens the help
// page of the printouts; a minimised or maximised window comes back to its normal size whenever
// it is activated.
class Frmaus0 : public Vorschaufenster {
    Q_OBJECT
public:
    Frmaus0(const Seitenmodell& seiten, short nummer, const QString& druckername = {});

protected:
    void keyPressEvent(QKeyEvent* ereignis) override;
    bool event(QEvent* ereignis) override;
};

// Whether a window is a preview window of the printouts: its tag begins with "0".
bool istVorschaufenster(const QWidget* fenster);
