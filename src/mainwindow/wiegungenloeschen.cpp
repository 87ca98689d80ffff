// The delete button under the weighings list: the current weighing, or it and every other
// selected one, whole or only their measuring points, after two questions.
#include "evaluation/sperre.h"
#include "frame/datenbestand.h"
#include "frame/sprachwerte.h"
#include "frame/texte.h"
#include "mainwindow/haupt.h"
#include "platform/fehler.h"
#include "platform/meldungen.h"
#include "platform/sanduhr.h"
#include "platform/werte.h"
#include "records/wiegungloeschen.h"

namespace {

bool gefragt(const QString& frage) {
    return meldung::MsgBox(frage, meldung::YesNo | meldung::Question | meldung::DefaultButton2,
                           sprache.titelsicherheitsabfrage) == meldung::Yes;
}

QString text(const char* schluessel) {
    return textladen(QStringLiteral("haupt"), QStringLiteral("Loeschen"),
                     QString::fromLatin1(schluessel));
}

// The row the operator goes on with after a deletion: the next one that stays, else the one
// before.
qint32 bleibendeNachbarin(const Datensatzgruppe& liste, const QList<qint32>& geloescht) {
    if (!liste.hatAktuelleZeile()) return 0;
    const auto bleibt = [&](const Datensatzgruppe& zeile) {
        return !geloescht.contains(CLng(zeile.field(QStringLiteral("Lnummer"))));
    };
    for (const bool vorwaerts : {true, false}) {
        Datensatzgruppe suche(liste);
        for (vorwaerts ? suche.moveNext() : suche.movePrevious(); !suche.eof() && !suche.bof();
             vorwaerts ? suche.moveNext() : suche.movePrevious())
            if (bleibt(suche)) return CLng(suche.field(QStringLiteral("Lnummer")));
    }
    return 0;
}

} // namespace

void Haupt::cmdlöschen_Click() {
    try {
        const QList<qint32> liste = wiegescheinauswahl();
        if (!liste.isEmpty()) wiegungenLoeschen(liste);
        m_liste->SummenZeileWiegungen();
    } catch (const Fehler&) {
        meldung::MsgBox(
            textladen(QStringLiteral("haupt"), QStringLiteral("cmdlöschen"), QStringLiteral("1")),
            meldung::Critical, sprache.titelbedienungsfehler);
    }
}

void Haupt::wiegungenLoeschen(const QList<qint32>& liste) {
    const QString n = QString::number(liste.size());
    const bool einzeln = liste.size() == 1;
    bool ganz = gefragt(einzeln ? text("frage") : text("frage2") + n + u' ' + text("frage3"));
    if (!ganz && !gefragt(einzeln ? text("frage1")
                                  : QStringLiteral("Wollen Sie die Messwerte zu den ") + n +
                                        QStringLiteral(" Wiegungen wirklich löschen?")))
        return;
    m_liste->naechsteWiegungSetzen(bleibendeNachbarin(daten.datwiegungen->recordset(), liste));
    {
        Sanduhr sanduhr;
        for (qint32 lnummer : liste)
            ganz ? wiegungloeschen(lnummer) : messwerteloeschen(lnummer);
    }
    if (!ganz) return;
    // The rows are gone from the database: the list is read again without checking or saving
    // the weighing it leaves.
    Sperre keinePruefung(daten.wiegungensperre);
    Sperre keinSpeichern(daten.speichernsperre);
    m_liste->anzeigewiegungen();
}
