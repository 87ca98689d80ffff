#pragma once

#include "evaluation/diagrammgeometrie.h"

#include "platform/twips.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QSize>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class QPainter;

// The picture of the axle curve diagram. It is drawn in twips on a persistent image of the
// diagram's design size, whatever size the widget has on the screen, and shown scaled to the
// widget, so that it shows the geometry in which the quality figures were computed. Line widths
// are pixels of the image (96 dpi).
class Diagrammbild : public QWidget {
    Q_OBJECT
public:
    // Width and height of the picture in twips.
    static constexpr QSize groesse{int(diagrammflaeche.breite), int(diagrammflaeche.hoehe)};
    static constexpr int twipsJePixel = twips::jePixel;

    explicit Diagrammbild(QWidget* parent = nullptr);
    ~Diagrammbild() override;

    // Empties the picture; a drawing that waits is dropped.
    void loeschen();
    // Draws with `zeichnen` once the picture is painted or its image asked for, not before: a
    // diagram on a page the operator does not look at is not drawn at each row change. A later
    // drawing, or loeschen(), takes the place of one that waits.
    void spaeterZeichnen(std::function<void(Diagrammbild&)> zeichnen);
    void setStift(int breitePixel, const QColor& farbe);
    // A straight line with the current pen; a line of zero length is a dot of the pen's width.
    void linie(double x1, double y1, double x2, double y2);

    void setSchrift(const QString& name, int punkte, bool fett);
    // Width and height of a text in the current font, in twips.
    double textbreite(const QString& text) const;
    double texthoehe(const QString& text) const;
    // Prints a text in the pen's colour with its top left corner at (x, y).
    void text(double x, double y, const QString& text);

    // The image, with the drawing that waited.
    const QImage& bild();
    QSize sizeHint() const override;

    // A line element over the picture, in twips; drawn above the image, never into it.
    struct Linie {
        double x1 = 0;
        double y1 = 0;
        double x2 = 0;
        double y2 = 0;
        QColor farbe{192, 192, 192};
        bool sichtbar = true;
    };
    // The cursor lines: Line1 horizontal, Line2 vertical; Line3 the start of a marking.
    const Linie& Line1() const { return m_line1; }
    const Linie& Line2() const { return m_line2; }
    const Linie& Line3() const { return m_line3; }
    // Line1 across the picture's width and Line2 down its height; their other ends stay.
    void cursorlinienStrecken();
    // The cursor lines cross at (x, y); the vertical one in `farbe`.
    void cursorSetzen(double x, double y, const QColor& farbe);
    // The start of a marking as a vertical line at x, or none.
    void markierungsanfangZeigen(std::optional<double> x);

    // A position on the widget in the picture's twips (the picture is shown stretched).
    QPointF inTwips(const QPointF& pixel) const;

signals:
    // The mouse and the keys on the picture, positions in twips.
    void mausGedrueckt(Qt::MouseButton knopf, Qt::KeyboardModifiers umschalt, double x, double y);
    void mausBewegt(Qt::MouseButtons knoepfe, Qt::KeyboardModifiers umschalt, double x, double y);
    void mausLosgelassen(Qt::MouseButton knopf, Qt::KeyboardModifiers umschalt, double x, double y);
    void tasteGedrueckt(int taste, Qt::KeyboardModifiers umschalt);
    void tasteLosgelassen(int taste, Qt::KeyboardModifiers umschalt);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* ereignis) override;
    void mouseMoveEvent(QMouseEvent* ereignis) override;
    void mouseReleaseEvent(QMouseEvent* ereignis) override;
    void keyPressEvent(QKeyEvent* ereignis) override;
    void keyReleaseEvent(QKeyEvent* ereignis) override;

private:
    // Drawing goes through one painter, kept open between the calls of a diagram and closed
    // before the image is shown or handed out.
    QPainter& maler();
    void malerSchliessen() const;
    // A round dot of the current pen, drawn once and then copied (a diagram has thousands).
    const QImage& punktbild();

    Linie m_line1;
    Linie m_line2;
    Linie m_line3{0, 0, 0, 0, QColor(192, 192, 192), false};
    QImage m_bild;
    std::function<void(Diagrammbild&)> m_ausstehend;
    mutable std::unique_ptr<QPainter> m_maler;
    QHash<QPair<int, QRgb>, QImage> m_punktbilder;
    int m_stiftbreite = 1;
    QColor m_farbe = Qt::black;
    QFont m_schrift;
};
