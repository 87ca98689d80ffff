#include "widgets/gruppenrahmen.h"

#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>

namespace {

// Whether the style draws the same from both. The mouse over the group or a field in it changes
// nothing of a group that is not checkable.
bool gleich(const QStyleOptionGroupBox& a, const QStyleOptionGroupBox& b) {
    const auto zustand = [](const QStyleOptionGroupBox& o) {
        return o.state & ~QStyle::State_MouseOver;
    };
    return a.rect == b.rect && zustand(a) == zustand(b) && a.direction == b.direction &&
           a.text == b.text && a.textAlignment == b.textAlignment && a.features == b.features &&
           a.subControls == b.subControls && a.activeSubControls == b.activeSubControls &&
           a.lineWidth == b.lineWidth && a.midLineWidth == b.midLineWidth;
}

} // namespace

void Gruppenrahmen::paintEvent(QPaintEvent* ereignis) {
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    const QWidget* fenster = window();
    const QBrush hintergrund = fenster->palette().brush(fenster->backgroundRole());
    // Only over the window's plain background is the picture what the style draws there.
    const bool behaltbar = !isCheckable() && parentWidget() == fenster &&
                           hintergrund.style() == Qt::SolidPattern &&
                           hintergrund == palette().brush(QPalette::Window);
    if (m_zeichnend || !behaltbar || m_bild.isNull() ||
        m_bild.devicePixelRatio() != devicePixelRatioF() || !gleich(option, m_option)) {
        QGroupBox::paintEvent(ereignis);
        // The picture is drawn once the paint is over, the way the window draws the group.
        if (behaltbar && !m_zeichnend && !m_bildNoetig) {
            m_bildNoetig = true;
            QTimer::singleShot(0, this, [this] { bildZeichnen(); });
        }
        return;
    }
    QPainter maler(this);
    maler.setCompositionMode(QPainter::CompositionMode_Source);
    const qreal dichte = m_bild.devicePixelRatio();
    for (const QRect& feld : ereignis->region())
        maler.drawImage(feld, m_bild,
                        QRectF(QPointF(feld.topLeft()) * dichte, QSizeF(feld.size()) * dichte));
}

void Gruppenrahmen::bildZeichnen() {
    m_bildNoetig = false;
    const qreal dichte = devicePixelRatioF();
    // The format of the window's surface, whose blending the picture then shares.
    QImage bild(size() * dichte, QImage::Format_RGB32);
    bild.setDevicePixelRatio(dichte);
    m_zeichnend = true;
    render(&bild, {}, {}, RenderFlag::DrawWindowBackground);
    m_zeichnend = false;
    m_bild = bild;
    initStyleOption(&m_option);
}

void Gruppenrahmen::changeEvent(QEvent* ereignis) {
    m_bild = QImage();
    QGroupBox::changeEvent(ereignis);
}

void Gruppenrahmen::resizeEvent(QResizeEvent* ereignis) {
    m_bild = QImage();
    QGroupBox::resizeEvent(ereignis);
}
