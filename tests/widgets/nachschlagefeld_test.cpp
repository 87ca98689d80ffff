#include "platform/datenansicht.h"
#include "platform/datenbankfixture.h"
#include "platform/uhr.h"
#include "support/dialogwege.h"
#include "support/echtzeit.h"
#include "support/malzaehler.h"
#include "widgets/dialogfenster.h"
#include "widgets/nachschlagefeld.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

namespace {

class NachschlagefeldTest : public DatenbankTest {
protected:
    void SetUp() override {
        const QString datei = neueDatenbank();
        db::ausfuehren(datei, "CREATE TABLE t (Lnummer INTEGER PRIMARY KEY, nummer INTEGER, "
                              "bezeichnung TEXT)");
        for (const auto& [n, name] : {std::pair{-1, "alle"}, {3, "Hänger"}, {7, "Traktor"}})
            db::ausfuehren(datei, "INSERT INTO t (nummer, bezeichnung) VALUES (?, ?)",
                           {n, QString::fromUtf8(name)});
        ansicht.setDatabaseName(datei);
        ansicht.setRecordSource("SELECT * FROM t ORDER BY nummer");
        ansicht.refresh();
        feld.setSpalten({{"Nummer", "nummer"}, {"Bezeichnung", "bezeichnung"}});
        feld.setListField("Bezeichnung");
        feld.setRowSource(&ansicht);
    }

    QString zelle(int zeile, int spalte) {
        return feld.liste()->index(zeile, spalte).data().toString();
    }

