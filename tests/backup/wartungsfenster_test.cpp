// The backup and restore windows open centred over the window they belong to, and a long status
// text stays within the restore window's frame.
#include "backup/rsichern.h"
#include "backup/sichern.h"
#include "backup/sicherungslauf.h"
#include "frame/globale.h"
#include "frame/hilfsfunktionen.h"
#include "platform/anwendung.h"
#include "platform/meldungen.h"
#include "platform/registrierung.h"
#include "platform/widgets/panel3d.h"
#include "support/programmordner.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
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

namespace {

// The backup window over a program folder whose folder "Sicherung" takes the backups.
class Sicherungsfenster : public Wartungsfenster {
protected:
    void SetUp() override {
        Wartungsfenster::SetUp();
        dateiSchreiben(QStringLiteral("SPRACHE.DAT"), "1\r\n");
        QDir(ordner()).mkpath(QStringLiteral("Sicherung"));
        ziel = datei(QStringLiteral("Sicherung"));
    }
    void TearDown() override {
        setOrdnerdialog({});
        Wartungsfenster::TearDown();
    }
    QString ziel;
};

} // namespace

// Another program folder's last backup folder is not offered; a folder typed into the path
// field is the one the run writes to.
TEST_F(Sicherungsfenster, PfadIstJeProgrammordnerUndKannGetipptWerden) {
    SaveSetting(anwendung::titel, "Sichern", "Pfad", QStringLiteral("/anderswo"));
    SaveSetting(anwendung::titel, "Sichern", "Programmordner", QStringLiteral("/anderer/ordner"));
    bool beendet = false;
    sichern fenster(
        20160101, 20160408, [&] { beendet = true; }, &besitzer);
    fenster.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenster));
    EXPECT_TRUE(fenster.txtpfad->text().isEmpty());

    QTest::mouseClick(fenster.txtpfad, Qt::LeftButton);
    QTest::keyClicks(fenster.txtpfad, ziel);
    QTest::mouseClick(fenster.cmdok, Qt::LeftButton);

    EXPECT_TRUE(beendet);
    EXPECT_TRUE(QFile::exists(QDir(ziel).filePath(QStringLiteral("kelon.mdb"))));
    EXPECT_EQ(Sicherungslauf::letzterPfad(), ziel);
}

// A folder typed into the folder dialog's name field is taken by its choose button.
TEST_F(Sicherungsfenster, OrdnerdialogNimmtDenGetipptenOrdner) {
    sichern fenster(
        20160101, 20160408, [] {}, &besitzer);
    fenster.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenster));
    meldung::setModalHandler([&](QDialog* dialog) {
        dialog->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog));
        auto* feld = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        auto* knoepfe = dialog->findChild<QDialogButtonBox*>();
        if (!feld || !knoepfe) {
            ADD_FAILURE() << "the folder dialog has no name field or buttons";
            return int(QDialog::Rejected);
        }
        QTest::mouseClick(feld, Qt::LeftButton);
        QTest::keyClick(feld, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(feld, ziel);
        QAbstractButton* waehlen = knoepfe->buttons().value(0);
        for (QAbstractButton* knopf : knoepfe->buttons())
            if (knoepfe->buttonRole(knopf) == QDialogButtonBox::AcceptRole) waehlen = knopf;
        EXPECT_TRUE(waehlen->isEnabled());
        QTest::mouseClick(waehlen, Qt::LeftButton);
        return dialog->result();
    });
    QTest::mouseClick(fenster.cmdpfad, Qt::LeftButton);
    EXPECT_EQ(fenster.txtpfad->text(), ziel);
}
