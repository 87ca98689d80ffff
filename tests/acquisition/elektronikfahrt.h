#pragma once

// A vehicle driven over the weighbridge electronics at the line's pace, record by record through
// the scale tick's reading into the dynamic weighing, on the virtual clock. The records can be
// lost or damaged on the line, and the ticks that read them held up or late.
#include "acquisition/elektronikempfang.h"
#include "acquisition/erfassung.h"
#include "simulatoren/elektroniksimulator.h"
#include "wiegefixture.h"

#include <deque>
#include <functional>

class Elektronikfahrt : public WiegeTest {
protected:
    static constexpr int satzMs = 20; // 50 records a second

    void SetUp() override {
        WiegeTest::SetUp();
        waage = {};
        waagenlink.empfangspuffer.clear();
        elektronikempfang = {};
        waagenlink.telegrammart = QStringLiteral("Short");
        einstellungen.kalfaktor = 1000;
        // A new database's wait: at walking pace the gap between two axles takes 9 s.
        einstellungen.fahrzeugende = 10;
        einstellungen.abstand = qRound(Ueberfahrt::schrankenabstand * 1000);
        erfassung = std::make_unique<Erfassung>(anzeige, *ablauf);
        erfassung->waagenartWaehlen();
        anzeige.betriebsartWaehlen(Betriebsart::dynamisch);
    }
    void TearDown() override {
        erfassung.reset();
        WiegeTest::TearDown();
    }

    // A record as the line delivers it: the record sent at ms, an empty text for one lost.
    std::function<QByteArray(qint64 ms, QByteArray satz)> leitung = [](qint64, QByteArray satz) {
        return satz;
    };
    // How long after it was sent a record reaches the port (in order).
    std::function<qint64(qint64 ms)> verzug = [](qint64) { return 0; };
    // When the next tick reads, given the last: every 100 ms unless changed.
    std::function<qint64(qint64 letzterMs)> naechsterTakt = [](qint64 t) { return t + 100; };

    // The vehicle's records as the electronics send them, each with the time counter that
    // zaehler gives for its millisecond, until bisMs; each tick reads what has reached the port,
    // at most twice what the line carries in a tick, as the program's tick does.
    void fahren(const Ueberfahrt& fahrzeug, qint64 bisMs) {
        while (takt < bisMs) {
            const qint64 naechster = std::max(naechsterTakt(takt), takt + 1);
            for (; ms < naechster && ms < bisMs; ms += satzMs) {
                const Ueberfahrt::Lage lage = fahrzeug.lageNach((ms - fahrtAb) / 1000.0);
                const qint32 roh = qRound(lage.last / 4 * Elektroniksimulator::rohProKg);
                const char ziffer = char('0' + int(lage.l1) + 2 * int(lage.l2));
                const QByteArray satz = leitung(
                    ms, Elektroniksimulator::kurzsatz({roh, roh, roh, roh}, zaehler(ms), ziffer));
                ankunft = std::max(ankunft, ms + satzMs + verzug(ms));
                if (!satz.isEmpty()) unterwegs.push_back({ankunft, satz});
            }
            uhr::vorstellen(naechster - takt);
            takt = naechster;
            QByteArray gelesen;
            while (!unterwegs.empty() && unterwegs.front().first <= takt &&
                   gelesen.size() + unterwegs.front().second.size() <= 2 * 5 * 79) {
                gelesen += unterwegs.front().second;
                unterwegs.pop_front();
            }
            const bool rueckstand = !unterwegs.empty() && unterwegs.front().first <= takt;
            if (!gelesen.isEmpty()) erfassung->elektronikVerarbeiten(gelesen, rueckstand);
            ablauf->nachDemTakt();
        }
    }
    // The whole vehicle, then the empty scale for longer than the wait for further axles.
    void fahren(const Ueberfahrt& fahrzeug) {
        fahren(fahrzeug, qint64((fahrzeug.dauer() + einstellungen.fahrzeugende + 1) * 1000));
    }

    std::unique_ptr<Erfassung> erfassung;
    std::function<qint32(qint64 ms)> zaehler = [](qint64 ms) { return qint32(1000 + ms); };
    qint64 ms = 0;                                       // the next record's time on the device
    qint64 fahrtAb = 0;                                  // the vehicle sets off at this ms
    qint64 takt = 0;                                     // the last tick
    qint64 ankunft = 0;                                  // the last record reached the port
    std::deque<std::pair<qint64, QByteArray>> unterwegs; // sent, not read: arrival and bytes
};
