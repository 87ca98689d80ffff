/*
 * Builds the behaviour of a modal settings dialog: it wires the controls, fills the combo boxes,
 * loads a stored settings row and writes it back on OK. einstellungenZeigen creates the window,
 * runs Form_Load and then shows it; showing runs Form_Activate, and closing runs Form_Unload. The
 * window shares the Erfassung object with the measuring side: it marks itself open there, switches
 * the record type the electronics send, and copies the diagnosis values into fields on a signal.
 * The lists must be filled before the row is loaded, because loading selects rows in them.
 */
#include "settings/frmeinst.h"

#include "acquisition/elektronikbefehl.h"
#include "acquisition/erfassung.h"
#include "acquisition/farben.h"
#include "acquisition/waagenarten.h"
#include "acquisition/waagenlink.h"
#include "frame/datenbestand.h"
#include "frame/einstellungsregeln.h"
#include "frame/sprachwerte.h"
#include "frame/texte.h"
#include "frame/verknuepfung.h"
#include "platform/datenansicht.h"
#include "platform/ereignis.h"
#include "platform/werte.h"
#include "radio/funktestlisten.h"
#include "reports/formularwahl.h"
#include "settings/diagnoseformat.h"
#include "settings/kameraeinstellungen.h"
#include "widgets/drucker.h"
#include "widgets/fensterhilfen.h"
#include "widgets/formulartexte.h"
#include "widgets/kamera.h"
#include "widgets/kuerzelklick.h"
#include "widgets/meldungen.h"
#include "widgets/mindestbreite.h"
#include "widgets/nachschlagefeld.h"
#include "widgets/seitenwechsel.h"
#include "widgets/sperrwarten.h"
#include "widgets/textfeld.h"
#include "widgets/zahlenfeld.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QTabBar>
#include <QTabWidget>

namespace {

// First key of the textladen lookups for this window's own texts; the second and third keys pick
// the group and the entry, such as "form" and "3".
const QString einstForm = QStringLiteral("frmeinst");

// Returns 33 rows, numbers 0 to 32, so that in a list holding only these rows the row index equals
// the port number: row 4 of ports("COM ") reads "COM 4".
QStringList ports(const QString& vorsatz) {
    QStringList zeilen;
    for (int i = 0; i <= 32; ++i)
        zeilen << vorsatz + QString::number(i);
    return zeilen;
}

} // namespace

// The constructor only builds and connects; no data is read until Form_Load. aufbauen has to come
// first, since verbinden dereferences controls such as cmdgr, which are null by their declaration,
// and searches the finished child tree.
Frmeinst::Frmeinst(Erfassung& erfassung, Hauptfenster hauptfenster, Wartung wartung,
                   QWidget* parent)
    : Dialogfenster(parent), tab1(new QTabWidget), cmdok(new QPushButton), cmdkal(new QPushButton),
      cmdabbrechen(new QPushButton), datEinstellungen(new Datenansicht(this)),
      datKalibrierung(new Datenansicht(this)), m_erfassung(erfassung),
      m_hauptfenster(std::move(hauptfenster)), m_speicherwarten(new Sperrwarten(this)),
      m_wartung(std::move(wartung)) {
    aufbauen();
    verbinden();
}

// Covers a window destroyed without having been closed. Form_Unload writes to m_erfassung, so the
// acquisition object must outlive this window.
Frmeinst::~Frmeinst() {
    if (!m_entladen) Form_Unload();
}

// Searches the whole child tree by object name and returns null when nothing matches, so callers
// have to check the result.
QWidget* Frmeinst::control(const QString& name) const {
    return findChild<QWidget*>(name);
}

