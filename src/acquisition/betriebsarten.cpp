// The four operating modes of the main window: edit mode and the dynamic, static and manual
// weighing. The mode is the checked mode button; switching it re-arranges the window.
#include "acquisition/nachbarhaken.h"
#include "acquisition/signale.h"
#include "acquisition/wiegeablauf.h"
#include "evaluation/messpunkte.h"
#include "frame/datenbestand.h"
#include "frame/globale.h"
#include "frame/texte.h"
#include "mainwindow/haupt.h"
#include "mainwindow/sortierung.h"
#include "platform/anwendung.h"
#include "platform/werte.h"
#include "records/nachbarhaken.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>

using namespace wiegeablauf;

namespace {

// How a control of the window is enabled in edit mode; every one is disabled in the weighing
// modes, so that nothing changes the list or the records while vehicles are weighed.
enum class Regel {
    frei,
    eigeneDatenbank, // only with the program's own database
    nichtVerknuepft, // not with the linked database
    kalibrierung,    // not with the linked database, else when a moisture meter is set up
    gesperrt,        // never
    waagentyp        // the zero button: by the scale kind
};

struct Bearbeitungsregel {
    const char* name;
    Regel regel;
};

constexpr Bearbeitungsregel bearbeitungsregeln[] = {
    {"txtdatumvon", Regel::frei},
    {"txtdatumbis", Regel::frei},
    {"cbofilterartikel", Regel::eigeneDatenbank},
    {"cbofilteradresse", Regel::eigeneDatenbank},
    {"cbofilterschlag", Regel::eigeneDatenbank},
    {"cboFZuordnung", Regel::eigeneDatenbank},
    {"cboFFahrzeug1", Regel::eigeneDatenbank},
    {"cboFFahrzeug2", Regel::eigeneDatenbank},
    {"chklinks", Regel::frei},
    {"chkrechts", Regel::frei},
    {"cmdlinks", Regel::frei},
    {"cmdrechts", Regel::frei},
    {"grdwiegungen", Regel::frei},
    {"cmdwiegeschein", Regel::frei},
    {"cmdwiegescheinb", Regel::frei},
    {"cmdwiegescheind", Regel::frei},
    {"cmdliste", Regel::frei},
    {"cmdlisteb", Regel::frei},
    {"cmdlisted", Regel::frei},
    {"cmdlistee", Regel::frei},
    {"cmdlöschen", Regel::frei},
    {"cmdeinstellungen", Regel::frei},
    {"cmdstop", Regel::gesperrt},
    {"cmdstammdaten", Regel::nichtVerknuepft},
    {"cmdKalibrierung", Regel::kalibrierung},
    {"cmdAusWiegungen", Regel::frei},
    {"cmdende", Regel::frei},
    {"tabwiegungen", Regel::frei},
    {"cmdt", Regel::waagentyp},
};

constexpr const char* nachschlagefelder[] = {"cboartikel",   "cboadresse",   "cboschlag",
                                             "cbozuordnung", "cbofahrzeug1", "cbofahrzeug2",
                                             "cbofahrzeug3"};

// The settings row of the program's own database says whether a moisture meter is set up.
bool kalibrierungFrei(Haupt& h) {
    if (verknuepfung.datenbank == 1) return false;
    datenbestand().datTemp->setDatabaseName(
        anwendung::pfad(programm.programmpfad, QStringLiteral("kelon.mdb")));
    datenbestand().datTemp->setRecordSource(QStringLiteral("Select * from Einstellungen"));
    datenbestand().datTemp->refresh();
    return CInt(datenbestand().datTemp->recordset().field(QStringLiteral("Feuchtemessg"))) != 0;
}

void bearbeitungszustandSetzen(Haupt& h, bool bearbeiten) {
    for (const Bearbeitungsregel& r : bearbeitungsregeln) {
        QWidget* element = wiegeablauf::element(h, r.name);
        if (!element) continue;
        if (!bearbeiten) {
            element->setEnabled(false);
            continue;
        }
        switch (r.regel) {
        case Regel::frei:
            element->setEnabled(true);
            break;
        case Regel::eigeneDatenbank:
            element->setEnabled(verknuepfung.datenbank == 0);
            break;
        case Regel::nichtVerknuepft:
            element->setEnabled(verknuepfung.datenbank != 1);
            break;
        case Regel::kalibrierung:
            element->setEnabled(kalibrierungFrei(h));
            break;
        case Regel::gesperrt:
            element->setEnabled(false);
            break;
        case Regel::waagentyp:
            if (einstellungen.waagentyp == 1 || einstellungen.waagentyp == 3)
                element->setEnabled(true);
            else if (einstellungen.waagentyp == 2)
                element->setEnabled(false);
            break;
        }
    }
}

// The live camera picture and the stored pictures share the area below the editor; positions
// and heights in twips.
void bildbereichSetzen(Haupt& h, int kameraOben, int kameraHoehe, int bilderHoehe) {
    constexpr int twipsProPixel = 15;
    if (QWidget* pickamera = element(h, "pickamera"))
        pickamera->setGeometry(pickamera->x(), kameraOben / twipsProPixel, pickamera->width(),
                               kameraHoehe / twipsProPixel);
    if (QWidget* picbilder = element(h, "picbilder"))
        picbilder->resize(picbilder->width(), bilderHoehe / twipsProPixel);
}

void hintergrundSetzen(QWidget* feld, const QColor& farbe) {
    QPalette palette = feld->palette();
    for (const QPalette::ColorRole rolle : {QPalette::Base, QPalette::Button, QPalette::Window})
        palette.setColor(rolle, farbe);
    feld->setPalette(palette);
    feld->setAutoFillBackground(true);
}

// The camera pictures of the weighing shown in the list: files of its five-digit number.
void bilderLaden(Haupt& h) {
    h.bilderanzahl = 0;
    const qint32 nummer =
        CLng(datenbestand().datwiegungen->recordset().field(QStringLiteral("nummer")));
    const QString praefix = (QStringLiteral("00000") + QString::number(nummer)).right(5);
    const QStringList dateien =
        QDir(einstellungen.bildpfad)
            .entryList({praefix + QStringLiteral("*.BMP")}, QDir::Files, QDir::Unsorted);
    for (const QString& datei : dateien) {
        if (h.bilderanzahl >= short(h.bilder.size() - 1)) break;
        h.bilder[++h.bilderanzahl] = datei.leftJustified(12, u' ', true);
    }
}

void bildlaufleisteSetzen(Haupt& h) {
    auto* hsb1 = element<QScrollBar>(h, "hsb1");
    if (!hsb1) return;
    hsb1->setMinimum(1);
    if (h.bilderanzahl > 0) {
        hsb1->setMaximum(h.bilderanzahl);
        hsb1->setValue(1);
        h.hsb1_Change();
    } else {
        hsb1->setMaximum(1);
        if (auto* picbilder = element<QLabel>(h, "picbilder")) picbilder->clear();
    }
}

void wiegemodusEinschalten(Haupt& h, Wiegeart art) {
    h.sortierung = QStringLiteral("Nummer");
    sortierungspeichern(QStringLiteral("grdwiegungen"), h.sortierung);
    h.filteralle();
    if (h.wiegemodus == 0) h.anzeigewiegungen();
    h.wiegemodus = 1;
    // The coming axles' points are added through this view, which is read when they are written:
    // it need not read the points stored.
    datenbestand().datmesswerte1->setRecordSource(
        QStringLiteral("Select * from %1 where 0 = 1").arg(messwertetabelle()));
    bildbereichSetzen(h, 150, 3650, 0);
    if (auto* tabwiegungen = element<QTabWidget>(h, "tabwiegungen"))
        tabwiegungen->setCurrentIndex(0);
    const bool manuell = art == Wiegeart::manuell;
    h.cmdmlinks->setVisible(manuell);
    h.cmdmrechts->setVisible(manuell);
    bearbeitungszustandSetzen(h, false);
    for (int i = 0; i < 2; ++i) {
        if (einstellungen.funkbetrieb == 1 && einstellungen.funkmodus > 1)
            ampelrot();
        else
            ampelgruen();
    }
    h.paninfo->setText(u' ' + textladen(QStringLiteral("haupt"), QStringLiteral("allgemein"),
                                        manuell ? QStringLiteral("19m") : QStringLiteral("19")));
    voreinstellungenanzeigen();
}

} // namespace

