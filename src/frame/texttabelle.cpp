/*
 * Builds a new database with the single table Texte from the tab-separated source. The rows are
 * first gathered in memory, then the header line supplies the column names for the table and its
 * index, and the rows go in last under one transaction. Position, not name, decides how a column
 * is treated: the first three form the key, the rest hold texts.
 */
#include "frame/texttabelle.h"

#include "platform/datenbank.h"
#include "platform/fehler.h"
#include "platform/schemaobjekte.h"

#include <QFile>
#include <QStringList>
#include <QVariantList>

namespace {
QVariant zelle(const QString& text) {
    if (text.isEmpty()) return {};
    if (text == QStringLiteral("\"\"")) return QStringLiteral("");
    return QString(text).replace(QStringLiteral("\\n"), QStringLiteral("\n"));
}
} // namespace

void texttabelleErzeugen(const QString& quelle, const QString& ziel) {
    QFile eingabe(quelle);
    if (!eingabe.open(QIODevice::ReadOnly | QIODevice::Text))
        throw Fehler(fehlernummer::dateiNichtGefunden, quelle);
    // Comes after the open, so a source that cannot be opened leaves the existing target in place.
    QFile::remove(ziel);
    db::neueDatei(ziel);

    QStringList spalten;
    QList<QVariantList> zeilen;
    while (!eingabe.atEnd()) {
        // Only the line end is cut: trimming would also drop leading tabs and shift the cells to
        // the wrong columns.
        const QString zeile = QString::fromUtf8(eingabe.readLine()).remove(u'\n').remove(u'\r');
        if (zeile.trimmed().isEmpty() || zeile.startsWith(u'#')) continue;
        const QStringList zellen = zeile.split(u'\t');
        if (spalten.isEmpty()) {
            spalten = zellen;
            continue;
        }
        // Cells are taken by header position: a short row yields Null for its absent texts, and
        // cells beyond the header are dropped. Key cells bypass zelle, so a "\n" in them stays as
        // typed.
        QVariantList werte;
        for (int i = 0; i < spalten.size(); ++i)
            werte << (i < 3 ? QVariant(zellen.value(i)) : zelle(zellen.value(i)));
        zeilen << werte;
    }
    // Three key columns plus nine languages; a source without a header line has 0 and ends here
    // too.
    if (spalten.size() != 12)
        throw Fehler(fehlernummer::typenUnvertraeglich,
                     QStringLiteral("%1: 12 Spalten erwartet").arg(quelle));

    QList<Felddefinition> felder;
    for (int i = 0; i < spalten.size(); ++i)
        felder << Felddefinition{spalten[i], i < 3 ? Feldtyp::Text : Feldtyp::Memo, i < 3 ? 50 : 0,
                                 false, true};
    Schema schema(ziel);
    schema.tabelleAnlegen(QStringLiteral("Texte"), felder);
    schema.indexAnlegen(QStringLiteral("Texte"),
                        {QStringLiteral("Schluessel"), spalten.mid(0, 3), false, false});

    QStringList platzhalter;
    for (int i = 0; i < spalten.size(); ++i)
        platzhalter << QStringLiteral("?");
    // No column names are given, so the values must stand in the order in which the table's fields
    // were created.
    const QString einfuegen =
        QStringLiteral("INSERT INTO Texte VALUES (%1)").arg(platzhalter.join(u','));
    db::Transaktion transaktion(ziel);
    for (const QVariantList& werte : zeilen)
        db::ausfuehren(ziel, einfuegen, werte);
    transaktion.commit();
    db::schliessen(ziel);
}
