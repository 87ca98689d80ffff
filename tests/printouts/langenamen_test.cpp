#include "printouts/druckfixture.h"

#include "frame/datenbestand.h"
#include "frame/globale.h"
#include "frame/texte.h"
#include "platform/datenbank.h"
#include "platform/programmstart.h"
#include "platform/uhr.h"
#include "printouts/druckausgabe.h"
#include "printouts/listendruck.h"
#include "printouts/protokolldruck.h"
#include "printouts/wiegescheindruck.h"
#include "reports/auswertung.h"
#include "reports/berichtsmodul.h"
#include "reports/listenbericht.h"
#include "reports/wiegungfelder.h"
#include "widgets/berichtmaschine.h"
#include "widgets/drucker.h"
#include "widgets/druckoptionen.h"
#include "widgets/meldungen.h"
#include "widgets/vorschaufenster.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace {

// Names as long as their columns in the database hold, and seven-digit weights.
struct Namen {
    QString artikel, adresse, schlag, zuordnung;
    QStringList fahrzeuge;
};
const Namen gemischt = {QStringLiteral("Winterweizen Qualitätsstufe A1 Ernte Nordfeld 2026"),
                        QStringLiteral("Landwirtschaftliche Betriebsgemeinschaft Obermühle"),
                        QStringLiteral("Großer Acker hinter der Mühle am Wassergraben Nord"),
                        QStringLiteral("Biogasanlage Westerwald Fermenter zwei Nachgärer 3"),
                        {QStringLiteral("Traktor Fendt 942 Vario mit Frontlader und Gewicht"),
                         QStringLiteral("Muldenkipper Krampe Bandit 750 mit Bordwandaufsatz"),
                         QStringLiteral("Güllefass Zunhammer SKE 18 PU mit Schleppschuh 24m")}};
// Capitals are the widest letters a name has.
const Namen gross = {QStringLiteral("WINTERWEIZEN QUALITÄTSSTUFE A1 ERNTE NORDFELD 2026"),
                     QStringLiteral("MASCHINENRING WESTERWALD-WÖLLSTEIN GMBH & CO. KGAA"),
                     QStringLiteral("GROSSER ACKER HINTER DER MÜHLE AM WASSERGRABEN NO"),
                     QStringLiteral("BIOGASANLAGE WESTERWALD FERMENTER ZWEI NACHGÄRER 3"),
                     {QStringLiteral("TRAKTOR CLAAS AXION 870 MIT FRONTGEWICHT 1500"),
                      QStringLiteral("DREISEITENKIPPER FLIEGL DK 180-88 MIT AUFSATZ")}};
// Names without a blank in the letters of the other languages: no word to break them at. The
// field's name holds a tab and a line break, as a name pasted from a table brings them.
const Namen fremd = {QStringLiteral("ĄČĖĘĮŠŲŪŽŐŰĀĒĪĶĻŅÕÄÖÜĄČĖĘĮŠŲŪŽŐŰĀĒĪĶĻŅÕÄÖÜĄČĖĘĮŠŲŪ"),
                     QStringLiteral("Žąčėęįšųūžőűāēīķļņõäöüßąčėęįšųūžőűāēīķļņõäöüßąčėęį"),
                     QStringLiteral("ŠILUTĖS\tLAUKAS\nPRIE KELIO ŪKININKO ŽEMĖ KAIMYNŲ"),
                     QStringLiteral("PIESAISTEĀĒĪĶĻŅ"),
                     {QStringLiteral("ĶĒĶAVASTRAKTORSĀĒĪĶĻŅÕÄÖÜĄČĖĘĮŠŲŪŽŐŰĀĒĪĶĻŅÕÄÖÜĄČĖĘ"),
                      QStringLiteral("PŘÍVĚSŐŰÕĀĒĪĶĻŅÄÖÜĄČĖĘĮŠŲŪŽŐŰĀĒĪĶĻŅÕÄÖÜĄČĖĘĮŠŲŪŽŐŰ")}};
// Short names stay whole.
const Namen kurz = {QStringLiteral("Gerste"),
                    QStringLiteral("Hof Maier"),
                    QStringLiteral("Auwiese"),
                    QStringLiteral("Lager 2"),
                    {QStringLiteral("Traktor 1")}};

