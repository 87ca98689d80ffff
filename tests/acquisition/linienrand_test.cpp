// The edges of the line to the weighbridge electronics, each made by kelon-sim's own options and
// read by the program's real acquisition over a pseudo-terminal, from the port search on: a
// silence or damaged stretch across the run-over of a 16-bit time counter, a gap that swallows a
// middle axle, a device that restarts in the middle of a vehicle, a device that has sent for a
// minute to no reader, and unusual status digits. Every weighing filed is the whole vehicle of
// 6,000 + 9,000 + 8,000 kg marked Ok, or not Ok with its cause as its remark, on the screen and
// in the event log; never a part of a vehicle, or one from before, marked Ok. The cases run again
// on a busy machine.
#include "erfassungsfixture.h"
#include "simulatoren/kommandozeile.h"
#include "support/maschinenlast.h"

#include <QCommandLineParser>
#include <QRegularExpression>
#include <functional>

namespace {

enum class Erwartung {
    nichtOk,      // the fault hits the vehicle: at least one weighing is not Ok
    ganzOk,       // the fault costs nothing: every vehicle is filed whole and Ok
    nurLebendige, // only the vehicles that crossed once the program read the line are filed
};

struct Linienfall {
    std::string name;
    QStringList optionen; // kelon-sim elektronik, besides the vehicle
    short fahrzeugende = 10;
    double laufS = 0; // seconds to run beyond the first vehicle and the wait after it
    Erwartung erwartung = Erwartung::nichtOk;
};

void PrintTo(const Linienfall& f, std::ostream* aus) {
    *aus << f.name << ": " << f.optionen.join(' ').toStdString();
}

constexpr int satzMs = 20;
constexpr double schwelle = 200;

Ueberfahrt fahrzeug(double kmh = 5) {
    Ueberfahrt u;
    u.achslasten = {6000, 9000, 8000};
    u.achsabstaende = {3.5, 1.5};
    u.geschwindigkeit = kmh;
    return u;
}

// The beginning, middle and end of an axle's stretch on the platform (1 the front axle), in ms
// of the pass.
struct Strecke {
    qint64 beginn, mitte, ende;
};
Strecke achse(const Ueberfahrt& u, int nummer) {
    qint64 t = 0;
    const auto geladen = [&](qint64 ms) { return u.lageNach(ms / 1000.0).last >= schwelle; };
    for (int n = 1;; ++n) {
        while (!geladen(t))
            t += satzMs;
        const qint64 beginn = t;
        while (geladen(t))
            t += satzMs;
        if (n == nummer) return {beginn, (beginn + t) / 2 / satzMs * satzMs, t};
    }
}

QString zahl(qint64 n) {
    return QString::number(n);
}

// The first vehicle sets off this long after the port is open: more than the longest wait for
// further axles, so that it cannot have had an axle before the program read the line.
constexpr int anfahrtS = 12;

class LinienrandTest : public ErfassungTest {
protected:
    void SetUp() override {
        ErfassungTest::SetUp();
        // Each case sets its own wait for further axles.
        wiegebrueckeEinstellen(short(schwelle), 10);
    }

