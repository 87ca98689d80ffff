#include "app/start.h"

#include "app/einstellungsanbindung.h"
#include "app/wartung.h"

#include "acquisition/erfassung.h"
#include "acquisition/funkabmeldung.h"
#include "backup/wartungsreste.h"
#include "frame/protokoll.h"
#include "frame/start.h"
#include "frame/texte.h"
#include "frame/voreinstellungen.h"
#include "mainwindow/befehlsleiste.h"
#include "mainwindow/editorbereich.h"
#include "mainwindow/funkbereich.h"
#include "mainwindow/haupt.h"
#include "mainwindow/voreinstellungsbereich.h"
#include "masterdata/stamm.h"
#include "moisture/kalibrierung.h"
#include "platform/beendigungssignale.h"
#include "platform/fehler.h"
#include "platform/serielleschnittstelle.h"
#include "presets/voreinstellungen.h"
#include "radio/funkempfang.h"
#include "radio/senderseite.h"
#include "settings/frmeinst.h"
#include "widgets/berichtmaschine.h"
#include "widgets/drucker.h"
#include "widgets/frmstart.h"
#include "widgets/meldungen.h"
#include "widgets/vorschautexte.h"

#include <QApplication>
#include <QTimer>

namespace {
bool hauptfensterGezeigt = false;
bool endeImStart = false;
} // namespace

bool Main() {
    hauptfensterGezeigt = false;
    endeImStart = false;
    // From the start's first box on, a signal ends the program in order: during the start the box
    // that stands closes, none shows any more, and the start ends the program once it has run.
    beendigungssignaleLeiten([] {
        if (hauptfensterGezeigt) {
            haupt().beendenOhneRueckfrage();
            return;
        }
        endeImStart = true;
        // A scale search under way stops; one of a main window made later is stopped as it is made.
        if (Erfassung* erfassung = Erfassung::instanz()) erfassung->programmende = 1;
        meldung::programmEndet();
    });
    // A serial device that floods its line is worth a line in the event log, written from the
    // event loop, since the port may overflow while the main window is still loading.
    SerielleSchnittstelle::setUeberlaufmelder([](int port, const QString& pfad) {
        const QString meldung =
            textladen(QStringLiteral("Schnittstelle"), QStringLiteral("meldung"),
                      QStringLiteral("ueberlauf"),
                      QStringLiteral("Empfangspuffer von COM%1 (%2) übergelaufen: älteste Zeichen "
                                     "verworfen"))
                .arg(QString::number(port), pfad);
        QTimer::singleShot(0, qApp, [meldung] { protokollschreiben(meldung); });
    });
    drucker::vorausfragen();
    // The previews of the reports show their buttons, page line and zooms in the user's language.
    Berichtmaschine::setVorschaubeschriftung(vorschautexteladen);
    // The weighing's first axle logs a radio transmitter out on the main window.
    funkabmeldung::setzen([] { haupt().funk().funkempfang().abmelden(); });
    // The transmitter page of the master-data window holds the radio control's own fields.
    stamm().zusatzSetzen(seite::sender, std::make_unique<Senderseite>(stamm()));
    // The weighing sequences show and drop the presets through the main window's procedures.
    voreinstellungsaufrufeSetzen({[] { haupt().voreinstellungen().voreinstellungenanzeigen(); },
                                  [] { voreinstellung::funkLoeschen(); }});
    // Every box from the first on, and the splash, in the language of the last run.
    startspracheLaden();
    // The start's texts come from the text table: one it cannot read is named first.
    texttabellePruefen();
    // Before anything loads the main window, which writes to the event log.
    protokolldateiPruefen();
    {
        Frmstart start;
        start.laden([] {
            Haupt& h = hauptAnlegen();
            if (endeImStart) h.erfassung().programmende = 1;
            const auto einstellungsfenster = [&h] {
                einstellungenZeigen(&h, h.erfassung(), einstellungsanbindung(h),
                                    wartungsaktionen());
            };
            h.befehlsleiste().befehleSetzen({.einstellungen = einstellungsfenster,
                                             .kalibrierung = [] { kalibrierung().zeigen(); }});
            // Recalculated weighings: the editor shows their new values, then the list.
            Kalibrierung::nachNeuberechnung = [] {
                haupt().editor().ladenwiegungen();
                haupt().liste().anzeigewiegungen();
            };
            h.laden();
        });
    }
    wartungsresteEntfernen();
    if (endeImStart) {
        haupt().beendenOhneRueckfrage();
        return false;
    }
    haupt().show();
    hauptfensterGezeigt = true;
    hauptdatenbankGanzPruefen(&haupt());
    protokolldateiGanzPruefen(&haupt());
    return true;
}
