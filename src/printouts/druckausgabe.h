#pragma once

#include "printouts/druckseite.h"

#include <QList>
#include <QPointer>
#include <QWidget>
#include <memory>

// The preview windows of the built-in printouts, indexed from 1, and the printout under way:
// the primitives draw on its page view until druckbeenden hands the pages to a printer, a PDF
// file or a preview window.
struct Druckstand {
    QList<QPointer<QWidget>> vorschaufenster{nullptr};
    short vorschauindex = 0;
    std::unique_ptr<Druckseite> seite;
    // The pages of the last printout ended, wherever they went.
    Seitenmodell letzte;
};
Druckstand& druckstand();

// The next preview window's number: one above the highest tag of the loaded preview windows.
short naechsteVorschaunummer();

// Starts a printout on the next window number (see Druckseite for the page set-up).
void druckbeginnen(const QString& druckername, short ausrichtung, short linkerRand,
                   short rechterRandGesamt, const QString& kopf);
// The primitives of the printout under way; 9 (index error) before druckbeginnen.
void drucktext(double x, double y, const QString& text, const QString& schrift, double groesse,
               short stil, quint32 farbe);
void drucklinie(double x1, double y1, double x2, double y2, double breite, quint32 farbe);
// Ends the printout. Export 1 prints on the chosen printer without any dialog; with no printer
// installed or a failed print the pages go to Exporte/<ersatzname>.pdf instead, named in the info
// line and the event log (Fehler 75 naming the file and the cause when that fails too). Any other
// value shows the preview window modally and returns when it closes.
void druckbeenden(short exportieren, const QString& ersatzname);
// Ends the printout without any output (the list's workbook mode draws pages it does not need).
void druckverwerfen();
