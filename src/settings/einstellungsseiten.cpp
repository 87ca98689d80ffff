// The settings window's pages, frames and controls with their design texts.

#include "frame/datenbestand.h"
#include "frame/einstellungsregeln.h"
#include "lookup/nachschlagesteuerung.h"
#include "platform/datenansicht.h"
#include "radio/funktestlisten.h"
#include "settings/feldpruefung.h"
#include "settings/frmeinst.h"
#include "widgets/nachschlagefeld.h"
#include "widgets/textfeld.h"
#include "widgets/zahlenfeld.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Returns the widget with its own type, so that naming can stand inside an assignment or an
// addWidget call. The names matter: the rule tables and the caption names are derived from them.
template <class T> T* benannt(T* w, const QString& name) {
    w->setObjectName(name);
    return w;
}

// Creates the widget without a parent; it gets one when a layout that is installed on a widget
// takes it in. Until then nothing else owns it.
template <class T> T* neu(const char* name, const char* text = nullptr) {
    T* w = benannt(new T, QString::fromUtf8(name));
    // Decided at compile time, because only buttons, labels and group boxes are given a text here.
    // For other types, such as QComboBox, a text passed in would be ignored without a message.
    if constexpr (std::is_base_of_v<QAbstractButton, T> || std::is_same_v<T, QLabel> ||
                  std::is_same_v<T, QGroupBox>) {
        if (text) {
            if constexpr (std::is_same_v<T, QGroupBox>)
                w->setTitle(QString::fromUtf8(text));
            else
                w->setText(QString::fromUtf8(text));
        }
    }
    return w;
}

// The label of a control: "pan" and the control's name without its three-letter prefix.
QLabel* beschriftung(QWidget* control, const char* text) {
    // The control must already have its name, with a prefix of exactly three letters: cbosprache
    // gives the caption name pansprache.
    return benannt(new QLabel(QString::fromUtf8(text)),
                   QStringLiteral("pan") + control->objectName().mid(3));
}

// Appends the frame to the page's column but gives it no layout; the caller installs one, usually
// through formular.
QGroupBox* rahmen(QVBoxLayout* seite, const char* name, const char* titel) {
    auto* r = neu<QGroupBox>(name, titel);
    seite->addWidget(r);
    return r;
}

QFormLayout* formular(QGroupBox* r) {
    auto* f = new QFormLayout(r);
    f->setLabelAlignment(Qt::AlignLeft);
    return f;
}

// The control is named first, because beschriftung derives the caption's name from it.
template <class T> T* zeile(QFormLayout* f, const char* name, const char* text) {
    T* w = neu<T>(name);
    f->addRow(beschriftung(w, text), w);
    return w;
}

const QColor gelb(255, 255, 192);

Textfeld* textfeld(QFormLayout* f, const char* name, const char* text) {
    Textfeld* feld = zeile<Textfeld>(f, name, text);
    // A field without a rule is a valid case and stays plain. A length of 0 sets no limit, and
    // only required fields turn yellow.
    if (const feldpruefung::Textregel* regel = feldpruefung::textregel(feld->objectName())) {
        if (regel->laenge > 0) feld->setMaxLength(regel->laenge);
        if (regel->pflicht) feld->setHintergrund(gelb);
    }
    return feld;
}

// A control whose caption the settings row's table holds, the one its checks name it by.
template <class T> T* geregelt(QFormLayout* f, const char* name) {
    // The name must have an entry in the table of einstellungsregeln, because the rule found is
    // used without a test. Text and object name of the caption both come from that entry, not from
    // the control's name.
    T* w = neu<T>(name);
    const einstellungsregeln::Regel* regel = einstellungsregeln::regelVonFeld(w->objectName());
    f->addRow(benannt(new QLabel(regel->text), regel->beschriftung), w);
    return w;
}

