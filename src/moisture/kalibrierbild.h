#pragma once

#include <QImage>
#include <QWidget>

// The calibration window's diagram picture: it keeps the drawn curve as a persistent image and
// shows over it two light grey lines, a crosshair that follows the mouse. Clicks change nothing.
class Kalibrierbild : public QWidget {
    Q_OBJECT
public:
    explicit Kalibrierbild(QWidget* parent = nullptr);

    const QImage& bild() const { return m_bild; }
    void setBild(const QImage& bild);
    // The crosshair: the height of the horizontal line and the place of the vertical one.
    QPoint kreuz() const { return m_kreuz; }

protected:
    void paintEvent(QPaintEvent* ereignis) override;
    void mouseMoveEvent(QMouseEvent* ereignis) override;

private:
    QImage m_bild;
    QPoint m_kreuz;
};
