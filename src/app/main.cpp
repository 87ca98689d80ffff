#include "app/start.h"
#include "platform/anwendung.h"
#include "platform/fehler.h"
#include "platform/meldungen.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    try {
        Main();
    } catch (const Fehler& f) {
        // An error that reaches the start procedure ends the program with its report.
        meldung::MsgBox(
            QStringLiteral("Laufzeitfehler '%1':\n\n%2").arg(f.nummer()).arg(f.beschreibung()),
            meldung::Critical);
        return anwendung::abbruchcode;
    }
    return app.exec();
}
