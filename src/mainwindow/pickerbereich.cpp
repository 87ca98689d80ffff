// The pickers pane: the pickers of article, address, field, assignment and the three vehicles
// with their tare fields, the tare-use and OK boxes, the pickers' text-display procedures, the
// leave steps and the mass assignment of the right button.
#include "mainwindow/pickerbereich.h"
#include "frame/datenbestand.h"
#include "frame/sprachwerte.h"
#include "frame/verknuepfung.h"
#include "lookup/massenzuweisung.h"
#include "lookup/nachschlagen.h"
#include "lookup/nachschlagesteuerung.h"
#include "mainwindow/zahlfeldpruefung.h"
#include "platform/ereignis.h"
#include "platform/fehler.h"
#include "platform/werte.h"
#include "records/eingabeabgleich.h"
#include "records/wiegungladen.h"
#include "records/wiegungspeichern.h"
#include "widgets/datengitter.h"
#include "widgets/datumsfeld.h"
#include "widgets/nachschlagefeld.h"
#include "widgets/textfeld.h"
#include "widgets/zahlenfeld.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>

namespace {

// Handed to the controllers so that their handlers run through ereignisAusfuehren, the same
// wrapper the pane puts around its own signal handlers.
const Nachschlagesteuerung::Ausfuehrer fensterereignis = [](const std::function<void()>& h) {
    ereignisAusfuehren(h);
};

// The messages of the three tare fields.
const QString taratexte = QStringLiteral("txtfahrzeuggewicht");

// A Null key becomes 0, because the text-display procedures take a plain int. A weighing without a
// field thus ends in textanzeigeschlag(0), and laden empties the picker if that finds no row.
int schluessel(const QVariant& wert) {
    return istNull(wert) ? 0 : CLng(wert);
}

} // namespace

// Focus, Enter and the right button of the tare-use box, and the focus of the OK box: both arm
// the input check.
class Pickerbereich::Kastenereignisse : public QObject {
public:
    // The pane is the parent, but the destructor deletes this object itself, ahead of the other
    // children.
    explicit Kastenereignisse(Pickerbereich& h) : QObject(&h), m_h(h) {}

