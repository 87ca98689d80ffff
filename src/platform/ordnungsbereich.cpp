#include "platform/ordnungsbereich.h"

namespace ordnungsbereich {

namespace {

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
        kleiner.bedingung << ordnung.at(i) + QStringLiteral(" < ?");
        kleiner.werte << werte.at(i);
        leer.bedingung << ordnung.at(i) + QStringLiteral(" IS NULL");
        stuecke << kleiner << leer;
    }
    return stuecke;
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
    QList<Anweisung> anweisungen{
        anweisung(spalten, abfrage, gleichBis(ordnung, werte, int(ordnung.size())), folge)};
    for (int i = int(ordnung.size()) - 1; i >= 0; --i) {
        Stueck groesser = gleichBis(ordnung, werte, i);
        if (werte.at(i).isNull()) {
            groesser.bedingung << ordnung.at(i) + QStringLiteral(" IS NOT NULL");
        } else {
            groesser.bedingung << ordnung.at(i) + QStringLiteral(" > ?");
            groesser.werte << werte.at(i);
        }
        anweisungen << anweisung(spalten, abfrage, groesser, folge);
    }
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
    QStringList summe;
    QVariantList gebunden;
    for (const Stueck& stueck : stueckeVor(ordnung, werte)) {
        summe << QStringLiteral("(SELECT count(*) FROM (%1) WHERE %2)")
                     .arg(abfrage, stueck.bedingung.join(QLatin1String(" AND ")));
        gebunden << stueck.werte;
    }
    if (summe.isEmpty()) summe << QStringLiteral("0");
    return {QStringLiteral("SELECT ") + summe.join(QLatin1String(" + ")), gebunden};
}

} // namespace ordnungsbereich
