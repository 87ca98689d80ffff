/*
 * Looks up each text by form, control name and property; the buttons are set here, while the page
 * line and zooms go through setTexte, which also redraws.
 */
#include "widgets/vorschautexte.h"

#include "frame/texte.h"
#include "widgets/vorschaufenster.h"

#include <QPushButton>

void vorschautexteladen(Vorschaufenster& fenster) {
    const QString form = QStringLiteral("frmaus0");
    const QString beschriftung = QStringLiteral("caption");
    for (QPushButton* knopf : {fenster.cmdDrucken, fenster.cmdSchliessen})
        if (const QString text = textladen(form, knopf->objectName(), beschriftung);
            !text.isEmpty())
            knopf->setText(text);
    const QString zoom = QStringLiteral("cboZoom");
    // The keys "1" to "4" follow the order of the combo box's items, since setTexte assigns them
    // by position.
    fenster.setTexte(
        textladen(form, QStringLiteral("lblSeite"), beschriftung),
        {textladen(form, zoom, QStringLiteral("1")), textladen(form, zoom, QStringLiteral("2")),
         textladen(form, zoom, QStringLiteral("3")), textladen(form, zoom, QStringLiteral("4"))});
}
