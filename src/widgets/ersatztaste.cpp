/*
 * Rebuilds the event; only codes from Key_Space to Key_ydiaeresis carry text, since they equal
 * Latin-1 characters.
 */
#include "widgets/ersatztaste.h"

QKeyEvent ersatztaste(const QKeyEvent& ereignis, int taste) {
    QString text;
    if (taste >= Qt::Key_Space && taste <= Qt::Key_ydiaeresis) text = QChar(taste);
    if (ereignis.text() == ereignis.text().toLower()) text = text.toLower();
    return QKeyEvent(ereignis.type(), taste, ereignis.modifiers(), text);
}
