#include "acquisition/geraeteports.h"
#include "erfassungsfixture.h"
#include "frame/einstellungen.h"
#include "frame/texte.h"
#include "platform/anwendung.h"
#include "platform/verstaerker.h"
#include "simulatoren/ampelsimulator.h"
#include "simulatoren/elektroniksimulator.h"
#include "simulatoren/feuchtesimulator.h"
#include "support/fremdesprogramm.h"
#include "widgets/textfeld.h"

namespace {

class GeraetestartTest : public ErfassungTest {
protected:
    void SetUp() override {
        ErfassungTest::SetUp();
        auto v = std::make_unique<SimulierterVerstaerker>();
        verstaerkerSim = v.get();
        setVerstaerker(std::move(v));
    }

    SimulierterVerstaerker* verstaerkerSim = nullptr;
};

} // namespace

TEST_F(GeraetestartTest, BaudrateAusDerBefehlszeile) {
    struct Fall {
        const char* zeile;
        int baudrate;
    };
    for (const Fall& f : {Fall{"", 57600}, Fall{"b9600", 9600}, Fall{"xb 19200", 1920},
                          Fall{"B9600", 57600}, Fall{"bx", 0}}) {
        anwendung::setBefehlszeile(QString::fromLatin1(f.zeile));
        einstellungen.waagentyp = 1;
        einstellungen.portwaage = 1;
        starten();
        EXPECT_EQ(waagenlink.baudrate, f.baudrate) << f.zeile;
        EXPECT_EQ(verstaerkerSim->letzterBlock(), (std::array<int, 4>{16, 1024, 1, f.baudrate}));
    }
}

// Letter o: the settings load with every device off for the run, the row as it is; the start
// opens none and keeps only the watchdog.
TEST_F(GeraetestartTest, OhneGeraeteLaesstNurDenWaechterAn) {
    anwendung::setBefehlszeile("o");
    for (const char* spalte : {"Waage", "Portwaage", "Anzeige", "Ampel", "funk", "kamera"})
        einstellungSetzen(spalte, 1);
    struct : Einstellungsanzeige {
        void titelZeigen(const QString&) override {}
        void lichtschrankenZeigen(bool) override {}
        void ampellampenZeigen(bool) override {}
    } fenster;
    einstellungenladen(fenster);
    ASSERT_EQ(einstellungen.portwaage, 1);
    starten();
    EXPECT_EQ(einstellungen.waagentyp + einstellungen.anzeigetyp + einstellungen.ampeltyp +
                  einstellungen.funkbetrieb + einstellungen.kameraaktiv,
              0);
    EXPECT_FALSE(verstaerkerSim->istOffen(1));
    EXPECT_TRUE(erfassung->timerwaageok.isEnabled());
    EXPECT_TRUE(meldung::aufgezeichnet().isEmpty()) << meldungstexte().join('|').toStdString();
    EXPECT_EQ(einstellung("Waage").toInt(), 1) << "the settings row keeps its values";

    // A scale chosen in the settings window meanwhile takes effect at the next start: the
    // watchdog neither paints the field red nor searches for it now.
    const QColor farbe = anzeige.gewichtsfarbe;
    einstellungen.waagentyp = 3;
    erfassung->timerwaageok_Timer();
    EXPECT_NE(anzeige.gewicht, Waagenwaechter::feldtext());
    EXPECT_EQ(anzeige.gewichtsfarbe, farbe);
}

TEST_F(GeraetestartTest, VerstaerkerAufAnderemKanalGefunden) {
    verstaerkerSim->setVorhandeneKanaele({3});
    verstaerkerSim->setFaktor(0.5);
    einstellungen.waagentyp = 1;
    einstellungen.portwaage = 5;
    starten();
    EXPECT_EQ(erfassung->geraetefund().waagenport(), 3);
    EXPECT_EQ(einstellung("Portwaage").toInt(), 3);
    EXPECT_EQ(waagenlink.waageok, 1);
    EXPECT_EQ(waagenlink.verstaerkerfaktor, 0.5);
    EXPECT_TRUE(erfassung->Timer1.isEnabled());

    erfassung->geraeteSchliessen();
    EXPECT_FALSE(verstaerkerSim->istOffen(3));
    EXPECT_FALSE(erfassung->Timer1.isEnabled());
    EXPECT_FALSE(erfassung->timerwaageok.isEnabled());
}

