#include "acquisition/erfassung.h"
#include "betriebsartwahl.h"
#include "mainwindow/achsbereich.h"
#include "mainwindow/befehlsleiste.h"
#include "mainwindow/diagrammbild.h"
#include "mainwindow/pickerbereich.h"
#include "mainwindow/voreinstellungsbereich.h"
#include "mainwindow/wiegebereich.h"
#include "zeilenwahl.h"

#include "frame/datenbestand.h"
#include "frame/einstellungswerte.h"
#include "frame/sprachwerte.h"
#include "frame/texte.h"
#include "mainwindow/feuchtebereich.h"
#include "masterdata/stamm.h"
#include "masterdata/stammseiten.h"
#include "moisture/kalibrierung.h"
#include "moisture/kalibrierungen.h"
#include "platform/datenbank.h"
#include "platform/werte.h"
#include "support/beimzeigen.h"
#include "widgets/datumsfeld.h"
#include "widgets/drucker.h"
#include "widgets/infozeile.h"
#include "widgets/nachschlagefeld.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSqlError>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTabWidget>
#include <QTableView>

namespace {

// Another program's connection to the main database, writing at the moment a test chooses.
class Fremdprogramm {
public:
    explicit Fremdprogramm(const QString& datei) {
        m_verbindung = QSqlDatabase::addDatabase("QSQLITE", "fremdprogramm");
        m_verbindung.setDatabaseName(datei);
        EXPECT_TRUE(m_verbindung.open());
    }
    ~Fremdprogramm() {
        m_verbindung.close();
        m_verbindung = {};
        QSqlDatabase::removeDatabase("fremdprogramm");
    }
    void schreiben(const QString& sql) {
        QSqlQuery abfrage(m_verbindung);
        EXPECT_TRUE(abfrage.exec(sql))
            << sql.toStdString() << ' ' << abfrage.lastError().text().toStdString();
    }

private:
    QSqlDatabase m_verbindung;
    const db::SperreImEigenenFaden m_eigen;
};

class FremdschreibenTest : public ZeilenwahlTest {
protected:
    // Two active rows in each master table, the weighings on the second: the list a field reads
    // as it is entered begins with another row than the one it shows.
    void zweiteStammzeilen() const {
        const struct {
            const char* tabelle;
            const char* namensspalte;
            QStringList spalten;
        } tabellen[] = {
            {"Artikel", "bezeichnung", {"artikel"}},
            {"Adressen", "Name", {"adresse"}},
            {"Schläge", "bezeichnung", {"schlag"}},
            {"Zuordnungen", "bezeichnung", {"zuordnung"}},
            {"Fahrzeuge", "bezeichnung", {"Fahrzeug1", "Fahrzeug2", "Fahrzeug3"}},
        };
        for (const auto& t : tabellen) {
            QVariant zweite;
            for (int nummer : {1, 2}) {
                db::ausfuehren(
                    mdb(),
                    QStringLiteral("INSERT INTO \"%1\" (nummer, Aktiv, %2) VALUES (?, 1, ?)")
                        .arg(QString::fromUtf8(t.tabelle), QLatin1String(t.namensspalte)),
                    {nummer,
                     QStringLiteral("%1 %2").arg(QString::fromUtf8(t.tabelle)).arg(nummer)});
                zweite = db::wert(mdb(), "SELECT last_insert_rowid()");
            }
            for (const QString& spalte : t.spalten)
                db::ausfuehren(mdb(), QStringLiteral("UPDATE Wiegungen SET %1 = ?").arg(spalte),
                               {zweite});
        }
    }
    QVariant feld(int nummer, const char* spalte) const {
        return db::wert(
            mdb(),
            QStringLiteral("SELECT %1 FROM Wiegungen WHERE nummer = ?").arg(QLatin1String(spalte)),
            {nummer});
    }
    int achsen(int nummer) const {
        return db::wert(mdb(),
                        "SELECT count(*) FROM Gewichte WHERE Wiegung IN "
                        "(SELECT Lnummer FROM Wiegungen WHERE nummer = ?)",
                        {nummer})
            .toInt();
    }
};

} // namespace

// Another program holds the file locked for writing from before the vehicle has left until well
// after the close-out's own wait for the lock: the close-out waits beside the window and says so,
// keeps the vehicle in hand, and stores it whole once the file is free; the next vehicle gets the
// next number and the weighing waited for stays Ok.
TEST_F(FremdschreibenTest, EinAbschlussUnterSperreWartetUndSpeichertDasFahrzeug) {
    alteWiegungen(2);
    h->liste().anzeigewiegungen();
    betriebsartWaehlen(h->wiege().optwiegen());
    Meldungsantworten meldungen;
    achse(6000, 5);
    achse(9000, 5);
    {
        Fremdprogramm fremd(mdb());
        fremd.schreiben("BEGIN IMMEDIATE");
        abwarten();
        const QString wartet = textladen("haupt", "allgemein", "abschlussWartet")
                                   .arg(3)
                                   .arg(QDir::toNativeSeparators(mdb()));
        EXPECT_TRUE(h->wiege().paninfo()->text().contains(wartet))
            << h->wiege().paninfo()->text().toStdString();
        EXPECT_TRUE(protokoll().contains(wartet));
        for (int sekunde = 0; sekunde < 8; ++sekunde) {
            warten(1000);
            dyn(50);
        }
        EXPECT_EQ(feld(3, "Ok").toInt(), 0) << "nothing of it is stored while the file is locked";
        EXPECT_FALSE(h->wiege().optbearbeiten()->isEnabled());
        fremd.schreiben("ROLLBACK");
    }
    warten(1000);
    dyn(50);
    ereignisseAbarbeiten();
    EXPECT_EQ(CDbl(feld(3, "Gesamtgewicht")), 15000);
    EXPECT_EQ(feld(3, "Ok").toInt(), 1);
    EXPECT_EQ(achsen(3), 2);
    EXPECT_EQ(editornummer(), 3) << "the list shows it";
    EXPECT_TRUE(h->wiege().optbearbeiten()->isEnabled());

    achse(5000, 5);
    abwarten();
    ereignisseAbarbeiten();
    EXPECT_EQ(CDbl(feld(4, "Gesamtgewicht")), 5000);
    EXPECT_EQ(feld(3, "Ok").toInt(), 1) << "the weighing waited for is not marked cut off";
    EXPECT_EQ(feld(3, "Anmerkung").toString().toStdString(), "");
    EXPECT_TRUE(meldungen.texte().isEmpty()) << meldungen.texte().join('\n').toStdString();
}

// The lock is held from before the first axle until after the close-out's wait: the weighing's
// row is written with its close-out, and the list stands on it as after any close-out.
TEST_F(FremdschreibenTest, EineUnterSperreAngelegteWiegungStehtNachDemAbschlussInDerListe) {
    alteWiegungen(2);
    h->liste().anzeigewiegungen();
    betriebsartWaehlen(h->wiege().optwiegen());
    Meldungsantworten meldungen;
    {
        Fremdprogramm fremd(mdb());
        fremd.schreiben("BEGIN IMMEDIATE");
        achse(6000, 5);
        achse(9000, 5);
        abwarten();
        for (int sekunde = 0; sekunde < 3; ++sekunde) {
            warten(1000);
            dyn(50);
        }
        EXPECT_FALSE(gibt(3)) << "nothing of it is stored while the file is locked";
        fremd.schreiben("ROLLBACK");
    }
    for (int sekunde = 0; sekunde < 3; ++sekunde) {
        warten(1000);
        dyn(50);
    }
    ereignisseAbarbeiten();
    EXPECT_EQ(CDbl(feld(3, "Gesamtgewicht")), 15000);
    EXPECT_EQ(feld(3, "Ok").toInt(), 1);
    EXPECT_EQ(editornummer(), 3) << "the list stands on it";
    EXPECT_EQ(hervorgehoben(), QList<int>{3});
    EXPECT_TRUE(meldungen.texte().isEmpty()) << meldungen.texte().join('\n').toStdString();
}

namespace {

// The order in which a weighing whose rows waited for another program's lock reaches the list:
// the notice of another connection's commit finds its row before the close-out shows it, or
// after.
struct GehaltenerAbschlussFall {
    const char* name;
    int alte; // weighings before it: a long list is read in shares
    bool fremdZuerst;
};

class GehaltenerAbschluss : public FremdschreibenTest,
                            public ::testing::WithParamInterface<GehaltenerAbschlussFall> {};

} // namespace

// The lock is held from before the first axle until after the close-out's wait; it is freed
// between two ticks, the held rows land in the next one, and another program commits a write:
// whichever of the notice and the close-out takes the weighing in first, the list stands on it
// and highlights it.
TEST_P(GehaltenerAbschluss, DieListeStehtAufDerWiegung) {
    const GehaltenerAbschlussFall fall = GetParam();
    alteWiegungen(fall.alte);
    h->liste().anzeigewiegungen();
    betriebsartWaehlen(h->wiege().optwiegen());
    Meldungsantworten meldungen;
    const int neu = fall.alte + 1;
    std::optional<Fremdprogramm> fremd(std::in_place, mdb());
    fremd->schreiben("BEGIN IMMEDIATE");
    achse(6000, 5);
    achse(9000, 5);
    abwarten();
    for (int sekunde = 0; sekunde < 3; ++sekunde) {
        warten(1000);
        dyn(50);
    }
    ASSERT_FALSE(gibt(neu));
    fremd->schreiben("ROLLBACK");
    dyn(50);
    ASSERT_TRUE(gibt(neu)) << "the held rows land in the tick after the lock";
    const QString fremdeSchreibung =
        QStringLiteral("UPDATE Wiegungen SET Anmerkung = 'fremd' WHERE nummer = 2");
    if (fall.fremdZuerst) {
        fremd->schreiben(fremdeSchreibung);
        warten(100);
        ereignisseAbarbeiten();
        ASSERT_NE(editornummer(), neu) << "the notice comes before the close-out";
    }
    for (int i = 0; i < 30 && editornummer() != neu; ++i) {
        warten(100);
        dyn(50);
        ereignisseAbarbeiten();
    }
    if (!fall.fremdZuerst) {
        fremd->schreiben(fremdeSchreibung);
        warten(1000);
        ereignisseAbarbeiten();
    }
    fremd.reset();
    gitterAnkommenLassen();
    EXPECT_EQ(CDbl(feld(neu, "Gesamtgewicht")), 15000);
    EXPECT_EQ(editornummer(), neu) << "the list stands on it";
    EXPECT_EQ(hervorgehoben(), QList<int>{neu});
    EXPECT_EQ(datenbestand().datwiegungen->recordset().recordCount(), neu);
    EXPECT_TRUE(meldungen.texte().isEmpty()) << meldungen.texte().join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Reihenfolgen, GehaltenerAbschluss,
                         ::testing::Values(GehaltenerAbschlussFall{"FremdZuerst", 2, true},
                                           GehaltenerAbschlussFall{"AbschlussZuerst", 2, false},
                                           GehaltenerAbschlussFall{"LangFremdZuerst", 3000, true},
                                           GehaltenerAbschlussFall{"LangAbschlussZuerst", 3000,
                                                                   false}),
                         [](const auto& fall) { return std::string(fall.param.name); });

// Another program deletes the weighing under way after its first axle: the program stops
// recording it and says so, leaves nothing of it under the deleted key, and the next vehicle gets
// the next number, not the deleted one's.
TEST_F(FremdschreibenTest, DieLaufendeWiegungAnAndererStelleGeloescht) {
    alteWiegungen(2);
    h->liste().anzeigewiegungen();
    betriebsartWaehlen(h->wiege().optwiegen());
    Meldungsantworten meldungen;
    achse(6000, 5);
    ASSERT_TRUE(gibt(3));
    for (int i = 0; i < 3; ++i)
        dyn(6000);
    fremdLoeschen(3);
    for (int i = 0; i < 3; ++i)
        dyn(6000);
    dyn(50);
    achse(9000, 5);
    abwarten();
    ereignisseAbarbeiten();
    const QString gesagt = textladen("haupt", "allgemein", "wiegungUnterwegsGeloescht").arg(3);
    EXPECT_TRUE(protokoll().contains(gesagt)) << protokoll().join('\n').toStdString();
    EXPECT_FALSE(gibt(3));
    EXPECT_EQ(anzahl("Gewichte", "Wiegung NOT IN (SELECT Lnummer FROM Wiegungen)"), 0);
    EXPECT_EQ(anzahl("Messwerte", "Gewicht NOT IN (SELECT Lnummer FROM Gewichte)"), 0);
    EXPECT_TRUE(h->wiege().optbearbeiten()->isEnabled());

    achse(5000, 5);
    abwarten();
    ereignisseAbarbeiten();
    EXPECT_FALSE(gibt(3));
    EXPECT_EQ(CDbl(feld(4, "Gesamtgewicht")), 5000);
    EXPECT_EQ(feld(4, "Ok").toInt(), 1);
    EXPECT_EQ(editornummer(), 4);
    EXPECT_TRUE(protokoll().filter("nicht aufgezeichnet").isEmpty());
    EXPECT_TRUE(meldungen.texte().isEmpty()) << meldungen.texte().join('\n').toStdString();
}

