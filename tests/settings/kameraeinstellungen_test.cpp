/*
 * Checks the camera settings' button handlers without real dialogs or a real camera. The fixture
 * prepares a folder and the texts, then each test replaces the folder or modal dialog with a
 * function of its own and calls the handler directly. The outcome is read from the field, the ini
 * file and the recorded messages, whose order matters because they are checked by index.
 */
#include "frame/globale.h"
#include "platform/serielleschnittstelle.h"
#include "settings/kameraeinstellungen.h"
#include "support/testumgebung.h"
#include "widgets/fensterhilfen.h"
#include "widgets/kamera.h"
#include "widgets/meldungen.h"

#include <QDialog>
#include <QLineEdit>

class KameraeinstellungTest : public KelonTest {
protected:
    void SetUp() override {
        KelonTest::SetUp();
        vorlageKopieren("texte.mdb");
        programm.programmpfad = ordner();
        // The format question's title is compared with this text below.
        sprache.titelsicherheitsabfrage = "Quolva-Dazuzorevazor - Sicherheitsabfrage";
    }
};

// The folder keeps its case: on this system Bilder/Hof and BILDER/HOF are two folders.
TEST_F(KameraeinstellungTest, BildordnerBleibtWieGewaehlt) {
    QLineEdit feld("alt");
    // The blanks around the path must be gone in the field, while its upper and lower case stay.
    setOrdnerdialog([](QWidget*, const QString&) { return QString(" /daten/Bilder/Hof "); });
    kameraeinstellung::cmdwiegungen_Click(nullptr, &feld);
    EXPECT_EQ(feld.text(), "/daten/Bilder/Hof");
    EXPECT_TRUE(meldung::aufgezeichnet().isEmpty());

    // An empty result stands for a cancelled choice: the path from the first call has to survive
    // it.
    setOrdnerdialog([](QWidget*, const QString&) { return QString(); });
    kameraeinstellung::cmdwiegungen_Click(nullptr, &feld);
    EXPECT_EQ(feld.text(), "/daten/Bilder/Hof");
    ASSERT_EQ(meldung::aufgezeichnet().size(), 1);
    EXPECT_EQ(meldung::aufgezeichnet()[0].text,
              "Es wurde kein Ordner gewählt. Der bisherige Bildordner bleibt.");
    EXPECT_EQ(meldung::aufgezeichnet()[0].flags, meldung::Critical);
}

// The driver dialogs ask first; No opens nothing, Yes the dialog on the capture window.
TEST_F(KameraeinstellungTest, TreiberdialogNurNachJa) {
    dateiSchreiben("kelon.ini", "[Kamera]\nTreiber=simuliert\n");
    QWidget eltern;
    Kamerafenster* kamera = kameraoeffnen(&eltern, 0, 0, 640, 480, 0);
    int geoeffnet = 0;
    meldung::setModalHandler([&](QDialog*) {
        ++geoeffnet;
        return int(QDialog::Accepted);
    });
    // Each answer is queued before the call that asks, so No meets the source question and Yes the
    // format one.
    meldung::antwortEinreihen(meldung::No);
    kameraeinstellung::cmdquelle_Click(kamera);
    EXPECT_EQ(geoeffnet, 0);
    meldung::antwortEinreihen(meldung::Yes);
    kameraeinstellung::cmdformat_Click(kamera);
    EXPECT_EQ(geoeffnet, 1);
    EXPECT_EQ(kelonIniWert("Kamera", "Format"), "640 x 480");
    // Both questions are recorded though only one dialog opened, so index 1 is the format's.
    ASSERT_EQ(meldung::aufgezeichnet().size(), 2);
    EXPECT_EQ(meldung::aufgezeichnet()[1].text, "Das Videoformat der Kamera wird geändert.\n\n"
                                                "Möchten Sie das Videoformat jetzt wählen?");
    EXPECT_EQ(meldung::aufgezeichnet()[1].flags, 292);
    EXPECT_EQ(meldung::aufgezeichnet()[1].titel, "Quolva-Dazuzorevazor - Sicherheitsabfrage");
}