// Without an amplifier the start looks for the weighbridge electronics and keeps them as the
// scale from then on. This system has no amplifier driver: its amplifier opens no channel.
TEST_F(GeraetestartTest, OhneVerstaerkerWirdDieElektronikDieWaage) {
    setVerstaerker(std::make_unique<OhneTreiber>());
    geraet(4, std::make_unique<Elektroniksimulator>());
    einstellungen.waagentyp = 1;
    einstellungen.portwaage = 2;
    starten();
    EXPECT_EQ(erfassung->geraetefund().waagentyp(), 3);
    EXPECT_EQ(erfassung->waagenart().nummer(), 3);
    EXPECT_EQ(einstellung("Waage").toInt(), 3);
    EXPECT_EQ(erfassung->geraetefund().waagenport(), 4);
    EXPECT_EQ(waagenlink.waageok, 1);
    EXPECT_TRUE(meldung::aufgezeichnet().isEmpty());
}

namespace {

// What a device step finds and stores in the settings row: the electronics' port found by the
// search, the amplifier's channel, the electronics that take the amplifier's place (their kind,
// then their port), and the relay box's port.
enum class Fund { Elektronikport, Verstaerkerkanal, ElektronikStattVerstaerker, Relaisboxport };

struct FundFall {
    const char* name;
    Fund fund;
    short sprache; // the window's language
};

class FundUnterSperre : public GeraetestartTest, public ::testing::WithParamInterface<FundFall> {};

} // namespace

