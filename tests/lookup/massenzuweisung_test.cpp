/*
 * Checks that one assignment reaches several rows of Wiegungen and that the weights stored there
 * are worked out anew. The tests insert weighings with plain SQL, build a Zuweisung from a
 * vehicle, the tare switch or a master row, pass it to zuweisen with a list of keys and read the
 * columns back from the database. zielmenge, tested by itself, makes such a key list from a record
 * set and its bookmarks. The expected figures build on one another: a net weight needs a tare, and
 * the net dry mass needs the net weight and FTM.
 */
#include "lookup/massenzuweisung.h"
#include "platform/datenbank.h"
#include "platform/datensatzgruppe.h"
#include "platform/fehler.h"
#include "platform/werte.h"
#include "stammzeilen.h"

namespace {

class Massenzuweisung : public Stammzeilen {
protected:
    // Tares missing from the list are stored as Null, because QVariantList::value gives an invalid
    // QVariant past the end; {} therefore leaves all three slots empty.
    int wiegung(const QVariant& brutto, const QVariantList& tara, const QVariant& verwenden,
                const QVariant& ftm) {
        db::ausfuehren(mdb(),
                       QStringLiteral("insert into Wiegungen (nummer, Gesamtgewicht, "
                                      "fahrzeug1leergewicht, fahrzeug2leergewicht, "
                                      "fahrzeug3leergewicht, leergewichtverwenden, FTM) "
                                      "values (1, ?, ?, ?, ?, ?, ?)"),
                       {brutto, tara.value(0), tara.value(1), tara.value(2), verwenden, ftm});
        // This is the key of the latest insert on the connection, so it has to be read before
        // another row is inserted.
        return db::wert(mdb(), QStringLiteral("select last_insert_rowid()")).toInt();
    }
    QVariant spalte(int lnummer, const char* name) {
        // A column name cannot be bound as a parameter, so it is put into the text; the key is
        // bound.
        return wert(QStringLiteral("select %1 from Wiegungen where lnummer = ?")
                        .arg(QString::fromUtf8(name)),
                    {lnummer});
    }
    // Tare total, net weight and net dry mass of the weighing; -1 for an empty value.
    std::array<double, 3> gewichte(int lnummer) {
        std::array<double, 3> ergebnis{};
        const char* namen[] = {"leergewicht", "Nettogewicht", "NettoTM"};
        for (int i = 0; i < 3; ++i) {
            const QVariant w = spalte(lnummer, namen[i]);
            ergebnis[i] = w.isNull() ? -1 : w.toDouble();
        }
        return ergebnis;
    }
    Datensatzgruppe fahrzeug(const QString& name) {
        Datensatzgruppe z(
            mdb(), QStringLiteral("select * from Fahrzeuge where bezeichnung = '%1'").arg(name));
        return z;
    }
};

TEST_F(Massenzuweisung, TheWeighingInHandComesFirstThenTheMarkedOnesOnce) {
    QList<int> schluessel;
    for (int i = 0; i < 4; ++i)
        schluessel << wiegung(1000, {}, 1, {});
    // Sorting by key makes row n of the list schluessel[n], so the moves below reach rows 1, 3 and
    // 0.
    Datensatzgruppe liste(mdb(), QStringLiteral("select * from Wiegungen order by lnummer"));
    liste.moveNext();
    const int inhand = liste.bookmark();
    liste.moveLast();
    const int letzte = liste.bookmark();
    liste.moveFirst();
    const int erste = liste.bookmark();
    // The current row counts as the weighing in hand, so the cursor must be back on row 1 before
    // zielmenge runs.
    liste.setBookmark(inhand);
    // Marked rows follow in the order they are passed, here the last before the first, not in list
    // order.
    EXPECT_EQ(zielmenge(liste, {letzte, erste}),
              (QList<int>{schluessel[1], schluessel[3], schluessel[0]}));
    // Row 1 is both current and marked, and row 3 is marked twice, yet each key comes out once.
    EXPECT_EQ(zielmenge(liste, {inhand, letzte, letzte}),
              (QList<int>{schluessel[1], schluessel[3]}));
    EXPECT_EQ(zielmenge(liste, {}), QList<int>{schluessel[1]});
    // The calls leave the cursor on the row in hand, although they had to look up other bookmarks.
    EXPECT_EQ(CLng(liste.field(QStringLiteral("lnummer"))), schluessel[1]);
    Datensatzgruppe leer(mdb(), QStringLiteral("select * from Wiegungen where 0"));
    EXPECT_TRUE(zielmenge(leer, {}).isEmpty());
}

TEST_F(Massenzuweisung, AVehicleWritesItsTareAndRecomputesWithEmptySlotsAddingNothing) {
    stammzeile(QStringLiteral("Fahrzeuge"), 8, QStringLiteral("Hänger"));
    const int genutzt = wiegung(25000, {7000, 500, 3000}, 1, 85);
    const int ungenutzt = wiegung(25000, {7000, 500, 3000}, 0, 85);
    const int ohneTM = wiegung(25000, {7000, 500, 3000}, 1, {});
    const int ohneTara = wiegung(25000, {{}, 500, 3000}, 1, 85);
    const Datensatzgruppe haenger = fahrzeug(QStringLiteral("Hänger"));
    // No weighing has the key 999999; it is passed over without an error and not counted, so five
    // keys give 4.
    EXPECT_EQ(
        zuweisen(mdb(), {genutzt, ungenutzt, ohneTM, ohneTara, 999999},
                 fahrzeugzuweisung(haenger, 2, QVariant::fromValue(Currency::ausGanzzahl(2000)))),
        4);
    // Slot 2 changes from 500 to 2000: 7000 + 2000 + 3000 = 12000, 25000 - 12000 = 13000, and 85 %
    // of that is 11050.
    EXPECT_EQ(gewichte(genutzt), (std::array<double, 3>{12000, 13000, 11050}));
    EXPECT_EQ(gewichte(ungenutzt), (std::array<double, 3>{0, 0, 0}));
    EXPECT_EQ(gewichte(ohneTM), (std::array<double, 3>{12000, 13000, -1}));
    // The Null in slot 1 adds nothing: 2000 + 3000 = 5000, which leaves 20000 net and 17000 dry.
    EXPECT_EQ(gewichte(ohneTara), (std::array<double, 3>{5000, 20000, 17000}));
    // Fahrzeug2 holds the vehicle's key, while fahrzeug2nummer holds its visible number 8.
    EXPECT_EQ(spalte(genutzt, "Fahrzeug2"), haenger.field(QStringLiteral("lnummer")));
    EXPECT_EQ(spalte(genutzt, "fahrzeug2nummer").toInt(), 8);
    EXPECT_EQ(spalte(genutzt, "fahrzeug2bezeichnung").toString(), QStringLiteral("Hänger"));
    EXPECT_EQ(spalte(genutzt, "fahrzeug2leergewicht").toDouble(), 2000);
    EXPECT_TRUE(spalte(genutzt, "Fahrzeug1").isNull());
}

TEST_F(Massenzuweisung, TheTareBoxRecomputesFromTheWeighingsOwnTaresInExactCurrency) {
    const int gezaehlt = wiegung(27340, {7200, 5100, 0}, 0, 33.3);
    const int ohneTara = wiegung(27340, {0, 0, 0}, 0, 50);
    zuweisen(mdb(), {gezaehlt, ohneTara}, leergewichtzuweisung(1));
    // 7200 + 5100 = 12300, 27340 - 12300 = 15040, and 33.3 % of that is 5008.32. The doubles are
    // compared for equality, so a leftover rounding error would fail here.
    EXPECT_EQ(gewichte(gezaehlt), (std::array<double, 3>{12300, 15040, 5008.32}));
    // No net weight without a tare, as every other write has it.
    EXPECT_EQ(gewichte(ohneTara), (std::array<double, 3>{0, 0, 0}));
    EXPECT_EQ(spalte(gezaehlt, "leergewichtverwenden").toInt(), 1);
    // Switching the tare off again resets the computed weights to 0 instead of leaving the earlier
    // results behind.
    zuweisen(mdb(), {gezaehlt}, leergewichtzuweisung(0));
    EXPECT_EQ(gewichte(gezaehlt), (std::array<double, 3>{0, 0, 0}));
}

TEST_F(Massenzuweisung, MasterColumnsPerMemberAndMode) {
    stammzeile(QStringLiteral("Schläge"), 7, QStringLiteral(" Südfeld "));
    const int w = wiegung(1000, {}, 1, {});
    const Stammglied schlag = picker(Stammart::Schlag, false);
    Datensatzgruppe schlaege(mdb(), QStringLiteral("select * from Schläge where nummer = 7"));
    zuweisen(mdb(), {w}, stammzuweisung(schlag, schlaege));
    EXPECT_EQ(spalte(w, "schlagnummer").toInt(), 7);
    // The name from the main database is copied with its outer blanks.
    EXPECT_EQ(spalte(w, "schlagbezeichnung").toString(), QStringLiteral(" Südfeld "));
    EXPECT_EQ(gewichte(w), (std::array<double, 3>{0, 0, -1}));

    const QString lang = QStringLiteral("Raiffeisen Warengenossensch.  Nord-Heide");
    ASSERT_EQ(lang.size(), 40);
    kunde(QStringLiteral("LG"), lang);
    Datensatzgruppe kunden(verknuepfteDatenbank(), QStringLiteral("select * from Kunden"));
    const Zuweisung z = stammzuweisung(picker(Stammart::Adresse, true), kunden);
    EXPECT_EQ(z.spalten.value(1).second.toString(), QStringLiteral("LG"));
    // The blanks are characters 29 and 30 of the 40. The customer name is cut after them at the
    // latest and loses them too, leaving 28 characters; the article name below keeps all 40.
    EXPECT_EQ(z.spalten.value(2).second.toString(), QStringLiteral("Raiffeisen Warengenossensch."));
    verknuepfterArtikel(QStringLiteral("W"), lang);
    Datensatzgruppe artikel(verknuepfteDatenbank(), QStringLiteral("select * from Artikel"));
    EXPECT_EQ(stammzuweisung(picker(Stammart::Artikel, true), artikel).spalten.value(2).second,
              lang);

    Datensatzgruppe nichts(mdb(), QStringLiteral("select * from Schläge where 0"));
    // Without a current row there is nothing to copy, and that is an error, not an assignment of
    // empty values.
    EXPECT_THROW(stammzuweisung(schlag, nichts), Fehler);
}

TEST_F(Massenzuweisung, AFailingRowIsReportedAndTheRowsBeforeItStay) {
    const int erste = wiegung(1000, {}, 1, {});
    const int gesperrt = wiegung(1000, {}, 1, {});
    const int dritte = wiegung(1000, {}, 1, {});
    // SQLite allows no bound parameters inside a trigger, so the key is written into its text. The
    // abort undoes only the failing update.
    db::ausfuehren(mdb(),
                   QStringLiteral("create trigger sperre before update on Wiegungen when "
                                  "new.lnummer = %1 begin select raise(abort, 'gesperrt'); end")
                       .arg(gesperrt));
    // The rows are written in the order given: the first keeps its new value, the second fails,
    // and the third is never reached.
    EXPECT_THROW(zuweisen(mdb(), {erste, gesperrt, dritte}, leergewichtzuweisung(0)), Fehler);
    EXPECT_EQ(spalte(erste, "leergewichtverwenden").toInt(), 0);
    EXPECT_EQ(spalte(gesperrt, "leergewichtverwenden").toInt(), 1);
    EXPECT_EQ(spalte(dritte, "leergewichtverwenden").toInt(), 1);
}

} // namespace
