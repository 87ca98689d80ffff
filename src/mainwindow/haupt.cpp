#include "mainwindow/haupt.h"

#include "frame/datenbestand.h"

#include "acquisition/erfassung.h"
#include "acquisition/unterbrechung.h"
#include "acquisition/wiegeablauf.h"
#include "frame/ausgabehinweis.h"
#include "frame/eingebautezeilen.h"
#include "frame/einstellungen.h"
#include "frame/einstellungswerte.h"
#include "frame/hilfsfunktionen.h"
#include "frame/programmzustand.h"
#include "frame/protokoll.h"
#include "frame/sprachwerte.h"
#include "frame/stammsaetze.h"
#include "frame/start.h"
#include "frame/texte.h"
#include "frame/verknuepfung.h"
#include "frame/voreinstellungen.h"
#include "frame/vorlagekopie.h"
#include "lookup/nachschlagesteuerung.h"
#include "mainwindow/achsbereich.h"
#include "mainwindow/befehlsleiste.h"
#include "mainwindow/diagrammbild.h"
#include "mainwindow/editorbereich.h"
#include "mainwindow/feuchtebereich.h"
#include "mainwindow/funkanbindung.h"
#include "mainwindow/funkbereich.h"
#include "mainwindow/pickerbereich.h"
#include "mainwindow/voreinstellungsbereich.h"
#include "mainwindow/wiegebereich.h"
#include "masterdata/stamm.h"
#include "platform/anwendung.h"
#include "platform/ereignis.h"
#include "platform/fehler.h"
#include "platform/prozesszustand.h"
#include "platform/qttexte.h"
#include "platform/registrierung.h"
#include "platform/twips.h"
#include "platform/werte.h"
#include "platform/zeichenketten.h"
#include "presets/voreinstellungen.h"
#include "records/wiegungdatensatzanlegen.h"
#include "schema/datenbankaktualisieren.h"
#include "schema/schritte.h"
#include "widgets/datumsfeld.h"
#include "widgets/formulartexte.h"
#include "widgets/kuerzelklick.h"
#include "widgets/meldungen.h"
#include "widgets/nachschlagefeld.h"
#include "widgets/panel3d.h"
#include "widgets/sperreabwarten.h"
#include "widgets/sperrwarten.h"
#include "widgets/spracheneu.h"
#include "widgets/textfeld.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

namespace {
Haupt* instanz = nullptr;

// Makes a file of the program folder from its template there.
void kopieren(const QString& quelle, const QString& ziel, const QStringList& tabellen,
              QFile::Permissions rechte) {
    vorlageKopieren(anwendung::pfad(programm.programmpfad, quelle),
                    anwendung::pfad(programm.programmpfad, ziel), tabellen, rechte);
}

constexpr QFile::Permissions nurBesitzer = QFile::ReadOwner | QFile::WriteOwner;

// The weighing display's mode and manual buttons arm the input check as the input fields' focus
// does; Enter on its edit-mode button goes on to the list's start date.
Wiegebereich::Umgebung wiegeumgebung(Haupt& h) {
    return {[&h] { h.pruefflags().fokuspruefung = 1; },
            [&h] { h.liste().txtdatumvon()->setFocus(); }};
}
} // namespace

