#include "platform/seitenmodell.h"

#include <QPainter>
#include <QPdfWriter>

void Seitenmodell::hinzufuegen(const Seitenelement& element) {
    if (m_seiten.isEmpty()) neueSeite();
    m_seiten.last().append(element);
}

void Seitenmodell::text(const QRect& rechteck, const QString& inhalt, double punkt, bool fett,
                        Qt::Alignment ausrichtung) {
    hinzufuegen({rechteck, inhalt, punkt, fett, ausrichtung});
}

void Seitenmodell::linie(int x1, int x2, int y, int strich) {
    hinzufuegen({QRect(x1, y, x2 - x1, 0), {}, 0, false, {}, strich});
}

void Seitenmodell::strecke(const QPoint& von, const QPoint& bis, int strich, const QColor& farbe) {
    hinzufuegen(
        {QRect(von, QSize(bis.x() - von.x(), bis.y() - von.y())), {}, 0, false, {}, strich, farbe});
}

void Seitenmodell::zeichnen(QPainter& maler, int index) const {
    maler.save();
    maler.setPen(QPen(Qt::black, 10));
    for (const Seitenelement& e : m_seiten.at(index)) {
        if (e.text.isEmpty()) {
            if (e.punkt == 0) {
                maler.setPen(QPen(e.farbe, e.strich));
                const QRect& r = e.rechteck;
                maler.drawLine(r.topLeft(), QPoint(r.x() + r.width(), r.y() + r.height()));
            }
            continue;
        }
        maler.setPen(e.farbe);
        QFont schrift(QStringLiteral("Liberation Sans"));
        schrift.setPixelSize(qRound(e.punkt * 20)); // a point is 20 twips
        schrift.setBold(e.fett);
        maler.setFont(schrift);
        maler.drawText(e.rechteck, int(e.ausrichtung) | Qt::TextSingleLine, e.text);
    }
    maler.restore();
}

QImage Seitenmodell::bild(int index, double dpi) const {
    const double faktor = dpi / 1440.0;
    QImage bild(qRound(seitenbreite() * faktor), qRound(seitenhoehe() * faktor),
                QImage::Format_RGB32);
    bild.fill(Qt::white);
    QPainter maler(&bild);
    maler.setRenderHint(QPainter::Antialiasing);
    maler.setRenderHint(QPainter::TextAntialiasing);
    maler.scale(faktor, faktor);
    zeichnen(maler, index);
    return bild;
}

bool Seitenmodell::ausgeben(QPagedPaintDevice& geraet,
                            const std::function<bool(int seite)>& fortschritt) const {
    geraet.setPageSize(QPageSize(QPageSize::A4));
    geraet.setPageOrientation(m_quer ? QPageLayout::Landscape : QPageLayout::Portrait);
    geraet.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter maler;
    if (!maler.begin(&geraet)) return false;
    const double faktor = geraet.logicalDpiX() / 1440.0;
    for (int i = 0; i < qMax(1, seitenzahl()); ++i) {
        if (fortschritt && !fortschritt(i + 1)) break;
        if (i > 0) geraet.newPage();
        maler.resetTransform();
        maler.scale(faktor, faktor);
        if (i < seitenzahl()) zeichnen(maler, i);
    }
    return maler.end();
}

bool Seitenmodell::alsPdf(const QString& datei, const QString& titel,
                          const std::function<bool(int seite)>& fortschritt) const {
    QPdfWriter schreiber(datei);
    schreiber.setTitle(titel);
    schreiber.setResolution(1440);
    return ausgeben(schreiber, fortschritt);
}
