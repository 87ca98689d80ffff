#include "widgets/drucker.h"

#include "platform/prozesszustand.h"
#include "platform/seitenfolge.h"

#include <QElapsedTimer>
#include <QMap>
#include <QPrinter>
#include <QPrinterInfo>
#include <chrono>
#include <future>
#include <optional>

namespace {
// Test printers by name and their PDF files; no value while the installed printers count.
std::optional<QMap<QString, QString>>& testdrucker() {
    static std::optional<QMap<QString, QString>> drucker;
    return drucker;
}

// The installed printers, asked of the printing system on a thread of its own: the first question
// loads its plugin and the answer can take seconds, which no window may wait for.
struct Druckerliste {
    QStringList namen;
    QString standard;
};

// The question under way, and the last answer taken. A use takes the newest answer and asks
// again (at most every few seconds), so that a printer added while the program runs is seen by a
// later use; only a use before the first answer waits for it.
std::shared_future<Druckerliste>& frage() {
    static std::shared_future<Druckerliste> f;
    return f;
}
std::optional<Druckerliste>& antwort() {
    static std::optional<Druckerliste> a;
    return a;
}
QElapsedTimer& gefragt() {
    static QElapsedTimer t;
    return t;
}

void fragen() {
    gefragt().start();
    frage() = std::async(std::launch::async, [] {
                  return Druckerliste{QPrinterInfo::availablePrinterNames(),
                                      QPrinterInfo::defaultPrinterName()};
              }).share();
}

Druckerliste installiert() {
    constexpr qint64 erneutNachMs = 5000;
    if (!frage().valid() && !antwort()) fragen();
    if (frage().valid() &&
        (!antwort() || frage().wait_for(std::chrono::seconds(0)) == std::future_status::ready)) {
        antwort() = frage().get();
        frage() = {};
    }
    if (!frage().valid() && gefragt().elapsed() > erneutNachMs) fragen();
    return *antwort();
}

// Before the printing system is asked on this thread.
void frageAbwarten() {
    if (frage().valid()) frage().wait();
}

const bool zuruecksetzbar = prozesszustand::anmelden([] {
    testdrucker().reset();
    frageAbwarten();
    frage() = {};
    antwort().reset();
});
} // namespace

namespace drucker {

void vorausfragen() {
    if (!testdrucker() && !frage().valid()) fragen();
}

QStringList namen() {
    if (testdrucker()) return testdrucker()->keys();
    return installiert().namen;
}

bool vorhanden() {
    return !namen().isEmpty();
}

QString standard() {
    if (testdrucker()) return testdrucker()->isEmpty() ? QString() : testdrucker()->firstKey();
    return installiert().standard;
}

bool drucken(const Seitenfolge& seiten, const QString& name, const QString& titel,
             const std::function<bool(int seite)>& fortschritt) {
    const QString ziel = name.isEmpty() ? standard() : name;
    if (ziel.isEmpty() || !namen().contains(ziel)) return false;
    if (testdrucker()) return seiten.alsPdf(testdrucker()->value(ziel), titel, fortschritt);
    frageAbwarten();
    QPrinter drucker(QPrinterInfo::printerInfo(ziel), QPrinter::HighResolution);
    drucker.setDocName(titel);
    return seiten.ausgeben(drucker, fortschritt);
}

QString ort(const QString& name) {
    if (testdrucker()) return testdrucker()->value(name);
    frageAbwarten();
    return QPrinterInfo::printerInfo(name).location();
}

void testdruckerSetzen(const QString& name, const QString& pdfdatei) {
    testdrucker() = QMap<QString, QString>{{name, pdfdatei}};
}

void keineDruckerSetzen() {
    testdrucker() = QMap<QString, QString>{};
}

} // namespace drucker
