#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QRawFont>
#include <QStyledItemDelegate>
#include <QTextLayout>
#include <memory>

// Draws the entries of an item view that are one line of text the way the style's own item
// drawing does (the same background, highlight, pen, cut with "…" where the text is too wide,
// and focus frame), but lays each text out once per text, width and font instead of at every
// paint: the style lays out each text five times per paint, which for lists of hundreds of
// names was most of the window's own work in showing them. A Latin text in a font that asks for
// no shaping is not laid out at all: its glyphs and advances come from the font, as a layout
// would place them, without the layout's analysis of the text. Entries with an icon, a check box,
// an empty text or one that a wrapping view breaks into lines are drawn by the style.
class Einzeilentext : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

private:
    struct Schluessel {
        QString text;
        QFont schrift;
        QSize groesse;
        int ausrichtung;
        int richtung;
        int kuerzung;
        bool ganzeZeile; // the highlight over the whole item, not the text's width alone
        bool operator==(const Schluessel&) const = default;
    };
    friend size_t qHash(const Schluessel& s, size_t seed);

    // A text as shown in an item of the key's size.
    struct Satz {
        QSize textfeld; // the rectangle of the text and its highlight, with the margins
        std::shared_ptr<QTextLayout> gezeigt; // the text or its cut form, laid out, or
        QGlyphRun glyphen; // its glyphs on the baseline, where the font's own advances place them
        qreal oben = 0;    // its top below the rectangle's top
        bool passt = true; // the whole text fits the rectangle
        // The ink of every glyph lies inside the rectangle: the text is then drawn without a
        // clip of its own.
        bool innen = false;
    };
    const Satz& satz(const Schluessel& schluessel, int rand) const;
    // A text that needs no shaping as its glyphs in a line from x = 0, or an empty run.
    // Its size as a layout's line gives it.
    QGlyphRun glyphenOhneSatz(const QString& text, const QFont& schrift, QSizeF& groesse) const;
    // Whether the ink of a line of `text` from `links` to `rechts` on `grundlinie` lies inside
    // `feld`, in the line's coordinates.
    bool tinteIn(const QString& text, const QFont& schrift, qreal links, qreal rechts,
                 qreal grundlinie, const QRectF& feld) const;

    // A character's ink around its origin on the baseline, and its advance.
    struct Tinte {
        QRectF rahmen;
        qreal vorschub = 0;
    };

    mutable QHash<Schluessel, Satz> m_saetze;
    mutable QHash<QFont, QHash<char16_t, Tinte>> m_tinte;
    mutable QHash<QFont, QRawFont> m_rohschriften;
};
