// The weighings list's pane alone, without the main window: its surroundings are a fake that
// records what the pane asks of them.
#include "frame/datenbestand.h"
#include "frame/globale.h"
#include "frame/texte.h"
#include "gelistet.h"
#include "mainwindow/listenbereich.h"
#include "mainwindow/sortierung.h"
#include "platform/anwendung.h"
#include "platform/datenansicht.h"
#include "platform/datenbank.h"
#include "platform/registrierung.h"
#include "support/echtzeit.h"
#include "support/programmordner.h"
#include "widgets/datengitter.h"
#include "widgets/datumsfeld.h"
#include "widgets/meldungen.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QHeaderView>
#include <QPushButton>
#include <QTest>
#include <memory>

namespace listenbereich_test {

class ListenbereichTest : public Programmordner {
protected:
    void SetUp() override {
        Programmordner::SetUp();
        sprachvariablen();
        datenbestand().datenbankenZuweisen();
        // Three weighings of one day: two to the left, one to the right.
        for (const auto& [nummer, zeit, richtung, gewicht] :
             {std::tuple{3, "080000", 0, 1000}, {1, "090000", 1, 4000}, {2, "100000", 0, 2000}})
            db::sqliteAbfrage(
                mdb(),
                QStringLiteral("INSERT INTO Wiegungen (nummer, Datum, zeit, Richtung, "
                               "Aktiv, Gesamtgewicht, artikel, adresse, schlag, "
                               "zuordnung, Fahrzeug1, Fahrzeug2, Fahrzeug3) VALUES "
                               "(?, '20160101', ?, ?, 1, ?, 1, 1, 1, 1, 1, 1, 1)"),
                {nummer, QString::fromLatin1(zeit), richtung, gewicht});
        bereich = std::make_unique<Listenbereich>(
            datenbestand(), Listenbereich::Umgebung{sperre,
                                                    sicherunglaeuft,
                                                    {fokuspruefung, eingabefehler},
                                                    [this](std::function<void()> danach) {
                                                        gehalten = std::move(danach);
                                                    },
                                                    [this] { ++zumEditor; },
                                                    [] { return qint64(0); }});
        bereich->filterdatenbankZuweisen();
        bereich->filteransichtenZeigen();
        bereich->sortierungSetzen(QStringLiteral("Datum,Zeit"));
        bereich->txtdatumvon()->setDatumszahl(20160101);
        sperre = 1;
        bereich->filteralle();
        sperre = 0;
        bereich->resize(900, 600);
        bereich->grdwiegungen()->setGeometry(0, 150, 900, 400);
        bereich->show();
        ASSERT_TRUE(echtzeit::fensterSichtbarAbwarten(bereich.get()));
    }

    void TearDown() override {
        bereich.reset();
        Programmordner::TearDown();
    }

    // The numbers of the weighings the list holds, in its order.
    QList<int> liste() const { return gelisteteNummern(datenbestand()); }

    void klicken(QWidget* feld) const {
        QTest::mouseClick(feld, Qt::LeftButton, {}, QPoint(5, feld->height() / 2));
    }

