// Every window after a start in each of the nine languages, on a 1366 x 768 screen: each caption,
// button, tab, heading and value fits its place, no input control lies under another widget, and
// the window fits the screen. One walk per family of windows; the main window in each of its
// modes, over weighings whose figures are as wide as a large site's.
#include "app/einstellungsanbindung.h"
#include "backup/rsichern.h"
#include "backup/sichern.h"
#include "mainwindow/frmvorschau.h"
#include "mainwindow/haupt.h"
#include "mainwindow/voreinstellungsbereich.h"
#include "mainwindow/wiegebereich.h"
#include "masterdata/stamm.h"
#include "moisture/kalibrierung.h"
#include "platform/datenbank.h"
#include "presets/frmvor.h"
#include "reports/auswiegungen.h"
#include "settings/frmeinst.h"
#include "settings/frmkal.h"
#include "sprachstart.h"
#include "support/echtzeit.h"
#include "support/passform.h"
#include "widgets/berichtentwurf.h"
#include "widgets/druckoptionen.h"
#include "widgets/formulartexte.h"
#include "widgets/frmstart.h"
#include "widgets/meldungen.h"
#include "widgets/panel3d.h"
#include "widgets/protokollfenster.h"
#include "widgets/spracheneu.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <memory>

namespace {

class Passform : public SprachstartTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        SprachstartTest::SetUp();
        ASSERT_TRUE(starten(GetParam())) << "the program stopped at its start";
    }

    void TearDown() override {
        EXPECT_TRUE(funde.isEmpty())
            << "language " << GetParam() << ", " << funde.size() << " texts cut or covered:\n  "
            << funde.join(QStringLiteral("\n  ")).toStdString();
        SprachstartTest::TearDown();
    }

    // The main window translates itself as it loads, the others as the start does it for them.
    void pruefen(QWidget* fenster) {
        if (fenster != &haupt()) formulartexteladen(fenster);
        funde.append(passformPruefen(fenster));
        funde.removeDuplicates();
        if (fenster != &haupt()) fenster->hide();
    }

    // Weighings as a site of a million has them: seven-digit numbers, full weights, dry matter,
    // each with an axle of every measuring method.
    void grosseWiegungenAnlegen() const {
        const QString mdb = datei(QStringLiteral("kelon.mdb"));
        db::ausfuehren(
            mdb,
            QStringLiteral(
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 40) "
                "INSERT INTO Wiegungen (nummer, Datum, zeit, Richtung, Aktiv, Ok, Gesamtgewicht, "
                "Leergewicht, Nettogewicht, leergewichtverwenden, FTM, NettoTM, artikel, adresse, "
                "schlag, zuordnung, Fahrzeug1, Fahrzeug2, Fahrzeug3) "
                "SELECT 9999960 + i, '20261231', '235959', i % 2, 1, 1, 99999, 88888, 11111, 1, "
                "99.99, 11110, 1, 1, 1, 1, 1, 1, 1 FROM n"));
        db::ausfuehren(mdb,
                       QStringLiteral("INSERT INTO Gewichte (Wiegung, achse, Gewicht, "
                                      "Standardabweichung, RegrGerSteigung, Geschwindigkeit, "
                                      "Messverfahren, Ok) "
                                      "SELECT w.Lnummer, v.n, 29999, 99.9, -99.9, 99.9, v.n - 1, 1 "
                                      "FROM Wiegungen w, (SELECT 1 AS n UNION SELECT 2 UNION "
                                      "SELECT 3 UNION SELECT 4 UNION SELECT 21) v"));
    }

    QStringList funde;
};

// The main window at its smallest and at the screen's size, in each mode with its list, filters,
// sum line and editor pages; in the weighing modes with the presets' frame and a transmitter
// logged in with a keypad entry under way.
TEST_P(Passform, Hauptfenster) {
    grosseWiegungenAnlegen();
    // The start reads them as a site's program does.
    ASSERT_TRUE(starten(GetParam()));
    funkvorgabe.sender = 99999;
    funkvorgabe.eingabeschritt = 4;
    funkvorgabe.taste = 9999;
    Haupt& h = haupt();
    h.show();
    ASSERT_TRUE(echtzeit::fensterSichtbarAbwarten(&h));
    for (const QSize groesse : {h.minimumSize(), QSize(1366, 768 - 30)}) {
        h.resize(groesse);
        QCoreApplication::processEvents();
        const QRect vorgaben = h.voreinstellungen().FraZuordnung()->geometry();
        for (QRadioButton* modus : {h.wiege().optwiegen(), h.wiege().optwiegens(),
                                    h.wiege().optmanuell(), h.wiege().optbearbeiten()}) {
            // A mode button takes a click on its circle or its caption.
            QTest::mouseClick(modus, Qt::LeftButton, {}, QPoint(8, modus->height() / 2));
            ASSERT_TRUE(modus->isChecked());
            EXPECT_EQ(h.voreinstellungen().panvfunk()->isVisible(),
                      modus != h.wiege().optbearbeiten());
            pruefen(&h);
        }
        EXPECT_EQ(h.voreinstellungen().FraZuordnung()->geometry(), vorgaben)
            << "the presets' frame stays in its place";
    }
}

// The master data with a vehicle as long in name, number and tare as a site has them.
TEST_P(Passform, Stammdaten) {
    db::ausfuehren(
        datei(QStringLiteral("kelon.mdb")),
        QStringLiteral("INSERT INTO Fahrzeuge (nummer, Aktiv, status, Bezeichnung, "
                       "Eigengewicht) "
                       "VALUES (9999999, 1, 0, 'Traktor mit Kipper 18 t, blau', 99999)"));
    ASSERT_TRUE(starten(GetParam()));
    // Walked while it is open, as its opening has queried every page.
    meldung::setModalHandler([&](QDialog* fenster) {
        funde.append(passformPruefen(fenster));
        return int(QDialog::Rejected);
    });
    stamm().zeigen();
    stamm().hide();
}

// The moisture calibration and the amplifier's calibration.
TEST_P(Passform, Kalibrierung) {
    pruefen(&kalibrierung());
    QLineEdit kalibrierfaktor;
    Frmkal verstaerker(&kalibrierfaktor, haupt().erfassung());
    pruefen(&verstaerker);
}

TEST_P(Passform, Einstellungen) {
    Frmeinst einstellungen(haupt().erfassung(), einstellungsanbindung(haupt()));
    einstellungen.Form_Load();
    pruefen(&einstellungen);
}

TEST_P(Passform, Dialoge) {
    std::unique_ptr<QWidget> fenster[] = {
        std::make_unique<Protokoll>(),
        std::make_unique<Frmvor>(),
        std::make_unique<AusWiegungen>(),
        std::make_unique<sichern>(
            20160101, 20160408, [] {}, [] {}),
        std::make_unique<rsichern>(
            20160101, 20160408, [] {}, [] {}),
        std::make_unique<Frmvorschau>(),
        std::make_unique<Spracheneu>(),
        std::make_unique<Frmstart>(),
        std::make_unique<Druckoptionen>(),
        std::make_unique<Berichtentwurf>(datei(QStringLiteral("Reporte/Wiegungen_Liste.lst")),
                                         QStringList{QStringLiteral("Wiegungen.nummer")})};
    for (const auto& f : fenster)
        pruefen(f.get());
}

INSTANTIATE_TEST_SUITE_P(Sprachen, Passform, ::testing::Range(1, 10));

} // namespace
