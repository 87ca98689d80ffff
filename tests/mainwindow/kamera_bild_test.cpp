/*
 * Checks how single frames of the simulated camera become numbered bitmap files, and when none is
 * written. Most tests open the camera through the fixture, call bild with a weighing and a run
 * number, and then look at the picture folder, the recorded messages and the event log. The last
 * two go through the device start instead, where the setting decides whether a camera window
 * exists.
 */
#include "kamerafixture.h"

#include "acquisition/erfassung.h"

#include <QClipboard>
#include <QGuiApplication>

namespace {

// Images of different formats do not compare equal, so both are brought to RGB32 first and only
// size and pixels count.
bool gleicheBildpunkte(const QImage& a, const QImage& b) {
    return a.convertToFormat(QImage::Format_RGB32) == b.convertToFormat(QImage::Format_RGB32);
}

} // namespace

TEST_F(KameraTest, DateinameAusWiegungsUndLaufnummer) {
    struct Fall {
        qint32 wiegung;
        short lauf;
        const char* name;
    };
    // The weighing is padded to five digits but never cut, and the run takes three: 42 and 7 give
    // 00042007, 123456 and 2 give 123456002. Run 1000 keeps its last three digits, 000.
    for (const Fall& f : {Fall{42, 7, "00042007.bmp"}, Fall{123456, 2, "123456002.bmp"},
                          Fall{7, 1000, "00007000.bmp"}, Fall{99999, 999, "99999999.bmp"}})
        EXPECT_EQ(bilddatei(f.wiegung, f.lauf), QDir(einstellungen.bildpfad).filePath(f.name))
            << f.name;
}

TEST_F(KameraTest, BildSpeichertDasAktuelleBildAlsBitmapUndUeberschreibt) {
    kameraOeffnen();
    kamera->setBild(einfarbig(Qt::red, {352, 288}));
    h->bilder().bild(42, 2);
    // Same weighing and run number with another colour: a single file holding blue shows that the
    // red one was replaced.
    kamera->setBild(einfarbig(Qt::blue, {352, 288}));
    h->bilder().bild(42, 2);

    ASSERT_EQ(bilddateien(), QStringList{"00042002.bmp"});
    const QByteArray inhalt = dateiLesen(QStringLiteral("bilder/00042002.bmp"));
    EXPECT_TRUE(inhalt.startsWith("BM"));
    const QImage gespeichert = bitmapLaden(bilddatei(42, 2));
    EXPECT_EQ(gespeichert.size(), QSize(352, 288)) << "the driver's format, not the window's";
    EXPECT_TRUE(gleicheBildpunkte(gespeichert, einfarbig(Qt::blue, {352, 288})));
    EXPECT_TRUE(gleicheBildpunkte(h->bilder().pickamera()->bild(), gespeichert));
    EXPECT_TRUE(gleicheBildpunkte(QGuiApplication::clipboard()->image(), gespeichert))
        << "the clipboard is left holding the frame";
}

TEST_F(KameraTest, DasTestbildDerSimuliertenKameraHatVideoformat) {
    kameraOeffnen();
    // No frame was set, so the simulated camera delivers its own test picture.
    h->bilder().bild(1, 2);
    EXPECT_EQ(bitmapLaden(bilddatei(1, 2)).size(), QSize(640, 480));
}

TEST_F(KameraTest, LaufnummerUeber1000UndKamerafehlerLassenDasBildStillAus) {
    kameraOeffnen();
    h->bilder().bild(5, 1001);
    EXPECT_TRUE(bilddateien().isEmpty());

    // The camera window still exists here and only the device is gone; further down the window
    // itself is deleted.
    kamera->setVorhanden(false);
    kamera->verbinden(0);
    h->bilder().bild(5, 3);
    EXPECT_TRUE(bilddateien().isEmpty()) << "no frame from a camera without a device";

    delete h->bilder().kamerafenster();
    h->bilder().bild(5, 4);
    EXPECT_TRUE(bilddateien().isEmpty()) << "camera not open";
    EXPECT_TRUE(meldung::aufgezeichnet().isEmpty());
}

// A picture that cannot be saved (its folder is missing) is told by its file, in one box for the
// folder that does not hold the scale, and each one in the event log; nothing is left of it.
TEST_F(KameraTest, NichtGespeichertesBildWirdGemeldet) {
    kameraOeffnen();
    einstellungen.bildpfad = datei("fehlt");
    h->bilder().bild(5, 2);
    h->bilder().bild(5, 3);
    EXPECT_FALSE(QFile::exists(datei("fehlt/00005002.bmp")));
    ASSERT_EQ(meldung::aufgezeichnet().size(), 1) << "the box that stands is not shown again";
    EXPECT_TRUE(meldung::aufgezeichnet().last().text.contains(
        QDir::toNativeSeparators(datei("fehlt/00005002.bmp"))))
        << meldung::aufgezeichnet().last().text.toStdString();
    // The notice is keyed by the folder, not the file, so the failure of 00005003.bmp adds a log
    // line but no second box.
    EXPECT_TRUE(meldung::hinweisOffen(QStringLiteral("schreibfehler:") + datei("fehlt")));
    EXPECT_EQ(protokoll().filter(QStringLiteral("00005003.bmp")).size(), 1);
}

TEST_F(KameraTest, ZeitgeberschrittZaehltVorDemBild) {
    kameraOeffnen();
    h->ablauf().bildwiegungnummer = 9;
    // The first tick counts 999 up to 1000 and saves it as 00009000.bmp; the second counts to
    // 1001, which is past the limit, so no file follows though the counter has moved on.
    h->ablauf().bildlaufnummer = 999;
    h->bilder().timerkamera_Timer();
    h->bilder().timerkamera_Timer();
    EXPECT_EQ(h->ablauf().bildlaufnummer, 1001);
    EXPECT_EQ(bilddateien(), QStringList{"00009000.bmp"}) << "1000 is the last picture taken";
}

TEST_F(KameraTest, KameraWirdBeimStartInDerLivebildflaecheGeoeffnet) {
    einstellungen.kameraaktiv = 1;
    einstellungen.waagentyp = 0;
    h->erfassung().geraeteStarten();
    ASSERT_NE(h->bilder().kamerafenster(), nullptr);
    EXPECT_EQ(h->bilder().kamerafenster()->parentWidget(), h->bilder().pickamera());
    EXPECT_EQ(h->bilder().kamerafenster()->geometry(), QRect(0, 0, 640, 480));
    EXPECT_EQ(h->bilder().kamerafenster()->windowTitle(), QStringLiteral("Video"));
    EXPECT_TRUE(kamera->verbunden());
    EXPECT_TRUE(h->bilder().kamerafenster()->vorschau());
    EXPECT_TRUE(meldung::aufgezeichnet().isEmpty());
}

TEST_F(KameraTest, OhneKameraeinstellungBleibtDieKameraZu) {
    einstellungen.kameraaktiv = 0;
    einstellungen.waagentyp = 0;
    h->erfassung().geraeteStarten();
    EXPECT_EQ(h->bilder().kamerafenster(), nullptr);
    // The fixture's driver source sets this pointer when it is called, so null shows that no
    // driver was even requested.
    EXPECT_EQ(kamera, nullptr);
}
