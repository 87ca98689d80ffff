#include "platform/seitenfolge.h"

#include <QPainter>
#include <QPdfWriter>

void Seitenfolge::zeichnen(QPainter& maler, int index) const {
    maler.save();
    maler.setPen(QPen(Qt::black, 10));
    for (const Seitenelement& e : seite(index)) {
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

QImage Seitenfolge::bild(int index, double dpi) const {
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

bool Seitenfolge::ausgeben(QPagedPaintDevice& geraet,
                           const std::function<bool(int seite)>& fortschritt) const {
    geraet.setPageSize(QPageSize(QPageSize::A4));
    geraet.setPageOrientation(quer() ? QPageLayout::Landscape : QPageLayout::Portrait);
    geraet.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter maler;
    if (!maler.begin(&geraet)) return false;
    const double faktor = geraet.logicalDpiX() / 1440.0;
    const int anzahl = seitenzahl();
    for (int i = 0; i < qMax(1, anzahl); ++i) {
        if (fortschritt && !fortschritt(i + 1)) break;
        if (i > 0) geraet.newPage();
        maler.resetTransform();
        maler.scale(faktor, faktor);
        if (i < anzahl) zeichnen(maler, i);
    }
    return maler.end();
}

bool Seitenfolge::alsPdf(const QString& datei, const QString& titel,
                         const std::function<bool(int seite)>& fortschritt) const {
    QPdfWriter schreiber(datei);
    schreiber.setTitle(titel);
    schreiber.setResolution(1440);
    return ausgeben(schreiber, fortschritt);
}