// Master rows of those names and weighings that point at them, in every language.
class LangeNamen : public Drucktest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        Drucktest::SetUp();
        sprache.sprachnummer = short(GetParam());
        sprachvariablen();
        vorlagenKopieren();
        datenbestand().datEinstellungen->setRecordSource(
            QStringLiteral("select * from Einstellungen"));
        datenbestand().datEinstellungen->refresh();
        einstellungen.firmenname = QStringLiteral("Landtechnik Westerwald-Wöllstein GmbH");
        uhr::virtuellStarten(QDateTime(QDate(2026, 12, 13), QTime(17, 30)));
        // Enough rows for a second page and sums of nine digits.
        for (int i = 0; i < 48; ++i) {
            const Namen& n = i % 4 == 0 ? gemischt : i % 4 == 1 ? gross : i % 4 == 2 ? kurz : fremd;
            const qint64 brutto = i % 4 == 2 ? 18500 : 9876543 - i;
            const qint64 tara = i % 4 == 2 ? 7200 : 1234567;
            anlegen(1234567 + i, n, brutto, tara, i % 2);
        }
    }
    void TearDown() override {
        meldung::setModalHandler({});
        setProgrammstarter({});
        berichtsmodulFreigeben();
        Drucktest::TearDown();
    }

    QVariant stamm(const QString& tabelle, const QString& spalte, const QString& name) {
        db::ausfuehren(mdb(),
                       QStringLiteral("insert into \"%1\" (nummer, \"%2\") values (?, ?)")
                           .arg(tabelle, spalte),
                       {++m_stammnummer, name});
        return wert(QStringLiteral("select max(Lnummer) from \"%1\"").arg(tabelle));
    }

    void anlegen(int nummer, const Namen& n, qint64 brutto, qint64 tara, int richtung) {
        QVariantMap werte = {{QStringLiteral("Datum"), QStringLiteral("20261213")},
                             {QStringLiteral("zeit"), QStringLiteral("171259")},
                             {QStringLiteral("Richtung"), richtung},
                             {QStringLiteral("Gesamtgewicht"), brutto},
                             {QStringLiteral("leergewichtverwenden"), 1},
                             {QStringLiteral("leergewicht"), tara},
                             {QStringLiteral("Nettogewicht"), brutto - tara},
                             {QStringLiteral("FTM"), 35.5},
                             // Unrounded, as the dry matter's share leaves it.
                             {QStringLiteral("NettoTM"), (brutto - tara) * 0.355}};
        const struct {
            const char* tabelle;
            const char* spalte;
            const char* verweis;
            const QString& name;
        } felder[] = {{"Artikel", "bezeichnung", "artikel", n.artikel},
                      {"Adressen", "Name", "adresse", n.adresse},
                      {"Schläge", "bezeichnung", "schlag", n.schlag},
                      {"Zuordnungen", "bezeichnung", "zuordnung", n.zuordnung}};
        for (const auto& f : felder) {
            const QString verweis = QString::fromLatin1(f.verweis);
            werte.insert(verweis, stamm(QString::fromUtf8(f.tabelle), QString::fromLatin1(f.spalte),
                                        f.name));
            werte.insert(verweis + QStringLiteral("bezeichnung"), f.name);
        }
        for (int i = 0; i < 3; ++i) {
            const QString slot = QStringLiteral("fahrzeug%1").arg(i + 1);
            const QString name = n.fahrzeuge.value(i, QStringLiteral("nicht zugeordnet"));
            werte.insert(
                slot, i < n.fahrzeuge.size()
                          ? stamm(QStringLiteral("Fahrzeuge"), QStringLiteral("bezeichnung"), name)
                          : wert(QStringLiteral("select min(Lnummer) from Fahrzeuge")));
            werte.insert(slot + QStringLiteral("bezeichnung"), name);
            if (i < n.fahrzeuge.size()) {
                // Seven-digit tares and a number plate.
                db::ausfuehren(mdb(),
                               QStringLiteral("update Fahrzeuge set kennzeichen = 'WW-AB 1234', "
                                              "Eigengewicht = 1234567 where Lnummer = ?"),
                               {werte.value(slot)});
                werte.insert(slot + QStringLiteral("leergewicht"), 1234567);
            }
        }
        wiegungAnlegen(nummer, werte);
    }

    static QString listentext(const char* schluessel) {
        return textladen(QStringLiteral("haupt"), QStringLiteral("liste"),
                         QString::fromLatin1(schluessel));
    }

    // A column head of the report templates in the language.
    static QString berichtkopf(const char* kopf) {
        return QCoreApplication::translate("Berichtvorlage", kopf);
    }

    int m_stammnummer = 100;
};

