#pragma once

#include <QString>

// A new control with its name, by which the UI texts, the Enter chains and the tests find it.
template <class W> W* benannt(W* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}
