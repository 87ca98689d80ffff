/*
 * Joins the radio side to the whole main window. One test fills the global radio presets and reads
 * them back through the state given to the extra display; the other drives Hauptfunkumgebung,
 * which reads the mode and the entry button from the weighing pane and colours its info field.
 */
#include "acquisition/zusatzanzeige.h"
#include "frame/globale.h"
#include "mainwindow/funkanbindung.h"
#include "mainwindow/funkbereich.h"
#include "mainwindow/wiegebereich.h"
#include "widgets/infozeile.h"
#include "wiegefenster.h"

class FunkanbindungTest : public WiegefensterTest {};

// The extra display shows the transmitter, or the number being typed, while the feedback runs.
TEST_F(FunkanbindungTest, AnzeigelageAusDerRueckmeldung) {
    funkvorgabe.sender = 12;
    funkvorgabe.taste = 305;
    funkvorgabe.eingabeschritt = 1;
    Anzeigelage lage;
    h->funklageEintragen(lage);
    // The presets are already filled here, so only the feedback timer, not yet enabled, can keep
    // the signal off.
    EXPECT_FALSE(lage.funksignalisierung);
    h->funk().timerfunksignalisierung()->setInterval(2000);
    h->funk().timerfunksignalisierung()->setEnabled(true);
    h->funklageEintragen(lage);
    EXPECT_TRUE(lage.funksignalisierung);
    EXPECT_EQ(lage.funksender, 12);
    EXPECT_EQ(lage.funktaste, 305);
    EXPECT_EQ(lage.funkeingabemodus, 1);
}

TEST_F(FunkanbindungTest, KnoepfeUndInfofeld) {
    Hauptfunkumgebung umgebung(*h, h->voreinstellungen());
    h->wiege().optmanuell()->click();
    EXPECT_TRUE(umgebung.manuellerModus());
    h->wiege().cmdmlinks()->setEnabled(true);
    h->wiege().cmdmlinks()->setVisible(true);
    // Ready needs the button visible: hiding it below ends that although it stays enabled.
    EXPECT_TRUE(umgebung.eingangsknopfBereit());
    h->wiege().cmdmlinks()->setVisible(false);
    EXPECT_FALSE(umgebung.eingangsknopfBereit());
    umgebung.infoFaerben(Funkempfang::anmeldefarbe());
    EXPECT_EQ(h->wiege().paninfo()->palette().color(QPalette::Window), Funkempfang::anmeldefarbe());
    // An invalid QColor means no colour of its own: the field returns to the window's button
    // colour.
    umgebung.infoFaerben(QColor());
    EXPECT_EQ(h->wiege().paninfo()->palette().color(QPalette::Window),
              h->palette().color(QPalette::Button));
}
