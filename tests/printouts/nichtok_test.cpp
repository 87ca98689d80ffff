/*
 * Prints one weighing, good or not Ok, on nine kinds of output and checks that the note, the
 * marked net weight and the sum note appear exactly when they should. SetUp() selects the
 * language, copies the templates and stores weighings 17 and 18; the single test then branches on
 * the paper, produces it and compares its texts with expectations built from the text store and
 * the database. Papers that pass through a dialog are read or steered by a modal handler, which
 * has to be installed before the run starts. Handler, program starter and report module are global
 * and are reset in TearDown().
 */
#include "printouts/druckfixture.h"

#include "frame/datenbestand.h"
#include "frame/globale.h"
#include "frame/texte.h"
#include "platform/datenbank.h"
#include "platform/klartext.h"
#include "platform/programmstart.h"
#include "platform/werte.h"
#include "printouts/berichtlauf.h"
#include "printouts/druckausgabe.h"
#include "printouts/listendruck.h"
#include "printouts/protokolldruck.h"
#include "printouts/wiegescheindruck.h"
#include "records/nichtok.h"
#include "reports/auswertung.h"
#include "reports/berichtsmodul.h"
#include "reports/listenbericht.h"
#include "widgets/arbeitsmappe.h"
#include "widgets/berichtmaschine.h"
#include "widgets/drucker.h"
#include "widgets/druckoptionen.h"
#include "widgets/meldungen.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <gtest/gtest.h>

// A weighing that is not Ok (a link lost after its first axle) is no valid weighing: every paper
// of it says so in its reader's language, where its weight stands, and its sums say how many such
// weighings they hold, as the database does; a good weighing's paper carries no such line.
namespace nichtok_test {

// fallname() uses these values as an index into its name table, so a new paper has to be entered
// there at the same position, and in faelle() as well.
enum class Papier {
    Wiegeschein,  // the built-in ticket of one weighing
    Paarschein,   // the built-in ticket of a pair
    Protokoll,    // the built-in measuring protocol
    Liste,        // the built-in list printout
    Listenmappe,  // the list printout's workbook
    Auswertung,   // the evaluation's pages (template engine)
    Arbeitsmappe, // the evaluation's workbook
    Textdatei,    // the evaluation's text file
    Textdrucker   // the protocol template on a text printer's port
};

// One parameter set. faelle() fills it by position, so the order of the fields matters.
struct Fall {
    Papier papier;
    bool ok;
    int sprache;
};

// Stored with weighing 17 whether it is Ok or not, so a paper that printed the note because of the
// remark alone would fail the good cases.
const QString anmerkung =
    QStringLiteral("Verbindung zur Waage während der Wiegung 17 unterbrochen, 43 Sätze fehlen");

// Runs once per Fall with a fresh pair of weighings, of which 17 takes its Ok flag from the
// parameter.
class NichtOk : public Drucktest, public ::testing::WithParamInterface<Fall> {
protected:
    void SetUp() override {
        Drucktest::SetUp();
        // The number has to be set before sprachvariablen(), which loads the texts for it.
        sprache.sprachnummer = short(GetParam().sprache);
        sprachvariablen();
        // Keeps written files from being opened in a real program, while reporting success so that
        // no message about it arises.
        setProgrammstarter([](const QString&, const QStringList&) { return true; });
        vorlagenKopieren();
        datenbestand().datEinstellungen->setRecordSource(
            QStringLiteral("select * from Einstellungen"));
        datenbestand().datEinstellungen->refresh();
        // Master rows, so that the evaluation's join finds the weighings.
        QVariantMap stamm;
        // Each pair names a column of the weighing and the table its key comes from; the three
        // vehicle columns share one table. The first pair spells out its type so that the bare
        // braces after it can be deduced.
        for (const auto& [spalte, tabelle] : {std::pair{"Artikel", "Artikel"},
                                              {"Adresse", "Adressen"},
                                              {"Schlag", "Schläge"},
                                              {"Zuordnung", "Zuordnungen"},
                                              {"Fahrzeug1", "Fahrzeuge"},
                                              {"Fahrzeug2", "Fahrzeuge"},
                                              {"Fahrzeug3", "Fahrzeuge"}})
            stamm.insert(QString::fromUtf8(spalte),
                         wert(QStringLiteral("select min(Lnummer) from \"%1\"")
                                  .arg(QString::fromUtf8(tabelle))));
        // 9880 - 13500 = -3620: a negative net weight, so the mark must also cope with a minus
        // sign.
        QVariantMap siebzehn = stamm;
        siebzehn.insert({{QStringLiteral("Gesamtgewicht"), 9880},
                         {QStringLiteral("leergewicht"), 13500},
                         {QStringLiteral("Nettogewicht"), -3620},
                         {QStringLiteral("leergewichtverwenden"), 1},
                         {QStringLiteral("Ok"), GetParam().ok ? 1 : 0},
                         {QStringLiteral("Anmerkung"), anmerkung}});
        // A second weighing gives the sums something to add, 5500 - 3620 = 1880, and gives the
        // pair ticket its partner.
        QVariantMap achtzehn = stamm;
        achtzehn.insert({{QStringLiteral("Gesamtgewicht"), 9500},
                         {QStringLiteral("leergewicht"), 4000},
                         {QStringLiteral("Nettogewicht"), 5500}});
        w17 = wiegungAnlegen(17, siebzehn);
        w18 = wiegungAnlegen(18, achtzehn);
    }
    // The handlers capture locals of the test body and must be gone before anything else runs. The
    // report module is released while the base fixture still stands.
    void TearDown() override {
        meldung::setModalHandler({});
        setProgrammstarter({});
        berichtsmodulFreigeben();
        Drucktest::TearDown();
    }