// Connects each control to its handler once per window. Calling it again would double the
// connections and run the handlers twice. All connections use this window as context, so Qt drops
// them when it is destroyed.
void Frmeinst::verbinden() {
    // Takes the handler as a member pointer and copies it into the connection, because the local
    // lambda is gone when the click arrives. The handler runs inside ereignisAusfuehren, unlike
    // the list handlers below.
    const auto klick = [this](QAbstractButton* knopf, void (Frmeinst::*handler)()) {
        connect(knopf, &QAbstractButton::clicked, this,
                [this, handler] { ereignisAusfuehren([&] { (this->*handler)(); }); });
    };
    // currentIndexChanged also fires when code changes the row, which is how loading the settings
    // brings the dependent controls into line. It stays silent when the index does not change,
    // hence the start at -1 in listenFuellen.
    const auto auswahl = [this](QComboBox* liste, void (Frmeinst::*handler)()) {
        connect(liste, &QComboBox::currentIndexChanged, this,
                [this, handler] { (this->*handler)(); });
    };
    klick(cmdok, &Frmeinst::cmdok_Click);
    klick(cmdabbrechen, &Frmeinst::cmdabbrechen_Click);
    abbruchknopf(cmdabbrechen);
    klick(cmdkal, &Frmeinst::cmdkal_Click);
    klick(cmdgr, &Frmeinst::cmdgr_Click);
    klick(cmdProtokoll, &Frmeinst::cmdProtokoll_Click);
    klick(cmdfernwartung, &Frmeinst::cmdfernwartung_Click);
    klick(cmdpfad, &Frmeinst::cmdpfad_Click);
    klick(cmd50, &Frmeinst::cmd50_Click);
    klick(cmd60, &Frmeinst::cmd60_Click);
    klick(cmdreset, &Frmeinst::cmdreset_Click);
    klick(cmddiag, &Frmeinst::cmddiag_Click);
    klick(cmdtarieren, &Frmeinst::cmdtarieren_Click);
    klick(cmdsuchenanzeige, &Frmeinst::cmdsuchenanzeige_Click);
    klick(cmdkomprimieren, &Frmeinst::cmdkomprimieren_Click);
    // The maintenance actions of another subsystem: enabled only where one is provided.
    for (const auto& [knopf, aktion] :
         {std::pair{cmdSichern, &m_wartung.sichern}, std::pair{cmdrsichern, &m_wartung.rsichern},
          std::pair{cmdreorg, &m_wartung.reorg}}) {
        // aktion points into m_wartung, which belongs to the window, so the pointer captured below
        // stays valid as long as the connection does. Pointing at a constructor argument instead
        // would leave it dangling.
        knopf->setEnabled(bool(*aktion));
        connect(knopf, &QPushButton::clicked, this, [this, aktion] {
            if (*aktion) ereignisAusfuehren([&] { fensterZeigen([&] { (*aktion)(this); }); });
        });
    }
    // The capture window is asked for at each click rather than once here, because it is null
    // while the camera is closed and may change during the life of the dialog.
    connect(cmdformat, &QPushButton::clicked, this, [this] {
        ereignisAusfuehren(
            [this] { kameraeinstellung::cmdformat_Click(m_hauptfenster.kamerafenster()); });
    });
    connect(cmdquelle, &QPushButton::clicked, this, [this] {
        ereignisAusfuehren(
            [this] { kameraeinstellung::cmdquelle_Click(m_hauptfenster.kamerafenster()); });
    });
    connect(cmdkomprimierung, &QPushButton::clicked, this, [this] {
        ereignisAusfuehren(
            [this] { kameraeinstellung::cmdkomprimierung_Click(m_hauptfenster.kamerafenster()); });
    });
    connect(cmdwiegungen, &QPushButton::clicked, this, [this] {
        ereignisAusfuehren([this] { kameraeinstellung::cmdwiegungen_Click(this, txtbildordner); });
    });

    auswahl(cbowaage, &Frmeinst::cbowaage_Click);
    auswahl(cbolichtschranken, &Frmeinst::cbolichtschranken_Click);
    auswahl(cboanzeige, &Frmeinst::cboanzeige_Click);
    auswahl(cboAmpel, &Frmeinst::cboAmpel_Click);
    auswahl(cbokamera, &Frmeinst::cbokamera_Click);
    auswahl(cboFeuchteMessg, &Frmeinst::cboFeuchteMessg_Click);
    auswahl(cbofunk, &Frmeinst::cbofunk_Click);
    auswahl(cbolinks, &Frmeinst::cbolinks_Click);
    auswahl(cborechts, &Frmeinst::cborechts_Click);
    auswahl(cbomessverfahren, &Frmeinst::cbomessverfahren_Click);
    connect(chkNadeldrucker[0], &QCheckBox::toggled, this, [this] { chkNadeldrucker_Click(); });
    connect(chkNadeldrucker[1], &QCheckBox::toggled, this, [this] { chkNadeldrucker1_Click(); });
    // toggled is emitted for the button going off as well as for the one going on; testing the
    // state runs only the handler of the newly chosen option.
    connect(opt1, &QRadioButton::toggled, this, [this](bool an) {
        if (an) opt1_Click();
    });
    connect(opt2, &QRadioButton::toggled, this, [this](bool an) {
        if (an) opt2_Click();
    });
    for (int i = 0; i < 2; ++i) {
        connect(optStandard[i], &QRadioButton::toggled, this, [this, i](bool an) {
            if (an) optStandardwiegeschein_Click(i);
        });
        connect(optIndividuell[i], &QRadioButton::toggled, this, [this, i](bool an) {
            if (an) optIndividuellerWiegeschein_Click(i);
        });
        // activated reports only a choice made by the user, even of the row already shown. Filling
        // or resetting the list in code therefore does not start cboLL_Click.
        connect(cboLL[i], &QComboBox::activated, this,
                [this, i] { ereignisAusfuehren([&] { cboLL_Click(i); }); });
        connect(cmdLL[i], &QPushButton::clicked, this,
                [this, i] { ereignisAusfuehren([&] { cmdLL_Click(i); }); });
        connect(cmdLLDown[i], &QPushButton::clicked, this, [this, i] { cmdLLDown_Click(i); });
    }
    connect(tab1, &QTabWidget::currentChanged, this, [this] { tab1_Click(); });

    // Focus and Enter: every input control reports to the window; the number fields through
    // their own notifications, the calibration combo through its controller.
    for (QWidget* w : findChildren<QWidget*>()) {
        if (w == cboKalibrierung) continue;
        // Number fields are tested first because they have their own signals; falling through to
        // the filter branch as well could handle one focus change twice.
        if (auto* zahl = qobject_cast<Zahlenfeld*>(w)) {
            connect(zahl, &Zahlenfeld::fokusErhalten, this, [this, zahl] { eintreten(zahl); });
            connect(zahl, &Zahlenfeld::fokusVerloren, this, [this, zahl] { verlassen(zahl); });
            // The key is passed by pointer so that the receiver can swallow it: setting it to 0
            // drops Enter, but only if enterTaste reports that it used the key. Other keys pass
            // unchanged.
            connect(zahl, &Zahlenfeld::tasteGedrueckt, this, [this, zahl](int* taste) {
                if ((*taste == Qt::Key_Return || *taste == Qt::Key_Enter) && enterTaste(zahl))
                    *taste = 0;
            });
        } else if (qobject_cast<QComboBox*>(w) || qobject_cast<QCheckBox*>(w) ||
                   qobject_cast<QRadioButton*>(w) ||
                   (qobject_cast<QLineEdit*>(w) && w->objectName().startsWith(u"txt"))) {
            // A plain line edit gets the filter only if its object name begins with "txt", so the
            // name given to a new input field decides whether its focus and Enter handling works.
            w->installEventFilter(this);
        }
    }
    // The loop above does not match push buttons, so this one is added by hand.
    cmdpfad->installEventFilter(this);
    // A click on another page's tab or a key that turns the page leaves the field on this page
    // before the page goes, so that a refusal keeps tab and page where they are.
    seitenwechselNachVerlassen(tab1, [this] { return fokusfeldGeprueft(); });
    // Alt+O and Alt+V leave the field that has the focus as a click on their button does.
    kuerzelWieKlick(this);
    connect(&m_erfassung, &Erfassung::diagnoseGeschrieben, this, [this] { diagnoseZeigen(); });
}

