// The weighing editor: the list's current weighing shown in the editor's fields, checked and saved
// before the list leaves it, and the direction and remark handed to every selected weighing.
#include "mainwindow/editorbereich.h"

#include "frame/datenbestand.h"
#include "frame/lesefehler.h"
#include "frame/protokoll.h"
#include "frame/sprachwerte.h"
#include "frame/texte.h"
#include "lookup/nachschlagesteuerung.h"
#include "mainwindow/bilder.h"
#include "mainwindow/feuchtebereich.h"
#include "mainwindow/pickerbereich.h"
#include "platform/datenbank.h"
#include "platform/ereignis.h"
#include "platform/fehler.h"
#include "platform/werte.h"
#include "platform/zeilenspeicher.h"
#include "records/eingabeabgleich.h"
#include "records/mehrfachspeichern.h"
#include "widgets/fokusrueckkehr.h"
#include "widgets/meldungen.h"
#include "widgets/mindestbreite.h"
#include "widgets/nachschlagefeld.h"
#include "widgets/sperreabwarten.h"
#include "widgets/sperrwarten.h"
#include "widgets/textfeld.h"

#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScopedValueRollback>
#include <cmath>

namespace {

// The weighing's master key at a place: article, address, field, assignment, vehicles 1 to 3.
QVariant stammschluessel(const Wiegungsanzeige& w, int platz) {
    const QVariant schluessel[] = {w.artikel,      w.adresse,      w.schlag,      w.zuordnung,
                                   w.fahrzeuge[0], w.fahrzeuge[1], w.fahrzeuge[2]};
    return schluessel[platz];
}

const QString rechts = QStringLiteral("rechts");

Textfeld* anzeigefeld(const char* name) {
    auto* feld = new Textfeld;
    feld->setObjectName(QString::fromLatin1(name));
    feld->setReadOnly(true);
    return feld;
}

// yyyymmdd as dd.mm.yyyy and hhmmss as hh:mm:ss; an empty column shows nothing.
QString datumstext(const QString& datum) {
    return datum.size() < 8 ? QString()
                            : datum.mid(6, 2) + u'.' + datum.mid(4, 2) + u'.' + datum.left(4);
}
QString zeittext(const QString& zeit) {
    const QString z = zeit.rightJustified(6, u'0');
    return zeit.isEmpty() ? QString() : z.left(2) + u':' + z.mid(2, 2) + u':' + z.mid(4, 2);
}

} // namespace

// Presses of the right button on the direction button and the remark, and the remark's focus,
// which arms the input checks.
class Editorbereich::Ereignisse : public QObject {
public:
    explicit Ereignisse(Editorbereich& e) : QObject(&e), m_e(e) {}

    bool eventFilter(QObject* objekt, QEvent* ereignis) override {
        if (objekt == m_e.m_txtanmerkung &&
            (ereignis->type() == QEvent::FocusIn || ereignis->type() == QEvent::FocusOut))
            m_e.m_umgebung.flags.fokuspruefung = 1;
        if (ereignis->type() != QEvent::MouseButtonPress ||
            static_cast<QMouseEvent*>(ereignis)->button() != Qt::RightButton)
            return false;
        ereignisAusfuehren([&] {
            if (objekt == m_e.m_cmdrichtung)
                m_e.mehrfachFragen("richtung1", "richtung2", QStringLiteral("Richtung"),
                                   [this] { return QVariant(richtungswert(m_e.m_richtung)); });
            else
                m_e.mehrfachFragen("anmerkung1", "anmerkung2", QStringLiteral("Anmerkung"),
                                   [this] { return QVariant(m_e.m_txtanmerkung->text()); });
        });
        return true;
    }

private:
    Editorbereich& m_e;
};

Editorbereich::Editorbereich(Datenbestand& daten, Pickerbereich& picker, Feuchtebereich& feuchte,
                             Umgebung umgebung, QWidget* parent)
    : QWidget(parent), daten(daten), m_picker(picker), m_feuchte(feuchte),
      m_umgebung(std::move(umgebung)) {
    felderEinrichten();
    connect(daten.datwiegungen, &Datenansicht::reposition, this,
            [this] { ereignisAusfuehren([this] { datwiegungen_Reposition(); }); });
    connect(daten.datwiegungen, &Datenansicht::validate, this, [this](int, bool* abbrechen) {
        int aktion = 1;
        datwiegungen_Validate(aktion);
        if (aktion == 0) *abbrechen = true;
    });
}

