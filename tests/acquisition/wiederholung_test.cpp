// Every place of the scale link and of the weighings kept for a lock that meets the same condition
// at every tick, retry or record: the extra display's port that takes nothing, a scale tick held
// up, records lost while no weighing is open, the watchdog that finds no valid reading and
// searches again and again, the mark of a weighing left open on a locked file,
// a held weighing's file locked at the next start, and the held weighing's own file that cannot be
// written. A condition that comes N times leaves one line where it begins and one with N where it
// ends; one that never comes leaves neither.
#include "acquisition/gehaltenewiegung.h"
#include "acquisition/unterbrechung.h"
#include "acquisition/wiegungsstand.h"
#include "erfassungsfixture.h"
#include "simulatoren/anzeigesimulator.h"
#include "support/fremdesprogramm.h"

#include <QDir>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>

namespace {

enum class Glied {
    zusatzanzeige,
    taktpause,
    satzverlust,
    waagenstille,
    markierung,
    nachtragen,
    sichern
};

struct Fall {
    Glied glied;
    const char* name;
    const char* beginn; // the line where it begins
    const char* ende;   // the line where it ends, its count captured
    int mal = 0;        // how often the condition comes
};

void PrintTo(const Fall& f, std::ostream* aus) {
    *aus << f.name << " x" << f.mal;
}

class WiederholungTest : public ErfassungTest, public testing::WithParamInterface<Fall> {
protected:
    // Lets the condition come f.mal times, then ends it.
    void durchlaufen(const Fall& f) {
        switch (f.glied) {
        case Glied::zusatzanzeige:
            return zusatzanzeige(f.mal);
        case Glied::taktpause:
            return taktpausen(f.mal);
        case Glied::satzverlust:
            return satzverluste(f.mal);
        case Glied::waagenstille:
            return waagenstille(f.mal);
        case Glied::markierung:
            return markierung(f.mal);
        case Glied::nachtragen:
            return nachtragen(f.mal);
        case Glied::sichern:
            return sichern(f.mal);
        }
    }

    // Each tick of the display sends a frame; while the port is closed, none is taken.
    void zusatzanzeige(int mal) {
        geraet(6, std::make_unique<Anzeigesimulator>());
        einstellungen.anzeigetyp = 1;
        einstellungen.portanzeige = 6;
        einstellungen.baudanzeige = 9600;
        einstellungen.intervall = 500;
        starten();
        anzeige.betriebsartWaehlen(Betriebsart::manuell);
        erfassung->timera.setEnabled(false);
        erfassung->timera_Timer();
        if (mal > 0) erfassung->seranzeige.setPortOpen(false);
        for (int i = 0; i < mal; ++i)
            erfassung->timera_Timer();
        if (!erfassung->seranzeige.portOpen()) erfassung->seranzeige.setPortOpen(true);
        erfassung->timera_Timer();
    }

    // Ticks of the weighbridge electronics, each held up for 1.5 s, then 11 s of ticks on time.
    void taktpausen(int mal) {
        einstellungen.waagentyp = 3;
        erfassung->waagenartWaehlen();
        erfassung->Timer1.setEnabled(false);
        erfassung->Timer1_Timer();
        for (int i = 0; i < mal; ++i) {
            uhr::aussichtslosePause(1500);
            erfassung->Timer1_Timer();
        }
        for (int i = 0; i < 110; ++i) {
            uhr::aussichtslosePause(100);
            erfassung->Timer1_Timer();
        }
    }

    // The electronics' records, five a tick, with 200 ms of them lost once a second mal times,
    // then 11 s without a loss; no weighing is open.
    void satzverluste(int mal) {
        qint32 zaehler = 1000;
        const auto ticks = [&](int anzahl) {
            for (int i = 0; i < anzahl; ++i) {
                QByteArray eingang;
                for (int n = 0; n < 5; ++n, zaehler += 20)
                    eingang += Elektroniksimulator::kurzsatz({0, 0, 0, 0}, zaehler);
                uhr::aussichtslosePause(100);
                erfassung->elektronikVerarbeiten(eingang);
            }
        };
        waagenlink.telegrammart = QStringLiteral("Short");
        ticks(20);
        for (int i = 0; i < mal; ++i) {
            zaehler += 200;
            uhr::aussichtslosePause(200);
            ticks(10);
        }
        ticks(110);
    }

