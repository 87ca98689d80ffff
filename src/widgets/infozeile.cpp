/*
 * Fits one message into a label and paints it itself. Setting a text, resizing and a font change
 * all end in einpassen, which chooses the wording and font that paintEvent later draws. QLabel
 * keeps the full text, so each fit starts again from the whole message.
 */
#include "widgets/infozeile.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QStyle>

namespace {
// Below three quarters of its size the line's font is no longer read at a glance.
constexpr double kleinsterAnteil = 0.75;
constexpr double groessenschritt = 0.25;
} // namespace

Infozeile::Infozeile(QWidget* parent) : QLabel(parent) {
    // The width hint follows the full text; if the layout heeded it, a long message would push the
    // window wider instead of being fitted.
    setSizePolicy(QSizePolicy::Ignored, sizePolicy().verticalPolicy());
}

void Infozeile::setText(const QString& text) {
    m_neuer.clear();
    QLabel::setText(text);
    einpassen();
}

void Infozeile::setText(const QString& neuer, const QString& aelterer) {
    m_neuer = neuer;
    QLabel::setText(neuer + QStringLiteral(" –") + aelterer);
    einpassen();
}

void Infozeile::resizeEvent(QResizeEvent* ereignis) {
    QLabel::resizeEvent(ereignis);
    einpassen();
}

void Infozeile::changeEvent(QEvent* ereignis) {
    QLabel::changeEvent(ereignis);
    // einpassen keeps its smaller font in m_schrift and leaves font() alone, so it neither sets
    // off this event again nor shrinks an already shrunk size.
    if (ereignis->type() == QEvent::FontChange) einpassen();
}

void Infozeile::einpassen() {
    const QString ganz = text();
    const double breite = contentsRect().width() - 2 * margin() - 1;
    // The font in which a text fits, down to the smallest one.
    const auto schriftFuer = [&](const QString& zeile) {
        QFont schrift = font();
        const double groesse = schrift.pointSizeF();
        if (groesse > 0) {
            // From 10 pt this tries 10, 9.75 and so on to 7.5; the tiny tolerance keeps rounding
            // from losing the last step. If none fits, the smallest stays set, so callers measure
            // again.
            for (double p = groesse; p >= groesse * kleinsterAnteil - 1e-9; p -= groessenschritt) {
                schrift.setPointSizeF(p);
                if (QFontMetricsF(schrift).horizontalAdvance(zeile) <= breite) break;
            }
        }
        return schrift;
    };
    QString zeile = ganz;
    QFont schrift = schriftFuer(zeile);
    if (!m_neuer.isEmpty() && QFontMetricsF(schrift).horizontalAdvance(zeile) > breite) {
        zeile = m_neuer;
        schrift = schriftFuer(zeile);
    }
    const QFontMetricsF masse(schrift);
    m_schrift = schrift;
    m_gezeigt = masse.horizontalAdvance(zeile) <= breite
                    ? zeile
                    : masse.elidedText(zeile, Qt::ElideMiddle, std::max(0.0, breite));
    setToolTip(m_gezeigt == ganz && schrift == font() ? QString() : ganz);
    update();
}

void Infozeile::paintEvent(QPaintEvent*) {
    QPainter maler(this);
    drawFrame(&maler);
    maler.setFont(m_schrift);
    maler.setPen(palette().color(foregroundRole()));
    const QRect flaeche = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    maler.drawText(flaeche, int(alignment()) | Qt::TextSingleLine, m_gezeigt);
}

#include "moc_infozeile.cpp"
