#include "app/start.h"
#include "platform/anwendung.h"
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