Zahlenfeld* zahlenfeld(QFormLayout* f, const char* name) {
    Zahlenfeld* feld = geregelt<Zahlenfeld>(f, name);
    // A number field needs entries in two tables: the one geregelt reads for the caption and this
    // one for format, range and digits. As above, the entry must exist.
    const feldpruefung::Zahlregel* regel = feldpruefung::zahlregel(feld->objectName());
    feld->setFormat(regel->format);
    feld->setBereich(regel->feldMin, regel->feldMax);
    feld->setStellen(feldpruefung::zahlart(*regel).stellen);
    // Number fields are always yellow, while text fields get the colour only when their rule makes
    // them required.
    QPalette palette = feld->palette();
    palette.setColor(QPalette::Base, gelb);
    feld->setPalette(palette);
    return feld;
}

QVBoxLayout* spalte(QWidget* seite) {
    auto* l = new QVBoxLayout(seite);
    return l;
}

} // namespace

// Names the controls that already exist as members, fills the tab widget page by page and puts the
// button row beneath it. The pages assign further members, so code that uses those may run only
// after this call.
void Frmeinst::aufbauen() {
    setObjectName(QStringLiteral("frmeinst"));
    setWindowTitle(QStringLiteral("Einstellungen"));
    tab1->setObjectName(QStringLiteral("tab1"));
    cmdok->setObjectName(QStringLiteral("cmdok"));
    cmdkal->setObjectName(QStringLiteral("cmdkal"));
    cmdabbrechen->setObjectName(QStringLiteral("cmdabbrechen"));
    cmdok->setText(QStringLiteral("&Ok"));
    cmdkal->setText(QStringLiteral("Kalibrierung durchführen"));
    cmdabbrechen->setText(QStringLiteral("&Abbrechen"));
    // Hidden from the start; other code has to show it when calibration is available.
    cmdkal->setVisible(false);
    datEinstellungen->setObjectName(QStringLiteral("datEinstellungen"));
    datKalibrierung->setObjectName(QStringLiteral("datKalibrierung"));

    // The titles, the empty pages and the calls below belong together by index. A new page needs a
    // title, a larger count in the array and the loop, and a call with its index, or captions and
    // contents shift against each other.
    const char* titel[] = {"Allgemein",    "Waage",  "Lichtschranken", "Zusatzanzeige",
                           "Ampel",        "Kamera", "Ausdrucke",      "Qualität",
                           "Feuchtigkeit", "Funk",   "Diagnose"};
    // The window is as wide as the row of its page tabs: each caption shows whole, none
    // scrolls out of view.
    tab1->setUsesScrollButtons(false);
    tab1->setElideMode(Qt::ElideNone);
    std::array<QWidget*, 11> seiten{};
    for (int i = 0; i < 11; ++i) {
        seiten[i] = new QWidget;
        tab1->addTab(seiten[i], QString::fromUtf8(titel[i]));
    }
    seiteAllgemein(seiten[0]);
    seiteWaage(seiten[1]);
    seiteLichtschranken(seiten[2]);
    seiteAnzeige(seiten[3]);
    seiteAmpel(seiten[4]);
    seiteKamera(seiten[5]);
    seiteAusdrucke(seiten[6]);
    seiteQualitaet(seiten[7]);
    seiteFeuchtigkeit(seiten[8]);
    seiteFunk(seiten[9]);
    seiteDiagnose(seiten[10]);

    // Installing the layout on this window makes the window the parent of the tab widget and the
    // buttons, which then are destroyed with it.
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tab1);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(cmdok);
    knoepfe->addWidget(cmdkal);
    knoepfe->addWidget(cmdabbrechen);
    knoepfe->addStretch();
    layout->addLayout(knoepfe);
}

