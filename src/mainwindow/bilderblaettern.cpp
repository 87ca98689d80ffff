// The stored pictures of the weighing in hand: the scroll bar steps through the picture list,
// a click on the picture shows it large.
#include "frame/globale.h"
#include "mainwindow/frmvorschau.h"
#include "mainwindow/haupt.h"
#include "platform/anwendung.h"
#include "platform/bitmap.h"
#include "platform/fehler.h"
#include "platform/meldungen.h"
#include "platform/widgets/bildfeld.h"

#include <QScrollBar>

// A picture that cannot be read leaves the one shown.
void Haupt::hsb1_Change() {
    if (picbilder->isHidden()) return;
    const int position = hsb1->value();
    if (position < 1 || position >= int(bilder.size())) return;
    try {
        picbilder->setBild(
            bitmapLaden(anwendung::pfad(einstellungen.bildpfad, bilder[position].trimmed())));
    } catch (const Fehler&) {
    }
}

void Haupt::picbilder_Click() {
    Frmvorschau fenster(this);
    if (fenster.laden(*this, hsb1->value())) meldung::modalZeigen(&fenster);
}
