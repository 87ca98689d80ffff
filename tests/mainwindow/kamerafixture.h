#pragma once

#include "mainwindow/bildbereich.h"
#include "mainwindow/kamerabild.h"
#include "mainwindow/wiegefenster.h"
#include "platform/bitmap.h"
#include "widgets/bildfeld.h"
#include "widgets/kamera.h"

#include <QDir>
#include <QScrollBar>

// The weighing fixture with a simulated camera and a picture folder "bilder" in the test's
// program folder; the camera is opened as the start does it, but only when a test asks.
class KameraTest : public WiegefensterTest {
protected:
    void SetUp() override {
        WiegefensterTest::SetUp();
        setKameratreiberquelle([this] {
            auto treiber = std::make_unique<SimulierteKamera>();
            kamera = treiber.get();
            return treiber;
        });
        ASSERT_TRUE(QDir(ordner()).mkpath(QStringLiteral("bilder")));
        einstellungen.bildpfad = datei("bilder");
        einstellungen.bildfortlaufend = 0;
        einstellungen.bildachse = 0;
        einstellungen.bildabstand = 0;
    }

    void TearDown() override {
        setKameratreiberquelle({});
        WiegefensterTest::TearDown();
    }

    void kameraOeffnen() { h->bilder().kameraOeffnen(); }

    // A frame of one colour, with a mark in its top left corner so that the orientation counts.
    static QImage einfarbig(const QColor& farbe, QSize groesse = {320, 240}) {
        QImage bild(groesse, QImage::Format_RGB32);
        bild.fill(farbe);
        bild.setPixelColor(0, 0, Qt::black);
        return bild;
    }

    // The picture files of the folder, sorted.
    QStringList bilddateien() const {
        return QDir(einstellungen.bildpfad).entryList(QDir::Files, QDir::Name);
    }

    SimulierteKamera* kamera = nullptr;
};