    Datenansicht ansicht;
    Nachschlagefeld feld;
};

TEST_F(NachschlagefeldTest, TheListShowsTheViewsRowsWithHeadersAndLeavesTheViewWhereItIs) {
    ansicht.recordset().moveLast();
    feld.setText("frei");
    feld.listeLesen();
    EXPECT_EQ(feld.liste()->rowCount(), 3);
    EXPECT_EQ(feld.liste()->headerData(0, Qt::Horizontal).toString(), "Nummer");
    EXPECT_EQ(feld.liste()->headerData(1, Qt::Horizontal).toString(), "Bezeichnung");
    EXPECT_EQ(zelle(1, 1), "Hänger");
    EXPECT_EQ(ansicht.recordset().field("nummer").toInt(), 7) << "the view did not move";
    EXPECT_EQ(feld.text(), "frei") << "reading the list keeps the text";

    // A cell-text handler shapes the shown values; a refresh of the view reads the list anew.
    feld.setZellentext([](int spalte, const QVariant& wert) {
        return spalte == 0 && wert.toInt() == -1 ? QString() : wert.toString();
    });
    EXPECT_EQ(zelle(0, 0), "");
    ansicht.setRecordSource("SELECT * FROM t WHERE nummer > 0 ORDER BY nummer");
    ansicht.refresh();
    EXPECT_EQ(feld.liste()->rowCount(), 2);
    EXPECT_EQ(zelle(0, 0), "3");
}

TEST_F(NachschlagefeldTest, OnlyTheOperatorsTypingIsReportedAsEdited) {
    QSignalSpy bearbeitet(&feld, &Nachschlagefeld::textBearbeitet);
    feld.setText("  7 Traktor");
    EXPECT_EQ(bearbeitet.count(), 0);
    feld.lineEdit()->clear();
    QTest::keyClicks(feld.lineEdit(), "x");
    ASSERT_EQ(bearbeitet.count(), 1);
    EXPECT_EQ(bearbeitet.front().front().toString(), "x");
}

TEST_F(NachschlagefeldTest, AChosenRowReportsItsBoundValueThenTheCompletedSelection) {
    QStringList folge;
    QObject::connect(&feld, &Nachschlagefeld::zeileGewaehlt,
                     [&](const QString& wert) { folge << wert; });
    QObject::connect(&feld, &Nachschlagefeld::auswahlAbgeschlossen, [&] { folge << "fertig"; });
    emit feld.activated(1);
    EXPECT_TRUE(folge.isEmpty()) << "a text left on a row's text chooses no row";
    feld.hidePopup();
    emit feld.activated(2);
    const QString lnummer =
        db::wert(ansicht.databaseName(), "SELECT Lnummer FROM t WHERE nummer = 7").toString();
    EXPECT_EQ(folge, (QStringList{lnummer, "fertig"}));
}

TEST_F(NachschlagefeldTest, KeysCanBeSwallowedAndMouseButtonsAreReported) {
    QObject::connect(&feld, &Nachschlagefeld::tasteGedrueckt, [](int* taste) {
        if (*taste == Qt::Key_Return) *taste = 0;
        if (*taste == Qt::Key_Comma) *taste = Qt::Key_Period;
    });
    QSignalSpy knoepfe(&feld, &Nachschlagefeld::maustaste);
    QSignalSpy gewaehlt(&feld, &Nachschlagefeld::zeileGewaehlt);
    feld.setText("Traktor");
    QTest::keyClick(&feld, Qt::Key_Return);
    EXPECT_EQ(gewaehlt.count(), 0) << "Enter was swallowed";
    QTest::mouseClick(feld.lineEdit(), Qt::RightButton);
    ASSERT_EQ(knoepfe.count(), 1);
    EXPECT_EQ(knoepfe.front().front().value<Qt::MouseButton>(), Qt::RightButton);

    // A changed key reaches the text in place of the typed one.
    feld.setListField("Nummer");
    feld.setText("");
    QTest::keyClicks(&feld, "1,5");
    EXPECT_EQ(feld.text(), "1.5");
}

TEST_F(NachschlagefeldTest, TypingCompletesTheTextDropsTheListAndGoesOnWhileItIsDropped) {
    QStringList bearbeitet;
    QObject::connect(&feld, &Nachschlagefeld::textBearbeitet,
                     [&](const QString& text) { bearbeitet << text; });
    QList<int> tasten;
    QObject::connect(&feld, &Nachschlagefeld::tasteGedrueckt,
                     [&](const int* taste) { tasten << *taste; });
    feld.show();
    feld.setText("");
    QTest::keyClick(&feld, 't');
    EXPECT_EQ(feld.text(), "traktor") << "the typed part stays as typed";
    EXPECT_EQ(feld.lineEdit()->selectedText(), "raktor");
    ASSERT_TRUE(feld.view()->isVisible());

    // Typed into the dropped list, the keys reach the text; Backspace takes the completed part.
    QTest::keyClick(feld.view(), 'r');
    EXPECT_EQ(feld.text(), "traktor");
    EXPECT_EQ(feld.lineEdit()->selectedText(), "aktor");
    QTest::keyClick(feld.view(), Qt::Key_Backspace);
    EXPECT_EQ(feld.text(), "tr");
    QTest::keyClick(feld.view(), 'x');
    EXPECT_EQ(feld.text(), "trx") << "no row begins with it";
    EXPECT_EQ(bearbeitet, (QStringList{"t", "tr", "tr", "trx"}));
    EXPECT_TRUE(feld.view()->isVisible());

    // Enter without a highlighted row closes the list and reaches the combo's key handler;
    // Enter on a row the operator moved to chooses it.
    EXPECT_FALSE(feld.view()->currentIndex().isValid());
    QTest::keyClick(feld.view(), Qt::Key_Return);
    EXPECT_FALSE(feld.view()->isVisible());
    EXPECT_EQ(tasten.back(), int(Qt::Key_Return));
    QSignalSpy gewaehlt(&feld, &Nachschlagefeld::zeileGewaehlt);
    QTest::keyClick(&feld, Qt::Key_Backspace);
    ASSERT_TRUE(feld.view()->isVisible());
    QTest::keyClick(feld.view(), Qt::Key_Down);
    QTest::keyClick(feld.view(), Qt::Key_Return);
    EXPECT_EQ(gewaehlt.count(), 1);

    // The list field decides what completes; a list emptied by the type-ahead closes.
    feld.setListField("Nummer");
    feld.setText("");
    QTest::keyClick(&feld, '-');
    EXPECT_EQ(feld.text(), "-1");
    ansicht.setRecordSource("SELECT * FROM t WHERE 0");
    ansicht.refresh();
    EXPECT_FALSE(feld.view()->isVisible());
}

TEST_F(NachschlagefeldTest, OnceTheArrowKeysMovedIntoTheListCharactersSearchItWithinTwoSeconds) {
    uhr::virtuellStarten(QDateTime(QDate(2024, 3, 1), QTime(8, 0)));
    feld.show();
    feld.setText("");
    feld.showPopup();
    QTest::keyClick(feld.view(), Qt::Key_Down);
    const auto zeile = [&] { return feld.view()->currentIndex().row(); };
    QTest::keyClick(feld.view(), 'h');
    EXPECT_EQ(zeile(), 1) << "Hänger";
    uhr::vorstellen(1500);
    QTest::keyClick(feld.view(), 'x');
    EXPECT_EQ(zeile(), 1) << "no row begins with hx";
    uhr::vorstellen(2001);
    QTest::keyClick(feld.view(), 't');
    EXPECT_EQ(zeile(), 2) << "a new search: Traktor";
    EXPECT_EQ(feld.text(), "") << "the search leaves the text";
    QTest::keyClick(feld.view(), Qt::Key_Return);
    EXPECT_EQ(feld.text(), "Traktor");
}

class NachschlagefeldImDialog : public NachschlagefeldTest,
                                public ::testing::WithParamInterface<Schliessweg> {};

// A dialog closed with the focus in the field takes the field with it: whichever way it closes,
// the field is not left (a cancel checks nothing, OK has checked before), and the next showing
// enters it anew. A click on the cancel button leaves no field on the way.
TEST_P(NachschlagefeldImDialog, SchliessenVerlaesstDasFeldNicht) {
    Dialogfenster dialog;
    auto* ok = new QPushButton(QStringLiteral("OK"));
    auto* abbrechen = new QPushButton(QStringLiteral("Abbrechen"));
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(&feld);
    // The field belongs to the test and leaves the dialog before the dialog goes.
    const auto herausnehmen = qScopeGuard([this] { feld.setParent(nullptr); });
    layout->addWidget(ok);
    layout->addWidget(abbrechen);
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    QObject::connect(abbrechen, &QPushButton::clicked, &dialog, &QDialog::reject);
    abbruchknopf(abbrechen);
    QSignalSpy erhalten(&feld, &Nachschlagefeld::fokusErhalten);
    QSignalSpy verloren(&feld, &Nachschlagefeld::fokusVerloren);
    for (int mal = 1; mal <= 2; ++mal) {
        SCOPED_TRACE(mal);
        feld.setFocus();
        dialog.show();
        dialog.activateWindow();
        ASSERT_TRUE(echtzeit::fensterAktivAbwarten(&dialog));
        ASSERT_EQ(QApplication::focusWidget(), &feld);
        EXPECT_EQ(erhalten.count(), mal);
        // OK takes the focus from the field with its click, as a way out; the rest do not.
        const int gegangen = GetParam() == Schliessweg::Ok ? mal : 0;
        if (GetParam() == Schliessweg::Esc) {
            QTest::keyClick(&feld, 'x');
            ASSERT_TRUE(feld.view()->isVisible());
            QTest::keyClick(feld.view(), Qt::Key_Escape);
            ASSERT_FALSE(feld.view()->isVisible());
            ASSERT_TRUE(dialog.isVisible()) << "the first Esc closes the list";
        }
        schliessen(dialog, GetParam(), ok, abbrechen);
        EXPECT_TRUE(dialog.isHidden());
        EXPECT_EQ(verloren.count(), gegangen);
    }
}

INSTANTIATE_TEST_SUITE_P(Wege, NachschlagefeldImDialog,
                         ::testing::Values(Schliessweg::Ok, Schliessweg::Abbrechen,
                                           Schliessweg::Esc, Schliessweg::Schliessfeld),
                         [](const auto& info) {
                             return wegname(info.param).remove(u' ').toStdString();
                         });

} // namespace

