#include "frame/start.h"

#include "frame/frmstart.h"
#include "frame/globale.h"
#include "frame/hilfsfunktionen.h"
#include "frame/protokoll.h"
#include "frame/texte.h"
#include "mainwindow/haupt.h"
#include "platform/anwendung.h"
#include "platform/datenbank.h"
#include "platform/fehler.h"
#include "platform/meldungen.h"
#include "platform/serielleschnittstelle.h"

#include <QCoreApplication>
#include <QFile>
#include <QTimer>

void Main() {
    // A serial device that floods its line is worth a line in the event log, written from the
    // event loop, since the port may overflow while the main window is still loading.
    SerielleSchnittstelle::setUeberlaufmelder([](const QString& meldung) {
        QTimer::singleShot(0, qApp, [meldung] {
            try {
                protokollschreiben(meldung);
            } catch (const Fehler&) {
            }
        });
    });
    // Before anything loads the main window, which writes to the event log.
    protokolldateiPruefen();
    {
        Frmstart start;
        start.laden();
        haupt();
    }
    haupt().show();
}

void kontrollevorlage() {
    if (dateivorhanden(anwendung::programmordner(), QStringLiteral("kelon.neu"))) return;
    meldung::MsgBox(QStringLiteral("'kelon.neu' ") + textladen({}, {}, {}), meldung::Critical,
                    titelbedienungsfehler);
    programmbeenden();
}

void programmbeenden() {
    // Nothing may keep the program from ending here: every failure is passed over.
    QFile status(anwendung::pfad(programmpfad, QStringLiteral("Status.dat")));
    if (status.open(QIODevice::WriteOnly | QIODevice::Truncate)) status.write("0\r\n");
    status.close();
    try {
        db::alleSchliessen();
    } catch (...) {
    }
    anwendung::sofortBeenden();
}
