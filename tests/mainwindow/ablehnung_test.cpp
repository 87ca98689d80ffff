#include "acquisition/erfassung.h"
#include "listenfixture.h"
#include "lookup/nachschlagesteuerung.h"
#include "mainwindow/befehlsleiste.h"
#include "mainwindow/pickerbereich.h"
#include "support/echtzeit.h"
#include "support/fenstereingaben.h"
#include "support/meldungsantworten.h"
#include "widgets/nachschlagefeld.h"
#include "widgets/textfeld.h"
#include "widgets/zahlenfeld.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <optional>

namespace {

// The ways a user tries to get away from a refused entry in the main window.
enum class Weg { Return, Tab, Klick };

struct Fall {
    const char* feld;
    Weg weg;
    Fensterverwaltung verwaltung;
};

} // namespace

// The main window shown and active, with row 7 in every master table and two weighings in the
// list; its message boxes are real and answered with Return.
class Ablehnung : public ListenTest,
                  public Fenstereingaben,
                  public ::testing::WithParamInterface<Fall> {
protected:
    void SetUp() override {
        ListenTest::SetUp();
        setEingabefenster(h);
        verknuepfung.datenbank = 0;
        for (const char* tabelle : {"Artikel", "Schläge", "Zuordnungen"})
            zeile(QString::fromUtf8(tabelle),
                  {{"nummer", 7}, {"Aktiv", 1}, {"bezeichnung", "Sieben"}});
        sieben = zeile(
            "Fahrzeuge",
            {{"nummer", 7}, {"Aktiv", 1}, {"bezeichnung", "Traktor"}, {"Eigengewicht", 7000}});
        zeile("Adressen", {{"nummer", 7}, {"Aktiv", 1}, {"Name", "Sieben"}});
        wiegung(1, "20160101", 1);
        wiegung(2, "20160101", 1);
        h->picker().pickeransichtenZeigen();
        h->picker().pickerlistenLesen();
        h->liste().anzeigewiegungen();
        sprache.entertaste = 1;
        h->show();
        h->activateWindow();
        ASSERT_TRUE(echtzeit::fensterAktivAbwarten(h));
        boxen = &echt.emplace(GetParam().verwaltung);
    }

    void eingeben(Nachschlagefeld* feld, const QString& text) {
        // The window's focus widget: with no window active, the keys still go to it.
        if (h->focusWidget() != feld) klick(feld);
        ASSERT_EQ(h->focusWidget(), feld);
        taste(Qt::Key_A, Qt::ControlModifier);
        tippen(text);
        if (feld->view()->isVisible()) taste(Qt::Key_Escape);
    }

    void verlassen(Weg weg) {
        switch (weg) {
        case Weg::Return:
            taste(Qt::Key_Return);
            break;
        case Weg::Tab:
            taste(Qt::Key_Tab);
            break;
        case Weg::Klick:
            klick(h->editor().txtnummer());
            break;
        }
        ereignisseAbarbeiten();
    }

    int sieben = 0;
    std::optional<Meldungsantworten> echt;
    Meldungsantworten* boxen = nullptr;
};

// A refused entry is refused again on every way out, with the focus back and the text selected;
// the entry typed over it is checked and taken at once, without a message.
TEST_P(Ablehnung, PruefenGehtNachEinerAblehnungWeiter) {
    auto* feld = h->findChild<Nachschlagefeld*>(QString::fromLatin1(GetParam().feld));
    ASSERT_TRUE(feld);
    const bool fahrzeug = feld->objectName().startsWith(u"cbofahrzeug");
    for (int versuch = 1; versuch <= 2; ++versuch) {
        SCOPED_TRACE(versuch);
        boxen->antworten(Qt::Key_Return);
        if (versuch == 1) eingeben(feld, QStringLiteral("99"));
        verlassen(versuch == 1 ? Weg::Tab : GetParam().weg);
        ASSERT_EQ(boxen->texte().size(), versuch);
        EXPECT_EQ(boxen->unerwartet(), 0);
        EXPECT_EQ(h->focusWidget(), feld);
        EXPECT_EQ(feld->text(), "99");
        EXPECT_EQ(feld->lineEdit()->selectedText(), "99");
    }
    eingeben(feld, QStringLiteral("7"));
    verlassen(GetParam().weg);
    EXPECT_EQ(boxen->texte().size(), 2) << boxen->texte().join(u'|').toStdString();
    EXPECT_NE(QApplication::focusWidget(), feld);
    EXPECT_TRUE(feld->text().startsWith(u"  7 ")) << feld->text().toStdString();
    if (fahrzeug) {
        EXPECT_EQ(feld->tag(), QString::number(sieben));
        const QString slot = feld->objectName().right(1);
        EXPECT_EQ(h->findChild<Zahlenfeld*>("txtfahrzeuggewicht" + slot)->text(), "7.000");
    }
    if (h->pruefflags().eingabefehler != 0) ADD_FAILURE() << "error flag left on";
}

