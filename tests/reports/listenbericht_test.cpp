/*
 * Prints lists from the shared data control datLL1 and compares the order of the control's calls
 * with the sequence expected for each print mode. SetUp loads two weighings into datLL1, and
 * listedrucken or formularentwerfen then reads its rows from there. Answers queued on ll
 * beforehand simulate a cancel, a full page or a failed start. Most tests compare through ablauf,
 * which leaves out the calls whose number depends on columns and rows.
 */
#include "reports/berichtfixture.h"

#include "frame/globale.h"
#include "platform/berichtsteuerung.h"
#include "reports/berichtsmodul.h"
#include "reports/listenbericht.h"
#include "widgets/meldungen.h"

#include <QDir>

namespace {

class Listenbericht : public Berichtstest {
protected:
    void SetUp() override {
        Berichtstest::SetUp();
        wiegungAnlegen(QStringLiteral("20160401"), {{QStringLiteral("FTM"), 30.5}});
        // Gets no FTM, so that the second row carries a Null in that column; the dates fix the
        // order of the two rows.
        wiegungAnlegen(QStringLiteral("20160402"));
        Datenansicht& datLL1 = berichtsmodul().datLL1;
        datLL1.setRecordSource(
            QStringLiteral("Select nummer, Datum, FTM, Ok from Wiegungen order by Datum"));
        // The changed record source takes effect with the refresh, so a test that sets another one
        // has to refresh again.
        datLL1.refresh();
        vorlageWaehlen(QStringLiteral("Wiegungen_Liste"));
        // Expected again as the last argument of LlSetPrinterInPrinterFileA.
        programm.druckerll = QStringLiteral("Büro");
    }

