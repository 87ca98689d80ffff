#include "evaluation/messverfahren.h"

const QList<std::pair<short, QString>>& messverfahren() {
    static const QList<std::pair<short, QString>> liste = [] {
        QList<std::pair<short, QString>> l{{0, QStringLiteral("manuell")}};
        const int punkte[] = {4,  6,  8,  10, 12, 14, 16, 18, 20, 24,
                              28, 32, 36, 40, 48, 56, 64, 72, 80};
        short verfahren = 1;
        for (int n : punkte)
            l.append({verfahren++, QStringLiteral("mittlere %1 Messwerte").arg(n)});
        l.append({20, QStringLiteral("Erkennung mit Lichtschranken")});
        l.append({-1, QStringLiteral("statische Wiegung")});
        l.append({-2, QStringLiteral("manuelle Wiegung")});
        return l;
    }();
    return liste;
}