Haupt::Haupt(Datenbestand& daten)
    : daten(daten), m_ablauf(std::make_unique<Wiegeablauf>(*this)),
      m_wiegebereich(new Wiegebereich(*m_ablauf, wiegeumgebung(*this), this)),
      m_erfassung(new Erfassung(*this, *m_ablauf, this)) {
    setObjectName(QStringLiteral("haupt"));
    connect(m_wiegebereich->cmdt(), &QPushButton::clicked, m_erfassung, &Erfassung::cmdt_Click);
    // The weighing display's mode buttons switch the window's mode.
    connect(m_wiegebereich, &Wiegebereich::betriebsartGeklickt, this, [this](Betriebsart art) {
        const std::pair<Betriebsart, void (Haupt::*)()> klicks[] = {
            {Betriebsart::bearbeiten, &Haupt::optbearbeiten_Click},
            {Betriebsart::dynamisch, &Haupt::optwiegen_Click},
            {Betriebsart::statisch, &Haupt::optwiegens_Click},
            {Betriebsart::manuell, &Haupt::optmanuell_Click}};
        for (const auto& [modus, klick] : klicks)
            if (modus == art) ereignisAusfuehren([&] { (this->*klick)(); });
    });
    setWindowTitle(anwendung::titel);
    // The row of commands: the deletion is the window's own, the master-data window is at hand.
    m_befehlsleiste = new Befehlsleiste(
        daten, *m_ablauf,
        {[this](std::function<void()> danach) {
             return m_editor->editorVerlassen(std::move(danach));
         },
         [this] { return wiegescheinauswahl(); }, [this] { return betriebsart(); },
         [this] { beenden(); },
         [this](const QString& datei, const char* texte, const QString& was,
                std::function<bool()> schreiben, std::function<void(bool)> danach) {
             m_editor->sperreAbwarten(datei, texte, was, std::move(schreiben), std::move(danach));
         }},
        this);
    m_befehlsleiste->befehleSetzen(
        {.loeschen = [this] { cmdlöschen_Click(); }, .stammdaten = [] { stamm().zeigen(); }});
    // A printout that went to a file in place of a printer says so in the info line.
    setAusgabezeile([bereich = QPointer<Wiegebereich>(m_wiegebereich)](const QString& hinweis) {
        if (bereich) bereich->ausgabehinweisZeigen(hinweis);
    });
    m_liste = new Listenbereich(
        daten,
        {anzeigesperre,
         m_sicherunglaeuft,
         {fokuspruefung, eingabefehler},
         [this](std::function<void()> danach) { m_editor->wegHalten(std::move(danach)); },
         [this] { zumEditor(); },
         [this] { return m_ablauf->wiegungoffen == 1 ? qint64(m_ablauf->wiegunglnummer) : 0; }},
        this);
    fensterAnordnen(m_liste);
    // Alt+W, Alt+L, Alt+S and Alt+E leave the field that has the focus as a click on their
    // button does: a refused entry keeps them from acting.
    kuerzelWieKlick(this);
    m_funkumgebung = std::make_unique<Hauptfunkumgebung>(*this, *m_voreinstellungen);
    m_funk = std::make_unique<Funkbereich>(*m_erfassung, *m_funkumgebung);
}

