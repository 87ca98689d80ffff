// The filter area of the weighings list: the date range, the two direction boxes with their
// picture buttons and the six list filters, their reset and their handlers.
#include "frame/datenbestand.h"
#include "frame/sprachwerte.h"
#include "frame/verknuepfung.h"
#include "frame/zeilennamen.h"
#include "lookup/nachschlagesteuerung.h"
#include "mainwindow/bilder.h"
#include "mainwindow/listenbereich.h"
#include "platform/ereignis.h"
#include "platform/uhr.h"
#include "platform/werte.h"
#include "widgets/datengitter.h"
#include "widgets/datumsfeld.h"
#include "widgets/nachschlagefeld.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScopedValueRollback>

// Focus and Enter of the date fields and the direction boxes. Getting the focus arms the input
// check; leaving a date field reloads the list; with entertaste on, Enter moves to the next field.
class Listenbereich::Filterereignisse : public QObject {
public:
    explicit Filterereignisse(Listenbereich& h) : QObject(&h), m_h(h) {}

    bool eventFilter(QObject* objekt, QEvent* ereignis) override {
        switch (ereignis->type()) {
        case QEvent::FocusIn:
            m_h.m_umgebung.pruefflags.fokuspruefung = 1;
            break;
        case QEvent::FocusOut:
            // Opening the calendar or leaving for another window does not leave the field.
            if (const Qt::FocusReason grund = static_cast<QFocusEvent*>(ereignis)->reason();
                grund == Qt::PopupFocusReason || grund == Qt::ActiveWindowFocusReason)
                break;
            if (objekt == m_h.m_txtdatumvon)
                m_h.txtdatumvon_LostFocus();
            else if (objekt == m_h.m_txtdatumbis)
                m_h.txtdatumbis_LostFocus();
            else
                m_h.m_umgebung.pruefflags.fokuspruefung = 1;
            break;
        case QEvent::KeyPress: {
            const int taste = static_cast<QKeyEvent*>(ereignis)->key();
            if (sprache.entertaste != 1 || (taste != Qt::Key_Return && taste != Qt::Key_Enter))
                break;
            if (QWidget* naechstes = naechstesFeld(objekt)) {
                naechstes->setFocus();
                return true;
            }
            break;
        }
        default:
            break;
        }
        return false;
    }

private:
    QWidget* naechstesFeld(QObject* feld) const {
        if (feld == m_h.m_txtdatumvon) return m_h.m_txtdatumbis;
        if (feld == m_h.m_txtdatumbis) return m_h.m_chklinks;
        if (feld == m_h.m_chklinks) return m_h.m_chkrechts;
        if (feld == m_h.m_chkrechts) return m_h.m_cbofilterartikel;
        return nullptr;
    }

    Listenbereich& m_h;
};

namespace {

int datumszahl(const QDate& datum) {
    return datum.year() * 10000 + datum.month() * 100 + datum.day();
}

} // namespace

// Leaving a date field: it always holds a valid date, so the check that is armed passes; the list
// is read for the new range. An error of the reload is logged; the check goes on.
void Listenbereich::datumVerlassen() {
    Pruefflags& flags = m_umgebung.pruefflags;
    if (flags.fokuspruefung == 1) flags.eingabefehler = 0;
    schritt([this] { anzeigewiegungen(); });
    flags.fokuspruefung = 1;
}

// Ticks or unticks a direction box from the program; a change runs its click handling, as a click
// of the operator does.
void Listenbereich::richtungSetzen(QCheckBox* kasten, bool wert) {
    if (kasten->isChecked() == wert) return;
    kasten->setChecked(wert);
    if (kasten == m_chklinks)
        chklinks_Click();
    else
        chkrechts_Click();
}

// One of the two directions always stays in the list: unticking the only ticked box ticks the
// other one, without a second reload.
void Listenbereich::richtungGeklickt(QCheckBox* andere) {
    if (!m_chklinks->isChecked() && !m_chkrechts->isChecked()) {
        const short sperre = m_umgebung.anzeigesperre;
        m_umgebung.anzeigesperre = 1;
        richtungSetzen(andere, true);
        m_umgebung.anzeigesperre = sperre;
    }
    anzeigewiegungen();
}

