// Marking on the axle curve diagram: the cursor lines follow the mouse; on an axle whose points
// are chosen by hand a drag to the right marks the points to use, Ctrl held adds them to the
// used ones, and the axle is recomputed and the correction logged.
#include "evaluation/diagrammmarkierung.h"
#include "frame/datenbestand.h"
#include "frame/protokoll.h"
#include "mainwindow/achsbereich.h"
#include "mainwindow/diagrammbild.h"
#include "platform/ereignis.h"
#include "platform/fehler.h"
#include "platform/werte.h"

namespace {

const QColor grau(192, 192, 192);
const QColor markierungsgruen(0, 255, 0);

} // namespace

// Call once: a second call would connect the lambdas again and run each handler twice per event. A
// marking runs from MouseDown through MouseMove to MouseUp, held together by m_markierungaktiv.
void Achsbereich::diagrammmarkierungVerbinden() {
    Diagrammbild* bild = m_picDiagramm;
    connect(bild, &Diagrammbild::mausGedrueckt, this,
            [this](Qt::MouseButton, Qt::KeyboardModifiers, double x, double) {
                ereignisAusfuehren([&] { picDiagramm_MouseDown(x); });
            });
    connect(bild, &Diagrammbild::mausBewegt, this,
            [this](Qt::MouseButtons, Qt::KeyboardModifiers, double x, double y) {
                ereignisAusfuehren([&] { picDiagramm_MouseMove(x, y); });
            });
    connect(bild, &Diagrammbild::mausLosgelassen, this,
            [this] { ereignisAusfuehren([&] { picDiagramm_MouseUp(); }); });
    connect(bild, &Diagrammbild::tasteGedrueckt, this,
            [this](int, Qt::KeyboardModifiers umschalt) { picDiagramm_KeyDown(umschalt); });
    connect(bild, &Diagrammbild::tasteLosgelassen, this, [this] { picDiagramm_KeyUp(); });
}

// Ctrl counts only without Shift and Alt. The flag is read at the end of the drag, so Ctrl may
// also be pressed after the drag has begun.
void Achsbereich::picDiagramm_KeyDown(Qt::KeyboardModifiers umschalt) {
    if ((umschalt & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) ==
        Qt::ControlModifier)
        m_strgtaste = 1;
}

void Achsbereich::picDiagramm_KeyUp() {
    m_strgtaste = 0;
}

// Only an axle whose Messverfahren is stored as 0 can be marked; null is not taken as 0. Start and
// end begin equal, so a click without movement marks nothing.
void Achsbereich::picDiagramm_MouseDown(double x) {
    Datensatzgruppe& achse = daten.datgewichte->recordset();
    if (!achse.hatAktuelleZeile()) return;
    const QVariant verfahren = achse.field(QStringLiteral("Messverfahren"));
    if (istNull(verfahren) || CInt(verfahren) != 0) return;
    m_markierungaktiv = 1;
    m_markierunganfang = float(x);
    m_markierungende = float(x);
}

void Achsbereich::picDiagramm_MouseMove(double x, double y) {
    if (m_markierungaktiv == 1) {
        // The last move sets the end, as MouseUp gets no position.
        m_markierungende = float(x);
        m_picDiagramm->markierungsanfangZeigen(m_markierunganfang);
    }
    m_picDiagramm->cursorSetzen(x, y, m_markierungaktiv == 1 ? markierungsgruen : grau);
}

// Drops a marking without computing; a MouseUp that still follows finds none active and returns.
void Achsbereich::markierungBeenden() {
    if (m_markierungaktiv != 1) return;
    m_markierungaktiv = 0;
    m_picDiagramm->markierungsanfangZeigen(std::nullopt);
}

void Achsbereich::picDiagramm_MouseUp() {
    if (m_markierungaktiv != 1) return;
    // Cleared before the work, which may throw or wait, so that the next move does not extend a
    // finished marking.
    m_markierungaktiv = 0;
    m_picDiagramm->markierungsanfangZeigen(std::nullopt);
    // From 3000 to 4200 goes on; 3000 to 2500, a drag to the left, or 3000 to 3000 ends here.
    if (!(m_markierunganfang < m_markierungende)) return;
    const Datensatzgruppe& achse = daten.datgewichte->recordset();
    // Key and axle number are kept because the list may stand on another row when a waiting write
    // gets its turn.
    const qint64 schluessel = achse.schluessel(achse.bookmark());
    const QString achsnummer = achse.field(QStringLiteral("Achse")).toString();
    const QString zeile =
        QStringLiteral("Wiegung ") +
        QString::number(CLng(daten.datwiegungen->recordset().field(QStringLiteral("nummer")))) +
        QStringLiteral(", Achse ") + QString::number(CLng(achse.field(QStringLiteral("achse")))) +
        QStringLiteral(", manuelle Gewichtskorrektur");
    // Logged once it is stored; under another program's lock it waits for the file.
    const auto markieren = [lnummer = CLng(achse.field(QStringLiteral("lnummer"))),
                            anfang = m_markierunganfang, ende = m_markierungende,
                            hinzufuegen = m_strgtaste == 1, zeile] {
        // Works on copies alone: at a later try the members may belong to the next drag and Ctrl
        // may be released.
        diagrammmarkierungberechnen(lnummer, anfang, ende, hinzufuegen);
        protokollschreiben(zeile);
    };
    try {
        markieren();
    } catch (const Fehler& fehler) {
        if (!fehler.gesperrt()) throw;
        warten("achseWartet", achsnummer, [this, markieren, schluessel, achsnummer] {
            // An axle no longer found is neither computed nor logged.
            if (!zeileWiederfinden(daten.datgewichte, schluessel, achsnummer)) return false;
            markieren();
            return true;
        });
        return;
    }
}
