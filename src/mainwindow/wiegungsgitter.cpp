// The grid of the weighings list: its columns and how each shows its value, the sort order a
// header click chooses, and the way from the list to the editor.
#include "frame/sprachwerte.h"
#include "frame/zeilennamen.h"
#include "mainwindow/bilder.h"
#include "mainwindow/listenbereich.h"
#include "mainwindow/sortierung.h"
#include "platform/ereignis.h"
#include "platform/werte.h"
#include "widgets/datengitter.h"

#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>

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
    return nichtZugeordnet(text) ? QString() : text;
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

// Focus and Enter of the grid: getting or losing the focus arms the input checks again; with
// entertaste on, Enter goes to the editor.
class Listenbereich::Gitterereignisse : public QObject {
public:
    explicit Gitterereignisse(Listenbereich& h) : QObject(&h), m_h(h) {}

    bool eventFilter(QObject*, QEvent* ereignis) override {
        if (ereignis->type() == QEvent::FocusIn || ereignis->type() == QEvent::FocusOut)
            m_h.m_umgebung.pruefflags.fokuspruefung = 1;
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
    Listenbereich& m_h;
};

void Listenbereich::wiegungsgitterEinrichten() {
    for (const Gitterspalte& spalte : gitterspalten())
        m_grdwiegungen->spalteHinzufuegen(spalte.spalte);
    spaltenbreitenSichern();
    m_grdwiegungen->setFusszeilen(2);
    m_grdwiegungen->horizontalHeader()->setSectionsClickable(true);
    m_grdwiegungen->horizontalHeader()->setSectionsMovable(true);
    connect(m_grdwiegungen->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int spalte) { ereignisAusfuehren([&] { grdwiegungen_HeadClick(spalte); }); });
    connect(m_grdwiegungen, &Datengitter::doubleClicked, this, [this] { grdwiegungen_DblClick(); });
    m_gitterereignisse = new Gitterereignisse(*this);
    m_grdwiegungen->tabelle()->installEventFilter(m_gitterereignisse);
}

void Listenbereich::spaltenbreitenSichern() {
    m_grdwiegungen->ueberschriftenEinpassen();
    for (int i = 0; i < int(gitterspalten().size()); ++i)
        if (const char* muster = gitterspalten()[i].muster)
            m_grdwiegungen->breiteFuerText(i, QString::fromLatin1(muster));
}

void Listenbereich::grdwiegungen_HeadClick(int spalte) {
    if (spalte < 0 || spalte >= int(gitterspalten().size())) return;
    if (const char* ordnung = gitterspalten()[spalte].sortierung)
        m_sortierung = QString::fromLatin1(ordnung);
    sortierungspeichern(m_grdwiegungen->objectName(), m_sortierung);
    anzeigewiegungen();
}

void Listenbereich::grdwiegungen_DblClick() {
    m_umgebung.zumEditor();
}
