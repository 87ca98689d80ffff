#include "reports/berichtfixture.h"

#include "frame/globale.h"
#include "frame/texte.h"
#include "platform/abfrage.h"
#include "platform/berichtvorlage.h"
#include "platform/datenbank.h"
#include "platform/programmstart.h"
#include "platform/sqltext.h"
#include "platform/typcodes.h"
#include "platform/werte.h"
#include "reports/auswertung.h"
#include "reports/berichtsmodul.h"
#include "reports/berichtsschema.h"
#include "reports/datenbankbericht.h"
#include "reports/listenbericht.h"
#include "reports/wiegungfelder.h"
#include "support/echtzeit.h"
#include "support/meldungsantworten.h"
#include "widgets/berichtentwurf.h"
#include "widgets/berichtmaschine.h"
#include "widgets/drucker.h"
#include "widgets/druckoptionen.h"
#include "widgets/meldungen.h"
#include "widgets/vorschaufenster.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTest>
#include <numeric>
#include <sqlite3.h>

namespace {

// The list template through the report layer itself: 70 weighings of April 2016.
class Berichtausgabe : public Berichtstest {
protected:
    void SetUp() override {
        Berichtstest::SetUp();
        for (int i = 1; i <= 70; ++i) {
            QVariantMap werte = {{QStringLiteral("nummer"), i},
                                 {QStringLiteral("Nettogewicht"), 1000 + i},
                                 {QStringLiteral("NettoTM"), 300},
                                 {QStringLiteral("FTM"), 30}};
            if (i == 2) werte.insert(QStringLiteral("FTM"), QVariant());
            wiegungAnlegen(QStringLiteral("201604%1").arg(1 + i % 28, 2, 10, QLatin1Char('0')),
                           werte);
        }
        vorlageWaehlen(QStringLiteral("Wiegungen_Liste"));
        db::ausfuehren(hauptdatei(), "update Einstellungen set Name = 'Agrar Muster'");
        wiegungfelderdefinieren(0, maschine, QStringLiteral("Einstellungen"), 0);
        // FTM of the second weighing is Null, which no range takes: the filter of the
        // window would leave it out, so the view is pointed at the join directly.
        berichtsmodul().datLL1.setRecordSource(liste);
        berichtsmodul().datLL1.refresh();
    }

