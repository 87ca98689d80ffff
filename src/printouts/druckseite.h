#pragma once

#include "platform/seitenmodell.h"

#include <QString>

// Colour numbers of the built-in printouts: a number with the top bit set names a system colour.
namespace druckfarbe {
constexpr quint32 fenstertext = 0x80000008;
constexpr quint32 hellgrau = 0xC0C0C0;
} // namespace druckfarbe

inline constexpr double twipsJeMm = 56.7;

// The page offsets in mm: left and top are added to every position, the bottom one is the
// list's page-break distance.
struct Druckrand {
    short links = 23;
    short oben = 20;
    short unten = 20;
};

// The page view of one built-in printout, without a window: texts and lines placed in mm from
// the page offsets, recorded as twips on the pages of a Seitenmodell that the preview, the
// printers and the PDF writer draw.
class Druckseite {
public:
    // A4 pages, orientation 0 portrait or 1 landscape, with the given left offset (top and
    // bottom 20 mm) and right margin (the total less the left offset). The header is printed
    // above the top offset of every page: "left|centre|right", "%d" the page number; empty for
    // none.
    Druckseite(const QString& druckername, short ausrichtung, short linkerRand,
               short rechterRandGesamt, const QString& kopf);

    // Size < 0 draws the text right-aligned so that it ends at x (2 mm further when it ends in a
    // tab or carriage return). Style 0 to 7 sets bold from bit 1; other styles keep it.
    void text(double x, double y, const QString& text, const QString& schrift, double groesse,
              short stil, quint32 farbe);
    void linie(double x1, double y1, double x2, double y2, double breite, quint32 farbe);
    // Begins the next page with its header.
    void neueSeite();
    // The page height in twips.
    int seitenhoehe() const { return m_seiten.seitenhoehe(); }

    const Druckrand& rand() const { return m_rand; }
    // The installed printer whose trimmed name equals the trimmed setting; empty: the default.
    const QString& drucker() const { return m_drucker; }
    const Seitenmodell& seiten() const { return m_seiten; }

private:
    Seitenmodell m_seiten;
    Druckrand m_rand;
    QString m_drucker;
    QString m_kopf;
    short m_rechterRand = 12;
    bool m_fett = false;
};