// A record's display text wider than the field shows its start, the record's number, when it is
// set from code while the operator is elsewhere: a vehicle of 50 letters keeps its number in view.
TEST_F(NachschlagefeldTest, EinLangerTextZeigtSeinenAnfang) {
    feld.resize(120, feld.sizeHint().height());
    feld.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&feld));
    const QString text = QStringLiteral("  7 ") + QString(50, u'W');
    feld.clearFocus();
    feld.setText(text);
    QLineEdit* zeile = feld.lineEdit();
    EXPECT_EQ(feld.text(), text);
    EXPECT_LT(zeile->inputMethodQuery(Qt::ImCursorRectangle).toRect().left(),
              zeile->fontMetrics().horizontalAdvance(QStringLiteral("  7")));
}

// The text a field shows, set again for the next weighing, leaves it as it is, unpainted; typing
// that undo would bring back goes, as with any text set.
TEST_F(NachschlagefeldTest, DerselbeTextNochmalGesetztLaesstDasFeldStehen) {
    feld.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&feld));
    feld.clearFocus();
    QLineEdit* zeile = feld.lineEdit();
    const auto ereignisse = [] {
        for (int runde = 0; runde < 10; ++runde)
            QCoreApplication::processEvents();
    };
    feld.setText("Traktor");
    ereignisse();
    const Malzaehler gemalt(zeile);
    feld.setText("Traktor");
    ereignisse();
    EXPECT_EQ(gemalt.gemalt, 0);
    EXPECT_EQ(zeile->cursorPosition(), 0);

    {
        const QSignalBlocker sperre(zeile);
        zeile->end(false);
        zeile->backspace();
        zeile->insert("r");
    }
    ASSERT_TRUE(zeile->isUndoAvailable());
    feld.setText("Traktor");
    EXPECT_FALSE(zeile->isUndoAvailable());
    EXPECT_EQ(feld.text(), "Traktor");
    EXPECT_EQ(zeile->cursorPosition(), 0);

    // A selection goes, and the operator at work in the field finds the cursor at the end, as
    // with any text set.
    zeile->setSelection(0, 3);
    feld.setText("Traktor");
    EXPECT_FALSE(zeile->hasSelectedText());
    feld.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&feld));
    feld.setFocus();
    ASSERT_TRUE(feld.hasFocus());
    zeile->setCursorPosition(2);
    feld.setText("Traktor");
    EXPECT_EQ(zeile->cursorPosition(), 7);
}
