/*
 * Prints a weighing ticket for one, two or four weighings straight onto the page.
 * berechnenwiegeschein lets ordnen read, check and order the rows, and opens the print job only
 * when the combination is accepted; Wiegeschein then draws the page from top to bottom. From the
 * master data on, its sections share the position y and each carries on where the last one
 * stopped, so their order cannot be changed freely. Single fields are read and drawn in
 * nullschritt steps, which keeps one field's trouble away from the rest of the page.
 */
#include "printouts/wiegescheindruck.h"

#include "frame/datenbestand.h"
#include "frame/einstellungswerte.h"
#include "frame/sprachwerte.h"
#include "frame/texte.h"
#include "frame/verknuepfung.h"
#include "frame/zeilennamen.h"
#include "platform/datensatzgruppe.h"
#include "platform/uhr.h"
#include "platform/werte.h"
#include "printouts/druckausgabe.h"
#include "printouts/nullschritt.h"
#include "printouts/spaltensatz.h"
#include "records/nichtok.h"
#include "widgets/meldungen.h"

#include <QDate>
#include <vector>

namespace {

const QString scheinArial = QStringLiteral("Arial");

QString text(const char* control, const char* schluessel) {
    return textladen(QStringLiteral("haupt"), QString::fromLatin1(control),
                     QString::fromLatin1(schluessel));
}

// A negative size makes the text end at x instead of starting there; the figure columns rely on
// this.
void schreiben(double x, double y, const QString& inhalt, double groesse, short stil = 0) {
    drucktext(x, y, inhalt, scheinArial, groesse, stil, druckfarbe::fenstertext);
}

void linie(double y, double breite) {
    drucklinie(0, y, 170, y, breite, druckfarbe::fenstertext);
}

Datensatzgruppe scheinLesen(const QString& sql) {
    return Datensatzgruppe(wiegungsdatenbank(), sql);
}

// A master row of the weighing, none when it has been deleted since: the ticket then prints
// what the weighing row holds.
std::optional<Datensatzgruppe> stammzeile(const QString& tabelle, double lnummer) {
    // The key arrives as a double and is cast to a whole number first, because QString::number
    // would write a large double with an exponent, such as 1.23457e+06.
    Datensatzgruppe zeilen =
        scheinLesen(QStringLiteral("Select * from ") + tabelle +
                    QStringLiteral(" where lnummer = ") + QString::number(qint64(lnummer)));
    if (zeilen.recordCount() == 0) return std::nullopt;
    zeilen.moveFirst();
    return zeilen;
}

Datensatzgruppe scheinwiegung(qint32 lnummer) {
    return scheinLesen(QStringLiteral("Select * from Wiegungen where lnummer = ") +
                       QString::number(lnummer));
}

// A number field compared with a value; a missing value fulfils no comparison.
bool gleich(const Datensatzgruppe& zeilen, const QString& feld, double wert) {
    const QVariant v = zeilen.field(feld);
    return !v.isNull() && v.toDouble() == wert;
}

// Each call in this file runs inside a nullschritt step.
double zahl(const Datensatzgruppe& zeilen, const QString& feld) {
    return feldwert(zeilen, feld).toDouble();
}

void ablehnen(const QString& meldung, int symbol) {
    meldung::MsgBox(meldung, symbol, sprache.titelbedienungsfehler);
}

// A master name of the weighing, empty when it reads "nicht zugeordnet".
QString stammname(const Datensatzgruppe& w, const QString& feld) {
    const QString name = feldwert(w, feld).toString().trimmed();
    return nichtZugeordnet(name) ? QString() : name;
}

// Draws one ticket from rows that ordnen has already put into printing order. The vector must hold
// at least one row, since w1 takes its front for the address, the master data, the vehicles and
// the dry matter.
class Wiegeschein {
public:
    explicit Wiegeschein(std::vector<Datensatzgruppe> w) : datw(std::move(w)) {}

    // stammdaten has to run before fahrzeuge, gewichte and nichtOk, since it gives y its starting
    // value; kopf and anschrift use fixed positions.
    void zeichnen() {
        kopf();
        anschrift();
        stammdaten();
        fahrzeuge();
        gewichte();
        nichtOk();
        // Stands at a fixed 250 mm, however far y has come. From x = 55 it has 170 - 0.25 - 55 =
        // 114.75 mm and is set smaller before it is shortened.
        spaltensatz::wort({0, 170}, 55, 250,
                          QStringLiteral("Quolva-Dazuzorevazor, ") + text("protokoll", "22"), 10, 0,
                          false);
    }

private:
    const Datensatzgruppe& w1() const { return datw.front(); }

