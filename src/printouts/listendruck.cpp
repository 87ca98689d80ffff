/*
 * Draws the list of weighings as landscape pages and, for the workbook, fills a sheet in the same
 * pass. berechnenliste picks the way out: listeZeichnen starts the printout, runs the query and
 * lets a Liste walk its rows, then druckbeenden takes the pages, or listenmappe discards them and
 * the workbook is saved. The Liste carries the position y, the row count and the sums from row to
 * row, so its methods depend on the order in which drucken calls them. A list without rows gets no
 * column heads, sums or note.
 */
#include "printouts/listendruck.h"

#include "frame/ausgabehinweis.h"
#include "frame/datenbestand.h"
#include "frame/einstellungswerte.h"
#include "frame/programmzustand.h"
#include "frame/richtung.h"
#include "frame/texte.h"
#include "frame/verknuepfung.h"
#include "frame/zeilennamen.h"
#include "platform/ausgabedatei.h"
#include "platform/datensatzgruppe.h"
#include "platform/programmstart.h"
#include "platform/sanduhr.h"
#include "platform/uhr.h"
#include "platform/werte.h"
#include "printouts/druckausgabe.h"
#include "printouts/nullschritt.h"
#include "printouts/spaltensatz.h"
#include "records/nichtok.h"
#include "widgets/arbeitsmappe.h"

#include <QDate>
#include <QDir>
#include <QHash>
#include <algorithm>

namespace {

constexpr double breite = 260;
// Edges of the twelve page columns in mm. spalte finds a column by an x between them, so moving an
// edge also concerns the x values used in seitenkoepfe and zeile.
constexpr double seitenlinien[] = {0, 8, 22, 37, 47, 63, 80, 106, 134, 160, 190, 247, 260};
// Each of these is also a page line, so senkrechte can draw them from the top again and only the
// sums block gains new strokes.
constexpr double summenlinien[] = {0, 63, 160, 260};

QString text(const char* schluessel) {
    return textladen(QStringLiteral("haupt"), QStringLiteral("liste"),
                     QString::fromLatin1(schluessel));
}

// The column between the page lines that holds x.
spaltensatz::Spalte spalte(double x) {
    // upper_bound finds the first edge greater than x, and the one before it is the left edge: 62
    // gives 47 to 63, and an x right on an edge, such as 22, belongs to the column on its right. x
    // must be at least 0 and less than 260.
    const double* rechts = std::upper_bound(std::begin(seitenlinien), std::end(seitenlinien), x);
    return {*(rechts - 1), *rechts};
}

void linie(double x1, double y1, double x2, double y2, double staerke,
           quint32 farbe = druckfarbe::fenstertext) {
    drucklinie(x1, y1, x2, y2, staerke, farbe);
}

// A master name as the list shows it: empty when it reads "nicht zugeordnet" or is missing.
QString name(const Datensatzgruppe& zeile, const QString& feld) {
    const QString wert = zeile.field(feld).toString().trimmed();
    return nichtZugeordnet(wert) ? QString() : wert;
}

// Long names are printed smaller; what is still too wide is shortened within its column.
double groesse(const QString& wert, std::initializer_list<std::pair<int, double>> stufen) {
    // The first step that fits wins, so the steps must run from the longest to the shortest: 16
    // characters with {18, 6}, {15, 7}, {12, 8} give 7 points, 12 characters stay at 10.
    for (const auto& [laenge, punkt] : stufen)
        if (wert.size() > laenge) return punkt;
    return 10;
}

using Ausrichtung = Arbeitsmappe::Ausrichtung;
const QString gewichtsformat = QStringLiteral("###,##0");

// The heads of the workbook's 23 columns.
constexpr const char* mappenkoepfe[] = {"2",  "3",  "4",  "5",  "27", "6",  "7",  "8",
                                        "13", "14", "9",  "15", "16", "10", "17", "18",
                                        "17", "18", "17", "18", "12", "29", "28"};

class Liste {
public:
    explicit Liste(Arbeitsmappe* mappe) : m_mappe(mappe) {}

