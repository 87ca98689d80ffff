/*
 * Saves the preview windows of a ticket, a protocol and a list as PNG files, one per printout and
 * zoom, and compares nothing. Each calculation hands its window to the modal handler, which steps
 * through the zooms. The handler reads the picture's name by reference, so the name must be set
 * before the calculation starts.
 */
#include "printouts/druckfixture.h"

#include "frame/globale.h"
#include "printouts/frmaus0.h"
#include "printouts/listendruck.h"
#include "printouts/protokolldruck.h"
#include "printouts/wiegescheindruck.h"
#include "widgets/meldungen.h"

#include <QComboBox>
#include <QDir>
#include <gtest/gtest.h>

namespace {

using Bildschirmfotos = Drucktest;

// Pictures of the preview window with a ticket, a protocol and a list at every zoom, for the eye.
TEST_F(Bildschirmfotos, VorschauJeZoom) {
    const QString ordner = qEnvironmentVariable("KELON_BILDER");
    if (ordner.isEmpty()) GTEST_SKIP() << "KELON_BILDER names the folder for the pictures";
    QString name;
    meldung::setModalHandler([&](QDialog* dialog) {
        auto* fenster = qobject_cast<Frmaus0*>(dialog);
        fenster->show();
        for (int i = 0; i < fenster->cboZoom->count(); ++i) {
            fenster->cboZoom->setCurrentIndex(i);
            fenster->grab().save(
                QDir(ordner).filePath(QStringLiteral("%1_%2.png").arg(name).arg(i)));
        }
        return 0;
    });
    einstellungen.firmenname = QStringLiteral("Agrar Muster GbR");
    einstellungen.druckoptionen.fill(1);
    QList<qint32> paar;
    // The rows differ so that the list shows several cases: i = 3 gives a total of 10411, a tare
    // of 4000 and direction 1, while i = 4 gives 10548, no tare and direction 0.
    for (int i = 1; i <= 60; ++i)
        paar << wiegungAnlegen(i, {{QStringLiteral("Gesamtgewicht"), 10000 + 137 * i},
                                   {QStringLiteral("leergewicht"), i % 3 ? 0 : 4000},
                                   {QStringLiteral("Richtung"), i % 2},
                                   {QStringLiteral("leergewichtverwenden"), 0},
                                   {QStringLiteral("artikelbezeichnung"), "Mais"},
                                   {QStringLiteral("fahrzeug1bezeichnung"), "Schlepper"}});
    // The two axles add up to the first weighing's total: 6000 + 4137 = 10137.
    achseAnlegen(paar[0], 1, 6000, 5.5);
    achseAnlegen(paar[0], 2, 4137, 5.4);
    name = QStringLiteral("wiegeschein");
    berechnenwiegeschein(0, paar.mid(0, 2));
    name = QStringLiteral("protokoll");
    QString bemerkungen = QStringLiteral("\nAchse 2: zu schnell");
    berechnenprotokoll(0, paar[0], Betriebsart::dynamisch, bemerkungen);
    name = QStringLiteral("liste");
    berechnenliste(0, QStringLiteral("select * from Wiegungen order by nummer"));
    // The handler refers to locals of this test and must not outlive them.
    meldung::setModalHandler({});
}

} // namespace
