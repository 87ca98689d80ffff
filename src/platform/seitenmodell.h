#pragma once

#include "platform/seitenfolge.h"

// Printed pages held as their drawing commands. The report layer and the built-in printouts fill
// it.
class Seitenmodell : public Seitenfolge {
public:
    bool quer() const override { return m_quer; }
    void setQuer(bool quer) { m_quer = quer; }

    int seitenzahl() const override { return int(m_seiten.size()); }
    void neueSeite() { m_seiten.append(QList<Seitenelement>()); }
    // Adds to the last page (a first page is begun when there is none). A text is fitted to its
    // box as `art` says.
    void hinzufuegen(const Seitenelement& element);
    void text(const QRect& rechteck, const QString& text, double punkt = 10, bool fett = false,
              Qt::Alignment ausrichtung = Qt::AlignLeft | Qt::AlignVCenter,
              Einpassen art = Einpassen::nein);
    void linie(int x1, int x2, int y, int strich = 10);
    void strecke(const QPoint& von, const QPoint& bis, int strich, const QColor& farbe);
    QList<Seitenelement> seite(int index) const override { return m_seiten.at(index); }

private:
    QList<QList<Seitenelement>> m_seiten;
    bool m_quer = false;
};
