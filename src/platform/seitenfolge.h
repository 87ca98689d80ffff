#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QRect>
#include <QString>
#include <functional>

class QPainter;
class QPagedPaintDevice;

// An element of a printed page in twips (1/1440 inch) on A4, drawn with QPainter in the
// metric-compatible Liberation fonts, so that a page looks the same on screen, in a PDF file
// and on paper.
struct Seitenelement {
    QRect rechteck; // twips from the page's top left corner
    QString text;   // empty for a line from the top left corner by the width and height
    double punkt = 10;
    bool fett = false;
    Qt::Alignment ausrichtung = Qt::AlignLeft | Qt::AlignVCenter;
    int strich = 10; // a line's width in twips
    QColor farbe = Qt::black;
    double dehnung = 1; // below 1 the text is drawn narrowed to fit its box
};

// How a text that is wider than its box is set: words are narrowed a little and then shortened
// with "…"; a number or a date is never cut: it is narrowed as far as it needs to stay readable,
// and beyond that the box shows "#" signs, which say that the value did not fit.
enum class Einpassen { nein, woerter, ganz };

// Printed pages, each asked for by its index: pages that are built when they are needed are
// drawn, written and printed one at a time and let go. The preview, the PDF writer and the
// printers draw them.
class Seitenfolge {
public:
    static constexpr int breite = 11906; // A4 portrait in twips
    static constexpr int hoehe = 16838;

    virtual ~Seitenfolge() = default;
    virtual int seitenzahl() const = 0;
    // False while counting the pages would cost more than building the first (the rows behind
    // them are not counted yet).
    virtual bool seitenzahlBekannt() const { return true; }
    // Counts the pages and then calls `gezaehlt`: here, or later in this thread when the pages
    // are counted on a thread meanwhile.
    virtual void zaehlen(std::function<void()> gezaehlt) const {
        seitenzahl();
        gezaehlt();
    }
    // Whether a count of zaehlen() runs on a thread now.
    virtual bool zaehltNebenher() const { return false; }
    virtual QList<Seitenelement> seite(int index) const = 0;
    // Landscape pages swap the width and the height.
    virtual bool quer() const = 0;
    int seitenbreite() const { return quer() ? hoehe : breite; }
    int seitenhoehe() const { return quer() ? breite : hoehe; }

    // The font of a text element, and the width of a text in it in twips, measured at a fixed
    // resolution so that it does not depend on the screen.
    static QFont schrift(double punkt, bool fett);
    static double textbreite(const QString& text, double punkt, bool fett);
    // The longest beginning of a text that fits a width in twips with "…" after it; the text
    // itself when it fits whole.
    static QString gekuerzt(const QString& text, double punkt, bool fett, double breite);
    // Narrows a text element to its box or marks it as overflowed, as `art` says.
    static void einpassen(Seitenelement& element, Einpassen art);
    // Whether an element's text shows whole within its box as it is drawn.
    static bool ganzSichtbar(const Seitenelement& element);

    // Draws one page; the painter's coordinates are twips.
    void zeichnen(QPainter& maler, int index) const;
    // The size of a page's picture at the given resolution, in pixels.
    QSize bildgroesse(double dpi) const;
    // Draws one page at the given resolution with its top left corner at the painter's origin,
    // white behind, over what was there: the preview draws each page into the picture of the
    // one before, so that turning a page asks for no new memory.
    void malen(QPainter& maler, int index, double dpi) const;
    // Draws every page on a device (a PDF writer or a printer), one device page each. The
    // progress hears of each page (from 1) before it is drawn; false from it ends the job there.
    bool ausgeben(QPagedPaintDevice& geraet,
                  const std::function<bool(int seite)>& fortschritt = {}) const;
    bool alsPdf(const QString& datei, const QString& titel,
                const std::function<bool(int seite)>& fortschritt = {}) const;
};
