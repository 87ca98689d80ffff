#include "platform/uhr.h"
#include "support/schleifenwache.h"
#include "support/testumgebung.h"
#include "widgets/meldungen.h"

#include <QCoreApplication>
#include <QDialog>
#include <QEventLoop>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

class Schleifenwache : public KelonTest {
protected:
    // A shown button whose click runs the given handler.
    void klicken(const std::function<void()>& handler) {
        QPushButton knopf(QStringLiteral("Los"));
        knopf.setObjectName(QStringLiteral("los"));
        QObject::connect(&knopf, &QPushButton::clicked, handler);
        knopf.show();
        QTest::mouseClick(&knopf, Qt::LeftButton);
    }
};

// A processEvents or a local exec() loop inside a click handler is found, named by the event.
TEST_F(Schleifenwache, VerschachtelteSchleifeImHandlerWirdGefunden) {
    klicken([] { QCoreApplication::processEvents(); });
    ASSERT_EQ(schleifenwache::funde().size(), 1);
    EXPECT_TRUE(schleifenwache::funde()[0].contains("\"los\""))
        << schleifenwache::funde()[0].toStdString();

    schleifenwache::starten();
    klicken([] {
        QEventLoop schleife;
        QTimer::singleShot(0, &schleife, &QEventLoop::quit);
        schleife.exec();
    });
    EXPECT_FALSE(schleifenwache::funde().isEmpty());
    // Found and seen: the case itself passes.
    schleifenwache::starten();
}

// A timer's handler on the virtual clock is watched as a real timer's is: a device wait that
// processes messages in it is found.
TEST_F(Schleifenwache, SchleifeImZeitgeberWirdGefunden) {
    Zeitgeber zeitgeber;
    zeitgeber.setInterval(100);
    QObject::connect(&zeitgeber, &Zeitgeber::timer, [] { uhr::nachrichtenVerarbeiten(); });
    uhr::vorstellen(100);
    zeitgeber.setEnabled(false);
    ASSERT_EQ(schleifenwache::funde().size(), 1);
    EXPECT_TRUE(schleifenwache::funde()[0].contains("Zeitgeber"))
        << schleifenwache::funde()[0].toStdString();
    schleifenwache::starten();
}

// The test's own loop, a handler without one and a scripted modal window's loop are no finding.
TEST_F(Schleifenwache, ErlaubteSchleifen) {
    QCoreApplication::processEvents();
    klicken([] {});
    QDialog fenster;
    meldung::setModalHandler([](QDialog*) {
        QCoreApplication::processEvents();
        return int(QDialog::Accepted);
    });
    klicken([&] { meldung::modalZeigen(&fenster); });
    EXPECT_TRUE(schleifenwache::funde().isEmpty())
        << schleifenwache::funde().join("; ").toStdString();
}

} // namespace