// Lays the page out in two columns: buttons, database, language and address on the left, direction
// of travel and installed components on the right.
void Frmeinst::seiteAllgemein(QWidget* seite) {
    auto* raster = new QGridLayout(seite);
    auto* links = new QVBoxLayout;
    auto* rechts = new QVBoxLayout;
    raster->addLayout(links, 0, 0);
    raster->addLayout(rechts, 0, 1);

    auto* knoepfe = new QHBoxLayout;
    cmdgr = neu<QPushButton>("cmdgr", "Geräte");
    cmdSichern = neu<QPushButton>("cmdSichern", "Daten sichern");
    cmdrsichern = neu<QPushButton>("cmdrsichern", "Daten wiederherstellen");
    cmdProtokoll = neu<QPushButton>("cmdProtokoll", "Protokoll");
    cmdfernwartung = neu<QPushButton>("cmdfernwartung", "Fernwartung");
    for (QPushButton* k : {cmdgr, cmdSichern, cmdrsichern, cmdProtokoll, cmdfernwartung})
        knoepfe->addWidget(k);
    links->addLayout(knoepfe);

    auto* datenbank = new QGridLayout(rahmen(links, "fraDatenbank", "Datenbank"));
    // Both radio buttons become children of the same group box, which is what makes them exclude
    // each other.
    opt1 = neu<QRadioButton>("opt1", "QUOLVA-Achslastewaage");
    opt2 = neu<QRadioButton>("opt2", "QUOLVA-Biogas");
    txtpfad = neu<Textfeld>("txtpfad");
    cmdpfad = neu<QPushButton>("cmdpfad", "...");
    cmdreorg = neu<QPushButton>("cmdreorg", "Datenbank komprimieren");
    datenbank->addWidget(opt1, 0, 0, 1, 2);
    datenbank->addWidget(opt2, 1, 0, 1, 2);
    // The path and its button share a row in two columns; the other entries span both.
    datenbank->addWidget(txtpfad, 2, 0);
    datenbank->addWidget(cmdpfad, 2, 1);
    datenbank->addWidget(cmdreorg, 3, 0, 1, 2);

    cbosprache = zeile<QComboBox>(formular(rahmen(links, "frasprache", "Sprache")), "cbosprache",
                                  "Sprache:");

    QFormLayout* name = formular(rahmen(links, "franame", "Name / Adresse"));
    // Only the name is kept as a member. The pointers to the five fields after it are dropped, so
    // these can be reached only by their object names.
    txtname = textfeld(name, "txtname", "Name:");
    textfeld(name, "txtanschrift1", "Anschrift 1:");
    textfeld(name, "txtanschrift2", "Anschrift 2:");
    textfeld(name, "txtzusatz1", "Zusatz 1:");
    textfeld(name, "txtzusatz2", "Zusatz 2:");
    textfeld(name, "txtzusatz3", "Zusatz 3:");
    links->addStretch();

    auto* richtung =
        new QGridLayout(rahmen(rechts, "fraRichtung", "Betrachtungsweise der Fahrtrichtung"));
    cbolinks = neu<QComboBox>("cbolinks");
    cborechts = neu<QComboBox>("cborechts");
    // The two arrow buttons are likewise not stored; code that connects them has to find them as
    // cmdlinks and cmdrechts.
    richtung->addWidget(neu<QPushButton>("cmdlinks", "<"), 0, 0);
    richtung->addWidget(cbolinks, 0, 1);
    richtung->addWidget(neu<QPushButton>("cmdrechts", ">"), 1, 0);
    richtung->addWidget(cborechts, 1, 1);

    QFormLayout* bauteile = formular(rahmen(rechts, "frabauteile", "Verwendete Bauteile"));
    // The first two captions come from the rule table, because the checks name these controls by
    // it; the other rows carry their text here.
    cbowaage = geregelt<QComboBox>(bauteile, "cbowaage");
    cbolichtschranken = geregelt<QComboBox>(bauteile, "cbolichtschranken");
    cboanzeige = zeile<QComboBox>(bauteile, "cboanzeige", "Zusatzanzeige:");
    cboAmpel = zeile<QComboBox>(bauteile, "cboAmpel", "Ampel:");
    cbokamera = zeile<QComboBox>(bauteile, "cbokamera", "Kamera:");
    cbodrucker1 = zeile<QComboBox>(bauteile, "cbodrucker1", "Standarddrucker:");
    cbodrucker2 = zeile<QComboBox>(bauteile, "cbodrucker2", "Protokolldrucker:");
    cboFeuchteMessg = zeile<QComboBox>(bauteile, "cboFeuchteMessg", "Feuchtemessgerät:");
    // Hides caption and control together. The control still exists, so code using the member needs
    // no test for it.
    bauteile->setRowVisible(cboFeuchteMessg, false);
    cbofunk = zeile<QComboBox>(bauteile, "cbofunk", "Funkfernbedienung:");
    rechts->addStretch();
}

