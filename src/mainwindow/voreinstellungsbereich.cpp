// The presets on the main window: the frame with the indicator and the two buttons on the
// weighing tab, the transmitter panel below it, and the display that shows in the lookup fields
// what the next weighing takes, in the colour of its source.
#include "mainwindow/voreinstellungsbereich.h"

#include "frame/datenbestand.h"
#include "frame/funkvorgabe.h"
#include "frame/stammsaetze.h"
#include "frame/texte.h"
#include "frame/verknuepfung.h"
#include "lookup/nachschlagen.h"
#include "lookup/nachschlagesteuerung.h"
#include "platform/ereignis.h"
#include "platform/fehler.h"
#include "platform/twips.h"
#include "platform/werte.h"
#include "presets/frmvor.h"
#include "presets/voreinstellungen.h"
#include "presets/vorgabewahl.h"
#include "widgets/mindestbreite.h"
#include "widgets/nachschlagefeld.h"
#include "widgets/panel3d.h"
#include "widgets/textfeld.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>

using vorgabewahl::Quelle;
using vorgabewahl::Wahl;

namespace {

// The colour of the tare box: a source's colour, or the button face without a preset.
void kastenFaerben(QCheckBox* kasten, const QColor& farbe) {
    // The check box does not fill its own background, so the colour shows only with auto fill on
    // and Window as the background role. The palette is copied, changed in one role and set back,
    // which leaves its other colours as they were.
    QPalette palette = kasten->palette();
    palette.setColor(QPalette::Window, farbe);
    kasten->setPalette(palette);
    kasten->setBackgroundRole(QPalette::Window);
    kasten->setAutoFillBackground(true);
}

// Points the field's view at its active rows and the key's row, as the weighing loader does, and
// shows that row: false when no row holds the key.
bool zeigen(Nachschlagesteuerung* s, int schluessel) {
    // The order counts: the view gets its query for this key first, the refresh then runs it, and
    // textAnzeigen looks the key up among the rows just read.
    s->ansicht()->setRecordSource(*eintrittsabfrage(s->glied(), QString::number(schluessel)));
    s->ansicht()->refresh();
    return s->textAnzeigen(schluessel) == 1;
}

// Shows the chosen row in the field with its vehicle's tare, in the colour of its source. A key
// that no row holds shows the first record without a preset, as the new weighing then takes it.
void feldZeigen(Nachschlagesteuerung* s, Wahl wahl, int erster, Textfeld* tara) {
    // The flag lives outside the step: if the lookup throws, it stays false and the tare below is
    // left alone, while the colour is still set.
    bool gezeigt = false;
    schritt([&] {
        gezeigt = zeigen(s, wahl.schluessel);
        if (!gezeigt) {
            // wahl is this function's own copy, and changing it here steers the tare and the
            // colour below. If key 7 has no row and the first record is 1, wahl becomes 1 with
            // Quelle::Keine, so the tare reads 0.
            wahl = {erster, Quelle::Keine};
            gezeigt = zeigen(s, erster);
        }
    });
    // Just the three vehicles hand in a tare field. The tare has its own step, so that an
    // unreadable weight does not keep the field from getting its colour.
    if (tara)
        schritt([&] {
            // Without a preset the tare is 0 even though the first record is on show: its
            // Eigengewicht is not read.
            if (wahl.quelle == Quelle::Keine)
                tara->setText(Format(0.0, QStringLiteral("###,##0")));
            else if (gezeigt)
                tara->setText(
                    Format(CDbl(s->ansicht()->recordset().field(QStringLiteral("Eigengewicht"))),
                           QStringLiteral("###,##0")));
        });
    s->feld()->setHintergrund(vorgabewahl::farbe(wahl.quelle));
}

// Linked article or address without a transmitter preset: the settings row's key, else the
// linked database's default row.
void verknuepftZeigen(Nachschlagesteuerung* s, std::optional<int> einstellung, int standard) {
    // Stays false in three cases: no key in the settings row, no row for that key, or an error
    // during the lookup. The test of einstellung comes first because an empty optional must not be
    // dereferenced.
    bool gefunden = false;
    schritt([&] { gefunden = einstellung && zeigen(s, *einstellung); });
    const Wahl wahl = vorgabewahl::verknuepft(einstellung, standard, gefunden);
    // The default row is shown in a step of its own, so it is tried even when the lookup of the
    // settings key failed with an error.
    if (!gefunden) schritt([&] { zeigen(s, standard); });
    s->feld()->setHintergrund(vorgabewahl::farbe(wahl.quelle));
}

} // namespace

