#include "app/start.h"
#include "platform/anwendung.h"
#include "platform/fehler.h"
#include "platform/meldungen.h"

#include <QApplication>
#include <QLockFile>
#include <cstdio>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // One program per program folder: a second would weigh into the same files and fight over
    // the devices. The lock goes with the process, also when it is killed.
    QLockFile sperre(anwendung::pfad(anwendung::programmordner(), QStringLiteral("kelon.lck")));
    sperre.setStaleLockTime(0);
    if (!sperre.tryLock(0) && sperre.error() == QLockFile::LockFailedError) {
        qint64 prozess = 0;
        QString rechner, name;
        sperre.getLockInfo(&prozess, &rechner, &name);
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