Editorbereich::~Editorbereich() {
    delete m_ereignisse;
}

void Editorbereich::felderEinrichten() {
    auto* raster = new QGridLayout(this);
    raster->setContentsMargins(6, 6, 6, 0);
    m_txtnummer = anzeigefeld("txtnummer");
    m_txtdatum = anzeigefeld("txtdatum");
    m_txtzeit = anzeigefeld("txtzeit");
    m_txtgewicht1 = anzeigefeld("txtgewicht1");
    m_txtgewicht1->setAlignment(Qt::AlignRight);
    const std::pair<Textfeld*, const char*> laengste[] = {{m_txtnummer, "8888888"},
                                                          {m_txtdatum, "88.88.8888"},
                                                          {m_txtzeit, "88:88:88"},
                                                          {m_txtgewicht1, "8.888.888"}};
    for (const auto& [feld, muster] : laengste)
        breiteFuerText(feld, QString::fromLatin1(muster));
    m_cmdrichtung = new QPushButton;
    m_cmdrichtung->setObjectName(QStringLiteral("cmdrichtung"));
    m_cmdrichtung->setIconSize(QSize(52, 17));
    m_cmdrichtung->setIcon(richtungspfeil(m_pfeilNachLinks));
    // One line of the weighing's own data, then the remark across the width.
    const std::pair<const char*, QWidget*> felder[] = {{"Nr.", m_txtnummer},
                                                       {"Datum", m_txtdatum},
                                                       {"Zeit", m_txtzeit},
                                                       {"Gewicht", m_txtgewicht1}};
    int spalte = 0;
    for (const auto& [beschriftung, feld] : felder) {
        auto* titel = new QLabel(QString::fromUtf8(beschriftung));
        titel->setObjectName(QStringLiteral("lbl") + feld->objectName().mid(3));
        raster->addWidget(titel, 0, spalte++);
        raster->addWidget(feld, 0, spalte);
        raster->setColumnStretch(spalte++, 1);
    }
    raster->addWidget(m_cmdrichtung, 0, spalte);
    auto* fraanmerkung = new QLabel(QStringLiteral("Anmerkung"));
    fraanmerkung->setObjectName(QStringLiteral("fraanmerkung"));
    m_txtanmerkung = new Textfeld;
    m_txtanmerkung->setObjectName(QStringLiteral("txtanmerkung"));
    // The right button hands the remark to the marked weighings; no edit menu comes with it.
    m_txtanmerkung->setContextMenuPolicy(Qt::NoContextMenu);
    raster->addWidget(fraanmerkung, 1, 0, 1, 2);
    raster->addWidget(m_txtanmerkung, 1, 2, 1, spalte - 1);

    connect(m_cmdrichtung, &QPushButton::clicked, this,
            [this] { ereignisAusfuehren([this] { cmdrichtung_Click(); }); });
    m_ereignisse = new Ereignisse(*this);
    m_cmdrichtung->installEventFilter(m_ereignisse);
    m_txtanmerkung->installEventFilter(m_ereignisse);
}

const Wiegungsanzeige* Editorbereich::geladeneWiegung() const {
    return m_geladeneWiegung ? &m_wiegung : nullptr;
}

void Editorbereich::datwiegungen_Reposition() {
    // A backup or restore has pointed the views elsewhere: nothing is loaded from them.
    if (m_umgebung.sicherunglaeuft) return;
    try {
        wiegungBetreten();
    } catch (const Fehler& fehler) {
        // The look for a deletion reads the row too.
        if (!beschaedigung(fehler.art())) throw;
        unlesbarZeigen(fehler);
    }
}

void Editorbereich::unlesbarZeigen(const Fehler& fehler) {
    lesefehlerMelden(daten.datwiegungen->databaseName(), fehler);
    editorLeeren();
    m_umgebung.info(u' ' + textladen(QStringLiteral("haupt"), QStringLiteral("wiegungUnlesbar"),
                                     QStringLiteral("info")));
}

