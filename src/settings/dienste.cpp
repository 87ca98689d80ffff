// The service commands to the weighing electronics, the zeroing, the extra display's port search
// and the maintenance launchers of the settings window.

#include "acquisition/elektronikbefehl.h"
#include "acquisition/erfassung.h"
#include "acquisition/waagenlink.h"
#include "acquisition/zusatzanzeige.h"
#include "frame/ausgabehinweis.h"
#include "frame/einstellungswerte.h"
#include "frame/fehlerursache.h"
#include "frame/hilfsfunktionen.h"
#include "frame/programmzustand.h"
#include "frame/sprachwerte.h"
#include "frame/texte.h"
#include "platform/anwendung.h"
#include "platform/fehler.h"
#include "platform/programmstart.h"
#include "platform/prozesszustand.h"
#include "platform/serielleschnittstelle.h"
#include "platform/verstaerker.h"
#include "settings/frmeinst.h"
#include "settings/frmkal.h"
#include "widgets/meldungen.h"
#include "widgets/protokollfenster.h"
#include "widgets/zahlenfeld.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>

namespace {

const QString form = QStringLiteral("frmeinst");

// A command to the electronics; a closed port sends nothing.
void befehlSenden(SerielleSchnittstelle& serwaage, const QString& text) {
    if (serwaage.portOpen()) serwaage.output(elektronikbefehl(text));
}

// The port search passes over a port that cannot be set, opened or written.
template <class Schritt> void portschritt(Schritt&& s) {
    // Swallows only errors of the kind schnittstelle; others travel on to the caller's own
    // handler. Each call wraps a single port step, so a failed step does not skip the ones after
    // it.
    try {
        s();
    } catch (const Fehler& fehler) {
        if (fehler.art() != Fehlerart::schnittstelle) throw;
    }
}

} // namespace

void Frmeinst::cmd50_Click() {
    frequenzZuruecksetzen(elektronikbefehle::fuenfzigHertz);
}

void Frmeinst::cmd60_Click() {
    frequenzZuruecksetzen(elektronikbefehle::sechzigHertz);
}

// The electronics take the new frequency only after a restart. The main window shuts down now;
// this window stays open, so that its edits can still be saved, and the program ends with it.
void Frmeinst::frequenzZuruecksetzen(const QString& befehl) {
    // Sent before the main window shuts down, since befehlSenden silently drops a command once the
    // port is closed.
    befehlSenden(m_erfassung.serwaage, befehl);
    meldung::MsgBox(textladen(form, QStringLiteral("Neustart"), QStringLiteral("Datenbank")),
                    meldung::Information, sprache.titelinformation);
    // Qt ends the program when its last window closes, if this setting is on. It is off only while
    // the main window closes, and then gets its former value back.
    const bool endeMitLetztemFenster = QGuiApplication::quitOnLastWindowClosed();
    QGuiApplication::setQuitOnLastWindowClosed(false);
    m_hauptfenster.schliessen();
    QGuiApplication::setQuitOnLastWindowClosed(endeMitLetztemFenster);
    m_programmendeBeimSchliessen = true;
    datenbankneustart = 0;
}

void Frmeinst::cmdreset_Click() {
    befehlSenden(m_erfassung.serwaage, elektronikbefehle::statusZuruecksetzen);
}

void Frmeinst::cmddiag_Click() {
    // Switches between the two record variants: short asks for long, and anything other than short
    // asks for short.
    m_erfassung.satzartAnfordern(waagenlink.telegrammart == elektronikbefehle::kurz
                                     ? elektronikbefehle::lang
                                     : elektronikbefehle::kurz,
                                 1);
}

void Frmeinst::cmdtarieren_Click() {
    // An empty result shows no message at all; true selects text 1 and false text 2.
    if (const std::optional<bool> genullt = m_erfassung.waagenart().nullstellen())
        meldung::MsgBox(textladen(form, QStringLiteral("cmdtarieren"),
                                  *genullt ? QStringLiteral("1") : QStringLiteral("2")),
                        meldung::Information, sprache.titelinformation);
}

