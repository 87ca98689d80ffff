// The backup and restore windows open centred over the window they belong to, and a long status
// text stays within the restore window's frame.
#include "backup/rsichern.h"
#include "backup/sichern.h"
#include "frame/globale.h"
#include "platform/meldungen.h"
#include "platform/widgets/panel3d.h"
#include "support/programmordner.h"

#include <QLabel>
#include <QTest>
#include <memory>

namespace {

class Wartungsfenster : public Programmordner {
protected:
    void SetUp() override {
        Programmordner::SetUp();
        meldung::skriptStarten();
        programm.sicherunglaeuft = 0;
        besitzer.setGeometry(30, 20, 740, 560); // within the test screen
        besitzer.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&besitzer));
    }

    // Shows the window as its owner opens it and returns how far its centre lies from the
    // owner's.
    int abstandVonDerMitte(QDialog& fenster) {
        fenster.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&fenster));
        const QPoint abstand = fenster.frameGeometry().center() - besitzer.frameGeometry().center();
        return abstand.manhattanLength();
    }

    QWidget besitzer;
};

TEST_F(Wartungsfenster, OeffnenMittigUeberIhremBesitzer) {
    sichern sicherung(
        20160101, 20160408, [] {}, &besitzer);
    EXPECT_LE(abstandVonDerMitte(sicherung), 2);
    rsichern ruecksicherung(
        20160101, 20160408, [] {}, &besitzer);
    EXPECT_LE(abstandVonDerMitte(ruecksicherung), 2);
}

TEST_F(Wartungsfenster, LangerStatusBleibtImRahmen) {
    rsichern fenster(
        20160101, 20160408, [] {}, &besitzer);
    abstandVonDerMitte(fenster);
    const QSize vorher = fenster.size();
    const QString lang = QStringLiteral(" Kopiere ") + QString(40, u'x') +
                         QStringLiteral("/Bilder/2016/04/08/") + QString(120, u'y') +
                         QStringLiteral(".jpg");
    fenster.panstatus->setCaption(lang);
    QCoreApplication::processEvents();
    EXPECT_EQ(fenster.size(), vorher);
    EXPECT_TRUE(fenster.rect().contains(fenster.panstatus->geometry()));
    EXPECT_EQ(fenster.panstatus->caption(), lang);
    // Shortened in its middle, whole in the tooltip.
    const auto* zeile = fenster.panstatus->findChild<QLabel*>();
    ASSERT_NE(zeile, nullptr);
    EXPECT_TRUE(zeile->text().startsWith(QStringLiteral(" Kopiere ")))
        << zeile->text().toStdString();
    EXPECT_TRUE(zeile->text().endsWith(QStringLiteral(".jpg")));
    EXPECT_LE(zeile->fontMetrics().horizontalAdvance(zeile->text()), zeile->width());
    EXPECT_EQ(zeile->toolTip(), lang);
}

} // namespace
