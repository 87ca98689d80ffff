/*
 * Turns a table row into the texts of a page's edit fields and those texts back into column
 * values. laden and neu produce the texts; laden also fills m_werte, which schreiben reads for the
 * untouched columns of a copy, so neu must not run between the load and the write of a copy. The
 * conversions anzeige and spaltenwert are a pair: a new Feldart needs a case in both.
 */
#include "masterdata/stammdatensatz.h"

#include "masterdata/feldpruefung.h"
#include "platform/datensatzgruppe.h"
#include "platform/fehler.h"
#include "platform/werte.h"

QString Stammdatensatz::anzeige(Feldart art, const QVariant& wert) {
    if (wert.isNull()) return art == Feldart::Aktiv ? QStringLiteral("0") : QString();
    switch (art) {
    case Feldart::Aktiv:
        return QString::number(CInt(wert));
    case Feldart::Nummer:
        return QString::number(CLng(wert));
    case Feldart::Text:
        return CStr(wert).trimmed();
    case Feldart::Anmerkung:
        return CStr(wert);
    case Feldart::Gewicht:
    case Feldart::Flaeche:
        return Format(CCur(wert), feldformat(art));
    }
    return {};
}

QVariant Stammdatensatz::spaltenwert(Feldart art, const QString& text) {
    switch (art) {
    case Feldart::Aktiv:
        return text.trimmed() == QLatin1String("1") ? 1 : 0;
    case Feldart::Nummer:
        return nummerwert(text);
    case Feldart::Text:
        return text.trimmed();
    case Feldart::Anmerkung:
        return text;
    case Feldart::Gewicht:
    case Feldart::Flaeche: {
        // Text that zahlLesen cannot read is stored as 0, so the column gets a number and not
        // Null.
        return QVariant::fromValue(Currency::ausDouble(zahlLesen(text, stammzahlart).value_or(0)));
    }
    }
    return {};
}

Feldtexte Stammdatensatz::laden(const Datensatzgruppe& zeilen) {
    m_werte.clear();
    Feldtexte texte;
    for (const Stammfeld& feld : m_seite.felder) {
        const QVariant wert = zeilen.field(feld.spalte);
        m_werte.insert(feld.spalte, wert);
        texte.insert(feld.spalte, anzeige(feld.art, wert));
    }
    return texte;
}

Feldtexte Stammdatensatz::neu() {
    m_werte.clear();
    Feldtexte texte;
    for (const Stammfeld& feld : m_seite.felder) {
        switch (feld.art) {
        case Feldart::Aktiv:
            texte.insert(feld.spalte, QStringLiteral("1"));
            break;
        case Feldart::Gewicht:
        case Feldart::Flaeche:
            texte.insert(feld.spalte, QStringLiteral("0"));
            break;
        default:
            texte.insert(feld.spalte, QString());
        }
    }
    return texte;
}

void Stammdatensatz::schreiben(Datensatzgruppe& zeilen, const Feldtexte& eingabe, bool neu,
                               const Feldtexte& gezeigt,
                               const std::function<void(Datensatzgruppe&)>& weitere) const {
    try {
        if (neu)
            zeilen.addNew();
        else
            zeilen.edit();
        zeilen.setField(QStringLiteral("status"), 0);
        for (const Stammfeld& feld : m_seite.felder) {
            const QString text = eingabe.value(feld.spalte);
            // The contains test matters because value() returns an empty text for a missing
            // column, which would make an emptied field look unchanged.
            const bool unveraendert =
                gezeigt.contains(feld.spalte) && gezeigt.value(feld.spalte) == text;
            if (!unveraendert)
                zeilen.setField(feld.spalte, spaltenwert(feld.art, text));
            else if (neu)
                zeilen.setField(feld.spalte, m_werte.contains(feld.spalte)
                                                 ? m_werte.value(feld.spalte)
                                                 : spaltenwert(feld.art, text));
        }
        // Has to follow the loop, which may just have written Aktiv as 0 from the box.
        if (nummerwert(eingabe.value(QStringLiteral("nummer"))) == 0)
            zeilen.setField(QStringLiteral("Aktiv"), 1);
        // Runs inside the try block, so a failure in it also drops the open edit.
        if (weitere) weitere(zeilen);
        zeilen.update();
    } catch (const Fehler&) {
        // addNew or edit may itself have thrown, in which case no edit is open to cancel.
        if (zeilen.isEditing()) zeilen.cancelUpdate();
        throw;
    }
}
