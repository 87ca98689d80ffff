#include "platform/datenansicht.h"
#include "platform/datenbank.h"
#include "platform/uhr.h"
#include "support/leckpruefung.h"
#include "support/testumgebung.h"

#include <QDialog>
#include <QSqlDatabase>
#include <gtest/gtest-spi.h>

namespace {

class Leckpruefungstest : public KelonTest {
protected:
    // The failures that the check adds to the current case, caught so that this case passes.
    static QStringList gemeldet() {
        ::testing::TestPartResultArray fehler;
        {
            const ::testing::ScopedFakeTestPartResultReporter abfang(
                ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD,
                &fehler);
            hinterlassenesMelden();
        }
        QStringList texte;
        for (int i = 0; i < fehler.size(); ++i)
            texte << QString::fromStdString(fehler.GetTestPartResult(i).message());
        return texte;
    }
};

// A case that leaves a window open, a connection, a view and a running timer fails once for
// each, naming it; what was reported is put aside and fails no later case.
TEST_F(Leckpruefungstest, MeldetWasDerFallHinterlaesst) {
    auto fenster = std::make_unique<QWidget>();
    fenster->setObjectName("frmvergessen");
    fenster->setWindowTitle("Vergessen");
    fenster->show();
    auto* dialog = new QDialog(fenster.get()); // ends with its window: not a leak of its own
    dialog->show();
    auto ansicht = std::make_unique<Datenansicht>();
    ansicht->setObjectName("datvergessen");
    ansicht->setDatabaseName(datei("kelon.mdb"));
    auto* timer1 = new Zeitgeber(ansicht.get());
    timer1->setObjectName("Timer1");
    timer1->setInterval(100);
    auto* angehalten = new Zeitgeber(ansicht.get());
    angehalten->setInterval(100);
    angehalten->setEnabled(false);
    db::neueDatei(datei("kelon.mdb"));

    const QStringList texte = gemeldet();
    ASSERT_EQ(texte.size(), 4) << texte.join('\n').toStdString();
    EXPECT_TRUE(texte[0].contains("window QWidget \"frmvergessen\", title \"Vergessen\""));
    EXPECT_TRUE(texte[1].contains("database connection"));
    EXPECT_TRUE(texte[2].contains("data view Datenansicht \"datvergessen\""));
    EXPECT_TRUE(texte[3].contains("running timer Zeitgeber \"Timer1\" of Datenansicht"));
    EXPECT_FALSE(fenster->isVisible());
    EXPECT_FALSE(timer1->isEnabled());
    EXPECT_TRUE(QSqlDatabase::connectionNames().isEmpty());
    EXPECT_TRUE(gemeldet().isEmpty());

    // A new window at the freed address counts again.
    fenster.reset();
    fenster = std::make_unique<QWidget>();
    EXPECT_EQ(hinterlassenes().size(), 1);
    fenster.reset();
    ansicht.reset();
    EXPECT_TRUE(hinterlassenes().isEmpty());
}

} // namespace
