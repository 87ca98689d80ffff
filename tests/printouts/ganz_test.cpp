#include "printouts/druckfixture.h"

#include "frame/datenbestand.h"
#include "frame/globale.h"
#include "frame/texte.h"
#include "platform/datenbank.h"
#include "platform/programmstart.h"
#include "platform/uhr.h"
#include "printouts/berichtlauf.h"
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
#include "widgets/meldungen.h"
#include "widgets/vorschaufenster.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace {

const QString gewicht = QStringLiteral("12.345.677.900"); // eleven digits in a column for nine
const QString datum = QStringLiteral("13.12.2026");
const QString nummer = QStringLiteral("1234567");

// What a page shows of its texts: each text as far as it stands whole in its box.
QStringList gelesen(const QList<Seitenelement>& seite) {
    QStringList texte;
    for (const Seitenelement& e : seite)
        if (!e.text.isEmpty() && Seitenfolge::ganzSichtbar(e)) texte << e.text.trimmed();
    return texte;
}

// Every text of the pages that holds a digit stands whole in its box, and no other text is drawn
// over it; a "#" run says that a value did not fit, and none is expected here.
void zahlenGanz(const Seitenfolge& seiten, const QString& papier) {
    ASSERT_GT(seiten.seitenzahl(), 0) << papier.toStdString();
    static const QRegularExpression ziffer(QStringLiteral("\\d"));
    for (int s = 0; s < seiten.seitenzahl(); ++s) {
        const QList<Seitenelement> seite = seiten.seite(s);
        for (const Seitenelement& e : seite) {
            if (!e.text.contains(ziffer) && !e.text.contains(u'#')) continue;
            EXPECT_TRUE(Seitenfolge::ganzSichtbar(e) && !e.text.contains(u'#'))
                << papier.toStdString() << ": \"" << e.text.toStdString() << "\" in "
                << e.rechteck.width() << " twips, narrowed to " << e.dehnung;
            for (const Seitenelement& anderes : seite) {
                if (&anderes == &e || anderes.text.trimmed().isEmpty()) continue;
                EXPECT_FALSE(uebereinander(e, anderes))
                    << papier.toStdString() << ": \"" << anderes.text.toStdString() << "\" over \""
                    << e.text.toStdString() << "\"";
            }
        }
    }
}

bool enthaelt(const QStringList& texte, const QString& teil) {
    return std::any_of(texte.cbegin(), texte.cend(),
                       [&](const QString& t) { return t.contains(teil); });
}

// A workbook's first sheet: the cells by reference with their type ("s" shared text, "n" or none
// a number) and value, and the widths of its columns (from 1) in characters.
struct Blatt {
    QMap<QString, std::pair<QString, QString>> zellen;
    QMap<int, double> breiten;
};
Blatt blattLesen(const QString& datei) {
    Blatt blatt;
    QXmlStreamReader xml(zipEintrag(datei, QStringLiteral("xl/worksheets/sheet1.xml")));
    QString ref, typ;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        const auto a = xml.attributes();
        if (xml.name() == u"col") {
            for (int i = a.value(QLatin1String("min")).toInt();
                 i <= a.value(QLatin1String("max")).toInt(); ++i)
                blatt.breiten[i] = a.value(QLatin1String("width")).toDouble();
        } else if (xml.name() == u"c") {
            ref = a.value(QLatin1String("r")).toString();
            typ = a.value(QLatin1String("t")).toString();
        } else if (xml.name() == u"v") {
            blatt.zellen[ref] = {typ, xml.readElementText()};
        }
    }
    return blatt;
}