void Frmeinst::seiteWaage(QWidget* seite) {
    QVBoxLayout* l = spalte(seite);
    QFormLayout* verstaerker =
        formular(rahmen(l, "framessverstärker", "Einstellungen Messverstärker"));
    cboportwaage = geregelt<QComboBox>(verstaerker, "cboportwaage");
    // Fetches the caption that geregelt has just created, because geregelt returns only the
    // control. labelForField delivers a QWidget pointer, hence the cast.
    panportwaage = qobject_cast<QLabel*>(verstaerker->labelForField(cboportwaage));
    txtkalfaktor = zahlenfeld(verstaerker, "txtkalfaktor");
    pannormfaktor = neu<QLabel>("pannormfaktor");
    verstaerker->addRow(beschriftung(pannormfaktor, "Kalibrierungsfaktor Messverstärker:"),
                        pannormfaktor);
    // The returned pointers are not kept from here on; these number fields are found by object
    // name.
    zahlenfeld(verstaerker, "txtmitteln");
    zahlenfeld(verstaerker, "txtmittelna");

    QFormLayout* waage = formular(rahmen(l, "frawaage", "Einstellungen Waage"));
    cbomessverfahren = geregelt<QComboBox>(waage, "cbomessverfahren");
    cboAltMessverfahren = geregelt<QComboBox>(waage, "cboAltMessverfahren");
    zahlenfeld(waage, "txtschwellenwert");
    zahlenfeld(waage, "txtfahrzeugende");
    zahlenfeld(waage, "txtgewichtsanzeige");
    zahlenfeld(waage, "txtnummernanzeige");
    zahlenfeld(waage, "txtschwellenwertt");
    zahlenfeld(waage, "txtabweichung");
    l->addStretch();
}

void Frmeinst::seiteLichtschranken(QWidget* seite) {
    QVBoxLayout* l = spalte(seite);
    QGroupBox* r = rahmen(l, "fralichtschranken", "Einstellungen Lichtschranken");
    QFormLayout* f = formular(r);
    zahlenfeld(f, "txtabstand");
    // The checkbox carries its own caption and therefore takes a whole row without a label.
    f->addRow(neu<QCheckBox>("chklichtschranken", "Lichtschranken vertauschen"));
    l->addStretch();
}

void Frmeinst::seiteAnzeige(QWidget* seite) {
    QVBoxLayout* l = spalte(seite);
    QFormLayout* f = formular(rahmen(l, "fraanzeige", "Einstellungen Anzeige"));
    cboportanzeige = zeile<QComboBox>(f, "cboportanzeige", "COM-Port:");
    cbobaudanzeige = zeile<QComboBox>(f, "cbobaudanzeige", "Baudrate:");
    txtintervall = zahlenfeld(f, "txtintervall");
    // Must follow the creation of the interval field, since the caption is looked up through it.
    panintervall = qobject_cast<QLabel*>(f->labelForField(txtintervall));
    cmdsuchenanzeige = neu<QPushButton>("cmdsuchenanzeige", "Suchen");
    pansuchenanzeige = neu<QLabel>("pansuchenanzeige");
    // The button sits where other rows have their caption. The label beside it is empty at first
    // and shows the port being tried while cmdsuchenanzeige_Click runs.
    f->addRow(cmdsuchenanzeige, pansuchenanzeige);
    // Only the button is hidden; the empty label next to it stays in the row.
    cmdsuchenanzeige->setVisible(false);
    l->addStretch();
}

void Frmeinst::seiteAmpel(QWidget* seite) {
    QVBoxLayout* l = spalte(seite);
    cboAmpelComPort = zeile<QComboBox>(formular(rahmen(l, "fraAmpel", "Einstellungen")),
                                       "cboAmpelComPort", "COM-Port:");
    l->addStretch();
}

