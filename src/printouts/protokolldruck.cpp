/*
 * Reads one weighing, opens a print job, lets a Protokoll object draw the page from top to bottom
 * and closes the job. The sections share one running height y in millimetres: each moves it down
 * before it draws, so their call order is the order on the page and a skipped section leaves no
 * gap. Labels are drawn before their value is fetched, and the fetch runs in nullschritt, so a
 * missing value leaves a label with nothing beside it. Axles and preset master data come from
 * queries of their own while the page is being drawn.
 */
#include "printouts/protokolldruck.h"

#include "frame/datenbestand.h"
#include "frame/einstellungswerte.h"
#include "frame/richtung.h"
#include "frame/texte.h"
#include "frame/verknuepfung.h"
#include "frame/vorgaben.h"
#include "frame/zeilennamen.h"
#include "platform/datensatzgruppe.h"
#include "platform/werte.h"
#include "printouts/druckausgabe.h"
#include "printouts/nullschritt.h"
#include "printouts/spaltensatz.h"
#include "printouts/wiegeart.h"
#include "records/nichtok.h"

#include <optional>

namespace {

const QString arial = QStringLiteral("Arial");

QString label(const char* schluessel) {
    return textladen(QStringLiteral("haupt"), QStringLiteral("protokoll"),
                     QString::fromLatin1(schluessel));
}

// A negative size makes x the right end of the text, which lines up the figures of the axle table;
// with a positive size the text starts at x.
void text(double x, double y, const QString& inhalt, double groesse = 12, short stil = 0) {
    drucktext(x, y, inhalt, arial, groesse, stil, druckfarbe::fenstertext);
}

// The labels stand left of 40 mm, the values from there to the right margin (210 mm less the
// left offset of 23 mm and the right margin of 12 mm): a label or a remark in a language of
// long words is set smaller, a name is shortened with "…", so that none passes the next.
constexpr double wertspalte = 40;
// Tied to the 23 handed to druckbeginnen at the end of the file: a changed left offset there needs
// a new value here, or the values no longer end at the margin.
constexpr double rechterRand = 175;
const spaltensatz::Spalte beschriftung{0, wertspalte - 1};
const spaltensatz::Spalte werte{wertspalte, rechterRand};

// x only moves the start (2 for sections, 5 for the master data lines); the label must still end
// at 39 mm, 1 mm before the values.
void beschriften(double x, double y, const QString& inhalt, short stil = 0) {
    spaltensatz::wort(beschriftung, x, y, inhalt, 12, stil, false);
}

void wert(double y, const QString& inhalt) {
    spaltensatz::wort(werte, wertspalte, y, inhalt, 12, 0, false);
}

void name(double y, const QString& inhalt, double rechts = rechterRand) {
    spaltensatz::name({wertspalte, rechts}, wertspalte, y, inhalt, 12, false);
}

Datensatzgruppe lesen(const QString& sql) {
    return Datensatzgruppe(wiegungsdatenbank(), sql);
}

// The preset master row of a key, when there is one whose number (for customers: short name) is
// not 0.
std::optional<Datensatzgruppe> vorgabe(const QString& tabelle, int schluessel,
                                       const QString& pruefspalte = QStringLiteral("nummer")) {
    Datensatzgruppe zeilen =
        lesen(QStringLiteral("Select * from ") + tabelle + QStringLiteral(" where Lnummer = ") +
              QString::number(schluessel));
    if (zeilen.recordCount() == 0) return std::nullopt;
    // The comparison is on trimmed text. A null check field raises error 94 here, so this function
    // has to be called inside nullschritt, as both callers do; elsewhere the error would end the
    // printout.
    if (feldwert(zeilen, pruefspalte).toString().trimmed() == QStringLiteral("0"))
        return std::nullopt;
    return zeilen;
}

// Good for one zeichnen call between druckbeginnen and druckbeenden, since y is not set back
// afterwards. It keeps references to the weighing row and to the caller's remarks, so both must
// outlive it.
class Protokoll {
public:
    Protokoll(const Datensatzgruppe& wiegung, Betriebsart modus, QString& protokolltext)
        : w(wiegung), m_modus(modus), m_protokolltext(protokolltext) {}

    void zeichnen() {
        text(2, y, label("1"), 12, 1);
        if (an(1)) firma();
        if (an(2)) datum();
        if (an(3)) nummer();
        if (an(4)) modus();
        if (an(5)) richtung();
        if (an(6)) achsen();
        if (an(7)) gesamt();
        if (an(8)) qualitaet();
        // Neither this nor stammdaten is switched here: nichtOk depends on the weighing alone,
        // stammdaten tests switches 9 to 13 itself.
        nichtOk();
        stammdaten();
        y += 20;
        spaltensatz::wort({0, rechterRand}, 55, y,
                          QStringLiteral("Quolva-Dazuzorevazor, ") + label("22"), 10, 0, false);
    }

private:
    static bool an(int schalter) { return einstellungen.druckoptionen[schalter] == 1; }

