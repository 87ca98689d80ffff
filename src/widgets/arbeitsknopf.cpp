#include "widgets/arbeitsknopf.h"

#include <QPointer>

template <class Schritt> void Arbeitsknopf::ohneSofortbild(Schritt schritt) {
    // The button's own repaint() does nothing while its updates are off; turning them on again
    // asks for the repaint that the window's next one takes along.
    if (!updatesEnabled()) {
        schritt();
        return;
    }
    setUpdatesEnabled(false);
    // The click's work may close the window and the button with it.
    const QPointer<Arbeitsknopf> selbst(this);
    schritt();
    if (selbst) setUpdatesEnabled(true);
}

void Arbeitsknopf::mousePressEvent(QMouseEvent* ereignis) {
    ohneSofortbild([&] { QPushButton::mousePressEvent(ereignis); });
}

void Arbeitsknopf::mouseReleaseEvent(QMouseEvent* ereignis) {
    ohneSofortbild([&] { QPushButton::mouseReleaseEvent(ereignis); });
}

void Arbeitsknopf::keyPressEvent(QKeyEvent* ereignis) {
    ohneSofortbild([&] { QPushButton::keyPressEvent(ereignis); });
}

void Arbeitsknopf::keyReleaseEvent(QKeyEvent* ereignis) {
    ohneSofortbild([&] { QPushButton::keyReleaseEvent(ereignis); });
}