void Frmeinst::seiteKamera(QWidget* seite) {
    QVBoxLayout* l = spalte(seite);
    QFormLayout* f = formular(rahmen(l, "frakamera", "Einstellungen Kamera"));
    zahlenfeld(f, "txtbildabstand");
    auto* ordner = new QHBoxLayout;
    txtbildordner = neu<Textfeld>("txtbildordner");
    // This field is made with neu, which reads no text rule, so the yellow background is set by
    // hand.
    txtbildordner->setHintergrund(gelb);
    cmdwiegungen = neu<QPushButton>("cmdwiegungen", "...");
    ordner->addWidget(txtbildordner);
    ordner->addWidget(cmdwiegungen);
    // The row holds a layout with two controls, not a single control, so the caption is built
    // separately. It is named after the text field: panbildordner.
    f->addRow(beschriftung(txtbildordner, "Speicherordner:"), ordner);
    f->addRow(neu<QCheckBox>("chkbildfortlaufend", "Bilder fortlaufend"));
    f->addRow(neu<QCheckBox>("chkbildachse", "1 Bild bei jeder Achse"));
    auto* knoepfe = new QHBoxLayout;
    cmdformat = neu<QPushButton>("cmdformat", "Format");
    cmdquelle = neu<QPushButton>("cmdquelle", "Quelle");
    cmdkomprimierung = neu<QPushButton>("cmdkomprimierung", "Komprimierung");
    for (QPushButton* k : {cmdformat, cmdquelle, cmdkomprimierung})
        knoepfe->addWidget(k);
    f->addRow(knoepfe);
    cmdkomprimieren = neu<QPushButton>("cmdkomprimieren", "Daten komprimieren");
    // Starts hidden and, unlike the other buttons of the page, stands below the frame.
    cmdkomprimieren->setVisible(false);
    l->addWidget(cmdkomprimieren);
    l->addStretch();
}

void Frmeinst::seiteAusdrucke(QWidget* seite) {
    auto* raster = new QGridLayout(seite);
    // These arrays run in parallel: index 0 belongs to the left frame and index 1 to the right
    // one. The names follow no common pattern and are therefore written out, while the names of
    // the remaining controls are formed with the index.
    const char* rahmennamen[] = {"fraAuswertung", "fraProtokollAuswertung"};
    const char* standard[] = {"optStandardwiegeschein", "optProtokollStandartWiegeschein"};
    const char* individuell[] = {"optIndividuellerWiegeschein",
                                 "optProtokollIndividuellerWiegeschein"};
    const char* textdrucker[] = {"chkNadeldrucker", "chkNadeldrucker1"};
    const char* ports[] = {"cboComNadeldrucker", "cboComNadeldrucker1"};
    for (int i = 0; i < 2; ++i) {
        auto* r = neu<QGroupBox>(rahmennamen[i], "Auswertung");
        auto* g = new QGridLayout(r);
        // The two buttons share their own frame as parent, so the choice on the left does not
        // affect the one on the right.
        optStandard[i] = neu<QRadioButton>(standard[i], "Standardwiegeschein ");
        optIndividuell[i] = neu<QRadioButton>(individuell[i], "individueller Wiegeschein ");
        cboLLFilter[i] = benannt(new QComboBox, QStringLiteral("cboLLFilter%1").arg(i));
        cboLL[i] = benannt(new QComboBox, QStringLiteral("cboLL%1").arg(i));
        cmdLL[i] =
            benannt(new QPushButton(QStringLiteral("&Vorschau")), QStringLiteral("cmdLL%1").arg(i));
        cmdLL[i]->setProperty("tag", QStringLiteral("0"));
        cmdLLDown[i] =
            benannt(new QPushButton(QStringLiteral("▼")), QStringLiteral("cmdLLDown%1").arg(i));
        chkNadeldrucker[i] = neu<QCheckBox>(textdrucker[i], "Textdrucker");
        cboComNadeldrucker[i] = neu<QComboBox>(ports[i]);
        g->addWidget(optStandard[i], 0, 0, 1, 3);
        g->addWidget(optIndividuell[i], 1, 0, 1, 3);
        g->addWidget(cboLLFilter[i], 2, 0, 1, 3);
        g->addWidget(cboLL[i], 3, 0);
        g->addWidget(cmdLL[i], 3, 1);
        g->addWidget(cmdLLDown[i], 3, 2);
        g->addWidget(chkNadeldrucker[i], 4, 0);
        // The caption follows the name of its list, which gives panComNadeldrucker for the first
        // frame and panComNadeldrucker1 for the second.
        g->addWidget(beschriftung(cboComNadeldrucker[i], "COM-Port:"), 4, 1);
        g->addWidget(cboComNadeldrucker[i], 4, 2);
        raster->addWidget(r, 0, i);
    }
    auto* druck = neu<QGroupBox>("fraprotokolldruck", "Welche Elemente sollen gedruckt werden");
    auto* d = new QGridLayout(druck);
    // The position in this array becomes the number in the object name, so the first text belongs
    // to chkprotokoll0 and the last to chkprotokoll12. Inserting a text in the middle would
    // renumber all that follow.
    const char* texte[] = {"Name/Adresse",
                           "Datum/Uhrzeit:",
                           "Nummer der Wiegung:",
                           "Art der Wiegung",
                           "Fahrtrichtung",
                           "Achsgewichte",
                           "Gesamtgewicht",
                           "Qualität der Wiegung",
                           "voreingestellte Ware/Artikel",
                           "voreingestellter Kunde/Lieferant",
                           "voreingestellter Schlag",
                           "voreingestellte Zuordnung",
                           "voreingestellte Fahrzeuge"};
    // Fills the columns downwards, seven to a column: number 6 lands in row 6 of column 0, number
    // 7 in row 0 of column 1 and number 12 in row 5 of column 1.
    for (int i = 0; i < 13; ++i)
        d->addWidget(benannt(new QCheckBox(QString::fromUtf8(texte[i])),
                             QStringLiteral("chkprotokoll%1").arg(i)),
                     i % 7, i / 7);
    // Spans both columns beneath the two frames.
    raster->addWidget(druck, 1, 0, 1, 2);
}

