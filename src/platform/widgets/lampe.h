#pragma once

#include <QWidget>

// A round lamp shape in a fixed colour (the mirror lamps of the traffic light).
class Lampe : public QWidget {
    Q_OBJECT
public:
    explicit Lampe(const QColor& farbe, QWidget* parent = nullptr);
    QSize sizeHint() const override { return {24, 24}; }

protected:
    void paintEvent(QPaintEvent* ereignis) override;

private:
    QColor m_farbe;
};
