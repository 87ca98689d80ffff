#include "widgets/programmanwendung.h"

#include "platform/anwendung.h"
#include "platform/ereignis.h"

#include <exception>

namespace {
bool schleifeLaeuft = false;
} // namespace

bool Programmanwendung::notify(QObject* empfaenger, QEvent* was) {
    try {
        return QApplication::notify(empfaenger, was);
    } catch (const anwendung::ProgrammEnde&) {
        throw;
    } catch (const Fehler& fehler) {
        ereignis::laufzeitfehler(fehler);
    } catch (const std::exception& fehler) {
        ereignis::unerwarteterFehler(QString::fromLocal8Bit(fehler.what()));
    } catch (...) {
        ereignis::unerwarteterFehler(QStringLiteral("unbekannte Ausnahme"));
    }
    return false;
}

int Programmanwendung::hauptschleife() {
    schleifeLaeuft = true;
    const int ergebnis = QApplication::exec();
    schleifeLaeuft = false;
    return ergebnis;
}

void Programmanwendung::hauptschleifeBeenden() {
    if (schleifeLaeuft) QCoreApplication::exit(0);
}