    Berichtmaschine maschine;
    const QString liste = auswertungSelect + auswertungFrom + " ORDER BY Wiegungen.nummer";
};

int pdfSeiten(const QByteArray& pdf) {
    static const QRegularExpression seite(QStringLiteral(R"(/Type\s*/Page[^s])"));
    return int(QString::fromLatin1(pdf).count(seite));
}

// Jet nests the list's joins in brackets; the program prepares them flat. Both forms read the
// same rows, and their columns carry the same names, those the templates print by.
TEST_F(Berichtausgabe, DieListeLiestFlachDieSpaltenUndZeilenDerGeschachteltenForm) {
    // The list's statement holds nothing that is Jet's alone: SQLite prepares it as it stands.
    const QString geschachtelt = liste;
    const QString flach = jetNachSqlite(liste);
    ASSERT_FALSE(flach.contains(QLatin1String("JOIN ("))) << flach.toStdString();
    auto lesen = [&](const QString& sql) {
        QSqlQuery abfrage = db::sqliteAbfrage(hauptdatei(), sql);
        const QStringList namen = jetSpaltennamen(db::ergebnisspalten(abfrage), sql);
        QList<QVariantList> zeilen;
        while (abfrage.next()) {
            QVariantList zeile;
            for (int i = 0; i < namen.size(); ++i)
                zeile << abfrage.value(i);
            zeilen << zeile;
        }
        return std::pair{namen, zeilen};
    };
    const auto [namenGeschachtelt, zeilenGeschachtelt] = lesen(geschachtelt);
    const auto [namenFlach, zeilenFlach] = lesen(flach);
    EXPECT_EQ(namenFlach, namenGeschachtelt);
    for (const char* name : {"Wiegungen.Lnummer", "Adressen.Lnummer", "Fahrzeuge.Lnummer",
                             "Fahrzeuge_1.Bezeichnung", "Fahrzeuge_2.Nummer"})
        EXPECT_TRUE(namenFlach.contains(QLatin1String(name), Qt::CaseInsensitive)) << name;
    EXPECT_EQ(zeilenGeschachtelt.size(), 70);
    EXPECT_EQ(zeilenFlach, zeilenGeschachtelt);
}

TEST_F(Berichtausgabe, PdfMitZeilenSummenUndSeitenumbruch) {
    listedrucken(maschine, nullptr, 5, QStringLiteral("Wiegungen_Liste_08.04.2016"));
    const QByteArray pdf = dateiLesen(QStringLiteral("Exporte/Wiegungen_Liste_08.04.2016.PDF"));
    ASSERT_TRUE(pdf.startsWith("%PDF")) << meldung::aufgezeichnet().size();
    EXPECT_EQ(pdfSeiten(pdf), 2);
    EXPECT_TRUE(meldung::aufgezeichnet().isEmpty());

    // The same pages in the preview, as pictures to look at.
    int gezeigt = 0;
    meldung::setModalHandler([&](QDialog* fenster) {
        auto* vorschau = qobject_cast<Vorschaufenster*>(fenster);
        EXPECT_NE(vorschau, nullptr);
        if (!vorschau) return 0;
        // The pages are counted after the first is shown; the last page built tells it too.
        EXPECT_EQ(vorschau->lblSeite->text(), QStringLiteral("Seite 1 von …"));
        vorschau->cmdWeiter->click();
        EXPECT_EQ(vorschau->lblSeite->text(), QStringLiteral("Seite 2 von 2"));
        EXPECT_FALSE(vorschau->cmdWeiter->isEnabled());
        gezeigt = 2;
        return 0;
    });
    listedrucken(maschine, nullptr, 0, QStringLiteral("x"));
    EXPECT_EQ(gezeigt, 2);
    EXPECT_EQ(maschine.vorschau(datei("Reporte/Wiegungen_Liste.lst")), nullptr);
}

// 1,000 weighings more, on some twenty pages of the list.
class GrosseListe : public Berichtausgabe {
protected:
    void SetUp() override {
        Berichtausgabe::SetUp();
        ASSERT_EQ(sqlite3_exec(db::handle(hauptdatei()),
                               "WITH RECURSIVE n(i) AS (SELECT 71 UNION ALL SELECT i + 1 FROM n "
                               "WHERE i < 1070) INSERT INTO Wiegungen (nummer, Datum, zeit, "
                               "Richtung, Leergewichtverwenden, Artikel, Adresse, Schlag, "
                               "Zuordnung, Fahrzeug1, Fahrzeug2, Fahrzeug3, Nettogewicht, NettoTM, "
                               "FTM) SELECT i, Datum, zeit, Richtung, Leergewichtverwenden, "
                               "Artikel, Adresse, Schlag, Zuordnung, Fahrzeug1, Fahrzeug2, "
                               "Fahrzeug3, 1000 + i, 300, 30 FROM n, Wiegungen WHERE "
                               "Wiegungen.nummer = 1",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        berichtsmodul().datLL1.refresh();
        const auto summe = [&](const char* spalte) {
            return Format(
                db::wert(hauptdatei(),
                         QStringLiteral("SELECT sum(%1) FROM Wiegungen").arg(QLatin1String(spalte)))
                    .toDouble(),
                QStringLiteral("#,##0"));
        };
        summeNetto = summe("Nettogewicht");
        summeTm = summe("NettoTM");
    }

    static QString seitentext(const QList<Seitenelement>& seite) {
        QStringList texte;
        for (const Seitenelement& e : seite)
            texte << e.text;
        return texte.join(u'|');
    }
    // The text of one page of a PDF file, as its reader finds it; of every page for page 0.
    static QString pdfSeite(const QString& datei, int seite) {
        QProcess p;
        p.start(QStringLiteral("pdftotext"), seite == 0
                                                 ? QStringList{datei, "-"}
                                                 : QStringList{"-f", QString::number(seite), "-l",
                                                               QString::number(seite), datei, "-"});
        return p.waitForFinished(echtzeit::sicherheitshalt)
                   ? QString::fromUtf8(p.readAllStandardOutput())
                   : QString();
    }

    // The numbers in the column "Nr." of a page: its rows, in their order.
    static QList<int> nummern(const QList<Seitenelement>& seite) {
        QList<int> zahlen;
        for (const Seitenelement& e : seite) {
            bool zahl = false;
            const int n = e.text.toInt(&zahl);
            if (zahl && !e.fett && e.rechteck.x() == nummernspalte) zahlen << n;
        }
        return zahlen;
    }
    static constexpr int nummernspalte = 890; // the page's margin and the cell's

    // Sums of the 1,070 weighings, from the engine.
    QString summeNetto;
    QString summeTm;
};

// A report engine that leaves the rows to the caller, who prints them one by one: pages built
// with every row in memory, which the pages built as they are asked for must match.
class ZeilenweiseMaschine : public Berichtmaschine {
public:
    int zeilenUebergeben(const Berichtszeilen&) override { return llcode::selbstDrucken; }
};

// The preview shows the first page having built it alone; the last page is built by itself from
// its own rows, and its sums come from the rows of all pages without reading them.
TEST_F(GrosseListe, DieVorschauBautNurDieGezeigtenSeiten) {
    EXPECT_EQ(summeNetto, QStringLiteral("1.642.985"));
    EXPECT_EQ(summeTm, QStringLiteral("321.000"));
    int seiten = 0;
    meldung::setModalHandler([&](QDialog* fenster) {
        auto* vorschau = qobject_cast<Vorschaufenster*>(fenster);
        EXPECT_NE(vorschau, nullptr);
        if (!vorschau) return 0;
        EXPECT_EQ(vorschau->lblSeite->text(), QStringLiteral("Seite 1 von …"));
        EXPECT_EQ(maschine.gebauteSeiten(), 1);
        EXPECT_LT(berichtsmodul().datLL1.recordset().geleseneZeilen(), 200);
        const Seitenfolge* folge = maschine.vorschau(datei("Reporte/Wiegungen_Liste.lst"));
        EXPECT_TRUE(seitentext(folge->seite(0)).contains(QStringLiteral("|1|")));
        QTest::mouseClick(vorschau->cmdLetzte, Qt::LeftButton);
        seiten = folge->seitenzahl();
        EXPECT_EQ(vorschau->lblSeite->text(), QStringLiteral("Seite %1 von %1").arg(seiten));
        EXPECT_EQ(maschine.gebauteSeiten(), 2);
        const QString letzte = seitentext(folge->seite(seiten - 1));
        EXPECT_TRUE(letzte.contains(summeNetto) && letzte.contains(summeTm)) << qPrintable(letzte);
        EXPECT_LT(berichtsmodul().datLL1.recordset().geleseneZeilen(), 300);
        // Its rows follow those of the page before, up to the last one.
        const QList<int> zeilen = nummern(folge->seite(seiten - 1));
        const QList<int> davor = nummern(folge->seite(seiten - 2));
        EXPECT_TRUE(!zeilen.isEmpty() && !davor.isEmpty());
        if (zeilen.isEmpty() || davor.isEmpty()) return 0;
        EXPECT_EQ(zeilen.first(), davor.last() + 1);
        EXPECT_EQ(zeilen.last(), 1070);
        EXPECT_EQ(zeilen.size(), zeilen.last() - zeilen.first() + 1);
        // Back to a page seen: built again from its first row, with the same rows.
        QTest::mouseClick(vorschau->cmdErste, Qt::LeftButton);
        EXPECT_EQ(seitentext(folge->seite(0)).count(u'|'), seitentext(folge->seite(1)).count(u'|'));
        return 0;
    });
    listedrucken(maschine, nullptr, 0, QStringLiteral("x"));
    EXPECT_GT(seiten, 20);
    EXPECT_EQ(maschine.vorschau(datei("Reporte/Wiegungen_Liste.lst")), nullptr);
}

// The pages are counted on a thread: the preview shows "Seite 1 von …" meanwhile and the count
// when it comes; closed while it counts, the count ends with it and tells no one.
TEST_F(GrosseListe, DieVorschauZaehltDieSeitenNebenher) {
    for (const bool schliessen : {false, true}) {
        SCOPED_TRACE(schliessen);
        bool gezaehlt = false;
        meldung::setModalHandler([&](QDialog* fenster) {
            auto* vorschau = qobject_cast<Vorschaufenster*>(fenster);
            EXPECT_NE(vorschau, nullptr);
            if (!vorschau) return 0;
            const Seitenfolge* folge = maschine.vorschau(datei("Reporte/Wiegungen_Liste.lst"));
            folge->zaehlen([&] { gezaehlt = true; });
            EXPECT_FALSE(gezaehlt);
            EXPECT_EQ(vorschau->lblSeite->text(), QStringLiteral("Seite 1 von …"));
            if (schliessen) {
                QTest::keyClick(vorschau, Qt::Key_Escape);
                return vorschau->result();
            }
            EXPECT_TRUE(echtzeit::ereignisseAbwarten(
                [&] { return vorschau->lblSeite->text() != QStringLiteral("Seite 1 von …"); }));
            EXPECT_TRUE(gezaehlt);
            const int seiten = folge->seitenzahl();
            EXPECT_GT(seiten, 20);
            EXPECT_EQ(vorschau->lblSeite->text(), QStringLiteral("Seite 1 von %1").arg(seiten));
            EXPECT_EQ(maschine.gebauteSeiten(), 1);
            QTest::keyClick(vorschau, Qt::Key_End);
            EXPECT_EQ(vorschau->lblSeite->text(), QStringLiteral("Seite %1 von %1").arg(seiten));
            EXPECT_FALSE(vorschau->cmdWeiter->isEnabled());
            const QList<Seitenelement> letzte = folge->seite(seiten - 1);
            EXPECT_EQ(nummern(letzte).value(nummern(letzte).size() - 1), 1070);
            EXPECT_TRUE(seitentext(letzte).contains(summeNetto) &&
                        seitentext(letzte).contains(summeTm))
                << qPrintable(seitentext(letzte));
            return 0;
        });
        listedrucken(maschine, nullptr, 0, QStringLiteral("x"));
        EXPECT_EQ(maschine.vorschau(datei("Reporte/Wiegungen_Liste.lst")), nullptr);
        QTest::qWait(20);
        EXPECT_EQ(gezaehlt, !schliessen);
    }
}

// End or the last page's button while the pages are counted on a thread: the window counts them
// not again on its own thread, and shows the last page once that count is in.
TEST_F(GrosseListe, DasEndeWartetAufDieZaehlungNebenher) {
    for (const bool knopf : {false, true}) {
        SCOPED_TRACE(knopf);
        meldung::setModalHandler([&](QDialog* fenster) {
            auto* vorschau = qobject_cast<Vorschaufenster*>(fenster);
            EXPECT_NE(vorschau, nullptr);
            if (!vorschau) return 0;
            const Seitenfolge* folge = maschine.vorschau(datei("Reporte/Wiegungen_Liste.lst"));
            folge->zaehlen([] {});
            EXPECT_TRUE(folge->zaehltNebenher());
            const int gebaut = maschine.gebauteSeiten();
            if (knopf)
                QTest::mouseClick(vorschau->cmdLetzte, Qt::LeftButton);
            else
                QTest::keyClick(vorschau, Qt::Key_End);
            EXPECT_EQ(vorschau->lblSeite->text(), QStringLiteral("Seite 1 von …"));
            EXPECT_EQ(maschine.gebauteSeiten(), gebaut);
            EXPECT_TRUE(echtzeit::ereignisseAbwarten(
                [&] { return vorschau->lblSeite->text() != QStringLiteral("Seite 1 von …"); }));
            const int seiten = folge->seitenzahl();
            EXPECT_GT(seiten, 20);
            EXPECT_EQ(vorschau->lblSeite->text(), QStringLiteral("Seite %1 von %1").arg(seiten));
            const QList<int> letzte = nummern(folge->seite(seiten - 1));
            EXPECT_EQ(letzte.value(letzte.size() - 1), 1070);
            return 0;
        });
        listedrucken(maschine, nullptr, 0, QStringLiteral("x"));
    }
}

// The PDF file gets its pages one after the other: as many as the preview counts, the first
// with the first rows, the last with the last row and the sums of all. A page's head shows a
// field of its first row.
TEST_F(GrosseListe, DasPdfHatJedeSeiteUndDieSummenAmEnde) {
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty());
    Berichtvorlage vorlage;
    ASSERT_TRUE(vorlage.laden(datei(QStringLiteral("Reporte/Wiegungen_Liste.lst"))));
    vorlage.kopfzeilen << QStringLiteral("Gesamt ab {Gesamtgewicht}");
    ASSERT_TRUE(vorlage.speichern(datei(QStringLiteral("Reporte/Wiegungen_Liste.lst"))));
    db::ausfuehren(hauptdatei(), "update Wiegungen set Gesamtgewicht = 5000 + nummer");
    berichtsmodul().datLL1.refresh();
    int seiten = 0;
    meldung::setModalHandler([&](QDialog*) {
        seiten = maschine.vorschau(datei("Reporte/Wiegungen_Liste.lst"))->seitenzahl();
        return 0;
    });
    listedrucken(maschine, nullptr, 0, QStringLiteral("x"));
    listedrucken(maschine, nullptr, 5, QStringLiteral("Gross"));
    const QString pdf = datei(QStringLiteral("Exporte/Gross.PDF"));
    EXPECT_EQ(pdfSeiten(dateiLesen(QStringLiteral("Exporte/Gross.PDF"))), seiten);
    const QString erste = pdfSeite(pdf, 1);
    EXPECT_TRUE(erste.contains(QStringLiteral("Seite 1")));
    EXPECT_TRUE(erste.contains(QStringLiteral("Gesamt ab 5001")));
    EXPECT_FALSE(erste.contains(summeNetto));
    const QString letzte = pdfSeite(pdf, seiten);
    EXPECT_FALSE(letzte.contains(QStringLiteral("Gesamt ab 5001")));
    EXPECT_TRUE(letzte.contains(QStringLiteral("Seite %1").arg(seiten))) << qPrintable(letzte);
    EXPECT_TRUE(letzte.contains(QStringLiteral("1070")));
    EXPECT_TRUE(letzte.contains(summeNetto) && letzte.contains(summeTm)) << qPrintable(letzte);
    // Written page by page, it held a few pages of rows at a time.
    EXPECT_LT(berichtsmodul().datLL1.recordset().geleseneZeilen(), 300);

    // Every page as the caller printing the rows one by one makes it.
    ZeilenweiseMaschine zeilenweise;
    wiegungfelderdefinieren(0, zeilenweise, QStringLiteral("Einstellungen"), 0);
    berichtsmodul().datLL1.setRecordSource(liste);
    berichtsmodul().datLL1.refresh();
    listedrucken(zeilenweise, nullptr, 5, QStringLiteral("Zeilenweise"));
    const QString alle = pdfSeite(pdf, 0);
    EXPECT_GT(alle.size(), 10000);
    EXPECT_EQ(alle.toStdString(),
              pdfSeite(datei(QStringLiteral("Exporte/Zeilenweise.PDF")), 0).toStdString());
}

TEST_F(Berichtausgabe, SeitenbilderZumAnsehen) {
    const QString ordner = qEnvironmentVariable("KELON_BILDER");
    if (ordner.isEmpty()) GTEST_SKIP() << "KELON_BILDER names the folder for the pictures";
    meldung::setModalHandler([&](QDialog* fenster) {
        auto* vorschau = qobject_cast<Vorschaufenster*>(fenster);
        for (int i = 0; vorschau && i < 2; ++i) {
            vorschau->setSeite(i);
            vorschau->bild->pixmap().save(
                QDir(ordner).filePath(QStringLiteral("seite%1.png").arg(i + 1)));
        }
        return 0;
    });
    listedrucken(maschine, nullptr, 0, QStringLiteral("x"));
}

TEST_F(Berichtausgabe, ArbeitsmappeMitKopfUndSiebzigZeilen) {
    listedrucken(maschine, nullptr, 4, QStringLiteral("Wiegungen_Liste_08.04.2016"));
    const QString mappe = datei(QStringLiteral("Exporte/Wiegungen_Liste_08.04.2016.XLS"));
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), mappe});
    ASSERT_TRUE(unzip.waitForFinished(echtzeit::sicherheitshalt));
    const QString xml = QString::fromUtf8(unzip.readAllStandardOutput());
    EXPECT_EQ(xml.count(QStringLiteral("<row ")), 1 + 70 + 1);
    EXPECT_TRUE(xml.contains(QStringLiteral("Kunde/Lieferant")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<v>72485</v>"))); // the sum of the net weights
}

// A weighing that is not Ok carries its remark into the workbook; one longer than the 32,767
// characters a cell holds (from an import or another program) goes in cut, and the box, answered
// by its key, names the file and the cell instead of saying it was saved. The stored remark stays
// whole, its row unwritten.
TEST_F(Berichtausgabe, ArbeitsmappeSagtWoEineLangeAnmerkungGekuerztIst) {
    const QString lang = QString(40'000, u'r') + QStringLiteral("Ende");
    db::ausfuehren(hauptdatei(), "UPDATE Wiegungen SET Ok = 0, Anmerkung = ? WHERE nummer = 1",
                   {lang});
    db::ausfuehren(hauptdatei(), "CREATE TABLE Geschrieben (Lnummer INTEGER)");
    db::ausfuehren(hauptdatei(), "CREATE TRIGGER Mitschrift AFTER UPDATE ON Wiegungen BEGIN "
                                 "INSERT INTO Geschrieben VALUES (old.Lnummer); END");
    berichtsmodul().datLL1.refresh();
    setProgrammstarter([](const QString&, const QStringList&) { return false; });
    {
        Meldungsantworten boxen;
        boxen.antworten(Qt::Key_Return);
        listedrucken(maschine, nullptr, 4, QStringLiteral("Lang"));
        EXPECT_EQ(boxen.unerwartet(), 0) << boxen.texte().join(u'\n').toStdString();
        ASSERT_EQ(boxen.texte().size(), 1) << boxen.texte().join(u'\n').toStdString();
        const QString mappe = datei(QStringLiteral("Exporte/Lang.XLS"));
        EXPECT_TRUE(boxen.texte()[0].startsWith(
            textladen("haupt", "Ausgabe", "gekuerzt")
                .section(QStringLiteral("%3"), 0, 0)
                .arg(QDir::toNativeSeparators(mappe), QStringLiteral("1"))))
            << boxen.texte()[0].toStdString();
        EXPECT_FALSE(boxen.texte()[0].startsWith(
            textladen("haupt", "Ausgabe", "gespeichert").section(u'%', 0, 0)));
        EXPECT_TRUE(protokolltexte(datei("kelon1.dat")).contains(boxen.texte()[0]));
    }
    setProgrammstarter({});
    EXPECT_EQ(db::wert(hauptdatei(), "SELECT Anmerkung FROM Wiegungen WHERE nummer = 1").toString(),
              lang);
    EXPECT_EQ(db::wert(hauptdatei(), "SELECT count(*) FROM Geschrieben").toInt(), 0);
}

// Net weights with a fraction print whole: the sheet holds them as they show, so that its own sum
// of the column is the sum line's.
TEST_F(Berichtausgabe, ArbeitsmappeSummeIstDieSummeDerZellen) {
    db::ausfuehren(hauptdatei(), "update Wiegungen set Nettogewicht = Nettogewicht + 0.4");
    berichtsmodul().datLL1.refresh();
    listedrucken(maschine, nullptr, 4, QStringLiteral("Bruch"));
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"),
                {QStringLiteral("-p"), datei(QStringLiteral("Exporte/Bruch.XLS")),
                 QStringLiteral("xl/worksheets/sheet1.xml")});
    ASSERT_TRUE(unzip.waitForFinished(echtzeit::sicherheitshalt));
    const QString xml = QString::fromUtf8(unzip.readAllStandardOutput());
    // The net column H, without its head's text.
    static const QRegularExpression zelle(
        QStringLiteral(R"(<c r="H\d+"(?: s="\d+")?><v>([^<]*)</v>)"));
    QList<double> werte;
    for (auto it = zelle.globalMatch(xml); it.hasNext();)
        werte << it.next().captured(1).toDouble();
    ASSERT_EQ(werte.size(), 71);
    EXPECT_EQ(std::accumulate(werte.cbegin(), werte.cend() - 1, 0.0), werte.last());
    EXPECT_EQ(werte.last(), 72485);
}

// A template whose columns are wider together than the page prints every column on the paper,
// narrower, a name that no longer fits shortened with "…".
TEST_F(Berichtausgabe, BreiteVorlageBleibtAufDemPapier) {
    Berichtvorlage vorlage;
    ASSERT_TRUE(vorlage.laden(datei(QStringLiteral("Reporte/Wiegungen_Liste.lst"))));
    for (Berichtspalte& spalte : vorlage.tabellen.first().spalten)
        spalte.breite *= 2;
    ASSERT_TRUE(vorlage.speichern(datei(QStringLiteral("Reporte/Wiegungen_Liste.lst"))));
    db::ausfuehren(hauptdatei(), "update Artikel set bezeichnung = 'Winterweizen Qualitätsweizen'");
    QList<Seitenelement> seite;
    meldung::setModalHandler([&](QDialog*) {
        seite = maschine.vorschau(datei("Reporte/Wiegungen_Liste.lst"))->seite(0);
        return 0;
    });
    listedrucken(maschine, nullptr, 0, QStringLiteral("x"));
    meldung::setModalHandler({});
    ASSERT_FALSE(seite.isEmpty());
    bool netto = false;
    for (const Seitenelement& e : seite) {
        EXPECT_LE(e.rechteck.right(), Seitenfolge::breite - berichtsrand) << e.text.toStdString();
        EXPECT_TRUE(Seitenfolge::ganzSichtbar(e) || e.text.isEmpty()) << e.text.toStdString();
        netto |= e.text == QStringLiteral("1.001");
    }
    EXPECT_TRUE(netto); // the net column is on the page
}

// The designer speaks the reader's language, and shows the width of its columns beside the
// page's, with a warning once they are wider.
TEST_F(Berichtausgabe, EntwurfInDerSpracheDesLesersMitDenBreiten) {
    for (short nummer = 1; nummer <= 9; ++nummer) {
        sprache.sprachnummer = nummer;
        sprachvariablen();
        Berichtentwurf entwurf(datei(QStringLiteral("Reporte/Wiegungen_Liste.lst")),
                               {QStringLiteral("Nettogewicht")});
        entwurf.show();
        const QString speichern = textladen("Berichtentwurf", "&Speichern", "tr");
        EXPECT_EQ(entwurf.cmdSpeichern->text(), speichern);
        EXPECT_TRUE(nummer == 1 || speichern != QStringLiteral("&Speichern")) << nummer;
        EXPECT_EQ(entwurf.grdSpalten->horizontalHeaderItem(0)->text(),
                  textladen("Berichtentwurf", "Überschrift", "tr"));
        const QString breiten =
            textladen("Berichtentwurf", "Spalten zusammen %1 Twips, die Seite %2 Twips", "tr")
                .arg(10150)
                .arg(berichtsbreite);
        EXPECT_EQ(entwurf.lblBreite->text(), breiten);
        QTest::mouseClick(entwurf.cmdNeu, Qt::LeftButton);
        EXPECT_EQ(entwurf.lblBreite->text(),
                  textladen("Berichtentwurf", "Spalten zusammen %1 Twips, die Seite %2 Twips", "tr")
                          .arg(10150 + 1440)
                          .arg(berichtsbreite) +
                      u'\n' +
                      textladen("Berichtentwurf",
                                "Breiter als die Seite: schmaler, mit „…“ gekürzt", "tr"));
    }
}

TEST_F(Berichtausgabe, DerTestdruckerErhaeltDieSeiten) {
    drucker::testdruckerSetzen(QStringLiteral("Büro"), datei(QStringLiteral("drucker.pdf")));
    programm.druckerll = QStringLiteral("Büro");
    listedrucken(maschine, nullptr, 1, QStringLiteral("x"));
    EXPECT_EQ(pdfSeiten(dateiLesen(QStringLiteral("drucker.pdf"))), 2);
    Berichtvorlage vorlage;
    ASSERT_TRUE(vorlage.laden(datei(QStringLiteral("Reporte/Wiegungen_Liste.lst"))));
    EXPECT_EQ(vorlage.drucker, QStringLiteral("Büro"));
    drucker::keineDruckerSetzen();
}

TEST_F(Berichtausgabe, EntwurfSpeichertBreiteUndSortierungFuerDenNaechstenBericht) {
    meldung::setModalHandler([&](QDialog* fenster) {
        auto* entwurf = qobject_cast<Berichtentwurf*>(fenster);
        if (!entwurf) return 0;
        qobject_cast<QSpinBox*>(entwurf->grdSpalten->cellWidget(0, 2))->setValue(1500);
        entwurf->cboSortierung->setEditText(QStringLiteral("Wiegungen.nummer DESC"));
        EXPECT_TRUE(entwurf->speichern());
        return int(QDialog::Accepted);
    });
    formularentwerfen(maschine, nullptr);
    Berichtvorlage vorlage;
    ASSERT_TRUE(vorlage.laden(datei(QStringLiteral("Reporte/Wiegungen_Liste.lst"))));
    EXPECT_EQ(vorlage.tabellen.first().spalten.first().breite, 1500);
    EXPECT_EQ(sortierungausformular(vorlagenpfad()),
              QStringLiteral(" ORDER BY Wiegungen.nummer DESC"));
}

TEST_F(Berichtausgabe, ProtokollAlsKlartextInAscii) {
    const int wiegung =
        berichtsmodul().datLL1.recordset().field(QStringLiteral("Wiegungen.Lnummer")).toInt();
    for (int achse = 1; achse <= 3; ++achse)
        zeileAnlegen(QStringLiteral("Gewichte"), {{QStringLiteral("Wiegung"), wiegung},
                                                  {QStringLiteral("achse"), achse},
                                                  {QStringLiteral("Gewicht"), 5000 + achse}});
    vorlageWaehlen(QStringLiteral("Auswertung_Protokoll"));
    verbindungenoeffnen();
    berichtdrucken(maschine, nullptr, 6, QStringLiteral("Protokoll_Müller"), QStringLiteral("0"),
                   {}, QStringLiteral("FILE"));
    const QByteArray text = dateiLesen(QStringLiteral("Exporte/Protokoll_Müller.prn"));
    ASSERT_FALSE(text.isEmpty()) << meldung::aufgezeichnet().size();
    for (const char c : text)
        EXPECT_LT(static_cast<unsigned char>(c), 128);
    EXPECT_TRUE(text.startsWith("Messprotokoll\r\nAgrar Muster\r\n"));
    EXPECT_TRUE(text.contains("     3      5.003"));
    EXPECT_TRUE(text.contains("    15.006")); // the sum
}

} // namespace

