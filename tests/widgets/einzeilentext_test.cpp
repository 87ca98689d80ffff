#include "widgets/einzeilentext.h"

#include <QApplication>
#include <QImage>
#include <QListWidget>
#include <QPixmap>
#include <QProxyStyle>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

struct Nameneintrag {
    QString text;
    bool gewaehlt = false;
    Qt::Alignment ausrichtung = {};
    bool mitSymbol = false;
};

struct Zeichenfall {
    const char* name;
    QList<Nameneintrag> eintraege;
    int breite = 160;
    bool fokus = false;      // the list holds the focus: its current entry has the focus frame
    bool aktiv = true;       // in the active window
    bool gesperrt = false;   // disabled
    bool ganzeZeile = false; // the highlight over the whole item
    Qt::LayoutDirection richtung = Qt::LeftToRight;
};

QListWidget* namensliste(QWidget* fenster, const Zeichenfall& f, bool eigene) {
    auto* l = new QListWidget(fenster);
    l->setGeometry(eigene ? f.breite + 10 : 0, 0, f.breite, 200);
    l->setSelectionMode(QAbstractItemView::ExtendedSelection);
    l->setUniformItemSizes(true);
    l->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    l->setLayoutDirection(f.richtung);
    l->setEnabled(!f.gesperrt);
    if (eigene) l->setItemDelegate(new Einzeilentext(l));
    for (const Nameneintrag& e : f.eintraege) {
        auto* eintrag = new QListWidgetItem(e.text, l);
        if (e.ausrichtung) eintrag->setTextAlignment(e.ausrichtung);
        if (e.mitSymbol) {
            QPixmap symbol(8, 8);
            symbol.fill(Qt::darkGreen);
            eintrag->setIcon(symbol);
        }
        eintrag->setSelected(e.gewaehlt);
    }
    l->setCurrentRow(0, QItemSelectionModel::NoUpdate);
    return l;
}

// The style's hint whether a selection highlights the whole item, switchable per case.
class Hervorhebung : public QProxyStyle {
public:
    explicit Hervorhebung(bool ganz) : m_ganz(ganz) {}
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* rueckgabe) const override {
        if (hint == SH_ItemView_ShowDecorationSelected) return m_ganz;
        return QProxyStyle::styleHint(hint, option, widget, rueckgabe);
    }

private:
    bool m_ganz;
};

template <size_t n>
QList<std::pair<Zeichenfall, bool>> faelleInBeidenSchriften(const Zeichenfall (&faelle)[n]) {
    QList<std::pair<Zeichenfall, bool>> beide;
    for (bool ohneFormung : {false, true})
        for (const Zeichenfall& f : faelle)
            beide.append({f, ohneFormung});
    return beide;
}

QImage listenbild(QWidget* w) {
    return w->grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

} // namespace