std::string fallname(const ::testing::TestParamInfo<Fall>& info) {
    static const char* const wege[] = {"Return", "Tab", "Klick"};
    return std::string(info.param.feld) + "_" + wege[int(info.param.weg)] +
           (info.param.verwaltung == Fensterverwaltung::GibtFokusNiemandem ? "_OhneFokus" : "");
}

INSTANTIATE_TEST_SUITE_P(Felder, Ablehnung, ::testing::ValuesIn([] {
                             std::vector<Fall> faelle;
                             for (const char* feld :
                                  {"cboartikel", "cboadresse", "cboschlag", "cbozuordnung",
                                   "cbofahrzeug1", "cbofahrzeug2", "cbofahrzeug3",
                                   "cbofilterartikel", "cbofilteradresse", "cbofilterschlag",
                                   "cboFZuordnung", "cboFFahrzeug1", "cboFFahrzeug2"})
                                 for (const Weg weg : {Weg::Return, Weg::Tab, Weg::Klick})
                                     for (const Fensterverwaltung verwaltung :
                                          {Fensterverwaltung::GibtFokusZurueck,
                                           Fensterverwaltung::GibtFokusNiemandem})
                                         faelle.push_back({feld, weg, verwaltung});
                             return faelle;
                         }()),
                         fallname);

class AblehnungBeimSchliessen : public Ablehnung {};

// The close box over a refused entry keeps the program with its message; Ende after it refuses
// again with the message, and never silently does nothing.
TEST_P(AblehnungBeimSchliessen, EndeNachDemSchliessfeldMeldetWieder) {
    auto* feld = h->findChild<Nachschlagefeld*>(QString::fromLatin1(GetParam().feld));
    ASSERT_TRUE(feld);
    eingeben(feld, QStringLiteral("99"));
    boxen->antworten(Qt::Key_Return);
    h->close();
    ereignisseAbarbeiten();
    ASSERT_EQ(boxen->texte().size(), 1);
    EXPECT_TRUE(h->isVisible());
    EXPECT_EQ(h->focusWidget(), feld);

    boxen->antworten(Qt::Key_Return);
    klick(h->befehlsleiste().cmdende());
    ereignisseAbarbeiten();
    EXPECT_EQ(boxen->texte().size(), 2);
    EXPECT_EQ(boxen->unerwartet(), 0);
    EXPECT_TRUE(h->isVisible());
    EXPECT_EQ(h->erfassung().programmende, 0);
    EXPECT_EQ(h->focusWidget(), feld);
}

INSTANTIATE_TEST_SUITE_P(
    Felder, AblehnungBeimSchliessen,
    ::testing::Values(Fall{"cboartikel", Weg::Klick, Fensterverwaltung::GibtFokusZurueck},
                      Fall{"cbofahrzeug2", Weg::Klick, Fensterverwaltung::GibtFokusNiemandem}),
    fallname);

class AblehnungZeilenklick : public Ablehnung {};