namespace {

// The print-options dialog's file targets, picked with the mouse: each writes its file into
// Exporte under the job's title and has it shown; without a desktop program for it the path is
// told; an Exporte that cannot be written is named with the cause.
TEST_F(Berichtausgabe, DruckoptionenSchreibenIhreDateiUndSagenWo) {
    drucker::testdruckerSetzen(QStringLiteral("Büro"), datei(QStringLiteral("drucker.pdf")));
    // Every box shows for real and is answered by keys; set first, since it starts the message
    // service afresh (the dialog's handler below included).
    Meldungsantworten boxen;
    QString gewaehlt;
    meldung::setModalHandler([&](QDialog* fenster) {
        auto* dialog = qobject_cast<Druckoptionen*>(fenster);
        if (!dialog) return 0;
        dialog->show();
        for (int i = 0; i < dialog->lstZiel->count(); ++i) {
            if (dialog->lstZiel->item(i)->data(Qt::UserRole).toString() != gewaehlt) continue;
            const QRect zeile = dialog->lstZiel->visualItemRect(dialog->lstZiel->item(i));
            QTest::mouseClick(dialog->lstZiel->viewport(), Qt::LeftButton, {}, zeile.center());
        }
        QTest::mouseClick(dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok),
                          Qt::LeftButton);
        return dialog->result();
    });
    QStringList geoeffnet;
    setProgrammstarter([&](const QString&, const QStringList& argumente) {
        geoeffnet << argumente.last();
        return true;
    });
    const struct {
        const char* ziel;
        const char* datei;
        QByteArray anfang;
    } faelle[] = {{"PDF", "Exporte/T.PDF", "%PDF"},
                  {"XLS", "Exporte/T.XLS", "PK"},
                  {"TTY", "Exporte/T.txt", "Wiegungen\r\n"}};
    for (const auto& fall : faelle) {
        gewaehlt = QString::fromLatin1(fall.ziel);
        listedrucken(maschine, nullptr, 3, QStringLiteral("T"));
        EXPECT_TRUE(dateiLesen(QString::fromLatin1(fall.datei)).startsWith(fall.anfang))
            << fall.ziel;
        EXPECT_EQ(geoeffnet.value(geoeffnet.size() - 1), datei(QString::fromLatin1(fall.datei)));
    }
    EXPECT_TRUE(meldung::aufgezeichnet().isEmpty());

