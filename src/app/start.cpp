#include "app/start.h"

#include "frame/frmstart.h"
#include "frame/protokoll.h"
#include "mainwindow/haupt.h"
#include "platform/fehler.h"
#include "platform/serielleschnittstelle.h"
#include "settings/frmeinst.h"

#include <QApplication>
#include <QTimer>

void Main() {
    // A serial device that floods its line is worth a line in the event log, written from the
    // event loop, since the port may overflow while the main window is still loading.
    SerielleSchnittstelle::setUeberlaufmelder([](const QString& meldung) {
        QTimer::singleShot(0, qApp, [meldung] { schritt([&] { protokollschreiben(meldung); }); });
    });
    // Before anything loads the main window, which writes to the event log.
    protokolldateiPruefen();
    {
        Frmstart start;
        start.laden([] {
            hauptAnlegen().befehle.einstellungen = [] { einstellungenZeigen(); };
            haupt();
        });
    }
    haupt().show();
}
