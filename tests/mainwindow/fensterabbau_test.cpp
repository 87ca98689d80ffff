#include "listenfixture.h"
#include "mainwindow/listenbereich.h"
#include "widgets/datumsfeld.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <functional>

namespace {

struct Beobachtet {
    const char* name;
    std::function<QWidget*(Haupt&)> feld;
};

const Beobachtet beobachtete[] = {
    {"txtanmerkung", [](Haupt& h) { return h.editor().txtanmerkung(); }},
    {"cmdrichtung", [](Haupt& h) { return h.editor().cmdrichtung(); }},
    {"txtdatumvon", [](Haupt& h) { return h.liste().txtdatumvon(); }},
    {"txtdatumbis", [](Haupt& h) { return h.liste().txtdatumbis(); }},
    {"chklinks", [](Haupt& h) { return h.liste().chklinks(); }},
    {"grdwiegungen", [](Haupt& h) { return h.liste().grdwiegungen()->tabelle(); }},
    {"chkleergewicht", [](Haupt& h) { return h.picker().chkleergewicht(); }},
    {"chkok", [](Haupt& h) { return h.picker().chkok(); }},
    {"tabwiegungen", [](Haupt& h) { return h.tabwiegungen()->tabBar(); }},
};

} // namespace

class Fensterabbau : public ListenTest, public ::testing::WithParamInterface<Beobachtet> {};

// The window goes with the focus on a control that a pane (or the grid, or the tab widget)
// watches: Qt deletes the controls after the panes' own members, and the control loses the focus
// as it goes. Nothing that watches it may reach back into the half-gone pane then (the
// AddressSanitizer build sees it), and no leave step runs or speaks.
TEST_P(Fensterabbau, OhneZugriffAufDenHalbAbgebautenBereich) {
    h->liste().anzeigewiegungen();
    h->setGeometry(30, 40, 1100, 800);
    h->show();
    QWidget* feld = GetParam().feld(*h);
    // The mode's enabling aside: some of the controls take the focus only in other modes.
    feld->setEnabled(true);
    QApplication::setActiveWindow(h);
    feld->setFocus(Qt::OtherFocusReason);
    ereignisseAbarbeiten();
    ASSERT_EQ(QApplication::focusWidget(), feld);

    hauptFreigeben();
    ereignisseAbarbeiten();
    EXPECT_TRUE(meldung::aufgezeichnet().isEmpty()) << meldungstexte().join("|").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Felder, Fensterabbau, ::testing::ValuesIn(beobachtete),
                         [](const ::testing::TestParamInfo<Beobachtet>& info) {
                             return std::string(info.param.name);
                         });
