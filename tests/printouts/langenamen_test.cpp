#include "printouts/druckfixture.h"

#include "frame/datenbestand.h"
#include "frame/globale.h"
#include "frame/texte.h"
#include "platform/berichtmaschine.h"
#include "platform/datenbank.h"
#include "platform/drucker.h"
#include "platform/druckoptionen.h"
#include "platform/meldungen.h"
#include "platform/programmstart.h"
#include "platform/uhr.h"
#include "printouts/druckausgabe.h"
#include "printouts/listendruck.h"
#include "reports/auswertung.h"
#include "reports/berichtsmodul.h"
#include "reports/listenbericht.h"
#include "reports/wiegungfelder.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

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
        vorlagenKopieren();
        datenbestand().datEinstellungen->setRecordSource(
            QStringLiteral("select * from Einstellungen"));
        datenbestand().datEinstellungen->refresh();
        einstellungen.firmenname = QStringLiteral("Landtechnik Westerwald-Wöllstein GmbH");
        uhr::virtuellStarten(QDateTime(QDate(2026, 12, 13), QTime(17, 30)));
        // Enough rows for a second page and sums of nine digits.
        for (int i = 0; i < 45; ++i) {
            const Namen& n = i % 3 == 0 ? gemischt : i % 3 == 1 ? gross : kurz;
            const qint64 brutto = i % 3 == 2 ? 18500 : 9876543 - i;
            const qint64 tara = i % 3 == 2 ? 7200 : 1234567;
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
                             {QStringLiteral("NettoTM"), qRound64((brutto - tara) * 0.355)}};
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
        }
        wiegungAnlegen(nummer, werte);
    }

    static QString listentext(const char* schluessel) {
        return textladen(QStringLiteral("haupt"), QStringLiteral("liste"),
                         QString::fromLatin1(schluessel));
    }

    int m_stammnummer = 100;
};

INSTANTIATE_TEST_SUITE_P(Sprachen, LangeNamen, ::testing::Range(1, 10));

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
    for (const Namen* n : {&gemischt, &gross, &kurz}) {
        namen << n->artikel << n->adresse << n->schlag << n->zuordnung;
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

// The plain text of an evaluation keeps every name and head whole: what is wider than its
// column goes on in the next line, and no word is cut.
TEST_P(LangeNamen, AuswertungAlsTextSchneidetKeinWort) {
    meldung::setModalHandler([](QDialog* fenster) {
        auto* dialog = qobject_cast<Druckoptionen*>(fenster);
        if (!dialog) return 0;
        dialog->show();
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
    {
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
        listedrucken(ll, nullptr, 3, QStringLiteral("Wiegungen_Liste_13.12.2026"));
    }
    drucker::keineDruckerSetzen();
    const QString text =
        QString::fromLatin1(dateiLesen(QStringLiteral("Exporte/Wiegungen_Liste_13.12.2026.txt")));
    ASSERT_FALSE(text.isEmpty());
    EXPECT_TRUE(meldung::aufgezeichnet().isEmpty())
        << meldung::aufgezeichnet().value(0).text.toStdString();

    // The words of the text, as the text printer gets them.
    QSet<QString> woerter;
    for (const QString& wort : text.split(QRegularExpression(QStringLiteral("\\s+"))))
        woerter.insert(wort.toLower()); // an umlaut in capitals is spelt in capitals
    const auto ascii = [](QString t) {
        const std::pair<const char16_t*, const char*> ersatz[] = {
            {u"ä", "ae"}, {u"ö", "oe"}, {u"ü", "ue"}, {u"Ä", "Ae"},
            {u"Ö", "Oe"}, {u"Ü", "Ue"}, {u"ß", "ss"}};
        for (const auto& [von, nach] : ersatz)
            t.replace(QString::fromUtf16(von), QString::fromLatin1(nach));
        return t;
    };
    QStringList erwartet = {QStringLiteral("Kunde/Lieferant Netto kg TM % Netto TM kg"),
                            QStringLiteral("8.641.976 8.641.975")};
    for (const Namen* n : {&gemischt, &gross, &kurz})
        erwartet << n->artikel << n->adresse << n->schlag << n->fahrzeuge.first();
    QStringList fehlend;
    for (const QString& ganz : erwartet)
        for (const QString& wort : ascii(ganz).split(u' '))
            if (!woerter.contains(wort.toLower())) fehlend << wort;
    EXPECT_TRUE(fehlend.isEmpty()) << fehlend.join(u' ').toStdString() << "\n"
                                   << text.toStdString();
}

} // namespace
