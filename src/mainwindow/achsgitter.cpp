// The axle and point grids beside the curve diagram: the axles of the current weighing with their
// figures and measuring method, the points of the current axle with their use. A method change
// selects the axle's points anew; a point ticked on an axle chosen by hand recomputes its weight.
#include "evaluation/gewichtberechnen.h"
#include "evaluation/messpunkte.h"
#include "evaluation/messverfahren.h"
#include "evaluation/punkteberechnen.h"
#include "evaluation/sperre.h"
#include "frame/datenbestand.h"
#include "frame/lesefehler.h"
#include "frame/protokoll.h"
#include "frame/sprachwerte.h"
#include "frame/texte.h"
#include "mainwindow/achsbereich.h"
#include "mainwindow/bilder.h"
#include "mainwindow/diagrammbild.h"
#include "platform/datenbank.h"
#include "platform/ereignis.h"
#include "platform/fehler.h"
#include "platform/sanduhr.h"
#include "platform/werte.h"
#include "widgets/datengitter.h"
#include "widgets/meldungen.h"
#include "widgets/sperreabwarten.h"
#include "widgets/sperrwarten.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <memory>

namespace {

Datengitter::Anzeige format(const char* muster) {
    return [m = QString::fromLatin1(muster)](const QVariant& wert) {
        return istNull(wert) ? QString() : Format(CDbl(wert), m);
    };
}

QString achsfeldOhneText(const QVariant&) {
    return {};
}

QPixmap okbild(const QVariant& wert) {
    if (istNull(wert)) return {};
    return okzeichen(CInt(wert) == 1);
}

// The axle grid's column of the measuring method.
constexpr int methodenspalte = 6;

QList<std::pair<QVariant, QString>>
verfahrensliste(const QList<std::pair<short, QString>>& verfahren) {
    QList<std::pair<QVariant, QString>> liste;
    for (const auto& [wert, text] : verfahren)
        liste.append({QVariant(int(wert)), text});
    return liste;
}

// Shows an error of a display step and lets the next step run.
template <class Schritt> void anzeigeschritt(const char* property, Schritt&& schritt) {
    try {
        schritt();
    } catch (const Fehler& fehler) {
        meldung::MsgBox(fehlertextladen(QStringLiteral("haupt"), QStringLiteral("allgemein"),
                                        QString::fromLatin1(property), short(fehler.nummer()),
                                        fehler.beschreibung()),
                        meldung::Critical, sprache.titelbedienungsfehler);
    }
}

// Whether the list's current row cannot be read (a damaged page of the file): told once, as the
// list tells it. Any other error is the display step's to show.
bool unlesbar(const Datensatzgruppe& liste, const QString& datei) {
    try {
        liste.field(QStringLiteral("lnummer"));
        return false;
    } catch (const Fehler& fehler) {
        if (!beschaedigung(fehler.art())) return false;
        lesefehlerMelden(datei, fehler);
        return true;
    }
}

// The current axle's stored method; an axle without one counts as not chosen by hand.
short achsverfahren(Datenansicht* achsen) {
    const QVariant wert = achsen->recordset().field(QStringLiteral("Messverfahren"));
    return istNull(wert) ? -1 : CInt(wert);
}

// The method column shows the longest method name of the language whole.
void methodenspalteEinpassen(Datengitter* gitter,
                             const QList<std::pair<QVariant, QString>>& verfahren) {
    const QFontMetrics metrik = gitter->tabelle()->fontMetrics();
    QString laengster;
    for (const auto& [wert, text] : verfahren)
        if (metrik.horizontalAdvance(text) > metrik.horizontalAdvance(laengster)) laengster = text;
    gitter->breiteFuerText(methodenspalte, laengster);
}

} // namespace

void Achsbereich::achsgitterUebersetzen() {
    const auto verfahren = verfahrensliste(messverfahrenInDerSprache());
    m_grdgewichte->setWerteliste(methodenspalte, verfahren);
    methodenspalteEinpassen(m_grdgewichte, verfahren);
}

