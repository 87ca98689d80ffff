#include "presets/frmvor.h"

#include "frame/datenbestand.h"
#include "frame/sprachwerte.h"
#include "frame/texte.h"
#include "frame/verknuepfung.h"
#include "frame/voreinstellungen.h"
#include "lookup/nachschlagen.h"
#include "lookup/nachschlagesteuerung.h"
#include "lookup/stammglied.h"
#include "platform/datenansicht.h"
#include "platform/ereignis.h"
#include "platform/fehler.h"
#include "platform/werte.h"
#include "widgets/fensterhilfen.h"
#include "widgets/formulartexte.h"
#include "widgets/kuerzelklick.h"
#include "widgets/meldungen.h"
#include "widgets/mindestbreite.h"
#include "widgets/nachschlagefeld.h"
#include "widgets/panel3d.h"
#include "widgets/sperreabwarten.h"
#include "widgets/sperrwarten.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>

namespace {

const QString form = QStringLiteral("frmvor");
// The places of the article and the address among the fields.
constexpr int artikel = 0;
constexpr int adresse = 1;
const QString einstellungsabfrage = QStringLiteral("Select * from Einstellungen");

Panel3D* beschriftung(const char* name, const char* text) {
    auto* panel = new Panel3D(QString::fromUtf8(text));
    panel->setObjectName(QString::fromLatin1(name));
    panel->setAlignment(Panel3D::LinksMitte);
    return panel;
}

Nachschlagefeld* feld(const char* name) {
    auto* neu = new Nachschlagefeld;
    neu->setObjectName(QString::fromLatin1(name));
    return neu;
}

void fehlerZeigen(const char* schluessel, const Fehler& fehler) {
    meldung::MsgBox(fehlertextladen(form, QString::fromLatin1(schluessel), QStringLiteral("1"),
                                    short(fehler.nummer()), fehler.beschreibung()),
                    meldung::OkOnly | meldung::Critical, sprache.titelbedienungsfehler);
}

} // namespace

