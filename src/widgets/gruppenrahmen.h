#pragma once

#include <QGroupBox>
#include <QImage>
#include <QStyleOptionGroupBox>

// A group box that keeps its frame and title as a picture, over the window's background: drawn
// once for its size and copied from then on. A field, box or button in it that is not opaque has
// its part of the group drawn anew behind it at each change, and the style draws the whole frame
// and title each time, also for a box's few pixels: in the evaluation window, whose period sets
// the boxes and fields of four groups, that was some 1 M instructions at each period shown. A
// checkable group is drawn by the style each time.
class Gruppenrahmen : public QGroupBox {
public:
    using QGroupBox::QGroupBox;

protected:
    void paintEvent(QPaintEvent* ereignis) override;
    void changeEvent(QEvent* ereignis) override;
    void resizeEvent(QResizeEvent* ereignis) override;

private:
    void bildZeichnen();

    QImage m_bild;
    bool m_zeichnend = false;
    bool m_bildNoetig = false;
    // What the style drew it from; a change of the style, palette or font clears it.
    QStyleOptionGroupBox m_option;
};
