#include "einstellungsfenster.h"

#include "platform/widgets/zahlenfeld.h"
#include "settings/feldpruefung.h"
#include "support/meldungsantworten.h"

#include <QApplication>
#include <QPushButton>
#include <QSqlRecord>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <cmath>

using namespace feldpruefung;

namespace {

// The ways a user tries to get away from a refused field.
enum class Weg { Return, Tab, Reiterklick, Ok, Schliessfeld };

QString wegname(Weg weg) {
    switch (weg) {
    case Weg::Return:
        return QStringLiteral("Return");
    case Weg::Tab:
        return QStringLiteral("Tab");
    case Weg::Reiterklick:
        return QStringLiteral("TabClick");
    case Weg::Ok:
        return QStringLiteral("Ok");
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
// real and answered with Return.
class Ablehnung : public Einstellungsfenster,
                  public ::testing::WithParamInterface<std::tuple<Feld, Weg>> {
protected:
    Frmeinst& zeigen() {
        setzen({{"Name", "Hof"},
                {"Waage", 3},
                {"Lichtschranken", 1},
                {"Anzeige", 1},
                {"kamera", 1},
                {"Ampel", 1},
                {"funk", 1},
                {"Feuchtemessg", 1},
                {"Bildpfad", ordner()},
                {"Abstand", 1000},
                {"Schwellenwert", 200},
                {"Abweichung", 1},
                {"Funkablauf", 30},
                {"Funkmodus", 2}});
        Frmeinst& fenster = oeffnen();
        fenster.show();
        fenster.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&fenster));
        return fenster;
    }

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

    static QWidget* fokus() { return QApplication::focusWidget(); }
};

// A refused value is refused again on every way out but a cancel: one message each time, the
// focus back in the field with its text selected so that typing replaces it, and the settings
// row as it was. The close box cancels and checks nothing.
TEST_P(Ablehnung, JederWegPrueftWiederUndNichtsWirdGespeichert) {
    const auto& [feld, weg] = GetParam();
    Frmeinst& fenster = zeigen();
    auto* eingabe = qobject_cast<QLineEdit*>(fenster.control(feld.name));
    ASSERT_TRUE(eingabe);
    QTabBar* reiter = fenster.tab1->tabBar();
    QTest::mouseClick(reiter, Qt::LeftButton, {}, reiter->tabRect(feld.seite).center());
    ASSERT_TRUE(eingabe->isVisible() && eingabe->isEnabled());
    const QVariantMap vorher = zeile();
    Meldungsantworten boxen;

    QTest::mouseClick(eingabe, Qt::LeftButton);
    ASSERT_EQ(fokus(), eingabe);
    QTest::keyClick(eingabe, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(eingabe, feld.falsch);
    boxen.antworten(Qt::Key_Return);
    QTest::keyClick(eingabe, Qt::Key_Tab);
    ereignisseAbarbeiten();
    ASSERT_EQ(boxen.texte().size(), 1);
    EXPECT_EQ(fokus(), eingabe);
    EXPECT_EQ(eingabe->selectedText(), eingabe->text());

    if (weg != Weg::Schliessfeld) boxen.antworten(Qt::Key_Return);
    switch (weg) {
    case Weg::Return:
        sprache.entertaste = 1;
        QTest::keyClick(fokus(), Qt::Key_Return);
        break;
    case Weg::Tab:
        QTest::keyClick(fokus(), Qt::Key_Tab);
        break;
    case Weg::Reiterklick:
        QTest::mouseClick(reiter, Qt::LeftButton, {},
                          reiter->tabRect(feld.seite == 0 ? 1 : 0).center());
        break;
    case Weg::Ok:
        QTest::mouseClick(fenster.cmdok, Qt::LeftButton);
        break;
    case Weg::Schliessfeld:
        fenster.close();
        break;
    }
    ereignisseAbarbeiten();
    EXPECT_EQ(boxen.unerwartet(), 0);
    EXPECT_EQ(boxen.offen(), 0);
    EXPECT_EQ(zeile(), vorher);
    if (weg == Weg::Schliessfeld) {
        EXPECT_TRUE(fenster.isHidden());
        EXPECT_EQ(boxen.texte().size(), 1);
        return;
    }
    ASSERT_EQ(boxen.texte().size(), 2);
    EXPECT_EQ(boxen.texte()[1], boxen.texte()[0]);
    EXPECT_TRUE(fenster.isVisible());
    EXPECT_EQ(fenster.tab1->currentIndex(), feld.seite);
    EXPECT_EQ(fokus(), eingabe);
    EXPECT_EQ(eingabe->text(), feld.falsch);
    EXPECT_EQ(eingabe->selectedText(), eingabe->text());
}

INSTANTIATE_TEST_SUITE_P(Felder, Ablehnung,
                         ::testing::Combine(::testing::ValuesIn(geprueftefelder()),
                                            ::testing::Values(Weg::Return, Weg::Tab,
                                                              Weg::Reiterklick, Weg::Ok,
                                                              Weg::Schliessfeld)),
                         [](const auto& info) {
                             return (std::get<0>(info.param).name + u'_' +
                                     wegname(std::get<1>(info.param)))
                                 .toStdString();
                         });
