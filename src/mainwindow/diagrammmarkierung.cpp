// Marking on the axle curve diagram: the cursor lines follow the mouse; on an axle whose points
// are chosen by hand a drag to the right marks the points to use, Ctrl held adds them to the
// used ones, and the axle is recomputed and the correction logged.
#include "evaluation/diagrammmarkierung.h"
#include "frame/datenbestand.h"
#include "frame/protokoll.h"
#include "mainwindow/diagrammbild.h"
#include "mainwindow/haupt.h"
#include "platform/ereignis.h"
#include "platform/werte.h"

namespace {

const QColor grau(192, 192, 192);
const QColor markierungsgruen(0, 255, 0);

} // namespace

void Haupt::diagrammmarkierungVerbinden() {
    Diagrammbild* bild = picDiagramm;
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

void Haupt::picDiagramm_KeyDown(Qt::KeyboardModifiers umschalt) {
    if ((umschalt & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) ==
        Qt::ControlModifier)
        strgtaste = 1;
}

void Haupt::picDiagramm_KeyUp() {
    strgtaste = 0;
}

void Haupt::picDiagramm_MouseDown(double x) {
    Datensatzgruppe& achse = daten.datgewichte->recordset();
    if (!achse.hatAktuelleZeile()) return;
    const QVariant verfahren = achse.field(QStringLiteral("Messverfahren"));
    if (istNull(verfahren) || CInt(verfahren) != 0) return;
    markierungaktiv = 1;
    markierunganfang = float(x);
    markierungende = float(x);
}

void Haupt::picDiagramm_MouseMove(double x, double y) {
    Diagrammbild& bild = *picDiagramm;
    if (markierungaktiv == 1) {
        markierungende = float(x);
        bild.Line3 = {markierunganfang,
                      0,
                      markierunganfang,
                      double(Diagrammbild::groesse.height()),
                      grau,
                      true};
        bild.Line2.farbe = markierungsgruen;
    } else {
        bild.Line2.farbe = grau;
    }
    bild.Line1.y1 = bild.Line1.y2 = y;
    bild.Line2.x1 = bild.Line2.x2 = x;
    bild.update();
}

void Haupt::picDiagramm_MouseUp() {
    if (markierungaktiv != 1) return;
    markierungaktiv = 0;
    picDiagramm->Line3.sichtbar = false;
    picDiagramm->update();
    if (!(markierunganfang < markierungende)) return;
    const Datensatzgruppe& achse = daten.datgewichte->recordset();
    diagrammmarkierungberechnen(CLng(achse.field(QStringLiteral("lnummer"))), markierunganfang,
                                markierungende, strgtaste == 1);
    protokollschreiben(
        QStringLiteral("Wiegung ") +
        QString::number(CLng(daten.datwiegungen->recordset().field(QStringLiteral("nummer")))) +
        QStringLiteral(", Achse ") + QString::number(CLng(achse.field(QStringLiteral("achse")))) +
        QStringLiteral(", manuelle Gewichtskorrektur"));
}
