/*
 * Builds the notes for weighings that are not Ok: a line for a single weighing and a hint for
 * totals. Columns are looked up through wiegungsspalte, so the same code serves rows with
 * qualified and with plain column names.
 */
#include "records/nichtok.h"

#include "frame/texte.h"
#include "platform/datensatzgruppe.h"
#include "platform/fehler.h"

// The qualified name goes first, as a joined query can hold another table's column of the same
// name. Negative when neither is found.
int wiegungsspalte(const Datensatzgruppe& zeilen, const QString& name) {
    const int spalte = zeilen.spaltenindex(QStringLiteral("Wiegungen.") + name);
    return spalte >= 0 ? spalte : zeilen.spaltenindex(name);
}

bool sindWiegungen(const Datensatzgruppe& zeilen) {
    for (const char* spalte : {"Ok", "nummer", "Anmerkung"})
        if (wiegungsspalte(zeilen, QString::fromLatin1(spalte)) < 0) return false;
    return true;
}

namespace {
QVariant spalte(const Datensatzgruppe& wiegung, const char* name) {
    const int index = wiegungsspalte(wiegung, QString::fromLatin1(name));
    return index >= 0 ? wiegung.field(index) : wiegung.field(QString::fromLatin1(name));
}
} // namespace

QString nichtOkVermerk(const Datensatzgruppe& wiegung) {
    const QVariant ok = spalte(wiegung, "Ok");
    // A null Ok counts as not Ok; only the value 1 gives an empty note.
    if (!ok.isNull() && ok.toInt() == 1) return {};
    // The text once read: a list's page asks for it at each of its rows that is not Ok.
    QString text;
    try {
        text = textGemerkt(QStringLiteral("haupt"), QStringLiteral("nichtOk"), QStringLiteral("1"));
    } catch (const Fehler& fehler) {
        // The error is only logged; text stays empty and the built-in wording below takes over.
        schrittfehlerProtokollieren(fehler, std::source_location::current());
    }
    if (text.isEmpty()) text = QStringLiteral("Wiegung %1 nicht Ok, keine gültige Wiegung");
    QString vermerk = text.arg(spalte(wiegung, "nummer").toString().trimmed());
    // Line breaks and tabs of the remark stay on the paper's one line.
    const QString anmerkung = spalte(wiegung, "Anmerkung").toString().simplified();
    // Appended after arg(), so a "%1" typed in the remark stays as it is.
    if (!anmerkung.isEmpty()) vermerk += QStringLiteral(": ") + anmerkung;
    return vermerk;
}

QString nichtOkSummenhinweis() {
    return textladen(QStringLiteral("haupt"), QStringLiteral("nichtOk"), QStringLiteral("2"),
                     QStringLiteral("* %1 Wiegung(en) nicht Ok, in den Summen enthalten"));
}
