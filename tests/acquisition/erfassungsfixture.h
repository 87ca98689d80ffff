#pragma once

#include "acquisition/elektronikempfang.h"
#include "acquisition/erfassung.h"
#include "acquisition/waagenlink.h"
#include "frame/datenbestand.h"
#include "frame/globale.h"
#include "platform/anwendung.h"
#include "platform/datenbank.h"
#include "platform/uhr.h"
#include "platform/verstaerker.h"
#include "schema/datenbankaktualisieren.h"
#include "simulatoren/elektroniksimulator.h"
#include "simulatoren/geraet.h"
#include "simulatoren/simulatorlauf.h"
#include "simulatoren/testanzeige.h"
#include "support/programmordner.h"
#include "widgets/meldungen.h"

#include <QFile>
#include <QRadioButton>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <type_traits>

// A device that sends the same bytes at every beat of 100 ms and answers nothing.
class Festsender : public Geraet {
public:
    QByteArray empfangen(const QByteArray&) override { return {}; }
    QByteArray takt() override { return daten; }
    int taktMs() const override { return 100; }

    QByteArray daten;
};

// The scale link with its display and weighing on the virtual clock, an upgraded main database,
// and simulated devices on pseudo-terminals behind COM ports; every other COM port names no
// device.
class ErfassungTest : public Programmordner {
protected:
    void SetUp() override {
        Programmordner::SetUp();
        // The scale's process-wide state as a fresh start leaves it, whatever a case before left
        // (the settings and the program's state are reset with the process's own state).
        waage = {};
        waagenlink = {};
        elektronikempfang = {};
        setVerstaerker(std::make_unique<OhneTreiber>());
        portsZuordnen();
        ablauf = std::make_unique<Wiegeablauf>(anzeige);
        anzeige.ablauf = ablauf.get();
        m_erfassung = std::make_unique<Erfassung>(anzeige, *ablauf);
        erfassung = m_erfassung.get();
        einstellungen.kalfaktor = 1000;
        einstellungen.mitteln = 1;
        einstellungen.mittelna = 1;
    }

    // The weighbridge electronics on COM3 as the end-to-end cases set them: the threshold, the
    // wait for further axles, one method, the barriers as far apart as the simulator's, the
    // quality limits, no printer, and the list in the order of the close-out.
    void wiegebrueckeEinstellen(short schwellenwert, short fahrzeugende) {
        einstellungen.waagentyp = 3;
        einstellungen.portwaage = 3;
        erfassung->waagenartWaehlen();
        einstellungen.schwellenwert = schwellenwert;
        einstellungen.fahrzeugende = fahrzeugende;
        einstellungen.messverfahren = 1;
        einstellungen.gewichtsanzeige = 0;
        einstellungen.nummernanzeige = 0;
        einstellungen.druckername2 = QStringLiteral("-");
        einstellungen.abstand = qRound(Ueberfahrt::schrankenabstand * 1000);
        einstellungen.q1 = 1;
        einstellungen.q2 = Currency::ausGanzzahl(100);
        einstellungen.q3 = Currency::ausGanzzahl(100);
        einstellungen.q4 = Currency::ausGanzzahl(90);
        datenbestand().datwiegungen->setRecordSource(
            QStringLiteral("select * from Wiegungen order by Datum,Zeit"));
        datenbestand().datwiegungen->refresh();
    }

    void TearDown() override {
        m_erfassung.reset();
        Programmordner::TearDown();
    }

    // The program anew, as a new process finds it after the last one ended: the scale's
    // process-wide state, the weighing sequence and the scale link; the devices go on.
    void neuAnlegen() {
        m_erfassung.reset();
        waage = {};
        waagenlink = {};
        elektronikempfang = {};
        ablauf = std::make_unique<Wiegeablauf>(anzeige);
        anzeige.ablauf = ablauf.get();
        m_erfassung = std::make_unique<Erfassung>(anzeige, *ablauf);
        erfassung = m_erfassung.get();
    }