// Another program writes the shown weighing while the operator has typed into a lookup field and
// not left it: the typed text stays typed, and leaving the field and the row stores what it
// names, beside the other program's value.
TEST_F(FremdschreibenTest, GetipptesNachschlagefeldBleibtBeiFremderSchreibung) {
    alteWiegungen(3);
    const auto artikel = [&](int nummer, const char* name) {
        db::ausfuehren(mdb(), "INSERT INTO Artikel (nummer, Aktiv, bezeichnung) VALUES (?, 1, ?)",
                       {nummer, QString::fromLatin1(name)});
        return CLng(db::wert(mdb(), "SELECT last_insert_rowid()"));
    };
    const int weizen = artikel(2, "Weizen");
    const int gerste = artikel(3, "Gerste");
    db::ausfuehren(mdb(), "UPDATE Wiegungen SET artikel = ?", {weizen});
    h->liste().anzeigewiegungen();
    betriebsartWaehlen(h->wiege().optbearbeiten());
    Meldungsantworten meldungen;
    ASSERT_EQ(editornummer(), 1);
    ASSERT_TRUE(h->picker().cboartikel()->text().contains("Weizen"))
        << h->picker().cboartikel()->text().toStdString();
    h->activateWindow();
    ASSERT_TRUE(echtzeit::fensterAktivAbwarten(h));
    tippen(h->picker().cboartikel(), "3");
    {
        Fremdprogramm fremd(mdb());
        fremd.schreiben("UPDATE Wiegungen SET Anmerkung = 'fremd' WHERE nummer = 1");
    }
    warten(1000);
    ereignisseAbarbeiten();
    EXPECT_EQ(h->picker().cboartikel()->text(), "3");
    EXPECT_EQ(h->editor().txtanmerkung()->text(), "fremd");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ereignisseAbarbeiten();
    zeileKlicken(zeileVon(2));
    ereignisseAbarbeiten();
    EXPECT_EQ(editornummer(), 2);
    EXPECT_EQ(CLng(feld(1, "artikel")), gerste);
    EXPECT_EQ(feld(1, "Anmerkung").toString().toStdString(), "fremd");
    EXPECT_TRUE(meldungen.texte().isEmpty()) << meldungen.texte().join('\n').toStdString();
}

// Weighings another program inserts join the list, which then holds as many as its sum line
// counts; the weighing under way is not among them until its close-out.
TEST_F(FremdschreibenTest, FremdEingefuegteWiegungenKommenInDieListe) {
    alteWiegungen(3);
    h->liste().anzeigewiegungen();
    betriebsartWaehlen(h->wiege().optwiegen());
    Meldungsantworten meldungen;
    achse(6000, 5);
    {
        Fremdprogramm fremd(mdb());
        fremd.schreiben("INSERT INTO Wiegungen (nummer, Datum, zeit, Richtung, Gesamtgewicht, Ok, "
                        "Aktiv, artikel, adresse, schlag, zuordnung, Fahrzeug1, Fahrzeug2, "
                        "Fahrzeug3) VALUES (50, '20160407', '000050', 0, 7000, 1, 1, 1, 1, 1, 1, "
                        "1, 1, 1)");
    }
    warten(1000);
    dyn(50);
    ereignisseAbarbeiten();
    EXPECT_GE(zeileVon(50), 0);
    EXPECT_EQ(zeileVon(4), -1) << "the weighing under way waits for its close-out";
    EXPECT_EQ(h->liste().grdwiegungen()->model()->rowCount(), 4);
    abwarten();
    ereignisseAbarbeiten();
    EXPECT_GE(zeileVon(4), 0);
    EXPECT_GE(zeileVon(50), 0);
    EXPECT_EQ(h->liste().grdwiegungen()->model()->rowCount(), 5);
    EXPECT_EQ(datenbestand().datwiegungen->recordset().recordCount(), 5);
    EXPECT_TRUE(meldungen.texte().isEmpty()) << meldungen.texte().join('\n').toStdString();
}

// The delete question is open for weighings 3 and 4 when another program deletes 3 and writes 4:
// Ja deletes what is left of the two and nothing else, and the program goes on.
TEST_F(FremdschreibenTest, DieLoeschfrageGehoertZuIhrenWiegungen) {
    alteWiegungen(6);
    h->liste().anzeigewiegungen();
    betriebsartWaehlen(h->wiege().optbearbeiten());
    zeileKlicken(zeileVon(3));
    zeileKlicken(zeileVon(4), Qt::ControlModifier);
    ASSERT_EQ(hervorgehoben(), (QList<int>{3, 4}));
    Meldungsantworten meldungen;
    meldungen.antworten(jaTaste());
    const BeimZeigen fremd([&] {
        Fremdprogramm programm(mdb());
        programm.schreiben("DELETE FROM Wiegungen WHERE nummer = 3");
        programm.schreiben("UPDATE Wiegungen SET Anmerkung = 'fremd' WHERE nummer = 4");
        warten(1000);
    });
    QTest::mouseClick(h->befehlsleiste().cmdlöschen(), Qt::LeftButton);
    ereignisseAbarbeiten();
    warten(1000);
    ereignisseAbarbeiten();
    EXPECT_EQ(meldungen.texte().size(), 1);
    EXPECT_EQ(meldungen.unerwartet(), 0);
    EXPECT_FALSE(gibt(3));
    EXPECT_FALSE(gibt(4));
    for (int nummer : {1, 2, 5, 6})
        EXPECT_TRUE(gibt(nummer)) << nummer;
    EXPECT_EQ(h->liste().grdwiegungen()->model()->rowCount(), 4);
    EXPECT_EQ(editornummer(), 5);
    EXPECT_TRUE(h->isVisible());
}

namespace {

// The answer to the question, and the remark it leaves stored.
struct GleicheSpalteFall {
    const char* name;
    bool ja; // Ja takes the stored weighing, Nein keeps what the operator typed
    const char* gespeichert;
};

class GleicheSpalteVorZeilenwechsel : public FremdschreibenTest,
                                      public ::testing::WithParamInterface<GleicheSpalteFall> {};

} // namespace

// Another program writes the remark the operator has just typed over, and he changes the row
// before the program's next look for other programs' commits: the save finds the commit first and
// asks, and the answer decides what stays stored.
TEST_P(GleicheSpalteVorZeilenwechsel, FragtVorDemUeberschreiben) {
    alteWiegungen(3);
    db::ausfuehren(mdb(),
                   "INSERT INTO Artikel (nummer, Aktiv, bezeichnung) VALUES (2, 1, 'Weizen')");
    db::ausfuehren(mdb(), "UPDATE Wiegungen SET artikel = last_insert_rowid()");
    h->liste().anzeigewiegungen();
    betriebsartWaehlen(h->wiege().optbearbeiten());
    Meldungsantworten meldungen;
    meldungen.antworten(GetParam().ja ? jaTaste() : int(Qt::Key_Return));
    ASSERT_EQ(editornummer(), 1);
    const QVariant artikel = feld(1, "artikel");
    ASSERT_TRUE(h->picker().cboartikel()->text().contains("Weizen"))
        << h->picker().cboartikel()->text().toStdString();
    h->activateWindow();
    ASSERT_TRUE(echtzeit::fensterAktivAbwarten(h));
    tippen(h->editor().txtanmerkung(), "mein");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ereignisseAbarbeiten();
    {
        Fremdprogramm fremd(mdb());
        fremd.schreiben("UPDATE Wiegungen SET Anmerkung = 'fremd' WHERE nummer = 1");
    }
    zeileKlicken(zeileVon(2));
    ereignisseAbarbeiten();
    const QString frage = textladen("haupt", "wiegungGeschrieben", "frage");
    EXPECT_EQ(meldungen.texte().join('\n').toStdString(), frage.toStdString());
    EXPECT_EQ(meldungen.offen(), 0);
    EXPECT_EQ(feld(1, "Anmerkung").toString().toStdString(), GetParam().gespeichert);
    EXPECT_EQ(feld(1, "artikel"), artikel) << "the other columns stay as they were";
    warten(1000);
    ereignisseAbarbeiten();
    EXPECT_EQ(meldungen.texte().size(), 1) << "asked once";
    EXPECT_EQ(editornummer(), 2);
}

INSTANTIATE_TEST_SUITE_P(Antworten, GleicheSpalteVorZeilenwechsel,
                         ::testing::Values(GleicheSpalteFall{"Ja", true, "fremd"},
                                           GleicheSpalteFall{"Nein", false, "mein"}),
                         [](const auto& fall) { return std::string(fall.param.name); });

namespace {

enum class Fremdes { Einfuegen, GleicheSpalte, AndereSpalte, Loeschen, Sperre };
enum class Moment { Massenschreiben, GeleerteListe };

struct FremdFall {
    const char* name;
    Fremdes schreiben;
    Moment moment;
};

class FremdesZumMoment : public FremdschreibenTest,
                         public ::testing::WithParamInterface<FremdFall> {
protected:
    // The other program's write; a lock is held until the connection goes.
    static void schreiben(Fremdprogramm& fremd, Fremdes art) {
        switch (art) {
        case Fremdes::Einfuegen:
            fremd.schreiben("INSERT INTO Wiegungen (nummer, Datum, zeit, Richtung, Gesamtgewicht, "
                            "Ok, Aktiv, artikel, adresse, schlag, zuordnung, Fahrzeug1, "
                            "Fahrzeug2, Fahrzeug3) VALUES (50, '20160407', '000050', 1, 7000, 1, "
                            "1, 1, 1, 1, 1, 1, 1, 1)");
            break;
        case Fremdes::GleicheSpalte:
            fremd.schreiben("UPDATE Wiegungen SET Anmerkung = 'fremd' WHERE nummer IN (1, 2)");
            break;
        case Fremdes::AndereSpalte:
            fremd.schreiben("UPDATE Wiegungen SET Gesamtgewicht = 20000 WHERE nummer IN (1, 2)");
            break;
        case Fremdes::Loeschen:
            fremd.schreiben("DELETE FROM Wiegungen WHERE nummer = 1");
            break;
        case Fremdes::Sperre:
            fremd.schreiben("BEGIN IMMEDIATE");
            break;
        }
    }
};

} // namespace

// Another program writes at the moment the operator hands a typed remark to the marked weighings
// (while the question is open), or just before he empties the list with a filter: the program goes
// on, and the typed remark is stored in every weighing that is left or the operator is told and
// the editor still holds it.
TEST_P(FremdesZumMoment, NichtsGetipptesGehtStillVerloren) {
    const FremdFall fall = GetParam();
    alteWiegungen(3);
    db::ausfuehren(mdb(), "UPDATE Wiegungen SET Richtung = 1");
    h->liste().anzeigewiegungen();
    betriebsartWaehlen(h->wiege().optbearbeiten());
    Meldungsantworten meldungen;
    h->activateWindow();
    ASSERT_TRUE(echtzeit::fensterAktivAbwarten(h));
    std::optional<Fremdprogramm> fremd(std::in_place, mdb());
    QList<int> betroffen{1};
    if (fall.moment == Moment::Massenschreiben) {
        betroffen = {1, 2};
        zeileKlicken(zeileVon(1));
        zeileKlicken(zeileVon(2), Qt::ControlModifier);
        ASSERT_EQ(hervorgehoben(), (QList<int>{1, 2}));
        tippen(h->editor().txtanmerkung(), "mein");
        meldungen.antworten(jaTaste());
        const BeimZeigen jetzt([&, einmal = true]() mutable {
            if (std::exchange(einmal, false)) schreiben(*fremd, fall.schreiben);
        });
        QTest::mouseClick(h->editor().txtanmerkung(), Qt::RightButton);
    } else {
        tippen(h->editor().txtanmerkung(), "mein");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ereignisseAbarbeiten();
        schreiben(*fremd, fall.schreiben);
        QTest::mouseClick(h->liste().chkrechts(), Qt::LeftButton);
    }
    for (int i = 0; i < 3; ++i)
        meldungen.antworten(Qt::Key_Return);
    ereignisseAbarbeiten();
    fremd.reset(); // a lock ends with its connection
    warten(1000);
    ereignisseAbarbeiten();
    EXPECT_TRUE(h->isVisible());
    EXPECT_EQ(feld(3, "Anmerkung").toString().toStdString(), "") << "no other weighing written";
    if (fall.moment == Moment::GeleerteListe && fall.schreiben != Fremdes::Sperre) {
        EXPECT_EQ(h->liste().grdwiegungen()->model()->rowCount(), 0);
        EXPECT_EQ(h->editor().txtnummer()->text(), QString());
    }
    if (fall.moment == Moment::GeleerteListe && fall.schreiben == Fremdes::GleicheSpalte) {
        EXPECT_TRUE(meldungen.texte().contains(textladen("haupt", "wiegungGeschrieben", "frage")))
            << "the remark written elsewhere is asked about before the list leaves it";
    }
    const bool gesagt =
        !meldungen.texte().isEmpty() && h->editor().txtanmerkung()->text() == "mein";
    for (int nummer : betroffen)
        if (gibt(nummer)) {
            EXPECT_TRUE(feld(nummer, "Anmerkung").toString() == "mein" || gesagt)
                << nummer << ' ' << feld(nummer, "Anmerkung").toString().toStdString() << " | "
                << meldungen.texte().join('|').toStdString();
        }
}