    void drucken(Datensatzgruppe& zeilen) {
        // The largest y at which another row may start. Landscape A4 is 210 mm high, so 210 - 20 -
        // 20 - 10 leaves 160 mm; after the head y is 6.5 and each row adds 4.5, so a page breaks
        // after 35 rows. The four sums rows add 18 mm without a check of their own and still end
        // on the paper: 160 + 18 plus the top offset of 20 is 198.
        const double grenze = druckstand().seite->seitenhoehe() / twipsJeMm -
                              druckstand().seite->rand().oben - druckstand().seite->rand().unten -
                              10;
        for (; !zeilen.eof(); zeilen.moveNext()) {
            // The first head waits for the first row, so an empty list draws none. The count is
            // raised before zeile because the workbook line is taken from it.
            if (++zaehler == 1) seitenkopf();
            zeile(zeilen);
            y += 4;
            linie(0, y, breite, y, 0.1, druckfarbe::hellgrau);
            y += 0.5;
            if (y > grenze) {
                // The table is closed on the full page before neueSeite, because everything drawn
                // afterwards lands on the new page.
                linie(0, y - 0.5, breite, y - 0.5, 0.3);
                senkrechte(seitenlinien);
                druckstand().seite->neueSeite();
                seitenkopf();
            }
        }
        if (zaehler == 0) return;
        // Drawn before the sums move y on, so the column lines end at the last row; the wider sums
        // columns get their lines afterwards.
        senkrechte(seitenlinien);
        if (m_mappe) m_mappe->breitenAnpassen(1, 20);
        summenblock();
        senkrechte(summenlinien);
        nichtOkHinweis();
    }

private:
    void seitenkopf() {
        y = 0;
        linie(0, 0, breite, 0, 0.3);
        y += 1;
        for (const auto& [x, kopf] : m_seitenkoepfe)
            spaltensatz::wort(spalte(x), x, y, kopf, 9, 1, x != 250);
        y += 5;
        linie(0, y, breite, y, 0.3);
        y += 0.5;
        if (!m_mappe) return;
        for (int spalte = 1; spalte <= 23; ++spalte)
            m_mappe->text(1, spalte, m_mappenkoepfe.at(spalte - 1), true, Ausrichtung::mitte);
    }

    // The heads of the page's columns at their x; each but the last is drawn closed by a tab.
    static QList<std::pair<double, QString>> seitenkoepfe() {
        const std::pair<double, const char*> koepfe[] = {
            {1, "2"},  {13, "3"},  {24.5, "4"}, {39, "5"},   {51, "27"},  {65, "6"},
            {82, "7"}, {107, "8"}, {142, "9"},  {161, "10"}, {208, "11"}, {250, "12"}};
        QList<std::pair<double, QString>> liste;
        for (const auto& [x, schluessel] : koepfe)
            liste.append({x, text(schluessel)});
        return liste;
    }
    static QStringList mappenkopfzeile() {
        QStringList liste;
        for (const char* schluessel : mappenkoepfe)
            liste << text(schluessel);
        return liste;
    }

    // A figure, date or time of the row, closed by a tab.
    void zahl(double x, const QString& wert, double groesse) {
        spaltensatz::zahl(spalte(x), x, y, wert, groesse, 0, true);
    }

    void zelle(int spalte, const QString& wert, Ausrichtung ausrichtung = Ausrichtung::links) {
        if (m_mappe) m_mappe->text(int(zaehler + 1), spalte, wert, false, ausrichtung);
    }
    void zahlzelle(int spalte, double wert, const QString& format = gewichtsformat) {
        if (m_mappe)
            m_mappe->zahl(int(zaehler + 1), spalte, wert, format, false, Ausrichtung::rechts);
    }

    // A master row by its key, read once per list: the rows of a long list share few of them.
    const Datensatzgruppe& stammzeile(const QString& tabelle, const QVariant& schluessel) {
        // The key is turned into a number, so a null value reads as 0. A search without a result
        // is kept too, which is why callers ask recordCount. The returned reference points into
        // m_stamm, where a later insert may move the entry: use it before the next call or copy
        // it.
        const std::pair<QString, qint64> k{tabelle, schluessel.toLongLong()};
        auto it = m_stamm.constFind(k);
        if (it == m_stamm.cend())
            it = m_stamm.insert(
                k, Datensatzgruppe(wiegungsdatenbank(), QStringLiteral("Select * from ") + tabelle +
                                                            QStringLiteral(" where lnummer = ") +
                                                            QString::number(k.second)));
        return *it;
    }