    QString vermerk() const { return nichtOkVermerk17(); }
    // Joins the numbered text of the current language, a colon and the remark, so it is valid only
    // after SetUp() has loaded the language.
    static QString nichtOkVermerk17() {
        return textladen(QStringLiteral("haupt"), QStringLiteral("nichtOk"), QStringLiteral("1"))
                   .arg(17) +
               QStringLiteral(": ") + anmerkung;
    }
    // The sums of the database: the weighings that are not Ok and the net weight.
    QString summenhinweis() const {
        // The count comes from the database instead of being fixed here, and a weighing whose Ok
        // is null counts as not Ok.
        return nichtOkSummenhinweis().arg(
            anzahl(QStringLiteral("Wiegungen"), QStringLiteral("coalesce(Ok, 0) <> 1")));
    }
    double nettosumme() const {
        return wert(QStringLiteral("select sum(Nettogewicht) from Wiegungen")).toDouble();
    }
    // Elements without text are skipped, so an empty result means that nothing was written on the
    // page.
    QStringList texte(const QList<Seitenelement>& seite) const {
        QStringList alle;
        for (const Seitenelement& e : seite)
            if (!e.text.isEmpty()) alle << e.text;
        return alle;
    }
    // The evaluation of both weighings through the report engine, as its window runs it.
    void auswerten(Berichtmaschine& maschine, short modus) {
        // Order matters: the views are opened and template and query set before listedrucken()
        // reads them. The modes used below are 0 for the preview, 3 for the text file and 4 for
        // the workbook.
        berichtsmodul().ansichtenOeffnen();
        berichtsmodul().reportdatei = QStringLiteral("Reporte/Wiegungen_Liste.lst");
        berichtsmodul().datLL1.setRecordSource(auswertungSelect + auswertungFrom +
                                               QStringLiteral(" ORDER BY Wiegungen.nummer"));
        berichtsmodul().datLL1.refresh();
        listedrucken(maschine, nullptr, modus, QStringLiteral("Auswertung"));
    }

