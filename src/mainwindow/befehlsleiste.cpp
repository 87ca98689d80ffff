// The main window's row of command buttons: the print buttons at its left end, then the
// deletion and the evaluation; settings, master data and exit keep their distance from the
// right edge.
#include "mainwindow/befehlsleiste.h"

#include "acquisition/wiegeablauf.h"
#include "frame/datenbestand.h"
#include "frame/einstellungswerte.h"
#include "mainwindow/bearbeitungsregeln.h"
#include "platform/datensatzgruppe.h"
#include "platform/ereignis.h"
#include "platform/twips.h"
#include "printouts/berichtlauf.h"
#include "printouts/listendruck.h"
#include "printouts/ticketzeilen.h"
#include "printouts/wiegescheindruck.h"
#include "reports/auswiegungen.h"
#include "widgets/berichtmaschine.h"
#include "widgets/mindestbreite.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QPushButton>
#include <QScopeGuard>
#include <memory>
#include <optional>

namespace {

QPushButton* befehlsknopf(const char* name, const char* beschriftung, int breiteTwips) {
    auto* neu = new QPushButton(QString::fromUtf8(beschriftung));
    neu->setObjectName(QString::fromUtf8(name));
    breiteAlsMindestbreite(neu, twips::pixel(breiteTwips));
    return neu;
}

} // namespace

Befehlsleiste::Befehlsleiste(Datenbestand& daten, Wiegeablauf& ablauf, Umgebung umgebung,
                             QWidget* parent)
    : QWidget(parent), m_daten(daten), m_ablauf(ablauf), m_umgebung(std::move(umgebung)) {
    // The row in design order; the print buttons join at its left end.
    auto* befehlszeile = new QHBoxLayout(this);
    befehlszeile->setContentsMargins(0, 0, 0, 0);
    druckknoepfeAnlegen(befehlszeile);
    m_cmdlöschen = befehlsknopf("cmdlöschen", "Löschen", 1515);
    befehlszeile->addWidget(m_cmdlöschen);
    // The evaluation window: a picture button of 435 twips square.
    m_cmdAusWiegungen = new QPushButton(QStringLiteral("Σ"));
    m_cmdAusWiegungen->setObjectName(QStringLiteral("cmdAusWiegungen"));
    m_cmdAusWiegungen->setFixedSize(twips::pixel(435), twips::pixel(435));
    befehlszeile->addWidget(m_cmdAusWiegungen);
    connect(m_cmdAusWiegungen, &QPushButton::clicked, this,
            [this] { ereignisAusfuehren([this] { cmdAusWiegungen_Click(window()); }); });
    befehlszeile->addStretch();
    m_cmdeinstellungen = befehlsknopf("cmdeinstellungen", "Einstellungen", 1500);
    m_cmdstammdaten = befehlsknopf("cmdstammdaten", "&Stammdaten", 1500);
    m_cmdende = befehlsknopf("cmdende", "&Ende", 1500);
    for (QPushButton* rechts : {m_cmdeinstellungen, m_cmdstammdaten, m_cmdende})
        befehlszeile->addWidget(rechts);
    // Not in the row: the window places it on the moisture tab.
    m_cmdKalibrierung = befehlsknopf("cmdKalibrierung", "Kalibrierung", 1500);
    m_cmdKalibrierung->setParent(this);
    const std::pair<QPushButton*, void (Befehlsleiste::*)()> klicks[] = {
        {m_cmdeinstellungen, &Befehlsleiste::cmdeinstellungen_Click},
        {m_cmdstammdaten, &Befehlsleiste::cmdstammdaten_Click},
        {m_cmdKalibrierung, &Befehlsleiste::cmdKalibrierung_Click},
        {m_cmdende, &Befehlsleiste::cmdende_Click}};
    for (const auto& [element, klick] : klicks)
        connect(element, &QPushButton::clicked, this,
                [this, klick] { ereignisAusfuehren([this, klick] { (this->*klick)(); }); });
    connect(m_cmdlöschen, &QPushButton::clicked, this, [this] {
        if (m_befehle.loeschen) ereignisAusfuehren(m_befehle.loeschen);
    });
    // Until their subsystems hand in an action these buttons cannot be pressed.
    for (QPushButton* ohneFenster :
         {m_cmdlöschen, m_cmdeinstellungen, m_cmdstammdaten, m_cmdKalibrierung})
        ohneFenster->setEnabled(false);
}

