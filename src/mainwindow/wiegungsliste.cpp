// The weighings list's query: the condition built from the filter area, the stored sort order and
// the reading of the list and its sum line, with the fallback to every active weighing when a
// filter cannot be read.
#include "frame/datenbestand.h"
#include "frame/sprachwerte.h"
#include "frame/texte.h"
#include "frame/zeilennamen.h"
#include "mainwindow/listenbereich.h"
#include "mainwindow/sortierung.h"
#include "platform/datenbank.h"
#include "platform/ereignis.h"
#include "platform/fehler.h"
#include "platform/werte.h"
#include "records/listenzeitraum.h"
#include "widgets/datengitter.h"
#include "widgets/datumsfeld.h"
#include "widgets/meldungen.h"
#include "widgets/nachschlagefeld.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QSqlQuery>
#include <utility>

namespace {

const QString fallbackbedingung = QStringLiteral("aktiv <> -1 ");

// The busy pointer for the whole screen while the list is read; an error shows the normal one.
class Mauszeiger {
public:
    Mauszeiger() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Mauszeiger() { normal(); }
    void normal() {
        if (m_beschaeftigt) QGuiApplication::restoreOverrideCursor();
        m_beschaeftigt = false;
    }

private:
    bool m_beschaeftigt = true;
};

QString datumstext(const Datumsfeld* feld) {
    return QString::number(feld->datumszahl()).leftJustified(8, u' ', true);
}

} // namespace

// Reads the list with the condition and the sort order; the grid keeps its columns and its
// current column. The list stands on the weighing it stood on before, or on the one the caller
// named, when the new list holds it, wherever the new order puts it; else on its first row. Its
// row is the one highlighted. Each step goes through the runner.
template <class Ausfuehren>
void Listenbereich::listeLesen(const QString& bedingung, Ausfuehren&& ausfuehren) {
    Datenansicht* ansicht = m_daten.datwiegungen;
    int spalte = 0;
    qint32 lnummer = std::exchange(m_naechsteWiegung, 0);
    ausfuehren([&] {
        spalte = m_grdwiegungen->currentIndex().column();
        const Datensatzgruppe& bisher = ansicht->recordset();
        if (lnummer == 0 && bisher.hatAktuelleZeile())
            lnummer = CLng(bisher.field(QStringLiteral("Lnummer")));
    });
    ausfuehren([&] {
        ansicht->setRecordSource(QStringLiteral("select * from Wiegungen where ") + bedingung +
                                 QStringLiteral(" order by ") + m_sortierung);
    });
    // The editor loads the weighing the list is placed on, not first the new list's first row.
    ausfuehren([&] {
        ansicht->refresh([&](Datensatzgruppe& liste) {
            // The sum line's count of the same weighings (its condition tests the date range as
            // written) lets a weighing far down the new order be placed by counting those
            // behind it.
            const int position =
                lnummer == 0 ? -1
                             : liste.positionVon(lnummer, gezaehlteWiegungen(m_filterbedingung));
            if (position >= 0 && position != liste.bookmark()) liste.setBookmark(position);
        });
    });
    ausfuehren([&] {
        Datengitter* gitter = m_grdwiegungen;
        const Datensatzgruppe& liste = ansicht->recordset();
        if (spalte < 0 || !liste.hatAktuelleZeile()) return;
        const int zeile = gitter->zeileVon(liste.bookmark());
        if (zeile < 0) return;
        gitter->selectionModel()->setCurrentIndex(gitter->model()->index(zeile, spalte),
                                                  QItemSelectionModel::ClearAndSelect |
                                                      QItemSelectionModel::Rows);
    });
}

// A filter database error or a filter that cannot be read: the operator is told, and the list
// shows every active weighing. An error of that second reading is not handled here.
void Listenbereich::aufAlleZurueckfallen(const char* textschluessel) {
    meldung::MsgBox(textladen(QStringLiteral("haupt"), QStringLiteral("AnzeigeWiegungen"),
                              QString::fromLatin1(textschluessel)),
                    meldung::Critical, sprache.titeleingabefehler);
    m_filterbedingung = fallbackbedingung;
    listeLesen(m_filterbedingung, [](auto&& schritt) { schritt(); });
}

