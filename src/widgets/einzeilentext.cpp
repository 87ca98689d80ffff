#include "widgets/einzeilentext.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <QTextOption>
#include <QtMath>

namespace {

// Enough for the lists of a window at several widths; beyond it the layouts start anew.
constexpr qsizetype hoechstensSaetze = 4096;

bool selbstZeichenbar(const QStyleOptionViewItem& o) {
    return (o.features & QStyleOptionViewItem::HasDisplay) &&
           !(o.features &
             (QStyleOptionViewItem::HasDecoration | QStyleOptionViewItem::HasCheckIndicator)) &&
           !(o.state & QStyle::State_Editing) && !o.text.isEmpty() && !o.text.contains(u'\n') &&
           !o.text.contains(QChar::LineSeparator) &&
           (o.decorationPosition == QStyleOptionViewItem::Left ||
            o.decorationPosition == QStyleOptionViewItem::Right);
}

QTextOption textoption(Qt::LayoutDirection richtung, Qt::Alignment ausrichtung) {
    QTextOption option;
    option.setWrapMode(QTextOption::ManualWrap);
    option.setTextDirection(richtung);
    option.setAlignment(QStyle::visualAlignment(richtung, ausrichtung));
    return option;
}

// One line at the given width: its natural width and height.
QSizeF auslegen(QTextLayout& layout, qreal breite) {
    // The shaped glyphs kept with the lines: else the layout drops them at its end and shapes
    // the text anew at every paint.
    layout.setCacheEnabled(true);
    layout.beginLayout();
    QTextLine zeile = layout.createLine();
    zeile.setLineWidth(breite);
    zeile.setPosition(QPointF(0, 0));
    layout.endLayout();
    return {zeile.naturalTextWidth(), zeile.height()};
}

} // namespace

size_t qHash(const Einzeilentext::Schluessel& s, size_t seed) {
    return qHashMulti(seed, s.text, s.schrift, s.groesse.width(), s.groesse.height(), s.ausrichtung,
                      s.richtung, s.kuerzung, s.ganzeZeile);
}

const Einzeilentext::Satz& Einzeilentext::satz(const Schluessel& s, int rand) const {
    const auto gefunden = m_saetze.constFind(s);
    if (gefunden != m_saetze.cend()) return *gefunden;
    if (m_saetze.size() >= hoechstensSaetze) {
        m_saetze.clear();
        m_tinte.clear();
        m_rohschriften.clear();
    }
    const auto richtung = Qt::LayoutDirection(s.richtung);
    const auto ausrichtung = Qt::Alignment(s.ausrichtung);
    const QTextOption option = textoption(richtung, ausrichtung);
    // The visual alignment carries AlignAbsolute beside AlignLeft.
    const bool linksbuendig =
        (option.alignment() &
         (Qt::AlignLeft | Qt::AlignRight | Qt::AlignHCenter | Qt::AlignJustify)) == Qt::AlignLeft &&
        richtung == Qt::LeftToRight;
    Satz satz;
    const int imGanzen = s.groesse.width() - 2 * rand;
    // The text's natural size, which is also the size of the rectangle the style highlights
    // behind it: from its glyphs where it needs no layout, else laid out once in the whole item.
    QSizeF natuerlich;
    std::shared_ptr<QTextLayout> layout;
    if (linksbuendig) satz.glyphen = glyphenOhneSatz(s.text, s.schrift, natuerlich);
    if (satz.glyphen.glyphIndexes().isEmpty()) {
        layout = std::make_shared<QTextLayout>(s.text, s.schrift);
        layout->setTextOption(option);
        natuerlich = auslegen(*layout, imGanzen);
    }
    satz.textfeld = s.ganzeZeile
                        ? s.groesse
                        : QSize(qCeil(natuerlich.width()) + 2 * rand, qCeil(natuerlich.height()))
                              .boundedTo(s.groesse);
    const int breite = satz.textfeld.width() - 2 * rand;
    satz.oben = QStyle::alignedRect(Qt::LayoutDirectionAuto, ausrichtung,
                                    QSize(breite, qRound(natuerlich.height())),
                                    QRect(0, 0, breite, satz.textfeld.height()))
                    .top();
    // The text cut where it is too wide for the rectangle less its margins. A text that fits
    // keeps the layout when its place in the line does not depend on the line's width.
    const bool passt = natuerlich.width() <= breite;
    satz.passt = passt;
    if (!passt || (breite != imGanzen && !linksbuendig)) {
        satz.glyphen = {};
        layout = std::make_shared<QTextLayout>(
            passt
                ? s.text
                : QFontMetrics(s.schrift).elidedText(s.text, Qt::TextElideMode(s.kuerzung), breite),
            s.schrift);
        layout->setTextOption(option);
        auslegen(*layout, breite);
    }
    const QRectF feld(-rand, -satz.oben, satz.textfeld.width(), satz.textfeld.height());
    if (layout) {
        const QTextLine zeile = layout->lineAt(0);
        const QRectF linie = zeile.naturalTextRect();
        satz.innen = tinteIn(layout->text(), s.schrift, linie.left(), linie.right(),
                             zeile.y() + zeile.ascent(), feld);
    } else {
        satz.innen = tinteIn(s.text, s.schrift, 0, natuerlich.width(),
                             satz.glyphen.positions().constFirst().y(), feld);
    }
    satz.gezeigt = std::move(layout);
    return *m_saetze.insert(s, std::move(satz));
}