    // The workbook's columns that the page does not show: the address lines, the field's area
    // and distance, the vehicles with their plates, the net dry mass and the remark.
    void mappenspalten(const Datensatzgruppe& w) {
        nullschritt([&] {
            const bool verknuepft = verknuepfung.datenbank != 0;
            Datensatzgruppe a =
                stammzeile(verknuepft ? QStringLiteral("Kunden") : QStringLiteral("Adressen"),
                           feldwert(w, QStringLiteral("adresse")));
            if (a.recordCount() == 0) return;
            // Only a record with a number above 0 fills the address columns. In the linked table
            // Kürzel plays that part, and a text that is not a number converts to 0 and leaves
            // them empty.
            if (!verknuepft && a.field(QStringLiteral("nummer")).toDouble() > 0) {
                zelle(9, a.field(QStringLiteral("Anschrift1")).toString().trimmed());
                zelle(10, a.field(QStringLiteral("Anschrift2")).toString().trimmed());
            }
            if (verknuepft &&
                a.field(QStringLiteral("Kürzel")).toString().trimmed().toDouble() > 0) {
                zelle(9, a.field(QStringLiteral("strasse")).toString().trimmed());
                zelle(10, (a.field(QStringLiteral("plz")).toString() + u' ' +
                           a.field(QStringLiteral("ort")).toString())
                              .trimmed());
            }
        });
        nullschritt([&] {
            Datensatzgruppe s =
                stammzeile(QStringLiteral("Schläge"), feldwert(w, QStringLiteral("schlag")));
            if (s.recordCount() == 0 || s.field(QStringLiteral("nummer")).toDouble() <= 0) return;
            const double flaeche = s.field(QStringLiteral("Fläche")).toDouble();
            const double entfernung = s.field(QStringLiteral("Entfernung")).toDouble();
            if (flaeche != 0) zahlzelle(12, flaeche, QStringLiteral("###,##0.00"));
            if (entfernung != 0) zahlzelle(13, entfernung, QStringLiteral("###,##0.00"));
        });
        for (int n = 1; n <= 3; ++n) {
            // Vehicle n takes two columns, name and plate: n = 1 gives 15 and 16, n = 3 gives 19
            // and 20.
            zelle(13 + 2 * n, name(w, QStringLiteral("fahrzeug%1bezeichnung").arg(n)));
            nullschritt([&] {
                const Datensatzgruppe& f = stammzeile(
                    QStringLiteral("Fahrzeuge"), feldwert(w, QStringLiteral("Fahrzeug%1").arg(n)));
                if (f.recordCount() > 0 && f.field(QStringLiteral("nummer")).toDouble() > 0)
                    zelle(14 + 2 * n, f.field(QStringLiteral("kennzeichen")).toString().trimmed());
            });
        }
        const double tara = w.field(QStringLiteral("leergewicht")).toDouble();
        if (tara != 0) zahlzelle(21, tara);
        const double nettotm = w.field(QStringLiteral("NettoTM")).toDouble();
        if (nettotm > 0) zahlzelle(22, nettotm);
        zelle(23, w.field(QStringLiteral("Anmerkung")).toString().trimmed());
    }

