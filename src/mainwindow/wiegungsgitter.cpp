// The grid of the weighings list: its columns and how each shows its value, the sort order a
// header click chooses, and the way from the list to the editor.
#include "acquisition/wiegeablauf.h"
#include "frame/globale.h"
#include "mainwindow/bilder.h"
#include "mainwindow/feuchtebereich.h"
#include "mainwindow/haupt.h"
#include "mainwindow/sortierung.h"
#include "platform/ereignis.h"
#include "platform/werte.h"
#include "platform/widgets/datengitter.h"
#include "platform/widgets/nachschlagefeld.h"

#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTabWidget>

namespace {

const QString ganzzahlig = QStringLiteral("###,###,##0");

QString wieGespeichert(const QVariant& wert) {
    return istNull(wert) ? QString() : CStr(wert);
}

// yyyymmdd as dd.mm.yy
QString datum(const QVariant& wert) {
    const QString text = wieGespeichert(wert);
    return text.mid(6, 2) + u'.' + text.mid(4, 2) + u'.' + text.mid(2, 2);
}

// hhmmss as hh:mm
QString zeit(const QVariant& wert) {
    const QString text = wieGespeichert(wert);
    return text.left(2) + u':' + text.mid(2, 2);
}

// The name a weighing keeps of its master row; the row "nicht zugeordnet" shows nothing.
QString name(const QVariant& wert) {
    const QString text = wieGespeichert(wert);
    return text == QStringLiteral("nicht zugeordnet") ? QString() : text;
}

QString gewicht(const QVariant& wert) {
    return istNull(wert) ? QString() : Format(CDbl(wert), ganzzahlig);
}

Datengitter::Anzeige ohneNull(const QString& muster) {
    return [muster](const QVariant& wert) {
        return istNull(wert) || CDbl(wert) == 0 ? QString() : Format(CDbl(wert), muster);
    };
}

QString ohneText(const QVariant&) {
    return {};
}

QPixmap richtung(const QVariant& wert) {
    if (istNull(wert)) return {};
    const short r = CInt(wert);
    return r == 0 || r == 1 ? richtungspfeil(r == 0) : QPixmap();
}

QPixmap ok(const QVariant& wert) {
    if (istNull(wert)) return {};
    const short o = CInt(wert);
    return o == 0 || o == 1 ? okzeichen(o == 1) : QPixmap();
}

struct Gitterspalte {
    Datengitter::Spalte spalte;
    const char* sortierung;       // nullptr: a click keeps the current order
    const char* muster = nullptr; // the widest content to show whole: a number or a sum
};

// Seven digits of a weighing's number, as a site with a million weighings has; the sum of a
// million weighings of a full vehicle.
constexpr const char* nummernmuster = "8888888";
constexpr const char* summenmuster = "88.888.888.888";

const std::vector<Gitterspalte>& gitterspalten() {
    static const std::vector<Gitterspalte> spalten = {
        // At the window's smallest size, with a vertical scroll bar, the list shows up to the
        // weight whole: the direction's arrow and the article's name take no more room.
        {{"Richtung", "Richtung", 64, ohneText, richtung}, "Richtung,Nummer"},
        {{"Nummer", "Nr.", 50, {}, {}}, "Nummer", nummernmuster},
        {{"Datum", "Datum", 65, datum, {}}, "Datum,Zeit,Nummer"},
        {{"Zeit", "Zeit", 45, zeit, {}}, "Zeit,Datum,Nummer"},
        {{"Artikelbezeichnung", "Artikel", 78, name, {}}, "Artikelnummer,Nummer"},
        {{"Gesamtgewicht", "Gewicht", 75, gewicht, {}}, "Gesamtgewicht,Nummer", summenmuster},
        {{"Adressebezeichnung", "Kunde/Lieferant", 120, name, {}}, "Adressenummer,Nummer"},
        {{"Schlagbezeichnung", "Schlag", 100, name, {}}, "Schlagnummer,Nummer"},
        {{"Zuordnungbezeichnung", "Sonstige Zuordnung", 100, name, {}}, "Zuordnungnummer,Nummer"},
        {{"Fahrzeug1bezeichnung", "Fahrzeug 1", 100, name, {}}, "Fahrzeug1nummer,Nummer"},
        {{"Fahrzeug2bezeichnung", "Fahrzeug 2", 100, name, {}}, "Fahrzeug2nummer,Nummer"},
        {{"Fahrzeug3bezeichnung", "Fahrzeug 3", 100, name, {}}, "Fahrzeug3nummer,Nummer"},
        {{"Leergewicht", "Leergewicht", 75, ohneNull(ganzzahlig), {}},
         "Leergewicht,Nummer",
         summenmuster},
        {{"Ok", "Ok", 30, ohneText, ok}, "Ok,Nummer"},
        {{"Nettogewicht", "Nettogewicht", 75, ohneNull(ganzzahlig), {}},
         "Nettogewicht,Nummer",
         summenmuster},
        {{"FTM", "TM", 55, ohneNull(QStringLiteral("###,###,##0.00")), {}}, nullptr},
        {{"NettoTM", "Netto TM", 75, ohneNull(ganzzahlig), {}}, nullptr, summenmuster},
        {{"Anmerkung", "Anmerkung", 200, {}, {}}, "Anmerkung,Nummer"}};
    return spalten;
}

} // namespace

