// The calibration window: its layout, the curve list, the modes and buttons, the curve fields'
// checks, and the records of a curve (load, check, save, delete, numbering, recalculation).
#include "moisture/kalibrierung.h"

#include "frame/benutzerwert.h"
#include "frame/datenbestand.h"
#include "frame/fehlerursache.h"
#include "frame/sprachwerte.h"
#include "frame/texte.h"
#include "masterdata/feldpruefung.h"
#include "masterdata/stamm.h"
#include "moisture/kalibrierbild.h"
#include "moisture/kalibrierdiagramm.h"
#include "moisture/kalibrierungen.h"
#include "platform/datenansicht.h"
#include "platform/datenbank.h"
#include "platform/ereignis.h"
#include "platform/fehler.h"
#include "platform/prozesszustand.h"
#include "platform/sanduhr.h"
#include "platform/twips.h"
#include "platform/uhr.h"
#include "platform/werte.h"
#include "widgets/datengitter.h"
#include "widgets/fokusrueckkehr.h"
#include "widgets/formulartexte.h"
#include "widgets/kuerzelklick.h"
#include "widgets/meldungen.h"
#include "widgets/seitenwechsel.h"
#include "widgets/sperreabwarten.h"
#include "widgets/sperrwarten.h"
#include "widgets/zahlenfeld.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>

std::function<void()> Kalibrierung::nachNeuberechnung;

namespace {

const QString form = QStringLiteral("Kalibrierung");

QString text(const QString& control, const QString& property) {
    return textladen(form, control, property);
}

QString allgemein(const QString& property) {
    return text(QStringLiteral("Allgemein"), property);
}

QPointer<Kalibrierung> instanz;
const bool zuruecksetzbar = prozesszustand::anmelden([] {
    delete instanz;
    Kalibrierung::nachNeuberechnung = nullptr;
});

// A dialog's button, which takes Enter when it has the focus, as it takes Space.
QPushButton* knopf(const char* name, const char* beschriftung, QWidget* eltern) {
    auto* neu = new QPushButton(QString::fromUtf8(beschriftung), eltern);
    neu->setObjectName(QString::fromUtf8(name));
    return neu;
}

} // namespace

Kalibrierung::Kalibrierung(QWidget* parent) : Dialogfenster(parent) {
    setObjectName(form);
    setModal(true);
    setWindowTitle(QStringLiteral("Kalibrierung"));
    m_speicherwarten = new Sperrwarten(this);
    Timer1 = new Zeitgeber(this);
    Timer1->setEnabled(false);
    Timer1->setInterval(100);
    connect(Timer1, &Zeitgeber::timer, this,
            [this] { ereignisAusfuehren([this] { positionieren(); }); });
    anordnen();
    // Alt+N, Alt+K, Alt+L, Alt+O and Alt+S leave the field that has the focus as a click on their
    // button does; a click, key or the wheel turns the page only once the field is left.
    kuerzelWieKlick(this);
    seitenwechselNachVerlassen(tabKalibrierung, [this] { return fokusfeldVerlassen(); });
}

bool Kalibrierung::fokusfeldVerlassen() {
    QWidget* fokus = QApplication::focusWidget();
    QTabBar* leiste = tabKalibrierung->tabBar();
    if (!fokus || fokus == leiste || !isAncestorOf(fokus)) return true;
    // Left as a click elsewhere leaves it: the field's check runs, and a refusal takes the focus
    // back.
    leiste->setFocus(Qt::MouseFocusReason);
    return !fokusrueckkehr::ziel();
}

Kalibrierung::~Kalibrierung() = default;

