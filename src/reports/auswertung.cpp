/*
 * Prepares the evaluation of a period: what can be chosen in it, and the report's rows for what
 * was chosen. summenberechnen fills the filter from the period's weighings with everything ticked.
 * The filter then goes to filterbilden, which has filterklausel turn it into a WHERE clause, puts
 * that behind the fixed SELECT and joins, and loads the report's data view. The seven lists are
 * matched by index throughout, so the filter's lists, the table of sources and the clause's
 * conditions must keep one order.
 */
#include "reports/auswertung.h"

#include "frame/datenbestand.h"
#include "frame/richtung.h"
#include "frame/sprachwerte.h"
#include "frame/texte.h"
#include "frame/zeilennamen.h"
#include "platform/abfrage.h"
#include "platform/datenbank.h"
#include "platform/fehler.h"
#include "platform/werte.h"
#include "reports/berichtsmodul.h"
#include "reports/berichtsschema.h"
#include "reports/listenbericht.h"
#include "widgets/meldungen.h"

#include <QRegularExpression>
#include <tuple>
#include <utility>

const QString auswertungSelect = QStringLiteral(
    "SELECT Wiegungen.*, Adressen.*, Zuordnungen.*, Artikel.*, Schläge.*, Fahrzeuge.Lnummer, "
    "Fahrzeuge.Nummer, Fahrzeuge.Bezeichnung, Fahrzeuge_1.Lnummer, Fahrzeuge_1.Nummer, "
    "Fahrzeuge_1.Bezeichnung, Fahrzeuge_2.Lnummer, Fahrzeuge_2.Nummer, Fahrzeuge_2.Bezeichnung");
// Fahrzeuge is joined three times, once for each vehicle column of a weighing, and filterklausel
// refers to these aliases. As the joins are inner ones, a weighing whose key has no master row in
// one of the tables is left out.
const QString auswertungFrom = QStringLiteral(
    " FROM Fahrzeuge AS Fahrzeuge_2 INNER JOIN (Fahrzeuge AS Fahrzeuge_1 INNER JOIN (Fahrzeuge "
    "INNER JOIN (Artikel INNER JOIN (Adressen INNER JOIN (Schläge INNER JOIN (Zuordnungen INNER "
    "JOIN Wiegungen ON Zuordnungen.Lnummer = Wiegungen.Zuordnung) ON Schläge.Lnummer = "
    "Wiegungen.Schlag) ON Adressen.Lnummer = Wiegungen.Adresse) ON Artikel.Lnummer = "
    "Wiegungen.Artikel) ON Fahrzeuge.Lnummer = Wiegungen.Fahrzeug1) ON Fahrzeuge_1.Lnummer = "
    "Wiegungen.Fahrzeug2) ON Fahrzeuge_2.Lnummer = Wiegungen.Fahrzeug3");

void Auswahlliste::alleAuswaehlen() {
    for (qsizetype i = eintraege.size() - 1; i >= 0; --i)
        eintraege[i].ausgewaehlt = true;
}

int Auswahlliste::anzahlAusgewaehlt() const {
    return int(std::count_if(eintraege.cbegin(), eintraege.cend(),
                             [](const Eintrag& e) { return e.ausgewaehlt; }));
}

