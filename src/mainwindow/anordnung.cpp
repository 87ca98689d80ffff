// The main window's layout: the mode bar across the top; below it the list's filter area and the
// weight block with its lamps; the weighings list, which takes the width the editor leaves, and
// the editor's tabs of fixed width; the row of command buttons along the bottom.
#include "acquisition/erfassung.h"
#include "acquisition/waagenart.h"
#include "frame/datenbestand.h"
#include "frame/texte.h"
#include "mainwindow/achsbereich.h"
#include "mainwindow/befehlsleiste.h"
#include "mainwindow/bildbereich.h"
#include "mainwindow/editorbereich.h"
#include "mainwindow/feuchtebereich.h"
#include "mainwindow/haupt.h"
#include "mainwindow/pickerbereich.h"
#include "mainwindow/voreinstellungsbereich.h"
#include "mainwindow/wiegebereich.h"
#include "platform/ereignis.h"
#include "platform/twips.h"
#include "widgets/datengitter.h"
#include "widgets/datumsfeld.h"
#include "widgets/fokusrueckkehr.h"
#include "widgets/nachschlagefeld.h"
#include "widgets/panel3d.h"
#include "widgets/registerkarten.h"
#include "widgets/seitenwechsel.h"
#include "widgets/textfeld.h"
#include "widgets/zahlenfeld.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <functional>

namespace {

// Runs a step each time the watched widget has taken a new size.
class Groessenfolge : public QObject {
public:
    Groessenfolge(QObject* parent, std::function<void()> schritt)
        : QObject(parent), m_schritt(std::move(schritt)) {}

    bool eventFilter(QObject* objekt, QEvent* ereignis) override {
        if (ereignis->type() == QEvent::Resize) m_schritt();
        return QObject::eventFilter(objekt, ereignis);
    }

private:
    std::function<void()> m_schritt;
};

} // namespace

void Haupt::fensterAnordnen(QWidget* filterbereich) {
    setMinimumSize(twips::pixel(15360), twips::pixel(11040));
    // In edit mode the live camera comes and goes with the window's height; the weighing modes
    // keep what their switch arranged.
    installEventFilter(new Groessenfolge(this, [this] {
        if (m_wiegebereich->optbearbeiten()->isChecked()) bearbeitungsbilderLegen();
    }));

    m_tabwiegungen = new Registerkarten;
    m_tabwiegungen->setObjectName(QStringLiteral("tabwiegungen"));
    m_tabwiegungen->setFixedWidth(twips::pixel(8115));
    // The axles of the weighing in the editor with the curve of the current one; what the pane
    // says goes to the weighing display's information line.
    m_achsen = new Achsbereich(daten, {[this](const QString& text) { infoSetzen(text); },
                                       [this] { return m_erfassung->waagenart().eckenUndSeiten(); },
                                       m_sicherunglaeuft});
    // The camera's live picture box, the stored pictures and their scroll bar keep their design
    // places on the weighing tab, where the mode switch sets their heights.
    auto* wiegung = new QWidget;
    m_bildbereich = new Bildbereich(
        *m_ablauf, daten,
        {[this](int fuss) { m_voreinstellungen->amFussLegen(fuss); },
         [this, wiegung] {
             return QPoint(
                 m_voreinstellungen->FraZuordnung()->geometry().right() + 8,
                 m_picker->chkok()->mapTo(wiegung, QPoint(0, m_picker->chkok()->height())).y() + 6);
         }},
        wiegung);
    // The pickers lie under the camera's pictures, which cover them while a weighing runs.
    pickerbereichEinrichten();
    auto* feuchtigkeit = new QWidget;
    QPushButton* cmdKalibrierung = m_befehlsleiste->cmdKalibrierung();
    cmdKalibrierung->setParent(feuchtigkeit);
    cmdKalibrierung->move(twips::pixel(120), twips::pixel(120));
    feuchtebereichEinrichten(feuchtigkeit);
    editorEinrichten();
    auto* editor = new QVBoxLayout(wiegung);
    editor->addWidget(m_editor);
    editor->addWidget(m_picker);
    editor->addStretch();
    m_picker->lower();
    // The presets' frame and the transmitter panel stand on the page; the presets show in the
    // pickers, the tare fields and the tare-use box.
    Vorgabefelder vorgabefelder{
        [this] { return m_picker->steuerungen(); }, [this] { return m_picker->taren(); },
        [this] { return m_picker->chkleergewicht(); },
        [this](const QString& datei, const char* texte, const QString& was,
               std::function<bool()> schreiben, std::function<void(bool)> danach) {
            m_editor->sperreAbwarten(datei, texte, was, std::move(schreiben), std::move(danach));
        }};
    m_voreinstellungen =
        std::make_unique<Voreinstellungsbereich>(wiegung, std::move(vorgabefelder));
    // The tab gets its size from the layouts after the window's own resize, and first when it
    // is shown; its height also changes when the manual buttons above the tabs come and go while
    // the window keeps its size. The pictures' band and the tab's foot follow each size it takes.
    wiegung->installEventFilter(
        new Groessenfolge(wiegung, [this] { m_bildbereich->bilderbandLegen(); }));
    m_tabwiegungen->addTab(wiegung, QStringLiteral("Wiegung"));
    m_tabwiegungen->addTab(m_achsen, QStringLiteral("Messwerte"));
    // The dry matter stands beside the assignment picker.
    if (auto* raster = qobject_cast<QGridLayout*>(m_picker->layout()))
        raster->addLayout(m_feuchte->trockenmassezeile(), 3, 2);
    m_tabwiegungen->addTab(feuchtigkeit, QStringLiteral("Feuchtigkeit"));
    // A click on another tab or a key that turns the page leaves the field that has the focus
    // first: a refused value keeps its page, the focus and the page's tab.
    seitenwechselNachVerlassen(m_tabwiegungen, [this] { return fokusfeldGeprueft(); });
    m_cbowiegungen = new QComboBox(this);
    m_cbowiegungen->setObjectName(QStringLiteral("cbowiegungen"));
    m_cbowiegungen->hide();

    auto* flaeche = new QWidget;
    auto* spalte = new QVBoxLayout(flaeche);
    spalte->addWidget(m_wiegebereich->modusleiste());
    auto* oben = new QHBoxLayout;
    oben->addWidget(filterbereich, 1, Qt::AlignTop);
    oben->addWidget(m_wiegebereich);
    spalte->addLayout(oben);
    auto* mitte = new QHBoxLayout;
    mitte->addWidget(m_liste->grdwiegungen(), 1);
    mitte->addWidget(m_tabwiegungen);
    spalte->addLayout(mitte, 1);
    spalte->addWidget(m_befehlsleiste);
    setCentralWidget(flaeche);
}

