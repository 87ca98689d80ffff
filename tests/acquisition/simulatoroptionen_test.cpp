// kelon-sim's fault options, as the device they make sends and answers: the records' time counter
// in its unit and with its run-over, a damaged diagnostic group, all records damaged for a while,
// a silent relay box for a while, a moisture reading at a chosen moment.
#include "acquisition/ampel.h"
#include "acquisition/elektronikbefehl.h"
#include "acquisition/elektronikdatensatz.h"
#include "acquisition/elektronikdiagnose.h"
#include "platform/fehler.h"
#include "simulatoren/ampelsimulator.h"
#include "simulatoren/elektroniksimulator.h"
#include "simulatoren/feuchtesimulator.h"
#include "simulatoren/kommandozeile.h"

#include <QCommandLineParser>
#include <gtest/gtest.h>

namespace {

template <class G> std::unique_ptr<G> geraet(const QStringList& argumente) {
    QCommandLineParser p;
    kommandozeile::optionenAnlegen(p);
    EXPECT_TRUE(p.parse(QStringList{"kelon-sim"} + argumente)) << p.errorText().toStdString();
    QString fehler;
    std::unique_ptr<Geraet> g = kommandozeile::geraet(p, fehler);
    EXPECT_TRUE(g) << fehler.toStdString();
    return std::unique_ptr<G>(dynamic_cast<G*>(g.release()));
}

// The records of the first ms of the electronics, in the variant asked for.
QList<QByteArray> saetze(Elektroniksimulator& e, qint64 bisMs, const char* variante = "Short") {
    e.empfangen(elektronikbefehl(QString::fromLatin1(variante)));
    QList<QByteArray> liste;
    while (e.zeitMs() < bisMs)
        liste << e.takt();
    return liste;
}

} // namespace

TEST(Simulatoroptionen, ZaehlereinheitUndUeberlauf) {
    struct Fall {
        QStringList optionen;
        qint32 bei0;          // the counter of the record at 0 ms
        qint32 bei20;         // at 20 ms
        qint32 nachUeberlauf; // at 120 ms, past the run-over at 100 ms
    };
    const Fall faelle[] = {
        {{}, 0, 20, 120},
        {{"--zaehlereinheit", "0.1", "--ueberlauf", "100"}, 16777216 - 1000, 16777216 - 800, 200},
        {{"--zaehlereinheit", "20", "--zaehlerbereich", "4096", "--ueberlauf", "100"},
         4096 - 5,
         4096 - 4,
         1},
        {{"--zaehlerbereich", "65536", "--ueberlauf", "100"}, 65536 - 100, 65536 - 80, 20},
    };
    for (const Fall& f : faelle) {
        auto e =
            geraet<Elektroniksimulator>(QStringList{"elektronik", "--saetze", "50"} + f.optionen);
        const QList<QByteArray> s = saetze(*e, 140);
        ASSERT_EQ(s.size(), 7);
        EXPECT_EQ(Elektronikdatensatz::lesen(s[0]).zeit, f.bei0)
            << f.optionen.join(' ').toStdString();
        EXPECT_EQ(Elektronikdatensatz::lesen(s[1]).zeit, f.bei20)
            << f.optionen.join(' ').toStdString();
        EXPECT_EQ(Elektronikdatensatz::lesen(s[6]).zeit, f.nachUeberlauf)
            << f.optionen.join(' ').toStdString();
    }
}

// --kippen with a duration damages every record of it; --diagnose-kippen only a Long record's
// diagnostic group; --sendepause sends nothing for its duration.
TEST(Simulatoroptionen, BeschaedigteSaetzeUndSendepause) {
    auto e = geraet<Elektroniksimulator>(
        {"elektronik", "--saetze", "50", "--kippen", "40:60", "--sendepause", "120:40"});
    const QList<QByteArray> kurz = saetze(*e, 200);
    ASSERT_EQ(kurz.size(), 10);
    for (int i = 0; i < kurz.size(); ++i) {
        const bool beschaedigt = i >= 2 && i <= 4;
        const bool still = i == 6 || i == 7;
        EXPECT_EQ(kurz[i].isEmpty(), still) << i;
        if (still) continue;
        bool fehler = false;
        try {
            Elektronikdatensatz::lesen(kurz[i]);
        } catch (const Fehler&) {
            fehler = true;
        }
        EXPECT_EQ(fehler, beschaedigt) << i;
    }

    auto d =
        geraet<Elektroniksimulator>({"elektronik", "--saetze", "50", "--diagnose-kippen", "20"});
    const QList<QByteArray> lang = saetze(*d, 60, "Long");
    ASSERT_EQ(lang.size(), 3);
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(lang[i].size(), Elektronikdatensatz::langlaenge);
        EXPECT_NO_THROW(Elektronikdatensatz::lesen(lang[i])) << "the record itself stays whole";
        bool fehler = false;
        try {
            Elektronikdiagnose::lesen(lang[i]);
        } catch (const Fehler& f) {
            fehler = f.nummer() == fehlernummer::typenUnvertraeglich;
        }
        EXPECT_EQ(fehler, i == 1) << i;
    }
}

// The relay box is silent for its duration (no echo, no lamp) and answers again afterwards; the
// moisture meter's first announcement comes when asked, then one an interval.
TEST(Simulatoroptionen, StummeRelaisboxUndFeuchtemeldung) {
    auto box = geraet<Relaisboxsimulator>({"relaisbox", "--schweigen", "10:20"});
    const auto senden = [&](const Relaisbefehl& befehl) {
        return box->empfangen(QByteArray().append(befehl.vorwahl).append(befehl.bestaetigung));
    };
    EXPECT_EQ(senden(rotein).size(), 2);
    EXPECT_TRUE(box->rot());
    for (int ms = 0; ms < 15; ++ms)
        box->takt();
    EXPECT_TRUE(senden(rotaus).isEmpty());
    EXPECT_TRUE(box->rot()) << "a silent box switches nothing";
    for (int ms = 0; ms < 20; ++ms)
        box->takt();
    EXPECT_EQ(senden(rotaus).size(), 2);
    EXPECT_FALSE(box->rot());

    auto meter = geraet<Feuchtesimulator>({"feuchte", "--intervall", "5", "--erst", "0.3"});
    QList<int> meldungenMs;
    for (int ms = 100; ms <= 6000; ms += meter->taktMs())
        if (meter->takt().startsWith('R')) meldungenMs << ms;
    EXPECT_EQ(meldungenMs, (QList<int>{300, 5300}));
}