    // The electronics fall silent: the watchdog finds no valid reading and searches, mal times;
    // the last search finds them sending again.
    void waagenstille(int mal) {
        auto* elektronik = geraet(3, std::make_unique<Elektroniksimulator>());
        einstellungen.waagentyp = 3;
        einstellungen.portwaage = 3;
        erfassung->waagenartWaehlen();
        starten();
        const auto stumm = [&](bool an) {
            mitGeraet<Elektroniksimulator>(elektronik, [an](auto& e) { e.setStumm(an); });
        };
        stumm(mal > 0);
        for (int i = 1; i <= mal; ++i) {
            ASSERT_TRUE(laufenBis([&] { return erfassung->suchtWaage(); }, 10000));
            if (i == mal) stumm(false);
            ASSERT_TRUE(laufenBis([&] { return !erfassung->suchtWaage(); }, 200000));
        }
        laufen(6000);
        EXPECT_EQ(waagenlink.waageok, 1);
    }

    qint32 wiegungszeile() {
        db::ausfuehren(mdb(), QStringLiteral("INSERT INTO Wiegungen (nummer, Datum, Ok) VALUES "
                                             "(1, '20260101', 1)"));
        return wert(QStringLiteral("SELECT max(Lnummer) FROM Wiegungen")).toInt();
    }

    // A weighing that could not be stored is marked before every later weighing's row: mal of
    // them meet the lock, the next one marks it.
    void markierung(int mal) {
        unterbrechung::wiegungOffen(wiegungszeile(), 1);
        {
            std::optional<Fremdsperre> sperre;
            if (mal > 0) sperre.emplace(mdb());
            const db::OhneWarten ohneWarten(mdb());
            for (int i = 0; i < mal; ++i)
                unterbrechung::offeneWiegungMarkieren(unterbrechung::Anlass::speicherfehler);
        }
        unterbrechung::offeneWiegungMarkieren(unterbrechung::Anlass::speicherfehler);
        EXPECT_FALSE(QFile::exists(datei("Wiegung.offen")));
    }

    // A weighing kept at the end of a run is filed at the next start: mal ticks meet the lock,
    // the next one files it.
    void nachtragen(int mal) {
        Wiegungsstand s;
        s.wiegungnummer = 1;
        s.wiegunglnummer = wiegungszeile();
        // One axle of 6,000 kg, its points held with it.
        s.achszeilen = {{-2, 1, 1, true}};
        Messpunkt punkt;
        punkt.gewicht = -2;
        punkt.status = 1;
        punkt.messwert = 6000;
        for (int i = 0; i < 20; ++i)
            s.messpunktpuffer.append(punkt);
        gehalteneWiegung::sichern(s);
        gehalteneWiegung::uebernehmen();
        {
            std::optional<Fremdsperre> sperre;
            if (mal > 0) sperre.emplace(mdb());
            for (int i = 0; i < mal; ++i)
                EXPECT_TRUE(gehalteneWiegung::nachtragen().isEmpty());
        }
        EXPECT_EQ(gehalteneWiegung::nachtragen().size(), 1);
        EXPECT_FALSE(gehalteneWiegung::wartet());
    }