void Kalibrierung::anordnen() {
    setFixedSize(twips::pixel(12375), twips::pixel(7875));
    dat = new Datenansicht(this);
    grd = new Datengitter(this);
    grd->setObjectName(QStringLiteral("grd"));
    grd->spalteHinzufuegen(
        {QStringLiteral("Nummer"), QStringLiteral("Nummer"), twips::pixel(1000), {}});
    grd->spalteHinzufuegen(
        {QStringLiteral("Bezeichnung"), QStringLiteral("Bezeichnung"), twips::pixel(3200), {}});
    grd->setDatenansicht(dat);
    grd->setFilterzeile(true);
    grd->setGeometry(twips::rechteck(60, 60, 4575, 6855));
    auto* panFilter = new QLabel(QStringLiteral("Filter"), this);
    panFilter->setObjectName(QStringLiteral("panFilter"));
    panFilter->setGeometry(twips::rechteck(60, 7000, 1000, 315));
    cbo = new QComboBox(this);
    cbo->setObjectName(QStringLiteral("cbo"));
    cbo->setGeometry(twips::rechteck(1060, 7000, 3575, 315));
    listenwahl.emplace(cbo);

    tabKalibrierung = new QTabWidget(this);
    tabKalibrierung->setObjectName(QStringLiteral("tabKalibrierung"));
    tabKalibrierung->setGeometry(twips::rechteck(4740, 60, 7575, 6855));
    tabKalibrierung->addTab(seiteAllgemein(), QStringLiteral("Allgemeine Daten"));
    txtanmerkung = new QPlainTextEdit;
    txtanmerkung->setObjectName(QStringLiteral("txtanmerkung"));
    // Enter starts a new line; Tab goes on through the fields as everywhere else.
    txtanmerkung->setTabChangesFocus(true);
    tabKalibrierung->addTab(txtanmerkung, QStringLiteral("Anmerkung"));

    cmdneu = knopf("cmdneu", "&Neu", this);
    cmdkopieren = knopf("cmdkopieren", "&Kopieren", this);
    cmdlöschen = knopf("cmdlöschen", "&Löschen", this);
    cmdok = knopf("cmdok", "&Ok", this);
    cmdschliessen = knopf("cmdschliessen", "&Schließen", this);
    int links = 4740;
    for (QPushButton* k : {cmdneu, cmdkopieren, cmdlöschen, cmdok, cmdschliessen}) {
        k->setGeometry(twips::rechteck(links, 7080, 1400, 375));
        links += 1500;
    }

    connect(cbo, &QComboBox::currentIndexChanged, this, [this] { Anzeige(); });
    connect(grd, &Datengitter::filterGeaendert, this, [this] { Anzeige(); });
    connect(grd->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &Kalibrierung::grd_HeadClick);
    connect(grd, &Datengitter::clicked, this, [this](const QModelIndex& zelle) {
        const int bookmark = grd->bookmarkVon(zelle.row());
        if (bookmark < 0) return;
        try {
            dat->recordset().setBookmark(bookmark);
        } catch (const Fehler&) {
            // The curve left was refused: the list stays on it; a save that waits for the file
            // reaches the row once it went through.
            wegHalten([this, bookmark] {
                ereignisAusfuehren([&] { dat->recordset().setBookmark(bookmark); });
                grd->selectRow(dat->recordset().absolutePosition());
            });
        }
        grd->selectRow(dat->recordset().absolutePosition());
    });
    connect(grd, &Datengitter::doubleClicked, this, [this] { enter(grd); });
    connect(dat, &Datenansicht::reposition, this, [this] {
        if (ereignissperre == 1) return;
        if (dat->recordset().hatAktuelleZeile() && fenstermodus == Blaettern) laden();
    });
    connect(dat, &Datenansicht::validate, this, [this](int, bool* abbrechen) {
        if (ereignissperre == 1 || fenstermodus != Blaettern) return;
        if (!dat->recordset().hatAktuelleZeile()) return;
        // Nothing moves and nothing else is written while the save waits for the file.
        if (m_speicherwarten->wartet()) {
            *abbrechen = true;
            return;
        }
        kontrollieren();
        if (pruefungfehler == 1) {
            *abbrechen = true;
            return;
        }
        FelderSpeichern();
        speichern();
        // A refused save keeps the list on the curve, with the operator's edits.
        if (speicherfehler == 1) *abbrechen = true;
    });

    connect(cmdneu, &QPushButton::clicked, this, &Kalibrierung::cmdneu_Click);
    connect(cmdkopieren, &QPushButton::clicked, this, &Kalibrierung::cmdkopieren_Click);
    connect(cmdlöschen, &QPushButton::clicked, this, &Kalibrierung::cmdlöschen_Click);
    connect(cmdok, &QPushButton::clicked, this, &Kalibrierung::cmdok_Click);
    connect(cmdschliessen, &QPushButton::clicked, this, &Kalibrierung::cmdschliessen_Click);
    connect(txtnummer, &Zahlenfeld::fokusErhalten, this, [this] { feldFokus(txtnummer); });
    connect(txtnummer, &Zahlenfeld::fokusVerloren, this, &Kalibrierung::txtnummer_LostFocus);
    connect(txtnummer, &Zahlenfeld::tasteGedrueckt, this, [this](int* taste) {
        if ((*taste == Qt::Key_Return || *taste == Qt::Key_Enter) && enter(txtnummer)) *taste = 0;
    });
    for (QWidget* feld :
         std::initializer_list<QWidget*>{txtbezeichnung, chkaktiv, txtanmerkung, grd})
        feld->installEventFilter(this);
}

