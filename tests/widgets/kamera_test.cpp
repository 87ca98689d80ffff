#include "platform/fehler.h"
#include "platform/serielleschnittstelle.h"
#include "support/testumgebung.h"
#include "widgets/kamera.h"
#include "widgets/meldungen.h"

#include <QDialog>
#include <QLabel>
#include <QListWidget>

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

namespace {

// Chooses the row of the list in the next dialog and confirms; the dialog's name is noted.
void waehlen(int zeile, QString* dialogname = nullptr) {
    meldung::setModalHandler([=](QDialog* dialog) {
        if (dialogname) *dialogname = dialog->objectName();
        dialog->findChild<QListWidget*>()->setCurrentRow(zeile);
        return int(QDialog::Accepted);
    });
}

} // namespace

// The simulated camera's source and format dialogs switch the capture at once and keep the
// choice in kelon.ini, where the next open takes it up; the other entries of the file stay.
TEST_F(KelonTest, QuelleUndFormatGeltenSofortUndBeimNaechstenOeffnen) {
    dateiSchreiben("kelon.ini", "[Ports]\nCOM5=/dev/pts/3\n[Kamera]\nTreiber=simuliert\n");
    QWidget eltern;
    Kamerafenster* fenster = kameraoeffnen(&eltern, 0, 0, 640, 480, 0);
    EXPECT_EQ(fenster->treiber().eingaenge().size(), 2);
    EXPECT_EQ(fenster->treiber().formate().size(), 2);
    QString name;
    waehlen(1, &name);
    EXPECT_TRUE(quelledialog(fenster));
    EXPECT_EQ(name, "quelledialog");
    waehlen(1, &name);
    EXPECT_TRUE(formatdialog(fenster));
    EXPECT_EQ(name, "formatdialog");
    EXPECT_EQ(fenster->treiber().bild().size(), QSize(320, 240));
    EXPECT_EQ(kelonIniWert("Kamera", "Eingang"), "Simulierte Kamera 2");
    EXPECT_EQ(kelonIniWert("Kamera", "Format"), "320 x 240");
    EXPECT_EQ(kelonIniWert("Ports", "COM5"), "/dev/pts/3");
    EXPECT_EQ(kelonIniWert("Kamera", "Treiber"), "simuliert");

    Kamerafenster* wieder = kameraoeffnen(&eltern, 0, 0, 640, 480, 0);
    EXPECT_EQ(wieder->treiber().eingang(), 1);
    EXPECT_EQ(wieder->treiber().format(), 1);
}

// Cancelled, without a capture window or for compression (bitmaps are uncompressed) nothing
// changes and the result is false.
TEST_F(KelonTest, TreiberdialogeOhneWahlAendernNichts) {
    dateiSchreiben("kelon.ini", "[Kamera]\nTreiber=simuliert\n");
    QWidget eltern;
    Kamerafenster* fenster = kameraoeffnen(&eltern, 0, 0, 640, 480, 0);
    meldung::setModalHandler([](QDialog*) { return int(QDialog::Rejected); });
    EXPECT_FALSE(quelledialog(fenster));
    EXPECT_FALSE(formatdialog(fenster));
    EXPECT_FALSE(kompressiondialog(fenster));
    EXPECT_FALSE(quelledialog(nullptr));
    EXPECT_EQ(fenster->treiber().eingang(), 0);
    EXPECT_EQ(kelonIniWert("Kamera", "Eingang"), "");
}

// A value goes into its section, replacing its key's line; a missing file or section is made.
TEST_F(KelonTest, KelonIniWertSchreiben) {
    setKelonIniWert("Kamera", "Format", "A");
    EXPECT_EQ(dateiLesen("kelon.ini"), "[Kamera]\nFormat=A\n");
    dateiSchreiben("kelon.ini",
                   "; Notiz\n[kamera]\nformat=A\n[Programs]\nVenTech=\"/x y\" --datei\n");
    setKelonIniWert("Kamera", "Format", "B");
    setKelonIniWert("Kamera", "Eingang", "C");
    setKelonIniWert("Ports", "COM1", "/dev/ttyUSB0");
    EXPECT_EQ(dateiLesen("kelon.ini"), "; Notiz\n[kamera]\nEingang=C\nFormat=B\n[Programs]\n"
                                       "VenTech=\"/x y\" --datei\n[Ports]\nCOM1=/dev/ttyUSB0\n");
}
