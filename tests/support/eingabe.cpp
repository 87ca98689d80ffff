/*
 * Enters text by simulated clicks and keys, then lets the work that these put off run.
 */
#include "support/eingabe.h"

#include "support/echtzeit.h"
#include "support/meldungsantworten.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>

void tippenUndVerlassen(QLineEdit* feld, const QString& text) {
    QTest::mouseClick(feld, Qt::LeftButton);
    // Ctrl+A selects the old value, so the first typed character replaces it; an empty text would
    // leave it standing.
    QTest::keyClick(feld, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(feld, text);
    QTest::keyClick(feld, Qt::Key_Tab);
    ereignisseAbarbeiten();
}

void tastenklickAbwarten() {
    EXPECT_TRUE(echtzeit::ereignisseAbwarten([] {
        const QWidgetList alle = QApplication::allWidgets();
        // One pressed button anywhere in the application, hidden ones included, keeps the wait
        // going.
        return std::none_of(alle.cbegin(), alle.cend(), [](const QWidget* w) {
            const auto* knopf = qobject_cast<const QAbstractButton*>(w);
            return knopf && knopf->isDown();
        });
    })) << "a button stays pressed";
}
