/*
 * Connects the settings window to the main window through callbacks that forward to `h`. They hold
 * it by reference, so `h` must outlive the returned struct and every copy of it.
 */
#include "app/einstellungsanbindung.h"

#include "mainwindow/bildbereich.h"
#include "mainwindow/haupt.h"
#include "widgets/kamera.h"

Frmeinst::Hauptfenster einstellungsanbindung(Haupt& h) {
    return {
        .schliessen = [&h] { h.close(); },
        .einstellungenNeuLaden = [&h] { h.einstellungenNeuLaden(); },
        .kamerafenster = [&h] { return h.bilder().kamerafenster(); },
        .feuchtemessgeraetGewaehlt = [&h](bool gewaehlt) { h.feuchtemessgeraetGewaehlt(gewaehlt); },
        .wiegescheinauswahl = [&h] { return h.wiegescheinauswahl(); },
        .betriebsart = [&h] { return h.betriebsart(); },
    };
}