INSTANTIATE_TEST_SUITE_P(
    Tabelle, FremdesZumMoment,
    ::testing::Values(
        FremdFall{"MasseEinfuegen", Fremdes::Einfuegen, Moment::Massenschreiben},
        FremdFall{"MasseGleicheSpalte", Fremdes::GleicheSpalte, Moment::Massenschreiben},
        FremdFall{"MasseAndereSpalte", Fremdes::AndereSpalte, Moment::Massenschreiben},
        FremdFall{"MasseLoeschen", Fremdes::Loeschen, Moment::Massenschreiben},
        FremdFall{"MasseSperre", Fremdes::Sperre, Moment::Massenschreiben},
        FremdFall{"LeereListeEinfuegen", Fremdes::Einfuegen, Moment::GeleerteListe},
        FremdFall{"LeereListeGleicheSpalte", Fremdes::GleicheSpalte, Moment::GeleerteListe},
        FremdFall{"LeereListeAndereSpalte", Fremdes::AndereSpalte, Moment::GeleerteListe},
        FremdFall{"LeereListeLoeschen", Fremdes::Loeschen, Moment::GeleerteListe},
        FremdFall{"LeereListeSperre", Fremdes::Sperre, Moment::GeleerteListe}),
    [](const auto& fall) { return std::string(fall.param.name); });

namespace {

// A lookup field of the editor, the weighing's column it stands for, and the answer given.
struct FeldImFokusFall {
    const char* name;
    Nachschlagefeld* (Pickerbereich::*feld)() const;
    const char* spalte;
    bool ja; // Ja takes the stored weighing, Nein (Return) keeps what the operator typed
    Fensterverwaltung verwaltung = Fensterverwaltung::GibtFokusZurueck;
};

class FeldImFokusBeiFrage : public FremdschreibenTest,
                            public ::testing::WithParamInterface<FeldImFokusFall> {};

} // namespace

