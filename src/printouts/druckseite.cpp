/*
 * Turns positions in mm into twips and records texts and lines on the pages of a Seitenmodell,
 * without drawing anything itself. The constructor picks orientation, margins and printer and
 * opens the first page; neueSeite opens each page and puts the header on it. text and linie add
 * the left and top offsets, so callers count from the corner of the print area.
 */
#include "printouts/druckseite.h"

#include "widgets/drucker.h"

#include <QtMath>

namespace {
int twips(double mm) {
    return qRound(mm * twipsJeMm);
}
} // namespace

Druckseite::Druckseite(const QString& druckername, short ausrichtung, short linkerRand,
                       short rechterRandGesamt, const QString& kopf)
    : m_rand{linkerRand, 20, 20}, m_kopf(kopf),
      m_rechterRand(short(rechterRandGesamt - linkerRand)) {
    // Set before neueSeite, whose header row is measured from the page width.
    m_seiten.setQuer(ausrichtung == 1);
    // Every match is taken, so the last of several equal names wins.
    for (const QString& name : drucker::namen())
        if (name.trimmed() == druckername.trimmed()) m_drucker = name;
    neueSeite();
}

void Druckseite::text(double x, double y, const QString& inhalt, const QString&, double groesse,
                      short stil, quint32) {
    const double punkt = qAbs(groesse);
    // Done before any width is measured, because textbreite needs the weight.
    if (stil >= 0 && stil <= 7) m_fett = (stil & 1) != 0;
    const int oben = twips(y + m_rand.oben);
    // A point is 20 twips and the line gets a quarter more: 10 points give 250 twips.
    const int hoehe = qRound(punkt * 20 * 1.25);
    if (groesse >= 0) {
        const int breite = qCeil(Seitenfolge::textbreite(inhalt, punkt, m_fett));
        m_seiten.text(QRect(twips(x + m_rand.links), oben, breite + 1, hoehe), inhalt, punkt,
                      m_fett, Qt::AlignLeft | Qt::AlignTop);
        return;
    }
    // Only blanks are stripped here: a closing tab or carriage return takes 2 mm after the
    // text, so the visible text still ends at x and the item ends 2 mm further right.
    qsizetype letztes = inhalt.size() - 1;
    while (letztes >= 0 && inhalt.at(letztes) == u' ')
        --letztes;
    const int ende = twips(x + m_rand.links);
    if (letztes >= 0 && (inhalt.at(letztes) == u'\r' || inhalt.at(letztes) == u'\t')) {
        const int breite = qCeil(Seitenfolge::textbreite(inhalt.left(letztes), punkt, m_fett));
        // With x 62 and a left offset of 20, ende is 4649 and nachTab 4763; a text 400 twips wide
        // starts at 4249 in a box 514 wide, so its last figure still ends at x.
        const int nachTab = twips(x + 2 + m_rand.links);
        m_seiten.text(QRect(ende - breite, oben, nachTab - ende + breite, hoehe), inhalt, punkt,
                      m_fett, Qt::AlignLeft | Qt::AlignTop);
        return;
    }
    const int breite = qCeil(Seitenfolge::textbreite(inhalt, punkt, m_fett));
    m_seiten.text(QRect(ende - breite, oben, breite, hoehe), inhalt, punkt, m_fett,
                  Qt::AlignRight | Qt::AlignTop);
}

void Druckseite::linie(double x1, double y1, double x2, double y2, double breite, quint32 farbe) {
    // A number with the top bit set names a system colour: all of them print black.
    const QColor stift = farbe & 0x80000000 ? QColor(Qt::black)
                                            : QColor(int(farbe & 0xFF), int(farbe >> 8 & 0xFF),
                                                     int(farbe >> 16 & 0xFF));
    // A width of 0.1 mm becomes 6 twips, and one that rounds to 0 is still drawn 1 twip wide.
    m_seiten.strecke(QPoint(twips(x1 + m_rand.links), twips(y1 + m_rand.oben)),
                     QPoint(twips(x2 + m_rand.links), twips(y2 + m_rand.oben)),
                     qMax(1, twips(breite)), stift);
}

void Druckseite::neueSeite() {
    m_seiten.neueSeite();
    if (m_kopf.isEmpty()) return;
    // replace changes the string in place, so it works on a copy and m_kopf keeps its "%d" for the
    // next page.
    const QStringList teile =
        QString(m_kopf)
            .replace(QStringLiteral("%d"), QString::number(m_seiten.seitenzahl()))
            .split(u'|');
    const int links = twips(m_rand.links);
    const QRect zeile(links, twips(10), m_seiten.seitenbreite() - twips(m_rechterRand) - links,
                      qRound(12 * 20 * 1.25));
    const Qt::Alignment ausrichtungen[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    // The parts share one box and differ only in alignment; parts after the third are dropped.
    for (int i = 0; i < qMin(3, int(teile.size())); ++i)
        m_seiten.text(zeile, teile.at(i), 12, true, ausrichtungen[i] | Qt::AlignTop);
}
