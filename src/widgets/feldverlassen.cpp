/*
 * Judges by focus reason and window state; when the activation changes, only a modal widget other
 * than the field's own window prevents leaving.
 */
#include "widgets/feldverlassen.h"

#include <QApplication>
#include <QFocusEvent>
#include <QWidget>

bool verlaesstFeld(const QWidget& feld, const QFocusEvent& ereignis) {
    const QWidget* fenster = feld.window();
    if (fenster->isHidden() || ereignis.reason() == Qt::PopupFocusReason) return false;
    if (ereignis.reason() != Qt::ActiveWindowFocusReason) return true;
    const QWidget* modal = QApplication::activeModalWidget();
    return !modal || modal == fenster;
}
