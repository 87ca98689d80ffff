#include "masterdata/stamm.h"

#include "frame/datenbestand.h"
#include "frame/einstellungswerte.h"
#include "frame/fehlerursache.h"
#include "frame/protokoll.h"
#include "frame/sprachwerte.h"
#include "frame/texte.h"
#include "masterdata/feldpruefung.h"
#include "masterdata/nummerierung.h"
#include "platform/datenansicht.h"
#include "platform/datenbank.h"
#include "platform/ereignis.h"
#include "platform/fehler.h"
#include "platform/prozesszustand.h"
#include "platform/sanduhr.h"
#include "platform/schemaobjekte.h"
#include "platform/werte.h"
#include "platform/zeichenketten.h"
#include "platform/zeilenspeicher.h"
#include "widgets/datengitter.h"
#include "widgets/fensterhilfen.h"
#include "widgets/formulartexte.h"
#include "widgets/infozeile.h"
#include "widgets/meldungen.h"
#include "widgets/seitenwechsel.h"
#include "widgets/sperreabwarten.h"
#include "widgets/sperrwarten.h"
#include "widgets/zahlenfeld.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <utility>

namespace {

QString allgemein(const QString& schluessel) {
    return textladen(QStringLiteral("frmstamm"), QStringLiteral("allgemein"), schluessel);
}

void eingabefehler(const QString& text) {
    meldung::MsgBox(text, meldung::Critical, sprache.titeleingabefehler);
}

void bedienungsfehler(const QString& text) {
    meldung::MsgBox(text, meldung::Critical, sprache.titelbedienungsfehler);
}

// Every column of a stored row, by its key; empty when the row is gone.
QVariantList gespeicherteZeile(const QString& datei, const QString& tabelle, qint64 schluessel) {
    QSqlQuery abfrage(db::verbindung(datei));
    abfrage.prepare(QStringLiteral("SELECT * FROM [%1] WHERE Lnummer = ?").arg(tabelle));
    abfrage.addBindValue(schluessel);
    QVariantList werte;
    if (!abfrage.exec()) throw Fehler(fehlernummer::datenbankAllgemein, tabelle);
    if (!abfrage.next()) return werte;
    for (int i = 0; i < abfrage.record().count(); ++i)
        werte << abfrage.value(i);
    return werte;
}

const QStringList seitennamen{QStringLiteral("Fahrzeuge"),
                              QStringLiteral("Artikel"),
                              QStringLiteral("Adressen"),
                              QStringLiteral("Schläge"),
                              QStringLiteral("Sonstige Zuordnungen"),
                              QStringLiteral("Funksender")};

} // namespace

class Stamm::Versuchswaechter : public QObject {
public:
    explicit Versuchswaechter(Stamm& fenster) : QObject(&fenster), m_fenster(fenster) {}

protected:
    bool eventFilter(QObject*, QEvent* ereignis) override {
        // The answer to a message box is part of the press that set the box off.
        const QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal != &m_fenster) return false;
        switch (ereignis->type()) {
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::Wheel: {
            // A press reaches its window before its widget, and the widget's focus moves (and a
            // refused field tells so) in between: the attempt begins at the first delivery.
            const quint64 zeit = static_cast<QInputEvent*>(ereignis)->timestamp();
            if (m_fenster.m_versuchsstand < 0 || zeit != m_zeit) {
                m_fenster.m_versuchsstand = meldung::gezeigt();
                m_zeit = zeit;
                ++m_versuch;
            }
            // A notch of the wheel has no release: it is over once it has done what it does.
            if (ereignis->type() == QEvent::Wheel) versuchBeenden();
            break;
        }
        case QEvent::KeyRelease:
        case QEvent::MouseButtonRelease:
            // Over once the release has done what it does (a button's click); a later press is
            // an attempt of its own.
            versuchBeenden();
            break;
        default:
            break;
        }
        return false;
    }

private:
    void versuchBeenden() {
        QTimer::singleShot(0, this, [this, versuch = m_versuch] {
            if (versuch == m_versuch) m_fenster.m_versuchsstand = -1;
        });
    }

    Stamm& m_fenster;
    int m_versuch = 0;
    quint64 m_zeit = 0; // of the press that began the attempt
};

Stamm::Stamm(QWidget* parent)
    : Dialogfenster(parent), tabstammdaten(new QTabWidget),
      cmdneu(new QPushButton(QStringLiteral("&Neu"))),
      cmdkopieren(new QPushButton(QStringLiteral("&Kopieren"))),
      cmdlöschen(new QPushButton(QStringLiteral("&Löschen"))),
      cmdok(new QPushButton(QStringLiteral("&Ok"))),
      cmdschliessen(new QPushButton(QStringLiteral("&Schließen"))), datTemp(new Datenansicht(this)),
      datEinstellungen(new Datenansicht(this)) {
    setObjectName(QStringLiteral("stamm"));
    setModal(true);
    tabstammdaten->setObjectName(QStringLiteral("tabstammdaten"));
    for (int i = 0; i < seite::anzahl; ++i) {
        m_seiten << std::make_shared<Seite>(stammseite(i));
        tabstammdaten->addTab(seiteAnlegen(i), seitennamen.at(i));
    }
    auto* knoepfe = new QHBoxLayout;
    cmdneu->setObjectName(QStringLiteral("cmdneu"));
    cmdkopieren->setObjectName(QStringLiteral("cmdkopieren"));
    cmdlöschen->setObjectName(QStringLiteral("cmdlöschen"));
    cmdok->setObjectName(QStringLiteral("cmdok"));
    cmdschliessen->setObjectName(QStringLiteral("cmdschliessen"));
    for (QPushButton* knopf : {cmdneu, cmdkopieren, cmdlöschen, cmdok, cmdschliessen}) {
        // Enter presses OK only once the field chain has led to it.
        knopf->setAutoDefault(knopf == cmdok);
        knoepfe->addWidget(knopf);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabstammdaten);
    layout->addLayout(knoepfe);
    m_speicherwarten = new Sperrwarten(this);
    connect(cmdneu, &QPushButton::clicked, this, &Stamm::cmdneu_Click);
    connect(cmdkopieren, &QPushButton::clicked, this, &Stamm::cmdkopieren_Click);
    connect(cmdlöschen, &QPushButton::clicked, this, &Stamm::cmdlöschen_Click);
    connect(cmdok, &QPushButton::clicked, this, &Stamm::cmdok_Click);
    connect(cmdschliessen, &QPushButton::clicked, this, &Stamm::cmdschliessen_Click);
    connect(tabstammdaten, &QTabWidget::currentChanged, this, [this](int index) {
        if (index < 0) return;
        // What a page's line told belongs to the page as it was shown.
        for (int i = 0; i < seite::anzahl; ++i)
            seite(i).info->clear();
        überschrift();
        anzeige(index);
        schliessenknopf(index);
    });
    // A page is turned only once the field that has the focus has been left.
    seitenwechselNachVerlassen(tabstammdaten, [this] { return fokusfeldVerlassen(); });
    resize(660, 640);
}

Stamm::~Stamm() = default;