QStringList wiegungssortierspalten() {
    QStringList namen;
    for (const Gitterspalte& g : gitterspalten()) {
        namen << g.spalte.datenfeld;
        if (g.sortierung) namen << QString::fromLatin1(g.sortierung).split(u',');
    }
    namen.removeDuplicates();
    return namen;
}

namespace {

// Focus and Enter of the grid: getting or losing the focus arms the input checks again; with
// entertaste on, Enter goes to the editor.
class Gitterereignisse : public QObject {
public:
    explicit Gitterereignisse(Haupt& h) : QObject(&h), m_h(h) {}

    bool eventFilter(QObject*, QEvent* ereignis) override {
        if (ereignis->type() == QEvent::FocusIn || ereignis->type() == QEvent::FocusOut)
            m_h.fokuspruefung = 1;
        if (ereignis->type() == QEvent::KeyPress && sprache.entertaste == 1) {
            const int taste = static_cast<QKeyEvent*>(ereignis)->key();
            if (taste == Qt::Key_Return || taste == Qt::Key_Enter) {
                m_h.grdwiegungen_DblClick();
                return true;
            }
        }
        return false;
    }

private:
    Haupt& m_h;
};

} // namespace

void Haupt::wiegungsgitterEinrichten() {
    for (const Gitterspalte& spalte : gitterspalten())
        grdwiegungen->spalteHinzufuegen(spalte.spalte);
    spaltenbreitenSichern();
    grdwiegungen->setFusszeilen(2);
    grdwiegungen->horizontalHeader()->setSectionsClickable(true);
    grdwiegungen->horizontalHeader()->setSectionsMovable(true);
    connect(grdwiegungen->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int spalte) { ereignisAusfuehren([&] { grdwiegungen_HeadClick(spalte); }); });
    connect(grdwiegungen, &Datengitter::doubleClicked, this, [this] { grdwiegungen_DblClick(); });
    grdwiegungen->tabelle()->installEventFilter(new Gitterereignisse(*this));
}

void Haupt::spaltenbreitenSichern() {
    grdwiegungen->ueberschriftenEinpassen();
    for (int i = 0; i < int(gitterspalten().size()); ++i)
        if (const char* muster = gitterspalten()[i].muster)
            grdwiegungen->breiteFuerText(i, QString::fromLatin1(muster));
}

void Haupt::grdwiegungen_HeadClick(int spalte) {
    if (spalte < 0 || spalte >= int(gitterspalten().size())) return;
    if (const char* ordnung = gitterspalten()[spalte].sortierung)
        sortierung = QString::fromLatin1(ordnung);
    sortierungspeichern(grdwiegungen->objectName(), sortierung);
    anzeigewiegungen();
}

// To the editor: the weighing and measuring tabs go to the article picker on the weighing tab,
// the moisture tab to its calibration picker.
void Haupt::grdwiegungen_DblClick() {
    switch (tabwiegungen->currentIndex()) {
    case 0:
    case 1:
        tabwiegungen->setCurrentIndex(0);
        cboartikel->setFocus(Qt::OtherFocusReason);
        break;
    case 2:
        m_feuchte->kalibrierung()->setFocus(Qt::OtherFocusReason);
        break;
    default:
        break;
    }
}
