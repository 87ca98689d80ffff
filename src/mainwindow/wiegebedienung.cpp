// What the scale link and the weighing show in the main window: the weighing display shows the
// weight, the lamps, the information and the buttons' state; the window itself the list, the
// camera and its own place on the screen.
#include "frame/datenbestand.h"
#include "mainwindow/achsbereich.h"
#include "mainwindow/bildbereich.h"
#include "mainwindow/haupt.h"
#include "mainwindow/wiegebereich.h"
#include "widgets/bildfeld.h"

void Haupt::cmdmlinks_Click() {
    m_wiegebereich->cmdmlinks_Click();
}

void Haupt::cmdmrechts_Click() {
    m_wiegebereich->cmdmrechts_Click();
}

void Haupt::gewichtsfeldSetzen(const QString& text) {
    m_wiegebereich->gewichtsfeldSetzen(text);
}

QString Haupt::gewichtsfeld() const {
    return m_wiegebereich->gewichtsfeld();
}

void Haupt::rohgewichtSetzen(const QString& wert) {
    m_wiegebereich->rohgewichtSetzen(wert);
}

QString Haupt::rohgewicht() const {
    return m_wiegebereich->rohgewicht();
}

void Haupt::gewichtsfeldFaerben(const QColor& farbe) {
    m_wiegebereich->gewichtsfeldFaerben(farbe);
}

void Haupt::lichtschrankeFaerben(int nummer, const QColor& farbe) {
    m_wiegebereich->lichtschrankeFaerben(nummer, farbe);
}

QColor Haupt::lichtschrankenfarbe(int nummer) const {
    return m_wiegebereich->lichtschrankenfarbe(nummer);
}

void Haupt::ampellampenFaerben(const QColor& rot, const QColor& gruen) {
    m_wiegebereich->ampellampenFaerben(rot, gruen);
}

QColor Haupt::ampellampe(bool rot) const {
    return m_wiegebereich->ampellampe(rot);
}

void Haupt::infoSetzen(const QString& text) {
    m_wiegebereich->infoSetzen(text);
}

void Haupt::einheitSetzen(const QString& text) {
    m_wiegebereich->einheitSetzen(text);
}

void Haupt::modusknoepfeFreigeben(bool frei) {
    m_wiegebereich->modusknoepfeFreigeben(frei);
}

void Haupt::stopFreigeben(bool frei) {
    m_wiegebereich->stopFreigeben(frei);
}

void Haupt::manuellknoepfeFreigeben(bool frei) {
    m_wiegebereich->manuellknoepfeFreigeben(frei);
}

void Haupt::betriebsartWaehlen(Betriebsart art) {
    m_wiegebereich->betriebsartWaehlen(art);
}

bool Haupt::listeGesperrt() const {
    return anzeigesperre == 1;
}

void Haupt::achsdiagrammZeigen(const Achsurteil& urteil) {
    m_achsen->achsdiagrammZeigen(urteil);
}

bool Haupt::spurenGezeigt() const {
    return m_achsen->spurenGezeigt();
}

void Haupt::wiegungZeigen(qint32 lnummer) {
    Datenansicht* ansicht = datenbestand().datwiegungen;
    if (!ansicht->recordSource().endsWith(QStringLiteral(" order by Nummer"))) {
        m_liste->sortierungSetzen(QStringLiteral("Nummer"));
        m_liste->anzeigewiegungen();
    }
    // Taken in by its key, the weighing is the list's last row without reading the list to its
    // end (a list read again passes it over when it gets there). A notice of a commit may have
    // taken it in before, and a list read again holds it among its rows: the list stands on it
    // wherever it is. One the filter leaves out is not shown. Joined after a long list's rows,
    // their end is placed by the sum line's count, so that the list reaches it without reading
    // every key before it.
    Datensatzgruppe& liste = ansicht->recordset();
    if (liste.aufnehmen(lnummer))
        liste.endePlatzieren(m_liste->gezaehlteWiegungen(m_liste->filterbedingung()));
    const int position = liste.positionVon(lnummer);
    if (position >= 0) liste.setBookmark(position);
}

void Haupt::kameraOeffnen() {
    m_bildbereich->kameraOeffnen();
}

void Haupt::bildAufnehmen() {
    m_bildbereich->timerkamera_Timer();
}

void Haupt::bilderFortlaufend(bool ein, int abstandMs) {
    m_bildbereich->bilderFortlaufend(ein, abstandMs);
}

bool Haupt::fensterNachVorn() {
    activateWindow();
    raise();
    if (!isMinimized()) return false;
    showNormal();
    repaint();
    m_bildbereich->pickamera()->repaint();
    return true;
}

// Also before the window is first shown: it then comes up minimised.
void Haupt::fensterMinimieren() {
    setWindowState(windowState() | Qt::WindowMinimized);
}
