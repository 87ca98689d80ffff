#include "listenfixture.h"
#include "mainwindow/sortierung.h"
#include "platform/teilzaehlung.h"
#include "platform/zeilenquelle.h"
#include "support/anweisungsmitschrift.h"
#include "support/echtzeit.h"
#include "support/pruefhilfen.h"
#include "support/rahmendaten.h"
#include "widgets/datengitter.h"
#include "widgets/datumsfeld.h"
#include "widgets/nachschlagefeld.h"
#include "widgets/textfeld.h"

#include <QApplication>
#include <QCheckBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QTest>
#include <QThread>
#include <algorithm>
#include <functional>
#include <limits>

using WiegungslisteTest = ListenTest;

namespace {

// The steps of the query's plan, as SQLite explains them.
QString plan(const QString& datei, const QString& abfrage) {
    QStringList schritte;
    QSqlQuery erklaert = db::sqliteAbfrage(datei, "EXPLAIN QUERY PLAN " + abfrage);
    while (erklaert.next())
        schritte << erklaert.value(3).toString();
    return schritte.join(QStringLiteral(" | "));
}

} // namespace

TEST_F(WiegungslisteTest, FilteralleStelltJedenFilterAufAlle) {
    EXPECT_EQ(h->liste().txtdatumbis()->datumszahl(), 20991231);
    EXPECT_TRUE(h->liste().chklinks()->isChecked());
    EXPECT_TRUE(h->liste().chkrechts()->isChecked());
    const std::pair<Nachschlagefeld*, const char*> filter[] = {
        {h->liste().cbofilterartikel(), "Artikel"}, {h->liste().cbofilteradresse(), "Adressen"},
        {h->liste().cbofilterschlag(), "Schläge"},  {h->liste().cboFZuordnung(), "Zuordnungen"},
        {h->liste().cboFFahrzeug1(), "Fahrzeuge"},  {h->liste().cboFFahrzeug2(), "Fahrzeuge"}};
    for (const auto& [feld, tabelle] : filter) {
        EXPECT_EQ(feld->text(), "alle") << tabelle;
        EXPECT_EQ(feld->tag(), db::sqliteWert(mdb(), QStringLiteral("SELECT Lnummer FROM \"%1\" "
                                                                    "WHERE nummer = -1")
                                                         .arg(QString::fromUtf8(tabelle)))
                                   .toString());
    }
    EXPECT_TRUE(h->liste().filterbedingung().isEmpty()) << "filteralle does not reload";

    // A start date in the future becomes today; one in the past stays.
    h->liste().txtdatumvon()->setDatumszahl(20160409);
    h->liste().filteralle();
    EXPECT_EQ(h->liste().txtdatumvon()->datumszahl(), 20160408);
    h->liste().txtdatumvon()->setDatumszahl(20150101);
    h->liste().filteralle();
    EXPECT_EQ(h->liste().txtdatumvon()->datumszahl(), 20150101);
}

