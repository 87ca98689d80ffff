/*
 * Splits a command into program and arguments and passes them to the replaceable starter, or to a
 * detached process when none is set.
 */
#include "platform/programmstart.h"

#include "platform/prozesszustand.h"

#include <QProcess>

namespace {
Programmstarter& starter() {
    static Programmstarter gesetzt;
    return gesetzt;
}
const bool starterZuruecksetzbar = prozesszustand::anmelden([] { starter() = nullptr; });
} // namespace

bool programmStarten(const QString& befehl, const QStringList& argumente) {
    QStringList woerter = QProcess::splitCommand(befehl);
    // An empty or blank command gives no words, and takeFirst() needs at least one.
    if (woerter.isEmpty()) return false;
    const QString programm = woerter.takeFirst();
    woerter += argumente;
    if (starter()) return starter()(programm, woerter);
    return QProcess::startDetached(programm, woerter);
}

bool dateiAnzeigen(const QString& datei) {
    return programmStarten(QStringLiteral("xdg-open"), {datei});
}

void setProgrammstarter(Programmstarter neu) {
    starter() = std::move(neu);
}
