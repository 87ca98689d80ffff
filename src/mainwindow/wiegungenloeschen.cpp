// The delete button under the weighings list: the current weighing, or it and every other
// selected one, whole or only their measuring points, after two questions.
#include "evaluation/sperre.h"
#include "frame/datenbestand.h"
#include "frame/protokoll.h"
#include "frame/sprachwerte.h"
#include "frame/texte.h"
#include "mainwindow/editorbereich.h"
#include "mainwindow/haupt.h"
#include "platform/datenbank.h"
#include "platform/fehler.h"
#include "platform/sanduhr.h"
#include "platform/werte.h"
#include "records/wiegungloeschen.h"
#include "widgets/meldungen.h"

#include <memory>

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

// The weighings' numbers, for a line that names them.
QString wiegungsnummern(const QList<qint32>& liste) {
    QStringList nummern;
    for (const qint32 lnummer : liste)
        nummern << db::wert(wiegungsdatenbank(),
                            QStringLiteral("Select nummer from Wiegungen where Lnummer = ?"),
                            {lnummer})
                       .toString();
    return nummern.join(QStringLiteral(", "));
}

} // namespace

void Haupt::cmdlöschen_Click() {
    try {
        const QList<qint32> liste = wiegescheinauswahl();
        if (!liste.isEmpty()) wiegungenLoeschen(liste);
        m_liste->SummenZeileWiegungen();
    } catch (const Fehler& fehler) {
        // The box says what failed; the event log keeps its number and cause besides.
        protokollschreiben(fehlertextladen(QStringLiteral("haupt"), QStringLiteral("cmdlöschen"),
                                           QStringLiteral("1"), short(fehler.nummer()),
                                           fehler.beschreibung()));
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
    // One after the other, each logged once it is gone; those left when another program's lock
    // is met wait for the file beside the window, and the list shows what is gone meanwhile.
    const auto rest = std::make_shared<QList<qint32>>(liste);
    const auto loeschen = [rest, ganz] {
        const Sanduhr sanduhr;
        int geloescht = 0;
        for (; !rest->isEmpty(); rest->removeFirst())
            if (ganz ? wiegungloeschen(rest->first()) : messwerteloeschen(rest->first()))
                ++geloescht;
        return geloescht;
    };
    try {
        loeschen();
    } catch (const Fehler& fehler) {
        if (!fehler.gesperrt()) throw;
        m_editor->sperreAbwarten(
            wiegungsdatenbank(), "loeschenWartet", QString::number(rest->size()),
            [this, loeschen, nummern = wiegungsnummern(*rest)] {
                if (loeschen() > 0) return true;
                // The lock's holder deleted them all: nothing was deleted here, and that is said.
                const QString zeile =
                    textladen(QStringLiteral("haupt"), QStringLiteral("wiegungGeloescht"),
                              QStringLiteral("info"))
                        .arg(nummern);
                infoSetzen(u' ' + zeile);
                protokollschreiben(zeile);
                return false;
            },
            [this, ganz](bool) {
                if (ganz) listeNachDemLoeschen();
                m_liste->SummenZeileWiegungen();
            });
        if (ganz && rest->size() < liste.size()) listeNachDemLoeschen();
        return;
    }
    if (ganz) listeNachDemLoeschen();
}

void Haupt::listeNachDemLoeschen() {
    Sperre keinePruefung(daten.wiegungensperre);
    Sperre keinSpeichern(daten.speichernsperre);
    m_liste->anzeigewiegungen();
}