    // Draws one row at the current y and writes its workbook line, then adds the weighing to the
    // sums. It does not move y; drucken does that.
    void zeile(const Datensatzgruppe& w) {
        // Flag 1 marks an entry: its text is "19" and its sums are labelled "22".
        const int flagge =
            richtung::istEingang(w.field(QStringLiteral("Richtung")), einstellungen.richtunglinks)
                ? 1
                : 0;
        const QString& richtungstext = m_richtungstexte[flagge];
        spaltensatz::wort(spalte(1), 1, y, richtungstext, 10, 0, true);
        zelle(1, richtungstext);
        nullschritt([&] {
            const QVariant nummer = feldwert(w, QStringLiteral("nummer"));
            zahl(21.5, nummer.toString().trimmed(), -10);
            zahlzelle(2, nummer.toDouble(), QStringLiteral("0"));
        });
        nullschritt([&] {
            const QString d = feldwert(w, QStringLiteral("Datum")).toString();
            // The field holds yyyyMMdd, so this takes the last two digits, then two from position
            // 4 and two from position 2: dd.MM.yy.
            const QString datum = d.right(2) + u'.' + d.mid(4, 2) + u'.' + d.mid(2, 2);
            zahl(23, datum, 10);
            const QDate tag = QDate::fromString(d, QStringLiteral("yyyyMMdd"));
            // A value that parses goes in as a date, which the workbook can sort and calculate
            // with; anything else keeps the text shown on the page. Without a workbook the call of
            // zelle does nothing.
            if (m_mappe && tag.isValid())
                m_mappe->datum(int(zaehler + 1), 3, tag, QStringLiteral("dd.mm.yy"), false,
                               Ausrichtung::links);
            else
                zelle(3, datum);
        });
        nullschritt([&] {
            const QString z = feldwert(w, QStringLiteral("zeit")).toString();
            zahl(38, z.left(2) + u':' + z.mid(2, 2), 10);
            const QTime uhr = QTime::fromString(z.left(4), QStringLiteral("hhmm"));
            if (m_mappe && uhr.isValid())
                m_mappe->uhrzeit(int(zaehler + 1), 4, uhr, QStringLiteral("hh:mm"), false,
                                 Ausrichtung::links);
            else
                zelle(4, z.left(2) + u':' + z.mid(2, 2));
        });
        const auto gewicht = [&](const char* feld) {
            return feldwert(w, QString::fromLatin1(feld)).toDouble();
        };
        // A weighing that is not Ok is marked where its weight stands; the sums say how many
        // such weighings they hold.
        const bool nichtOk = !nichtOkVermerk(w).isEmpty();
        if (nichtOk) ++nichtOkGezaehlt;
        nullschritt([&] {
            zahl(62,
                 (nichtOk ? QStringLiteral("* ") : QString()) +
                     Format(gewicht("Nettogewicht"), gewichtsformat),
                 -10);
            // The star goes into the number format and not into the value, so the cell still
            // counts as a number. It is quoted because a bare * in such a format fills the cell
            // with the character after it.
            zahlzelle(5, gewicht("Nettogewicht"),
                      (nichtOk ? QStringLiteral("\"* \"") : QString()) + gewichtsformat);
        });
        nullschritt([&] {
            zahl(79, Format(gewicht("Gesamtgewicht"), gewichtsformat), -10);
            zahlzelle(6, gewicht("Gesamtgewicht"));
        });
        const std::initializer_list<std::pair<int, double>> stufen = {{18, 7}, {15, 8}, {12, 9}};
        const struct {
            double x;
            const char* feld;
            int spalte;
            std::initializer_list<std::pair<int, double>> stufen;
        } namen[] = {{81, "artikelbezeichnung", 7, {{18, 6}, {15, 7}, {12, 8}}},
                     {107, "adressebezeichnung", 8, stufen},
                     {135, "schlagbezeichnung", 11, stufen},
                     {161, "zuordnungbezeichnung", 14, stufen}};
        for (const auto& n : namen) {
            const QString wert = name(w, QString::fromLatin1(n.feld));
            spaltensatz::name(spalte(n.x), n.x, y, wert, groesse(wert, n.stufen), true);
            zelle(n.spalte, wert);
        }
        QList<std::pair<QString, QString>> fahrzeuge;
        QString fahrzeugzeile;
        for (int n = 1; n <= 3; ++n) {
            const QString f = name(w, QStringLiteral("fahrzeug%1bezeichnung").arg(n));
            if (f.isEmpty()) continue;
            fahrzeuge.append({n > 1 ? QStringLiteral(", ") : QString(), f});
            fahrzeugzeile += fahrzeuge.last().first + f;
        }
        // The size follows the joined length of the names, separators included: 33 characters
        // exceed 31 but not 39, which gives 8 points.
        spaltensatz::namen(spalte(191), 191, y, fahrzeuge,
                           groesse(fahrzeugzeile, {{46, 6}, {39, 7}, {31, 8}}), true);
        nullschritt([&] {
            const double tara = gewicht("leergewicht");
            if (tara != 0)
                spaltensatz::zahl(spalte(259.5), 259.5, y, Format(tara, gewichtsformat), -10, 0,
                                  false);
        });
        if (m_mappe) mappenspalten(w);
        // The weighing's own net: 0 without tare, whose load is netted on the combined ticket.
        nullschritt([&] {
            // Both values are read before any sum changes, so if reading one fails, no sum takes
            // half a weighing. Each net goes into nettogesamt and into just one group, which keeps
            // the total equal to the two groups together.
            const double tara = gewicht("leergewicht");
            const double netto = gewicht("Nettogewicht");
            nettogesamt += netto;
            netto_[flagge] += netto;
            tara_[flagge] += tara;
        });
    }

