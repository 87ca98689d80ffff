#include "mainwindow/sortierung.h"
#include "zeilenwahl.h"

#include "frame/datenbestand.h"
#include "platform/datenbank.h"
#include "platform/werte.h"
#include "support/fremdesprogramm.h"

namespace {

// A list sorted by a column either way, and where another program's weighing falls in it: before
// the first, among the rows, behind the last.
enum class Platz { vorne, mitte, hinten };

struct EinfuegeFall {
    const char* spalte;
    bool absteigend;
    int anzahl; // weighings listed: a few read whole, or more than the list reads at once
    Platz platz;
    // The operator's weighing near the list's end, which the list is placed on by counting the
    // rows before it, without reading them.
    bool weitUnten = false;
};

// Figures as figures (the weight with its thousands' points), texts without regard to case.
int ordnungVergleichen(const QString& a, const QString& b) {
    bool zahlA = false;
    bool zahlB = false;
    const double x = QString(a).remove(u'.').toDouble(&zahlA);
    const double y = QString(b).remove(u'.').toDouble(&zahlB);
    if (zahlA && zahlB) return x < y ? -1 : x > y ? 1 : 0;
    return QString::compare(a, b, Qt::CaseInsensitive);
}

std::string einfuegefallname(const testing::TestParamInfo<EinfuegeFall>& info) {
    const EinfuegeFall& f = info.param;
    static const char* const plaetze[] = {"vorne", "mitte", "hinten"};
    return std::string(f.spalte) + (f.absteigend ? "_ab_" : "_auf_") + std::to_string(f.anzahl) +
           '_' + plaetze[int(f.platz)] + (f.weitUnten ? "_weitUnten" : "");
}

class FremdEinfuegen : public ZeilenwahlTest, public testing::WithParamInterface<EinfuegeFall> {
protected:
    // Weighings numbered 2, 4, 6, ...: the number, time, weight and remark rise with it, the
    // remark's letter in either case (the list compares it without regard to case).
    void gerade(int anzahl) const {
        db::ausfuehren(
            mdb(),
            QStringLiteral(
                "WITH RECURSIVE z(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM z WHERE n < %1) "
                "INSERT INTO Wiegungen (nummer, Datum, zeit, Richtung, Gesamtgewicht, Ok, Aktiv, "
                "artikel, adresse, schlag, zuordnung, Fahrzeug1, Fahrzeug2, Fahrzeug3, "
                "Anmerkung) SELECT 2 * n, '20160407', printf('%06d', 2 * n), n % 2, "
                "10000 + 2 * n, 1, 1, 1, 1, 1, 1, 1, 1, 1, "
                "printf('%s%06d', CASE n % 2 WHEN 0 THEN 'k' ELSE 'K' END, 2 * n) FROM z")
                .arg(anzahl));
    }
    // The value of the sorted column, as the list orders it.
    QString wert(int zeile) const {
        return h->liste().grdwiegungen()->wert(zeile, spalteVon(GetParam().spalte)).toString();
    }
};

} // namespace