Frmvor::Frmvor(QWidget* parent)
    : Dialogfenster(parent), panartikel(beschriftung("panartikel", " Ware/Artikel:")),
      panadresse(beschriftung("panadresse", " Kunde/Lieferant:")),
      panschlag(beschriftung("panschlag", " Schlag:")),
      panzuordnung(beschriftung("panzuordnung", " Sonstige Zuordnung:")),
      panfahrzeug1(beschriftung("panfahrzeug1", " Fahrzeug 1:")),
      panfahrzeug2(beschriftung("panfahrzeug2", " Fahrzeug 2:")),
      panfahrzeug3(beschriftung("panfahrzeug3", " Fahrzeug 3:")), cboartikel(feld("cboartikel")),
      cboadresse(feld("cboadresse")), cboschlag(feld("cboschlag")),
      cbozuordnung(feld("cbozuordnung")), cbofahrzeug1(feld("cbofahrzeug1")),
      cbofahrzeug2(feld("cbofahrzeug2")), cbofahrzeug3(feld("cbofahrzeug3")),
      datartikel(new Datenansicht(this)), datadresse(new Datenansicht(this)),
      datschlag(new Datenansicht(this)), datzuordnung(new Datenansicht(this)),
      datfahrzeug1(new Datenansicht(this)), datfahrzeug2(new Datenansicht(this)),
      datfahrzeug3(new Datenansicht(this)), datEinstellungen(new Datenansicht(this)),
      chkleergewicht(
          new QCheckBox(QStringLiteral("Leergewichte der Fahrzeuge als Taragewicht verwenden"))),
      cmdok(new QPushButton(QStringLiteral("&Ok"))),
      cmdabbrechen(new QPushButton(QStringLiteral("&Abbrechen"))), pan1(new QFrame) {
    setObjectName(QStringLiteral("frmvor"));
    m_speicherwarten = new Sperrwarten(this);
    setWindowTitle(QStringLiteral("Voreinstellungen"));
    chkleergewicht->setObjectName(QStringLiteral("chkleergewicht"));
    cmdok->setObjectName(QStringLiteral("cmdok"));
    cmdabbrechen->setObjectName(QStringLiteral("cmdabbrechen"));
    pan1->setObjectName(QStringLiteral("pan1"));
    pan1->setFrameStyle(QFrame::Panel | QFrame::Raised);

    // A database error in a field's handler is reported; the window stays.
    const Nachschlagesteuerung::Ausfuehrer ausfuehrer = [](const std::function<void()>& h) {
        ereignisAusfuehren(h);
    };
    const std::tuple<Nachschlagefeld*, Datenansicht*, Stammart, const char*> felder[] = {
        {cboartikel, datartikel, Stammart::Artikel, "voreinstellungartikel"},
        {cboadresse, datadresse, Stammart::Adresse, "voreinstellungadresse"},
        {cboschlag, datschlag, Stammart::Schlag, "voreinstellungschlag"},
        {cbozuordnung, datzuordnung, Stammart::Zuordnung, "voreinstellungzuordnung"},
        {cbofahrzeug1, datfahrzeug1, Stammart::Fahrzeug, "voreinstellungfahrzeug1"},
        {cbofahrzeug2, datfahrzeug2, Stammart::Fahrzeug, "voreinstellungfahrzeug2"},
        {cbofahrzeug3, datfahrzeug3, Stammart::Fahrzeug, "voreinstellungfahrzeug3"}};
    for (const auto& [feld, ansicht, art, spalte] : felder) {
        auto* s = new Nachschlagesteuerung(feld, ansicht, {fokuspruefung, eingabefehler},
                                           ausfuehrer, this);
        s->setGlied(vorgabefeld(art, false));
        // A preset of none shows the first row, linked the linked database's default row.
        s->setNullersatz([art] { return standardzeile(art); });
        s->setUnberuehrtBleibt(true);
        m_vorgaben.append({s, QString::fromLatin1(spalte), std::nullopt});
    }
    // Enter leads through the fields to the tare box and from there to OK.
    const QList<QWidget*> folge{cboartikel,   cboadresse,   cboschlag,    cbozuordnung,
                                cbofahrzeug1, cbofahrzeug2, cbofahrzeug3, chkleergewicht};
    for (int i = 0; i < m_vorgaben.size(); ++i)
        m_vorgaben[i].steuerung->setWeiter(folge[i + 1]->objectName());
    chkleergewicht->installEventFilter(this);
    connect(cmdok, &QPushButton::clicked, this,
            [this] { ereignisAusfuehren([this] { cmdok_Click(); }); });
    connect(cmdabbrechen, &QPushButton::clicked, this, [this] { cmdabbrechen_Click(); });
    anordnen();
    // Alt+O leaves the field that has the focus as a click on OK does.
    kuerzelWieKlick(this);
}

Frmvor::~Frmvor() = default;

void Frmvor::anordnen() {
    auto* raster = new QGridLayout(pan1);
    const std::pair<Panel3D*, Nachschlagefeld*> zeilen[] = {
        {panartikel, cboartikel},     {panadresse, cboadresse},     {panschlag, cboschlag},
        {panzuordnung, cbozuordnung}, {panfahrzeug1, cbofahrzeug1}, {panfahrzeug2, cbofahrzeug2},
        {panfahrzeug3, cbofahrzeug3}};
    int zeile = 0;
    for (const auto& [panel, feld] : zeilen) {
        panel->setFixedHeight(feld->sizeHint().height());
        breiteAlsMindestbreite(panel, 150);
        feld->setMinimumWidth(320);
        raster->addWidget(panel, zeile, 0);
        raster->addWidget(feld, zeile++, 1);
    }
    raster->addWidget(chkleergewicht, zeile, 0, 1, 2);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(cmdok);
    knoepfe->addWidget(cmdabbrechen);
    auto* fenster = new QVBoxLayout(this);
    fenster->addWidget(pan1);
    fenster->addLayout(knoepfe);
    cmdok->setAutoDefault(false);
    cmdabbrechen->setAutoDefault(false);
    abbruchknopf(cmdabbrechen);
}

