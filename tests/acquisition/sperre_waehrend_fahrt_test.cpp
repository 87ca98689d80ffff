// Another program holds the main database locked for writing while a vehicle is on the scale: at
// its first axle, at a later axle, during its points, between its axles, from its first axle until
// after the close-out, ending before the close-out, and over two vehicles. The real acquisition
// reads kelon-sim's weighbridge electronics over a pseudo-terminal. Whatever the lock holds back is
// kept in hand and written once the file is free: each vehicle is filed whole (its gross weight,
// three axles in order, every point, Ok as without the lock), numbered once, on the file before its
// number is shown; the scale tick is never held by the wait for the lock, and the operator and the
// event log are told that the weighing waits and when it was written.
#include "acquisition/unterbrechung.h"
#include "erfassungsfixture.h"
#include "frame/texte.h"
#include "simulatoren/kommandozeile.h"
#include "support/fremdesprogramm.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>

namespace sperre_waehrend_fahrt {

constexpr double schwelle = 200;
constexpr short fahrzeugende = 10;
constexpr int pauseS = 25; // before each vehicle: longer than the wait for further axles and a lock
constexpr qint64 satzMs = 20;

Ueberfahrt fahrzeug() {
    Ueberfahrt u;
    u.achslasten = {6000, 9000, 8000};
    u.achsabstaende = {3.5, 1.5};
    u.geschwindigkeit = 5;
    return u;
}

bool geladen(qint64 ms) {
    return fahrzeug().lageNach(ms / 1000.0).last >= schwelle;
}

// When axle n (1 the front one) comes onto the platform and when it leaves, in ms of its pass.
std::pair<qint64, qint64> achsstrecke(int nummer) {
    qint64 t = 0;
    for (int n = 1;; ++n) {
        while (!geladen(t))
            t += satzMs;
        const qint64 beginn = t;
        while (geladen(t))
            t += satzMs;
        if (n == nummer) return {beginn, t};
    }
}

// The device's records of one pass that carry the vehicle: the points of its weighing.
int punkte() {
    int anzahl = 0;
    for (qint64 t = 0; t < qint64(fahrzeug().dauer() * 1000); t += satzMs)
        anzahl += geladen(t) ? 1 : 0;
    return anzahl;
}

// Where the passes begin on the device's clock: the simulator sets off again a pause after the
// record that ends the pass before.
qint64 fahrtAb(int fahrzeugnummer) {
    qint64 ab = pauseS * 1000;
    for (int i = 1; i < fahrzeugnummer; ++i) {
        const qint64 ende = ab + qint64(fahrzeug().dauer() * 1000);
        ab = (ende + satzMs - 1) / satzMs * satzMs + pauseS * 1000;
    }
    return ab;
}

struct Sperrfall {
    std::string name;
    int fahrzeuge = 1;
    // The lock on the device's clock; none when both are 0.
    qint64 von = 0;
    qint64 bis = 0;
    bool wartet = true; // a write of the vehicle meets the lock
};

void PrintTo(const Sperrfall& f, std::ostream* aus) {
    *aus << f.name << " [" << f.von << ", " << f.bis << "] ms";
}

std::vector<Sperrfall> sperrfaelle() {
    const qint64 ab = fahrtAb(1);
    const auto [beginn1, ende1] = achsstrecke(1);
    const auto [beginn2, ende2] = achsstrecke(2);
    const qint64 ende3 = achsstrecke(3).second;
    const qint64 abschluss = ab + ende3 + fahrzeugende * 1000;
    return {
        {"ohne_Sperre", 1, 0, 0, false},
        {"erste_Achse", 1, ab + beginn1 - 500, ab + ende1},
        {"spaetere_Achse", 1, ab + beginn2 - 300, ab + ende2 - 100},
        {"waehrend_der_Punkte", 1, ab + beginn1 + 300, ab + ende1 - 100},
        {"zwischen_den_Achsen", 1, ab + ende1 + 200, ab + beginn2 - 200, false},
        {"erste_Achse_bis_nach_dem_Abschluss", 1, ab + beginn1 - 500, abschluss + 8000},
        {"endet_vor_dem_Abschluss", 1, ab + beginn1 - 500, ab + ende3 + 2000},
        {"zwei_Fahrzeuge", 2, ab + beginn1 - 500, fahrtAb(2) + beginn2},
    };
}

// A weighing as another program reads it from the file.
struct Gelesen {
    double gesamt = 0;
    int ok = -1;
    int achsen = 0;
};

// The weighbridge electronics beside a database that another program may lock.
class SperreFahrt : public ErfassungTest {
protected:
    void SetUp() override {
        ErfassungTest::SetUp();
        wiegebrueckeEinstellen(short(schwelle), fahrzeugende);
        einstellungen.nummernanzeige = 1;
    }