QGlyphRun Einzeilentext::glyphenOhneSatz(const QString& text, const QFont& schrift,
                                         QSizeF& groesse) const {
    // Shaping, spacing, lines through the text and glyphs of other fonts are the layout's.
    if (!(schrift.styleStrategy() & QFont::PreferNoShaping) || schrift.letterSpacing() != 0 ||
        schrift.wordSpacing() != 0 || schrift.capitalization() != QFont::MixedCase ||
        schrift.underline() || schrift.overline() || schrift.strikeOut())
        return {};
    // Characters of the Latin scripts that a layout places one after the other by their
    // advances: no controls, no soft hyphen or no-break space, and no space at the end, which a
    // layout's width leaves out.
    if (text.isEmpty() || text.back() == u' ') return {};
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x20 || (u > 0x7e && u < 0xa1) || u == 0xad || u > 0x24f) return {};
    }
    auto roh = m_rohschriften.constFind(schrift);
    if (roh == m_rohschriften.cend())
        roh = m_rohschriften.insert(schrift, QRawFont::fromFont(schrift));
    if (!roh->isValid()) return {};
    const QList<quint32> glyphen = roh->glyphIndexesForString(text);
    if (glyphen.size() != text.size() || glyphen.contains(0u)) return {};
    const QList<QPointF> vorschuebe = roh->advancesForGlyphIndexes(glyphen);
    QList<QPointF> orte;
    orte.reserve(glyphen.size());
    qreal x = 0;
    for (const QPointF& vorschub : vorschuebe) {
        orte.append({x, roh->ascent()});
        x += vorschub.x();
    }
    // A layout's line is as high as the font's ascent and descent, rounded up.
    groesse = QSizeF(x, qCeil(roh->ascent() + roh->descent()));
    QGlyphRun lauf;
    lauf.setRawFont(*roh);
    lauf.setGlyphIndexes(glyphen);
    lauf.setPositions(orte);
    return lauf;
}

