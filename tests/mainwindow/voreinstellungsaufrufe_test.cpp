/*
 * Switches the operating mode with betriebsartWaehlen() and checks what that does to the presets
 * display. The fixture registers two procedures, one that displays the presets and one that clears
 * the transmitter's, and the mode change calls on them. The test fills the global funkvorgabe
 * before choosing a mode, because the display reads it at that moment.
 */
#include "betriebsartwahl.h"
#include "frame/globale.h"
#include "frame/texte.h"
#include "frame/voreinstellungen.h"
#include "mainwindow/pickerbereich.h"
#include "mainwindow/voreinstellungsbereich.h"
#include "mainwindow/wiegebereich.h"
#include "mainwindow/wiegefenster.h"
#include "platform/datenbank.h"
#include "presets/voreinstellungen.h"
#include "widgets/nachschlagefeld.h"
#include "widgets/panel3d.h"

#include <QGroupBox>

namespace {

// The mode buttons reach the presets display through the procedures that the start-up hands in.
class VoreinstellungsaufrufeTest : public WiegefensterTest {
protected:
    void SetUp() override {
        WiegefensterTest::SetUp();
        h->picker().pickeransichtenZeigen();
        h->picker().pickerlistenLesen();
        voreinstellungsaufrufeSetzen({[this] { h->voreinstellungen().voreinstellungenanzeigen(); },
                                      [] { voreinstellung::funkLoeschen(); }});
    }
    // The registered lambda captures this and uses h, so it is withdrawn before the base class
    // takes the window down.
    void TearDown() override {
        voreinstellungsaufrufeSetzen({});
        WiegefensterTest::TearDown();
    }
};

TEST_F(VoreinstellungsaufrufeTest, WiegemodusZeigtVorgabenBearbeitenNimmtSieZurueck) {
    const QColor funk(0xC0, 0xC0, 0xFF);
    const QColor keine(0xFF, 0xFF, 0xC0);
    funkvorgabe.sender = 5;
    db::ausfuehren(mdb(), "insert into Artikel (nummer, Aktiv, status, bezeichnung) "
                          "values (3, 1, 0, 'Mais')");
    // The row just inserted has the highest key, so max(lnummer) finds it; the preset holds this
    // key, not the number 3.
    funkvorgabe.artikel = db::wert(mdb(), "select max(lnummer) from Artikel").toInt();
    betriebsartWaehlen(h->wiege().optwiegen());
    EXPECT_EQ(h->picker().cboartikel()->hintergrund(), funk);
    EXPECT_EQ(h->voreinstellungen().FraZuordnung()->title(),
              textladen("haupt", "frazuordnungen", "caption1"));
    EXPECT_FALSE(h->voreinstellungen().panvfunk()->isHidden());
    // The field picker has no transmitter preset and keeps the plain yellow, so the blue marks
    // only what the transmitter set.
    EXPECT_EQ(h->picker().cboschlag()->hintergrund(), keine);
    betriebsartWaehlen(h->wiege().optbearbeiten());
    EXPECT_TRUE(h->voreinstellungen().panvfunk()->isHidden());
    for (Nachschlagefeld* feld :
         {h->picker().cboartikel(), h->picker().cboschlag(), h->picker().cbofahrzeug3()})
        EXPECT_EQ(feld->hintergrund(), keine);
}

} // namespace
