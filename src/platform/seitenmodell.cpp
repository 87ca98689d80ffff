/*
 * Turns texts and lines into elements that hinzufuegen() appends to the last page.
 */
#include "platform/seitenmodell.h"

void Seitenmodell::hinzufuegen(const Seitenelement& element) {
    if (m_seiten.isEmpty()) neueSeite();
    m_seiten.last().append(element);
}

void Seitenmodell::text(const QRect& rechteck, const QString& inhalt, double punkt, bool fett,
                        Qt::Alignment ausrichtung, Einpassen art) {
    Seitenelement element{rechteck, inhalt, punkt, fett, ausrichtung};
    // Fitted before the append, which stores a copy.
    einpassen(element, art);
    hinzufuegen(element);
}

void Seitenmodell::linie(int x1, int x2, int y, int strich) {
    hinzufuegen({QRect(x1, y, x2 - x1, 0), {}, 0, false, {}, strich});
}

void Seitenmodell::strecke(const QPoint& von, const QPoint& bis, int strich, const QColor& farbe) {
    // Built from a size because QRect(von, bis) counts both corners: x from 100 to 400 gives width
    // 300, not 301.
    hinzufuegen(
        {QRect(von, QSize(bis.x() - von.x(), bis.y() - von.y())), {}, 0, false, {}, strich, farbe});
}
