#include "widgets/infozeile.h"

#include <QFontMetricsF>
#include <QTest>
#include <QtMath>
#include <gtest/gtest.h>

namespace {

struct Fall {
    const char* name;
    QString text;
    bool ganz;       // shown whole, in the line's font or a smaller one
    bool kleiner;    // in a smaller font
    bool mitTooltip; // the tooltip holds the whole text
};

} // namespace

// A text that fits is shown as it is; one a little too long is drawn smaller and whole; a long
// path is shortened in its middle and keeps its start and its file name. The tooltip holds the
// whole text whenever the line shows it otherwise.
TEST(InfozeileTest, ZeigtDenTextGanzKleinerOderInDerMitteGekuerzt) {
    Infozeile zeile;
    zeile.resize(300, 20);
    zeile.show();
    const QFontMetricsF masse(zeile.font());
    QString knapp = QStringLiteral(" Verbindung zur Waage");
    while (masse.horizontalAdvance(knapp) < 300 * 1.1)
        knapp += QStringLiteral(" x");
    const QString pfad =
        QStringLiteral(" Kein Drucker erreichbar, als PDF gespeichert: /home/landwirt/.local/"
                       "share/Quolva-Dazuzorevazor/Exporte/Protokolle/2026/Protokoll_00007.pdf");
    const Fall faelle[] = {{"fits", QStringLiteral(" Bereit zur Wiegung"), true, false, false},
                           {"a little long", knapp, true, true, true},
                           {"path", pfad, false, true, true}};
    for (const Fall& f : faelle) {
        zeile.setText(f.text);
        EXPECT_EQ(zeile.text(), f.text) << f.name;
        EXPECT_EQ(zeile.gezeigterText() == f.text, f.ganz) << f.name;
        EXPECT_EQ(zeile.gezeigteSchrift().pointSizeF() < zeile.font().pointSizeF(), f.kleiner)
            << f.name;
        EXPECT_EQ(zeile.toolTip(), f.mitTooltip ? f.text : QString()) << f.name;
        EXPECT_LE(QFontMetricsF(zeile.gezeigteSchrift()).horizontalAdvance(zeile.gezeigterText()),
                  zeile.contentsRect().width())
            << f.name;
    }
    EXPECT_TRUE(zeile.gezeigterText().startsWith(QStringLiteral(" Kein Drucker")));
    EXPECT_TRUE(zeile.gezeigterText().endsWith(QStringLiteral("Protokoll_00007.pdf")));

    // A wider line shows the path whole again.
    zeile.resize(2000, 20);
    EXPECT_EQ(zeile.gezeigterText(), pfad);
    EXPECT_EQ(zeile.toolTip(), QString());
}

// Two notices share the line while both fit whole; else the newer is shown whole and alone,
// neither is cut in its middle, and the tooltip holds both.
TEST(InfozeileTest, ZweiHinweiseGanzOderDerNeuereAllein) {
    Infozeile zeile;
    const QString neuer = QStringLiteral(" Das Programm \"lpr\" konnte nicht gestartet werden.");
    const QString aelterer =
        QStringLiteral(" Wiegeschein als PDF gespeichert: /home/landwirt/.local/share/Waage/"
                       "Exporte/Wiegescheine/2026/Wiegeschein_00007.pdf");
    const QString beide = neuer + QStringLiteral(" –") + aelterer;
    zeile.resize(qCeil(QFontMetricsF(zeile.font()).horizontalAdvance(neuer)) + 20, 20);
    zeile.show();
    zeile.setText(neuer, aelterer);
    EXPECT_EQ(zeile.text(), beide);
    EXPECT_EQ(zeile.gezeigterText(), neuer);
    EXPECT_EQ(zeile.toolTip(), beide);

    zeile.resize(4000, 20);
    EXPECT_EQ(zeile.gezeigterText(), beide);
    EXPECT_EQ(zeile.toolTip(), QString());

    // One notice alone is again the line's whole text.
    zeile.setText(aelterer);
    EXPECT_EQ(zeile.gezeigterText(), aelterer);
}

// Taken away, the line draws nothing: not the message it drew last.
TEST(InfozeileTest, GeleertZeigtSieNichtsMehr) {
    Infozeile zeile;
    zeile.resize(300, 20);
    zeile.setText(QStringLiteral("Der Datensatz 7 wurde an anderer Stelle gelöscht."));
    zeile.clear();
    EXPECT_TRUE(zeile.text().isEmpty());
    EXPECT_TRUE(zeile.gezeigterText().isEmpty());
}
