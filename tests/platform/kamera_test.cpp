#include "platform/fehler.h"
#include "platform/kamera.h"
#include "support/testumgebung.h"

#include <QLabel>

TEST_F(KelonTest, KameratreiberNachKelonIni) {
    EXPECT_EQ(dynamic_cast<SimulierteKamera*>(kameratreiberErzeugen().get()), nullptr);
    dateiSchreiben(QStringLiteral("kelon.ini"), "[Kamera]\nTreiber=Simuliert\n");
    EXPECT_NE(dynamic_cast<SimulierteKamera*>(kameratreiberErzeugen().get()), nullptr);
}

// Without a video device, as on a test machine, the capture window stays empty and no frame
// can be taken.
TEST_F(KelonTest, VideotreiberOhneGeraetBleibtLeer) {
    QWidget eltern;
    Kamerafenster* fenster = kameraoeffnen(&eltern, 0, 0, 640, 480, 99);
    EXPECT_TRUE(fenster->treiber().bild().isNull());
    QLabel bildfeld;
    EXPECT_THROW(bildholen(fenster, &bildfeld), Fehler);
    EXPECT_TRUE(bildfeld.pixmap().isNull());
}