// The editor's side that its panes share: the flags, the weighing in the editor, the list's
// marks and the waits of mass writes.
Editorumgebung Haupt::editorumgebung() {
    return {{fokuspruefung, eingabefehler},
            [this] { return m_editor->geladeneWiegung(); },
            [this] { return m_liste->grdwiegungen()->auswahlreihenfolge(); },
            [this](const QString& datei, int anzahl, std::function<bool()> schreiben) {
                m_editor->massenschreibenWarten(datei, anzahl, std::move(schreiben));
            }};
}

// The moisture pane on its page; the flags, the weighing in the editor, the list's marks and the
// waits of mass writes stay the window's.
void Haupt::feuchtebereichEinrichten(QWidget* seite) {
    m_feuchte =
        new Feuchtebereich(daten,
                           {editorumgebung(), [this] { m_liste->grdwiegungen()->setFocus(); },
                            [this] { m_picker->cbofahrzeug1()->setFocus(); }},
                           seite);
}

// The editor tells the window of the weighing it shows (the presets' caption names it, the
// pictures and the sum line follow) and of the writes to the weighings' file (the axles and the
// list follow them).
void Haupt::editorEinrichten() {
    m_editor = new Editorbereich(
        daten, *m_picker, *m_feuchte,
        {{fokuspruefung, eingabefehler},
         [this](const QString& text) { infoSetzen(text); },
         [this] { return wiegescheinauswahl(); },
         [this](const QString& nummer) {
             const QString& titel =
                 textGemerkt(QStringLiteral("haupt"), QStringLiteral("frazuordnung"),
                             QStringLiteral("caption"));
             m_voreinstellungen->titelSetzen(nummer.isEmpty() ? titel : titel + u' ' + nummer);
             m_bildbereich->bilderLaden(nummer.isEmpty() ? QVariant() : QVariant(nummer));
             m_liste->SummenZeileWiegungen();
         },
         [this] { m_achsen->anzeigegewichte(); },
         [this](const QString& tabelle) {
             m_achsen->achseGeschrieben(tabelle);
             m_achsen->punkteGeschrieben(tabelle);
             m_liste->fremdeWiegungenAufnehmen(tabelle);
         },
         m_sicherunglaeuft});
    // A row change that the list's grid led, held by a save that waits: it goes on to that row
    // once the save went through.
    connect(m_liste->grdwiegungen(), &Datengitter::zeilenwechselAbgelehnt, m_editor,
            [this](int position) {
                m_editor->wegHalten([this, position] {
                    ereignisAusfuehren(
                        [&] { daten.datwiegungen->recordset().setBookmark(position); });
                });
            });
}

bool Haupt::fokusfeldGeprueft() {
    m_tabwiegungen->tabBar()->setFocus(Qt::MouseFocusReason);
    return !fokusrueckkehr::ziel();
}

// The pickers pane; the flags, the weighing in the editor, the list's marks and filters and the
// waits of mass writes stay the window's.
void Haupt::pickerbereichEinrichten() {
    m_picker = new Pickerbereich(
        daten, {editorumgebung(), [this] { m_liste->txtdatumvon()->setFocus(Qt::TabFocusReason); },
                [this] { m_liste->filteransichtenZeigen(); }});
}

void Haupt::feuchtemessgeraetGewaehlt(bool gewaehlt) {
    if (m_befehlsleiste) m_befehlsleiste->kalibrierungFreigeben(gewaehlt);
    if (m_tabwiegungen) m_tabwiegungen->setTabEnabled(2, gewaehlt);
}

void Haupt::Form_Activate() {
    daten.datKalibrierung->setRecordSource(
        QStringLiteral("Select * from Kalibrierung order by nummer"));
    daten.datKalibrierung->refresh();
    m_achsen->AnzeigeDiagramm();
    m_liste->SummenZeileWiegungen();
    m_erfassung->einstellungenoffen = 0;
}

void Haupt::changeEvent(QEvent* ereignis) {
    QMainWindow::changeEvent(ereignis);
    // A window hidden by a maintenance run, which has released its database, reads nothing.
    if (ereignis->type() == QEvent::ActivationChange && isActiveWindow() && isVisible())
        ereignisAusfuehren([this] { Form_Activate(); });
}