    void TearDown() override {
        QSqlDatabase::database(leser, false).close();
        QSqlDatabase::removeDatabase(leser);
        ErfassungTest::TearDown();
    }

    // Through a connection of its own, as another program reads the file.
    Gelesen lesen(int nummer) const {
        if (!QSqlDatabase::contains(leser)) {
            QSqlDatabase verbindung = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), leser);
            verbindung.setDatabaseName(mdb());
            EXPECT_TRUE(verbindung.open());
        }
        QSqlQuery abfrage(QSqlDatabase::database(leser, false));
        abfrage.prepare(QStringLiteral("SELECT Gesamtgewicht, Ok, (SELECT count(*) FROM Gewichte "
                                       "WHERE Wiegung = Wiegungen.Lnummer) "
                                       "FROM Wiegungen WHERE nummer = ?"));
        abfrage.addBindValue(nummer);
        if (!abfrage.exec() || !abfrage.next()) return {};
        return {abfrage.value(0).toDouble(), abfrage.value(1).toInt(), abfrage.value(2).toInt()};
    }

    // One pass of the window's messages; notes the longest move of the clock within one, and
    // reads a weighing from the file the moment its number is shown.
    void weiter() {
        const qint64 vorher = uhr::virtuellVergangen();
        uhr::nachrichtenVerarbeiten();
        laengsterSchritt = std::max(laengsterSchritt, uhr::virtuellVergangen() - vorher);
        if (anzeige.einheit == QStringLiteral("Nr") && !gezeigt.contains(anzeige.gewicht.toInt()))
            gezeigt[anzeige.gewicht.toInt()] = lesen(anzeige.gewicht.toInt());
    }

    // kelon-sim's weighbridge electronics on COM3, one vehicle every pauseS seconds.
    void elektronikStarten() {
        QCommandLineParser p;
        kommandozeile::optionenAnlegen(p);
        ASSERT_TRUE(p.parse({"kelon-sim", "elektronik", "--achslasten", "6000,9000,8000",
                             "--achsabstaende", "3.5,1.5", "--geschwindigkeit", "5", "--pause",
                             QString::number(pauseS), "--wiederholen"}))
            << p.errorText().toStdString();
        QString fehler;
        std::unique_ptr<Geraet> g = kommandozeile::geraet(p, fehler);
        ASSERT_TRUE(g) << fehler.toStdString();
        elektronik = geraet(3, std::unique_ptr<Elektroniksimulator>(
                                   dynamic_cast<Elektroniksimulator*>(g.release())));
    }
    // Now on the device's clock.
    qint64 simulatorzeit() {
        qint64 ms = 0;
        mitGeraet<Elektroniksimulator>(elektronik,
                                       [&](Elektroniksimulator& e) { ms = e.zeitMs(); });
        return ms;
    }

    Elektroniksimulator* elektronik = nullptr;
    qint64 laengsterSchritt = 0;
    QMap<int, Gelesen> gezeigt; // by number, as the file held it when the number was shown
    const QString leser = QStringLiteral("fremdleser");
};

class SperreWaehrendFahrtTest : public SperreFahrt,
                                public testing::WithParamInterface<Sperrfall> {};

} // namespace sperre_waehrend_fahrt

using namespace sperre_waehrend_fahrt;

