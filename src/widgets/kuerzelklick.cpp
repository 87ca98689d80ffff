#include "widgets/kuerzelklick.h"

#include "widgets/fokusrueckkehr.h"

#include <QAbstractButton>
#include <QApplication>
#include <QShortcutEvent>
#include <QTabBar>

namespace {

class Kuerzelklick : public QObject {
public:
    explicit Kuerzelklick(QWidget* fenster) : QObject(fenster), m_fenster(fenster) {
        // A shortcut event goes to the button it belongs to, which may be added after this.
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override {
        const QEvent::Type typ = ereignis->type();
        if (typ != QEvent::Shortcut && typ != QEvent::MouseButtonPress &&
            typ != QEvent::MouseButtonDblClick)
            return false;
        auto* ziel = qobject_cast<QWidget*>(objekt);
        if (!ziel || ziel->window() != m_fenster) return false;
        auto* knopf = qobject_cast<QAbstractButton*>(ziel);
        if (typ != QEvent::Shortcut) return knopf && fokusrueckkehr::ziel();
        if (!knopf && !qobject_cast<QTabBar*>(ziel)) return false;
        if (fokusrueckkehr::ziel()) return true;
        const auto& kuerzel = *static_cast<QShortcutEvent*>(ereignis);
        if (kuerzel.isAmbiguous()) return false;
        // A click takes the focus where the button takes it on a click; a cancel button takes
        // none and checks nothing.
        if (ziel->focusPolicy() & Qt::ClickFocus) ziel->setFocus(Qt::ShortcutFocusReason);
        if (fokusrueckkehr::ziel()) return true;
        if (!knopf || kuerzel.key() != knopf->shortcut()) return false;
        // At once, as the click it stands for: its check has just passed.
        knopf->click();
        return true;
    }

private:
    QWidget* m_fenster;
};

} // namespace

void kuerzelWieKlick(QWidget* fenster) {
    new Kuerzelklick(fenster);
}
