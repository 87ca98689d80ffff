/*
 * Watches a widget through an event filter that returns false, so that the widget still gets its
 * events and paints.
 */
#pragma once

#include <QEvent>
#include <QObject>
#include <QWidget>

// Counts the paints a widget gets.
class Malzaehler : public QObject {
public:
    explicit Malzaehler(QWidget* widget) { widget->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* ereignis) override {
        if (ereignis->type() == QEvent::Paint) ++gemalt;
        return false;
    }
    int gemalt = 0;
};
