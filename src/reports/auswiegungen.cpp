#include "reports/auswiegungen.h"

#include "frame/datenbestand.h"
#include "frame/sprachwerte.h"
#include "frame/texte.h"
#include "frame/verknuepfung.h"
#include "platform/abfrage.h"
#include "platform/anwendung.h"
#include "platform/datenbank.h"
#include "platform/fehler.h"
#include "platform/sanduhr.h"
#include "platform/uhr.h"
#include "reports/auswahlmodell.h"
#include "reports/berichtsmodul.h"
#include "reports/berichtsschema.h"
#include "reports/formularwahl.h"
#include "reports/listenbericht.h"
#include "reports/wiegungfelder.h"
#include "widgets/arbeitsknopf.h"
#include "widgets/berichtmaschine.h"
#include "widgets/datumsfeld.h"
#include "widgets/drucker.h"
#include "widgets/einzeilentext.h"
#include "widgets/formulartexte.h"
#include "widgets/gruppenrahmen.h"
#include "widgets/meldungen.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString llbutton = QStringLiteral("LLButton");

int datumszahl(const QDate& datum) {
    return datum.year() * 10000 + datum.month() * 100 + datum.day();
}

QString datumstext(const Datumsfeld* feld) {
    return QString::number(feld->datumszahl());
}

const std::array<const char*, 7> listennamen = {"lstArtikel",   "lstKunde",     "lstSchlag",
                                                "lstZuordnung", "lstFahrzeug1", "lstFahrzeug2",
                                                "lstFahrzeug3"};
const std::array<const char*, 7> knopfnamen = {"cmdArtikel",   "cmdKunde",     "cmdSchlag",
                                               "cmdZuordnung", "cmdFahrzeug1", "cmdFahrzeug2",
                                               "cmdFahrzeug3"};
const std::array<const char*, 7> gruppen = {
    "Artikel",   "Kunde/Lieferant", "Schlag",   "Sonstige Zuordnung",
    "Fahrzeug1", "Fahrzeug2",       "Fahrzeug3"};
const std::array<const char*, 12> monate = {"Jänner",    "Februar", "März",     "April",
                                            "Mai",       "Juni",    "Juli",     "August",
                                            "September", "Oktober", "November", "Dezember"};

template <typename T> T* benannt(T* w, const char* name) {
    w->setObjectName(QString::fromUtf8(name));
    return w;
}

// A spin box is repainted at every value set, the same or not, and with the period's fields,
// which change, Qt repaints the whole row of frames between them. A field that holds the value
// already is left standing (a text typed in it is set right as the field is left for the sum).
void wertSetzen(QDoubleSpinBox* feld, double wert) {
    if (feld->value() != wert) feld->setValue(wert);
}

} // namespace

AusWiegungen::AusWiegungen(QWidget* parent, std::unique_ptr<Berichtsteuerung> ll)
    : Dialogfenster(parent), m_ll(ll ? std::move(ll) : std::make_unique<Berichtmaschine>()) {
    aufbauen();
    laden();
}

AusWiegungen::~AusWiegungen() = default;