// The lists are filled without their click handling and start with no row chosen; loading the
// row then chooses each stored row, which runs the handlers.
void Frmeinst::listenFuellen() {
    // The calibration combo is taken out because its own controller looks after it; blocking or
    // resetting it here would interfere with that.
    QList<QComboBox*> listen = findChildren<QComboBox*>();
    listen.removeOne(cboKalibrierung);
    for (QComboBox* liste : std::as_const(listen))
        liste->blockSignals(true);
    // Rows follow the order of waagenarten(), so the row index is the position in that table.
    for (const Waagenarteintrag& art : waagenarten())
        cbowaage->addItem(art.name);
    cbolichtschranken->addItems({QStringLiteral("-"), QStringLiteral("QUOLVA Lichtschranken")});
    cboanzeige->addItems({QStringLiteral("-"), QStringLiteral("QUOLVA Zusatzanzeige"),
                          QStringLiteral("VTEC Fernanzeige ohne Ampel"),
                          QStringLiteral("VTEC Fernanzeige mit Ampel"),
                          QStringLiteral("QUOLVA Zusatzanzeige mit Ampel")});
    cboAmpel->addItems(
        {QStringLiteral("-"), QStringLiteral("QUOLVA Ampel"), QStringLiteral("QUOLVA Ampel II")});
    cbofunk->addItems({QStringLiteral("-"), QStringLiteral("QUOLVA Funkfernbedienung")});
    cbokamera->addItems({QStringLiteral("-"), QStringLiteral("QUOLVA USB-Kamera")});
    // One pair of direction texts serves three lists, which keeps row 0 and row 1 equal in meaning
    // across them.
    const QStringList richtungen{textladen(einstForm, QStringLiteral("form"), QStringLiteral("3")),
                                 textladen(einstForm, QStringLiteral("form"), QStringLiteral("4"))};
    cbolinks->addItems(richtungen);
    cborechts->addItems(richtungen);
    for (QComboBox* liste : {cbodrucker1, cbodrucker2}) {
        liste->addItem(QStringLiteral("-"));
        liste->addItems(drucker::namen());
    }
    cboFeuchteMessg->addItems({QStringLiteral("-"), QStringLiteral("QUOLVA Feuchtemessgerät")});
    cbosprache->addItems(
        {QStringLiteral("Deutsch"), QStringLiteral("English"), QStringLiteral("Français"),
         QStringLiteral("Italiano"), QStringLiteral("Magyar"), QStringLiteral("Cesky"),
         QStringLiteral("Eesti"), QStringLiteral("Latviesu"), QStringLiteral("Lietuvos")});
    // Two entries precede the ports here, so row and port number differ by two: row 0 is FILE, row
    // 1 LPT1, row 2 COM0 and row 5 COM3.
    const QStringList textdruckerports =
        QStringList{QStringLiteral("FILE"), QStringLiteral("LPT1")} + ports(QStringLiteral("COM"));
    cboComNadeldrucker[0]->addItems(textdruckerports);
    for (QComboBox* liste : {cboportwaage, cboFCom, cboAmpelComPort})
        liste->addItems(ports(QStringLiteral("COM ")));
    // The methods' names are the texts 5 onwards; the rows are those the settings row accepts.
    const auto verfahren = [](const char* liste) {
        // The result is dereferenced unchecked, so a rule must exist for each list name passed in.
        // The rule's maximum is the last valid row, not the number of rows.
        return int(einstellungsregeln::regelVonFeld(QString::fromLatin1(liste))->max);
    };
    // The bound is inclusive: a maximum of 3 gives rows 0 to 3 with the texts 5 to 8. The second
    // list takes the leading rows of the first, so the same index names the same method in both.
    for (int i = 0; i <= verfahren("cbomessverfahren"); ++i) {
        const QString name = textladen(einstForm, QStringLiteral("form"), QString::number(5 + i));
        cbomessverfahren->addItem(name);
        if (i <= verfahren("cboAltMessverfahren")) cboAltMessverfahren->addItem(name);
    }
    cboportanzeige->addItems(ports(QStringLiteral("COM ")));
    cbobaudanzeige->addItems({QStringLiteral("300"), QStringLiteral("600"), QStringLiteral("1200"),
                              QStringLiteral("2400"), QStringLiteral("4800"),
                              QStringLiteral("9600"), QStringLiteral("19200"),
                              QStringLiteral("38400")});
    cboFahrtrichtung->addItems(richtungen);
    cboComNadeldrucker[1]->addItems(textdruckerports);
    cbofunkcomport->addItems(ports(QStringLiteral("COM ")));
    // The devices' names differ only in their last words ("bis BJ 2014", "ab BJ 2015"): each
    // device list shows its longest name whole.
    for (QComboBox* geraete : {cbowaage, cbolichtschranken, cboanzeige, cboAmpel, cbokamera,
                               cboFeuchteMessg, cbofunk, cbomessverfahren, cboAltMessverfahren}) {
        // Compares drawn widths in the list's own font rather than character counts, since a
        // shorter text with wide letters can need more room.
        QString laengster;
        for (int i = 0; i < geraete->count(); ++i)
            if (geraete->fontMetrics().horizontalAdvance(geraete->itemText(i)) >
                geraete->fontMetrics().horizontalAdvance(laengster))
                laengster = geraete->itemText(i);
        breiteFuerText(geraete, laengster);
    }
    // Adding the first item to an empty combo makes Qt select row 0, so the selection is cleared
    // while signals are still blocked. Without this, loading a stored row 0 would be no change and
    // its handler would not run. The template lists are spared because Form_Load has already
    // filled and set them.
    for (QComboBox* liste : std::as_const(listen)) {
        if (liste != cboLLFilter[0] && liste != cboLLFilter[1] && liste != cboLL[0] &&
            liste != cboLL[1])
            liste->setCurrentIndex(-1);
        liste->blockSignals(false);
    }
}