INSTANTIATE_TEST_SUITE_P(Sprachen, LangeNamen, ::testing::Range(1, 10));

// A name as a paper shows it: a tab or a line break in it is a blank.
QString einzeilig(QString name) {
    return name.replace(u'\t', u' ').replace(u'\n', u' ');
}

// Whether a text shows a name whole, or its beginning closed by "…".
bool zeigt(const QString& text, const QString& name) {
    if (text == name) return true;
    return text.endsWith(QChar(0x2026)) && text.size() > 1 && name.startsWith(text.chopped(1));
}

bool zeigtEinen(const QString& text, const QStringList& namen) {
    return std::any_of(namen.cbegin(), namen.cend(),
                       [&](const QString& name) { return zeigt(text, name); });
}

// The list's pages: every text stays within its column and the page frame and meets no other;
// a name is whole or shortened with "…", each vehicle of a line keeps its share, and figures and
// heads are whole.
TEST_P(LangeNamen, ListeHaeltJedenTextInSeinerSpalte) {
    berechnenliste(1, QStringLiteral("select * from Wiegungen order by nummer"));
    const Seitenmodell& seiten = druckstand().letzte;
    ASSERT_GE(seiten.seitenzahl(), 2);
    const QStringList funde = satzfehler(seiten);
    EXPECT_TRUE(funde.isEmpty()) << funde.mid(0, 10).join(u'\n').toStdString();

    QStringList namen;
    QStringList fahrzeuge;
    for (const Namen* n : {&gemischt, &gross, &kurz, &fremd}) {
        namen << n->artikel << n->adresse << einzeilig(n->schlag) << n->zuordnung;
        fahrzeuge << n->fahrzeuge;
    }
    QStringList texte;
    for (int s = 0; s < seiten.seitenzahl(); ++s)
        for (const Seitenelement& e : seiten.seite(s))
            if (!e.text.trimmed().isEmpty()) texte << e.text.trimmed();
    int gekuerzt = 0;
    for (const QString& t : texte) {
        if (!t.contains(QChar(0x2026))) continue;
        ++gekuerzt;
        if (zeigtEinen(t, namen)) continue;
        // A vehicle line: each of its names is there, whole or shortened.
        const QStringList teile = t.split(QStringLiteral(", "));
        EXPECT_GE(teile.size(), 2) << t.toStdString();
        for (const QString& teil : teile)
            EXPECT_TRUE(zeigtEinen(teil, fahrzeuge))
                << teil.toStdString() << " in " << t.toStdString();
    }
    EXPECT_GT(gekuerzt, 0) << "the long names are shortened";
    for (const QString& ganz :
         {kurz.artikel, kurz.adresse, kurz.schlag, kurz.zuordnung, kurz.fahrzeuge.first(),
          QStringLiteral("9.876.543"), QStringLiteral("1.234.567"), QStringLiteral("8.641.976"),
          QStringLiteral("1234611"), QStringLiteral("13.12.26"), QStringLiteral("17:12")})
        EXPECT_TRUE(texte.contains(ganz)) << ganz.toStdString();
    for (const char* kopf : {"2", "3", "4", "5", "27", "6", "7", "8", "9", "10", "11", "12", "21",
                             "22", "23", "24", "25"})
        EXPECT_TRUE(texte.contains(listentext(kopf))) << listentext(kopf).toStdString();
}

// A figure as printed ("8.641.976", "35,50") as a number.
std::optional<double> gedruckteZahl(const QString& text) {
    static const QRegularExpression zahl(QStringLiteral(R"(^-?\d{1,3}(\.\d{3})*(,\d+)?$)"));
    if (!zahl.match(text.trimmed()).hasMatch()) return std::nullopt;
    return QString(text.trimmed()).remove(u'.').replace(u',', u'.').toDouble();
}

// Each column of figures with a bold figure under it, its sum: that sum is the sum of the
// figures printed above it on every page.
void summenPruefen(const Seitenfolge& seiten) {
    QMap<int, double> zeilen;
    QMap<int, double> summen;
    for (int s = 0; s < seiten.seitenzahl(); ++s)
        for (const Seitenelement& e : seiten.seite(s)) {
            if (!(e.ausrichtung & Qt::AlignRight)) continue;
            if (const auto wert = gedruckteZahl(e.text))
                (e.fett ? summen : zeilen)[e.rechteck.right()] += *wert;
        }
    ASSERT_FALSE(summen.isEmpty());
    for (auto it = summen.cbegin(); it != summen.cend(); ++it)
        EXPECT_DOUBLE_EQ(it.value(), zeilen.value(it.key()))
            << "the sum at " << it.key() << " twips against the rows above it";
}