    int w17 = 0;
    int w18 = 0;
};

// A cut mark: the line has no room for the whole remark and ends in "…".
bool ganzOderGekuerzt(const QString& gedruckt, const QString& ganz) {
    // The ellipsis is one character, so what remains after chopped(1) has to be a beginning of the
    // full note. "Abc…" passes for "Abcdef", "Abd…" does not.
    return gedruckt == ganz ||
           (gedruckt.endsWith(QStringLiteral("…")) && ganz.startsWith(gedruckt.chopped(1)));
}

// Most checks compare a contains() with !fall.ok, so one line demands the note on a bad weighing
// and forbids it on a good one.
TEST_P(NichtOk, JedesPapierSagtEsInSeinerSprache) {
    const Fall& fall = GetParam();
    const QString ganz = vermerk();
    // The mark is an asterisk and a blank before the formatted number.
    const QString netto = QStringLiteral("* ") + Format(-3620, QStringLiteral("#,##0"));
    QString remarks;
    switch (fall.papier) {
    case Papier::Wiegeschein:
    case Papier::Paarschein:
    case Papier::Protokoll: {
        if (fall.papier == Papier::Wiegeschein) berechnenwiegeschein(1, {w17});
        if (fall.papier == Papier::Protokoll)
            berechnenprotokoll(1, w17, Betriebsart::dynamisch, remarks);
        if (fall.papier == Papier::Paarschein) {
            // Weighing 17 was stored with this flag at 1; it is cleared in both rows before they
            // are printed as a pair.
            db::ausfuehren(mdb(), QStringLiteral("update Wiegungen set leergewichtverwenden = 0"));
            berechnenwiegeschein(1, {w17, w18});
        }
        QStringList gedruckt;
        for (const Eintrag& e : eintraege())
            gedruckt << e.text;
        ASSERT_FALSE(gedruckt.isEmpty());
        // Ten characters are enough to find the note even where the line cuts it short.
        const QStringList vermerke = gedruckt.filter(ganz.left(10));
        if (fall.ok) {
            EXPECT_TRUE(vermerke.isEmpty()) << vermerke.join('|').toStdString();
        } else {
            // Exactly one, so a note printed twice fails as well.
            ASSERT_EQ(vermerke.size(), 1) << gedruckt.join('|').toStdString();
            EXPECT_TRUE(ganzOderGekuerzt(vermerke.first(), ganz)) << vermerke.first().toStdString();
        }
        EXPECT_EQ(satzfehler(druckstand().letzte), QStringList());
        break;
    }
    case Papier::Liste: {
        berechnenliste(1, QStringLiteral("select * from Wiegungen order by nummer"));
        QStringList gedruckt;
        for (const Eintrag& e : eintraege())
            gedruckt << e.text;
        EXPECT_EQ(gedruckt.contains(summenhinweis()), !fall.ok) << gedruckt.join('|').toStdString();
        // Columns of the list end in a tab, so the marked number is sought together with it.
        EXPECT_EQ(gedruckt.contains(netto + u'\t'), !fall.ok) << gedruckt.join('|').toStdString();
        EXPECT_EQ(satzfehler(druckstand().letzte), QStringList());
        break;
    }
    case Papier::Listenmappe: {
        // The query needs no order, since the loop accepts the cells at any position.
        const Arbeitsmappe mappe = listenmappe(QStringLiteral("select * from Wiegungen"));
        bool markiert = false;
        bool hinweis = false;
        for (const Arbeitsmappe::Zelle& z : mappe.zellen()) {
            // The cell keeps the plain number -3620 and the mark sits in its number format, so the
            // column can still be added up.
            markiert |= z.wert == QVariant(-3620.0) && z.zahlenformat.startsWith("\"* \"");
            hinweis |= z.wert == QVariant(summenhinweis());
        }
        EXPECT_EQ(markiert, !fall.ok);
        EXPECT_EQ(hinweis, !fall.ok);
        break;
    }
    case Papier::Auswertung: {
        Berichtmaschine maschine;
        QStringList gedruckt;
        // Called in place of the dialog while auswerten() is running, the one moment at which the
        // preview is read. The texts are copied out, because they are compared after the run has
        // ended.
        meldung::setModalHandler([&](QDialog*) {
            const Seitenfolge* folge =
                maschine.vorschau(datei(QStringLiteral("Reporte/Wiegungen_Liste.lst")));
            if (folge) gedruckt = texte(folge->seite(0));
            return 0;
        });
        auswerten(maschine, 0);
        // Also catches a handler that was never called or found no preview; without this the
        // checks for absence would pass on nothing.
        ASSERT_FALSE(gedruckt.isEmpty());
        EXPECT_EQ(gedruckt.contains(netto), !fall.ok) << gedruckt.join('|').toStdString();
        EXPECT_EQ(gedruckt.contains(summenhinweis()), !fall.ok) << gedruckt.join('|').toStdString();
        // The sum includes the weighing that is not Ok, so it is 1880 in both cases.
        EXPECT_TRUE(gedruckt.contains(Format(nettosumme(), QStringLiteral("#,##0"))));
        // The footer in the reader's language.
        EXPECT_TRUE(
            gedruckt.contains(QCoreApplication::translate("Berichtmaschine", "Seite %1").arg(1)));
        // Language 1 may show this wording itself; in the others it would mean an untranslated
        // footer.
        EXPECT_FALSE(fall.sprache != 1 && gedruckt.contains(QStringLiteral("Seite 1")));
        break;
    }
    case Papier::Arbeitsmappe: {
        Berichtmaschine maschine;
        auswerten(maschine, 4);
        // The local name hides the fixture's datei(), which is why the call needs this->. Despite
        // its extension the file is read as a zip archive.
        const QString datei = this->datei(QStringLiteral("Exporte/Auswertung.XLS"));
        const QString texte = QString::fromUtf8(zipEintrag(datei, "xl/sharedStrings.xml"));
        const QString formate = QString::fromUtf8(zipEintrag(datei, "xl/styles.xml"));
        const QString blatt = QString::fromUtf8(zipEintrag(datei, "xl/worksheets/sheet1.xml"));
        ASSERT_FALSE(blatt.isEmpty());
        EXPECT_EQ(texte.contains(ganz), !fall.ok);
        EXPECT_EQ(texte.contains(summenhinweis()), !fall.ok);
        // The quotes of the number format appear escaped in the XML of the styles.
        EXPECT_EQ(formate.contains(QStringLiteral("&quot;* &quot;#,##0")), !fall.ok);
        // The net column (H, numbers without the head's text): its rows add up to its sum line, and
        // that to the database's.
        static const QRegularExpression zelle(
            QStringLiteral(R"(<c r="H\d+"(?: s="\d+")?><v>([^<]*)</v>)"));
        QList<double> werte;
        for (auto it = zelle.globalMatch(blatt); it.hasNext();)
            werte << it.next().captured(1).toDouble();
        // Two weighings and the sum line. Whole numbers of this size are exact as doubles, so the
        // comparisons below need no tolerance.
        ASSERT_EQ(werte.size(), 3) << blatt.toStdString();
        EXPECT_EQ(werte.at(0) + werte.at(1), werte.at(2));
        EXPECT_EQ(werte.at(2), nettosumme());
        break;
    }
    case Papier::Textdatei: {
        Berichtmaschine maschine;
        meldung::setModalHandler([&](QDialog* dialog) {
            auto* optionen = qobject_cast<Druckoptionen*>(dialog);
            // Any other dialog is dismissed with 0; the options dialog alone gets a target and is
            // accepted.
            if (!optionen) return 0;
            optionen->setZiel(QStringLiteral("TTY"));
            return int(QDialog::Accepted);
        });
        auswerten(maschine, 3);
        const QString text =
            QString::fromUtf8(dateiLesen(QStringLiteral("Exporte/Auswertung.txt")));
        ASSERT_FALSE(text.isEmpty());
        // A mark wider than the line goes on in the next.
        const QString zeilen = QString(text).replace(QStringLiteral("\r\n"), QStringLiteral(" "));
        EXPECT_EQ(zeilen.contains(ganz), !fall.ok) << text.toStdString();
        EXPECT_EQ(zeilen.contains(summenhinweis()), !fall.ok) << text.toStdString();
        // Searched in the unjoined text, so a number broken across two lines would not be found.
        EXPECT_EQ(text.contains(netto), !fall.ok);
        EXPECT_TRUE(text.contains(Format(nettosumme(), QStringLiteral("#,##0"))));
        break;
    }
    case Papier::Textdrucker: {
        // Maps the port to a file in the test folder, so that what would go to the printer can be
        // read back.
        dateiSchreiben("kelon.ini",
                       "[Ports]\nLPT1=" + datei(QStringLiteral("lpt1")).toUtf8() + "\n");
        drucker::testdruckerSetzen(QStringLiteral("Drucker"), datei(QStringLiteral("d.pdf")));
        einstellungen.ausprotokoll = 1;
        einstellungen.nadeldrucker1 = 1;
        einstellungen.ausprotokollformular = QStringLiteral("Auswertung_Protokoll");
        db::ausfuehren(mdb(), QStringLiteral("update Einstellungen set ComNadeldrucker1 = 'LPT1'"));
        // The settings row was loaded in SetUp(), so the changed port is not seen until it is read
        // again.
        datenbestand().datEinstellungen->refresh();
        achseAnlegen(w17, 1, 9880, 5);
        Berichtmaschine maschine;
        protokollknopf(maschine, nullptr, w17, Betriebsart::bearbeiten, remarks);
        const QByteArray port = dateiLesen(QStringLiteral("lpt1"));
        // Proves that the protocol reached the port before anything is concluded from a missing
        // note.
        ASSERT_TRUE(port.contains("9.880")) << port.toStdString();
        // The port receives converted text, so the expectation goes through the same conversion.
        EXPECT_EQ(port.contains(alsKlartext(ganz)), !fall.ok) << port.toStdString();
        EXPECT_EQ(port.contains(alsKlartext(anmerkung)), !fall.ok);
        break;
    }
    }
}

// Nine papers, two states and nine languages make 162 cases.
std::vector<Fall> faelle() {
    std::vector<Fall> alle;
    for (const Papier papier : {Papier::Wiegeschein, Papier::Paarschein, Papier::Protokoll,
                                Papier::Liste, Papier::Listenmappe, Papier::Auswertung,
                                Papier::Arbeitsmappe, Papier::Textdatei, Papier::Textdrucker})
        for (const bool ok : {true, false})
            for (int sprache = 1; sprache <= 9; ++sprache)
                alle.push_back({papier, ok, sprache});
    return alle;
}

// GoogleTest wants unique names of letters, digits and underscores. A list for a bad weighing in
// language 3 becomes Liste_nichtOk_3.
std::string fallname(const ::testing::TestParamInfo<Fall>& info) {
    static const char* const namen[] = {"Wiegeschein",  "Paarschein",  "Protokoll",
                                        "Liste",        "Listenmappe", "Auswertung",
                                        "Arbeitsmappe", "Textdatei",   "Textdrucker"};
    return std::string(namen[int(info.param.papier)]) + (info.param.ok ? "_Ok_" : "_nichtOk_") +
           std::to_string(info.param.sprache);
}

INSTANTIATE_TEST_SUITE_P(Papiere, NichtOk, ::testing::ValuesIn(faelle()), fallname);

} // namespace nichtok_test
