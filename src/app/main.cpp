#include "app/start.h"
#include "frame/fehlerursache.h"
#include "frame/texte.h"
#include "platform/anwendung.h"
#include "platform/datenbank.h"
#include "platform/fehler.h"
#include "widgets/fensteraktivierung.h"
#include "widgets/meldungen.h"
#include "widgets/programmanwendung.h"

#include <QPixmapCache>
#include <cstdio>

int main(int argc, char** argv) {
    Programmanwendung app(argc, argv);
    // The style keeps a pixmap of each control it draws by the control's palette, and a field
    // coloured anew (a preset's source, a check) has a palette never seen before: at every weighing
    // the cache took new pictures it never used again, up to its bound of 10 MB. A bound of 2 MB
    // still holds every picture of the window's unchanged controls.
    QPixmapCache::setCacheLimit(2048);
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