void Frmeinst::seiteQualitaet(QWidget* seite) {
    QVBoxLayout* l = spalte(seite);
    QFormLayout* f = formular(rahmen(
        l, "fraqualität", "Parameter zur Einstufung der Qualität einer dynamischen Wiegung"));
    // The four limits take caption, format and range from the rule tables, so nothing but their
    // names is fixed here.
    zahlenfeld(f, "txtq1");
    zahlenfeld(f, "txtq2");
    zahlenfeld(f, "txtq3");
    zahlenfeld(f, "txtq4");
    l->addStretch();
}

void Frmeinst::seiteFeuchtigkeit(QWidget* seite) {
    QVBoxLayout* l = spalte(seite);
    auto* zuordnung = new QVBoxLayout(
        rahmen(l, "FraZuordnung", "Automatische Zuordnung der Messwerte zu der Wiegung"));
    // The three choices are not kept as members. Their common parent, the frame, makes them
    // exclusive, and their object names identify them.
    zuordnung->addWidget(neu<QRadioButton>(
        "optZuordnung1", "nächste Wiegung erhält den nächsten eingelesenen Messwert"));
    zuordnung->addWidget(neu<QRadioButton>("optZuordnung2",
                                           "alle nicht zugeordneten Wiegungen erhalten den "
                                           "nächsten eingelesenen Messwert"));
    zuordnung->addWidget(neu<QRadioButton>(
        "optZuordnung3", "neue Wiegungen erhalten den zuletzt eingelesenen Messwert"));
    QFormLayout* f = formular(rahmen(l, "fraFeuchtigkeit", "Allgemein"));
    cboFCom = zeile<QComboBox>(f, "cboFCom", "COM-Port:");
    cboKalibrierung = zeile<Nachschlagefeld>(f, "cboKalibrierung", "Kalibriereung:");
    cboFahrtrichtung = zeile<QComboBox>(f, "cboFahrtrichtung", "Fahrtrichtung:");
    // The controller connects the lookup field with its data view and shares the window's checking
    // state with it. It can be built only after the field exists, and as a child of this window it
    // is deleted along with it. The function passed in simply runs each handler directly, without
    // wrapping it.
    m_kalibrierung = new Nachschlagesteuerung(
        cboKalibrierung, datKalibrierung, {pruefungaktiv, m_eingabefehler},
        [](const std::function<void()>& handler) { handler(); }, this);
    m_kalibrierung->setGlied(kalibrierungsglied());
    // Names the follow-up control by its object name, so renaming cboFCom means changing this text
    // too.
    m_kalibrierung->setWeiter(QStringLiteral("cboFCom"));
    l->addStretch();
}