TEST_P(SperreWaehrendFahrtTest, DasFahrzeugWirdGanzGespeichert) {
    const Sperrfall& f = GetParam();
    ASSERT_NO_FATAL_FAILURE(elektronikStarten());
    starten();
    anzeige.betriebsartWaehlen(Betriebsart::dynamisch);

    // The lock from its beginning to its end on the device's clock, then the last vehicle's
    // close-out, and no further vehicle.
    std::optional<Fremdsperre> sperre;
    bool gesperrt = false;
    const qint64 ende = fahrtAb(f.fahrzeuge) + achsstrecke(3).second + fahrzeugende * 1000;
    const qint64 naechstesFahrzeug = fahrtAb(f.fahrzeuge + 1) + achsstrecke(1).first;
    const auto fertig = [&] {
        return simulatorzeit() > ende && !sperre && ablauf->wiegungoffen == 0 &&
               !ablauf->abschlussLaeuft() && gezeigt.size() == f.fahrzeuge;
    };
    while (!fertig() && simulatorzeit() < naechstesFahrzeug) {
        weiter();
        const qint64 t = simulatorzeit();
        if (f.bis > 0 && !gesperrt && t >= f.von) {
            sperre.emplace(mdb());
            gesperrt = true;
        }
        if (sperre && t >= f.bis) sperre.reset();
    }
    ASSERT_TRUE(fertig()) << "closed " << gezeigt.size() << " of " << f.fahrzeuge
                          << ", still open: " << ablauf->wiegungoffen << "\n"
                          << protokoll().join(u'\n').toStdString();

    const QStringList log = protokoll();
    SCOPED_TRACE(log.join(u'\n').toStdString());
    EXPECT_LT(laengsterSchritt, 500) << "the window's thread waited for the lock";
    EXPECT_TRUE(log.filter(QStringLiteral("Waagentakt lief")).isEmpty());
    EXPECT_EQ(anzahl(QStringLiteral("Wiegungen")), f.fahrzeuge);
    for (int nummer = 1; nummer <= f.fahrzeuge; ++nummer) {
        SCOPED_TRACE(nummer);
        EXPECT_EQ(anzahl(QStringLiteral("Wiegungen"), QStringLiteral("nummer = %1").arg(nummer)),
                  1);
        const Gelesen beimZeigen = gezeigt.value(nummer);
        EXPECT_NEAR(beimZeigen.gesamt, 23000, 230) << "shown before it was on the file";
        EXPECT_EQ(beimZeigen.ok, 1);
        EXPECT_EQ(beimZeigen.achsen, 3);
        const QString lnummer =
            wert(QStringLiteral("SELECT Lnummer FROM Wiegungen WHERE nummer = ?"), {nummer})
                .toString();
        EXPECT_EQ(wert(QStringLiteral("SELECT Anmerkung FROM Wiegungen WHERE Lnummer = ") + lnummer)
                      .toString()
                      .toStdString(),
                  "");
        EXPECT_EQ(wert(QStringLiteral("SELECT group_concat(achse) FROM (SELECT achse FROM "
                                      "Gewichte WHERE Wiegung = %1 ORDER BY Lnummer)")
                           .arg(lnummer))
                      .toString()
                      .toStdString(),
                  "1,2,3");
        const QString seine =
            QStringLiteral("Gewicht IN (SELECT Lnummer FROM Gewichte WHERE Wiegung = %1)")
                .arg(lnummer);
        EXPECT_EQ(anzahl(QStringLiteral("Messwerte"), seine), punkte());
        // Written in the order they were measured.
        EXPECT_EQ(anzahl(QStringLiteral("Messwerte"),
                         seine +
                             QStringLiteral(" AND EXISTS (SELECT 1 FROM Messwerte frueher "
                                            "WHERE frueher.Lnummer < Messwerte.Lnummer AND "
                                            "frueher.zeit > Messwerte.zeit AND frueher.") +
                             seine + u')'),
                  0);
    }
    EXPECT_EQ(anzahl(QStringLiteral("Messwerte"),
                     QStringLiteral("Gewicht NOT IN (SELECT Lnummer FROM Gewichte)")),
              0);
    EXPECT_TRUE(meldungstexte().isEmpty()) << meldungstexte().join(u'\n').toStdString();

    const QString wartet = textladen(QStringLiteral("haupt"), QStringLiteral("allgemein"),
                                     QStringLiteral("abschlussWartet"))
                               .arg(1)
                               .arg(QDir::toNativeSeparators(mdb()));
    EXPECT_EQ(log.contains(wartet), f.wartet);
    if (f.wartet) {
        const auto geschrieben = [&](const char* schluessel) {
            return log.contains(textladen(QStringLiteral("haupt"), QStringLiteral("allgemein"),
                                          QString::fromLatin1(schluessel))
                                    .arg(1));
        };
        EXPECT_TRUE(geschrieben("zurueckgehaltenGeschrieben") || geschrieben("abschlussFrei"));
        EXPECT_TRUE(anzeige.infos.contains(u' ' + wartet));
    }
}