// Another program holds the main database while the devices start: what they find is used at
// once, and its store waits without a box and without holding the start; the event log says that
// it waits, naming the setting and the file in the window's language (the start's mode follows it
// on the info line). Once the file is free every value is stored, in the order found, and only
// then said to be, on the info line too.
TEST_P(FundUnterSperre, DieSpeicherungWartetOhneKasten) {
    const FundFall fall = GetParam();
    sprache.sprachnummer = fall.sprache;
    einstellungen.portwaage = 2;
    einstellungSetzen("Portwaage", 2);
    QStringList werte; // "column = value", in the order found
    switch (fall.fund) {
    case Fund::Elektronikport:
        geraet(7, std::make_unique<Elektroniksimulator>());
        einstellungen.waagentyp = 3;
        einstellungSetzen("Waage", 3);
        werte << "Portwaage = 7";
        break;
    case Fund::Verstaerkerkanal:
        verstaerkerSim->setVorhandeneKanaele({3});
        einstellungen.waagentyp = 1;
        einstellungSetzen("Waage", 1);
        werte << "Portwaage = 3";
        break;
    case Fund::ElektronikStattVerstaerker:
        setVerstaerker(std::make_unique<OhneTreiber>());
        geraet(4, std::make_unique<Elektroniksimulator>());
        einstellungen.waagentyp = 1;
        einstellungSetzen("Waage", 1);
        werte << "Portwaage = 4"
              << "Waage = 3";
        break;
    case Fund::Relaisboxport: // the scale answers on its stored port, which the box passes over
        geraet(3, std::make_unique<Elektroniksimulator>());
        einstellungen.waagentyp = 3;
        einstellungen.portwaage = 3;
        geraet(4, std::make_unique<Relaisboxsimulator>(), Simulatorlauf::Art::EigenerFaden);
        einstellungen.ampeltyp = 2;
        einstellungen.ampelport = 2;
        einstellungSetzen("ampelcomport", 2);
        werte << "ampelcomport = 4";
        break;
    }
    const auto zeile = [&](const char* schluessel, const QString& wert) {
        return textladen("haupt", "einstellungWartet", schluessel)
            .arg(wert, QDir::toNativeSeparators(mdb()));
    };
    ASSERT_EQ(zeile("info", werte[0]).contains(QLatin1String("locked by another program")),
              fall.sprache == 2);
    const auto gespeichert = [&] {
        QStringList zeilen;
        for (const QString& w : werte) {
            const QString spalte = w.section(u' ', 0, 0);
            zeilen << spalte + " = " + einstellung(spalte).toString();
        }
        return zeilen;
    };
    const QStringList vorher = gespeichert();

    std::optional<Fremdsperre> sperre(std::in_place, mdb());
    starten();
    laufen(3000);
    EXPECT_TRUE(meldung::aufgezeichnet().isEmpty()) << meldungstexte().join('|').toStdString();
    EXPECT_EQ(waagenlink.waageok, 1) << "the scale found is used at once";
    EXPECT_EQ(gespeichert(), vorher);
    for (const QString& w : werte) {
        EXPECT_TRUE(protokoll().contains(zeile("info", w))) << protokoll().join('\n').toStdString();
        EXPECT_FALSE(protokoll().contains(zeile("durch", w)));
    }

    sperre.reset();
    laufen(1500);
    EXPECT_EQ(gespeichert(), werte);
    EXPECT_TRUE(anzeige.info.contains(zeile("durch", werte.last()))) << anzeige.info.toStdString();
    const QStringList zeilen = protokoll();
    qsizetype zuletzt = -1;
    for (const QString& w : werte) {
        EXPECT_GT(zeilen.indexOf(zeile("durch", w)), zeilen.indexOf(zeile("info", w)));
        EXPECT_GT(zeilen.indexOf(zeile("durch", w)), zuletzt) << "stored in the order found";
        zuletzt = zeilen.indexOf(zeile("durch", w));
    }
    EXPECT_TRUE(meldung::aufgezeichnet().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Funde, FundUnterSperre,
                         ::testing::Values(FundFall{"Elektronikport", Fund::Elektronikport, 1},
                                           FundFall{"Verstaerkerkanal", Fund::Verstaerkerkanal, 2},
                                           FundFall{"ElektronikStattVerstaerker",
                                                    Fund::ElektronikStattVerstaerker, 2},
                                           FundFall{"Relaisboxport", Fund::Relaisboxport, 1}),
                         [](const auto& fall) { return std::string(fall.param.name); });

namespace {

// What the devices find (the relay box's port too), stored at once or kept while another program
// holds the main database.
struct GebrauchFall {
    const char* name;
    Fund fund;
    bool gesperrt;
};

class FundInGebrauch : public GeraetestartTest, public ::testing::WithParamInterface<GebrauchFall> {
protected:
    short fundwert(const QString& spalte) const {
        const Geraetefund& f = erfassung->geraetefund();
        return spalte == "Waage"       ? f.waagentyp()
               : spalte == "Portwaage" ? f.waagenport()
                                       : f.ampelport();
    }
};

} // namespace

// What the devices find is in use at once, whether the row takes it now or later, and everyone
// who needs the device in use asks for it: the relay box's search and the scale's pass over the
// other's port in use, the zero button and the tick use the amplifier's channel, the relay box's
// failure names its port. The settings as loaded keep the stored values, which the settings
// window shows and edits.
TEST_P(FundInGebrauch, JederLeserFragtDenFund) {
    const GebrauchFall fall = GetParam();
    constexpr short gespeichert = 2;
    einstellungen.portwaage = gespeichert;
    einstellungen.ampelport = gespeichert;
    einstellungSetzen("Portwaage", gespeichert);
    einstellungSetzen("ampelcomport", gespeichert);
    QList<std::pair<QString, short>> funde; // column and value, in the order found
    switch (fall.fund) {
    case Fund::Elektronikport:
        geraet(7, std::make_unique<Elektroniksimulator>());
        einstellungen.waagentyp = 3;
        funde << std::pair{"Portwaage", 7};
        break;
    case Fund::Verstaerkerkanal:
        verstaerkerSim->setVorhandeneKanaele({3});
        einstellungen.waagentyp = 1;
        funde << std::pair{"Portwaage", 3};
        break;
    case Fund::ElektronikStattVerstaerker:
        setVerstaerker(std::make_unique<OhneTreiber>());
        geraet(4, std::make_unique<Elektroniksimulator>());
        einstellungen.waagentyp = 1;
        funde << std::pair{"Portwaage", 4} << std::pair{"Waage", 3};
        break;
    case Fund::Relaisboxport:
        geraet(4, std::make_unique<Relaisboxsimulator>(), Simulatorlauf::Art::EigenerFaden);
        einstellungen.ampeltyp = 2;
        funde << std::pair{"ampelcomport", 4};
        break;
    }
    einstellungSetzen("Waage", einstellungen.waagentyp);
    const Einstellungswerte geladen = einstellungen;
    std::optional<Fremdsperre> sperre;
    if (fall.gesperrt) sperre.emplace(mdb());

    starten();
    for (const auto& [spalte, wert] : funde) {
        const short vorher = spalte == "Waage" ? geladen.waagentyp : gespeichert;
        EXPECT_EQ(fundwert(spalte), wert) << spalte.toStdString();
        EXPECT_EQ(einstellung(spalte).toInt(), fall.gesperrt ? vorher : wert)
            << spalte.toStdString();
    }
    EXPECT_EQ(einstellungen.waagentyp, geladen.waagentyp);
    EXPECT_EQ(einstellungen.portwaage, geladen.portwaage);
    EXPECT_EQ(einstellungen.ampelport, geladen.ampelport);

    const Geraetefund& fund = erfassung->geraetefund();
    const Waagenart& art = erfassung->waagenart();
    switch (fall.fund) {
    case Fund::Elektronikport:
    case Fund::ElektronikStattVerstaerker:
        EXPECT_EQ(art.nummer(), 3);
        EXPECT_TRUE(portEinesAnderenGeraets(Portgeraet::ampel, funde[0].second, art, fund));
        EXPECT_FALSE(portEinesAnderenGeraets(Portgeraet::ampel, gespeichert, art, fund));
        break;
    case Fund::Verstaerkerkanal:
        erfassung->cmdt_Click();
        EXPECT_EQ(verstaerkerSim->nullstellungen(), 1);
        verstaerkerSim->einreihen(500);
        laufen(200);
        EXPECT_EQ(verstaerkerSim->wartend(), 0) << "the tick reads the channel found";
        break;
    case Fund::Relaisboxport:
        EXPECT_TRUE(portEinesAnderenGeraets(Portgeraet::waage, 4, art, fund));
        EXPECT_FALSE(portEinesAnderenGeraets(Portgeraet::waage, gespeichert, art, fund));
        emit erfassung->relaisbox.stoerung(QStringLiteral("x"));
        EXPECT_EQ(protokoll().last(), "Ampelsteuerung an COM4 antwortet nicht: x");
        break;
    }
    EXPECT_TRUE(meldung::aufgezeichnet().isEmpty()) << meldungstexte().join('|').toStdString();

    sperre.reset();
    laufen(1500);
    for (const auto& [spalte, wert] : funde)
        EXPECT_EQ(einstellung(spalte).toInt(), wert) << spalte.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Funde, FundInGebrauch,
    ::testing::Values(
        GebrauchFall{"Elektronikport", Fund::Elektronikport, false},
        GebrauchFall{"ElektronikportGesperrt", Fund::Elektronikport, true},
        GebrauchFall{"Verstaerkerkanal", Fund::Verstaerkerkanal, false},
        GebrauchFall{"VerstaerkerkanalGesperrt", Fund::Verstaerkerkanal, true},
        GebrauchFall{"ElektronikStattVerstaerker", Fund::ElektronikStattVerstaerker, false},
        GebrauchFall{"ElektronikStattVerstaerkerGesperrt", Fund::ElektronikStattVerstaerker, true},
        GebrauchFall{"Relaisboxport", Fund::Relaisboxport, false},
        GebrauchFall{"RelaisboxportGesperrt", Fund::Relaisboxport, true}),
    [](const auto& fall) { return std::string(fall.param.name); });

TEST_F(GeraetestartTest, OhneJedeWaageMeldungUndTaktAus) {
    verstaerkerSim->setVorhandeneKanaele({});
    einstellungen.waagentyp = 1;
    einstellungen.portwaage = 2;
    starten();
    EXPECT_EQ(erfassung->waagenart().nummer(), 1);
    EXPECT_EQ(waagenlink.verstaerkerfaktor, 1.0);
    EXPECT_FALSE(erfassung->Timer1.isEnabled());
    EXPECT_TRUE(erfassung->timerwaageok.isEnabled());
    ASSERT_EQ(meldung::aufgezeichnet().size(), 1);
    EXPECT_TRUE(meldungstexte()[0].endsWith("\n\nQUOLVA Dazuzorevazor bis BJ 2014"));
}

// Letter t with the electronics: the raw readings of a fresh tick become the zero.
TEST_F(GeraetestartTest, NullstellenBeimStartMitElektronik) {
    auto g = std::make_unique<Elektroniksimulator>();
    g->setRuhelast(500);
    geraet(4, std::move(g));
    anwendung::setBefehlszeile("t");
    einstellungen.waagentyp = 3;
    einstellungen.portwaage = 2;
    waage.eckennachfuehrung = {0.25, 0.25, 0.25, 0.25};
    starten();
    const qint32 roh = qint32(std::lround(500 / 4.0 * Elektroniksimulator::rohProKg));
    EXPECT_EQ(waage.eckennull,
              (std::array<double, 4>{double(roh), double(roh), double(roh), double(roh)}));
    laufen(300);
    EXPECT_EQ(anzeige.gewicht, "0");
}

TEST_F(GeraetestartTest, NullstellenBeimStartMitVerstaerker) {
    anwendung::setBefehlszeile("t");
    einstellungen.waagentyp = 1;
    einstellungen.portwaage = 1;
    verstaerkerSim->setNullstellenErgebnis(0);
    starten();
    EXPECT_EQ(verstaerkerSim->nullstellungen(), 1);
    EXPECT_EQ(meldungstexte(), QStringList{"Die Waage konnte nicht genullt werden."});

    // Without a scale that opened nothing is zeroed.
    meldung::skriptStarten();
    einstellungen.waagentyp = 0;
    starten();
    EXPECT_EQ(verstaerkerSim->nullstellungen(), 1);
    EXPECT_TRUE(meldung::aufgezeichnet().isEmpty());
}

TEST_F(GeraetestartTest, ZusatzanzeigeOhnePortMeldetUndStartetWeiter) {
    einstellungen.anzeigetyp = 2;
    einstellungen.portanzeige = 9;
    einstellungen.baudanzeige = 9600;
    einstellungen.intervall = 500;
    starten();
    EXPECT_FALSE(erfassung->timera.isEnabled());
    ASSERT_EQ(meldung::aufgezeichnet().size(), 1);
    EXPECT_TRUE(
        meldungstexte()[0].startsWith("Die Zusatzanzeige konnte nicht geöffnet werden.\n\n8002 "));
    EXPECT_EQ(meldung::aufgezeichnet()[0].titel, sprache.titelbedienungsfehler);
    EXPECT_TRUE(anzeige.gewaehlt == Betriebsart::bearbeiten) << "the start went on";
}

TEST_F(GeraetestartTest, StartmodusNachDenBuchstaben) {
    struct Fall {
        const char* zeile;
        Betriebsart modus;
    };
    for (const Fall& f : {Fall{"", Betriebsart::bearbeiten}, Fall{"dm", Betriebsart::dynamisch},
                          Fall{"sd", Betriebsart::dynamisch}, Fall{"ns", Betriebsart::statisch},
                          Fall{"n", Betriebsart::manuell}}) {
        anwendung::setBefehlszeile(QString::fromLatin1(f.zeile));
        starten();
        EXPECT_EQ(anzeige.gewaehlt, f.modus) << f.zeile;
        EXPECT_EQ(ablauf->betriebsart, f.modus) << f.zeile;
    }
}

TEST_F(GeraetestartTest, FeuchtemessgeraetOhnePortMeldetUndStartetWeiter) {
    einstellungen.feuchtemessg = 1;
    einstellungen.fcomport = 9;
    starten();
    EXPECT_FALSE(erfassung->feuchtemessung.timerfeuchtemessg.isEnabled());
    ASSERT_EQ(meldung::aufgezeichnet().size(), 1);
    EXPECT_TRUE(meldungstexte()[0].startsWith(
        "Das Feuchtemessgerät konnte nicht geöffnet werden.\n\n8002 "));
    EXPECT_TRUE(anzeige.gewaehlt == Betriebsart::bearbeiten) << "the start went on";
}

// The meter announces a reading every 3 s; the tick stores it and writes it into the latest
// weighing of the direction.
TEST_F(GeraetestartTest, FeuchtemessgeraetSchreibtDenMesswertInDieWiegung) {
    geraet(5, std::make_unique<Feuchtesimulator>(300, 25.0, 3000));
    einstellungen.feuchtemessg = 1;
    einstellungen.fcomport = 5;
    einstellungen.fzuordnung = 0;
    einstellungen.ffahrtrichtung = 0;
    db::ausfuehren(mdb(), QStringLiteral("INSERT INTO Wiegungen (nummer, Richtung, Datum, "
                                         "Nettogewicht) VALUES (7, 0, '20160408', 1000)"));
    starten();
    EXPECT_TRUE(erfassung->feuchtemessung.timerfeuchtemessg.isEnabled());
    EXPECT_TRUE(laufenBis(
        [&] { return anzahl("Wiegungen", QStringLiteral("nummer = 7 AND FMesswert = 300")) == 1; },
        6000));
    EXPECT_EQ(anzahl("MesswerteTM", QStringLiteral("Messwert = 300 AND Temperatur = 25")), 1);
}

// The radio receiver opens after the light; its poll starts only on an open port.
TEST_F(GeraetestartTest, FunkempfaengerOeffnetUndStartetSeineAbfrage) {
    SerielleSchnittstelle serfunk;
    int gestartet = 0;
    erfassung->funkempfaengerSetzen(&serfunk, [&] { ++gestartet; });
    einstellungen.funkbetrieb = 1;
    einstellungen.funkcomport = 9;
    starten();
    EXPECT_EQ(gestartet, 0);
    ASSERT_EQ(meldung::aufgezeichnet().size(), 1);
    EXPECT_TRUE(meldungstexte()[0].startsWith(textladen("haupt", "form", "10") +
                                              QStringLiteral("\n\n8002 ")));

    geraet(5, std::make_unique<Feuchtesimulator>(300, 25.0, 0));
    einstellungen.funkcomport = 5;
    starten();
    EXPECT_EQ(gestartet, 1);
    EXPECT_TRUE(serfunk.portOpen());
    EXPECT_EQ(serfunk.settings(), QStringLiteral("19200,N,8,1"));
    EXPECT_EQ(serfunk.inputLen(), 2);
    serfunk.setPortOpen(false);
}

namespace {

// Why a device's port does not open at the start, as the site has it.
enum class Portlage { keineNummer, gibtEsNicht, verweistInsLeere, keinePort, belegt, schonOffen };

struct Portursachenfall {
    const char* name;
    Portlage lage;
    // The message in German, English and Lithuanian; %2 stands for the port's device path.
    const char* texte[3];
};

const Portursachenfall portursachen[] = {
    {"KeineNummer",
     Portlage::keineNummer,
     {"Das Feuchtemessgerät konnte nicht geöffnet werden.\n\n8002 Ungültige Schnittstellennummer 0",
      "The moisture meter could not be opened.\n\n8002 Invalid port number 0",
      "Drėgmės matuoklio nepavyko atidaryti.\n\n8002 Netinkamas prievado numeris 0"}},
    {"GibtEsNicht",
     Portlage::gibtEsNicht,
     {"Das Feuchtemessgerät konnte nicht geöffnet werden.\n\n8002 COM9 '%2' gibt es nicht",
      "The moisture meter could not be opened.\n\n8002 COM9 '%2' does not exist",
      "Drėgmės matuoklio nepavyko atidaryti.\n\n8002 COM9 '%2' neegzistuoja"}},
    {"VerweistInsLeere",
     Portlage::verweistInsLeere,
     {"Das Feuchtemessgerät konnte nicht geöffnet werden.\n\n8002 COM9 '%2' verweist auf "
      "'/dev/pts/999999', das es nicht gibt",
      "The moisture meter could not be opened.\n\n8002 COM9 '%2' points to '/dev/pts/999999', "
      "which does not exist",
      "Drėgmės matuoklio nepavyko atidaryti.\n\n8002 COM9 '%2' nurodo į '/dev/pts/999999', "
      "kurio nėra"}},
    {"KeinPort",
     Portlage::keinePort,
     {"Das Feuchtemessgerät konnte nicht geöffnet werden.\n\n8002 COM9 '%2' lässt sich nicht "
      "öffnen",
      "The moisture meter could not be opened.\n\n8002 COM9 '%2' cannot be opened",
      "Drėgmės matuoklio nepavyko atidaryti.\n\n8002 COM9 '%2' nepavyksta atidaryti"}},
    {"Belegt",
     Portlage::belegt,
     {"Das Feuchtemessgerät konnte nicht geöffnet werden.\n\n8005 COM9 '%2' wird von einem "
      "anderen Programm verwendet oder ist gesperrt",
      "The moisture meter could not be opened.\n\n8005 COM9 '%2' is in use by another program "
      "or locked",
      "Drėgmės matuoklio nepavyko atidaryti.\n\n8005 COM9 '%2' naudoja kita programa arba jis "
      "užrakintas"}},
    {"SchonOffen",
     Portlage::schonOffen,
     {"Das Feuchtemessgerät konnte nicht geöffnet werden.\n\n8005 COM9 '%2' ist bereits geöffnet",
      "The moisture meter could not be opened.\n\n8005 COM9 '%2' is already open",
      "Drėgmės matuoklio nepavyko atidaryti.\n\n8005 COM9 '%2' jau atidarytas"}},
};

class Portursachen : public GeraetestartTest,
                     public ::testing::WithParamInterface<Portursachenfall> {};

} // namespace

// The moisture meter's port does not open: the start's message gives the number and the cause in
// the window's language, the port and its device path named, and the start goes on.
TEST_P(Portursachen, DerStartNenntDieUrsacheInDerSpracheDesFensters) {
    const Portursachenfall& fall = GetParam();
    einstellungen.feuchtemessg = 1;
    einstellungen.fcomport = 9;
    SerielleSchnittstelle anderesProgramm;
    switch (fall.lage) {
    case Portlage::keineNummer:
        einstellungen.fcomport = 0;
        break;
    case Portlage::gibtEsNicht:
        break;
    case Portlage::verweistInsLeere: {
        const QString verwaist = datei(QStringLiteral("verwaist"));
        ASSERT_TRUE(QFile::link(QStringLiteral("/dev/pts/999999"), verwaist));
        setKelonIniWert("Ports", "COM9", verwaist);
        break;
    }
    case Portlage::keinePort:
        dateiSchreiben("keine-schnittstelle", "x");
        setKelonIniWert("Ports", "COM9", datei(QStringLiteral("keine-schnittstelle")));
        break;
    case Portlage::belegt:
        geraet(9, std::make_unique<Feuchtesimulator>(300, 25.0, 0));
        anderesProgramm.setCommPort(9);
        anderesProgramm.setPortOpen(true);
        break;
    case Portlage::schonOffen:
        geraet(9, std::make_unique<Feuchtesimulator>(300, 25.0, 0));
        starten();
        ASSERT_EQ(meldungstexte(), QStringList{});
        break;
    }
    const QString pfad = geraetepfad(9);
    const short sprachen[] = {1, 2, 9};
    for (int i = 0; i < 3; ++i) {
        sprache.sprachnummer = sprachen[i];
        meldung::skriptStarten();
        starten();
        EXPECT_EQ(meldungstexte().join(u'|').toStdString(),
                  QString::fromUtf8(fall.texte[i]).replace(QLatin1String("%2"), pfad).toStdString())
            << "language " << sprachen[i];
        EXPECT_TRUE(anzeige.gewaehlt == Betriebsart::bearbeiten) << "the start went on";
    }
    anderesProgramm.setPortOpen(false);
}

INSTANTIATE_TEST_SUITE_P(Tabelle, Portursachen, ::testing::ValuesIn(portursachen),
                         [](const auto& fall) { return std::string(fall.param.name); });

// A line setting that is not valid (a baud rate of 0) is named with the port in the window's
// language.
TEST_F(GeraetestartTest, UngueltigeEinstellungNenntIhrenTextUndDenPort) {
    geraet(9, std::make_unique<Feuchtesimulator>(300, 25.0, 0));
    einstellungen.anzeigetyp = 2;
    einstellungen.portanzeige = 9;
    einstellungen.baudanzeige = 0;
    const std::pair<short, const char*> faelle[] = {
        {1, "Die Zusatzanzeige konnte nicht geöffnet werden.\n\n380 Ungültige Einstellung "
            "'0,N,8,1' für COM9"},
        {2, "The extra display could not be opened.\n\n380 Invalid setting '0,N,8,1' for COM9"},
        {9, "Papildomo ekrano nepavyko atidaryti.\n\n380 Netinkamas nustatymas '0,N,8,1' "
            "prievadui COM9"}};
    for (const auto& [sprachnummer, text] : faelle) {
        sprache.sprachnummer = sprachnummer;
        meldung::skriptStarten();
        starten();
        ASSERT_FALSE(meldungstexte().isEmpty());
        EXPECT_EQ(meldungstexte()[0].toStdString(), text);
        erfassung->geraeteSchliessen();
    }
}