void Frmeinst::seiteFunk(QWidget* seite) {
    QVBoxLayout* l = spalte(seite);
    auto* listen = new QHBoxLayout;
    lstfunk = neu<QListView>("lstfunk");
    lstfunk1 = neu<QListView>("lstfunk1");
    lstfunk2 = neu<QListView>("lstfunk2");
    // The lists show models that belong to the shared radio test object, not to this window. A
    // view does not take ownership of its model, so the models must outlive the lists.
    Funktestlisten& test = funktestlisten();
    for (auto [liste, modell] :
         {std::pair{lstfunk, &test.lstfunk}, std::pair{lstfunk1, &test.lstfunk1},
          std::pair{lstfunk2, &test.lstfunk2}}) {
        liste->setModel(modell);
        // The lists only display; double-clicking or typing must not change the shared models.
        liste->setEditTriggers(QAbstractItemView::NoEditTriggers);
        listen->addWidget(liste);
    }
    l->addLayout(listen);
    auto* modus = new QVBoxLayout(rahmen(l, "frafunkmodus", "Freigabe der Waage"));
    // One frame holds all three modes, so selecting one clears the others.
    modus->addWidget(neu<QRadioButton>(
        "optfunkmodus1", "normaler Wiegemodus, Funksignale werden verarbeitet falls vorhanden"));
    modus->addWidget(neu<QRadioButton>(
        "optfunkmodus2",
        "normaler Wiegemodus, Großanzeige und Ampel sind nur bei Funkanmeldung aktiv"));
    modus->addWidget(
        neu<QRadioButton>("optfunkmodus3", "Waage muss durch Funksignal aktiviert werden"));
    QFormLayout* f = formular(rahmen(l, "frafunkallgemein", "Allgemein"));
    cbofunkcomport = zeile<QComboBox>(f, "cbofunkcomport", "COM-Port:");
    // Both number fields depend on entries in the rule tables under exactly these names.
    zahlenfeld(f, "txtfunksignalisierung");
    zahlenfeld(f, "txtfunkablauf");
}