void Editorbereich::wiegungBetreten() {
    Datensatzgruppe& liste = daten.datwiegungen->recordset();
    // A row another program deleted since the list was read leaves it: the list goes on. Its
    // commit may come to light only while the row is loaded.
    const auto geloescht = [&] {
        if (!liste.aufGeloeschterZeile()) return false;
        geloeschteZeileVerlassen();
        return true;
    };
    if (geloescht()) return;
    // A list emptied by a filter, a date range or a deletion shows no weighing; an editor that
    // never showed one only stops taking typing.
    if (liste.bof() && liste.eof()) {
        m_geladeneWiegung ? editorLeeren() : editorFreigeben(false);
        return;
    }
    if (liste.eof()) liste.movePrevious();
    ladenwiegungen();
    if (geloescht()) return;
    if (daten.gewichteanzeigesperre != 1) m_umgebung.achsenZeigen();
}

void Editorbereich::ladenwiegungen() {
    try {
        m_geladeneWiegung.reset();
        const Datensatzgruppe& zeile = daten.datwiegungen->recordset();
        if (!zeile.hatAktuelleZeile()) return;
        m_wiegung = wiegungLesen(zeile);
        const Wiegungsanzeige& w = m_wiegung;
        pickeransichtenFuer(w, m_picker.ansichten());

        m_richtung = w.eingaben.richtung;
        richtungZeigen();
        m_txtnummer->setText(w.nummer);
        m_txtdatum->setText(datumstext(w.datum));
        m_txtzeit->setText(zeittext(w.zeit));
        m_txtgewicht1->setText(w.gesamtgewicht);
        m_txtanmerkung->setText(w.eingaben.anmerkung);

        m_picker.laden(w);
        m_feuchte.feuchtefelderLaden(w);
        m_geladeneWiegung = CLng(zeile.field(QStringLiteral("lnummer")));
        editorFreigeben(true);
        wiegungsspeicherVerbinden();
        m_umgebung.gezeigt(w.nummer);
    } catch (const Fehler& fehler) {
        // No row, or one deleted elsewhere, which the list leaves.
        if (fehler.art() == Fehlerart::keineZeile || fehler.art() == Fehlerart::geloescht) return;
        if (beschaedigung(fehler.art())) {
            unlesbarZeigen(fehler);
            return;
        }
        meldung::MsgBox(fehlertextladen(QStringLiteral("haupt"), QStringLiteral("allgemein"),
                                        QStringLiteral("16"), short(fehler.nummer()),
                                        fehler.beschreibung()),
                        meldung::Critical, sprache.titelbedienungsfehler);
    }
}

void Editorbereich::wiegungsspeicherVerbinden() {
    const QString datei = daten.datwiegungen->databaseName();
    if (datei == m_wiegungsdatei) return;
    disconnect(m_wiegungsaenderungen);
    m_wiegungsdatei = datei;
    m_wiegungsaenderungen =
        connect(&Zeilenspeicher::fuer(datei), &Zeilenspeicher::geaendert, this,
                [this](const QString& tabelle, const QList<qint64>& schluessel) {
                    ereignisAusfuehren([&] {
                        wiegungGeschrieben(tabelle, schluessel);
                        m_umgebung.geschrieben(tabelle);
                    });
                });
}

void Editorbereich::wiegungGeschrieben(const QString& tabelle, const QList<qint64>& schluessel) {
    if (!m_geladeneWiegung || m_neuladenFragen || m_umgebung.sicherunglaeuft) return;
    if (!tabelle.isEmpty() && (tabelle != QStringLiteral("wiegungen") ||
                               !schluessel.contains(qint64(*m_geladeneWiegung))))
        return;
    // A refusal under way keeps its entry as typed: the write is taken in, and asked about where
    // it meets the entry, once the operator is back in the field.
    if (fokusrueckkehr::ziel()) {
        if (!std::exchange(m_nachDerAblehnung, true))
            fokusrueckkehr::danach(this, [this] {
                m_nachDerAblehnung = false;
                wiegungGeschrieben({}, {});
            });
        return;
    }
    wiegungNachfuehren(false);
}

