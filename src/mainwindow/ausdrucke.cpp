#include "mainwindow/haupt.h"

#include "acquisition/wiegeablauf.h"
#include "frame/ausgabehinweis.h"
#include "frame/datenbestand.h"
#include "frame/globale.h"
#include "frame/protokoll.h"
#include "lookup/massenzuweisung.h"
#include "mainwindow/wiegebereich.h"
#include "platform/berichtmaschine.h"
#include "platform/ereignis.h"
#include "platform/fehler.h"
#include "platform/twips.h"
#include "platform/widgets/datengitter.h"
#include "platform/widgets/mindestbreite.h"
#include "printouts/berichtlauf.h"
#include "printouts/listendruck.h"
#include "printouts/protokolldruck.h"
#include "printouts/wiegescheindruck.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <functional>

void Haupt::druckknoepfeAnlegen(QHBoxLayout* zeile) {
    // A printout that went to a file in place of a printer says so in the info line.
    setAusgabezeile([bereich = QPointer<Wiegebereich>(m_wiegebereich)](const QString& hinweis) {
        if (bereich) bereich->ausgabehinweisZeigen(hinweis);
    });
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
                if (editorVerlassen([ausdruck] { ereignisAusfuehren(ausdruck); })) ausdruck();
            });
        });
        return k;
    };
    // The ticket is drawn by the program, or made from its template when the settings say so.
    const auto wiegeschein = [this](short exportieren, Wiegescheinknopf knopf) {
        return [this, exportieren, knopf] {
            if (einstellungen.auswiegung == 0) {
                berechnenwiegeschein(exportieren, wiegescheinauswahl());
                return;
            }
            Berichtmaschine ll;
            wiegescheinBericht(ll, this, wiegescheinauswahl(), knopf);
        };
    };
    // The list as the window shows it: its query with the filters and the sort order.
    const auto liste = [](short exportieren) {
        return [exportieren] {
            berechnenliste(exportieren, datenbestand().datwiegungen->recordSource());
        };
    };
    cmdwiegeschein = knopf("cmdwiegeschein", QStringLiteral("&Wiegeschein"), nullptr,
                           wiegeschein(0, Wiegescheinknopf::wiegeschein));
    cmdwiegescheinb = knopf("cmdwiegescheinb", QStringLiteral("V"), "document-print-preview",
                            wiegeschein(0, Wiegescheinknopf::vorschau));
    cmdwiegescheind = knopf("cmdwiegescheind", QStringLiteral("D"), "document-print",
                            wiegeschein(1, Wiegescheinknopf::direkt));
    cmdliste = knopf("cmdliste", QStringLiteral("&Liste"), nullptr, liste(0));
    cmdlisteb = knopf("cmdlisteb", QStringLiteral("V"), "document-print-preview", liste(0));
    cmdlisted = knopf("cmdlisted", QStringLiteral("D"), "document-print", liste(1));
    cmdlistee = knopf("cmdlistee", QStringLiteral("X"), "x-office-spreadsheet", liste(2));
    cmdProtokoll = knopf("cmdProtokoll", QStringLiteral("Wiegeprotokoll"), nullptr, [this] {
        const Datensatzgruppe& liste = datenbestand().datwiegungen->recordset();
        std::optional<qint32> aktuell;
        if (!liste.leer() && liste.hatAktuelleZeile())
            aktuell = liste.field(QStringLiteral("lnummer")).toInt();
        Berichtmaschine ll;
        protokollknopf(ll, this, aktuell, betriebsart(), ablauf->protokolltext);
    });
    breiteAlsMindestbreite(cmdProtokoll, twips::pixel(1515)); // room for its longer caption
}

QList<qint32> Haupt::wiegescheinauswahl() const {
    return zielmenge(datenbestand().datwiegungen->recordset(),
                     m_liste->grdwiegungen()->auswahlreihenfolge());
}

Betriebsart Haupt::betriebsart() const {
    return istWiegemodus(ablauf->betriebsart) ? ablauf->betriebsart : Betriebsart::bearbeiten;
}

// A failed protocol ends only the protocol: the weighing is stored and the next vehicle may
// already be on the scale, so the failure goes to the event log and nothing waits for the
// operator.
void Haupt::protokollDrucken(qint32 lnummer, QString& protokolltext) {
    try {
        berechnenprotokoll(1, lnummer, betriebsart(), protokolltext);
    } catch (const std::exception& fehler) {
        // Not even a failing event log may reach the close-out; the info line tells the operator.
        const QString meldung =
            QStringLiteral("Messprotokoll nicht gedruckt: ") + QString::fromUtf8(fehler.what());
        schritt([&] { protokollschreiben(meldung); });
        infoSetzen(u' ' + meldung);
    }
}
