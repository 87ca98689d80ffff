#include "widgets/arbeitsknopf.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Each paint of a button, with whether it was drawn pressed.
struct Malzettel : QObject {
    QList<bool> gedrueckt;
    bool eventFilter(QObject* objekt, QEvent* ereignis) override {
        if (ereignis->type() == QEvent::Paint)
            gedrueckt << static_cast<QAbstractButton*>(objekt)->isDown();
        return false;
    }
};

struct Klickweg {
    const char* name;
    std::function<void(QWidget*)> druecken;
    std::function<void(QWidget*)> loslassen;
};

} // namespace

// A click by the mouse or the space bar: a plain button repaints itself at once at the press and
// again before its click's work; the work button paints neither on the spot, shows its pressed
// look at the window's next repaint, runs its work once, and is drawn released after it.
TEST(ArbeitsknopfTest, MaltDruckUndLoslassenMitDemFenster) {
    const QList<Klickweg> wege = {
        {"mouse", [](QWidget* k) { QTest::mousePress(k, Qt::LeftButton); },
         [](QWidget* k) { QTest::mouseRelease(k, Qt::LeftButton); }},
        {"space bar", [](QWidget* k) { QTest::keyPress(k, Qt::Key_Space); },
         [](QWidget* k) { QTest::keyRelease(k, Qt::Key_Space); }},
    };
    for (const Klickweg& weg : wege) {
        for (const bool arbeitsknopf : {false, true}) {
            SCOPED_TRACE(std::string(weg.name) + (arbeitsknopf ? ", work button" : ", plain"));
            QWidget fenster;
            QPushButton* knopf = arbeitsknopf ? new Arbeitsknopf(QStringLiteral("Alle"), &fenster)
                                              : new QPushButton(QStringLiteral("Alle"), &fenster);
            (new QVBoxLayout(&fenster))->addWidget(knopf);
            fenster.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenster));
            knopf->setFocus();
            QApplication::processEvents();
            Malzettel zettel;
            knopf->installEventFilter(&zettel);
            int klicks = 0;
            qsizetype bilderBeimKlick = -1;
            QObject::connect(knopf, &QPushButton::clicked, [&] {
                ++klicks;
                bilderBeimKlick = zettel.gedrueckt.size();
            });

            weg.druecken(knopf);
            EXPECT_EQ(zettel.gedrueckt, arbeitsknopf ? QList<bool>{} : QList<bool>{true});
            QApplication::processEvents();
            EXPECT_EQ(zettel.gedrueckt, QList<bool>{true});

            weg.loslassen(knopf);
            EXPECT_EQ(klicks, 1);
            EXPECT_EQ(bilderBeimKlick, arbeitsknopf ? 1 : 2);
            QApplication::processEvents();
            ASSERT_FALSE(zettel.gedrueckt.isEmpty());
            EXPECT_FALSE(zettel.gedrueckt.last());
            EXPECT_TRUE(knopf->updatesEnabled());
        }
    }
}

// A click whose work closes its window takes the button with it: nothing is done to it after.
TEST(ArbeitsknopfTest, KlickDerSeinFensterSchliesst) {
    auto* fenster = new QWidget;
    auto* knopf = new Arbeitsknopf(QStringLiteral("Ende"), fenster);
    (new QVBoxLayout(fenster))->addWidget(knopf);
    fenster->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(fenster));
    QPointer<QWidget> beobachtet(fenster);
    QObject::connect(knopf, &QPushButton::clicked, [fenster] { delete fenster; });
    QTest::mouseClick(knopf, Qt::LeftButton);
    EXPECT_TRUE(beobachtet.isNull());
}