void AusWiegungen::aufbauen() {
    setObjectName(QStringLiteral("AusWiegungen"));
    setWindowTitle(QStringLiteral("Auswertung Wiegungen"));
    // Texts in a script that needs no shaping are laid out from the font's glyphs and advances
    // alone: shaping each name newly shown in the lists was half of the cost of showing it, and
    // each frame's title was shaped anew at every paint behind a changed box or scroll bar.
    QFont schrift;
    schrift.setStyleStrategy(QFont::PreferNoShaping);
    setFont(schrift);
    txtdatumvon = benannt(new Datumsfeld(this), "txtdatumvon");
    txtdatumbis = benannt(new Datumsfeld(this), "txtdatumbis");
    cmdAlle = benannt(new Arbeitsknopf(QStringLiteral("Alle"), this), "cmdAlle");
    cmdHeute = benannt(new Arbeitsknopf(QStringLiteral("Heute"), this), "cmdHeute");
    cmdMonat = benannt(new Arbeitsknopf(QStringLiteral("Monat:"), this), "cmdMonat");
    cmdJahr = benannt(new Arbeitsknopf(QStringLiteral("Jahr:"), this), "cmdJahr");
    const auto tmFeld = [this](const char* name) {
        auto* feld = benannt(new QDoubleSpinBox(this), name);
        feld->setLocale(QLocale(QLocale::German, QLocale::Germany));
        feld->setDecimals(2);
        feld->setRange(0, 999.99);
        feld->setButtonSymbols(QAbstractSpinBox::NoButtons);
        return feld;
    };
    txtTMVon = tmFeld("txtTMVon");
    txtTMBis = tmFeld("txtTMBis");
    chkEin = benannt(new QCheckBox(QStringLiteral("Ein"), this), "chkEin");
    chkAus = benannt(new QCheckBox(QStringLiteral("Aus"), this), "chkAus");
    chkVorhanden = benannt(new QCheckBox(QStringLiteral("Vorhanden"), this), "chkVorhanden");
    chkNichtVorhanden =
        benannt(new QCheckBox(QStringLiteral("nicht Vorhanden"), this), "chkNichtVorhanden");
    cboLLFilter = benannt(new QComboBox(this), "cboLLFilter");
    cmdLL = benannt(new QPushButton(QStringLiteral("&Vorschau"), this), "cmdLL");
    cmdLLDown = benannt(new QPushButton(QStringLiteral("▾"), this), "cmdLLDown");
    cmdLLDown->setFixedWidth(24);
    cboLL = benannt(new QComboBox(this), "cboLL");
    cboLL->setVisible(false);
    cmdschliessen = benannt(new QPushButton(QStringLiteral("&Schließen"), this), "cmdschliessen");

    auto* datum = benannt(new Gruppenrahmen(QStringLiteral("Datum"), this), "fraDatum");
    auto* datumLayout = new QGridLayout(datum);
    datumLayout->addWidget(benannt(new QLabel(QStringLiteral(" Datum:")), "lblDatumvon"), 0, 0);
    datumLayout->addWidget(txtdatumvon, 0, 1);
    datumLayout->addWidget(benannt(new QLabel(QStringLiteral("bis")), "lblDatumbis"), 0, 2);
    datumLayout->addWidget(txtdatumbis, 0, 3);
    datumLayout->addWidget(cmdAlle, 1, 0);
    datumLayout->addWidget(cmdHeute, 1, 1);
    datumLayout->addWidget(cmdMonat, 1, 2);
    datumLayout->addWidget(cmdJahr, 1, 3);
    auto* tm = benannt(new Gruppenrahmen(QStringLiteral("Trockenmasse"), this), "fraTM");
    auto* tmLayout = new QHBoxLayout(tm);
    tmLayout->addWidget(benannt(new QLabel(QStringLiteral("von")), "lblTMvon"));
    tmLayout->addWidget(txtTMVon);
    tmLayout->addWidget(benannt(new QLabel(QStringLiteral("bis")), "lblTMbis"));
    tmLayout->addWidget(txtTMBis);
    auto* richtung = benannt(new Gruppenrahmen(QStringLiteral("Richtung"), this), "fraRichtung");
    auto* richtungLayout = new QHBoxLayout(richtung);
    richtungLayout->addWidget(chkEin);
    richtungLayout->addWidget(chkAus);
    auto* leergewicht =
        benannt(new Gruppenrahmen(QStringLiteral("Leergewicht"), this), "fraLeergewicht");
    auto* leerLayout = new QHBoxLayout(leergewicht);
    leerLayout->addWidget(chkVorhanden);
    leerLayout->addWidget(chkNichtVorhanden);
    auto* oben = new QHBoxLayout;
    for (QWidget* w : {static_cast<QWidget*>(datum), static_cast<QWidget*>(tm),
                       static_cast<QWidget*>(richtung), static_cast<QWidget*>(leergewicht)})
        oben->addWidget(w);

    auto* listenLayout = new QHBoxLayout;
    for (int i = 0; i < 7; ++i) {
        auto* gruppe = new Gruppenrahmen(QString::fromUtf8(gruppen.at(i)), this);
        gruppe->setObjectName(QStringLiteral("fra") + QString::fromUtf8(listennamen.at(i)).mid(3));
        listen[i] = benannt(new QListView(gruppe), listennamen.at(i));
        m_modelle[i] = new Auswahlmodell(listen[i]);
        listen[i]->setModel(m_modelle[i]);
        listen[i]->setSelectionMode(QAbstractItemView::ExtendedSelection);
        // A list box of names, one line each and as wide as the box, not scrolled sideways: each
        // entry's size is then not measured, which for hundreds of names was most of the
        // window's own work in showing a period.
        listen[i]->setUniformItemSizes(true);
        listen[i]->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // Its scroll bar stays, disabled while the names fit: one that appears with a period's
        // names narrows the list, whose names are then laid out anew, and each bar shown under
        // the mouse asks the window system where the pointer is and waits for its answer.
        listen[i]->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        // Each name laid out once, not at every paint of the list.
        listen[i]->setItemDelegate(new Einzeilentext(listen[i]));
        alleKnoepfe[i] =
            benannt(new Arbeitsknopf(QStringLiteral("Alle"), gruppe), knopfnamen.at(i));
        auto* l = new QVBoxLayout(gruppe);
        l->addWidget(listen[i], 1);
        l->addWidget(alleKnoepfe[i]);
        listenLayout->addWidget(gruppe);
        connect(alleKnoepfe[i], &QPushButton::clicked, listen[i], &QListView::selectAll);
    }
    auto* unten = new QHBoxLayout;
    unten->addWidget(benannt(new QLabel(QStringLiteral("Formular:")), "lblFormular"));
    unten->addWidget(cboLLFilter, 1);
    unten->addWidget(cmdLL);
    unten->addWidget(cmdLLDown);
    unten->addWidget(cboLL);
    unten->addStretch();
    unten->addWidget(cmdschliessen);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(oben);
    layout->addLayout(listenLayout, 1);
    layout->addLayout(unten);
    resize(1100, 560);

    connect(cmdHeute, &QPushButton::clicked, this, &AusWiegungen::cmdHeute_Click);
    connect(cmdMonat, &QPushButton::clicked, this, &AusWiegungen::cmdMonat_Click);
    connect(cmdJahr, &QPushButton::clicked, this, &AusWiegungen::cmdJahr_Click);
    connect(cmdAlle, &QPushButton::clicked, this, &AusWiegungen::cmdAlle_Click);
    connect(cmdLL, &QPushButton::clicked, this, &AusWiegungen::cmdLL_Click);
    connect(cmdLLDown, &QPushButton::clicked, this, [this] { comboaufklappen(cboLL, cmdLLDown); });
    connect(cboLL, &QComboBox::activated, this, &AusWiegungen::cboLL_Click);
    connect(cmdschliessen, &QPushButton::clicked, this, &AusWiegungen::cmdschliessen_Click);
    // Each list fills its own background, which its frame, its scroll bar and its entries cover
    // whole: a list whose entries or scroll bar change is then repainted alone, without the frame
    // of its group and the window behind it, which at every sum were drawn anew around each list.
    for (QListView* liste : listen)
        liste->setAutoFillBackground(true);
    for (QWidget* feld : {static_cast<QWidget*>(txtdatumvon), static_cast<QWidget*>(txtdatumbis),
                          static_cast<QWidget*>(cmdAlle), static_cast<QWidget*>(cmdHeute),
                          static_cast<QWidget*>(cmdMonat), static_cast<QWidget*>(cmdJahr)})
        feld->installEventFilter(this);
}

