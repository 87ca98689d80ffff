#include "listenfixture.h"
#include "mainwindow/diagrammbild.h"
#include "platform/widgets/datengitter.h"
#include "platform/widgets/datumsfeld.h"
#include "platform/widgets/textfeld.h"

#include <QApplication>
#include <QCheckBox>
#include <QRadioButton>
#include <QTabWidget>

using AnordnungTest = ListenTest;

// The list takes the width that the fixed-width editor leaves; the window keeps its minimum size.
TEST_F(AnordnungTest, ListeLinksEditorRechtsMitFesterBreite) {
    h->show();
    EXPECT_EQ(h->minimumSize(), QSize(1024, 736));
    EXPECT_TRUE(h->tabwiegungen->widget(1)->isAncestorOf(h->picDiagramm));
    EXPECT_TRUE(h->tabwiegungen->widget(1)->isAncestorOf(h->chkeckenanzeigen));
    EXPECT_EQ(h->tabwiegungen->count(), 3);
    for (int breite : {1024, 1333}) {
        h->resize(breite, 800);
        QApplication::processEvents();
        const QRect liste = h->grdwiegungen->geometry();
        const QRect editor = h->tabwiegungen->geometry();
        EXPECT_EQ(editor.width(), 541);
        EXPECT_LT(liste.right(), editor.left());
        EXPECT_EQ(liste.top(), editor.top());
        EXPECT_GT(h->grdwiegungen->mapTo(h, QPoint()).y(),
                  h->optbearbeiten->mapTo(h, QPoint()).y());
        EXPECT_GT(h->txtgewicht->mapTo(h, QPoint()).x(), h->txtdatumbis->mapTo(h, QPoint()).x())
            << "the weight block stands right of the filter area";
    }
    const int vorher = h->grdwiegungen->width();
    h->resize(1333 + 100, 800);
    QApplication::processEvents();
    EXPECT_EQ(h->grdwiegungen->width(), vorher + 100);
}

TEST_F(AnordnungTest, AktivierungFrischtSummenzeileAuf) {
    wiegung(1, "20160101", 0, {{"Gesamtgewicht", 2500}});
    h->anzeigewiegungen();
    wiegung(2, "20160101", 0, {{"Gesamtgewicht", 1500}});
    programm.einstellungenoffen = 1;
    h->Form_Activate();
    EXPECT_EQ(h->grdwiegungen->fusszeile(5), "4.000\n2.000");
    EXPECT_EQ(programm.einstellungenoffen, 0);
    EXPECT_TRUE(meldung::aufgezeichnet().isEmpty());
}
