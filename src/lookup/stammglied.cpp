/*
 * Builds the descriptions from which a lookup combo learns its table, columns, list fields,
 * headers, row condition and message keys. The pickers and list filters start from one base per
 * kind of master row and then change what the storage mode or the use requires; a presets field
 * builds on the picker in turn. The calibration member is filled by itself. Two further functions
 * give the row keys that stand for no choice, one standalone and one linked.
 */
#include "lookup/stammglied.h"

#include "frame/stammsaetze.h"
#include "frame/verknuepfung.h"

namespace {

struct Grunddaten {
    const char* tabelle;
    const char* namensspalte;
    const char* namensfeld;
    const char* meldung;
    const char* frage;
};

// Fahrzeug leaves the switch and is answered by the last return, so a value outside the
// enumeration would get the vehicle row too.
Grunddaten grunddaten(Stammart art) {
    switch (art) {
    case Stammart::Adresse:
        return {"Adressen", "Name", "Name", "cboadresse", "adresse"};
    case Stammart::Artikel:
        return {"Artikel", "bezeichnung", "Bezeichnung", "cboartikel", "artikel"};
    case Stammart::Schlag:
        return {"Schläge", "bezeichnung", "Bezeichnung", "cboschlag", "schlag"};
    case Stammart::Zuordnung:
        return {"Zuordnungen", "bezeichnung", "Bezeichnung", "cbozuordnung", "zuordnung"};
    case Stammart::Fahrzeug:
        break;
    }
    return {"Fahrzeuge", "bezeichnung", "Bezeichnung", "cbofahrzeug", "fahrzeug"};
}

Stammglied grundglied(Stammart art) {
    const Grunddaten d = grunddaten(art);
    Stammglied g;
    g.art = art;
    g.tabelle = QString::fromUtf8(d.tabelle);
    g.nummernspalte = QStringLiteral("nummer");
    g.namensspalte = QString::fromUtf8(d.namensspalte);
    g.nummernfeld = QStringLiteral("Nummer");
    g.namensfeld = QString::fromUtf8(d.namensfeld);
    // This is a copy: a caller that changes namensfeld later keeps the old header unless it sets
    // namenskopf as well.
    g.namenskopf = g.namensfeld;
    g.meldung = QString::fromUtf8(d.meldung);
    g.frage = QString::fromUtf8(d.frage);
    return g;
}

} // namespace

Stammglied picker(Stammart art, bool verknuepft) {
    Stammglied g = grundglied(art);
    g.tippbedingung = QStringLiteral("aktiv = 1");
    g.wiederScharf = art != Stammart::Artikel;
    // Linked mode changes addresses and articles alone: picker(Schlag, true) equals picker(Schlag,
    // false), still resolved by number.
    if (!verknuepft || (art != Stammart::Adresse && art != Stammart::Artikel)) return g;
    g.kuerzel = true;
    g.nummernspalte = QStringLiteral("Kürzel");
    g.nummernfeld = QStringLiteral("Kürzel");
    // A linked article keeps its table, its name column and "aktiv = 1"; only its number column
    // gives way to the short code.
    if (art == Stammart::Adresse) {
        // The business program's customers: its default rows (aktiv -1) are offered too.
        g.tabelle = QStringLiteral("Kunden");
        g.namensspalte = QStringLiteral("Namenszeile");
        g.namensfeld = QStringLiteral("Namenszeile");
        g.namenskopf = QStringLiteral("Name");
        g.tippbedingung = QStringLiteral("aktiv <> 0");
    }
    return g;
}

Stammglied vorgabefeld(Stammart art, bool verknuepft) {
    Stammglied g = picker(art, verknuepft);
    // Undoes the exception that picker makes for articles.
    g.wiederScharf = true;
    g.anfangsfeld = QStringLiteral("Bezeichnung");
    g.keinSatz = keinSatz(art, verknuepft);
    return g;
}

// The standalone keys are read from stammsaetze at the call, so a member built before those
// records are filled keeps the old key.
int keinSatz(Stammart art, bool verknuepft) {
    if (verknuepft) return 0;
    switch (art) {
    case Stammart::Adresse:
        return stammsaetze.ersteadresse.lnummer;
    case Stammart::Artikel:
        return stammsaetze.ersterartikel.lnummer;
    case Stammart::Schlag:
        return stammsaetze.ersterschlag.lnummer;
    case Stammart::Zuordnung:
        return stammsaetze.erstezuordnung.lnummer;
    case Stammart::Fahrzeug:
        break;
    }
    return stammsaetze.erstesfahrzeug.lnummer;
}

// The mode comes from verknuepfung.datenbank here, not from a parameter. When linked, a stored 0
// is returned as the value 0, not as none.
std::optional<int> standardzeile(Stammart art) {
    if (verknuepfung.datenbank == 0) return std::nullopt;
    switch (art) {
    case Stammart::Adresse:
        return verknuepfung.aktivkunde;
    case Stammart::Artikel:
        return verknuepfung.aktivartikel;
    case Stammart::Schlag:
        return verknuepfung.aktivschlag;
    case Stammart::Zuordnung:
        return verknuepfung.aktivzuordnung;
    case Stammart::Fahrzeug:
        break;
    }
    return verknuepfung.aktivfahrzeug;
}

// Even when linked, a filter leaves kuerzel false and reads the column "nummer", unlike the linked
// picker of the same kind.
Stammglied listenfilter(Stammart art, bool verknuepft) {
    Stammglied g = grundglied(art);
    g.filter = true;
    g.tippbedingung = QStringLiteral("aktiv <> 0");
    g.zeilen = 8;
    if (art == Stammart::Artikel) g.meldung = QStringLiteral("cbofilterartikel");
    if (verknuepft && art == Stammart::Adresse) {
        g.tabelle = QStringLiteral("Kunden");
        g.namensspalte = QStringLiteral("Namenszeile");
        g.namensfeld = QStringLiteral("Namenszeile");
        g.namenskopf = QStringLiteral("Name");
    }
    return g;
}

// Without grundglied, art keeps its default Artikel and frage stays empty, so neither says
// anything about this table.
Stammglied kalibrierungsglied() {
    Stammglied g;
    g.tabelle = QStringLiteral("Kalibrierung");
    g.nummernspalte = QStringLiteral("Nummer");
    g.namensspalte = QStringLiteral("Bezeichnung");
    g.nummernfeld = QStringLiteral("Nummer");
    g.namensfeld = QStringLiteral("Bezeichnung");
    g.namenskopf = g.namensfeld;
    g.tippbedingung = QStringLiteral("aktiv = 1");
    g.meldung = QStringLiteral("cboKalibrierung");
    g.meldungsform = QStringLiteral("frmeinst");
    return g;
}
