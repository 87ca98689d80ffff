/*
 * Closes a dialog by the same kind of event that a user's action causes, and gives each way a
 * printable name.
 */
#include "support/dialogwege.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

QString wegname(Schliessweg weg) {
    switch (weg) {
    case Schliessweg::Ok:
        return QStringLiteral("OK");
    case Schliessweg::Abbrechen:
        return QStringLiteral("Abbrechen");
    case Schliessweg::Esc:
        return QStringLiteral("Esc");
    case Schliessweg::Schliessfeld:
        return QStringLiteral("close box");
    }
    // Only a value outside the four enumerators gets here.
    return {};
}

// Only the chosen way's button is used, so Esc and Schliessfeld need neither.
void schliessen(QDialog& dialog, Schliessweg weg, QPushButton* ok, QPushButton* abbrechen) {
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    switch (weg) {
    case Schliessweg::Ok:
        QTest::mouseClick(ok, Qt::LeftButton);
        break;
    case Schliessweg::Abbrechen:
        QTest::mouseClick(abbrechen, Qt::LeftButton);
        break;
    case Schliessweg::Esc:
        // Without a focus widget in the dialog, the key goes to the dialog itself.
        QTest::keyClick(dialog.focusWidget() ? dialog.focusWidget() : &dialog, Qt::Key_Escape);
        break;
    case Schliessweg::Schliessfeld:
        // As the window manager does: a close request to the shown window.
        dialog.close();
        break;
    }
}