// The stored weighing and the editor as the question found them, and what the operator had typed
// that a reload would take from the editor.
struct Editorbereich::Neuladefrage {
    qint32 wiegung;
    QString nummer;
    Wiegungsanzeige editor;
    Wiegungsanzeige gespeichert;
    Schreibabgleich abgleich;
    std::optional<Getippt> getippt;
    std::array<int, 3> fahrzeugeVorher;
    Feuchtebereich::Stand feuchte;
};

void Editorbereich::wiegungNachfuehren(bool warten) {
    // The list stands on the weighing shown while it is loaded: a deleted row there is it.
    if (daten.datwiegungen->recordset().aufGeloeschterZeile()) {
        geloeschteWiegungVerlassen();
        return;
    }
    if (!editorZeigtAktuelleZeile()) return;
    // The stored weighing is shown with the operator's values over it. He is asked only when the
    // write gave a value he changed another value than his: the window's own writes (its save,
    // a mass assignment, a method change) store his values or none of them.
    auto frage = std::make_shared<Neuladefrage>();
    frage->wiegung = *m_geladeneWiegung;
    frage->nummer = m_wiegung.nummer;
    frage->editor = editorstand();
    frage->gespeichert = wiegungLesen(daten.datwiegungen->recordset());
    frage->abgleich = schreibabgleich(m_wiegung, frage->editor, frage->gespeichert);
    // A lookup field typed into and not yet left counts as typed: its text stays, and a write of
    // its own column is a contradiction as well.
    frage->getippt = getipptesNachschlagefeld();
    const bool getipptUeberschrieben =
        frage->getippt && stammschluessel(m_wiegung, frage->getippt->platz) !=
                              stammschluessel(frage->gespeichert, frage->getippt->platz);
    frage->fahrzeugeVorher = {m_picker.fahrzeugvorher(1), m_picker.fahrzeugvorher(2),
                              m_picker.fahrzeugvorher(3)};
    frage->feuchte = m_feuchte.stand();
    if (!frage->abgleich.widerspruch && !getipptUeberschrieben) {
        neuladen(*frage, true);
        return;
    }
    const QString text = textladen(QStringLiteral("haupt"), QStringLiteral("wiegungGeschrieben"),
                                   QStringLiteral("frage"));
    const int art = meldung::YesNo | meldung::Question | meldung::DefaultButton2;
    if (warten) {
        // The save's own check, from the operator's way out: the way waits for his answer.
        bool behalten = true;
        {
            const QScopedValueRollback fragen(m_neuladenFragen, true);
            behalten = meldung::MsgBox(text, art, sprache.titelsicherheitsabfrage) != meldung::Yes;
        }
        neuladefrageBeantwortet(*frage, behalten, true);
        return;
    }
    // Asked after the notice has returned: the list and the other views take in what is written
    // meanwhile, and the answer is held against the weighing as it was asked about.
    m_neuladenFragen = true;
    meldung::fragen(text, art, sprache.titelsicherheitsabfrage, this, [this, frage](int antwort) {
        m_neuladenFragen = false;
        neuladefrageBeantwortet(*frage, antwort != meldung::Yes, false);
    });
}

void Editorbereich::neuladefrageBeantwortet(const Neuladefrage& frage, bool behalten, bool warten) {
    Zeilenspeicher::fuer(daten.datwiegungen->databaseName()).fremdePruefen();
    const bool derselbe =
        editorZeigtAktuelleZeile() && *m_geladeneWiegung == frage.wiegung &&
        unterschiede(frage.gespeichert, wiegungLesen(daten.datwiegungen->recordset())).isEmpty();
    if (derselbe) {
        neuladen(frage, behalten);
        return;
    }
    // Written again, deleted or left since: the answer takes nothing, and the editor is held
    // against the weighing as it is now.
    const QString zeile = textladen(QStringLiteral("haupt"), QStringLiteral("wiegungGeschrieben"),
                                    QStringLiteral("verworfen"))
                              .arg(frage.nummer);
    m_umgebung.info(u' ' + zeile);
    protokollschreiben(zeile);
    if (m_geladeneWiegung && *m_geladeneWiegung == frage.wiegung) wiegungNachfuehren(warten);
}

