#include "frame/lesefehler.h"
#include "platform/abfrage.h"
#include "platform/datenansicht.h"
#include "platform/datenbank.h"
#include "platform/fehler.h"
#include "support/meldungsantworten.h"
#include "support/programmordner.h"
#include "widgets/datengitter.h"
#include "widgets/nachschlagefeld.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QMessageBox>
#include <QRandomGenerator>
#include <QTest>
#include <QVBoxLayout>

namespace lesefehler_test {

// Notes each message box that shows while a widget is in its paint: its event loop would run
// there, and each later paint of the same damage would open another box.
class Malprobe : public QObject {
public:
    Malprobe() { qApp->installEventFilter(this); }
    ~Malprobe() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* objekt, QEvent* ereignis) override {
        if (ereignis->type() == QEvent::Show && qobject_cast<QMessageBox*>(objekt))
            for (const QWidget* w : QApplication::allWidgets())
                if (w->testAttribute(Qt::WA_WState_InPaintEvent)) ++imMalen;
        return false;
    }
    int imMalen = 0;
};

// A page of a b-tree (its leaves in key order) and the entries before it.
struct Blatt {
    int seite = 0;
    int davor = 0; // entries on the leaves before it
    int anzahl = 0;
};

// What the operator does that makes the list read the damaged page.
enum class Weg {
    malen,     // the damaged rows are on the first screen
    blaettern, // they come into sight page by page
    kopfklick, // a click on a heading turns the order, which brings them to the top
    holen,     // the keys of the rows fetched on scrolling cannot be read
};

struct Fall {
    const char* name;
    Weg weg;
    const char* baum; // the tree whose leaf is damaged
    int zeile;        // the row, by its rank in the rising order, whose leaf is damaged
};

const Fall faelle[] = {
    {"Paint", Weg::malen, "t", 15},
    {"Scroll", Weg::blaettern, "t", 120},
    {"HeadingClick", Weg::kopfklick, "t", 1985},
    {"FetchOnScroll", Weg::holen, "t_n", 1500},
};

// A table of 2,000 rows, some ten to a page, ordered by an index.
class BeschaedigteTabelle : public Programmordner {
protected:
    static constexpr int zeilen = 2000;

    void SetUp() override {
        Programmordner::SetUp();
        datei = Programmordner::datei("liste.mdb");
        db::neueDatei(datei);
        // Keyed as the weighings are: the list reads the keys in its order, and each row's values
        // when it shows it.
        db::ausfuehren(datei, "CREATE TABLE t (id INTEGER PRIMARY KEY, n INTEGER, text TEXT)");
        db::ausfuehren(datei,
                       "WITH RECURSIVE z(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM z WHERE "
                       "n < ?) INSERT INTO t (n, text) SELECT n, hex(randomblob(150)) FROM z",
                       {zeilen});
        db::ausfuehren(datei, "CREATE INDEX t_n ON t (n)");
    }

    // The leaves of the tree in key order.
    QList<Blatt> blaetter(const QString& baum) const {
        QList<Blatt> liste;
        QSqlQuery abfrage = db::sqliteAbfrage(
            datei,
            "SELECT pageno, ncell FROM dbstat WHERE name = ? AND pagetype = 'leaf' "
            "ORDER BY path",
            {baum});
        int davor = 0;
        while (abfrage.next()) {
            liste.append({abfrage.value(0).toInt(), davor, abfrage.value(1).toInt()});
            davor += liste.last().anzahl;
        }
        return liste;
    }

    // Noise over the leaf that holds the row of the rank: the rows it held, by rank.
    Blatt beschaedigen(const QString& baum, int rang) {
        const int seitengroesse = db::wert(datei, "PRAGMA page_size").toInt();
        Blatt getroffen;
        for (const Blatt& blatt : blaetter(baum))
            if (blatt.davor < rang && rang <= blatt.davor + blatt.anzahl) getroffen = blatt;
        db::alleSchliessen();
        EXPECT_GT(getroffen.seite, 1);
        QFile inhalt(datei);
        EXPECT_TRUE(inhalt.open(QIODevice::ReadWrite));
        QByteArray rauschen(seitengroesse, Qt::Uninitialized);
        QRandomGenerator zufall(getroffen.seite);
        zufall.fillRange(reinterpret_cast<quint32*>(rauschen.data()), seitengroesse / 4);
        inhalt.seek(qint64(getroffen.seite - 1) * seitengroesse);
        inhalt.write(rauschen);
        return getroffen;
    }