Haupt::~Haupt() {
    if (instanz == this) instanz = nullptr;
    // A window still open over this one (the settings, at an end by a signal) may hold its parts,
    // the scale link among them, which as older children would go first: the windows go first.
    // One window's end may take another with it: each is deleted only while it is still there.
    QList<QPointer<QWidget>> fenster;
    for (QWidget* kind : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (kind->isWindow()) fenster.append(kind);
    for (const QPointer<QWidget>& f : std::as_const(fenster))
        delete f.data();
}

void Haupt::zumEditor() {
    switch (m_tabwiegungen->currentIndex()) {
    case 0:
    case 1:
        m_tabwiegungen->setCurrentIndex(0);
        m_picker->cboartikel()->setFocus(Qt::OtherFocusReason);
        break;
    case 2:
        m_feuchte->kalibrierung()->setFocus(Qt::OtherFocusReason);
        break;
    default:
        break;
    }
}

void Haupt::closeEvent(QCloseEvent* ereignis) {
    if (m_erfassung->programmende != 1 && !m_editor->editorVerlassen([this] { close(); })) {
        ereignis->ignore();
        return;
    }
    // The field being left takes its leave steps (a question among them) before the end begins,
    // as the exit button's focus gives them. The boxes and windows that stand then go with the
    // main window, before its end line; once it has unloaded, whatever a timer still opens takes
    // its cancelling answer, and the program ends. Not so for a close that turns the quit on the
    // last window off (the settings window's reset): the program ends with the window that stays.
    const bool programmendeMitFenster = QGuiApplication::quitOnLastWindowClosed();
    m_befehlsleiste->cmdende()->setFocus();
    if (programmendeMitFenster) meldung::offeneSchliessen();
    Form_Unload();
    QMainWindow::closeEvent(ereignis);
    if (programmendeMitFenster) meldung::programmEndet();
}

void Haupt::laden() {
    if (m_geladen) return;
    m_geladen = true;

    // An error that ends the load goes to the code that caused the load, which reports it with
    // its number and ends the program: a half-loaded window would run without mode or devices.
    fensterPlatzieren();
    startdatumLesen();
    dateienAnlegen();
    hauptdatenbankPruefen();
    m_liste->gitterlayoutLaden();
    QString vorlage;
    if (!dateivorhanden(programm.programmpfad, QStringLiteral("kelon.mdb"))) {
        kontrollevorlage();
        kopieren(QStringLiteral("kelon.neu"), QStringLiteral("kelon.mdb"),
                 {QStringLiteral("Einstellungen"), QStringLiteral("Wiegungen")},
                 nurBesitzer | QFile::ReadGroup | QFile::ReadOther);
        vorlage = anwendung::pfad(programm.programmpfad, QStringLiteral("kelon.neu"));
    }
    datenbankaktualisieren(vorlage, [this](const std::function<void()>& versuch) {
        return aktualisierungAbwarten(versuch);
    });
    einstellungszeileLesen();
    // A linked database whose file is gone: this start runs on kelon.mdb at once, so that no
    // view opens the missing file; the settings row is set back once the texts are there.
    const bool verknuepfungFehlt =
        verknuepfung.datenbank == 1 &&
        !dateivorhanden(verknuepfung.datenbankpfadre, verknuepfung.datenbankdateire);
    if (verknuepfungFehlt) verknuepfung.datenbank = 0;
    ansichtenZeigen();
    m_tabwiegungen->setCurrentIndex(0);
    spracheLesen();
    spracheAnwenden();
    if (verknuepfungFehlt) verknuepfungAufheben();
    try {
        if (verknuepfung.datenbank != 0) verknuepfteTabellenPruefen();
        anzeigesperre = 1;
        m_liste->filteralle();
        anzeigesperre = 0;
        datenLesen();
    } catch (const Fehler& fehler) {
        anzeigesperre = 0;
        if (verknuepfung.datenbank == 0) throw;
        ohneVerknuepfungWeiter(fehler);
    }
    einstellungenladen(*this);
    voreinstellungenladen();
    m_voreinstellungen->voreinstellungfarbe();
    unterbrechung::beimStart();
    fensterelementeVorbereiten();
    // The devices may take the scale search's time to start, and the window shows meanwhile: a
    // start in edit mode has the edit mode's commands at hand at once, the settings first of all
    // for a scale that is not found. The mode's switch follows once the devices are ready.
    if (Erfassung::startmodus(anwendung::befehlszeile()) == Betriebsart::bearbeiten) {
        m_wiegebereich->optbearbeiten()->setChecked(true);
        bearbeitungszustandSetzen(true);
    }
    // The start is logged once the devices are ready, which may take the scale search's time.
    connect(m_erfassung, &Erfassung::gestartet, this, &Haupt::startzeileSchreiben,
            Qt::SingleShotConnection);
    m_erfassung->geraeteStarten();
}

void Haupt::fensterPlatzieren() {
    const int bildschirmbreite = QGuiApplication::primaryScreen()->geometry().width();
    if (bildschirmbreite < 1024) {
        setGeometry(0, 0, twips::pixel(15360), twips::pixel(11040));
    } else if (bildschirmbreite == 1024) {
        setWindowState(Qt::WindowMaximized);
    } else {
        const auto wert = [](const char* schluessel, int vorgabe) {
            return int(CDbl(GetSetting(anwendung::titel, QStringLiteral("Settings"),
                                       QString::fromLatin1(schluessel), vorgabe)) /
                       twips::jePixel);
        };
        const int links = wert("hauptLeft", 360);
        const int oben = wert("hauptTop", 360);
        const int hoehe = wert("hauptheight", 11040);
        const int breite = wert("hauptwidth", 15360);
        setGeometry(links, oben, breite, hoehe);
    }
}

// A stored start date that is no date leaves the field as it is, with a line in the event log;
// filteralle corrects it later.
void Haupt::startdatumLesen() {
    schritt([this] {
        m_liste->txtdatumvon()->setDatumszahl(CLng(GetSetting(
            anwendung::titel, QStringLiteral("Settings"), QStringLiteral("Datumvon"), 20060101)));
    });
}

void Haupt::dateienAnlegen() {
    programm.programmpfad = anwendung::programmordner();
    programm.datenpfad = programm.programmpfad;
    programm.datenbankname = QStringLiteral("kelon.mdb");
    if (!dateivorhanden(programm.programmpfad, QStringLiteral("kelon1.dat")))
        kopieren(QStringLiteral("kelon1.exe"), QStringLiteral("kelon1.dat"),
                 {QStringLiteral("Protokoll")}, nurBesitzer);
}

void Haupt::einstellungszeileLesen() {
    daten.datTemp->setDatabaseName(hauptdatenbank());
    daten.datTemp->setRecordSource(QStringLiteral("Select * from Einstellungen"));
    daten.datTemp->refresh();
    Datensatzgruppe& zeile = daten.datTemp->recordset();
    if (zeile.field(QStringLiteral("drucker1")).toString() != QStringLiteral("-"))
        programm.druckerll = zeile.field(QStringLiteral("drucker1")).toString();
    const short feuchtemessg = CInt(zeile.field(QStringLiteral("Feuchtemessg")));
    m_befehlsleiste->kalibrierungFreigeben(feuchtemessg != 0);
    verknuepfung.datenbank = CInt(zeile.field(QStringLiteral("Datenbank")));
    m_tabwiegungen->setTabEnabled(2, feuchtemessg > 0);
    if (verknuepfung.datenbank == 1) {
        const QString pfad = zeile.field(QStringLiteral("DatenbankPfadRe")).toString();
        const qsizetype trenner =
            pfad.lastIndexOf(u'\\') >= 0 ? pfad.lastIndexOf(u'\\') : pfad.lastIndexOf(u'/');
        if (trenner >= 0) {
            verknuepfung.datenbankpfadre = pfad.left(trenner);
            verknuepfung.datenbankdateire = pfad.mid(trenner + 1);
        }
    }
}

void Haupt::ansichtenZeigen() {
    daten.datenbankenZuweisen();
    m_liste->filterdatenbankZuweisen();
    m_picker->pickeransichtenZeigen();
}

// The linked database's file is missing: the presets, which name its rows, are cleared and the
// settings row says standalone from now on, in one write; then the operator is told which file is
// missing. Under another program's lock the write waits beside the window, and the box follows
// once it is stored; given up, the next start finds the link again.
void Haupt::verknuepfungAufheben() {
    const QString fehlt = verknuepftedatenbank();
    const auto melden = [this, fehlt] {
        m_voreinstellungen->voreinstellungfarbe();
        const QString form = QStringLiteral("haupt");
        const QString schluessel = QStringLiteral("DatenbankRe");
        meldung::MsgBox(textladen(form, schluessel, QStringLiteral("fehlt")) + u' ' + fehlt + u' ' +
                            textladen(form, schluessel, QStringLiteral("fehlt1")) +
                            QStringLiteral("\n\n") +
                            textladen(form, schluessel, QStringLiteral("fehlt2")),
                        meldung::Critical, sprache.titelbedienungsfehler);
    };
    try {
        voreinstellung::verknuepfungAufheben();
    } catch (const Fehler& fehler) {
        if (!fehler.gesperrt()) throw;
        m_editor->sperreAbwarten(
            hauptdatenbank(), "verknuepfungWartet", fehlt,
            [] {
                voreinstellung::verknuepfungAufheben();
                return true;
            },
            [melden](bool aufgehoben) {
                if (aufgehoben) melden();
            });
        return;
    }
    melden();
}

// The upgrade of the main database met another program's lock: nothing of the start can go on
// before it, so its wait stands modal over the start, with the notice that the other writes wait
// on, until the upgrade went through or the operator gave it up. The event log names the file;
// the window's info line is not on view yet.
bool Haupt::aktualisierungAbwarten(const std::function<void()>& versuch) {
    QWidget* start = QApplication::activeWindow();
    Sperrwarten notiz(start ? start : this);
    bool durch = false;
    sperreAbwarten(
        notiz, hauptdatenbank(), QStringLiteral("haupt"), "aktualisierungWartet",
        QString::number(aktualisierung::aktuelleVersion), [](const QString&) {},
        [&versuch] {
            versuch();
            return true;
        },
        [&durch](bool geschrieben) { durch = geschrieben; });
    meldung::modalZeigen(&notiz);
    // The program ends meanwhile (a signal): the wait is given up.
    if (notiz.wartet()) notiz.reject();
    return durch;
}

void Haupt::spracheLesen() {
    // Any failure here leaves the language as far as it was read, logged; the start goes on.
    sprache.sprachnummer = 1;
    schritt([] {
        if (const std::optional<Sprachdatei> gespeichert = gespeicherteSprache()) {
            if (gespeichert->nummer != 0)
                sprache.sprachnummer = gespeichert->nummer;
            else
                keineSpracheMelden(*gespeichert);
        } else {
            Spracheneu fenster;
            meldung::modalZeigen(&fenster);
        }
    });
}

void Haupt::spracheAnwenden() {
    sprachespeichern();
    if (sprache.sprachnummer < 1 || sprache.sprachnummer > 9) sprache.sprachnummer = 1;
    qtTexteLaden(sprachkuerzel(sprache.sprachnummer));
    formulartexteladen(this);
    m_achsen->achsgitterUebersetzen();
    sprachvariablen();
}

void Haupt::ersteDatensaetzeLesen() {
    const bool verknuepft = verknuepfung.datenbank != 0;
    daten.datTemp->setDatabaseName(wiegungsdatenbank());
    // The first row from number 0 up (the built-in "alle" rows have -1); the linked database
    // orders articles and customers by their short code.
    const auto lesen = [this](Stammsatz& satz, const QString& abfrage, bool kuerzel,
                              const auto& name) {
        daten.datTemp->setRecordSource(abfrage);
        daten.datTemp->refresh();
        Datensatzgruppe& zeile = daten.datTemp->recordset();
        zeile.moveFirst();
        satz.lnummer = CLng(zeile.field(QStringLiteral("lnummer")));
        satz.nummer = kuerzel ? kuerzelnummer(zeile.field(QStringLiteral("Kürzel")))
                              : CInt(zeile.field(QStringLiteral("nummer")));
        satz.bezeichnung = name(zeile).leftJustified(30, u' ', true);
    };
    const auto feld = [](const char* spalte) {
        return [spalte](Datensatzgruppe& zeile) {
            return CStr(zeile.field(QString::fromUtf8(spalte)));
        };
    };
    if (verknuepft) {
        lesen(stammsaetze.ersterartikel,
              QStringLiteral("Select * from Artikel where kürzel >= '0' order by kürzel"), true,
              [](Datensatzgruppe& zeile) {
                  return Trim(CStr(zeile.field(QStringLiteral("bezeichnung"))));
              });
        lesen(stammsaetze.ersteadresse,
              QStringLiteral("Select * from Kunden where kürzel >= '0' order by kürzel"), true,
              [](Datensatzgruppe& zeile) {
                  return Trim((CStr(zeile.field(QStringLiteral("Namenszeile"))) + QString(30, u' '))
                                  .left(30));
              });
    } else {
        lesen(stammsaetze.ersterartikel,
              QStringLiteral("Select * from Artikel where nummer >= 0 order by nummer"), false,
              feld("bezeichnung"));
        lesen(stammsaetze.ersteadresse,
              QStringLiteral("Select * from adressen where nummer >= 0 order by nummer"), false,
              feld("Name"));
    }
    lesen(stammsaetze.ersterschlag,
          QStringLiteral("Select * from Schläge where nummer >= 0 order by nummer"), false,
          feld("bezeichnung"));
    lesen(stammsaetze.erstezuordnung,
          QStringLiteral("Select * from Zuordnungen where nummer >= 0 order by nummer"), false,
          feld("bezeichnung"));
    lesen(stammsaetze.erstesfahrzeug,
          QStringLiteral("Select * from Fahrzeuge where nummer >= 0 order by nummer"), false,
          feld("bezeichnung"));
    m_picker->pickerlistenLesen();
}

// The first records, the pickers' lists, the built-in rows and, linked, the default rows: all
// from the database that holds the weighings.
void Haupt::datenLesen() {
    daten.kalibrierungAbfragen();
    ersteDatensaetzeLesen();
    voreinstellung::funkLoeschen();
    daten.pickerAbfragen();
    const auto schluessel = [this](const QString& abfrage) {
        daten.datTemp->setRecordSource(abfrage);
        daten.datTemp->refresh();
        Datensatzgruppe& zeile = daten.datTemp->recordset();
        zeile.moveFirst();
        return CLng(zeile.field(QStringLiteral("lnummer")));
    };
    eingebautezeilen.kalibrierungaktiv =
        schluessel(QStringLiteral("Select * from Kalibrierung where aktiv = -1"));
    eingebautezeilen.messwerttmleer =
        schluessel(QStringLiteral("Select * from MesswerteTM where Datum = '0' and Messwert = 0"));
    if (verknuepfung.datenbank == 1) standarddatensaetzeladen();
}

// A linked database that cannot give its weighings, first, built-in or default rows would stop
// every start, and with it the way to the settings. The program says why, a missing table by the
// file's and the table's name, logs it and runs on its own database until the next start.
void Haupt::ohneVerknuepfungWeiter(const Fehler& fehler) {
    const QString schluessel = QStringLiteral("Standarddatensaetze");
    const QString datei = QDir::toNativeSeparators(verknuepftedatenbank());
    protokollschreiben(QStringLiteral("Verknüpfte Datenbank %1 nicht gelesen: Fehler %2 (%3)")
                           .arg(datei)
                           .arg(fehler.nummer())
                           .arg(fehler.beschreibung()));
    const QString tabelle = verknuepfteTabelleFehlt(datei, fehler);
    meldung::MsgBox((!tabelle.isEmpty()
                         ? tabelle
                         : fehlertextladen(QStringLiteral("haupt"), schluessel, QStringLiteral("1"),
                                           short(fehler.nummer()), fehler.beschreibung())) +
                        QStringLiteral("\n\n") +
                        textladen(QStringLiteral("haupt"), schluessel, QStringLiteral("2")),
                    meldung::Exclamation, sprache.titelbedienungsfehler);
    verknuepfung.datenbank = 0;
    ansichtenZeigen();
    anzeigesperre = 1;
    m_liste->filteralle();
    anzeigesperre = 0;
    datenLesen();
}

// The transmitter panel hidden, the sort order, the unused choice list, the weighings list,
// the diagram's cursor lines across the whole picture, and the entry and exit buttons on the
// sides that richtunglinks gives them.
void Haupt::fensterelementeVorbereiten() {
    m_voreinstellungen->senderpanelVerbergen();
    m_liste->sortierungSetzen(QStringLiteral("Datum,Zeit"));
    const QString form = QStringLiteral("haupt");
    m_cbowiegungen->clear();
    for (const char* eintrag : {"1", "2", "3"})
        m_cbowiegungen->addItem(
            textladen(form, QStringLiteral("Form"), QString::fromLatin1(eintrag)));
    m_cbowiegungen->setCurrentIndex(2);
    m_liste->anzeigewiegungen();
    m_achsen->picDiagramm()->cursorlinienStrecken();
    m_wiegebereich->manuellknoepfeBeschriften();
}

void Haupt::startzeileSchreiben() {
    const QString datenbankdatei = wiegungsdatenbank();
    protokollschreiben(
        QStringLiteral("*** Start %1  - %2 ***").arg(anwendung::titel, datenbankdatei));
}

void Haupt::titelZeigen(const QString& titel) {
    setWindowTitle(titel);
}

void Haupt::lichtschrankenZeigen(bool sichtbar) {
    m_wiegebereich->lichtschrankenZeigen(sichtbar);
}

void Haupt::ampellampenZeigen(bool sichtbar) {
    m_wiegebereich->ampellampenZeigen(sichtbar);
}

namespace {
// The main window is made on first use and lives for the run; it ends with the process state.
Haupt* neuesHaupt() {
    static const bool zuruecksetzbar = prozesszustand::anmelden(hauptFreigeben);
    Q_UNUSED(zuruecksetzbar);
    return new Haupt(datenbestand());
}
} // namespace

Haupt& hauptAnlegen() {
    if (!instanz) instanz = neuesHaupt();
    return *instanz;
}

Haupt& haupt() {
    hauptAnlegen().laden();
    return *instanz;
}

Haupt& hauptOhneLaden() {
    if (!instanz) {
        instanz = neuesHaupt();
        instanz->m_geladen = true;
    }
    return *instanz;
}

void hauptFreigeben() {
    delete instanz;
}

#include "moc_haupt.cpp"
