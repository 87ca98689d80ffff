/*
 * Judges a number field as focus leaves it, with fokuspruefung as a one-shot switch: at 1 the
 * leaving is checked, otherwise it passes and sets the switch back to 1. The flags are passed by
 * value yet written from a const lambda copy, so their members refer to shared state.
 */
#include "mainwindow/zahlfeldpruefung.h"

#include "frame/sprachwerte.h"
#include "frame/texte.h"
#include "widgets/fokusrueckkehr.h"
#include "widgets/meldungen.h"
#include "widgets/zahlenfeld.h"

void zahlfeldUngueltig(Zahlenfeld* feld, const QString& schluessel, Pruefflags flags) {
    flags.eingabefehler = 1;
    // Off before the message opens, so a leaving it causes is not refused a second time.
    flags.fokuspruefung = 0;
    const QString haupt = QStringLiteral("haupt");
    fokusrueckkehr::ablehnen(
        feld,
        [&] {
            meldung::MsgBox(textladen(haupt, schluessel, QStringLiteral("fehler1")) +
                                QStringLiteral("\n\n") +
                                textladen(haupt, schluessel, QStringLiteral("fehler2")),
                            meldung::Critical, sprache.titeleingabefehler);
        },
        // Back in the field, its next leaving is checked again and typing replaces the refused
        // text.
        [flags, feld] {
            flags.fokuspruefung = 1;
            feld->selectAll();
        });
}

void zahlfeldVerlassen(Zahlenfeld* feld, const QString& schluessel, bool wieGeladen,
                       Pruefflags flags, const std::function<void()>& genommen) {
    if (flags.fokuspruefung != 1) {
        flags.fokuspruefung = 1;
        return;
    }
    // Cleared before the test; a refusal sets it again.
    flags.eingabefehler = 0;
    if (!feld->gueltig() && !wieGeladen) {
        zahlfeldUngueltig(feld, schluessel, flags);
        return;
    }
    // Calling an empty std::function would throw.
    if (genommen) genommen();
    flags.fokuspruefung = 1;
}
