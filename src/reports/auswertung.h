#pragma once

#include <QList>
#include <QString>
#include <array>

class Berichtsteuerung;
namespace db {
class Abfragevorrat;
}

// The choices of the evaluation of weighings, apart from its window: the period, the dry-matter
// range, the directions, the tare kinds and seven lists of master rows with their selection.

struct Auswahlliste {
    struct Eintrag {
        QString text;
        int lnummer = 0;
        bool ausgewaehlt = false;
    };
    QList<Eintrag> eintraege;

    void alleAuswaehlen();
    int anzahlAusgewaehlt() const;
};

// The lists in their order: articles, customers, fields, assignments, vehicles of slots 1 to 3.
enum Auswertungsliste {
    lstArtikel,
    lstKunde,
    lstSchlag,
    lstZuordnung,
    lstFahrzeug1,
    lstFahrzeug2,
    lstFahrzeug3
};

struct Auswertungsfilter {
    QString datumvon; // yyyymmdd
    QString datumbis;
    double tmVon = 0;
    double tmBis = 0;
    bool ein = false;
    bool aus = false;
    bool vorhanden = false;
    bool nichtVorhanden = false;
    std::array<Auswahlliste, 7> listen;
};

// Fills the lists with the master rows that weighings of the period refer to (all selected),
// and sets the dry-matter range and the four boxes to what the period holds. One query per
// list, one for the four boxes and the dry-matter range's own, on the main database.
void summenberechnen(Auswertungsfilter& filter);
// The same with the statements of the main database that `abfragen` keeps, for a caller that
// sums period after period: each statement is prepared at its first sum.
void summenberechnen(Auswertungsfilter& filter, db::Abfragevorrat& abfragen);

// The query of a list's entries for a period (its two parameters, yyyymmdd): the master rows
// that have weighings in it, by name, the built-in rows ("nicht zugeordnet") after the others in
// every list, whatever their names. Each row is one look-up in the weighings' index of the
// list's column and the date, so that the period's weighings are not read.
QString auswahlabfrage(Auswertungsliste liste);

// The WHERE clause of the evaluation, or an empty text with filterfehler 1 when no direction,
// no tare kind or, in a list with entries, no entry is chosen.
QString filterklausel(const Auswertungsfilter& filter, short richtunglinks, short& filterfehler);

// Points datLL1 at the evaluation query (the template's default sort appended) and declares the
// variable "EinstRichtung"; returns filterfehler: 1, after one message, when the choice is
// unusable or finds no weighing.
short filterbilden(const Auswertungsfilter& filter, Berichtsteuerung& ll);

// The parts of the evaluation query around its clause.
extern const QString auswertungSelect;
extern const QString auswertungFrom;
