// Records lost while no weighing is open count for a weighing that opens within the vehicle-end
// wait after them, and its remark says what was lost, how, and which weighing it may belong to:
// only what lies within that wait, never a stretch or a weighing long before.
#include "acquisition/wiegungsbefund.h"
#include "elektronikfahrt.h"
#include "frame/globale.h"
#include "support/programmordner.h"

#include <QRegularExpression>

namespace {

struct Vorlauffall {
    const char* name;
    bool ersteMitVerlust; // the first vehicle loses 2 s of records on an axle
    qint64 alteStilleAb;  // ms, 0 for none: 3 s silent long before the second vehicle
    qint64 stilleAb;      // ms: the line falls silent for 1 s, or the device restarts for 2 s
    bool neustart;
    const char* text; // the second weighing's remark begins so
    int fehlend;      // about so many records (the receipts time a restart: to a tick)
    bool vorgaenger;  // it names the first weighing
};

void PrintTo(const Vorlauffall& f, std::ostream* aus) {
    *aus << f.name;
}

class VorlaufTest : public Elektronikfahrt, public testing::WithParamInterface<Vorlauffall> {};

TEST_P(VorlaufTest, NurWasInDerWartezeitVorDerWiegungFehlt) {
    const Vorlauffall& f = GetParam();
    Ueberfahrt lkw;
    lkw.achslasten = {6000, 9000, 8000};
    lkw.achsabstaende = {3.5, 1.5};
    const qint64 dauer = qint64(lkw.dauer() * 1000);
    const qint64 stilleBis = f.stilleAb + (f.neustart ? 2000 : 1000);
    // A counter far from any run-over, so that its start from 0 can only be a restart.
    zaehler = [&](qint64 t) {
        return qint32(f.neustart && t >= stilleBis ? t - stilleBis : 5'000'000 + t);
    };
    leitung = [&](qint64 t, QByteArray satz) {
        const bool still = (t >= f.stilleAb && t < stilleBis) ||
                           (f.ersteMitVerlust && t >= 3000 && t < 5000) ||
                           (f.alteStilleAb > 0 && t >= f.alteStilleAb && t < f.alteStilleAb + 3000);
        return still ? QByteArray() : satz;
    };
    fahren(lkw, f.stilleAb);
    ASSERT_EQ(ablauf->wiegungoffen, 0);
    ASSERT_EQ(anzahl(QStringLiteral("Wiegungen")), 1);
    fahrtAb = stilleBis;
    fahren(lkw, stilleBis + dauer + (einstellungen.fahrzeugende + 1) * 1000);
    ASSERT_EQ(anzahl(QStringLiteral("Wiegungen")), 2);

    const QString anmerkung =
        wert(QStringLiteral("SELECT Anmerkung FROM Wiegungen WHERE nummer = 2")).toString();
    EXPECT_EQ(wert(QStringLiteral("SELECT Ok FROM Wiegungen WHERE nummer = 2")).toInt(), 0);
    EXPECT_TRUE(anmerkung.startsWith(QString::fromUtf8(f.text))) << anmerkung.toStdString();
    const QRegularExpressionMatch saetze =
        QRegularExpression(QStringLiteral("(\\d+) Sätze fehlen")).match(anmerkung);
    ASSERT_TRUE(saetze.hasMatch()) << anmerkung.toStdString();
    EXPECT_NEAR(saetze.captured(1).toInt(), f.fehlend, 5) << anmerkung.toStdString();
    EXPECT_EQ(anmerkung.contains(QStringLiteral("kann zur Wiegung 1 gehören")), f.vorgaenger)
        << anmerkung.toStdString();
    EXPECT_TRUE(protokoll().contains(anmerkung));
}

constexpr const char* unterbrochen = "Verbindung zur Waage kurz vor der Wiegung 2 unterbrochen";
constexpr const char* neuGestartet = "Waage kurz vor der Wiegung 2 neu gestartet";

INSTANTIATE_TEST_SUITE_P(
    Faelle, VorlaufTest,
    testing::Values(
        // The first weighing closed at about 18 s for its loss.
        Vorlauffall{"vorgaengerGeradeGeschlossen", true, 0, 19000, false, unterbrochen, 50, true},
        Vorlauffall{"vorgaengerLangeZuvor", true, 0, 60000, false, unterbrochen, 50, false},
        Vorlauffall{"alteStilleZaehltNicht", false, 30000, 60000, false, unterbrochen, 50, false},
        Vorlauffall{"neustart", false, 0, 60000, true, neuGestartet, 100, false},
        Vorlauffall{"neustartNachAlterStille", false, 30000, 60000, true, neuGestartet, 100,
                    false}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

namespace {

class SatzartTest : public Elektronikfahrt {};

// The settings window asks for Long records while it is open and for Short records as it closes,
// each time dropping what waits on the port: the records it dropped, and those of the old type
// still on the line, are no loss for a vehicle that comes right after.
TEST_F(SatzartTest, WasDasProgrammVerwarfIstKeinVerlust) {
    Ueberfahrt lkw;
    lkw.achslasten = {6000, 9000, 8000};
    lkw.achsabstaende = {3.5, 1.5};
    constexpr qint64 langAb = 20000;
    constexpr qint64 kurzAb = 40000;
    constexpr qint64 umstellungMs = 400; // the device still sends the old type meanwhile
    leitung = [&](qint64 t, QByteArray satz) {
        const bool verworfen =
            (t >= langAb && t < langAb + 200) || (t >= kurzAb && t < kurzAb + 200);
        if (verworfen) return QByteArray();
        if (t < langAb + umstellungMs || t >= kurzAb + umstellungMs) return satz;
        // Long records come at a third of the rate; their first 78 characters are a Short one's.
        if (t % 60 != 0) return QByteArray();
        return satz.left(78) + QByteArray(290, '0');
    };
    fahrtAb = kurzAb + 1000;
    fahren(lkw, langAb);
    erfassung->satzartAnfordern(QStringLiteral("Long"), 100);
    fahren(lkw, kurzAb);
    erfassung->satzartAnfordern(QStringLiteral("Short"), 100);
    fahren(lkw, fahrtAb + qint64((lkw.dauer() + einstellungen.fahrzeugende + 1) * 1000));

    ASSERT_EQ(anzahl(QStringLiteral("Wiegungen")), 1);
    EXPECT_EQ(wert(QStringLiteral("SELECT Anmerkung FROM Wiegungen")).toString().toStdString(), "");
    EXPECT_EQ(wert(QStringLiteral("SELECT Ok FROM Wiegungen")).toInt(), 1);
    EXPECT_NEAR(wert(QStringLiteral("SELECT Gesamtgewicht FROM Wiegungen")).toDouble(), 23000, 230);
}

// The remark, the info line and the event log name what the program did not see in the
// operator's language.
class BefundspracheTest : public Programmordner {};

TEST_F(BefundspracheTest, DerBefundSprichtDieSpracheDesBedieners) {
    struct Fall {
        short sprachnummer;
        const char* text;
    };
    const Fall faelle[] = {
        {1, "Waage kurz vor der Wiegung 7 geöffnet, 12 Sätze fehlen: begann mit Last auf der "
            "Waage"},
        {2, "Scale opened shortly before weighing 7, 12 records missing: began with load on the "
            "scale"},
        {3, "Balance ouverte peu avant la pesée 7, 12 enregistrements manquants : a commencé avec "
            "une charge sur la balance"}};
    for (const Fall& f : faelle) {
        sprache.sprachnummer = f.sprachnummer;
        Wiegungsbefund befund;
        befund.geoeffnetDavor(12);
        befund.mitLastBegonnen();
        EXPECT_EQ(befund.text(7).toStdString(), f.text);
    }
}

} // namespace
