#include "support/eingabe.h"

#include "support/meldungsantworten.h"

#include <QLineEdit>
#include <QTest>

void tippenUndVerlassen(QLineEdit* feld, const QString& text) {
    QTest::mouseClick(feld, Qt::LeftButton);
    QTest::keyClick(feld, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(feld, text);
    QTest::keyClick(feld, Qt::Key_Tab);
    ereignisseAbarbeiten();
}