// A click on the other row of the list over a refused entry is one attempt: one message, the
// list stays on its row, the focus goes back to the entry, and the weighing keeps what it had.
// Each further click is refused again, once.
TEST_P(AblehnungZeilenklick, EineMeldungJeKlickUndDieZeileBleibt) {
    auto* feld = h->findChild<Nachschlagefeld*>(QString::fromLatin1(GetParam().feld));
    ASSERT_TRUE(feld);
    QTableView* tabelle = h->liste().grdwiegungen()->tabelle();
    const int zeile = tabelle->currentIndex().row();
    const QString vorher = h->editor().txtnummer()->text();
    eingeben(feld, QStringLiteral("99"));
    for (int versuch = 1; versuch <= 2; ++versuch) {
        SCOPED_TRACE(versuch);
        boxen->antworten(Qt::Key_Return);
        klick(
            tabelle->viewport(),
            tabelle->visualRect(h->liste().grdwiegungen()->model()->index(1 - zeile, 1)).center());
        ereignisseAbarbeiten();
        EXPECT_EQ(boxen->texte().size(), versuch);
        EXPECT_EQ(boxen->unerwartet(), 0);
        EXPECT_EQ(tabelle->currentIndex().row(), zeile);
        EXPECT_EQ(h->editor().txtnummer()->text(), vorher);
        EXPECT_EQ(h->focusWidget(), feld);
        EXPECT_EQ(feld->text(), "99");
    }
    // The typing after the message goes into the entry, not into a second box.
    tippen(QStringLiteral("7"));
    EXPECT_EQ(feld->text(), "7");
    EXPECT_EQ(wert("SELECT count(*) FROM Wiegungen WHERE artikel <> 1 OR adresse <> 1 OR "
                   "schlag <> 1 OR zuordnung <> 1 OR fahrzeug1 <> 1 OR fahrzeug2 <> 1 OR "
                   "fahrzeug3 <> 1")
                  .toInt(),
              0);
}

INSTANTIATE_TEST_SUITE_P(Felder, AblehnungZeilenklick, ::testing::ValuesIn([] {
                             std::vector<Fall> faelle;
                             for (const char* feld : {"cboartikel", "cboadresse", "cbofahrzeug2",
                                                      "cbofilterartikel", "cboFFahrzeug1"})
                                 for (const Fensterverwaltung verwaltung :
                                      {Fensterverwaltung::GibtFokusZurueck,
                                       Fensterverwaltung::GibtFokusNiemandem})
                                     faelle.push_back({feld, Weg::Klick, verwaltung});
                             return faelle;
                         }()),
                         fallname);

class AblehnungReiterklick : public Ablehnung {};

// A click on the "Messwerte" tab over a refused entry leaves it first: one message, the page,
// the entry and the focus stay. A direction box clicked then is one more attempt: told once, the
// box stays as the list shows it. Corrected, the tab turns and the list follows the box.
TEST_P(AblehnungReiterklick, DieSeiteBleibtUndDieListeFolgtDenRichtungen) {
    auto* feld = h->findChild<Nachschlagefeld*>(QString::fromLatin1(GetParam().feld));
    ASSERT_TRUE(feld);
    wiegung(3, "20160101", 0);
    h->liste().anzeigewiegungen();
    ASSERT_EQ(liste().size(), 3);
    QTabBar* leiste = h->tabwiegungen()->tabBar();
    eingeben(feld, QStringLiteral("99"));
    boxen->antworten(Qt::Key_Return);
    klick(leiste, leiste->tabRect(1).center());
    ereignisseAbarbeiten();
    EXPECT_EQ(boxen->texte().size(), 1);
    EXPECT_EQ(h->tabwiegungen()->currentIndex(), 0);
    EXPECT_EQ(h->focusWidget(), feld);
    EXPECT_TRUE(feld->isVisible());
    EXPECT_EQ(feld->lineEdit()->selectedText(), "99");

    boxen->antworten(Qt::Key_Return);
    klick(h->liste().chkrechts());
    ereignisseAbarbeiten();
    EXPECT_EQ(boxen->texte().size(), 2);
    EXPECT_EQ(boxen->unerwartet(), 0);
    EXPECT_EQ(h->focusWidget(), feld);
    EXPECT_TRUE(h->liste().chklinks()->isChecked());
    EXPECT_TRUE(h->liste().chkrechts()->isChecked());
    EXPECT_EQ(liste().size(), 3);

    const bool filter = !h->tabwiegungen()->isAncestorOf(feld);
    eingeben(feld, filter ? QStringLiteral("alle") : QStringLiteral("7"));
    klick(leiste, leiste->tabRect(1).center());
    ereignisseAbarbeiten();
    EXPECT_EQ(boxen->texte().size(), 2) << boxen->texte().join(u'|').toStdString();
    EXPECT_EQ(h->tabwiegungen()->currentIndex(), 1);
    klick(h->liste().chkrechts());
    ereignisseAbarbeiten();
    EXPECT_EQ(boxen->texte().size(), 2) << boxen->texte().join(u'|').toStdString();
    EXPECT_TRUE(h->liste().chklinks()->isChecked());
    EXPECT_FALSE(h->liste().chkrechts()->isChecked());
    EXPECT_EQ(liste(), QList<int>{3});
}

