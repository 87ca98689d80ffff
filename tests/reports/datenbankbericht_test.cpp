/*
 * Prints database reports through berichtdrucken against a control that records its calls and
 * gives answers scripted beforehand. A test first builds its tables in the main database, then
 * queues what the engine replies about tables, relations and page flow, and then starts the run.
 * The assertions read the recorded calls and the recorded messages afterwards. The script has to
 * be complete before the run, because the answers to one call are used up in the order in which
 * they were queued.
 */
#include "reports/berichtfixture.h"

#include "frame/globale.h"
#include "platform/berichtsteuerung.h"
#include "platform/datenbank.h"
#include "platform/schemaobjekte.h"
#include "reports/berichtsmodul.h"
#include "reports/berichtsschema.h"
#include "reports/datenbankbericht.h"
#include "widgets/meldungen.h"

namespace {

class Datenbankbericht : public Berichtstest {
protected:
    void SetUp() override {
        Berichtstest::SetUp();
        vorlageWaehlen(QStringLiteral("Auswertung_Protokoll"));
        // Comes back as the first argument of LlPrintSetBoxText, in front of the percentage, which
        // the progress test compares.
        berichtsmodul().reportboxtext = QStringLiteral("Auswertung wird erstellt!");
    }

    // Fills wert with 0 to zeilen - 1 and leaves Lnummer out of the insert. The inserts share one
    // transaction, so that a table of 12000 rows does not pay for a commit per row.
    void tabelleMitZeilen(const QString& name, int zeilen) {
        Schema(hauptdatei())
            .tabelleAnlegen(name, {{QStringLiteral("Lnummer"), Feldtyp::Long, 0, true},
                                   {QStringLiteral("wert"), Feldtyp::Long}});
        db::Transaktion transaktion(hauptdatei());
        for (int i = 0; i < zeilen; ++i)
            db::ausfuehren(hauptdatei(),
                           QStringLiteral("insert into %1 (wert) values (?)").arg(name), {i});
        transaktion.commit();
    }

    // Three root tables: the engine names them in turn and moves on after each but the last.
    void wurzeltabellen(const QStringList& namen) {
        ll.setStandardcode(QStringLiteral("LlPrintDbGetRootTableCount"), int(namen.size()));
        for (const QString& name : namen)
            ll.textEinreihen(QStringLiteral("LlPrintDbGetCurrentTable"), name);
        // Starts at 1 so that one table change fewer than there are names is queued: three names
        // give two changes, a single name none. The end of the last table then gets the control's
        // standard answer, and the run can finish.
        for (int i = 1; i < namen.size(); ++i)
            ll.codeEinreihen(QStringLiteral("LlPrintFieldsEnd"), llcode::tabellenwechsel);
    }