    short sperre = 0;
    const bool sicherunglaeuft = false;
    short fokuspruefung = 0;
    short eingabefehler = 0;
    std::function<void()> gehalten;
    int zumEditor = 0;
    std::unique_ptr<Listenbereich> bereich;
};

// The filter area, a header click and the sum line work on the pane alone; Enter in the list asks
// the window for the editor.
TEST_F(ListenbereichTest, FiltertSortiertSummiertUndFuehrtZumEditor) {
    ASSERT_TRUE(bereich->anzeigewiegungen());
    EXPECT_EQ(liste(), (QList<int>{3, 1, 2}));
    EXPECT_EQ(bereich->grdwiegungen()->fusszeile(5), "7.000\n2.333");

    klicken(bereich->chklinks());
    EXPECT_EQ(liste(), (QList<int>{1}));
    EXPECT_TRUE(bereich->filterbedingung().endsWith(" and Richtung = 1"));
    EXPECT_EQ(bereich->grdwiegungen()->fusszeile(5), "4.000\n4.000");
    klicken(bereich->chklinks());

    QHeaderView* kopf = bereich->grdwiegungen()->horizontalHeader();
    QTest::mouseClick(
        kopf->viewport(), Qt::LeftButton, {},
        QPoint(kopf->sectionViewportPosition(1) + kopf->sectionSize(1) / 2, kopf->height() / 2));
    EXPECT_EQ(bereich->sortierung(), "Nummer");
    EXPECT_EQ(liste(), (QList<int>{1, 2, 3}));
    EXPECT_EQ(bereich->grdwiegungen()->fusszeile(5), "7.000\n2.333");

    sprache.entertaste = 1;
    bereich->grdwiegungen()->tabelle()->setFocus();
    QTest::keyClick(bereich->grdwiegungen()->tabelle(), Qt::Key_Return);
    EXPECT_EQ(zumEditor, 1);
    EXPECT_EQ(fokuspruefung, 1);
}

// A sort order that the per-user file cannot take: the list is sorted as clicked, a box names
// the file and the cause, once while it stands, and nothing of the order is kept.
TEST_F(ListenbereichTest, NichtGespeicherteSortierungNenntDieDatei) {
    const QString datei = benutzerwertdatei(anwendung::titel);
    // A folder in the file's place: nothing can be written there, whoever runs the test.
    ASSERT_TRUE(QDir().mkpath(datei));
    ASSERT_TRUE(bereich->anzeigewiegungen());
    const qsizetype vorher = meldung::aufgezeichnet().size();
    QHeaderView* kopf = bereich->grdwiegungen()->horizontalHeader();
    const auto kopfKlicken = [kopf](int spalte) {
        QTest::mouseClick(kopf->viewport(), Qt::LeftButton, {},
                          QPoint(kopf->sectionViewportPosition(spalte) + 5, kopf->height() / 2));
    };
    kopfKlicken(1);
    EXPECT_EQ(bereich->sortierung(), "Nummer");
    EXPECT_EQ(liste(), (QList<int>{1, 2, 3}));
    kopfKlicken(1);

    QStringList gesagt;
    for (const meldung::Aufzeichnung& a : meldung::aufgezeichnet().mid(vorher))
        gesagt << a.text;
    ASSERT_EQ(gesagt.size(), 1) << gesagt.join(u'\n').toStdString();
    EXPECT_TRUE(gesagt.first().contains(QDir::toNativeSeparators(datei)));
    EXPECT_TRUE(gesagt.first().contains(QStringLiteral("kein Zugriff")));
    EXPECT_FALSE(gesagt.first().contains(QStringLiteral("gespeichert"), Qt::CaseInsensitive));
    QDir().rmdir(datei);
    EXPECT_FALSE(sortierungladen(bereich->grdwiegungen()->objectName(), {}).contains("Nummer"));
}

// Every way of the filter area and the grid to a new reading passes the editor's gate: refused,
// the list stays as it was and the filter area shows it so; once the gate lets it through, the
// held reading takes what the operator set.
TEST_F(ListenbereichTest, JederWegZumLesenGehtDurchDieSperreDesEditors) {
    ASSERT_TRUE(bereich->anzeigewiegungen());
    bereich->activateWindow();
    ASSERT_TRUE(echtzeit::fensterAktivAbwarten(bereich.get()));
    bool verweigert = true;
    const QMetaObject::Connection pruefung =
        QObject::connect(datenbestand().datwiegungen, &Datenansicht::validate, bereich.get(),
                         [&](int, bool* abbrechen) { *abbrechen = verweigert; });
    QHeaderView* kopf = bereich->grdwiegungen()->horizontalHeader();
    const struct {
        const char* weg;
        std::function<void()> gehen;
        QList<int> danach;
    } wege[] = {
        {"left box", [&] { klicken(bereich->chklinks()); }, {1}},
        {"right picture button", [&] { klicken(bereich->cmdrechts()); }, {3, 2}},
        {"header Nr.",
         [&] {
             QTest::mouseClick(kopf->viewport(), Qt::LeftButton, {},
                               QPoint(kopf->sectionViewportPosition(1) + 5, kopf->height() / 2));
         },
         {1, 2, 3}},
        {"start date left by Tab",
         [&] {
             bereich->txtdatumvon()->setFocus(Qt::OtherFocusReason);
             bereich->txtdatumvon()->setDatumszahl(20160102);
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
         },
         {}},
    };
    for (const auto& weg : wege) {
        SCOPED_TRACE(weg.weg);
        verweigert = true;
        const Listenbereich::Filterstand vorher = bereich->filterstand();
        weg.gehen();
        EXPECT_EQ(liste(), (QList<int>{3, 1, 2}));
        EXPECT_EQ(bereich->filterstand().links, vorher.links);
        EXPECT_EQ(bereich->filterstand().rechts, vorher.rechts);
        EXPECT_EQ(bereich->filterstand().von, vorher.von) << "the filter area shows the list";
        ASSERT_TRUE(gehalten);

        verweigert = false;
        std::exchange(gehalten, {})();
        EXPECT_EQ(liste(), weg.danach);
        EXPECT_FALSE(gehalten);

        // Back to every weighing in the order of the day.
        sperre = 1;
        bereich->filteralle();
        bereich->txtdatumvon()->setDatumszahl(20160101);
        sperre = 0;
        bereich->sortierungSetzen(QStringLiteral("Datum,Zeit"));
        sortierungspeichern(bereich->grdwiegungen()->objectName(), bereich->sortierung());
        ASSERT_TRUE(bereich->anzeigewiegungen());
    }
    QObject::disconnect(pruefung);
}

} // namespace listenbereich_test
