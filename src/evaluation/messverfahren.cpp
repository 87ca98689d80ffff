#include "evaluation/messverfahren.h"

#include "frame/texte.h"

namespace {

// The list with the names of the method by hand, of the middle points (%1 for their count), of
// the light barriers, and of static and manual weighing.
QList<std::pair<short, QString>> liste(const QStringList& namen) {
    QList<std::pair<short, QString>> l{{0, namen[0]}};
    const int punkte[] = {4, 6, 8, 10, 12, 14, 16, 18, 20, 24, 28, 32, 36, 40, 48, 56, 64, 72, 80};
    short verfahren = 1;
    for (int n : punkte)
        l.append({verfahren++, namen[1].arg(n)});
    l.append({20, namen[2]});
    l.append({-1, namen[3]});
    l.append({-2, namen[4]});
    return l;
}

} // namespace

const QList<std::pair<short, QString>>& messverfahren() {
    static const QList<std::pair<short, QString>> deutsch =
        liste({QStringLiteral("manuell"), QStringLiteral("mittlere %1 Messwerte"),
               QStringLiteral("Erkennung mit Lichtschranken"), QStringLiteral("statische Wiegung"),
               QStringLiteral("manuelle Wiegung")});
    return deutsch;
}

QList<std::pair<short, QString>> messverfahrenInDerSprache() {
    const QString form = QStringLiteral("haupt");
    const QString control = QStringLiteral("messverfahren");
    return liste({textladen(form, control, QStringLiteral("0")),
                  textladen(form, control, QStringLiteral("mittel")),
                  textladen(form, control, QStringLiteral("20")),
                  textladen(form, control, QStringLiteral("-1")),
                  textladen(form, control, QStringLiteral("-2"))});
}