void Editorbereich::neuladen(const Neuladefrage& frage, bool behalten) {
    ladenwiegungen();
    if (!behalten) return;
    eingabenZurueck(frage.editor, frage.abgleich.getippt);
    if (frage.getippt)
        m_picker.steuerung(frage.getippt->feld)
            ->eingabeZurueck(frage.getippt->text, frage.getippt->abgelehnt);
    if (frage.abgleich.getippt.contains(Eingabe::Feuchte)) m_feuchte.standSetzen(frage.feuchte);
    for (int i = 0; i < 3; ++i)
        if (frage.abgleich.getippt.contains(Eingabe(int(Eingabe::Fahrzeug1) + i)))
            m_picker.fahrzeugvorherSetzen(i + 1, frage.fahrzeugeVorher[i]);
}

std::optional<Editorbereich::Getippt> Editorbereich::getipptesNachschlagefeld() const {
    const std::array<Nachschlagefeld*, 7> felder = m_picker.felder();
    for (int i = 0; i < 7; ++i) {
        Nachschlagefeld* feld = felder[i];
        if (nachschlagefeldGetippt(feld))
            return Getippt{feld, feld->text(), i, m_picker.steuerung(feld)->abgelehnt()};
    }
    return std::nullopt;
}

bool Editorbereich::nachschlagefeldGetippt(const Nachschlagefeld* feld) const {
    const Nachschlagesteuerung* steuerung = m_picker.steuerung(feld);
    return steuerung->unaufgeloest() && (feld->drinnen() || steuerung->abgelehnt());
}

void Editorbereich::geloeschteZeileVerlassen() {
    // A deleted row is neither checked nor saved when the list leaves it.
    if (!daten.datwiegungen->recordset().nachbarBetreten()) editorLeeren();
}

void Editorbereich::geloeschteWiegungVerlassen() {
    const QString nummer = m_wiegung.nummer;
    m_geladeneWiegung.reset();
    geloeschteZeileVerlassen();
    m_umgebung.info(u' ' + textladen(QStringLiteral("haupt"), QStringLiteral("wiegungGeloescht"),
                                     QStringLiteral("info"))
                               .arg(nummer));
}

void Editorbereich::editorLeeren() {
    m_geladeneWiegung.reset();
    editorFreigeben(false);
    for (Textfeld* feld : {m_txtnummer, m_txtdatum, m_txtzeit, m_txtgewicht1, m_txtanmerkung})
        feld->clear();
    m_picker.leeren();
    m_feuchte.leeren();
    m_umgebung.gezeigt(QString());
    if (daten.gewichteanzeigesperre != 1) m_umgebung.achsenZeigen();
}

void Editorbereich::editorFreigeben(bool frei) {
    m_txtanmerkung->setReadOnly(!frei);
    m_feuchte.freigeben(frei);
    m_cmdrichtung->setEnabled(frei);
    m_picker.freigeben(frei);
}

Wiegungsanzeige Editorbereich::editorstand() const {
    // Each picker counts with the row it shows, whose key its tag holds: its view stands
    // elsewhere once the field is entered (its list is read anew) or typed into. Text typed and
    // not yet resolved (by leaving or by the gate's check) is no row yet; it is kept apart
    // (getipptesNachschlagefeld).
    Wiegungsanzeige w = m_wiegung;
    QVariant* schluessel[] = {&w.artikel,      &w.adresse,      &w.schlag,      &w.zuordnung,
                              &w.fahrzeuge[0], &w.fahrzeuge[1], &w.fahrzeuge[2]};
    const std::array<Nachschlagefeld*, 7> felder = m_picker.felder();
    for (int i = 0; i < 7; ++i) {
        const Nachschlagefeld* feld = felder[i];
        if (nachschlagefeldGetippt(feld)) continue;
        *schluessel[i] =
            feld->tag().isEmpty() ? QVariant() : QVariant(qint64(std::nearbyint(Val(feld->tag()))));
    }
    w.eingaben = editoreingaben();
    return w;
}