    void kopf() {
        // The table below holds references to its texts, so this one is kept in a local that lives
        // as long as the table.
        const QString firma = firmenname(einstellungen.firmenname);
        const struct {
            double x, y, groesse;
            short stil;
            const QString& zeile;
        } zeilen[] = {{2, 0, 12, 1, firma},
                      {2, 6, 12, 0, einstellungen.anschrift1},
                      {2, 12, 12, 0, einstellungen.anschrift2},
                      {110, 2, 10, 0, einstellungen.zusatz1},
                      {110, 6, 10, 0, einstellungen.zusatz2},
                      {110, 10, 10, 0, einstellungen.zusatz3}};
        // An empty line is left out, but the others keep their places and do not close up.
        for (const auto& z : zeilen)
            if (!z.zeile.trimmed().isEmpty())
                schreiben(z.x, z.y, z.zeile.trimmed(), z.groesse, z.stil);
    }

    void anschrift() {
        // With a linked database the address key points into Kunden, otherwise into Adressen; the
        // two tables name their columns differently, hence the two branches below.
        const bool verknuepft = verknuepfung.datenbank != 0;
        std::optional<Datensatzgruppe> adresse;
        nullschritt([&] {
            adresse = stammzeile(verknuepft ? QStringLiteral("Kunden") : QStringLiteral("Adressen"),
                                 zahl(w1(), QStringLiteral("adresse")));
        });
        if (!adresse) return;
        // Each line has a step of its own, so a value that cannot be read costs that line only.
        const auto zeile = [&](double y, auto inhalt) {
            nullschritt([&] { schreiben(2, y, inhalt().trimmed(), 12); });
        };
        // Returns a reader instead of the value, so that the field is read inside the step in
        // zeile and not while its arguments are being built.
        const auto feld = [&](const char* name) {
            return
                [&a = *adresse, name] { return feldwert(a, QString::fromUtf8(name)).toString(); };
        };
        if (!verknuepft) {
            // A missing number counts as 0 and prints no address either.
            if (adresse->field(QStringLiteral("nummer")).toDouble() <= 0) return;
            zeile(47, feld("Name"));
            zeile(53, feld("Anschrift1"));
            zeile(59, feld("Anschrift2"));
            return;
        }
        // A short name that is no number is no customer of the ticket.
        bool zahlig = false;
        // The conversion has to stand before the test of zahlig, which it sets. "10025" passes,
        // while "Hof" converts to 0 with zahlig false and "0" is not above 0.
        if (adresse->field(QStringLiteral("Kürzel")).toString().trimmed().toDouble(&zahlig) <= 0 ||
            !zahlig)
            return;
        zeile(47, feld("Name"));
        zeile(53, feld("strasse"));
        // Postcode and town are read in one step and therefore print together or not at all.
        zeile(59, [&a = *adresse] {
            return feldwert(a, QStringLiteral("plz")).toString() + u' ' +
                   feldwert(a, QStringLiteral("ort")).toString();
        });
    }

    void stammdaten() {
        // Fixes the running position: the date stands level with the third address line at 59, the
        // title at 84, the rule at 94, the four rows at 99, 106, 113 and 120, and the label for
        // the vehicles at 127.
        y = 59;
        schreiben(170, y,
                  text("wiegeschein", "5") + u' ' +
                      uhr::jetzt().date().toString(QStringLiteral("dd.MM.yyyy")),
                  -10);
        y += 25;
        schreiben(70, y, text("wiegeschein", "6"), 14, 1);
        y += 10;
        linie(y, 0.3);
        // The label is drawn outside the step, so it appears even when its value cannot be read;
        // the value column then stays empty.
        const auto zeile = [&](double schritt, const char* label,
                               const std::function<QString()>& wert) {
            y += schritt;
            schreiben(2, y, text("protokoll", label), 11);
            QString inhalt;
            nullschritt([&] { inhalt = wert(); });
            spaltensatz::name({36, 170}, 36, y, inhalt.trimmed(), 11, false);
        };
        zeile(5, "17", [&] { return stammname(w1(), QStringLiteral("artikelbezeichnung")); });
        zeile(7, "18", [&] { return stammname(w1(), QStringLiteral("adressebezeichnung")); });
        zeile(7, "19", [&] { return schlag(); });
        zeile(7, "20", [&] { return stammname(w1(), QStringLiteral("zuordnungbezeichnung")); });
        y += 7;
        schreiben(2, y, text("wiegeschein", "7"), 11);
    }

