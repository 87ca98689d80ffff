/*
 * Clicks the main window's delete button with the answers to its questions queued beforehand, then
 * checks what is left in the tables, the picture folder, the log and the list. Yes to the first
 * question removes whole weighings with axles, points and pictures; No leads to a second question
 * that offers to remove only the measured points, and No there changes nothing. The fixture gives
 * each weighing a fixed set of one axle, two points and one picture, so the tests can tell from
 * plain totals which parts went. Answers have to be queued before the click, because the questions
 * open while it is handled.
 */
#include "betriebsartwahl.h"
#include "listenfixture.h"

#include "mainwindow/befehlsleiste.h"
#include "mainwindow/wiegebereich.h"
#include "records/wiegungsbilder.h"
#include "support/echtzeit.h"
#include "support/meldungsantworten.h"
#include "widgets/datengitter.h"
#include "widgets/textfeld.h"

#include <QDir>
#include <QPushButton>
#include <QTest>

namespace {

class LoeschenTest : public ListenTest {
protected:
    // The picture path is set to a folder inside the test's own directory, so the deletions and
    // the file listing touch only files that the test wrote.
    void SetUp() override {
        ListenTest::SetUp();
        ASSERT_TRUE(QDir(ordner()).mkpath(QStringLiteral("bilder")));
        einstellungen.bildpfad = datei("bilder");
    }

