/*
 * The tests end the program by the exit button or by closing the window and check what is left for
 * the next start: the stored settings, the grid layout in haupt.grx and the closing line in the
 * event log kelon1.dat. The parameterised tests block one of the two written files and expect the
 * end to report it, write the other file and still log its closing line.
 */
#include "acquisition/erfassung.h"
#include "listenfixture.h"
#include "mainwindow/befehlsleiste.h"
#include "platform/anwendung.h"
#include "platform/registrierung.h"
#include "widgets/datengitter.h"
#include "widgets/datumsfeld.h"

#include <QDir>
#include <QPushButton>
#include <functional>

class BeendenTest : public ListenTest {
protected:
    void SetUp() override {
        ListenTest::SetUp();
        h->liste().anzeigewiegungen(); // as the start shows the list before the window
    }

    static QVariant einstellung(const char* schluessel) {
        return GetSetting(anwendung::titel, "Settings", schluessel);
    }

    // The highest Lnummer is the newest entry, so a match also shows that nothing was logged after
    // the closing line.
    QString letzteProtokollzeile() const {
        return db::sqliteWert(datei("kelon1.dat"),
                              "SELECT Text FROM Protokoll ORDER BY Lnummer DESC LIMIT 1")
            .toString();
    }
};

TEST_F(BeendenTest, EndeknopfSpeichertSchliesstUndSchreibtDieEndzeile) {
    h->liste().txtdatumvon()->setDatumszahl(20150301);
    h->setGeometry(30, 40, 1100, 800);
    h->show();
    // Started by hand, so that finding the timer stopped later is the work of the exit.
    h->erfassung().timerwaageok.setEnabled(true);
    h->befehlsleiste().cmdende()->click();

    EXPECT_FALSE(h->isVisible());
    EXPECT_EQ(h->erfassung().programmende, 1);
    EXPECT_TRUE(h->listeGesperrt());
    EXPECT_FALSE(h->erfassung().timerwaageok.isEnabled());
    EXPECT_FALSE(h->erfassung().Timer1.isEnabled());
    // The place is read back from the window, as the platform may have moved it. It is stored in
    // twips, 15 to a pixel: a width of 1100 pixels becomes 16500.
    const QRect platz = h->geometry();
    EXPECT_EQ(einstellung("hauptLeft").toString(), QString::number(platz.left() * 15));
    EXPECT_EQ(einstellung("hauptTop").toString(), QString::number(platz.top() * 15));
    EXPECT_EQ(einstellung("hauptwidth").toString(), QString::number(platz.width() * 15));
    EXPECT_EQ(einstellung("hauptheight").toString(), QString::number(platz.height() * 15));
    EXPECT_EQ(einstellung("Datumvon").toInt(), 20150301);
    EXPECT_TRUE(QFile::exists(datei("haupt.grx")));
    EXPECT_EQ(letzteProtokollzeile(), "*** Ende Quolva-Dazuzorevazor ***");
    EXPECT_TRUE(meldung::aufgezeichnet().isEmpty()) << meldungstexte().join("|").toStdString();
}

// Closed otherwise, and minimised: the window's place stays as stored, the rest is done.
TEST_F(BeendenTest, MinimiertGeschlossenBleibtDerPlatz) {
    // A marker value that any saving of the place would overwrite.
    SaveSetting(anwendung::titel, "Settings", "hauptLeft", "999");
    h->liste().txtdatumvon()->setDatumszahl(20140101);
    h->showMinimized();
    h->setWindowState(Qt::WindowMinimized);
    h->close();
    EXPECT_EQ(einstellung("hauptLeft").toString(), "999");
    EXPECT_EQ(einstellung("Datumvon").toInt(), 20140101);
    // The end flag and the locked list belong to the exit button; a plain close leaves both unset
    // but still saves the date and logs the end.
    EXPECT_EQ(h->erfassung().programmende, 0);
    EXPECT_FALSE(h->listeGesperrt());
    EXPECT_EQ(letzteProtokollzeile(), "*** Ende Quolva-Dazuzorevazor ***");
}

// What the end writes for the next start, each file kept from being written (a folder in its
// place, whoever runs the test): the end goes on and writes the rest, and a box and the event log
// name the file and the cause instead of a line about a step.
struct Endschreiben {
    const char* name;
    // Returns the path to block. The user values do not lie by the program folder handed in, so
    // that case ignores the argument.
    std::function<QString(const QString& programmordner)> datei;
    // Checks the file that was not blocked, to show that the end went on past the failure.
    std::function<void(const QString& programmordner)> restGeschrieben;
};

// GoogleTest finds this function by its name and argument type and prints the case's name instead
// of its raw bytes.
void PrintTo(const Endschreiben& e, std::ostream* aus) {
    *aus << e.name;
}

class EndschreibenTest : public BeendenTest, public ::testing::WithParamInterface<Endschreiben> {};

TEST_P(EndschreibenTest, NenntDateiUndUrsacheUndEndetDoch) {
    const Endschreiben& fall = GetParam();
    const QString gesperrt = fall.datei(ordner());
    // The folder takes the file's name before the exit is clicked, so the write fails during the
    // end itself.
    ASSERT_TRUE(QDir().mkpath(gesperrt));
    h->show();
    h->befehlsleiste().cmdende()->click();

    EXPECT_FALSE(h->isVisible());
    const QString erwartet = QStringLiteral("Die Datei %1 konnte nicht geschrieben werden: ")
                                 .arg(QDir::toNativeSeparators(gesperrt));
    const QStringList boxen = meldungstexte();
    // Without this check an empty list would pass the loop below unnoticed.
    ASSERT_FALSE(boxen.isEmpty());
    for (const QString& box : boxen)
        EXPECT_TRUE(box.startsWith(erwartet)) << box.toStdString();
    // All entries are joined, because the message about the file comes before the closing line and
    // is not the newest entry.
    const QString protokoll =
        db::sqliteWert(datei("kelon1.dat"), "SELECT group_concat(Text, char(10)) FROM Protokoll")
            .toString();
    EXPECT_TRUE(protokoll.contains(erwartet)) << protokoll.toStdString();
    EXPECT_EQ(letzteProtokollzeile(), "*** Ende Quolva-Dazuzorevazor ***");
    fall.restGeschrieben(ordner());
}

INSTANTIATE_TEST_SUITE_P(
    Dateien, EndschreibenTest,
    ::testing::Values(
        Endschreiben{"Benutzerwerte",
                     [](const QString&) { return benutzerwertdatei(anwendung::titel); },
                     [](const QString& programmordner) {
                         EXPECT_TRUE(QFile::exists(QDir(programmordner).filePath("haupt.grx")));
                     }},
        Endschreiben{"Gitterlayout",
                     [](const QString& programmordner) {
                         return QDir(programmordner).filePath("haupt.grx");
                     },
                     [](const QString&) {
                         // No date is set in this test, so it is enough that some value was
                         // stored.
                         EXPECT_TRUE(
                             GetSetting(anwendung::titel, "Settings", "Datumvon").isValid());
                     }}),
    [](const ::testing::TestParamInfo<Endschreiben>& info) {
        // The name becomes part of the test's name, where GoogleTest takes only letters, digits
        // and underscores.
        return std::string(info.param.name);
    });