QWidget* Stamm::seiteAnlegen(int index) {
    Seite& s = seite(index);
    const Stammseite& beschreibung = s.satz.seite();
    auto* blatt = new QWidget;
    auto* layout = new QVBoxLayout(blatt);

    auto* filterzeile = new QHBoxLayout;
    s.filter = new QComboBox;
    s.filter->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    s.filter->setObjectName(QStringLiteral("cbo") + beschreibung.tabelle);
    s.filter->addItems(
        {QStringLiteral("aktive"), QStringLiteral("inaktive"), QStringLiteral("alle")});
    s.mehr = new QPushButton(QStringLiteral("..."));
    s.mehr->setObjectName(QStringLiteral("cmd") + beschreibung.tabelle);
    s.mehr->setAutoDefault(false);
    s.mehr->setFixedWidth(s.mehr->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 16);
    s.info = new Infozeile;
    s.info->setObjectName(QStringLiteral("inf") + beschreibung.tabelle);
    filterzeile->addWidget(s.info, 1);
    auto* filtertext = new QLabel(QStringLiteral(" Filter:"));
    filtertext->setObjectName(QStringLiteral("lbl") + beschreibung.tabelle);
    filterzeile->addWidget(filtertext);
    filterzeile->addWidget(s.filter);
    filterzeile->addWidget(s.mehr);
    layout->addLayout(filterzeile);
    s.listenwahl.emplace(s.filter);
    connect(s.filter, &QComboBox::currentIndexChanged, this, [this, index] { anzeige(index); });
    s.filter->installEventFilter(this);

    s.ansicht = new Datenansicht(this);
    s.gitter = new Datengitter;
    s.gitter->setObjectName(QStringLiteral("grd") + beschreibung.tabelle);
    s.gitter->spalteHinzufuegen({QStringLiteral("Nummer"), QStringLiteral("Nummer"), 70, {}});
    s.gitter->spalteHinzufuegen({beschreibung.namensspalte,
                                 beschreibung.namensspalte == "Name"
                                     ? QStringLiteral("Name")
                                     : QStringLiteral("Bezeichnung"),
                                 260,
                                 {}});
    if (index == seite::fahrzeuge) {
        s.gitter->spalteHinzufuegen(
            {QStringLiteral("Eigengewicht"), QStringLiteral("Eigengewicht"), 110,
             [](const QVariant& wert) { return Stammdatensatz::anzeige(Feldart::Gewicht, wert); }});
    }
    s.gitter->setDatenansicht(s.ansicht);
    // Each typed character in the filter row queries the list again.
    s.gitter->setFilterzeile(true);
    s.nummerfilter = s.gitter->filterfeld(0);
    s.namensfilter = s.gitter->filterfeld(1);
    connect(s.gitter, &Datengitter::filterGeaendert, this, [this, index] { anzeige(index); });
    for (int spalte = 0; spalte < s.gitter->spaltenanzahl(); ++spalte)
        s.gitter->filterfeld(spalte)->installEventFilter(this);
    s.gitter->setMinimumHeight(150);
    s.gitter->setGanzeZeilen(true);
    s.gitter->tabelle()->installEventFilter(this);
    layout->addWidget(s.gitter, 1);
    // The list leads the page's view: moving in it checks and saves the record left first.
    s.gitter->setDatensatzFuehren(true);
    // A row chosen while the save waits for the file is reached once the save went through.
    connect(s.gitter, &Datengitter::zeilenwechselAbgelehnt, this, [this, index](int position) {
        wegHalten([this, index, position] {
            ereignisAusfuehren([&] { seite(index).ansicht->recordset().setBookmark(position); });
        });
    });
    connect(s.gitter, &Datengitter::clicked, this, [this, index](const QModelIndex& zelle) {
        Seite& s = seite(index);
        // Refused, the move left the focus in the rejected field.
        const Datensatzgruppe& zeilen = s.ansicht->recordset();
        if (!zeilen.hatAktuelleZeile() || s.gitter->zeileVon(zeilen.bookmark()) == zelle.row())
            zuDenFeldern(index);
    });
    connect(s.gitter->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this, index](int spalte) {
                Seite& s = seite(index);
                // Number and name sort the list; the weight column keeps the order.
                if (spalte <= 1) s.sortspalte = s.gitter->spalte(spalte).datenfeld;
                anzeige(index);
            });
    connect(s.ansicht, &Datenansicht::validate, this, [this, index](int aktion, bool* abbrechen) {
        if (!satzVerlassen(index, aktion)) *abbrechen = true;
    });
    connect(s.ansicht, &Datenansicht::reposition, this, [this, index] {
        Seite& s = seite(index);
        if (!s.datensperre && bearbeitungsmodus == Blaettern &&
            s.ansicht->recordset().hatAktuelleZeile())
            laden(index);
    });

    // The record's fields under "Allgemeine Daten", its remark under "Anmerkung".
    auto* allgemein = new QWidget;
    auto* felder = new QFormLayout(allgemein);
    s.feldliste = felder;
    s.reiter = new QTabWidget;
    s.reiter->setObjectName(QStringLiteral("tab") + beschreibung.tabelle);
    QList<QWidget*> folge;
    for (const Stammfeld* f : beschreibung.tabfolge()) {
        const Stammfeld& feld = *f;
        QWidget* element = nullptr;
        if (feld.art == Feldart::Aktiv) {
            s.aktiv = new QCheckBox;
            element = s.aktiv;
        } else if (feld.art == Feldart::Anmerkung) {
            s.anmerkung = new QPlainTextEdit;
            // Enter starts a new line; Tab goes on through the fields as everywhere else.
            s.anmerkung->setTabChangesFocus(true);
            element = s.anmerkung;
        } else if (feld.art == Feldart::Text) {
            auto* text = new Textfeld;
            text->setMaxLength(feld.laenge);
            s.texte.insert(feld.spalte, text);
            element = text;
        } else {
            auto* zahl = new Zahlenfeld;
            zahl->setFormat(feldformat(feld.art));
            zahl->setBereich(0, feldmaximum(feld.art));
            zahl->setStellen(stammzahlart.stellen);
            s.texte.insert(feld.spalte, zahl);
            element = zahl;
        }
        element->setObjectName(feld.steuerelement);
        element->installEventFilter(this);
        if (element != s.anmerkung) {
            // Named after its field so that the language's caption reaches it.
            const QString name = QStringLiteral("lbl") + feld.steuerelement.mid(3);
            auto* beschriftung = new QLabel(feld.beschriftung.isEmpty()
                                                ? feld.spalte.left(1).toUpper() + feld.spalte.mid(1)
                                                : feld.beschriftung);
            beschriftung->setObjectName(name);
            if (feld.hinweis.isEmpty()) {
                felder->addRow(beschriftung, element);
            } else {
                auto* zeile = new QHBoxLayout;
                zeile->addWidget(element);
                auto* hinweis = new QLabel(feld.hinweis);
                hinweis->setObjectName(name + QStringLiteral("hinweis"));
                zeile->addWidget(hinweis, 1);
                felder->addRow(beschriftung, zeile);
            }
        }
        folge << element;
    }
    // The longest page (the addresses') scrolls rather than push the buttons below the screen.
    auto* rollen = new QScrollArea;
    rollen->setWidget(allgemein);
    rollen->setWidgetResizable(true);
    rollen->setFrameShape(QFrame::NoFrame);
    rollen->setFocusPolicy(Qt::NoFocus);
    s.reiter->addTab(rollen, QStringLiteral("Allgemeine Daten"));
    s.reiter->addTab(s.anmerkung, QStringLiteral("Anmerkung"));
    seitenwechselNachVerlassen(s.reiter, [this] { return fokusfeldVerlassen(); });
    layout->addWidget(s.reiter);
    // Once every field is on the page: a tab order between widgets of two windows is refused.
    for (qsizetype i = 1; i < folge.size(); ++i)
        setTabOrder(folge.at(i - 1), folge.at(i));
    return blatt;
}