// The operator has typed a remark and entered a lookup field without typing in it, which reads
// the field's list anew; another program writes the remark, and the once-a-second look asks. The
// key that answers the box does not reach the field, the field goes on showing the weighing's row
// whatever the answer, and the row change after it stores that row, not the list's first.
TEST_P(FeldImFokusBeiFrage, ZeigtUndSpeichertDieZeileDerWiegung) {
    const FeldImFokusFall fall = GetParam();
    alteWiegungen(3);
    zweiteStammzeilen();
    h->liste().anzeigewiegungen();
    betriebsartWaehlen(h->wiege().optbearbeiten());
    Meldungsantworten meldungen(fall.verwaltung);
    meldungen.antworten(fall.ja ? jaTaste() : int(Qt::Key_Return));
    ASSERT_EQ(editornummer(), 1);
    Nachschlagefeld* nachschlagefeld = (h->picker().*fall.feld)();
    const QString gezeigt = nachschlagefeld->text();
    const QString tag = nachschlagefeld->tag();
    const qint32 gespeichert = CLng(feld(1, fall.spalte));
    ASSERT_TRUE(gezeigt.endsWith(" 2")) << gezeigt.toStdString();
    h->activateWindow();
    ASSERT_TRUE(echtzeit::fensterAktivAbwarten(h));
    tippen(h->editor().txtanmerkung(), "mein");
    QTest::mouseClick(nachschlagefeld->lineEdit(), Qt::LeftButton);
    ereignisseAbarbeiten();
    ASSERT_TRUE(nachschlagefeld->hasFocus());
    {
        Fremdprogramm fremd(mdb());
        fremd.schreiben("UPDATE Wiegungen SET Anmerkung = 'fremd' WHERE nummer = 1");
    }
    warten(1000);
    ereignisseAbarbeiten();
    EXPECT_EQ(meldungen.texte(), QStringList{textladen("haupt", "wiegungGeschrieben", "frage")});
    EXPECT_EQ(meldungen.offen(), 0);
    EXPECT_EQ(nachschlagefeld->text().toStdString(), gezeigt.toStdString());
    EXPECT_EQ(nachschlagefeld->tag().toStdString(), tag.toStdString());
    EXPECT_EQ(h->focusWidget(), nachschlagefeld) << "the answer's key did not move on";
    EXPECT_EQ(h->editor().txtanmerkung()->text().toStdString(), fall.ja ? "fremd" : "mein");

    zeileKlicken(zeileVon(2));
    ereignisseAbarbeiten();
    EXPECT_EQ(editornummer(), 2);
    EXPECT_EQ(CLng(feld(1, fall.spalte)), gespeichert);
    EXPECT_EQ(feld(1, "Anmerkung").toString().toStdString(), fall.ja ? "fremd" : "mein");
    EXPECT_EQ(meldungen.texte().size(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Felder, FeldImFokusBeiFrage,
    ::testing::Values(
        FeldImFokusFall{"ArtikelNein", &Pickerbereich::cboartikel, "artikel", false},
        FeldImFokusFall{"ArtikelJa", &Pickerbereich::cboartikel, "artikel", true},
        FeldImFokusFall{"AdresseNein", &Pickerbereich::cboadresse, "adresse", false},
        FeldImFokusFall{"AdresseJa", &Pickerbereich::cboadresse, "adresse", true},
        FeldImFokusFall{"SchlagNein", &Pickerbereich::cboschlag, "schlag", false},
        FeldImFokusFall{"SchlagJa", &Pickerbereich::cboschlag, "schlag", true},
        FeldImFokusFall{"ZuordnungNein", &Pickerbereich::cbozuordnung, "zuordnung", false},
        FeldImFokusFall{"ZuordnungJa", &Pickerbereich::cbozuordnung, "zuordnung", true},
        FeldImFokusFall{"Fahrzeug1Nein", &Pickerbereich::cbofahrzeug1, "Fahrzeug1", false},
        FeldImFokusFall{"Fahrzeug1Ja", &Pickerbereich::cbofahrzeug1, "Fahrzeug1", true},
        FeldImFokusFall{"Fahrzeug2Nein", &Pickerbereich::cbofahrzeug2, "Fahrzeug2", false},
        FeldImFokusFall{"Fahrzeug3Nein", &Pickerbereich::cbofahrzeug3, "Fahrzeug3", false},
        FeldImFokusFall{"ArtikelNeinOhneFokus", &Pickerbereich::cboartikel, "artikel", false,
                        Fensterverwaltung::GibtFokusNiemandem},
        FeldImFokusFall{"ZuordnungJaOhneFokus", &Pickerbereich::cbozuordnung, "zuordnung", true,
                        Fensterverwaltung::GibtFokusNiemandem}),
    [](const auto& fall) { return std::string(fall.param.name); });

namespace {

// The ways out of the editor that save it first.
enum class Ausweg {
    Zeilenklick,
    Zeilentaste,
    Modusklick,
    Wiegeschein,
    AltW,
    Richtungsfilter,
    Ende,
    Schliessfeld
};

struct AuswegFall {
    const char* name;
    Ausweg weg;
};

// The list of weighings 1 to 3 in edit mode on weighing 1, shown and active, its boxes real and
// answered by keys, the previews counted.
class SperreBeimVerlassen : public FremdschreibenTest {
protected:
    void SetUp() override {
        FremdschreibenTest::SetUp();
        drucker::keineDruckerSetzen();
        einstellungen.druckername1 = QStringLiteral("-");
        alteWiegungen(3);
        h->liste().anzeigewiegungen();
        betriebsartWaehlen(h->wiege().optbearbeiten());
        meldungen.emplace();
        meldung::setModalHandler([this](QDialog* fenster) {
            gezeigt << fenster->objectName();
            return 0;
        });
        h->activateWindow();
        ASSERT_TRUE(echtzeit::fensterAktivAbwarten(h));
        ASSERT_EQ(editornummer(), 1);
    }

    void TearDown() override {
        meldungen.reset();
        FremdschreibenTest::TearDown();
    }

    void gehen(Ausweg weg) {
        switch (weg) {
        case Ausweg::Zeilenklick:
            zeileKlicken(zeileVon(2));
            break;
        case Ausweg::Zeilentaste:
            QTest::keyClick(h->liste().grdwiegungen()->tabelle(), Qt::Key_Down);
            break;
        case Ausweg::Modusklick:
            betriebsartWaehlen(h->wiege().optwiegen());
            break;
        case Ausweg::Wiegeschein:
            QTest::mouseClick(h->befehlsleiste().cmdwiegeschein(), Qt::LeftButton);
            break;
        case Ausweg::AltW:
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_W, Qt::AltModifier);
            break;
        case Ausweg::Richtungsfilter:
            QTest::mouseClick(h->liste().chkrechts(), Qt::LeftButton);
            break;
        case Ausweg::Ende:
            QTest::mouseClick(h->befehlsleiste().cmdende(), Qt::LeftButton);
            break;
        case Ausweg::Schliessfeld:
            h->close();
            break;
        }
        ereignisseAbarbeiten();
    }

    // Whether the way has been taken.
    bool gegangen(Ausweg weg) const {
        switch (weg) {
        case Ausweg::Zeilenklick:
        case Ausweg::Zeilentaste:
            return editornummer() == 2;
        case Ausweg::Modusklick:
            return h->wiege().optwiegen()->isChecked() && ablauf->wiegemodus == 1;
        case Ausweg::Wiegeschein:
        case Ausweg::AltW:
            return !gezeigt.isEmpty();
        case Ausweg::Richtungsfilter:
            return !h->liste().chkrechts()->isChecked() &&
                   h->liste().grdwiegungen()->model()->rowCount() == 1;
        case Ausweg::Ende:
            return !h->isVisible() && h->erfassung().programmende == 1;
        case Ausweg::Schliessfeld:
            return !h->isVisible();
        }
        return false;
    }

    QDialog* warteanzeige() const { return h->findChild<QDialog*>("sperrwarten"); }

    QString text(const char* schluessel) const {
        return textladen("haupt", "speichernWartet", schluessel)
            .arg(QStringLiteral("1"), QDir::toNativeSeparators(mdb()));
    }

    std::optional<Meldungsantworten> meldungen;
    QStringList gezeigt;
};

class SperreBeimAusweg : public SperreBeimVerlassen,
                         public ::testing::WithParamInterface<AuswegFall> {};

} // namespace

// Another program holds the file locked for 5 s while the operator leaves a typed remark by one
// of the ways that save it: the save waits beside the window and says so, the way is held and
// nothing is written meanwhile; once the file is free the remark is stored and the way goes on.
TEST_P(SperreBeimAusweg, DerWegWartetAufDieSpeicherung) {
    const Ausweg weg = GetParam().weg;
    tippen(h->editor().txtanmerkung(), "mein");
    if (weg == Ausweg::Zeilentaste) zeileKlicken(zeileVon(1));
    std::optional<Fremdprogramm> fremd(std::in_place, mdb());
    fremd->schreiben("BEGIN IMMEDIATE");
    gehen(weg);
    // The first try waited 2 s for the lock; three more pass while the file stays locked.
    for (int sekunde = 0; sekunde < 3; ++sekunde) {
        warten(1000);
        ereignisseAbarbeiten();
    }
    EXPECT_TRUE(h->wiege().paninfo()->text().contains(text("info")))
        << h->wiege().paninfo()->text().toStdString();
    EXPECT_TRUE(protokoll().contains(text("info")));
    ASSERT_TRUE(warteanzeige() && warteanzeige()->isVisible());
    EXPECT_FALSE(gegangen(weg));
    EXPECT_EQ(editornummer(), 1);
    EXPECT_EQ(h->editor().txtanmerkung()->text(), "mein");
    EXPECT_EQ(feld(1, "Anmerkung").toString().toStdString(), "");

    fremd.reset(); // the lock ends with its connection
    warten(1000);
    ereignisseAbarbeiten();
    EXPECT_EQ(feld(1, "Anmerkung").toString().toStdString(), "mein");
    EXPECT_TRUE(gegangen(weg));
    EXPECT_FALSE(warteanzeige()->isVisible());
    EXPECT_TRUE(protokoll().contains(text("durch"))) << protokoll().join('\n').toStdString();
    for (int nummer : {2, 3})
        EXPECT_EQ(feld(nummer, "Anmerkung").toString().toStdString(), "") << nummer;
    EXPECT_TRUE(meldungen->texte().isEmpty()) << meldungen->texte().join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Wege, SperreBeimAusweg,
                         ::testing::Values(AuswegFall{"Zeilenklick", Ausweg::Zeilenklick},
                                           AuswegFall{"Zeilentaste", Ausweg::Zeilentaste},
                                           AuswegFall{"Modusklick", Ausweg::Modusklick},
                                           AuswegFall{"Wiegeschein", Ausweg::Wiegeschein},
                                           AuswegFall{"AltW", Ausweg::AltW},
                                           AuswegFall{"Richtungsfilter", Ausweg::Richtungsfilter},
                                           AuswegFall{"Ende", Ausweg::Ende},
                                           AuswegFall{"Schliessfeld", Ausweg::Schliessfeld}),
                         [](const auto& fall) { return std::string(fall.param.name); });

// The operator gives the wait up with Esc: nothing moved, nothing is written, the typed remark is
// still in the editor, and the next way out stores it once the file is free.
TEST_F(SperreBeimVerlassen, AufgegebenBleibtAllesWieEsWar) {
    tippen(h->editor().txtanmerkung(), "mein");
    std::optional<Fremdprogramm> fremd(std::in_place, mdb());
    fremd->schreiben("BEGIN IMMEDIATE");
    gehen(Ausweg::Zeilenklick);
    ASSERT_TRUE(warteanzeige() && warteanzeige()->isVisible());
    QTest::keyClick(warteanzeige(), Qt::Key_Escape);
    ereignisseAbarbeiten();
    EXPECT_FALSE(warteanzeige()->isVisible());
    EXPECT_TRUE(h->wiege().paninfo()->text().contains(text("aufgegeben")))
        << h->wiege().paninfo()->text().toStdString();
    fremd.reset();
    warten(3000);
    ereignisseAbarbeiten();
    EXPECT_EQ(editornummer(), 1);
    EXPECT_EQ(h->editor().txtanmerkung()->text(), "mein");
    EXPECT_EQ(feld(1, "Anmerkung").toString().toStdString(), "");

    gehen(Ausweg::Zeilenklick);
    EXPECT_EQ(editornummer(), 2);
    EXPECT_EQ(feld(1, "Anmerkung").toString().toStdString(), "mein");
    EXPECT_TRUE(meldungen->texte().isEmpty()) << meldungen->texte().join('\n').toStdString();
}

// The lock's holder deletes the weighing whose save waits: once the file is free nothing is
// stored, the event log says so, and nothing says it was saved.
TEST_F(SperreBeimVerlassen, GeloeschtWaehrendDesWartensIstNichtGespeichert) {
    tippen(h->editor().txtanmerkung(), "mein");
    std::optional<Fremdprogramm> fremd(std::in_place, mdb());
    fremd->schreiben("BEGIN IMMEDIATE");
    gehen(Ausweg::Zeilenklick);
    ASSERT_TRUE(warteanzeige() && warteanzeige()->isVisible());
    fremd->schreiben("DELETE FROM Gewichte WHERE Wiegung IN (SELECT Lnummer FROM Wiegungen "
                     "WHERE nummer = 1)");
    fremd->schreiben("DELETE FROM Wiegungen WHERE nummer = 1");
    fremd->schreiben("COMMIT");
    fremd.reset();
    warten(1000);
    ereignisseAbarbeiten();
    const QString geloescht =
        textladen("haupt", "speichernWartet", "geloescht").arg(QStringLiteral("1"));
    EXPECT_FALSE(warteanzeige()->isVisible());
    EXPECT_FALSE(h->wiege().paninfo()->text().contains(text("durch")))
        << h->wiege().paninfo()->text().toStdString();
    EXPECT_TRUE(protokoll().contains(geloescht)) << protokoll().join('\n').toStdString();
    EXPECT_FALSE(protokoll().contains(text("durch")));
    EXPECT_FALSE(protokoll().contains(text("aufgegeben")));
    EXPECT_EQ(anzahl("Wiegungen", QStringLiteral("Anmerkung = 'mein'")), 0);
}

namespace {

// The filter changes the operator makes in the filter area, each a reload of the list.
enum class Filterweg { DatumVon, DatumBis, Artikelfilter, Richtungskasten, Richtungsknopf };

struct FilterFall {
    const char* name;
    Filterweg weg;
    bool aufgeben; // Esc on the notice, else the file comes free
};

class SperreBeimFilter : public SperreBeimVerlassen,
                         public ::testing::WithParamInterface<FilterFall> {
protected:
    // The day of a date field one up or down, by the arrow key, then Tab.
    void tag(Datumsfeld* feld, Qt::Key taste) const {
        QLineEdit* zeile = feld->findChild<QLineEdit*>();
        QTest::mouseClick(zeile, Qt::LeftButton, {}, {4, zeile->height() / 2});
        QTest::keyClick(feld, taste);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    void filtern(Filterweg weg) {
        switch (weg) {
        case Filterweg::DatumVon:
            tag(h->liste().txtdatumvon(), Qt::Key_Up);
            break;
        case Filterweg::DatumBis:
            tag(h->liste().txtdatumbis(), Qt::Key_Down);
            break;
        case Filterweg::Artikelfilter:
            tippen(h->liste().cbofilterartikel()->lineEdit(), "Sieben");
            if (h->liste().cbofilterartikel()->view()->isVisible())
                QTest::keyClick(h->liste().cbofilterartikel(), Qt::Key_Escape);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            break;
        case Filterweg::Richtungskasten:
            QTest::mouseClick(h->liste().chkrechts(), Qt::LeftButton);
            break;
        case Filterweg::Richtungsknopf:
            QTest::mouseClick(h->liste().cmdrechts(), Qt::LeftButton);
            break;
        }
        ereignisseAbarbeiten();
    }
    QList<int> liste() const {
        QList<int> nummern;
        Datensatzgruppe zeilen = datenbestand().datwiegungen->recordset();
        if (zeilen.leer()) return nummern;
        for (zeilen.moveFirst(); !zeilen.eof(); zeilen.moveNext())
            nummern << zeilen.field(QStringLiteral("nummer")).toInt();
        return nummern;
    }
    // The filter area as the list shows it: dates, boxes, the article filter.
    QString filterbild() const {
        return QStringLiteral("%1-%2 %3%4 %5 [%6]")
            .arg(h->liste().txtdatumvon()->datumszahl())
            .arg(h->liste().txtdatumbis()->datumszahl())
            .arg(int(h->liste().chklinks()->isChecked()))
            .arg(int(h->liste().chkrechts()->isChecked()))
            .arg(h->liste().cbofilterartikel()->text().trimmed(),
                 h->liste().cbofilterartikel()->tag());
    }
};

} // namespace

// Another program holds the file while the operator changes a filter with a typed remark in the
// editor: the save waits, and the filter area goes back to what the list shows. Given up, it stays
// so, the list and the remark as they were; once the file is free, the remark is stored and the
// filter as the operator set it is shown and applied.
TEST_P(SperreBeimFilter, DerFilterbereichZeigtWasDieListeZeigt) {
    const FilterFall fall = GetParam();
    db::ausfuehren(mdb(),
                   "INSERT INTO Artikel (nummer, Aktiv, bezeichnung) VALUES (7, 1, 'Sieben')");
    db::ausfuehren(mdb(), "UPDATE Wiegungen SET artikel = (SELECT max(Lnummer) FROM Artikel) "
                          "WHERE nummer = 2");
    h->liste().txtdatumvon()->setDatumszahl(20160407);
    h->liste().txtdatumbis()->setDatumszahl(20160407);
    h->liste().anzeigewiegungen();
    const QString vorher = filterbild();
    ASSERT_EQ(liste(), (QList<int>{1, 2, 3}));
    tippen(h->editor().txtanmerkung(), "mein");
    std::optional<Fremdprogramm> fremd(std::in_place, mdb());
    fremd->schreiben("BEGIN IMMEDIATE");
    filtern(fall.weg);
    ASSERT_TRUE(warteanzeige() && warteanzeige()->isVisible());
    EXPECT_EQ(filterbild(), vorher);
    EXPECT_EQ(liste(), (QList<int>{1, 2, 3}));

    if (fall.aufgeben) {
        QTest::keyClick(warteanzeige(), Qt::Key_Escape);
        ereignisseAbarbeiten();
        fremd.reset();
        warten(3000);
        ereignisseAbarbeiten();
        EXPECT_EQ(filterbild(), vorher);
        EXPECT_EQ(liste(), (QList<int>{1, 2, 3}));
        EXPECT_EQ(editornummer(), 1);
        EXPECT_EQ(h->editor().txtanmerkung()->text(), "mein");
        EXPECT_EQ(feld(1, "Anmerkung").toString().toStdString(), "");
    } else {
        fremd.reset();
        warten(1000);
        ereignisseAbarbeiten();
        EXPECT_FALSE(warteanzeige()->isVisible());
        EXPECT_EQ(feld(1, "Anmerkung").toString().toStdString(), "mein");
        EXPECT_NE(filterbild(), vorher);
        const QList<int> erwartet =
            fall.weg == Filterweg::Artikelfilter                                 ? QList<int>{2}
            : fall.weg == Filterweg::DatumVon || fall.weg == Filterweg::DatumBis ? QList<int>{}
                                                                                 : QList<int>{2};
        EXPECT_EQ(liste(), erwartet);
    }
    // What the filter area shows is what the list applies: reading it anew changes nothing.
    const QList<int> gezeigt = liste();
    h->liste().anzeigewiegungen();
    EXPECT_EQ(liste(), gezeigt);
    EXPECT_TRUE(meldungen->texte().isEmpty()) << meldungen->texte().join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Wege, SperreBeimFilter,
    ::testing::Values(FilterFall{"DatumVonAufgegeben", Filterweg::DatumVon, true},
                      FilterFall{"DatumVonDurch", Filterweg::DatumVon, false},
                      FilterFall{"DatumBisAufgegeben", Filterweg::DatumBis, true},
                      FilterFall{"DatumBisDurch", Filterweg::DatumBis, false},
                      FilterFall{"ArtikelfilterAufgegeben", Filterweg::Artikelfilter, true},
                      FilterFall{"ArtikelfilterDurch", Filterweg::Artikelfilter, false},
                      FilterFall{"RichtungskastenAufgegeben", Filterweg::Richtungskasten, true},
                      FilterFall{"RichtungsknopfAufgegeben", Filterweg::Richtungsknopf, true},
                      FilterFall{"RichtungsknopfDurch", Filterweg::Richtungsknopf, false}),
    [](const auto& fall) { return std::string(fall.param.name); });

namespace {

// The values the right button hands to the marked weighings, and the column each goes to.
enum class Masse { Anmerkung, Richtung, Leergewicht, Trockenmasse };

struct MassenFall {
    const char* name;
    Masse masse;
    const char* spalte;
    QVariant wert;
};

class SperreBeimMassenschreiben : public SperreBeimVerlassen,
                                  public ::testing::WithParamInterface<MassenFall> {};

} // namespace

// Another program holds the file locked for 5 s when the operator answers Ja to hand a value to
// weighings 1 and 2: none of them is written meanwhile and the program says that they wait; once
// the file is free both are written, weighing 3 is not, and the program says so.
TEST_P(SperreBeimMassenschreiben, DieMarkiertenWartenUndWerdenAlleGeschrieben) {
    const MassenFall fall = GetParam();
    db::ausfuehren(mdb(), "UPDATE Wiegungen SET Richtung = 0, leergewichtverwenden = 0, FTM = 0");
    h->liste().anzeigewiegungen();
    zeileKlicken(zeileVon(1));
    zeileKlicken(zeileVon(2), Qt::ControlModifier);
    ASSERT_EQ(hervorgehoben(), (QList<int>{1, 2}));
    QWidget* rechtsklick = nullptr;
    switch (fall.masse) {
    case Masse::Anmerkung:
        tippen(h->editor().txtanmerkung(), "mein");
        rechtsklick = h->editor().txtanmerkung();
        break;
    case Masse::Richtung:
        QTest::mouseClick(h->editor().cmdrichtung(), Qt::LeftButton);
        rechtsklick = h->editor().cmdrichtung();
        break;
    case Masse::Leergewicht:
        QTest::mouseClick(h->picker().chkleergewicht(), Qt::LeftButton);
        rechtsklick = h->picker().chkleergewicht();
        break;
    case Masse::Trockenmasse:
        tippen(h->feuchte().tm0(), "55");
        rechtsklick = h->feuchte().tm0();
        break;
    }
    ereignisseAbarbeiten();
    const auto spalte = [&](int nummer) { return feld(nummer, fall.spalte).toDouble(); };
    std::optional<Fremdprogramm> fremd(std::in_place, mdb());
    fremd->schreiben("BEGIN IMMEDIATE");
    meldungen->antworten(jaTaste());
    QTest::mouseClick(rechtsklick, Qt::RightButton);
    ereignisseAbarbeiten();
    for (int sekunde = 0; sekunde < 3; ++sekunde) {
        warten(1000);
        ereignisseAbarbeiten();
    }
    const auto text = [&](const char* schluessel) {
        return textladen("haupt", "massenschreibenWartet", schluessel)
            .arg(QStringLiteral("2"), QDir::toNativeSeparators(mdb()));
    };
    EXPECT_TRUE(h->wiege().paninfo()->text().contains(text("info")))
        << h->wiege().paninfo()->text().toStdString();
    ASSERT_TRUE(warteanzeige() && warteanzeige()->isVisible());
    for (int nummer : {1, 2})
        EXPECT_EQ(spalte(nummer), 0) << nummer;

    fremd.reset();
    warten(1000);
    ereignisseAbarbeiten();
    EXPECT_FALSE(warteanzeige()->isVisible());
    for (int nummer : {1, 2})
        EXPECT_EQ(spalte(nummer), fall.wert.toDouble()) << nummer;
    EXPECT_EQ(spalte(3), 0);
    EXPECT_TRUE(h->wiege().paninfo()->text().contains(text("durch")))
        << h->wiege().paninfo()->text().toStdString();
    EXPECT_TRUE(protokoll().contains(text("durch")));
    EXPECT_EQ(meldungen->texte().size(), 1) << meldungen->texte().join('\n').toStdString();
    EXPECT_EQ(meldungen->unerwartet(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Werte, SperreBeimMassenschreiben,
    ::testing::Values(MassenFall{"Anmerkung", Masse::Anmerkung, "length(Anmerkung)", 4},
                      MassenFall{"Richtung", Masse::Richtung, "Richtung", 1},
                      MassenFall{"Leergewicht", Masse::Leergewicht, "leergewichtverwenden", 1},
                      MassenFall{"Trockenmasse", Masse::Trockenmasse, "FTM", 55}),
    [](const auto& fall) { return std::string(fall.param.name); });

namespace {

// What another program writes while the question about weighing 1 stands.
enum class Waehrend { Einfuegen, GleicheSpalte, Loeschen };

struct StehendeFrageFall {
    const char* name;
    Waehrend schreiben;
};

class StehendeFrage : public FremdschreibenTest,
                      public ::testing::WithParamInterface<StehendeFrageFall> {};

} // namespace

// Another program writes the remark the operator has typed, and the question stands, unanswered,
// after the notice has returned: the list takes in a weighing inserted meanwhile at once, a
// further write of the weighing opens no second box. Ja then shows the stored weighing if it is
// as asked about; written again or deleted since, the answer takes nothing, the line and the log
// say so, and the editor is held against the weighing as it is now.
TEST_P(StehendeFrage, DieAntwortGehoertZurWiegungWieGefragt) {
    const Waehrend waehrend = GetParam().schreiben;
    alteWiegungen(3);
    h->liste().anzeigewiegungen();
    betriebsartWaehlen(h->wiege().optbearbeiten());
    Meldungsantworten meldungen;
    meldungen.antworten(Meldungsantworten::stehenLassen);
    ASSERT_EQ(editornummer(), 1);
    h->activateWindow();
    ASSERT_TRUE(echtzeit::fensterAktivAbwarten(h));
    tippen(h->editor().txtanmerkung(), "mein");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ereignisseAbarbeiten();
    std::optional<Fremdprogramm> fremd(std::in_place, mdb());
    fremd->schreiben("UPDATE Wiegungen SET Anmerkung = 'fremd' WHERE nummer = 1");
    warten(1000);
    ereignisseAbarbeiten();
    const QString frage = textladen("haupt", "wiegungGeschrieben", "frage");
    ASSERT_TRUE(meldungen.steht()) << "the notice has returned with the question standing";
    EXPECT_EQ(meldungen.unerwartet(), 0);

    switch (waehrend) {
    case Waehrend::Einfuegen:
        fremd->schreiben("INSERT INTO Wiegungen (nummer, Datum, zeit, Richtung, Gesamtgewicht, "
                         "Ok, Aktiv, artikel, adresse, schlag, zuordnung, Fahrzeug1, Fahrzeug2, "
                         "Fahrzeug3) VALUES (50, '20160407', '000050', 0, 7000, 1, 1, 1, 1, 1, 1, "
                         "1, 1, 1)");
        break;
    case Waehrend::GleicheSpalte:
        fremd->schreiben("UPDATE Wiegungen SET Anmerkung = 'fremd 2' WHERE nummer = 1");
        meldungen.antworten(Qt::Key_Return); // asked again: Nein keeps what he typed
        break;
    case Waehrend::Loeschen:
        fremd->schreiben("DELETE FROM Wiegungen WHERE nummer = 1");
        break;
    }
    fremd.reset();
    warten(1000);
    ereignisseAbarbeiten();
    EXPECT_TRUE(meldungen.steht());
    EXPECT_EQ(meldungen.texte(), QStringList{frage}) << "no second box";
    if (waehrend == Waehrend::Einfuegen) {
        EXPECT_EQ(datenbestand().datwiegungen->recordset().recordCount(), 4)
            << "the list took it in under the question";
        EXPECT_EQ(h->liste().grdwiegungen()->model()->rowCount(), 4);
    }

    meldungen.stehendeBeantworten(jaTaste());
    ereignisseAbarbeiten();
    EXPECT_FALSE(meldungen.steht());
    EXPECT_EQ(meldungen.unerwartet(), 0);
    EXPECT_EQ(meldungen.offen(), 0);
    const QString verworfen =
        textladen("haupt", "wiegungGeschrieben", "verworfen").arg(QStringLiteral("1"));
    EXPECT_EQ(protokoll().contains(verworfen), waehrend != Waehrend::Einfuegen)
        << protokoll().join('\n').toStdString();
    switch (waehrend) {
    case Waehrend::Einfuegen:
        EXPECT_EQ(h->liste().grdwiegungen()->model()->rowCount(), 4);
        EXPECT_EQ(editornummer(), 1);
        EXPECT_EQ(h->editor().txtanmerkung()->text().toStdString(), "fremd");
        break;
    case Waehrend::GleicheSpalte:
        EXPECT_EQ(meldungen.texte(), (QStringList{frage, frage}));
        EXPECT_TRUE(h->wiege().paninfo()->text().contains(verworfen))
            << h->wiege().paninfo()->text().toStdString();
        EXPECT_EQ(editornummer(), 1);
        EXPECT_EQ(h->editor().txtanmerkung()->text().toStdString(), "mein");
        break;
    case Waehrend::Loeschen:
        EXPECT_FALSE(gibt(1));
        EXPECT_EQ(editornummer(), 2);
        break;
    }
    EXPECT_EQ(feld(2, "Anmerkung").toString().toStdString(), "") << "no other weighing written";
    zeileKlicken(zeileVon(3));
    ereignisseAbarbeiten();
    EXPECT_EQ(editornummer(), 3);
    if (waehrend != Waehrend::Loeschen) {
        EXPECT_EQ(feld(1, "Anmerkung").toString().toStdString(),
                  waehrend == Waehrend::GleicheSpalte ? "mein" : "fremd");
    }
    EXPECT_TRUE(h->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Schreibungen, StehendeFrage,
                         ::testing::Values(StehendeFrageFall{"Einfuegen", Waehrend::Einfuegen},
                                           StehendeFrageFall{"GleicheSpalte",
                                                             Waehrend::GleicheSpalte},
                                           StehendeFrageFall{"Loeschen", Waehrend::Loeschen}),
                         [](const auto& fall) { return std::string(fall.param.name); });

namespace {

// What holds the main window when another program inserts a weighing.
enum class Einfuegemoment { FrageSteht, GetipptNichtVerlassen, AbgelehntesFeld, AbschlussWartet };

struct EinfuegemomentFall {
    const char* name;
    Einfuegemoment moment;
};

class EinfuegenZumMoment : public FremdschreibenTest,
                           public ::testing::WithParamInterface<EinfuegemomentFall> {
protected:
    // The grid shows every weighing the list holds, and the sum line adds the same ones.
    void listeStimmt(int anzahl) const {
        EXPECT_EQ(h->liste().grdwiegungen()->model()->rowCount(), anzahl);
        EXPECT_EQ(datenbestand().datwiegungen->recordset().recordCount(), anzahl);
        QString summe =
            h->liste().grdwiegungen()->fusszeile(spalteVon("Gesamtgewicht")).section(u'\n', 0, 0);
        EXPECT_EQ(summe.remove(u'.').toLongLong(),
                  db::wert(mdb(), "SELECT sum(Gesamtgewicht) FROM Wiegungen").toLongLong())
            << h->liste().grdwiegungen()->fusszeile(spalteVon("Gesamtgewicht")).toStdString();
    }
};

} // namespace

// Another program inserts a weighing while a question stands, a lookup text is typed and not
// left, a refused entry holds the row, or a close-out waits for that program's lock: the weighing
// joins the record set, the grid and the sum line at once, and what holds the window still holds.
TEST_P(EinfuegenZumMoment, GitterListeUndSummenzeileStimmenUeberein) {
    const Einfuegemoment moment = GetParam().moment;
    alteWiegungen(3);
    h->liste().anzeigewiegungen();
    betriebsartWaehlen(moment == Einfuegemoment::AbschlussWartet ? h->wiege().optwiegen()
                                                                 : h->wiege().optbearbeiten());
    Meldungsantworten meldungen;
    h->activateWindow();
    ASSERT_TRUE(echtzeit::fensterAktivAbwarten(h));
    std::optional<Fremdprogramm> fremd(std::in_place, mdb());
    switch (moment) {
    case Einfuegemoment::FrageSteht:
        meldungen.antworten(Meldungsantworten::stehenLassen);
        tippen(h->editor().txtanmerkung(), "mein");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ereignisseAbarbeiten();
        fremd->schreiben("UPDATE Wiegungen SET Anmerkung = 'fremd' WHERE nummer = 1");
        warten(1000);
        ereignisseAbarbeiten();
        ASSERT_TRUE(meldungen.steht());
        break;
    case Einfuegemoment::GetipptNichtVerlassen:
        tippen(h->picker().cboartikel(), "3");
        break;
    case Einfuegemoment::AbgelehntesFeld:
        meldungen.antworten(Qt::Key_Return);
        tippen(h->picker().txtfahrzeuggewicht1(), "1,2,3");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ereignisseAbarbeiten();
        ASSERT_EQ(meldungen.texte().size(), 1);
        ASSERT_EQ(h->focusWidget(), h->picker().txtfahrzeuggewicht1());
        break;
    case Einfuegemoment::AbschlussWartet:
        fremd->schreiben("BEGIN IMMEDIATE");
        achse(6000, 5);
        achse(9000, 5);
        abwarten();
        warten(1000);
        dyn(50);
        ASSERT_FALSE(gibt(4));
        break;
    }
    fremd->schreiben("INSERT INTO Wiegungen (nummer, Datum, zeit, Richtung, Gesamtgewicht, Ok, "
                     "Aktiv, artikel, adresse, schlag, zuordnung, Fahrzeug1, Fahrzeug2, "
                     "Fahrzeug3) VALUES (50, '20160407', '000050', 0, 7000, 1, 1, 1, 1, 1, 1, "
                     "1, 1, 1)");
    if (moment == Einfuegemoment::AbschlussWartet) fremd->schreiben("COMMIT");
    fremd.reset();
    for (int sekunde = 0; sekunde < 3; ++sekunde) {
        warten(1000);
        if (moment == Einfuegemoment::AbschlussWartet) dyn(50);
        ereignisseAbarbeiten();
    }
    EXPECT_GE(zeileVon(50), 0);
    switch (moment) {
    case Einfuegemoment::FrageSteht:
        listeStimmt(4);
        EXPECT_TRUE(meldungen.steht());
        meldungen.stehendeBeantworten(jaTaste());
        ereignisseAbarbeiten();
        EXPECT_EQ(h->editor().txtanmerkung()->text().toStdString(), "fremd");
        listeStimmt(4);
        break;
    case Einfuegemoment::GetipptNichtVerlassen:
        listeStimmt(4);
        EXPECT_EQ(h->picker().cboartikel()->text(), "3");
        break;
    case Einfuegemoment::AbgelehntesFeld:
        listeStimmt(4);
        EXPECT_EQ(h->picker().txtfahrzeuggewicht1()->text(), "1,2,3");
        EXPECT_EQ(h->focusWidget(), h->picker().txtfahrzeuggewicht1());
        break;
    case Einfuegemoment::AbschlussWartet:
        EXPECT_EQ(CDbl(feld(4, "Gesamtgewicht")), 15000);
        EXPECT_EQ(editornummer(), 4);
        listeStimmt(5);
        break;
    }
    EXPECT_EQ(meldungen.unerwartet(), 0);
    EXPECT_TRUE(h->isVisible());
}

INSTANTIATE_TEST_SUITE_P(
    Momente, EinfuegenZumMoment,
    ::testing::Values(EinfuegemomentFall{"FrageSteht", Einfuegemoment::FrageSteht},
                      EinfuegemomentFall{"GetipptNichtVerlassen",
                                         Einfuegemoment::GetipptNichtVerlassen},
                      EinfuegemomentFall{"AbgelehntesFeld", Einfuegemoment::AbgelehntesFeld},
                      EinfuegemomentFall{"AbschlussWartet", Einfuegemoment::AbschlussWartet}),
    [](const auto& fall) { return std::string(fall.param.name); });

// In edit mode too, a weighing another program inserts comes into the list, and the list's rows
// and its record set agree; once a backup, restore or import has begun, none comes in.
TEST_F(FremdschreibenTest, FremdEingefuegteWiegungKommtImBearbeitungsmodusInDieListe) {
    alteWiegungen(3);
    h->liste().anzeigewiegungen();
    betriebsartWaehlen(h->wiege().optbearbeiten());
    Meldungsantworten meldungen;
    const auto einfuegen = [this](int nummer) {
        Fremdprogramm fremd(mdb());
        fremd.schreiben(
            QStringLiteral("INSERT INTO Wiegungen (nummer, Datum, zeit, Richtung, Gesamtgewicht, "
                           "Ok, Aktiv, artikel, adresse, schlag, zuordnung, Fahrzeug1, "
                           "Fahrzeug2, Fahrzeug3) VALUES (%1, '20160407', '000050', 0, 7000, 1, "
                           "1, 1, 1, 1, 1, 1, 1, 1)")
                .arg(nummer));
    };
    einfuegen(50);
    warten(1000);
    ereignisseAbarbeiten();
    EXPECT_EQ(datenbestand().datwiegungen->recordset().recordCount(), 4);
    EXPECT_EQ(h->liste().grdwiegungen()->model()->rowCount(), 4);
    EXPECT_GE(zeileVon(50), 0);

    h->sicherungBegonnen();
    einfuegen(51);
    warten(1000);
    ereignisseAbarbeiten();
    EXPECT_EQ(datenbestand().datwiegungen->recordset().recordCount(), 4);
    EXPECT_EQ(zeileVon(51), -1);
    EXPECT_TRUE(meldungen.texte().isEmpty()) << meldungen.texte().join('\n').toStdString();
}

namespace {

// A lookup field of the editor, the weighing's column it stands for, and whether the other
// program writes that column or the remark.
struct AbgelehntFall {
    const char* name;
    Nachschlagefeld* (Pickerbereich::*feld)() const;
    const char* spalte;
    bool eigeneSpalte;
};

class AbgelehnteEingabe : public FremdschreibenTest,
                          public ::testing::WithParamInterface<AbgelehntFall> {};

} // namespace

// A lookup entry refused as it is left ("xyz" + Tab) stays as typed while another program writes
// the weighing under the refusal's message: after OK the field holds the typed text with the
// focus; a write of another column shows (the entry selected, as the refusal left it), one of the
// field's own column is asked about after OK (Nein keeps the entry), and Tab refuses the entry
// again. Nothing of it is stored.
TEST_P(AbgelehnteEingabe, BleibtUnterFremdemSchreibenWieGetippt) {
    const AbgelehntFall fall = GetParam();
    alteWiegungen(3);
    zweiteStammzeilen();
    h->liste().anzeigewiegungen();
    betriebsartWaehlen(h->wiege().optbearbeiten());
    Meldungsantworten meldungen;
    ASSERT_EQ(editornummer(), 1);
    Nachschlagefeld* auswahl = (h->picker().*fall.feld)();
    const qint32 gespeichert = CLng(feld(1, fall.spalte));
    h->activateWindow();
    ASSERT_TRUE(echtzeit::fensterAktivAbwarten(h));
    tippen(auswahl, "xyz");
    if (auswahl->view()->isVisible()) QTest::keyClick(auswahl->view(), Qt::Key_Escape);
    ASSERT_EQ(auswahl->text().toStdString(), "xyz");
    const QString anweisung =
        fall.eigeneSpalte
            ? QStringLiteral("UPDATE Wiegungen SET %1 = %1 - 1 WHERE nummer = 1")
                  .arg(QLatin1String(fall.spalte))
            : QStringLiteral("UPDATE Wiegungen SET Anmerkung = 'fremd' WHERE nummer = 1");
    {
        const BeimZeigen unterDerMeldung([&, einmal = true]() mutable {
            if (!std::exchange(einmal, false)) return;
            {
                Fremdprogramm fremd(mdb());
                fremd.schreiben(anweisung);
            }
            warten(1000);
        });
        meldungen.antworten(Qt::Key_Return); // the refusal
        meldungen.antworten(Qt::Key_Return); // the question: Nein keeps the entry
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ereignisseAbarbeiten();
    }
    const QString frage = textladen("haupt", "wiegungGeschrieben", "frage");
    ASSERT_FALSE(meldungen.texte().isEmpty());
    EXPECT_EQ(meldungen.texte().mid(1), fall.eigeneSpalte ? QStringList{frage} : QStringList{});
    EXPECT_EQ(meldungen.unerwartet(), 0);
    EXPECT_EQ(h->focusWidget(), auswahl);
    EXPECT_EQ(auswahl->text().toStdString(), "xyz");
    if (!fall.eigeneSpalte) {
        EXPECT_EQ(auswahl->lineEdit()->selectedText().toStdString(), "xyz");
        EXPECT_EQ(h->editor().txtanmerkung()->text().toStdString(), "fremd");
    }

    const qsizetype bisher = meldungen.texte().size();
    meldungen.antworten(Qt::Key_Return);
    // To the window's focus widget, as the window system gives the key.
    QTest::keyClick(h->windowHandle(), Qt::Key_Tab);
    ereignisseAbarbeiten();
    ASSERT_EQ(meldungen.texte().size(), bisher + 1) << meldungen.texte().join('|').toStdString();
    EXPECT_EQ(meldungen.texte().last(), meldungen.texte().first()) << "refused again";
    EXPECT_EQ(h->focusWidget(), auswahl);
    EXPECT_EQ(auswahl->text().toStdString(), "xyz");
    EXPECT_EQ(CLng(feld(1, fall.spalte)), fall.eigeneSpalte ? gespeichert - 1 : gespeichert);
}

INSTANTIATE_TEST_SUITE_P(
    Felder, AbgelehnteEingabe,
    ::testing::Values(
        AbgelehntFall{"ArtikelAnmerkung", &Pickerbereich::cboartikel, "artikel", false},
        AbgelehntFall{"ArtikelEigene", &Pickerbereich::cboartikel, "artikel", true},
        AbgelehntFall{"AdresseAnmerkung", &Pickerbereich::cboadresse, "adresse", false},
        AbgelehntFall{"AdresseEigene", &Pickerbereich::cboadresse, "adresse", true},
        AbgelehntFall{"SchlagAnmerkung", &Pickerbereich::cboschlag, "schlag", false},
        AbgelehntFall{"SchlagEigene", &Pickerbereich::cboschlag, "schlag", true},
        AbgelehntFall{"ZuordnungAnmerkung", &Pickerbereich::cbozuordnung, "zuordnung", false},
        AbgelehntFall{"ZuordnungEigene", &Pickerbereich::cbozuordnung, "zuordnung", true},
        AbgelehntFall{"Fahrzeug1Anmerkung", &Pickerbereich::cbofahrzeug1, "Fahrzeug1", false},
        AbgelehntFall{"Fahrzeug1Eigene", &Pickerbereich::cbofahrzeug1, "Fahrzeug1", true},
        AbgelehntFall{"Fahrzeug2Anmerkung", &Pickerbereich::cbofahrzeug2, "Fahrzeug2", false},
        AbgelehntFall{"Fahrzeug2Eigene", &Pickerbereich::cbofahrzeug2, "Fahrzeug2", true},
        AbgelehntFall{"Fahrzeug3Anmerkung", &Pickerbereich::cbofahrzeug3, "Fahrzeug3", false},
        AbgelehntFall{"Fahrzeug3Eigene", &Pickerbereich::cbofahrzeug3, "Fahrzeug3", true}),
    [](const auto& fall) { return std::string(fall.param.name); });

namespace {

// The window's writes that another program's lock can meet, besides the editor's save on every
// way out, the values handed to marked weighings and the filter's (above), and the method and
// tick of an axle (AchsgitterTest): a look at an axle, which stores the figures it judges, on a
// click in the axle grid and on a row change to another weighing; a marking on the diagram; a
// deletion; and a point's tick, whose wait (AchsgitterTest) here meets a holder that deletes.
enum class Schreibweg { Achsklick, Zeilenklick, Markierung, Haken, Loeschen };
// How the lock ends: its holder lets go; the operator gives the wait up, as for a lock held for
// good; its holder deletes the row the write is for, then lets go.
enum class Sperrende { Frei, Aufgegeben, Geloescht };

struct SchreibwegFall {
    const char* name;
    Schreibweg weg;
    Sperrende ende;
};

// Weighings 1 and 2 with two axles of four points each, none of them judged yet; the first axle
// of weighing 1 is chosen by hand, its points not used.
class SperreBeimSchreiben : public SperreBeimVerlassen,
                            public ::testing::WithParamInterface<SchreibwegFall> {
protected:
    void SetUp() override {
        SperreBeimVerlassen::SetUp();
        for (int nummer : {1, 2})
            for (int achse : {1, 2}) {
                const bool vonHand = nummer == 1 && achse == 1;
                db::ausfuehren(mdb(),
                               "INSERT INTO Gewichte (Wiegung, achse, Gewicht, Messverfahren, Ok) "
                               "VALUES (?, ?, 0, ?, 0)",
                               {lnummer(nummer), achse, vonHand ? 0 : 1});
                const QVariant schluessel = db::wert(mdb(), "SELECT max(Lnummer) FROM Gewichte");
                for (int messwert : {1000, 1200, 1100, 900})
                    db::ausfuehren(mdb(),
                                   "INSERT INTO Messwerte (Gewicht, status, Messwert, l1, l2, "
                                   "zeit) VALUES (?, ?, ?, 0, 0, 0)",
                                   {schluessel, vonHand ? 0 : 1, messwert});
            }
        h->liste().anzeigewiegungen();
        ASSERT_EQ(editornummer(), 1);
        ASSERT_EQ(h->achsen().grdgewichte()->model()->rowCount(), 2);
    }

    QString achsfeld(int nummer, int achse, const char* spalte) const {
        return db::wert(mdb(),
                        QStringLiteral("SELECT coalesce(%1, 'leer') FROM Gewichte WHERE Wiegung = "
                                       "? AND achse = ?")
                            .arg(QLatin1String(spalte)),
                        {lnummer(nummer), achse})
            .toString();
    }
    QString punktstatus(int nummer, int achse) const {
        return db::wert(mdb(),
                        "SELECT group_concat(status, '') FROM Messwerte WHERE Gewicht IN (SELECT "
                        "Lnummer FROM Gewichte WHERE Wiegung = ? AND achse = ?)",
                        {lnummer(nummer), achse})
            .toString();
    }
    // The statements with which the lock's holder deletes the axle, or the whole weighing.
    static QStringList achseLoeschen(qint32 wiegung, int achse) {
        const QString achsen =
            QStringLiteral("SELECT Lnummer FROM Gewichte WHERE Wiegung = %1 AND achse = %2")
                .arg(wiegung)
                .arg(achse);
        return {QStringLiteral("DELETE FROM Messwerte WHERE Gewicht IN (%1)").arg(achsen),
                QStringLiteral("DELETE FROM Gewichte WHERE Lnummer IN (%1)").arg(achsen)};
    }
    static QStringList wiegungLoeschen(qint32 wiegung) {
        QStringList sql = achseLoeschen(wiegung, 1) + achseLoeschen(wiegung, 2);
        sql << QStringLiteral("DELETE FROM Wiegungen WHERE Lnummer = %1").arg(wiegung);
        return sql;
    }
    // The operator ticks the first point of the current axle.
    void ersterPunktAnkreuzen() const {
        QTableView* tabelle = h->achsen().grdmesswerte()->tabelle();
        QStyleOptionViewItem option;
        option.initFrom(tabelle->viewport());
        option.rect = tabelle->visualRect(tabelle->model()->index(0, 0));
        option.features = QStyleOptionViewItem::HasCheckIndicator;
        QTest::mouseClick(
            tabelle->viewport(), Qt::LeftButton, {},
            tabelle->style()
                ->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, tabelle)
                .center());
    }
    // The operator drags over the whole diagram of the current axle.
    void ueberDasDiagrammZiehen() const {
        Diagrammbild* bild = h->achsen().picDiagramm();
        const double breite = Diagrammbild::groesse.width();
        const auto pixel = [&](double x) {
            return QPoint(qRound(x * bild->width() / breite), bild->height() / 2);
        };
        QTest::mousePress(bild, Qt::LeftButton, {}, pixel(0));
        QTest::mouseMove(bild, pixel(breite));
        QTest::mouseRelease(bild, Qt::LeftButton, {}, pixel(breite));
    }
};

} // namespace

// Another program holds the file while the operator takes one of these ways. The way itself goes
// on at once (the axle or weighing is shown, the diagram drawn) where it is a look, and nothing of
// its write is stored meanwhile; no box, least of all "3211". The info line and the event log say
// that it waits. Once the file is free the write is stored, and then logged; given up, nothing is
// stored and that is said; where the holder deleted its row, nothing is stored, and no line says
// it was.
TEST_P(SperreBeimSchreiben, DerSchreibwegWartetOhneFehlerkasten) {
    const SchreibwegFall fall = GetParam();
    const qint32 eins = lnummer(1);
    if (fall.weg != Schreibweg::Zeilenklick && fall.weg != Schreibweg::Loeschen) {
        h->tabwiegungen()->setCurrentIndex(1);
        ereignisseAbarbeiten();
    }
    // What the write stores once it goes through, as the database shows it.
    const auto gespeichert = [&] {
        switch (fall.weg) {
        case Schreibweg::Achsklick:
            return achsfeld(1, 2, "Standardabweichung") != "leer";
        case Schreibweg::Zeilenklick:
            return achsfeld(2, 1, "Standardabweichung") != "leer";
        case Schreibweg::Markierung:
            return punktstatus(1, 1) == "1111";
        case Schreibweg::Haken:
            return punktstatus(1, 1) == "1000";
        case Schreibweg::Loeschen:
            return !gibt(1);
        }
        return false;
    };
    const struct {
        const char* texte;
        QString was;
        QString geschrieben; // the line of the write itself, once it is stored
    } erwartet = fall.weg == Schreibweg::Achsklick     ? decltype(erwartet){"gueteWartet", "2", {}}
                 : fall.weg == Schreibweg::Zeilenklick ? decltype(erwartet){"gueteWartet", "1", {}}
                 : fall.weg == Schreibweg::Haken       ? decltype(erwartet){"achseWartet", "1", {}}
                 : fall.weg == Schreibweg::Markierung
                     ? decltype(erwartet){"achseWartet", "1",
                                          "Wiegung 1, Achse 1, manuelle Gewichtskorrektur"}
                     : decltype(erwartet){"loeschenWartet", "1", "Löschen Wiegung 1"};
    const auto zeile = [&](const char* schluessel) {
        return textladen("haupt", erwartet.texte, schluessel)
            .arg(erwartet.was, QDir::toNativeSeparators(mdb()));
    };
    ASSERT_FALSE(gespeichert());

    std::optional<Fremdprogramm> fremd(std::in_place, mdb());
    fremd->schreiben("BEGIN IMMEDIATE");
    switch (fall.weg) {
    case Schreibweg::Achsklick:
        h->achsen().grdgewichte()->setCurrentIndex(h->achsen().grdgewichte()->model()->index(1, 0));
        break;
    case Schreibweg::Zeilenklick:
        zeileKlicken(zeileVon(2));
        break;
    case Schreibweg::Markierung:
        ueberDasDiagrammZiehen();
        break;
    case Schreibweg::Haken:
        ersterPunktAnkreuzen();
        break;
    case Schreibweg::Loeschen:
        meldungen->antworten(jaTaste());
        QTest::mouseClick(h->befehlsleiste().cmdlöschen(), Qt::LeftButton);
        break;
    }
    ereignisseAbarbeiten();
    warten(1000);
    ereignisseAbarbeiten();

    // No box but the deletion's question.
    EXPECT_EQ(meldungen->texte().size(), fall.weg == Schreibweg::Loeschen ? 1 : 0)
        << meldungen->texte().join('\n').toStdString();
    if (fall.weg == Schreibweg::Achsklick) {
        EXPECT_EQ(datenbestand().datgewichte->recordset().field("Achse").toInt(), 2);
    }
    if (fall.weg == Schreibweg::Zeilenklick) {
        EXPECT_EQ(editornummer(), 2);
    }
    ASSERT_TRUE(warteanzeige() && warteanzeige()->isVisible());
    EXPECT_TRUE(h->wiege().paninfo()->text().contains(zeile("info")))
        << h->wiege().paninfo()->text().toStdString();
    EXPECT_TRUE(protokoll().contains(zeile("info"))) << protokoll().join('\n').toStdString();
    EXPECT_FALSE(gespeichert());
    if (!erwartet.geschrieben.isEmpty()) {
        EXPECT_FALSE(protokoll().contains(erwartet.geschrieben));
    }

    switch (fall.ende) {
    case Sperrende::Frei:
        fremd.reset();
        break;
    case Sperrende::Aufgegeben:
        QTest::keyClick(warteanzeige(), Qt::Key_Escape);
        ereignisseAbarbeiten();
        break;
    case Sperrende::Geloescht: {
        const QStringList sql = fall.weg == Schreibweg::Loeschen      ? wiegungLoeschen(eins)
                                : fall.weg == Schreibweg::Achsklick   ? achseLoeschen(eins, 2)
                                : fall.weg == Schreibweg::Zeilenklick ? achseLoeschen(lnummer(2), 1)
                                                                      : achseLoeschen(eins, 1);
        for (const QString& anweisung : sql)
            fremd->schreiben(anweisung);
        fremd->schreiben("COMMIT");
        fremd.reset();
        break;
    }
    }
    warten(1000);
    ereignisseAbarbeiten();

    EXPECT_FALSE(warteanzeige()->isVisible());
    const QStringList zeilen = protokoll();
    const qsizetype info = zeilen.indexOf(zeile("info"));
    switch (fall.ende) {
    case Sperrende::Frei:
        EXPECT_TRUE(gespeichert());
        EXPECT_GT(zeilen.indexOf(zeile("durch")), info) << zeilen.join('\n').toStdString();
        if (!erwartet.geschrieben.isEmpty()) {
            EXPECT_GT(zeilen.indexOf(erwartet.geschrieben), info)
                << zeilen.join('\n').toStdString();
        }
        break;
    case Sperrende::Aufgegeben:
        EXPECT_FALSE(gespeichert());
        EXPECT_TRUE(zeilen.contains(zeile("aufgegeben"))) << zeilen.join('\n').toStdString();
        EXPECT_FALSE(zeilen.contains(zeile("durch")));
        break;
    case Sperrende::Geloescht: {
        EXPECT_FALSE(zeilen.contains(zeile("durch"))) << zeilen.join('\n').toStdString();
        EXPECT_FALSE(zeilen.contains(zeile("aufgegeben")));
        const QString geloescht =
            fall.weg == Schreibweg::Loeschen
                ? textladen("haupt", "wiegungGeloescht", "info").arg(QStringLiteral("1"))
                : textladen("haupt", "achseGeloescht", "info").arg(erwartet.was);
        EXPECT_GT(zeilen.indexOf(geloescht), info) << zeilen.join('\n').toStdString();
        break;
    }
    }
    if (fall.ende != Sperrende::Frei && !erwartet.geschrieben.isEmpty()) {
        EXPECT_FALSE(zeilen.contains(erwartet.geschrieben)) << zeilen.join('\n').toStdString();
    }
    EXPECT_EQ(meldungen->texte().size(), fall.weg == Schreibweg::Loeschen ? 1 : 0)
        << meldungen->texte().join('\n').toStdString();
    EXPECT_EQ(meldungen->unerwartet(), 0);
    EXPECT_TRUE(gezeigt.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Wege, SperreBeimSchreiben,
    ::testing::Values(
        SchreibwegFall{"AchsklickFrei", Schreibweg::Achsklick, Sperrende::Frei},
        SchreibwegFall{"AchsklickAufgegeben", Schreibweg::Achsklick, Sperrende::Aufgegeben},
        SchreibwegFall{"AchsklickGeloescht", Schreibweg::Achsklick, Sperrende::Geloescht},
        SchreibwegFall{"ZeilenklickFrei", Schreibweg::Zeilenklick, Sperrende::Frei},
        SchreibwegFall{"ZeilenklickAufgegeben", Schreibweg::Zeilenklick, Sperrende::Aufgegeben},
        SchreibwegFall{"ZeilenklickGeloescht", Schreibweg::Zeilenklick, Sperrende::Geloescht},
        SchreibwegFall{"MarkierungFrei", Schreibweg::Markierung, Sperrende::Frei},
        SchreibwegFall{"MarkierungAufgegeben", Schreibweg::Markierung, Sperrende::Aufgegeben},
        SchreibwegFall{"MarkierungGeloescht", Schreibweg::Markierung, Sperrende::Geloescht},
        SchreibwegFall{"HakenFrei", Schreibweg::Haken, Sperrende::Frei},
        SchreibwegFall{"HakenAufgegeben", Schreibweg::Haken, Sperrende::Aufgegeben},
        SchreibwegFall{"HakenGeloescht", Schreibweg::Haken, Sperrende::Geloescht},
        SchreibwegFall{"LoeschenFrei", Schreibweg::Loeschen, Sperrende::Frei},
        SchreibwegFall{"LoeschenAufgegeben", Schreibweg::Loeschen, Sperrende::Aufgegeben},
        SchreibwegFall{"LoeschenGeloescht", Schreibweg::Loeschen, Sperrende::Geloescht}),
    [](const auto& fall) { return std::string(fall.param.name); });

namespace {

// The writes beyond the editor's: the ticket's lines before each of the three ticket buttons runs
// its template, the clearing of the presets, the deletion of a master record and of a
// calibration curve, and the recalculation of a curve's weighings once the operator has saved it
// and said yes (the other program takes the file while the question stands).
enum class Nebenweg {
    Wiegeschein,
    Vorschau,
    Direkt,
    Voreinstellungen,
    Stammloeschen,
    Kurveloeschen,
    Neuberechnung
};

struct NebenwegFall {
    const char* name;
    Nebenweg weg;
    bool frei;     // the lock is freed; else it is held for good and the operator gives up
    short sprache; // the window's language
};

class SperreAufNebenwegen : public SperreBeimVerlassen,
                            public ::testing::WithParamInterface<NebenwegFall> {
protected:
    void SetUp() override {
        SperreBeimVerlassen::SetUp();
        // The ticket of weighing 1 with its vehicles' tares has one line, that of the weighing;
        // a line of an earlier ticket is still in the table.
        db::ausfuehren(mdb(), "UPDATE Wiegungen SET leergewichtverwenden = 1 WHERE nummer = 1");
        db::ausfuehren(mdb(), "INSERT INTO AusWiegungen (Status, Bezeichnung, Nummer, Datum, "
                              "Zeit, Gesamtgewicht, Kennzeichen, NrFahrzeug) VALUES (0, 'alt', "
                              "99, '0', '0', 0, '', 0)");
        einstellungen.auswiegung = 1;
        db::ausfuehren(mdb(), "UPDATE Einstellungen SET voreinstellungleergewicht = 1");
        db::ausfuehren(mdb(), "INSERT INTO Fahrzeuge (nummer, Aktiv, bezeichnung) VALUES (7, 1, "
                              "'Frei')");
        db::ausfuehren(mdb(), "INSERT INTO Kalibrierung (status, Aktiv, nummer, bezeichnung) "
                              "VALUES (0, 1, 6, 'Mais')");
        // Weighing 3 was computed with curve 8, whose points now give a dry matter of 85 %.
        const int gras =
            kalibrierungen::speichern({1, 8, QStringLiteral("Gras"), QString()},
                                      {{Currency::ausGanzzahl(100), Currency::ausGanzzahl(10)},
                                       {Currency::ausGanzzahl(200), Currency::ausGanzzahl(20)}},
                                      {});
        db::ausfuehren(mdb(),
                       "UPDATE Wiegungen SET FKalibrierung = ?, FMesswert = 150, FTM = 0 WHERE "
                       "nummer = 3",
                       {gras});
    }

    // What the write stores once it goes through.
    bool geschrieben(Nebenweg weg) const {
        switch (weg) {
        case Nebenweg::Wiegeschein:
        case Nebenweg::Vorschau:
        case Nebenweg::Direkt:
            return db::wert(mdb(), "SELECT group_concat(Nummer) FROM AusWiegungen").toString() ==
                   QLatin1String("1");
        case Nebenweg::Voreinstellungen:
            return db::wert(mdb(), "SELECT voreinstellungleergewicht FROM Einstellungen").toInt() ==
                   0;
        case Nebenweg::Stammloeschen:
            return db::wert(mdb(), "SELECT count(*) FROM Fahrzeuge WHERE nummer = 7").toInt() == 0;
        case Nebenweg::Kurveloeschen:
            return db::wert(mdb(), "SELECT count(*) FROM Kalibrierung WHERE nummer = 6").toInt() ==
                   0;
        case Nebenweg::Neuberechnung:
            return CCur(db::wert(mdb(), "SELECT FTM FROM Wiegungen WHERE nummer = 3")) ==
                   Currency::ausGanzzahl(85);
        }
        return false;
    }
    // The row of a list that shows `text` in a cell.
    static int zeileMit(const QAbstractItemModel* modell, const QString& text) {
        for (int zeile = 0; zeile < modell->rowCount(); ++zeile)
            for (int spalte = 0; spalte < modell->columnCount(); ++spalte)
                if (modell->index(zeile, spalte).data().toString() == text) return zeile;
        return -1;
    }
    static void zeileKlicken(QTableView* tabelle, int zeile) {
        const QModelIndex index = tabelle->model()->index(zeile, 1);
        tabelle->scrollTo(index);
        QTest::mouseClick(tabelle->viewport(), Qt::LeftButton, {},
                          tabelle->visualRect(index).center());
    }
};

} // namespace

// Another program holds the file as the operator takes one of these ways: the write waits beside
// its window, whose notice, info line and event log name the file and the lock in the window's
// language; nothing of it is written, no box appears and no template runs meanwhile. Freed, the
// write goes through and is said after it is stored, and only then the ticket's template runs
// (here to the box that no printer is installed). Held for good and given up, nothing is written,
// no template runs and no line says it was done.
TEST_P(SperreAufNebenwegen, DerSchreibwegWartetUndNenntDieDatei) {
    const NebenwegFall fall = GetParam();
    const QScopedValueRollback sprachwahl(sprache.sprachnummer, fall.sprache);
    const bool wiegeschein = fall.weg == Nebenweg::Wiegeschein || fall.weg == Nebenweg::Vorschau ||
                             fall.weg == Nebenweg::Direkt;
    const struct {
        const char* form;
        const char* texte;
        QString was;
    } erwartet = wiegeschein ? decltype(erwartet){"haupt", "wiegescheinWartet", "1"}
                 : fall.weg == Nebenweg::Voreinstellungen
                     ? decltype(erwartet){"haupt", "voreinstellungenWartet",
                                          h->voreinstellungen().cmdvorl()->text().remove(u'&')}
                 : fall.weg == Nebenweg::Stammloeschen
                     ? decltype(erwartet){"frmstamm", "loeschenWartet", "7"}
                 : fall.weg == Nebenweg::Kurveloeschen
                     ? decltype(erwartet){"Kalibrierung", "loeschenWartet", "6"}
                     : decltype(erwartet){"Kalibrierung", "neuberechnenWartet", "8"};
    const auto zeile = [&](const char* schluessel) {
        return textladen(erwartet.form, erwartet.texte, schluessel)
            .arg(erwartet.was, QDir::toNativeSeparators(mdb()));
    };
    // The words of the window's language, not German in an English window.
    ASSERT_EQ(zeile("info").contains(QLatin1String("locked by another program")),
              fall.sprache == 2);
    ASSERT_FALSE(geschrieben(fall.weg));

    // The way under the lock, in the window that takes it; `info` is its info line, if any. The
    // other program takes the file before the way, or where the way calls `sperren`.
    using Sperren = std::function<void()>;
    const auto schreibweg = [&](QWidget* fenster,
                                const std::function<void(const Sperren&)>& handeln,
                                const std::function<QString()>& info) {
        std::optional<Fremdprogramm> fremd;
        const Sperren sperren = [&] {
            fremd.emplace(mdb());
            fremd->schreiben("BEGIN IMMEDIATE");
        };
        if (fall.weg != Nebenweg::Neuberechnung) sperren();
        // The deletions and the recalculation ask first.
        const qsizetype boxenVorher =
            meldungen->texte().size() + (fall.weg == Nebenweg::Stammloeschen ||
                                                 fall.weg == Nebenweg::Kurveloeschen ||
                                                 fall.weg == Nebenweg::Neuberechnung
                                             ? 1
                                             : 0);
        handeln(sperren);
        ASSERT_TRUE(fremd) << meldungen->texte().join('|').toStdString();
        ereignisseAbarbeiten();
        for (int i = 0; i < 3; ++i) {
            uhr::vorstellen(1000);
            ereignisseAbarbeiten();
        }
        auto* notiz = fenster->findChild<QDialog*>("sperrwarten");
        ASSERT_TRUE(notiz && notiz->isVisible()) << meldungen->texte().join('|').toStdString();
        EXPECT_TRUE(notiz->findChild<QLabel*>()->text().contains(zeile("info")));
        if (info) {
            EXPECT_TRUE(info().contains(zeile("info"))) << info().toStdString();
        }
        EXPECT_TRUE(protokoll().contains(zeile("info"))) << protokoll().join('\n').toStdString();
        EXPECT_FALSE(geschrieben(fall.weg));
        EXPECT_EQ(meldungen->texte().size(), boxenVorher)
            << meldungen->texte().join('\n').toStdString();

        if (fall.frei) {
            // The ticket's template finds no printer and says so.
            if (wiegeschein) meldungen->antworten(Qt::Key_Return);
            fremd.reset();
        } else {
            uhr::vorstellen(5000);
            ereignisseAbarbeiten();
            EXPECT_TRUE(notiz->isVisible());
            QTest::keyClick(notiz, Qt::Key_Escape);
            ereignisseAbarbeiten();
        }
        uhr::vorstellen(1000);
        ereignisseAbarbeiten();
        EXPECT_FALSE(notiz->isVisible());
        const QStringList zeilen = protokoll();
        const qsizetype wartet = zeilen.indexOf(zeile("info"));
        EXPECT_EQ(geschrieben(fall.weg), fall.frei);
        if (fall.frei) {
            EXPECT_GT(zeilen.indexOf(zeile("durch")), wartet) << zeilen.join('\n').toStdString();
            EXPECT_FALSE(zeilen.contains(zeile("aufgegeben")));
        } else {
            EXPECT_GT(zeilen.indexOf(zeile("aufgegeben")), wartet)
                << zeilen.join('\n').toStdString();
            EXPECT_FALSE(zeilen.contains(zeile("durch")));
            EXPECT_EQ(db::wert(mdb(), "SELECT count(*) FROM AusWiegungen WHERE Bezeichnung = "
                                      "'alt'")
                          .toInt(),
                      1)
                << "the earlier ticket's line is kept";
        }
        // The ticket's template runs once its lines are written, and only then.
        const QStringList boxen = meldungen->texte().mid(boxenVorher);
        if (wiegeschein && fall.frei) {
            ASSERT_EQ(boxen.size(), 1);
            EXPECT_EQ(boxen[0], textladen(QStringLiteral("haupt"), QStringLiteral("Ausgabe"),
                                          QStringLiteral("keinDrucker")));
        } else {
            EXPECT_TRUE(boxen.isEmpty()) << boxen.join('\n').toStdString();
        }
    };

    switch (fall.weg) {
    case Nebenweg::Wiegeschein:
    case Nebenweg::Vorschau:
    case Nebenweg::Direkt: {
        QPushButton* knopf = fall.weg == Nebenweg::Wiegeschein ? h->befehlsleiste().cmdwiegeschein()
                             : fall.weg == Nebenweg::Vorschau
                                 ? h->befehlsleiste().cmdwiegescheinb()
                                 : h->befehlsleiste().cmdwiegescheind();
        schreibweg(
            h, [&](const Sperren&) { QTest::mouseClick(knopf, Qt::LeftButton); },
            [&] { return h->wiege().paninfo()->text(); });
        break;
    }
    case Nebenweg::Voreinstellungen: {
        QPushButton* knopf = h->voreinstellungen().cmdvorl();
        ASSERT_TRUE(knopf->isVisible() && knopf->isEnabled());
        schreibweg(
            h, [&](const Sperren&) { QTest::mouseClick(knopf, Qt::LeftButton); },
            [&] { return h->wiege().paninfo()->text(); });
        break;
    }
    case Nebenweg::Stammloeschen: {
        Stamm fenster;
        meldung::setModalHandler([&](QDialog*) {
            fenster.show();
            fenster.activateWindow();
            EXPECT_TRUE(echtzeit::fensterAktivAbwarten(&fenster));
            fenster.tabstammdaten->setCurrentIndex(seite::fahrzeuge);
            ereignisseAbarbeiten();
            Stamm::Seite& s = fenster.seite(seite::fahrzeuge);
            zeileKlicken(s.gitter->tabelle(), zeileMit(s.gitter->tabelle()->model(), "Frei"));
            ereignisseAbarbeiten();
            EXPECT_EQ(s.texte.value(QStringLiteral("nummer"))->text(), QStringLiteral("7"));
            schreibweg(
                &fenster,
                [&](const Sperren&) {
                    meldungen->antworten(jaTaste());
                    QTest::mouseClick(fenster.cmdlöschen, Qt::LeftButton);
                },
                [&] { return s.info->text(); });
            return int(QDialog::Rejected);
        });
        fenster.zeigen();
        break;
    }
    case Nebenweg::Kurveloeschen: {
        Kalibrierung fenster;
        fenster.Form_Load();
        fenster.show();
        fenster.activateWindow();
        ASSERT_TRUE(echtzeit::fensterAktivAbwarten(&fenster));
        zeileKlicken(fenster.grd->tabelle(), zeileMit(fenster.grd->tabelle()->model(), "Mais"));
        ereignisseAbarbeiten();
        schreibweg(&fenster,
                   [&](const Sperren&) {
                       meldungen->antworten(jaTaste());
                       QTest::mouseClick(fenster.cmdlöschen, Qt::LeftButton);
                   },
                   {});
        break;
    }
    case Nebenweg::Neuberechnung: {
        Kalibrierung fenster;
        fenster.Form_Load();
        fenster.show();
        fenster.activateWindow();
        ASSERT_TRUE(echtzeit::fensterAktivAbwarten(&fenster));
        QTableView* tabelle = fenster.grd->tabelle();
        zeileKlicken(tabelle, zeileMit(tabelle->model(), "Gras"));
        ereignisseAbarbeiten();
        QTest::mouseClick(fenster.txtbezeichnung, Qt::LeftButton);
        fenster.txtbezeichnung->selectAll();
        QTest::keyClicks(fenster.txtbezeichnung, "Grassilage");
        schreibweg(&fenster,
                   [&](const Sperren& sperren) {
                       // Leaving the curve saves it and asks; the other program takes the file
                       // while the question stands, then the operator says yes.
                       bool gesperrt = false;
                       const BeimZeigen frage([&] {
                           if (!std::exchange(gesperrt, true)) sperren();
                       });
                       meldungen->antworten(jaTaste());
                       zeileKlicken(tabelle, zeileMit(tabelle->model(), "Mais"));
                       EXPECT_EQ(db::wert(mdb(), "SELECT count(*) FROM Kalibrierung WHERE "
                                                 "bezeichnung = 'Grassilage'")
                                     .toInt(),
                                 1)
                           << "the curve is saved before the question";
                   },
                   {});
        // Freed, the list goes on to the row clicked; given up, it stays on the curve.
        EXPECT_EQ(fenster.txtbezeichnung->text(), fall.frei ? "Mais" : "Grassilage");
        break;
    }
    }
    EXPECT_EQ(meldungen->unerwartet(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Wege, SperreAufNebenwegen,
    ::testing::Values(NebenwegFall{"WiegescheinFrei", Nebenweg::Wiegeschein, true, 1},
                      NebenwegFall{"WiegescheinAufgegeben", Nebenweg::Wiegeschein, false, 2},
                      NebenwegFall{"VorschauFrei", Nebenweg::Vorschau, true, 2},
                      NebenwegFall{"VorschauAufgegeben", Nebenweg::Vorschau, false, 1},
                      NebenwegFall{"DirektFrei", Nebenweg::Direkt, true, 1},
                      NebenwegFall{"DirektAufgegeben", Nebenweg::Direkt, false, 2},
                      NebenwegFall{"VoreinstellungenFrei", Nebenweg::Voreinstellungen, true, 1},
                      NebenwegFall{"VoreinstellungenAufgegeben", Nebenweg::Voreinstellungen, false,
                                   2},
                      NebenwegFall{"StammloeschenFrei", Nebenweg::Stammloeschen, true, 2},
                      NebenwegFall{"StammloeschenAufgegeben", Nebenweg::Stammloeschen, false, 1},
                      NebenwegFall{"KurveloeschenFrei", Nebenweg::Kurveloeschen, true, 1},
                      NebenwegFall{"KurveloeschenAufgegeben", Nebenweg::Kurveloeschen, false, 2},
                      NebenwegFall{"NeuberechnungFrei", Nebenweg::Neuberechnung, true, 2},
                      NebenwegFall{"NeuberechnungAufgegeben", Nebenweg::Neuberechnung, false, 1}),
    [](const auto& fall) { return std::string(fall.param.name); });
