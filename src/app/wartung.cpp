#include "app/wartung.h"

#include "backup/reorganisation.h"
#include "backup/rsichern.h"
#include "backup/sichern.h"
#include "frame/start.h"
#include "mainwindow/haupt.h"
#include "platform/anwendung.h"
#include "platform/datenbank.h"
#include "widgets/datumsfeld.h"
#include "widgets/meldungen.h"

#include <QGuiApplication>
#include <QPointer>

namespace {

// A maintenance run closes the main window before its last message: the application stays
// alive until the run ends it, so that the message waits for its answer.
void hauptfensterSchliessen() {
    QGuiApplication::setQuitOnLastWindowClosed(false);
    haupt().close();
}

// Ends the program once the window's run went through: with success when none of its copies
// failed.
template <class Fenster>
std::function<void()> beenden(QDialog* einstellungen, const Fenster* const& fenster) {
    return [einstellungen = QPointer<QDialog>(einstellungen), &fenster] {
        const bool gelungen = fenster && fenster->fehlerstatus() == 0;
        if (einstellungen) einstellungen->close();
        hauptfensterSchliessen();
        programmbeenden(gelungen ? 0 : anwendung::abbruchcode);
    };
}

template <class Fenster> void zeigen(QDialog* einstellungen) {
    const Fenster* laufend = nullptr;
    // The main window's list, axles and editor stay idle once the run has begun.
    Fenster fenster(
        haupt().liste().txtdatumvon()->datumszahl(), haupt().liste().txtdatumbis()->datumszahl(),
        [] { haupt().sicherungBegonnen(); }, beenden(einstellungen, laufend), einstellungen);
    laufend = &fenster;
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
                // The program ends here as it is, without the early stop's status file; its
                // databases are merged into one file each first.
                db::alleSchliessen();
                anwendung::sofortBeenden(0);
            },
    };
}
