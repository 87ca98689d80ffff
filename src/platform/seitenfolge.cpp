#include "platform/seitenfolge.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QPdfWriter>

namespace {
// Narrower than this a figure is no longer read safely.
constexpr double engsteZahl = 0.5;
// Words are narrowed only a little before they are cut.
constexpr double engstesWort = 0.7;
} // namespace

QFont Seitenfolge::schrift(double punkt, bool fett) {
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(qRound(punkt * 20)); // a point is 20 twips
    f.setBold(fett);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

double Seitenfolge::textbreite(const QString& text, double punkt, bool fett) {
    // Long lists measure many texts in few fonts: each font's metrics are made once, and the
    // names and dates that come again on each page are measured once (so many, then anew).
    struct Mass {
        QFontMetricsF metrik;
        QHash<QString, double> breiten;
    };
    static QHash<std::pair<double, bool>, Mass> masse;
    auto it = masse.find({punkt, fett});
    if (it == masse.end())
        it = masse.insert({punkt, fett}, {QFontMetricsF(schrift(punkt, fett)), {}});
    if (const auto gemessen = it->breiten.constFind(text); gemessen != it->breiten.cend())
        return *gemessen;
    if (it->breiten.size() >= 4096) it->breiten.clear();
    return *it->breiten.insert(text, it->metrik.horizontalAdvance(text));
}

QString Seitenfolge::gekuerzt(const QString& text, double punkt, bool fett, double breite) {
    if (textbreite(text, punkt, fett) <= breite) return text;
    const auto mitPunkten = [&](qsizetype laenge) {
        return text.left(laenge).trimmed() + QChar(0x2026);
    };
    // The widths grow with the length: the longest that fits is searched by halves.
    qsizetype passt = 0;
    qsizetype zuLang = text.size();
    while (zuLang - passt > 1) {
        const qsizetype mitte = (passt + zuLang) / 2;
        (textbreite(mitPunkten(mitte), punkt, fett) <= breite ? passt : zuLang) = mitte;
    }
    return passt > 0 ? mitPunkten(passt) : QString(QChar(0x2026));
}

void Seitenfolge::einpassen(Seitenelement& e, Einpassen art) {
    e.dehnung = 1;
    if (art == Einpassen::nein || e.text.isEmpty()) return;
    const double breite = textbreite(e.text, e.punkt, e.fett);
    if (breite <= e.rechteck.width()) return;
    const double noetig = e.rechteck.width() / breite;
    if (art == Einpassen::woerter) {
        // Narrowed no further than it reads well; what still does not fit is shortened with
        // "…", so that a cut word is seen to be cut.
        e.dehnung = qMax(noetig, engstesWort);
        if (noetig < engstesWort)
            e.text = gekuerzt(e.text, e.punkt, e.fett, e.rechteck.width() / engstesWort);
    } else if (noetig >= engsteZahl) {
        e.dehnung = noetig;
    } else {
        const double raute = textbreite(QStringLiteral("#"), e.punkt, e.fett);
        e.text = QString(qMax(1, int(e.rechteck.width() / raute)), u'#');
    }
}

bool Seitenfolge::ganzSichtbar(const Seitenelement& e) {
    // Blanks, tabs and carriage returns at the ends take room but show nothing.
    const QString sichtbar = e.text.trimmed();
    return sichtbar.isEmpty() ||
           textbreite(sichtbar, e.punkt, e.fett) * e.dehnung <= e.rechteck.width() + 1;
}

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
        maler.setFont(schrift(e.punkt, e.fett));
        if (e.dehnung == 1) {
            maler.drawText(e.rechteck, int(e.ausrichtung) | Qt::TextSingleLine, e.text);
            continue;
        }
        // Narrowed: drawn into a box as much wider as the painter is narrower.
        maler.save();
        maler.translate(e.rechteck.x(), 0);
        maler.scale(e.dehnung, 1);
        const QRectF breiter(0, e.rechteck.y(), e.rechteck.width() / e.dehnung,
                             e.rechteck.height());
        maler.drawText(breiter, int(e.ausrichtung) | Qt::TextSingleLine, e.text);
        maler.restore();
    }
    maler.restore();
}

QSize Seitenfolge::bildgroesse(double dpi) const {
    const double faktor = dpi / 1440.0;
    return {qRound(seitenbreite() * faktor), qRound(seitenhoehe() * faktor)};
}

void Seitenfolge::malen(QPainter& maler, int index, double dpi) const {
    const double faktor = dpi / 1440.0;
    maler.save();
    maler.fillRect(QRect(QPoint(0, 0), bildgroesse(dpi)), Qt::white);
    maler.setRenderHint(QPainter::Antialiasing);
    maler.setRenderHint(QPainter::TextAntialiasing);
    maler.scale(faktor, faktor);
    zeichnen(maler, index);
    maler.restore();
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
