#include "printouts/berichtlauf.h"

#include "evaluation/sanduhr.h"
#include "frame/datenbestand.h"
#include "frame/globale.h"
#include "platform/drucker.h"
#include "platform/meldungen.h"
#include "platform/uhr.h"
#include "printouts/ticketzeilen.h"
#include "reports/berichtsmodul.h"
#include "reports/berichtsschema.h"
#include "reports/datenbankbericht.h"
#include "reports/listenbericht.h"
#include "reports/wiegungfelder.h"

void LLAuswertung(Berichtsteuerung& ll, QWidget* fenster, const QString& llFile, short modus,
                  const QString& sql, const QString& com) {
    const Sanduhr sanduhr;
    Berichtsmodul& modul = berichtsmodul();
    modul.reportdatei.clear();
    if (!drucker::vorhanden()) {
        meldung::MsgBox(QStringLiteral("Sie können diese Auswertung nicht ausführen, da kein "
                                       "Drucker im System installiert ist."),
                        meldung::Critical, sprache.titelbedienungsfehler);
        return;
    }
    modul.ansichtenOeffnen();
    const QString titel =
        llFile + u'_' + uhr::jetzt().date().toString(QStringLiteral("dd.MM.yyyy"));
    modul.reportboxtext = QStringLiteral("Auswertung wird erstellt!");
    modul.reportdatei = QStringLiteral("Reporte/") + llFile + QStringLiteral(".lst");
    verbindungenschliessen();
    verbindungenoeffnen();
    tabellenanmelden(ll);
    switch (modus) {
    case 0:
    case 1:
    case 3:
    case 4:
    case 5:
        berichtdrucken(ll, fenster, modus, titel, QStringLiteral("1"), sql, {});
        break;
    case 6:
        berichtdrucken(ll, fenster, 6, titel, QStringLiteral("1"), sql, com);
        break;
    case 2:
        formularentwerfen(ll, fenster);
        break;
    default:
        break;
    }
}

void wiegescheinBericht(Berichtsteuerung& ll, QWidget* fenster, const QList<qint32>& auswahl,
                        Wiegescheinknopf knopf) {
    const Ticketzeilen ticket = EinzelheitenWiegeschein(auswahl);
    if (ticket.fehlerstatus == 1) return;
    // Every button hands over the whole data of its own ticket: a template must never print a
    // net weight or an address left over from an earlier ticket.
    felderdefinieren(1, 0, ll, QStringLiteral("AusWiegungTM"), ticket.auswertungTM);
    felderdefinieren(1, 0, ll, QStringLiteral("AusWiegungNettoGewicht"),
                     ticket.auswertungNettoGewicht);
    wiegungfelderdefinieren(0, ll, QStringLiteral("Einstellungen"), 0);
    wiegungfelderdefinieren(0, ll, QStringLiteral("Wiegungen"), ticket.wiegung.value_or(0));
    wiegungfelderdefinieren(0, ll, QStringLiteral("Schläge"), ticket.berichtschlag);
    wiegungfelderdefinieren(0, ll, QStringLiteral("Adressen"), ticket.berichtadresse);
    if (einstellungen.nadeldrucker != 0 && knopf != Wiegescheinknopf::vorschau) {
        // The port is read from the settings row at every press.
        const QString port = datenbestand()
                                 .datEinstellungen->recordset()
                                 .field(QStringLiteral("ComNadeldrucker"))
                                 .toString();
        LLAuswertung(ll, fenster, einstellungen.auswiegungformular, 6, {}, port);
        return;
    }
    LLAuswertung(ll, fenster, einstellungen.auswiegungformular, 0, {}, {});
}
