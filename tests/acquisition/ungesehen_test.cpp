// What the program did not see is never filed Ok. The real acquisition reads kelon-sim's
// weighbridge electronics over a pseudo-terminal, from the port search on, on a machine whose
// every core runs other work, over the device's record rate (20 to 95 % of the line), its time
// counter's range (65,536, 2^24, 60,000, 100,000, 1,000,000) and an event: none, a silence (also
// over the counter's first run-over), a device restart (also between two axles), the program
// started or restarted in the middle of a vehicle, a reader starved at the opening (for a moment,
// for most of the wait for further axles, or held again and again while a minute's backlog comes
// at nearly the line's rate), a manual reading as the vehicle rolls off. Every whole vehicle is
// filed Ok with its weight, its speeds within 3 % and its axles as far apart in time as they
// were driven; every spoiled one is not Ok with its true cause as its remark, in the event log as
// well, and the records it names missing are those really lost; nothing vanishes without a log
// line.
#include "acquisition/unterbrechung.h"
#include "erfassungsfixture.h"
#include "simulatoren/kommandozeile.h"
#include "support/maschinenlast.h"

#include <QCommandLineParser>
#include <QRegularExpression>

namespace ungesehen_test {

namespace {

enum class Ereignis {
    keines,            // kelon-sim's options alone
    programmNeustart,  // the program ends at the second axle and starts again 0.3 s later
    leserAusgehungert, // the scale tick does not run for a while once the port is open
    leserGedrosselt, // for 5 s from the opening the tick runs 80 ms in every 580 (a loaded machine)
    manuellAbrollen, // manual mode: the entry reading is asked for as the last axle leaves
};

enum class Erwartung {
    ganz,      // one weighing: the whole vehicle, Ok
    verdorben, // every weighing not Ok, its remark the cause; at least one is filed
    dannGanz,  // the first weighing not Ok with its cause, then the vehicle anew, whole and Ok
    keine,     // no weighing Ok; the event log names the loss
};

struct Fall {
    Fall(std::string name, QStringList optionen, Ereignis ereignis = Ereignis::keines,
         Erwartung erwartung = Erwartung::ganz, QString ursache = {})
        : name(std::move(name)), optionen(std::move(optionen)), ereignis(ereignis),
          erwartung(erwartung), ursache(std::move(ursache)) {}

    std::string name;
    QStringList optionen; // kelon-sim elektronik, besides the vehicle
    Ereignis ereignis;
    Erwartung erwartung;
    QString ursache;        // a part of the remark of a spoiled weighing, or of the log line
    qint64 hungerMs = 2000; // how long the reader starves
    int baud = 0;           // the line's, 0 for none
    qint64 fehlend = 0;     // the records really lost, which the first remark names (±25 %)
    // When the vehicle that is weighed sets off, ms of the device's clock: after its pause unless
    // set; and when it sets off again, for a second weighing, 0 for none.
    qint64 fahrtAbMs = -1;
    qint64 zweiteFahrtAbMs = 0;
};

void PrintTo(const Fall& f, std::ostream* aus) {
    *aus << f.name << ": " << f.optionen.join(' ').toStdString();
}

constexpr double schwelle = 200;
constexpr double kmh = 5;
// The first vehicle sets off this long after the port is open: more than the wait for further
// axles, so that it cannot have had an axle before the program read the line.
constexpr int anfahrtS = 12;
constexpr short fahrzeugende = 10;

Ueberfahrt fahrzeug() {
    Ueberfahrt u;
    u.achslasten = {6000, 9000, 8000};
    u.achsabstaende = {3.5, 1.5};
    u.geschwindigkeit = kmh;
    return u;
}

// The middle of an axle's stretch on the platform (1 the front axle), in ms of the pass.
qint64 achsmitte(int nummer) {
    const Ueberfahrt u = fahrzeug();
    const auto geladen = [&](qint64 ms) { return u.lageNach(ms / 1000.0).last >= schwelle; };
    qint64 t = 0;
    for (int n = 1;; ++n) {
        while (!geladen(t))
            t += 20;
        const qint64 beginn = t;
        while (geladen(t))
            t += 20;
        if (n == nummer) return (beginn + t) / 2;
    }
}

QString zahl(qint64 n) {
    return QString::number(n);
}

class UngesehenTest : public ErfassungTest, public testing::WithParamInterface<Fall> {
protected:
    void SetUp() override {
        ErfassungTest::SetUp();
        wiegebrueckeEinstellen(short(schwelle), fahrzeugende);
    }