// The lists of names are drawn without the style's item drawing, each text laid out once: what
// they show must be what the style shows, pixel for pixel, for every way an entry is shown.
TEST(EinzeilentextTest, ZeichnetJedenEintragWieDerStil) {
    const QString lang = QStringLiteral("Lohnunternehmen Großbauer-Müller und Söhne, Oberwölbling");
    const Zeichenfall faelle[] = {
        {"plain", {{QStringLiteral("Weizen")}, {QStringLiteral("Gerste")}}},
        {"selected", {{QStringLiteral("Weizen"), true}, {QStringLiteral("Gerste")}}},
        {"all selected, inactive window",
         {{QStringLiteral("Weizen"), true}, {QStringLiteral("Mais"), true}},
         160,
         false,
         false},
        {"too wide, cut", {{lang}, {lang, true}}, 120},
        {"narrower than its margins",
         {{QStringLiteral("Raps")}, {QStringLiteral("Hafer"), true}},
         8},
        {"focus frame on the current entry",
         {{QStringLiteral("Kunde 1"), true}, {QStringLiteral("Kunde 2")}},
         160,
         true},
        {"focus frame on an entry not selected",
         {{QStringLiteral("Kunde 1")}, {QStringLiteral("Kunde 2"), true}},
         160,
         true},
        {"right and centred",
         {{QStringLiteral("12.345"), true, Qt::AlignRight | Qt::AlignVCenter},
          {QStringLiteral("Mitte"), false, Qt::AlignHCenter | Qt::AlignBottom}}},
        {"disabled",
         {{QStringLiteral("Weizen"), true}, {QStringLiteral("Gerste")}},
         160,
         false,
         true,
         true},
        {"right to left",
         {{QStringLiteral("Weizen"), true}, {lang}},
         120,
         false,
         true,
         false,
         false,
         Qt::RightToLeft},
        {"whole item highlighted",
         {{QStringLiteral("Weizen"), true}, {lang, true}},
         120,
         true,
         true,
         false,
         true},
        // Accents over capitals and descenders reach the item's edges, and the item below or
        // above keeps no trace of them.
        {"tall and deep glyphs in rows next to each other",
         {{QStringLiteral("Ǻ ÄÖÜ Ångström É")},
          {QStringLiteral("Çjgpqy ƒ Ţ ņ")},
          {QStringLiteral("Ŕ ǅ ẞ ḯ")},
          {QStringLiteral("gjy Çedille"), true},
          {QStringLiteral("ÅÉÎ")}}},
        {"pairs a shaping font kerns, letters of the Latin scripts and a sign beyond them",
         {{QStringLiteral("AVATAR Tempo Wäldchen"), true},
          {QStringLiteral("Łódź Žďár ǅ ſ ŉ")},
          {QStringLiteral("Preis 12,50 €")},
          {QStringLiteral("Weizen  ")}}},
        {"with an icon or empty: the style's own",
         {{QStringLiteral("Traktor"), true, {}, true}, {QString(), true}}},
    };
    // Each case also in a font that needs no shaping, whose Latin texts are drawn from the
    // font's own glyphs and advances without a layout.
    for (const auto& [f, ohneFormung] : faelleInBeidenSchriften(faelle)) {
        SCOPED_TRACE(f.name);
        SCOPED_TRACE(ohneFormung ? "without shaping" : "shaped");
        Hervorhebung stil(f.ganzeZeile);
        QWidget fenster;
        fenster.setStyle(&stil);
        if (ohneFormung) {
            QFont schrift;
            schrift.setStyleStrategy(QFont::PreferNoShaping);
            fenster.setFont(schrift);
        }
        fenster.resize(2 * f.breite + 20, 200);
        QListWidget* vorlage = namensliste(&fenster, f, false);
        QListWidget* eigene = namensliste(&fenster, f, true);
        for (QListWidget* l : {vorlage, eigene})
            l->setStyle(&stil);
        fenster.show();
        QApplication::setActiveWindow(f.aktiv ? &fenster : nullptr);
        // The focus frame shows on the list holding the focus: each is drawn while it holds it,
        // or while the window holds it.
        fenster.setFocusPolicy(Qt::StrongFocus);
        (f.fokus ? static_cast<QWidget*>(vorlage) : &fenster)->setFocus();
        const QImage erwartet = listenbild(vorlage);
        (f.fokus ? static_cast<QWidget*>(eigene) : &fenster)->setFocus();
        const QImage gezeigt = listenbild(eigene);
        EXPECT_FALSE(erwartet.isNull());
        EXPECT_TRUE(gezeigt == erwartet);
    }
}

// A grid's cells too: whole rows selected, the current cell framed, figures right-aligned, a
// colour, a background and a bold font of their own, a text cut in a narrow column, and cells
// with a check box or an icon, which the style draws.
TEST(EinzeilentextTest, ZeichnetZellenEinesGittersWieDerStil) {
    const auto tabelle = [](QWidget* fenster, bool eigene) {
        auto* t = new QTableWidget(4, 4, fenster);
        t->setGeometry(0, eigene ? 170 : 0, 400, 160);
        t->setSelectionBehavior(QAbstractItemView::SelectRows);
        t->setColumnWidth(2, 40);
        if (eigene) t->setItemDelegate(new Einzeilentext(t));
        for (int z = 0; z < 4; ++z) {
            auto* zahl = new QTableWidgetItem(QStringLiteral("%1.250").arg(z * 7));
            zahl->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            t->setItem(z, 0, zahl);
            auto* name = new QTableWidgetItem(QStringLiteral("Müller %1").arg(z));
            if (z == 1) name->setForeground(Qt::red);
            if (z == 2) name->setBackground(Qt::yellow);
            if (z == 3) {
                QFont fett = name->font();
                fett.setBold(true);
                name->setFont(fett);
            }
            t->setItem(z, 1, name);
            t->setItem(z, 2, new QTableWidgetItem(QStringLiteral("Körnermais trocken")));
            auto* kasten = new QTableWidgetItem(z % 2 ? QStringLiteral("Ok") : QString());
            kasten->setCheckState(z % 2 ? Qt::Checked : Qt::Unchecked);
            t->setItem(z, 3, kasten);
        }
        t->setCurrentCell(1, 1);
        return t;
    };
    QWidget fenster;
    fenster.resize(400, 340);
    QTableWidget* vorlage = tabelle(&fenster, false);
    QTableWidget* eigene = tabelle(&fenster, true);
    fenster.show();
    QApplication::setActiveWindow(&fenster);
    for (bool fokus : {true, false}) {
        SCOPED_TRACE(fokus ? "with the focus" : "without it");
        fenster.setFocusPolicy(Qt::StrongFocus);
        (fokus ? static_cast<QWidget*>(vorlage) : &fenster)->setFocus();
        const QImage erwartet = listenbild(vorlage);
        (fokus ? static_cast<QWidget*>(eigene) : &fenster)->setFocus();
        EXPECT_TRUE(listenbild(eigene) == erwartet);
    }
}
