#include "evaluation/diagrammgeometrie.h"
#include "evaluation/diagrammmarkierung.h"
#include "platform/currency.h"
#include "platform/werte.h"
#include "support/achsdaten.h"

class Diagrammmarkierung : public Achsdaten {
protected:
    int achseMitPunkten(const QVector<Testpunkt>& punkte) {
        const int wiegung = wiegungAnlegen(17);
        const int achse = achseAnlegen(wiegung, 1, 0);
        punkteAnlegen(achse, punkte);
        wiegungZeigen(wiegung);
        return achse;
    }
    static Testpunkt punkt(double messwert, short status = 0) {
        Testpunkt p;
        p.messwert = messwert;
        p.status = status;
        return p;
    }
    static constexpr double L = diagrammflaeche.randlinks;
    static constexpr double R = diagrammflaeche.randrechts;
    static constexpr double W = diagrammflaeche.breite;
};

// From the middle of the plot to its right end only the second point lies inside: it is drawn
// 30 twips left of W - R.
TEST_F(Diagrammmarkierung, NurDiePunkteImBereich) {
    const int achse = achseMitPunkten({punkt(1000, 1), punkt(3000, 0)});
    diagrammmarkierungberechnen(achse, L + (W - L - R) / 2, W - R, false);
    EXPECT_EQ(statusListe(achse), (QVector<short>{0, 1}));
    EXPECT_EQ(CCur(achsfeld(achse, "Gewicht")), Currency::ausGanzzahl(3000));
}

TEST_F(Diagrammmarkierung, RaenderZaehlenMitUndStrgFuegtHinzu) {
    const int achse = achseMitPunkten({punkt(1000), punkt(1000), punkt(1000), punkt(1000, 1)});
    const Diagrammgeometrie g =
        Diagrammgeometrie::berechnen(W, diagrammflaeche.hoehe, L, R, false, 4, 0);
    // exactly on the positions of points 1 and 2
    diagrammmarkierungberechnen(achse, g.x(1), g.x(2), false);
    EXPECT_EQ(statusListe(achse), (QVector<short>{0, 1, 1, 0}));
    diagrammmarkierungberechnen(achse, g.x(0) - 1, g.x(0) + 1, true);
    EXPECT_EQ(statusListe(achse), (QVector<short>{1, 1, 1, 0}));
    // a range between two positions, without adding, leaves no point used
    diagrammmarkierungberechnen(achse, g.x(0) + 1, g.x(1) - 1, false);
    EXPECT_EQ(statusListe(achse), (QVector<short>{0, 0, 0, 0}));
}

TEST_F(Diagrammmarkierung, EinPunktBleibtUnberuehrt) {
    const int achse = achseMitPunkten({punkt(1000, 0)});
    diagrammmarkierungberechnen(achse, 0, W, false);
    EXPECT_EQ(statusListe(achse), (QVector<short>{0}));
}