QWidget* Kalibrierung::seiteAllgemein() {
    auto* seite = new QWidget;
    auto beschriftung = [seite](const char* name, const char* text, QRect ort) {
        auto* pan = new QLabel(QString::fromUtf8(text), seite);
        pan->setObjectName(QString::fromUtf8(name));
        pan->setGeometry(ort);
        return pan;
    };
    beschriftung("panNummer", "Nummer", twips::rechteck(120, 120, 1200, 315));
    txtnummer = new Zahlenfeld(QStringLiteral("##0"), 0, 999, seite);
    txtnummer->setObjectName(QStringLiteral("txtnummer"));
    txtnummer->setGeometry(twips::rechteck(1380, 120, 900, 315));
    chkaktiv = new QCheckBox(QStringLiteral("Aktiv"), seite);
    chkaktiv->setObjectName(QStringLiteral("chkaktiv"));
    chkaktiv->setGeometry(twips::rechteck(2500, 120, 1500, 315));
    beschriftung("panBezeichnung", "Bezeichnung", twips::rechteck(120, 480, 1200, 315));
    txtbezeichnung = new QLineEdit(seite);
    txtbezeichnung->setObjectName(QStringLiteral("txtbezeichnung"));
    txtbezeichnung->setMaxLength(50);
    txtbezeichnung->setGeometry(twips::rechteck(1380, 480, 5900, 315));
    zeilenAnlegen(seite);
    picDiagramm = new Kalibrierbild(seite);
    picDiagramm->setObjectName(QStringLiteral("picDiagramm"));
    picDiagramm->setGeometry(twips::rechteck(2985, 960, 4455, 5175));
    return seite;
}

Kalibrierung& kalibrierung() {
    if (!instanz) instanz = new Kalibrierung;
    return *instanz;
}

void Kalibrierung::zeigen() {
    Form_Load();
    meldung::modalZeigen(this);
    instanz = nullptr;
    deleteLater();
}

void Kalibrierung::Form_Load() {
    // Where the texts cannot be read the design texts stay.
    schritt([this] { formulartexteladen(this); });
    fenstermodus = Blaettern;
    geaendert = 0;
    dat->setDatabaseName(wiegungsdatenbank());
    sortierspalte = QStringLiteral("Nummer");
    {
        const QSignalBlocker sperre(cbo);
        cbo->clear();
        for (const char* eintrag : {"Filtereintrag1", "Filtereintrag2", "Filtereintrag3"})
            cbo->addItem(text(QStringLiteral("cboFilter"), QString::fromLatin1(eintrag)));
        cbo->setCurrentIndex(0);
    }
    funktionen();
    Anzeige();
    randlinks = 300;
    randrechts = 100;
    QGuiApplication::restoreOverrideCursor();
}

void Kalibrierung::changeEvent(QEvent* ereignis) {
    QDialog::changeEvent(ereignis);
    if (ereignis->type() != QEvent::ActivationChange) return;
    if (isActiveWindow()) {
        cmdok->setDefault(sprache.entertaste == 0);
        Timer1->setEnabled(false);
        if (dat->recordset().recordCount() > 0) AnzeigeDiagramm();
    } else {
        Timer1->setEnabled(true);
    }
}

void Kalibrierung::positionieren() {
    // Docked only beside a master-data window that is shown: a message box or another window
    // that takes the focus does not move the window away from where it opened.
    const Stamm& s = stamm();
    if (!s.isVisible()) return;
    move(s.x() + s.width() + twips::pixel(10), s.y());
}