    // The field's name with its area and distance where they are not 0.
    QString schlag() {
        QString inhalt;
        QVariant name = w1().field(QStringLiteral("schlagbezeichnung"));
        // An unassigned field ends here, without area and distance. A null name goes on, since the
        // master row may still supply both.
        if (!name.isNull() && nichtZugeordnet(name.toString())) return inhalt;
        if (!name.isNull()) inhalt = name.toString().trimmed();
        const std::optional<Datensatzgruppe> feld =
            stammzeile(QStringLiteral("Schläge"), zahl(w1(), QStringLiteral("schlag")));
        if (!feld) return inhalt;
        // Null and 0 are both left out: an area of 4.5 with a distance of 0 adds only the area.
        for (const auto& [spalte, einheit] : {std::pair{"Fläche", " ha"}, {"Entfernung", " km"}}) {
            const QVariant wert = feld->field(QString::fromUtf8(spalte));
            if (!wert.isNull() && wert.toDouble() != 0)
                inhalt += QStringLiteral("   ") +
                          Format(wert.toDouble(), QStringLiteral("###,##0.00")) +
                          QString::fromLatin1(einheit);
        }
        return inhalt;
    }

    // The first vehicle printed shares the line of the label at 127. Two vehicles stand at 127 and
    // 132 and leave y at 137, and the closing gap moves it to 147.
    void fahrzeuge() {
        for (int n = 1; n <= 3; ++n) {
            const QString slot = QStringLiteral("fahrzeug%1").arg(n);
            const QVariant name = w1().field(slot + QStringLiteral("bezeichnung"));
            // A blank or unassigned name skips the slot without using up a line. A null name does
            // not, because the number plate may still be found.
            if (!name.isNull() &&
                (name.toString().trimmed().isEmpty() || nichtZugeordnet(name.toString())))
                continue;
            // The name is shortened before the number plate, which stays whole.
            QList<std::pair<QString, QString>> zeile;
            nullschritt([&] {
                zeile << std::pair{
                    QString(),
                    feldwert(w1(), slot + QStringLiteral("bezeichnung")).toString().trimmed()};
            });
            // The plate has its own step, so the name read above is printed even when the
            // vehicle's master row is gone. Without a name the plate gets no leading blank.
            nullschritt([&] {
                const std::optional<Datensatzgruppe> fahrzeug = stammzeile(
                    QStringLiteral("Fahrzeuge"), zahl(w1(), QStringLiteral("Fahrzeug%1").arg(n)));
                if (fahrzeug)
                    zeile << std::pair{
                        zeile.isEmpty() ? QString() : QStringLiteral(" "),
                        feldwert(*fahrzeug, QStringLiteral("kennzeichen")).toString().trimmed()};
            });
            spaltensatz::namen({36, 168}, 36, y, zeile, 11, true);
            y += 5;
        }
        y += 10;
    }

    // Draws one weighing at the current y without moving it; the caller advances the position.
    void zeile(const Datensatzgruppe& w, const char* label) {
        schreiben(2, y, text("wiegeschein", label), 12);
        nullschritt([&] {
            schreiben(100, y, feldwert(w, QStringLiteral("nummer")).toString().trimmed(), -12);
        });
        nullschritt([&] {
            const QString d = feldwert(w, QStringLiteral("Datum")).toString();
            // The text is cut by position and expects eight digits with the year first: day from
            // 6, month from 4 and the last two digits of the year from 2.
            schreiben(110, y, d.mid(6, 2) + u'.' + d.mid(4, 2) + u'.' + d.mid(2, 2), 12);
        });
        nullschritt([&] {
            // The first four digits are used, so 0745 prints as 07:45.
            const QString z = feldwert(w, QStringLiteral("zeit")).toString();
            schreiben(130, y, z.left(2) + u':' + z.mid(2, 2), 12);
        });
        nullschritt([&] {
            schreiben(168, y,
                      Format(zahl(w, QStringLiteral("Gesamtgewicht")), QStringLiteral("###,##0")),
                      -12);
        });
    }

