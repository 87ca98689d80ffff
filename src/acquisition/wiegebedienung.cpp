// The main window's controls and views of the weighing: the unit and information panels, Stop
// and the manual buttons, the views the sequences write through, and the hand-off from the scale
// tick to the sequences.
#include "acquisition/erfassung.h"
#include "acquisition/wiegeablauf.h"
#include "frame/globale.h"
#include "mainwindow/ereignis.h"
#include "mainwindow/haupt.h"
#include "platform/anwendung.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace {

// The focus handlers of the mode and manual buttons arm the input check of the window's fields,
// as every input field's does; Enter on the edit-mode button moves on to the list's start date.
class Fokusbeobachter : public QObject {
public:
    explicit Fokusbeobachter(Haupt& h) : QObject(&h), m_h(h) {}

    bool eventFilter(QObject* objekt, QEvent* ereignis) override {
        if (ereignis->type() == QEvent::FocusIn) m_h.fokuspruefung = 1;
        if (objekt == m_h.optbearbeiten && ereignis->type() == QEvent::KeyPress &&
            sprache.entertaste == 1) {
            const int taste = static_cast<QKeyEvent*>(ereignis)->key();
            if (taste == Qt::Key_Return || taste == Qt::Key_Enter) {
                if (QWidget* txtdatumvon = wiegeablauf::element(m_h, "txtdatumvon"))
                    txtdatumvon->setFocus();
                return true;
            }
        }
        return false;
    }

private:
    Haupt& m_h;
};

// A click of the operator: an error of the switch is reported instead of ending the program.
template <class Handler> void klickVerbinden(Haupt& h, QAbstractButton* knopf, Handler handler) {
    QObject::connect(knopf, &QAbstractButton::clicked, &h,
                     [&h, handler] { ereignisAusfuehren([&] { (h.*handler)(); }); });
}

} // namespace

void Haupt::wiegebedienungEinrichten() {
    pankg = new QLabel(QStringLiteral("kg"), this);
    paninfo = new QLabel(this);
    cmdstop = new QPushButton(QStringLiteral("Stop"), this);
    cmdmlinks = new QPushButton(QStringLiteral("Eingangswiegung"), this);
    cmdmrechts = new QPushButton(QStringLiteral("Ausgangswiegung"), this);
    const std::pair<QObject*, const char*> namen[] = {{pankg, "pankg"},
                                                      {paninfo, "paninfo"},
                                                      {cmdstop, "cmdstop"},
                                                      {cmdmlinks, "cmdmlinks"},
                                                      {cmdmrechts, "cmdmrechts"}};
    for (const auto& [objekt, name] : namen)
        objekt->setObjectName(QString::fromLatin1(name));
    cmdstop->setEnabled(false);
    cmdmlinks->hide();
    cmdmrechts->hide();

    klickVerbinden(*this, optbearbeiten, &Haupt::optbearbeiten_Click);
    klickVerbinden(*this, optwiegen, &Haupt::optwiegen_Click);
    klickVerbinden(*this, optwiegens, &Haupt::optwiegens_Click);
    klickVerbinden(*this, optmanuell, &Haupt::optmanuell_Click);
    klickVerbinden(*this, cmdstop, &Haupt::cmdstop_Click);
    klickVerbinden(*this, cmdmlinks, &Haupt::cmdmlinks_Click);
    klickVerbinden(*this, cmdmrechts, &Haupt::cmdmrechts_Click);
    erfassung->messwertdyn = [this](double& m, short& l1, short& l2) { messwertdyn(m, l1, l2); };
    erfassung->messwertstat = [this](double& m, short& l1, short& l2) { messwertstat(m, l1, l2); };
    erfassung->messwertmanuell = [this](double& m, short& l1, short& l2) {
        messwertmanuell(m, l1, l2);
    };
    auto* beobachter = new Fokusbeobachter(*this);
    for (QWidget* knopf : std::initializer_list<QWidget*>{optbearbeiten, optwiegen, optwiegens,
                                                          optmanuell, cmdmlinks, cmdmrechts})
        knopf->installEventFilter(beobachter);
}

void Haupt::wiegeansichtenZeigen() {
    const QString wiegungsdatenbank =
        verknuepfung.datenbank == 0
            ? anwendung::pfad(programm.programmpfad, QStringLiteral("kelon.mdb"))
            : anwendung::pfad(verknuepfung.datenbankpfadre, verknuepfung.datenbankdateire);
    for (Datenansicht* ansicht : {daten.datgewichte1, daten.datmesswerte1})
        ansicht->setDatabaseName(wiegungsdatenbank);
    daten.datmesswertetm->setDatabaseName(
        anwendung::pfad(programm.programmpfad, QStringLiteral("kelon.mdb")));
}