void Befehlsleiste::druckknoepfeAnlegen(QHBoxLayout* zeile) {
    const auto knopf = [&](const char* name, const QString& text, const char* symbol,
                           std::function<void()> ausdruck) {
        auto* k = new QPushButton(text);
        k->setObjectName(QString::fromLatin1(name));
        if (symbol) {
            // What the button does is its tooltip, from the texts of the language chosen.
            k->setIcon(QIcon::fromTheme(QString::fromLatin1(symbol)));
            if (!k->icon().isNull()) k->setText({});
            k->setFixedSize(twips::pixel(435), twips::pixel(435));
        } else {
            k->setFixedHeight(twips::pixel(435));
            breiteAlsMindestbreite(k, twips::pixel(1335));
        }
        zeile->addWidget(k);
        // The printout shows the edits: the editor is checked and saved first, as before the
        // list leaves its row; a refused entry or a failed save prints nothing, a save that
        // waits for another program's lock prints once it went through.
        connect(k, &QPushButton::clicked, this, [this, ausdruck] {
            ereignisAusfuehren([&] {
                if (m_umgebung.editorVerlassen([ausdruck] { ereignisAusfuehren(ausdruck); }))
                    ausdruck();
            });
        });
        return k;
    };
    // The ticket is drawn by the program, or made from its template when the settings say so.
    const auto wiegeschein = [this](short exportieren, Wiegescheinknopf knopf) {
        return [this, exportieren, knopf] {
            if (einstellungen.auswiegung == 0) {
                berechnenwiegeschein(exportieren, m_umgebung.wiegescheinauswahl());
                return;
            }
            wiegescheinBerichtLaufen(m_umgebung.wiegescheinauswahl(), knopf);
        };
    };
    // The list as the window shows it: its query with the filters and the sort order.
    const auto liste = [this](short exportieren) {
        return [this, exportieren] {
            berechnenliste(exportieren, m_daten.datwiegungen->recordSource());
        };
    };
    m_cmdwiegeschein = knopf("cmdwiegeschein", QStringLiteral("&Wiegeschein"), nullptr,
                             wiegeschein(0, Wiegescheinknopf::wiegeschein));
    m_cmdwiegescheinb = knopf("cmdwiegescheinb", QStringLiteral("V"), "document-print-preview",
                              wiegeschein(0, Wiegescheinknopf::vorschau));
    m_cmdwiegescheind = knopf("cmdwiegescheind", QStringLiteral("D"), "document-print",
                              wiegeschein(1, Wiegescheinknopf::direkt));
    m_cmdliste = knopf("cmdliste", QStringLiteral("&Liste"), nullptr, liste(0));
    m_cmdlisteb = knopf("cmdlisteb", QStringLiteral("V"), "document-print-preview", liste(0));
    m_cmdlisted = knopf("cmdlisted", QStringLiteral("D"), "document-print", liste(1));
    m_cmdlistee = knopf("cmdlistee", QStringLiteral("X"), "x-office-spreadsheet", liste(2));
    m_cmdProtokoll = knopf("cmdProtokoll", QStringLiteral("Wiegeprotokoll"), nullptr, [this] {
        const Datensatzgruppe& liste = m_daten.datwiegungen->recordset();
        std::optional<qint32> aktuell;
        if (!liste.leer() && liste.hatAktuelleZeile())
            aktuell = liste.field(QStringLiteral("lnummer")).toInt();
        Berichtmaschine ll;
        protokollknopf(ll, window(), aktuell, m_umgebung.betriebsart(), m_ablauf.protokolltext);
    });
    breiteAlsMindestbreite(m_cmdProtokoll, twips::pixel(1515)); // room for its longer caption
}