void Kalibrierung::Anzeige() {
    const Sanduhr sanduhr;
    const kalibrierungen::Listenabfrage abfrage = kalibrierungen::listenabfrage(
        cbo->currentIndex(), grd->filtertext(0), grd->filtertext(1), sortierspalte);
    if (abfrage.nummerUngueltig)
        bedienungsfehler(QStringLiteral("anzeige"),
                         fehlerursache(Fehler(fehlernummer::typenUnvertraeglich)));
    try {
        dat->setRecordSource(abfrage.sql);
        dat->refresh();
        listenwahl->gezeigt();
        if (dat->recordset().hatAktuelleZeile()) grd->selectRow(0);
    } catch (const Fehler& f) {
        // A curve refused by its check keeps the list and the filter that shows it; the check
        // has shown its message.
        if (f.art() == Fehlerart::abbruch)
            listenwahl->geblieben();
        else
            bedienungsfehler(QStringLiteral("anzeige"), fehlerursache(f));
    }
    Aktivieren(0);
}

void Kalibrierung::grd_HeadClick(int spalte) {
    if (spalte == 0) sortierspalte = QStringLiteral("Nummer");
    if (spalte == 1) sortierspalte = QStringLiteral("Bezeichnung");
    // The sort order is only remembered, never read back: one not stored is told, the list is
    // sorted all the same.
    benutzerwertSpeichern(QStringLiteral("Grd_Sortierung"), grd->caption(), sortierspalte);
    Anzeige();
}

void Kalibrierung::laden() {
    if (ereignissperre == 1) {
        ereignissperre = 0;
        return;
    }
    const Datensatzgruppe& zeile = dat->recordset();
    if (!zeile.hatAktuelleZeile()) return;
    try {
        const auto wert = [&](const char* spalte) { return zeile.field(QLatin1String(spalte)); };
        if (!wert("Aktiv").isNull()) chkaktiv->setChecked(CInt(wert("Aktiv")) != 0);
        if (!wert("nummer").isNull()) txtnummer->setText(QString::number(CInt(wert("nummer"))));
        if (!wert("bezeichnung").isNull())
            txtbezeichnung->setText(wert("bezeichnung").toString().trimmed());
        txtanmerkung->clear();
        if (!wert("Anmerkung").isNull()) txtanmerkung->setPlainText(wert("Anmerkung").toString());
        const Kalibrierkurve kurve = Kalibrierkurve::lesen(wert("Lnummer").toInt());
        QList<Punkttabelle::Eintrag> punkte;
        short pos = 0;
        for (const Kalibrierkurve::Punkt& p : kurve.punkte())
            punkte.append({++pos, p.messwert, p.feuchtigkeit});
        kalibrierpunkte.setPunkte(punkte);
        FelderAnzeige();
        AnzeigeDiagramm();
    } catch (const Fehler& f) {
        bedienungsfehler(QStringLiteral("laden"), fehlerursache(f));
    }
}

void Kalibrierung::kontrollieren() {
    if (!isVisible()) return;
    txtnummer_LostFocus();
    if (pruefungfehler == 1) return;
    txtbezeichnung_LostFocus();
    if (pruefungfehler == 1) return;
    FelderSpeichern();
    const std::optional<qsizetype> fallend = kalibrierpunkte.ordnen();
    // The rows show the sorted points at once, so that no write-back lands on another point.
    FelderLaden();
    if (!fallend) return;
    meldung::MsgBox(text(QStringLiteral("txtFeuchtigkeit"), QStringLiteral("Aufsteigend1")) +
                        QStringLiteral("\n\n") +
                        text(QStringLiteral("txtFeuchtigkeit"), QStringLiteral("Aufsteigend2")),
                    meldung::Critical, sprache.titeleingabefehler);
    pruefungfehler = 1;
    // The point out of order is brought into the rows when the scroll position hides it.
    const int punkt = int(*fallend) + 1;
    if (punkt < kalibrierpunkte.ersterpunkt() ||
        punkt >= kalibrierpunkte.ersterpunkt() + Punkttabelle::zeilen) {
        kalibrierpunkte.setErsterpunkt(punkt);
        rollenaktiv = 0;
        vsb1->setValue(kalibrierpunkte.ersterpunkt());
        rollenaktiv = 1;
        FelderLaden();
    }
    Zahlenfeld* feld = txtFeuchtigkeit[punkt - kalibrierpunkte.ersterpunkt()];
    punktpruefung = 0;
    QMetaObject::invokeMethod(
        feld, [feld] { feld->setFocus(); }, Qt::QueuedConnection);
}

