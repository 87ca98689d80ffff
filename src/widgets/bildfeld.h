#pragma once

#include <QLabel>

// An image control: shows a picture, stretched to its own size when asked, and reports a click.
class Bildfeld : public QLabel {
    Q_OBJECT
public:
    explicit Bildfeld(QWidget* parent = nullptr);

    // The picture as it was set, at its own size.
    QImage bild() const;
    void setBild(const QImage& bild);

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* ereignis) override;
};
