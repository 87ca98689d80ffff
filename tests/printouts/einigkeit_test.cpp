/*
 * Prints the same six weighings as list, workbook, protocol, ticket and evaluation, and checks
 * that all of them give the same directions, net weights and sums. SetUp files the weighings and
 * records the expected key, direction and net weight of each in three parallel lists. The test
 * then runs one printout after another, turns each file back into text or cells with pdfText or
 * xlsxZellen, and compares it with those lists. Template reports take a detour through
 * vorlagenPdf, which catches the preview window and saves its pages. File names depend on the
 * virtual clock, so it must be set before the printout whose file is looked up.
 */
#include "printouts/druckfixture.h"

#include "frame/datenbestand.h"
#include "frame/globale.h"
#include "frame/texte.h"
#include "platform/datenbank.h"
#include "platform/programmstart.h"
#include "platform/seitenmodell.h"
#include "platform/uhr.h"
#include "printouts/berichtlauf.h"
#include "printouts/listendruck.h"
#include "printouts/protokolldruck.h"
#include "printouts/wiegescheindruck.h"
#include "reports/auswertung.h"
#include "reports/berichtsmodul.h"
#include "reports/berichtsschema.h"
#include "reports/listenbericht.h"
#include "reports/wiegungfelder.h"
#include "support/echtzeit.h"
#include "widgets/berichtmaschine.h"
#include "widgets/drucker.h"
#include "widgets/meldungen.h"
#include "widgets/vorschaufenster.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace {

// Fetches the expected labels by key through the program's own text lookup, so the comparisons do
// not hang on a wording spelled out here.
QString text(const char* control, const char* schluessel) {
    return textladen(QStringLiteral("haupt"), QString::fromLatin1(control),
                     QString::fromLatin1(schluessel));
}

