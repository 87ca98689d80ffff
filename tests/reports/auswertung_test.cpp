/*
 * Checks the two ways between a report filter and the weighings. In one direction filterklausel
 * turns an Auswertungsfilter into a WHERE text, and filterbilden hands the finished statement to
 * datLL1 of the report module and defines variables on ll. In the other direction summenberechnen
 * takes the two dates from the filter and overwrites its lists, dry-matter range and four boxes
 * with what the period holds. The tests share one filter, the main database and the message
 * record, so rows must be written before the sum that is to find them.
 */
#include "reports/berichtfixture.h"

#include "frame/globale.h"
#include "platform/datenbank.h"
#include "reports/auswertung.h"
#include "reports/berichtsmodul.h"
#include "widgets/meldungen.h"

namespace {

// Starts each test with a filter that spans the whole of 2016; a test then narrows just the part
// it is about.
class Auswertung : public Berichtstest {
protected:
    void SetUp() override {
        Berichtstest::SetUp();
        vorlageWaehlen(QStringLiteral("Wiegungen_Liste"));
        filter.datumvon = QStringLiteral("20160101");
        filter.datumbis = QStringLiteral("20161231");
        // Clearing both boxes of a pair makes the filter unusable, so a test that wants one
        // direction or one tare choice clears the other box alone.
        filter.ein = filter.aus = filter.vorhanden = filter.nichtVorhanden = true;
    }
    // Builds a list from pairs of key and chosen state. The key doubles as the text, because the
    // clause is made from keys and the shown name plays no part in it.
    static Auswahlliste liste(std::initializer_list<std::pair<int, bool>> eintraege) {
        Auswahlliste l;
        for (const auto& [schluessel, gewaehlt] : eintraege)
            l.eintraege.append({QString::number(schluessel), schluessel, gewaehlt});
        return l;
    }
    // A column name cannot be bound as a parameter, so it is put into the statement text, while
    // the value is bound.
    void einstellen(const char* spalte, int wert) {
        db::ausfuehren(
            hauptdatei(),
            QStringLiteral("update Einstellungen set %1 = ?").arg(QString::fromLatin1(spalte)),
            {wert});
    }

