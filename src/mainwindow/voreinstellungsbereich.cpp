// The presets on the main window: the frame with the indicator and the two buttons on the
// weighing tab, the transmitter panel below it, and the display that shows in the lookup fields
// what the next weighing takes, in the colour of its source.
#include "frame/globale.h"
#include "frame/texte.h"
#include "lookup/nachschlagen.h"
#include "lookup/nachschlagesteuerung.h"
#include "mainwindow/haupt.h"
#include "platform/ereignis.h"
#include "platform/twips.h"
#include "platform/werte.h"
#include "platform/widgets/nachschlagefeld.h"
#include "platform/widgets/panel3d.h"
#include "platform/widgets/textfeld.h"
#include "platform/widgets/zahlenfeld.h"
#include "presets/frmvor.h"
#include "presets/voreinstellungen.h"
#include "presets/vorgabewahl.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>

using vorgabewahl::Quelle;
using vorgabewahl::Wahl;

namespace {

// The colour of the tare box: a source's colour, or the button face without a preset.
void kastenFaerben(QCheckBox* kasten, const QColor& farbe) {
    QPalette palette = kasten->palette();
    palette.setColor(QPalette::Window, farbe);
    kasten->setPalette(palette);
    kasten->setBackgroundRole(QPalette::Window);
    kasten->setAutoFillBackground(true);
}

// Points the field's view at its active rows and the key's row, as the weighing loader does, and
// shows that row: false when no row holds the key.
bool zeigen(Nachschlagesteuerung* s, int schluessel) {
    s->ansicht()->setRecordSource(*eintrittsabfrage(s->glied(), QString::number(schluessel)));
    s->ansicht()->refresh();
    return s->textAnzeigen(schluessel) == 1;
}

// Shows the chosen row in the field with its vehicle's tare, in the colour of its source. A key
// that no row holds shows the first record without a preset, as the new weighing then takes it.
void feldZeigen(Nachschlagesteuerung* s, Wahl wahl, int erster, Textfeld* tara) {
    bool gezeigt = false;
    schritt([&] {
        gezeigt = zeigen(s, wahl.schluessel);
        if (!gezeigt) {
            wahl = {erster, Quelle::Keine};
            gezeigt = zeigen(s, erster);
        }
    });
    if (tara)
        schritt([&] {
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
    bool gefunden = false;
    schritt([&] { gefunden = einstellung && zeigen(s, *einstellung); });
    const Wahl wahl = vorgabewahl::verknuepft(einstellung, standard, gefunden);
    if (!gefunden) schritt([&] { zeigen(s, standard); });
    s->feld()->setHintergrund(vorgabewahl::farbe(wahl.quelle));
}

} // namespace

void Haupt::voreinstellungenEinrichten(QWidget* wiegung) {
    FraZuordnung = new QGroupBox(QStringLiteral("Zuordnung"), wiegung);
    FraZuordnung->setObjectName(QStringLiteral("FraZuordnung"));
    FraZuordnung->setGeometry(twips::pixel(60), twips::pixel(6000), twips::pixel(5300),
                              twips::pixel(800));
    panvv = new Panel3D({}, FraZuordnung);
    panvv->setObjectName(QStringLiteral("panvv"));
    panvv->setHintergrund(voreinstellung::farbeGesetzt);
    panvv->setGeometry(twips::pixel(120), twips::pixel(330), twips::pixel(300), twips::pixel(300));
    cmdvor = knopf("cmdvor", "Voreinstellungen", 2200);
    cmdvorl = knopf("cmdvorl", "Voreinst. löschen", 2200);
    const std::pair<QPushButton*, void (Haupt::*)()> knoepfe[] = {{cmdvor, &Haupt::cmdvor_Click},
                                                                  {cmdvorl, &Haupt::cmdvorl_Click}};
    int links = 540;
    for (const auto& [knopf, klick] : knoepfe) {
        knopf->setParent(FraZuordnung);
        knopf->move(twips::pixel(links), twips::pixel(300));
        links += 2300;
        connect(knopf, &QPushButton::clicked, this,
                [this, klick] { ereignisAusfuehren([this, klick] { (this->*klick)(); }); });
    }
    panvfunk = new Panel3D({}, wiegung);
    panvfunk->setObjectName(QStringLiteral("panvfunk"));
    panvfunk->setHintergrund(voreinstellung::farbeFunk);
    panvfunk->setAlignment(Panel3D::LinksMitte);
    panvfunk->setGeometry(twips::pixel(60), twips::pixel(6900), twips::pixel(5300),
                          twips::pixel(300));
}

void Haupt::voreinstellungenanzeigen() {
    FraZuordnung->setTitle(textladen(QStringLiteral("haupt"), QStringLiteral("frazuordnungen"),
                                     QStringLiteral("caption1")));
    // From here on a failing step is passed over.
    for (Nachschlagefeld* feld : {cboartikel, cboadresse, cboschlag, cbozuordnung})
        feld->setHintergrund(vorgabewahl::farbe(Quelle::Einstellung));
    voreinstellung::Einstellungszeile e;
    schritt([&] { e = voreinstellung::einstellungszeile(); });
    if (const std::optional<QString> text = vorgabewahl::funkpanel(funkvorgabe)) {
        panvfunk->show();
        panvfunk->setCaption(*text);
    }

    const Funkvorgabe& funk = funkvorgabe;
    const Erstestammsaetze& erste = stammsaetze;
    const bool verknuepft = verknuepfung.datenbank != 0;
    const auto einfach = [&](Nachschlagefeld* feld, int funkwert, int erster,
                             std::optional<int> einstellung, Textfeld* tara = nullptr) {
        feldZeigen(steuerung(feld), vorgabewahl::feld(funkwert, erster, einstellung), erster, tara);
    };
    if (verknuepft && funk.artikel == erste.ersterartikel.lnummer)
        verknuepftZeigen(steuerung(cboartikel), e.artikel, verknuepfung.aktivartikel);
    else
        einfach(cboartikel, funk.artikel, erste.ersterartikel.lnummer, e.artikel);
    if (verknuepft && funk.adresse == erste.ersteadresse.lnummer)
        verknuepftZeigen(steuerung(cboadresse), e.adresse, verknuepfung.aktivkunde);
    else
        einfach(cboadresse, funk.adresse, erste.ersteadresse.lnummer, e.adresse);
    einfach(cboschlag, funk.schlag, erste.ersterschlag.lnummer, e.schlag);
    einfach(cbozuordnung, funk.zuordnung, erste.erstezuordnung.lnummer, e.zuordnung);
    const int fahrzeug = erste.erstesfahrzeug.lnummer;
    einfach(cbofahrzeug1, funk.fahrzeug1, fahrzeug, e.fahrzeug1, txtfahrzeuggewicht1);
    einfach(cbofahrzeug2, funk.fahrzeug2, fahrzeug, e.fahrzeug2, txtfahrzeuggewicht2);
    einfach(cbofahrzeug3, funk.fahrzeug3, fahrzeug, e.fahrzeug3, txtfahrzeuggewicht3);

    const vorgabewahl::Leergewicht leer =
        vorgabewahl::leergewicht(funk.leergewichtverwenden, e.leergewicht);
    chkleergewicht->setChecked(leer.wert != 0);
    kastenFaerben(chkleergewicht, leer.quelle == Quelle::Keine ? palette().color(QPalette::Button)
                                                               : vorgabewahl::farbe(leer.quelle));
}

void Haupt::voreinstellungenAusblenden() {
    for (Nachschlagefeld* feld : {cboartikel, cboadresse, cboschlag, cbozuordnung, cbofahrzeug1,
                                  cbofahrzeug2, cbofahrzeug3})
        feld->setHintergrund(vorgabewahl::farbe(Quelle::Keine));
    kastenFaerben(chkleergewicht, palette().color(QPalette::Button));
    panvfunk->hide();
}

void Haupt::voreinstellungfarbe() {
    panvv->setHintergrund(voreinstellung::gesetzt() ? voreinstellung::farbeGesetzt
                                                    : palette().color(QPalette::Button));
}

void Haupt::cmdvor_Click() {
    Frmvor fenster(this);
    connect(&fenster, &Frmvor::gespeichert, this, [this] { voreinstellungfarbe(); });
    fenster.zeigen();
}

void Haupt::cmdvorl_Click() {
    voreinstellung::loeschen();
    voreinstellungfarbe();
}