void Frmvor::zeigen() {
    Form_Load();
    // The article field takes the focus when the window comes up.
    cboartikel->setFocus(Qt::OtherFocusReason);
    meldung::modalZeigen(this);
}

Nachschlagesteuerung* Frmvor::steuerung(const Nachschlagefeld* feld) const {
    for (const Vorgabe& v : m_vorgaben)
        if (v.steuerung->feld() == feld) return v.steuerung;
    return nullptr;
}

void Frmvor::Form_Load() {
    formularzentrieren(this);
    formulartexteladen(this);
    datEinstellungen->setDatabaseName(hauptdatenbank());
    const bool verknuepft = verknuepfung.datenbank != 0;
    for (const Vorgabe& v : std::as_const(m_vorgaben)) {
        Nachschlagesteuerung* s = v.steuerung;
        const Stammglied glied = vorgabefeld(s->glied().art, verknuepft);
        s->setGlied(glied);
        s->ansicht()->setDatabaseName(verknuepft ? verknuepftedatenbank() : hauptdatenbank());
        // The row for none heads each list, so that no preset is forced onto a real row and a
        // table without rows of its own can be chosen from.
        s->ansicht()->setRecordSource(vorgabeliste(glied, verknuepft, std::nullopt));
        s->ansicht()->refresh();
    }
    laden();
}

short Frmvor::anzeigen(Nachschlagefeld* feld, int& lnummer) {
    return steuerung(feld)->schluesselAnzeigen(lnummer);
}

void Frmvor::laden() {
    try {
        datEinstellungen->setRecordSource(einstellungsabfrage);
        datEinstellungen->refresh();
        Datensatzgruppe& zeile = datEinstellungen->recordset();
        zeile.moveFirst();
        const bool verknuepft = verknuepfung.datenbank != 0;
        // The column's key is kept apart from the row, so that a replaced 0 stays out of it; none
        // for an empty column, whose step is passed over. The field's list takes the stored row
        // in whatever state it is now, so that a row made inactive shows as stored.
        const auto gespeichert = [&](int index) {
            Vorgabe& v = m_vorgaben[index];
            const QVariant wert = zeile.field(v.spalte);
            v.gespeichert = istNull(wert) ? std::nullopt : std::optional(CLng(wert));
            if (v.gespeichert.value_or(0) != 0) {
                v.steuerung->ansicht()->setRecordSource(
                    vorgabeliste(v.steuerung->glied(), verknuepft, v.gespeichert));
                v.steuerung->ansicht()->refresh();
            }
            return v.gespeichert;
        };
        const auto zeigen = [&](int index, std::optional<int> lnummer) {
            return lnummer && m_vorgaben[index].steuerung->schluesselAnzeigen(*lnummer) != 0;
        };
        // Article and address, linked, fall back to the linked database's default rows.
        if (!zeigen(artikel, gespeichert(artikel)) && verknuepft)
            zeigen(artikel, verknuepfung.aktivartikel);
        if (!zeigen(adresse, gespeichert(adresse)) && verknuepft)
            zeigen(adresse, verknuepfung.aktivkunde);
        for (int index = adresse + 1; index < m_vorgaben.size(); ++index)
            zeigen(index, gespeichert(index));
        const QVariant leer = zeile.field(QStringLiteral("voreinstellungleergewicht"));
        m_leergewicht = istNull(leer) ? std::nullopt : std::optional(CInt(leer) != 0);
        if (m_leergewicht) chkleergewicht->setChecked(*m_leergewicht);
    } catch (const Fehler& fehler) {
        fehlerZeigen("lade", fehler);
    }
}

void Frmvor::kontrollieren() {
    for (const Vorgabe& v : std::as_const(m_vorgaben)) {
        v.steuerung->verlassen();
        if (eingabefehler == 1) return;
    }
}

bool Frmvor::speichern() {
    try {
        schreiben();
    } catch (const Fehler& fehler) {
        if (fehler.gesperrt()) {
            speichernWarten();
        } else {
            fehlerZeigen("speichern", fehler);
        }
        return false;
    }
    voreinstellungenladen();
    return true;
}