    // Runs the device on the COM port; in a thread of its own it also answers while the program
    // waits without processing messages, and sends no faster than a line of the baud rate
    // carries (0: as fast as it comes).
    template <class G>
    G* geraet(int comPort, std::unique_ptr<G> g,
              Simulatorlauf::Art art = Simulatorlauf::Art::Ereignisschleife, int baud = 0) {
        G* zeiger = g.get();
        m_laeufe.push_back(std::make_unique<Simulatorlauf>(std::move(g), art));
        m_laeufe.back()->setBaudrate(baud);
        // The scale's port is read in a thread of its own.
        if constexpr (std::is_same_v<G, Elektroniksimulator>)
            m_laeufe.back()->setProgrammLiestImFaden();
        m_ports[comPort] = m_laeufe.back()->slavePfad();
        portsZuordnen();
        return zeiger;
    }
    // The device is gone, with its pseudo-terminal, as an adapter that is pulled out.
    void geraetEntfernen(const Geraet* g) {
        m_laeufe.remove_if([&](const std::unique_ptr<Simulatorlauf>& lauf) {
            bool seiner = false;
            lauf->mitGeraet([&](Geraet& x) { seiner = &x == g; });
            return seiner;
        });
    }
    // The device sends to the scale's port, which the program reads in a thread of its own.
    void programmLiestImFaden(const Geraet* g) {
        for (auto& lauf : m_laeufe)
            lauf->mitGeraet([&](Geraet& x) {
                if (&x == g) lauf->setProgrammLiestImFaden();
            });
    }
    // Bytes the device has sent to its port.
    qint64 gesendet(const Geraet* g) const {
        qint64 anzahl = 0;
        for (const auto& lauf : m_laeufe)
            lauf->mitGeraet([&](Geraet& x) {
                if (&x == g) anzahl = lauf->gesendet();
            });
        return anzahl;
    }
    template <class G> void mitGeraet(G* g, const std::function<void(G&)>& arbeit) {
        for (auto& lauf : m_laeufe)
            lauf->mitGeraet([&](Geraet& x) {
                if (&x == g) arbeit(*g);
            });
    }

    // Lets the virtual clock run while the window processes its messages.
    void laufen(qint64 ms) {
        const qint64 ziel = uhr::virtuellVergangen() + ms;
        while (uhr::virtuellVergangen() < ziel)
            uhr::nachrichtenVerarbeiten();
    }
    // Runs until the condition holds, for at most the given time; whether it holds.
    bool laufenBis(const std::function<bool()>& bedingung, qint64 hoechstensMs) {
        const qint64 ziel = uhr::virtuellVergangen() + hoechstensMs;
        while (!bedingung() && uhr::virtuellVergangen() < ziel)
            uhr::nachrichtenVerarbeiten();
        return bedingung();
    }

    // The device steps of the start, until the last of them has run on the clock.
    void starten() {
        erfassung->geraeteStarten();
        ASSERT_TRUE(laufenBis([&] { return !erfassung->startLaeuft(); }, 200000));
    }
    // A scale search run to its end; its result.
    QString suchen() {
        std::optional<QString> ergebnis;
        erfassung->KontrolleWaage([&](const QString& e) { ergebnis = e; });
        laufenBis([&] { return ergebnis.has_value(); }, 200000);
        return ergebnis.value_or(QStringLiteral("still searching"));
    }

    QVariant einstellung(const QString& spalte) const {
        return db::wert(datei("kelon.mdb"), "SELECT " + spalte + " FROM Einstellungen");
    }
    void einstellungSetzen(const QString& spalte, int wert) const {
        db::ausfuehren(datei("kelon.mdb"),
                       "UPDATE Einstellungen SET " + spalte + " = " + QString::number(wert));
    }

    QStringList meldungstexte() const {
        QStringList texte;
        for (const auto& m : meldung::aufgezeichnet())
            texte << m.text;
        return texte;
    }

    Testanzeige anzeige;
    std::unique_ptr<Wiegeablauf> ablauf;
    Erfassung* erfassung = nullptr;

private:
    std::unique_ptr<Erfassung> m_erfassung;
    void portsZuordnen() {
        QByteArray ini = "[Ports]\n";
        for (int n = 1; n <= 33; ++n) {
            const auto it = m_ports.find(n);
            const QString pfad =
                it != m_ports.end() ? it->second : datei(QStringLiteral("kein-geraet-%1").arg(n));
            ini += QStringLiteral("COM%1=%2\n").arg(n).arg(pfad).toUtf8();
        }
        dateiSchreiben("kelon.ini", ini);
    }

    std::list<std::unique_ptr<Simulatorlauf>> m_laeufe;
    std::map<int, QString> m_ports;
};
