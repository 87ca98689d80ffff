// The list filters show their chosen master row as number and name and keep its key in the tag,
// which the list query reads.
#include "frame/globale.h"
#include "mainwindow/haupt.h"
#include "platform/uhr.h"
#include "platform/werte.h"
#include "platform/widgets/nachschlagefeld.h"
#include "platform/zeichenketten.h"

namespace {

// Looks the key up among the rows the view holds, in the view's order, and leaves the view on it.
// The built-in row "alle" (number -1) shows its name alone, so that the list query recognises it.
short filtertextAnzeigen(Datenansicht* ansicht, Nachschlagefeld* feld, const char* namensspalte,
                         int lnummer) {
    Datensatzgruppe& zeilen = ansicht->recordset();
    if (zeilen.recordCount() < 1) return 0;
    zeilen.moveLast();
    zeilen.moveFirst();
    const short anzahl = CInt(zeilen.recordCount());
    for (int i = 1; i <= anzahl; ++i) {
        const QVariant schluessel = zeilen.field(QStringLiteral("lnummer"));
        if (!istNull(schluessel) && CLng(schluessel) == lnummer) {
            feld->setTag(QString::number(lnummer));
            uhr::nachrichtenVerarbeiten();
            const short nummer = CInt(zeilen.field(QStringLiteral("nummer")));
            const QString name = Trim(CStr(zeilen.field(QString::fromLatin1(namensspalte))));
            feld->setText(nummer == -1
                              ? name
                              : (QStringLiteral("   ") + QString::number(nummer)).right(3) + u' ' +
                                    name);
            return 1;
        }
        zeilen.moveNext();
        if (zeilen.eof()) return 0;
    }
    return 0;
}

} // namespace

short Haupt::textanzeigefilterartikel(const int& lnummer) {
    return filtertextAnzeigen(datfilterartikel, cbofilterartikel, "bezeichnung", lnummer);
}

short Haupt::textanzeigefilteradresse(const int& lnummer) {
    // The linked database's customers carry their name in Namenszeile.
    return filtertextAnzeigen(datfilteradresse, cbofilteradresse,
                              verknuepfung.datenbank != 0 ? "Namenszeile" : "Name", lnummer);
}

short Haupt::textanzeigefilterschlag(const int& lnummer) {
    return filtertextAnzeigen(datfilterschlag, cbofilterschlag, "bezeichnung", lnummer);
}

short Haupt::TextAnzeigeFilterZuordnung(const int& lnummer) {
    return filtertextAnzeigen(datFZuordnung, cboFZuordnung, "bezeichnung", lnummer);
}

short Haupt::TextAnzeigeFilterFahrzeug1(const int& lnummer) {
    return filtertextAnzeigen(datFFahrzeug1, cboFFahrzeug1, "bezeichnung", lnummer);
}

short Haupt::TextAnzeigeFilterFahrzeug2(const int& lnummer) {
    return filtertextAnzeigen(datFFahrzeug2, cboFFahrzeug2, "bezeichnung", lnummer);
}