// The text of a PDF as its reader finds it, in the layout of the page.
QString pdfText(const QString& datei) {
    QProcess p;
    // The option -layout keeps the columns of a table row on one text line, which the row patterns
    // in the test rely on; the final "-" sends the text to standard output.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), datei, QStringLiteral("-")});
    // If the tool does not start or finish in time, the result is empty and the caller's check on
    // the content fails.
    if (!p.waitForFinished(echtzeit::sicherheitshalt)) return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The cells of an .xlsx sheet by reference ("A2"): a text, a number, or for a date cell its
// serial day with the cell's style (dates carry a number format of their own).
struct Xlsxzelle {
    QString text;
    std::optional<double> zahl;
    int stil = 0;
};
QMap<QString, Xlsxzelle> xlsxZellen(const QString& datei) {
    QStringList texte;
    QXmlStreamReader strings(zipEintrag(datei, QStringLiteral("xl/sharedStrings.xml")));
    // Collects the shared strings in file order, because text cells refer to them by position.
    // This counts every t element, so it fits tables where each string consists of a single one.
    while (!strings.atEnd())
        if (strings.readNext() == QXmlStreamReader::StartElement && strings.name() == u"t")
            texte << strings.readElementText();
    QMap<QString, Xlsxzelle> zellen;
    QXmlStreamReader blatt(zipEintrag(datei, QStringLiteral("xl/worksheets/sheet1.xml")));
    // The reference, type and style are attributes of the c element, while the value follows in
    // its child v, so they are carried over from one to the other.
    QString ref, typ;
    int stil = 0;
    while (!blatt.atEnd()) {
        if (blatt.readNext() != QXmlStreamReader::StartElement) continue;
        if (blatt.name() == u"c") {
            ref = blatt.attributes().value(QStringLiteral("r")).toString();
            typ = blatt.attributes().value(QStringLiteral("t")).toString();
            stil = blatt.attributes().value(QStringLiteral("s")).toInt();
        } else if (blatt.name() == u"v") {
            // With type "s" the value is an index: 3 means the fourth shared string. Other values
            // are read as numbers. A cell without a v element does not get into the map.
            const QString v = blatt.readElementText();
            if (typ == u"s")
                zellen[ref] = {texte.value(v.toInt()), {}, stil};
            else
                zellen[ref] = {{}, v.toDouble(), stil};
        }
    }
    return zellen;
}

// The same six weighings on every paper: entries and exits, with and without tare, under both
// direction settings. Each paper is read back as its reader sees it (PDF text, workbook cells).
class Einigkeit : public Drucktest, public ::testing::WithParamInterface<short> {
protected:
    void SetUp() override {
        // Has to come first: it resets the settings and opens the folder and database that the
        // lines below fill.
        Drucktest::SetUp();
        vorlagenKopieren();
        einstellungen.richtunglinks = GetParam();
        einstellungen.druckoptionen.fill(1);
        einstellungen.auswiegungformular = QStringLiteral("Auswertung_Wiegeschein");
        // The setting goes into the database as well as into einstellungen, so that both sources
        // agree whichever of them a printout reads.
        db::ausfuehren(mdb(), QStringLiteral("update Einstellungen set Richtunglinks = ?"),
                       {GetParam()});
        // The frozen time ends up in the export's name, where the test expects
        // 08.04.2016_15.00.00.
        uhr::virtuellStarten(QDateTime(QDate(2016, 4, 8), QTime(15, 0)));
        // Takes the row with the lowest key of a table as its built-in entry. The conversion from
        // UTF-8 matters for the umlaut in "Schläge".
        const auto eingebaut = [&](const char* tabelle) {
            return wert(
                QStringLiteral("select min(Lnummer) from \"%1\"").arg(QString::fromUtf8(tabelle)));
        };
        db::ausfuehren(mdb(), QStringLiteral("insert into Fahrzeuge (nummer, bezeichnung, "
                                             "kennzeichen, Eigengewicht) values (5, 'Schlepper', "
                                             "'AB-C 12', 9340)"));
        // The vehicle just inserted has the highest key; the weighings with tare refer to it, the
        // others to the built-in one.
        const QVariant fahrzeug = wert(QStringLiteral("select max(Lnummer) from Fahrzeuge"));
        // number, stored direction, gross, tare (0: the weighing uses none)
        const std::tuple<int, int, int, int> zeilen[] = {{1, 0, 18340, 9340}, {2, 1, 12000, 4000},
                                                         {3, 0, 23000, 0},    {4, 1, 8000, 0},
                                                         {5, 0, 31000, 0},    {6, 1, 9500, 0}};
        for (const auto& [nummer, richtung, brutto, tara] : zeilen) {
            const int w = wiegungAnlegen(
                nummer,
                {{QStringLiteral("Richtung"), richtung},
                 {QStringLiteral("Gesamtgewicht"), brutto},
                 {QStringLiteral("leergewichtverwenden"), tara == 0 ? 0 : 1},
                 {QStringLiteral("leergewicht"), tara},
                 {QStringLiteral("Nettogewicht"), tara == 0 ? 0 : brutto - tara},
                 {QStringLiteral("FTM"), 0},
                 {QStringLiteral("Artikel"), eingebaut("Artikel")},
                 {QStringLiteral("Adresse"), eingebaut("Adressen")},
                 {QStringLiteral("Schlag"), eingebaut("Schläge")},
                 {QStringLiteral("Zuordnung"), eingebaut("Zuordnungen")},
                 {QStringLiteral("Fahrzeug1"), tara == 0 ? eingebaut("Fahrzeuge") : fahrzeug},
                 {QStringLiteral("Fahrzeug2"), eingebaut("Fahrzeuge")},
                 {QStringLiteral("Fahrzeug3"), eingebaut("Fahrzeuge")},
                 {QStringLiteral("fahrzeug1bezeichnung"), tara == 0 ? "" : "Schlepper"},
                 {QStringLiteral("fahrzeug1nummer"), tara == 0 ? 0 : 5},
                 {QStringLiteral("fahrzeug1leergewicht"), tara}});
            // The three lists grow together, so index i stands for the weighing with number i + 1
            // in each of them.
            schluessel << w;
            // Direction 0 is the entry unless the setting swaps the two.
            eingang << ((richtung == 0) != (GetParam() == 1));
            // Only the first two weighings have a net weight, 18340 - 9340 = 9000 and 12000 - 4000
            // = 8000. The four without tare are expected with 0.
            netto << (tara == 0 ? 0 : brutto - tara);
        }
    }
    void TearDown() override {
        // The handler goes first, so that no window is passed to it while the rest is torn down.
        // The report module is released before the base class clears the program folder.
        meldung::setModalHandler({});
        drucker::keineDruckerSetzen();
        berichtsmodulFreigeben();
        Drucktest::TearDown();
    }

    // German grouping, as the papers print it: 18340 becomes "18.340".
    static QString tausender(int kg) { return QLocale(QLocale::German).toString(kg); }

    // A template run through the report layer's preview, its pages kept as a PDF file.
    QString vorlagenPdf(const std::function<void(Berichtmaschine&)>& lauf, const QString& name) {
        // Installs a test printer for this run only; it is removed again below, because the list
        // and the other direct printouts of the test count on having none.
        drucker::testdruckerSetzen(QStringLiteral("Büro"), datei(QStringLiteral("buero.pdf")));
        Berichtmaschine maschine;
        const QString pdf = datei(name);
        // Called when the report opens a window. For the preview it fetches the finished pages
        // from the machine and writes them to the PDF; returning 0 ends the window without user
        // input.
        meldung::setModalHandler([&](QDialog* fenster) {
            if (qobject_cast<Vorschaufenster*>(fenster))
                if (const Seitenfolge* seiten = maschine.vorschau(vorlagenpfad()))
                    seiten->alsPdf(pdf, name);
            return 0;
        });
        lauf(maschine);
        // The handler holds references to local variables of this method and must not outlive it.
        meldung::setModalHandler({});
        drucker::keineDruckerSetzen();
        // The path is returned even if no preview appeared. In that case no file was written,
        // pdfText finds no text, and the caller's checks fail.
        return pdf;
    }

    QList<int> schluessel;
    QList<bool> eingang;
    QList<int> netto;
};

INSTANTIATE_TEST_SUITE_P(RichtungLinks, Einigkeit, ::testing::Values(short(0), short(1)));

TEST_P(Einigkeit, ListeMappeProtokollWiegescheinUndAuswertungSagenDasSelbe) {
    // Without the tool every PDF would read as empty and the failures below would point at the
    // printouts, so the test stops here.
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        << "scripts/install-deps installs poppler-utils";
    // The order matters for the workbook, where a weighing is found by its row.
    const QString abfrage = QStringLiteral("select * from Wiegungen order by nummer");
    const QString kurz[2] = {text("liste", "20"), text("liste", "19")}; // exit, entry
    int summeEin = 0, summeAus = 0;
    // With setting 0 the entries are weighings 1, 3 and 5 and sum to 9000, the exits to 8000. With
    // setting 1 the two sums change places.
    for (int i = 0; i < 6; ++i)
        (eingang[i] ? summeEin : summeAus) += netto[i];

    // The list on paper: no printer, so a PDF that the info line names.
    berechnenliste(1, abfrage);
    const QString listenname = text("liste", "1") + QStringLiteral("_08.04.2016_15.00.00");
    const QString liste = pdfText(datei("Exporte/" + listenname + ".pdf"));
    ASSERT_FALSE(liste.isEmpty());
    for (int i = 0; i < 6; ++i) {
        // Captures direction, number and net weight of a row and skips the two columns between
        // number and weight. The multiline option lets ^ match at each line of the page.
        static const QRegularExpression zeile(QStringLiteral("^\\s*(\\S+)\\s+(\\d+)\\s+\\S+\\s+"
                                                             "\\S+\\s+(-?[\\d.]+)\\s+"),
                                              QRegularExpression::MultilineOption);
        // Without this flag a weighing missing from the list would pass unnoticed, since the
        // comparisons run only for matching rows.
        bool gefunden = false;
        for (auto it = zeile.globalMatch(liste); it.hasNext();) {
            const auto t = it.next();
            if (t.captured(2).toInt() != i + 1) continue;
            gefunden = true;
            EXPECT_EQ(t.captured(1), kurz[eingang[i]]) << "list, weighing " << i + 1;
            EXPECT_EQ(t.captured(3), tausender(netto[i])) << "list, weighing " << i + 1;
        }
        EXPECT_TRUE(gefunden) << i + 1;
    }
    // Returns the number behind a label, or an empty string if the label is missing, which equals
    // none of the expected sums.
    const auto summe = [&](const QString& seite, const char* label) {
        const QRegularExpression r(QRegularExpression::escape(text("liste", label)) +
                                   QStringLiteral("\\s+(-?[\\d.]+)"));
        return r.match(seite).captured(1);
    };
    EXPECT_EQ(summe(liste, "21"), tausender(summeEin + summeAus));
    EXPECT_EQ(summe(liste, "22"), tausender(summeEin));
    EXPECT_EQ(summe(liste, "23"), tausender(summeAus));

    // Its workbook: the same texts and numbers in typed cells.
    setProgrammstarter([](const QString&, const QStringList&) { return true; });
    // One minute later, so the workbook is found under 15.01.00 and not under the time of the
    // printed list.
    uhr::virtuellStarten(QDateTime(QDate(2016, 4, 8), QTime(15, 1)));
    berechnenliste(2, abfrage);
    setProgrammstarter({});
    const auto zellen = xlsxZellen(
        datei("Exporte/" + text("liste", "1") + QStringLiteral("_08.04.2016_15.01.00.xlsx")));
    ASSERT_FALSE(zellen.isEmpty());
    for (int i = 0; i < 6; ++i) {
        // The weighings start in row 2: number 1 is in row 2, number 6 in row 7, and the total
        // follows in row 8.
        const QString r = QString::number(i + 2);
        EXPECT_EQ(zellen.value("A" + r).text, kurz[eingang[i]]) << "workbook " << i + 1;
        EXPECT_EQ(zellen.value("B" + r).zahl, i + 1.0) << "the number is a number";
        // Workbook dates count days from 30 December 1899, which makes 8 April 2016 day 42468.
        EXPECT_EQ(zellen.value("C" + r).zahl, double(QDate(1899, 12, 30).daysTo(QDate(2016, 4, 8))))
            << "the date is a date";
        // A missing cell yields an empty optional, which differs from 0.0, so the weighings with a
        // net of 0 are really checked as well.
        EXPECT_EQ(zellen.value("E" + r).zahl, double(netto[i])) << "workbook " << i + 1;
    }
    EXPECT_EQ(zellen.value("E8").zahl, double(summeEin + summeAus));
    // The larger of the two sums is expected first. With setting 0 the entries have 9000 against
    // 8000 and stand in row 9, with setting 1 they have 8000 and stand in row 10.
    const int einZeile = summeEin >= summeAus ? 9 : 10;
    EXPECT_EQ(zellen.value(QStringLiteral("A%1").arg(einZeile)).text, text("liste", "22"));
    EXPECT_EQ(zellen.value(QStringLiteral("E%1").arg(einZeile)).zahl, double(summeEin));
    EXPECT_EQ(zellen.value(QStringLiteral("O%1").arg(einZeile)).text, text("liste", "241"));

    // The protocol of each weighing names its direction as the list does.
    for (int i = 0; i < 6; ++i) {
        QString bemerkungen;
        // The printout is asked for by database key, but its file is named after the weighing's
        // number, hence i + 1 in the path below.
        berechnenprotokoll(1, schluessel[i], Betriebsart::bearbeiten, bemerkungen);
        const QString protokoll =
            pdfText(datei(QStringLiteral("Exporte/Protokoll_%1.pdf").arg(i + 1)));
        const QString richtung = text("protokoll", eingang[i] ? "9" : "8");
        // The direction must follow its label directly, and the word boundary keeps a longer word
        // with the same beginning from matching.
        EXPECT_TRUE(QRegularExpression(QRegularExpression::escape(text("protokoll", "7")) +
                                       QStringLiteral("\\s+") + richtung + QStringLiteral("\\b"))
                        .match(protokoll)
                        .hasMatch())
            << "protocol " << i + 1 << ":\n"
            << protokoll.toStdString();
    }

    // The ticket of the weighing with tare nets what the list nets, drawn by the program and
    // through its template; the pair without tare nets the entry less the exit.
    berechnenwiegeschein(1, {schluessel[0]});
    const QString schein = pdfText(datei("Exporte/Wiegeschein_1.pdf"));
    EXPECT_TRUE(QRegularExpression(QRegularExpression::escape(text("wiegeschein", "12")) +
                                   QStringLiteral("\\s+") + tausender(netto[0]) +
                                   QStringLiteral("\\b"))
                    .match(schein)
                    .hasMatch())
        << schein.toStdString();
    const QString vorlage = pdfText(vorlagenPdf(
        [&](Berichtmaschine& ll) {
            wiegescheinBericht(ll, nullptr, {schluessel[0]}, Wiegescheinknopf::wiegeschein);
        },
        QStringLiteral("vorlage_1.pdf")));
    EXPECT_TRUE(vorlage.contains(QStringLiteral("Netto: %1 kg").arg(tausender(netto[0]))))
        << vorlage.toStdString();
    EXPECT_TRUE(vorlage.contains(QStringLiteral("Schlepper"))) << "its tare line";
    const QString paar = pdfText(vorlagenPdf(
        [&](Berichtmaschine& ll) {
            wiegescheinBericht(ll, nullptr, {schluessel[2], schluessel[3]},
                               Wiegescheinknopf::wiegeschein);
        },
        QStringLiteral("vorlage_paar.pdf")));
    // Both weighings are stored with a net of 0, so 15.000 can only come from their gross weights,
    // 23000 - 8000.
    EXPECT_TRUE(paar.contains(QStringLiteral("Netto: %1 kg").arg(tausender(23000 - 8000))))
        << paar.toStdString();
    EXPECT_TRUE(paar.contains(QStringLiteral("23.000")) && paar.contains(QStringLiteral("8.000")));
    // 18.340 is the gross weight of weighing 1. It would show up if the report ran over more than
    // the two keys it was given.
    EXPECT_FALSE(paar.contains(QStringLiteral("18.340"))) << "only the ticket's weighings";

    // The evaluation of the period: the same direction texts, net weights and net sum, and its
    // "Ein" box keeps exactly the list's entries.
    Auswertungsfilter filter;
    // Both ends are the default date that wiegungAnlegen files, so the period covers all six
    // weighings.
    filter.datumvon = filter.datumbis = QStringLiteral("20160408");
    summenberechnen(filter);
    // Both boxes have to be on at this point: the first evaluation expects every weighing, and the
    // second differs only by switching aus off.
    EXPECT_TRUE(filter.ein && filter.aus);
    const auto auswertung = [&](const Auswertungsfilter& f, const QString& name) {
        return pdfText(vorlagenPdf(
            [&](Berichtmaschine& ll) {
                // The steps build on each other: views, report file, fields of both tables, then
                // the filter, and printing last. If the filter fails, the ASSERT leaves only this
                // inner function; nothing is printed and the checks on the text fail.
                Berichtsmodul& m = berichtsmodul();
                m.ansichtenOeffnen();
                m.reportdatei = QStringLiteral("Reporte/Wiegungen_Liste.lst");
                wiegungfelderdefinieren(0, ll, QStringLiteral("Einstellungen"), 0);
                wiegungfelderdefinieren(0, ll, QStringLiteral("Wiegungen"), 0);
                ASSERT_EQ(filterbilden(f, ll), 0);
                listedrucken(ll, nullptr, 0, QStringLiteral("Wiegungen_Liste_08.04.2016"));
            },
            name));
    };
    const QString alle = auswertung(filter, QStringLiteral("auswertung.pdf"));
    for (int i = 0; i < 6; ++i) {
        // The net weight is recognised by its position directly before a column showing 0,00. The
        // date after the direction keeps other lines that start with a number from matching.
        const QRegularExpression zeile(
            QStringLiteral("^\\s*%1\\s+(\\S+)\\s+08\\.04\\.2016.*\\s(-?[\\d.]+)\\s+0,00\\s")
                .arg(i + 1),
            QRegularExpression::MultilineOption);
        const auto t = zeile.match(alle);
        ASSERT_TRUE(t.hasMatch()) << i + 1 << "\n" << alle.toStdString();
        EXPECT_EQ(t.captured(1), kurz[eingang[i]]) << "evaluation, weighing " << i + 1;
        EXPECT_EQ(t.captured(2), tausender(netto[i])) << "evaluation, weighing " << i + 1;
    }
    EXPECT_TRUE(alle.contains(tausender(summeEin + summeAus))) << alle.toStdString();
    Auswertungsfilter nurEin = filter;
    nurEin.aus = false;
    const QString ein = auswertung(nurEin, QStringLiteral("auswertung_ein.pdf"));
    // The count works because the date is expected once per kept row and nowhere else on the page;
    // either setting leaves three entries.
    EXPECT_EQ(ein.count(QRegularExpression(QStringLiteral("08\\.04\\.2016"))), 3);
    EXPECT_FALSE(ein.contains(QStringLiteral(" ") + kurz[0] + QStringLiteral(" ")));
    // Messages recorded along the way would mean that a printout complained even though its text
    // looked right.
    EXPECT_TRUE(meldung::aufgezeichnet().isEmpty())
        << meldung::aufgezeichnet().value(0).text.toStdString();

    // KELON_BILDER names a folder that keeps the papers, to look at them as pages.
    const QString bilder = qEnvironmentVariable("KELON_BILDER");
    // Ordinary runs end here; what follows only copies files and checks nothing.
    if (bilder.isEmpty()) return;
    // The prefix separates the files of the two parameter runs. QFile::copy leaves existing files
    // alone, so papers from an earlier run have to be removed to get new ones.
    const QString vorsilbe = QStringLiteral("richtunglinks%1_").arg(GetParam());
    for (const QString& pdf :
         {"Exporte/" + listenname + ".pdf", QStringLiteral("Exporte/Protokoll_1.pdf"),
          QStringLiteral("Exporte/Wiegeschein_1.pdf"), QStringLiteral("vorlage_1.pdf"),
          QStringLiteral("vorlage_paar.pdf"), QStringLiteral("auswertung.pdf")})
        QFile::copy(datei(pdf), QDir(bilder).filePath(vorsilbe + QFileInfo(pdf).fileName()));
}

} // namespace