    // The program's start: devices, then the mode.
    void programmStarten(Betriebsart art) {
        starten();
        anzeige.betriebsartWaehlen(art);
    }

    // The program ends as SIGTERM ends it, and starts again after a while: a new scale link and
    // weighing, the weighing left open marked at the start.
    void programmNeuStarten(qint64 pauseMs) {
        erfassung->geraeteSchliessen();
        neuAnlegen();
        laufen(pauseMs);
        unterbrechung::offeneWiegungMarkieren();
        programmStarten(Betriebsart::dynamisch);
    }

    Maschinenlast last;
};

// The case with the reader starved for so long.
Fall ausgehungert(Fall f, qint64 hungerMs) {
    f.hungerMs = hungerMs;
    return f;
}

// The case with so many records really lost, and the vehicle set off at these times.
Fall verloren(Fall f, qint64 fehlend, qint64 fahrtAbMs = -1, qint64 zweiteFahrtAbMs = 0) {
    f.fehlend = fehlend;
    f.fahrtAbMs = fahrtAbMs;
    f.zweiteFahrtAbMs = zweiteFahrtAbMs;
    return f;
}

// A minute's backlog at the opening, records at nearly the line's rate (57,600 baud), a reader
// held again and again: the vehicle in the backlog is dropped, the one 27 s after the opening
// weighed whole.
Fall rueckstand(const char* saetze) {
    Fall f(std::string("Rueckstand_60s_") + saetze + "_Saetze_Leser_gedrosselt",
           {"--saetze", saetze, "--rueckstand", "60", "--pause", "40", "--wiederholen"},
           Ereignis::leserGedrosselt);
    f.baud = 57600;
    f.fahrtAbMs = 40000 + qint64(fahrzeug().dauer() * 1000) + 40000;
    return f;
}

std::vector<Fall> faelle() {
    const qint64 anfahrt = anfahrtS * 1000;
    const qint64 achse2 = anfahrt + achsmitte(2);
    const qint64 achse3 = anfahrt + achsmitte(3);
    // Between the first two axles, 2.5 s apart at walking pace, the platform is empty for 1.8 s.
    const qint64 zwischen12 = (achsmitte(1) + achsmitte(2)) / 2;
    Ueberfahrt kurz;
    kurz.achslasten = {1200, 1000};
    kurz.achsabstaende = {1.5};
    kurz.geschwindigkeit = 15;
    const qint64 kurzesFahrzeugMs = qint64(kurz.dauer() * 1000);
    // The line carries 72 Short records a second at 57,600 baud.
    return {
        {"ganz_50_Saetze_24_Bit", {"--saetze", "50"}},
        {"ganz_15_Saetze_Bereich_60000_Ueberlauf_auf_Achse_2",
         {"--saetze", "15", "--zaehlerbereich", "60000", "--ueberlauf", zahl(achse2)}},
        {"ganz_69_Saetze_Bereich_100000_zehntel_ms_Ueberlauf_auf_Achse_2",
         {"--saetze", "69", "--zaehlereinheit", "0.1", "--zaehlerbereich", "100000", "--ueberlauf",
          zahl(achse2)}},
        {"ganz_35_Saetze_Bereich_1000000_Ueberlauf_auf_Achse_3",
         {"--saetze", "35", "--zaehlerbereich", "1000000", "--ueberlauf", zahl(achse3)}},
        {"ganz_50_Saetze_Bereich_65536_zehntel_ms",
         {"--zaehlereinheit", "0.1", "--zaehlerbereich", "65536"}},
        {"Stille_2s_auf_Achse_2_Bereich_100000",
         {"--saetze", "69", "--zaehlereinheit", "0.1", "--zaehlerbereich", "100000", "--ueberlauf",
          zahl(achse2), "--sendepause", zahl(achse2 - 1000) + ":2000"},
         Ereignis::keines,
         Erwartung::verdorben,
         "während der Wiegung 1 unterbrochen"},
        {"Stille_4s_ueber_Achse_2_Bereich_60000",
         {"--saetze", "15", "--zaehlerbereich", "60000", "--sendepause",
          zahl(achse2 - 2000) + ":4000"},
         Ereignis::keines,
         Erwartung::verdorben,
         "unterbrochen"},
        // A short vehicle within a silence while no weighing is open: no weighing, but a line.
        {"Stille_2_6s_ueber_kurzem_Fahrzeug",
         {"--achslasten", "1200,1000", "--achsabstaende", "1.5", "--geschwindigkeit", "15",
          "--sendepause", zahl(anfahrt + kurzesFahrzeugMs / 2 - 1300) + ":2600"},
         Ereignis::keines,
         Erwartung::keine,
         "Verbindung zur Waage 2,6 s unterbrochen"},
        {"Geraeteneustart_auf_Achse_2_Bereich_1000000",
         {"--saetze", "35", "--zaehlerbereich", "1000000", "--neustart", zahl(achse2) + ":2000"},
         Ereignis::keines,
         Erwartung::verdorben,
         "neu gestartet"},
        // The device held 9 s of records when asked; its front axle lies in them.
        {"Programmstart_mitten_im_Fahrzeug",
         {"--rueckstand", "9", "--pause", "6"},
         Ereignis::keines,
         Erwartung::verdorben,
         "kurz vor der Wiegung"},
        {"Programmneustart_auf_Achse_2",
         {"--saetze", "50"},
         Ereignis::programmNeustart,
         Erwartung::verdorben,
         "Wiegung"},
        {"Leser_2s_ausgehungert_beim_Oeffnen_69_Saetze",
         {"--saetze", "69"},
         Ereignis::leserAusgehungert},
        {"Leser_2s_ausgehungert_beim_Oeffnen_mit_Rueckstand",
         {"--saetze", "50", "--rueckstand", "5", "--pause", zahl(anfahrtS + 5)},
         Ereignis::leserAusgehungert},
        // The records since the opening are read late and all at once, the vehicle's first axle
        // less than the wait after that: the program watched the scale from the opening on.
        ausgehungert({"Leser_5s_ausgehungert_beim_Oeffnen_50_Saetze",
                      {"--saetze", "50"},
                      Ereignis::leserAusgehungert},
                     5000),
        // The same with the first axle within the wait after the opening itself.
        ausgehungert({"Leser_5s_ausgehungert_Fahrzeug_3s_nach_dem_Oeffnen",
                      {"--saetze", "50", "--pause", "3"},
                      Ereignis::leserAusgehungert,
                      Erwartung::verdorben,
                      "kurz vor der Wiegung 1 geöffnet"},
                     5000),
        {"Manuell_beim_Abrollen",
         {"--saetze", "50"},
         Ereignis::manuellAbrollen,
         Erwartung::keine,
         ""},
        rueckstand("66"),
        rueckstand("69"),
        // The device restarts for 1.2 s between the first two axles: its vehicle comes anew after
        // its pause, 12 s later, and is weighed whole.
        verloren({"Geraeteneustart_zwischen_Achse_1_und_2",
                  {"--saetze", "50", "--neustart", zahl(anfahrt + zwischen12 - 600) + ":1200"},
                  Ereignis::keines,
                  Erwartung::dannGanz,
                  "Waage während der Wiegung 1 neu gestartet"},
                 60, anfahrt, anfahrt + zwischen12 + 600 + anfahrt),
        // A silence of 1.2 s between the first two axles over the first run-over of a counter
        // of 60,000 or 100,000: the clock goes on with the device's.
        verloren({"Stille_ueber_erstem_Ueberlauf_Bereich_60000",
                  {"--saetze", "50", "--zaehlerbereich", "60000", "--ueberlauf",
                   zahl(anfahrt + zwischen12), "--sendepause",
                   zahl(anfahrt + zwischen12 - 600) + ":1200"},
                  Ereignis::keines,
                  Erwartung::verdorben,
                  "während der Wiegung 1 unterbrochen"},
                 60),
        verloren({"Stille_ueber_erstem_Ueberlauf_Bereich_100000",
                  {"--saetze", "50", "--zaehlerbereich", "100000", "--ueberlauf",
                   zahl(anfahrt + zwischen12), "--sendepause",
                   zahl(anfahrt + zwischen12 - 600) + ":1200"},
                  Ereignis::keines,
                  Erwartung::verdorben,
                  "während der Wiegung 1 unterbrochen"},
                 60),
    };
}

} // namespace

TEST_P(UngesehenTest, NurGanzGeseheneFahrzeugeSindOk) {
    const Fall& f = GetParam();
    QCommandLineParser p;
    kommandozeile::optionenAnlegen(p);
    QStringList argumente{"kelon-sim",       "elektronik", "--achslasten",      "6000,9000,8000",
                          "--achsabstaende", "3.5,1.5",    "--geschwindigkeit", zahl(qint64(kmh))};
    if (!f.optionen.contains(QStringLiteral("--pause")))
        argumente << QStringLiteral("--pause") << zahl(anfahrtS);
    ASSERT_TRUE(p.parse(argumente + f.optionen)) << p.errorText().toStdString();
    QString fehler;
    std::unique_ptr<Geraet> g = kommandozeile::geraet(p, fehler);
    ASSERT_TRUE(g) << fehler.toStdString();
    Elektroniksimulator* elektronik = geraet(
        3, std::unique_ptr<Elektroniksimulator>(dynamic_cast<Elektroniksimulator*>(g.release())),
        Simulatorlauf::Art::Ereignisschleife, f.baud);
    const auto simulatorzeit = [&] {
        qint64 ms = 0;
        mitGeraet<Elektroniksimulator>(elektronik,
                                       [&](Elektroniksimulator& e) { ms = e.zeitMs(); });
        return ms;
    };
    const auto bis = [&](qint64 ms) {
        ASSERT_TRUE(laufenBis([&] { return simulatorzeit() >= ms; }, 120000));
    };
    const qint64 anfahrt =
        f.fahrtAbMs >= 0 ? f.fahrtAbMs : qint64(p.value("pause").toDouble() * 1000);
    const qint64 ende = std::max(anfahrt, f.zweiteFahrtAbMs) + qint64(fahrzeug().dauer() * 1000);

    programmStarten(f.ereignis == Ereignis::manuellAbrollen ? Betriebsart::manuell
                                                            : Betriebsart::dynamisch);
    switch (f.ereignis) {
    case Ereignis::keines:
        break;
    case Ereignis::programmNeustart:
        bis(anfahrt + achsmitte(2));
        ASSERT_EQ(ablauf->wiegungoffen, 1);
        programmNeuStarten(300);
        break;
    case Ereignis::leserAusgehungert:
        erfassung->Timer1.setEnabled(false);
        laufen(f.hungerMs);
        erfassung->Timer1.setEnabled(true);
        break;
    case Ereignis::leserGedrosselt:
        for (int i = 0; i < 5000 / 580; ++i) {
            erfassung->Timer1.setEnabled(false);
            laufen(500);
            erfassung->Timer1.setEnabled(true);
            laufen(80);
        }
        break;
    case Ereignis::manuellAbrollen:
        // The last axle leaves the platform: the reading asked for now may find it or the
        // empty scale, never a part of the vehicle as a whole weighing.
        bis(anfahrt + achsmitte(3) + 400);
        ablauf->eingangswiegung();
        break;
    }
    bis(ende + (fahrzeugende + 2) * 1000);
    ASSERT_TRUE(
        laufenBis([&] { return ablauf->wiegungoffen == 0 && !ablauf->abschlussLaeuft(); }, 60000));

    struct Wiegung {
        int nummer, ok, achsen;
        double gesamt;
        QString anmerkung, lnummer;
    };
    std::vector<Wiegung> gefunden;
    QStringList urteile;
    const int wiegungen = anzahl(QStringLiteral("Wiegungen"));
    for (int nummer = 1; nummer <= wiegungen; ++nummer) {
        const auto spalte = [&](const char* name) {
            return wert(QStringLiteral("SELECT %1 FROM Wiegungen WHERE nummer = %2")
                            .arg(QLatin1String(name))
                            .arg(nummer));
        };
        Wiegung w{nummer,
                  spalte("Ok").toInt(),
                  0,
                  spalte("Gesamtgewicht").toDouble(),
                  spalte("Anmerkung").toString(),
                  spalte("Lnummer").toString()};
        w.achsen = anzahl(QStringLiteral("Gewichte"), QStringLiteral("Wiegung = ") + w.lnummer);
        urteile << QStringLiteral("%1 kg, %2 axles, Ok %3%4")
                       .arg(w.gesamt)
                       .arg(w.achsen)
                       .arg(w.ok)
                       .arg(w.anmerkung.isEmpty() ? QString() : QStringLiteral(", ") + w.anmerkung);
        gefunden.push_back(w);
    }
    const QString figuren = urteile.join(QStringLiteral("; "));
    RecordProperty("Wiegungen", figuren.toStdString());
    SCOPED_TRACE(figuren.toStdString());
    const QStringList log = protokoll();
    // The time of each axle's first point, on the device's clock as the weighing stored it.
    const auto achszeiten = [&](const Wiegung& w) {
        QList<qint64> zeiten;
        for (int achse = 1; achse <= w.achsen; ++achse)
            zeiten << wert(QStringLiteral("SELECT MIN(m.zeit) FROM Messwerte m JOIN Gewichte g ON "
                                          "m.Gewicht = g.Lnummer WHERE g.Wiegung = %1 AND "
                                          "g.achse = %2")
                               .arg(w.lnummer)
                               .arg(achse))
                          .toLongLong();
        return zeiten;
    };
    // A time is good to a record's spacing, a speed to that over the barriers' 0.6 m.
    const double satzMs = 1000 / p.value("saetze").toDouble();
    const double schrankenMs = Ueberfahrt::schrankenabstand / (kmh / 3.6) * 1000;
    // The axles of a whole vehicle are as far apart in time as they were driven (3.5 m and
    // 1.5 m at 5 km/h), within 3 % and a record or two.
    const auto abstaendePruefen = [&](const Wiegung& w) {
        const QList<qint64> zeiten = achszeiten(w);
        ASSERT_EQ(zeiten.size(), 3);
        for (const auto& [i, meter] : {std::pair{1, 3.5}, {2, 1.5}}) {
            const double soll = meter / (kmh / 3.6) * 1000;
            EXPECT_NEAR(double(zeiten[i] - zeiten[i - 1]), soll, soll * 0.03 + 2 * satzMs)
                << "between axles " << i << " and " << i + 1 << " of weighing " << w.nummer;
        }
    };
    const auto ganzErwartet = [&](const Wiegung& w) {
        return f.erwartung == Erwartung::ganz ||
               (f.erwartung == Erwartung::dannGanz && w.nummer > 1);
    };
    for (const Wiegung& w : gefunden) {
        if (w.ok == 1) {
            EXPECT_TRUE(ganzErwartet(w)) << "weighing " << w.nummer << " is Ok";
            EXPECT_NEAR(w.gesamt, 23000, 230);
            EXPECT_EQ(w.achsen, 3);
            EXPECT_TRUE(w.anmerkung.isEmpty());
            for (const char* funktion : {"MIN", "MAX"})
                EXPECT_NEAR(wert(QStringLiteral("SELECT %1(Geschwindigkeit) FROM Gewichte WHERE "
                                                "Wiegung = %2")
                                     .arg(QLatin1String(funktion), w.lnummer))
                                .toDouble(),
                            kmh, kmh * (0.03 + satzMs / schrankenMs));
            abstaendePruefen(w);
            continue;
        }
        EXPECT_FALSE(ganzErwartet(w)) << "weighing " << w.nummer << " is not Ok";
        EXPECT_TRUE(w.anmerkung.contains(f.ursache)) << w.anmerkung.toStdString();
        if (f.fehlend > 0 && w.nummer == 1) {
            // The records named missing are those lost, and the clock went on with the device's.
            const QRegularExpressionMatch fehlend =
                QRegularExpression(QStringLiteral("(\\d+) Sätze fehlen")).match(w.anmerkung);
            ASSERT_TRUE(fehlend.hasMatch()) << w.anmerkung.toStdString();
            EXPECT_NEAR(fehlend.captured(1).toDouble(), double(f.fehlend), f.fehlend * 0.25);
            if (w.achsen == 3) abstaendePruefen(w);
        }
        // The event log gives the cause, or names the weighing it marked at the start.
        EXPECT_TRUE(
            !log.filter(w.anmerkung.trimmed()).isEmpty() ||
            !log.filter(QStringLiteral("Wiegung %1 nicht abgeschlossen").arg(w.nummer)).isEmpty())
            << log.join('\n').toStdString();
    }
    switch (f.erwartung) {
    case Erwartung::ganz:
        EXPECT_EQ(wiegungen, 1);
        break;
    case Erwartung::verdorben:
        EXPECT_GE(wiegungen, 1) << "the vehicle is filed, not Ok";
        break;
    case Erwartung::dannGanz: {
        ASSERT_EQ(wiegungen, 2) << "the spoiled vehicle and the one anew";
        // The clock did not jump over the stretch not seen: the vehicle anew set off as much
        // later on the stored times as on the device's.
        const qint64 zwischen = achszeiten(gefunden[1]).value(0) - achszeiten(gefunden[0]).value(0);
        EXPECT_NEAR(double(zwischen), double(f.zweiteFahrtAbMs - anfahrt), 300);
        break;
    }
    case Erwartung::keine:
        EXPECT_FALSE(log.filter(f.ursache).isEmpty()) << log.join('\n').toStdString();
        break;
    }
    if (f.ereignis == Ereignis::leserGedrosselt) {
        // The backlog poured out for seconds at the line's rate: dropped, counted.
        const QStringList zeilen = protokoll().filter(QStringLiteral("von vorher verworfen"));
        ASSERT_EQ(zeilen.size(), 1);
        EXPECT_GE(zeilen.first().section(u',', -1).section(u' ', 1, 1).toLongLong(), 300)
            << zeilen.first().toStdString();
    }
    if (f.ereignis == Ereignis::leserAusgehungert) {
        // Records that the tick read late are no backlog: what the drain drops was measured
        // before the opening, never after it.
        const QStringList zeilen = protokoll().filter(QStringLiteral("von vorher verworfen"));
        ASSERT_EQ(zeilen.size(), 1);
        const bool mitRueckstand = f.optionen.contains(QStringLiteral("--rueckstand"));
        const qint64 verworfen = zeilen.first().section(u',', -1).section(u' ', 1, 1).toLongLong();
        if (mitRueckstand)
            EXPECT_NEAR(verworfen, 5 * 50, 20) << zeilen.first().toStdString();
        else
            EXPECT_EQ(verworfen, 0) << zeilen.first().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Faelle, UngesehenTest, testing::ValuesIn(faelle()),
                         [](const testing::TestParamInfo<Fall>& info) { return info.param.name; });

} // namespace ungesehen_test
