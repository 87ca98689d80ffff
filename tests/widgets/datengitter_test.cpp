#include "platform/anwendung.h"
#include "platform/datenansicht.h"
#include "platform/datenbankfixture.h"
#include "platform/fehler.h"
#include "platform/zeilenquelle.h"
#include "platform/zeilenspeicher.h"
#include "support/echtzeit.h"
#include "support/fremdesprogramm.h"
#include "widgets/datengitter.h"
#include "widgets/meldungen.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSet>
#include <QTest>

namespace {

class DatengitterTest : public DatenbankTest {
protected:
    void SetUp() override {
        datei = neueDatenbank();
        db::ausfuehren(datei, "CREATE TABLE t (n INTEGER, name TEXT, betrag CURRENCY)");
        for (int n : {1, 2, 3, 4})
            db::ausfuehren(
                datei, "INSERT INTO t VALUES (?, ?, ?)",
                {n, n == 2 ? QVariant() : QVariant(QString("Zeile %1").arg(n)), n * 1.5});
        ansicht.setDatabaseName(datei);
        ansicht.setRecordSource("SELECT * FROM t ORDER BY n");
        gitter.spalteHinzufuegen(
            {"n", "Nummer", 30, [](const QVariant& w) { return "#" + w.toString(); }});
        gitter.spalteHinzufuegen({"Name", "Name", 0, {}});
        gitter.spalteHinzufuegen({"betrag", "Betrag", 0, {}});
        gitter.spalteHinzufuegen({"fehlt", "Fehlt", 0, {}});
        gitter.setDatenansicht(&ansicht);
    }

    // Adds the rows 5 to the last number after the first four.
    void zeilenBis(int letzte) const {
        db::ausfuehren(datei,
                       "WITH RECURSIVE z(n) AS (SELECT 5 UNION ALL SELECT n + 1 FROM z "
                       "WHERE n < ?) INSERT INTO t (n) SELECT n FROM z",
                       {letzte});
    }

    QString zelle(int zeile, int spalte) const {
        return gitter.model()->index(zeile, spalte).data().toString();
    }

    void obenWeiter(Datensatzgruppe& zeilen, QStringList erwartet);
    // A row of the table w, as another writer adds it: its key.
    qint64 neueZeile(int n) const {
        db::ausfuehren(datei, "INSERT INTO w (n) VALUES (?)", {n});
        return db::wert(datei, "SELECT max(id) FROM w").toLongLong();
    }

    void waehlen(int zeile, QItemSelectionModel::SelectionFlags art) {
        gitter.selectionModel()->select(gitter.model()->index(zeile, 0),
                                        art | QItemSelectionModel::Rows);
    }

    // The file in the program folder, with its write-ahead log, so that another program commits
    // while the grid reads.
    void imProgrammordner() {
        db::alleSchliessen();
        anwendung::setProgrammordner(QFileInfo(datei).absolutePath());
        ASSERT_EQ(db::wert(datei, "PRAGMA journal_mode").toString(), "wal");
    }

    // A list of 100,000 rows (n = 1 … 100000) in the program folder, whose rows far down are
    // placed by an estimate, led by the grid and shown. Keys that stay with their rows, as the
    // list's values are read by them.
    void langeListeMitSchaetzung() {
        imProgrammordner();
        db::ausfuehren(datei, "CREATE TABLE w (id INTEGER PRIMARY KEY, n INTEGER)");
        db::ausfuehren(datei, "WITH RECURSIVE z(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM z "
                              "WHERE n < 100000) INSERT INTO w (n) SELECT n FROM z");
        db::ausfuehren(datei, "CREATE INDEX w_n ON w (n)");
        ansicht.setRecordSource("SELECT * FROM w ORDER BY n");
        Zeilenquelle::schaetzenAbSetzen(1);
        gitter.setDatensatzFuehren(true);
        gitter.resize(300, 200);
        gitter.show();
    }

    // Another program's write: the statement in one commit.
    void fremd(const QString& sql) const { fremdAusfuehren(datei, sql); }

    qint64 schluesselVon(int n) const {
        return db::wert(datei, "SELECT rowid FROM t WHERE n = ?", {n}).toLongLong();
    }

    // The grid fetched to its end and each row read, as painting reads it, once rows found
    // deleted as they are read have left: the numbers it shows, row by row.
    QStringList alleZeilen() {
        QAbstractItemModel& modell = *gitter.model();
        while (modell.canFetchMore({}))
            modell.fetchMore({});
        for (int zeile = 0; zeile < modell.rowCount(); ++zeile)
            gitter.wert(zeile, 0);
        for (int runde = 0; runde < 3; ++runde)
            QCoreApplication::processEvents();
        QStringList zeilen;
        for (int zeile = 0; zeile < modell.rowCount(); ++zeile)
            zeilen << zelle(zeile, 0);
        return zeilen;
    }

    // The rows of the table in the grid's order, as its first column shows them.
    QStringList tabellenzeilen() const {
        QStringList zeilen;
        QSqlQuery abfrage = db::sqliteAbfrage(datei, "SELECT n FROM t ORDER BY n");
        while (abfrage.next())
            zeilen << "#" + abfrage.value(0).toString();
        return zeilen;
    }

    // The colours of a picture, counted.
    static int farben(const QPixmap& bild) {
        const QImage pixel = bild.toImage();
        QSet<QRgb> gesehen;
        for (int y = 0; y < pixel.height(); ++y)
            for (int x = 0; x < pixel.width(); ++x)
                gesehen.insert(pixel.pixel(x, y));
        return int(gesehen.size());
    }

    // Lays out what a change left pending, as the window would before it paints.
    void auslegen() { QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest); }
    int oben(const QWidget* w) const { return w->mapTo(&gitter, QPoint()).y(); }

    QString datei;
    Datenansicht ansicht;
    Datengitter gitter;
};

// Counts the shows and hides of a widget while it lives.
class ZaehltEreignisse : public QObject {
public:
    ZaehltEreignisse(QWidget* w, int& zahl) : m_zahl(zahl) { w->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Show || e->type() == QEvent::Hide) ++m_zahl;
        return false;
    }

private:
    int& m_zahl;
};

} // namespace

TEST_F(DatengitterTest, ZeigtDenDatensatzNachJedemRefresh) {
    EXPECT_EQ(gitter.model()->rowCount(), 0);
    ansicht.refresh();
    ASSERT_EQ(gitter.model()->rowCount(), 4);
    EXPECT_EQ(zelle(0, 0), "#1") << "the column's formatter";
    EXPECT_EQ(zelle(0, 1), "Zeile 1") << "field names without regard to case";
    EXPECT_EQ(zelle(1, 1), "") << "Null";
    EXPECT_EQ(zelle(2, 2), "4,5") << "numbers in the German way";
    EXPECT_EQ(zelle(0, 3), "") << "a field the query does not have";
    EXPECT_EQ(gitter.model()->headerData(0, Qt::Horizontal).toString(), "Nummer");
    // The design width, widened to show the heading whole.
    EXPECT_GE(gitter.tabelle()->columnWidth(0), 30);
    EXPECT_GT(gitter.tabelle()->columnWidth(0),
              gitter.horizontalHeader()->fontMetrics().horizontalAdvance("Nummer"));
    gitter.setColumnWidth(0, 200);
    gitter.setUeberschrift(0, "Nr.");
    EXPECT_EQ(gitter.tabelle()->columnWidth(0), 200) << "a wider column stays";

    ansicht.setRecordSource("SELECT * FROM t WHERE n > 2 ORDER BY n DESC");
    ansicht.refresh();
    ASSERT_EQ(gitter.model()->rowCount(), 2);
    EXPECT_EQ(zelle(0, 0), "#4");
}