    void senkrechte(const auto& stellen) {
        for (double x : stellen)
            linie(x, 0, x, y - 0.5, 0.3);
    }

    void summenblock() {
        // The group with the larger net comes first, entries on a tie, so the difference in the
        // last row is never negative. Entries of 12000 and exits of 5000 give 17000, 12000, 5000
        // and 7000.
        const int fuehrend = netto_[1] >= netto_[0] ? 1 : 0;
        const int andere = 1 - fuehrend;
        linie(0, y - 0.5, breite, y - 0.5, 0.3);
        const auto summenzeile = [&](int nummer, const QString& label, double netto,
                                     const QString& taralabel, std::optional<double> tara) {
            if (nummer > 1) linie(0, y - 0.5, breite, y - 0.5, 0.3);
            // A label leaves its sum the room it needs.
            const double summe =
                spaltensatz::zahl({0, 63}, 62, y, Format(netto, gewichtsformat), -10, 1, true);
            // The value returned by zahl is taken as the printed width in mm: a sum 20 wide leaves
            // the label 0 to 41, with 1 mm between them.
            spaltensatz::wort({0, 62 - summe - 1}, 1, y, label, 10, 1, false);
            if (tara) {
                const double tarasumme =
                    spaltensatz::zahl({160, 260}, 259.5, y,
                                      Format(*tara, QStringLiteral("###,###,##0")), -10, 1, false);
                spaltensatz::wort({160, 259.5 - tarasumme - 1}, 161, y, taralabel, 10, 1, false);
            }
            // The sums rows follow the last data row directly.
            if (m_mappe) {
                const int zeile = int(zaehler + 1 + nummer);
                m_mappe->text(zeile, 1, label, true, Ausrichtung::links);
                m_mappe->zahl(zeile, 5, netto, gewichtsformat, true, Ausrichtung::rechts);
                if (tara) {
                    // The workbook names the entries' tare as such.
                    const bool eingang = (nummer == 2) == (fuehrend == 1);
                    // Row 2 is the leading group and row 3 the other, so entries stand in row 2
                    // when fuehrend is 1 and in row 3 when it is 0; comparing the two conditions
                    // covers both.
                    m_mappe->text(zeile, 15, eingang ? text("241") : taralabel, true,
                                  Ausrichtung::links);
                    m_mappe->zahl(zeile, 21, *tara, gewichtsformat, true, Ausrichtung::rechts);
                }
            }
            y += 4;
            linie(0, y, breite, y, 0.3);
            y += 0.5;
        };
        const auto gruppe = [](int flagge) { return text(flagge == 1 ? "22" : "23"); };
        summenzeile(1, text("21"), nettogesamt, {}, std::nullopt);
        summenzeile(2, gruppe(fuehrend), netto_[fuehrend], text("24"), tara_[fuehrend]);
        summenzeile(3, gruppe(andere), netto_[andere], text("24"), tara_[andere]);
        summenzeile(4, text("25"), netto_[fuehrend] - netto_[andere], {}, std::nullopt);
    }