void Listenbereich::filterbereichEinrichten() {
    // The grid is the pane's until the window's layout places it.
    m_grdwiegungen = new Datengitter(this);
    m_txtdatumvon = new Datumsfeld;
    m_txtdatumbis = new Datumsfeld;
    m_chklinks = new QCheckBox;
    m_chkrechts = new QCheckBox;
    m_cmdlinks = new QPushButton;
    m_cmdrechts = new QPushButton;
    m_cmdlinks->setIcon(richtungspfeil(true));
    m_cmdrechts->setIcon(richtungspfeil(false));
    m_cmdlinks->setIconSize(QSize(52, 17));
    m_cmdrechts->setIconSize(QSize(52, 17));
    const std::pair<Nachschlagefeld**, const char*> felder[] = {
        {&m_cbofilterartikel, "cbofilterartikel"}, {&m_cbofilteradresse, "cbofilteradresse"},
        {&m_cbofilterschlag, "cbofilterschlag"},   {&m_cboFZuordnung, "cboFZuordnung"},
        {&m_cboFFahrzeug1, "cboFFahrzeug1"},       {&m_cboFFahrzeug2, "cboFFahrzeug2"}};
    for (const auto& [feld, name] : felder) {
        *feld = new Nachschlagefeld;
        (*feld)->setObjectName(QString::fromLatin1(name));
    }
    const std::pair<Datenansicht**, const char*> ansichten[] = {
        {&m_datfilterartikel, "datfilterartikel"}, {&m_datfilteradresse, "datfilteradresse"},
        {&m_datfilterschlag, "datfilterschlag"},   {&m_datFZuordnung, "datFZuordnung"},
        {&m_datFFahrzeug1, "datFFahrzeug1"},       {&m_datFFahrzeug2, "datFFahrzeug2"}};
    for (const auto& [ansicht, name] : ansichten) {
        *ansicht = new Datenansicht(this);
        (*ansicht)->setObjectName(QString::fromLatin1(name));
    }
    const std::pair<QWidget*, const char*> namen[] = {
        {m_grdwiegungen, "grdwiegungen"}, {m_txtdatumvon, "txtdatumvon"},
        {m_txtdatumbis, "txtdatumbis"},   {m_chklinks, "chklinks"},
        {m_chkrechts, "chkrechts"},       {m_cmdlinks, "cmdlinks"},
        {m_cmdrechts, "cmdrechts"}};
    for (const auto& [element, name] : namen)
        element->setObjectName(QString::fromLatin1(name));
    wiegungsgitterEinrichten();
    m_grdwiegungen->setDatenansicht(m_daten.datwiegungen);
    m_grdwiegungen->setDatensatzFuehren(true);
    m_grdwiegungen->setAnzahlQuelle([this] { return gezaehlteWiegungen(m_filterbedingung); });

    setObjectName(QStringLiteral("panfilter"));
    auto* filter = new QGridLayout(this);
    filter->setContentsMargins({});
    filter->addWidget(m_txtdatumvon, 0, 0);
    filter->addWidget(m_txtdatumbis, 0, 1);
    auto* richtungen = new QHBoxLayout;
    for (QWidget* element :
         std::initializer_list<QWidget*>{m_chklinks, m_cmdlinks, m_chkrechts, m_cmdrechts})
        richtungen->addWidget(element);
    richtungen->addStretch();
    filter->addLayout(richtungen, 0, 2);
    // Each list filter under its caption, three a row.
    const std::pair<const char*, const char*> beschriftungen[] = {
        {"lblfilterartikel", "Artikel"}, {"lblfilteradresse", "Adresse"},
        {"lblfilterschlag", "Schlag"},   {"lblFZuordnung", "Zuordnung"},
        {"lblFFahrzeug1", "Fahrzeug 1"}, {"lblFFahrzeug2", "Fahrzeug 2"}};
    for (int i = 0; i < 6; ++i) {
        auto* beschriftung = new QLabel(QString::fromUtf8(beschriftungen[i].second));
        beschriftung->setObjectName(QString::fromLatin1(beschriftungen[i].first));
        beschriftung->setBuddy(*felder[i].first);
        filter->addWidget(beschriftung, 1 + 2 * (i / 3), i % 3);
        filter->addWidget(*felder[i].first, 2 + 2 * (i / 3), i % 3);
    }
    // The filters share the width, so that no one is too narrow for a name.
    for (int spalte = 0; spalte < 3; ++spalte)
        filter->setColumnStretch(spalte, 1);

    m_filterereignisse = new Filterereignisse(*this);
    for (QWidget* feld :
         std::initializer_list<QWidget*>{m_txtdatumvon, m_txtdatumbis, m_chklinks, m_chkrechts})
        feld->installEventFilter(m_filterereignisse);
    const auto verbinden = [this](QAbstractButton* knopf, void (Listenbereich::*handler)()) {
        connect(knopf, &QAbstractButton::clicked, this,
                [this, handler] { ereignisAusfuehren([&] { (this->*handler)(); }); });
    };
    verbinden(m_chklinks, &Listenbereich::chklinks_Click);
    verbinden(m_chkrechts, &Listenbereich::chkrechts_Click);
    verbinden(m_cmdlinks, &Listenbereich::cmdlinks_Click);
    verbinden(m_cmdrechts, &Listenbereich::cmdrechts_Click);
    // A date chosen in the drop-down calendar reloads the list at once; a typed date only when the
    // field is left.
    for (Datumsfeld* feld : {m_txtdatumvon, m_txtdatumbis}) {
        connect(feld, &QDateEdit::dateChanged, this, [this, feld] {
            if (feld->calendarWidget()->isVisible())
                ereignisAusfuehren([this] { anzeigewiegungen(); });
        });
    }
    filtersteuerungEinrichten();
}