    // The same export again (the same day's title) asks before it replaces the first: Return
    // takes the default, "Nein", as Esc does, and both keep it; "Ja" writes the new one.
    setProgrammstarter([](const QString&, const QStringList&) { return false; });
    gewaehlt = QStringLiteral("PDF");
    dateiSchreiben("Exporte/T.PDF", "the first export");
    const QString frage =
        textladen("Berichtmaschine", "Die Datei %1 gibt es schon. Überschreiben?", "tr")
            .arg(datei("Exporte/T.PDF"));
    for (const int taste : {int(Qt::Key_Return), int(Qt::Key_Escape)}) {
        const qsizetype vorher = meldung::aufgezeichnet().size();
        boxen.antworten(taste);
        listedrucken(maschine, nullptr, 3, QStringLiteral("T"));
        ASSERT_EQ(meldung::aufgezeichnet().size(), vorher + 1) << taste;
        EXPECT_EQ(meldung::aufgezeichnet().last().text, frage);
        EXPECT_EQ(dateiLesen(QStringLiteral("Exporte/T.PDF")), QByteArray("the first export"))
            << taste;
    }
    EXPECT_EQ(boxen.offen(), 0);
    boxen.antworten(jaTaste());
    // The path of the file written is told.
    boxen.antworten(Qt::Key_Return);
    listedrucken(maschine, nullptr, 3, QStringLiteral("T"));
    ASSERT_EQ(meldung::aufgezeichnet().size(), 4);
    EXPECT_EQ(meldung::aufgezeichnet()[2].text, frage);
    EXPECT_TRUE(dateiLesen(QStringLiteral("Exporte/T.PDF")).startsWith("%PDF"));
    EXPECT_EQ(meldung::aufgezeichnet()[3].text,
              textladen("haupt", "Ausgabe", "gespeichert").arg(datei("Exporte/T.PDF")));