    // Below the sums' frame: how many of the summed weighings are not Ok.
    void nichtOkHinweis() {
        if (nichtOkGezaehlt == 0) return;
        const QString hinweis = nichtOkSummenhinweis().arg(nichtOkGezaehlt);
        spaltensatz::wort({0, breite}, 1, y + 1, hinweis, 10, 1, false);
        if (m_mappe) m_mappe->text(int(zaehler + 6), 1, hinweis, true, Ausrichtung::links);
    }

    // Must stay above m_mappenkoepfe: members are initialised in the order of their declaration,
    // and that one reads this pointer.
    Arbeitsmappe* m_mappe;
    // Looked up once per run, not per row or page.
    const QString m_richtungstexte[2] = {richtung::kurztext(false), richtung::kurztext(true)};
    const QList<std::pair<double, QString>> m_seitenkoepfe = seitenkoepfe();
    const QStringList m_mappenkoepfe = m_mappe ? mappenkopfzeile() : QStringList();
    QHash<std::pair<QString, qint64>, Datensatzgruppe> m_stamm;
    double y = 0;
    qint64 zaehler = 0; // wide enough for any list
    double nettogesamt = 0;
    qint64 nichtOkGezaehlt = 0;
    double netto_[2] = {0, 0};
    double tara_[2] = {0, 0};
};

// Starts the list's pages and draws the rows, filling the workbook when there is one.
void listeZeichnen(const QString& abfrage, Arbeitsmappe* mappe) {
    // Has to come before drucken, which reads the page view. Margins of 20 left and 37 in total
    // leave 297 - 37 = 260 mm on landscape A4, the breite of the table. The header parts are
    // company, title and page number.
    druckbeginnen(einstellungen.druckername1, 1, 20, 37,
                  firmenname(einstellungen.firmenname).trimmed() + QStringLiteral("|          ") +
                      text("1") + u'|' +
                      textladen(QStringLiteral("haupt"), QStringLiteral("Allgemein"),
                                QStringLiteral("Seite")) +
                      QStringLiteral(" %d"));
    Datensatzgruppe zeilen(wiegungsdatenbank(), abfrage);
    Liste(mappe).drucken(zeilen);
}

} // namespace

Arbeitsmappe listenmappe(const QString& abfrage) {
    const Sanduhr sanduhr;
    Arbeitsmappe mappe(text("1"));
    // The pages are drawn too, because the walk that fills the workbook also draws; druckverwerfen
    // then ends the printout without output.
    listeZeichnen(abfrage, &mappe);
    druckverwerfen();
    return mappe;
}

void berechnenliste(short exportieren, const QString& abfrage) {
    const QString name =
        text("1") + u'_' + uhr::jetzt().toString(QStringLiteral("dd.MM.yyyy_HH.mm.ss"));
    if (exportieren != 2) {
        {
            // Busy while the pages are drawn, not over the preview or the printer's dialog.
            const Sanduhr sanduhr;
            listeZeichnen(abfrage, nullptr);
        }
        druckbeenden(exportieren, name);
        return;
    }
    const Arbeitsmappe mappe = listenmappe(abfrage);
    const QString datei =
        QDir(programm.programmpfad)
            .filePath(QStringLiteral("Exporte/") + name + QStringLiteral(".xlsx"));
    // Comes before the workbook is saved: a failure is told to the operator, and the filled
    // workbook is dropped.
    if (const std::optional<Fehler> fehler = ausgabedateiVorbereiten(datei)) {
        schreibfehlerMelden(datei, *fehler);
        return;
    }
    const Arbeitsmappe::Speicherung gespeichert = mappe.speichern(datei);
    if (!gespeichert.geschrieben) {
        schreibfehlerMelden(datei, text("26"));
        return;
    }
    const bool angezeigt = dateiAnzeigen(datei);
    // A cut text is said whether or not the workbook opened; else, without a desktop program for
    // workbooks, the operator is told where it lies.
    if (!gespeichert.gekuerzt.isEmpty())
        gekuerztMelden(datei, gespeichert.gekuerzt);
    else if (!angezeigt)
        gespeichertMelden(datei);
}
