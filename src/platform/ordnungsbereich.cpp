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

// A stretch of the order: the first columns at the row's values (or a Null), and on the next
// column (`spalte`, -1 for the rows of the same values) the bounds of a range; a stretch on it
// without either bound holds its values that are not Null.
struct Grenze {
    const char* vergleich = nullptr;
    QVariant wert;
};
struct Stueck {
    QStringList gleich;
    QVariantList werte;
    int spalte = -1;
    Grenze unten;
    Grenze oben;
};

Stueck gleichBis(const QStringList& ordnung, const QVariantList& werte, int gleich) {
    Stueck stueck;
    for (int j = 0; j < gleich; ++j) {
        if (werte.at(j).isNull()) {
            stueck.gleich << ordnung.at(j) + QStringLiteral(" IS NULL");
        } else {
            stueck.gleich << ordnung.at(j) + QStringLiteral(" = ?");
            stueck.werte << werte.at(j);
        }
    }
    return stueck;
}

// The stretch's condition and the values it binds.
std::pair<QString, QVariantList> bedingung(const QStringList& ordnung, const Stueck& stueck) {
    QStringList teile = stueck.gleich;
    QVariantList werte = stueck.werte;
    if (stueck.spalte >= 0) {
        const QString& spalte = ordnung.at(stueck.spalte);
        for (const Grenze* grenze : {&stueck.unten, &stueck.oben}) {
            if (!grenze->vergleich) continue;
            teile << bereich(spalte, grenze->vergleich);
            werte << grenze->wert;
        }
        if (!stueck.unten.vergleich && !stueck.oben.vergleich)
            teile << spalte + QStringLiteral(" IS NOT NULL");
    }
    return {teile.join(QLatin1String(" AND ")), werte};
}

// The stretches before the values, the nearest first: at each column from the last, within the
// leading columns' values, the smaller values and then the Nulls, which come first in the order.
QList<Stueck> stueckeVor(const QStringList& ordnung, const QVariantList& werte) {
    QList<Stueck> stuecke;
    for (int i = int(ordnung.size()) - 1; i >= 0; --i) {
        if (werte.at(i).isNull()) continue;
        Stueck kleiner = gleichBis(ordnung, werte, i);
        Stueck leer = kleiner;
        kleiner.spalte = i;
        kleiner.oben = {"<", werte.at(i)};
        leer.gleich << ordnung.at(i) + QStringLiteral(" IS NULL");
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
        groesser.spalte = i;
        if (!werte.at(i).isNull()) groesser.unten = {">", werte.at(i)};
        stuecke << groesser;
    }
    return stuecke;
}

QList<Stueck> stuecke(const QStringList& ordnung, const QVariantList& werte, Seite seite) {
    return seite == Seite::vor ? stueckeVor(ordnung, werte) : stueckeAb(ordnung, werte);
}

Anweisung zaehlung(const QString& abfrage, const QStringList& ordnung, const Stueck& stueck) {
    const auto [wo, werte] = bedingung(ordnung, stueck);
    return {QStringLiteral("SELECT count(*) FROM (%1) WHERE %2").arg(abfrage, wo), werte};
}

Anweisung anweisung(const QString& spalten, const QString& abfrage, const QStringList& ordnung,
                    const Stueck& stueck, const QString& folge) {
    const auto [wo, werte] = bedingung(ordnung, stueck);
    return {
        QStringLiteral("SELECT %1 FROM (%2) WHERE %3 ORDER BY %4").arg(spalten, abfrage, wo, folge),
        werte};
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
        anweisungen << anweisung(spalten, abfrage, ordnung, stueck, folge);
    return anweisungen;
}

QList<Anweisung> vor(const QString& abfrage, const QStringList& ordnung, const QVariantList& werte,
                     const QString& spalten) {
    QList<Anweisung> anweisungen;
    for (const Stueck& stueck : stueckeVor(ordnung, werte))
        anweisungen << anweisung(spalten, abfrage, ordnung, stueck, absteigend(ordnung));
    return anweisungen;
}

Anweisung zaehlen(const QString& abfrage, const QStringList& ordnung, const QVariantList& werte,
                  Seite seite) {
    QStringList summe;
    QVariantList gebunden;
    for (const Stueck& stueck : stuecke(ordnung, werte, seite)) {
        const Anweisung teil = zaehlung(abfrage, ordnung, stueck);
        summe << u'(' + teil.sql + u')';
        gebunden << teil.werte;
    }
    if (summe.isEmpty()) summe << QStringLiteral("0");
    return {QStringLiteral("SELECT ") + summe.join(QLatin1String(" + ")), gebunden};
}

Anweisung zaehlenGleicheBis(const QString& abfrage, const QStringList& ordnung,
                            const QVariantList& werte, const QString& schluessel, qint64 bis) {
    Stueck gleich = gleichBis(ordnung, werte, int(ordnung.size()));
    gleich.gleich << schluessel + QStringLiteral(" <= ?");
    gleich.werte << bis;
    return zaehlung(abfrage, ordnung, gleich);
}

Anweisung stueckwahl(const QStringList& ordnung, const QVariantList& werte) {
    QStringList ausdruecke;
    QVariantList gebunden;
    for (const Seite seite : {Seite::vor, Seite::ab}) {
        const QList<Stueck> liste = stuecke(ordnung, werte, seite);
        QVariantList stueckwerte;
        QVariantList wertwerte;
        // Each CASE binds its own values. A first arm that never holds, as a CASE needs one.
        QString stueckfall = QStringLiteral("CASE WHEN 0 THEN NULL");
        QString wertfall = stueckfall;
        for (int i = 0; i < liste.size(); ++i) {
            const auto [wo, w] = bedingung(ordnung, liste.at(i));
            stueckfall += QStringLiteral(" WHEN %1 THEN %2").arg(wo).arg(i);
            stueckwerte << w;
            if (liste.at(i).spalte < 0) continue;
            wertfall += QStringLiteral(" WHEN %1 THEN %2").arg(wo, ordnung.at(liste.at(i).spalte));
            wertwerte << w;
        }
        ausdruecke << stueckfall + QStringLiteral(" END") << wertfall + QStringLiteral(" END");
        gebunden << stueckwerte << wertwerte;
    }
    return {ausdruecke.join(QLatin1String(", ")), gebunden};
}

QList<Anweisung> zaehlenGeteilt(const QString& abfrage, const QStringList& ordnung,
                                const QVariantList& werte, Seite seite, const QList<Zaun>& zaeune) {
    QList<Anweisung> teile;
    const QList<Stueck> liste = stuecke(ordnung, werte, seite);
    for (int i = 0; i < liste.size(); ++i) {
        const Stueck& stueck = liste.at(i);
        // From the stretch's lower bound up to the first fence, from each fence up to the next,
        // from the last up to the stretch's upper bound: the stretch whole, each row once.
        Grenze unten = stueck.unten;
        for (const Zaun& zaun : zaeune) {
            if (zaun.stueck != i || stueck.spalte < 0) continue;
            Stueck teil = stueck;
            teil.unten = unten;
            teil.oben = {"<", zaun.wert};
            teile << zaehlung(abfrage, ordnung, teil);
            unten = {">=", zaun.wert};
        }
        Stueck rest = stueck;
        rest.unten = unten;
        teile << zaehlung(abfrage, ordnung, rest);
    }
    return teile;
}

} // namespace ordnungsbereich