    QDir(datei("Exporte")).removeRecursively();
    dateiSchreiben("Exporte", "a file where the folder belongs");
    boxen.antworten(Qt::Key_Return);
    listedrucken(maschine, nullptr, 5, QStringLiteral("T"));
    setProgrammstarter({});
    meldung::setModalHandler({});
    drucker::keineDruckerSetzen();
    EXPECT_EQ(boxen.unerwartet(), 0);
    EXPECT_EQ(boxen.offen(), 0);
    ASSERT_EQ(meldung::aufgezeichnet().size(), 5);
    const QString fehler = meldung::aufgezeichnet()[4].text;
    EXPECT_TRUE(fehler.startsWith(
        textladen("haupt", "Ausgabe", "fehler").arg(datei("Exporte/T.PDF"), QString())))
        << fehler.toStdString();
    EXPECT_GT(fehler.size(),
              textladen("haupt", "Ausgabe", "fehler").arg(datei("Exporte/T.PDF"), QString()).size())
        << "the cause is named";
}

} // namespace

namespace {

// A report that fails on its way out: its box stands in the event log too, once, with the same
// text.
class Berichtfehler;

struct Berichtfehlerfall {
    const char* name;
    // Drives the report to its failure.
    void (*ausloesen)(Berichtfehler& t);
    // The start of the box's text.
    QString (*anfang)(const Berichtfehler& t);
};

class Berichtfehler : public Berichtausgabe, public testing::WithParamInterface<Berichtfehlerfall> {
public:
    using Berichtausgabe::datei;
    using Berichtausgabe::dateiSchreiben;
    using Berichtausgabe::vorlageSchreiben;
    using Berichtausgabe::vorlageWaehlen;