void Frmvor::schreiben() {
    // Only what the operator changed is written: a preset he left keeps its stored value, also
    // one whose row was made inactive or deleted since, and OK without a change writes nothing.
    // A changed field's key is the row its view stands on.
    QList<std::pair<QString, QVariant>> aenderungen;
    for (const Vorgabe& v : std::as_const(m_vorgaben)) {
        if (!v.steuerung->bearbeitet()) continue;
        const int lnummer =
            CLng(v.steuerung->ansicht()->recordset().field(QStringLiteral("lnummer")));
        if (v.gespeichert != lnummer) aenderungen.append({v.spalte, lnummer});
    }
    const bool leergewicht = chkleergewicht->isChecked();
    if (leergewicht != m_leergewicht.value_or(false))
        aenderungen.append({QStringLiteral("voreinstellungleergewicht"), leergewicht ? 1 : 0});
    if (aenderungen.isEmpty()) return;
    datEinstellungen->setRecordSource(einstellungsabfrage);
    datEinstellungen->refresh();
    Datensatzgruppe& zeile = datEinstellungen->recordset();
    zeile.moveFirst();
    zeile.edit();
    try {
        for (const auto& [spalte, wert] : aenderungen)
            zeile.setField(spalte, wert);
        zeile.update();
    } catch (const Fehler&) {
        zeile.cancelUpdate();
        throw;
    }
}

// The choices stay in the window while the save waits for the file; once through, OK goes on and
// closes it; given up, the window stays as it was.
void Frmvor::speichernWarten() {
    sperreAbwarten(
        *m_speicherwarten, datEinstellungen->databaseName(), form, "speichernWartet", windowTitle(),
        [](const QString&) {},
        [this] {
            schreiben();
            return true;
        },
        [this](bool gespeichert) {
            if (!gespeichert) return;
            voreinstellungenladen();
            emit this->gespeichert();
            accept();
        });
}

void Frmvor::cmdok_Click() {
    kontrollieren();
    if (eingabefehler == 1) return;
    // A save that failed or waits for the file keeps the window open with the choices made.
    if (!speichern()) return;
    emit gespeichert();
    accept();
}

void Frmvor::cmdabbrechen_Click() {
    reject();
}

bool Frmvor::eventFilter(QObject* objekt, QEvent* ereignis) {
    if (objekt == chkleergewicht) {
        switch (ereignis->type()) {
        case QEvent::FocusIn:
        case QEvent::FocusOut:
            fokuspruefung = 1;
            break;
        case QEvent::KeyPress: {
            const int taste = static_cast<QKeyEvent*>(ereignis)->key();
            if (sprache.entertaste == 1 && (taste == Qt::Key_Return || taste == Qt::Key_Enter)) {
                cmdok->setFocus(Qt::TabFocusReason);
                return true;
            }
            break;
        }
        default:
            break;
        }
    }
    return Dialogfenster::eventFilter(objekt, ereignis);
}

short Frmvor::textanzeigeartikel(int& lnummer) {
    return anzeigen(cboartikel, lnummer);
}
short Frmvor::TextAnzeigeArtikelRE(int& lnummer) {
    return anzeigen(cboartikel, lnummer);
}
short Frmvor::textanzeigeadresse(int& lnummer) {
    return anzeigen(cboadresse, lnummer);
}
short Frmvor::TextAnzeigeAdresseRE(int& lnummer) {
    return anzeigen(cboadresse, lnummer);
}
short Frmvor::textanzeigeschlag(int& lnummer) {
    return anzeigen(cboschlag, lnummer);
}
short Frmvor::textanzeigezuordnung(int& lnummer) {
    return anzeigen(cbozuordnung, lnummer);
}
short Frmvor::textanzeigefahrzeug1(int& lnummer) {
    return anzeigen(cbofahrzeug1, lnummer);
}
short Frmvor::textanzeigefahrzeug2(int& lnummer) {
    return anzeigen(cbofahrzeug2, lnummer);
}
short Frmvor::textanzeigefahrzeug3(int& lnummer) {
    return anzeigen(cbofahrzeug3, lnummer);
}

#include "moc_frmvor.cpp"