// Every paper of one weighing whose values are wider than their columns: a seven-digit number, a
// ten-digit weight, a date in full, and names longer than their columns, in each language.
class Ganz : public Drucktest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        Drucktest::SetUp();
        sprache.sprachnummer = short(GetParam());
        // As the program loads them: an earlier test's language would else caption the papers.
        sprachvariablen();
        vorlagenKopieren();
        datenbestand().datEinstellungen->setRecordSource(
            QStringLiteral("select * from Einstellungen"));
        datenbestand().datEinstellungen->refresh();
        einstellungen.druckoptionen.fill(1);
        // The company name the settings row is shipped with.
        einstellungen.firmenname = QStringLiteral("Betrieb").leftJustified(40);
        einstellungen.auswiegungformular = QStringLiteral("Auswertung_Wiegeschein");
        einstellungen.ausprotokollformular = QStringLiteral("Auswertung_Protokoll");
        uhr::virtuellStarten(QDateTime(QDate(2026, 12, 13), QTime(9, 5)));
        const auto eingebaut = [&](const char* tabelle) {
            return wert(
                QStringLiteral("select min(Lnummer) from \"%1\"").arg(QString::fromUtf8(tabelle)));
        };
        db::ausfuehren(mdb(), QStringLiteral("insert into Fahrzeuge (nummer, bezeichnung, "
                                             "kennzeichen, Eigengewicht) values (5, 'Traktor mit "
                                             "Kipper', 'AB-C 1234', 9340)"));
        db::ausfuehren(mdb(), QStringLiteral("insert into Artikel (nummer, bezeichnung) values "
                                             "(16, 'Artikel 16')"));
        const QVariant fahrzeug = wert(QStringLiteral("select max(Lnummer) from Fahrzeuge"));
        const QVariant artikel = wert(QStringLiteral("select max(Lnummer) from Artikel"));
        // One weighing as a weighbridge weighs, for the papers the program draws, and one with
        // figures wider than the template's columns, whose sums are wider still.
        const auto anlegen = [&](int nr, qint64 brutto, qint64 netto, qint64 achse) {
            const int w = wiegungAnlegen(
                nr, {{QStringLiteral("Datum"), QStringLiteral("20261213")},
                     {QStringLiteral("zeit"), QStringLiteral("090512")},
                     {QStringLiteral("Richtung"), 0},
                     {QStringLiteral("Gesamtgewicht"), brutto},
                     {QStringLiteral("leergewichtverwenden"), 1},
                     {QStringLiteral("leergewicht"), 9340},
                     {QStringLiteral("Nettogewicht"), netto},
                     {QStringLiteral("FTM"), 35.5},
                     {QStringLiteral("NettoTM"), qRound64(netto * 0.355)},
                     {QStringLiteral("Artikel"), artikel},
                     {QStringLiteral("artikelbezeichnung"), QStringLiteral("Artikel 16")},
                     {QStringLiteral("Adresse"), eingebaut("Adressen")},
                     {QStringLiteral("Schlag"), eingebaut("Schläge")},
                     {QStringLiteral("Zuordnung"), eingebaut("Zuordnungen")},
                     {QStringLiteral("Fahrzeug1"), fahrzeug},
                     {QStringLiteral("Fahrzeug2"), eingebaut("Fahrzeuge")},
                     {QStringLiteral("Fahrzeug3"), eingebaut("Fahrzeuge")},
                     {QStringLiteral("fahrzeug1bezeichnung"), "Traktor mit Kipper"},
                     {QStringLiteral("fahrzeug1nummer"), 5},
                     {QStringLiteral("fahrzeug1leergewicht"), 9340}});
            // A dynamic weighing: its axles carry a point-selection method.
            for (int a = 1; a <= 2; ++a)
                db::ausfuehren(mdb(),
                               QStringLiteral("insert into Gewichte (Wiegung, achse, Gewicht, "
                                              "Messverfahren, Geschwindigkeit) values (?, ?, ?, "
                                              "5, 4)"),
                               {w, a, achse});
            return w;
        };
        gewogen = anlegen(nummer.toInt() + 1, 98770, 89430, 49385);
        wiegung = anlegen(nummer.toInt(), 12345687240LL, 12345677900LL, 6172843620LL);
    }
    void TearDown() override {
        meldung::setModalHandler({});
        drucker::keineDruckerSetzen();
        berichtsmodulFreigeben();
        Drucktest::TearDown();
    }

    // The pages a template run shows in its preview.
    std::shared_ptr<Seitenmodell> vorschau(const std::function<void(Berichtmaschine&)>& lauf) {
        drucker::testdruckerSetzen(QStringLiteral("Büro"), datei(QStringLiteral("buero.pdf")));
        Berichtmaschine maschine;
        auto seiten = std::make_shared<Seitenmodell>();
        meldung::setModalHandler([&](QDialog* fenster) {
            if (qobject_cast<Vorschaufenster*>(fenster))
                if (const Seitenfolge* s = maschine.vorschau(vorlagenpfad()))
                    for (int i = 0; i < s->seitenzahl(); ++i) {
                        seiten->neueSeite();
                        for (const Seitenelement& e : s->seite(i))
                            seiten->hinzufuegen(e);
                    }
            return 0;
        });
        lauf(maschine);
        meldung::setModalHandler({});
        return seiten;
    }

    // A template run on the text printer: the print file's text.
    QString textdruck(const std::function<void(Berichtmaschine&)>& lauf, const QString& vorlage) {
        drucker::testdruckerSetzen(QStringLiteral("Büro"), datei(QStringLiteral("buero.pdf")));
        db::ausfuehren(mdb(), QStringLiteral("update Einstellungen set ComNadeldrucker = 'FILE', "
                                             "ComNadeldrucker1 = 'FILE'"));
        datenbestand().datEinstellungen->refresh();
        Berichtmaschine maschine;
        lauf(maschine);
        return QString::fromLatin1(
            dateiLesen(QStringLiteral("Exporte/%1_13.12.2026.prn").arg(vorlage)));
    }

    // The evaluation of the day through the list template.
    void auswertung(Berichtmaschine& ll, short modus) {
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
    }

    QString label(const char* control, const char* schluessel) const {
        return textladen(QStringLiteral("haupt"), QString::fromLatin1(control),
                         QString::fromLatin1(schluessel));
    }

    int gewogen = 0; // as weighed
    int wiegung = 0; // wider than its columns
};