bool Stamm::Seite::istEingabefeld(const QObject* objekt) const {
    const auto* widget = qobject_cast<const QWidget*>(objekt);
    return objekt == aktiv || objekt == anmerkung ||
           std::find(texte.cbegin(), texte.cend(), objekt) != texte.cend() ||
           (zusatz && widget && zusatz->felder()->isAncestorOf(widget));
}

void Stamm::zusatzSetzen(int index, std::unique_ptr<Seitenzusatz> zusatz) {
    Seite& s = seite(index);
    // A second start of the program in the same run brings its own.
    if (s.zusatz) s.feldliste->removeRow(s.zusatz->felder());
    s.zusatz = std::move(zusatz);
    s.feldliste->addRow(s.zusatz->felder());
    // Their focus makes the record one to save; Enter is theirs to handle.
    for (QWidget* feld : s.zusatz->felder()->findChildren<QWidget*>())
        feld->installEventFilter(this);
}

bool Stamm::zusatzfeld(const QObject* objekt) const {
    const auto* widget = qobject_cast<const QWidget*>(objekt);
    if (!widget) return false;
    for (const auto& s : m_seiten)
        if (s->zusatz && s->zusatz->felder()->isAncestorOf(widget)) return true;
    return false;
}

int Stamm::aktuelleSeite() const {
    return tabstammdaten->currentIndex();
}

void Stamm::setFeldtexte(int index, const Feldtexte& texte) {
    for (auto it = texte.cbegin(); it != texte.cend(); ++it)
        setFeldtext(index, it.key(), it.value());
}

void Stamm::setFeldtext(int index, const QString& spalte, const QString& text) {
    Seite& s = seite(index);
    if (spalte == QLatin1String("Aktiv")) {
        s.aktiv->setChecked(text == QLatin1String("1"));
    } else if (spalte == QLatin1String("Anmerkung")) {
        s.anmerkung->setPlainText(text);
    } else if (QLineEdit* feld = s.texte.value(spalte)) {
        // A text field takes what its column holds, and never cuts a stored text.
        if (s.breite.contains(spalte))
            feld->setMaxLength(std::max(s.breite.value(spalte), int(text.size())));
        feld->setText(text);
    }
}

void Stamm::breitenLesen() {
    const Schema schema(hauptdatenbank());
    for (int i = 0; i < seite::anzahl; ++i) {
        Seite& s = seite(i);
        const Stammseite& beschreibung = s.satz.seite();
        try {
            for (const Felddefinition& spalte : schema.felder(beschreibung.tabelle)) {
                const Stammfeld* feld = beschreibung.feld(spalte.name);
                if (feld && feld->art == Feldart::Text && spalte.typ == Feldtyp::Text)
                    s.breite.insert(feld->spalte, spalte.groesse > 0 ? spalte.groesse : 255);
            }
        } catch (const Fehler& f) {
            // The fields keep the widths they had.
            protokollschreiben(QStringLiteral("Stammdaten: Spaltenbreiten von %1 nicht gelesen: "
                                              "Fehler %2 %3")
                                   .arg(beschreibung.tabelle)
                                   .arg(f.nummer())
                                   .arg(f.beschreibung()));
        }
    }
}

