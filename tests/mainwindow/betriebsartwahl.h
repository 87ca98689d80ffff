#include "support/echtzeit.h"
#pragma once

#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

// The operator picks a mode by a click on its button, on the window shown as he sees it. The
// click goes to the round mark, which a click on the button's empty right part would miss.
inline void betriebsartWaehlen(QRadioButton* knopf) {
    QWidget* fenster = knopf->window();
    if (!fenster->isVisible()) {
        fenster->show();
        EXPECT_TRUE(echtzeit::fensterSichtbarAbwarten(fenster));
    }
    ASSERT_TRUE(knopf->isVisible() && knopf->isEnabled()) << knopf->objectName().toStdString();
    QTest::mouseClick(knopf, Qt::LeftButton, {}, QPoint(8, knopf->height() / 2));
}