void AusWiegungen::laden() {
    formulartexteladen(this);
    cboLL->clear();
    for (int i = 0; i <= 5; ++i)
        cboLL->addItem(
            textladen(llbutton, QStringLiteral("cmdll%1").arg(i), QStringLiteral("Auswahl")));
    cmdLL->setText(cboLL->itemText(0));
    const QDate heute = uhr::jetzt().date();
    jahr = short(heute.year());
    monat = short(heute.month());
    formularlisteladen({objectName(), cboLLFilter, cmdLL, cmdLLDown, cboLL},
                       QStringLiteral("Wiegungen_Liste"), {}, 0);
    cmdMonat->setText(textladen(QStringLiteral("Monat"), QString::fromUtf8(monate.at(monat - 1)),
                                QStringLiteral("Auswahl")));
    cmdJahr->setText(QString::number(jahr));
    cmdHeute_Click();
    // The hourglass that the opening showed goes back to the arrow while the window is in use.
    if (QGuiApplication::overrideCursor()) QGuiApplication::changeOverrideCursor(Qt::ArrowCursor);
}

QWidget* AusWiegungen::hauptfenster() const {
    return parentWidget() ? parentWidget() : const_cast<AusWiegungen*>(this);
}

void AusWiegungen::zeitraumSetzen(const QDate& von, const QDate& bis) {
    txtdatumvon->setDatumszahl(datumszahl(von));
    txtdatumbis->setDatumszahl(datumszahl(bis));
    summenberechnen();
}

void AusWiegungen::cmdHeute_Click() {
    const QDate heute = uhr::jetzt().date();
    zeitraumSetzen(heute, heute);
}