namespace {

struct Listenquelle {
    const char* tabelle;
    const char* name;
    const char* spalte; // the weighing's column
};
// Indexed by Auswertungsliste and in step with f.listen and the conditions in filterklausel; a row
// moved here alone would filter one list by another's keys.
constexpr std::array<Listenquelle, 7> quellen = {{{"Artikel", "bezeichnung", "artikel"},
                                                  {"Adressen", "Name", "Adresse"},
                                                  {"Schläge", "bezeichnung", "Schlag"},
                                                  {"Zuordnungen", "bezeichnung", "Zuordnung"},
                                                  {"Fahrzeuge", "bezeichnung", "Fahrzeug1"},
                                                  {"Fahrzeuge", "bezeichnung", "Fahrzeug2"},
                                                  {"Fahrzeuge", "bezeichnung", "Fahrzeug3"}}};

// Both ends belong to the period. Each use takes two parameters, first the start and then the end.
const QString zeitraum = QStringLiteral("Datum >= ? and Datum <= ?");

// Whether the period holds a weighing that meets each condition: one statement for all of them.
QList<bool> vorhanden(db::Abfragevorrat& abfragen, const QStringList& bedingungen,
                      const QVariantList& periode) {
    QStringList spalten;
    QVariantList parameter;
    for (const QString& bedingung : bedingungen) {
        spalten << QStringLiteral("EXISTS (SELECT 1 FROM Wiegungen WHERE %1 AND %2)")
                       .arg(zeitraum, bedingung);
        // The period is bound once per condition, so four conditions need eight values, in the
        // order of the subqueries.
        parameter << periode;
    }
    QList<bool> gefunden;
    abfragen.lesen(QStringLiteral("SELECT ") + spalten.join(QStringLiteral(", ")), parameter,
                   [&](QSqlQuery& abfrage) {
                       abfrage.next();
                       for (int i = 0; i < bedingungen.size(); ++i)
                           gefunden << (abfrage.value(i).toInt() != 0);
                   });
    return gefunden;
}

// The least and the greatest dry matter of the period's weighings, an empty one as 0. A period
// that holds every weighing (as "Alle" does) reads the two ends of the dry matter's index and
// looks for an empty one there; another reads its weighings in the date's covering index.
std::pair<double, double> trockenmassebereich(db::Abfragevorrat& abfragen,
                                              const QVariantList& periode) {
    // A Null date is asked for by name, because comparing it gives neither true nor false and the
    // row would go unnoticed.
    const bool ganz = abfragen
                          .wert(QStringLiteral("SELECT NOT EXISTS (SELECT 1 FROM Wiegungen "
                                               "WHERE Datum IS NULL OR Datum < ? OR Datum > ?)"),
                                periode)
                          .toInt() != 0;
    std::pair<double, double> bereich;
    const auto lesen = [&](QSqlQuery& abfrage) {
        abfrage.next();
        bereich = {abfrage.value(0).toDouble(), abfrage.value(1).toDouble()};
    };
    // With the readings 12 and 15 and one empty, v holds 12, 15 and 0, which gives 0 to 15;
    // without the empty one it is 12 to 15. The minimum and maximum stand in subqueries of their
    // own because SQLite goes straight to an index's end only for a single min or max. Without
    // weighings both results are Null and become 0.
    if (ganz)
        abfragen.lesen(QStringLiteral("SELECT min(v), max(v) FROM (SELECT (SELECT min(FTM) FROM "
                                      "Wiegungen) AS v UNION ALL SELECT (SELECT max(FTM) FROM "
                                      "Wiegungen) UNION ALL SELECT 0 WHERE EXISTS (SELECT 1 FROM "
                                      "Wiegungen WHERE FTM IS NULL))"),
                       {}, lesen);
    else
        abfragen.lesen(QStringLiteral("SELECT min(coalesce(FTM, 0)), max(coalesce(FTM, 0)) FROM "
                                      "Wiegungen WHERE ") +
                           zeitraum,
                       periode, lesen);
    return bereich;
}

// SQL needs a decimal point: a text of 12,5 would be read as two values, so it becomes 12.5.
QString zahlText(double wert) {
    return CStr(wert).replace(u',', u'.');
}

void filtermeldung() {
    const QString allgemein = QStringLiteral("Allgemein");
    const QString filter = QStringLiteral("GlobalerFilter");
    meldung::MsgBox(textladen(allgemein, filter, QStringLiteral("fehler")) +
                        QStringLiteral("\n\n") +
                        textladen(allgemein, filter, QStringLiteral("fehler1")),
                    meldung::Critical, sprache.titelbedienungsfehler);
}

} // namespace

// Lists the master rows that a weighing of the period uses; the caller binds the period's start
// and end. "Aktiv IS -1" gives 0 or 1, even for a Null, so rows with -1 come last. NOCASE ignores
// case for the letters A to Z alone, so Ä and ä sort apart.
QString auswahlabfrage(Auswertungsliste liste) {
    const Listenquelle& q = quellen.at(liste);
    return QStringLiteral(
               "SELECT Lnummer, \"%2\" FROM \"%1\" AS stamm WHERE EXISTS (SELECT 1 FROM "
               "Wiegungen WHERE \"%3\" = stamm.Lnummer AND %4) ORDER BY stamm.Aktiv IS -1, "
               "\"%2\" COLLATE NOCASE")
        .arg(QString::fromUtf8(q.tabelle), QString::fromUtf8(q.name), QString::fromUtf8(q.spalte),
             zeitraum);
}

void summenberechnen(Auswertungsfilter& f) {
    db::Abfragevorrat abfragen(hauptdatenbank());
    summenberechnen(f, abfragen);
}

// Overwrites the filter's lists, dry matter range and boxes from the period in datumvon and
// datumbis, which must be set before. Choices made earlier are lost, as each list is rebuilt with
// its entries all ticked.
void summenberechnen(Auswertungsfilter& f, db::Abfragevorrat& abfragen) {
    const QVariantList periode = {f.datumvon, f.datumbis};
    for (int i = 0; i < 7; ++i) {
        Auswahlliste& liste = f.listen.at(i);
        liste.eintraege.clear();
        abfragen.zeilenLesen(auswahlabfrage(Auswertungsliste(i)), periode,
                             [&](const db::Rohzeile& zeile) {
                                 if (zeile.istNull(1)) return; // a row without a name: no entry
                                 liste.eintraege.append({zeilenname(zeile.text(1)).trimmed(),
                                                         int(zeile.zahl(0)), false});
                             });
        liste.alleAuswaehlen();
    }
    std::tie(f.tmVon, f.tmBis) = trockenmassebereich(abfragen, periode);

    const short links =
        short(abfragen.wert(QStringLiteral("SELECT Richtunglinks FROM Einstellungen")).toInt());
    // The results come back in the order of these conditions, and the four lines below rely on it.
    const QList<bool> gefunden = vorhanden(
        abfragen,
        {richtung::bedingung(true, links), richtung::bedingung(false, links),
         QStringLiteral("Leergewichtverwenden = 1"), QStringLiteral("Leergewichtverwenden = 0")},
        periode);
    f.ein = gefunden.at(0);
    f.aus = gefunden.at(1);
    f.vorhanden = gefunden.at(2);
    f.nichtVorhanden = gefunden.at(3);
}

