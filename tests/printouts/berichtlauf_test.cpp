#include "printouts/druckfixture.h"

#include "frame/datenbestand.h"
#include "frame/globale.h"
#include "platform/berichtaufzeichnung.h"
#include "platform/drucker.h"
#include "platform/meldungen.h"
#include "platform/uhr.h"
#include "printouts/berichtlauf.h"
#include "reports/berichtsmodul.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

class Berichtlauf : public Drucktest {
protected:
    void SetUp() override {
        Drucktest::SetUp();
        QDir().mkpath(datei(QStringLiteral("Reporte")));
        QFile::copy(QDir(gebauterProgrammordner()).filePath("Reporte/Auswertung_Wiegeschein.lst"),
                    datei(QStringLiteral("Reporte/Auswertung_Wiegeschein.lst")));
        datenbestand().datEinstellungen->setRecordSource(
            QStringLiteral("select * from Einstellungen"));
        datenbestand().datEinstellungen->refresh();
        einstellungen.auswiegung = 1;
        einstellungen.auswiegungformular = QStringLiteral("Auswertung_Wiegeschein");
        uhr::virtuellStarten(QDateTime(QDate(2016, 3, 5), QTime(10, 0)));
        const int eins = wiegungAnlegen(1, {{QStringLiteral("Gesamtgewicht"), 12340},
                                            {QStringLiteral("leergewichtverwenden"), 0}});
        const int zwei = wiegungAnlegen(2, {{QStringLiteral("Gesamtgewicht"), 4560},
                                            {QStringLiteral("leergewichtverwenden"), 0}});
        paar = {zwei, eins};
    }
    void TearDown() override {
        berichtsmodulFreigeben();
        Drucktest::TearDown();
    }
    QList<qint32> paar;
    Berichtaufzeichnung ll;
};

// The main ticket button with a text printer: the ticket's variables, then the template as
// plain text under its title of the day.
TEST_F(Berichtlauf, WiegescheinAlsTextMitTitelDesTages) {
    drucker::testdruckerSetzen(QStringLiteral("Drucker"), datei(QStringLiteral("d.pdf")));
    einstellungen.nadeldrucker = 1;
    wiegescheinBericht(ll, nullptr, paar, Wiegescheinknopf::wiegeschein);
    EXPECT_TRUE(meldung::aufgezeichnet().isEmpty());
    EXPECT_EQ(berichtsmodul().reportdatei, QStringLiteral("Reporte/Auswertung_Wiegeschein.lst"));
    EXPECT_TRUE(ll.argumenteVon("LlDefineVariableExt")
                    .contains(QStringList(
                        {"AusWiegungNettoGewicht", "7780", "134217728"}))); // declared as a number
    EXPECT_TRUE(ll.argumenteVon("LlXSetParameter")
                    .contains(QStringList(
                        {"1", "TTY", "Export.File", "Auswertung_Wiegeschein_05.03.2016.prn"})));
}

TEST_F(Berichtlauf, OhneDruckerNurDieMeldung) {
    wiegescheinBericht(ll, nullptr, paar, Wiegescheinknopf::vorschau);
    // The small button hands over its own ticket's net weight, not an earlier one's.
    EXPECT_TRUE(ll.argumenteVon("LlDefineVariableExt")
                    .contains(QStringList({"AusWiegungNettoGewicht", "7780", "134217728"})));
    ASSERT_EQ(meldung::aufgezeichnet().size(), 1);
    EXPECT_TRUE(meldung::aufgezeichnet()[0].text.contains(QStringLiteral("kein Drucker")));
    EXPECT_TRUE(berichtsmodul().reportdatei.isEmpty());
    EXPECT_TRUE(ll.argumenteVon("LlPrintWithBoxStart").isEmpty());
    // The ticket lines are written all the same.
    EXPECT_EQ(anzahl(QStringLiteral("AusWiegungen")), 2);
}

} // namespace