void Achsbereich::achsgitterEinrichten() {
    m_grdgewichte = new Datengitter;
    m_grdgewichte->setObjectName(QStringLiteral("grdgewichte"));
    m_grdgewichte->setCaption(QStringLiteral("Achsgewichte"));
    const Datengitter::Spalte achsspalten[] = {
        {"Achse", "Achse", 38, {}},
        {"Gewicht", "Gewicht", 55, format("###,###,##0")},
        {"Standardabweichung", "StaAbw%", 52, format("###,###,##0.0")},
        {"RegrGerSteigung", QStringLiteral("St.RegGer°"), 62, format("###,###,##0.0")},
        {"Geschwindigkeit", "km/h", 40, format("###,###,##0.0")},
        {"Ok", "Ok", 28, achsfeldOhneText, okbild},
        {"Messverfahren", "Messverfahren", 150, {}, {}, true, verfahrensliste(messverfahren())}};
    for (const Datengitter::Spalte& spalte : achsspalten)
        m_grdgewichte->spalteHinzufuegen(spalte);
    methodenspalteEinpassen(m_grdgewichte, achsspalten[methodenspalte].werteliste);
    m_grdgewichte->setDatenansicht(daten.datgewichte);

    m_grdmesswerte = new Datengitter;
    m_grdmesswerte->setObjectName(QStringLiteral("grdmesswerte"));
    m_grdmesswerte->setCaption(QStringLiteral("Messwerte"));
    m_grdmesswerte->spalteHinzufuegen({"Status", "Status", 42, {}, {}, true, {}, true});
    m_grdmesswerte->spalteHinzufuegen({"Messwert", "Gewicht", 58, format("###,###,##0")});
    m_grdmesswerte->setFixedWidth(125);
    m_grdmesswerte->setDatenansicht(daten.datmesswerte);

    connect(daten.datgewichte, &Datenansicht::reposition, this,
            [this] { ereignisAusfuehren([this] { datgewichte_Reposition(); }); });
    connect(daten.datmesswerte, &Datenansicht::reposition, this,
            [this] { ereignisAusfuehren([this] { datmesswerte_Reposition(); }); });
    connect(m_grdgewichte, &Datengitter::vorSpeichern, this,
            [this](int, const QVariant&, bool* abbrechen) {
                // Nothing is written unless the question was answered, also when it failed.
                *abbrechen = true;
                ereignisAusfuehren([this, abbrechen] { grdgewichte_BeforeColUpdate(abbrechen); });
            });
    connect(m_grdgewichte, &Datengitter::nachAenderung, this,
            [this] { ereignisAusfuehren([this] { grdgewichte_AfterColEdit(); }); });
    connect(m_grdmesswerte, &Datengitter::nachAktualisierung, this,
            [this] { ereignisAusfuehren([this] { grdmesswerte_AfterUpdate(); }); });
    m_grdgewichte->setBeiSperre(
        [this](qint64 schluessel, const QString& feld, const QVariant& wert) {
            aenderungWarten(daten.datgewichte, schluessel, feld, wert,
                            [this] { grdgewichte_AfterColEdit(); });
        });
    m_grdmesswerte->setBeiSperre(
        [this](qint64 schluessel, const QString& feld, const QVariant& wert) {
            aenderungWarten(daten.datmesswerte, schluessel, feld, wert,
                            [this] { grdmesswerte_AfterUpdate(); });
        });

    for (Datengitter* gitter : {m_grdgewichte, m_grdmesswerte}) {
        gitter->setDatensatzFuehren(true);
        gitter->tabelle()->verticalHeader()->setDefaultSectionSize(gitter->fontMetrics().height() +
                                                                   4);
    }
}

void Achsbereich::anzeigegewichte() {
    markierungBeenden();
    const Datensatzgruppe& liste = daten.datwiegungen->recordset();
    if ((liste.bof() && liste.eof()) || unlesbar(liste, daten.datwiegungen->databaseName())) {
        // No weighing, no axles: nothing of the weighing the list showed before stays.
        const Sperre achsen(daten.gewichtesperre);
        const Sperre punkte(daten.messwertesperre);
        for (Datenansicht* ansicht : {daten.datgewichte, daten.datmesswerte}) {
            ansicht->setRecordSource({});
            ansicht->refresh();
        }
        m_picDiagramm->loeschen();
        return;
    }
    const Sanduhr sanduhr;
    anzeigeschritt("13", [&] {
        daten.datgewichte->setRecordSource(
            QStringLiteral("select * from Gewichte where Wiegung = ") +
            QString::number(CLng(liste.field(QStringLiteral("lnummer")))) +
            QStringLiteral(" order by Achse"));
    });
    anzeigeschritt("13", [&] { daten.datgewichte->refresh(); });
}

void Achsbereich::anzeigemesswerte() {
    const Datensatzgruppe& achsen = daten.datgewichte->recordset();
    if (achsen.bof() && achsen.eof()) return;
    const Sanduhr sanduhr;
    anzeigeschritt("14", [&] {
        messpunkteAbfragen(daten.datmesswerte, QStringLiteral("select"),
                           CLng(achsen.field(QStringLiteral("lnummer"))));
    });
}