void Kalibrierung::speichern() {
    if (!isVisible() || geaendert == 0) return;
    speicherfehler = 0;
    if (fenstermodus != Blaettern && fenstermodus != Neuanlage && fenstermodus != Kopie) return;
    try {
        kurveSchreiben();
    } catch (const Fehler& f) {
        speicherfehler = 1;
        if (f.gesperrt()) {
            speichernWarten();
        } else if (f.art() == Fehlerart::doppelt) {
            meldung::MsgBox(allgemein(QStringLiteral("vorhanden1")) + QStringLiteral("\n\n") +
                                allgemein(QStringLiteral("vorhanden2")),
                            meldung::Critical, sprache.titelbedienungsfehler);
            txtnummer->setFocus();
        } else {
            bedienungsfehler(QStringLiteral("FehlerSpeichern"), fehlerursache(f));
        }
        return;
    }
    neuBerechnenFragen();
}

void Kalibrierung::kurveSchreiben() {
    const QString datei = wiegungsdatenbank();
    Datensatzgruppe& zeile = dat->recordset();
    kalibrierungen::Kurvensatz kurve;
    kurve.aktiv = chkaktiv->isChecked() ? 1 : 0;
    kurve.nummer = int(Val(txtnummer->text().trimmed()));
    kurve.bezeichnung = txtbezeichnung->text().trimmed();
    kurve.anmerkung = txtanmerkung->toPlainText();
    kalibrierungen::Punkte punkte;
    for (const Punkttabelle::Eintrag& e : kalibrierpunkte.punkte())
        punkte.append({e.messwert, e.feuchtigkeit});
    int schluessel = 0;
    try {
        if (fenstermodus == Blaettern) {
            // The list's own row is written, so that the list shows the saved curve; its points
            // go into the same transaction.
            db::Transaktion transaktion(datei);
            schluessel = zeile.field(QStringLiteral("Lnummer")).toInt();
            ereignissperre = 1;
            zeile.edit();
            zeile.setField(QStringLiteral("status"), 0);
            zeile.setField(QStringLiteral("Aktiv"), kurve.aktiv);
            zeile.setField(QStringLiteral("nummer"), kurve.nummer);
            zeile.setField(QStringLiteral("bezeichnung"), kurve.bezeichnung);
            zeile.setField(QStringLiteral("Anmerkung"), kurve.anmerkung);
            zeile.update();
            ereignissperre = 0;
            kalibrierungen::punkteSchreiben(schluessel, punkte);
            transaktion.commit();
        } else {
            schluessel = kalibrierungen::speichern(kurve, punkte, std::nullopt);
        }
    } catch (const Fehler&) {
        if (zeile.isEditing()) zeile.cancelUpdate();
        ereignissperre = 0;
        throw;
    }
    gespeicherterschluessel = schluessel;
    geaendert = 0;
}

// The weighings of a saved curve are calculated again when the operator wants it.
void Kalibrierung::neuBerechnenFragen() {
    try {
        if (!kalibrierungen::hatWiegungen(gespeicherterschluessel)) return;
    } catch (const Fehler& f) {
        bedienungsfehler(QStringLiteral("FehlerSpeichern"), fehlerursache(f));
        return;
    }
    if (meldung::MsgBox(text(QStringLiteral("speichern"), QStringLiteral("NeuBerechnen")),
                        meldung::YesNo | meldung::Question | meldung::DefaultButton2,
                        sprache.titelsicherheitsabfrage) == meldung::Yes)
        wiegungenneuberechnen(gespeicherterschluessel);
}

// The operator's input stays in the fields while the save waits; once through, the way out it
// held goes on; given up, nothing moved.
void Kalibrierung::speichernWarten() {
    m_nachDemSpeichern = {};
    m_wegGesucht = true;
    sperreAbwarten(
        *m_speicherwarten, wiegungsdatenbank(), form, "speichernWartet", txtnummer->text(),
        [](const QString&) {},
        [this] {
            kurveSchreiben();
            return true;
        },
        [this](bool gespeichert) {
            m_wegGesucht = false;
            const std::function<void()> weiter = std::exchange(m_nachDemSpeichern, {});
            if (!gespeichert) return;
            speicherfehler = 0;
            neuBerechnenFragen();
            // A recalculation that waits for the file in its turn holds the way on.
            if (m_wegGesucht)
                m_nachDemSpeichern = weiter;
            else if (weiter)
                weiter();
        });
}

