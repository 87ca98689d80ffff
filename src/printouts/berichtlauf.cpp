/*
 * Fills the variables of the ticket and protocol templates and runs them through the report
 * control. A ticket goes from the chosen weighings to its lines, then to wiegescheindaten and
 * LLAuswertung; a protocol defines its text variables first, then protokolldaten, then runs with a
 * filter for one weighing. The data must be defined on ll before LLAuswertung, because that call
 * runs the template at once. The buttons choose between preview and plain text by the settings,
 * while the try-out functions take the modus from their caller.
 */
#include "printouts/berichtlauf.h"

#include "frame/datenbestand.h"
#include "frame/einstellungswerte.h"
#include "frame/richtung.h"
#include "frame/sprachwerte.h"
#include "frame/texte.h"
#include "frame/verknuepfung.h"
#include "frame/vorgaben.h"
#include "platform/berichtsteuerung.h"
#include "platform/datensatzgruppe.h"
#include "platform/sanduhr.h"
#include "platform/uhr.h"
#include "platform/werte.h"
#include "printouts/nullschritt.h"
#include "printouts/protokolldruck.h"
#include "printouts/ticketzeilen.h"
#include "printouts/wiegeart.h"
#include "records/nichtok.h"
#include "reports/berichtsmodul.h"
#include "reports/berichtsschema.h"
#include "reports/datenbankbericht.h"
#include "reports/listenbericht.h"
#include "reports/wiegungfelder.h"
#include "widgets/drucker.h"
#include "widgets/meldungen.h"

namespace {
void keinDruckerMelden() {
    meldung::MsgBox(textladen(QStringLiteral("haupt"), QStringLiteral("Ausgabe"),
                              QStringLiteral("keinDrucker"),
                              QStringLiteral("Sie können diese Auswertung nicht ausführen, da "
                                             "kein Drucker im System installiert ist.")),
                    meldung::Critical, sprache.titelbedienungsfehler);
}
} // namespace

// Order matters: the printer check comes before the views are opened, the connections are reopened
// before the tables are registered on ll, and only then does a modus start its run. sql reaches
// the printing modes, com only modus 6, and the designer (modus 2) takes neither.
void LLAuswertung(Berichtsteuerung& ll, QWidget* fenster, const QString& llFile, short modus,
                  const QString& sql, const QString& com) {
    const Sanduhr sanduhr;
    Berichtsmodul& modul = berichtsmodul();
    // Cleared before the printer check, so a run that stops there leaves an empty name and not
    // that of the previous template.
    modul.reportdatei.clear();
    if (!drucker::vorhanden()) {
        keinDruckerMelden();
        return;
    }
    modul.ansichtenOeffnen();
    const QString titel =
        llFile + u'_' + uhr::jetzt().date().toString(QStringLiteral("dd.MM.yyyy"));
    modul.reportboxtext = QStringLiteral("Auswertung wird erstellt!");
    modul.reportdatei = QStringLiteral("Reporte/") + llFile + QStringLiteral(".lst");
    verbindungenschliessen();
    verbindungenoeffnen();
    tabellenanmelden(ll);
    switch (modus) {
    case 0:
    case 1:
    case 3:
    case 4:
    case 5:
        berichtdrucken(ll, fenster, modus, titel, QStringLiteral("1"), sql, {});
        break;
    case 6:
        berichtdrucken(ll, fenster, 6, titel, QStringLiteral("1"), sql, com);
        break;
    case 2:
        formularentwerfen(ll, fenster);
        break;
    default:
        break;
    }
}

