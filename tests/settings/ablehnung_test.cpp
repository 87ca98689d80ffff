#include "einstellungsfenster.h"

#include "settings/feldpruefung.h"
#include "support/fenstereingaben.h"
#include "support/meldungsantworten.h"
#include "widgets/zahlenfeld.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QSqlRecord>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <cmath>

using namespace feldpruefung;

namespace {

// The ways a user tries to get away from a refused field.
enum class Weg {
    Return,
    Tab,
    ShiftTab,
    StrgTab,
    StrgBildAb,
    Reiterklick,
    Reiterrad,
    Auswahlrad,
    Ok,
    AltO,
    AltA,
    Esc,
    Schliessfeld
};

// The ways that cancel the window: they check nothing and store nothing.
bool abbruch(Weg weg) {
    return weg == Weg::Esc || weg == Weg::AltA || weg == Weg::Schliessfeld;
}

QString wegname(Weg weg) {
    switch (weg) {
    case Weg::Return:
        return QStringLiteral("Return");
    case Weg::Tab:
        return QStringLiteral("Tab");
    case Weg::ShiftTab:
        return QStringLiteral("ShiftTab");
    case Weg::StrgTab:
        return QStringLiteral("CtrlTab");
    case Weg::StrgBildAb:
        return QStringLiteral("CtrlPgDn");
    case Weg::Esc:
        return QStringLiteral("Esc");
    case Weg::Reiterklick:
        return QStringLiteral("TabClick");
    case Weg::Reiterrad:
        return QStringLiteral("TabWheel");
    case Weg::Auswahlrad:
        return QStringLiteral("ComboWheel");
    case Weg::Ok:
        return QStringLiteral("Ok");
    case Weg::AltO:
        return QStringLiteral("AltO");
    case Weg::AltA:
        return QStringLiteral("AltA");
    case Weg::Schliessfeld:
        return QStringLiteral("CloseBox");
    }
    return {};
}

struct Feld {
    QString name;
    QString falsch; // a text the field's check refuses
    int seite;
};

// Every checked field with a text its check refuses: below the range where it has a lower end
// above 0, else above it; blanks for the required text fields.
QList<Feld> geprueftefelder() {
    QList<Feld> felder;
    for (const Zahlregel& r : zahlregeln())
        felder << Feld{r.feld,
                       r.min > 0 ? QStringLiteral("0")
                                 : QString::number(qint64(std::floor(r.max)) + 1),
                       r.seite};
    for (const Textregel& r : textregeln())
        if (r.pflicht) felder << Feld{r.feld, QStringLiteral("   "), r.seite};
    return felder;
}

} // namespace

// The settings window shown and active on a weighbridge with every device, its message boxes
// real and answered with Return; keys and clicks go to the window as the window system gives them.
class Ablehnung : public Einstellungsfenster,
                  public Fenstereingaben,
                  public ::testing::WithParamInterface<std::tuple<Feld, Weg, Fensterverwaltung>> {
protected:
    QVariantMap zeile() const {
        QVariantMap werte;
        QSqlQuery abfrage(db::verbindung(mdb()));
        abfrage.exec(QStringLiteral("SELECT * FROM Einstellungen"));
        abfrage.next();
        const QSqlRecord satz = abfrage.record();
        for (int i = 0; i < satz.count(); ++i)
            werte.insert(satz.fieldName(i), satz.value(i));
        return werte;
    }
};