    // The calls without the declarations of the rows.
    QStringList ablauf() const {
        QStringList namen = ll.namen();
        namen.removeIf([](const QString& n) {
            return n == QLatin1String("LlDefineFieldExt") ||
                   n == QLatin1String("LlPrintSetBoxText");
        });
        return namen;
    }
};

struct Modusfall {
    short modus;
    QStringList ablauf;
};

class ListenberichtModus : public Listenbericht, public ::testing::WithParamInterface<Modusfall> {};

// The rows' fields, then the line under the sums that counts the weighings that are not Ok.
const QStringList anfang = {"LlDefineFieldStart", "LlDefineVariableExt",
                            "LlSetPrinterInPrinterFileA", "LlPrintWithBoxStart"};
// The recording control leaves the rows to the caller.
const QStringList zeilen = {"zeilenUebergeben", "LlPrint",          "LlPrintFields",
                            "LlPrintFields",    "LlPrintFieldsEnd", "LlPrintEnd"};
// Follows the end of the job in modes 0 and 3. The other modes tested print or export and have no
// preview to show or remove.
const QStringList vorschau = {"LlPreviewDisplay", "LlPreviewDeleteFiles"};
// The dialog's file targets get their files before it opens: four parameters each, and the
// plain text its emulation and destination.
const QStringList dialogexporte =
    QStringList(14, QStringLiteral("LlXSetParameter")) + QStringList{"LlPrintOptionsDialog"};
// One option call and then the four parameters of a single file target, as modes 4 and 5 write one
// format each.
const QStringList export4 = {"LlPrintSetOptionString", "LlXSetParameter", "LlXSetParameter",
                             "LlXSetParameter", "LlXSetParameter"};

// The two LlPrintFields in zeilen stand for the two weighings from SetUp. Mode 0 differs from mode
// 1 by a second printer call before the rows and by the preview after them.
INSTANTIATE_TEST_SUITE_P(
    Modi, ListenberichtModus,
    ::testing::Values(
        Modusfall{0, anfang + QStringList{"LlSetPrinterInPrinterFile"} + zeilen + vorschau},
        Modusfall{1, anfang + zeilen}, Modusfall{3, anfang + dialogexporte + zeilen + vorschau},
        Modusfall{4, anfang + export4 + zeilen}, Modusfall{5, anfang + export4 + zeilen}));

TEST_P(ListenberichtModus, RuftDieSteuerungInDerReihenfolgeDesModus) {
    const Modusfall& fall = GetParam();
    listedrucken(ll, nullptr, fall.modus, QStringLiteral("Wiegungen_Liste_08.04.2016"));
    EXPECT_EQ(ablauf(), fall.ablauf);
    const QString vorlage = datei(QStringLiteral("Reporte/Wiegungen_Liste.lst"));
    // value(0) yields an empty list when the call is missing, so the comparison fails and the test
    // does not crash.
    EXPECT_EQ(ll.argumenteVon(QStringLiteral("LlSetPrinterInPrinterFileA")).value(0),
              (QStringList{"2", vorlage, "0", "Büro"}));
    // Mode 1 starts the job with 256; the other modes tested, exports included, start it with
    // 2048.
    EXPECT_EQ(ll.argumenteVon(QStringLiteral("LlPrintWithBoxStart")).value(0).value(2),
              fall.modus == 1 ? QStringLiteral("256") : QStringLiteral("2048"));
    if (fall.modus >= 4) {
        // The format name serves as the file extension too: mode 4 expects
        // Wiegungen_Liste_08.04.2016.XLS.
        const QString f = fall.modus == 4 ? QStringLiteral("XLS") : QStringLiteral("PDF");
        const QList<QStringList> parameter = ll.argumenteVon(QStringLiteral("LlXSetParameter"));
        EXPECT_EQ(parameter.value(0),
                  (QStringList{"1", f, "Export.File", "Wiegungen_Liste_08.04.2016." + f}));
        EXPECT_EQ(parameter.value(1), (QStringList{"1", f, "Export.Path", datei("Exporte")}));
        EXPECT_EQ(parameter.value(3), (QStringList{"1", f, "Export.ShowResult", "1"}));
    }
}

TEST_F(Listenbericht, AbbruchImDialogBeendetDenAuftragSofort) {
    ll.codeEinreihen(QStringLiteral("LlPrintOptionsDialog"), llcode::abgebrochen);
    listedrucken(ll, nullptr, 3, QStringLiteral("T"));
    // The dialog comes after 14 parameter calls, four for each of three file targets and two more
    // for plain text. After the cancel only LlPrintEnd may follow: no page, no row and no preview.
    const QStringList erwartet = anfang + dialogexporte + QStringList{"LlPrintEnd"};
    EXPECT_EQ(ablauf(), erwartet);
}

TEST_F(Listenbericht, EineVolleSeiteWiederholtDieZeileNachDerNeuenSeite) {
    // The first row fits and the second reports a full page, so LlPrint starts a new page and the
    // second row is sent again, which makes three LlPrintFields for two rows. A full page at
    // LlPrintFieldsEnd is answered by repeating that call alone, without another LlPrint.
    ll.codeEinreihen(QStringLiteral("LlPrintFields"), 0);
    ll.codeEinreihen(QStringLiteral("LlPrintFields"), llcode::seiteVoll);
    ll.codeEinreihen(QStringLiteral("LlPrintFieldsEnd"), llcode::seiteVoll);
    listedrucken(ll, nullptr, 1, QStringLiteral("T"));
    const QStringList erwartet =
        anfang + QStringList{"zeilenUebergeben", "LlPrint",          "LlPrintFields",
                             "LlPrintFields",    "LlPrint",          "LlPrintFields",
                             "LlPrintFieldsEnd", "LlPrintFieldsEnd", "LlPrintEnd"};
    EXPECT_EQ(ablauf(), erwartet);
}

TEST_F(Listenbericht, EineNullSpalteWirdFuerIhreZeileLeerDeklariert) {
    listedrucken(ll, nullptr, 1, QStringLiteral("T"));
    // FTM of the second row is Null: its declaration before the second output is empty.
    QStringList ftm;
    for (const auto& aufruf : ll.aufrufe()) {
        if (aufruf.name == QLatin1String("LlDefineFieldExt") && aufruf.argumente.at(0) == "FTM")
            ftm << aufruf.argumente.at(1);
    }
    // Three declarations for two rows: the first row is declared once before the job starts and
    // again for its own output. The empty third value keeps the 30,5 of the first row from being
    // printed in the second.
    EXPECT_EQ(ftm, (QStringList{"30,5", "30,5", ""}));
    EXPECT_EQ(deklaration(QStringLiteral("FTM")).value(1), QString::number(lltyp::zahl));
    // Datum holds only digits, as in 20160401, and must still be declared as text.
    EXPECT_EQ(deklaration(QStringLiteral("Datum")).value(1), QString::number(lltyp::text));
}

TEST_F(Listenbericht, EinDatenfehlerBeendetDenAuftragMitEinerMeldung) {
    // The condition matches no row. That has to be noticed before the control is used, so not a
    // single call is recorded.
    berichtsmodul().datLL1.setRecordSource(QStringLiteral("Select * from Wiegungen where 0 = 1"));
    berichtsmodul().datLL1.refresh();
    listedrucken(ll, nullptr, 0, QStringLiteral("T"));
    EXPECT_TRUE(ll.aufrufe().isEmpty());
    ASSERT_EQ(meldung::aufgezeichnet().size(), 1);
    EXPECT_EQ(meldung::aufgezeichnet().first().titel, QStringLiteral("Bedienungsfehler"));
}

TEST_F(Listenbericht, EinMisslungenerStartWirdGemeldetUndNichtsGedruckt) {
    ll.codeEinreihen(QStringLiteral("LlPrintWithBoxStart"), -1001);
    listedrucken(ll, nullptr, 1, QStringLiteral("T"));
    // Nothing follows the failed start, not even LlPrintEnd, as no job was opened.
    EXPECT_EQ(ablauf(), anfang);
    ASSERT_EQ(meldung::aufgezeichnet().size(), 1);
    // The box names the template and the engine's code.
    EXPECT_EQ(meldung::aufgezeichnet().first().text,
              QStringLiteral("Die Auswertung mit der Vorlage '%1' kann nicht gestartet werden "
                             "(Fehler -1001).")
                  .arg(QDir::toNativeSeparators(vorlagenpfad())));
}

TEST_F(Listenbericht, DerEntwurfDeklariertDieErsteZeileUndOeffnetDieVorlage) {
    formularentwerfen(ll, nullptr);
    EXPECT_EQ(ll.namen().first(), QStringLiteral("LlDefineFieldStart"));
    // The designer shows sample values from the first row by Datum.
    EXPECT_EQ(deklaration(QStringLiteral("Datum")).value(0), QStringLiteral("20160401"));
    EXPECT_EQ(ll.argumenteVon(QStringLiteral("LlDefineLayout")).value(0),
              (QStringList{"Design report", "2", datei("Reporte/Wiegungen_Liste.lst")}));
}

TEST_F(Listenbericht, EinzelwerteAlsZahlUndText) {
    // The number 1.5 is handed over with a decimal comma and the number type. The call with text
    // leaves its numeric argument 0 unused and is expected to declare the same variable twice.
    felderdefinieren(1, 0, ll, QStringLiteral("EinstRichtung"), 1.5);
    felderdefinieren(4, 0, ll, QStringLiteral("ArtWiegung"), 0, QStringLiteral("dynamisch"));
    EXPECT_EQ(ll.argumenteVon(QStringLiteral("LlDefineVariableExt")),
              (QList<QStringList>{{"EinstRichtung", "1,5", QString::number(lltyp::zahl)},
                                  {"ArtWiegung", "dynamisch", QString::number(lltyp::text)},
                                  {"ArtWiegung", "dynamisch", QString::number(lltyp::text)}}));
}

} // namespace