// The ticket and the protocol after a weighing: names of every kind at their full width in
// their columns, the vehicles' tares and number plates beside them, within the margins and
// rules, no text over another.
TEST_P(LangeNamen, WiegescheinUndProtokollHaltenRandUndRegel) {
    einstellungen.druckoptionen.fill(1);
    const auto schluessel = [&](const char* tabelle, const char* spalte, const QString& name) {
        return wert(QStringLiteral("select min(Lnummer) from [%1] where [%2] = ?")
                        .arg(QString::fromUtf8(tabelle), QString::fromLatin1(spalte)),
                    {name})
            .toInt();
    };
    for (int i = 0; i < 4; ++i) {
        if (i == 2) continue; // the short names
        const Namen& n = i == 0 ? gemischt : i == 1 ? gross : fremd;
        const int wiegung =
            wert(QStringLiteral("select Lnummer from Wiegungen where nummer = ?"), {1234567 + i})
                .toInt();
        berechnenwiegeschein(1, {wiegung});
        QStringList funde = satzfehler(druckstand().letzte);
        EXPECT_TRUE(funde.isEmpty()) << "ticket: " << funde.join(u'\n').toStdString();
        QStringList texte;
        for (const Seitenelement& e : druckstand().letzte.seite(0))
            texte << e.text.trimmed();
        EXPECT_TRUE(texte.contains(QStringLiteral("1.234.567"))) << "a vehicle's tare";
        EXPECT_TRUE(std::any_of(texte.cbegin(), texte.cend(), [](const QString& t) {
            return t.endsWith(u" WW-AB 1234");
        })) << "the number plate after the shortened name";

        vorgaben = {schluessel("Artikel", "bezeichnung", n.artikel),
                    schluessel("Adressen", "Name", n.adresse),
                    schluessel("Schläge", "bezeichnung", n.schlag),
                    schluessel("Zuordnungen", "bezeichnung", n.zuordnung),
                    schluessel("Fahrzeuge", "bezeichnung", n.fahrzeuge.value(0)),
                    schluessel("Fahrzeuge", "bezeichnung", n.fahrzeuge.value(1)),
                    0,
                    1};
        QString bemerkungen = QStringLiteral("\nAchse 2: Verbindung zur Waage während der "
                                             "Wiegung 1234567 unterbrochen, 150 Sätze fehlen");
        berechnenprotokoll(1, wiegung, Betriebsart::bearbeiten, bemerkungen);
        funde = satzfehler(druckstand().letzte);
        EXPECT_TRUE(funde.isEmpty()) << "protocol: " << funde.join(u'\n').toStdString();
        texte.clear();
        for (const Seitenelement& e : druckstand().letzte.seite(0))
            texte << e.text.trimmed();
        const QString tara =
            textladen(QStringLiteral("haupt"), QStringLiteral("protokoll"), QStringLiteral("23")) +
            QStringLiteral(" 1.234.567 kg");
        EXPECT_EQ(texte.count(tara), 2) << tara.toStdString() << "\n"
                                        << texte.join(u'|').toStdString();
    }
}

