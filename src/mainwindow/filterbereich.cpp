// The filter area of the weighings list: the date range, the two direction boxes with their
// picture buttons and the six list filters, their reset and their handlers.
#include "frame/datenbestand.h"
#include "frame/globale.h"
#include "frame/zeilennamen.h"
#include "lookup/nachschlagesteuerung.h"
#include "mainwindow/bilder.h"
#include "mainwindow/haupt.h"
#include "platform/ereignis.h"
#include "platform/uhr.h"
#include "platform/werte.h"
#include "platform/widgets/datengitter.h"
#include "platform/widgets/datumsfeld.h"
#include "platform/widgets/nachschlagefeld.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScopedValueRollback>

namespace {

// Focus and Enter of the date fields and the direction boxes. Getting the focus arms the input
// check; leaving a date field reloads the list; with entertaste on, Enter moves to the next field.
class Filterereignisse : public QObject {
public:
    explicit Filterereignisse(Haupt& h) : QObject(&h), m_h(h) {}

    bool eventFilter(QObject* objekt, QEvent* ereignis) override {
        switch (ereignis->type()) {
        case QEvent::FocusIn:
            m_h.fokuspruefung = 1;
            break;
        case QEvent::FocusOut:
            // Opening the calendar or leaving for another window does not leave the field.
            if (const Qt::FocusReason grund = static_cast<QFocusEvent*>(ereignis)->reason();
                grund == Qt::PopupFocusReason || grund == Qt::ActiveWindowFocusReason)
                break;
            if (objekt == m_h.txtdatumvon)
                m_h.txtdatumvon_LostFocus();
            else if (objekt == m_h.txtdatumbis)
                m_h.txtdatumbis_LostFocus();
            else
                m_h.fokuspruefung = 1;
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
        if (feld == m_h.txtdatumvon) return m_h.txtdatumbis;
        if (feld == m_h.txtdatumbis) return m_h.chklinks;
        if (feld == m_h.chklinks) return m_h.chkrechts;
        if (feld == m_h.chkrechts) return m_h.cbofilterartikel;
        return nullptr;
    }

    Haupt& m_h;
};

int datumszahl(const QDate& datum) {
    return datum.year() * 10000 + datum.month() * 100 + datum.day();
}

// Leaving a date field: it always holds a valid date, so the check that is armed passes; the list
// is read for the new range. Errors of the reload are not reported here.
void datumVerlassen(Haupt& h) {
    if (h.fokuspruefung == 1) h.eingabefehler = 0;
    try {
        h.anzeigewiegungen();
    } catch (const Fehler&) {
    }
    h.fokuspruefung = 1;
}

// Ticks or unticks a direction box from the program; a change runs its click handling, as a click
// of the operator does.
void richtungSetzen(Haupt& h, QCheckBox* kasten, bool wert) {
    if (kasten->isChecked() == wert) return;
    kasten->setChecked(wert);
    if (kasten == h.chklinks)
        h.chklinks_Click();
    else
        h.chkrechts_Click();
}

// One of the two directions always stays in the list: unticking the only ticked box ticks the
// other one, without a second reload.
void richtungGeklickt(Haupt& h, QCheckBox* andere) {
    if (!h.chklinks->isChecked() && !h.chkrechts->isChecked()) {
        const short sperre = h.anzeigesperre;
        h.anzeigesperre = 1;
        richtungSetzen(h, andere, true);
        h.anzeigesperre = sperre;
    }
    h.anzeigewiegungen();
}

} // namespace

QWidget* Haupt::filterbereichEinrichten() {
    grdwiegungen = new Datengitter;
    txtdatumvon = new Datumsfeld;
    txtdatumbis = new Datumsfeld;
    chklinks = new QCheckBox;
    chkrechts = new QCheckBox;
    cmdlinks = new QPushButton;
    cmdrechts = new QPushButton;
    cmdlinks->setIcon(richtungspfeil(true));
    cmdrechts->setIcon(richtungspfeil(false));
    cmdlinks->setIconSize(QSize(52, 17));
    cmdrechts->setIconSize(QSize(52, 17));
    const std::pair<Nachschlagefeld**, const char*> felder[] = {
        {&cbofilterartikel, "cbofilterartikel"}, {&cbofilteradresse, "cbofilteradresse"},
        {&cbofilterschlag, "cbofilterschlag"},   {&cboFZuordnung, "cboFZuordnung"},
        {&cboFFahrzeug1, "cboFFahrzeug1"},       {&cboFFahrzeug2, "cboFFahrzeug2"}};
    for (const auto& [feld, name] : felder) {
        *feld = new Nachschlagefeld;
        (*feld)->setObjectName(QString::fromLatin1(name));
    }
    const std::pair<Datenansicht**, const char*> ansichten[] = {
        {&datfilterartikel, "datfilterartikel"}, {&datfilteradresse, "datfilteradresse"},
        {&datfilterschlag, "datfilterschlag"},   {&datFZuordnung, "datFZuordnung"},
        {&datFFahrzeug1, "datFFahrzeug1"},       {&datFFahrzeug2, "datFFahrzeug2"}};
    for (const auto& [ansicht, name] : ansichten) {
        *ansicht = new Datenansicht(this);
        (*ansicht)->setObjectName(QString::fromLatin1(name));
    }
    const std::pair<QWidget*, const char*> namen[] = {
        {grdwiegungen, "grdwiegungen"}, {txtdatumvon, "txtdatumvon"}, {txtdatumbis, "txtdatumbis"},
        {chklinks, "chklinks"},         {chkrechts, "chkrechts"},     {cmdlinks, "cmdlinks"},
        {cmdrechts, "cmdrechts"}};
    for (const auto& [element, name] : namen)
        element->setObjectName(QString::fromLatin1(name));
    wiegungsgitterEinrichten();
    grdwiegungen->setDatenansicht(daten.datwiegungen);
    grdwiegungen->setDatensatzFuehren(true);

    auto* panfilter = new QWidget(this);
    panfilter->setObjectName(QStringLiteral("panfilter"));
    auto* filter = new QGridLayout(panfilter);
    filter->setContentsMargins({});
    filter->addWidget(txtdatumvon, 0, 0);
    filter->addWidget(txtdatumbis, 0, 1);
    auto* richtungen = new QHBoxLayout;
    for (QWidget* element :
         std::initializer_list<QWidget*>{chklinks, cmdlinks, chkrechts, cmdrechts})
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

    auto* ereignisse = new Filterereignisse(*this);
    for (QWidget* feld :
         std::initializer_list<QWidget*>{txtdatumvon, txtdatumbis, chklinks, chkrechts})
        feld->installEventFilter(ereignisse);
    const auto verbinden = [this](QAbstractButton* knopf, void (Haupt::*handler)()) {
        connect(knopf, &QAbstractButton::clicked, this,
                [this, handler] { ereignisAusfuehren([&] { (this->*handler)(); }); });
    };
    verbinden(chklinks, &Haupt::chklinks_Click);
    verbinden(chkrechts, &Haupt::chkrechts_Click);
    verbinden(cmdlinks, &Haupt::cmdlinks_Click);
    verbinden(cmdrechts, &Haupt::cmdrechts_Click);
    // A date chosen in the drop-down calendar reloads the list at once; a typed date only when the
    // field is left.
    for (Datumsfeld* feld : {txtdatumvon, txtdatumbis}) {
        connect(feld, &QDateEdit::dateChanged, this, [this, feld] {
            if (feld->calendarWidget()->isVisible())
                ereignisAusfuehren([this] { anzeigewiegungen(); });
        });
    }
    filtersteuerungEinrichten();
    return panfilter;
}

void Haupt::filteralle() {
    const int heute = datumszahl(uhr::jetzt().date());
    if (txtdatumvon->datumszahl() > heute) txtdatumvon->setDatumszahl(heute);
    txtdatumbis->setDatumszahl(20991231);
    richtungSetzen(*this, chklinks, true);
    richtungSetzen(*this, chkrechts, true);
    // Linked, the filters list the linked database's rows, which have no built-in "alle" row:
    // each filter shows "alle" without one.
    const bool verknuepft = verknuepfung.datenbank != 0;
    const struct {
        Datenansicht* ansicht;
        Nachschlagefeld* feld;
        const char* tabelle;
        short (Haupt::*anzeige)(const int&);
    } filter[] = {{datfilterartikel, cbofilterartikel, "Artikel", &Haupt::textanzeigefilterartikel},
                  {datfilteradresse, cbofilteradresse, verknuepft ? "Kunden" : "Adressen",
                   &Haupt::textanzeigefilteradresse},
                  {datfilterschlag, cbofilterschlag, "Schläge", &Haupt::textanzeigefilterschlag},
                  {datFZuordnung, cboFZuordnung, "Zuordnungen", &Haupt::TextAnzeigeFilterZuordnung},
                  {datFFahrzeug1, cboFFahrzeug1, "Fahrzeuge", &Haupt::TextAnzeigeFilterFahrzeug1},
                  {datFFahrzeug2, cboFFahrzeug2, "Fahrzeuge", &Haupt::TextAnzeigeFilterFahrzeug2}};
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

void Haupt::chklinks_Click() {
    richtungGeklickt(*this, chkrechts);
}

void Haupt::chkrechts_Click() {
    richtungGeklickt(*this, chklinks);
}

void Haupt::cmdlinks_Click() {
    richtungSetzen(*this, chklinks, !chklinks->isChecked());
}

void Haupt::cmdrechts_Click() {
    richtungSetzen(*this, chkrechts, !chkrechts->isChecked());
}

void Haupt::txtdatumvon_LostFocus() {
    datumVerlassen(*this);
}

void Haupt::txtdatumbis_LostFocus() {
    datumVerlassen(*this);
}

Haupt::Filterstand Haupt::filterstand() const {
    Filterstand stand{txtdatumvon->datumszahl(),
                      txtdatumbis->datumszahl(),
                      chklinks->isChecked(),
                      chkrechts->isChecked(),
                      {}};
    const Nachschlagefeld* felder[] = {cbofilterartikel, cbofilteradresse, cbofilterschlag,
                                       cboFZuordnung,    cboFFahrzeug1,    cboFFahrzeug2};
    for (int i = 0; i < 6; ++i)
        stand.filter[i] = {felder[i]->text(), felder[i]->tag()};
    return stand;
}

void Haupt::filterstandSetzen(const Filterstand& stand) {
    // The fields are set, not left or clicked: nothing reloads the list meanwhile.
    const QScopedValueRollback sperre(anzeigesperre, short(1));
    txtdatumvon->setDatumszahl(stand.von);
    txtdatumbis->setDatumszahl(stand.bis);
    chklinks->setChecked(stand.links);
    chkrechts->setChecked(stand.rechts);
    Nachschlagefeld* felder[] = {cbofilterartikel, cbofilteradresse, cbofilterschlag,
                                 cboFZuordnung,    cboFFahrzeug1,    cboFFahrzeug2};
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
