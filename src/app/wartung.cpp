#include "app/wartung.h"

#include "backup/reorganisation.h"
#include "backup/rsichern.h"
#include "backup/sichern.h"
#include "frame/start.h"
#include "mainwindow/haupt.h"
#include "platform/anwendung.h"
#include "platform/meldungen.h"
#include "platform/widgets/datumsfeld.h"

#include <QGuiApplication>
#include <QPointer>

namespace {

// A maintenance run closes the main window before its last message: the application stays
// alive until the run ends it, so that the message waits for its answer.
void hauptfensterSchliessen() {
    QGuiApplication::setQuitOnLastWindowClosed(false);
    haupt().close();
}

std::function<void()> beenden(QDialog* einstellungen) {
    return [fenster = QPointer<QDialog>(einstellungen)] {
        if (fenster) fenster->close();
        hauptfensterSchliessen();
        programmbeenden();
    };
}

template <class Fenster> void zeigen(QDialog* einstellungen) {
    Fenster fenster(haupt().txtdatumvon->datumszahl(), haupt().txtdatumbis->datumszahl(),
                    beenden(einstellungen), einstellungen);
    meldung::modalZeigen(&fenster);
}

} // namespace

Frmeinst::Wartung wartungsaktionen() {
    return {
        .sichern = zeigen<sichern>,
        .rsichern = zeigen<rsichern>,
        .reorg =
            [](QDialog*) {
                datenbankReorganisieren(hauptfensterSchliessen);
                // The program ends here as it is, without the early stop's status file.
                anwendung::sofortBeenden(0);
            },
    };
}
