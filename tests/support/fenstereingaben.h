#pragma once

#include <QPoint>
#include <QString>
#include <Qt>

class QWidget;

// Keys and clicks as the window system gives them: to the window, which hands them on to its
// focus widget, or to a list dropped over it, which takes the presses while it is open. A fixture
// takes them on and names its window once it is made.
class Fenstereingaben {
public:
    void setEingabefenster(QWidget* fenster) { m_fenster = fenster; }

    void taste(Qt::Key taste, Qt::KeyboardModifiers zusatz = Qt::NoModifier) const;
    void tippen(const QString& text) const;
    // A click near the left end of the widget, in the middle of its height, or at the point.
    void klick(const QWidget* ziel) const;
    void klick(const QWidget* ziel, QPoint punkt) const;

private:
    QWidget* m_fenster = nullptr;
};

// One notch of the wheel over the middle of the widget, as the widget under the pointer gets it
// from the window system (the focus first where the wheel takes it): towards the next page of a
// tab strip or entry of a combo (down), or the one before (up).
void mausrad(QWidget* ziel, bool weiter);
