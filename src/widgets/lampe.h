#pragma once

#include <QWidget>

// A round lamp shape filled with a colour (the mirror lamps of the traffic light).
class Lampe : public QWidget {
    Q_OBJECT
public:
    explicit Lampe(const QColor& farbe, QWidget* parent = nullptr);
    QSize sizeHint() const override { return {24, 24}; }

    QColor farbe() const { return m_farbe; }
    void setFarbe(const QColor& farbe);

protected:
    void paintEvent(QPaintEvent* ereignis) override;

private:
    QColor m_farbe;
};