// The evaluation's page: every text in its column and frame, the heads in the language, and
// each printed sum the sum of its printed rows, the dry matter's unrounded shares included.
TEST_P(LangeNamen, AuswertungsseiteHaeltSpaltenUndSummen) {
    drucker::testdruckerSetzen(QStringLiteral("Büro"), datei(QStringLiteral("buero.pdf")));
    Berichtmaschine ll;
    auto seiten = std::make_shared<Seitenmodell>();
    meldung::setModalHandler([&](QDialog* fenster) {
        if (qobject_cast<Vorschaufenster*>(fenster))
            if (const Seitenfolge* s = ll.vorschau(vorlagenpfad()))
                for (int i = 0; i < s->seitenzahl(); ++i) {
                    seiten->neueSeite();
                    for (const Seitenelement& e : s->seite(i))
                        seiten->hinzufuegen(e);
                }
        return 0;
    });
    Auswertungsfilter filter;
    filter.datumvon = filter.datumbis = QStringLiteral("20261213");
    summenberechnen(filter);
    Berichtsmodul& m = berichtsmodul();
    m.ansichtenOeffnen();
    m.reportdatei = QStringLiteral("Reporte/Wiegungen_Liste.lst");
    wiegungfelderdefinieren(0, ll, QStringLiteral("Einstellungen"), 0);
    wiegungfelderdefinieren(0, ll, QStringLiteral("Wiegungen"), 0);
    ASSERT_EQ(filterbilden(filter, ll), 0);
    listedrucken(ll, nullptr, 0, QStringLiteral("Wiegungen_Liste_13.12.2026"));
    meldung::setModalHandler({});
    ASSERT_GE(seiten->seitenzahl(), 1);
    const QStringList funde = satzfehler(*seiten);
    EXPECT_TRUE(funde.isEmpty()) << funde.mid(0, 10).join(u'\n').toStdString();
    summenPruefen(*seiten);
    QStringList texte;
    for (const Seitenelement& e : seiten->seite(0))
        texte << e.text.trimmed();
    for (const char* kopf : {"Kunde/Lieferant", "Netto TM kg", "Fahrzeug"})
        EXPECT_TRUE(texte.contains(berichtkopf(kopf))) << berichtkopf(kopf).toStdString();
}