    // The one box after the paints: no box in a paint, answered by its key, naming the file and
    // the cause, and its text once in the event log; the damage is marked told.
    void einmalGemeldet(const Malprobe& probe, const Meldungsantworten& antworten) const {
        EXPECT_EQ(probe.imMalen, 0);
        ASSERT_EQ(antworten.texte().size(), 1) << antworten.texte().join("\n---\n").toStdString();
        EXPECT_EQ(antworten.unerwartet(), 0);
        EXPECT_EQ(antworten.offen(), 0);
        const QString text = antworten.texte().first();
        EXPECT_TRUE(text.contains(QDir::toNativeSeparators(datei))) << text.toStdString();
        // The cause: the old engine's words, or the file named once more with its damage, as the
        // texts loaded by a case before word it.
        EXPECT_TRUE(text.contains(Fehler::standardbeschreibung(fehlernummer::unbekanntesFormat)) ||
                    text.count(QDir::toNativeSeparators(datei)) == 2)
            << text.toStdString();
        EXPECT_EQ(protokoll().count(text), 1) << protokoll().join("\n").toStdString();
        EXPECT_FALSE(schadenErstmals(datei));
    }

    QString datei;
};

class LesefehlerTest : public BeschaedigteTabelle, public ::testing::WithParamInterface<Fall> {};

// The list shows what it can read, and no box opens in a paint: the damage is told once, after
// the paint, naming the file and the cause; later paints of the same page tell nothing, and
// the list still takes the operator's keys.
TEST_P(LesefehlerTest, TheListShowsWhatItReadsAndTellsTheDamageOnceAfterThePaint) {
    const Fall& fall = GetParam();
    const Blatt blatt = beschaedigen(QString::fromLatin1(fall.baum), fall.zeile);
    Malprobe probe;
    Meldungsantworten antworten;
    antworten.antworten(Qt::Key_Return);

    QWidget fenster;
    auto* layout = new QVBoxLayout(&fenster);
    Datenansicht ansicht;
    ansicht.setDatabaseName(datei);
    ansicht.setRecordSource("SELECT n, text FROM t ORDER BY n");
    Datengitter gitter;
    layout->addWidget(&gitter);
    gitter.spalteHinzufuegen({"n", "Nummer", 60, {}});
    gitter.spalteHinzufuegen({"text", "Text", 200, {}});
    // As the weighing list does: a click on a heading turns the order.
    QObject::connect(gitter.horizontalHeader(), &QHeaderView::sectionClicked, &ansicht, [&] {
        ansicht.setRecordSource("SELECT n, text FROM t ORDER BY n DESC");
        ansicht.refresh();
    });
    ansicht.refresh();
    gitter.setDatenansicht(&ansicht);
    fenster.resize(500, 900);
    fenster.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenster));
    ereignisseAbarbeiten();
    QWidget* tabelle = gitter.tabelle();
    tabelle->setFocus();

    switch (fall.weg) {
    case Weg::malen:
        break;
    case Weg::blaettern:
        for (int i = 0; i < 20 && gitter.currentIndex().row() < blatt.davor + blatt.anzahl; ++i) {
            QTest::keyClick(tabelle, Qt::Key_PageDown);
            ereignisseAbarbeiten();
        }
        break;
    case Weg::kopfklick: {
        EXPECT_TRUE(antworten.texte().isEmpty()) << "the rising order shows no damaged row";
        QHeaderView* kopf = gitter.horizontalHeader();
        QTest::mouseClick(kopf->viewport(), Qt::LeftButton, {},
                          QPoint(kopf->sectionViewportPosition(0) + 10, kopf->height() / 2));
        break;
    }
    case Weg::holen:
        for (int i = 0; i < 12; ++i) {
            QTest::keyClick(tabelle, Qt::Key_End, Qt::ControlModifier);
            ereignisseAbarbeiten();
        }
        EXPECT_LT(gitter.model()->rowCount(), zeilen) << "the list ends before the damage";
        EXPECT_GE(gitter.model()->rowCount(), 256);
        break;
    }
    ereignisseAbarbeiten();

    // Later paints and scrolls over the same damage.
    for (int i = 0; i < 3; ++i) {
        gitter.viewport()->update();
        QTest::keyClick(tabelle, Qt::Key_Up);
        QTest::keyClick(tabelle, Qt::Key_Down);
        ereignisseAbarbeiten();
    }
    einmalGemeldet(probe, antworten);

    // The list goes on: it takes the operator's keys, and the window closes.
    const int vorher = gitter.currentIndex().row();
    QTest::keyClick(tabelle, vorher > 0 ? Qt::Key_Up : Qt::Key_Down);
    EXPECT_NE(gitter.currentIndex().row(), vorher);
    EXPECT_TRUE(fenster.close());
    ereignisseAbarbeiten();
    EXPECT_EQ(antworten.texte().size(), 1);
}

INSTANTIATE_TEST_SUITE_P(Wege, LesefehlerTest, ::testing::ValuesIn(faelle),
                         [](const auto& info) { return std::string(info.param.name); });

// A damaged leaf among the rows the list reads together: which of them, by rank.
struct Nachbarfall {
    const char* name;
    int zeile;
};

const Nachbarfall nachbarfaelle[] = {
    {"InsideABatch", 30},
    {"AcrossTwoBatches", 64},
    {"InALaterBatch", 100},
};

class NachbarzeilenTest : public BeschaedigteTabelle,
                          public ::testing::WithParamInterface<Nachbarfall> {};