    // What the weighing holds in hand is kept in its file after every held write: mal of them
    // find the file's place taken by a folder, the next one keeps it.
    void sichern(int mal) {
        Wiegungsstand s;
        s.wiegungnummer = 1;
        s.wiegunglnummer = -1;
        const QString neu = datei("Wiegung.gehalten.neu");
        if (mal > 0) {
            ASSERT_TRUE(QDir().mkpath(neu));
        }
        for (int i = 0; i < mal; ++i) {
            s.abbruchgrund = QString::number(i); // a hand that changed: written anew
            gehalteneWiegung::sichern(s);
        }
        ASSERT_TRUE(QDir(neu).removeRecursively());
        s.abbruchgrund = QStringLiteral("frei");
        gehalteneWiegung::sichern(s);
        EXPECT_TRUE(QFile::exists(datei("Wiegung.gehalten")));
        gehalteneWiegung::entfernen();
    }
};

TEST_P(WiederholungTest, EinmalBeimBeginnUndEinmalMitDerZahlAmEnde) {
    const Fall& f = GetParam();
    ASSERT_NO_FATAL_FAILURE(durchlaufen(f));
    const QStringList log = protokoll();
    SCOPED_TRACE(log.join(u'\n').toStdString());
    const QRegularExpression beginn(QString::fromUtf8(f.beginn));
    const QRegularExpression ende(QString::fromUtf8(f.ende));
    EXPECT_EQ(log.filter(beginn).size(), f.mal > 0 ? 1 : 0);
    const QStringList enden = log.filter(ende);
    ASSERT_EQ(enden.size(), f.mal > 0 ? 1 : 0);
    if (f.mal > 0) {
        EXPECT_EQ(ende.match(enden.first()).captured(1).toInt(), f.mal);
    }
}

std::vector<Fall> faelle() {
    const Fall glieder[] = {
        {Glied::zusatzanzeige, "Zusatzanzeige", "^Zusatzanzeige an COM6 nimmt nichts an: ",
         "^Zusatzanzeige an COM6 nimmt wieder an \\((\\d+) Anzeigen verloren\\)$"},
        {Glied::taktpause, "Taktpause", "^Waagentakt lief \\d+\\.\\d s nicht$",
         "^Waagentakt läuft wieder: (\\d+) mal ausgesetzt, zusammen \\d+\\.\\d s$"},
        {Glied::satzverlust, "Satzverlust",
         "^Verbindung zur Waage \\d+,\\d s unterbrochen, \\d+ Sätze fehlen$",
         "^Verbindung zur Waage wieder ohne Verlust: (\\d+) Unterbrechungen, zusammen \\d+ Sätze "
         "fehlten$"},
        {Glied::waagenstille, "Waagenstille",
         "^Keine gültigen Daten von der Waage: keine Daten empfangen$",
         "^Wieder gültige Daten von der Waage, nach (\\d+) Suchen$"},
        {Glied::markierung, "Markierung",
         "^Wiegung 1 nicht abgeschlossen \\(nicht gespeichert\\): die Datei ist gesperrt",
         "^Wiegung 1 nicht abgeschlossen \\(nicht gespeichert\\): als nicht Ok markiert \\(die "
         "Datei war bei (\\d+) Versuchen gesperrt\\)$"},
        {Glied::nachtragen, "Nachtragen", "^Wiegung 1 aus '.*' wartet auf die Datei '.*'",
         "^Wiegung 1 nachgetragen, .* \\(die Datei war bei (\\d+) Versuchen gesperrt\\)$"},
        {Glied::sichern, "Sichern",
         "^Wiegung 1: was sie für eine gesperrte Datei in Händen hält, kann nicht in '.*' "
         "aufbewahrt werden$",
         "^Wiegung 1: in '.*' aufbewahrt, nach (\\d+) vergeblichen Versuchen$"},
    };
    std::vector<Fall> alle;
    for (Fall f : glieder)
        for (int mal : {0, 1, 6}) {
            f.mal = mal;
            alle.push_back(f);
        }
    return alle;
}

INSTANTIATE_TEST_SUITE_P(Glieder, WiederholungTest, testing::ValuesIn(faelle()),
                         [](const testing::TestParamInfo<Fall>& info) {
                             return std::string(info.param.name) + "_" +
                                    std::to_string(info.param.mal);
                         });

} // namespace
