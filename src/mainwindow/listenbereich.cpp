// The weighings list's pane: its controls, the list filters' controllers and the grid's layout
// file.
#include "mainwindow/listenbereich.h"

#include "frame/datenbestand.h"
#include "frame/verknuepfung.h"
#include "lookup/nachschlagen.h"
#include "mainwindow/gitterlayout.h"
#include "platform/datenansicht.h"
#include "platform/ereignis.h"
#include "widgets/nachschlagefeld.h"

Listenbereich::Listenbereich(Datenbestand& daten, Umgebung umgebung, QWidget* parent)
    : QWidget(parent), m_daten(daten), m_umgebung(std::move(umgebung)) {
    m_summen.setFertig([this] { summenAngekommen(); });
    filterbereichEinrichten();
}

Listenbereich::~Listenbereich() {
    delete m_filterereignisse;
    delete m_gitterereignisse;
    // A list filter that loses the focus while the window's widgets are destroyed must not run
    // its leave step on a pane half gone.
    for (Nachschlagesteuerung* steuerung : m_nachschlagen)
        QObject::disconnect(steuerung->feld(), nullptr, steuerung, nullptr);
}

void Listenbereich::filtersteuerungEinrichten() {
    const std::pair<Nachschlagefeld*, Datenansicht*> filter[] = {
        {m_cbofilterartikel, m_datfilterartikel}, {m_cbofilteradresse, m_datfilteradresse},
        {m_cbofilterschlag, m_datfilterschlag},   {m_cboFZuordnung, m_datFZuordnung},
        {m_cboFFahrzeug1, m_datFFahrzeug1},       {m_cboFFahrzeug2, m_datFFahrzeug2}};
    const Stammart arten[] = {Stammart::Artikel,   Stammart::Adresse,  Stammart::Schlag,
                              Stammart::Zuordnung, Stammart::Fahrzeug, Stammart::Fahrzeug};
    for (int i = 0; i < 6; ++i) {
        auto* s = new Nachschlagesteuerung(
            filter[i].first, filter[i].second, m_umgebung.pruefflags,
            [](const std::function<void()>& h) { ereignisAusfuehren(h); }, this);
        s->setGlied(listenfilter(arten[i]));
        s->setNachVerlassen([this] { anzeigewiegungen(); });
        s->setWeiter(i < 5 ? filter[i + 1].first->objectName() : QStringLiteral("grdwiegungen"));
        m_nachschlagen.push_back(s);
    }
}

Nachschlagesteuerung* Listenbereich::steuerung(const Nachschlagefeld* feld) const {
    for (Nachschlagesteuerung* s : m_nachschlagen)
        if (s->feld() == feld) return s;
    return nullptr;
}

void Listenbereich::filterdatenbankZuweisen() {
    for (Nachschlagesteuerung* s : m_nachschlagen)
        s->ansicht()->setDatabaseName(wiegungsdatenbank());
}

void Listenbereich::filteransichtenZeigen() {
    const bool verknuepft = verknuepfung.datenbank != 0;
    for (Nachschlagesteuerung* s : m_nachschlagen) {
        // The rows of the other storage mode go before a member with other columns takes the
        // view.
        s->ansicht()->setRecordSource({});
        s->ansicht()->refresh();
        s->setGlied(listenfilter(s->glied().art, verknuepft));
    }
}

void Listenbereich::gitterlayoutLaden() {
    QString layout = QStringLiteral("haupt");
    gridlayoutladen(layout, m_grdwiegungen);
    spaltenbreitenSichern();
}

void Listenbereich::gitterlayoutSpeichern() {
    QString layout = QStringLiteral("haupt");
    gridlayoutspeichern(layout, m_grdwiegungen);
}
