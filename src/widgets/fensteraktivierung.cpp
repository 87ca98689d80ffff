#include "widgets/fensteraktivierung.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace fensteraktivierung {
namespace {

class Aktivierung : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override {
        const QEvent::Type art = ereignis->type();
        if ((art == QEvent::KeyPress || art == QEvent::MouseButtonPress) && ereignis->spontaneous())
            if (auto* fenster = qobject_cast<QWindow*>(objekt)) aktivieren(*fenster);
        return false;
    }

private:
    // Before the window hands the key or the click on, so that the focus it moves sends its
    // events. A popup keeps the activation where it is; a window that a modal one blocks gets
    // no input.
    static void aktivieren(const QWindow& fenster) {
        if (QApplication::activePopupWidget()) return;
        for (QWidget* oben : QApplication::topLevelWidgets()) {
            if (oben->windowHandle() != &fenster) continue;
            if (oben->isVisible() && !oben->isActiveWindow() &&
                !(oben->windowType() == Qt::Popup || oben->windowType() == Qt::ToolTip))
                QApplication::setActiveWindow(oben);
            return;
        }
    }
};

} // namespace

void einrichten() {
    static const bool eingerichtet = [] {
        qApp->installEventFilter(new Aktivierung(qApp));
        return true;
    }();
    Q_UNUSED(eingerichtet);
}

} // namespace fensteraktivierung