    // Returning true swallows the event, so the box does not see it. False lets the box go on with
    // its usual handling, which the focus events need for painting and the left button for
    // toggling.
    bool eventFilter(QObject* objekt, QEvent* ereignis) override {
        switch (ereignis->type()) {
        case QEvent::FocusIn:
        case QEvent::FocusOut:
            m_h.fokuspruefung = 1;
            break;
        case QEvent::KeyPress: {
            const int taste = static_cast<QKeyEvent*>(ereignis)->key();
            // Qt::Key_Return is the main key and Qt::Key_Enter the one on the number pad, so both
            // are tested. With the entertaste setting off, or on the OK box, the key falls through
            // to the box.
            if (objekt == m_h.m_chkleergewicht && sprache.entertaste == 1 &&
                (taste == Qt::Key_Return || taste == Qt::Key_Enter)) {
                m_h.m_umgebung.listeBetreten();
                return true;
            }
            break;
        }
        case QEvent::MouseButtonPress:
            if (objekt == m_h.m_chkleergewicht &&
                static_cast<QMouseEvent*>(ereignis)->button() == Qt::RightButton) {
                ereignisAusfuehren([this] {
                    // The state is taken at the press and captured by value, so the assignment
                    // writes what the box showed then. The empty second member stands where the
                    // pickers pass their resolving step: a box has no master row to resolve.
                    const int zustand = m_h.m_chkleergewicht->isChecked() ? 1 : 0;
                    m_h.massenzuweisung({QStringLiteral("leergewicht"), {}, [zustand] {
                                             return leergewichtzuweisung(zustand);
                                         }});
                });
                return true;
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    Pickerbereich& m_h;
};

// The flag references bind through m_umgebung and not through the parameter, which has been moved
// from by then. This relies on m_umgebung being declared before them in the class, as members are
// initialised in declaration order.
Pickerbereich::Pickerbereich(Datenbestand& bestand, Pickerumgebung umgebung)
    : daten(bestand), m_umgebung(std::move(umgebung)),
      fokuspruefung(m_umgebung.flags.fokuspruefung), eingabefehler(m_umgebung.flags.eingabefehler) {
    setObjectName(QStringLiteral("paneditor"));
    auto* raster = new QGridLayout(this);
    raster->setContentsMargins(6, 6, 6, 6);
    // The rows hold the addresses of the member pointers, so the loop below can fill the members.
    // Their order is the grid order, and the vehicles must stay at indexes 4 to 6, because the
    // tare slot is worked out from the row number.
    const struct {
        Nachschlagefeld** feld;
        Datenansicht** ansicht;
        const char* name;
        const char* ansichtname;
        const char* beschriftung;
        Stammart art;
    } picker[] = {
        {&m_cboartikel, &m_datartikel, "cboartikel", "datartikel", "Artikel", Stammart::Artikel},
        {&m_cboadresse, &m_datadresse, "cboadresse", "datadresse", "Adresse", Stammart::Adresse},
        {&m_cboschlag, &m_datschlag, "cboschlag", "datschlag", "Schlag", Stammart::Schlag},
        {&m_cbozuordnung, &m_datzuordnung, "cbozuordnung", "datzuordnung", "Zuordnung",
         Stammart::Zuordnung},
        {&m_cbofahrzeug1, &m_datfahrzeug1, "cbofahrzeug1", "datfahrzeug1", "Fahrzeug 1",
         Stammart::Fahrzeug},
        {&m_cbofahrzeug2, &m_datfahrzeug2, "cbofahrzeug2", "datfahrzeug2", "Fahrzeug 2",
         Stammart::Fahrzeug},
        {&m_cbofahrzeug3, &m_datfahrzeug3, "cbofahrzeug3", "datfahrzeug3", "Fahrzeug 3",
         Stammart::Fahrzeug},
    };
    // This array and the next are indexed by slot - 1, so vehicle 1 uses entry 0.
    Zahlenfeld** tarafelder[] = {&m_txtfahrzeuggewicht1, &m_txtfahrzeuggewicht2,
                                 &m_txtfahrzeuggewicht3};
    int* vorher[] = {&fahrzeugvorher1, &fahrzeugvorher2, &fahrzeugvorher3};
    int zeile = 0;
    // The pickers are created without a parent and get the pane as theirs when the layout takes
    // them. The views go into no layout and are therefore given the pane directly.
    for (const auto& p : picker) {
        *p.feld = new Nachschlagefeld;
        (*p.feld)->setObjectName(QString::fromLatin1(p.name));
        *p.ansicht = new Datenansicht(this);
        (*p.ansicht)->setObjectName(QString::fromLatin1(p.ansichtname));
        (*p.ansicht)->setDatabaseName(wiegungsdatenbank());
        auto* steuerung = new Nachschlagesteuerung(
            *p.feld, *p.ansicht, {fokuspruefung, eingabefehler}, fensterereignis, this);
        // The leading :: is needed because the local table hides the function picker. False stands
        // for storage that is not linked; pickeransichtenZeigen later sets the member again for
        // the mode in force.
        steuerung->setGlied(::picker(p.art, false));
        // A stored weighing is not refused for a master row the operator did not choose.
        steuerung->setGespeichertesBleibt(true);
        // steuerung(feld) searches this list, so a controller missing here could not be found by
        // the text displays, the leave steps or the destructor.
        m_nachschlagen.push_back(steuerung);
        auto* beschriftung = new QLabel(QString::fromUtf8(p.beschriftung));
        // mid(3) drops the prefix "cbo": "cboartikel" gives the label name "lblartikel".
        beschriftung->setObjectName(QStringLiteral("lbl") + QString::fromLatin1(p.name).mid(3));
        raster->addWidget(beschriftung, zeile, 0);
        raster->addWidget(*p.feld, zeile, 1);
        // Vehicle 1 stands in row 4 and gets slot 1, vehicle 3 in row 6 gets slot 3. Slot 0 marks
        // a picker without a tare field, for which tara stays null.
        const int slot = p.art == Stammart::Fahrzeug ? zeile - 3 : 0;
        Zahlenfeld* tara = nullptr;
        if (slot > 0) {
            // A weight in whole kilograms: typing takes digits and separators only.
            tara = new Zahlenfeld(QStringLiteral("###,##0"), 0, 999999999);
            *tarafelder[slot - 1] = tara;
            tara->setObjectName(QStringLiteral("txtfahrzeuggewicht%1").arg(slot));
            raster->addWidget(tara, zeile, 2);
            // The controller gets the address of the remembered vehicle number and a setter for
            // the tare, so it can work with both without knowing the pane.
            steuerung->setFahrzeug(vorher[slot - 1],
                                   [tara](const QString& text) { tara->setText(text); });
            // textChanged also comes from text set by the program, not just from typing, so a tare
            // set by the controller or by laden renews the total. Berechnen uses the three tares
            // and the total field, which is created after the loop, so nothing inside the loop may
            // put text into a tare.
            connect(tara, &QLineEdit::textChanged, this,
                    [this] { ereignisAusfuehren([this] { Berechnen(); }); });
            connect(tara, &Zahlenfeld::fokusErhalten, this, [this] { fokuspruefung = 1; });
            connect(tara, &Zahlenfeld::fokusVerloren, this,
                    [this, tara] { ereignisAusfuehren([this, tara] { taraVerlassen(tara); }); });
        }
        // The locals are captured by value, since the signal comes long after the loop has ended.
        // The inner handler captures them again for the same reason of lifetime.
        connect(steuerung, &Nachschlagesteuerung::rechtsklick, this, [this, steuerung, slot, tara] {
            ereignisAusfuehren([this, steuerung, slot, tara] {
                // The tare goes into the other weighings at once: it passes the field's check.
                if (tara && !tara->gueltig()) {
                    zahlfeldUngueltig(tara, taratexte, {fokuspruefung, eingabefehler});
                    return;
                }
                // The order names the member's question, the step that resolves the picker's row
                // and the function that builds the assignment. The last one reads the view and the
                // tare when it is called, not when the button is pressed, so it works with the row
                // the view stands on at that moment.
                massenzuweisung(
                    {steuerung->glied().frage,
                     [steuerung] { return steuerung->aufloesenZumSchreiben(); },
                     [steuerung, slot, tara] {
                         const Datensatzgruppe& quelle = steuerung->ansicht()->recordset();
                         if (slot == 0) return stammzuweisung(steuerung->glied(), quelle);
                         return fahrzeugzuweisung(
                             quelle, slot, QVariant::fromValue(Currency::ausDouble(*tara->wert())));
                     }});
            });
        });
        ++zeile;
    }
    m_txtleergewichtsumme = new Textfeld;
    m_txtleergewichtsumme->setObjectName(QStringLiteral("txtleergewichtsumme"));
    m_txtleergewichtsumme->setReadOnly(true);
    m_txtleergewichtsumme->setAlignment(Qt::AlignRight);
    // The loop leaves zeile at 7. The total takes row 7 under the tares, the boxes take rows 8 and
    // 9, and row 10 gets the spare height so that the fields stay together at the top.
    raster->addWidget(m_txtleergewichtsumme, zeile++, 2);
    m_chkleergewicht =
        new QCheckBox(QStringLiteral("Leergewichte der Fahrzeuge als Taragewicht verwenden"));
    m_chkleergewicht->setObjectName(QStringLiteral("chkleergewicht"));
    raster->addWidget(m_chkleergewicht, zeile++, 0, 1, 3);
    m_chkok = new QCheckBox(QStringLiteral("Wiegung Ok"));
    m_chkok->setObjectName(QStringLiteral("chkok"));
    raster->addWidget(m_chkok, zeile++, 0, 1, 3);
    raster->setColumnStretch(1, 1);
    raster->setRowStretch(zeile, 1);

    // Enter moves article → address → field → assignment → the dry matter on the moisture tab,
    // and through the vehicles to the box.
    const std::pair<Nachschlagefeld*, const char*> weiter[] = {
        {m_cboartikel, "cboadresse"},      {m_cboadresse, "cboschlag"},
        {m_cboschlag, "cbozuordnung"},     {m_cbozuordnung, "txtTM0"},
        {m_cbofahrzeug1, "cbofahrzeug2"},  {m_cbofahrzeug2, "cbofahrzeug3"},
        {m_cbofahrzeug3, "chkleergewicht"}};
    // The targets are given by object name, not by pointer, because txtTM0 lies outside this pane.
    // Renaming a widget therefore means changing its name here too.
    for (const auto& [feld, ziel] : weiter)
        steuerung(feld)->setWeiter(QString::fromLatin1(ziel));

    m_kastenereignisse = new Kastenereignisse(*this);
    m_chkleergewicht->installEventFilter(m_kastenereignisse);
    m_chkok->installEventFilter(m_kastenereignisse);
    // toggled also fires when setChecked changes the state, but not when the state stays the same.
    connect(m_chkleergewicht, &QCheckBox::toggled, this, [this] { chkleergewicht_Click(); });
    // The box starts unchecked and has sent no signal yet, so this call brings the tares into
    // their hidden state.
    chkleergewicht_Click();
}

Pickerbereich::~Pickerbereich() {
    // Deleting the filter object also takes it off both boxes and out of the pane's children, so
    // Qt does not delete it a second time.
    delete m_kastenereignisse;
    // A picker that loses the focus while the window's widgets are destroyed must not run its
    // leave step on a pane half gone.
    for (Nachschlagesteuerung* steuerung : m_nachschlagen)
        QObject::disconnect(steuerung->feld(), nullptr, steuerung, nullptr);
}

// Compares pointers and gives null for a field that is not one of the pane's pickers. The calls in
// this class pass its own members and use the result without a test.
Nachschlagesteuerung* Pickerbereich::steuerung(const Nachschlagefeld* feld) const {
    for (Nachschlagesteuerung* s : m_nachschlagen)
        if (s->feld() == feld) return s;
    return nullptr;
}

namespace {
// The rows of the other storage mode go before a member with other columns takes the view.
void ansichtLeeren(Datenansicht* ansicht) {
    ansicht->setRecordSource({});
    ansicht->refresh();
}
} // namespace

// Afterwards the views are empty: rows come back with pickerlistenLesen or with the display of a
// key. A change of storage mode therefore has to be followed by one of these.
void Pickerbereich::pickeransichtenZeigen() {
    const bool verknuepft = verknuepfung.datenbank != 0;
    for (Nachschlagefeld* feld : {m_cboartikel, m_cboadresse, m_cboschlag, m_cbozuordnung,
                                  m_cbofahrzeug1, m_cbofahrzeug2, m_cbofahrzeug3}) {
        Nachschlagesteuerung* s = steuerung(feld);
        ansichtLeeren(s->ansicht());
        s->ansicht()->setDatabaseName(wiegungsdatenbank());
        // The kind of master data is taken from the member being replaced, so just the storage
        // mode changes.
        s->setGlied(picker(s->glied().art, verknuepft));
    }
    m_umgebung.filteransichtenZeigen();
}

// The first query is built from the controller's current member, so after a change of storage mode
// pickeransichtenZeigen has to come first.
void Pickerbereich::pickerlistenLesen() {
    for (Nachschlagefeld* feld : {m_cboartikel, m_cboadresse, m_cboschlag, m_cbozuordnung,
                                  m_cbofahrzeug1, m_cbofahrzeug2, m_cbofahrzeug3}) {
        Nachschlagesteuerung* s = steuerung(feld);
        s->ansicht()->setRecordSource(anfangsabfrage(s->glied()));
        s->ansicht()->refresh();
    }
}

// Gathers what the shared routine needs: the weighing in hand, the marked ones and the way to
// write. The database name is read once and captured, so the lookup and the locked write use the
// same file even if the setting changed in between.
void Pickerbereich::massenzuweisung(const Massenauftrag& auftrag) {
    const QString datei = wiegungsdatenbank();
    massenzuweisungAusfuehren(
        daten.datwiegungen->recordset(), m_umgebung.markiert(), datei, auftrag,
        [this, datei](const QList<int>& schluessel, const Zuweisung& zuweisung) {
            m_umgebung.gesperrtSchreiben(datei, int(schluessel.size()),
                                         [datei, schluessel, zuweisung] {
                                             zuweisen(datei, schluessel, zuweisung);
                                             return true;
                                         });
        });
}

// Hiding means painting the text in the field's background colour. The tares keep their text,
// still count towards the total and are still read by eingaben, so the box changes what is seen
// and not what is stored.
void Pickerbereich::chkleergewicht_Click() {
    const bool sichtbar = m_chkleergewicht->isChecked();
    // The list type is spelled out because the entries are of two pointer types, from which the
    // compiler could not deduce a common one.
    for (Textfeld* feld :
         std::initializer_list<Textfeld*>{m_txtfahrzeuggewicht1, m_txtfahrzeuggewicht2,
                                          m_txtfahrzeuggewicht3, m_txtleergewichtsumme}) {
        QPalette farben = feld->palette();
        // The visible colour comes from the pane's palette. The field's own text colour may
        // already have been replaced by the background colour in an earlier hiding and could not
        // bring the text back.
        farben.setColor(QPalette::Text,
                        sichtbar ? palette().color(QPalette::Text) : farben.color(QPalette::Base));
        feld->setPalette(farben);
    }
}

short Pickerbereich::textanzeigeadresse(const int& lnummer) {
    return steuerung(m_cboadresse)->textAnzeigen(lnummer);
}
// Works exactly as textanzeigeadresse does; laden and eingabenZurueck choose this form when the
// storage is linked. The article has the same pair, the other pickers a single procedure for both
// modes.
short Pickerbereich::TextAnzeigeAdresseRE(const int& lnummer) {
    return steuerung(m_cboadresse)->textAnzeigen(lnummer);
}
short Pickerbereich::textanzeigeartikel(const int& lnummer) {
    return steuerung(m_cboartikel)->textAnzeigen(lnummer);
}
short Pickerbereich::TextAnzeigeArtikelRE(const int& lnummer) {
    return steuerung(m_cboartikel)->textAnzeigen(lnummer);
}
short Pickerbereich::textanzeigeschlag(const int& lnummer) {
    return steuerung(m_cboschlag)->textAnzeigen(lnummer);
}
short Pickerbereich::textanzeigezuordnung(const int& lnummer) {
    return steuerung(m_cbozuordnung)->textAnzeigen(lnummer);
}
short Pickerbereich::textanzeigefahrzeug1(const int& lnummer) {
    return steuerung(m_cbofahrzeug1)->textAnzeigen(lnummer);
}
short Pickerbereich::textanzeigefahrzeug2(const int& lnummer) {
    return steuerung(m_cbofahrzeug2)->textAnzeigen(lnummer);
}
short Pickerbereich::textanzeigefahrzeug3(const int& lnummer) {
    return steuerung(m_cbofahrzeug3)->textAnzeigen(lnummer);
}

// The leave steps can be called without the focus moving, which is how pruefen uses them. Their
// outcome is in eingabefehler, not in a return value.
void Pickerbereich::cboartikel_LostFocus() {
    steuerung(m_cboartikel)->verlassen();
}
void Pickerbereich::cboadresse_LostFocus() {
    steuerung(m_cboadresse)->verlassen();
}
void Pickerbereich::cboschlag_LostFocus() {
    steuerung(m_cboschlag)->verlassen();
}
void Pickerbereich::cbozuordnung_LostFocus() {
    steuerung(m_cbozuordnung)->verlassen();
}
void Pickerbereich::cbofahrzeug1_LostFocus() {
    steuerung(m_cbofahrzeug1)->verlassen();
}
void Pickerbereich::cbofahrzeug2_LostFocus() {
    steuerung(m_cbofahrzeug2)->verlassen();
}
void Pickerbereich::cbofahrzeug3_LostFocus() {
    steuerung(m_cbofahrzeug3)->verlassen();
}

// The third argument tells the check whether the field still shows the text that was loaded, as
// opposed to an input of the operator.
void Pickerbereich::taraVerlassen(Zahlenfeld* tara) {
    zahlfeldVerlassen(tara, taratexte, taraWieGeladen(tara), {fokuspruefung, eingabefehler});
}

// Compares texts, not weights: with "12000" loaded, a field showing "12,000" counts as changed.
// Without a loaded weighing, or for a field that is not one of the three tares, the answer is
// false.
bool Pickerbereich::taraWieGeladen(const Zahlenfeld* tara) const {
    const Wiegungsanzeige* wiegung = m_umgebung.geladeneWiegung();
    if (!wiegung) return false;
    const Wiegungseingaben& e = wiegung->eingaben;
    const std::pair<const Zahlenfeld*, QString> geladen[] = {
        {m_txtfahrzeuggewicht1, e.fahrzeuggewichte[0]},
        {m_txtfahrzeuggewicht2, e.fahrzeuggewichte[1]},
        {m_txtfahrzeuggewicht3, e.fahrzeuggewichte[2]}};
    for (const auto& [f, text] : geladen)
        if (f == tara) return tara->text() == text;
    return false;
}

void Pickerbereich::taraPruefen() {
    for (Zahlenfeld* tara : {m_txtfahrzeuggewicht1, m_txtfahrzeuggewicht2, m_txtfahrzeuggewicht3}) {
        taraVerlassen(tara);
        // Stopping here leaves the flag as this field set it, so pruefen sees the refusal and the
        // next tare's check cannot replace it.
        if (eingabefehler == 1) return;
    }
}

std::array<Nachschlagefeld*, 7> Pickerbereich::felder() const {
    return {m_cboartikel,   m_cboadresse,   m_cboschlag,   m_cbozuordnung,
            m_cbofahrzeug1, m_cbofahrzeug2, m_cbofahrzeug3};
}

std::array<Nachschlagesteuerung*, 7> Pickerbereich::steuerungen() const {
    return {steuerung(m_cboartikel),   steuerung(m_cboadresse),   steuerung(m_cboschlag),
            steuerung(m_cbozuordnung), steuerung(m_cbofahrzeug1), steuerung(m_cbofahrzeug2),
            steuerung(m_cbofahrzeug3)};
}

std::array<Textfeld*, 3> Pickerbereich::taren() const {
    return {m_txtfahrzeuggewicht1, m_txtfahrzeuggewicht2, m_txtfahrzeuggewicht3};
}

// The members are filled by position. Two views swapped here would still compile, since they have
// the same type, and the save would copy the wrong master row.
Pickeransichten Pickerbereich::ansichten() const {
    return {m_datartikel,
            m_datadresse,
            m_datschlag,
            m_datzuordnung,
            {m_datfahrzeug1, m_datfahrzeug2, m_datfahrzeug3}};
}

// The slot must be 1 to 3, as it becomes the index slot - 1 without a range check. The same holds
// for fahrzeugvorherSetzen.
int Pickerbereich::fahrzeugvorher(int slot) const {
    const int vorher[] = {fahrzeugvorher1, fahrzeugvorher2, fahrzeugvorher3};
    return vorher[slot - 1];
}

void Pickerbereich::fahrzeugvorherSetzen(int slot, int lnummer) {
    int* vorher[] = {&fahrzeugvorher1, &fahrzeugvorher2, &fahrzeugvorher3};
    *vorher[slot - 1] = lnummer;
}

// The order matters: the pickers come first, then the remembered vehicles are read from them, then
// the stored tares go in and the total is formed last.
void Pickerbereich::laden(const Wiegungsanzeige& w) {
    // A picker whose row is gone shows nothing, never the weighing shown before. One whose row
    // is found shows it without passing through empty: a row the weighing before showed as well
    // stays as it is on the screen, not painted again.
    const auto zeigen = [this](Nachschlagefeld* feld, short gefunden) {
        if (!gefunden) steuerung(feld)->leeren();
    };
    try {
        // The storage mode decides between the two forms for article and address; the other
        // pickers have one form.
        const bool verknuepft = verknuepfung.datenbank != 0;
        zeigen(m_cboartikel, verknuepft ? TextAnzeigeArtikelRE(schluessel(w.artikel))
                                        : textanzeigeartikel(schluessel(w.artikel)));
        zeigen(m_cboadresse, verknuepft ? TextAnzeigeAdresseRE(schluessel(w.adresse))
                                        : textanzeigeadresse(schluessel(w.adresse)));
        zeigen(m_cboschlag, textanzeigeschlag(schluessel(w.schlag)));
        zeigen(m_cbozuordnung, textanzeigezuordnung(schluessel(w.zuordnung)));
        zeigen(m_cbofahrzeug1, textanzeigefahrzeug1(schluessel(w.fahrzeuge[0])));
        zeigen(m_cbofahrzeug2, textanzeigefahrzeug2(schluessel(w.fahrzeuge[1])));
        zeigen(m_cbofahrzeug3, textanzeigefahrzeug3(schluessel(w.fahrzeuge[2])));
    } catch (const Fehler&) {
        // A list that could not be read leaves no picker with the weighing shown before.
        for (Nachschlagefeld* feld : felder())
            steuerung(feld)->leeren();
        // The caller still learns of the failure, and the steps below are skipped.
        throw;
    }
    // Read from the pickers' tags and not from the stored keys, so the remembered vehicles follow
    // what the pickers hold after the display and clearing steps above.
    fahrzeugvorher1 = int(Val(m_cbofahrzeug1->tag()));
    fahrzeugvorher2 = int(Val(m_cbofahrzeug2->tag()));
    fahrzeugvorher3 = int(Val(m_cbofahrzeug3->tag()));

    m_chkleergewicht->setChecked(w.eingaben.leergewichtverwenden);
    // Needed when the loaded state equals the present one, because setChecked then sends no
    // signal. After a real change it runs a second time with the same result.
    chkleergewicht_Click();
    // The vehicles' controllers hold a setter for these same fields, so the stored weights go in
    // after the pickers and have the last word.
    m_txtfahrzeuggewicht1->setText(w.eingaben.fahrzeuggewichte[0]);
    m_txtfahrzeuggewicht2->setText(w.eingaben.fahrzeuggewichte[1]);
    m_txtfahrzeuggewicht3->setText(w.eingaben.fahrzeuggewichte[2]);
    // The change signals already renew the total on the way, but with mixed values: going from
    // 1000 and 500 to 1200 and 700, it passes through 1700 before 1900. This call settles it even
    // when no text changed.
    Berechnen();
    m_chkok->setChecked(w.eingaben.ok);
}

void Pickerbereich::eingaben(Wiegungseingaben& e) const {
    e.fahrzeuggewichte = {m_txtfahrzeuggewicht1->eingabetext(),
                          m_txtfahrzeuggewicht2->eingabetext(),
                          m_txtfahrzeuggewicht3->eingabetext()};
    e.leergewichtverwenden = m_chkleergewicht->isChecked();
    // Taken as displayed, not calculated anew, so it is empty when Berechnen has cleared it over a
    // refused tare.
    e.leergewichtsumme = m_txtleergewichtsumme->text();
    e.ok = m_chkok->isChecked();
}

// Runs on top of laden: an input that is not in the list keeps the value just loaded. The switch
// picks the matching field for each listed input, and the total is formed once more at the end.
void Pickerbereich::eingabenZurueck(const Wiegungsanzeige& editor, const QList<Eingabe>& eingaben) {
    const Wiegungseingaben& e = editor.eingaben;
    Zahlenfeld* taren[] = {m_txtfahrzeuggewicht1, m_txtfahrzeuggewicht2, m_txtfahrzeuggewicht3};
    short (Pickerbereich::*fahrzeuge[])(const int&) = {&Pickerbereich::textanzeigefahrzeug1,
                                                       &Pickerbereich::textanzeigefahrzeug2,
                                                       &Pickerbereich::textanzeigefahrzeug3};
    const bool verknuepft = verknuepfung.datenbank != 0;
    for (const Eingabe eingabe : eingaben) {
        // Turns the vehicle inputs into 0 to 2: Fahrzeug2 gives 1, which selects
        // textanzeigefahrzeug2 and the second stored key. It is computed for the other inputs too
        // but has a meaning just in the vehicle cases. The three enumerators must stay
        // consecutive, as must those of the tares.
        const int platz = int(eingabe) - int(Eingabe::Fahrzeug1);
        switch (eingabe) {
        case Eingabe::Tara1:
        case Eingabe::Tara2:
        case Eingabe::Tara3:
            // setEingabetext is the counterpart of the eingabetext that eingaben reads, so the
            // tare goes back in the form in which it is taken for saving.
            taren[int(eingabe) - int(Eingabe::Tara1)]->setEingabetext(
                e.fahrzeuggewichte[int(eingabe) - int(Eingabe::Tara1)]);
            break;
        case Eingabe::Leergewichtverwenden:
            m_chkleergewicht->setChecked(e.leergewichtverwenden);
            chkleergewicht_Click();
            break;
        case Eingabe::Ok:
            m_chkok->setChecked(e.ok);
            break;
        case Eingabe::Artikel:
            verknuepft ? TextAnzeigeArtikelRE(schluessel(editor.artikel))
                       : textanzeigeartikel(schluessel(editor.artikel));
            break;
        case Eingabe::Adresse:
            verknuepft ? TextAnzeigeAdresseRE(schluessel(editor.adresse))
                       : textanzeigeadresse(schluessel(editor.adresse));
            break;
        case Eingabe::Schlag:
            textanzeigeschlag(schluessel(editor.schlag));
            break;
        case Eingabe::Zuordnung:
            textanzeigezuordnung(schluessel(editor.zuordnung));
            break;
        case Eingabe::Fahrzeug1:
        case Eingabe::Fahrzeug2:
        case Eingabe::Fahrzeug3:
            (this->*fahrzeuge[platz])(schluessel(editor.fahrzeuge[platz]));
            break;
        // Named one by one without a default, so that a compiler can warn when a new input is
        // added and not handled here.
        case Eingabe::Richtung:
        case Eingabe::Anmerkung:
        case Eingabe::Feuchte:
            break; // the editor's own
        }
    }
    Berechnen();
}

// Writes to the fields directly, without the controllers. The tare-use box keeps its state and the
// remembered vehicles their numbers.
void Pickerbereich::leeren() {
    for (Nachschlagefeld* feld : {m_cboartikel, m_cboadresse, m_cboschlag, m_cbozuordnung,
                                  m_cbofahrzeug1, m_cbofahrzeug2, m_cbofahrzeug3}) {
        feld->setText({});
        // The tag has to go with the text: laden takes the vehicle numbers from it, so a tag left
        // behind would still stand for the row shown before.
        feld->setTag({});
    }
    for (Zahlenfeld* feld : {m_txtfahrzeuggewicht1, m_txtfahrzeuggewicht2, m_txtfahrzeuggewicht3})
        feld->clear();
    m_chkok->setChecked(false);
    Berechnen();
}

void Pickerbereich::freigeben(bool frei) {
    // Read-only rather than disabled: the pickers keep the colours of the presets they show in
    // the weighing modes.
    for (Nachschlagefeld* feld : {m_cboartikel, m_cboadresse, m_cboschlag, m_cbozuordnung,
                                  m_cbofahrzeug1, m_cbofahrzeug2, m_cbofahrzeug3})
        feld->lineEdit()->setReadOnly(!frei);
    for (QLineEdit* feld : std::initializer_list<QLineEdit*>{
             m_txtfahrzeuggewicht1, m_txtfahrzeuggewicht2, m_txtfahrzeuggewicht3})
        feld->setReadOnly(!frei);
    // A check box has no read-only state in Qt, so the boxes are disabled instead.
    for (QWidget* knopf : std::initializer_list<QWidget*>{m_chkleergewicht, m_chkok})
        knopf->setEnabled(frei);
}

// Runs the leave steps as if the operator had passed through the fields. It returns nothing; the
// caller finds the outcome in eingabefehler, which keeps the first refusal because the loop ends
// there.
void Pickerbereich::pruefen() {
    for (void (Pickerbereich::*pruefung)() :
         {&Pickerbereich::cboartikel_LostFocus, &Pickerbereich::cboadresse_LostFocus,
          &Pickerbereich::cboschlag_LostFocus, &Pickerbereich::cbozuordnung_LostFocus,
          &Pickerbereich::cbofahrzeug1_LostFocus, &Pickerbereich::cbofahrzeug2_LostFocus,
          &Pickerbereich::cbofahrzeug3_LostFocus, &Pickerbereich::taraPruefen}) {
        (this->*pruefung)();
        if (eingabefehler == 1) return;
    }
}

void Pickerbereich::Berechnen() {
    // A tare its field refuses is no term: the total stays empty until it is mended.
    const std::array<Zahlenfeld*, 3> taren{m_txtfahrzeuggewicht1, m_txtfahrzeuggewicht2,
                                           m_txtfahrzeuggewicht3};
    // With 12000 and 3500 and a third text the field refuses, the total is empty, not 15500, so
    // that a partial sum is not mistaken for the whole.
    if (std::any_of(taren.begin(), taren.end(), [](Zahlenfeld* t) { return !t->gueltig(); })) {
        m_txtleergewichtsumme->clear();
        return;
    }
    // The total is formed whatever the state of the tare-use box, which merely changes its colour,
    // so it is already current when the box is ticked.
    m_txtleergewichtsumme->setText(leergewichtsumme(
        {taren[0]->eingabetext(), taren[1]->eingabetext(), taren[2]->eingabetext()}));
}