    // A weighing with one axle of two points and one picture.
    int wiegungMitAchse(int nummer) {
        // The rows hang together by key: the axle holds the key of the weighing, and each point
        // holds the key of the axle. The picture is tied to the weighing by its number instead,
        // through the file name.
        const int w = wiegung(nummer, "20160408", 0);
        const int achse = zeile("Gewichte", {{"Wiegung", w}, {"achse", 1}});
        for (int i = 0; i < 2; ++i)
            zeile("Messwerte", {{"Gewicht", achse}, {"Messwert", 1000}});
        dateiSchreiben(QStringLiteral("bilder/") + bildname(nummer, 1), bildinhalt());
        return w;
    }
    void zeigen() {
        h->liste().anzeigewiegungen();
        h->liste().grdwiegungen()->neuLesen();
    }
    // Adds a row to the selection without clearing it and without moving the current row, which a
    // mouse click would do. This lets a test select rows while another, unselected one stays
    // current.
    void waehlen(int zeile) {
        h->liste().grdwiegungen()->selectionModel()->select(
            h->liste().grdwiegungen()->model()->index(zeile, 0),
            QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    // The condition holds for every row, so this counts the whole table, including rows left
    // behind without a parent.
    int zeilenzahl(const char* tabelle) const {
        return anzahl(QString::fromLatin1(tabelle), QStringLiteral("1 = 1"));
    }
    // The operator presses the delete button in edit mode, on the window shown.
    void loeschenKlicken() {
        // The mode is clicked only if it is not set yet, so a test that chose edit mode before
        // selecting its rows does not go through the switch again.
        if (!h->wiege().optbearbeiten()->isChecked())
            betriebsartWaehlen(h->wiege().optbearbeiten());
        QTest::mouseClick(h->befehlsleiste().cmdlöschen(), Qt::LeftButton);
        ereignisseAbarbeiten();
    }
    QStringList bilder() const {
        return QDir(einstellungen.bildpfad).entryList(QDir::Files, QDir::Name);
    }
};

TEST_F(LoeschenTest, KnopfNurImBearbeitungsmodus) {
    betriebsartWaehlen(h->wiege().optbearbeiten());
    EXPECT_TRUE(h->befehlsleiste().cmdlöschen()->isEnabled());
    betriebsartWaehlen(h->wiege().optwiegens());
    EXPECT_FALSE(h->befehlsleiste().cmdlöschen()->isEnabled());
}

// Three selected while a fourth, unselected row is current: all four go, the current one first.
TEST_F(LoeschenTest, AusgewaehlteUndAktuelleGanz) {
    for (int nummer = 1; nummer <= 5; ++nummer)
        wiegungMitAchse(nummer);
    zeigen();
    betriebsartWaehlen(h->wiege().optbearbeiten());
    // Rows count from 0 and numbers from 1, so these are weighings 2, 4 and 3, while row 0 with
    // number 1 stays current. They are picked out of row order so that the log below shows
    // deletion in the order of selection: 1, 2, 4, 3.
    waehlen(1);
    waehlen(3);
    waehlen(2);
    Meldungsantworten meldungen;
    meldungen.antworten(jaTaste());
    loeschenKlicken();
    EXPECT_EQ(meldungen.unerwartet(), 0);

    ASSERT_EQ(meldung::aufgezeichnet().size(), 1);
    const meldung::Aufzeichnung& frage = meldung::aufgezeichnet().front();
    EXPECT_EQ(frage.text, textladen("haupt", "Loeschen", "frage2") + "4 " +
                              textladen("haupt", "Loeschen", "frage3"));
    EXPECT_EQ(frage.flags, meldung::YesNo | meldung::Question | meldung::DefaultButton2);
    EXPECT_EQ(frage.titel, sprache.titelsicherheitsabfrage);
    EXPECT_EQ(protokoll().mid(protokoll().size() - 4),
              (QStringList{"Löschen Wiegung 1", "Löschen Wiegung 2", "Löschen Wiegung 4",
                           "Löschen Wiegung 3"}));
    EXPECT_EQ(liste(), QList<int>{5});
    EXPECT_EQ(zeilenzahl("Gewichte"), 1);
    EXPECT_EQ(zeilenzahl("Messwerte"), 2);
    // The name is built from number 5 in five digits and picture 1 in three.
    EXPECT_EQ(bilder(), QStringList{"00005001.bmp"});
}

// With a single weighing, No to the first question and Yes to the second removes its two points
// but leaves the weighing, its axle and its picture.
TEST_F(LoeschenTest, EinzelnNurMesswerte) {
    wiegungMitAchse(7);
    zeigen();
    Meldungsantworten meldungen;
    meldungen.antworten(Qt::Key_Return); // Nein, the default: not the whole weighing
    meldungen.antworten(jaTaste());
    loeschenKlicken();
    EXPECT_EQ(meldungen.unerwartet(), 0);

    EXPECT_EQ(meldungstexte(), (QStringList{textladen("haupt", "Loeschen", "frage"),
                                            textladen("haupt", "Loeschen", "frage1")}));
    EXPECT_EQ(protokoll().last(), "Löschen Messwerte der Wiegung 7");
    EXPECT_EQ(liste(), QList<int>{7});
    EXPECT_EQ(zeilenzahl("Gewichte"), 1);
    EXPECT_EQ(zeilenzahl("Messwerte"), 0);
    EXPECT_EQ(bilder(), QStringList{"00007001.bmp"});
}

TEST_F(LoeschenTest, ZweimalNeinLoeschtNichts) {
    wiegungMitAchse(1);
    wiegungMitAchse(2);
    zeigen();
    betriebsartWaehlen(h->wiege().optbearbeiten());
    waehlen(1);
    // The whole log is kept for comparison, so any entry written despite both refusals would show.
    const QStringList vorher = protokoll();
    Meldungsantworten meldungen;
    meldungen.antworten(Qt::Key_Return);
    meldungen.antworten(Qt::Key_Return);
    loeschenKlicken();
    EXPECT_EQ(meldungen.texte().size(), 2);
    EXPECT_EQ(meldungen.unerwartet(), 0);
    // The 2 counts the current row 0 together with the selected row 1.
    EXPECT_EQ(meldungstexte().last(),
              "Wollen Sie die Messwerte zu den 2 Wiegungen wirklich löschen?");
    EXPECT_EQ(protokoll(), vorher);
    EXPECT_EQ(zeilenzahl("Messwerte"), 4);
    EXPECT_EQ(liste(), (QList<int>{1, 2}));
}

// After a deletion the list stands on the next weighing that stays, highlighted, and the
// editor shows it; after the last one, on the one before.
TEST_F(LoeschenTest, DanachStehtDieListeAufDerNaechsten) {
    for (int nummer = 1; nummer <= 5; ++nummer)
        wiegungMitAchse(nummer);
    zeigen();
    h->show();
    ASSERT_TRUE(echtzeit::fensterSichtbarAbwarten(h));
    Meldungsantworten meldungen;
    betriebsartWaehlen(h->wiege().optbearbeiten());
    ASSERT_TRUE(h->befehlsleiste().cmdlöschen()->isEnabled());
    // The plain click selects number 2, and the Ctrl click adds number 3 and makes it current.
    // Once both are gone, number 4 has moved up from row 3 to row 1.
    zeileKlicken(1);
    zeileKlicken(2, Qt::ControlModifier);
    ASSERT_EQ(aktuelleNummer(), 3);
    meldungen.antworten(jaTaste());
    QTest::mouseClick(h->befehlsleiste().cmdlöschen(), Qt::LeftButton);
    EXPECT_EQ(liste(), (QList<int>{1, 4, 5}));
    EXPECT_EQ(aktuelleNummer(), 4);
    EXPECT_EQ(h->editor().txtnummer()->text(), "4");
    EXPECT_EQ(h->liste().grdwiegungen()->currentIndex().row(), 1);
    EXPECT_EQ(h->liste().grdwiegungen()->auswahlreihenfolge(), QList<int>{1});

    // Row 2 now holds number 5, the last of 1, 4, 5. No weighing follows it, so the list falls
    // back to number 4 in row 1.
    zeileKlicken(2);
    ASSERT_EQ(aktuelleNummer(), 5);
    meldungen.antworten(jaTaste());
    QTest::mouseClick(h->befehlsleiste().cmdlöschen(), Qt::LeftButton);
    EXPECT_EQ(aktuelleNummer(), 4);
    EXPECT_EQ(h->liste().grdwiegungen()->auswahlreihenfolge(), QList<int>{1});
    EXPECT_EQ(meldungen.unerwartet(), 0);
}

TEST_F(LoeschenTest, LeereListeFragtNicht) {
    zeigen();
    Meldungsantworten meldungen;
    loeschenKlicken();
    EXPECT_TRUE(meldungen.texte().isEmpty());
}

// A database error ends the deletion with the message; the weighing that failed stays whole.
TEST_F(LoeschenTest, FehlerMitMeldungUndGanzerWiegung) {
    wiegungMitAchse(1);
    zeigen();
    // The trigger makes the database refuse to delete any weighing row, while deletes of axles and
    // points are still allowed. The totals below would therefore reveal a deletion that stopped
    // halfway.
    db::sqliteAbfrage(mdb(), QStringLiteral("create trigger sperre before delete on Wiegungen "
                                            "begin select raise(abort, 'gesperrt'); end"));
    Meldungsantworten meldungen;
    meldungen.antworten(jaTaste());
    // This second answer closes the error message that follows the confirmed question.
    meldungen.antworten(Qt::Key_Return);
    loeschenKlicken();
    EXPECT_EQ(meldungen.unerwartet(), 0);
    EXPECT_EQ(meldungstexte().last(), textladen("haupt", "cmdlöschen", "1"));
    EXPECT_EQ(meldung::aufgezeichnet().last().titel, sprache.titelbedienungsfehler);
    EXPECT_EQ(zeilenzahl("Wiegungen"), 1);
    EXPECT_EQ(zeilenzahl("Gewichte"), 1);
    EXPECT_EQ(zeilenzahl("Messwerte"), 2);
    // A database rollback cannot bring back a file, so the picture must still be there when
    // deleting the row fails.
    EXPECT_EQ(bilder(), QStringList{"00001001.bmp"});
}

} // namespace