void Kalibrierung::wegHalten(std::function<void()> danach) {
    if (!std::exchange(m_wegGesucht, false)) return;
    m_nachDemSpeichern = std::move(danach);
}

void Kalibrierung::wiegungenneuberechnen(int lnummer) {
    try {
        const Sanduhr sanduhr;
        kalibrierungen::wiegungenneuberechnen(lnummer);
    } catch (const Fehler& f) {
        if (f.gesperrt()) {
            neuberechnenWarten(lnummer);
            return;
        }
        bedienungsfehler(QStringLiteral("FehlerSpeichern"), fehlerursache(f));
    }
    // The main window shows what is stored now, also after a failed recalculation.
    if (nachNeuberechnung) nachNeuberechnung();
}

// The curve is saved; its weighings keep their values until the file is free. The way out that
// saved is held meanwhile, as by speichernWarten: it goes on once they are recalculated, and
// nothing moves when the operator gives the wait up.
void Kalibrierung::neuberechnenWarten(int lnummer) {
    speicherfehler = 1;
    m_nachDemSpeichern = {};
    m_wegGesucht = true;
    sperreAbwarten(
        *m_speicherwarten, wiegungsdatenbank(), form, "neuberechnenWartet", txtnummer->text(),
        [](const QString&) {},
        [lnummer] {
            kalibrierungen::wiegungenneuberechnen(lnummer);
            return true;
        },
        [this](bool neuberechnet) {
            m_wegGesucht = false;
            speicherfehler = 0;
            const std::function<void()> weiter = std::exchange(m_nachDemSpeichern, {});
            if (!neuberechnet) return;
            if (nachNeuberechnung) nachNeuberechnung();
            if (weiter) weiter();
        });
}

void Kalibrierung::löschen() {
    if (!dat->recordset().hatAktuelleZeile()) return;
    if (meldung::MsgBox(allgemein(QStringLiteral("FrageLöschen")),
                        meldung::YesNo | meldung::Question | meldung::DefaultButton2,
                        sprache.titelsicherheitsabfrage) != meldung::Yes)
        return;
    try {
        const int lnummer = dat->recordset().field(QStringLiteral("Lnummer")).toInt();
        const int position = dat->recordset().absolutePosition();
        // Checked again when the delete waited for another program's lock: a weighing may have
        // taken the curve meanwhile.
        const auto entfernen = [this, lnummer] {
            if (kalibrierungen::inVerwendung(lnummer)) {
                bedienungsfehler(QStringLiteral("FehlerLöschen"));
                return false;
            }
            kalibrierungen::loeschen(lnummer);
            return true;
        };
        // The curve that followed the deleted one, or the last one.
        const auto zeigen = [this, position] {
            dat->refresh();
            Datensatzgruppe& zeile = dat->recordset();
            if (zeile.recordCount() > 0)
                zeile.setBookmark(std::min(position, zeile.recordCount() - 1));
            grd->selectRow(zeile.absolutePosition());
        };
        try {
            if (entfernen()) zeigen();
        } catch (const Fehler& fehler) {
            if (!fehler.gesperrt()) throw;
            sperreAbwarten(
                *m_speicherwarten, wiegungsdatenbank(), form, "loeschenWartet",
                dat->recordset().field(QStringLiteral("nummer")).toString(), [](const QString&) {},
                entfernen,
                [zeigen](bool geloescht) {
                    if (geloescht) zeigen();
                });
        }
    } catch (const Fehler& fehler) {
        // The one rule of the data that refuses a delete is a relation that keeps the curve: it
        // says what the check above says. Any other failure is the database's, with its number
        // and cause, and logged.
        if (fehler.art() == Fehlerart::regel)
            bedienungsfehler(QStringLiteral("FehlerLöschen"));
        else
            ereignis::laufzeitfehler(fehler);
    }
}

