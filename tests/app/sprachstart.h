#pragma once

#include "app/start.h"
#include "frame/globale.h"
#include "platform/anwendung.h"
#include "support/testumgebung.h"

// A program folder with the generated templates, where the program is started as a user starts
// it, in the language that SPRACHE.DAT names.
class SprachstartTest : public KelonTest {
protected:
    void SetUp() override {
        KelonTest::SetUp();
        for (const char* name : {"texte.mdb", "kelon.neu", "kelon1.exe"})
            vorlageKopieren(QString::fromLatin1(name));
        dateiSchreiben("SPRACHE.DAT", "1\r\n");
    }

    // Starts the program in the language of that number; false when the start stopped it.
    bool starten(int sprachnummer) {
        hauptFreigeben();
        dateiSchreiben("SPRACHE.DAT", QByteArray::number(sprachnummer) + "\r\n");
        try {
            Main();
        } catch (const anwendung::ProgrammEnde&) {
            return false;
        }
        return true;
    }
};
