/*
 * Turns a template into its text and back, with laden and speichern adding the file access.
 * Reading is more lenient than writing: unknown keys and lines without "=" are skipped, but the
 * format line must come first, and sort and column lines belong to the table line before them.
 * Values are written as they stand, so they must hold no line break, and a column's texts no tab.
 */
#include "platform/berichtvorlage.h"

#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>

namespace {
// Reading compares the whole line, so changing it makes templates already saved unreadable.
const QString formatzeile = QStringLiteral("[Kelon-Bericht 1]");
const QChar trenner = u'\t';
} // namespace

QString Berichtvorlage::text() const {
    QStringList zeilen{formatzeile, QStringLiteral("Drucker=") + drucker,
                       QStringLiteral("Sort=") + sortierung, QStringLiteral("Titel=") + titel};
    for (const QString& kopf : kopfzeilen)
        zeilen << QStringLiteral("Kopf=") + kopf;
    for (const Berichttabelle& tabelle : tabellen) {
        zeilen << QStringLiteral("Tabelle=") + tabelle.name
               << QStringLiteral("Tabellensortierung=") + tabelle.sortierung;
        for (const Berichtspalte& s : tabelle.spalten) {
            zeilen << QStringLiteral("Spalte=") +
                          QStringList{s.kopf, s.feld, QString::number(s.breite), s.format,
                                      s.summe ? QStringLiteral("1") : QStringLiteral("0")}
                              .join(trenner);
        }
    }
    return zeilen.join(u'\n') + u'\n';
}

bool Berichtvorlage::ausText(const QString& text, Berichtvorlage& vorlage) {
    QStringList zeilen = text.split(QRegularExpression(QStringLiteral("\r?\n")));
    if (zeilen.isEmpty() || zeilen.first().trimmed() != formatzeile) return false;
    // Filled apart and assigned at the end, so vorlage keeps its content when the format line is
    // wrong; laden relies on this, as it passes *this.
    Berichtvorlage neu;
    for (const QString& zeile : zeilen.mid(1)) {
        // Only the first "=" separates: "Titel=a=b" gives the title "a=b".
        const qsizetype gleich = zeile.indexOf(u'=');
        if (gleich < 0) continue;
        const QString schluessel = zeile.left(gleich);
        const QString wert = zeile.mid(gleich + 1);
        if (schluessel == QLatin1String("Drucker")) {
            neu.drucker = wert;
        } else if (schluessel == QLatin1String("Sort")) {
            neu.sortierung = wert;
        } else if (schluessel == QLatin1String("Titel")) {
            neu.titel = wert;
        } else if (schluessel == QLatin1String("Kopf")) {
            neu.kopfzeilen << wert;
        } else if (schluessel == QLatin1String("Tabelle")) {
            // Opens a new table; the sort and column lines that follow go to the last one.
            neu.tabellen.append({wert, {}, {}});
        } else if (schluessel == QLatin1String("Tabellensortierung") && !neu.tabellen.isEmpty()) {
            neu.tabellen.last().sortierung = wert;
        } else if (schluessel == QLatin1String("Spalte") && !neu.tabellen.isEmpty()) {
            // value(i) gives an empty text for a part that is not there, so a short line still
            // makes a column.
            const QStringList teile = wert.split(trenner);
            Berichtspalte spalte;
            spalte.kopf = teile.value(0);
            spalte.feld = teile.value(1);
            // A width that is missing, no number or not above 0 becomes 1440: "900" stays 900,
            // "abc" and "-5" do not.
            spalte.breite = teile.value(2).toInt() > 0 ? teile.value(2).toInt() : 1440;
            spalte.format = teile.value(3);
            spalte.summe = teile.value(4) == QLatin1String("1");
            neu.tabellen.last().spalten << spalte;
        }
    }
    vorlage = neu;
    return true;
}

bool Berichtvorlage::laden(const QString& datei) {
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly)) return false;
    return ausText(QString::fromUtf8(f.readAll()), *this);
}

bool Berichtvorlage::speichern(const QString& datei) const {
    QSaveFile f(datei);
    if (!f.open(QIODevice::WriteOnly)) return false;
    f.write(text().toUtf8());
    // commit also fails when an earlier write did, so the result of write needs no check of its
    // own.
    return f.commit();
}

QStringList Berichtvorlage::verwendeteNamen() const {
    QStringList namen;
    // Finds "Menge:#,##0" in "{Menge:#,##0}", of which section keeps "Menge". Repeated names stay
    // in the list, and {Seite} is listed like the others.
    static const QRegularExpression platzhalter(QStringLiteral(R"(\{([^{}]+)\})"));
    for (const QString& kopf : kopfzeilen) {
        for (auto it = platzhalter.globalMatch(kopf); it.hasNext();)
            namen << it.next().captured(1).section(u':', 0, 0);
    }
    for (const Berichttabelle& tabelle : tabellen) {
        for (const Berichtspalte& spalte : tabelle.spalten)
            namen << spalte.feld;
    }
    return namen;
}
