#include "platform/widgets/nachschlagefeld.h"

Nachschlagefeld::Nachschlagefeld(QWidget* parent) : QComboBox(parent) {
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
}

#include "moc_nachschlagefeld.cpp"