void AusWiegungen::cmdMonat_Click() {
    const QDate erster(jahr, monat, 1);
    zeitraumSetzen(erster, erster.addDays(erster.daysInMonth() - 1));
}

void AusWiegungen::cmdJahr_Click() {
    zeitraumSetzen(QDate(jahr, 1, 1), QDate(jahr, 12, 31));
}

void AusWiegungen::cmdAlle_Click() {
    const QDate heute = uhr::jetzt().date();
    QDate von = heute;
    try {
        const QVariant erstes =
            db::wert(hauptdatenbank(), QStringLiteral("Select min(Datum) from Wiegungen"));
        const QDate datum = QDate::fromString(erstes.toString(), QStringLiteral("yyyyMMdd"));
        if (datum.isValid()) von = datum;
    } catch (const Fehler& fehler) {
        berichtfehlerMelden(fehler);
    }
    zeitraumSetzen(von, heute);
}

bool AusWiegungen::zeitraumknopf(const QObject* objekt) const {
    return objekt == cmdAlle || objekt == cmdHeute || objekt == cmdMonat || objekt == cmdJahr;
}

void AusWiegungen::summenberechnen() {
    m_summeOffen = false;
    Sanduhr sanduhr;
    // The sum takes only the period from the controls and sets all the rest.
    Auswertungsfilter f;
    f.datumvon = datumstext(txtdatumvon);
    f.datumbis = datumstext(txtdatumbis);
    try {
        const QString datei = hauptdatenbank();
        if (!m_summenabfragen || m_summenabfragen->datei() != datei)
            m_summenabfragen = std::make_unique<db::Abfragevorrat>(datei);
        ::summenberechnen(f, *m_summenabfragen);
    } catch (const Fehler& fehler) {
        berichtfehlerMelden(fehler);
    }
    filterZeigen(f);
}

Auswertungsfilter AusWiegungen::filter() const {
    Auswertungsfilter f;
    f.datumvon = datumstext(txtdatumvon);
    f.datumbis = datumstext(txtdatumbis);
    f.tmVon = txtTMVon->value();
    f.tmBis = txtTMBis->value();
    f.ein = chkEin->isChecked();
    f.aus = chkAus->isChecked();
    f.vorhanden = chkVorhanden->isChecked();
    f.nichtVorhanden = chkNichtVorhanden->isChecked();
    for (int i = 0; i < 7; ++i) {
        const Auswahlmodell* modell = m_modelle[i];
        const QItemSelectionModel* wahl = listen[i]->selectionModel();
        for (int k = 0; k < modell->rowCount(); ++k) {
            Auswahlliste::Eintrag eintrag = modell->eintrag(k);
            eintrag.ausgewaehlt = wahl->isSelected(modell->index(k));
            f.listen[i].eintraege.append(eintrag);
        }
    }
    return f;
}

void AusWiegungen::filterZeigen(const Auswertungsfilter& f) {
    wertSetzen(txtTMVon, f.tmVon);
    wertSetzen(txtTMBis, f.tmBis);
    chkEin->setChecked(f.ein);
    chkAus->setChecked(f.aus);
    chkVorhanden->setChecked(f.vorhanden);
    chkNichtVorhanden->setChecked(f.nichtVorhanden);
    for (int i = 0; i < 7; ++i) {
        const QList<Auswahlliste::Eintrag>& eintraege = f.listen.at(i).eintraege;
        m_modelle[i]->setzen(eintraege);
        // The chosen entries as runs of rows, selected at once. A run becomes a range once its
        // end is known: a range grown row by row made and dropped persistent indexes at each.
        QItemSelection auswahl;
        for (qsizetype k = 0; k < eintraege.size();) {
            if (!eintraege.at(k).ausgewaehlt) {
                ++k;
                continue;
            }
            const qsizetype anfang = k;
            while (k < eintraege.size() && eintraege.at(k).ausgewaehlt)
                ++k;
            auswahl.select(m_modelle[i]->index(int(anfang)), m_modelle[i]->index(int(k - 1)));
        }
        listen[i]->selectionModel()->select(auswahl, QItemSelectionModel::Select);
    }
}

void AusWiegungen::cboLL_Click(int index) {
    m_aktion = QString::number(index);
    if (index >= 0 && index <= 5)
        cmdLL->setText(
            textladen(llbutton, QStringLiteral("cmdll"), QStringLiteral("Caption%1").arg(index)));
    cmdLL_Click();
}