// A notch of the wheel over the tab strip is a way onto the other page as the click is: over a
// refused entry it brings one message and the page, the entry and the focus stay.
TEST_P(AblehnungReiterklick, DasRadWendetDieSeiteNichtUeberEineAbgelehnteEingabe) {
    auto* feld = h->findChild<Nachschlagefeld*>(QString::fromLatin1(GetParam().feld));
    ASSERT_TRUE(feld);
    eingeben(feld, QStringLiteral("99"));
    boxen->antworten(Qt::Key_Return);
    mausrad(h->tabwiegungen()->tabBar(), true);
    ereignisseAbarbeiten();
    EXPECT_EQ(boxen->texte().size(), 1);
    EXPECT_EQ(boxen->unerwartet(), 0);
    EXPECT_EQ(h->tabwiegungen()->currentIndex(), 0);
    EXPECT_EQ(h->focusWidget(), feld);
    EXPECT_EQ(feld->lineEdit()->text(), "99");
}

// The wheel over every combo and list of the main window, over a refused entry: a control that
// the wheel enters (a plain combo) leaves the entry, which is refused once, and turns nothing; a
// lookup combo neither takes the wheel nor chooses a row by it; a list scrolls. The entry, the
// page and the focus stay, and every combo reads as before.
TEST_P(AblehnungReiterklick, DasRadUeberJederAuswahlUndListeLaesstDieEingabe) {
    auto* feld = h->findChild<Nachschlagefeld*>(QString::fromLatin1(GetParam().feld));
    ASSERT_TRUE(feld);
    eingeben(feld, QStringLiteral("99"));
    QList<QWidget*> ziele;
    for (QComboBox* auswahl : h->findChildren<QComboBox*>())
        if (auswahl != feld && auswahl->isVisible() && auswahl->isEnabled()) ziele << auswahl;
    for (QAbstractScrollArea* liste : h->findChildren<QAbstractScrollArea*>())
        if (liste->isVisible() && liste->isEnabled() && !qobject_cast<QComboBox*>(liste->parent()))
            ziele << liste->viewport();
    ASSERT_FALSE(ziele.isEmpty());
    QStringList texte;
    for (QComboBox* auswahl : h->findChildren<QComboBox*>())
        texte << auswahl->currentText();
    qsizetype meldungen = 0;
    for (QWidget* ziel : std::as_const(ziele)) {
        SCOPED_TRACE(ziel->objectName().isEmpty() ? ziel->parent()->objectName().toStdString()
                                                  : ziel->objectName().toStdString());
        const bool betritt = (ziel->focusPolicy() & Qt::WheelFocus) == Qt::WheelFocus;
        if (betritt) boxen->antworten(Qt::Key_Return);
        mausrad(ziel, true);
        ereignisseAbarbeiten();
        meldungen += betritt ? 1 : 0;
        EXPECT_EQ(boxen->texte().size(), meldungen) << boxen->texte().join(u'|').toStdString();
        EXPECT_EQ(boxen->unerwartet(), 0);
        EXPECT_EQ(h->tabwiegungen()->currentIndex(), 0);
        EXPECT_EQ(h->focusWidget(), feld);
        EXPECT_EQ(feld->text(), "99");
    }
    QStringList nachher;
    for (QComboBox* auswahl : h->findChildren<QComboBox*>())
        nachher << auswahl->currentText();
    EXPECT_EQ(nachher, texte);
}

INSTANTIATE_TEST_SUITE_P(
    Felder, AblehnungReiterklick,
    ::testing::Values(Fall{"cbofilterartikel", Weg::Klick, Fensterverwaltung::GibtFokusZurueck},
                      Fall{"cboFFahrzeug2", Weg::Klick, Fensterverwaltung::GibtFokusNiemandem},
                      Fall{"cboartikel", Weg::Klick, Fensterverwaltung::GibtFokusZurueck},
                      Fall{"cbofahrzeug3", Weg::Klick, Fensterverwaltung::GibtFokusNiemandem}),
    fallname);