namespace {
// The paper's mark: a line for each of its weighings that is not Ok, none when all are.
void papiervermerk(Berichtsteuerung& ll, const QList<qint32>& wiegungen) {
    QStringList vermerke;
    for (const qint32 schluessel : wiegungen) {
        const Datensatzgruppe wiegung(wiegungsdatenbank(),
                                      QStringLiteral("select * from wiegungen where lnummer = ") +
                                          QString::number(schluessel));
        // A key whose row is gone adds no line; the other weighings are still looked at.
        if (wiegung.recordCount() == 0) continue;
        if (const QString vermerk = nichtOkVermerk(wiegung); !vermerk.isEmpty())
            vermerke << vermerk;
    }
    // Defined even when the text is empty, so a mark handed over for an earlier paper is replaced
    // by nothing.
    ll.LlDefineVariableExt(QString::fromLatin1(llvermerk::papier), vermerke.join(u'\n'),
                           lltyp::text);
}

// Every ticket hands over the whole data of its own ticket: a template must never print a net
// weight or an address left over from an earlier ticket.
void wiegescheindaten(Berichtsteuerung& ll, const Ticketzeilen& ticket,
                      const QList<qint32>& auswahl) {
    papiervermerk(ll, auswahl);
    felderdefinieren(1, 0, ll, QStringLiteral("AusWiegungTM"), ticket.auswertungTM);
    felderdefinieren(1, 0, ll, QStringLiteral("AusWiegungNettoGewicht"),
                     ticket.auswertungNettoGewicht);
    wiegungfelderdefinieren(0, ll, QStringLiteral("Einstellungen"), 0);
    // The mark above covers every chosen weighing, but this row is a single one: ticket.wiegung,
    // or key 0 when the ticket holds none.
    wiegungfelderdefinieren(0, ll, QStringLiteral("Wiegungen"), ticket.wiegung.value_or(0));
    wiegungfelderdefinieren(0, ll, QStringLiteral("Schläge"), ticket.berichtschlag);
    wiegungfelderdefinieren(0, ll, QStringLiteral("Adressen"), ticket.berichtadresse);
}

// Both callers run it between EinzelheitenProtokoll and LLAuswertung. The key must be the one
// given to wiegungsfilter, or the protocol's head and its axle rows would belong to different
// weighings.
void protokolldaten(Berichtsteuerung& ll, qint32 wiegung) {
    papiervermerk(ll, {wiegung});
    wiegungfelderdefinieren(0, ll, QStringLiteral("Einstellungen"), 0);
    wiegungfelderdefinieren(0, ll, QStringLiteral("Wiegungen"), wiegung);
}

// The filter that limits a template's tables to the rows of one weighing.
QString wiegungsfilter(qint32 wiegung) {
    // The leading blank matters, since the text is appended to a finished query: key 17 gives "
    // where Wiegung = 17 order by achse".
    return QStringLiteral(" where Wiegung = ") + QString::number(wiegung) +
           QStringLiteral(" order by achse");
}

// A text printer's port, read from the settings row at every press.
QString textdruckerport(const char* spalte) {
    return datenbestand()
        .datEinstellungen->recordset()
        .field(QString::fromLatin1(spalte))
        .toString();
}
} // namespace

void wiegescheinBericht(Berichtsteuerung& ll, QWidget* fenster, const QList<qint32>& auswahl,
                        Wiegescheinknopf knopf) {
    // The lines are prepared before anything is handed to ll; fehlerstatus 1 ends the press here,
    // so no template sees a refused choice.
    const Ticketzeilen ticket = EinzelheitenWiegeschein(auswahl);
    if (ticket.fehlerstatus == 1) return;
    wiegescheinDrucken(ll, fenster, ticket, auswahl, knopf);
}

// Expects lines that are already written and does not look at fehlerstatus, so a caller that comes
// here directly has to decide about a refused choice itself.
void wiegescheinDrucken(Berichtsteuerung& ll, QWidget* fenster, const Ticketzeilen& ticket,
                        const QList<qint32>& auswahl, Wiegescheinknopf knopf) {
    wiegescheindaten(ll, ticket, auswahl);
    // knopf counts only together with a text printer: then wiegeschein and direkt print as modus 6
    // and vorschau still previews. With nadeldrucker 0 the three buttons all end in the modus 0
    // call below.
    if (einstellungen.nadeldrucker != 0 && knopf != Wiegescheinknopf::vorschau) {
        LLAuswertung(ll, fenster, einstellungen.auswiegungformular, 6, {},
                     textdruckerport("ComNadeldrucker"));
        return;
    }
    LLAuswertung(ll, fenster, einstellungen.auswiegungformular, 0, {}, {});
}

