#include "platform/ordnungsbereich.h"

namespace ordnungsbereich {

namespace {

// A range on a column that the query's own condition bounds as well (a date range under the date
// order) gives SQLite two bounds of one side, and without a hint it begins the index at the one
// it meets first, the query's: a count or a cursor from the newest weighing on walked every
// entry of a million from the range's start. The row's value lies within the query's bounds, so
// the range's own bound is the nearer: the hint that it holds few rows makes the engine begin
// there.
QString bereich(const QString& spalte, const char* vergleich) {
    return QStringLiteral("likelihood(%1 %2 ?, 0.001)").arg(spalte, QLatin1String(vergleich));
}

// A stretch of the order: the first `gleich` columns at the row's values, and a condition on the
// next column (none for the rows of the same values).
struct Stueck {
    QStringList bedingung;
    QVariantList werte;
};

Stueck gleichBis(const QStringList& ordnung, const QVariantList& werte, int gleich) {
    Stueck stueck;
    for (int j = 0; j < gleich; ++j) {
        if (werte.at(j).isNull()) {
            stueck.bedingung << ordnung.at(j) + QStringLiteral(" IS NULL");
        } else {
            stueck.bedingung << ordnung.at(j) + QStringLiteral(" = ?");
            stueck.werte << werte.at(j);
        }
    }
    return stueck;
}

// The stretches before the values, the nearest first: at each column from the last, within the
// leading columns' values, the smaller values and then the Nulls, which come first in the order.
QList<Stueck> stueckeVor(const QStringList& ordnung, const QVariantList& werte) {
    QList<Stueck> stuecke;
    for (int i = int(ordnung.size()) - 1; i >= 0; --i) {
        if (werte.at(i).isNull()) continue;
        Stueck kleiner = gleichBis(ordnung, werte, i);
        Stueck leer = kleiner;
        kleiner.bedingung << bereich(ordnung.at(i), "<");
        kleiner.werte << werte.at(i);
        leer.bedingung << ordnung.at(i) + QStringLiteral(" IS NULL");
        stuecke << kleiner << leer;
    }
    return stuecke;
}

// The stretches from the values on: those of the same values, then at each column from the last,
// within the leading columns' values, the greater values (after a Null: every value).
QList<Stueck> stueckeAb(const QStringList& ordnung, const QVariantList& werte) {
    QList<Stueck> stuecke{gleichBis(ordnung, werte, int(ordnung.size()))};
    for (int i = int(ordnung.size()) - 1; i >= 0; --i) {
        Stueck groesser = gleichBis(ordnung, werte, i);
        if (werte.at(i).isNull()) {
            groesser.bedingung << ordnung.at(i) + QStringLiteral(" IS NOT NULL");
        } else {
            groesser.bedingung << bereich(ordnung.at(i), ">");
            groesser.werte << werte.at(i);
        }
        stuecke << groesser;
    }
    return stuecke;
}

// The rows of the stretches counted, each on the order's index.
Anweisung zaehlen(const QString& abfrage, const QList<Stueck>& stuecke) {
    QStringList summe;
    QVariantList gebunden;
    for (const Stueck& stueck : stuecke) {
        summe << QStringLiteral("(SELECT count(*) FROM (%1) WHERE %2)")
                     .arg(abfrage, stueck.bedingung.join(QLatin1String(" AND ")));
        gebunden << stueck.werte;
    }
    if (summe.isEmpty()) summe << QStringLiteral("0");
    return {QStringLiteral("SELECT ") + summe.join(QLatin1String(" + ")), gebunden};
}

Anweisung anweisung(const QString& spalten, const QString& abfrage, const Stueck& stueck,
                    const QString& folge) {
    return {QStringLiteral("SELECT %1 FROM (%2) WHERE %3 ORDER BY %4")
                .arg(spalten, abfrage, stueck.bedingung.join(QLatin1String(" AND ")), folge),
            stueck.werte};
}

QString absteigend(const QStringList& ordnung) {
    QStringList folge;
    for (const QString& spalte : ordnung)
        folge << spalte + QStringLiteral(" DESC");
    return folge.join(QLatin1String(", "));
}

} // namespace

QList<Anweisung> ab(const QString& abfrage, const QStringList& ordnung, const QVariantList& werte,
                    const QString& spalten) {
    const QString folge = ordnung.join(QLatin1String(", "));
    QList<Anweisung> anweisungen;
    for (const Stueck& stueck : stueckeAb(ordnung, werte))
        anweisungen << anweisung(spalten, abfrage, stueck, folge);
    return anweisungen;
}

QList<Anweisung> vor(const QString& abfrage, const QStringList& ordnung, const QVariantList& werte,
                     const QString& spalten) {
    QList<Anweisung> anweisungen;
    for (const Stueck& stueck : stueckeVor(ordnung, werte))
        anweisungen << anweisung(spalten, abfrage, stueck, absteigend(ordnung));
    return anweisungen;
}

Anweisung zaehlenVor(const QString& abfrage, const QStringList& ordnung,
                     const QVariantList& werte) {
    return zaehlen(abfrage, stueckeVor(ordnung, werte));
}

Anweisung zaehlenAb(const QString& abfrage, const QStringList& ordnung, const QVariantList& werte) {
    return zaehlen(abfrage, stueckeAb(ordnung, werte));
}

Anweisung bedingungVor(const QStringList& ordnung, const QVariantList& werte) {
    QStringList oder;
    QVariantList gebunden;
    for (const Stueck& stueck : stueckeVor(ordnung, werte)) {
        oder << u'(' + stueck.bedingung.join(QLatin1String(" AND ")) + u')';
        gebunden << stueck.werte;
    }
    if (oder.isEmpty()) return {QStringLiteral("0"), {}};
    return {u'(' + oder.join(QLatin1String(" OR ")) + u')', gebunden};
}

} // namespace ordnungsbereich