// Gives the WHERE clause with a leading blank, to stand directly after auswertungFrom. An unusable
// filter sets filterfehler to 1 and gives an empty text, which must not be taken for "no
// restriction".
QString filterklausel(const Auswertungsfilter& f, short richtunglinks, short& filterfehler) {
    filterfehler = 0;
    static const QRegularExpression datum(QStringLiteral("^\\d{8}$"));
    // The dates are written into the statement between quotes and not bound, so anything but
    // digits is turned away first. With both boxes of a pair unticked, no weighing could be meant.
    if (!datum.match(f.datumvon).hasMatch() || !datum.match(f.datumbis).hasMatch() ||
        (!f.ein && !f.aus) || (!f.vorhanden && !f.nichtVorhanden)) {
        filterfehler = 1;
        return {};
    }
    QString klausel =
        QStringLiteral(" WHERE Datum >= '%1' and Datum <= '%2'").arg(f.datumvon, f.datumbis);
    klausel += QStringLiteral(" and FTM >= ") + zahlText(f.tmVon) + QStringLiteral(" and FTM <= ") +
               zahlText(f.tmBis);
    // An unticked box keeps only the other direction.
    if (!f.ein) klausel += QStringLiteral(" and ") + richtung::bedingung(false, richtunglinks);
    if (!f.aus) klausel += QStringLiteral(" and ") + richtung::bedingung(true, richtunglinks);
    // With both boxes ticked no condition is added, so a weighing with Null in this column is
    // kept; once one box is unticked, the comparison drops it.
    if (!f.vorhanden) klausel += QStringLiteral(" and Leergewichtverwenden = 0");
    if (!f.nichtVorhanden) klausel += QStringLiteral(" and Leergewichtverwenden = 1");
    static const std::array<const char*, 7> bedingungen = {" and Artikel in (",
                                                           " and Adresse in (",
                                                           " and Schlag in (",
                                                           " and Zuordnung in (",
                                                           " and Fahrzeuge.[lnummer] in (",
                                                           " and Fahrzeuge_1.[lnummer] in (",
                                                           " and Fahrzeuge_2.[lnummer] in ("};
    for (int i = 0; i < 7; ++i) {
        const Auswahlliste& liste = f.listen.at(i);
        const int gewaehlt = liste.anzahlAusgewaehlt();
        // A fully ticked list adds no condition, so weighings of a master row without a name,
        // which has no entry, stay in. This test must come before the one for 0: an empty list has
        // 0 of 0 chosen and is no error.
        if (gewaehlt == liste.eintraege.size()) continue;
        if (gewaehlt == 0) {
            filterfehler = 1; // an empty key list would select nothing or break the query
            return {};
        }
        QStringList schluessel;
        // Going backwards only affects the order of the keys: with 3 and 7 ticked among 3, 5 and
        // 7, the clause gets "in (7,3)", which selects the same rows.
        for (qsizetype k = liste.eintraege.size() - 1; k >= 0; --k) {
            if (liste.eintraege.at(k).ausgewaehlt)
                schluessel << QString::number(liste.eintraege.at(k).lnummer);
        }
        klausel += QString::fromUtf8(bedingungen.at(i)) + schluessel.join(u',') + u')';
    }
    return klausel;
}

// Gives 0 when the report has rows to print, else 1 after telling the operator. A database error
// is reported by its own message; an unusable filter and a filter that finds nothing share
// filtermeldung at the end.
short filterbilden(const Auswertungsfilter& f, Berichtsteuerung& ll) {
    const QString datei = hauptdatenbank();
    short filterfehler = 0;
    try {
        const short richtunglinks =
            CInt(db::wert(datei, QStringLiteral("Select Richtunglinks from Einstellungen")));
        const QString klausel = filterklausel(f, richtunglinks, filterfehler);
        if (filterfehler == 0) {
            Datenansicht& datLL1 = berichtsmodul().datLL1;
            // The direction's text as the list prints it, for the template's direction column.
            datLL1.setRecordSource(auswertungSelect + QStringLiteral(", ") +
                                   richtung::textspalte(richtunglinks) +
                                   QStringLiteral(" AS Richtungstext") + auswertungFrom + klausel +
                                   sortierungausformular(vorlagenpfad()));
            datLL1.refresh();
            // The statement was valid but found no weighing when there is no current row; control
            // then falls through to the message below.
            if (datLL1.recordset().hatAktuelleZeile()) {
                felderdefinieren(1, 0, ll, QStringLiteral("EinstRichtung"), richtunglinks);
                return 0;
            }
        }
    } catch (const Fehler& fehler) {
        berichtfehlerMelden(fehler);
        return 1;
    }
    filtermeldung();
    return 1;
}
