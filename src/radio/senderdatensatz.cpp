/*
 * Moves a transmitter's extra columns between a database row and a plain value object, and reads
 * the text of the key field. Loading tolerates empty columns, while writing can be limited to the
 * columns that differ from an earlier state. The column names are held in index order, so loading,
 * defaults and writing run over the same loops.
 */
#include "radio/senderdatensatz.h"

#include "platform/datensatzgruppe.h"
#include "platform/fehler.h"
#include "platform/werte.h"
#include "platform/zahleingabe.h"

#include <QStringList>
#include <QVariant>
#include <functional>

namespace {

// Reads a column; an empty one leaves the value as it was.
void lesen(const Datensatzgruppe& zeile, const QString& spalte,
           const std::function<void(const QVariant&)>& uebernehmen) {
    try {
        const QVariant wert = zeile.field(spalte);
        // Null is turned into an error here, so that uebernehmen is not called with it and one
        // handler covers empty columns.
        if (wert.isNull()) throw Fehler(fehlernummer::nullUnzulaessig);
        uebernehmen(wert);
    } catch (const Fehler& fehler) {
        if (fehler.art() != Fehlerart::leerwert) throw;
    }
}

} // namespace

// The order must follow the Vorgabe enum, since the same index addresses the presets. An index
// outside 0 to 6 is not allowed.
const QString& Senderdaten::vorgabespalte(int vorgabe) {
    static const QStringList spalten{QStringLiteral("Artikel"),   QStringLiteral("Adresse"),
                                     QStringLiteral("Schlag"),    QStringLiteral("Zuordnung"),
                                     QStringLiteral("Fahrzeug1"), QStringLiteral("Fahrzeug2"),
                                     QStringLiteral("Fahrzeug3")};
    return spalten.at(vorgabe);
}

const QString& Senderdaten::mehrfachspalte(int index) {
    static const QStringList spalten{
        QStringLiteral("Mehrfachartikel"), QStringLiteral("Mehrfachadresse"),
        QStringLiteral("Mehrfachschlag"), QStringLiteral("Mehrfachzuordnung"),
        QStringLiteral("Mehrfachfahrzeug")};
    return spalten.at(index);
}

void Senderdaten::laden(const Datensatzgruppe& zeile) {
    for (int i = 0; i < mehrfachanzahl; ++i)
        lesen(zeile, mehrfachspalte(i), [&](const QVariant& w) { mehrfach[i] = CInt(w) == 1; });
    lesen(zeile, QStringLiteral("taste"), [&](const QVariant& w) { taste = CInt(w); });
    // Reset first because lesen leaves a value alone on an empty column; an object loaded a second
    // time would otherwise keep its earlier kind.
    zwoelftasten = false;
    lesen(zeile, QStringLiteral("status"), [&](const QVariant& w) { zwoelftasten = CInt(w) == 1; });
    links = false;
    lesen(zeile, QStringLiteral("Fahrtrichtung"), [&](const QVariant& w) { links = CInt(w) == 0; });
    for (int i = 0; i < vorgabenanzahl; ++i)
        lesen(zeile, vorgabespalte(i), [&](const QVariant& w) { vorgaben[i] = CLng(w); });
    lesen(zeile, QStringLiteral("Leergewichtverwenden"),
          [&](const QVariant& w) { leergewicht = CInt(w) == 1; });
}

Senderdaten Senderdaten::neu(const Datensatzgruppe& einstellungen) {
    Senderdaten d;
    for (int i = 0; i < vorgabenanzahl; ++i) {
        // The settings column is the preset's name in lower case behind a prefix: Fahrzeug1 is
        // read from voreinstellungfahrzeug1.
        const QString spalte = QStringLiteral("voreinstellung") + vorgabespalte(i).toLower();
        // Read without lesen, so an error raised here reaches the caller.
        d.vorgaben[i] = CLng(einstellungen.field(spalte));
    }
    d.leergewicht = CInt(einstellungen.field(QStringLiteral("voreinstellungleergewicht"))) == 1;
    return d;
}

void Senderdaten::schreiben(Datensatzgruppe& zeile, const Senderdaten* vorher) const {
    // Without an earlier state every column is set. With one, an equal value is skipped, so that a
    // change made elsewhere to that column is not overwritten.
    const auto setzen = [&](const QString& spalte, const QVariant& wert, bool anders) {
        if (!vorher || anders) zeile.setField(spalte, wert);
    };
    for (int i = 0; i < mehrfachanzahl; ++i)
        setzen(mehrfachspalte(i), short(mehrfach[i] ? 1 : 0),
               vorher && vorher->mehrfach[i] != mehrfach[i]);
    setzen(QStringLiteral("taste"), taste, vorher && vorher->taste != taste);
    // The kind lies in the column that every master-data save sets to 0 first.
    zeile.setField(QStringLiteral("status"), short(zwoelftasten ? 1 : 0));
    // Left is stored as 0 and right as 1, the reverse of the flag columns and matching laden.
    setzen(QStringLiteral("Fahrtrichtung"), short(links ? 0 : 1), vorher && vorher->links != links);
    for (int i = 0; i < vorgabenanzahl; ++i)
        setzen(vorgabespalte(i), vorgaben[i], vorher && vorher->vorgaben[i] != vorgaben[i]);
    setzen(QStringLiteral("Leergewichtverwenden"), short(leergewicht ? 1 : 0),
           vorher && vorher->leergewicht != leergewicht);
}

std::optional<short> sendertaste(const QString& text) {
    if (text.trimmed().isEmpty()) return std::nullopt;
    const std::optional<double> wert = zahlLesen(text, {0, false});
    // 999 passes and 1000 is refused, which also keeps the cast to short within range.
    if (!wert || *wert > 999) return std::nullopt;
    return short(*wert);
}
