/*
 * Draws a diagram on an image in memory, shows it stretched to the widget and lays up to three
 * lines over it at each paint. Drawing calls take twips and share one painter, which the first of
 * them opens. paintEvent gets the image through bild(), which first runs a drawing that waits and
 * then closes the painter. Pen, colour and font are kept in members, so they outlast the painter.
 * Mouse positions leave as twips through signals.
 */
#include "mainwindow/diagrammbild.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace {

QPointF pixel(double x, double y) {
    return {x / Diagrammbild::twipsJePixel, y / Diagrammbild::twipsJePixel};
}

} // namespace

Diagrammbild::Diagrammbild(QWidget* parent)
    : QWidget(parent), m_bild(groesse / twipsJePixel, QImage::Format_RGB32) {
    // Qt reports mouse moves without a held button only with tracking on; the cursor lines need
    // them.
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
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

const QImage& Diagrammbild::bild() {
    if (m_ausstehend) {
        // Taken out of the member before it runs: a drawing may begin with loeschen(), which
        // clears the member and would destroy the function during its own call.
        const auto zeichnen = std::move(m_ausstehend);
        m_ausstehend = nullptr;
        zeichnen(*this);
    }
    malerSchliessen();
    return m_bild;
}

void Diagrammbild::spaeterZeichnen(std::function<void(Diagrammbild&)> zeichnen) {
    m_ausstehend = std::move(zeichnen);
    update();
}

void Diagrammbild::loeschen() {
    m_ausstehend = nullptr;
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
    if (x1 == x2 && y1 == y2) {
        const QImage& punkt = punktbild();
        // The dot is centred on the point: a pen 5 pixels wide gives a 5 by 5 image, placed 2.5
        // pixels left of and above it.
        m.drawImage(pixel(x1, y1) - QPointF(punkt.width(), punkt.height()) / 2, punkt);
        return;
    }
    m.setPen(QPen(m_farbe, m_stiftbreite, Qt::SolidLine, Qt::RoundCap));
    m.drawLine(pixel(x1, y1), pixel(x2, y2));
}

const QImage& Diagrammbild::punktbild() {
    const QPair<int, QRgb> schluessel(m_stiftbreite, m_farbe.rgb());
    auto gefunden = m_punktbilder.constFind(schluessel);
    if (gefunden != m_punktbilder.constEnd()) return *gefunden;
    QImage punkt(m_stiftbreite, m_stiftbreite, QImage::Format_ARGB32_Premultiplied);
    punkt.fill(Qt::transparent);
    QPainter p(&punkt);
    p.setPen(Qt::NoPen);
    p.setBrush(m_farbe);
    p.drawEllipse(QRectF(0, 0, m_stiftbreite, m_stiftbreite));
    return *m_punktbilder.insert(schluessel, punkt);
}

void Diagrammbild::setSchrift(const QString& name, int punkte, bool fett) {
    m_schrift = QFont(name);
    m_schrift.setPointSize(punkte);
    m_schrift.setBold(fett);
}

double Diagrammbild::textbreite(const QString& text) const {
    // Measured against the image, so the point size is turned into pixels at its resolution and
    // not the screen's.
    return QFontMetricsF(m_schrift, &m_bild).horizontalAdvance(text) * twipsJePixel;
}

double Diagrammbild::texthoehe(const QString&) const {
    return QFontMetricsF(m_schrift, &m_bild).height() * twipsJePixel;
}

void Diagrammbild::text(double x, double y, const QString& text) {
    QPainter& m = maler();
    m.setFont(m_schrift);
    m.setPen(m_farbe);
    m.drawText(QRectF(pixel(x, y), QSizeF(m_bild.size())),
               Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, text);
}

QSize Diagrammbild::sizeHint() const {
    return m_bild.size();
}

void Diagrammbild::paintEvent(QPaintEvent*) {
    QPainter fenster(this);
    fenster.setRenderHint(QPainter::SmoothPixmapTransform);
    fenster.drawImage(rect(), bild());
    // From here on one unit is a twip, so this must follow the drawing of the image, which is
    // placed in widget pixels.
    fenster.scale(double(width()) / groesse.width(), double(height()) / groesse.height());
    for (const Linie& linie : {m_line1, m_line2, m_line3}) {
        if (!linie.sichtbar) continue;
        // Width 0 is a cosmetic pen: one pixel at any scale, where width 1 would shrink with the
        // twips.
        fenster.setPen(QPen(linie.farbe, 0));
        fenster.drawLine(QPointF(linie.x1, linie.y1), QPointF(linie.x2, linie.y2));
    }
}

// cursorSetzen() moves only the other coordinates; until this has run, both ends of each line
// coincide and no cross appears.
void Diagrammbild::cursorlinienStrecken() {
    m_line1.x1 = 0;
    m_line1.x2 = groesse.width();
    m_line2.y1 = 0;
    m_line2.y2 = groesse.height();
    update();
}

void Diagrammbild::cursorSetzen(double x, double y, const QColor& farbe) {
    m_line1.y1 = m_line1.y2 = y;
    m_line2.x1 = m_line2.x2 = x;
    m_line2.farbe = farbe;
    update();
}

void Diagrammbild::markierungsanfangZeigen(std::optional<double> x) {
    m_line3.sichtbar = x.has_value();
    if (x) {
        m_line3.x1 = m_line3.x2 = *x;
        m_line3.y1 = 0;
        m_line3.y2 = groesse.height();
    }
    update();
}

// On a widget 500 pixels wide, x = 250 gives half of groesse.width(). The divisor is at least 1
// for a widget without extent. Nothing is clamped: a drag beyond the edge gives values below 0 or
// above groesse.
QPointF Diagrammbild::inTwips(const QPointF& pixel) const {
    return {pixel.x() * groesse.width() / std::max(width(), 1),
            pixel.y() * groesse.height() / std::max(height(), 1)};
}

void Diagrammbild::mousePressEvent(QMouseEvent* ereignis) {
    setFocus(Qt::MouseFocusReason);
    const QPointF p = inTwips(ereignis->position());
    emit mausGedrueckt(ereignis->button(), ereignis->modifiers(), p.x(), p.y());
}

void Diagrammbild::mouseMoveEvent(QMouseEvent* ereignis) {
    const QPointF p = inTwips(ereignis->position());
    emit mausBewegt(ereignis->buttons(), ereignis->modifiers(), p.x(), p.y());
}

void Diagrammbild::mouseReleaseEvent(QMouseEvent* ereignis) {
    const QPointF p = inTwips(ereignis->position());
    emit mausLosgelassen(ereignis->button(), ereignis->modifiers(), p.x(), p.y());
}

void Diagrammbild::keyPressEvent(QKeyEvent* ereignis) {
    emit tasteGedrueckt(ereignis->key(), ereignis->modifiers());
}

void Diagrammbild::keyReleaseEvent(QKeyEvent* ereignis) {
    emit tasteLosgelassen(ereignis->key(), ereignis->modifiers());
}

#include "moc_diagrammbild.cpp"
