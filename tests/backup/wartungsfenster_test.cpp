// The backup and restore windows open centred over the window they belong to, and a long status
// text stays within the restore window's frame.
#include "backup/rsichern.h"
#include "backup/sichern.h"
#include "backup/sicherungslauf.h"
#include "backup/sicherungsorte.h"
#include "frame/globale.h"
#include "frame/texte.h"
#include "platform/anwendung.h"
#include "platform/datenbank.h"
#include "platform/datenbankdatei.h"
#include "platform/registrierung.h"
#include "support/echtzeit.h"
#include "support/meldungsantworten.h"
#include "support/programmordner.h"
#include "widgets/fensterhilfen.h"
#include "widgets/meldungen.h"
#include "widgets/panel3d.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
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
        besitzer.setGeometry(30, 20, 740, 560); // within the test screen
        besitzer.show();
        ASSERT_TRUE(echtzeit::fensterSichtbarAbwarten(&besitzer));
    }

    // Shows the window as its owner opens it and returns how far its centre lies from the
    // owner's.
    int abstandVonDerMitte(QDialog& fenster) {
        fenster.show();
        EXPECT_TRUE(echtzeit::fensterSichtbarAbwarten(&fenster));
        const QPoint abstand = fenster.frameGeometry().center() - besitzer.frameGeometry().center();
        return abstand.manhattanLength();
    }

    QWidget besitzer;
};

TEST_F(Wartungsfenster, OeffnenMittigUeberIhremBesitzer) {
    sichern sicherung(
        20160101, 20160408, {}, [] {}, &besitzer);
    EXPECT_LE(abstandVonDerMitte(sicherung), 2);
    rsichern ruecksicherung(
        20160101, 20160408, {}, [] {}, &besitzer);
    EXPECT_LE(abstandVonDerMitte(ruecksicherung), 2);
}