INSTANTIATE_TEST_SUITE_P(Sprachen, Ganz, ::testing::Range(1, 10));

// The built-in papers: the list, the ticket and the protocol, each drawn by the program.
TEST_P(Ganz, EingebauteDruckeZeigenJedeZahlGanz) {
    berechnenliste(1, QStringLiteral("select * from Wiegungen where Lnummer = %1").arg(gewogen));
    zahlenGanz(druckstand().letzte, QStringLiteral("list"));
    EXPECT_TRUE(enthaelt(gelesen(druckstand().letzte.seite(0)), QStringLiteral("89.430")));

    berechnenwiegeschein(1, {gewogen});
    zahlenGanz(druckstand().letzte, QStringLiteral("ticket"));
    EXPECT_TRUE(enthaelt(gelesen(druckstand().letzte.seite(0)), QStringLiteral("98.770")));

    QString bemerkungen;
    berechnenprotokoll(1, gewogen, Betriebsart::bearbeiten, bemerkungen);
    zahlenGanz(druckstand().letzte, QStringLiteral("protocol"));
    // In the edit mode the protocol names the kind of the weighing it prints.
    const Drucktest::Eintrag art = eintrag(label("protokoll", "4"));
    ASSERT_FALSE(art.text.isEmpty());
    bool genannt = false;
    for (const Drucktest::Eintrag& e : eintraege())
        genannt |= e.y == art.y && e.text == label("protokoll", "5");
    EXPECT_TRUE(genannt) << "weighing mode of a dynamic weighing";
    EXPECT_FALSE(eintrag(label("allgemein", "betrieb")).text.isEmpty()) << "the company's name";
}

