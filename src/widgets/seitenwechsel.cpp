#include "widgets/seitenwechsel.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTabBar>
#include <QTabWidget>

namespace {

bool seitentaste(const QKeyEvent& taste) {
    if (!(taste.modifiers() & Qt::ControlModifier)) return false;
    switch (taste.key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return true;
    default:
        return false;
    }
}

class Seitenwechsel : public QObject {
public:
    Seitenwechsel(QTabWidget* reiter, std::function<bool()> verlassen)
        : QObject(reiter), m_reiter(reiter), m_verlassen(std::move(verlassen)) {
        reiter->installEventFilter(this);
        reiter->tabBar()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override {
        if (objekt == m_reiter && ereignis->type() == QEvent::KeyPress &&
            seitentaste(*static_cast<QKeyEvent*>(ereignis)))
            return !m_verlassen();
        // The strip is the other object watched. It still sends events while Qt deletes it
        // (and the tab widget), and is no tab bar any more by then: nothing is asked of either.
        auto* leiste = qobject_cast<QTabBar*>(objekt);
        if (!leiste) return false;
        switch (ereignis->type()) {
        case QEvent::MouseButtonPress: {
            const int reiter =
                leiste->tabAt(static_cast<QMouseEvent*>(ereignis)->position().toPoint());
            if (reiter >= 0 && reiter != leiste->currentIndex()) return !m_verlassen();
            return false;
        }
        // The wheel over the strip turns the page as a click does, and so do the arrow keys
        // while the strip has the focus.
        case QEvent::Wheel:
            return leiste->count() > 1 && !m_verlassen();
        case QEvent::KeyPress:
            switch (static_cast<QKeyEvent*>(ereignis)->key()) {
            case Qt::Key_Left:
            case Qt::Key_Right:
            case Qt::Key_Up:
            case Qt::Key_Down:
            case Qt::Key_Home:
            case Qt::Key_End:
                return !m_verlassen();
            default:
                return false;
            }
        default:
            return false;
        }
    }

private:
    QTabWidget* m_reiter;
    std::function<bool()> m_verlassen;
};

} // namespace

void seitenwechselNachVerlassen(QTabWidget* reiter, std::function<bool()> verlassen) {
    new Seitenwechsel(reiter, std::move(verlassen));
}