// Nothing is run while another program holds the ticket's lines back: once the file is free they
// are written and the ticket goes out; given up, no ticket goes out.
void Befehlsleiste::wiegescheinBerichtLaufen(const QList<qint32>& auswahl, Wiegescheinknopf knopf) {
    try {
        Berichtmaschine ll;
        wiegescheinBericht(ll, window(), auswahl, knopf);
        return;
    } catch (const Fehler& fehler) {
        if (!fehler.gesperrt() || !m_umgebung.sperreAbwarten) throw;
    }
    const Datensatzgruppe& liste = m_daten.datwiegungen->recordset();
    const QString nummer =
        liste.hatAktuelleZeile() ? liste.field(QStringLiteral("nummer")).toString() : QString();
    const auto ticket = std::make_shared<Ticketzeilen>();
    m_umgebung.sperreAbwarten(
        wiegungsdatenbank(), "wiegescheinWartet", nummer,
        [auswahl, ticket] {
            *ticket = EinzelheitenWiegeschein(auswahl);
            return ticket->fehlerstatus == 0;
        },
        [this, auswahl, knopf, ticket](bool geschrieben) {
            if (!geschrieben) return;
            Berichtmaschine ll;
            wiegescheinDrucken(ll, window(), *ticket, auswahl, knopf);
        });
}

void Befehlsleiste::befehleSetzen(Befehle befehle) {
    for (auto [neu, alt] : {std::pair{&befehle.loeschen, &m_befehle.loeschen},
                            std::pair{&befehle.einstellungen, &m_befehle.einstellungen},
                            std::pair{&befehle.stammdaten, &m_befehle.stammdaten},
                            std::pair{&befehle.kalibrierung, &m_befehle.kalibrierung}})
        if (*neu) *alt = std::move(*neu);
}

void Befehlsleiste::bearbeitungszustandSetzen(bool bearbeiten) {
    using enum Bearbeitungsregel;
    const std::pair<QWidget*, Bearbeitungsregel> regeln[] = {
        {m_cmdwiegeschein, frei},
        {m_cmdwiegescheinb, frei},
        {m_cmdwiegescheind, frei},
        {m_cmdliste, frei},
        {m_cmdlisteb, frei},
        {m_cmdlisted, frei},
        {m_cmdlistee, frei},
        {m_cmdAusWiegungen, frei},
        {m_cmdende, frei},
        {m_cmdlöschen, frei},
        {m_cmdeinstellungen, frei},
        {m_cmdstammdaten, nichtVerknuepft},
        {m_cmdKalibrierung, kalibrierung},
    };
    for (const auto& [element, regel] : regeln)
        if (const std::optional<bool> an = freigabe(regel, bearbeiten)) element->setEnabled(*an);
    // A button whose window or action has not been handed in stays disabled.
    const std::pair<QPushButton*, bool> vorhanden[] = {
        {m_cmdlöschen, bool(m_befehle.loeschen)},
        {m_cmdeinstellungen, bool(m_befehle.einstellungen)},
        {m_cmdstammdaten, bool(m_befehle.stammdaten)},
        {m_cmdKalibrierung, bool(m_befehle.kalibrierung)}};
    for (const auto& [knopf, da] : vorhanden)
        if (!da) knopf->setEnabled(false);
}

void Befehlsleiste::kalibrierungFreigeben(bool messgeraet) {
    m_cmdKalibrierung->setEnabled(messgeraet && bool(m_befehle.kalibrierung));
}

void Befehlsleiste::fensterOeffnen(const std::function<void()>& oeffnen) {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const auto zurueck = qScopeGuard([] { QGuiApplication::restoreOverrideCursor(); });
    oeffnen();
}

void Befehlsleiste::cmdeinstellungen_Click() {
    if (m_befehle.einstellungen) fensterOeffnen(m_befehle.einstellungen);
}

void Befehlsleiste::cmdstammdaten_Click() {
    if (m_befehle.stammdaten) fensterOeffnen(m_befehle.stammdaten);
}

void Befehlsleiste::cmdKalibrierung_Click() {
    if (m_befehle.kalibrierung) fensterOeffnen(m_befehle.kalibrierung);
}

void Befehlsleiste::cmdende_Click() {
    // The weighing in the editor is checked and saved first; a check that fails keeps the
    // program running with the edits, a save that waits for the file ends it once through.
    if (!m_umgebung.editorVerlassen([this] { cmdende_Click(); })) return;
    m_umgebung.beenden();
}