    void liste(short modus) { listedrucken(maschine, nullptr, modus, QStringLiteral("T")); }
    // The database report in the preview, with the recording control.
    void vorschau(int code) {
        vorlageWaehlen(QStringLiteral("Auswertung_Protokoll"));
        ll.textEinreihen(QStringLiteral("LlPrintGetOptionString"), QStringLiteral("PRV"));
        ll.codeEinreihen(QStringLiteral("LlPreviewDisplay"), code);
        verbindungenoeffnen();
        berichtdrucken(ll, nullptr, 0, QStringLiteral("P"), QStringLiteral("0"), {}, {});
    }
    static QString ausgabetext(const char* schluessel) {
        return textladen(QStringLiteral("haupt"), QStringLiteral("Ausgabe"),
                         QString::fromLatin1(schluessel));
    }
    static QString vorlage() { return QDir::toNativeSeparators(vorlagenpfad()); }
};

const Berichtfehlerfall berichtfehlerfaelle[] = {
    {"ExporteIstEineDatei",
     [](Berichtfehler& t) {
         QDir(t.datei("Exporte")).removeRecursively();
         t.dateiSchreiben("Exporte", "a file where the folder belongs");
         t.liste(5);
     },
     [](const Berichtfehler& t) {
         return Berichtfehler::ausgabetext("fehler").arg(t.datei("Exporte/T.PDF"), QString());
     }},
    {"DruckerDruecktNicht",
     [](Berichtfehler& t) {
         drucker::testdruckerSetzen(QStringLiteral("Büro"), t.datei("fehlt/drucker.pdf"));
         programm.druckerll = QStringLiteral("Büro");
         t.liste(1);
         drucker::keineDruckerSetzen();
     },
     [](const Berichtfehler&) {
         return Berichtfehler::ausgabetext("drucker").arg(QStringLiteral("Büro"));
     }},
    {"VorlageUnlesbar",
     [](Berichtfehler& t) {
         t.vorlageSchreiben("Wiegungen_Liste.lst", "keine Vorlage");
         t.liste(1);
     },
     [](const Berichtfehler&) {
         return Berichtfehler::ausgabetext("start").arg(
             Berichtfehler::vorlage(), QString::number(Berichtmaschine::fehlerVorlage));
     }},
    {"DatenFehlen",
     [](Berichtfehler& t) {
         berichtsmodul().datLL1.setRecordSource(
             QStringLiteral("Select * from Wiegungen where 0 = 1"));
         berichtsmodul().datLL1.refresh();
         t.liste(0);
     },
     [](const Berichtfehler&) {
         return textladen(QStringLiteral("Allgemein"), QStringLiteral("Bericht"),
                          QStringLiteral("fehler")) +
                QStringLiteral("\n\n");
     }},
    {"VorschauOhneAuftrag", [](Berichtfehler& t) { t.vorschau(Berichtmaschine::fehlerKeinJob); },
     [](const Berichtfehler&) {
         return Berichtfehler::ausgabetext("vorschau")
             .arg(Berichtfehler::vorlage(), QString::number(Berichtmaschine::fehlerKeinJob));
     }},
};

TEST_P(Berichtfehler, DieMeldungStehtImProtokoll) {
    Meldungsantworten boxen;
    boxen.antworten(Qt::Key_Return);
    GetParam().ausloesen(*this);
    EXPECT_EQ(boxen.unerwartet(), 0);
    ASSERT_EQ(meldung::aufgezeichnet().size(), 1);
    const QString box = meldung::aufgezeichnet().front().text;
    EXPECT_TRUE(box.startsWith(GetParam().anfang(*this))) << box.toStdString();
    EXPECT_EQ(protokoll().count(box), 1) << protokoll().join(u'|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Ausgabewege, Berichtfehler, testing::ValuesIn(berichtfehlerfaelle),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