bool Einzeilentext::tinteIn(const QString& text, const QFont& schrift, qreal links, qreal rechts,
                            qreal grundlinie, const QRectF& feld) const {
    QHash<char16_t, Tinte>& zeichen = m_tinte[schrift];
    const QFontMetricsF masse(schrift);
    // The extremes of the characters' ink around their origins: each origin lies on the line's
    // baseline between the line's ends. A character that combines with another or is one half of
    // a pair is placed by the shaping: such a text keeps its clip.
    qreal vor = 0, nach = 0, oben = 0, unten = 0;
    for (const QChar c : text) {
        if (c.isSurrogate() || c.isMark()) return false;
        auto t = zeichen.constFind(c.unicode());
        if (t == zeichen.cend())
            t = zeichen.insert(c.unicode(), {masse.boundingRect(c), masse.horizontalAdvance(c)});
        vor = qMin(vor, t->rahmen.left());
        nach = qMax(nach, t->rahmen.right() - t->vorschub);
        oben = qMin(oben, t->rahmen.top());
        unten = qMax(unten, t->rahmen.bottom());
    }
    // The glyphs stand on the baseline rounded to a pixel; the line's origin is on one.
    const qreal y = qRound(grundlinie);
    return links + vor >= feld.left() && rechts + nach <= feld.right() && y + oben >= feld.top() &&
           y + unten <= feld.bottom();
}

void Einzeilentext::paint(QPainter* painter, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const {
    QStyleOptionViewItem o = option;
    initStyleOption(&o, index);
    if (!selbstZeichenbar(o)) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    const QWidget* widget = o.widget;
    const QStyle* style = widget ? widget->style() : QApplication::style();
    const int rand = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    const Satz& s = satz({o.text, o.font, o.rect.size(), int(o.displayAlignment), int(o.direction),
                          int(o.textElideMode), o.showDecorationSelected},
                         rand);
    // A text that a wrapping view would break into lines is the style's to draw.
    if ((o.features & QStyleOptionViewItem::WrapText) && !s.passt) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    const bool gewaehlt = o.state & QStyle::State_Selected;
    // Where the style puts the text, and its highlight: the whole item, or the text's own width.
    const QRect textfeld = QStyle::alignedRect(o.direction, o.displayAlignment, s.textfeld, o.rect);

    painter->save();
    // A clip of its own costs a pass over every line of the window's backing store when the
    // first glyph is drawn, which for a list of short names was a good part of its painting.
    if (!s.innen) painter->setClipRect(o.rect);
    QPalette::ColorGroup hintergrund =
        (widget ? widget->isEnabled() : bool(o.state & QStyle::State_Enabled)) ? QPalette::Normal
                                                                               : QPalette::Disabled;
    if (hintergrund == QPalette::Normal && !(o.state & QStyle::State_Active))
        hintergrund = QPalette::Inactive;
    if (o.backgroundBrush.style() != Qt::NoBrush) {
        const QPointF ursprung = painter->brushOrigin();
        painter->setBrushOrigin(o.rect.topLeft());
        painter->fillRect(o.rect, o.backgroundBrush);
        painter->setBrushOrigin(ursprung);
    }
    if (gewaehlt) painter->fillRect(textfeld, o.palette.brush(hintergrund, QPalette::Highlight));

    QPalette::ColorGroup schrift =
        (o.state & QStyle::State_Enabled) ? QPalette::Normal : QPalette::Disabled;
    if (schrift == QPalette::Normal && !(o.state & QStyle::State_Active))
        schrift = QPalette::Inactive;
    painter->setPen(
        o.palette.color(schrift, gewaehlt ? QPalette::HighlightedText : QPalette::Text));
    const QRect text = textfeld.adjusted(rand, 0, -rand, 0);
    if (s.gezeigt)
        s.gezeigt->draw(painter, QPointF(text.x(), text.y() + s.oben));
    else
        painter->drawGlyphRun(QPointF(text.x(), text.y() + s.oben), s.glyphen);

    if (o.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect rahmen;
        rahmen.QStyleOption::operator=(o);
        rahmen.rect = textfeld;
        rahmen.state |= QStyle::State_KeyboardFocusChange | QStyle::State_Item;
        rahmen.backgroundColor = o.palette.color(
            (o.state & QStyle::State_Enabled) ? QPalette::Normal : QPalette::Disabled,
            gewaehlt ? QPalette::Highlight : QPalette::Window);
        style->drawPrimitive(QStyle::PE_FrameFocusRect, &rahmen, painter, widget);
    }
    painter->restore();
}