void vorlageProbieren(Berichtsteuerung& ll, QWidget* fenster, Vorlagenart art,
                      const QString& vorlage, short modus, const QList<qint32>& auswahl,
                      Betriebsart betriebsart) {
    const qint32 aktuell = auswahl.value(0, 0);
    if (art == Vorlagenart::wiegeschein) {
        // As the ticket buttons hand it: the ticket's lines are all of its table.
        wiegescheinvorlageProbieren(ll, fenster, EinzelheitenWiegeschein(auswahl), vorlage, modus,
                                    auswahl);
        return;
    }
    // The result is not looked at: with an empty choice no text variables are defined, yet the
    // template still runs, with key 0 for its rows and its filter.
    EinzelheitenProtokoll(ll, auswahl.isEmpty() ? std::nullopt : std::optional(aktuell),
                          betriebsart);
    protokolldaten(ll, aktuell);
    LLAuswertung(ll, fenster, vorlage, modus, wiegungsfilter(aktuell), {});
}

// Unlike wiegescheinDrucken it takes template and modus from the caller and asks no text printer
// setting.
void wiegescheinvorlageProbieren(Berichtsteuerung& ll, QWidget* fenster, const Ticketzeilen& ticket,
                                 const QString& vorlage, short modus,
                                 const QList<qint32>& auswahl) {
    wiegescheindaten(ll, ticket, auswahl);
    LLAuswertung(ll, fenster, vorlage, modus, {}, {});
}

namespace {
QString protokolllabel(const char* schluessel) {
    return textladen(QStringLiteral("haupt"), QStringLiteral("protokoll"),
                     QString::fromLatin1(schluessel));
}

void textvariable(Berichtsteuerung& ll, const QString& name, const QString& text) {
    felderdefinieren(4, 0, ll, name, 0, text);
}

// The first row of a preset's master row; none for a key that finds no row (0 = no preset).
std::optional<Datensatzgruppe> vorgabezeile(const QString& tabelle, int schluessel) {
    Datensatzgruppe zeilen(wiegungsdatenbank(), QStringLiteral("Select * from ") + tabelle +
                                                    QStringLiteral(" where Lnummer = ") +
                                                    QString::number(schluessel));
    if (zeilen.recordCount() == 0) return std::nullopt;
    return zeilen;
}
} // namespace