    void firma() {
        y += 8;
        text(2, y, firmenname(einstellungen.firmenname).trimmed());
        for (const QString& zeile : {einstellungen.anschrift1, einstellungen.anschrift2}) {
            // Tested before y moves, so an empty first address line lets the second one close up
            // under the firm's name.
            if (zeile.trimmed().isEmpty()) continue;
            y += 5;
            text(2, y, zeile.trimmed());
        }
    }

    void datum() {
        y += 8;
        beschriften(2, y, label("2"));
        nullschritt([&] {
            // Both fields are cut by position, the date as yyyymmdd and the time as hhmm, so
            // leading zeros matter: "0742" prints as 07:42. Both are fetched before anything is
            // drawn, so if either is null neither appears.
            const QString d = feldwert(w, QStringLiteral("Datum")).toString();
            const QString z = feldwert(w, QStringLiteral("zeit")).toString();
            wert(y, d.mid(6, 2) + u'.' + d.mid(4, 2) + u'.' + d.left(4) + QStringLiteral("   ") +
                        z.left(2) + u':' + z.mid(2, 2));
        });
    }

    void nummer() {
        y += 8;
        beschriften(2, y, label("3"));
        nullschritt([&] { wert(y, feldwert(w, QStringLiteral("nummer")).toString().trimmed()); });
    }

    void modus() {
        y += 8;
        beschriften(2, y, label("4"));
        // A null key from wiegeartSchluessel means there is no wording for this weighing and mode,
        // and the label stands alone.
        if (const char* art =
                wiegeartSchluessel(w.field(QStringLiteral("lnummer")).toLongLong(), m_modus))
            wert(y, label(art));
    }

    void richtung() {
        y += 8;
        beschriften(2, y, label("7"));
        nullschritt([&] {
            // The word depends on the richtunglinks setting at the time of printing as well as on
            // the stored direction.
            const bool eingang = ::richtung::istEingang(feldwert(w, QStringLiteral("Richtung")),
                                                        einstellungen.richtunglinks);
            wert(y, label(eingang ? "9" : "8"));
        });
    }

    void achsen() {
        Datensatzgruppe achsen = lesen(QStringLiteral("Select * from Gewichte where wiegung = ") +
                                       w.field(QStringLiteral("lnummer")).toString().trimmed() +
                                       QStringLiteral(" order by achse"));
        // Without axle rows the column heads and their space are left out too; otherwise the table
        // takes 10 mm plus 5 mm per axle, 35 mm for five axles.
        if (achsen.recordCount() == 0) return;
        y += 10;
        text(2, y, label("10"));
        text(40, y, label("11"));
        text(75, y, label("12"));
        for (; !achsen.eof(); achsen.moveNext()) {
            y += 5;
            // Each cell has its own nullschritt, so a missing speed blanks that cell while the
            // axle's number and weight still print.
            nullschritt(
                [&] { text(8, y, feldwert(achsen, QStringLiteral("achse")).toString(), -12); });
            nullschritt([&] {
                text(60, y,
                     Format(feldwert(achsen, QStringLiteral("Gewicht")).toDouble(),
                            QStringLiteral("###,##0"))
                             .trimmed() +
                         QStringLiteral(" kg"),
                     -12);
            });
            nullschritt([&] {
                text(98, y,
                     Format(feldwert(achsen, QStringLiteral("Geschwindigkeit")).toDouble(),
                            QStringLiteral("##0.0"))
                             .trimmed() +
                         QStringLiteral(" km/h"),
                     -12);
            });
        }
    }

    // The gross ends at 60.5 mm; its label takes the room before it.
    void gesamt() {
        y += 8;
        QString gewicht;
        nullschritt([&] {
            gewicht = Format(feldwert(w, QStringLiteral("Gesamtgewicht")).toDouble(),
                             QStringLiteral("####,##0")) +
                      QStringLiteral(" kg");
        });
        const double ende = 60.5;
        const double anfang = ende - Seitenfolge::textbreite(gewicht, 12, true) / twipsJeMm;
        // The width is measured bold at size 12, exactly as the weight is drawn below. A weight 25
        // mm wide begins at 35.5 mm, so the label must end at 34.5; one 15 mm wide begins at 45.5
        // and the label keeps its usual end at 39.
        spaltensatz::wort({0, qMin(wertspalte, anfang) - 1}, 2, y, label("13"), 12, 1, false);
        if (!gewicht.isEmpty()) text(ende, y, gewicht, -12, 1);
    }

    // The remarks begin with a line feed, so the first of the twenty slices is empty and the
    // first remark stands on the line of the heading.
    void qualitaet() {
        y += 8;
        beschriften(2, y, label("14"));
        if (m_protokolltext.isEmpty()) {
            wert(y, label("15"));
            return;
        }
        // Gives the last remark an end mark like the others. Without it indexOf would return -1
        // for that remark, left would take the whole rest and remove nothing, and the same line
        // would be printed until the twenty passes were used up.
        m_protokolltext += u'\n';
        for (int i = 0; i < 20 && !m_protokolltext.isEmpty(); ++i) {
            y += 5;
            const qsizetype ende = m_protokolltext.indexOf(u'\n');
            const QString zeile = m_protokolltext.left(ende);
            m_protokolltext.remove(0, ende + 1);
            // y runs two lines ahead of the text. With the heading at 100, the empty first slice
            // goes to 95, the first remark to 100 and the second to 105.
            wert(y - 10, zeile);
        }
        // Takes back most of that lead, leaving y 2 mm below the last remark, so the next
        // section's step of 8 puts it 10 mm under that remark.
        y -= 8;
    }

