#pragma once

#include "masterdata/stammseiten.h"

#include <QHash>
#include <QString>
#include <QVariant>
#include <functional>

class Datensatzgruppe;

// The texts of a page's edit fields by column name; the Aktiv box as "0" or "1".
using Feldtexte = QHash<QString, QString>;

// The record of one page between its table and its unbound edit fields: what a load shows, what
// a save writes.
class Stammdatensatz {
public:
    explicit Stammdatensatz(const Stammseite& seite) : m_seite(seite) {}

    const Stammseite& seite() const { return m_seite; }

    // The current row of the record set as field texts. A Null column shows an empty field
    // (a Null Aktiv a clear box), never the text of the record shown before. The row's values are
    // kept for a copy of it.
    Feldtexte laden(const Datensatzgruppe& zeilen);
    // The defaults of a new record: Aktiv ticked, numbers "0", texts empty, number empty.
    // Forgets the loaded row.
    Feldtexte neu();

    // Writes the texts into a new row (neu), or into the current row those that differ from
    // `gezeigt`, what the fields showed of it: a save writes only what its user changed, so that
    // neither the stored value behind a rounded display (a tare of 1234.56 shows as 1.235) nor
    // another program's write to a column left alone is written over. The row gets status 0; a
    // record numbered 0 is always active. A copy (neu after a load) writes the stored value of each
    // column whose text is unchanged. On any failure the open edit is dropped, so the record
    // set stays on its row unchanged, and the error passes on (3022 for a number in use).
    // weitere sets a page's further columns before the row is written.
    void schreiben(Datensatzgruppe& zeilen, const Feldtexte& eingabe, bool neu,
                   const Feldtexte& gezeigt,
                   const std::function<void(Datensatzgruppe&)>& weitere = {}) const;

    // The text a column shows, and the value a text writes into it.
    static QString anzeige(Feldart art, const QVariant& wert);
    static QVariant spaltenwert(Feldart art, const QString& text);

private:
    const Stammseite& m_seite;
    QHash<QString, QVariant> m_werte; // the loaded row's values, by column
};