TEST_F(WiegungslisteTest, BedingungAusDatumFilterUndRichtung) {
    const int schlag = zeile("Schläge", {{"nummer", 12}, {"Aktiv", 1}, {"bezeichnung", "Acker"}});
    wiegung(1, "20051231", 1, {{"schlag", schlag}});
    wiegung(2, "20060101", 1, {{"schlag", schlag}});
    wiegung(3, "20991231", 1, {{"schlag", schlag}});
    wiegung(4, "20060101", 0, {{"schlag", schlag}});
    wiegung(5, "20060101", 1);
    h->liste().txtdatumvon()->setDatumszahl(20060101);
    h->liste().datfilterschlag()->refresh();
    ASSERT_EQ(h->liste().textanzeigefilterschlag(schlag), 1);
    h->liste().chklinks()->click();

    EXPECT_EQ(h->liste().filterbedingung(),
              "datum >= '20060101' and datum <= '20991231' and Schlag = " +
                  QString::number(schlag) + " and Richtung = 1");
    EXPECT_EQ(datenbestand().datwiegungen->recordSource(), "select * from Wiegungen where " +
                                                               h->liste().filterbedingung() +
                                                               " order by Datum,Zeit");
    EXPECT_EQ(liste(), (QList<int>{2, 3})) << "both dates count, compared as text";
    EXPECT_TRUE(meldung::aufgezeichnet().isEmpty());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(WiegungslisteTest, EineRichtungBleibtImmerAngehakt) {
    wiegung(1, "20160101", 0);
    wiegung(2, "20160101", 1);

    h->liste().chklinks()->click(); // both ticked: left unticked, only right remains
    EXPECT_EQ(liste(), QList<int>{2});
    h->liste().chkrechts()->click(); // the only ticked box: the other one is ticked instead
    EXPECT_TRUE(h->liste().chklinks()->isChecked());
    EXPECT_FALSE(h->liste().chkrechts()->isChecked());
    EXPECT_EQ(liste(), QList<int>{1});
    EXPECT_TRUE(h->liste().filterbedingung().endsWith(" and Richtung = 0"));

    h->liste().cmdrechts()->click(); // the picture button ticks its box: both directions
    EXPECT_TRUE(h->liste().chkrechts()->isChecked());
    EXPECT_FALSE(h->liste().filterbedingung().contains("Richtung"));
    EXPECT_EQ(liste(), (QList<int>{1, 2}));
    h->liste().cmdlinks()->click();
    h->liste().cmdrechts()->click(); // the last ticked box: the left one comes back
    EXPECT_TRUE(h->liste().chklinks()->isChecked());
    EXPECT_FALSE(h->liste().chkrechts()->isChecked());
}

TEST_F(WiegungslisteTest, GespeicherteSortierungGewinnt) {
    wiegung(2, "20160101", 0);
    wiegung(1, "20160102", 0);
    h->liste().anzeigewiegungen();
    EXPECT_EQ(liste(), (QList<int>{2, 1}));

    sortierungspeichern("grdwiegungen", "Nummer");
    h->liste().sortierungSetzen(QStringLiteral("Datum,Zeit"));
    h->liste().anzeigewiegungen();
    EXPECT_EQ(h->liste().sortierung(), "Nummer");
    EXPECT_EQ(liste(), (QList<int>{1, 2}));
}

// The stored order comes from the user's settings file: only the grid's columns with asc or desc
// reach SQL, anything else gives the default order and the whole list.
TEST_F(WiegungslisteTest, GespeicherteSortierungWirdGeprueft) {
    wiegung(2, "20160101", 0);
    wiegung(1, "20160102", 0);
    for (const char* gespeichert :
         {"Nummer; DELETE FROM Wiegungen", "Nummer LIMIT 0", "Nummer desc, (select 1)", "Geheim",
          "Nummer,", "Nummer -- x"}) {
        sortierungspeichern("grdwiegungen", gespeichert);
        h->liste().sortierungSetzen(QStringLiteral("Datum,Zeit"));
        h->liste().anzeigewiegungen();
        EXPECT_EQ(h->liste().sortierung(), "Datum,Zeit") << gespeichert;
        EXPECT_EQ(liste(), (QList<int>{2, 1})) << gespeichert;
    }
    EXPECT_TRUE(meldung::aufgezeichnet().isEmpty());

    sortierungspeichern("grdwiegungen", "nummer DESC, datum asc");
    h->liste().anzeigewiegungen();
    EXPECT_EQ(h->liste().sortierung(), "nummer DESC, datum asc");
    EXPECT_EQ(liste(), (QList<int>{2, 1}));
    sortierungspeichern("grdwiegungen", "Artikelnummer,Nummer");
    h->liste().anzeigewiegungen();
    EXPECT_EQ(liste(), (QList<int>{1, 2})) << "a header click's order is a valid one";
}

TEST_F(WiegungslisteTest, GesperrtGeschiehtNichts) {
    wiegung(1, "20160101", 0);
    h->listeSperren(true);
    h->liste().anzeigewiegungen();
    EXPECT_TRUE(h->liste().filterbedingung().isEmpty());
    EXPECT_TRUE(liste().isEmpty());
}

// Only the exact text "alle" means no filter; any other text filters by the tag, and a tag that is
// no number falls back to every active weighing, the later filters still applied.
TEST_F(WiegungslisteTest, FilterOhneZahlZeigtAlleAktivenWiegungen) {
    const int artikel = zeile("Artikel", {{"nummer", 3}, {"Aktiv", 1}, {"bezeichnung", "Mais"}});
    wiegung(1, "20000101", 0, {{"artikel", artikel}});
    wiegung(2, "20160101", 0);
    wiegung(3, "20160101", 1, {{"Aktiv", -1}});

    h->liste().cbofilterartikel()->setText("Alle");
    h->liste().cbofilterartikel()->setTag(QString::number(artikel));
    h->liste().txtdatumvon()->setDatumszahl(20160101);
    h->liste().anzeigewiegungen();
    EXPECT_EQ(liste(), QList<int>{}) << "\"Alle\" is no \"alle\": filtered by the tag";

    h->liste().cbofilterartikel()->setTag({});
    h->liste().anzeigewiegungen();
    ASSERT_EQ(meldung::aufgezeichnet().size(), 1);
    EXPECT_EQ(meldung::aufgezeichnet()[0].text, textladen("haupt", "AnzeigeWiegungen", "fehler2"));
    EXPECT_EQ(meldung::aufgezeichnet()[0].flags, meldung::Critical);
    EXPECT_EQ(meldung::aufgezeichnet()[0].titel, sprache.titeleingabefehler);
    EXPECT_EQ(datenbestand().datwiegungen->recordSource(),
              "select * from Wiegungen where aktiv <> -1  order by Datum,Zeit");
    EXPECT_EQ(liste(), (QList<int>{1, 2}));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// A sort order the database rejects: the operator is told, and the fallback fails the same way,
// which the reload leaves to its caller.
TEST_F(WiegungslisteTest, AbgelehnteAbfrageMeldetUndGibtDenFehlerWeiter) {
    h->liste().sortierungSetzen(QStringLiteral("Gibtsnicht"));
    EXPECT_THAT([&] { h->liste().anzeigewiegungen(); }, wirftFehler(fehlernummer::feldFehlt));
    ASSERT_EQ(meldungstexte(), QStringList{textladen("haupt", "AnzeigeWiegungen", "fehler1")});
    EXPECT_EQ(h->liste().filterbedingung(), "aktiv <> -1 ");
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(WiegungslisteTest, VerlassenesDatumsfeldLiestDieListe) {
    wiegung(1, "20160101", 0);
    h->show();
    h->activateWindow();
    ASSERT_TRUE(echtzeit::fensterAktivAbwarten(h));
    QTest::mouseClick(h->liste().txtdatumbis(), Qt::LeftButton);
    ASSERT_EQ(QApplication::focusWidget(), h->liste().txtdatumbis());
    h->pruefflags().eingabefehler = 1;
    QTest::keyClick(h->liste().txtdatumbis(), Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(h->pruefflags().eingabefehler, 0);
    EXPECT_EQ(h->pruefflags().fokuspruefung, 1);
    EXPECT_EQ(liste(), QList<int>{1});
}

// Read again, the list stays on the weighing and in the column the operator stood on, its row
// highlighted; a weighing the new list lacks leaves it on its first row.
TEST_F(WiegungslisteTest, DasGitterBehaeltSeineSpalteUndSeineWiegung) {
    wiegung(1, "20160101", 0);
    wiegung(2, "20160102", 0);
    wiegung(3, "20160103", 0);
    h->liste().anzeigewiegungen();
    h->liste().grdwiegungen()->setCurrentIndex(h->liste().grdwiegungen()->model()->index(1, 5));
    h->liste().anzeigewiegungen();
    EXPECT_EQ(h->liste().grdwiegungen()->currentIndex().column(), 5);
    EXPECT_EQ(h->liste().grdwiegungen()->currentIndex().row(), 1);
    EXPECT_EQ(aktuelleNummer(), 2);
    EXPECT_EQ(h->liste().grdwiegungen()->auswahlreihenfolge(), QList<int>{1});

    h->liste().txtdatumvon()->setDatumszahl(20160103);
    h->liste().anzeigewiegungen();
    EXPECT_EQ(aktuelleNummer(), 3);
    EXPECT_EQ(h->liste().grdwiegungen()->currentIndex().row(), 0);
    EXPECT_EQ(h->liste().grdwiegungen()->auswahlreihenfolge(), QList<int>{0});
}

// Far down a long list, leaving the "bis" date field reads the list again and the operator
// stays where they were, on the weighing the editor shows.
TEST_F(WiegungslisteTest, NachDemBisDatumBleibtDerBedienerInDerListe) {
    db::sqliteAbfrage(mdb(), "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                             "WHERE i < 3000) INSERT INTO Wiegungen (nummer, Datum, zeit, "
                             "Richtung, Aktiv, Gesamtgewicht, artikel, adresse, schlag, "
                             "zuordnung, Fahrzeug1, Fahrzeug2, Fahrzeug3) SELECT i, '20160101', "
                             "printf('%06d', i), 0, 1, 2, 1, 1, 1, 1, 1, 1, 1 FROM n");
    h->liste().anzeigewiegungen();
    h->show();
    ASSERT_TRUE(echtzeit::fensterSichtbarAbwarten(h));
    Datengitter* gitter = h->liste().grdwiegungen();
    while (gitter->model()->rowCount() < 600 && gitter->model()->canFetchMore({}))
        gitter->model()->fetchMore({});
    gitter->tabelle()->scrollTo(gitter->model()->index(505, 1));
    zeileKlicken(505);
    ASSERT_EQ(aktuelleNummer(), 506);
    h->liste().txtdatumbis()->setFocus();
    QTest::keyClick(h->liste().txtdatumbis(), Qt::Key_Tab);
    EXPECT_EQ(aktuelleNummer(), 506);
    EXPECT_EQ(h->editor().txtnummer()->text(), "506") << "the editor shows it";
    EXPECT_EQ(gitter->auswahlreihenfolge(), QList<int>{505});
}

// With entertaste on, Enter leads through the date fields and the direction boxes to the filters.
TEST_F(WiegungslisteTest, EnterFuehrtDurchDenFilterbereich) {
    h->show();
    h->liste().txtdatumvon()->setFocus();
    sprache.entertaste = 0;
    QTest::keyClick(h->liste().txtdatumvon(), Qt::Key_Return);
    EXPECT_EQ(h->focusWidget(), h->liste().txtdatumvon());

    sprache.entertaste = 1;
    const std::pair<QWidget*, QWidget*> schritte[] = {
        {h->liste().txtdatumvon(), h->liste().txtdatumbis()},
        {h->liste().txtdatumbis(), h->liste().chklinks()},
        {h->liste().chklinks(), h->liste().chkrechts()},
        {h->liste().chkrechts(), h->liste().cbofilterartikel()}};
    for (const auto& [von, nach] : schritte) {
        QTest::keyClick(von, Qt::Key_Return);
        EXPECT_EQ(h->focusWidget(), nach) << von->objectName().toStdString();
    }
    EXPECT_TRUE(h->liste().chklinks()->isChecked()) << "Enter does not toggle the box";
}

// The list's indexed orders read their index under a date range that holds many weighings, so
// that no order sorts the range; a range of few weighings is found by the date and sorted.
TEST_F(WiegungslisteTest, DieOrdnungenLesenIhrenIndexAuchImZeitraum) {
    for (int tag = 1; tag <= 16; ++tag)
        wiegung(17 - tag, QStringLiteral("201604%1").arg(tag, 2, 10, QLatin1Char('0')), 1);
    const auto listenplan = [&] {
        return plan(mdb(), datenbestand().datwiegungen->recordSource());
    };
    const struct {
        const char* sortierung;
        int von;
        QList<int> nummern;
        bool sortiert;
    } faelle[] = {
        {"Nummer", 20160101, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}, false},
        {"Datum,Zeit,Nummer",
         20160101,
         {16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1},
         false},
        {"Datum,Zeit", 20160415, {2, 1}, false},
        {"Nummer", 20160416, {1}, true},
    };
    for (const auto& f : faelle) {
        h->liste().txtdatumvon()->setDatumszahl(f.von);
        sortierungspeichern(h->liste().grdwiegungen()->objectName(),
                            QString::fromLatin1(f.sortierung));
        h->liste().anzeigewiegungen();
        EXPECT_EQ(liste(), f.nummern) << f.sortierung << ' ' << f.von;
        EXPECT_EQ(listenplan().contains(QStringLiteral("TEMP B-TREE")), f.sortiert)
            << f.sortierung << ' ' << f.von << ": " << listenplan().toStdString();
    }
    EXPECT_TRUE(meldung::aufgezeichnet().isEmpty());
}

// Every order a header click chooses is read from an index under a wide date range, and the list
// shows its rows as the same query sorts them without any index: the remark compared without
// regard to case, ties in the number's order.
TEST_F(WiegungslisteTest, JederKopfklickLiestSeineOrdnungAusEinemIndex) {
    const char* const anmerkungen[] = {"b", "A", nullptr, "a", "B", "c"};
    for (int i = 0; i < 16; ++i) {
        QVariantMap werte{{"zeit", QString::number(100000 + i % 3 * 10000)}};
        for (const char* spalte :
             {"artikelnummer", "adressenummer", "schlagnummer", "zuordnungnummer",
              "fahrzeug1nummer", "fahrzeug2nummer", "fahrzeug3nummer", "Ok"})
            werte.insert(spalte, (i * 7 + int(qstrlen(spalte))) % 3);
        for (const char* spalte : {"Gesamtgewicht", "leergewicht", "Nettogewicht"})
            werte.insert(spalte, 1000 * ((i * 5 + int(qstrlen(spalte))) % 4));
        if (anmerkungen[i % 6]) werte.insert("Anmerkung", anmerkungen[i % 6]);
        wiegung(16 - i, QStringLiteral("2016040%1").arg(i % 5 + 1), i % 2, werte);
    }
    h->liste().txtdatumvon()->setDatumszahl(20160101);
    h->liste().anzeigewiegungen();
    h->show();
    QHeaderView* kopf = h->liste().grdwiegungen()->horizontalHeader();
    QSet<QString> ordnungen;
    for (int spalte = 0; spalte < kopf->count(); ++spalte) {
        h->liste().grdwiegungen()->tabelle()->scrollTo(
            h->liste().grdwiegungen()->model()->index(0, spalte));
        QTest::mouseClick(kopf->viewport(), Qt::LeftButton, {},
                          {kopf->sectionViewportPosition(spalte) + kopf->sectionSize(spalte) / 2,
                           kopf->height() / 2});
        QString abfrage = datenbestand().datwiegungen->recordSource();
        EXPECT_FALSE(plan(mdb(), abfrage).contains("TEMP B-TREE"))
            << h->liste().sortierung().toStdString() << ": " << plan(mdb(), abfrage).toStdString();
        QList<int> ohneIndex;
        QSqlQuery zeilen = db::sqliteAbfrage(
            mdb(), abfrage.replace("from Wiegungen ", "from Wiegungen NOT INDEXED "));
        while (zeilen.next())
            ohneIndex << zeilen.value("nummer").toInt();
        EXPECT_EQ(liste(), ohneIndex) << h->liste().sortierung().toStdString();
        ordnungen.insert(h->liste().sortierung());
    }
    EXPECT_EQ(ordnungen.size(), 16) << "every column but the two of the dry matter sorts";
}

// Over a list longer than one read brings, a header click counts none of its rows: at a site's
// million weighings such a count held the window for a fifth of a second on every click.
TEST_F(WiegungslisteTest, KopfklickZaehltDieListeNicht) {
    {
        db::Transaktion neue(mdb());
        // Rows as the program keeps them: leaving one writes nothing.
        for (int nummer = 1; nummer <= 3000; ++nummer)
            wiegung(nummer, QStringLiteral("20160401"), nummer % 2,
                    rahmendaten::mitNettogewicht({}, QVariant()));
        neue.commit();
    }
    h->liste().txtdatumvon()->setDatumszahl(20160101);
    h->liste().anzeigewiegungen();
    h->show();
    QHeaderView* kopf = h->liste().grdwiegungen()->horizontalHeader();
    QSet<QString> ordnungen;
    const Anweisungsmitschrift mitschrift(mdb());
    for (int spalte : {1, 5, 2}) {
        QTest::mouseClick(kopf->viewport(), Qt::LeftButton, {},
                          {kopf->sectionViewportPosition(spalte) + kopf->sectionSize(spalte) / 2,
                           kopf->height() / 2});
        ordnungen.insert(h->liste().sortierung());
    }
    EXPECT_EQ(ordnungen.size(), 3);
    EXPECT_TRUE(mitschrift.zaehlungen().isEmpty())
        << mitschrift.zaehlungen().join(QStringLiteral("\n")).toStdString();
    EXPECT_TRUE(meldung::aufgezeichnet().isEmpty());
}

// A header click that places the weighing shown by a count in parts stands on it at its place in
// the file as another program wrote it while the count's connections began their reads: 50
// weighings turned to the shown one's direction lie before it now. The window's connection counts
// none of the weighings before it.
TEST_F(WiegungslisteTest, KopfklickZaehltInTeilenWasEinAnderesProgrammSchrieb) {
    {
        db::Transaktion neue(mdb());
        for (int nummer = 1; nummer <= 3000; ++nummer)
            wiegung(nummer, QStringLiteral("20160401"), nummer % 2,
                    rahmendaten::mitNettogewicht({}, QVariant()));
        neue.commit();
    }
    teilzaehlung::lohntAbSetzen(1);
    const auto zurueck = qScopeGuard([] {
        teilzaehlung::lohntAbSetzen(std::nullopt);
        teilzaehlung::beiVerbindungSetzen({});
    });
    h->liste().txtdatumvon()->setDatumszahl(20160101);
    h->liste().naechsteWiegungSetzen(
        db::sqliteWert(mdb(), QStringLiteral("SELECT Lnummer FROM Wiegungen "
                                             "WHERE nummer = 2900"))
            .toInt());
    h->liste().anzeigewiegungen();
    h->show();
    bool geschrieben = false;
    teilzaehlung::beiVerbindungSetzen([&](int) {
        if (std::exchange(geschrieben, true)) return;
        QSqlDatabase verbindung = QSqlDatabase::addDatabase("QSQLITE", "fremd");
        verbindung.setDatabaseName(mdb());
        ASSERT_TRUE(verbindung.open());
        QSqlQuery(verbindung).exec("UPDATE Wiegungen SET Richtung = 0 WHERE nummer <= 100");
        verbindung.close();
    });
    const Anweisungsmitschrift mitschrift(mdb());
    QHeaderView* kopf = h->liste().grdwiegungen()->horizontalHeader();
    QTest::mouseClick(
        kopf->viewport(), Qt::LeftButton, {},
        {kopf->sectionViewportPosition(0) + kopf->sectionSize(0) / 2, kopf->height() / 2});
    teilzaehlung::beiVerbindungSetzen({});
    QSqlDatabase::removeDatabase("fremd");
    EXPECT_TRUE(geschrieben);
    EXPECT_EQ(h->liste().sortierung(), QStringLiteral("Richtung,Nummer"));
    // The sum line reads its sums again after the other program's write.
    EXPECT_TRUE(mitschrift.zaehlungen().filter(QStringLiteral("kelon_rowid")).isEmpty())
        << mitschrift.zaehlungen().join(QStringLiteral("\n")).toStdString();
    const Datensatzgruppe& liste = datenbestand().datwiegungen->recordset();
    ASSERT_TRUE(liste.hatAktuelleZeile());
    EXPECT_EQ(liste.field("nummer").toInt(), 2900);
    EXPECT_EQ(liste.absolutePosition(), 1449 + 50);
    EXPECT_EQ(h->editor().txtnummer()->text(), QStringLiteral("2900"));
    const int zeile = h->liste().grdwiegungen()->currentIndex().row();
    EXPECT_EQ(h->liste().grdwiegungen()->bookmarkVon(zeile), liste.bookmark());
    EXPECT_TRUE(h->liste().grdwiegungen()->selectionModel()->isRowSelected(zeile));
    EXPECT_TRUE(meldung::aufgezeichnet().isEmpty());
}

// A header click stands on the weighing shown wherever the new order puts it, found by one count
// of the weighings before it, or of those from it on (by the sum line's count) when it lies far
// down: under every order the header offers, with no filter, a master filter, a wide and a narrow
// date range, and the weighing first, in the middle, one before last and last (each has a twin
// of the same values in every column), the list holds the weighings as the same query
// sorts them without an index, and the list, its grid and the editor stand on the weighing at
// its place there, placed by one count or (under the master filter and the narrow range) by a
// count in parts. No statement steps over rows by their position.
TEST_F(WiegungslisteTest, KopfklickStehtAufDerGezeigtenWiegungAnIhremPlatz) {
    const int schlag = zeile("Schläge", {{"nummer", 12}, {"Aktiv", 1}, {"bezeichnung", "Acker"}});
    const char* const anmerkungen[] = {"b", "A", nullptr, "a", "B", nullptr, "c"};
    {
        db::Transaktion neue(mdb());
        for (int i = 0; i < 3000; ++i) {
            const int j = i / 2;
            QVariantMap werte{{"zeit", QString::number(100000 + j % 3 * 10000)}};
            for (const char* spalte :
                 {"artikelnummer", "adressenummer", "schlagnummer", "zuordnungnummer",
                  "fahrzeug1nummer", "fahrzeug2nummer", "fahrzeug3nummer", "Ok"})
                werte.insert(spalte, (j * 7 + int(qstrlen(spalte))) % 3);
            // The figures in line, as the editor keeps them when it leaves a row.
            const int leer = 1000 * ((j * 5 + 1) % 4);
            werte = rahmendaten::mitNettogewicht(werte, 1000 * ((j * 3) % 5));
            werte.insert("fahrzeug1leergewicht", leer);
            werte.insert("leergewicht", leer);
            werte.insert("Gesamtgewicht", werte.value("Nettogewicht").toInt() + leer);
            if (anmerkungen[j % 7]) werte.insert("Anmerkung", anmerkungen[j % 7]);
            if (j % 3 != 0) werte.insert("schlag", schlag);
            wiegung(j % 1000 + 1,
                    QStringLiteral("201604%1").arg(j % 20 + 1, 2, 10, QLatin1Char('0')), j % 2,
                    werte);
        }
        neue.commit();
    }
    h->liste().datfilterschlag()->refresh();
    h->show();
    Datengitter& gitter = *h->liste().grdwiegungen();
    QHeaderView* kopf = gitter.horizontalHeader();
    const Anweisungsmitschrift mitschrift(mdb());
    const auto zurueck = qScopeGuard([] { teilzaehlung::lohntAbSetzen(std::nullopt); });
    enum class Filter { Keiner, Schlag, WeiterZeitraum, EngerZeitraum };
    for (const Filter filter :
         {Filter::Keiner, Filter::Schlag, Filter::WeiterZeitraum, Filter::EngerZeitraum}) {
        h->listeSperren(true);
        h->liste().filteralle();
        h->liste().txtdatumvon()->setDatumszahl(filter == Filter::WeiterZeitraum  ? 20160405
                                                : filter == Filter::EngerZeitraum ? 20160420
                                                                                  : 20160101);
        if (filter == Filter::Schlag) {
            ASSERT_EQ(h->liste().textanzeigefilterschlag(schlag), 1);
        }
        h->listeSperren(false);
        // Under these the weighing is placed by a count in parts, however short the list.
        teilzaehlung::lohntAbSetzen(filter == Filter::Schlag || filter == Filter::EngerZeitraum
                                        ? 1
                                        : std::numeric_limits<qint64>::max());
        for (int spalte = 0; spalte < kopf->count(); ++spalte) {
            // The dry matter's columns keep the order the list has.
            if (gitter.spalte(spalte).datenfeld.contains(QLatin1String("TM"))) continue;
            for (const int platz : {0, 1, 2, 3}) {
                SCOPED_TRACE(QStringLiteral("filter %1, column %2, place %3")
                                 .arg(int(filter))
                                 .arg(spalte)
                                 .arg(platz)
                                 .toStdString());
                // The order the click chooses, read without an index.
                gitter.tabelle()->scrollTo(gitter.model()->index(0, spalte));
                QTest::mouseClick(
                    kopf->viewport(), Qt::LeftButton, {},
                    {kopf->sectionViewportPosition(spalte) + kopf->sectionSize(spalte) / 2,
                     kopf->height() / 2});
                QString abfrage = datenbestand().datwiegungen->recordSource();
                const QStringList spalten = h->liste().sortierung().split(u',');
                // A row's values of the order; a text as the list compares it.
                const auto werteVon = [&](const std::function<QVariant(const QString&)>& feld) {
                    QStringList werte;
                    for (const QString& spalte : spalten) {
                        const QVariant wert = feld(spalte);
                        werte << (wert.isNull() ? QStringLiteral("Null")
                                                : wert.toString().toLower());
                    }
                    return werte.join(u'|');
                };
                abfrage.replace("from Wiegungen ", "from Wiegungen NOT INDEXED ");
                QList<qint64> ohneIndex;
                QStringList ohneIndexWerte;
                const auto ohneIndexLesen = [&] {
                    ohneIndex.clear();
                    ohneIndexWerte.clear();
                    QSqlQuery zeilen = db::sqliteAbfrage(mdb(), abfrage);
                    while (zeilen.next()) {
                        ohneIndex << zeilen.value("Lnummer").toLongLong();
                        ohneIndexWerte
                            << werteVon([&](const QString& n) { return zeilen.value(n); });
                    }
                };
                ohneIndexLesen();
                ASSERT_GT(ohneIndex.size(), 100);
                // First, in the middle, one before last, last.
                const int letzte = int(ohneIndex.size()) - 1;
                const qint64 gezeigt =
                    ohneIndex.at(QList<int>{0, letzte / 2, letzte - 1, letzte}.at(platz));
                // The weighing shown in another order, then the click.
                h->liste().naechsteWiegungSetzen(qint32(gezeigt));
                const QString sortierung = h->liste().sortierung();
                h->liste().sortierungSetzen(QStringLiteral("Anmerkung,Nummer") == sortierung
                                                ? QStringLiteral("Nummer")
                                                : QStringLiteral("Anmerkung,Nummer"));
                sortierungspeichern(gitter.objectName(), h->liste().sortierung());
                h->liste().anzeigewiegungen();
                QTest::mouseClick(
                    kopf->viewport(), Qt::LeftButton, {},
                    {kopf->sectionViewportPosition(spalte) + kopf->sectionSize(spalte) / 2,
                     kopf->height() / 2});
                QApplication::processEvents();
                // As the file holds the weighings once the rows left were saved.
                ohneIndexLesen();
                const int stelle = int(ohneIndex.indexOf(gezeigt));
                const Datensatzgruppe& liste = datenbestand().datwiegungen->recordset();
                ASSERT_TRUE(liste.hatAktuelleZeile());
                EXPECT_EQ(liste.field("Lnummer").toLongLong(), gezeigt);
                // Among the weighings of the same values of the order, which the order leaves
                // in any order of their own.
                EXPECT_GE(liste.absolutePosition(),
                          ohneIndexWerte.indexOf(ohneIndexWerte.at(stelle)));
                EXPECT_LE(liste.absolutePosition(),
                          ohneIndexWerte.lastIndexOf(ohneIndexWerte.at(stelle)));
                EXPECT_EQ(h->editor().txtnummer()->text(), liste.field("nummer").toString());
                const int zeile = gitter.currentIndex().row();
                EXPECT_EQ(gitter.bookmarkVon(zeile), liste.bookmark());
                EXPECT_TRUE(gitter.selectionModel()->isRowSelected(zeile));
                QList<qint64> gelesen;
                QStringList gelesenWerte;
                Datensatzgruppe alle = liste;
                for (alle.moveFirst(); !alle.eof(); alle.moveNext()) {
                    gelesen << alle.field("Lnummer").toLongLong();
                    gelesenWerte << werteVon([&](const QString& n) { return alle.field(n); });
                }
                EXPECT_EQ(gelesenWerte, ohneIndexWerte);
                std::sort(gelesen.begin(), gelesen.end());
                std::sort(ohneIndex.begin(), ohneIndex.end());
                EXPECT_EQ(gelesen, ohneIndex);
            }
        }
    }
    EXPECT_TRUE(mitschrift.anweisungen().filter("OFFSET").isEmpty());
    EXPECT_TRUE(meldung::aufgezeichnet().isEmpty());
}

// The list's place is the weighing's true rank in its order, found among twins of the same
// values (remarks of either case): after a header click (and a row and a page on from the place
// it shows, among twins the one it chose), after End (Ctrl+End), after the program's own writes (a
// weighing added, one moved in every order, one deleted) and after another program's; under the
// orders of a number, a weight, the direction and a text (and Nulls), ascending as the header
// chooses them or descending as stored, with no filter, a master filter and one direction. Where
// the order is of the list's columns, End from the first row reads the last weighings from the end
// of the order's index, by the sum line's count.
TEST_F(WiegungslisteTest, KopfklickUndEndeStehenAmWahrenRang) {
    const int schlag = zeile("Schläge", {{"nummer", 12}, {"Aktiv", 1}, {"bezeichnung", "Acker"}});
    const char* const anmerkungen[] = {"b", "A", nullptr, "a", "B"};
    // A weighing as the editor keeps it, the twin `i` of the pair `j`.
    const auto werteVonPaar = [&](int i, int j) {
        const int leer = 1000 * ((j * 5 + 1) % 4);
        QVariantMap werte = rahmendaten::mitNettogewicht(
            {{"artikelnummer", (j * 7) % 5}, {"leergewicht", leer}}, 1000 * ((j * 3) % 5));
        werte.insert("fahrzeug1leergewicht", leer);
        werte.insert("Gesamtgewicht", werte.value("Nettogewicht").toInt() + leer);
        if (const char* anmerkung = anmerkungen[j % 5])
            werte.insert("Anmerkung", i % 2 ? QString::fromLatin1(anmerkung).toUpper()
                                            : QString::fromLatin1(anmerkung).toLower());
        if (j % 3 != 0) werte.insert("schlag", schlag);
        return werte;
    };
    int naechste = 0;
    const auto neueWiegung = [&] {
        const int i = naechste++;
        return wiegung(i / 2 + 1,
                       QStringLiteral("201604%1").arg(i / 2 % 20 + 1, 2, 10, QLatin1Char('0')),
                       i % 2, werteVonPaar(i, i / 2));
    };
    {
        db::Transaktion neue(mdb());
        for (int i = 0; i < 3000; ++i)
            neueWiegung();
        neue.commit();
    }
    h->liste().datfilterschlag()->refresh();
    h->show();
    const auto zurueck = qScopeGuard([] { teilzaehlung::lohntAbSetzen(std::nullopt); });
    Datengitter& gitter = *h->liste().grdwiegungen();
    QHeaderView* kopf = gitter.horizontalHeader();
    const auto kopfklick = [&](const char* ueberschrift) {
        for (int spalte = 0; spalte < kopf->count(); ++spalte) {
            if (gitter.model()->headerData(spalte, Qt::Horizontal).toString() != ueberschrift)
                continue;
            gitter.tabelle()->scrollTo(gitter.model()->index(0, spalte));
            QTest::mouseClick(
                kopf->viewport(), Qt::LeftButton, {},
                {kopf->sectionViewportPosition(spalte) + kopf->sectionSize(spalte) / 2,
                 kopf->height() / 2});
            QApplication::processEvents();
            return;
        }
        ADD_FAILURE() << ueberschrift;
    };
    // The weighings as the list's query sorts them without an index, with the values of the
    // order as the list compares them.
    struct Zeile {
        qint64 lnummer;
        QString werte;
    };
    const auto werteVon = [&](const std::function<QVariant(const QString&)>& feld) {
        QStringList werte;
        for (QString spalte : h->liste().sortierung().split(u',')) {
            const QVariant wert = feld(spalte.remove(QLatin1String(" desc")));
            werte << (wert.isNull() ? QStringLiteral("Null") : wert.toString().toLower());
        }
        return werte.join(u'|');
    };
    const auto wahreFolge = [&] {
        QString abfrage = datenbestand().datwiegungen->recordSource();
        abfrage.replace("from Wiegungen ", "from Wiegungen NOT INDEXED ");
        QList<Zeile> folge;
        QSqlQuery zeilen = db::sqliteAbfrage(mdb(), abfrage);
        while (zeilen.next())
            folge.append({zeilen.value("Lnummer").toLongLong(),
                          werteVon([&](const QString& n) { return zeilen.value(n); })});
        return folge;
    };
    // The list stands at the place of a weighing of those values: among its twins, which the
    // order leaves in an order of their own.
    const auto stehtAn = [&](const QList<Zeile>& folge, int platz, const char* nach) {
        SCOPED_TRACE(nach);
        for (int runde = 0; runde < 200 && gitter.currentIndex().row() != platz; ++runde)
            QApplication::processEvents();
        const Datensatzgruppe& liste = datenbestand().datwiegungen->recordset();
        ASSERT_TRUE(liste.hatAktuelleZeile());
        const QString werte = werteVon([&](const QString& n) { return liste.field(n); });
        EXPECT_EQ(werte, folge.at(platz).werte);
        int von = platz;
        int bis = platz;
        while (von > 0 && folge.at(von - 1).werte == werte)
            --von;
        while (bis + 1 < folge.size() && folge.at(bis + 1).werte == werte)
            ++bis;
        EXPECT_GE(liste.absolutePosition(), von);
        EXPECT_LE(liste.absolutePosition(), bis);
        EXPECT_EQ(h->editor().txtnummer()->text(), liste.field("nummer").toString());
        const int zeile = gitter.currentIndex().row();
        EXPECT_EQ(zeile, liste.absolutePosition());
        EXPECT_EQ(gitter.bookmarkVon(zeile), liste.bookmark());
        EXPECT_TRUE(gitter.selectionModel()->isRowSelected(zeile));
    };
    // The writes before a click: a weighing added, one moved to the other end of every order,
    // one deleted; by the program's connection, or by another program's.
    enum class Nach { Klick, Ende, Programmschrift, Fremdschrift };
    const auto schreiben = [&](bool fremd) {
        QSqlDatabase verbindung;
        if (fremd) {
            verbindung = QSqlDatabase::addDatabase("QSQLITE", "fremd");
            verbindung.setDatabaseName(mdb());
            ASSERT_TRUE(verbindung.open());
        }
        const auto ausfuehren = [&](const QString& sql, const QVariantList& werte = {}) {
            if (!fremd) return void(db::sqliteAbfrage(mdb(), sql, werte));
            QSqlQuery abfrage(verbindung);
            abfrage.prepare(sql);
            for (const QVariant& wert : werte)
                abfrage.addBindValue(wert);
            EXPECT_TRUE(abfrage.exec()) << sql.toStdString();
        };
        if (fremd) {
            ausfuehren("INSERT INTO Wiegungen (nummer, Datum, zeit, Richtung, Aktiv, artikel, "
                       "adresse, schlag, zuordnung, Fahrzeug1, Fahrzeug2, Fahrzeug3, "
                       "artikelnummer, Gesamtgewicht, Anmerkung) VALUES (9000, '20160405', "
                       "'100000', 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2500, 'ab')");
        } else {
            neueWiegung();
        }
        const qint64 hoechste =
            db::sqliteWert(mdb(), "SELECT max(Lnummer) FROM Wiegungen").toLongLong();
        ausfuehren("UPDATE Wiegungen SET artikelnummer = 9, Gesamtgewicht = 99000, "
                   "Richtung = 1 - Richtung, Anmerkung = 'zz' WHERE Lnummer = ?",
                   {hoechste / 3});
        ausfuehren("DELETE FROM Wiegungen WHERE Lnummer = ?", {hoechste / 2});
        if (fremd) {
            verbindung.close();
            verbindung = {};
            QSqlDatabase::removeDatabase("fremd");
        }
    };
    enum class Filter { Keiner, Schlag, Links };
    const struct {
        const char* ueberschrift; // the header clicked; none: the order stored
        const char* ordnung;
    } ordnungen[] = {{"Artikel", "Artikelnummer,Nummer"},
                     {"Gewicht", "Gesamtgewicht,Nummer"},
                     {"Richtung", "Richtung,Nummer"},
                     {"Anmerkung", "Anmerkung,Nummer"},
                     {nullptr, "Gesamtgewicht desc,Nummer desc"},
                     {nullptr, "Anmerkung desc,Nummer desc"}};
    for (const Filter filter : {Filter::Keiner, Filter::Schlag, Filter::Links}) {
        h->listeSperren(true);
        h->liste().filteralle();
        h->liste().txtdatumvon()->setDatumszahl(20160101);
        if (filter == Filter::Schlag) {
            ASSERT_EQ(h->liste().textanzeigefilterschlag(schlag), 1);
        }
        h->liste().chkrechts()->setChecked(filter != Filter::Links);
        h->listeSperren(false);
        // A list this short counts as a long one does.
        teilzaehlung::lohntAbSetzen(1);
        for (const auto& o : ordnungen) {
            for (const Nach nach :
                 {Nach::Klick, Nach::Ende, Nach::Programmschrift, Nach::Fremdschrift}) {
                SCOPED_TRACE(QStringLiteral("filter %1, order %2, after %3")
                                 .arg(int(filter))
                                 .arg(QLatin1String(o.ordnung))
                                 .arg(int(nach))
                                 .toStdString());
                const auto ordnen = [&] {
                    if (o.ueberschrift) return kopfklick(o.ueberschrift);
                    h->liste().sortierungSetzen(QLatin1String(o.ordnung));
                    sortierungspeichern(gitter.objectName(), QLatin1String(o.ordnung));
                    h->liste().anzeigewiegungen();
                };
                ordnen();
                ASSERT_EQ(h->liste().sortierung(), QLatin1String(o.ordnung));
                if (nach == Nach::Programmschrift || nach == Nach::Fremdschrift)
                    schreiben(nach == Nach::Fremdschrift);
                QList<Zeile> folge = wahreFolge();
                ASSERT_GT(folge.size(), 1024);
                if (nach == Nach::Ende) {
                    // From the list's first row, read with the first keys.
                    h->liste().naechsteWiegungSetzen(qint32(folge.first().lnummer));
                    h->liste().anzeigewiegungen();
                    stehtAn(folge, 0, "the first row");
                    const Anweisungsmitschrift ende(mdb());
                    QTest::keyClick(gitter.tabelle(), Qt::Key_End, Qt::ControlModifier);
                    stehtAn(folge, int(folge.size()) - 1, "End");
                    EXPECT_EQ(gitter.model()->rowCount(), folge.size());
                    if (o.ueberschrift) {
                        EXPECT_FALSE(ende.anweisungen().filter(" DESC LIMIT ").isEmpty())
                            << ende.anweisungen().join(u'\n').toStdString();
                    }
                    continue;
                }
                const int platz = int(folge.size()) * 5 / 6;
                const qint64 gezeigt = folge.at(platz).lnummer;
                // The weighing shown in another order, then the click.
                h->liste().naechsteWiegungSetzen(qint32(gezeigt));
                h->liste().sortierungSetzen(QStringLiteral("Nummer"));
                sortierungspeichern(gitter.objectName(), QStringLiteral("Nummer"));
                h->liste().anzeigewiegungen();
                ordnen();
                folge = wahreFolge();
                stehtAn(folge, platz, "the click");
                EXPECT_EQ(datenbestand().datwiegungen->recordset().field("Lnummer").toLongLong(),
                          gezeigt);
                // A row and a page on from the place the click found.
                {
                    const int hier = datenbestand().datwiegungen->recordset().absolutePosition();
                    QTest::keyClick(gitter.tabelle(), Qt::Key_Down);
                    stehtAn(folge, hier + 1, "Down after the click");
                    QTest::keyClick(gitter.tabelle(), Qt::Key_PageDown);
                    const qint64 seitenweiter =
                        datenbestand().datwiegungen->recordset().field("Lnummer").toLongLong();
                    const auto weiter =
                        std::find_if(folge.cbegin(), folge.cend(),
                                     [&](const Zeile& z) { return z.lnummer == seitenweiter; });
                    ASSERT_NE(weiter, folge.cend());
                    EXPECT_GT(weiter - folge.cbegin(), hier + 1);
                    stehtAn(folge, int(weiter - folge.cbegin()), "Page Down after the click");
                }
                QTest::keyClick(gitter.tabelle(), Qt::Key_End, Qt::ControlModifier);
                stehtAn(folge, int(folge.size()) - 1, "End after the click");
                EXPECT_EQ(gitter.model()->rowCount(), folge.size());
            }
        }
    }
    EXPECT_TRUE(meldung::aufgezeichnet().isEmpty());
}

// Where counting the weighings before the one shown would walk many of them, a header click shows
// the page around it at once, placed by an estimate, and counts beside the window: the weighing
// stays current, highlighted and on the screen, and Down and Up walk the new order before the
// count came. When it comes, the rows on the screen stay where they were and the row is at its
// true rank. A second click before the count drops the first list's count; Ctrl+Home and Ctrl+End
// then reach the ends of the order.
TEST_F(WiegungslisteTest, KopfklickSchaetztDenPlatzUndZaehltNebenher) {
    // 24,000 weighings as copies of one, each its own number, article and direction: the grid
    // reads some 16,000 rows on from the row it shows, which stays far from the list's end.
    wiegung(1, QStringLiteral("20160401"), 1,
            rahmendaten::mitNettogewicht({{"artikelnummer", 7}}, 3000));
    QStringList spalten;
    {
        QSqlQuery info =
            db::sqliteAbfrage(mdb(), "SELECT name FROM pragma_table_info('Wiegungen')");
        while (info.next())
            if (info.value(0).toString().compare("Lnummer", Qt::CaseInsensitive) != 0)
                spalten << info.value(0).toString();
    }
    QStringList werte = spalten;
    werte.replaceInStrings(QRegularExpression("^(?i)nummer$"), "z.i");
    werte.replaceInStrings(QRegularExpression("^(?i)artikelnummer$"), "z.i * 7 % 11");
    werte.replaceInStrings(QRegularExpression("^(?i)richtung$"), "z.i % 2");
    db::sqliteAbfrage(mdb(),
                      QStringLiteral("WITH RECURSIVE z(i) AS (SELECT 2 UNION ALL SELECT i + 1 "
                                     "FROM z WHERE i < 24000) INSERT INTO Wiegungen (%1) "
                                     "SELECT %2 FROM z, Wiegungen WHERE Wiegungen.nummer = 1")
                          .arg(spalten.join(u','), werte.join(u',')));
    Zeilenquelle::schaetzenAbSetzen(1);
    const auto zurueck = qScopeGuard([] { Zeilenquelle::schaetzenAbSetzen(std::nullopt); });
    Datengitter& gitter = *h->liste().grdwiegungen();
    QHeaderView* kopf = gitter.horizontalHeader();
    const auto kopfklick = [&](const char* ueberschrift) {
        for (int spalte = 0; spalte < kopf->count(); ++spalte) {
            if (gitter.model()->headerData(spalte, Qt::Horizontal).toString() != ueberschrift)
                continue;
            gitter.tabelle()->scrollTo(gitter.model()->index(gitter.currentIndex().row(), spalte));
            QTest::mouseClick(
                kopf->viewport(), Qt::LeftButton, {},
                {kopf->sectionViewportPosition(spalte) + kopf->sectionSize(spalte) / 2,
                 kopf->height() / 2});
            return;
        }
        ADD_FAILURE() << ueberschrift;
    };
    // The weighings' numbers in the list's order, as its query sorts them without an index.
    const auto wahreFolge = [&] {
        QString abfrage = datenbestand().datwiegungen->recordSource();
        abfrage.replace("from Wiegungen ", "from Wiegungen NOT INDEXED ");
        QList<qint64> folge;
        QSqlQuery zeilen = db::sqliteAbfrage(mdb(), abfrage);
        while (zeilen.next())
            folge << zeilen.value("Lnummer").toLongLong();
        return folge;
    };
    const auto lnummerAn = [&](int zeile) {
        Datensatzgruppe zeiger = datenbestand().datwiegungen->recordset();
        zeiger.setBookmark(gitter.bookmarkVon(zeile));
        return zeiger.field("Lnummer").toLongLong();
    };
    const auto gezeigt = [&] {
        QTableView* tabelle = gitter.tabelle();
        return tabelle->viewport()->rect().intersects(tabelle->visualRect(gitter.currentIndex()));
    };
    const auto gezaehlt = [&] {
        for (int runde = 0; runde < 60000 && datenbestand().datwiegungen->recordset().geschaetzt();
             ++runde) {
            QApplication::processEvents();
            QThread::msleep(1);
        }
        return !datenbestand().datwiegungen->recordset().geschaetzt();
    };
    h->liste().txtdatumvon()->setDatumszahl(20160101);
    h->liste().naechsteWiegungSetzen(
        db::sqliteWert(mdb(), "SELECT Lnummer FROM Wiegungen WHERE nummer = 16500").toInt());
    h->liste().anzeigewiegungen();
    h->show();
    const qint64 lnummer = datenbestand().datwiegungen->recordset().field("Lnummer").toLongLong();

    kopfklick("Artikel");
    ASSERT_EQ(h->liste().sortierung(), QStringLiteral("Artikelnummer,Nummer"));
    QList<qint64> folge = wahreFolge();
    const int rang = int(folge.indexOf(lnummer));
    ASSERT_GT(rang, 1024);
    ASSERT_LT(rang + 20000, folge.size());
    ASSERT_TRUE(datenbestand().datwiegungen->recordset().geschaetzt());
    EXPECT_EQ(datenbestand().datwiegungen->recordset().field("Lnummer").toLongLong(), lnummer);
    EXPECT_EQ(gitter.bookmarkVon(gitter.currentIndex().row()),
              datenbestand().datwiegungen->recordset().bookmark());
    EXPECT_TRUE(gitter.selectionModel()->isRowSelected(gitter.currentIndex().row()));
    EXPECT_TRUE(gezeigt());
    QTest::keyClick(gitter.tabelle(), Qt::Key_Down);
    EXPECT_EQ(datenbestand().datwiegungen->recordset().field("Lnummer").toLongLong(),
              folge.at(rang + 1));
    QTest::keyClick(gitter.tabelle(), Qt::Key_Up);
    EXPECT_EQ(datenbestand().datwiegungen->recordset().field("Lnummer").toLongLong(), lnummer);
    const qint64 oben = lnummerAn(gitter.tabelle()->rowAt(0));
    ASSERT_TRUE(gezaehlt());
    EXPECT_EQ(lnummerAn(gitter.tabelle()->rowAt(0)), oben) << "the rows on the screen stayed";
    EXPECT_EQ(datenbestand().datwiegungen->recordset().field("Lnummer").toLongLong(), lnummer);
    EXPECT_EQ(datenbestand().datwiegungen->recordset().absolutePosition(), rang);
    EXPECT_EQ(gitter.currentIndex().row(), rang);
    EXPECT_TRUE(gitter.selectionModel()->isRowSelected(rang));
    EXPECT_TRUE(gezeigt());

    // A second click before the first list's count came.
    kopfklick("Gewicht");
    kopfklick("Artikel");
    ASSERT_TRUE(datenbestand().datwiegungen->recordset().geschaetzt());
    QTest::keyClick(gitter.tabelle(), Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(datenbestand().datwiegungen->recordset().field("Lnummer").toLongLong(),
              folge.first());
    QTest::keyClick(gitter.tabelle(), Qt::Key_End, Qt::ControlModifier);
    for (int runde = 0; runde < 2000 && gitter.currentIndex().row() + 1 < int(folge.size());
         ++runde)
        QApplication::processEvents();
    EXPECT_EQ(datenbestand().datwiegungen->recordset().field("Lnummer").toLongLong(), folge.last());
    ASSERT_TRUE(gezaehlt());
    EXPECT_EQ(datenbestand().datwiegungen->recordset().absolutePosition(), int(folge.size()) - 1);
    EXPECT_EQ(gitter.currentIndex().row(), int(folge.size()) - 1);
    EXPECT_TRUE(meldung::aufgezeichnet().isEmpty());
}
