#include "app/start.h"
#include "frame/fehlerursache.h"
#include "frame/texte.h"
#include "platform/anwendung.h"
#include "platform/datenbank.h"
#include "platform/fehler.h"
#include "widgets/fensteraktivierung.h"
#include "widgets/meldungen.h"
#include "widgets/programmanwendung.h"

#include <cstdio>

int main(int argc, char** argv) {
    Programmanwendung app(argc, argv);
    fensteraktivierung::einrichten();
    qint64 prozess = 0;
    if (!anwendung::programmordnerSperren(prozess)) {
        startspracheLaden();
        const QString text =
            textladen(QStringLiteral("frmstart"), QStringLiteral("zweiterStart"),
                      QStringLiteral("1"),
                      QStringLiteral("Das Programm läuft bereits in diesem Programmordner (%1, "
                                     "Prozess %2). Ein zweites Mal wird es nicht gestartet."))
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
        meldung::MsgBox(laufzeitfehlertext(f), meldung::Critical);
        return anwendung::abbruchcode;
    }
    const int ergebnis = Programmanwendung::hauptschleife();
    // Each database is merged into one file as its connection closes, once the sync that still
    // works on its log beside the window has ended: left to the end of the process, the log was
    // closed and removed under that sync.
    db::alleSchliessen();
    return ergebnis;
}