void Editorbereich::eingabenZurueck(const Wiegungsanzeige& editor, const QList<Eingabe>& eingaben) {
    const Wiegungseingaben& e = editor.eingaben;
    for (const Eingabe eingabe : eingaben) {
        switch (eingabe) {
        case Eingabe::Richtung:
            m_richtung = e.richtung;
            richtungZeigen();
            break;
        case Eingabe::Anmerkung:
            m_txtanmerkung->setText(e.anmerkung);
            break;
        case Eingabe::Feuchte:
            m_feuchte.eingabenZurueck(e);
            break;
        default:
            break; // the pickers pane's
        }
    }
    m_picker.eingabenZurueck(editor, eingaben);
}

bool Editorbereich::editorZeigtAktuelleZeile() const {
    const Datensatzgruppe& zeile = daten.datwiegungen->recordset();
    return m_geladeneWiegung && zeile.hatAktuelleZeile() && !zeile.aufGeloeschterZeile() &&
           CLng(zeile.field(QStringLiteral("lnummer"))) == *m_geladeneWiegung;
}

void Editorbereich::datwiegungen_Validate(int& aktion) {
    if (m_umgebung.sicherunglaeuft || daten.wiegungensperre == 1 || !editorZeigtAktuelleZeile())
        return;
    // Nothing moves and nothing else is written while the editor's save waits for the file.
    if (speichernWartet()) {
        aktion = 0;
        return;
    }
    // A field has just been refused, its message told and the focus on its way back: the
    // attempt that left it (a click on a row, say) does not move, nor tell the user again.
    if (fokusrueckkehr::ziel()) {
        aktion = 0;
        return;
    }
    kontrollierenwiegungen();
    if (m_umgebung.flags.eingabefehler == 1) {
        aktion = 0;
        return;
    }
    try {
        if (!speichernwiegungen()) aktion = 0;
    } catch (const Fehler& fehler) {
        if (!fehler.gesperrt()) throw;
        aktion = 0;
        speichernWarten();
    }
}

bool Editorbereich::speichernWartet() const {
    return m_speicherwarten && m_speicherwarten->wartet();
}

// The operator's values stay in the editor while the save waits; once through, the way out it
// held goes on; given up, nothing moved.
void Editorbereich::speichernWarten() {
    m_nachDemSpeichern = {};
    m_wegGesucht = true;
    sperreAbwarten(
        daten.datwiegungen->databaseName(), "speichernWartet", m_wiegung.nummer,
        [this, nummer = m_wiegung.nummer, lnummer = m_geladeneWiegung] {
            if (!speichernwiegungen()) return false;
            // The lock's holder may have deleted the weighing: then nothing was stored.
            if (lnummer &&
                istNull(db::wert(daten.datwiegungen->databaseName(),
                                 QStringLiteral("Select 1 from Wiegungen where Lnummer = ?"),
                                 {*lnummer}))) {
                const QString zeile =
                    textladen(QStringLiteral("haupt"), QStringLiteral("speichernWartet"),
                              QStringLiteral("geloescht"))
                        .arg(nummer);
                m_umgebung.info(u' ' + zeile);
                protokollschreiben(zeile);
                return false;
            }
            return true;
        },
        [this](bool gespeichert) {
            m_wegGesucht = false;
            const std::function<void()> weiter = std::exchange(m_nachDemSpeichern, {});
            if (gespeichert && weiter) weiter();
        });
}

// The info line, the event log and the notice over the window say that the write waits.
void Editorbereich::sperreAbwarten(const QString& datei, const char* texte, const QString& was,
                                   std::function<bool()> schreiben,
                                   std::function<void(bool)> danach) {
    if (!m_speicherwarten) m_speicherwarten = new Sperrwarten(window());
    ::sperreAbwarten(
        *m_speicherwarten, datei, QStringLiteral("haupt"), texte, was,
        [this](const QString& zeile) { m_umgebung.info(u' ' + zeile); }, std::move(schreiben),
        std::move(danach));
}

void Editorbereich::wegHalten(std::function<void()> danach) {
    if (!std::exchange(m_wegGesucht, false)) return;
    m_nachDemSpeichern = std::move(danach);
}