TEST_F(DatengitterTest, LesenBewegtDieAnsichtNicht) {
    ansicht.refresh();
    ansicht.recordset().moveLast();
    int meldungen = 0;
    QObject::connect(&ansicht, &Datenansicht::reposition, [&] { ++meldungen; });
    QObject::connect(&ansicht, &Datenansicht::validate, [&](int, bool*) { ++meldungen; });
    gitter.neuLesen();
    EXPECT_EQ(gitter.model()->rowCount(), 4);
    EXPECT_EQ(ansicht.recordset().absolutePosition(), 3);
    EXPECT_EQ(meldungen, 0);
}

TEST_F(DatengitterTest, BehaeltDieReihenfolgeDerAuswahl) {
    ansicht.refresh();
    waehlen(2, QItemSelectionModel::Select);
    waehlen(0, QItemSelectionModel::Select);
    waehlen(3, QItemSelectionModel::Select);
    EXPECT_EQ(gitter.auswahlreihenfolge(), (QList<int>{2, 0, 3}));
    waehlen(0, QItemSelectionModel::Deselect);
    waehlen(0, QItemSelectionModel::Select);
    EXPECT_EQ(gitter.auswahlreihenfolge(), (QList<int>{2, 3, 0}));
    waehlen(1, QItemSelectionModel::ClearAndSelect);
    EXPECT_EQ(gitter.auswahlreihenfolge(), QList<int>{1});
    ansicht.refresh();
    EXPECT_TRUE(gitter.auswahlreihenfolge().isEmpty());
}

TEST_F(DatengitterTest, UeberschriftSitztUeberDenSpaltenkoepfen) {
    gitter.resize(300, 200);
    gitter.show();
    EXPECT_EQ(gitter.findChild<QLabel*>()->isVisible(), false);
    const int kopfOhne = oben(gitter.horizontalHeader());
    gitter.setCaption("Liste");
    auslegen();
    const QLabel* caption = gitter.findChild<QLabel*>();
    EXPECT_TRUE(caption->isVisible());
    EXPECT_EQ(caption->text(), "Liste");
    EXPECT_EQ(oben(gitter.horizontalHeader()), kopfOhne + caption->height());
    gitter.setCaption("");
    auslegen();
    EXPECT_EQ(oben(gitter.horizontalHeader()), kopfOhne);
}

TEST_F(DatengitterTest, FusszeilenUnterDenSpaltenGehoerenIhrerSpalte) {
    gitter.resize(400, 200);
    gitter.setFusszeilen(2);
    gitter.setFusszeile(2, "12\n4");
    gitter.show();
    auslegen();
    EXPECT_EQ(gitter.fusszeile(2), "12\n4");
    EXPECT_EQ(gitter.fusszeile(0), "");
    EXPECT_THROW(gitter.setFusszeile(4, "x"), Fehler);
    EXPECT_THROW(gitter.fusszeile(-1), Fehler);

    // The strip lies under the table, at the grid's foot.
    const QWidget* tabelle = gitter.tabelle();
    bool gefunden = false;
    for (QWidget* kind : gitter.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (kind != tabelle && kind->isVisible() && kind->y() == tabelle->geometry().bottom() + 1) {
            gefunden = true;
            EXPECT_GE(kind->height(), 2 * gitter.fontMetrics().lineSpacing());
            EXPECT_EQ(kind->geometry().bottom(), gitter.height() - 1);
        }
    }
    EXPECT_TRUE(gefunden);

    // A moved column keeps its footer.
    gitter.horizontalHeader()->moveSection(2, 0);
    EXPECT_EQ(gitter.fusszeile(2), "12\n4");
}

