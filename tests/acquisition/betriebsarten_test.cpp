/*
 * Switches between the operating modes by calling the click handlers directly and checks what each
 * switch leaves behind: enabled and hidden controls, the info text, the sort order, the record
 * sources and the picture list. The fixture adds further controls under their object names, and
 * the tests look them up by those names again. Settings, database values and flags that a handler
 * depends on are set before the click, because the checks follow it at once.
 */
#include "platform/anwendung.h"
#include "platform/registrierung.h"
#include "wiegefixture.h"

#include <QApplication>
#include <QDir>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QScrollBar>

namespace {

// The window's other controls, as the parts that own them will put them there.
class BetriebsartenTest : public WiegeTest {
protected:
    void SetUp() override {
        // The base set-up comes first, as knopf gives the new controls h as their parent.
        WiegeTest::SetUp();
        for (const char* name : {"cmdende", "cmdeinstellungen", "cmdt", "cmdstammdaten",
                                 "cmdKalibrierung", "cbofilterartikel", "cmdlöschen"})
            knopf(name);
    }

    // The parent owns the new control, so nothing here deletes it. A push button does for
    // cbofilterartikel too, since only the object name and the enabled state are looked at.
    QWidget* knopf(const char* name) {
        auto* neu = new QPushButton(h);
        neu->setObjectName(QString::fromUtf8(name));
        return neu;
    }
    // findChild returns null for an unknown name, so pass only names created in SetUp or ones h
    // already has, such as cmdstop.
    bool frei(const char* name) const {
        return h->findChild<QWidget*>(QString::fromUtf8(name))->isEnabled();
    }
    // The statement has no condition and so sets every row of the table. Call it before the click
    // that is to take the value into account.
    void feuchtemessgeraet(int vorhanden) const {
        db::ausfuehren(mdb(), QStringLiteral("UPDATE Einstellungen SET Feuchtemessg = ?"),
                       {vorhanden});
    }
};

TEST_F(BetriebsartenTest, NurImManuellenModusGibtEsEingangUndAusgang) {
    // isHidden reports an explicit hide and, unlike isVisible, does not depend on whether the
    // parents are shown. One hidden button is enough to make this false.
    const auto sichtbar = [&] { return !h->cmdmlinks->isHidden() && !h->cmdmrechts->isHidden(); };
    h->optmanuell_Click();
    EXPECT_TRUE(sichtbar());
    EXPECT_EQ(h->paninfo->text(), text("19m"));
    h->optwiegen_Click();
    EXPECT_FALSE(sichtbar());
    EXPECT_EQ(h->paninfo->text(), text("19"));
    // Back to manual mode first, so that the next click has visible buttons to hide.
    h->optmanuell_Click();
    h->optbearbeiten_Click();
    EXPECT_FALSE(sichtbar());
    EXPECT_EQ(h->paninfo->text(), text("18"));
}

TEST_F(BetriebsartenTest, WiegemodusSperrtAllesBearbeitungsmodusGibtFrei) {
    feuchtemessgeraet(1);
    h->optwiegens_Click();
    for (const char* name : {"cmdende", "cmdeinstellungen", "cmdt", "cmdstammdaten",
                             "cmdKalibrierung", "cbofilterartikel", "cmdlöschen", "cmdstop"})
        EXPECT_FALSE(frei(name)) << name;
    h->optbearbeiten_Click();
    for (const char* name : {"cmdende", "cmdeinstellungen", "cmdt", "cmdstammdaten",
                             "cmdKalibrierung", "cbofilterartikel", "cmdlöschen"})
        EXPECT_TRUE(frei(name)) << name;
    EXPECT_FALSE(frei("cmdstop"));
}

TEST_F(BetriebsartenTest, VerknuepfteDatenbankSperrtFilterStammdatenUndKalibrierung) {
    feuchtemessgeraet(1);
    verknuepfung.datenbank = 1;
    h->optbearbeiten_Click();
    EXPECT_FALSE(frei("cbofilterartikel"));
    EXPECT_FALSE(frei("cmdstammdaten"));
    EXPECT_FALSE(frei("cmdKalibrierung"));
    EXPECT_TRUE(frei("cmdende"));
}

TEST_F(BetriebsartenTest, KalibrierungNachFeuchtemessgeraetNullknopfNachWaage) {
    feuchtemessgeraet(0);
    einstellungen.waagentyp = 0;
    // Weighing mode disables cmdt, which gives the check of scale kind 0 a state to keep.
    h->optwiegen_Click();
    h->optbearbeiten_Click();
    EXPECT_FALSE(frei("cmdKalibrierung"));
    EXPECT_FALSE(frei("cmdt")); // scale kind 0 leaves it as it was
    einstellungen.waagentyp = 1;
    h->optbearbeiten_Click();
    EXPECT_TRUE(frei("cmdt"));
    // Kind 2 has to disable cmdt itself, since the step with kind 1 left it enabled.
    einstellungen.waagentyp = 2;
    h->optbearbeiten_Click();
    EXPECT_FALSE(frei("cmdt"));
}

TEST_F(BetriebsartenTest, WiegemodusSortiertNachNummerUndLiestDieListeNurEinmal) {
    h->optbearbeiten_Click();
    h->optwiegen_Click();
    EXPECT_EQ(h->wiegemodus, 1);
    EXPECT_EQ(h->sortierung, QStringLiteral("Nummer"));
    EXPECT_EQ(GetSetting(anwendung::titel, QStringLiteral("Grd_Sortierung"),
                         QStringLiteral("grdwiegungen")),
              QStringLiteral("Nummer"));
    EXPECT_TRUE(
        datenbestand().datwiegungen->recordSource().endsWith(QStringLiteral("order by Nummer")));
    // The emptied source serves as a mark: if the second weighing mode read the list again, the
    // source would be filled.
    datenbestand().datwiegungen->setRecordSource({});
    h->optwiegens_Click();
    EXPECT_TRUE(datenbestand().datwiegungen->recordSource().isEmpty());
    EXPECT_EQ(datenbestand().datmesswerte1->recordSource(),
              QStringLiteral("Select * from Messwerte where 0 = 1"));
}

TEST_F(BetriebsartenTest, BearbeitungsmodusBeendetAnzeigenUndMeldetDenSenderAb) {
    // These are set to 1 by hand, so the zeros below can only come from the click.
    programm.funkangemeldet = 1;
    h->gewichtsanzeigeaktiv = 1;
    h->nummernanzeigeaktiv = 1;
    h->optbearbeiten_Click();
    EXPECT_EQ(programm.funkangemeldet, 0);
    EXPECT_EQ(h->gewichtsanzeigeaktiv + h->nummernanzeigeaktiv, 0);
    EXPECT_EQ(h->wiegemodus, 0);
}

TEST_F(BetriebsartenTest, BilderDerGezeigtenWiegung) {
    QDir(ordner()).mkpath(QStringLiteral("bilder"));
    einstellungen.bildpfad = datei("bilder");
    // For weighing 42 a picture's name starts with the number padded to five digits, 00042,
    // followed here by 001 or 002. 00043001 belongs to another number, and x0042001 does not begin
    // with the number. The extension counts in upper and lower case.
    for (const char* name : {"00042001.BMP", "00042002.bmp", "00043001.BMP", "x0042001.BMP"})
        dateiSchreiben(QStringLiteral("bilder/") + QString::fromLatin1(name), "BM");
    alteWiegung(42);
    QScrollBar* hsb1 = h->hsb1;
    datenbestand().datwiegungen->setRecordSource(QStringLiteral("Select * from Wiegungen"));
    datenbestand().datwiegungen->refresh();
    h->optbearbeiten_Click();
    ASSERT_EQ(h->bilderanzahl, 2);
    // The picture list counts from 1. The names are sorted before comparing, so the test does not
    // depend on the order in which the directory yields them.
    QStringList namen{h->bilder[1], h->bilder[2]};
    namen.sort();
    EXPECT_EQ(namen, (QStringList{"00042001.BMP", "00042002.bmp"}));
    EXPECT_EQ(hsb1->maximum(), 2);
    EXPECT_EQ(hsb1->value(), 1);

    // A list without a current row leaves the picture list empty.
    datenbestand().datwiegungen->setRecordSource(
        QStringLiteral("Select * from Wiegungen where 0 = 1"));
    datenbestand().datwiegungen->refresh();
    h->optbearbeiten_Click();
    EXPECT_EQ(h->bilderanzahl, 0);
    // The scroll bar's maximum is 1 even without pictures, so only bilderanzahl tells an empty
    // list from a single picture.
    EXPECT_EQ(hsb1->maximum(), 1);
}

TEST_F(BetriebsartenTest, FokusUndEingabetaste) {
    QWidget* txtdatumvon = new QLineEdit(h);
    txtdatumvon->setObjectName(QStringLiteral("txtdatumvon"));
    txtdatumvon->show();
    // focusWidget() reports a widget of the active window, so the check at the end needs this
    // activation.
    QApplication::setActiveWindow(h);
    QFocusEvent fokus(QEvent::FocusIn);
    // sendEvent delivers the event before it returns, so the result can be read without running
    // the event loop.
    QCoreApplication::sendEvent(h->optwiegen, &fokus);
    EXPECT_EQ(h->fokuspruefung, 1);

    QKeyEvent eingabe(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(h->optbearbeiten, &eingabe);
    EXPECT_EQ(QApplication::focusWidget(), txtdatumvon);
}

} // namespace