void Listenbereich::filteralle() {
    const int heute = datumszahl(uhr::jetzt().date());
    if (m_txtdatumvon->datumszahl() > heute) m_txtdatumvon->setDatumszahl(heute);
    m_txtdatumbis->setDatumszahl(20991231);
    richtungSetzen(m_chklinks, true);
    richtungSetzen(m_chkrechts, true);
    // Linked, the filters list the linked database's rows, which have no built-in "alle" row:
    // each filter shows "alle" without one.
    const bool verknuepft = verknuepfung.datenbank != 0;
    const struct {
        Datenansicht* ansicht;
        Nachschlagefeld* feld;
        const char* tabelle;
        short (Listenbereich::*anzeige)(const int&);
    } filter[] = {
        {m_datfilterartikel, m_cbofilterartikel, "Artikel",
         &Listenbereich::textanzeigefilterartikel},
        {m_datfilteradresse, m_cbofilteradresse, verknuepft ? "Kunden" : "Adressen",
         &Listenbereich::textanzeigefilteradresse},
        {m_datfilterschlag, m_cbofilterschlag, "Schläge", &Listenbereich::textanzeigefilterschlag},
        {m_datFZuordnung, m_cboFZuordnung, "Zuordnungen",
         &Listenbereich::TextAnzeigeFilterZuordnung},
        {m_datFFahrzeug1, m_cboFFahrzeug1, "Fahrzeuge", &Listenbereich::TextAnzeigeFilterFahrzeug1},
        {m_datFFahrzeug2, m_cboFFahrzeug2, "Fahrzeuge",
         &Listenbereich::TextAnzeigeFilterFahrzeug2}};
    for (const auto& [ansicht, feld, tabelle, anzeige] : filter) {
        ansicht->setRecordSource(
            QStringLiteral("Select * from %1 order by nummer").arg(QString::fromUtf8(tabelle)));
        ansicht->refresh();
        if (verknuepft) {
            feld->setText(zeilenname(QStringLiteral("alle")));
            feld->setTag(QStringLiteral("0"));
            continue;
        }
        Datensatzgruppe& zeilen = ansicht->recordset();
        zeilen.moveFirst();
        (this->*anzeige)(CLng(zeilen.field(QStringLiteral("lnummer"))));
    }
}

void Listenbereich::chklinks_Click() {
    richtungGeklickt(m_chkrechts);
}

void Listenbereich::chkrechts_Click() {
    richtungGeklickt(m_chklinks);
}

void Listenbereich::cmdlinks_Click() {
    richtungSetzen(m_chklinks, !m_chklinks->isChecked());
}

void Listenbereich::cmdrechts_Click() {
    richtungSetzen(m_chkrechts, !m_chkrechts->isChecked());
}

void Listenbereich::txtdatumvon_LostFocus() {
    datumVerlassen();
}

void Listenbereich::txtdatumbis_LostFocus() {
    datumVerlassen();
}

Listenbereich::Filterstand Listenbereich::filterstand() const {
    Filterstand stand{m_txtdatumvon->datumszahl(),
                      m_txtdatumbis->datumszahl(),
                      m_chklinks->isChecked(),
                      m_chkrechts->isChecked(),
                      {}};
    const Nachschlagefeld* felder[] = {m_cbofilterartikel, m_cbofilteradresse, m_cbofilterschlag,
                                       m_cboFZuordnung,    m_cboFFahrzeug1,    m_cboFFahrzeug2};
    for (int i = 0; i < 6; ++i)
        stand.filter[i] = {felder[i]->text(), felder[i]->tag()};
    return stand;
}

void Listenbereich::filterstandSetzen(const Filterstand& stand) {
    // The fields are set, not left or clicked: nothing reloads the list meanwhile.
    const QScopedValueRollback sperre(m_umgebung.anzeigesperre, short(1));
    m_txtdatumvon->setDatumszahl(stand.von);
    m_txtdatumbis->setDatumszahl(stand.bis);
    m_chklinks->setChecked(stand.links);
    m_chkrechts->setChecked(stand.rechts);
    Nachschlagefeld* felder[] = {m_cbofilterartikel, m_cbofilteradresse, m_cbofilterschlag,
                                 m_cboFZuordnung,    m_cboFFahrzeug1,    m_cboFFahrzeug2};
    for (int i = 0; i < 6; ++i) {
        const auto& [text, tag] = stand.filter[i];
        if (felder[i]->text() == text && felder[i]->tag() == tag) continue;
        // The row of the key as its filter shows it; "alle" of a linked database is no row.
        if (!tag.isEmpty() && steuerung(felder[i])->textAnzeigen(CLng(tag)) == 1 &&
            felder[i]->text() == text)
            continue;
        felder[i]->setText(text);
        felder[i]->setTag(tag);
    }
}