void Editorbereich::kontrollierenwiegungen() {
    // A window not shown (a maintenance run hides it) has no operator at its fields.
    if (!window()->isVisible()) return;
    m_picker.pruefen();
    if (m_umgebung.flags.eingabefehler == 1) return;
    m_feuchte.pruefen();
}

bool Editorbereich::editorVerlassen(std::function<void()> danach) {
    int aktion = 1;
    datwiegungen_Validate(aktion);
    if (aktion != 0) return true;
    wegHalten(std::move(danach));
    return false;
}

Wiegungseingaben Editorbereich::editoreingaben() const {
    Wiegungseingaben e = m_wiegung.eingaben;
    e.richtung = m_richtung;
    m_picker.eingaben(e);
    e.anmerkung = m_txtanmerkung->text();
    e.feuchteSchreiben = m_feuchte.geaendert();
    if (m_feuchte.geaendert()) m_feuchte.feuchteeingaben(e);
    return e;
}

bool Editorbereich::speichernwiegungen() {
    if (!editorZeigtAktuelleZeile()) return true;
    // Another program's commit since the last look is found before the save, so that a column it
    // wrote is not overwritten without the question its notice would have asked.
    Zeilenspeicher::fuer(daten.datwiegungen->databaseName()).fremdePruefen();
    if (!unterschiede(m_wiegung, wiegungLesen(daten.datwiegungen->recordset())).isEmpty()) {
        // The question a notice opened stands: nothing is stored before its answer.
        if (m_neuladenFragen) return false;
        wiegungNachfuehren(true);
        if (!editorZeigtAktuelleZeile()) return true;
    }
    return ::speichernwiegungen(editoreingaben(), m_picker.ansichten(), &m_wiegung);
}

void Editorbereich::richtungZeigen() {
    // An icon set lays the button out and paints it anew: only a turned arrow is set, not the same
    // one for each weighing shown.
    const bool nachLinks = m_richtung != rechts;
    if (nachLinks == m_pfeilNachLinks) return;
    m_pfeilNachLinks = nachLinks;
    m_cmdrichtung->setIcon(richtungspfeil(nachLinks));
}

void Editorbereich::cmdrichtung_Click() {
    if (m_richtung != QStringLiteral("links") && m_richtung != rechts) return;
    m_richtung = m_richtung == rechts ? QStringLiteral("links") : rechts;
    richtungZeigen();
}

// Writes the value into the current and every other selected weighing after the question that
// names their count; nothing when only the current one is concerned.
void Editorbereich::mehrfachFragen(const char* text1, const char* text2, const QString& spalte,
                                   const std::function<QVariant()>& wert) {
    const QList<qint32> schluessel = m_umgebung.auswahl();
    if (schluessel.size() < 2) return;
    const QString form = QStringLiteral("haupt");
    const QString control = QStringLiteral("mehrfachspeichern");
    const QString frage = textladen(form, control, QString::fromLatin1(text1)) + u' ' +
                          QString::number(schluessel.size()) + u' ' +
                          textladen(form, control, QString::fromLatin1(text2));
    if (meldung::MsgBox(frage, meldung::YesNo | meldung::Question | meldung::DefaultButton2,
                        sprache.titelsicherheitsabfrage) != meldung::Yes)
        return;
    const QVariant neu = wert();
    try {
        mehrfachspeichern(schluessel, spalte, neu);
    } catch (const Fehler& fehler) {
        if (!fehler.gesperrt()) throw;
        massenschreibenWarten(daten.datTemp->databaseName(), int(schluessel.size()),
                              [schluessel, spalte, neu] {
                                  mehrfachspeichern(schluessel, spalte, neu);
                                  return true;
                              });
    }
}

// None of the marked weighings is written while another program holds the file: all of them
// are written at once when it is free, or none when the operator gives the wait up.
void Editorbereich::massenschreibenWarten(const QString& datei, int anzahl,
                                          std::function<bool()> schreiben) {
    sperreAbwarten(datei, "massenschreibenWartet", QString::number(anzahl), std::move(schreiben),
                   [](bool) {});
}
