#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QRect>
#include <QString>
#include <functional>

class QPainter;
class QPagedPaintDevice;

// Printed pages as drawing commands in twips (1/1440 inch) on A4, drawn with QPainter in the
// metric-compatible Liberation fonts, so that a page looks the same on screen, in a PDF file
// and on paper. The report layer and the built-in printouts fill it; the preview, the PDF
// export and the printers draw it.
struct Seitenelement {
    QRect rechteck; // twips from the page's top left corner
    QString text;   // empty for a line from the top left corner by the width and height
    double punkt = 10;
    bool fett = false;
    Qt::Alignment ausrichtung = Qt::AlignLeft | Qt::AlignVCenter;
    int strich = 10; // a line's width in twips
    QColor farbe = Qt::black;
};

class Seitenmodell {
public:
    static constexpr int breite = 11906; // A4 portrait in twips
    static constexpr int hoehe = 16838;

    // Landscape pages swap the width and the height.
    bool quer() const { return m_quer; }
    void setQuer(bool quer) { m_quer = quer; }
    int seitenbreite() const { return m_quer ? hoehe : breite; }
    int seitenhoehe() const { return m_quer ? breite : hoehe; }

    int seitenzahl() const { return int(m_seiten.size()); }
    void neueSeite() { m_seiten.append(QList<Seitenelement>()); }
    // Adds to the last page (a first page is begun when there is none).
    void hinzufuegen(const Seitenelement& element);
    void text(const QRect& rechteck, const QString& text, double punkt = 10, bool fett = false,
              Qt::Alignment ausrichtung = Qt::AlignLeft | Qt::AlignVCenter);
    void linie(int x1, int x2, int y, int strich = 10);
    void strecke(const QPoint& von, const QPoint& bis, int strich, const QColor& farbe);
    const QList<Seitenelement>& seite(int index) const { return m_seiten.at(index); }

    // Draws one page; the painter's coordinates are twips.
    void zeichnen(QPainter& maler, int index) const;
    // One page as a picture at the given resolution, white behind.
    QImage bild(int index, double dpi) const;
    // Draws every page on a device (a PDF writer or a printer), one device page each. The
    // progress hears of each page (from 1) before it is drawn; false from it ends the job there.
    bool ausgeben(QPagedPaintDevice& geraet,
                  const std::function<bool(int seite)>& fortschritt = {}) const;
    bool alsPdf(const QString& datei, const QString& titel,
                const std::function<bool(int seite)>& fortschritt = {}) const;

private:
    QList<QList<Seitenelement>> m_seiten;
    bool m_quer = false;
};