    // A weighing that is not Ok says so whatever the options print: its axles may all have
    // passed.
    void nichtOk() {
        const QString vermerk = nichtOkVermerk(w);
        if (vermerk.isEmpty()) return;
        y += 8;
        // Drawn as a name, so a long remark is shortened at the right margin instead of being set
        // smaller.
        spaltensatz::name({0, rechterRand}, 2, y, vermerk, 12, false);
    }

    void stammdaten() {
        int summe = 0;
        for (int i = 9; i <= 13; ++i)
            summe += einstellungen.druckoptionen[i];
        // The heading appears only if at least one of the five master data switches adds to the
        // sum.
        if (summe <= 0) return;
        y += 8;
        beschriften(2, y, label("16"));
        const bool verknuepft = verknuepfung.datenbank != 0;
        // One row per single-line entry: switch, label, table, preset key and the field to print.
        // Vehicles are handled apart because up to three of them share one label.
        const struct {
            int schalter;
            const char* label;
            QString tabelle;
            int schluessel;
            QString feld;
        } zeilen[] = {
            {9, "17", QStringLiteral("Artikel"), vorgaben.vorgabeartikel,
             QStringLiteral("bezeichnung")},
            {10, "18", verknuepft ? QStringLiteral("Kunden") : QStringLiteral("Adressen"),
             vorgaben.vorgabeadresse, QStringLiteral("Name")},
            {11, "19", QStringLiteral("Schläge"), vorgaben.vorgabeschlag,
             QStringLiteral("bezeichnung")},
            {12, "20", QStringLiteral("Zuordnungen"), vorgaben.vorgabezuordnung,
             QStringLiteral("bezeichnung")},
        };
        for (const auto& z : zeilen) {
            if (!an(z.schalter)) continue;
            y += 8;
            beschriften(5, y, label(z.label));
            nullschritt([&] {
                // The condition for the check column must match the table choice in row 10 above:
                // with a linked database the customers table is read and tested by its short name,
                // otherwise the addresses by their number.
                const auto zeile =
                    vorgabe(z.tabelle, z.schluessel,
                            z.schalter == 10 && verknuepft ? QStringLiteral("Kürzel")
                                                           : QStringLiteral("nummer"));
                if (zeile) name(y, feldwert(*zeile, z.feld).toString().trimmed());
            });
        }
        if (an(13)) fahrzeuge();
    }

    void fahrzeuge() {
        y += 8;
        beschriften(5, y, label("21"));
        const int schluessel[] = {vorgaben.vorgabefahrzeug1, vorgaben.vorgabefahrzeug2,
                                  vorgaben.vorgabefahrzeug3};
        for (int i = 0; i < 3; ++i) {
            nullschritt([&] {
                const auto zeile = vorgabe(QStringLiteral("Fahrzeuge"), schluessel[i]);
                if (!zeile) return;
                // Moves down only once a vehicle is found. With presets 1 and 3 the third stands
                // directly under the first; with only preset 2 the label's own line stays blank
                // and the vehicle stands 5 mm below it.
                if (i > 0) y += 5;
                const QString bezeichnung =
                    feldwert(*zeile, QStringLiteral("bezeichnung")).toString().trimmed();
                if (vorgaben.vorgabeleergewicht != 1) return name(y, bezeichnung);
                // The tare ends at the right margin, the name takes the room before it.
                const QString tara =
                    label("23") + u' ' +
                    Format(feldwert(*zeile, QStringLiteral("Eigengewicht")).toDouble(),
                           QStringLiteral("###,##0")) +
                    QStringLiteral(" kg");
                text(rechterRand, y, tara, -12);
                // Leaves 3 mm between name and tare: a tare 30 mm wide starts at 145, so the name
                // must end at 142.
                name(y, bezeichnung,
                     rechterRand - Seitenfolge::textbreite(tara, 12, false) / twipsJeMm - 3);
            });
        }
    }

    const Datensatzgruppe& w;
    Betriebsart m_modus;
    QString& m_protokolltext;
    double y = 5;
};

} // namespace

void berechnenprotokoll(short exportieren, qint64 lnummer, Betriebsart modus,
                        QString& protokolltext) {
    const Datensatzgruppe wiegung = lesen(
        QStringLiteral("select * from wiegungen where lnummer = ") + QString::number(lnummer));
    // Checked before druckbeginnen, so an unknown key never opens a print job that would then need
    // closing.
    if (wiegung.recordCount() == 0) return;
    druckbeginnen(einstellungen.druckername2, 0, 23, 35, {});
    Protokoll(wiegung, modus, protokolltext).zeichnen();
    druckbeenden(exportieren,
                 QStringLiteral("Protokoll_") + wiegung.field(QStringLiteral("nummer")).toString());
}