// Call once after construction and before showing. The order matters: texts first, then the
// template lists, then listenFuellen, then laden, which needs finished lists to select from.
void Frmeinst::Form_Load() {
    tab1->setCurrentIndex(0);
    neustartnoetig = 0;
    formularzentrieren(this);
    formulartexteladen(this);
    // Appends the baud rate to the caption already in place, so it must follow formulartexteladen.
    // A rate of 9600 adds " ( 9600 )".
    panportwaage->setText(panportwaage->text() + QStringLiteral(" ( ") +
                          QString::number(waagenlink.baudrate) + QStringLiteral(" )"));
    // Both data views read the same file: the linked database if a link is set, otherwise the main
    // one.
    const QString datei = verknuepfung.datenbank != 0 ? verknuepftedatenbank() : hauptdatenbank();
    datEinstellungen->setDatabaseName(datei);
    datKalibrierung->setDatabaseName(datei);
    datKalibrierung->setRecordSource(
        QStringLiteral("Select * from Kalibrierung where aktiv <> 0 order by nummer"));
    // Setting the source does not yet supply rows; the refresh does, and it comes before laden so
    // that the active calibrations are there when the row is loaded.
    ereignisAusfuehren([&] { datKalibrierung->refresh(); });
    // Cleared before filling so that the two entries stay at rows 0 and 1, whatever the list held
    // before.
    for (QComboBox* liste : cboLL) {
        liste->clear();
        liste->addItems({textladen(QStringLiteral("LLButton"), QStringLiteral("cmdll2"),
                                   QStringLiteral("Auswahl")),
                         textladen(QStringLiteral("LLButton"), QStringLiteral("cmdll3"),
                                   QStringLiteral("Auswahl"))});
    }
    const QString filter[] = {QStringLiteral("Auswertung_Wiegeschein"),
                              QStringLiteral("Auswertung_Protokoll")};
    // Index 0 is the ticket and index 1 the measuring protocol; the loader is given them as 1 and
    // 2.
    for (int i = 0; i < 2; ++i) {
        formularlisteladen({objectName(), cboLLFilter[i], cmdLL[i], cmdLLDown[i], cboLL[i]},
                           filter[i], {}, short(i + 1));
        // With no template there is nothing to choose or print, so the three controls go dead.
        // Each list is judged separately, so two empty lists give two messages.
        if (cboLLFilter[i]->count() == 0) {
            for (QWidget* w : {static_cast<QWidget*>(cmdLL[i]), static_cast<QWidget*>(cmdLLDown[i]),
                               static_cast<QWidget*>(cboLL[i])})
                w->setEnabled(false);
            keinformularmeldung();
        }
    }
    listenFuellen();
    laden();
    // The radio test starts with empty lists at every opening, as a new window's lists do.
    for (QStringListModel* liste :
         {&funktestlisten().lstfunk, &funktestlisten().lstfunk1, &funktestlisten().lstfunk2})
        liste->setStringList({});
    // Tells the acquisition that the settings are open; Form_Unload takes it back, which is why
    // each path out of the window has to reach it.
    m_erfassung.einstellungenoffen = 1;
    // Remembered for the window's lifetime so that the long records requested here are matched by
    // a request for short ones on unload, even if the scale type is changed in between.
    m_diagnosetelegramme = m_erfassung.waagenart().diagnosetelegramme();
    if (m_diagnosetelegramme) telegrammSenden(elektronikbefehle::lang);
    if (!m_diagnosetelegramme)
        for (QPushButton* k : {cmd50, cmd60, cmdreset, cmddiag})
            k->setVisible(false);
    // Takes one override cursor off Qt's stack; with none set the call has no effect.
    QGuiApplication::restoreOverrideCursor();
}