void AusWiegungen::cmdLL_Click() {
    Sanduhr sanduhr;
    if (m_aktion == QLatin1String("1") && !drucker::vorhanden()) {
        meldung::MsgBox(textladen(QStringLiteral("Allgemein"), QStringLiteral("Drucker"),
                                  QStringLiteral("NichtVorhanden")) +
                            QStringLiteral("\n\n"),
                        meldung::Critical, sprache.titelbedienungsfehler);
        return;
    }
    Berichtsmodul& m = berichtsmodul();
    m.ansichtenOeffnen();
    m.reportboxtext =
        textladen(QStringLiteral("LL"), QStringLiteral("Drucken"), QStringLiteral("Auswahl"));
    m.reportdatei = anwendung::pfad(QStringLiteral("Reporte"), cboLLFilter->currentText() + ".lst");
    const QString titel = cboLLFilter->currentText() + u'_' +
                          uhr::jetzt().date().toString(QStringLiteral("dd.MM.yyyy"));
    try {
        verbindungenschliessen();
        verbindungenoeffnen();
        wiegungfelderdefinieren(0, *m_ll, QStringLiteral("Einstellungen"), 0);
        wiegungfelderdefinieren(0, *m_ll, QStringLiteral("Wiegungen"), 0);
    } catch (const Fehler& fehler) {
        berichtfehlerMelden(fehler);
        return;
    }
    filterfehler = filterbilden(filter(), *m_ll);
    if (filterfehler == 1) return;
    if (m_aktion == QLatin1String("2")) {
        formularentwerfen(*m_ll, hauptfenster());
    } else if (QStringList{"0", "1", "3", "4", "5"}.contains(m_aktion)) {
        listedrucken(*m_ll, hauptfenster(), short(m_aktion.toInt()), titel);
    }
}

void AusWiegungen::cmdschliessen_Click() {
    cmdschliessen->setFocus();
    reject();
}

void AusWiegungen::entladen(int) {
    verbindungenschliessen();
    formularwahlspeichern(objectName(), cboLLFilter->currentText(), 0);
}

bool AusWiegungen::eventFilter(QObject* objekt, QEvent* ereignis) {
    if (ereignis->type() == QEvent::FocusOut && (objekt == txtdatumvon || objekt == txtdatumbis)) {
        // The press on a period button takes the focus before the button's click, whose sum
        // would replace the field's at once.
        if (static_cast<QFocusEvent*>(ereignis)->reason() == Qt::MouseFocusReason &&
            zeitraumknopf(QApplication::focusWidget()))
            m_summeOffen = true;
        else
            summenberechnen();
    } else if (ereignis->type() == QEvent::MouseButtonRelease && m_summeOffen &&
               zeitraumknopf(objekt)) {
        // Looked at once the button has taken the release: a press let go beside the button, or
        // by another mouse button, clicked nothing, and the field's period is summed as its
        // leaving asked.
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (m_summeOffen) summenberechnen();
            },
            Qt::QueuedConnection);
    }
    return QDialog::eventFilter(objekt, ereignis);
}

void AusWiegungen::keyPressEvent(QKeyEvent* ereignis) {
    // The date field left sums the period (its focus-out) before Esc closes.
    if (ereignis->key() == Qt::Key_Escape) {
        cmdschliessen_Click();
        return;
    }
    if (sprache.entertaste == 1 &&
        (ereignis->key() == Qt::Key_Return || ereignis->key() == Qt::Key_Enter)) {
        QList<QWidget*> folge = {txtdatumvon, txtdatumbis, txtTMVon, txtTMBis};
        for (QListView* liste : listen)
            folge << liste;
        folge << cmdLL;
        QWidget* fokus = focusWidget();
        if (fokus == cboLLFilter) {
            cmdLL->setFocus();
            return;
        }
        const qsizetype stelle = folge.indexOf(fokus);
        if (stelle >= 0 && stelle + 1 < folge.size()) {
            folge.at(stelle + 1)->setFocus();
            return;
        }
    }
    QDialog::keyPressEvent(ereignis);
}

void cmdAusWiegungen_Click(QWidget* hauptfenster) {
    if (verknuepfung.datenbank == 1) {
        meldung::MsgBox(textladen(QStringLiteral("haupt"), QStringLiteral("AusWiegungen"),
                                  QStringLiteral("Frage")),
                        meldung::Information, sprache.titelinformation);
        return;
    }
    // The hourglass while the window loads; the window puts the arrow in its place once loaded.
    const Sanduhr sanduhr;
    AusWiegungen fenster(hauptfenster);
    meldung::modalZeigen(&fenster);
}

#include "moc_auswiegungen.cpp"
