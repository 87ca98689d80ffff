#include "widgets/gruppenrahmen.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QImage>
#include <QVBoxLayout>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

namespace {

// A group of the style's own and one that keeps its picture, side by side in one window, each
// with a check box.
struct Nebeneinander {
    Nebeneinander() {
        fenster.resize(420, 120);
        for (int i = 0; i < 2; ++i) {
            QGroupBox* g = i == 0 ? new QGroupBox(QStringLiteral("Richtung"), &fenster)
                                  : new Gruppenrahmen(QStringLiteral("Richtung"), &fenster);
            g->setGeometry(i * 210, 0, 200, 110);
            auto* box = new QCheckBox(QStringLiteral("Ein"), g);
            (new QVBoxLayout(g))->addWidget(box);
            gruppen[i] = g;
            boxen[i] = box;
        }
        fenster.show();
    }
    QImage teil(int i) {
        QCoreApplication::processEvents();
        return fenster.grab(QRect(i * 210, 0, 200, 110))
            .toImage()
            .convertToFormat(QImage::Format_ARGB32);
    }
    void beide(const std::function<void(QGroupBox*, QCheckBox*)>& aenderung) {
        for (int i = 0; i < 2; ++i)
            aenderung(gruppen[i], boxen[i]);
    }

    QWidget fenster;
    QGroupBox* gruppen[2] = {};
    QCheckBox* boxen[2] = {};
};

} // namespace

// Its picture is the style's, pixel for pixel, also after whatever changes what the style draws:
// a change that sends no event (title, alignment, flat) as well as one that does.
TEST(GruppenrahmenTest, ZeigtWasDerStilZeichnet) {
    const struct {
        const char* name;
        std::function<void(QGroupBox*, QCheckBox*)> aenderung;
    } faelle[] = {
        {"a box ticked", [](QGroupBox*, QCheckBox* b) { b->setChecked(true); }},
        {"another title",
         [](QGroupBox* g, QCheckBox*) { g->setTitle(QStringLiteral("Leergewicht")); }},
        {"title centred", [](QGroupBox* g, QCheckBox*) { g->setAlignment(Qt::AlignHCenter); }},
        {"flat", [](QGroupBox* g, QCheckBox*) { g->setFlat(true); }},
        {"disabled", [](QGroupBox* g, QCheckBox*) { g->setEnabled(false); }},
        {"narrower", [](QGroupBox* g, QCheckBox*) { g->resize(150, 90); }},
        {"right to left", [](QGroupBox* g, QCheckBox*) { g->setLayoutDirection(Qt::RightToLeft); }},
        {"checkable", [](QGroupBox* g, QCheckBox*) { g->setCheckable(true); }},
        {"bold title",
         [](QGroupBox* g, QCheckBox*) {
             QFont f = g->font();
             f.setBold(true);
             g->setFont(f);
         }},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        Nebeneinander n;
        EXPECT_EQ(n.teil(0), n.teil(1));
        n.beide(fall.aenderung);
        EXPECT_EQ(n.teil(0), n.teil(1));
    }
}