// Drops what the electronics sent and asks for the record type; nothing while the port is
// closed, and then the record type stays as it was.
void Frmeinst::telegrammSenden(const QString& art) {
    if (m_erfassung.serwaage.portOpen()) m_erfassung.satzartAnfordern(art, 100);
}

// Runs on first showing and again after a window opened through fensterZeigen has closed. Each
// time the user lands on the first page with the name field focused, and a pending database
// restart mark is cleared.
void Frmeinst::Form_Activate() {
    tab1->setCurrentIndex(0);
    txtname->setFocus();
    datenbankneustart = 0;
    // Set here too, because tab1 emits no change signal when page 0 was already current and
    // tab1_Click would then not run.
    cmdLL[0]->setVisible(optIndividuell[0]->isChecked());
}

void Frmeinst::tab1_Click() {
    if (tab1->currentIndex() == 0) cmdLL[0]->setVisible(optIndividuell[0]->isChecked());
    if (tab1->currentIndex() == 6) cmdLL[1]->setVisible(optIndividuell[1]->isChecked());
}

// Passes through the load error, the field checks and the path check, each of which returns with
// the window still open, before anything is written. Only nachDemSpeichern closes the window.
void Frmeinst::cmdok_Click() {
    if (m_ladefehler) {
        meldung::MsgBox(textladen(einstForm, QStringLiteral("Ladefehler"),
                                  QStringLiteral("nichtSpeichern"),
                                  QStringLiteral("Die Einstellungen wurden nicht vollständig "
                                                 "geladen und werden deshalb nicht gespeichert. "
                                                 "Bitte schließen Sie das Fenster mit "
                                                 "Abbrechen.")),
                        meldung::Exclamation, sprache.titelbedienungsfehler);
        return;
    }
    // The focused field is checked first, because a shortcut or Enter can trigger OK without the
    // field having been left. The second check covers the changed fields, and its evaluation is
    // skipped if the first refuses.
    if (!fokusfeldGeprueft() || !geaenderteFelderGueltig()) return;
    // Choosing the linked database without a path would leave the mirror no file to write to.
    if (txtpfad->text().isEmpty() && opt2->isChecked()) {
        meldung::MsgBox(textladen(einstForm, QStringLiteral("cmdok"), QStringLiteral("2")),
                        meldung::Exclamation, sprache.titelbedienungsfehler);
        return;
    }
    // A failed save keeps the window open with every edit, so that nothing typed is lost; one
    // that waits for another program's lock goes on once it is stored.
    const auto eigeneSpeichern = [this] {
        // True means stored at once, so the follow-up is called directly. False means either a
        // failure, where it must not run, or a wait, where speichern runs the callback later.
        // Either way it runs at most once per save.
        if (speichern([this] { nachDemSpeichern(); })) nachDemSpeichern();
    };
    // The mirror goes first. If it has to wait, this method ends here and eigeneSpeichern is run
    // as its callback, so calling it below as well would store the row twice.
    if (opt2->isChecked() && !SpeichernRe(eigeneSpeichern)) return;
    eigeneSpeichern();
}