// The functions in felder are stored here and not called before presets are shown or hidden, so
// the editor's fields may be created later. The frame and the transmitter panel are children of
// seite, which deletes them.
Voreinstellungsbereich::Voreinstellungsbereich(QWidget* seite, Vorgabefelder felder,
                                               QObject* parent)
    : QObject(parent), m_felder(std::move(felder)) {
    m_FraZuordnung = new QGroupBox(QStringLiteral("Zuordnung"), seite);
    m_FraZuordnung->setObjectName(QStringLiteral("FraZuordnung"));
    m_FraZuordnung->setGeometry(twips::pixel(60), twips::pixel(6000), twips::pixel(5300),
                                twips::pixel(800));
    m_panvv = new Panel3D({}, m_FraZuordnung);
    m_panvv->setObjectName(QStringLiteral("panvv"));
    // The indicator starts in the colour for set presets and shows the real state from the first
    // voreinstellungfarbe on.
    m_panvv->setHintergrund(voreinstellung::farbeGesetzt);
    m_panvv->setGeometry(twips::pixel(120), twips::pixel(330), twips::pixel(300),
                         twips::pixel(300));
    // Each row holds the address of the member to fill, so the loop below sets m_cmdvor and
    // m_cmdvorl themselves.
    const struct {
        QPushButton** knopf;
        const char* name;
        const char* beschriftung;
        void (Voreinstellungsbereich::*klick)();
    } knoepfe[] = {
        {&m_cmdvor, "cmdvor", "Voreinstellungen", &Voreinstellungsbereich::cmdvor_Click},
        {&m_cmdvorl, "cmdvorl", "Voreinst. löschen", &Voreinstellungsbereich::cmdvorl_Click}};
    // In twips: the buttons start at 540 and 2840, and the step of 2300 leaves 100 between them at
    // a width of 2200.
    int links = 540;
    for (const auto& [knopf, name, beschriftung, klick] : knoepfe) {
        *knopf = new QPushButton(QString::fromUtf8(beschriftung), m_FraZuordnung);
        (*knopf)->setObjectName(QString::fromUtf8(name));
        breiteAlsMindestbreite(*knopf, twips::pixel(2200));
        (*knopf)->move(twips::pixel(links), twips::pixel(300));
        links += 2300;
        // klick is captured by value, since the table is gone when the click comes. An error that
        // cmdvorl_Click throws again ends up in ereignisAusfuehren.
        connect(*knopf, &QPushButton::clicked, this,
                [this, klick] { ereignisAusfuehren([this, klick] { (this->*klick)(); }); });
    }
    m_panvfunk = new Panel3D({}, seite);
    m_panvfunk->setObjectName(QStringLiteral("panvfunk"));
    m_panvfunk->setHintergrund(voreinstellung::farbeFunk);
    m_panvfunk->setAlignment(Panel3D::LinksMitte);
    m_panvfunk->setGeometry(twips::pixel(60), twips::pixel(6900), twips::pixel(5300),
                            twips::pixel(300));
}