// Another program inserts a weighing into a list sorted by any column, either way: it stands
// where the order puts it, in the grid and as the list's record set is walked, however much of
// the list was read, and the row shown stays the operator's.
TEST_P(FremdEinfuegen, DieWiegungStehtWoDieOrdnungSieHinstellt) {
    const EinfuegeFall fall = GetParam();
    gerade(fall.anzahl);
    const QString sortierung = QString::fromLatin1(fall.spalte) + (fall.absteigend ? " desc" : "");
    h->liste().sortierungSetzen(sortierung);
    sortierungspeichern(h->liste().grdwiegungen()->objectName(), sortierung);
    Meldungsantworten meldungen;
    if (fall.weitUnten) {
        // Second from the end, whichever way.
        h->liste().naechsteWiegungSetzen(lnummer(fall.absteigend ? 4 : 2 * fall.anzahl - 2));
        h->liste().anzeigewiegungen();
        gitterAnkommenLassen();
    } else {
        h->liste().anzeigewiegungen();
        zeileKlicken(1);
        ereignisseAbarbeiten();
    }
    const int gezeigt = editornummer();
    ASSERT_EQ(gezeigt, fall.weitUnten ? (fall.absteigend ? 4 : 2 * fall.anzahl - 2) : nummerIn(1));
    ASSERT_EQ(nummerIn(h->liste().grdwiegungen()->currentIndex().row()), gezeigt);

    // Odd: between two listed ones (placed far down, among the rows counted and not read), or
    // beyond either end.
    const bool vorn = (fall.platz == Platz::vorne) != fall.absteigend;
    const int mitte = fall.weitUnten ? 2 * (fall.anzahl * 4 / 5) + 1 : fall.anzahl + 1;
    const int nummer = fall.platz == Platz::mitte ? mitte : vorn ? 1 : 2 * fall.anzahl + 1;
    fremdAusfuehren(
        mdb(), QStringLiteral("INSERT INTO Wiegungen (nummer, Datum, zeit, Richtung, "
                              "Gesamtgewicht, Ok, Aktiv, artikel, adresse, schlag, zuordnung, "
                              "Fahrzeug1, Fahrzeug2, Fahrzeug3, Anmerkung) VALUES (%1, "
                              "'20160407', printf('%06d', %1), 0, 10000 + %1, 1, 1, 1, 1, 1, 1, "
                              "1, 1, 1, printf('k%06d', %1))")
                   .arg(nummer));
    warten(1000);
    ereignisseAbarbeiten();

    // The operator's row, shown and highlighted, wherever the new one came in.
    EXPECT_EQ(editornummer(), gezeigt);
    const Datensatzgruppe& liste = datenbestand().datwiegungen->recordset();
    ASSERT_TRUE(liste.hatAktuelleZeile());
    EXPECT_EQ(CLng(liste.field("nummer")), gezeigt);
    EXPECT_EQ(nummerIn(h->liste().grdwiegungen()->currentIndex().row()), gezeigt);
    EXPECT_EQ(hervorgehoben(), QList<int>{gezeigt});
    EXPECT_EQ(liste.recordCount(), fall.anzahl + 1);

    // Scrolled to its end, the grid holds every weighing once, in the order.
    QAbstractItemModel* modell = h->liste().grdwiegungen()->model();
    while (modell->canFetchMore({}))
        modell->fetchMore({});
    ASSERT_EQ(modell->rowCount(), fall.anzahl + 1);
    QList<int> gitter;
    for (int zeile = 0; zeile < modell->rowCount(); ++zeile) {
        gitter << nummerIn(zeile);
        if (zeile > 0) {
            const int vergleich = ordnungVergleichen(wert(zeile - 1), wert(zeile));
            EXPECT_TRUE(fall.absteigend ? vergleich > 0 : vergleich < 0)
                << zeile << ": " << wert(zeile - 1).toStdString() << ", "
                << wert(zeile).toStdString();
        }
    }
    EXPECT_EQ(gitter.count(nummer), 1);
    // Walked as the record set is walked, the same order.
    Datensatzgruppe lauf = liste;
    QList<int> gegangen;
    for (lauf.moveFirst(); !lauf.eof(); lauf.moveNext())
        gegangen << CLng(lauf.field("nummer"));
    EXPECT_EQ(gegangen, gitter);
    lauf.moveLast();
    EXPECT_EQ(CLng(lauf.field("nummer")), gitter.last());
    EXPECT_EQ(meldungen.unerwartet(), 0);
}

namespace {

std::vector<EinfuegeFall> einfuegefaelle() {
    std::vector<EinfuegeFall> alle;
    for (const char* spalte : {"Nummer", "Gesamtgewicht", "Zeit", "Anmerkung"})
        for (const bool absteigend : {false, true})
            for (const Platz platz : {Platz::vorne, Platz::mitte, Platz::hinten}) {
                alle.push_back({spalte, absteigend, 6, platz});
                alle.push_back({spalte, absteigend, 1500, platz});
                alle.push_back({spalte, absteigend, 1500, platz, true});
            }
    return alle;
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Ordnungen, FremdEinfuegen, testing::ValuesIn(einfuegefaelle()),
                         einfuegefallname);