// Reached only after the row is stored. Both notes can appear one after the other, and accept
// comes last because it ends the dialog.
void Frmeinst::nachDemSpeichern() {
    if (neustartnoetig == 1)
        meldung::MsgBox(textladen(einstForm, QStringLiteral("cmdok"), QStringLiteral("1")),
                        meldung::Information, sprache.titelinformation);
    if (datenbankneustart == 1) {
        meldung::MsgBox(
            textladen(einstForm, QStringLiteral("Neustart"), QStringLiteral("Datenbank")),
            meldung::Information, sprache.titelinformation);
        // Closes the main window while this dialog is still open; the mark is then reset so that
        // the shutdown is not requested a second time.
        m_hauptfenster.schliessen();
        datenbankneustart = 0;
    }
    accept();
}

void Frmeinst::cmdabbrechen_Click() {
    reject();
}

// Must run once per window. The flag is set before anything else, so entladen and the destructor,
// which both test it, cannot repeat the telegram or the quit.
void Frmeinst::Form_Unload() {
    m_entladen = true;
    if (m_diagnosetelegramme) telegrammSenden(elektronikbefehle::kurz);
    m_erfassung.einstellungenoffen = 0;
    if (m_programmendeBeimSchliessen) QCoreApplication::quit();
}

// The dialog result is ignored: saving and cancelling unload in the same way.
void Frmeinst::entladen(int) {
    if (!m_entladen) Form_Unload();
}

