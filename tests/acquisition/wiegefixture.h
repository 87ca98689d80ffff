#pragma once

#include "acquisition/geraetefund.h"
#include "acquisition/waagenarten.h"
#include "acquisition/waagenlink.h"
#include "acquisition/wiegeablauf.h"
#include "frame/datenbestand.h"
#include "frame/globale.h"
#include "frame/texte.h"
#include "platform/datenbank.h"
#include "platform/serielleschnittstelle.h"
#include "platform/uhr.h"
#include "platform/werte.h"
#include "simulatoren/testanzeige.h"
#include "support/programmordner.h"
#include "support/pruefhilfen.h"
#include "support/rahmendaten.h"
#include "widgets/meldungen.h"

#include <memory>

// A program folder with the main database upgraded, a weighing with its display, the list of
// every weighing by date and time as the start shows it, and the settings of a weighbridge with
// light barriers: threshold 200 kg, 5 s wait for further axles, measuring method 1, quality
// limits that every plain axle meets, no timed displays.
class WiegeTest : public Programmordner {
protected:
    void SetUp() override {
        Programmordner::SetUp();
        einstellungenSetzen();
        m_ablauf = std::make_unique<Wiegeablauf>(anzeige);
        ablauf = m_ablauf.get();
        anzeige.ablauf = ablauf;
        waagenartWaehlen();
        datenbestand().datwiegungen->setRecordSource(
            QStringLiteral("select * from Wiegungen order by Datum,Zeit"));
        datenbestand().datwiegungen->refresh();
    }

    // The shared variables of the weighing as a fresh start with these settings leaves them: the
    // case starts from the reset process state, in which every other setting is 0 (no timed
    // displays, camera, moisture meter or radio, the program's own database).
    static void einstellungenSetzen() {
        einstellungen.waagentyp = 3;
        einstellungen.schwellenwert = 200;
        einstellungen.fahrzeugende = 5;
        einstellungen.abweichung = Currency::ausGanzzahl(2);
        einstellungen.messverfahren = 1;
        einstellungen.druckername2 = QStringLiteral("-");
        sprache.entertaste = 1;
        einstellungen.q1 = 1;
        einstellungen.q2 = Currency::ausGanzzahl(100);
        einstellungen.q3 = Currency::ausGanzzahl(100);
        einstellungen.q4 = Currency::ausGanzzahl(90);
    }

    // A weighing that was there before.
    void alteWiegung(qint32 nummer) const {
        rahmendaten::zeileEinfuegen(mdb(), QStringLiteral("Wiegungen"),
                                    {{QStringLiteral("nummer"), nummer},
                                     {QStringLiteral("Datum"), QStringLiteral("20160407")},
                                     {QStringLiteral("Gesamtgewicht"), 12340},
                                     {QStringLiteral("Ok"), 1},
                                     {QStringLiteral("artikel"), 1},
                                     {QStringLiteral("adresse"), 1},
                                     {QStringLiteral("schlag"), 1},
                                     {QStringLiteral("zuordnung"), 1},
                                     {QStringLiteral("Fahrzeug1"), 1},
                                     {QStringLiteral("Fahrzeug2"), 1},
                                     {QStringLiteral("Fahrzeug3"), 1}});
    }

    static QString text(const char* schluessel) {
        return u' ' + textladen(QStringLiteral("haupt"), QStringLiteral("allgemein"),
                                QString::fromLatin1(schluessel));
    }

    // One scale tick that hands over weights with their barrier states, as the tick does, and
    // the window's messages after it: a close-out's sync beside the window ends, and what shows
    // the weighing as done follows.
    void dyn(double kg, short l1 = 0, short l2 = 0) {
        ablauf->messwertdyn(kg, l1, l2);
        ablauf->nachDemTakt();
        uhr::vorstellen(0);
    }
    void stat(double kg, short l1 = 0, short l2 = 0) {
        ablauf->messwertstat(kg, l1, l2);
        ablauf->nachDemTakt();
        uhr::vorstellen(0);
    }
    void man(double kg, short l1 = 0, short l2 = 0) {
        ablauf->messwertmanuell(kg, l1, l2);
        ablauf->nachDemTakt();
        uhr::vorstellen(0);
    }
    static void warten(qint64 ms) { uhr::vorstellen(ms); }

    // A dynamic axle of so many ticks, 100 ms apart, then the tick below the threshold that
    // ends it.
    void achse(double kg, int ticks) {
        for (int i = 0; i < ticks; ++i) {
            dyn(kg);
            warten(100);
        }
        dyn(50);
    }
    // The vehicle has left: the wait for further axles runs out.
    void abwarten() {
        warten(5100);
        dyn(50);
    }

    bool modusknoepfeFrei() const { return anzeige.modusknoepfe; }

    // The kind of scale that the settings name, as the start chooses it, for the weighing.
    void waagenartWaehlen() {
        m_fund.gespeicherteUebernehmen();
        m_waagenart = waagenartErzeugen(m_fund.waagentyp(), {m_elektronik, m_anzeiger, m_fund});
        ablauf->waagenartSetzen(m_waagenart.get());
    }

    Testanzeige anzeige;
    // The weighing the ticks go to: the fixture's own, shown on the test display.
    Wiegeablauf* ablauf = nullptr;

private:
    std::unique_ptr<Wiegeablauf> m_ablauf;
    SerielleSchnittstelle m_elektronik;
    SerielleSchnittstelle m_anzeiger;
    Geraetefund m_fund;
    std::unique_ptr<Waagenart> m_waagenart;
};