INSTANTIATE_TEST_SUITE_P(Momente, SperreWaehrendFahrtTest, testing::ValuesIn(sperrfaelle()),
                         [](const testing::TestParamInfo<Sperrfall>& info) {
                             return info.param.name;
                         });

// The program ends (Ende, the close box, a signal) or is killed while the lock keeps the vehicle
// in hand: at its first axle (its row held too), at a later axle, during the points, after its
// close-out was reached. What it holds lies in "Wiegung.gehalten"; the next start, with the file
// free, still locked (and free later), the number given meanwhile by another program, or the
// kept file cut, files the vehicle once with every axle and point measured, never Ok, with its
// remark and an event-log line, or keeps a cut file under a name that says so.
namespace sperre_waehrend_fahrt {

enum class Moment { ersteAchse, spaetereAchse, waehrendDerPunkte, nachDemAbschluss };
enum class Ende { ende, abbruch };
enum class Neustart { frei, nochGesperrt, nummerVergeben, dateiBeschaedigt };

struct Endefall {
    Moment moment;
    Ende ende;
    Neustart neustart;
};

std::string name(const Endefall& f) {
    static const char* momente[] = {"erste_Achse", "spaetere_Achse", "waehrend_der_Punkte",
                                    "nach_dem_Abschluss"};
    static const char* neustarts[] = {"frei", "noch_gesperrt", "Nummer_vergeben",
                                      "Datei_beschaedigt"};
    return std::string(momente[int(f.moment)]) +
           (f.ende == Ende::ende ? "_Ende_" : "_abgebrochen_") + neustarts[int(f.neustart)];
}

void PrintTo(const Endefall& f, std::ostream* aus) {
    *aus << name(f);
}

std::vector<Endefall> endefaelle() {
    std::vector<Endefall> faelle;
    for (Moment m : {Moment::ersteAchse, Moment::spaetereAchse, Moment::waehrendDerPunkte,
                     Moment::nachDemAbschluss})
        for (Ende e : {Ende::ende, Ende::abbruch})
            for (Neustart n : {Neustart::frei, Neustart::nochGesperrt, Neustart::nummerVergeben,
                               Neustart::dateiBeschaedigt})
                faelle.push_back({m, e, n});
    return faelle;
}

class ProgrammendeWaehrendSperreTest : public SperreFahrt,
                                       public testing::WithParamInterface<Endefall> {};

// Another program's write, committed at once.
void fremdSchreiben(const QString& datei, const QString& sql) {
    const QString name = QStringLiteral("fremdschreiber");
    {
        QSqlDatabase verbindung = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        verbindung.setDatabaseName(datei);
        EXPECT_TRUE(verbindung.open());
        EXPECT_TRUE(QSqlQuery(verbindung).exec(sql)) << sql.toStdString();
        verbindung.close();
    }
    QSqlDatabase::removeDatabase(name);
}

} // namespace sperre_waehrend_fahrt