void Haupt::optbearbeiten_Click() {
    wiegemodus = 0;
    constexpr int twipsProPixel = 15;
    if (height() * twipsProPixel > 13000 && einstellungen.kameraaktiv == 1)
        bildbereichSetzen(*this, 7350, 3650, 3650);
    else
        bildbereichSetzen(*this, 150, 0, 3650);
    cmdmlinks->hide();
    cmdmrechts->hide();
    bearbeitungszustandSetzen(*this, true);
    gewichtsanzeigeaktiv = 0;
    nummernanzeigeaktiv = 0;
    for (const char* name : nachschlagefelder) {
        if (QWidget* feld = element(*this, name)) hintergrundSetzen(feld, QColor(0xFF, 0xFF, 0xC0));
    }
    if (QWidget* chkleergewicht = element(*this, "chkleergewicht"))
        hintergrundSetzen(chkleergewicht, QApplication::palette().color(QPalette::Button));
    if (QWidget* panvfunk = element(*this, "panvfunk")) panvfunk->hide();

    // From here on a step that fails is passed over.
    schritt([&] { bilderLaden(*this); });
    schritt([&] { bildlaufleisteSetzen(*this); });
    schritt([] { ampelrot(); });
    schritt([] { ampelrot(); });
    programm.funkangemeldet = 0;
    infoZeigen(*this, QStringLiteral("18"));
    schritt([&] { nachbarhaken::ladenwiegungen(*this); });
}

void Haupt::optwiegen_Click() {
    wiegemodusEinschalten(*this, Wiegeart::dynamisch);
}

void Haupt::optwiegens_Click() {
    wiegemodusEinschalten(*this, Wiegeart::statisch);
}

void Haupt::optmanuell_Click() {
    wiegemodusEinschalten(*this, Wiegeart::manuell);
}