// A refused value is refused again on every way out but a cancel: one message each time, the
// focus back in the field with its text selected so that typing replaces it, and the settings
// row as it was. The close box cancels and checks nothing. Also where the window manager gives
// the focus to no window once a box has gone.
TEST_P(Ablehnung, JederWegPrueftWiederUndNichtsWirdGespeichert) {
    const auto& [feld, weg, verwaltung] = GetParam();
    Frmeinst& fenster = ausgestattetZeigen(ordner());
    setEingabefenster(&fenster);
    auto* eingabe = qobject_cast<QLineEdit*>(fenster.control(feld.name));
    ASSERT_TRUE(eingabe);
    QTabBar* reiter = fenster.tab1->tabBar();
    klick(reiter, reiter->tabRect(feld.seite).center());
    ASSERT_TRUE(eingabe->isVisible() && eingabe->isEnabled());
    const QVariantMap vorher = zeile();
    Meldungsantworten boxen(verwaltung);

    klick(eingabe);
    ASSERT_EQ(fenster.focusWidget(), eingabe);
    taste(Qt::Key_A, Qt::ControlModifier);
    tippen(feld.falsch);
    boxen.antworten(Qt::Key_Return);
    taste(Qt::Key_Tab);
    ereignisseAbarbeiten();
    ASSERT_EQ(boxen.texte().size(), 1);
    EXPECT_EQ(fenster.focusWidget(), eingabe);
    EXPECT_EQ(eingabe->selectedText(), eingabe->text());

    if (!abbruch(weg) && weg != Weg::Auswahlrad) boxen.antworten(Qt::Key_Return);
    // The combos in sight, and what they read: the wheel over them turns none.
    QList<QComboBox*> auswahlen;
    for (QComboBox* auswahl : fenster.findChildren<QComboBox*>())
        if (auswahl->isVisible() && auswahl->isEnabled()) auswahlen << auswahl;
    QStringList texte;
    for (const QComboBox* auswahl : std::as_const(auswahlen))
        texte << auswahl->currentText();
    qsizetype erwartet = 2;
    switch (weg) {
    case Weg::Return:
        sprache.entertaste = 1;
        taste(Qt::Key_Return);
        break;
    case Weg::Tab:
        taste(Qt::Key_Tab);
        break;
    case Weg::ShiftTab:
        taste(Qt::Key_Backtab, Qt::ShiftModifier);
        break;
    case Weg::StrgTab:
        taste(Qt::Key_Tab, Qt::ControlModifier);
        break;
    case Weg::StrgBildAb:
        taste(Qt::Key_PageDown, Qt::ControlModifier);
        break;
    case Weg::Esc:
        taste(Qt::Key_Escape);
        break;
    case Weg::Reiterklick:
        klick(reiter, reiter->tabRect(feld.seite == 0 ? 1 : 0).center());
        break;
    case Weg::Reiterrad:
        mausrad(reiter, feld.seite == 0);
        break;
    case Weg::Auswahlrad:
        // Each combo that the wheel enters leaves the field, which refuses once more (a page
        // without combos has nothing to turn).
        erwartet = 1;
        for (QComboBox* auswahl : std::as_const(auswahlen)) {
            const bool betritt = (auswahl->focusPolicy() & Qt::WheelFocus) == Qt::WheelFocus;
            if (betritt) {
                ++erwartet;
                boxen.antworten(Qt::Key_Return);
            }
            mausrad(auswahl, true);
            ereignisseAbarbeiten();
            EXPECT_EQ(fenster.focusWidget(), eingabe) << auswahl->objectName().toStdString();
        }
        break;
    case Weg::Ok:
        klick(fenster.cmdok);
        break;
    case Weg::AltO:
        taste(Qt::Key_O, Qt::AltModifier);
        break;
    case Weg::AltA:
        taste(Qt::Key_A, Qt::AltModifier);
        break;
    case Weg::Schliessfeld:
        fenster.close();
        break;
    }
    ereignisseAbarbeiten();
    EXPECT_EQ(boxen.unerwartet(), 0);
    EXPECT_EQ(boxen.offen(), 0) << boxen.texte().join(u'|').toStdString();
    EXPECT_EQ(zeile(), vorher);
    if (abbruch(weg)) {
        EXPECT_TRUE(fenster.isHidden());
        EXPECT_EQ(boxen.texte().size(), 1);
        return;
    }
    ASSERT_EQ(boxen.texte().size(), erwartet);
    EXPECT_EQ(boxen.texte().last(), boxen.texte()[0]);
    QStringList nachher;
    for (const QComboBox* auswahl : std::as_const(auswahlen))
        nachher << auswahl->currentText();
    EXPECT_EQ(nachher, texte);
    EXPECT_TRUE(fenster.isVisible());
    EXPECT_EQ(fenster.tab1->currentIndex(), feld.seite);
    EXPECT_EQ(fenster.focusWidget(), eingabe);
    EXPECT_EQ(eingabe->text(), feld.falsch);
    EXPECT_EQ(eingabe->selectedText(), eingabe->text());
}

// Every way with a window manager that gives the focus back; with one that gives it to no window,
// the next key and the Ok that would store the value.
std::vector<std::tuple<Feld, Weg, Fensterverwaltung>> faelle() {
    std::vector<std::tuple<Feld, Weg, Fensterverwaltung>> alle;
    for (const Feld& feld : geprueftefelder()) {
        for (const Weg weg : {Weg::Return, Weg::Tab, Weg::ShiftTab, Weg::StrgTab, Weg::StrgBildAb,
                              Weg::Reiterklick, Weg::Reiterrad, Weg::Auswahlrad, Weg::Ok, Weg::AltO,
                              Weg::AltA, Weg::Esc, Weg::Schliessfeld})
            alle.emplace_back(feld, weg, Fensterverwaltung::GibtFokusZurueck);
        for (const Weg weg : {Weg::Tab, Weg::Ok, Weg::AltO})
            alle.emplace_back(feld, weg, Fensterverwaltung::GibtFokusNiemandem);
    }
    return alle;
}

INSTANTIATE_TEST_SUITE_P(Felder, Ablehnung, ::testing::ValuesIn(faelle()), [](const auto& info) {
    const bool ohneFokus = std::get<2>(info.param) == Fensterverwaltung::GibtFokusNiemandem;
    return (std::get<0>(info.param).name + u'_' + wegname(std::get<1>(info.param)) +
            (ohneFokus ? QStringLiteral("_OhneFokus") : QString()))
        .toStdString();
});

class AusgeschaltetesFeld : public Einstellungsfenster, public Fenstereingaben {};

// A refused value left in a field that a device choice has switched off since is not stored: the
// field cannot be corrected any more, and the column keeps what it held.
TEST_F(AusgeschaltetesFeld, BehaeltDenGespeichertenWert) {
    Frmeinst& fenster = ausgestattetZeigen(ordner());
    setEingabefenster(&fenster);
    Meldungsantworten boxen;
    auto* abstand = c<Zahlenfeld>("txtabstand");
    abstand->setText(QStringLiteral("0"));
    abstand->setModified(true);
    klick(fenster.tab1->tabBar(), fenster.tab1->tabBar()->tabRect(0).center());
    fenster.cbolichtschranken->setFocus();
    taste(Qt::Key_Home);
    ASSERT_EQ(fenster.cbolichtschranken->currentText(), "-");
    ASSERT_FALSE(abstand->isEnabled());
    klick(fenster.cmdok);
    ereignisseAbarbeiten();
    EXPECT_TRUE(fenster.isHidden()) << boxen.texte().join(u'|').toStdString();
    EXPECT_EQ(spalte("Abstand").toInt(), 1000);
    EXPECT_EQ(spalte("Lichtschranken").toInt(), 0);
}
