#include "app/wartung.h"

#include "backup/reorganisation.h"
#include "backup/rsichern.h"
#include "backup/sichern.h"
#include "frame/start.h"
#include "mainwindow/haupt.h"
#include "platform/anwendung.h"
#include "platform/meldungen.h"
#include "platform/widgets/datumsfeld.h"

#include <QPointer>

namespace {

std::function<void()> beenden(QDialog* einstellungen) {
    return [fenster = QPointer<QDialog>(einstellungen)] {
        if (fenster) fenster->close();
        haupt().close();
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
                datenbankReorganisieren([] { haupt().close(); });
                // The program ends here as it is, without the early stop's status file.
                anwendung::sofortBeenden(0);
            },
    };
}