    void gewichte() {
        linie(y, 0.3);
        y += 3;
        // Each head stays in its column up to the next one's (the weight's up to the rule): a
        // longer word of a language is set smaller.
        const struct {
            // For a head with a negative size, which ends at x, rechts holds the left bound of its
            // column instead: the head ending at 102 has 102 - 80 - 0.25 = 21.75 mm.
            double x;
            const char* control;
            const char* schluessel;
            double groesse;
            double rechts;
        } koepfe[] = {{10, "wiegeschein", "8", 12, 80},
                      {102, "liste", "3", -12, 80},
                      {112, "liste", "4", 12, 131},
                      {132, "liste", "5", 12, 152},
                      {153, "liste", "6", 12, 170}};
        for (const auto& k : koepfe) {
            const QString kopf = text(k.control, k.schluessel);
            // The bounds are passed in reverse because of that. wort sets its text rightwards from
            // x only, so a head that ends at x has to go through zahl.
            if (k.groesse < 0)
                spaltensatz::zahl({k.rechts, k.x}, k.x, y, kopf, k.groesse, 1, true);
            else
                spaltensatz::wort({k.x, k.rechts}, k.x, y, kopf, k.groesse, 1, true);
        }
        y += 8;
        linie(y, 0.3);
        y += 2;

        double netto = 0;
        // Prints a weighing and books it with its sign. The sum has its own step, so trouble in
        // drawing another field does not change the net weight.
        const auto gewichtszeile = [&](const Datensatzgruppe& w, const char* label,
                                       int vorzeichen) {
            zeile(w, label);
            nullschritt([&] { netto += vorzeichen * zahl(w, QStringLiteral("Gesamtgewicht")); });
            y += 8;
        };
        gewichtszeile(datw[0], "9", 1);
        // A single weighing has no counterpart, so the tares of its vehicles are the deduction:
        // 28,000 - 7,500 - 4,000 = 16,500.
        if (datw.size() == 1) {
            for (int n = 1; n <= 3; ++n) {
                const QVariant tara = w1().field(QStringLiteral("fahrzeug%1leergewicht").arg(n));
                if (tara.isNull() || tara.toDouble() <= 0) continue;
                // The tare ends at 168 mm, the vehicle's name takes the room before it.
                const QString gewicht = Format(tara.toDouble(), QStringLiteral("###,##0"));
                // Measured with the same size and weight of type as the figure drawn below. A
                // figure 13 mm wide starts at 155, so the name's column ends at 153.
                const double rechts = 168 - Seitenfolge::textbreite(gewicht, 12, false) / twipsJeMm;
                nullschritt([&] {
                    spaltensatz::name(
                        {0, rechts - 2}, 2, y,
                        text("wiegeschein", "10") + u' ' +
                            feldwert(w1(), QStringLiteral("fahrzeug%1bezeichnung").arg(n))
                                .toString()
                                .trimmed(),
                        12, false);
                });
                // Drawn and subtracted outside the step for the name, so the net weight does not
                // depend on whether the name can be read.
                schreiben(168, y, gewicht, -12);
                netto -= tara.toDouble();
                y += 7;
            }
        }
        // ordnen has put the heavier weighing first, so the difference does not fall below 0.
        if (datw.size() == 2) gewichtszeile(datw[1], "11", -1);
        // The first two add and the last two subtract, as ordnen has paired them: 30,000 + 31,000
        // - 12,000 - 13,000 = 36,000.
        if (datw.size() == 4) {
            gewichtszeile(datw[1], "9", 1);
            gewichtszeile(datw[2], "11", -1);
            gewichtszeile(datw[3], "11", -1);
        }
        linie(y, 0.3);
        y += 2;
        schreiben(2, y, text("wiegeschein", "12"), 12, 1);
        schreiben(168, y, Format(netto, QStringLiteral("###,##0")), -12, 1);
        y += 7;
        linie(y, 0.5);
        // The first weighing's value stands for the whole ticket. Null or 0 ends the section here,
        // and y already lies at the rule under the net weight.
        const QVariant ftm = w1().field(QStringLiteral("FTM"));
        if (ftm.isNull() || ftm.toDouble() == 0) return;
        y += 2;
        schreiben(2, y, text("wiegeschein", "13"), 12, 1);
        schreiben(110, y, Format(ftm.toDouble(), QStringLiteral("##0.00")) + QStringLiteral(" %"),
                  -12);
        // A net weight of 16,500 with 30 per cent dry matter gives 4,950.
        schreiben(168, y, Format(netto * ftm.toDouble() / 100, QStringLiteral("###,##0")), -12, 1);
        y += 7;
        linie(y, 0.5);
    }