void Kalibrierung::neuenummer() {
    txtnummer->setText(kalibrierungen::neuenummer());
}

void Kalibrierung::Neu() {
    chkaktiv->setChecked(true);
    txtnummer->clear();
    txtbezeichnung->clear();
    txtanmerkung->clear();
    kalibrierpunkte.setPunkte({Punkttabelle::Eintrag{1, {}, {}}});
    aktuellezeile = 1;
    zeilebearbeitet.fill(0);
    if (fenstermodus == Neuanlage) FelderAnzeige();
    AnzeigeDiagramm();
}

void Kalibrierung::Aktivieren(short zwang) {
    const bool an = dat->recordset().recordCount() > 0 || zwang == 1;
    for (QWidget* element :
         std::initializer_list<QWidget*>{txtnummer, chkaktiv, txtbezeichnung, txtanmerkung,
                                         cmdlöschen, cmdkopieren, cmdZeileLöschen, cmdNeueZeile})
        element->setEnabled(an);
    for (int r = 0; r < Punkttabelle::zeilen; ++r)
        FelderDeaktivieren(r);
}

void Kalibrierung::funktionen() {
    const bool blaettern = fenstermodus == Uebergang || fenstermodus == Blaettern;
    for (QWidget* element :
         std::initializer_list<QWidget*>{cmdneu, cmdkopieren, cmdlöschen, cbo, grd})
        element->setEnabled(blaettern);
    cmdok->setEnabled(!blaettern);
    const QString beschriftung = allgemein(blaettern ? QStringLiteral("FunktionenSchliessen")
                                                     : QStringLiteral("FunktionenAbbrechen"));
    if (!beschriftung.isEmpty()) cmdschliessen->setText(beschriftung);
}

void Kalibrierung::AnzeigeDiagramm() {
    QList<Kalibrierkurve::Punkt> punkte;
    for (const Punkttabelle::Eintrag& e : kalibrierpunkte.punkte())
        punkte.append({e.messwert, e.feuchtigkeit});
    picDiagramm->setBild(kalibrierdiagramm::zeichnen(punkte, twips::ausPixel(picDiagramm->width()),
                                                     twips::ausPixel(picDiagramm->height()),
                                                     randlinks, randrechts));
}

void Kalibrierung::cmdneu_Click() {
    fenstermodus = Neuanlage;
    Aktivieren(1);
    Neu();
    funktionen();
    neuenummer();
    // A new curve is stored by Ok even when no field is touched.
    geaendert = 1;
    tabKalibrierung->setCurrentIndex(0);
    txtnummer->setFocus();
}

void Kalibrierung::cmdkopieren_Click() {
    fenstermodus = Kopie;
    funktionen();
    neuenummer();
    geaendert = 1;
    tabKalibrierung->setCurrentIndex(0);
    txtnummer->setFocus();
}

void Kalibrierung::cmdlöschen_Click() {
    fenstermodus = Loeschmodus;
    löschen();
    if (dat->recordset().recordCount() == 0) {
        Neu();
        Aktivieren(0);
    } else {
        laden();
    }
    fenstermodus = Blaettern;
}

void Kalibrierung::cmdok_Click() {
    if (fenstermodus != Neuanlage && fenstermodus != Kopie) return;
    kontrollieren();
    if (pruefungfehler == 1) return;
    FelderSpeichern();
    speichern();
    if (speicherfehler == 1) {
        wegHalten([this] { cmdok_Click(); });
        return;
    }
    // The list is read again and stands on the new curve, which browse mode then shows.
    fenstermodus = Uebergang;
    try {
        dat->refresh();
        Datensatzgruppe& zeile = dat->recordset();
        for (int i = 0; i < zeile.recordCount(); ++i) {
            zeile.setBookmark(i);
            if (zeile.field(QStringLiteral("Lnummer")).toInt() == gespeicherterschluessel) break;
        }
    } catch (const Fehler& f) {
        bedienungsfehler(QStringLiteral("anzeige"), fehlerursache(f));
    }
    fenstermodus = Blaettern;
    Aktivieren(0);
    laden();
    grd->selectRow(dat->recordset().absolutePosition());
    funktionen();
}

void Kalibrierung::cmdschliessen_Click() {
    reject();
}

