// The pictures pane alone, without the main window: it lays its pictures where the window's band
// begins, browses the stored pictures of the list's weighing and takes the camera's pictures.
#include "acquisition/wiegeablauf.h"
#include "frame/datenbestand.h"
#include "frame/globale.h"
#include "mainwindow/bildbereich.h"
#include "mainwindow/frmvorschau.h"
#include "mainwindow/kamerabild.h"
#include "platform/bitmap.h"
#include "platform/datenansicht.h"
#include "platform/datenbank.h"
#include "platform/fehler.h"
#include "platform/uhr.h"
#include "records/wiegungsbilder.h"
#include "simulatoren/testanzeige.h"
#include "support/echtzeit.h"
#include "support/programmordner.h"
#include "widgets/bildfeld.h"
#include "widgets/kamera.h"
#include "widgets/meldungen.h"

#include <QDir>
#include <QFile>
#include <QScrollBar>
#include <QTest>

namespace bildbereich_test {

// Weighing 42 with three stored pictures of three colours, the list standing on it, and the
// simulated camera.
class BildbereichTest : public Programmordner {
protected:
    void SetUp() override {
        Programmordner::SetUp();
        datenbestand().datenbankenZuweisen();
        setKameratreiberquelle([this] {
            auto treiber = std::make_unique<SimulierteKamera>();
            kamera = treiber.get();
            return treiber;
        });
        ASSERT_TRUE(QDir(ordner()).mkpath(QStringLiteral("bilder")));
        einstellungen.bildpfad = datei("bilder");
        for (int i = 0; i < 3; ++i) {
            QImage bild(320, 240, QImage::Format_RGB32);
            bild.fill(farben[i]);
            bitmapSpeichern(bild, bilddatei(42, short(i + 2)));
        }
        db::sqliteAbfrage(mdb(), QStringLiteral("INSERT INTO Wiegungen (nummer, Datum, zeit, "
                                                "Richtung, Aktiv, Gesamtgewicht, artikel, "
                                                "adresse, schlag, zuordnung, Fahrzeug1, "
                                                "Fahrzeug2, Fahrzeug3) VALUES (42, '20160101', "
                                                "'080000', 0, 1, 1000, 1, 1, 1, 1, 1, 1, 1)"));
        datenbestand().datwiegungen->setRecordSource(QStringLiteral("Select * from Wiegungen"));
        datenbestand().datwiegungen->refresh();
        bereich = new Bildbereich(
            ablauf, datenbestand(),
            {[this](int fuss) { fuesse << fuss; }, [] { return QPoint(300, 200); }}, &seite);
        seite.resize(1000, 700);
        seite.show();
        ASSERT_TRUE(echtzeit::fensterSichtbarAbwarten(&seite));
    }
    void TearDown() override {
        setKameratreiberquelle({});
        Programmordner::TearDown();
    }

    QColor gezeigt() const {
        const QImage bild = bereich->picbilder()->bild();
        return bild.isNull() ? QColor() : bild.pixelColor(bild.width() / 2, bild.height() / 2);
    }

    const QColor farben[3] = {Qt::red, Qt::green, Qt::blue};
    Testanzeige anzeige;
    Wiegeablauf ablauf{anzeige};
    QList<int> fuesse;
    QWidget seite;
    Bildbereich* bereich = nullptr;
    SimulierteKamera* kamera = nullptr;
};

// Edit mode lays the stored pictures at the band's start, the tab's foot is laid with them; the
// scroll bar's arrow steps to the next picture and a click on it shows that one in the preview.
TEST_F(BildbereichTest, BilderImBandBlaetternUndVorschau) {
    bereich->bildbereichSetzen(150, 0, 3650);
    EXPECT_EQ(fuesse, QList<int>{696});
    EXPECT_EQ(bereich->pickamera()->height(), 0);
    EXPECT_EQ(bereich->picbilder()->pos(), QPoint(300, 200));
    EXPECT_EQ(bereich->hsb1()->y(), bereich->picbilder()->geometry().bottom() + 1);
    EXPECT_LE(bereich->hsb1()->geometry().bottom(), 696);

    bereich->bilderLaden();
    ASSERT_EQ(bereich->bilderanzahl(), 3);
    EXPECT_TRUE(bereich->hsb1()->isVisible());
    EXPECT_EQ(gezeigt(), farben[0]);
    QScrollBar* leiste = bereich->hsb1();
    QTest::mouseClick(leiste, Qt::LeftButton, {},
                      QPoint(leiste->width() - 4, leiste->height() / 2));
    EXPECT_EQ(leiste->value(), 2);
    EXPECT_EQ(gezeigt(), farben[1]);

    QColor vorschau;
    meldung::setModalHandler([&](QDialog* fenster) {
        const QImage bild = qobject_cast<Frmvorschau*>(fenster)->img1()->bild();
        vorschau = bild.pixelColor(bild.width() / 2, bild.height() / 2);
        return 0;
    });
    QTest::mouseClick(bereich->picbilder(), Qt::LeftButton);
    EXPECT_EQ(vorschau, farben[1]);
}

// A stored picture gone from its folder: a click on it opens no preview, and the event log
// names the file and the cause.
TEST_F(BildbereichTest, FehlendesBildOeffnetKeineVorschauUndWirdProtokolliert) {
    bereich->bildbereichSetzen(150, 0, 3650);
    bereich->bilderLaden();
    ASSERT_EQ(bereich->bilderanzahl(), 3);
    const QString datei = bilddatei(42, 2);
    ASSERT_TRUE(QFile::remove(datei));
    bool geoeffnet = false;
    meldung::setModalHandler([&](QDialog*) {
        geoeffnet = true;
        return 0;
    });
    QTest::mouseClick(bereich->picbilder(), Qt::LeftButton);
    EXPECT_FALSE(geoeffnet);
    const QStringList zeilen = protokoll().filter(QDir::toNativeSeparators(datei));
    ASSERT_EQ(zeilen.size(), 1) << protokoll().join(u'\n').toStdString();
    EXPECT_TRUE(zeilen[0].contains(Fehler::standardbeschreibung(fehlernummer::dateiNichtGefunden)));
}

// The camera opens into the live picture box; the timer of continuous pictures takes the
// weighing's next picture at each interval until it is switched off.
TEST_F(BildbereichTest, FortlaufendeBilderDerKamera) {
    bereich->kameraOeffnen();
    ASSERT_NE(bereich->kamerafenster(), nullptr);
    EXPECT_EQ(bereich->kamerafenster()->parentWidget(), bereich->pickamera());
    ablauf.bildwiegungnummer = 7;
    ablauf.bildlaufnummer = 1;
    bereich->bilderFortlaufend(true, 2000);
    uhr::vorstellen(4000);
    bereich->bilderFortlaufend(false, 0);
    uhr::vorstellen(4000);
    EXPECT_EQ(bilderderwiegung(einstellungen.bildpfad, 7),
              (QStringList{"00007002.bmp", "00007003.bmp"}));
}

} // namespace bildbereich_test