void Voreinstellungsbereich::voreinstellungenanzeigen() {
    m_FraZuordnung->setTitle(textladen(QStringLiteral("haupt"), QStringLiteral("frazuordnungen"),
                                       QStringLiteral("caption1")));
    // The names are bound by position, so their order must match the arrays described in
    // Vorgabefelder; a swap would compile and fill the wrong fields.
    const auto [artikel, adresse, schlag, zuordnung, fahrzeug1, fahrzeug2, fahrzeug3] =
        m_felder.picker();
    const auto [tara1, tara2, tara3] = m_felder.taren();
    QCheckBox* const chkleergewicht = m_felder.leergewicht();
    // From here on a failing step is passed over.
    for (Nachschlagesteuerung* s : {artikel, adresse, schlag, zuordnung})
        s->feld()->setHintergrund(vorgabewahl::farbe(Quelle::Einstellung));
    // If the settings row cannot be read, e keeps its initial state and the display goes on with
    // that.
    voreinstellung::Einstellungszeile e;
    schritt([&] { e = voreinstellung::einstellungszeile(); });
    // Without a text the panel is left as it is; hiding it is up to senderpanelVerbergen and
    // voreinstellungenAusblenden.
    if (const std::optional<QString> text = vorgabewahl::funkpanel(funkvorgabe)) {
        m_panvfunk->show();
        m_panvfunk->setCaption(*text);
    }

    const Funkvorgabe& funk = funkvorgabe;
    const Erstestammsaetze& erste = stammsaetze;
    const bool verknuepft = verknuepfung.datenbank != 0;
    const auto einfach = [&](Nachschlagesteuerung* s, int funkwert, int erster,
                             std::optional<int> einstellung, Textfeld* tara = nullptr) {
        feldZeigen(s, vorgabewahl::feld(funkwert, erster, einstellung), erster, tara);
    };
    // A transmitter value equal to the first record's number counts as no transmitter preset. With
    // first article 1, the value 1 takes the linked way and 5 the plain one, even when a database
    // is linked.
    if (verknuepft && funk.artikel == erste.ersterartikel.lnummer)
        verknuepftZeigen(artikel, e.artikel, verknuepfung.aktivartikel);
    else
        einfach(artikel, funk.artikel, erste.ersterartikel.lnummer, e.artikel);
    if (verknuepft && funk.adresse == erste.ersteadresse.lnummer)
        verknuepftZeigen(adresse, e.adresse, verknuepfung.aktivkunde);
    else
        einfach(adresse, funk.adresse, erste.ersteadresse.lnummer, e.adresse);
    einfach(schlag, funk.schlag, erste.ersterschlag.lnummer, e.schlag);
    einfach(zuordnung, funk.zuordnung, erste.erstezuordnung.lnummer, e.zuordnung);
    const int fahrzeug = erste.erstesfahrzeug.lnummer;
    einfach(fahrzeug1, funk.fahrzeug1, fahrzeug, e.fahrzeug1, tara1);
    einfach(fahrzeug2, funk.fahrzeug2, fahrzeug, e.fahrzeug2, tara2);
    einfach(fahrzeug3, funk.fahrzeug3, fahrzeug, e.fahrzeug3, tara3);

    // The flag has a source of its own, like the fields, but without a preset the box takes the
    // button face instead of the colour for Quelle::Keine.
    const vorgabewahl::Leergewicht leer =
        vorgabewahl::leergewicht(funk.leergewichtverwenden, e.leergewicht);
    chkleergewicht->setChecked(leer.wert != 0);
    kastenFaerben(chkleergewicht,
                  leer.quelle == Quelle::Keine ? knopfflaeche() : vorgabewahl::farbe(leer.quelle));
}

// Takes away colours and the panel but leaves the texts, the tares and the tick of the box as they
// are.
void Voreinstellungsbereich::voreinstellungenAusblenden() {
    for (Nachschlagesteuerung* s : m_felder.picker())
        s->feld()->setHintergrund(vorgabewahl::farbe(Quelle::Keine));
    kastenFaerben(m_felder.leergewicht(), knopfflaeche());
    m_panvfunk->hide();
}

void Voreinstellungsbereich::voreinstellungfarbe() {
    m_panvv->setHintergrund(voreinstellung::gesetzt() ? voreinstellung::farbeGesetzt
                                                      : knopfflaeche());
}

// The window lives on the stack for the length of this call, and the connection to its signal ends
// with it.
void Voreinstellungsbereich::cmdvor_Click() {
    Frmvor fenster(m_FraZuordnung->window());
    connect(&fenster, &Frmvor::gespeichert, this, [this] { voreinstellungfarbe(); });
    fenster.zeigen();
}

void Voreinstellungsbereich::cmdvorl_Click() {
    try {
        voreinstellung::loeschen();
    } catch (const Fehler& fehler) {
        // Any error but a lock goes on to the caller, and so does a lock when the window handed in
        // no way to wait.
        if (!fehler.gesperrt() || !m_felder.sperreAbwarten) throw;
        // The clearing is tried again inside the wait. Recolouring is left to the last callback,
        // which does it whatever the outcome, so the indicator shows what is really stored.
        m_felder.sperreAbwarten(
            hauptdatenbank(), "voreinstellungenWartet", m_cmdvorl->text().remove(u'&'),
            [] {
                voreinstellung::loeschen();
                return true;
            },
            [this](bool) { voreinstellungfarbe(); });
        return;
    }
    voreinstellungfarbe();
}

void Voreinstellungsbereich::senderpanelVerbergen() {
    m_panvfunk->hide();
}

void Voreinstellungsbereich::titelSetzen(const QString& titel) {
    m_FraZuordnung->setTitle(titel);
}

void Voreinstellungsbereich::amFussLegen(int fuss) {
    // The panel moves first because the frame is placed from its new y. With fuss 600, a panel 20
    // high and a frame 53 high, the panel lies at 580 and the frame at 523, 4 pixels apart. A
    // hidden panel keeps its place, so the frame does not jump.
    m_panvfunk->move(m_panvfunk->x(), fuss - m_panvfunk->height());
    m_FraZuordnung->move(m_FraZuordnung->x(), m_panvfunk->y() - m_FraZuordnung->height() - 4);
}

// Read from the window's palette at each call, so a changed palette takes effect at the next
// colouring.
QColor Voreinstellungsbereich::knopfflaeche() const {
    return m_FraZuordnung->window()->palette().color(QPalette::Button);
}