// Tries COM 1 to 32 in turn: each port gets a test telegram, and the user says whether the display
// shows it. The program cannot tell by itself, because nothing is read back.
void Frmeinst::cmdsuchenanzeige_Click() {
    SerielleSchnittstelle& port = m_erfassung.seranzeige;
    try {
        // The port is closed here and after each No, so that the next port number is set on a
        // closed port.
        portschritt([&] { port.setPortOpen(false); });
        bool gefunden = false;
        for (int i = 1; i <= 32 && !gefunden; ++i) {
            pansuchenanzeige->setText(QStringLiteral("? Port %1").arg(i));
            // Draws the caption at once, because the handler does not return to the event loop
            // before the sends.
            pansuchenanzeige->repaint();
            const QByteArray telegramm = anzeigetelegramm(QByteArrayLiteral("00123456"));
            portschritt([&] { port.setCommPort(i); });
            portschritt([&] { port.setPortOpen(true); });
            for (int n = 0; n < 100; ++n)
                portschritt([&] { port.output(telegramm); });
            // No is the default button, so pressing Enter moves on to the next port.
            const int antwort = meldung::MsgBox(
                textladen(form, QStringLiteral("cmdsuchenanzeige"), QStringLiteral("1")),
                meldung::YesNo | meldung::DefaultButton2 | meldung::Question,
                sprache.titelsicherheitsabfrage);
            if (antwort == meldung::Yes) {
                gefunden = true;
                // The port number doubles as the list index, so the list needs one entry ahead of
                // COM 1: port 5 selects index 5. After Yes the port stays open.
                einstellungen.portanzeige = short(i);
                cboportanzeige->setCurrentIndex(i);
                portschritt([&] { port.setCommPort(i); });
            } else {
                portschritt([&] { port.setPortOpen(false); });
            }
        }
        pansuchenanzeige->clear();
        pansuchenanzeige->repaint();
        if (!gefunden) {
            meldung::MsgBox(
                textladen(form, QStringLiteral("cmdsuchenanzeige"), QStringLiteral("2")),
                meldung::Critical, sprache.titelbedienungsfehler);
            portschritt([&] { port.setPortOpen(false); });
        }
    } catch (const Fehler& fehler) {
        // Receives the errors that portschritt passes on and those raised outside it.
        meldung::MsgBox(fehlertextladen(form, QStringLiteral("cmdsuchenanzeige"),
                                        QStringLiteral("3"), short(fehler.nummer()),
                                        fehlerursache(fehler)),
                        meldung::Critical, sprache.titelbedienungsfehler);
    }
}

void Frmeinst::cmdfernwartung_Click() {
    const QString befehl = kelonIniWert(QStringLiteral("Programs"), QStringLiteral("Fernwartung"));
    // A configured command takes precedence. If it fails to start, the failure is reported and the
    // program in the program folder is not tried.
    if (!befehl.isEmpty()) {
        if (!programmStarten(befehl)) programmfehlerMelden(befehl, true);
        return;
    }
    const QString programm = QStringLiteral("Ostrel-Fernwartung.exe");
    // The leading :: reaches the global program state, which the local variable programm hides.
    if (!dateivorhanden(::programm.programmpfad, programm)) {
        keinProgrammMelden(QStringLiteral("Fernwartung"));
        return;
    }
    // The quotes keep a folder name with spaces together as one command.
    const QString pfad = u'"' + anwendung::pfad(::programm.programmpfad, programm) + u'"';
    if (!programmStarten(pfad)) programmfehlerMelden(pfad, true);
}

void Frmeinst::cmdgr_Click() {
    const QString befehl = kelonIniWert(QStringLiteral("Programs"), QStringLiteral("Geraete"));
    if (befehl.isEmpty())
        keinProgrammMelden(QStringLiteral("Geraete"));
    else if (!programmStarten(befehl))
        programmfehlerMelden(befehl, true);
}

void Frmeinst::cmdProtokoll_Click() {
    // The event-log viewer is made once and kept for the run.
    static QPointer<Protokoll> fenster;
    // Being static, this registers the clean-up only once, on the first click. When the clean-up
    // deletes the window, the QPointer becomes null, and a later click creates a new one.
    static const bool zuruecksetzbar = prozesszustand::anmelden([] { delete fenster; });
    Q_UNUSED(zuruecksetzbar);
    if (!fenster) fenster = new Protokoll;
    fensterZeigen([] { meldung::modalZeigen(fenster); });
}

void Frmeinst::cmdkal_Click() {
    fensterZeigen([this] {
        // The dialog lives on the stack, which works because modalZeigen is expected to return
        // only after it closes; Form_Load must fill it before it is shown.
        Frmkal kal(txtkalfaktor, m_erfassung, this);
        kal.Form_Load();
        meldung::modalZeigen(&kal);
    });
}
