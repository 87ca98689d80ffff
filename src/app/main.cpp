#include "app/start.h"
#include "platform/anwendung.h"
#include "platform/datenbank.h"
#include "platform/fehler.h"
#include "platform/fensteraktivierung.h"
#include "platform/meldungen.h"

#include <QApplication>
#include <cstdio>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    fensteraktivierung::einrichten();
    qint64 prozess = 0;
    if (!anwendung::programmordnerSperren(prozess)) {
        const QString text =
            QStringLiteral("Das Programm läuft bereits in diesem Programmordner (%1, Prozess %2). "
                           "Ein zweites Mal wird es nicht gestartet.")
                .arg(anwendung::programmordner())
                .arg(prozess);
        std::fprintf(stderr, "%s\n", qPrintable(text));
        meldung::MsgBox(text, meldung::Critical, anwendung::titel);
        return anwendung::abbruchcode;
    }
    try {
        if (!Main()) {
            db::alleSchliessen();
            return 0;
        }
    } catch (const Fehler& f) {
        // An error that reaches the start procedure ends the program with its report.
        meldung::MsgBox(
            QStringLiteral("Laufzeitfehler '%1':\n\n%2").arg(f.nummer()).arg(f.beschreibung()),
            meldung::Critical);
        return anwendung::abbruchcode;
    }
    const int ergebnis = app.exec();
    // Each database is merged into one file as its connection closes, once the sync that still
    // works on its log beside the window has ended: left to the end of the process, the log was
    // closed and removed under that sync.
    db::alleSchliessen();
    return ergebnis;
}
