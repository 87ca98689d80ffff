// The end of the program: what the exit button ends, and what closing the main window saves and
// closes.
#include "acquisition/erfassung.h"
#include "acquisition/unterbrechung.h"
#include "frame/benutzerwert.h"
#include "frame/datenbestand.h"
#include "frame/protokoll.h"
#include "frame/sprachwerte.h"
#include "mainwindow/befehlsleiste.h"
#include "mainwindow/gitterlayout.h"
#include "mainwindow/haupt.h"
#include "platform/anwendung.h"
#include "platform/fehler.h"
#include "platform/twips.h"
#include "widgets/datumsfeld.h"
#include "widgets/meldungen.h"

#include <QPushButton>

void Haupt::beenden() {
    m_erfassung->programmende = 1;
    m_erfassung->timerwaageok.setEnabled(false);
    m_befehlsleiste->cmdende()->setFocus();
    anzeigesperre = 1;
    close();
}

void Haupt::beendenOhneRueckfrage() {
    m_erfassung->programmende = 1;
    // No box of the end shows or waits for an answer: a shutdown does not wait for the operator.
    meldung::programmEndet();
    m_erfassung->timerwaageok.setEnabled(false);
    anzeigesperre = 1;
    close();
}

// Saves the window's place and the list's start date for the next start, closes the devices and
// the scale link, keeps the grid's layout and writes the end line. Nothing here stops the close.
void Haupt::Form_Unload() {
    // The window's place and the list's first date are only the look of the next start: a
    // failure is told by the file and its cause, and nothing stops the close.
    const auto speichern = [](const char* schluessel, const QVariant& wert) {
        benutzerwertSpeichern(QStringLiteral("Settings"), QString::fromLatin1(schluessel), wert);
    };
    if (!isMinimized()) {
        speichern("hauptLeft", QString::number(twips::ausPixel(geometry().left())));
        speichern("hauptTop", QString::number(twips::ausPixel(geometry().top())));
        speichern("hauptwidth", QString::number(twips::ausPixel(geometry().width())));
        speichern("hauptheight", QString::number(twips::ausPixel(geometry().height())));
    }
    speichern("Datumvon", m_liste->txtdatumvon()->datumszahl());
    m_erfassung->geraeteSchliessen();
    // A weighing cut off by the end is marked now, not only at the next start; one that another
    // program's lock still keeps from the file is filed then, which the operator is told (not
    // when a signal ends the program: its boxes are not shown).
    QString gehalten;
    schritt([&] { gehalten = unterbrechung::beimEnde(); });
    if (!gehalten.isEmpty())
        meldung::MsgBox(gehalten, meldung::OkOnly | meldung::Exclamation, sprache.titelwarnung);
    // The grid's column layout, likewise only a look.
    m_liste->gitterlayoutSpeichern();
    protokollschreiben(QStringLiteral("*** Ende %1 ***").arg(anwendung::titel));
}
