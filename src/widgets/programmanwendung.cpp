#include "widgets/programmanwendung.h"

#include "platform/anwendung.h"
#include "platform/ereignis.h"
#include "platform/malschutz.h"
#include "widgets/rollbalkenstil.h"

#include <QPixmapCache>

#include <exception>
#include <optional>

namespace {
bool schleifeLaeuft = false;
} // namespace

Programmanwendung::Programmanwendung(int& argc, char** argv) : QApplication(argc, argv) {
    // The style keeps a pixmap of each control it draws by the control's palette, and a field
    // coloured anew (a preset's source, a check) has a palette never seen before: at every weighing
    // the cache took new pictures it never used again, up to its bound of 10 MB. A bound of 2 MB
    // still holds every picture of the window's unchanged controls.
    QPixmapCache::setCacheLimit(2048);
    setStyle(new Rollbalkenstil);
}

bool Programmanwendung::notify(QObject* empfaenger, QEvent* was) {
    // A window's repaint paints its widgets, each by an event of its own: an error that ends one
    // of them is told after the whole repaint.
    std::optional<malschutz::Malen> malen;
    if (was->type() == QEvent::Paint || was->type() == QEvent::UpdateRequest) malen.emplace();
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
    // A quit posted to the loop and not delivered before it ended (the last window closed as the
    // program ended) would end every event loop after it at once, a modal window's among them.
    QCoreApplication::removePostedEvents(qApp, QEvent::Quit);
    return ergebnis;
}

void Programmanwendung::hauptschleifeBeenden() {
    if (schleifeLaeuft) QCoreApplication::exit(0);
}