Feldtexte Stamm::feldtexte(int index) const {
    const Seite& s = *m_seiten.at(index);
    Feldtexte texte;
    for (auto it = s.texte.cbegin(); it != s.texte.cend(); ++it)
        texte.insert(it.key(), it.value()->text());
    texte.insert(QStringLiteral("Aktiv"),
                 s.aktiv->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    texte.insert(QStringLiteral("Anmerkung"), s.anmerkung->toPlainText());
    return texte;
}

void Stamm::zeigen() {
    formularzentrieren(this);
    formulartexteladen(this);
    bearbeitungsmodus = Blaettern;
    schliessensperre = false;
    escaktiv = false;
    datTemp->setDatabaseName(hauptdatenbank());
    datEinstellungen->setDatabaseName(hauptdatenbank());
    breitenLesen();
    disconnect(m_aenderungen);
    m_aenderungen = connect(&Zeilenspeicher::fuer(hauptdatenbank()), &Zeilenspeicher::geaendert,
                            this, [this](const QString& tabelle, const QList<qint64>& schluessel) {
                                ereignisAusfuehren([&] { geschrieben(tabelle, schluessel); });
                            });
    for (int i = 0; i < seite::anzahl; ++i) {
        Seite& s = seite(i);
        s.ansicht->setDatabaseName(hauptdatenbank());
        s.info->clear();
        s.geaendert = false;
        s.sortspalte = QStringLiteral("Nummer");
        const QSignalBlocker sperre(s.filter);
        for (int k = 0; k < 3; ++k) {
            const QString schluessel = i == seite::sender ? QString::number(13 + k) + u's'
                                                          : QString::number(3 * i + 1 + k);
            s.filter->setItemText(
                k, textladen(QStringLiteral("frmstamm"), QStringLiteral("form"), schluessel));
        }
        s.filter->setCurrentIndex(0);
        anzeige(i);
    }
    // Every opening starts on the vehicles' general data with the designed browse layout.
    {
        const QSignalBlocker sperre(tabstammdaten);
        tabstammdaten->setCurrentIndex(seite::fahrzeuge);
    }
    for (int i = 0; i < seite::anzahl; ++i)
        seite(i).reiter->setCurrentIndex(0);
    funktionen(seite::fahrzeuge);
    seite(seite::fahrzeuge).gitter->setFocus();
    aktivieren(seite::fahrzeuge, false);
    überschrift();
    // The pointer that the opening showed goes back to the arrow while the window is in use.
    if (QGuiApplication::overrideCursor()) QGuiApplication::changeOverrideCursor(Qt::ArrowCursor);
    m_offen = true;
    m_versuchsstand = -1;
    auto* waechter = new Versuchswaechter(*this);
    qApp->installEventFilter(waechter);
    meldung::modalZeigen(this);
    delete waechter;
    m_offen = false;
}

void Stamm::anzeige(int index) {
    Seite& s = seite(index);
    const Stammseite& beschreibung = s.satz.seite();
    // The address page words its filter failures in fixed German texts.
    const auto ungueltig = [&](bool datentyp) {
        if (index != seite::adressen) return allgemein(QStringLiteral("0"));
        return datentyp ? QStringLiteral("Ihre Bedingung enthält ungültige Datentypen.")
                        : QStringLiteral("Sie haben eine ungültige Bedingung eingegeben.");
    };
    const Listenbedingung b = listenbedingung(
        beschreibung, {s.nummerfilter->text(), s.namensfilter->text(), s.filter->currentIndex()});
    if (b.nummerUngueltig) {
        eingabefehler(ungueltig(true));
        s.nummerfilter->clear();
    }
    s.bedingung = b.bedingung;
    try {
        const Sanduhr sanduhr;
        neuladenMitBedingung(index, s.bedingung);
    } catch (const Fehler& f) {
        if (f.art() == Fehlerart::abbruch) {
            // The record's check refused to be left and has said why; the list stays, and the
            // combo says which it is.
            s.listenwahl->geblieben();
        } else if (f.art() == Fehlerart::datenbank || f.art() == Fehlerart::schema) {
            eingabefehler(ungueltig(false));
            s.bedingung = grundbedingung();
            schritt([&] { neuladenMitBedingung(index, s.bedingung); });
        } else {
            bedienungsfehler(fehlertextladen(QStringLiteral("frmstamm"),
                                             QStringLiteral("allgemein"), beschreibung.listenfehler,
                                             f.nummer(), f.beschreibung()));
        }
    }
    aktivieren(index, false);
}

void Stamm::neuladenMitBedingung(int index, const QString& bedingung) {
    Seite& s = seite(index);
    s.ansicht->setRecordSource(listenabfrage(s.satz.seite(), bedingung, s.sortspalte));
    s.ansicht->refresh();
    s.hoechsteZeile =
        db::wert(s.ansicht->databaseName(),
                 QStringLiteral("SELECT max(rowid) FROM \"%1\"").arg(s.satz.seite().tabelle))
            .toLongLong();
    s.listenwahl->gezeigt();
    if (s.ansicht->recordset().hatAktuelleZeile()) s.gitter->selectRow(0);
}

void Stamm::laden(int index) {
    Seite& s = seite(index);
    // A request that comes while the save writes only lifts the lock.
    if (std::exchange(s.datensperre, false)) return;
    // A line about the record shown before is over.
    s.info->clear();
    try {
        setFeldtexte(index, s.satz.laden(s.ansicht->recordset()));
        s.geladen = feldtexte(index);
        if (s.zusatz) s.zusatz->laden(s.ansicht->recordset());
        s.altnummer = nummerwert(s.texte.value(QStringLiteral("nummer"))->text());
        fehlgespeichert(index, false);
    } catch (const Fehler& f) {
        bedienungsfehler(fehlertextladen(QStringLiteral("frmstamm"), QStringLiteral("allgemein"),
                                         s.satz.seite().textschluessel(s.satz.seite().ladefehler),
                                         f.nummer(), f.beschreibung()));
    }
}

bool Stamm::eingabeVorhanden(int index) {
    const Seite& s = seite(index);
    return feldtexte(index) != s.geladen || (s.zusatz && s.zusatz->geaendert());
}

bool Stamm::satzVerlassen(int index, int aktion) {
    Seite& s = seite(index);
    if (s.datensperre || bearbeitungsmodus != Blaettern || anzahlZeilen(index) < 1) return true;
    // Nothing moves and nothing else is written while the save waits for the file.
    if (m_speicherwarten->wartet()) return false;
    // A record deleted elsewhere is neither checked nor saved.
    if (s.ansicht->recordset().aufGeloeschterZeile()) {
        s.geaendert = false;
        return true;
    }
    // A refused check or a failed save keeps the list on the record and the input in place.
    // A record only looked at is left as it is stored: a field that had the focus on the
    // way changes nothing. A refusal on this page still open keeps the record until it is
    // mended. The window closes only over records that pass their checks: one whose fields were
    // entered is checked then, unchanged or not, and keeps the window open when it fails.
    const bool eingabe =
        (eingabeungueltig && m_abgelehnteSeite == index) || eingabeVorhanden(index);
    if (!eingabe && !(aktion == datenaktion::unload && s.geaendert)) {
        s.geaendert = false;
        return true;
    }
    // The press that moves (a click on a row) has left a field that refused: that was the answer.
    if (m_versuchsstand >= 0 && meldung::gezeigt() != m_versuchsstand) return false;
    if (!kontrollieren(index)) return false;
    // Checked and unchanged: nothing to write.
    if (!eingabe) s.geaendert = false;
    return speichern(index);
}

bool Stamm::fokusfeldVerlassen() {
    // The press under way has already left a field that refused: its message was the answer.
    if (m_versuchsstand >= 0 && meldung::gezeigt() != m_versuchsstand) return false;
    QWidget* fokus = QApplication::focusWidget();
    QTabBar* leiste = tabstammdaten->tabBar();
    if (!fokus || fokus == leiste || !isAncestorOf(fokus)) return true;
    const int meldungen = meldung::gezeigt();
    // Left as a click elsewhere leaves it: the field's check runs, and a refusal takes the focus
    // back.
    leiste->setFocus(Qt::MouseFocusReason);
    return meldung::gezeigt() == meldungen;
}

bool Stamm::kontrollieren(int index) {
    if (!m_offen) return !eingabeungueltig;
    const Stammseite& beschreibung = seite(index).satz.seite();
    for (const QString& steuerelement : beschreibung.pruefreihenfolge) {
        if (!feldPruefen(index, steuerelement)) return false;
    }
    // A page's own inputs are judged only after one of them was entered: a preset of a record
    // made inactive since does not resolve until the operator chooses anew, and would otherwise
    // keep an untouched record from being left (nothing of it is saved either).
    Seitenzusatz* zusatz = seite(index).zusatz.get();
    return !zusatz || !isVisible() || !seite(index).geaendert || zusatz->kontrollieren();
}

bool Stamm::feldPruefen(int index, const QString& steuerelement) {
    // A rejection has just sent the focus back: the next check is skipped once, and its
    // outcome is that of the rejection.
    if (!pruefungaktiv) {
        pruefungaktiv = true;
        return !(eingabeungueltig && m_abgelehnteSeite == index);
    }
    eingabeungueltig = false;
    Seite& s = seite(index);
    const Stammfeld* feld = nullptr;
    for (const Stammfeld& f : s.satz.seite().felder)
        if (f.steuerelement == steuerelement) feld = &f;
    QLineEdit* element = s.texte.value(feld->spalte);
    const QString text = element->text();
    auto feldtext = [&](const char* nummer) {
        return textladen(QStringLiteral("frmstamm"), steuerelement, QString::fromLatin1(nummer));
    };
    const QString zweiteilig = feldtext("1") + QStringLiteral("\n\n") + feldtext("2");
    // The field refused is shown where the focus goes back to, whatever page or tab the way out
    // was turning to.
    auto abgelehnt = [&](const QString& meldung) {
        eingabeungueltig = true;
        m_abgelehnteSeite = index;
        tabstammdaten->setCurrentIndex(index);
        s.reiter->setCurrentIndex(0);
        eingabefehler(meldung);
        pruefungaktiv = false;
        element->setFocus();
        return false;
    };
    switch (feld->art) {
    case Feldart::Nummer:
        switch (nummerPruefen(text, s.altnummer, bearbeitungsmodus == Blaettern)) {
        case Nummerpruefung::Gueltig:
            break;
        case Nummerpruefung::ZuGross:
            return abgelehnt(zweiteilig);
        case Nummerpruefung::NullnummerBleibt:
            element->setText(QStringLiteral("0"));
            abgelehnt(feldtext("3"));
            pruefungaktiv = true;
            return false;
        }
        // A number that a built-in row holds can never be stored: refused here, where it can be
        // mended, not by every save that a way out would try.
        if (nummerBeiEingebautem(index, nummerwert(text))) {
            const Stammseite& beschreibung = s.satz.seite();
            return abgelehnt(allgemein(beschreibung.textschluessel(beschreibung.doppelteNummer)));
        }
        break;
    case Feldart::Text:
        if (!bezeichnungGueltig(text)) return abgelehnt(zweiteilig);
        break;
    default:
        if (!bereichGueltig(text, feld->art)) return abgelehnt(zweiteilig);
    }
    pruefungaktiv = true;
    return true;
}

bool Stamm::nummerBeiEingebautem(int index, int nummer) {
    const Seite& s = seite(index);
    try {
        return nummerEingebaut(s.ansicht->databaseName(), s.satz.seite(), nummer);
    } catch (const Fehler& f) {
        // Left to the save, which tells what the table refuses.
        protokollschreiben(QStringLiteral("Stammdaten: eingebaute Nummern von %1 nicht gelesen: "
                                          "Fehler %2 %3")
                               .arg(s.satz.seite().tabelle)
                               .arg(f.nummer())
                               .arg(f.beschreibung()));
        return false;
    }
}

bool Stamm::speichern(int index) {
    Seite& s = seite(index);
    // Nothing to write: a move goes on, and speichernergebnis tells of the last write.
    if (!m_offen || !s.geaendert) return true;
    speichernergebnis = false;
    if (bearbeitungsmodus != Blaettern && bearbeitungsmodus != Neu && bearbeitungsmodus != Kopie)
        return true;
    const Stammseite& beschreibung = s.satz.seite();
    try {
        satzSchreiben(index);
        return true;
    } catch (const Fehler& f) {
        speichernergebnis = true;
        if (f.gesperrt()) {
            speichernWarten(index);
            return false;
        }
        if (bearbeitungsmodus == Blaettern) fehlgespeichert(index, true);
        if (f.art() == Fehlerart::doppelt) {
            eingabefehler(allgemein(beschreibung.textschluessel(beschreibung.doppelteNummer)));
            s.texte.value(QStringLiteral("nummer"))->setFocus();
        } else {
            bedienungsfehler(QStringLiteral("Fehler ") + QString::number(f.nummer()) +
                             beschreibung.speicherfehler + QStringLiteral("\n\n") +
                             mitPunkt(fehlerursache(f)));
        }
        return false;
    }
}

void Stamm::satzSchreiben(int index) {
    Seite& s = seite(index);
    // The write's own notifications of the view stand still; the lock is lifted whatever
    // becomes of the write, so a refused write cannot leave the page without its loads.
    s.datensperre = true;
    const Feldtexte eingabe = feldtexte(index);
    try {
        s.satz.schreiben(s.ansicht->recordset(), eingabe, bearbeitungsmodus != Blaettern, s.geladen,
                         s.zusatz ? s.zusatz->schreiber() : nullptr);
    } catch (...) {
        s.datensperre = false;
        throw;
    }
    s.datensperre = false;
    s.geaendert = false;
    // What the fields show is what is stored now.
    if (bearbeitungsmodus == Blaettern) {
        fehlgespeichert(index, false);
        s.geladen = eingabe;
        if (s.zusatz) s.zusatz->gespeichert();
    }
}

// The operator's input stays in the fields while the save waits; once through, the way out it
// held goes on; given up, nothing moved.
void Stamm::speichernWarten(int index) {
    m_nachDemSpeichern = {};
    m_wegGesucht = true;
    Seite& s = seite(index);
    sperreAbwarten(
        *m_speicherwarten, s.ansicht->databaseName(), QStringLiteral("frmstamm"), "speichernWartet",
        s.texte.value(QStringLiteral("nummer"))->text(),
        [info = s.info](const QString& zeile) { info->setText(zeile); },
        [this, index] {
            satzSchreiben(index);
            return true;
        },
        [this](bool gespeichert) {
            m_wegGesucht = false;
            if (gespeichert) speichernergebnis = false;
            // Given up, the window is as before the way: Close and Esc close it again.
            if (!gespeichert) schliessensperre = escaktiv = false;
            const std::function<void()> weiter = std::exchange(m_nachDemSpeichern, {});
            if (gespeichert && weiter) weiter();
        });
}

void Stamm::wegHalten(std::function<void()> danach) {
    if (!std::exchange(m_wegGesucht, false)) return;
    m_nachDemSpeichern = std::move(danach);
}

void Stamm::cmdneu_Click() {
    const int index = aktuelleSeite();
    Seite& s = seite(index);
    // The record browsed is left as a move leaves it: what was typed in it is checked and saved.
    if (!fokusfeldVerlassen()) return;
    if (!satzVerlassen(index, datenaktion::addNew)) {
        wegHalten([this] { cmdneu_Click(); });
        return;
    }
    bearbeitungsmodus = Neu;
    setWindowTitle(allgemein(s.satz.seite().textschluessel(s.satz.seite().neuTitel)));
    aktivieren(index, true);
    neu(index);
    funktionen(index);
    vorschlagen(index);
}

void Stamm::cmdkopieren_Click() {
    const int index = aktuelleSeite();
    Seite& s = seite(index);
    // The copy takes what the fields hold, once the field left has passed its check.
    if (!fokusfeldVerlassen()) return;
    bearbeitungsmodus = Kopie;
    setWindowTitle(allgemein(s.satz.seite().textschluessel(s.satz.seite().kopieTitel)));
    funktionen(index);
    vorschlagen(index);
}

void Stamm::neu(int index) {
    Seite& s = seite(index);
    setFeldtexte(index, s.satz.neu());
    if (s.zusatz) s.zusatz->neu();
}

void Stamm::neueNummer(int index) {
    Seite& s = seite(index);
    s.texte.value(QStringLiteral("nummer"))
        ->setText(QString::number(::neueNummer(datTemp->databaseName(), s.satz.seite())));
}

void Stamm::vorschlagen(int index) {
    Seite& s = seite(index);
    try {
        neueNummer(index);
    } catch (const Fehler& f) {
        // The record can still be given a number by hand, or dropped with Cancel.
        s.texte.value(QStringLiteral("nummer"))->clear();
        bedienungsfehler(QStringLiteral("Fehler ") + QString::number(f.nummer()) +
                         QStringLiteral("\n\n") + mitPunkt(fehlerursache(f)));
    }
    // The record is stored by OK even when the focus never reaches a field.
    s.geaendert = true;
    s.reiter->setCurrentIndex(0);
    s.texte.value(QStringLiteral("nummer"))->setFocus();
}

void Stamm::cmdok_Click() {
    if (bearbeitungsmodus != Neu && bearbeitungsmodus != Kopie) return;
    // The press that took the focus for OK has had a field refused on the way.
    if (m_versuchsstand >= 0 && meldung::gezeigt() != m_versuchsstand) return;
    const int index = aktuelleSeite();
    if (index < 0 || index >= seite::anzahl) {
        überschrift();
        return;
    }
    Seite& s = seite(index);
    // The mode is left only once the row is stored: a refused check or save keeps the input.
    if (!kontrollieren(index)) return;
    if (!speichern(index) || speichernergebnis) {
        wegHalten([this] { cmdok_Click(); });
        return;
    }
    // The row added stands last in the record set until the list is queried again; reaching it
    // in the quiet mode neither checks nor loads.
    bearbeitungsmodus = Quiet;
    Datensatzgruppe& zeilen = s.ansicht->recordset();
    zeilen.moveLast();
    s.gitter->neuLesen();
    s.gitter->selectRow(zeilen.absolutePosition());
    bearbeitungsmodus = Blaettern;
    laden(index);
    funktionen(index);
    überschrift();
}

void Stamm::cmdschliessen_Click() {
    // Abbrechen: a save that failed cannot hold the operator in the record.
    if ((bearbeitungsmodus != Quiet && bearbeitungsmodus != Blaettern) ||
        seite(aktuelleSeite()).fehlgespeichert) {
        eingabeVerwerfen();
        return;
    }
    if (schliessensperre) return;
    if (m_versuchsstand >= 0 && meldung::gezeigt() != m_versuchsstand) return;
    schliessensperre = true;
    reject();
}

void Stamm::eingabeVerwerfen() {
    // Nothing is written, the stored record comes back; a refusal of its input goes with it.
    pruefungaktiv = false;
    eingabeungueltig = false;
    bearbeitungsmodus = Blaettern;
    const int index = aktuelleSeite();
    Seite& s = seite(index);
    s.geaendert = false;
    funktionen(index);
    if (anzahlZeilen(index) > 0)
        laden(index);
    else
        aktivieren(index, false);
    überschrift();
}

bool Stamm::schliessenErlaubt(int) {
    // The close box over a new or copied record: the record is given up as Cancel gives it up,
    // and the window closes, instead of staying without a word.
    if (bearbeitungsmodus != Quiet && bearbeitungsmodus != Blaettern) eingabeVerwerfen();
    // Every page's record goes through its check and save before the window closes.
    for (int i = 0; i < seite::anzahl; ++i) {
        if (!seite(i).ansicht->schliessenErlaubt()) {
            wegHalten([this] { reject(); });
            return false;
        }
    }
    return true;
}

void Stamm::entladen(int) {
    // The grids' filter rows are part of the window unloaded: the next opening lists everything.
    for (int i = 0; i < seite::anzahl; ++i)
        for (int spalte = 0; spalte < seite(i).gitter->spaltenanzahl(); ++spalte)
            seite(i).gitter->setFiltertext(spalte, {});
}

void Stamm::cmdlöschen_Click() {
    const int index = aktuelleSeite();
    if (!fokusfeldVerlassen()) return;
    bearbeitungsmodus = Loeschen;
    // A deletion that waits for the file shows the record now current once it is through.
    if (!löschen(index)) zeigenNachDemLoeschen(index);
    bearbeitungsmodus = Blaettern;
}

// What was typed and not stored is dropped: the fields show the record now current.
void Stamm::zeigenNachDemLoeschen(int index) {
    Seite& s = seite(index);
    if (anzahlZeilen(index) < 1) {
        neu(index);
        aktivieren(index, false);
    } else {
        laden(index);
        s.gitter->selectRow(s.gitter->zeileVon(s.ansicht->recordset().bookmark()));
    }
    s.geaendert = false;
}

bool Stamm::löschen(int index) {
    Seite& s = seite(index);
    const Stammseite& beschreibung = s.satz.seite();
    Datensatzgruppe& zeilen = s.ansicht->recordset();
    try {
        if (nummerwert(s.texte.value(QStringLiteral("nummer"))->text()) == 0) {
            bedienungsfehler(allgemein(beschreibung.textschluessel(beschreibung.loeschtexte)));
            return false;
        }
        if (!zeilen.hatAktuelleZeile()) return false;
        if (meldung::MsgBox(allgemein(beschreibung.textschluessel(beschreibung.loeschtexte + 2)),
                            meldung::YesNo | meldung::Question | meldung::DefaultButton2,
                            sprache.titelsicherheitsabfrage) != meldung::Yes)
            return false;
        const qint64 schluessel = zeilen.field(QStringLiteral("Lnummer")).toLongLong();
        // Checked again when the delete waited for another program's lock.
        const auto entfernen = [this, index, schluessel] {
            // The record being deleted is left unchecked and unsaved, also on a later try.
            const QScopedValueRollback modus(bearbeitungsmodus, short(Loeschen));
            Seite& diese = seite(index);
            const Stammseite& art = diese.satz.seite();
            if (wirdVerwendet(datTemp->databaseName(), art, schluessel)) {
                bedienungsfehler(allgemein(art.textschluessel(art.loeschtexte + 1)));
                return false;
            }
            diese.gitter->aktuelleZeileLoeschen();
            return true;
        };
        try {
            entfernen();
        } catch (const Fehler& fehler) {
            if (!fehler.gesperrt()) throw;
            // Under the notice the record stays current, as nothing else takes input.
            sperreAbwarten(
                *m_speicherwarten, s.ansicht->databaseName(), QStringLiteral("frmstamm"),
                "loeschenWartet", s.texte.value(QStringLiteral("nummer"))->text(),
                [info = s.info](const QString& zeile) { info->setText(zeile); }, entfernen,
                [this, index](bool geloescht) {
                    if (geloescht) zeigenNachDemLoeschen(index);
                });
            return true;
        }
    } catch (const Fehler& fehler) {
        // The one rule of the data that refuses a delete is a relation that keeps the record: it
        // says what the check above says. Any other failure is the database's, with its number
        // and cause, and logged.
        if (fehler.art() == Fehlerart::regel)
            bedienungsfehler(allgemein(beschreibung.textschluessel(beschreibung.loeschtexte + 1)));
        else
            ereignis::laufzeitfehler(fehler);
    }
    return false;
}

int Stamm::anzahlZeilen(int index) {
    return seite(index).ansicht->recordset().recordCount();
}

void Stamm::geschrieben(const QString& tabelle, const QList<qint64>& schluessel) {
    if (!m_offen) return;
    // Another program's commit names no table; the program's own rows join as they are added.
    if (tabelle.isEmpty()) neueAufnehmen();
    if (bearbeitungsmodus != Blaettern) return;
    // What is written while a question is open is looked at once it is answered.
    if (m_frageOffen) {
        m_waehrendDerFrage = true;
        return;
    }
    for (int i = 0; i < seite::anzahl; ++i) {
        Seite& s = seite(i);
        Datensatzgruppe& zeilen = s.ansicht->recordset();
        if (s.datensperre || (!tabelle.isEmpty() && zeilen.tabelle().toCaseFolded() != tabelle))
            continue;
        if (zeilen.aufGeloeschterZeile()) {
            // Named by its stored number, not by one typed over it.
            const QString nummer = s.geladen.value(QStringLiteral("nummer"));
            if (!zeilen.nachbarBetreten()) neu(i);
            aktivieren(i, false);
            s.info->setText(textladen(QStringLiteral("frmstamm"), QStringLiteral("geloescht"),
                                      QStringLiteral("info"))
                                .arg(nummer));
        } else if (zeilen.hatAktuelleZeile() &&
                   (schluessel.isEmpty() ||
                    schluessel.contains(CLng(zeilen.field(QStringLiteral("Lnummer")))))) {
            nachfuehren(i);
        }
    }
}

void Stamm::neueAufnehmen() {
    for (int i = 0; i < seite::anzahl; ++i) {
        Seite& s = seite(i);
        if (s.datensperre) continue;
        QSqlQuery neue = db::sqliteAbfrage(
            s.ansicht->databaseName(),
            QStringLiteral("SELECT rowid FROM \"%1\" WHERE rowid > ? ORDER BY rowid")
                .arg(s.satz.seite().tabelle),
            {s.hoechsteZeile});
        while (neue.next()) {
            s.hoechsteZeile = neue.value(0).toLongLong();
            s.ansicht->recordset().aufnehmen(s.hoechsteZeile);
        }
    }
}

void Stamm::nachfuehren(int index) {
    Seite& s = seite(index);
    const Feldtexte eingabe = feldtexte(index);
    const Feldtexte vorher = s.geladen;
    const Feldtexte gespeichert = s.satz.laden(s.ansicht->recordset());
    bool ueberschrieben = false;
    for (auto it = gespeichert.cbegin(); it != gespeichert.cend(); ++it) {
        const QString& spalte = it.key();
        if (eingabe.value(spalte) == vorher.value(spalte))
            setFeldtext(index, spalte, it.value());
        else if (it.value() != vorher.value(spalte))
            ueberschrieben = true; // typed here and written there: the operator is asked
    }
    // A field typed in counts as changed against the stored value; the others show it.
    const Feldtexte jetzt = feldtexte(index);
    for (auto it = gespeichert.cbegin(); it != gespeichert.cend(); ++it)
        s.geladen.insert(it.key(), eingabe.value(it.key()) == vorher.value(it.key())
                                       ? jetzt.value(it.key())
                                       : it.value());
    if (eingabe.value(QStringLiteral("nummer")) == vorher.value(QStringLiteral("nummer")))
        s.altnummer = nummerwert(jetzt.value(QStringLiteral("nummer")));
    if (s.zusatz && s.zusatz->nachfuehren(s.ansicht->recordset())) ueberschrieben = true;
    if (ueberschrieben) ueberschriebenFragen(index, gespeichert.value(QStringLiteral("nummer")));
}

void Stamm::ueberschriebenFragen(int index, const QString& nummer) {
    Seite& s = seite(index);
    const QString datei = s.ansicht->databaseName();
    const QString tabelle = s.satz.seite().tabelle;
    const qint64 schluessel = CLng(s.ansicht->recordset().field(QStringLiteral("Lnummer")));
    const QVariantList gefragt = gespeicherteZeile(datei, tabelle, schluessel);
    // Asked after the notice has returned; what is written meanwhile is looked at once it is
    // answered.
    m_frageOffen = true;
    meldung::fragen(
        textladen(QStringLiteral("frmstamm"), QStringLiteral("geaendert"), QStringLiteral("frage"))
            .arg(nummer),
        meldung::YesNo | meldung::Question | meldung::DefaultButton2,
        sprache.titelsicherheitsabfrage, this,
        [this, index, nummer, datei, tabelle, schluessel, gefragt](int antwort) {
            m_frageOffen = false;
            // The answer belongs to the record as it was asked about: changed again or gone
            // since, it takes nothing, and the line says so.
            Seite& s = seite(index);
            const Datensatzgruppe& zeilen = s.ansicht->recordset();
            const bool derselbe = m_offen && zeilen.hatAktuelleZeile() &&
                                  !zeilen.aufGeloeschterZeile() &&
                                  CLng(zeilen.field(QStringLiteral("Lnummer"))) == schluessel &&
                                  gespeicherteZeile(datei, tabelle, schluessel) == gefragt;
            if (!derselbe) {
                const QString text =
                    textladen(QStringLiteral("frmstamm"), QStringLiteral("geaendert"),
                              QStringLiteral("verworfen"))
                        .arg(nummer);
                s.info->setText(text);
                protokollschreiben(text);
            } else if (antwort == meldung::Yes) {
                laden(index);
            }
            if (std::exchange(m_waehrendDerFrage, false)) geschrieben({}, {});
        });
}

void Stamm::aktivieren(int index, bool zwang) {
    Seite& s = seite(index);
    const bool an = zwang || anzahlZeilen(index) > 0;
    // The fields keep what they show.
    s.aktiv->setEnabled(an);
    for (QLineEdit* text : std::as_const(s.texte))
        text->setEnabled(an);
    s.anmerkung->setEnabled(an);
    if (s.zusatz) s.zusatz->freigeben(an);
    cmdlöschen->setEnabled(an);
    cmdkopieren->setEnabled(an);
}

void Stamm::funktionen(int index) {
    Seite& s = seite(index);
    const bool blaettern = bearbeitungsmodus == Quiet || bearbeitungsmodus == Blaettern;
    cmdneu->setEnabled(blaettern);
    cmdkopieren->setEnabled(blaettern);
    cmdlöschen->setEnabled(blaettern);
    cmdok->setEnabled(!blaettern);
    schliessenknopf(index);
    for (QWidget* liste : {static_cast<QWidget*>(s.filter), static_cast<QWidget*>(s.mehr),
                           static_cast<QWidget*>(s.gitter), static_cast<QWidget*>(s.nummerfilter),
                           static_cast<QWidget*>(s.namensfilter)})
        liste->setEnabled(blaettern);
    // While a record is edited no page can be chosen; the page shown stays usable (a disabled
    // tab would disable its page).
    for (int i = 0; i < tabstammdaten->count(); ++i) {
        if (i != aktuelleSeite())
            tabstammdaten->setTabEnabled(
                i, blaettern && (i != seite::sender || einstellungen.funkbetrieb != 0));
    }
}

void Stamm::schliessenknopf(int index) {
    const bool abbrechen = (bearbeitungsmodus != Quiet && bearbeitungsmodus != Blaettern) ||
                           seite(index).fehlgespeichert;
    cmdschliessen->setText(
        textladen(QStringLiteral("stamm"), QStringLiteral("cmdschliessen"),
                  abbrechen ? QStringLiteral("abbrechen") : QStringLiteral("caption")));
    // Abbrechen gives the input up without checking it: its click takes no focus, so that no
    // field is left on the way.
    cmdschliessen->setFocusPolicy(abbrechen ? Qt::TabFocus : Qt::StrongFocus);
}

void Stamm::fehlgespeichert(int index, bool ja) {
    if (std::exchange(seite(index).fehlgespeichert, ja) != ja && index == aktuelleSeite())
        schliessenknopf(index);
}

void Stamm::überschrift() {
    const int index = aktuelleSeite();
    if (index < 0 || index >= seite::anzahl) return;
    setWindowTitle(allgemein(seite(index).satz.seite().textschluessel(31 + std::min(index, 4))));
}

void Stamm::zuDenFeldern(int index) {
    Seite& s = seite(index);
    QLineEdit* nummer = s.texte.value(QStringLiteral("nummer"));
    if (nummer->isEnabled()) {
        s.reiter->setCurrentIndex(0);
        nummer->setFocus();
    } else {
        cmdneu->setFocus();
    }
}

void Stamm::keyPressEvent(QKeyEvent* ereignis) {
    // Esc cancels a new or copied record, otherwise it closes like the Close button.
    if (ereignis->key() == Qt::Key_Escape) {
        if (!escaktiv) {
            escaktiv = true;
            // A new or copied record, or the input of a record whose save failed, is given up
            // whatever its fields hold: none of them is checked on the way.
            if (bearbeitungsmodus == Neu || bearbeitungsmodus == Kopie ||
                seite(aktuelleSeite()).fehlgespeichert) {
                cmdschliessen_Click();
                return;
            }
            // The field left is checked first, as when Close is clicked; a field that refuses
            // keeps the window as it is, as a click on Close loses its press then: one message.
            const int meldungen = meldung::gezeigt();
            cmdschliessen->setFocus();
            if (meldung::gezeigt() == meldungen) cmdschliessen_Click();
        }
        return;
    }
    QDialog::keyPressEvent(ereignis);
}

bool Stamm::eventFilter(QObject* objekt, QEvent* ereignis) {
    const int aktuell = aktuelleSeite();
    if (aktuell < 0 || aktuell >= m_seiten.size()) return QDialog::eventFilter(objekt, ereignis);
    const Datengitter* gitter = seite(aktuell).gitter;
    if (objekt == gitter ||
        (objekt->isWidgetType() && gitter->isAncestorOf(static_cast<QWidget*>(objekt)))) {
        if (ereignis->type() == QEvent::FocusIn || ereignis->type() == QEvent::FocusOut)
            pruefungaktiv = true;
        // Enter leads from the list into the fields; the transmitters' list keeps it.
        const auto* taste =
            ereignis->type() == QEvent::KeyPress ? static_cast<QKeyEvent*>(ereignis) : nullptr;
        if (taste && aktuell != seite::sender &&
            (taste->key() == Qt::Key_Return || taste->key() == Qt::Key_Enter)) {
            zuDenFeldern(aktuell);
            return true;
        }
        return QDialog::eventFilter(objekt, ereignis);
    }
    if ((ereignis->type() == QEvent::MouseButtonPress || ereignis->type() == QEvent::Wheel) &&
        objekt == seite(aktuell).filter && m_versuchsstand >= 0 &&
        meldung::gezeigt() != m_versuchsstand) {
        // The press or notch that took the focus from a field which refused: that was the answer,
        // the combo neither drops its list nor turns.
        return true;
    }
    if (ereignis->type() == QEvent::FocusIn) {
        for (int i = 0; i < seite::anzahl; ++i) {
            Seite& s = seite(i);
            if (s.istEingabefeld(objekt)) {
                // Any edit field that had the focus makes the record one to save, and Esc and
                // Close work again.
                s.geaendert = true;
                schliessensperre = false;
                escaktiv = false;
                pruefungaktiv = true;
                // The record's stored number, not what a refused save left in the field: typing
                // its own number back is the way out of a number that can never be stored.
                if (objekt == s.texte.value(QStringLiteral("nummer")))
                    s.altnummer = nummerwert(s.geladen.value(QStringLiteral("nummer")));
            }
        }
    } else if (ereignis->type() == QEvent::FocusOut) {
        // A validated field is checked as it is left for another control of the window, not
        // when a message box or another window takes the focus.
        const Qt::FocusReason grund = static_cast<QFocusEvent*>(ereignis)->reason();
        const bool verlassen =
            grund != Qt::ActiveWindowFocusReason && grund != Qt::PopupFocusReason;
        const QWidget* widget = qobject_cast<QWidget*>(objekt);
        const bool geprueft =
            widget && seite(aktuell).satz.seite().pruefreihenfolge.contains(widget->objectName());
        if (verlassen && geprueft && bearbeitungsmodus != Loeschen && bearbeitungsmodus != Quiet)
            feldPruefen(aktuell, widget->objectName());
        else if (!geprueft && seite(aktuell).istEingabefeld(objekt))
            pruefungaktiv = true;
    } else if (ereignis->type() == QEvent::KeyPress) {
        const int taste = static_cast<QKeyEvent*>(ereignis)->key();
        // The window takes Esc before the field does.
        if (taste == Qt::Key_Escape && !escaktiv) {
            keyPressEvent(static_cast<QKeyEvent*>(ereignis));
            return true;
        }
        if ((taste == Qt::Key_Return || taste == Qt::Key_Enter) &&
            !qobject_cast<QPlainTextEdit*>(objekt) && !zusatzfeld(objekt)) {
            enter(objekt);
            return true;
        }
    }
    return QDialog::eventFilter(objekt, ereignis);
}

void Stamm::enter(QObject* feld) {
    Seite& s = seite(aktuelleSeite());
    const Stammseite& beschreibung = s.satz.seite();
    // Aktiv leads to the description; the last field of the chain to OK, or back to the list.
    if (feld == s.aktiv) {
        s.texte.value(beschreibung.namensspalte)->setFocus();
        return;
    }
    const QList<const Stammfeld*> kette = beschreibung.enterkette();
    for (qsizetype i = 0; i + 1 < kette.size(); ++i) {
        if (feld == s.texte.value(kette.at(i)->spalte)) {
            s.texte.value(kette.at(i + 1)->spalte)->setFocus();
            return;
        }
    }
    // A page with further fields hands on to them.
    if (s.zusatz && !kette.isEmpty() && feld == s.texte.value(kette.last()->spalte)) {
        s.zusatz->erstesFeld()->setFocus();
        return;
    }
    if (cmdok->isEnabled())
        cmdok->setFocus();
    else
        s.gitter->setFocus();
}

Stamm& stamm() {
    // Made on first use and kept for the run, so that it opens again where it was left.
    static QPointer<Stamm> fenster;
    static const bool zuruecksetzbar = prozesszustand::anmelden([] { delete fenster; });
    Q_UNUSED(zuruecksetzbar);
    if (!fenster) fenster = new Stamm;
    return *fenster;
}

#include "moc_stamm.cpp"
