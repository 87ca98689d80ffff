#include "widgets/rollbalkenstil.h"

#include <QApplication>
#include <QImage>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStyleFactory>
#include <QTableWidget>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

struct Balkenfall {
    const char* name;
    QSize groesse;
    std::function<QWidget*()> bauen;
};

QScrollBar* balken(int hoechster, int seite, int wert, bool gesperrt = false) {
    auto* r = new QScrollBar(Qt::Vertical);
    r->setRange(0, hoechster);
    r->setPageStep(seite);
    r->setValue(wert);
    r->setEnabled(!gesperrt);
    return r;
}

QListWidget* namensliste(int namen) {
    auto* l = new QListWidget;
    l->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    l->setSelectionMode(QAbstractItemView::ExtendedSelection);
    for (int i = 0; i < namen; ++i)
        l->addItem(QStringLiteral("Kunde %1").arg(i));
    l->selectAll();
    return l;
}

// The widget as a window shows it: onto a picture that the window's background does not cover
// everywhere, so that a pixel the bands leave out would show.
QImage bild(QWidget& w) {
    QImage b(w.size(), QImage::Format_RGB32);
    b.fill(Qt::magenta);
    w.render(&b);
    return b;
}

} // namespace

// A scroll bar drawn in bands is the style's own, pixel for pixel: at its top, in the middle and
// at its end, pressed, disabled, too short for bands, and in a list, a grid and a text box.
TEST(RollbalkenstilTest, ZeichnetDenBalkenWieDerStil) {
    const QList<Balkenfall> faelle = {
        {"slider near the top", {16, 341}, [] { return balken(281, 19, 40); }},
        {"slider at the end, pressed",
         {16, 341},
         [] {
             QScrollBar* r = balken(281, 19, 281);
             r->setSliderDown(true);
             return r;
         }},
        {"small slider in the middle", {14, 500}, [] { return balken(100000, 5, 50000); }},
        {"disabled, nothing to scroll", {16, 341}, [] { return balken(0, 19, 0, true); }},
        {"shorter than a band", {16, 60}, [] { return balken(10, 2, 3); }},
        {"list of names, all chosen", {130, 343}, [] { return namensliste(300); }},
        {"empty list", {130, 343}, [] { return namensliste(0); }},
        {"grid of rows, scrolled",
         {400, 300},
         [] {
             auto* g = new QTableWidget(200, 4);
             g->verticalScrollBar()->setValue(120);
             return g;
         }},
        {"text box",
         {300, 200},
         [] {
             auto* t = new QPlainTextEdit;
             for (int i = 0; i < 60; ++i)
                 t->appendPlainText(QStringLiteral("Zeile %1 des Ereignisprotokolls").arg(i));
             return t;
         }},
    };
    for (const Balkenfall& f : faelle) {
        QImage erwartet, gezeichnet;
        for (const bool baender : {false, true}) {
            QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"));
            QApplication::setStyle(baender ? new Rollbalkenstil(fusion) : fusion);
            const std::unique_ptr<QWidget> w(f.bauen());
            w->resize(f.groesse);
            w->show();
            QApplication::processEvents();
            (baender ? gezeichnet : erwartet) = bild(*w);
        }
        EXPECT_EQ(gezeichnet, erwartet) << f.name;
    }
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
}