    // Under the net weight, a line for each weighing of the ticket that is not Ok.
    void nichtOk() {
        y += 2;
        for (const Datensatzgruppe& w : datw) {
            // A weighing without a remark takes no line, so those printed follow each other
            // directly.
            const QString vermerk = nichtOkVermerk(w);
            if (vermerk.isEmpty()) continue;
            spaltensatz::name({0, 170}, 2, y, vermerk, 12, false);
            y += 6;
        }
    }

    std::vector<Datensatzgruppe> datw;
    // The running height on the page in mm; it counts only once stammdaten has set it.
    double y = 0;
};

// The ticket's weighings in the order they are printed, or nothing when the combination is
// refused (the operator has been told).
std::optional<std::vector<Datensatzgruppe>> ordnen(const QList<qint32>& schluessel) {
    // The count is checked before anything is read. An empty list is not caught here:
    // berechnenwiegeschein has to turn it away first.
    const qsizetype n = schluessel.size();
    if (n == 3 || n > 4) {
        ablehnen(text("wiegeschein", "1"), meldung::Critical);
        return std::nullopt;
    }
    std::vector<Datensatzgruppe> w;
    for (qint32 k : schluessel) {
        w.push_back(scheinwiegung(k));
        // Fails when the weighing has been deleted. No print job is open yet at this point, so
        // none is left unfinished.
        w.back().moveFirst();
    }
    const auto gesamt = [](const Datensatzgruppe& z) {
        return z.field(QStringLiteral("Gesamtgewicht")).toDouble();
    };
    // The heavier weighing goes first because it adds; equal weights change places too.
    if (n == 2 && !(gesamt(w[0]) > gesamt(w[1]))) std::swap(w[0], w[1]);
    if (n == 4) {
        // Direction 0 before direction 1 by an exchange sort, whose order within a direction is
        // the order the ticket prints.
        const auto richtung = [&](int i) { return w[i].field(QStringLiteral("Richtung")).toInt(); };
        // Weighings A, B, C, D with directions 1, 0, 1, 0 become B, D, C, A. A stable sort would
        // give B, D, A, C and so print the last two lines the other way round.
        for (int j = 0; j < 4; ++j)
            for (int k = j + 1; k < 4; ++k)
                if (richtung(j) > richtung(k)) std::swap(w[j], w[k]);
        // Only two weighings each way give a net weight: anything else would print a sum of
        // unrelated drives as the ticket's weight.
        if (richtung(1) != 0 || richtung(2) == 0) {
            // After the sort, directions 0, 0, 0, 1 end here because the third is 0, and 0, 1, 1,
            // 1 because the second is not.
            ablehnen(text("AusWiegungen", "falscherichtung"), meldung::Information);
            return std::nullopt;
        }
        // The pair with the larger sum adds. Whole pairs change places, so the order inside each
        // stays.
        if (gesamt(w[0]) + gesamt(w[1]) < gesamt(w[2]) + gesamt(w[3])) {
            std::swap(w[0], w[2]);
            std::swap(w[1], w[3]);
        }
    }
    // A pair takes its deduction from the second weighing, so a setting that asks for the
    // vehicles' tares is refused.
    if (n == 2 && (gleich(w[0], QStringLiteral("leergewichtverwenden"), 1) ||
                   gleich(w[1], QStringLiteral("leergewichtverwenden"), 1))) {
        ablehnen(text("wiegeschein", "3"), meldung::Critical);
        return std::nullopt;
    }
    // With the setting 0 a single weighing would have nothing to subtract. A null setting passes
    // both checks, since gleich is false for it.
    if (n == 1 && gleich(w[0], QStringLiteral("leergewichtverwenden"), 0)) {
        ablehnen(text("wiegeschein", "4"), meldung::Critical);
        return std::nullopt;
    }
    return w;
}

} // namespace

void berechnenwiegeschein(short exportieren, const QList<qint32>& wiegungen) {
    if (wiegungen.isEmpty()) return;
    std::optional<std::vector<Datensatzgruppe>> w = ordnen(wiegungen);
    if (!w) return;
    // Has to be read before the rows are moved into Wiegeschein. It is the number of the weighing
    // printed first, which need not be the one chosen first.
    const QString nummer = w->front().field(QStringLiteral("nummer")).toString();
    druckbeginnen(einstellungen.druckername1, 0, 23, 35, {});
    Wiegeschein(std::move(*w)).zeichnen();
    druckbeenden(exportieren, QStringLiteral("Wiegeschein_") + nummer);
}