void Frmeinst::showEvent(QShowEvent* ereignis) {
    QDialog::showEvent(ereignis);
    // Spontaneous show events come from the window system, for instance when a minimised window is
    // restored; reacting to them would throw the user back to the first page in the middle of an
    // edit.
    if (!ereignis->spontaneous()) Form_Activate();
}

// zeigen has to block until the window it opens is closed, otherwise Form_Activate would take the
// focus back while that window is still up.
void Frmeinst::fensterZeigen(const std::function<void()>& zeigen) {
    zeigen();
    Form_Activate();
}

// Runs on each diagnoseGeschrieben signal and rewrites the fields from the shared values. Fields
// are found by name, and a name without a line edit is skipped silently.
void Frmeinst::diagnoseZeigen() {
    const Diagnosewerte& d = m_erfassung.diagnose;
    const auto feldZeigen = [this](const QString& feld, const QString& name, const QVariant& wert) {
        if (auto* control = findChild<QLineEdit*>(name))
            control->setText(diagnoseformat::text(feld, wert));
    };
    const auto zeigen = [&](const QString& name, const QVariant& wert) {
        feldZeigen(name, name, wert);
    };
    // Field names are the row name plus the index, while the format is looked up by the row name
    // alone: element 2 of txtmk1 goes to field "txtmk12" in the format of "txtmk1".
    const auto reihe = [&](const char* name, const auto& werte) {
        const QString feld = QString::fromLatin1(name);
        for (size_t i = 0; i < werte.size(); ++i)
            feldZeigen(feld, feld + QString::number(i), werte[i]);
    };
    reihe("txtmv1", d.txtmv1);
    reihe("txtmw1", d.txtmw1);
    reihe("txtmx1", d.txtmx1);
    reihe("txtmo1", d.txtmo1);
    reihe("txtmb1", d.txtmb1);
    reihe("txtma1", d.txtma1);
    reihe("txtms1", d.txtms1);
    reihe("txtmk1", d.txtmk1);
    // The correction row turns red when a load cleared the tracking, green when it moved zero.
    for (size_t i = 0; i < d.txtmk1farbe.size(); ++i) {
        auto* feld = findChild<QLineEdit*>(QStringLiteral("txtmk1%1").arg(i));
        // A colour value of 0 means no change, so the field keeps the text colour it has.
        if (!feld || d.txtmk1farbe[i] == 0) continue;
        QPalette palette = feld->palette();
        palette.setColor(QPalette::Text, farbe::alsQColor(d.txtmk1farbe[i]));
        feld->setPalette(palette);
    }
    reihe("txtsp", d.txtsp);
    reihe("txtsn", d.txtsn);
    reihe("txtte", d.txtte);
    reihe("txtse", d.txtse);
    reihe("txtbu", d.txtbu);
    reihe("txtno", d.txtno);
    reihe("txtoh", d.txtoh);
    reihe("txtso", d.txtso);
    zeigen(QStringLiteral("txtls1"), d.txtls1);
    zeigen(QStringLiteral("txtls2"), d.txtls2);
    zeigen(QStringLiteral("txttime"), d.txttime);
    zeigen(QStringLiteral("txtfehlerstatus"), d.txtfehlerstatus);
    zeigen(QStringLiteral("txtzeiteinheit"), d.txtzeiteinheit);
    zeigen(QStringLiteral("txtzeitueberlaeufe"), d.txtzeitueberlaeufe);
    panmv->setText(d.panmv);
}

void einstellungenZeigen(QWidget* hauptfenster, Erfassung& erfassung,
                         const Frmeinst::Hauptfenster& schritte, const Frmeinst::Wartung& wartung) {
    // The steps and maintenance actions are copied into the window, whereas the acquisition is
    // held by reference.
    auto* fenster = new Frmeinst(erfassung, schritte, wartung, hauptfenster);
    // Closing deletes the window, so the pointer must not be used after modalZeigen.
    fenster->setAttribute(Qt::WA_DeleteOnClose);
    // Loading comes before showing, because the show event runs Form_Activate, which relies on the
    // loaded radio buttons.
    fenster->Form_Load();
    meldung::modalZeigen(fenster);
}

#include "moc_frmeinst.cpp"