    // Opens the connections anew before printing, so the run works on connections made after the
    // test created its tables.
    void laufen(short modus, const QString& port = {}) {
        verbindungenschliessen();
        verbindungenoeffnen();
        berichtdrucken(ll, nullptr, modus, QStringLiteral("Protokoll_08.04.2016"),
                       QStringLiteral("0"), {}, port);
    }
};

TEST_F(Datenbankbericht, FortschrittUeberDreiWurzeltabellen) {
    for (const char* name : {"A", "B", "C"})
        tabelleMitZeilen(QString::fromLatin1(name), 10);
    wurzeltabellen({"A", "B", "C"});
    laufen(1);
    const QList<QStringList> box = ll.argumenteVon(QStringLiteral("LlPrintSetBoxText"));
    ASSERT_EQ(box.size(), 30);
    // Index 10 is the eleventh row, the first one of table B. 11 of 30 rows are 36.67 percent,
    // which is expected as 36 and not rounded up to 37. The assertion on the size before it keeps
    // this index in range.
    EXPECT_EQ(box.at(10), (QStringList{"Auswertung wird erstellt!", "36"}));
    EXPECT_EQ(ll.argumenteVon(QStringLiteral("LlPrintFields")).size(), 30);
    EXPECT_EQ(ll.argumenteVon(QStringLiteral("LlPrintEnd")).size(), 1);
    EXPECT_TRUE(meldung::aufgezeichnet().isEmpty());
}

TEST_F(Datenbankbericht, HoechstensNeuntausendneunhundertneunundneunzigSaetze) {
    tabelleMitZeilen(QStringLiteral("Gross"), 12000);
    wurzeltabellen({"Gross"});
    // The control reports every field as unused, yet the rows still have to be printed.
    ll.setFeldVerwendet([](const QString&) { return false; });
    laufen(1);
    EXPECT_EQ(ll.argumenteVon(QStringLiteral("LlPrintFields")).size(), 9999);
    // 9999 of the 12000 rows would be 83 percent; the box must nevertheless end at 100 when the
    // limit stops the run.
    EXPECT_EQ(ll.argumenteVon(QStringLiteral("LlPrintSetBoxText")).last().at(1),
              QStringLiteral("100"));
}

TEST_F(Datenbankbericht, KlartextAnDenPortFILE) {
    // The port is passed without a colon and expected with one, as FILE:. The file name is the
    // whole title of the run with .prn appended, so the dots of its date do not count as an
    // extension.
    laufen(6, QStringLiteral("FILE"));
    const QList<QStringList> parameter = ll.argumenteVon(QStringLiteral("LlXSetParameter"));
    EXPECT_TRUE(parameter.contains(QStringList{"1", "TTY", "TTY.Destination", "FILE:"}));
    EXPECT_TRUE(
        parameter.contains(QStringList{"1", "TTY", "Export.File", "Protokoll_08.04.2016.prn"}));
    EXPECT_TRUE(parameter.contains(QStringList{"1", "TTY", "TTY.Emulation", "PlainTextASCII"}));
}

TEST_F(Datenbankbericht, AbbruchEndetDenAuftragUndUeberspringtDenRest) {
    for (const char* name : {"A", "B"})
        tabelleMitZeilen(QString::fromLatin1(name), 3);
    wurzeltabellen({"A", "B"});
    // The first row is accepted and the second cancels, so two LlPrintFields are recorded instead
    // of the six that both tables would give: the third row of A and the whole of B are skipped.
    // In this mode the cancelled job is expected to call LlPrintEnd twice and still remove its
    // preview files.
    ll.codeEinreihen(QStringLiteral("LlPrintFields"), 0);
    ll.codeEinreihen(QStringLiteral("LlPrintFields"), llcode::abgebrochen);
    laufen(0);
    EXPECT_EQ(ll.argumenteVon(QStringLiteral("LlPrintFields")).size(), 2);
    EXPECT_EQ(ll.argumenteVon(QStringLiteral("LlPrintEnd")).size(), 2);
    EXPECT_EQ(ll.argumenteVon(QStringLiteral("LlPreviewDeleteFiles")).size(), 1);
}

TEST_F(Datenbankbericht, KindtabellenUndNachschlagenMitGebundenemSchluessel) {
    // A calibration curve with two points; the points are the child table of the curve, and
    // each point looks its curve up.
    const int kurve = zeileAnlegen(QStringLiteral("Kalibrierung"),
                                   {{QStringLiteral("nummer"), 5},
                                    {QStringLiteral("Aktiv"), 1},
                                    {QStringLiteral("status"), 0},
                                    {QStringLiteral("bezeichnung"), QStringLiteral("Mais'21")}});
    for (int punkt = 1; punkt <= 2; ++punkt)
        zeileAnlegen(QStringLiteral("Kalibrierungswerte"),
                     {{QStringLiteral("Kalibrierung"), kurve},
                      {QStringLiteral("Messwert"), punkt},
                      {QStringLiteral("Feuchtigkeit"), 10 * punkt}});
    laufen(1); // fills the relation list
    // Drops the calls of the first run, so that the loop below collects declarations of the second
    // run only.
    ll.leeren();
    // Stays at 1 although two tables are printed, since the points are reached through their curve
    // and are not a root table.
    ll.setStandardcode(QStringLiteral("LlPrintDbGetRootTableCount"), 1);
    ll.textEinreihen(QStringLiteral("LlPrintDbGetCurrentTable"), QStringLiteral("Kalibrierung"));
    ll.textEinreihen(QStringLiteral("LlPrintDbGetCurrentTableSortOrder"),
                     QStringLiteral("nummer DESC"));
    // For the curve of number 5 (the first by the sort) the engine asks for its points.
    ll.codeEinreihen(QStringLiteral("LlPrintFields"), llcode::tabellenwechsel);
    ll.textEinreihen(QStringLiteral("LlPrintDbGetCurrentTable"),
                     QStringLiteral("Kalibrierungswerte"));
    // The relation is named by the parent table, a 2 and the child table.
    ll.textEinreihen(QStringLiteral("LlPrintDbGetCurrentTableRelation"),
                     QStringLiteral("Kalibrierung2Kalibrierungswerte"));
    ll.textEinreihen(QStringLiteral("LlPrintDbGetCurrentTableSortOrder"),
                     QStringLiteral("Messwert DESC"));
    berichtdrucken(ll, nullptr, 1, QStringLiteral("T"), QStringLiteral("0"), {}, {});
    QStringList messwerte;
    QStringList kurven;
    // The declarations of the run, after those of the tables' first rows.
    bool laeuft = false;
    for (const auto& aufruf : ll.aufrufe()) {
        laeuft = laeuft || aufruf.name == QLatin1String("LlPrintWithBoxStart");
        if (!laeuft || aufruf.name != QLatin1String("LlDefineFieldExt")) continue;
        const QStringList& a = aufruf.argumente;
        if (a.at(0) == QLatin1String("Kalibrierungswerte.Messwert")) messwerte << a.at(1);
        // The field name spells out the lookup: the point's column Kalibrierung is matched with
        // Lnummer of the curve, and the value delivered is the curve's Bezeichnung.
        if (a.at(0) ==
            QLatin1String("Kalibrierungswerte.Kalibrierung@Kalibrierung.Lnummer:Bezeichnung"))
            kurven << a.at(1);
    }
    // The points were created as 1 and 2; the child's sort order, Messwert DESC, turns them round.
    EXPECT_EQ(messwerte, (QStringList{"2", "1"}));
    // Both points belong to the same curve, so its name appears once per point, with the
    // apostrophe unchanged.
    EXPECT_EQ(kurven, (QStringList{"Mais'21", "Mais'21"}));
    EXPECT_TRUE(meldung::aufgezeichnet().isEmpty());
}

TEST_F(Datenbankbericht, UnbekannteTabelleEndetMitEinerMeldung) {
    // The engine names a table that the database does not have. The job must still be closed, with
    // one LlPrintEnd and one message.
    wurzeltabellen({"Gibtsnicht"});
    laufen(1);
    EXPECT_EQ(ll.argumenteVon(QStringLiteral("LlPrintEnd")).size(), 1);
    EXPECT_EQ(meldung::aufgezeichnet().size(), 1);
}

} // namespace