TEST_P(ProgrammendeWaehrendSperreTest, DasFahrzeugWirdBeimNaechstenStartGespeichert) {
    const Endefall& f = GetParam();
    ASSERT_NO_FATAL_FAILURE(elektronikStarten());
    starten();
    anzeige.betriebsartWaehlen(Betriebsart::dynamisch);

    const qint64 ab = fahrtAb(1);
    const auto [beginn1, ende1] = achsstrecke(1);
    const auto [beginn2, ende2] = achsstrecke(2);
    struct {
        qint64 sperreAb;
        int achsen;
    } const momente[] = {{ab + beginn1 - 500, 1},
                         {ab + beginn2 - 300, 2},
                         {ab + beginn1 + 300, 1},
                         {ab + beginn1 - 500, 3}};
    const auto& moment = momente[int(f.moment)];
    const auto amEnde = [&] {
        switch (f.moment) {
        case Moment::ersteAchse:
            return simulatorzeit() >= ab + (beginn1 + ende1) / 2;
        case Moment::spaetereAchse:
            return simulatorzeit() >= ab + (beginn2 + ende2) / 2;
        case Moment::waehrendDerPunkte:
            return simulatorzeit() >= ab + ende1 - 100;
        case Moment::nachDemAbschluss:
            return ablauf->wiegungoffen == 0 && ablauf->abschlussLaeuft();
        }
        return false;
    };
    std::optional<Fremdsperre> sperre;
    while (!amEnde() && simulatorzeit() < fahrtAb(2)) {
        weiter();
        if (!sperre && simulatorzeit() >= moment.sperreAb) sperre.emplace(mdb());
    }
    ASSERT_TRUE(amEnde() && sperre);
    ASSERT_TRUE(QFile::exists(datei("Wiegung.gehalten")));
    // Every point measured until the end: those on the file and those in hand.
    const int punkteGemessen = anzahl("Messwerte") + int(ablauf->messpunktpuffer.size());
    ASSERT_GT(punkteGemessen, 0);
    // The direction as the barriers told it; a new row's 0 before they do.
    const int richtung = ablauf->richtungbekannt != 0 ? ablauf->wiegerichtung : 0;

    if (f.ende == Ende::ende) {
        erfassung->geraeteSchliessen();
        const QString hinweis = unterbrechung::beimEnde();
        EXPECT_EQ(hinweis.toStdString(),
                  textladen("haupt", "gehalten", "7")
                      .arg(1)
                      .arg(QDir::toNativeSeparators(mdb()),
                           QDir::toNativeSeparators(datei("Wiegung.gehalten")))
                      .toStdString());
        EXPECT_TRUE(protokoll().contains(hinweis));
    }
    // Killed: nothing of the program's end runs; its state is gone.
    neuAnlegen();
    ASSERT_TRUE(QFile::exists(datei("Wiegung.gehalten")));

    if (f.neustart != Neustart::nochGesperrt) sperre.reset();
    if (f.neustart == Neustart::nummerVergeben)
        fremdSchreiben(mdb(),
                       "INSERT INTO Wiegungen (nummer, Datum, Ok) VALUES (1, '20260101', 1)");
    if (f.neustart == Neustart::dateiBeschaedigt) {
        QFile kept(datei("Wiegung.gehalten"));
        ASSERT_TRUE(kept.resize(kept.size() / 2));
    }
    const int fremde = f.neustart == Neustart::nummerVergeben ? 1 : 0;
    meldung::skriptStarten();
    unterbrechung::beimStart();
    if (f.neustart == Neustart::nochGesperrt) {
        // Nothing is filed while the file is locked; the scale's tick files it once it is free.
        EXPECT_TRUE(QFile::exists(datei("Wiegung.gehalten.1")));
        EXPECT_TRUE(
            protokoll().contains(textladen("haupt", "gehalten", "6")
                                     .arg(1)
                                     .arg(QDir::toNativeSeparators(datei("Wiegung.gehalten.1")),
                                          QDir::toNativeSeparators(mdb()))));
        starten();
        laufen(1000);
        sperre.reset();
        laufen(1000);
    }
    ASSERT_FALSE(sperre);

    const QStringList log = protokoll();
    SCOPED_TRACE(log.join(u'\n').toStdString());
    EXPECT_FALSE(QFile::exists(datei("Wiegung.gehalten")));
    EXPECT_FALSE(QFile::exists(datei("Wiegung.gehalten.1")));
    EXPECT_FALSE(QFile::exists(datei("Wiegung.offen")));
    EXPECT_EQ(anzahl("Messwerte", "Gewicht NOT IN (SELECT Lnummer FROM Gewichte)"), 0);
    EXPECT_EQ(anzahl("Gewichte", "Wiegung NOT IN (SELECT Lnummer FROM Wiegungen)"), 0);
    // Whatever is filed is never Ok.
    EXPECT_EQ(anzahl("Wiegungen", "Ok <> 0 AND Datum <> '20260101'"), 0);
    EXPECT_EQ(anzahl("Gewichte", "Ok <> 0"), 0);

    if (f.neustart == Neustart::dateiBeschaedigt) {
        const QStringList beschaedigt =
            QDir(ordner()).entryList({"Wiegung_beschaedigt_*.gehalten"}, QDir::Files);
        ASSERT_EQ(beschaedigt.size(), 1);
        const QString text = textladen("haupt", "gehalten", "5")
                                 .arg(QDir::toNativeSeparators(datei("Wiegung.gehalten.1")),
                                      QDir::toNativeSeparators(datei(beschaedigt.first())));
        EXPECT_TRUE(log.contains(text));
        // The vehicle's only record: shown once the window is up, not behind it.
        EXPECT_FALSE(meldungstexte().contains(text));
        starten();
        EXPECT_TRUE(meldungstexte().contains(text));
        // A row that had landed is marked as a weighing left open.
        EXPECT_LE(anzahl("Wiegungen"), 1);
        return;
    }
    // The vehicle once, with every axle and point measured until the end, under its number or,
    // while its row was held and the number was given meanwhile, the next.
    const bool zeileGehalten =
        f.moment == Moment::ersteAchse || f.moment == Moment::nachDemAbschluss;
    const bool neueNummer = zeileGehalten && f.neustart == Neustart::nummerVergeben;
    const int nummer = neueNummer ? 2 : 1;
    EXPECT_EQ(anzahl("Wiegungen"), 1 + fremde);
    const QString lnummer =
        wert("SELECT Lnummer FROM Wiegungen WHERE nummer = ? AND Datum <> '20260101'", {nummer})
            .toString();
    ASSERT_FALSE(lnummer.isEmpty());
    EXPECT_EQ(wert("SELECT group_concat(achse) FROM (SELECT achse FROM Gewichte WHERE Wiegung = " +
                   lnummer + " ORDER BY Lnummer)")
                  .toString()
                  .toStdString(),
              QStringList({"1", "2", "3"}).mid(0, moment.achsen).join(u',').toStdString());
    EXPECT_EQ(anzahl("Messwerte"), punkteGemessen);
    // Weighed from its points as the close-out weighs: never 0 kg, the gross its axles' sum.
    const double gesamt =
        wert("SELECT Gesamtgewicht FROM Wiegungen WHERE Lnummer = " + lnummer).toDouble();
    EXPECT_GT(gesamt, 0);
    EXPECT_NEAR(gesamt,
                wert("SELECT sum(Gewicht) FROM Gewichte WHERE Wiegung = " + lnummer).toDouble(), 5);
    if (f.moment == Moment::nachDemAbschluss) {
        EXPECT_NEAR(gesamt, 23000, 230);
    }
    EXPECT_EQ(wert("SELECT Richtung FROM Wiegungen WHERE Lnummer = " + lnummer).toInt(), richtung);
    QString anmerkung = textladen("haupt", "gehalten", "1");
    if (neueNummer) anmerkung += u' ' + textladen("haupt", "gehalten", "2").arg(1);
    EXPECT_EQ(
        wert("SELECT Anmerkung FROM Wiegungen WHERE Lnummer = " + lnummer).toString().toStdString(),
        anmerkung.toStdString());
    const QString zeile =
        neueNummer
            ? textladen("haupt", "gehalten", "4")
                  .arg(1)
                  .arg(2)
                  .arg(moment.achsen)
                  .arg(punkteGemessen)
            : textladen("haupt", "gehalten", "3").arg(1).arg(moment.achsen).arg(punkteGemessen);
    if (f.neustart == Neustart::nochGesperrt) {
        // Tried at every tick while locked: told when it began to wait and, with its tries, when
        // it was filed.
        const QRegularExpression versuche(
            QRegularExpression::escape(zeile + u' ') +
            QRegularExpression::escape(textladen("haupt", "unterbrechung", "8"))
                .replace(QRegularExpression::escape("%1"), "(\\d+)") +
            u'$');
        const QStringList gefunden = log.filter(versuche);
        ASSERT_EQ(gefunden.size(), 1) << zeile.toStdString();
        EXPECT_GT(versuche.match(gefunden.first()).captured(1).toInt(), 5);
        EXPECT_EQ(log.count(textladen("haupt", "gehalten", "6")
                                .arg(1)
                                .arg(QDir::toNativeSeparators(datei("Wiegung.gehalten.1")),
                                     QDir::toNativeSeparators(mdb()))),
                  1);
    } else {
        EXPECT_EQ(log.count(zeile), 1) << zeile.toStdString();
    }
    EXPECT_TRUE(meldungstexte().isEmpty()) << meldungstexte().join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Faelle, ProgrammendeWaehrendSperreTest, testing::ValuesIn(endefaelle()),
                         [](const testing::TestParamInfo<Endefall>& info) {
                             return name(info.param);
                         });
