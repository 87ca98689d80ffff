#include "acquisition/elektronikempfang.h"
#include "acquisition/feuchtezuordnung.h"
#include "platform/fehler.h"
#include "platform/verstaerker.h"
#include "records/wiegungdatensatzanlegen.h"
#include "wiegefixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QMessageBox>
#include <QTimer>

namespace wiegeablauf_dynamisch_test {

namespace {

class DynamischTest : public WiegeTest {
protected:
    void SetUp() override {
        WiegeTest::SetUp();
        anzeige.betriebsartWaehlen(Betriebsart::dynamisch);
    }
    qint32 wiegung(qint32 nummer) const {
        return wert(QStringLiteral("SELECT Lnummer FROM Wiegungen WHERE nummer = ?"), {nummer})
            .toInt();
    }
    int punkte(qint32 wiegungskey, int achsnummer) const {
        return wert(
                   QStringLiteral("SELECT COUNT(*) FROM Messwerte m JOIN Gewichte g ON m.Gewicht = "
                                  "g.Lnummer WHERE g.Wiegung = ? AND g.achse = ?"),
                   {wiegungskey, achsnummer})
            .toInt();
    }
};

TEST_F(DynamischTest, ZweiteAchseInnerhalbDerWartezeitGehoertZurSelbenWiegung) {
    alteWiegung(41);
    achse(6000, 10);
    warten(4900);
    achse(8000, 6);
    EXPECT_EQ(ablauf->wartemeldung, 0);
    warten(5000);
    dyn(50); // exactly five seconds after the axle's end: the weighing waits on
    EXPECT_EQ(ablauf->wiegungoffen, 1);
    EXPECT_EQ(anzeige.info, text("21"));
    EXPECT_TRUE(anzeige.stop);
    EXPECT_FALSE(modusknoepfeFrei());
    warten(100);
    dyn(50);

    EXPECT_EQ(ablauf->wiegungoffen, 0);
    EXPECT_EQ(anzahl("Wiegungen"), 2);
    const qint32 neu = wiegung(42);
    ASSERT_NE(neu, 0);
    EXPECT_EQ(anzahl("Gewichte", QStringLiteral("Wiegung = %1").arg(neu)), 2);
    EXPECT_EQ(punkte(neu, 1), 10);
    EXPECT_EQ(punkte(neu, 2), 6);
    EXPECT_EQ(
        CCur(wert(QStringLiteral("SELECT Gesamtgewicht FROM Wiegungen WHERE Lnummer = ?"), {neu})),
        Currency::ausGanzzahl(14000));
    EXPECT_EQ(wert(QStringLiteral("SELECT Ok FROM Wiegungen WHERE Lnummer = ?"), {neu}).toInt(), 1);
    EXPECT_THAT(protokoll(), testing::IsSupersetOf(
                                 {QStringLiteral("Dyn. Wiegung 42, Achse 1, Messverfahren 1"),
                                  QStringLiteral("Dyn. Wiegung 42, Achse 2, Messverfahren 1")}));
    EXPECT_EQ(anzeige.info, text("19"));
    EXPECT_TRUE(modusknoepfeFrei());
    EXPECT_FALSE(anzeige.stop);

    // After more than the wait the next vehicle is a weighing of its own.
    achse(7000, 3);
    abwarten();
    EXPECT_NE(wiegung(43), 0);
}

TEST_F(DynamischTest, EinTickUeberDerSchwelleInLeererTabelle) {
    dyn(200); // the threshold itself counts as above
    dyn(199.9);
    abwarten();
    const qint32 neu = wiegung(1);
    ASSERT_NE(neu, 0);
    EXPECT_EQ(anzahl("Gewichte"), 1);
    EXPECT_EQ(anzahl("Messwerte"), 1);
    EXPECT_EQ(wert(QStringLiteral("SELECT Messverfahren FROM Gewichte")).toInt(), 1);
}

TEST_F(DynamischTest, EineAchseSpeichertHoechstens2999Punkte) {
    double kg = 5000;
    short frei = 0;
    for (int i = 0; i < 3500; ++i)
        ablauf->messwertdyn(kg, frei, frei);
    ablauf->zurueckgehaltenesSchreiben();
    EXPECT_EQ(anzahl("Messwerte"), 2999);
    EXPECT_EQ(ablauf->messpunktzaehler, 3500);
}

// With the electronics a point carries the clock of the records' time counter: the time of day
// at the first record, moved on by the records.
TEST_F(DynamischTest, PunkteTragenZeitLichtschrankenUndEcken) {
    elektronikempfang.zeit.satz(5000, 36'000'000);
    elektronikempfang.zeit.satz(5020, 36'000'000);
    waage.eckengewicht = {1000, 1100, 1200, 1300};
    dyn(4600, 1, 0);
    Datensatzgruppe punkt(mdb(), QStringLiteral("Select * from Messwerte"));
    EXPECT_EQ(punkt.field(QStringLiteral("status")).toInt(), 0);
    EXPECT_DOUBLE_EQ(CDbl(punkt.field(QStringLiteral("Messwert"))), 4600);
    EXPECT_EQ(punkt.field(QStringLiteral("l1")).toInt(), 1);
    EXPECT_EQ(punkt.field(QStringLiteral("zeit")).toInt(), 36'000'020);
    EXPECT_DOUBLE_EQ(CDbl(punkt.field(QStringLiteral("Ecke4"))), 1300);

    // Other scale kinds stamp the point with the milliseconds since midnight.
    einstellungen.waagentyp = 1;
    waagenartWaehlen();
    const int vorher = uhr::jetzt().time().msecsSinceStartOfDay();
    warten(250);
    dyn(4600);
    EXPECT_EQ(wert(QStringLiteral("SELECT MAX(zeit) FROM Messwerte")).toInt(), vorher + 250);
}

TEST_F(DynamischTest, LichtschrankenTrennenTandemachsenUndGebenDieRichtung) {
    dyn(9000, 1, 0); // barrier 1 first: direction 1, the sequence follows barrier 1
    dyn(9000, 1, 0);
    dyn(9000, 0, 0); // the leading barrier free again
    dyn(9000, 0, 0);
    dyn(9000, 1, 1); // both interrupted: the next axle is on
    EXPECT_EQ(ablauf->achsenanzahl, 1);
    dyn(9000, 0, 1);
    EXPECT_EQ(ablauf->achsenanzahl, 2);
    achse(9000, 4);
    abwarten();
    EXPECT_EQ(anzahl("Gewichte"), 2);
    EXPECT_EQ(anzahl("Messwerte",
                     QStringLiteral("Gewicht = (SELECT Lnummer FROM Gewichte WHERE achse = 1)")),
              5);
    EXPECT_EQ(wert(QStringLiteral("SELECT Richtung FROM Wiegungen")).toInt(), 1);

    // Without a tick with exactly one barrier the next weighing keeps that direction.
    achse(5000, 5);
    abwarten();
    EXPECT_EQ(wert(QStringLiteral("SELECT Richtung FROM Wiegungen WHERE nummer = 2")).toInt(), 1);
}

// With the login required, a login lets one vehicle be weighed: its close-out ends the login.
TEST_F(DynamischTest, AnmeldungGiltFuerEinFahrzeug) {
    einstellungen.funkbetrieb = 1;
    einstellungen.funkmodus = 3;
    waage.gewicht2 = 12345;
    achse(6000, 5);
    abwarten();
    EXPECT_EQ(anzahl("Wiegungen"), 0);
    EXPECT_EQ(anzeige.gewicht, QStringLiteral("12.350"));

    ablauf->funkangemeldet = 1;
    achse(6000, 5);
    abwarten();
    EXPECT_EQ(anzahl("Wiegungen"), 1);
    EXPECT_EQ(ablauf->funkangemeldet, 0);
    achse(6000, 5);
    abwarten();
    EXPECT_EQ(anzahl("Wiegungen"), 1);
}

TEST_F(DynamischTest, StopSchliesstBeimNaechstenTickUnterDerSchwelle) {
    achse(6000, 3);
    dyn(50);
    ASSERT_TRUE(anzeige.stop);
    ablauf->stoppen();
    EXPECT_FALSE(anzeige.stop);
    EXPECT_EQ(ablauf->wiegungoffen, 1);
    warten(100);
    dyn(50);
    EXPECT_EQ(ablauf->wiegungoffen, 0);
    EXPECT_EQ(anzahl("Wiegungen", QStringLiteral("Gesamtgewicht = 6000")), 1);
}

// A weighing whose record cannot be stored leaves nothing under an older weighing: the operator
// is told, the vehicle's ticks are ignored, and the scale is ready again once it has left.
TEST_F(DynamischTest, NichtGespeicherteWiegungWirdVerworfen) {
    alteWiegung(41);
    db::sqliteAbfrage(mdb(), QStringLiteral("CREATE TRIGGER voll BEFORE INSERT ON Wiegungen BEGIN "
                                            "SELECT RAISE(ABORT, 'Datenträger voll'); END"));
    achse(6000, 4);
    achse(8000, 4);
    ASSERT_EQ(meldung::aufgezeichnet().size(), 1); // the creation's message, once
    EXPECT_TRUE(meldung::aufgezeichnet().front().text.startsWith(textladen(
        QStringLiteral("haupt"), QStringLiteral("wiegungdatensatzanlegen"), QStringLiteral("1"))));
    EXPECT_EQ(anzahl("Gewichte"), 0);
    EXPECT_EQ(anzahl("Messwerte"), 0);
    abwarten();
    EXPECT_EQ(
        anzahl("Wiegungen", QStringLiteral("nummer = 41 AND Gesamtgewicht = 12340 AND Ok = 1")), 1);
    EXPECT_EQ(ablauf->wiegungoffen, 0);
    EXPECT_TRUE(modusknoepfeFrei());
    EXPECT_EQ(anzeige.info, text("19"));

    const QString verloren = QStringLiteral("1 Fahrzeug(e) seit ");
    EXPECT_TRUE(protokoll().filter(verloren).isEmpty());

    db::sqliteAbfrage(mdb(), QStringLiteral("DROP TRIGGER voll"));
    achse(6000, 4);
    abwarten();
    EXPECT_EQ(anzahl("Gewichte",
                     QStringLiteral("Wiegung = (SELECT Lnummer FROM Wiegungen WHERE nummer = 42)")),
              1);
    // Once a weighing is stored again, the event log names the vehicle that was not recorded.
    const QStringList zeilen = protokoll().filter(verloren);
    ASSERT_EQ(zeilen.size(), 1);
    EXPECT_TRUE(zeilen[0].endsWith(QStringLiteral("nicht aufgezeichnet: ihre Wiegung konnte nicht "
                                                  "gespeichert werden")));
}

// A close-out whose commit fails names its cause in one sentence, and only a full disk waits for
// room: here a reference that the commit finds broken.
TEST_F(DynamischTest, AbschlussfehlerNenntSeineUrsache) {
    db::sqliteAbfrage(mdb(), QStringLiteral("CREATE TABLE bezug (wiegung INTEGER REFERENCES "
                                            "Wiegungen (Lnummer) DEFERRABLE INITIALLY DEFERRED)"));
    db::sqliteAbfrage(
        mdb(),
        QStringLiteral("CREATE TRIGGER bruch AFTER UPDATE ON Wiegungen WHEN "
                       "NEW.Gesamtgewicht IS NOT OLD.Gesamtgewicht BEGIN INSERT INTO bezug VALUES "
                       "(-1); END"));
    achse(6000, 4);
    abwarten();
    QCoreApplication::processEvents(); // the box is shown once the tick has ended
    ASSERT_EQ(meldung::aufgezeichnet().size(), 1);
    const QString text = meldung::aufgezeichnet().front().text;
    EXPECT_TRUE(text.contains(
        Fehler::standardbeschreibung(fehlernummer::verwandterDatensatzNoetig).chopped(1) +
        QStringLiteral(". Sie wird als nicht Ok markiert; ")))
        << text.toStdString();
    EXPECT_TRUE(text.endsWith(QStringLiteral(
        "die nächste Wiegung wird wieder aufgezeichnet, sobald die Datei wieder geschrieben "
        "werden kann.")))
        << text.toStdString();
}

TEST_F(DynamischTest, NichtGespeicherteAchseLegtIhrePunkteNichtUnterDieVorige) {
    db::sqliteAbfrage(
        mdb(), QStringLiteral("CREATE TRIGGER voll BEFORE INSERT ON Gewichte WHEN NEW.achse = 2 "
                              "BEGIN SELECT RAISE(ABORT, 'Datenträger voll'); END"));
    achse(6000, 4);
    achse(8000, 5);
    achse(7000, 3);
    abwarten();
    ASSERT_EQ(meldung::aufgezeichnet().size(), 1);
    EXPECT_TRUE(meldung::aufgezeichnet().front().text.startsWith(
        textladen(QStringLiteral("haupt"), QStringLiteral("allgemein"),
                  QStringLiteral("wiegungnichtgespeichert"))));
    EXPECT_EQ(anzahl("Gewichte"), 1);
    EXPECT_EQ(anzahl("Messwerte"), 4);
    EXPECT_TRUE(modusknoepfeFrei());
}

// The list's filter may leave the weighing under way out; the close-out still completes that
// weighing and leaves the list's other weighings alone.
TEST_F(DynamischTest, AbschlussSchreibtInDieLaufendeWiegungAuchWennDieListeSieAuslaesst) {
    alteWiegung(41);
    achse(6000, 5);
    datenbestand().datwiegungen->setRecordSource(
        QStringLiteral("select * from Wiegungen where nummer < 42"));
    datenbestand().datwiegungen->refresh();
    abwarten();
    EXPECT_EQ(anzahl("Wiegungen", QStringLiteral("nummer = 41 AND Gesamtgewicht = 12340 AND Ok = 1 "
                                                 "AND Nettogewicht IS NULL")),
              1);
    EXPECT_EQ(
        anzahl("Wiegungen", QStringLiteral("nummer = 42 AND Gesamtgewicht = 6000 AND Ok = 1")), 1);
    EXPECT_EQ(CLng(datenbestand().datwiegungen->recordset().field(QStringLiteral("nummer"))), 42);
}

// The close-out within the tick stores the weighing without reading the list; the list is read
// once, when the weighing is on the disk, and stands on that weighing. The next close-out takes
// its row in by key.
TEST_F(DynamischTest, AbschlussLiestDieListeEinmalNachDemTakt) {
    alteWiegung(41);
    achse(6000, 5);
    warten(5100);
    double kg = 50;
    short frei = 0;
    ablauf->messwertdyn(kg, frei, frei);
    EXPECT_EQ(
        anzahl("Wiegungen", QStringLiteral("nummer = 42 AND Gesamtgewicht = 6000 AND Ok = 1")), 1);
    ablauf->nachDemTakt();
    EXPECT_EQ(anzeige.listenlesungen, 0);
    warten(0);
    warten(100);
    EXPECT_EQ(anzeige.listenlesungen, 1);
    EXPECT_EQ(CLng(datenbestand().datwiegungen->recordset().field(QStringLiteral("nummer"))), 42);

    achse(7000, 5);
    warten(5100);
    dyn(kg);
    EXPECT_EQ(anzeige.listenlesungen, 1);
    EXPECT_EQ(CLng(datenbestand().datwiegungen->recordset().field(QStringLiteral("nummer"))), 43);
    EXPECT_EQ(datenbestand().datwiegungen->recordset().recordCount(), 3);
}

TEST_F(DynamischTest, AbschlussErgaenztNettogewichtUndFeuchte) {
    einstellungen.feuchtemessg = 1;
    einstellungen.fzuordnung = 2;
    einstellungen.ffahrtrichtung = 0;
    rahmendaten::zeileEinfuegen(mdb(), QStringLiteral("Kalibrierung"),
                                {{QStringLiteral("Status"), 0},
                                 {QStringLiteral("Aktiv"), 0},
                                 {QStringLiteral("Nummer"), 7},
                                 {QStringLiteral("Bezeichnung"), QStringLiteral("Mais")}});
    einstellungen.fkalibrierung =
        wert(QStringLiteral("SELECT Lnummer FROM Kalibrierung WHERE Nummer = 7")).toInt();
    for (const auto& [messwert, feuchtigkeit] : {std::pair{50, 10}, std::pair{60, 20}})
        rahmendaten::zeileEinfuegen(mdb(), QStringLiteral("Kalibrierungswerte"),
                                    {{QStringLiteral("Kalibrierung"), einstellungen.fkalibrierung},
                                     {QStringLiteral("Messwert"), messwert},
                                     {QStringLiteral("Feuchtigkeit"), feuchtigkeit}});
    // The template's placeholder reading is the first; this one the newest.
    rahmendaten::zeileEinfuegen(mdb(), QStringLiteral("MesswerteTM"),
                                {{QStringLiteral("Datum"), QStringLiteral("20160408")},
                                 {QStringLiteral("Zeit"), QStringLiteral("090000")},
                                 {QStringLiteral("Messwert"), 55},
                                 {QStringLiteral("Temperatur"), 18}});
    dyn(6000, 1, 0);
    db::ausfuehren(mdb(), QStringLiteral("UPDATE Wiegungen SET leergewichtverwenden = 1, "
                                         "fahrzeug1leergewicht = 5000, leergewicht = 5000"));
    achse(6000, 4);
    achse(8000, 5);
    abwarten();

    Datensatzgruppe w(mdb(), QStringLiteral("Select * from Wiegungen"));
    EXPECT_EQ(CCur(w.field(QStringLiteral("Gesamtgewicht"))), Currency::ausGanzzahl(14000));
    EXPECT_EQ(CCur(w.field(QStringLiteral("Nettogewicht"))), Currency::ausGanzzahl(9000));
    EXPECT_EQ(w.field(QStringLiteral("FKalibrierung")).toInt(), einstellungen.fkalibrierung);
    EXPECT_EQ(CCur(w.field(QStringLiteral("FMesswert"))), Currency::ausGanzzahl(55));
    EXPECT_EQ(w.field(QStringLiteral("MesswerteTM")).toInt(), 2);
    // Reading 55 lies halfway between the curve's points: moisture 15.
    EXPECT_EQ(CCur(w.field(QStringLiteral("FTM"))), Currency::ausGanzzahl(85));
    EXPECT_EQ(CCur(w.field(QStringLiteral("NettoTM"))), Currency::ausGanzzahl(7650));
}

// Assignment 0: a reading that comes while the weighing is under way goes into that weighing at
// its close, and the weighing closed before keeps its own.
TEST_F(DynamischTest, MesswertWaehrendDerWiegungGehtInDieseWiegung) {
    einstellungen.feuchtemessg = 1;
    einstellungen.fzuordnung = 0;
    einstellungen.ffahrtrichtung = 0;
    achse(6000, 5);
    abwarten();
    const feuchtetelegramm::Messung erste{Currency::ausGanzzahl(300), Currency::ausGanzzahl(25)};
    feuchtezuordnung::messwertSpeichern(erste, uhr::jetzt(), 0);
    warten(1000);
    achse(7000, 5);
    const feuchtetelegramm::Messung zweite{Currency::ausGanzzahl(410), Currency::ausGanzzahl(20)};
    feuchtezuordnung::messwertSpeichern(zweite, uhr::jetzt(), ablauf->wiegunglnummer);
    abwarten();

    EXPECT_EQ(CInt(wert(QStringLiteral("SELECT FMesswert FROM Wiegungen WHERE nummer = 1"))), 300)
        << "the closed weighing keeps its reading";
    EXPECT_EQ(CInt(wert(QStringLiteral("SELECT FMesswert FROM Wiegungen WHERE nummer = 2"))), 410);
}

TEST_F(DynamischTest, OhneLeergewichtKeinNettoUndFeuchteNurAlsPlatzhalter) {
    achse(6000, 3);
    abwarten();
    Datensatzgruppe w(mdb(), QStringLiteral("Select * from Wiegungen"));
    EXPECT_EQ(CCur(w.field(QStringLiteral("Nettogewicht"))), Currency());
    EXPECT_EQ(w.field(QStringLiteral("MesswerteTM")).toInt(), 1);
    EXPECT_EQ(CCur(w.field(QStringLiteral("FTM"))), Currency());
}

// The total and then the number stay in the weight field for their seconds, on the clock, while
// the window goes on working; the watchdog is held off meanwhile, and the scale gets ready after.
TEST_F(DynamischTest, GesamtgewichtUndNummerWerdenAngezeigt) {
    // The scale's link answers: the next reading takes the place of the number.
    waagenlink.waageok = 1;
    einstellungen.gewichtsanzeige = 2;
    einstellungen.nummernanzeige = 3;
    QStringList gesehen;
    Zeitgeber probe;
    probe.setEnabled(false);
    probe.setInterval(1000);
    QObject::connect(&probe, &Zeitgeber::timer, [&] {
        gesehen << QStringLiteral("%1 %2 %3%4")
                       .arg(anzeige.gewicht, anzeige.einheit)
                       .arg(ablauf->gewichtsanzeigeaktiv)
                       .arg(ablauf->nummernanzeigeaktiv);
    });
    achse(6000, 5);
    achse(8000, 5);
    warten(5100);
    dyn(50);
    EXPECT_TRUE(ablauf->abschlussLaeuft());
    EXPECT_FALSE(modusknoepfeFrei());
    // Looked at half a second off the displays' own seconds.
    warten(500);
    probe.setEnabled(true);
    warten(5000);
    EXPECT_EQ(gesehen, (QStringList{"14.000 kg 10", "1 Nr 01", "1 Nr 01", "1 Nr 01", "1 kg 00"}));
    EXPECT_FALSE(ablauf->abschlussLaeuft());
    EXPECT_TRUE(modusknoepfeFrei());
    EXPECT_EQ(anzeige.info, text("19"));
}

struct Nullstellfall {
    const char* name;
    short waagentyp;
    short schwellenwertt;
    int nullstellungen;
};

class DynamischNullstellenTest : public DynamischTest,
                                 public testing::WithParamInterface<Nullstellfall> {};

TEST_P(DynamischNullstellenTest, NachDerWiegungNurDerVerstaerker) {
    auto simulation = std::make_unique<SimulierterVerstaerker>();
    SimulierterVerstaerker* simuliert = simulation.get();
    setVerstaerker(std::move(simulation));
    einstellungen.portwaage = 1;
    simuliert->oeffnen(1, {16, 1024, 1, 57600});
    einstellungen.waagentyp = GetParam().waagentyp;
    waagenartWaehlen();
    einstellungen.schwellenwertt = GetParam().schwellenwertt;
    waage.nullnachfuehrung = 3;
    achse(6000, 3);
    abwarten();
    EXPECT_EQ(simuliert->nullstellungen(), GetParam().nullstellungen);
    EXPECT_EQ(waage.nullnachfuehrung, GetParam().nullstellungen == 1 ? 0 : 3);
}

INSTANTIATE_TEST_SUITE_P(Faelle, DynamischNullstellenTest,
                         testing::Values(Nullstellfall{"verstaerker", 1, 20, 1},
                                         Nullstellfall{"ohneNullschwelle", 1, 0, 0},
                                         Nullstellfall{"elektronik", 3, 20, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

namespace {

// A weighing that cannot be stored, at each write that can fail: its record, an axle row, the
// close-out's save.
struct Speicherfall {
    const char* name;
    const char* trigger; // statements, one a line
};

void PrintTo(const Speicherfall& f, std::ostream* aus) {
    *aus << f.name;
}

class SpeicherfehlerTest : public DynamischTest,
                           public testing::WithParamInterface<Speicherfall> {};

} // namespace

// The disk is full: the operator is told, but no box holds the scale tick until it is answered,
// and the next vehicle is weighed meanwhile; a cause that comes again shows one box.
TEST_P(SpeicherfehlerTest, MeldungHaeltDieWaageNicht) {
    meldung::echtZeigen();
    bool modal = false;
    QTimer waechter;
    waechter.setInterval(10);
    QObject::connect(&waechter, &QTimer::timeout, [&] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            modal = true;
            dialog->reject();
        }
    });
    waechter.start();
    for (const QString& sql : QString::fromUtf8(GetParam().trigger).split(u'\n'))
        db::sqliteAbfrage(mdb(), sql);
    for (int fahrzeug = 0; fahrzeug < 2; ++fahrzeug) {
        achse(6000, 4);
        achse(8000, 5);
        abwarten();
        QCoreApplication::processEvents();
    }
    EXPECT_FALSE(modal) << "a box held the scale tick";
    EXPECT_EQ(meldung::aufgezeichnet().size(), 2) << "each weighing is told";
    int sichtbar = 0;
    for (QWidget* fenster : QApplication::topLevelWidgets())
        if (qobject_cast<QMessageBox*>(fenster) && fenster->isVisible()) ++sichtbar;
    EXPECT_EQ(sichtbar, 1);
    EXPECT_TRUE(meldung::hinweisOffen(wiegungNichtGespeichertHinweis));
    EXPECT_TRUE(modusknoepfeFrei());
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, SpeicherfehlerTest,
    testing::Values(
        Speicherfall{"datensatz", "CREATE TRIGGER voll BEFORE INSERT ON Wiegungen BEGIN SELECT "
                                  "RAISE(ABORT, 'Datenträger voll'); END"},
        Speicherfall{"achse", "CREATE TRIGGER voll BEFORE INSERT ON Gewichte WHEN NEW.achse = 2 "
                              "BEGIN SELECT RAISE(ABORT, 'Datenträger voll'); END"},
        // The close-out's commit fails.
        Speicherfall{"abschluss",
                     "CREATE TABLE bezug (wiegung INTEGER REFERENCES Wiegungen (Lnummer) "
                     "DEFERRABLE INITIALLY DEFERRED)\nCREATE TRIGGER bruch AFTER UPDATE ON "
                     "Wiegungen WHEN NEW.Gesamtgewicht IS NOT OLD.Gesamtgewicht BEGIN INSERT INTO "
                     "bezug VALUES (-1); END"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace wiegeablauf_dynamisch_test
