#include "widgets/registerkarten.h"

#include <QEvent>
#include <QTabBar>

bool Registerkarten::event(QEvent* ereignis) {
    if (ereignis->type() == QEvent::LayoutRequest && isVisible()) {
        // The same sizes lay the tab bar and the pages out where they are, and the parent's
        // layout has them already.
        const Masse jetzt = masse();
        if (m_gelegt == jetzt) return true;
        m_gelegt = jetzt;
    }
    return QTabWidget::event(ereignis);
}

Registerkarten::Masse Registerkarten::masse() const {
    return {size(), sizeHint(), minimumSizeHint(), tabBar()->sizeHint()};
}