void Achsbereich::datgewichte_Reposition() {
    markierungBeenden();
    if (m_umgebung.sicherunglaeuft || daten.gewichtesperre == 1) return;
    const Datensatzgruppe& achsen = daten.datgewichte->recordset();
    if (!achsen.hatAktuelleZeile()) return;
    m_gezeigteAchse = achsen.field(QStringLiteral("Achse")).toString();
    {
        // Reading the points moves their view; the diagram is drawn once, below.
        const Sperre punkte(daten.messwertesperre);
        anzeigemesswerte();
    }
    AnzeigeDiagramm();
    m_grdmesswerte->setNurLesen(achsverfahren(daten.datgewichte) != 0);
}

void Achsbereich::achseGeschrieben(const QString& tabelle) {
    if (m_umgebung.sicherunglaeuft || daten.gewichtesperre == 1 ||
        (!tabelle.isEmpty() && tabelle != QStringLiteral("gewichte")))
        return;
    Datensatzgruppe& achsen = daten.datgewichte->recordset();
    if (!achsen.aufGeloeschterZeile()) return;
    const QString achse = m_gezeigteAchse;
    achsen.nachbarBetreten();
    m_umgebung.infoSetzen(u' ' + textladen(QStringLiteral("haupt"),
                                           QStringLiteral("achseGeloescht"), QStringLiteral("info"))
                                     .arg(achse));
}

void Achsbereich::punkteGeschrieben(const QString& tabelle) {
    if (m_umgebung.sicherunglaeuft || daten.gewichtesperre == 1 || daten.messwertesperre == 1 ||
        (!tabelle.isEmpty() && tabelle != messwertetabelle().toCaseFolded()))
        return;
    const Datensatzgruppe& achsen = daten.datgewichte->recordset();
    if (!achsen.hatAktuelleZeile() || !window()->isVisible()) return;
    const qint32 achse = CLng(achsen.field(QStringLiteral("lnummer")));
    // Told of another program's commit without the rows it wrote: the shown points are counted.
    const int gespeichert = CLng(db::wert(
        daten.datmesswerte->databaseName(),
        QStringLiteral("SELECT count(*) FROM %1 WHERE Gewicht = ?").arg(messwertetabelle()),
        {achse}));
    if (gespeichert == daten.datmesswerte->recordset().recordCount()) return;
    {
        const Sperre punkte(daten.messwertesperre);
        anzeigemesswerte();
    }
    AnzeigeDiagramm();
}

void Achsbereich::datmesswerte_Reposition() {
    if (m_umgebung.sicherunglaeuft || daten.messwertesperre == 1) return;
    AnzeigeDiagramm();
}

// The method chosen is written only after Ja; on Nein the axle keeps its stored method, which
// the cell shows again. The question belongs to the axle it asked about: when another program
// changed or deleted that axle (or its weighing) while it was open, Ja writes nothing and says
// so.
void Achsbereich::grdgewichte_BeforeColUpdate(bool* abbrechen) {
    Datensatzgruppe& achsen = daten.datgewichte->recordset();
    const qint64 achse = achsen.schluessel(achsen.bookmark());
    const QVariant verfahren = achsen.field(QStringLiteral("Messverfahren"));
    const QString nummer = achsen.field(QStringLiteral("Achse")).toString();
    *abbrechen = meldung::MsgBox(textladen(QStringLiteral("haupt"), QStringLiteral("grdgewichte"),
                                           QStringLiteral("1")),
                                 meldung::YesNo | meldung::Question | meldung::DefaultButton2,
                                 sprache.titelsicherheitsabfrage) != meldung::Yes;
    if (*abbrechen) return;
    // A write by another program under the question reads the axles anew into new rows: the
    // ones read before it are gone.
    Datensatzgruppe& jetzt = daten.datgewichte->recordset();
    const bool dieselbe = !jetzt.aufGeloeschterZeile() && jetzt.hatAktuelleZeile() &&
                          jetzt.schluessel(jetzt.bookmark()) == achse &&
                          jetzt.field(QStringLiteral("Messverfahren")) == verfahren;
    if (dieselbe) return;
    *abbrechen = true;
    const QString text = textladen(QStringLiteral("haupt"), QStringLiteral("achseNichtGeaendert"),
                                   QStringLiteral("info"))
                             .arg(nummer);
    protokollschreiben(text);
    m_umgebung.infoSetzen(u' ' + text);
}