// The plain text of an evaluation keeps every row, every name and head whole and every letter:
// what is wider than its column goes on in the next line, no word is cut, and a tab or a line
// break in a name is a blank that splits no row. Its workbook shows each figure in its column's
// number format and each name in a column as wide as it.
TEST_P(LangeNamen, AuswertungAlsTextUndArbeitsmappeBehaltenJedenBuchstaben) {
    const auto auswerten = [&](short modus) {
        Berichtmaschine ll;
        Auswertungsfilter filter;
        filter.datumvon = filter.datumbis = QStringLiteral("20261213");
        summenberechnen(filter);
        Berichtsmodul& m = berichtsmodul();
        m.ansichtenOeffnen();
        m.reportdatei = QStringLiteral("Reporte/Wiegungen_Liste.lst");
        wiegungfelderdefinieren(0, ll, QStringLiteral("Einstellungen"), 0);
        wiegungfelderdefinieren(0, ll, QStringLiteral("Wiegungen"), 0);
        ASSERT_EQ(filterbilden(filter, ll), 0);
        listedrucken(ll, nullptr, modus, QStringLiteral("Wiegungen_Liste_13.12.2026"));
    };
    meldung::setModalHandler([](QDialog* fenster) {
        auto* dialog = qobject_cast<Druckoptionen*>(fenster);
        if (!dialog) return 0;
        dialog->show();
        // The dialog speaks the program's language.
        const std::pair<QString, QString> texte[] = {
            {QStringLiteral("Druckoptionen wählen"), QStringLiteral("Textdatei")},
            {QStringLiteral("Choose printing options"), QStringLiteral("Text file")},
            {QStringLiteral("Choisir les options d'impression"), QStringLiteral("Fichier texte")},
            {QStringLiteral("Scegliere le opzioni di stampa"), QStringLiteral("File di testo")},
            {QStringLiteral("Nyomtatási beállítások"), QStringLiteral("Szövegfájl")},
            {QStringLiteral("Zvolte možnosti tisku"), QStringLiteral("Textový soubor")},
            {QStringLiteral("Vali printimise seaded"), QStringLiteral("Tekstifail")},
            {QStringLiteral("Izvēlieties drukas opcijas"), QStringLiteral("Teksta fails")},
            {QStringLiteral("Pasirinkite spausdinimo parinktis"),
             QStringLiteral("Tekstinis failas")}};
        EXPECT_EQ(dialog->windowTitle(), texte[sprache.sprachnummer - 1].first);
        EXPECT_EQ(dialog->lstZiel->item(4)->text(), texte[sprache.sprachnummer - 1].second);
        for (int i = 0; i < dialog->lstZiel->count(); ++i) {
            if (dialog->lstZiel->item(i)->data(Qt::UserRole).toString() != u"TTY") continue;
            const QRect zeile = dialog->lstZiel->visualItemRect(dialog->lstZiel->item(i));
            QTest::mouseClick(dialog->lstZiel->viewport(), Qt::LeftButton, {}, zeile.center());
        }
        QTest::mouseClick(dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok),
                          Qt::LeftButton);
        return dialog->result();
    });
    setProgrammstarter([](const QString&, const QStringList&) { return true; });
    drucker::testdruckerSetzen(QStringLiteral("Büro"), datei(QStringLiteral("buero.pdf")));
    auswerten(3);
    drucker::keineDruckerSetzen();
    const QString text =
        QString::fromUtf8(dateiLesen(QStringLiteral("Exporte/Wiegungen_Liste_13.12.2026.txt")));
    ASSERT_FALSE(text.isEmpty());
    EXPECT_TRUE(meldung::aufgezeichnet().isEmpty())
        << meldung::aufgezeichnet().value(0).text.toStdString();

    // Every row on a line of its own, with its number; no line break or tab of a name in it.
    const QStringList zeilen = text.split(QStringLiteral("\r\n"));
    EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("[\t\x0b\f]|[^\r]\n"))));
    for (int i = 0; i < 48; ++i) {
        const QString nummer = QString::number(1234567 + i);
        EXPECT_EQ(std::count_if(zeilen.cbegin(), zeilen.cend(),
                                [&](const QString& z) { return z.startsWith(nummer + u' '); }),
                  1)
            << nummer.toStdString();
    }
    // The words of the text, as the text printer gets them, every letter as it is.
    QSet<QString> woerter;
    for (const QString& wort : text.split(QRegularExpression(QStringLiteral("\\s+"))))
        woerter.insert(wort);
    QStringList erwartet = {berichtkopf("Kunde/Lieferant"), berichtkopf("Netto kg"),
                            berichtkopf("Netto TM kg"), QStringLiteral("8.641.976 8.641.975")};
    for (const Namen* n : {&gemischt, &gross, &kurz, &fremd})
        erwartet << n->artikel << n->adresse << einzeilig(n->schlag) << n->fahrzeuge.first();
    QStringList fehlend;
    for (const QString& ganz : erwartet)
        for (const QString& wort : ganz.split(u' ', Qt::SkipEmptyParts))
            if (!woerter.contains(wort)) fehlend << wort;
    EXPECT_TRUE(fehlend.isEmpty()) << fehlend.join(u' ').toStdString() << "\n"
                                   << text.toStdString();

    auswerten(4);
    const QString mappe = datei(QStringLiteral("Exporte/Wiegungen_Liste_13.12.2026.XLS"));
    const QByteArray blatt = zipEintrag(mappe, QStringLiteral("xl/worksheets/sheet1.xml"));
    const QByteArray stile = zipEintrag(mappe, QStringLiteral("xl/styles.xml"));
    ASSERT_FALSE(blatt.isEmpty());
    // The net weights (column H) in the thousands' format, the dry matter (I) with two decimals.
    const QRegularExpression zelle(QStringLiteral(R"re(<c r="([HI])(\d+)" s="(\d+)")re"));
    QStringList formate;
    {
        QXmlStreamReader xml(stile);
        bool inXfs = false;
        QMap<int, QString> muster = {{0, QStringLiteral("General")}};
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == u"numFmt")
                muster[xml.attributes().value(QLatin1String("numFmtId")).toInt()] =
                    xml.attributes().value(QLatin1String("formatCode")).toString();
            if (xml.name() == u"cellXfs") inXfs = xml.isStartElement();
            if (inXfs && xml.isStartElement() && xml.name() == u"xf")
                formate << muster.value(xml.attributes().value(QLatin1String("numFmtId")).toInt(),
                                        QStringLiteral("builtin"));
        }
    }
    int geprueft = 0;
    for (auto it = zelle.globalMatch(QString::fromUtf8(blatt)); it.hasNext();) {
        const auto treffer = it.next();
        if (treffer.captured(2) == u"1") continue;
        ++geprueft;
        EXPECT_EQ(formate.value(treffer.captured(3).toInt()),
                  treffer.captured(1) == u"H" ? QStringLiteral("#,##0") : QStringLiteral("0.00"))
            << treffer.captured(0).toStdString();
    }
    EXPECT_GE(geprueft, 48);
    // The article's column (E) takes its longest name.
    const QRegularExpression spalte(QStringLiteral(R"re(<col min="5" max="5" width="([\d.]+)")re"));
    EXPECT_GE(spalte.match(QString::fromUtf8(blatt)).captured(1).toDouble(), 50);
}

} // namespace