bool Listenbereich::anzeigewiegungen() {
    if (m_umgebung.anzeigesperre == 1) return true;
    Mauszeiger zeiger;
    // A step that fails is reported by its error and the reload goes on with the next one. When
    // the weighing in the editor may not be left (its check has told the operator why), the list
    // stays as it is.
    bool abgebrochen = false;
    const QString alteBedingung = m_filterbedingung;
    const QString alteAbfrage = m_daten.datwiegungen->recordSource();
    const auto ausfuehren = [&](auto&& schritt) {
        if (abgebrochen) return;
        try {
            schritt();
        } catch (const Fehler& fehler) {
            zeiger.normal();
            const int nummer = fehler.nummer();
            if (nummer == 444) return;
            if (nummer == fehlernummer::aktionAbgebrochen) {
                abgebrochen = true;
                return;
            }
            if (nummer >= fehlernummer::datenbankAllgemein && nummer <= 3999)
                aufAlleZurueckfallen("fehler1");
            else if (nummer == fehlernummer::typenUnvertraeglich)
                aufAlleZurueckfallen("fehler2");
            else
                meldung::MsgBox(fehlertextladen(QStringLiteral("haupt"),
                                                QStringLiteral("allgemein"), QStringLiteral("15"),
                                                short(nummer), fehler.beschreibung()),
                                meldung::Critical, sprache.titelbedienungsfehler);
        }
    };

    QString von, bis;
    ausfuehren([&] { von = datumstext(m_txtdatumvon); });
    ausfuehren([&] { bis = datumstext(m_txtdatumbis); });
    const QString zeitraum =
        QStringLiteral("datum >= '") + von + QStringLiteral("' and datum <= '") + bis + u'\'';
    ausfuehren([&] { m_filterbedingung = zeitraum; });
    const std::pair<const Nachschlagefeld*, const char*> filter[] = {
        {m_cbofilterartikel, " and Artikel = "}, {m_cbofilteradresse, " and Adresse = "},
        {m_cbofilterschlag, " and Schlag = "},   {m_cboFZuordnung, " and Zuordnung = "},
        {m_cboFFahrzeug1, " and Fahrzeug1 = "},  {m_cboFFahrzeug2, " and Fahrzeug2 = "}};
    for (const auto& [feld, klausel] : filter) {
        ausfuehren([&] {
            // "alle" (exactly so, as the user's language shows it) is the built-in row that
            // filters nothing.
            if (feld->text() != zeilenname(QStringLiteral("alle")))
                m_filterbedingung +=
                    QString::fromLatin1(klausel) + QString::number(CLng(feld->tag()));
        });
    }
    if (m_chklinks->isChecked() && !m_chkrechts->isChecked())
        m_filterbedingung += QStringLiteral(" and Richtung = 0");
    if (!m_chklinks->isChecked() && m_chkrechts->isChecked())
        m_filterbedingung += QStringLiteral(" and Richtung = 1");
    ausfuehren([&] {
        m_sortierung =
            sortierungGeprueft(sortierungladen(m_grdwiegungen->objectName(), m_sortierung),
                               wiegungssortierspalten(), m_sortierung);
    });
    // The list tests the date range as its order reads best; the sum line keeps filterbedingung.
    QString bedingung = m_filterbedingung;
    ausfuehren([&] {
        if (m_filterbedingung.startsWith(zeitraum))
            bedingung =
                listenzeitraum(m_daten.datwiegungen->databaseName(), von, bis, m_sortierung) +
                m_filterbedingung.mid(zeitraum.size());
    });
    ausfuehren([&] {
        m_hoechsteWiegung = db::wert(m_daten.datwiegungen->databaseName(),
                                     QStringLiteral("SELECT max(Lnummer) FROM Wiegungen"))
                                .toLongLong();
    });
    listeLesen(bedingung, ausfuehren);
    ausfuehren([&] { SummenZeileWiegungen(); });
    if (!abgebrochen) {
        m_gelesenerFilter = filterstand();
        return true;
    }
    m_filterbedingung = alteBedingung;
    m_daten.datwiegungen->setRecordSource(alteAbfrage);
    // The filter area shows what the list shows. When the editor's save waits for another
    // program's lock, the filters as the operator set them are read once it went through;
    // given up, they stay as the list shows them.
    const Filterstand gewollt = filterstand();
    if (m_gelesenerFilter) filterstandSetzen(*m_gelesenerFilter);
    m_umgebung.wegHalten([this, gewollt] {
        filterstandSetzen(gewollt);
        ereignisAusfuehren([this] { anzeigewiegungen(); });
    });
    return false;
}

void Listenbereich::fremdeWiegungenAufnehmen(const QString& tabelle) {
    // Another program's commit names no table; the program's own inserts are taken in by it.
    if (!tabelle.isEmpty() || m_umgebung.anzeigesperre == 1 || m_umgebung.sicherunglaeuft) return;
    Datenansicht* ansicht = m_daten.datwiegungen;
    QSqlQuery neue = db::sqliteAbfrage(
        ansicht->databaseName(),
        QStringLiteral("SELECT Lnummer FROM Wiegungen WHERE Lnummer > ? ORDER BY Lnummer"),
        {m_hoechsteWiegung});
    bool aufgenommen = false;
    while (neue.next()) {
        const qint64 lnummer = neue.value(0).toLongLong();
        m_hoechsteWiegung = lnummer;
        // The weighing under way joins the list at its close-out.
        if (lnummer == m_umgebung.offeneWiegung()) continue;
        aufgenommen |= ansicht->recordset().aufnehmen(lnummer);
    }
    if (aufgenommen) SummenZeileWiegungen();
}
