/*
 * Draws into an image kept in memory and scales that image into the widget when it is painted.
 * Callers give twips, which are divided down to image pixels; text measures are converted back the
 * other way. One painter is opened at the first drawing call and stays open over the following
 * ones until the image is cleared or read. Pen and font are only remembered when set and take
 * effect with the next line or text.
 */
#include "evaluation/diagrammbild.h"

#include <QFontMetricsF>
#include <QPainter>

namespace {

QPointF pixel(double x, double y) {
    return {x / Diagrammbild::twipsJePixel, y / Diagrammbild::twipsJePixel};
}

} // namespace

Diagrammbild::Diagrammbild(QWidget* parent)
    : QWidget(parent), m_bild(groesse / twipsJePixel, QImage::Format_RGB32) {
    // A new QImage holds undefined pixels until it is filled.
    loeschen();
}

Diagrammbild::~Diagrammbild() = default;

QPainter& Diagrammbild::maler() {
    if (!m_maler) {
        // Lines and dots keep their pure colours, as on the old picture; text is smoothed.
        m_maler = std::make_unique<QPainter>(&m_bild);
        m_maler->setRenderHint(QPainter::TextAntialiasing);
    }
    update();
    return *m_maler;
}

void Diagrammbild::malerSchliessen() const {
    m_maler.reset();
}

const QImage& Diagrammbild::bild() const {
    malerSchliessen();
    return m_bild;
}

void Diagrammbild::loeschen() {
    malerSchliessen();
    m_bild.fill(Qt::white);
    update();
}

void Diagrammbild::setStift(int breitePixel, const QColor& farbe) {
    m_stiftbreite = breitePixel;
    m_farbe = farbe;
}

void Diagrammbild::linie(double x1, double y1, double x2, double y2) {
    QPainter& m = maler();
    // Set at each call, because text() changes the pen of the same painter.
    m.setPen(QPen(m_farbe, m_stiftbreite, Qt::SolidLine, Qt::RoundCap));
    if (x1 == x2 && y1 == y2)
        m.drawPoint(pixel(x1, y1));
    else
        m.drawLine(pixel(x1, y1), pixel(x2, y2));
}

void Diagrammbild::setSchrift(const QString& name, int punkte, bool fett) {
    m_schrift = QFont(name);
    m_schrift.setPointSize(punkte);
    m_schrift.setBold(fett);
}

double Diagrammbild::textbreite(const QString& text) const {
    return QFontMetricsF(m_schrift, &m_bild).horizontalAdvance(text) * twipsJePixel;
}

double Diagrammbild::texthoehe(const QString&) const {
    return QFontMetricsF(m_schrift, &m_bild).height() * twipsJePixel;
}

void Diagrammbild::text(double x, double y, const QString& text) {
    QPainter& m = maler();
    m.setFont(m_schrift);
    m.setPen(m_farbe);
    // The point is the top left corner of the text; the rectangle only anchors it, and longer text
    // runs past it unclipped.
    m.drawText(QRectF(pixel(x, y), QSizeF(m_bild.size())),
               Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, text);
}

QSize Diagrammbild::sizeHint() const {
    return m_bild.size();
}

void Diagrammbild::paintEvent(QPaintEvent*) {
    QPainter fenster(this);
    fenster.setRenderHint(QPainter::SmoothPixmapTransform);
    // bild() ends the open painter first, so none is active on the image while it is read.
    fenster.drawImage(rect(), bild());
}

#include "moc_diagrammbild.cpp"
