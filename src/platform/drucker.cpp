/*
 * Lists printers and sends page sequences to them, either through Qt's installed printers or
 * through a substitute list that maps printer names to PDF files. Each query and drucken look at
 * that list first, so one setting switches them together.
 */
#include "platform/drucker.h"

#include "platform/prozesszustand.h"
#include "platform/seitenfolge.h"

#include <QMap>
#include <QPrinter>
#include <QPrinterInfo>
#include <optional>

namespace {
// Test printers by name and their PDF files; no value while the installed printers count.
std::optional<QMap<QString, QString>>& testdrucker() {
    static std::optional<QMap<QString, QString>> drucker;
    return drucker;
}
// Defined for its initialiser, which registers the callback; running it brings the installed
// printers back.
const bool zuruecksetzbar = prozesszustand::anmelden([] { testdrucker().reset(); });
} // namespace

namespace drucker {

QStringList namen() {
    if (testdrucker()) return testdrucker()->keys();
    return QPrinterInfo::availablePrinterNames();
}

bool vorhanden() {
    return !namen().isEmpty();
}

QString standard() {
    // firstKey needs a non-empty map, hence the check before it.
    if (testdrucker()) return testdrucker()->isEmpty() ? QString() : testdrucker()->firstKey();
    return QPrinterInfo::defaultPrinterName();
}

bool drucken(const Seitenfolge& seiten, const QString& name, const QString& titel,
             const std::function<bool(int seite)>& fortschritt) {
    // An empty name means the default printer; with none, or with a name not in namen(), nothing
    // is output and the result is false.
    const QString ziel = name.isEmpty() ? standard() : name;
    if (ziel.isEmpty() || !namen().contains(ziel)) return false;
    if (testdrucker()) return seiten.alsPdf(testdrucker()->value(ziel), titel, fortschritt);
    QPrinter drucker(QPrinterInfo::printerInfo(ziel), QPrinter::HighResolution);
    drucker.setDocName(titel);
    return seiten.ausgeben(drucker, fortschritt);
}

QString ort(const QString& name) {
    if (testdrucker()) return testdrucker()->value(name);
    return QPrinterInfo::printerInfo(name).location();
}

void testdruckerSetzen(const QString& name, const QString& pdfdatei) {
    testdrucker() = QMap<QString, QString>{{name, pdfdatei}};
}

void keineDruckerSetzen() {
    // An empty map still counts as set: vorhanden() gives false and standard() an empty name,
    // whereas no value would ask Qt.
    testdrucker() = QMap<QString, QString>{};
}

} // namespace drucker