TEST_F(Wartungsfenster, LangerStatusBleibtImRahmen) {
    rsichern fenster(
        20160101, 20160408, {}, [] {}, &besitzer);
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

// The backup window over a program folder beside which the folder "Sicherung" takes the backups.
class Sicherungsfenster : public Wartungsfenster {
protected:
    void SetUp() override {
        Wartungsfenster::SetUp();
        dateiSchreiben(QStringLiteral("SPRACHE.DAT"), "1\r\n");
        ziel = nebenan(QStringLiteral("Sicherung"));
        QDir().mkpath(ziel);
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
        20160101, 20160408, {}, [&] { beendet = true; }, &besitzer);
    fenster.show();
    ASSERT_TRUE(echtzeit::fensterSichtbarAbwarten(&fenster));
    EXPECT_TRUE(fenster.txtpfad->text().isEmpty());

    QTest::mouseClick(fenster.txtpfad, Qt::LeftButton);
    QTest::keyClicks(fenster.txtpfad, ziel);
    QTest::mouseClick(fenster.cmdok, Qt::LeftButton);

    EXPECT_TRUE(beendet);
    EXPECT_TRUE(QFile::exists(QDir(ziel).filePath(QStringLiteral("kelon.mdb"))));
    EXPECT_EQ(sicherungsorte::letzterPfad("Sichern"), ziel);
}

// A folder typed into the folder dialog's name field is taken by its choose button.
TEST_F(Sicherungsfenster, OrdnerdialogNimmtDenGetipptenOrdner) {
    sichern fenster(
        20160101, 20160408, {}, [] {}, &besitzer);
    fenster.show();
    ASSERT_TRUE(echtzeit::fensterSichtbarAbwarten(&fenster));
    meldung::setModalHandler([&](QDialog* dialog) {
        dialog->show();
        EXPECT_TRUE(echtzeit::fensterSichtbarAbwarten(dialog));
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

namespace {

// A folder of the program named by what the user types, and the folder the message names.
struct Programmort {
    const char* was;
    QString getippt;
    QString genannt;
    bool bilder = false;
};

// Clicks a check box where the user does, on its box at its left.
void ankreuzen(QCheckBox* feld) {
    QTest::mouseClick(feld, Qt::LeftButton, {}, QPoint(8, feld->height() / 2));
}

// Types the text into the window's path field as the user does, over what it shows.
void eintippen(QLineEdit* feld, const QString& text) {
    QTest::mouseClick(feld, Qt::LeftButton);
    QTest::keyClick(feld, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(feld, Qt::Key_Delete);
    QTest::keyClicks(feld, text);
}

// The program folder, a folder inside it (also one not made yet), another name of it, and a
// data and a picture folder apart from it.
QList<Programmort> programmorte(const QString& programm, const QString& nebenan) {
    return {
        {"the program folder", programm, programm},
        {"the program folder with a separator", programm + "/", programm},
        {"a folder inside it", programm + "/Unter/tiefer", programm},
        {"a folder inside it not made yet", programm + "/Neu", programm},
        {"another name of it", nebenan + "/verweis", programm},
        {"a folder inside that name", nebenan + "/verweis/Unter", programm},
        {"the data folder", nebenan + "/daten", nebenan + "/daten"},
        {"a folder inside the data folder", nebenan + "/daten/Unter", nebenan + "/daten"},
        {"the picture folder, with the pictures", nebenan + "/bilder/Unter", nebenan + "/bilder",
         true},
    };
}

} // namespace

// Each folder of the program typed into the path field is refused at OK by a message that names
// it, answered by its key: nothing is released or copied, and the window stays usable.
TEST_F(Sicherungsfenster, GetippteOrdnerDesProgrammsWerdenAbgelehnt) {
    const QString programmordner = ordner();
    QDir(programmordner).mkpath(QStringLiteral("Unter/tiefer"));
    ASSERT_TRUE(QFile::link(programmordner, nebenan(QStringLiteral("verweis"))));
    QDir().mkpath(nebenan(QStringLiteral("daten/Unter")));
    QDir().mkpath(nebenan(QStringLiteral("bilder/Unter")));
    programm.datenpfad = nebenan(QStringLiteral("daten"));
    einstellungen.bildpfad = nebenan(QStringLiteral("bilder"));
    bool begonnen = false;
    bool beendet = false;
    sichern fenster(
        20160101, 20160408, [&] { begonnen = true; }, [&] { beendet = true; }, &besitzer);
    fenster.show();
    ASSERT_TRUE(echtzeit::fensterSichtbarAbwarten(&fenster));
    Meldungsantworten boxen;
    for (const Programmort& ort :
         programmorte(programmordner, QFileInfo(programmordner).absolutePath())) {
        if (fenster.chkbilder->isChecked() != ort.bilder) ankreuzen(fenster.chkbilder);
        ASSERT_EQ(fenster.chkbilder->isChecked(), ort.bilder);
        eintippen(fenster.txtpfad, ort.getippt);
        boxen.antworten(Qt::Key_Return);
        QTest::mouseClick(fenster.cmdok, Qt::LeftButton);
        ereignisseAbarbeiten();
        EXPECT_EQ(boxen.texte().value(boxen.texte().size() - 1).toStdString(),
                  textladen("sichern", "pfad", "9").arg(ort.getippt, ort.genannt).toStdString())
            << ort.was;
        EXPECT_FALSE(beendet) << ort.was;
        EXPECT_FALSE(begonnen) << ort.was;
        EXPECT_TRUE(fenster.cmdok->isEnabled()) << ort.was;
        EXPECT_FALSE(QFile::exists(QDir(ort.getippt).filePath(QStringLiteral("TEMP.DAT"))));
    }
    EXPECT_EQ(boxen.unerwartet(), 0);
    EXPECT_EQ(boxen.offen(), 0);
    EXPECT_TRUE(protokoll().filter(QStringLiteral("Sichern")).isEmpty());
}

namespace {

// The restore window over a program folder beside which a backup lies.
class Ruecksicherungsfenster : public Wartungsfenster {
protected:
    void SetUp() override {
        Wartungsfenster::SetUp();
        QDir().mkpath(nebenan(QStringLiteral("Sicherung")));
        quelle = nebenan(QStringLiteral("Sicherung/KELON.MDB"));
        datenbankdatei::kopieren(mdb(), quelle);
        db::alleSchliessen();
    }
    QString quelle;
};

} // namespace

// Another program folder's last source is not offered, this folder's is.
TEST_F(Ruecksicherungsfenster, QuelleIstJeProgrammordner) {
    SaveSetting(anwendung::titel, "Rsichern", "Pfad", QStringLiteral("/anderswo/KELON.MDB"));
    SaveSetting(anwendung::titel, "Rsichern", "Programmordner", QStringLiteral("/anderer/ordner"));
    {
        rsichern fenster(
            20160101, 20160408, {}, [] {}, &besitzer);
        EXPECT_TRUE(fenster.txtpfad->text().isEmpty());
    }
    sicherungsorte::letztenPfadMerken(QStringLiteral("Rsichern"), quelle);
    rsichern fenster(
        20160101, 20160408, {}, [] {}, &besitzer);
    EXPECT_EQ(fenster.txtpfad->text(), quelle);
}

// A database of the program's folders, typed into the path field, is refused at OK by a message
// that names it, before any question; so is a file that is not there. Nothing changes and the
// window stays usable.
TEST_F(Ruecksicherungsfenster, GetippteDateienDesProgrammsWerdenAbgelehnt) {
    const QString programmordner = ordner();
    ASSERT_TRUE(QFile::link(programmordner, nebenan(QStringLiteral("verweis"))));
    QDir().mkpath(nebenan(QStringLiteral("daten/Unter")));
    QDir().mkpath(nebenan(QStringLiteral("bilder/Unter")));
    programm.datenpfad = nebenan(QStringLiteral("daten"));
    einstellungen.bildpfad = nebenan(QStringLiteral("bilder"));
    QDir(programmordner).mkpath(QStringLiteral("Unter/tiefer"));
    QDir(programmordner).mkpath(QStringLiteral("Neu"));
    bool begonnen = false;
    bool beendet = false;
    rsichern fenster(
        20160101, 20160408, [&] { begonnen = true; }, [&] { beendet = true; }, &besitzer);
    fenster.show();
    ASSERT_TRUE(echtzeit::fensterSichtbarAbwarten(&fenster));
    Meldungsantworten boxen;
    QList<Programmort> orte =
        programmorte(programmordner, QFileInfo(programmordner).absolutePath());
    orte.removeIf([](const Programmort& ort) { return ort.getippt.endsWith(u'/'); });
    for (Programmort& ort : orte) {
        const QString datei = ort.getippt + QStringLiteral("/kelon.mdb");
        // The program folder's own database is the main database.
        if (!QFile::exists(datei)) {
            ASSERT_TRUE(QFile::copy(quelle, datei)) << ort.was;
        }
        if (fenster.chkbildergesamt->isChecked() != ort.bilder) ankreuzen(fenster.chkbildergesamt);
        ASSERT_EQ(fenster.chkbildergesamt->isChecked(), ort.bilder);
        eintippen(fenster.txtpfad, datei);
        boxen.antworten(Qt::Key_Return);
        QTest::mouseClick(fenster.cmdok, Qt::LeftButton);
        ereignisseAbarbeiten();
        EXPECT_EQ(
            boxen.texte().value(boxen.texte().size() - 1).toStdString(),
            textladen("rsichern", "ok", "programmordner").arg(datei, ort.genannt).toStdString())
            << ort.was;
        EXPECT_FALSE(beendet) << ort.was;
        EXPECT_FALSE(begonnen) << ort.was;
        EXPECT_TRUE(fenster.cmdok->isEnabled()) << ort.was;
    }
    const QString fehlt = nebenan(QStringLiteral("Sicherung/alt/KELON.MDB"));
    eintippen(fenster.txtpfad, fehlt);
    boxen.antworten(Qt::Key_Return);
    QTest::mouseClick(fenster.cmdok, Qt::LeftButton);
    ereignisseAbarbeiten();
    EXPECT_EQ(boxen.texte().value(boxen.texte().size() - 1).toStdString(),
              textladen("rsichern", "ok", "fehlt").arg(fehlt).toStdString());
    EXPECT_EQ(boxen.texte().size(), orte.size() + 1) << "no question was asked";
    EXPECT_EQ(boxen.unerwartet(), 0);
    EXPECT_EQ(boxen.offen(), 0);
    EXPECT_FALSE(beendet);
    EXPECT_TRUE(datenbankdatei::unversehrt(mdb()));
}