void Achsbereich::grdgewichte_AfterColEdit() {
    Datensatzgruppe& achse = daten.datgewichte->recordset();
    const short neu = CInt(achse.field(QStringLiteral("Messverfahren")));
    const int lnummer = CLng(achse.field(QStringLiteral("lnummer")));
    QString zeile =
        QStringLiteral("Wiegung ") +
        QString::number(CLng(daten.datwiegungen->recordset().field(QStringLiteral("nummer")))) +
        QStringLiteral(", Achse ") + QString::number(CLng(achse.field(QStringLiteral("achse")))) +
        QStringLiteral(", Änderung Messverfahren auf ") + QString::number(neu);
    protokollschreiben(zeile);
    punkteberechnen(lnummer, neu, 0);
    Achszaehlung zaehlung;
    gewichtberechnen(lnummer, QString(), -1, 0, 0, zaehlung);
    m_grdmesswerte->setNurLesen(neu != 0);
}

void Achsbereich::grdmesswerte_AfterUpdate() {
    const Sperre achsen(daten.gewichtesperre);
    const Sperre punkte(daten.messwertesperre);
    Achszaehlung zaehlung;
    gewichtberechnen(CLng(daten.datgewichte->recordset().field(QStringLiteral("lnummer"))),
                     QString(), -1, 0, 0, zaehlung);
    AnzeigeDiagramm();
}

bool Achsbereich::zeileWiederfinden(Datenansicht* ansicht, qint64 schluessel,
                                    const QString& achse) {
    Datensatzgruppe& zeilen = ansicht->recordset();
    // The view may not have taken in the holder's commit yet: the file says whether it is there.
    const bool da = !istNull(
        db::wert(ansicht->databaseName(),
                 QStringLiteral("SELECT 1 FROM \"%1\" WHERE rowid = ?").arg(zeilen.tabelle()),
                 {schluessel}));
    const int stelle = da ? zeilen.positionVon(schluessel) : -1;
    if (stelle < 0) {
        // The lock's holder deleted the row: nothing is written, and that is said.
        const QString text = textladen(QStringLiteral("haupt"), QStringLiteral("achseGeloescht"),
                                       QStringLiteral("info"))
                                 .arg(achse);
        m_umgebung.infoSetzen(u' ' + text);
        protokollschreiben(text);
        return false;
    }
    if (!zeilen.hatAktuelleZeile() || zeilen.bookmark() != stelle) zeilen.setBookmark(stelle);
    return true;
}

void Achsbereich::warten(const char* texte, const QString& achse, std::function<bool()> schreiben) {
    if (!m_sperrwarten) m_sperrwarten = new Sperrwarten(window());
    sperreAbwarten(
        *m_sperrwarten, daten.datgewichte->databaseName(), QStringLiteral("haupt"), texte, achse,
        [this](const QString& zeile) { m_umgebung.infoSetzen(u' ' + zeile); }, std::move(schreiben),
        [](bool) {});
}

void Achsbereich::aenderungWarten(Datenansicht* ansicht, qint64 schluessel, const QString& feld,
                                  const QVariant& wert, std::function<void()> nachfuehren) {
    const QString achse = daten.datgewichte->recordset().field(QStringLiteral("Achse")).toString();
    // Once the cell is written, a later try computes only what follows from it.
    const auto zelleOffen = std::make_shared<bool>(true);
    warten("achseWartet", achse, [=, this] {
        if (*zelleOffen) {
            if (!zeileWiederfinden(ansicht, schluessel, achse)) return false;
            Datensatzgruppe& zeilen = ansicht->recordset();
            try {
                zeilen.edit();
                zeilen.setField(feld, wert);
                zeilen.update();
            } catch (const Fehler&) {
                if (zeilen.isEditing()) zeilen.cancelUpdate();
                throw;
            }
            *zelleOffen = false;
        }
        nachfuehren();
        return true;
    });
}

void Achsbereich::gueteWarten() {
    const Datensatzgruppe& achsen = daten.datgewichte->recordset();
    const qint64 schluessel = achsen.schluessel(achsen.bookmark());
    const QString achse = achsen.field(QStringLiteral("Achse")).toString();
    warten("gueteWartet", achse, [this, schluessel, achse] {
        if (!zeileWiederfinden(daten.datgewichte, schluessel, achse)) return false;
        if (const std::optional<Achsurteil> urteil = achsurteilen(spurenGezeigt()))
            achsdiagrammZeigen(*urteil);
        return true;
    });
}
