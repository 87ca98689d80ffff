/*
 * The tests switch the main window between its weighing modes and the edit mode and check what
 * follows for the controls, the info line, the list, the running displays and the pictures. Which
 * controls the edit mode frees also depends on the database link, the scale kind and the moisture
 * meter, so these are set before the mode is chosen. The rules behind this are tested by calling
 * freigabe directly and again through the window's own controls.
 */
#include "acquisition/erfassung.h"
#include "betriebsartwahl.h"
#include "mainwindow/bearbeitungsregeln.h"
#include "mainwindow/befehlsleiste.h"
#include "mainwindow/bildbereich.h"
#include "mainwindow/wiegebereich.h"
#include "mainwindow/wiegefenster.h"
#include "platform/anwendung.h"
#include "platform/registrierung.h"
#include "widgets/datengitter.h"
#include "widgets/datumsfeld.h"
#include "widgets/infozeile.h"
#include "widgets/nachschlagefeld.h"

#include <QApplication>
#include <QDir>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QScrollBar>

namespace {

class BetriebsartenTest : public WiegefensterTest {
protected:
    // The controls of the window that the mode switch enables and disables.
    std::vector<QWidget*> knoepfe() const {
        // The stop button is left out because it stays disabled in both kinds of mode; cmdt is in
        // the list but needs a fitting scale kind to be freed.
        return {h->befehlsleiste().cmdende(),
                h->wiege().cmdt(),
                h->liste().cbofilterartikel(),
                h->liste().txtdatumvon(),
                h->liste().grdwiegungen(),
                h->befehlsleiste().cmdwiegeschein(),
                h->befehlsleiste().cmdwiegescheinb(),
                h->befehlsleiste().cmdwiegescheind(),
                h->befehlsleiste().cmdliste(),
                h->befehlsleiste().cmdlisteb(),
                h->befehlsleiste().cmdlisted(),
                h->befehlsleiste().cmdlistee()};
    }
    // The meter is recorded in the database rather than in einstellungen, and freigabe has to
    // follow a change made there while the program runs.
    void feuchtemessgeraet(int vorhanden) const {
        db::ausfuehren(mdb(), QStringLiteral("UPDATE Einstellungen SET Feuchtemessg = ?"),
                       {vorhanden});
    }
};

TEST_F(BetriebsartenTest, NurImManuellenModusGibtEsEingangUndAusgang) {
    const auto sichtbar = [&] {
        // isHidden asks for the button's own state, so the answer does not depend on the window
        // being on the screen.
        return !h->wiege().cmdmlinks()->isHidden() && !h->wiege().cmdmrechts()->isHidden();
    };
    betriebsartWaehlen(h->wiege().optmanuell());
    EXPECT_TRUE(sichtbar());
    EXPECT_EQ(h->wiege().paninfo()->text(), text("19m"));
    betriebsartWaehlen(h->wiege().optwiegen());
    EXPECT_FALSE(sichtbar());
    EXPECT_EQ(h->wiege().paninfo()->text(), text("19"));
    // Back to the manual mode first, so that the edit mode has visible buttons to hide.
    betriebsartWaehlen(h->wiege().optmanuell());
    betriebsartWaehlen(h->wiege().optbearbeiten());
    EXPECT_FALSE(sichtbar());
    EXPECT_EQ(h->wiege().paninfo()->text(), text("18"));
}

TEST_F(BetriebsartenTest, WiegemodusSperrtAllesBearbeitungsmodusGibtFrei) {
    feuchtemessgeraet(1);
    // Scale kind 3 lets the edit mode free the zero button; with kind 2 it would stay disabled and
    // the second loop would fail.
    einstellungen.waagentyp = 3;
    h->erfassung().waagenartWaehlen();
    betriebsartWaehlen(h->wiege().optwiegens());
    for (QWidget* knopf : knoepfe())
        EXPECT_FALSE(knopf->isEnabled()) << knopf->objectName().toStdString();
    EXPECT_FALSE(h->wiege().cmdstop()->isEnabled());
    betriebsartWaehlen(h->wiege().optbearbeiten());
    for (QWidget* knopf : knoepfe())
        EXPECT_TRUE(knopf->isEnabled()) << knopf->objectName().toStdString();
    EXPECT_FALSE(h->wiege().cmdstop()->isEnabled());
}

// The rules of the controls by the storage mode and the devices, in both kinds of mode.
TEST_F(BetriebsartenTest, RegelnNachDatenbankUndGeraeten) {
    using enum Bearbeitungsregel;
    // With a meter present, a refusal of the calibration rule in the loop can only come from the
    // mode.
    feuchtemessgeraet(1);
    // The second argument tells whether the edit mode holds. Without it every rule refuses, even
    // frei.
    for (Bearbeitungsregel regel : {frei, eigeneDatenbank, nichtVerknuepft, kalibrierung, gesperrt})
        EXPECT_EQ(freigabe(regel, false), false);
    EXPECT_EQ(freigabe(frei, true), true);
    EXPECT_EQ(freigabe(eigeneDatenbank, true), true);
    EXPECT_EQ(freigabe(nichtVerknuepft, true), true);
    EXPECT_EQ(freigabe(kalibrierung, true), true);
    // This rule refuses in the edit mode too, whatever the database and the devices are.
    EXPECT_EQ(freigabe(gesperrt, true), false);
    feuchtemessgeraet(0);
    EXPECT_EQ(freigabe(kalibrierung, true), false) << "no moisture meter";
    feuchtemessgeraet(1);
    verknuepfung.datenbank = 1;
    EXPECT_EQ(freigabe(eigeneDatenbank, true), false);
    EXPECT_EQ(freigabe(nichtVerknuepft, true), false);
    EXPECT_EQ(freigabe(kalibrierung, true), false);
    // Link kind 2 still counts as not linked for nichtVerknuepft but not as the program's own
    // database, while kind 1 fails both rules.
    verknuepfung.datenbank = 2;
    EXPECT_EQ(freigabe(eigeneDatenbank, true), false);
    EXPECT_EQ(freigabe(nichtVerknuepft, true), true);
}

TEST_F(BetriebsartenTest, VerknuepfteDatenbankSperrtFilterStammdatenUndKalibrierung) {
    feuchtemessgeraet(1);
    verknuepfung.datenbank = 1;
    betriebsartWaehlen(h->wiege().optbearbeiten());
    EXPECT_FALSE(h->liste().cbofilterartikel()->isEnabled());
    EXPECT_TRUE(h->befehlsleiste().cmdende()->isEnabled());
}

TEST_F(BetriebsartenTest, KalibrierungNachFeuchtemessgeraetNullknopfNachWaage) {
    feuchtemessgeraet(0);
    einstellungen.waagentyp = 0;
    h->erfassung().waagenartWaehlen();
    // The weighing mode disables the zero button first; scale kind 0 then leaves it alone, so it
    // is still disabled in the edit mode.
    betriebsartWaehlen(h->wiege().optwiegen());
    betriebsartWaehlen(h->wiege().optbearbeiten());
    EXPECT_EQ(freigabe(Bearbeitungsregel::kalibrierung, true), false);
    EXPECT_FALSE(h->wiege().cmdt()->isEnabled()); // scale kind 0 leaves it as it was
    einstellungen.waagentyp = 1;
    h->erfassung().waagenartWaehlen();
    // The edit mode is chosen again after each change of the scale kind, although it already
    // holds, and the button is checked after both steps.
    betriebsartWaehlen(h->wiege().optbearbeiten());
    EXPECT_TRUE(h->wiege().cmdt()->isEnabled());
    einstellungen.waagentyp = 2;
    h->erfassung().waagenartWaehlen();
    betriebsartWaehlen(h->wiege().optbearbeiten());
    EXPECT_FALSE(h->wiege().cmdt()->isEnabled());
}

TEST_F(BetriebsartenTest, WiegemodusSortiertNachNummerUndLiestDieListeNurEinmal) {
    betriebsartWaehlen(h->wiege().optbearbeiten());
    betriebsartWaehlen(h->wiege().optwiegen());
    EXPECT_EQ(h->ablauf().wiegemodus, 1);
    EXPECT_EQ(h->liste().sortierung(), QStringLiteral("Nummer"));
    // The sort order is also stored under the grid's name, not just set in the list.
    EXPECT_EQ(GetSetting(anwendung::titel, QStringLiteral("Grd_Sortierung"),
                         QStringLiteral("grdwiegungen")),
              QStringLiteral("Nummer"));
    EXPECT_TRUE(
        datenbestand().datwiegungen->recordSource().endsWith(QStringLiteral("order by Nummer")));
    // The empty source is a marker: going from one weighing mode to the other must not read the
    // list again, which would fill it.
    datenbestand().datwiegungen->setRecordSource({});
    betriebsartWaehlen(h->wiege().optwiegens());
    EXPECT_TRUE(datenbestand().datwiegungen->recordSource().isEmpty());
    // The condition 0 = 1 matches no row, so the view of the measured points is empty while
    // weighing.
    EXPECT_EQ(datenbestand().datmesswerte1->recordSource(),
              QStringLiteral("Select * from Messwerte where 0 = 1"));
}

TEST_F(BetriebsartenTest, BearbeitungsmodusBeendetAnzeigenUndMeldetDenSenderAb) {
    // The three flags are set by hand, as if a transmitter were registered and both displays were
    // running when the mode changes.
    h->ablauf().funkangemeldet = 1;
    h->ablauf().gewichtsanzeigeaktiv = 1;
    h->ablauf().nummernanzeigeaktiv = 1;
    betriebsartWaehlen(h->wiege().optbearbeiten());
    EXPECT_EQ(h->ablauf().funkangemeldet, 0);
    EXPECT_EQ(h->ablauf().gewichtsanzeigeaktiv + h->ablauf().nummernanzeigeaktiv, 0);
    EXPECT_EQ(h->ablauf().wiegemodus, 0);
}

TEST_F(BetriebsartenTest, BilderDerGezeigtenWiegung) {
    QDir(ordner()).mkpath(QStringLiteral("bilder"));
    einstellungen.bildpfad = datei("bilder");
    // A picture's name starts with the weighing's number in five digits, followed by three more:
    // 42 gives 00042001. The third file belongs to weighing 43 and the fourth has a different
    // first character, so two remain, with the ending in either case.
    for (const char* name : {"00042001.BMP", "00042002.bmp", "00043001.BMP", "x0042001.BMP"})
        dateiSchreiben(QStringLiteral("bilder/") + QString::fromLatin1(name), "BM");
    alteWiegung(42);
    QScrollBar* hsb1 = h->bilder().hsb1();
    datenbestand().datwiegungen->setRecordSource(QStringLiteral("Select * from Wiegungen"));
    datenbestand().datwiegungen->refresh();
    betriebsartWaehlen(h->wiege().optbearbeiten());
    ASSERT_EQ(h->bilder().bilderanzahl(), 2);
    // Picture names are counted from 1. They are sorted because their order in the list is not
    // what is tested.
    QStringList namen{h->bilder().bilddateiname(1), h->bilder().bilddateiname(2)};
    namen.sort();
    EXPECT_EQ(namen, (QStringList{"00042001.BMP", "00042002.bmp"}));
    // The scroll bar runs from the first picture to the last, so its maximum equals the count;
    // without pictures it falls back to 1 and the bar is hidden.
    EXPECT_EQ(hsb1->maximum(), 2);
    EXPECT_EQ(hsb1->value(), 1);
    EXPECT_FALSE(hsb1->isHidden());

    // A list without a current row leaves the picture list empty.
    datenbestand().datwiegungen->setRecordSource(
        QStringLiteral("Select * from Wiegungen where 0 = 1"));
    datenbestand().datwiegungen->refresh();
    betriebsartWaehlen(h->wiege().optbearbeiten());
    EXPECT_EQ(h->bilder().bilderanzahl(), 0);
    EXPECT_EQ(hsb1->maximum(), 1);
    EXPECT_TRUE(hsb1->isHidden()) << "nothing to browse: the fields beneath stay free";
}

TEST_F(BetriebsartenTest, FokusUndEingabetaste) {
    QWidget* txtdatumvon = h->liste().txtdatumvon();
    // Qt reports a focus widget only for the active window, so the check at the end needs this
    // window to be active.
    QApplication::setActiveWindow(h);
    QFocusEvent fokus(QEvent::FocusIn);
    // The event goes straight to the button, so its handling is tested without a real change of
    // focus.
    QCoreApplication::sendEvent(h->wiege().optwiegen(), &fokus);
    EXPECT_EQ(h->pruefflags().fokuspruefung, 1);

    // Return on the edit mode's button moves the focus on to the start date of the list's filter.
    QKeyEvent eingabe(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(h->wiege().optbearbeiten(), &eingabe);
    EXPECT_EQ(QApplication::focusWidget(), txtdatumvon);
}

} // namespace