// Arranges the page on a grid of six columns: the caption in column 0, the four corners in 1 to 4
// and the total in 5. The single values further down use the same grid in two halves of three
// columns.
void Frmeinst::seiteDiagnose(QWidget* seite) {
    QVBoxLayout* l = spalte(seite);
    auto* r = rahmen(l, "Frame1", "Diagnosedaten");
    auto* g = new QGridLayout(r);
    // Many rows of small fields: close together, so that the page fits a small screen.
    g->setVerticalSpacing(2);
    auto* knoepfe = new QHBoxLayout;
    cmddiag = neu<QPushButton>("cmddiag", "Diagnosewerte ein/aus");
    cmd50 = neu<QPushButton>("cmd50", "Reset 50 Hz");
    cmd60 = neu<QPushButton>("cmd60", "Reset 60 Hz");
    cmdreset = neu<QPushButton>("cmdreset", "Reset Status");
    cmdtarieren = neu<QPushButton>("cmdtarieren", "Tarierung (Nullabgleich) durchführen");
    for (QPushButton* k : {cmddiag, cmd50, cmd60, cmdreset, cmdtarieren})
        knoepfe->addWidget(k);
    // Spans all six columns, so that the wide button captions do not stretch the narrow value
    // columns.
    g->addLayout(knoepfe, 0, 0, 1, 6);
    // The header: the record variant over the row captions, the corners 1 to 4 and the total.
    panmv = neu<QLabel>("panmv");
    g->addWidget(panmv, 1, 0);
    for (int ecke = 1; ecke <= 4; ++ecke)
        g->addWidget(new QLabel(QString::number(ecke)), 1, ecke, Qt::AlignCenter);
    g->addWidget(neu<QLabel>("panGesamt", "Gesamt"), 1, 5, Qt::AlignCenter);
    // Rows 0 and 1 hold the buttons and the header. Inside this method the variable hides the
    // template function of the same name.
    int zeile = 2;
    // Adds one caption and a number of fields, then moves on a row through the captured counter.
    // The index is appended to the name, so "txtmv1" with five fields gives txtmv10 to txtmv14 and
    // the caption panmv1. diagnoseformat::text expects the name without that index.
    const auto reihe = [&](const char* name, const char* text, int anzahl) {
        g->addWidget(benannt(new QLabel(QString::fromUtf8(text)),
                             QStringLiteral("pan") + QString::fromUtf8(name).mid(3)),
                     zeile, 0);
        for (int i = 0; i < anzahl; ++i) {
            auto* feld = benannt(new Textfeld, QString::fromUtf8(name) + QString::number(i));
            // The fields only display values; without a focus policy the Tab key passes over them
            // as well.
            feld->setReadOnly(true);
            feld->setFocusPolicy(Qt::NoFocus);
            g->addWidget(feld, zeile, 1 + i);
        }
        ++zeile;
    };
    // Five fields include the total, while four leave the total column empty. Eight rows of five
    // and seven of four fill rows 2 to 16, so the counter stands at 17 afterwards.
    reihe("txtmv1", " Originalmesswerte:", 5);
    reihe("txtmw1", " Originalmesswerte ab Nullstellung:", 5);
    reihe("txtmx1", " Originalgewichte:", 5);
    reihe("txtmo1", " Originalgewichte stabilisiert:", 5);
    reihe("txtmb1", " Gewichtswerte gemittelt für Berechnung:", 5);
    reihe("txtma1", " Gewichtswerte gemittelt für Anzeige:", 5);
    reihe("txtms1", " Gewichtswerte gemittelt für Nullpunktstabilisierung:", 5);
    reihe("txtmk1", " Korrekturgewichte Nullpunktstabilisierung:", 5);
    reihe("txtsp", " Spannung der positiven Brückenmitte:", 4);
    reihe("txtsn", " Spannung der negativen Brückenmitte:", 4);
    reihe("txtte", " Temperatur Messverstärker:", 4);
    reihe("txtse", " Prüfspannungsteiler:", 4);
    reihe("txtbu", " ADC-Wert mit Burnout Current", 4);
    reihe("txtno", " ADC-Wert ohne Burnout Current", 4);
    reihe("txtoh", " Ohm", 4);
    const char* so[] = {
        " Anzahl Paketfehler:", " Updaterate (Hz):", " Temp. Controller:", " Anzahl Messwerte:"};
    // Two fields share a row: i / 2 chooses the row and (i % 2) * 3 the half. With the counter at
    // 17, the last one, i = 3, has its caption in row 18, column 3, and its field in column 4.
    for (int i = 0; i < 4; ++i) {
        auto* feld = benannt(new Textfeld, QStringLiteral("txtso%1").arg(i));
        feld->setReadOnly(true);
        feld->setFocusPolicy(Qt::NoFocus);
        g->addWidget(beschriftung(feld, so[i]), zeile + i / 2, (i % 2) * 3);
        g->addWidget(feld, zeile + i / 2, (i % 2) * 3 + 1);
    }
    // The four fields above used two rows without moving the counter, so it is advanced here from
    // 17 to 19.
    zeile += 2;
    // These values occur once, so their names carry no appended index and must match the names in
    // diagnoseformat exactly; a misspelt one would be shown with two decimals.
    const char* einzeln[][2] = {{"txtls1", " Status L1:"},
                                {"txtls2", " Status L2:"},
                                {"txttime", " Timestamp:"},
                                {"txtfehlerstatus", " Status:"},
                                {"txtzeiteinheit", " Timestamp-Einheit (ms):"},
                                {"txtzeitueberlaeufe", " Timestamp-Überläufe:"}};
    // Uses the same two halves as before: six fields fill rows 19 to 21, and the last, i = 5, lies
    // in row 21 with its field in column 4.
    for (int i = 0; i < 6; ++i) {
        auto* feld = benannt(new Textfeld, QString::fromUtf8(einzeln[i][0]));
        feld->setReadOnly(true);
        feld->setFocusPolicy(Qt::NoFocus);
        g->addWidget(beschriftung(feld, einzeln[i][1]), zeile + i / 2, (i % 2) * 3);
        g->addWidget(feld, zeile + i / 2, (i % 2) * 3 + 1);
    }
    l->addStretch();
}