// A footer shows where the rows show: beside the vertical scroll bar nothing, and the sum of a
// column that the rows' edge cuts is left out instead of cut, until the column is scrolled into
// view.
TEST_F(DatengitterTest, FusszeileNurWoDieZeilenStehenUndNieAbgeschnitten) {
    zeilenBis(60);
    ansicht.refresh();
    gitter.resize(300, 260);
    gitter.setColumnWidth(1, 200);
    gitter.setColumnWidth(2, 100);
    gitter.setFusszeilen(2);
    gitter.setFusszeile(2, "999.999.999\n99.999");
    gitter.show();
    ASSERT_TRUE(echtzeit::fensterSichtbarAbwarten(&gitter));
    QWidget* streifen = nullptr;
    for (QWidget* kind : gitter.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (kind != gitter.tabelle() && kind->isVisible() &&
            kind->y() > gitter.tabelle()->geometry().center().y())
            streifen = kind;
    ASSERT_NE(streifen, nullptr);
    const QScrollBar* senkrecht = gitter.tabelle()->verticalScrollBar();
    ASSERT_TRUE(senkrecht->isVisible());
    // The strip's pixels in its columns from x on that are not its background.
    const auto beschrieben = [&](int ab) {
        QCoreApplication::processEvents();
        const QImage bild = streifen->grab().toImage();
        const QRgb grund = streifen->palette().color(QPalette::Button).rgb();
        int punkte = 0;
        for (int x = std::max(0, ab); x < bild.width(); ++x)
            for (int y = 0; y < bild.height(); ++y)
                punkte += bild.pixel(x, y) != grund;
        return punkte;
    };
    const auto imStreifen = [&](int x) {
        return gitter.viewport()->mapTo(&gitter, QPoint(x, 0)).x() - streifen->x();
    };
    const int rechterRand = imStreifen(gitter.viewport()->width());
    const int betrag = imStreifen(gitter.horizontalHeader()->sectionViewportPosition(2));
    ASSERT_LT(betrag, rechterRand) << "the sum's column starts in view";
    EXPECT_EQ(beschrieben(rechterRand), 0) << "beside the scroll bar";
    EXPECT_EQ(beschrieben(betrag + 1), 0) << "the cut column's sum";

    gitter.tabelle()->horizontalScrollBar()->setValue(
        gitter.tabelle()->horizontalScrollBar()->maximum());
    const int ganz = imStreifen(gitter.horizontalHeader()->sectionViewportPosition(2));
    EXPECT_GT(beschrieben(ganz + 1), 0) << "the whole column's sum shows";
}

// Filled a row at a time past the point where its scroll bar appears, with caption, filter row
// and footers around it, the grid settles: its layout posts no further work, at every height.
TEST_F(DatengitterTest, KommtBeimFuellenZurRuhe) {
    gitter.setCaption("Wiegungen");
    gitter.setFilterzeile(true);
    gitter.setFusszeilen(2);
    gitter.show();
    db::ausfuehren(datei, "DELETE FROM t");
    for (int hoehe : {120, 157, 200, 263, 301}) {
        gitter.resize(400, hoehe);
        for (int n = 1; n <= 20; ++n) {
            db::ausfuehren(datei, "INSERT INTO t (n) VALUES (?)", {hoehe * 100 + n});
            ansicht.refresh();
            // The scroll bar may show once on the way; then nothing changes any more.
            for (int runde = 0; runde < 5; ++runde)
                QCoreApplication::processEvents();
            int umschaltungen = 0;
            ZaehltEreignisse zaehler(gitter.tabelle()->verticalScrollBar(), umschaltungen);
            for (int runde = 0; runde < 10; ++runde)
                QCoreApplication::processEvents();
            ASSERT_EQ(umschaltungen, 0) << "height " << hoehe << ", " << n << " rows";
        }
        const QScrollBar* leiste = gitter.tabelle()->verticalScrollBar();
        EXPECT_TRUE(leiste->isVisible()) << hoehe;
        // The last row can be scrolled into view whole.
        gitter.tabelle()->scrollToBottom();
        const QModelIndex letzte = gitter.model()->index(gitter.model()->rowCount() - 1, 0);
        EXPECT_TRUE(gitter.viewport()->rect().contains(gitter.tabelle()->visualRect(letzte)))
            << hoehe;
    }
}

// A long list shows its first rows at once and the rest as the grid scrolls towards its end;
// the record set behind it holds only what was fetched, and the selection order survives.
TEST_F(DatengitterTest, HoltZeilenBeimBlaettern) {
    zeilenBis(2000);
    ansicht.refresh();
    QAbstractItemModel& modell = *gitter.model();
    const int zuerst = modell.rowCount();
    EXPECT_GT(zuerst, 50);
    EXPECT_LT(zuerst, 2000);
    EXPECT_TRUE(modell.canFetchMore({}));
    EXPECT_LT(ansicht.recordset().geleseneZeilen(), 1000);

    waehlen(3, QItemSelectionModel::Select);
    waehlen(1, QItemSelectionModel::Select);
    modell.fetchMore({});
    EXPECT_GT(modell.rowCount(), zuerst);
    EXPECT_EQ(gitter.auswahlreihenfolge(), (QList<int>{3, 1}));

    gitter.resize(300, 200);
    gitter.show();
    for (int schritt = 0; schritt < 100 && modell.canFetchMore({}); ++schritt) {
        gitter.tabelle()->scrollToBottom();
        QCoreApplication::processEvents();
    }
    ASSERT_EQ(modell.rowCount(), 2000);
    EXPECT_EQ(zelle(1999, 0), "#2000");
    EXPECT_EQ(ansicht.recordset().field("n").toInt(), 1) << "the view's row stays";
}

// A move of the view to a row not fetched yet (the list's last, after a weighing) fetches up
// to it and shows it whole above the footers, also in a disabled list.
TEST_F(DatengitterTest, FolgtDerAnsichtZuEinerNochNichtGeholtenZeile) {
    zeilenBis(2000);
    gitter.setDatensatzFuehren(true);
    ansicht.refresh();
    ASSERT_LT(gitter.model()->rowCount(), 2000);
    gitter.setFusszeilen(2);
    gitter.setEnabled(false);
    gitter.resize(300, 200);
    gitter.show();

    ansicht.recordset().moveLast();
    EXPECT_EQ(gitter.currentIndex().row(), 1999);
    EXPECT_EQ(zelle(gitter.currentIndex().row(), 0), "#2000");
    EXPECT_TRUE(
        gitter.viewport()->rect().contains(gitter.tabelle()->visualRect(gitter.currentIndex())))
        << "scrolled to the row";
}

// Choosing a row moves the view; a validate that cancels keeps both where they were; a move of
// the view moves the grid.
TEST_F(DatengitterTest, AktuelleZeileIstDieDerAnsicht) {
    meldung::skriptStarten();
    gitter.setDatensatzFuehren(true);
    ansicht.refresh();
    bool abbrechen = false;
    QObject::connect(&ansicht, &Datenansicht::validate,
                     [&](int, bool* abbruch) { *abbruch = abbrechen; });
    gitter.setCurrentIndex(gitter.model()->index(2, 1));
    EXPECT_EQ(ansicht.recordset().field("n").toInt(), 3);

    abbrechen = true;
    gitter.setCurrentIndex(gitter.model()->index(0, 1));
    EXPECT_EQ(ansicht.recordset().field("n").toInt(), 3);
    EXPECT_EQ(gitter.currentIndex().row(), 2);
    EXPECT_TRUE(meldung::aufgezeichnet().isEmpty()) << "a cancelled move is no error";

    // A click on a row the view refuses selects the row that stays current, not the one clicked.
    gitter.resize(300, 200);
    gitter.show();
    QTest::mouseClick(gitter.viewport(), Qt::LeftButton, {},
                      gitter.tabelle()->visualRect(gitter.model()->index(1, 1)).center());
    EXPECT_EQ(gitter.currentIndex().row(), 2);
    EXPECT_EQ(gitter.auswahlreihenfolge(), QList<int>{2});

    abbrechen = false;
    ansicht.recordset().moveLast();
    EXPECT_EQ(gitter.currentIndex().row(), 3);
}

// A move of the view that the grid did not lead highlights the view's row alone: what was marked
// before the row change is not marked any more. Far ahead, among rows whose place the view knows,
// the grid stands on it at once.
TEST_F(DatengitterTest, EineBewegungDerAnsichtHebtIhreZeileAlleinHervor) {
    zeilenBis(40000);
    gitter.setDatensatzFuehren(true);
    ansicht.refresh();
    gitter.resize(300, 200);
    gitter.show();
    QTest::mouseClick(gitter.viewport(), Qt::LeftButton, {},
                      gitter.tabelle()->visualRect(gitter.model()->index(1, 1)).center());
    QTest::mouseClick(gitter.viewport(), Qt::LeftButton, Qt::ControlModifier,
                      gitter.tabelle()->visualRect(gitter.model()->index(3, 1)).center());
    ASSERT_EQ(gitter.auswahlreihenfolge(), (QList<int>{1, 3}));
    ASSERT_EQ(ansicht.recordset().field("n").toInt(), 4);

    ansicht.recordset().setBookmark(2);
    EXPECT_EQ(gitter.currentIndex().row(), 2);
    EXPECT_EQ(gitter.auswahlreihenfolge(), QList<int>{2});

    ansicht.recordset().moveLast();
    EXPECT_EQ(gitter.currentIndex().row(), 39999);
    EXPECT_EQ(gitter.auswahlreihenfolge(), QList<int>{39999});
}

// A check-box column and a column with a value list write through the view, with the
// notifications in order; read-only refuses changes.
TEST_F(DatengitterTest, BearbeitbareSpalten) {
    Datengitter g;
    g.spalteHinzufuegen({"betrag", "Haken", 0, {}, {}, true, {}, true});
    g.spalteHinzufuegen(
        {"betrag", "Wahl", 0, {}, {}, true, {{1.5, "anderthalb"}, {3, "drei"}, {-2, "minus"}}});
    g.setDatenansicht(&ansicht);
    ansicht.refresh();
    QAbstractItemModel& m = *g.model();
    EXPECT_EQ(m.index(0, 1).data().toString(), "anderthalb");
    EXPECT_EQ(m.index(2, 1).data().toString(), "4,5") << "a value outside the list as it is";
    EXPECT_EQ(m.index(0, 0).data(Qt::CheckStateRole).toInt(), Qt::Unchecked);

    QStringList folge;
    const auto betrag = [&] { return ansicht.recordset().field("betrag").toString(); };
    QObject::connect(&g, &Datengitter::vorAenderung,
                     [&](int s) { folge << QString("vor %1 %2").arg(s).arg(betrag()); });
    QObject::connect(&g, &Datengitter::nachAenderung,
                     [&](int s) { folge << QString("nach %1 %2").arg(s).arg(betrag()); });
    QObject::connect(&g, &Datengitter::nachAktualisierung, [&] { folge << "gespeichert"; });
    EXPECT_TRUE(m.setData(m.index(2, 1), -2, Qt::EditRole));
    EXPECT_EQ(folge, (QStringList{"vor 1 4,5", "nach 1 -2", "gespeichert"}));
    EXPECT_EQ(db::wert(datei, "SELECT betrag FROM t WHERE n = 3").toDouble(), -2);
    EXPECT_EQ(m.index(2, 1).data().toString(), "minus") << "the grid shows what was written";

    EXPECT_TRUE(m.setData(m.index(3, 0), Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(db::wert(datei, "SELECT betrag FROM t WHERE n = 4").toDouble(), 1);
    EXPECT_EQ(m.index(3, 0).data(Qt::CheckStateRole).toInt(), Qt::Checked);

    g.setNurLesen(true);
    EXPECT_FALSE(m.flags(m.index(0, 0)) & Qt::ItemIsUserCheckable);
    EXPECT_FALSE(m.setData(m.index(0, 1), 3, Qt::EditRole));
    EXPECT_FALSE(m.flags(m.index(0, 1)) & Qt::ItemIsEditable);
    g.setNurLesen(false);
    EXPECT_TRUE(m.flags(m.index(0, 1)) & Qt::ItemIsEditable);
    EXPECT_FALSE(gitter.model()->flags(gitter.model()->index(0, 1)) & Qt::ItemIsEditable);
}

TEST_F(DatengitterTest, DieAktuelleZeileFuehrtDieAnsichtUndEinAbgelehntesVerlassenHaeltBeide) {
    gitter.setDatensatzFuehren(true);
    ansicht.refresh();
    bool ablehnen = false;
    QObject::connect(&ansicht, &Datenansicht::validate,
                     [&](int, bool* abbrechen) { *abbrechen = ablehnen; });
    const auto gehen = [&](int zeile) { gitter.setCurrentIndex(gitter.model()->index(zeile, 1)); };
    gehen(2);
    EXPECT_EQ(ansicht.recordset().absolutePosition(), 2);
    ablehnen = true;
    gehen(3);
    EXPECT_EQ(ansicht.recordset().absolutePosition(), 2);
    EXPECT_EQ(gitter.currentIndex().row(), 2);
    EXPECT_EQ(gitter.currentIndex().column(), 1);
    // Standing on the view's row again asks nothing.
    gehen(2);
    ablehnen = false;
    gehen(0);
    EXPECT_EQ(ansicht.recordset().absolutePosition(), 0);
}

TEST_F(DatengitterTest, FilterzeileZwischenKoepfenUndZeilenBleibtUeberDasNeuLesen) {
    ansicht.refresh();
    gitter.setFilterzeile(true);
    gitter.resize(400, 200);
    gitter.show();
    QList<int> geaendert;
    QObject::connect(&gitter, &Datengitter::filterGeaendert,
                     [&](int spalte) { geaendert << spalte; });
    gitter.filterfeld(1)->setFocus();
    QTest::keyClicks(gitter.filterfeld(1), "Ze");
    EXPECT_EQ(geaendert, QList<int>({1, 1}));
    ansicht.refresh();
    EXPECT_EQ(gitter.filtertext(1), "Ze");
    EXPECT_EQ(gitter.filtertext(0), "");
    gitter.setFiltertext(0, "3");
    EXPECT_EQ(geaendert.size(), 2) << "only typing tells of a change";

    // Each cell stands under its column's heading, above the rows.
    const QHeaderView* kopf = gitter.horizontalHeader();
    const QRect zelle(gitter.filterfeld(1)->mapTo(&gitter, QPoint()), gitter.filterfeld(1)->size());
    EXPECT_EQ(zelle.left(), kopf->mapTo(&gitter, QPoint(kopf->sectionViewportPosition(1), 0)).x());
    EXPECT_EQ(zelle.width(), kopf->sectionSize(1));
    EXPECT_GE(zelle.top() - oben(kopf), QHeaderView(Qt::Horizontal).sizeHint().height() - 1)
        << "the headings keep their own height above the cells";
    EXPECT_LE(zelle.bottom(), oben(gitter.viewport()));
    EXPECT_THROW(gitter.filtertext(9), Fehler);
}

TEST_F(DatengitterTest, LoeschtDieAktuelleZeileUndStehtDannAufDerNaechsten) {
    ansicht.refresh();
    ansicht.recordset().setBookmark(1);
    gitter.aktuelleZeileLoeschen();
    ASSERT_EQ(gitter.model()->rowCount(), 3);
    EXPECT_EQ(zelle(1, 0), "#3");
    EXPECT_EQ(ansicht.recordset().field("n").toInt(), 3);
    EXPECT_EQ(gitter.currentIndex().row(), 1);
    ansicht.recordset().moveLast();
    gitter.aktuelleZeileLoeschen();
    EXPECT_EQ(ansicht.recordset().field("n").toInt(), 3) << "the last row deleted: the one before";
    gitter.aktuelleZeileLoeschen();
    gitter.aktuelleZeileLoeschen();
    EXPECT_EQ(gitter.model()->rowCount(), 0);
    EXPECT_FALSE(ansicht.recordset().hatAktuelleZeile());
    EXPECT_EQ(db::wert(datei, "SELECT count(*) FROM t").toInt(), 0);
}

// Ctrl+End goes to the view's last row, however few rows the grid has fetched, and highlights
// it; a grid that does not lead a view leaves the key to the table.
TEST_F(DatengitterTest, StrgEndeGehtZurLetztenZeileDerAnsicht) {
    zeilenBis(20000);
    gitter.setDatensatzFuehren(true);
    ansicht.refresh();
    ASSERT_LT(gitter.model()->rowCount(), 1000);
    gitter.resize(300, 200);
    gitter.show();
    gitter.tabelle()->setFocus();
    QTest::keyClick(gitter.tabelle(), Qt::Key_End, Qt::ControlModifier);
    ASSERT_TRUE(echtzeit::ereignisseAbwarten([&] { return gitter.currentIndex().row() == 19999; }));
    EXPECT_EQ(ansicht.recordset().field("n").toInt(), 20000);
    EXPECT_EQ(zelle(gitter.currentIndex().row(), 0), "#20000");
    EXPECT_EQ(gitter.auswahlreihenfolge(), QList<int>{19999});
    EXPECT_TRUE(
        gitter.viewport()->rect().contains(gitter.tabelle()->visualRect(gitter.currentIndex())));
}

// On the way to a row added after a long list's last (a weighing closed while the list shows its
// first rows), the table is told of the rows fetched a few times, each time of as many as it
// holds, not with every share: each change of its row count costs it a pass over every row it
// holds. Rows deleted by another writer before the way goes on, the one the grid's reader
// stands on among them, are passed over.
TEST_F(DatengitterTest, DerWegZurAngefuegtenZeileErreichtDieTabelleInWenigenSchritten) {
    zeilenBis(100000);
    gitter.setDatensatzFuehren(true);
    ansicht.refresh();
    gitter.resize(300, 200);
    gitter.show();
    ASSERT_LT(gitter.model()->rowCount(), 1000);
    db::ausfuehren(datei, "DELETE FROM t WHERE n BETWEEN 201 AND 1000");
    int mitgeteilt = 0;
    QObject::connect(gitter.model(), &QAbstractItemModel::rowsInserted, &gitter,
                     [&] { ++mitgeteilt; });
    Datensatzgruppe& zeilen = ansicht.recordset();
    db::ausfuehren(datei, "INSERT INTO t (n) VALUES (100001)");
    const qint64 neu = db::wert(datei, "SELECT max(rowid) FROM t").toLongLong();
    ASSERT_TRUE(zeilen.aufnehmen(neu));
    zeilen.setBookmark(zeilen.positionVon(neu));
    ASSERT_TRUE(echtzeit::ereignisseAbwarten(
        [&] { return zelle(gitter.currentIndex().row(), 0) == "#100001"; }));
    // 256 rows, then at least 16,384 more, then at least as many again, and so on, where each
    // share told (16,384 rows at most) would be seven times at least.
    EXPECT_LE(mitgeteilt, 4);
    EXPECT_EQ(zeilen.field("n").toInt(), 100001);
    const int gezeigt = gitter.model()->rowCount();
    EXPECT_EQ(gezeigt, 100001 - 800);
    EXPECT_EQ(zelle(199, 0), "#200");
    EXPECT_EQ(zelle(200, 0), "#1001");
    EXPECT_EQ(zelle(gezeigt - 2, 0), "#100000");
}

// A row far down a long list, placed by an estimate while the rows before it are counted beside
// the window: the grid takes in the places up to it and the rows of a batch behind it, whose keys
// it reads, not those further on; the rows after them are fetched as the operator goes there, and
// the rows above, whose keys are not read yet, come in order going up, before the count and after.
TEST_F(DatengitterTest, EinGeschaetzterPlatzWeitUntenLiestNurDieZeilenUmIhn) {
    langeListeMitSchaetzung();
    const auto zurueck = qScopeGuard([] { Zeilenquelle::schaetzenAbSetzen(std::nullopt); });
    const auto platzieren = [&](int n) {
        ansicht.refresh([&](Datensatzgruppe& zeilen) {
            const qint64 schluessel =
                db::wert(datei, "SELECT id FROM w WHERE n = ?", {n}).toLongLong();
            zeilen.setBookmark(zeilen.positionVon(schluessel, 100000));
        });
        ASSERT_TRUE(ansicht.recordset().geschaetzt());
        ASSERT_EQ(zelle(gitter.currentIndex().row(), 0), "#" + QString::number(n));
    };
    const auto gehen = [&](Qt::Key taste, int mal) {
        for (int i = 0; i < mal; ++i)
            QTest::keyClick(gitter.tabelle(), taste);
        return ansicht.recordset().field("n").toInt();
    };
    const auto gezaehlt = [&] {
        return echtzeit::ereignisseAbwarten([&] { return !ansicht.recordset().geschaetzt(); });
    };

    platzieren(90000);
    const int zeile = gitter.currentIndex().row();
    EXPECT_LE(gitter.model()->rowCount(), zeile + 1 + 2 * 256) << "rows read past it";
    // Down and Page Down beyond the rows fetched, then back.
    const int seitenab = gehen(Qt::Key_PageDown, 200);
    EXPECT_GT(seitenab, 90000 + 2 * 256);
    EXPECT_EQ(gitter.currentIndex().row() - zeile, seitenab - 90000);
    EXPECT_EQ(gehen(Qt::Key_Down, 3), seitenab + 3);
    EXPECT_EQ(zelle(gitter.currentIndex().row(), 0), "#" + QString::number(seitenab + 3));
    EXPECT_EQ(gehen(Qt::Key_Up, 3), seitenab);
    // Up and Page Up over the rows above the place, whose keys were not read, each row in order.
    platzieren(90000);
    EXPECT_EQ(gehen(Qt::Key_Up, 300), 89700);
    const int seitenauf = gehen(Qt::Key_PageUp, 40);
    EXPECT_LT(seitenauf, 89700 - 40);
    for (int runde = 0; runde < 20; ++runde)
        EXPECT_EQ(gehen(Qt::Key_Up, 1), seitenauf - 1 - runde);
    ASSERT_TRUE(gezaehlt());
    EXPECT_EQ(zelle(gitter.currentIndex().row(), 0), "#" + QString::number(seitenauf - 20));
    EXPECT_EQ(gitter.currentIndex().row(), seitenauf - 21);
    EXPECT_EQ(gehen(Qt::Key_Up, 5), seitenauf - 25);
    // After the count: the ends of the list, and each row where it belongs.
    platzieren(60000);
    ASSERT_TRUE(gezaehlt());
    EXPECT_EQ(gitter.currentIndex().row(), 59999);
    EXPECT_EQ(gehen(Qt::Key_Up, 2), 59998);
    QTest::keyClick(gitter.tabelle(), Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(ansicht.recordset().field("n").toInt(), 1);
    EXPECT_EQ(gitter.currentIndex().row(), 0);
    QTest::keyClick(gitter.tabelle(), Qt::Key_End, Qt::ControlModifier);
    ASSERT_TRUE(echtzeit::ereignisseAbwarten(
        [&] { return zelle(gitter.currentIndex().row(), 0) == "#100000"; }));
    EXPECT_EQ(gitter.currentIndex().row(), 99999);
}

// A row placed by an estimate that put more rows before it than there are (here from a count of
// the list's rows that is too high): when the true count comes, the rows of the places that hold
// none leave above the screen, a share of the list larger than the rows shown behind the row, and
// the screen stays on the rows it showed, the current row among them. Before, the shrunk scroll
// range moved the screen up by as many rows, whose keys a paint then read against the order.
TEST_F(DatengitterTest, DieZaehlungNachEinerZuHohenSchaetzungLaesstDenBildschirmStehen) {
    langeListeMitSchaetzung();
    const auto zurueck = qScopeGuard([] { Zeilenquelle::schaetzenAbSetzen(std::nullopt); });
    QTableView& tabelle = *gitter.tabelle();
    // The numbers of the rows on the screen, top down.
    const auto gezeigt = [&] {
        QStringList zeilen;
        for (int y = 0; y < tabelle.viewport()->height(); y += tabelle.rowHeight(0))
            if (const int zeile = tabelle.rowAt(y); zeile >= 0) zeilen << zelle(zeile, 0);
        return zeilen.join(' ').toStdString();
    };
    for (const auto modus : {QAbstractItemView::ScrollPerItem, QAbstractItemView::ScrollPerPixel}) {
        SCOPED_TRACE(modus == QAbstractItemView::ScrollPerItem ? "by rows" : "by pixels");
        tabelle.setVerticalScrollMode(modus);
        ansicht.refresh([&](Datensatzgruppe& zeilen) {
            zeilen.setBookmark(zeilen.positionVon(
                db::wert(datei, "SELECT id FROM w WHERE n = 40000").toLongLong(), 150000));
        });
        // The count comes through the event loop, at the earliest with the next events: here
        // it has not yet.
        ASSERT_TRUE(ansicht.recordset().geschaetzt());
        const std::string vorher = gezeigt();
        ASSERT_NE(vorher.find("#40000"), std::string::npos) << vorher;
        const int zeilenVorher = gitter.model()->rowCount();
        // The count that comes during one of the grid's reads is taken in once that is over.
        ASSERT_TRUE(echtzeit::ereignisseAbwarten([&] {
            return !ansicht.recordset().geschaetzt() &&
                   gitter.model()->rowCount() < zeilenVorher - 10000;
        })) << "estimate not too high, or its count not taken in";
        EXPECT_EQ(gezeigt(), vorher);
        EXPECT_EQ(zelle(gitter.currentIndex().row(), 0), "#40000");
        EXPECT_TRUE(tabelle.viewport()->rect().contains(tabelle.visualRect(gitter.currentIndex())));
    }
}

// A row that joins the view's record set after its last row, taken in by its key or added
// through it, is in the grid at once: not only once a notice of the write, which may reach the
// grid before the row joins, or a layout of the table has come.
TEST_F(DatengitterTest, EineAngefuegteZeileStehtSofortImGitter) {
    ansicht.refresh();
    ASSERT_EQ(gitter.model()->rowCount(), 4);
    Datensatzgruppe& zeilen = ansicht.recordset();
    db::ausfuehren(datei, "INSERT INTO t (n) VALUES (5)");
    ASSERT_TRUE(zeilen.aufnehmen(db::wert(datei, "SELECT max(rowid) FROM t").toLongLong()));
    ASSERT_EQ(gitter.model()->rowCount(), 5);
    EXPECT_EQ(zelle(4, 0), "#5");
    zeilen.addNew();
    zeilen.setField("n", 6);
    zeilen.update();
    ASSERT_EQ(gitter.model()->rowCount(), 6);
    EXPECT_EQ(zelle(5, 0), "#6");
    QCoreApplication::processEvents();
    EXPECT_EQ(gitter.model()->rowCount(), 6) << "the notices after add nothing twice";
}

// Figures stand right-aligned, texts left.
TEST_F(DatengitterTest, ZahlenRechtsbuendig) {
    ansicht.refresh();
    const auto ausrichtung = [&](int spalte) {
        return gitter.model()->index(0, spalte).data(Qt::TextAlignmentRole);
    };
    EXPECT_EQ(ausrichtung(0).toInt(), int(Qt::AlignRight | Qt::AlignVCenter));
    EXPECT_EQ(ausrichtung(2).toInt(), int(Qt::AlignRight | Qt::AlignVCenter));
    EXPECT_FALSE(ausrichtung(1).isValid());
}

// A jump far into a list takes the rows before the view's row in as runs of places whose keys are
// not read; each row then shows its own record, wherever rows leave or join: a jump to the first,
// the middle and the last row; rows deleted before the row stood on (among the places not read,
// and among the keys read around it), the row itself and rows after it, by the program and by
// another program; a row another program added after the jump. Rows marked on both sides of the
// jump keep their order and records, and a refresh starts the grid anew.
TEST_F(DatengitterTest, NachEinemSprungStehtJedeZeileAnIhremPlatz) {
    imProgrammordner();
    zeilenBis(20000);
    gitter.setDatensatzFuehren(true);
    gitter.resize(300, 200);
    gitter.show();
    const struct {
        const char* fall;
        int ziel;
        QList<int> geloescht;
        bool fremd;
        bool neu;
    } faelle[] = {
        {"first row", 1, {}, false, false},
        {"middle row", 10000, {}, false, false},
        {"last row", 20000, {}, false, false},
        {"deleted before, not read", 10000, {4000}, false, false},
        {"deleted before by another program", 10000, {4000, 9990}, true, false},
        {"deleted at", 10000, {10000}, false, false},
        {"deleted at by another program", 10000, {10000}, true, false},
        {"deleted after", 10000, {10001, 10100, 15000}, false, false},
        {"deleted after by another program", 20000, {19999, 20000}, true, false},
        {"added by another program", 10000, {}, true, true},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        db::ausfuehren(datei, "DELETE FROM t WHERE n > 4");
        zeilenBis(20000);
        ansicht.refresh();
        Datensatzgruppe& zeilen = ansicht.recordset();
        zeilen.setBookmark(zeilen.positionVon(schluesselVon(f.ziel)));
        const QString ziel = "#" + QString::number(f.ziel);
        ASSERT_EQ(zelle(gitter.currentIndex().row(), 0), ziel);
        EXPECT_EQ(gitter.currentIndex().row(), f.ziel - 1);
        EXPECT_EQ(gitter.auswahlreihenfolge(), QList<int>{zeilen.bookmark()});
        QCoreApplication::processEvents();
        QStringList geloescht;
        for (int n : f.geloescht) {
            const QString sql = QString("DELETE FROM t WHERE n = %1").arg(n);
            f.fremd ? fremd(sql) : db::ausfuehren(datei, sql);
            geloescht << "#" + QString::number(n);
        }
        if (f.neu) fremd("INSERT INTO t (n) VALUES (20001)");
        // The program looks for other programs' commits; the rows it shows are read anew.
        Zeilenspeicher::alleFremdenPruefen();
        if (f.neu) {
            ASSERT_TRUE(zeilen.aufnehmen(schluesselVon(20001)));
        }
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        const int zeile = gitter.currentIndex().row();
        if (!geloescht.contains(ziel)) {
            EXPECT_EQ(zelle(zeile, 0), ziel);
            EXPECT_TRUE(gitter.selectionModel()->isRowSelected(zeile));
        }
        const QStringList gezeigt = alleZeilen();
        EXPECT_EQ(gezeigt, tabellenzeilen());
        for (const QString& n : geloescht)
            EXPECT_FALSE(gezeigt.contains(n)) << n.toStdString();
        if (f.neu) {
            EXPECT_EQ(gezeigt.last(), "#20001");
        }
    }

    // Rows marked with Ctrl on either side of the places taken in by a jump, after a row before
    // it was deleted: each mark is the bookmark of the record its row shows.
    db::ausfuehren(datei, "DELETE FROM t WHERE n > 4");
    zeilenBis(20000);
    ansicht.refresh();
    Datensatzgruppe& zeilen = ansicht.recordset();
    zeilen.setBookmark(zeilen.positionVon(schluesselVon(10000)));
    db::ausfuehren(datei, "DELETE FROM t WHERE n = 3");
    QCoreApplication::processEvents();
    const auto klicken = [&](int zeile) {
        gitter.tabelle()->scrollTo(gitter.model()->index(zeile, 0));
        QTest::mouseClick(gitter.viewport(), Qt::LeftButton, Qt::ControlModifier,
                          gitter.tabelle()->visualRect(gitter.model()->index(zeile, 1)).center());
    };
    klicken(2);
    klicken(10100);
    klicken(9000);
    const QList<int> marken = gitter.auswahlreihenfolge();
    ASSERT_EQ(marken.size(), 4);
    Datensatzgruppe kopie = zeilen;
    QStringList markiert;
    for (int marke : marken) {
        kopie.setBookmark(marke);
        markiert << "#" + kopie.field("n").toString();
    }
    EXPECT_EQ(markiert, (QStringList{"#10000", "#4", "#10102", "#9002"}));

    ansicht.refresh();
    EXPECT_EQ(gitter.auswahlreihenfolge(), QList<int>{0});
    EXPECT_EQ(zelle(0, 0), "#1");
    EXPECT_EQ(alleZeilen(), tabellenzeilen());
}

// On the way to a row far ahead whose place the record set does not know (a row added after a
// long list's end), between the shares fetched: a row deleted among those fetched, the next the
// way would fetch, one far ahead and the row the view stands on leave the grid, the others keep
// their places, and the grid stands on the view's row when it gets there.
TEST_F(DatengitterTest, WasUnterwegsGeloeschtWirdVerlaesstDasGitter) {
    zeilenBis(60000);
    gitter.setDatensatzFuehren(true);
    gitter.resize(300, 200);
    gitter.show();
    const struct {
        const char* fall;
        QList<int> geloescht;
    } faelle[] = {
        {"among the rows fetched", {100, 300}},
        {"where the way goes on", {4097, 4098}},
        {"far ahead", {50000, 59999}},
        {"the view's row", {60001}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        db::ausfuehren(datei, "DELETE FROM t WHERE n > 4");
        zeilenBis(60000);
        ansicht.refresh();
        db::ausfuehren(datei, "INSERT INTO t (n) VALUES (60001)");
        Datensatzgruppe& zeilen = ansicht.recordset();
        ASSERT_TRUE(zeilen.aufnehmen(schluesselVon(60001)));
        zeilen.setBookmark(zeilen.positionVon(schluesselVon(60001)));
        // A share is fetched; the rest follows between the events.
        ASSERT_TRUE(gitter.model()->canFetchMore({}));
        for (int n : f.geloescht)
            db::ausfuehren(datei, "DELETE FROM t WHERE n = ?", {n});
        // Without the view's row the way ends where it stands.
        if (!f.geloescht.contains(60001)) {
            ASSERT_TRUE(echtzeit::ereignisseAbwarten(
                [&] { return zelle(gitter.currentIndex().row(), 0) == "#60001"; }));
            EXPECT_TRUE(gitter.selectionModel()->isRowSelected(gitter.currentIndex().row()));
        }
        QCoreApplication::processEvents();
        EXPECT_EQ(alleZeilen(), tabellenzeilen());
    }
}

// Rows deleted together leave the grid together, a block of rows side by side at a time: after a
// jump, the 500 rows before the view's row and the 200 after it in two notices to the table, not
// in 700 (each costs the table a pass over every row it holds).
TEST_F(DatengitterTest, ZusammenGeloeschteZeilenGehenZusammen) {
    zeilenBis(20000);
    gitter.setDatensatzFuehren(true);
    gitter.resize(300, 200);
    gitter.show();
    ansicht.refresh();
    Datensatzgruppe& zeilen = ansicht.recordset();
    zeilen.setBookmark(zeilen.positionVon(schluesselVon(10000)));
    QCoreApplication::processEvents();
    int mitgeteilt = 0;
    QObject::connect(gitter.model(), &QAbstractItemModel::rowsRemoved, &gitter,
                     [&] { ++mitgeteilt; });
    db::ausfuehren(datei,
                   "DELETE FROM t WHERE n BETWEEN 9500 AND 9999 OR n BETWEEN 10001 AND 10200");
    QCoreApplication::processEvents();
    EXPECT_EQ(mitgeteilt, 2);
    EXPECT_EQ(zelle(gitter.currentIndex().row(), 0), "#10000");
    EXPECT_EQ(zelle(gitter.currentIndex().row() - 1, 0), "#9499");
    EXPECT_EQ(zelle(gitter.currentIndex().row() + 1, 0), "#10201");
    EXPECT_EQ(alleZeilen(), tabellenzeilen());
}

// A row added after the last row of a long list in the order of a column (a weighing closed while
// the list shows its first rows) is reached at once, with one notice to the table, where the
// caller knows the count of the list's rows (the sum line's): the list's last rows are placed by
// it, and the rows between them and those fetched join as places whose keys are read only when
// they are painted. Each row then shows its own record, whatever stands at the list's end: rows
// of one value, a row deleted among those not read, a row another writer placed among them, a
// second row added; near the rows fetched, and in a list already placed far down, the way reads
// on as before.
TEST_F(DatengitterTest, EineZeileHinterDemEndeEinerLangenListeStehtSofortImGitter) {
    db::ausfuehren(datei, "CREATE TABLE w (id INTEGER PRIMARY KEY, n INTEGER, name TEXT, "
                          "betrag CURRENCY)");
    db::ausfuehren(datei, "CREATE INDEX w_n ON w (n)");
    ansicht.setRecordSource("SELECT * FROM w ORDER BY n");
    gitter.setDatensatzFuehren(true);
    gitter.resize(300, 200);
    gitter.show();
    const struct {
        const char* fall;
        int zeilen;
        int gleicheAmEnde; // rows of the last value beside the last row
        bool geloescht;    // a row deleted among those not read, after the count
        bool eingeordnet;  // a row placed among those not read
        int vorherStehen;  // the list placed on this row first (0: on its first)
        QList<int> neu;    // the rows added after the list's end, in turn
    } faelle[] = {
        {"long list", 20000, 0, false, false, 0, {20001}},
        {"rows of one value at the end", 20000, 3, false, false, 0, {20001}},
        {"a row deleted among those not read", 20000, 0, true, false, 0, {20001}},
        {"a row placed among those not read", 20000, 0, false, true, 0, {20001}},
        {"two rows added", 20000, 0, false, false, 0, {20001, 20002}},
        {"a short list", 300, 0, false, false, 0, {301}},
        {"a list placed far down", 20000, 0, false, false, 15000, {20001}},
        {"more rows than the table takes at a time", 300000, 0, false, false, 0, {300001}},
        {"more rows, one deleted and one placed far above the table",
         300000,
         0,
         true,
         true,
         0,
         {300001}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        db::ausfuehren(datei, "DELETE FROM w");
        db::ausfuehren(datei,
                       "WITH RECURSIVE z(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM z "
                       "WHERE n < ?) INSERT INTO w (n) SELECT n FROM z",
                       {f.zeilen});
        for (int i = 0; i < f.gleicheAmEnde; ++i)
            neueZeile(f.zeilen);
        ansicht.refresh();
        Datensatzgruppe& zeilen = ansicht.recordset();
        ASSERT_GT(zeilen.recordCount(), 0);
        if (f.vorherStehen > 0) {
            zeilen.setBookmark(zeilen.positionVon(
                db::wert(datei, "SELECT id FROM w WHERE n = ?", {f.vorherStehen}).toLongLong()));
            // The way there is taken in shares of a few milliseconds each between the events, as
            // many as the machine's speed asks: the grid stands on the row once it is there.
            const QString dort = "#" + QString::number(f.vorherStehen);
            ASSERT_TRUE(echtzeit::ereignisseAbwarten([&] {
                return zelle(gitter.currentIndex().row(), 0) == dort &&
                       gitter.selectionModel()->isRowSelected(gitter.currentIndex().row());
            }));
        }
        if (f.geloescht) db::ausfuehren(datei, "DELETE FROM w WHERE n = 12345");
        if (f.eingeordnet) {
            ASSERT_TRUE(zeilen.aufnehmen(neueZeile(5000)));
        }
        for (int n : f.neu) {
            SCOPED_TRACE(n);
            int mitgeteilt = 0;
            const QMetaObject::Connection zaehlen = QObject::connect(
                gitter.model(), &QAbstractItemModel::rowsInserted, &gitter, [&] { ++mitgeteilt; });
            const qint64 schluessel = neueZeile(n);
            ASSERT_TRUE(zeilen.aufnehmen(schluessel));
            zeilen.endePlatzieren(db::wert(datei, "SELECT count(*) FROM w").toInt());
            zeilen.setBookmark(zeilen.positionVon(schluessel));
            const QString ziel = "#" + QString::number(n);
            // A list longer than the table takes at a time: the table moves to the row, and holds
            // the rows around it alone. A way whose places the record set does not know yet is
            // read in shares between the events; meanwhile no row is highlighted, and the rows
            // do not paint, also where the window paints over them: the area shows its
            // background alone, not the rows where the table stands.
            if (f.zeilen > 200000) {
                if (!gitter.selectionModel()->hasSelection())
                    EXPECT_EQ(farben(gitter.viewport()->grab()), 1);
                ASSERT_TRUE(echtzeit::ereignisseAbwarten(
                    [&] { return zelle(gitter.currentIndex().row(), 0) == ziel; }));
                EXPECT_LE(mitgeteilt, 2);
                EXPECT_LT(gitter.model()->rowCount(), 1000);
                EXPECT_TRUE(gitter.viewport()->rect().contains(
                    gitter.tabelle()->visualRect(gitter.currentIndex())))
                    << "the current row shows whole";
            } else {
                if (f.vorherStehen > 0)
                    ASSERT_TRUE(echtzeit::ereignisseAbwarten(
                        [&] { return zelle(gitter.currentIndex().row(), 0) == ziel; }));
                EXPECT_LE(mitgeteilt, 2);
            }
            QObject::disconnect(zaehlen);
            EXPECT_GT(farben(gitter.viewport()->grab()), 1) << "the rows paint once there";
            EXPECT_EQ(zelle(gitter.currentIndex().row(), 0), ziel);
            EXPECT_TRUE(gitter.selectionModel()->isRowSelected(gitter.currentIndex().row()));
        }
        QStringList erwartet;
        QSqlQuery abfrage = db::sqliteAbfrage(datei, "SELECT n FROM w ORDER BY n, id");
        while (abfrage.next())
            erwartet << "#" + abfrage.value(0).toString();
        if (f.zeilen > 200000) {
            // The table's rows are the list's last ones.
            const QStringList gezeigt = alleZeilen();
            EXPECT_EQ(gezeigt, erwartet.mid(erwartet.size() - gezeigt.size()));
        } else {
            EXPECT_EQ(alleZeilen(), erwartet);
        }
        // Up from the added row goes to the list's last row before it.
        gitter.tabelle()->setFocus();
        QTest::keyClick(gitter.tabelle(), Qt::Key_Up);
        EXPECT_EQ(zeilen.field("n").toString(), erwartet.at(erwartet.size() - 2).mid(1));
        if (f.zeilen > 200000) obenWeiter(zeilen, erwartet);
    }
}

// From a table that holds the rows around a row far down, every way up goes on into the rows
// above it: PgUp past its first row, the scroll bar at its start (its top row staying on top),
// and Ctrl+Home to the list's first row. Ctrl+End goes back.
void DatengitterTest::obenWeiter(Datensatzgruppe& zeilen, QStringList erwartet) {
    const auto aktuell = [&] { return zelle(gitter.currentIndex().row(), 0); };
    // Where the grid went to the row, and not the screen alone, it shows the row whole.
    const auto stimmt = [&](bool gezeigt = true) {
        EXPECT_EQ(aktuell(), "#" + zeilen.field("n").toString());
        EXPECT_TRUE(!gezeigt || gitter.viewport()->rect().contains(
                                    gitter.tabelle()->visualRect(gitter.currentIndex())))
            << "the current row shows whole";
        // The rows around it are the list's in its order. A place that reading the rows found
        // empty (its row deleted since they were counted) shows no row until it has painted,
        // and is passed over.
        const int zeile = gitter.currentIndex().row();
        QStringList umher;
        qsizetype hier = 0;
        for (int z = std::max(zeile - 3, 0); z < std::min(zeile + 4, gitter.model()->rowCount());
             ++z) {
            if (z == zeile) hier = umher.size();
            if (zelle(z, 0) != "#") umher << zelle(z, 0);
        }
        EXPECT_EQ(umher, erwartet.mid(erwartet.indexOf(aktuell()) - hier, umher.size()));
    };
    const int gehalten = gitter.model()->rowCount();
    for (int i = 0; i < 60; ++i)
        QTest::keyClick(gitter.tabelle(), Qt::Key_PageUp);
    EXPECT_LT(erwartet.indexOf(aktuell()), erwartet.size() - gehalten) << "past the table's start";
    EXPECT_GT(gitter.model()->rowCount(), gehalten);
    stimmt();

    QScrollBar* leiste = gitter.tabelle()->verticalScrollBar();
    const int vorher = gitter.model()->rowCount();
    leiste->setValue(leiste->minimum());
    const QString oben = zelle(gitter.tabelle()->rowAt(0), 0);
    ASSERT_TRUE(echtzeit::ereignisseAbwarten([&] { return gitter.model()->rowCount() > vorher; }));
    EXPECT_EQ(zelle(gitter.tabelle()->rowAt(0), 0), oben);
    stimmt(false);

    // Rows whose values changed keep their places until the list is read anew: each with its
    // new value where its old value stood.
    QList<std::pair<QString, QString>> behalten; // its new value, the value it followed
    const auto erwartetLesen = [&] {
        erwartet.clear();
        for (QSqlQuery abfrage = db::sqliteAbfrage(datei, "SELECT n FROM w ORDER BY n, id");
             abfrage.next();)
            erwartet << "#" + abfrage.value(0).toString();
        for (const auto& [wert, nach] : std::as_const(behalten)) {
            erwartet.removeOne(wert);
            erwartet.insert(erwartet.indexOf(nach) + 1, wert);
        }
    };
    // Another writer's delete while the table holds the rows around a far row, far above it.
    db::ausfuehren(datei, "DELETE FROM w WHERE n = 8000");
    QCoreApplication::processEvents();
    // And its new rows, three at once, each placed far above it in turn.
    const auto hinzufuegen = [&](int n, int anzahl) {
        QList<qint64> schluessel;
        for (int i = 0; i < anzahl; ++i)
            schluessel << neueZeile(n);
        return schluessel;
    };
    for (const qint64 schluessel : hinzufuegen(7000, 3))
        ASSERT_TRUE(zeilen.aufnehmen(schluessel));
    // Two rows the table holds change so that their values fall among the rows far above it:
    // the last, read when the list was placed at its end, by the program, and one read on the
    // way up, by another writer. When those rows are read, the two are not met among them again.
    const QString vorletzte = erwartet.at(erwartet.size() - 2);
    const QString davor = erwartet.at(erwartet.size() - 101);
    db::ausfuehren(datei, "UPDATE w SET n = 1050.5 WHERE n = ?", {erwartet.constLast().mid(1)});
    fremd("UPDATE w SET n = 1060.5 WHERE n = " + erwartet.at(erwartet.size() - 100).mid(1));
    Zeilenspeicher::alleFremdenPruefen();
    QCoreApplication::processEvents();
    behalten = {{"#1050.5", vorletzte}, {"#1060.5", davor}};
    erwartetLesen();

    // The view moved to a row a little above the table, and to rows far above it (beside the
    // rows deleted and placed there).
    const auto gehen = [&](int n) {
        SCOPED_TRACE(n);
        zeilen.setBookmark(
            zeilen.positionVon(db::wert(datei, "SELECT id FROM w WHERE n = ?", {n}).toLongLong()));
        const QString dort = "#" + QString::number(n);
        ASSERT_TRUE(echtzeit::ereignisseAbwarten([&] { return aktuell() == dort; }));
        EXPECT_LT(gitter.model()->rowCount(), 200000);
        stimmt();
    };
    gehen(zelle(0, 0).mid(1).toInt() - 100);
    gehen(12347);
    gehen(8001);
    gehen(7001);
    gehen(6999);
    gehen(5002);
    // Two new rows placed far above it, and the view moved behind them.
    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(zeilen.aufnehmen(neueZeile(3000)));
    erwartetLesen();
    gehen(3001);
    // Rows another writer added far above it, met by the view's move behind them before the list
    // is told of them: they show as the file holds them, more rows than the places there, and
    // the move finds its row. Every row before them shows in its turn, down to the rows the list
    // read first. Three more, told of at once, join among the rows read.
    const QList<qint64> frueher = hinzufuegen(1500, 8);
    erwartetLesen();
    gehen(1501);
    for (const qint64 schluessel : frueher)
        zeilen.aufnehmen(schluessel);
    for (const qint64 schluessel : hinzufuegen(1100, 3))
        EXPECT_TRUE(zeilen.aufnehmen(schluessel));
    erwartetLesen();
    gehen(1499);
    gehen(1501);
    gehen(1101);
    gehen(1025);
    gehen(1061);
    gehen(1051);

    QTest::keyClick(gitter.tabelle(), Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(aktuell(), erwartet.first());
    EXPECT_EQ(gitter.currentIndex().row(), 0);
    EXPECT_LT(gitter.model()->rowCount(), 200000);
    stimmt();
    // Down from there, the rows the table held before wait below it and join it in turn.
    for (int i = 0; i < 60; ++i)
        QTest::keyClick(gitter.tabelle(), Qt::Key_PageDown);
    EXPECT_GT(erwartet.indexOf(aktuell()), 260) << "past the rows the table held";
    stimmt();
    QTest::keyClick(gitter.tabelle(), Qt::Key_End, Qt::ControlModifier);
    ASSERT_TRUE(echtzeit::ereignisseAbwarten([&] { return aktuell() == erwartet.last(); }));
    EXPECT_LT(gitter.model()->rowCount(), 1000);
    stimmt();
    // The scroll bar's "Top" goes to the first row as Ctrl+Home does.
    leiste->triggerAction(QAbstractSlider::SliderToMinimum);
    ASSERT_TRUE(echtzeit::ereignisseAbwarten([&] { return aktuell() == erwartet.first(); }));
    stimmt();
}

// Rows read at a list's start whose values change to a place further down, by the program and by
// another program, keep their places and are not met again when the list is read on.
TEST_F(DatengitterTest, EineGeaenderteZeileStehtEinmalImGitter) {
    imProgrammordner();
    zeilenBis(20000);
    gitter.resize(300, 200);
    gitter.show();
    ansicht.refresh();
    QCoreApplication::processEvents();
    ASSERT_TRUE(gitter.model()->canFetchMore({}));
    db::ausfuehren(datei, "UPDATE t SET n = 15000.5 WHERE n = 5");
    fremd("UPDATE t SET n = 16000.5 WHERE n = 6");
    Zeilenspeicher::alleFremdenPruefen();
    QCoreApplication::processEvents();
    const QStringList gezeigt = alleZeilen();
    ASSERT_EQ(gezeigt.size(), 20000);
    EXPECT_EQ(gezeigt.mid(3, 4), (QStringList{"#4", "#15000.5", "#16000.5", "#7"}));
    EXPECT_EQ(gezeigt.count("#15000.5"), 1);
    EXPECT_EQ(gezeigt.count("#16000.5"), 1);
}