// The ticket and the protocol through their templates: in the preview, and as text for the text
// printer, whose columns give a date and a weight the room they need.
TEST_P(Ganz, VorlagenZeigenJedeZahlGanzAufSeiteUndAlsText) {
    const auto schein = [&](Berichtmaschine& ll) {
        wiegescheinBericht(ll, nullptr, {wiegung}, Wiegescheinknopf::wiegeschein);
    };
    const auto seiten = vorschau(schein);
    zahlenGanz(*seiten, QStringLiteral("ticket template"));
    EXPECT_TRUE(enthaelt(gelesen(seiten->seite(0)), datum));
    EXPECT_TRUE(gelesen(seiten->seite(0)).contains(label("allgemein", "betrieb")));

    einstellungen.nadeldrucker = 1;
    const QString text = textdruck(schein, QStringLiteral("Auswertung_Wiegeschein"));
    EXPECT_TRUE(text.contains(datum)) << text.toStdString();
    EXPECT_TRUE(text.contains(nummer)) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Traktor mit Kipper"))) << text.toStdString();

    einstellungen.ausprotokoll = 1;
    einstellungen.nadeldrucker1 = 1;
    const QString protokoll = textdruck(
        [&](Berichtmaschine& ll) {
            QString bemerkungen;
            protokollknopf(ll, nullptr, wiegung, Betriebsart::bearbeiten, bemerkungen);
        },
        QStringLiteral("Auswertung_Protokoll"));
    EXPECT_TRUE(protokoll.contains(nummer + u' ')) << protokoll.toStdString();
    EXPECT_TRUE(protokoll.contains(QStringLiteral("6.172.843.620"))) << protokoll.toStdString();
    EXPECT_TRUE(protokoll.contains(QStringLiteral("12.345.687.240"))) << "the sum line";
}

// The evaluation: its page keeps every figure whole and names its columns and values in full;
// its workbook gives each figure a number cell as wide as its text.
TEST_P(Ganz, AuswertungUndArbeitsmappenZeigenJedeZahlGanz) {
    const auto seiten = vorschau([&](Berichtmaschine& ll) { auswertung(ll, 0); });
    zahlenGanz(*seiten, QStringLiteral("evaluation"));
    const QStringList texte = gelesen(seiten->seite(0));
    for (const QString& ganz : {gewicht, datum, nummer, QStringLiteral("12.345.767.330"),
                                textladen("haupt", "Adressebezeichnung", "caption"),
                                label("allgemein", "nichtzugeordnet"), QStringLiteral("Artikel 16"),
                                QStringLiteral("Traktor mit Kipper")})
        EXPECT_TRUE(enthaelt(texte, ganz)) << ganz.toStdString();

    setProgrammstarter([](const QString&, const QStringList&) { return true; });
    {
        Berichtmaschine ll;
        auswertung(ll, 4);
    }
    const Blatt blatt = blattLesen(datei(QStringLiteral("Exporte/Wiegungen_Liste_13.12.2026.XLS")));
    ASSERT_FALSE(blatt.zellen.isEmpty());
    EXPECT_TRUE(blatt.zellen.value(QStringLiteral("H2")).second == QStringLiteral("12345677900") ||
                blatt.zellen.value(QStringLiteral("H3")).second == QStringLiteral("12345677900"));
    EXPECT_GE(blatt.breiten.value(8), gewicht.size()) << "the net weight's column";
    EXPECT_GE(blatt.breiten.value(3), datum.size()) << "the date's column";

    // The list's workbook: the time of day is a time, not a text.
    berechnenliste(2, QStringLiteral("select * from Wiegungen"));
    setProgrammstarter({});
    const QStringList mappen =
        QDir(datei(QStringLiteral("Exporte"))).entryList({QStringLiteral("*.xlsx")});
    ASSERT_EQ(mappen.size(), 1);
    const Blatt liste = blattLesen(datei(QStringLiteral("Exporte/") + mappen.first()));
    const auto zeit = liste.zellen.value(QStringLiteral("D2"));
    EXPECT_NE(zeit.first, QStringLiteral("s")) << "a number cell";
    EXPECT_NEAR(zeit.second.toDouble(), (9 * 60 + 5) / 1440.0, 1e-6);
    EXPECT_TRUE(meldung::aufgezeichnet().isEmpty())
        << meldung::aufgezeichnet().value(0).text.toStdString();
}

} // namespace