bool Kalibrierung::schliessenErlaubt(int) {
    // New and copied curves are dropped; a curve being browsed is checked and saved first.
    if (fenstermodus != Blaettern || dat->schliessenErlaubt()) return true;
    wegHalten([this] { reject(); });
    return false;
}

void Kalibrierung::entladen(int) {
    Timer1->setEnabled(false);
}

void Kalibrierung::keyPressEvent(QKeyEvent* ereignis) {
    // The field being left finishes its checks (they run as the focus moves) before Esc closes.
    if (ereignis->key() == Qt::Key_Escape) cmdschliessen->setFocus();
    QDialog::keyPressEvent(ereignis);
}

void Kalibrierung::feldFokus(QWidget*) {
    geaendert = 1;
    feldpruefung = 1;
}

bool Kalibrierung::enter(QObject* feld) {
    if (feld == grd) {
        if (txtnummer->isEnabled()) {
            tabKalibrierung->setCurrentIndex(0);
            txtnummer->setFocus();
        } else {
            cmdneu->setFocus();
        }
        return true;
    }
    if (sprache.entertaste != 1) return false;
    if (feld == txtnummer || feld == chkaktiv) {
        txtbezeichnung->setFocus();
    } else if (feld == txtbezeichnung) {
        if (txtMesswert[0]->isEnabled())
            txtMesswert[0]->setFocus();
        else
            (cmdok->isEnabled() ? cmdok : cmdschliessen)->setFocus();
    } else {
        return false;
    }
    return true;
}

bool Kalibrierung::eventFilter(QObject* objekt, QEvent* ereignis) {
    switch (ereignis->type()) {
    case QEvent::FocusIn:
        if (objekt == grd)
            feldpruefung = 1;
        else
            feldFokus(static_cast<QWidget*>(objekt));
        break;
    case QEvent::FocusOut: {
        const Qt::FocusReason grund = static_cast<QFocusEvent*>(ereignis)->reason();
        if (grund == Qt::ActiveWindowFocusReason || grund == Qt::PopupFocusReason) break;
        if (objekt == txtbezeichnung)
            txtbezeichnung_LostFocus();
        else
            feldpruefung = 1;
        break;
    }
    case QEvent::KeyPress: {
        const int taste = static_cast<QKeyEvent*>(ereignis)->key();
        if ((taste == Qt::Key_Return || taste == Qt::Key_Enter) && objekt != txtanmerkung) {
            if (objekt == grd && sprache.entertaste != 1) break;
            if (enter(objekt)) return true;
        }
        break;
    }
    default:
        break;
    }
    return QDialog::eventFilter(objekt, ereignis);
}

void Kalibrierung::txtnummer_LostFocus() {
    if (feldpruefung != 1) {
        feldpruefung = 1;
        return;
    }
    pruefungfehler = 0;
    if (!txtnummer->gueltig()) eingabefehler(txtnummer, QStringLiteral("txtnummer"));
}

void Kalibrierung::txtbezeichnung_LostFocus() {
    if (feldpruefung != 1) {
        feldpruefung = 1;
        return;
    }
    pruefungfehler = 0;
    if (!bezeichnungGueltig(txtbezeichnung->text()))
        eingabefehler(txtbezeichnung, QStringLiteral("txtbezeichnung"));
}

void Kalibrierung::eingabefehler(QWidget* feld, const QString& steuerelement, int seite) {
    pruefungfehler = 1;
    tabKalibrierung->setCurrentIndex(seite);
    // While the focus is on its way back, the click or shortcut that left the field does nothing.
    fokusrueckkehr::ablehnen(feld,
                             [&] {
                                 meldung::MsgBox(text(steuerelement, QStringLiteral("fehler1")) +
                                                     QStringLiteral("\n\n") +
                                                     text(steuerelement, QStringLiteral("fehler2")),
                                                 meldung::Critical, sprache.titeleingabefehler);
                             },
                             {});
    feldpruefung = 0;
}

void Kalibrierung::bedienungsfehler(const QString& schluessel, const QString& beschreibung) {
    meldung::MsgBox(beschreibung.isEmpty()
                        ? allgemein(schluessel)
                        : allgemein(schluessel) + QStringLiteral("\n\n") + beschreibung,
                    meldung::Critical, sprache.titelbedienungsfehler);
}

#include "moc_kalibrierung.cpp"
