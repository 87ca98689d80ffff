#include "einstellungsfenster.h"

#include "settings/einstellungsspalten.h"
#include "settings/feldpruefung.h"
#include "support/fenstereingaben.h"
#include "support/meldungsantworten.h"
#include "widgets/zahlenfeld.h"

#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <cmath>
#include <optional>

using namespace feldpruefung;

namespace {

// What a typed text becomes in a field that reads a whole number or one with decimals: the
// number, or none for a text the number rule refuses.
struct Getippt {
    const char* text;
    std::optional<double> ganz;
    std::optional<double> dezimal;
};

const Getippt eingaben[] = {
    {"1,2,3", {}, {}},  {"-500", {}, {}},    {"9.5", {}, 9.5}, {"9,5", {}, 9.5},
    {"35.5", {}, 35.5}, {"1.234", 1234, {}}, {"1E5", 15, 15}, // a letter cannot be typed
    {"", 0, 0},
};

} // namespace

// One window per typed text, shown and active on a weighbridge with every device; its message
// boxes are real and answered with Return.
class Zahleingaben : public Einstellungsfenster,
                     public Fenstereingaben,
                     public ::testing::WithParamInterface<Getippt> {};

// The text typed into every number field and left with Tab: a field that takes it stores what
// was meant once Ok is pressed; a field that refuses it tells so once, refuses again on Ok, and
// keeps its stored value once the user has typed it back.
TEST_P(Zahleingaben, JedesFeldSpeichertWieGemeintOderLehntAb) {
    const Getippt& eingabe = GetParam();
    Frmeinst& fenster = ausgestattetZeigen(ordner());
    setEingabefenster(&fenster);
    Meldungsantworten boxen;
    QTabBar* reiter = fenster.tab1->tabBar();
    QMap<QString, QVariant> erwartet;
    for (const Zahlregel& regel : zahlregeln()) {
        SCOPED_TRACE(regel.feld.toStdString());
        const QString name = einstellungsspalten::spalteVon(regel.feld)->spalte;
        auto* feld = qobject_cast<Zahlenfeld*>(fenster.control(regel.feld));
        ASSERT_TRUE(feld);
        std::optional<double> zahl = regel.lesart == Lesart::Ganz ? eingabe.ganz : eingabe.dezimal;
        if (zahl && (*zahl < regel.min || *zahl > regel.max)) zahl.reset();
        klick(reiter, reiter->tabRect(regel.seite).center());
        const QString geladen = feld->text();
        klick(feld);
        ASSERT_EQ(fenster.focusWidget(), feld);
        taste(Qt::Key_A, Qt::ControlModifier);
        taste(Qt::Key_Delete);
        tippen(QString::fromLatin1(eingabe.text));
        const qsizetype gezeigt = boxen.texte().size();
        if (!zahl) boxen.antworten(Qt::Key_Return);
        taste(Qt::Key_Tab);
        ereignisseAbarbeiten();
        if (!zahl) {
            ASSERT_EQ(boxen.texte().size(), gezeigt + 1);
            EXPECT_EQ(fenster.focusWidget(), feld);
            boxen.antworten(Qt::Key_Return);
            klick(fenster.cmdok);
            ereignisseAbarbeiten();
            EXPECT_EQ(boxen.texte().size(), gezeigt + 2);
            ASSERT_TRUE(fenster.isVisible());
            EXPECT_EQ(fenster.focusWidget(), feld);
            taste(Qt::Key_A, Qt::ControlModifier);
            tippen(geladen);
            taste(Qt::Key_Tab);
            ereignisseAbarbeiten();
            erwartet.insert(name, spalte(name));
        } else {
            EXPECT_EQ(boxen.texte().size(), gezeigt) << boxen.texte().join(u'|').toStdString();
            erwartet.insert(name, *zahl);
        }
    }
    // A changed value that takes effect at the next start is told so.
    boxen.antworten(Qt::Key_Return);
    klick(fenster.cmdok);
    ereignisseAbarbeiten();
    EXPECT_TRUE(fenster.isHidden()) << boxen.texte().join(u'|').toStdString();
    EXPECT_EQ(boxen.unerwartet(), 0);
    for (auto it = erwartet.cbegin(); it != erwartet.cend(); ++it)
        EXPECT_NEAR(spalte(it.key()).toDouble(), it.value().toDouble(), 1e-9)
            << it.key().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Texte, Zahleingaben, ::testing::ValuesIn(eingaben),
                         [](const auto& info) { return "Text" + std::to_string(info.index); });
