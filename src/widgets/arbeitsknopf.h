#pragma once

#include <QPushButton>

// A push button whose click does its work in the window at once (a period listed, a page shown)
// and opens no window: its pressed and its released look are painted with the window's next
// repaint. A plain button repaints itself on the spot at the press and again at the release,
// before its click's work begins, and on X11 each of those repaints first waits for the window
// system's answer: some 1 ms of every click spent before the work it starts.
class Arbeitsknopf : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    void mousePressEvent(QMouseEvent* ereignis) override;
    void mouseReleaseEvent(QMouseEvent* ereignis) override;
    void keyPressEvent(QKeyEvent* ereignis) override;
    void keyReleaseEvent(QKeyEvent* ereignis) override;

private:
    template <class Schritt> void ohneSofortbild(Schritt schritt);
};
