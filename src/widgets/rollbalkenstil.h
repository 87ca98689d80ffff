#pragma once

#include <QProxyStyle>

// The program's style: the platform's, with a tall scroll bar drawn in bands of lines. Qt's
// raster engine parts every fill of about a hundred lines or more (a scroll bar's groove, its
// edges, its slider) for the threads of the global pool and waits for them; for a scroll bar's
// few thousand pixels the hand-offs cost more than the fill. The seven lists of the evaluation
// window repaint their scroll bars as they list a period, and their parts woke threads and waited
// for them about a hundred times: half of the repaint at the first click after a start. Each band
// is drawn into a picture as tall as the band, whose fills stay on the window's thread, and put
// in place; the bar is opaque, so the bands show what the style draws, pixel for pixel. Only a
// bar on a raster picture in whole pixels (a window, an image), painted opaque, is drawn so.
class Rollbalkenstil : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    void drawComplexControl(ComplexControl steuerung, const QStyleOptionComplex* option,
                            QPainter* maler, const QWidget* widget = nullptr) const override;
};