    Auswertungsfilter filter;
};

TEST_F(Auswertung, DieKlauselDesBeispielsZeichenGenau) {
    filter.tmBis = 35.5;
    filter.aus = false;
    filter.nichtVorhanden = false;
    // Of four entries two are chosen, 7 and 12. The clause names them from the end of the list,
    // hence "(12,7)", and the lists left empty add no condition at all.
    filter.listen[lstArtikel] = liste({{3, false}, {7, true}, {9, false}, {12, true}});
    // Starts at a value other than 0, so the check below proves that filterklausel itself sets it
    // to 0 on success.
    short fehler = 9;
    EXPECT_EQ(filterklausel(filter, 1, fehler),
              QStringLiteral(" WHERE Datum >= '20160101' and Datum <= '20161231' and FTM >= 0 and "
                             "FTM <= 35.5 and Richtung = 1 and Leergewichtverwenden = 1 and "
                             "Artikel in (12,7)"));
    EXPECT_EQ(fehler, 0);
}

TEST_F(Auswertung, NurAusJeNachRichtungLinks) {
    filter.ein = false;
    short fehler = 0;
    // Both tare boxes are still set and add nothing, so the direction ends the clause. The second
    // argument swaps its meaning: an exit is stored as 0 when it is 1, and as 1 when it is 0.
    EXPECT_TRUE(filterklausel(filter, 1, fehler).endsWith(QStringLiteral(" and Richtung = 0")));
    EXPECT_TRUE(filterklausel(filter, 0, fehler).endsWith(QStringLiteral(" and Richtung = 1")));
}

TEST_F(Auswertung, UnbrauchbareAuswahlenWerdenAbgelehnt) {
    Auswertungsfilter keineRichtung = filter;
    keineRichtung.ein = keineRichtung.aus = false;
    Auswertungsfilter keinLeergewicht = filter;
    keinLeergewicht.vorhanden = keinLeergewicht.nichtVorhanden = false;
    // A list that has entries but none chosen is refused, unlike a list without entries, which
    // merely adds no condition.
    Auswertungsfilter leereWahl = filter;
    leereWahl.listen[lstFahrzeug2] = liste({{4, false}, {5, false}});
    for (const Auswertungsfilter& f : {keineRichtung, keinLeergewicht, leereWahl}) {
        // The message record begins anew in each round, so one message is expected per filter and
        // not a growing number.
        meldung::skriptStarten();
        // A marker value: if it is still there afterwards, the refused filter has not touched the
        // data source.
        berichtsmodul().datLL1.setRecordSource(QStringLiteral("vorher"));
        EXPECT_EQ(filterbilden(f, ll), 1);
        EXPECT_EQ(meldung::aufgezeichnet().size(), 1);
        EXPECT_EQ(berichtsmodul().datLL1.recordSource(), QStringLiteral("vorher"));
    }
    EXPECT_TRUE(ll.aufrufe().isEmpty());
}

TEST_F(Auswertung, DieAbfrageFindetDieWiegungenUndMeldetDieRichtung) {
    wiegungAnlegen(QStringLiteral("20160408"), {{QStringLiteral("FTM"), 30}});
    // Lies one day after the filter's end, so the record count of 1 below shows that the dates are
    // applied.
    wiegungAnlegen(QStringLiteral("20170101"), {{QStringLiteral("FTM"), 30}});
    filter.tmBis = 40;
    EXPECT_EQ(filterbilden(filter, ll), 0);
    const Datenansicht& datLL1 = berichtsmodul().datLL1;
    EXPECT_TRUE(
        datLL1.recordSource().endsWith(QStringLiteral(" ORDER BY Wiegungen.Datum,Wiegungen.zeit")));
    // The statement is the fixed select text, then the clause, then the order. Start and end are
    // compared apart, as the clause has its own test.
    EXPECT_EQ(datLL1.recordSource().left(auswertungSelect.size()), auswertungSelect);
    EXPECT_EQ(berichtsmodul().datLL1.recordset().recordCount(), 1);
    EXPECT_EQ(ll.argumenteVon(QStringLiteral("LlDefineVariableExt")).value(0).value(0),
              QStringLiteral("EinstRichtung"));

    // A start after the end, the 9th to the 8th, is refused with a message as well.
    filter.datumvon = QStringLiteral("20160409");
    filter.datumbis = QStringLiteral("20160408");
    EXPECT_EQ(filterbilden(filter, ll), 1);
    EXPECT_EQ(meldung::aufgezeichnet().size(), 1);
}

TEST_F(Auswertung, SummenFuellenDieListenUndAnzeigenDesZeitraums) {
    // The blanks around the name are there to be trimmed: the lists below show "Laster".
    const int laster = zeileAnlegen(QStringLiteral("Fahrzeuge"),
                                    {{QStringLiteral("nummer"), 8},
                                     {QStringLiteral("bezeichnung"), QStringLiteral("  Laster ")}});
    const int spaeter = zeileAnlegen(QStringLiteral("Fahrzeuge"),
                                     {{QStringLiteral("nummer"), 9},
                                      {QStringLiteral("bezeichnung"), QStringLiteral("Anhänger")}});
    wiegungAnlegen(QStringLiteral("20160408"), {{QStringLiteral("FTM"), 31.25},
                                                {QStringLiteral("Fahrzeug1"), laster},
                                                {QStringLiteral("Fahrzeug3"), laster}});
    // Its vehicle must not appear under Fahrzeug2, since the weighing lies outside 2016. That list
    // then holds the built-in row which the April weighing points at.
    wiegungAnlegen(QStringLiteral("20170101"), {{QStringLiteral("Fahrzeug2"), spaeter}});
    einstellen("RichtungRechts", 1);
    summenberechnen(filter);
    // Collects the texts of one list and checks on the way that the sum has chosen each entry.
    const auto texte = [&](Auswertungsliste l) {
        QStringList t;
        for (const auto& e : filter.listen.at(l).eintraege) {
            EXPECT_TRUE(e.ausgewaehlt);
            t << e.text;
        }
        return t;
    };
    EXPECT_EQ(texte(lstFahrzeug1), QStringList{"Laster"});
    EXPECT_EQ(texte(lstFahrzeug2), QStringList{"nicht zugeordnet"});
    EXPECT_EQ(texte(lstFahrzeug3), QStringList{"Laster"});
    EXPECT_EQ(filter.listen.at(lstFahrzeug1).eintraege.first().lnummer, laster);
    EXPECT_EQ(texte(lstArtikel).size(), 1);
    // A single weighing in the period is both the least and the greatest, so the two ends meet at
    // 31.25.
    EXPECT_DOUBLE_EQ(filter.tmVon, 31.25);
    EXPECT_DOUBLE_EQ(filter.tmBis, 31.25);
    // All four boxes were set beforehand, so the sum has to clear those that no weighing of the
    // period supports, not just set the others.
    EXPECT_FALSE(filter.ein);
    EXPECT_TRUE(filter.aus);
    EXPECT_FALSE(filter.vorhanden);
    EXPECT_TRUE(filter.nichtVorhanden);
    // The built-in row reads in the user's language.
    sprache.sprachnummer = 2;
    summenberechnen(filter);
    EXPECT_EQ(texte(lstFahrzeug2), QStringList{"not assigned"});

    // A day without weighings empties the lists, sets the range's end to 0 and clears the boxes;
    // nothing of the sum before may stay.
    filter.datumvon = filter.datumbis = QStringLiteral("20150101");
    summenberechnen(filter);
    EXPECT_TRUE(filter.listen.at(lstKunde).eintraege.isEmpty());
    EXPECT_EQ(filter.tmBis, 0);
    EXPECT_FALSE(filter.aus || filter.ein || filter.nichtVorhanden);
}

// Every list puts its built-in row after the named ones, whatever the names and the language:
// "nicht zugeordnet" sorts after "Acker" as after "Zaun", in German and in English.
TEST_F(Auswertung, EingebauteZeileStehtInJederListeZuletzt) {
    // Ties a list to the master table and name column that feed it, and to the weighing column
    // that points there.
    struct Liste {
        Auswertungsliste liste;
        const char* tabelle;
        const char* name;
        const char* spalte;
    };
    const Liste listen[] = {{lstArtikel, "Artikel", "bezeichnung", "Artikel"},
                            {lstKunde, "Adressen", "Name", "Adresse"},
                            {lstSchlag, "Schläge", "bezeichnung", "Schlag"},
                            {lstZuordnung, "Zuordnungen", "bezeichnung", "Zuordnung"},
                            {lstFahrzeug1, "Fahrzeuge", "bezeichnung", "Fahrzeug1"},
                            {lstFahrzeug2, "Fahrzeuge", "bezeichnung", "Fahrzeug2"},
                            {lstFahrzeug3, "Fahrzeuge", "bezeichnung", "Fahrzeug3"}};
    for (const Liste& l : listen) {
        // The names go in against their order, and in a comparison by character code the small
        // "acker" would come after "Zaun". The expected order therefore needs sorting without
        // regard to case.
        for (const char* name : {"Zaun", "acker"}) {
            // The three vehicle lists share one table but get rows of their own, so each must show
            // just the two that its own column points at.
            const int zeile =
                zeileAnlegen(QString::fromUtf8(l.tabelle),
                             {{QString::fromLatin1(l.name), QString::fromLatin1(name)},
                              {QStringLiteral("Aktiv"), 1}});
            wiegungAnlegen(QStringLiteral("20160408"), {{QString::fromLatin1(l.spalte), zeile}});
        }
    }
    wiegungAnlegen(QStringLiteral("20160408")); // every column on its built-in row
    for (const auto& [sprachnummer, eingebaut] :
         {std::pair{1, "nicht zugeordnet"}, std::pair{2, "not assigned"}}) {
        sprache.sprachnummer = sprachnummer;
        summenberechnen(filter);
        for (const Liste& l : listen) {
            SCOPED_TRACE(std::string(l.spalte) + ", language " + std::to_string(sprachnummer));
            QStringList texte;
            for (const Auswahlliste::Eintrag& e : filter.listen.at(l.liste).eintraege)
                texte << e.text;
            EXPECT_EQ(
                texte.join(u'|').toStdString(),
                QStringLiteral("acker|Zaun|%1").arg(QString::fromUtf8(eingebaut)).toStdString());
        }
    }
}

// The dry-matter range is the least and the greatest of the period's weighings, an empty value
// counted as 0: read from the index's ends when the period holds every weighing, else from the
// period's rows; both ways give what the rows give.
TEST_F(Auswertung, TrockenmasseBereichIstDerDerWiegungenDesZeitraums) {
    const QVariant leer;
    struct Fall {
        const char* name;
        // Date and dry matter of each weighing to lay down; an invalid QVariant stands for the
        // empty value.
        std::vector<std::pair<const char*, QVariant>> wiegungen; // date, dry matter
        const char* von;
        const char* bis;
        double tmVon, tmBis;
    };
    const std::vector<Fall> faelle = {
        {"alle genau, mit leerer",
         {{"20160105", 12.5}, {"20160610", leer}, {"20161120", 40}},
         "20160105",
         "20161120",
         0,
         40},
        {"alle und mehr, mit leerer",
         {{"20160105", 12.5}, {"20160610", leer}, {"20161120", 40}},
         "20150101",
         "20991231",
         0,
         40},
        {"alle, ohne leere",
         {{"20160105", 12.5}, {"20161120", 40}},
         "20150101",
         "20991231",
         12.5,
         40},
        {"alle, nur leere", {{"20160105", leer}, {"20161120", leer}}, "20150101", "20991231", 0, 0},
        {"keine Wiegung", {}, "20150101", "20991231", 0, 0},
        {"ein Teil, ohne die leere",
         {{"20160105", 12.5}, {"20160610", leer}, {"20161120", 40}},
         "20161101",
         "20161231",
         40,
         40},
        {"ein Teil, mit der leeren",
         {{"20160105", 12.5}, {"20160610", leer}, {"20161120", 40}},
         "20160101",
         "20160630",
         0,
         12.5},
        {"eine davor und eine danach",
         {{"20150101", 5}, {"20160105", 12.5}, {"20161120", 40}, {"20170101", 50}},
         "20160101",
         "20161231",
         12.5,
         40},
        {"leerer Zeitraum", {{"20160105", 12.5}, {"20161120", 40}}, "20170101", "20171231", 0, 0},
    };
    // The cases share one database and filter, so each starts by emptying the weighings. With 5,
    // 12.5, 40 and 50 stored and the outer two outside 2016, the range must be 12.5 to 40; the
    // ends of an index over all rows would wrongly give 5 to 50.
    for (const Fall& fall : faelle) {
        db::ausfuehren(hauptdatei(), QStringLiteral("delete from Wiegungen"));
        for (const auto& [datum, tm] : fall.wiegungen)
            wiegungAnlegen(QString::fromLatin1(datum), {{QStringLiteral("FTM"), tm}});
        filter.datumvon = QString::fromLatin1(fall.von);
        filter.datumbis = QString::fromLatin1(fall.bis);
        // No case expects -1, so a range that the sum fails to write cannot pass, not even where 0
        // is expected.
        filter.tmVon = filter.tmBis = -1;
        summenberechnen(filter);
        EXPECT_DOUBLE_EQ(filter.tmVon, fall.tmVon) << fall.name;
        EXPECT_DOUBLE_EQ(filter.tmBis, fall.tmBis) << fall.name;
    }
}

// Each list finds its master rows by one look-up per row in an index of its column and the date:
// no list reads the weighings of the period.
TEST_F(Auswertung, JedeListeSuchtImIndexIhrerSpalteUndDesDatums) {
    // In the order of the Auswertungsliste values, because the loop uses one number for both the
    // list and its index.
    const char* indizes[] = {"Artikelzeitraum",   "Adressezeitraum",   "Schlagzeitraum",
                             "Zuordnungzeitraum", "Fahrzeug1zeitraum", "Fahrzeug2zeitraum",
                             "Fahrzeug3zeitraum"};
    for (int i = 0; i < 7; ++i) {
        // SQLite answers with its plan instead of the rows. The two dates are still bound, start
        // before end, as when the query really runs.
        QSqlQuery plan = db::sqliteAbfrage(
            hauptdatei(), "EXPLAIN QUERY PLAN " + auswahlabfrage(Auswertungsliste(i)),
            {filter.datumvon, filter.datumbis});
        QStringList schritte;
        // Column 3 of a plan row holds the readable step.
        while (plan.next())
            schritte << plan.value(3).toString();
        const QString text = schritte.join(QStringLiteral(" | "));
        // A covering index holds each column the look-up needs, so the weighing rows themselves
        // stay unread. The bracket after the name opens the searched terms and keeps a longer
        // index name from matching.
        EXPECT_TRUE(text.contains(QStringLiteral("SEARCH Wiegungen USING COVERING INDEX "
                                                 "Wiegungen.%1 (")
                                      .arg(QLatin1String(indizes[i]))))
            << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("SCAN Wiegungen"))) << text.toStdString();
    }
}

} // namespace