// Only the rows on the damaged leaf stay empty: the rows read with them, before and after, show
// their values, and the damage is told once.
TEST_P(NachbarzeilenTest, OnlyTheDamagedRowsStayEmpty) {
    const Blatt blatt = beschaedigen("t", GetParam().zeile);
    Malprobe probe;
    Meldungsantworten antworten;
    antworten.antworten(Qt::Key_Return);
    Datenansicht ansicht;
    ansicht.setDatabaseName(datei);
    ansicht.setRecordSource("SELECT n, text FROM t ORDER BY n");
    ansicht.refresh();
    Datengitter gitter;
    gitter.spalteHinzufuegen({"n", "Nummer", 60, {}});
    gitter.spalteHinzufuegen({"text", "Text", 200, {}});
    gitter.setDatenansicht(&ansicht);
    gitter.resize(500, 900);
    gitter.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&gitter));
    ereignisseAbarbeiten();
    QWidget* tabelle = gitter.tabelle();
    tabelle->setFocus();
    // Down past the leaf and the rest of the rows read with it.
    const int bis = (blatt.davor + blatt.anzahl) / 64 * 64 + 64;
    for (int i = 0; i < 40 && gitter.currentIndex().row() < bis; ++i) {
        QTest::keyClick(tabelle, Qt::Key_PageDown);
        ereignisseAbarbeiten();
    }
    ASSERT_GE(gitter.model()->rowCount(), bis);
    QStringList falsch;
    for (int zeile = 0; zeile < bis; ++zeile) {
        const int rang = zeile + 1;
        const bool beschaedigt = blatt.davor < rang && rang <= blatt.davor + blatt.anzahl;
        const QString gezeigt = gitter.model()->index(zeile, 0).data().toString();
        if (gezeigt != (beschaedigt ? QString() : QString::number(rang)))
            falsch << QStringLiteral("%1: '%2'").arg(rang).arg(gezeigt);
    }
    EXPECT_TRUE(falsch.isEmpty()) << "leaf " << blatt.davor + 1 << ".."
                                  << blatt.davor + blatt.anzahl << ": "
                                  << falsch.join(", ").toStdString();
    ereignisseAbarbeiten();
    einmalGemeldet(probe, antworten);
    EXPECT_TRUE(gitter.close());
}

INSTANTIATE_TEST_SUITE_P(Blaetter, NachbarzeilenTest, ::testing::ValuesIn(nachbarfaelle),
                         [](const auto& info) { return std::string(info.param.name); });

using NachschlagelisteTest = BeschaedigteTabelle;

// A lookup's dropped list holds the rows before the damaged page, and the damage is told once.
TEST_F(NachschlagelisteTest, TheDroppedListHoldsTheRowsBeforeTheDamageAndTellsItOnce) {
    const Blatt blatt = beschaedigen("t", 1000);
    Malprobe probe;
    Meldungsantworten antworten;
    antworten.antworten(Qt::Key_Return);
    Datenansicht ansicht;
    ansicht.setDatabaseName(datei);
    ansicht.setRecordSource("SELECT n, text FROM t ORDER BY n");
    ansicht.refresh();
    Nachschlagefeld feld;
    feld.setSpalten({{"Nummer", "n"}, {"Text", "text"}});
    feld.setBoundColumn("n");
    feld.setListField("n");
    feld.setRowSource(&ansicht);
    feld.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&feld));
    feld.setFocus();
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(&feld, Qt::Key_F4);
        ereignisseAbarbeiten();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        ereignisseAbarbeiten();
    }
    einmalGemeldet(probe, antworten);
    EXPECT_GT(feld.liste()->rowCount(), 0);
    EXPECT_LE(feld.liste()->rowCount(), blatt.davor);
    EXPECT_TRUE(feld.close());
}

// A widget whose paint fails at every paint: the error is told once, after the paint.
class FehlerImMalen : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override {
        ++gemalt;
        throw Fehler(fehlernummer::datentraegerFehler, QStringLiteral("Lesefehler im Bild"));
    }

public:
    int gemalt = 0;
};

using MalfehlerTest = Programmordner;

TEST_F(MalfehlerTest, AnErrorThatEndsAPaintIsToldOnceAfterIt) {
    Malprobe probe;
    Meldungsantworten antworten;
    antworten.antworten(Qt::Key_Return);
    FehlerImMalen bild;
    bild.resize(200, 100);
    bild.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&bild));
    ereignisseAbarbeiten();
    for (int i = 0; i < 3; ++i) {
        bild.update();
        ereignisseAbarbeiten();
    }
    EXPECT_GE(bild.gemalt, 2);
    EXPECT_EQ(probe.imMalen, 0);
    ASSERT_EQ(antworten.texte().size(), 1) << antworten.texte().join("\n---\n").toStdString();
    EXPECT_TRUE(antworten.texte().first().contains("Lesefehler im Bild"));
    EXPECT_EQ(protokoll().filter("Lesefehler im Bild").size(), 1);
    EXPECT_EQ(antworten.unerwartet(), 0);
    EXPECT_TRUE(bild.close());
}

} // namespace lesefehler_test
