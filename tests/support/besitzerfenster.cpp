/*
 * Provides an off-centre owner window and the check that another window is centred over it.
 */
#include "support/besitzerfenster.h"
#include "support/echtzeit.h"

#include <QMainWindow>
#include <QScreen>
#include <QTest>

std::unique_ptr<QWidget> besitzerfenster() {
    auto fenster = std::make_unique<QMainWindow>();
    // An inset of 40 moved by 12 and 16 leaves margins of 52 left, 28 right, 56 top and 24 bottom:
    // the centre is off the screen's by more than the 3 pixels zentriertUeber tolerates.
    QRect lage = fenster->screen()->availableGeometry().adjusted(40, 40, -40, -40);
    lage.translate(12, 16);
    fenster->setGeometry(lage);
    fenster->show();
    fenster->activateWindow();
    // The result is null if the window does not become active, so callers check it first.
    if (!echtzeit::fensterAktivAbwarten(fenster.get())) return {};
    return fenster;
}

::testing::AssertionResult zentriertUeber(const QWidget& fenster, const QWidget& besitzer) {
    constexpr int spiel = 3;
    const QRect lage = fenster.frameGeometry();
    const QRect bildschirm = besitzer.screen()->availableGeometry();
    const QPoint abstand = lage.center() - besitzer.frameGeometry().center();
    // An axis also passes when the frame touches a screen edge, since the owner's centre may then
    // be out of reach.
    const bool waagrecht = std::abs(abstand.x()) <= spiel || lage.left() == bildschirm.left() ||
                           lage.right() == bildschirm.right();
    const bool senkrecht = std::abs(abstand.y()) <= spiel || lage.top() == bildschirm.top() ||
                           lage.bottom() == bildschirm.bottom();
    if (lage.width() > 1366 || lage.height() > 768 || !bildschirm.contains(lage.topLeft()) ||
        !waagrecht || !senkrecht)
        return ::testing::AssertionFailure()
               << "window at " << lage.x() << ',' << lage.y() << ' ' << lage.width() << 'x'
               << lage.height() << ", its centre off the owner's by " << abstand.x() << ','
               << abstand.y() << " on a screen of " << bildschirm.width() << 'x'
               << bildschirm.height();
    return ::testing::AssertionSuccess();
}