    void pruefen(const Linienfall& f) {
        const qint64 anfang = uhr::virtuellVergangen();
        einstellungen.fahrzeugende = f.fahrzeugende;
        QCommandLineParser p;
        kommandozeile::optionenAnlegen(p);
        const QStringList argumente =
            QStringList{"kelon-sim",      "elektronik",      "--achslasten",
                        "6000,9000,8000", "--achsabstaende", "3.5,1.5"} +
            f.optionen;
        ASSERT_TRUE(p.parse(argumente)) << p.errorText().toStdString();
        QString fehler;
        std::unique_ptr<Geraet> g = kommandozeile::geraet(p, fehler);
        ASSERT_TRUE(g) << fehler.toStdString();
        geraet(3, std::unique_ptr<Elektroniksimulator>(
                      dynamic_cast<Elektroniksimulator*>(g.release())));
        starten();
        anzeige.betriebsartWaehlen(Betriebsart::dynamisch);
        const double pause = p.value("pause").toDouble();
        const Ueberfahrt u = fahrzeug(p.value("geschwindigkeit").toDouble());
        laufen(qint64((pause + u.dauer() + f.fahrzeugende + f.laufS + 2) * 1000));
        ASSERT_TRUE(laufenBis(
            [&] { return ablauf->wiegungoffen == 0 && !ablauf->abschlussLaeuft(); }, 60000));

        QStringList urteile;
        int nichtOk = 0;
        const int wiegungen = anzahl(QStringLiteral("Wiegungen"));
        for (int nummer = 1; nummer <= wiegungen; ++nummer) {
            const auto spalte = [&](const char* name) {
                return wert(QStringLiteral("SELECT %1 FROM Wiegungen WHERE nummer = %2")
                                .arg(QLatin1String(name))
                                .arg(nummer));
            };
            const int ok = spalte("Ok").toInt();
            const double gesamt = spalte("Gesamtgewicht").toDouble();
            const QString anmerkung = spalte("Anmerkung").toString();
            const int achsen =
                anzahl(QStringLiteral("Gewichte"),
                       QStringLiteral("Wiegung = %1").arg(spalte("Lnummer").toInt()));
            urteile << QStringLiteral("%1 kg, %2 axles, Ok %3%4")
                           .arg(gesamt)
                           .arg(achsen)
                           .arg(ok)
                           .arg(anmerkung.isEmpty() ? QString() : QStringLiteral(", ") + anmerkung);
            if (ok == 1) {
                EXPECT_NEAR(gesamt, 23000, 230) << "a total marked Ok is the whole vehicle";
                EXPECT_EQ(achsen, 3);
                EXPECT_TRUE(anmerkung.isEmpty());
                continue;
            }
            ++nichtOk;
            EXPECT_FALSE(anmerkung.isEmpty()) << "a weighing not Ok says why";
            EXPECT_TRUE(protokoll().contains(anmerkung)) << "the event log gives the cause";
            EXPECT_TRUE(anzeige.infos.contains(u' ' + anmerkung)) << "the screen gives the cause";
        }
        const QString figuren = urteile.join(QStringLiteral("; "));
        RecordProperty("Wiegungen", figuren.toStdString());
        SCOPED_TRACE(figuren.toStdString());
        EXPECT_GE(wiegungen, 1) << "the vehicle is filed";
        switch (f.erwartung) {
        case Erwartung::nichtOk:
            EXPECT_GE(nichtOk, 1) << "the fault reached the vehicle";
            break;
        case Erwartung::ganzOk:
            EXPECT_EQ(nichtOk, 0);
            break;
        case Erwartung::nurLebendige: {
            // The vehicle crossing as the port opened may be filed, never as Ok: its first axles
            // were measured before.
            EXPECT_LE(nichtOk, 1);
            if (nichtOk == 1) {
                EXPECT_EQ(wert(QStringLiteral("SELECT Ok FROM Wiegungen WHERE nummer = 1")), 0);
                EXPECT_TRUE(
                    wert(QStringLiteral("SELECT Anmerkung FROM Wiegungen WHERE nummer = 1"))
                        .toString()
                        .startsWith(QStringLiteral("Waage kurz vor der Wiegung 1 geöffnet")));
            }
            const QStringList zeilen = protokoll().filter(QStringLiteral("von vorher verworfen"));
            ASSERT_EQ(zeilen.size(), 1) << protokoll().join('\n').toStdString();
            const QRegularExpressionMatch saetze =
                QRegularExpression(QStringLiteral("^Waage an COM3: \\d+ Bytes von vorher "
                                                  "verworfen, (\\d+) Sätze"))
                    .match(zeilen.first());
            ASSERT_TRUE(saetze.hasMatch()) << zeilen.first().toStdString();
            // A minute of records, 50 a second: all of it dropped and counted, but for those
            // measured within the line's jitter before the opening.
            EXPECT_GE(saetze.captured(1).toLongLong(), 60LL * 50 - 20);
            // Only vehicles that came after that minute, on the device's clock, are filed, and the
            // one crossing at it.
            const double abstand = pause + u.dauer();
            int spaetere = 1;
            for (double beginn = pause; beginn < 60 + (uhr::virtuellVergangen() - anfang) / 1000.0;
                 beginn += abstand)
                spaetere += beginn >= 60 ? 1 : 0;
            EXPECT_LE(wiegungen, spaetere);
            break;
        }
        }
    }
};

// A silence or a damaged stretch over the second axle, with the 16-bit counter running over in
// its middle: at 0.1 ms a count after earlier run-overs taught its range, at 1 ms the first.
std::vector<Linienfall> ueberlauffaelle() {
    std::vector<Linienfall> faelle;
    const int pause = anfahrtS;
    for (const char* einheit : {"0.1", "1"})
        for (const char* stoerung : {"sendepause", "kippen"})
            for (qint64 dauer : {500, 2000, 5000}) {
                const qint64 mitte = pause * 1000 + achse(fahrzeug(), 2).mitte;
                faelle.push_back({std::string(stoerung) + "_" + std::to_string(dauer) +
                                      "ms_ueber_Ueberlauf_" + (einheit[0] == '1' ? "1ms" : "01ms"),
                                  {"--pause", zahl(pause), "--zaehlereinheit", einheit,
                                   "--zaehlerbereich", "65536", "--ueberlauf", zahl(mitte),
                                   QStringLiteral("--%1").arg(QLatin1String(stoerung)),
                                   zahl(mitte - dauer / 2) + ':' + zahl(dauer)},
                                  10,
                                  double(dauer) / 1000});
            }
    return faelle;
}

// A silence over the middle axle, at vehicle-end waits of 3 and 10 s and at 2 and 5 km/h; a wait
// of 3 s is too short for a vehicle at walking pace, whose first two axles are 6.3 s apart.
std::vector<Linienfall> mittelachsfaelle() {
    std::vector<Linienfall> faelle;
    for (const auto& [warten, kmh] : {std::pair<short, int>{3, 5}, {10, 2}, {10, 5}})
        for (qint64 dauer : {1000, 2000, 4000}) {
            const qint64 mitte = anfahrtS * 1000 + achse(fahrzeug(kmh), 2).mitte;
            faelle.push_back({"Luecke_" + std::to_string(dauer) + "ms_Mittelachse_Ende" +
                                  std::to_string(warten) + "s_" + std::to_string(kmh) + "kmh",
                              {"--pause", zahl(anfahrtS), "--geschwindigkeit", zahl(kmh),
                               "--sendepause", zahl(mitte - dauer / 2) + ':' + zahl(dauer)},
                              warten,
                              double(dauer) / 1000});
        }
    return faelle;
}

std::vector<Linienfall> weiterefaelle() {
    const qint64 nachAchse2 = anfahrtS * 1000 + achse(fahrzeug(), 2).ende + 300;
    // With the last axle 3.5 m behind the middle one, a silence from just after the front axle
    // until after the wait of 3 s closes the weighing, and the last axle opens another.
    Ueberfahrt lang = fahrzeug();
    lang.achsabstaende = {3.5, 3.5};
    const qint64 nachAchse1 = anfahrtS * 1000 + achse(lang, 1).ende + 300;
    const qint64 bisNachWarten = anfahrtS * 1000 + achse(lang, 3).beginn - 300 - nachAchse1;
    const Strecke achse1 = achse(fahrzeug(), 1);
    return {
        {"Luecke_ueber_Mittelachse_teilt_Fahrzeug_Ende3s",
         {"--pause", zahl(anfahrtS), "--achsabstaende", "3.5,3.5", "--sendepause",
          zahl(nachAchse1) + ':' + zahl(bisNachWarten)},
         3,
         double(bisNachWarten) / 1000},
        {"Luecke_ueber_Vorderachse_Ende3s",
         {"--pause", zahl(anfahrtS), "--sendepause",
          zahl(anfahrtS * 1000 + achse1.beginn - 200) + ':' +
              zahl(achse1.ende - achse1.beginn + 400)},
         3,
         1},
        {"Neustart_nach_Achse_2",
         {"--pause", zahl(anfahrtS), "--neustart", zahl(nachAchse2) + ":2000"},
         10,
         12},
        {"Rueckstand_60s_beim_Oeffnen",
         {"--pause", "15", "--wiederholen", "--rueckstand", "60"},
         10,
         45,
         Erwartung::nurLebendige},
        {"Schrankenziffer_A_jeder_25",
         {"--pause", zahl(anfahrtS), "--schrankenziffer", "A:25"},
         5,
         0,
         Erwartung::ganzOk},
        {"Schrankenziffer_A",
         {"--pause", zahl(anfahrtS), "--schrankenziffer", "A"},
         5,
         0,
         Erwartung::ganzOk},
        {"Fehlerziffer_G_jeder_25",
         {"--pause", zahl(anfahrtS), "--fehlerziffer", "G:25"},
         5,
         0,
         Erwartung::ganzOk},
        {"Fehlerziffer_G",
         {"--pause", zahl(anfahrtS), "--fehlerziffer", "G"},
         5,
         0,
         Erwartung::ganzOk},
    };
}

std::vector<Linienfall> alleFaelle() {
    std::vector<Linienfall> faelle = ueberlauffaelle();
    for (auto* teil : {&mittelachsfaelle, &weiterefaelle})
        for (Linienfall& f : teil())
            faelle.push_back(std::move(f));
    return faelle;
}

std::string fallname(const testing::TestParamInfo<Linienfall>& info) {
    return info.param.name;
}

class Linienrand : public LinienrandTest, public testing::WithParamInterface<Linienfall> {};

// The same on a machine whose every core runs other work.
class LinienrandUnterLast : public LinienrandTest, public testing::WithParamInterface<Linienfall> {
protected:
    Maschinenlast last;
};

} // namespace

TEST_P(Linienrand, JedeWiegungGanzOderNichtOkMitGrund) {
    pruefen(GetParam());
}

TEST_P(LinienrandUnterLast, JedeWiegungGanzOderNichtOkMitGrund) {
    pruefen(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Faelle, Linienrand, testing::ValuesIn(alleFaelle()), fallname);
INSTANTIATE_TEST_SUITE_P(Faelle, LinienrandUnterLast, testing::ValuesIn(alleFaelle()), fallname);