// Both checks stand before the first textvariable call, so false means that ll is untouched. The
// direction comes from the weighing's row, the presets from vorgaben.
bool EinzelheitenProtokoll(Berichtsteuerung& ll, std::optional<qint32> aktuell, Betriebsart modus) {
    if (!aktuell) return false;
    const Datensatzgruppe wiegung(wiegungsdatenbank(),
                                  QStringLiteral("select * from wiegungen where lnummer = ") +
                                      QString::number(*aktuell));
    if (wiegung.recordCount() == 0) return false;
    const char* art = wiegeartSchluessel(*aktuell, modus);
    // A null art becomes one blank, so ArtWiegung is defined either way and a label from an
    // earlier protocol cannot stay in it.
    textvariable(ll, QStringLiteral("ArtWiegung"), art ? protokolllabel(art) : QStringLiteral(" "));
    textvariable(
        ll, QStringLiteral("Richtung"),
        richtung::istEingang(wiegung.field(QStringLiteral("Richtung")), einstellungen.richtunglinks)
            ? QStringLiteral("Eingang")
            : QStringLiteral("Ausgang"));

    // Looks up one preset's row by its key and defines the variable from one column of it; a key
    // without a row defines nothing. Each lookup runs in a nullschritt of its own.
    const auto name = [&](const QString& variable, const QString& tabelle, int schluessel,
                          const QString& feld) {
        nullschritt([&] {
            if (const auto zeile = vorgabezeile(tabelle, schluessel))
                textvariable(ll, variable, feldwert(*zeile, feld).toString().trimmed());
        });
    };
    const QString bezeichnung = QStringLiteral("bezeichnung");
    name(QStringLiteral("VoreinstellungArtikel"), QStringLiteral("Artikel"),
         vorgaben.vorgabeartikel, bezeichnung);
    // While a link is set, the key in vorgabeadresse is looked up in Kunden, otherwise in
    // Adressen; the same number can stand for different names in the two tables.
    name(QStringLiteral("VoreinstellungAdresse"),
         verknuepfung.datenbank != 0 ? QStringLiteral("Kunden") : QStringLiteral("Adressen"),
         vorgaben.vorgabeadresse, QStringLiteral("Name"));
    name(QStringLiteral("VoreinstellungSchlag"), QStringLiteral("Schläge"), vorgaben.vorgabeschlag,
         bezeichnung);
    name(QStringLiteral("VoreinstellungZuordnung"), QStringLiteral("Zuordnungen"),
         vorgaben.vorgabezuordnung, bezeichnung);
    const int fahrzeuge[] = {vorgaben.vorgabefahrzeug1, vorgaben.vorgabefahrzeug2,
                             vorgaben.vorgabefahrzeug3};
    for (int i = 0; i < 3; ++i) {
        const QString variable = QStringLiteral("VoreinstellungFahrzeug") + QString::number(i + 1);
        name(variable, QStringLiteral("Fahrzeuge"), fahrzeuge[i], bezeichnung);
        // Reads the vehicle's row a second time in a separate step, so the name above does not
        // depend on Eigengewicht holding a value. The variable for the first vehicle is
        // VoreinstellungFahrzeug1Leergewicht.
        nullschritt([&] {
            if (const auto zeile = vorgabezeile(QStringLiteral("Fahrzeuge"), fahrzeuge[i]))
                textvariable(ll, variable + QStringLiteral("Leergewicht"),
                             Format(feldwert(*zeile, QStringLiteral("Eigengewicht")).toDouble(),
                                    QStringLiteral("###,##0")) +
                                 QStringLiteral(" kg"));
        });
    }
    return true;
}

void protokollknopf(Berichtsteuerung& ll, QWidget* fenster, std::optional<qint32> aktuell,
                    Betriebsart modus, QString& protokolltext) {
    // The note says that the protocol is made: not when there is none to make.
    if (!aktuell) return;
    // Only the template path is checked here, and before the note, so the operator is not told of
    // a protocol and then of a missing printer.
    if (einstellungen.ausprotokoll != 0 && !drucker::vorhanden()) {
        keinDruckerMelden();
        return;
    }
    meldung::MsgBox(
        textladen(QStringLiteral("haupt"), QStringLiteral("cmdprotokoll"), QStringLiteral("1")),
        meldung::Information, sprache.titelinformation);
    // Emptied after the note and before either path, so the remarks of an earlier protocol do not
    // carry over into this one.
    protokolltext.clear();
    if (einstellungen.ausprotokoll == 0) {
        berechnenprotokoll(0, *aktuell, modus, protokolltext);
        return;
    }
    if (!EinzelheitenProtokoll(ll, aktuell, modus)) return;
    protokolldaten(ll, *aktuell);
    if (einstellungen.nadeldrucker1 != 0) {
        LLAuswertung(ll, fenster, einstellungen.ausprotokollformular, 6, wiegungsfilter(*aktuell),
                     textdruckerport("ComNadeldrucker1"));
        return;
    }
    LLAuswertung(ll, fenster, einstellungen.ausprotokollformular, 0, wiegungsfilter(*aktuell), {});
}
