/*
 * Drives the evaluation window AusWiegungen as a user would and compares what it shows with what
 * the database holds. The fixture lays down 70 weighings in April 2016 and opens the window, whose
 * period buttons and date fields start a sum that refills lists, range and boxes; the action list
 * then turns the chosen filter into a preview, a print, a layout or a PDF. Modal dialogs go to a
 * handler set through meldung, and a recording engine can take the place of the real one. Later
 * parts count how often leaving a date field sums, and check that each way of closing keeps the
 * report choice.
 */
#include "reports/berichtfixture.h"

#include "frame/globale.h"
#include "platform/abfrage.h"
#include "platform/anwendung.h"
#include "platform/datenbank.h"
#include "platform/registrierung.h"
#include "platform/uhr.h"
#include "reports/auswiegungen.h"
#include "reports/berichtsmodul.h"
#include "support/anweisungsmitschrift.h"
#include "support/dialogwege.h"
#include "support/echtzeit.h"
#include "widgets/berichtmaschine.h"
#include "widgets/datumsfeld.h"
#include "widgets/drucker.h"
#include "widgets/druckoptionen.h"
#include "widgets/meldungen.h"
#include "widgets/vorschaufenster.h"
#include "widgets/vorschautexte.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QDoubleSpinBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QSqlQuery>
#include <QTest>
#include <algorithm>
#include <array>
#include <functional>
#include <sqlite3.h>

namespace {

// Supplies the window tests with weighings whose days, numbers and dry matter are known, and with
// the way to open the window on them.
class Auswertungsfenster : public Berichtstest {
protected:
    void SetUp() override {
        Berichtstest::SetUp();
        // Days run through 1 to 28, padded to two digits: number 7 falls on "08", number 28 on
        // "01". After two full rounds 14 weighings are left over, so the 2nd to the 15th hold
        // three each and the other days two.
        for (int i = 1; i <= 70; ++i) {
            wiegungAnlegen(QStringLiteral("201604%1").arg(1 + i % 28, 2, 10, QLatin1Char('0')),
                           {{QStringLiteral("nummer"), i},
                            {QStringLiteral("Nettogewicht"), 1000 + i},
                            {QStringLiteral("FTM"), 30}});
        }
    }
    // Opens the window with its own report engine or, on request, with one that records the calls.
    // The window takes ownership of the recorder.
    std::unique_ptr<AusWiegungen> oeffnen(bool aufzeichnen = false) {
        if (!aufzeichnen) return std::make_unique<AusWiegungen>();
        auto steuerung = std::make_unique<Berichtaufzeichnung>();
        // The plain pointer is taken before the move, which empties the unique_ptr. It is valid
        // just as long as the window lives.
        aufzeichnung = steuerung.get();
        return std::make_unique<AusWiegungen>(nullptr, std::move(steuerung));
    }
    Berichtaufzeichnung* aufzeichnung = nullptr;
};

TEST_F(Auswertungsfenster, OeffnetMitHeuteUndDerErstenAktion) {
    auto fenster = oeffnen();
    // The test clock stands at the 8th of April 2016, which both date fields take over at opening.
    EXPECT_EQ(fenster->txtdatumvon->datumszahl(), 20160408);
    EXPECT_EQ(fenster->txtdatumbis->datumszahl(), 20160408);
    EXPECT_EQ(fenster->cmdLL->text(), QStringLiteral("Vorschau"));
    EXPECT_EQ(fenster->cboLL->count(), 6);
    EXPECT_EQ(fenster->cboLLFilter->currentText(), QStringLiteral("Wiegungen_Liste"));
    EXPECT_EQ(fenster->cmdMonat->text(), QStringLiteral("April"));
    // Three weighings fall on the 8th: the built-in rows are listed and selected.
    EXPECT_EQ(fenster->listen[lstArtikel]->model()->rowCount(), 1);
    EXPECT_EQ(fenster->listen[lstArtikel]->selectionModel()->selectedRows().size(), 1);
    // The seeded weighings are all laid down with the same direction, so exactly one of the two
    // boxes may be ticked.
    EXPECT_TRUE(fenster->chkEin->isChecked() != fenster->chkAus->isChecked());

    fenster->cmdMonat_Click();
    EXPECT_EQ(fenster->txtdatumvon->datumszahl(), 20160401);
    EXPECT_EQ(fenster->txtdatumbis->datumszahl(), 20160430);
    fenster->cmdJahr_Click();
    EXPECT_EQ(fenster->txtdatumbis->datumszahl(), 20161231);
    // "Alle" runs from the first stored weighing to today, so it ends on the 8th although
    // weighings exist up to the 28th.
    fenster->cmdAlle_Click();
    EXPECT_EQ(fenster->txtdatumvon->datumszahl(), 20160401);
    EXPECT_EQ(fenster->txtdatumbis->datumszahl(), 20160408);
}

// "Alle" lists every article of the period and selects each, as the filter then reads them back.
TEST_F(Auswertungsfenster, AlleWaehltJedenEintragDerListen) {
    // zeileAnlegen returns the key of the new article, which goes straight into the weighing's
    // Artikel column.
    for (int n = 1; n <= 5; ++n)
        wiegungAnlegen(
            QStringLiteral("20160405"),
            {{QStringLiteral("Artikel"),
              zeileAnlegen(QStringLiteral("Artikel"),
                           {{QStringLiteral("nummer"), n},
                            {QStringLiteral("bezeichnung"), QStringLiteral("Sorte %1").arg(n)}})}});
    auto fenster = oeffnen();
    fenster->show();
    QTest::mouseClick(fenster->cmdAlle, Qt::LeftButton);
    const QListView* artikel = fenster->listen[lstArtikel];
    // The five new articles and the built-in row of the seeded weighings.
    EXPECT_EQ(artikel->model()->rowCount(), 6);
    EXPECT_EQ(artikel->selectionModel()->selectedRows().size(), 6);
    for (const Auswahlliste& liste : fenster->filter().listen)
        EXPECT_EQ(liste.anzahlAusgewaehlt(), liste.eintraege.size());
}

// A sum after the window's first runs the statements that the first prepared, and repaints the
// lists that change alone, not the frames of their groups around them nor a field whose value
// stays (the dry matter's upper end at the first sum, every field at the second).
TEST_F(Auswertungsfenster, AlleLaeuftAufDenAnweisungenDerOeffnungUndMaltNurDieListen) {
    // Forty articles are more than the list can show at once, so that the scroll bar asserted
    // below appears. Even then the frame around the list must not be painted again.
    for (int n = 1; n <= 40; ++n)
        wiegungAnlegen(
            QStringLiteral("20160405"),
            {{QStringLiteral("Artikel"),
              zeileAnlegen(QStringLiteral("Artikel"),
                           {{QStringLiteral("nummer"), n},
                            {QStringLiteral("bezeichnung"), QStringLiteral("Sorte %1").arg(n)}})}});
    auto fenster = oeffnen();
    fenster->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(fenster.get()));
    // Works off the paint events of the opening before the counters are attached; they would
    // otherwise be counted as caused by the click.
    QCoreApplication::processEvents();
    // Counts paint events per object and returns false, so that each event still reaches its
    // widget.
    struct Malzaehler : QObject {
        QHash<QObject*, int> gemalt;
        bool eventFilter(QObject* objekt, QEvent* ereignis) override {
            if (ereignis->type() == QEvent::Paint) ++gemalt[objekt];
            return false;
        }
    } zaehler;
    for (QListView* liste : fenster->listen) {
        // The parent is the group around a list, the viewport the area in which its rows are
        // painted. Counting them apart shows which of the two a sum repaints.
        liste->parentWidget()->installEventFilter(&zaehler);
        liste->viewport()->installEventFilter(&zaehler);
    }
    const QList<QWidget*> felder = {fenster->txtTMVon,     fenster->txtTMBis,
                                    fenster->chkEin,       fenster->chkAus,
                                    fenster->chkVorhanden, fenster->chkNichtVorhanden};
    for (QWidget* feld : felder)
        feld->installEventFilter(&zaehler);
    const double tmBis = fenster->txtTMBis->value();
    QTest::mouseClick(fenster->cmdAlle, Qt::LeftButton);
    QCoreApplication::processEvents();
    QListView* artikel = fenster->listen[lstArtikel];
    ASSERT_TRUE(artikel->verticalScrollBar()->isVisible());
    EXPECT_GT(zaehler.gemalt.value(artikel->viewport()), 0);
    for (QListView* liste : fenster->listen)
        EXPECT_EQ(zaehler.gemalt.value(liste->parentWidget()), 0)
            << liste->objectName().toStdString();
    ASSERT_EQ(fenster->txtTMBis->value(), tmBis) << "the range's end stays";
    EXPECT_EQ(zaehler.gemalt.value(fenster->txtTMBis), 0);
    // The second click sums the same period with the same result, so from here on no field may be
    // painted at all.
    zaehler.gemalt.clear();
    QTest::mouseClick(fenster->cmdAlle, Qt::LeftButton);
    QCoreApplication::processEvents();
    for (QWidget* feld : felder)
        EXPECT_EQ(zaehler.gemalt.value(feld), 0) << feld->objectName().toStdString();

    // Walks through the prepared statements that SQLite still holds on this connection and picks
    // the one that reads the articles. Its run counter belongs to the statement, so one prepared
    // afresh would start again at 0 and the count of 3 would not be reached. The last argument, 0,
    // leaves the counter as it is.
    sqlite3* verbindung = db::handle(hauptdatei());
    int laeufe = 0;
    for (sqlite3_stmt* s = sqlite3_next_stmt(verbindung, nullptr); s;
         s = sqlite3_next_stmt(verbindung, s))
        if (QString::fromUtf8(sqlite3_sql(s)).contains(QStringLiteral("FROM \"Artikel\" AS stamm")))
            laeufe = sqlite3_stmt_status(s, SQLITE_STMTSTATUS_RUN, 0);
    EXPECT_EQ(laeufe, 3); // the opening's day, then "Alle" twice
}

// A dry-matter field typed over shows the period's range again after every sum button, whatever
// was typed: another value, the value shown in other figures, the value half typed.
TEST_F(Auswertungsfenster, JederSummenknopfZeigtDieTrockenmasseWiederAn) {
    auto fenster = oeffnen();
    fenster->show();
    // Key presses go to the widget with the focus, which needs an active window.
    fenster->activateWindow();
    ASSERT_TRUE(echtzeit::fensterAktivAbwarten(fenster.get()));
    // Takes the text from the field itself, so the expectation follows its decimals and separator.
    const QString gezeigt = fenster->txtTMBis->textFromValue(30); // every weighing's dry matter
    for (QPushButton* knopf :
         {fenster->cmdAlle, fenster->cmdHeute, fenster->cmdMonat, fenster->cmdJahr}) {
        for (const char* getippt : {"5,5", "30", "30,"}) {
            SCOPED_TRACE(knopf->objectName().toStdString() + " after " + getippt);
            for (QDoubleSpinBox* feld : {fenster->txtTMVon, fenster->txtTMBis}) {
                QTest::mouseClick(feld->findChild<QLineEdit*>(), Qt::LeftButton);
                ASSERT_TRUE(feld->hasFocus());
                // Selects the old text, so that typing replaces it instead of adding to it.
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
                QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(getippt));
                ASSERT_EQ(feld->cleanText(), QString::fromLatin1(getippt));
            }
            QTest::mouseClick(knopf, Qt::LeftButton);
            // The text is compared and not the value: after "30" the value is already right while
            // the figures shown may still be the typed ones.
            EXPECT_EQ(fenster->txtTMVon->cleanText(), gezeigt);
            EXPECT_EQ(fenster->txtTMBis->cleanText(), gezeigt);
        }
    }
}

// What the window shows of a period, or what the store holds for it: per list "name#key" in the
// list's order, the dry-matter range and the four boxes.
struct Summenstand {
    std::array<QStringList, 7> listen;
    double tmVon = 0, tmBis = 0;
    bool ein = false, aus = false, vorhanden = false, nichtVorhanden = false;
    bool operator==(const Summenstand&) const = default;
};

// GoogleTest finds this by its name and signature and prints both states readably when a
// comparison fails.
void PrintTo(const Summenstand& s, std::ostream* aus) {
    for (const QStringList& liste : s.listen)
        *aus << "[" << liste.join(u',').toStdString() << "] ";
    *aus << s.tmVon << ".." << s.tmBis << " ein " << s.ein << " aus " << s.aus << " vorhanden "
         << s.vorhanden << " nicht " << s.nichtVorhanden;
}

// The window's figures; every entry of a list is chosen after a sum.
Summenstand gezeigterStand(const AusWiegungen& fenster) {
    Summenstand s;
    for (int i = 0; i < 7; ++i) {
        const QListView* liste = fenster.listen[i];
        for (int k = 0; k < liste->model()->rowCount(); ++k) {
            const QModelIndex stelle = liste->model()->index(k, 0);
            // An entry left unselected is reported here, since the state that is returned has no
            // place for it.
            EXPECT_TRUE(liste->selectionModel()->isSelected(stelle)) << i << " " << k;
            // The key sits in the user role behind the shown name. Together they tell apart two
            // rows with the same name, as in "Laster#5" and "Laster#6".
            s.listen[i] << stelle.data().toString() + u'#' + stelle.data(Qt::UserRole).toString();
        }
    }
    s.tmVon = fenster.txtTMVon->value();
    s.tmBis = fenster.txtTMBis->value();
    s.ein = fenster.chkEin->isChecked();
    s.aus = fenster.chkAus->isChecked();
    s.vorhanden = fenster.chkVorhanden->isChecked();
    s.nichtVorhanden = fenster.chkNichtVorhanden->isChecked();
    return s;
}

// The same read straight from the store's rows, with the settings' directions (driving to the
// left is the entry): the master rows the period's weighings point at, the named ones by name
// without regard to case, the built-in ones last.
Summenstand gespeicherterStand(const QString& mdb, const QString& von, const QString& bis) {
    struct Quelle {
        const char* tabelle;
        const char* name;
        const char* spalte;
    };
    // The order has to follow the window's lists, as both sides are compared place by place.
    const Quelle quellen[] = {
        {"Artikel", "bezeichnung", "Artikel"},     {"Adressen", "Name", "Adresse"},
        {"Schläge", "bezeichnung", "Schlag"},      {"Zuordnungen", "bezeichnung", "Zuordnung"},
        {"Fahrzeuge", "bezeichnung", "Fahrzeug1"}, {"Fahrzeuge", "bezeichnung", "Fahrzeug2"},
        {"Fahrzeuge", "bezeichnung", "Fahrzeug3"}};
    const QString periode = QStringLiteral("Datum >= '%1' AND Datum <= '%2'").arg(von, bis);
    Summenstand s;
    for (int i = 0; i < 7; ++i) {
        struct Zeile {
            bool eingebaut;
            QString name;
            int schluessel;
        };
        QList<Zeile> zeilen;
        // The sub-select names the keys that the period's weighings use, so a master row comes
        // once however many weighings point at it.
        QSqlQuery q = db::sqliteAbfrage(
            mdb,
            QStringLiteral("SELECT Lnummer, \"%2\", Aktiv FROM \"%1\" WHERE Lnummer IN "
                           "(SELECT \"%3\" FROM Wiegungen WHERE %4)")
                .arg(QString::fromUtf8(quellen[i].tabelle), QString::fromLatin1(quellen[i].name),
                     QString::fromLatin1(quellen[i].spalte), periode));
        while (q.next())
            zeilen.append(
                {q.value(2).toInt() == -1, q.value(1).toString().trimmed(), q.value(0).toInt()});
        std::sort(zeilen.begin(), zeilen.end(), [](const Zeile& a, const Zeile& b) {
            // When just one of the two is built in, a comes first exactly if b is the built-in
            // one. Names are compared only between rows of the same kind.
            if (a.eingebaut != b.eingebaut) return b.eingebaut;
            return a.name.compare(b.name, Qt::CaseInsensitive) < 0;
        });
        for (const Zeile& z : zeilen)
            s.listen[i] << z.name + u'#' + QString::number(z.schluessel);
    }
    // Reads one expression over the period's weighings.
    const auto wert = [&](const QString& ausdruck) {
        return db::sqliteWert(
            mdb, QStringLiteral("SELECT %1 FROM Wiegungen WHERE %2").arg(ausdruck, periode));
    };
    // The inner coalesce counts an empty dry matter as 0, the outer one gives 0 for a period
    // without weighings. Of 12.5, an empty value and 40 the least is therefore 0; a plain min
    // would skip the empty value and give 12.5.
    s.tmVon = wert(QStringLiteral("coalesce(min(coalesce(FTM, 0)), 0)")).toDouble();
    s.tmBis = wert(QStringLiteral("coalesce(max(coalesce(FTM, 0)), 0)")).toDouble();
    // A box is ticked as soon as one weighing of the period has the value; both boxes of a pair
    // can be ticked together.
    s.ein = wert(QStringLiteral("count(*) FILTER (WHERE Richtung = 0) > 0")).toBool();
    s.aus = wert(QStringLiteral("count(*) FILTER (WHERE Richtung = 1) > 0")).toBool();
    s.vorhanden =
        wert(QStringLiteral("count(*) FILTER (WHERE Leergewichtverwenden = 1) > 0")).toBool();
    s.nichtVorhanden =
        wert(QStringLiteral("count(*) FILTER (WHERE Leergewichtverwenden = 0) > 0")).toBool();
    return s;
}

// After each kind of write to the weighings or their master rows, "Alle" in the window that stayed
// open shows what the store holds: its lists, their order, the range and the boxes, from the
// first weighing's day to today's.
TEST_F(Auswertungsfenster, AlleZeigtNachJedemSchreibenDenBestand) {
    const QString mdb = hauptdatei();
    // Adds a master row and returns its key. An Aktiv of 1 keeps it among the named rows, as the
    // built-in ones carry -1.
    const auto neu = [&](const char* tabelle, const char* spalte, const char* name) {
        return zeileAnlegen(
            QString::fromUtf8(tabelle),
            {{QString::fromLatin1(spalte), QString::fromUtf8(name)}, {QStringLiteral("Aktiv"), 1}});
    };
    const auto sql = [&](const QString& anweisung, const QVariantList& werte = {}) {
        db::ausfuehren(mdb, anweisung, werte);
    };
    // A named write that is put off until its turn in the loop.
    struct Schreiben {
        const char* name;
        std::function<void()> weg;
    };
    // The cases run in this order in one database and build on one another: the renaming needs the
    // article of the first case, and the deletion takes away the weighing that was given the new
    // customer.
    const Schreiben faelle[] = {
        {"a weighing with a new article, dry matter and direction",
         [&] {
             // Lies within the period of "Alle" and raises the upper end of the range from 30 to
             // 41.5.
             wiegungAnlegen(QStringLiteral("20160403"),
                            {{QStringLiteral("Artikel"), neu("Artikel", "bezeichnung", "Zwiebel")},
                             {QStringLiteral("FTM"), 41.5},
                             {QStringLiteral("Richtung"), 0}});
         }},
        {"a weighing given another customer",
         [&] {
             // Weighing 7 falls on the 8th, the last day that "Alle" covers. The small initial
             // also tests that names are ordered without regard to case.
             sql(QStringLiteral("UPDATE Wiegungen SET Adresse = ? WHERE nummer = 7"),
                 {neu("Adressen", "Name", "berger")});
         }},
        {"dry matter changed and emptied",
         [&] {
             sql(QStringLiteral("UPDATE Wiegungen SET FTM = 12.25 WHERE nummer = 9"));
             sql(QStringLiteral("UPDATE Wiegungen SET FTM = NULL WHERE nummer = 10"));
         }},
        {"a tare from the vehicles",
         [&] {
             sql(QStringLiteral("UPDATE Wiegungen SET Leergewichtverwenden = 1 WHERE nummer = 11"));
         }},
        {"an article renamed",
         [&] {
             sql(QStringLiteral(
                 "UPDATE Artikel SET bezeichnung = 'Apfel' WHERE bezeichnung = 'Zwiebel'"));
         }},
        {"the customer's weighing deleted",
         [&] { sql(QStringLiteral("DELETE FROM Wiegungen WHERE nummer = 7")); }},
        {"every weighing an entry",
         [&] { sql(QStringLiteral("UPDATE Wiegungen SET Richtung = 0")); }},
        {"an earlier weighing on a new field",
         [&] {
             // Moves the start of "Alle" from the 1st of April back to the 24th of December 2015.
             wiegungAnlegen(
                 QStringLiteral("20151224"),
                 {{QStringLiteral("Schlag"), neu("Schläge", "bezeichnung", "Nordfeld")}});
         }},
        {"a weighing after today, on a new vehicle",
         [&] {
             // Lies after today, so neither the end of the period nor the vehicle list may change.
             wiegungAnlegen(
                 QStringLiteral("20160501"),
                 {{QStringLiteral("Fahrzeug2"), neu("Fahrzeuge", "bezeichnung", "Hänger")}});
         }},
    };
    // Opened once before the first write, so each click has to fetch the change from the database
    // and not from what an earlier sum left behind.
    auto fenster = oeffnen();
    fenster->show();
    for (const Schreiben& fall : faelle) {
        SCOPED_TRACE(fall.name);
        fall.weg();
        QTest::mouseClick(fenster->cmdAlle, Qt::LeftButton);
        // The period is read from the window and checked on its own, then used for the stored
        // state. A wrong period and wrong sums thus show up as separate failures.
        const QString von = QString::number(fenster->txtdatumvon->datumszahl());
        const QString bis = QString::number(fenster->txtdatumbis->datumszahl());
        EXPECT_EQ(
            von,
            db::sqliteWert(mdb, QStringLiteral("SELECT min(Datum) FROM Wiegungen")).toString());
        EXPECT_EQ(bis, QStringLiteral("20160408"));
        EXPECT_EQ(gezeigterStand(*fenster), gespeicherterStand(mdb, von, bis));
    }
    EXPECT_TRUE(meldung::aufgezeichnet().isEmpty());
}

// The action list drops open under its button, not in a corner of the screen.
TEST_F(Auswertungsfenster, AktionslisteOeffnetAmKnopf) {
    auto fenster = oeffnen();
    fenster->setGeometry(QRect(QPoint(60, 40), fenster->minimumSizeHint()));
    fenster->show();
    QTest::mouseClick(fenster->cmdLLDown, Qt::LeftButton);
    // The list's view lies inside a popup window of its own, whose place on the screen is what
    // counts.
    const QWidget* liste = fenster->cboLL->view()->window();
    ASSERT_TRUE(liste->isVisible());
    // The button's place is given relative to its parent, so it is mapped to the screen before it
    // is compared with the popup.
    const QRect knopf(fenster->cmdLLDown->mapToGlobal(QPoint()), fenster->cmdLLDown->size());
    // At the button's height, and reaching to it as far as the screen lets it.
    const QRect bildschirm = fenster->screen()->geometry();
    // The popup may start above or below the button's top edge by the button's height and four
    // pixels more.
    EXPECT_LE(std::abs(liste->y() - knopf.y()), knopf.height() + 4) << liste->y();
    EXPECT_GE(liste->geometry().right(), std::min(knopf.left(), bildschirm.right())) << liste->x();
    fenster->cboLL->hidePopup();
}

// The preview of an evaluation speaks the user's language, as the start sets it up.
TEST_F(Auswertungsfenster, VorschauInDerSpracheDesBenutzers) {
    // The captions are set for the whole engine class and not for one window, so they are taken
    // back at the end of the test.
    Berichtmaschine::setVorschaubeschriftung(vorschautexteladen);
    sprache.sprachnummer = 2;
    auto fenster = oeffnen();
    fenster->show();
    QTest::mouseClick(fenster->cmdMonat, Qt::LeftButton);
    QStringList texte;
    // The handler stands in for the dialog's modal loop. The preview is shown here so that a real
    // mouse click can reach its button, and its texts are copied while the dialog still exists.
    meldung::setModalHandler([&](QDialog* dialog) {
        if (auto* vorschau = qobject_cast<Vorschaufenster*>(dialog)) {
            vorschau->show();
            QTest::mouseClick(vorschau->cmdLetzte, Qt::LeftButton);
            texte = {vorschau->lblSeite->text(), vorschau->cboZoom->currentText(),
                     vorschau->cboZoom->itemText(0), vorschau->cmdDrucken->text(),
                     vorschau->cmdSchliessen->text()};
        }
        return 0;
    });
    // The preview is the first action of the ▾ list.
    QTest::mouseClick(fenster->cmdLLDown, Qt::LeftButton);
    // Item views take mouse events on their viewport, so the click goes there, to the middle of
    // the first row.
    QAbstractItemView* aktionen = fenster->cboLL->view();
    QTest::mouseClick(aktionen->viewport(), Qt::LeftButton, {},
                      aktionen->visualRect(aktionen->model()->index(0, 0)).center());
    meldung::setModalHandler({});
    Berichtmaschine::setVorschaubeschriftung({});
    // The 70 weighings of the month fill two pages, and the button for the last page was clicked.
    EXPECT_EQ(texte, QStringList({"Page 2 of 2", "Page width", "Whole page", "&Print", "&Close"}));
}

TEST_F(Auswertungsfenster, EinMonatAlsPdfVorschauUndDrucker) {
    auto fenster = oeffnen();
    fenster->cmdMonat_Click();
    // Choosing an entry runs the action at once and also puts its caption on the main button.
    fenster->cboLL_Click(5);
    EXPECT_EQ(fenster->cmdLL->text(), QStringLiteral("&Export PDF"));
    // The file is named after the chosen report and today's date.
    const QByteArray pdf = dateiLesen(QStringLiteral("Exporte/Wiegungen_Liste_08.04.2016.PDF"));
    EXPECT_TRUE(pdf.startsWith("%PDF")) << meldung::aufgezeichnet().size();

    // Stays 0 if no preview opens and becomes -1 if the page label is wrong, so a failure tells
    // the two apart.
    int seiten = 0;
    meldung::setModalHandler([&](QDialog* dialog) {
        if (auto* vorschau = qobject_cast<Vorschaufenster*>(dialog)) {
            vorschau->cmdLetzte->click();
            seiten = vorschau->lblSeite->text() == QStringLiteral("Seite 2 von 2") ? 2 : -1;
        }
        return 0;
    });
    fenster->cboLL_Click(0);
    EXPECT_EQ(seiten, 2);

    // The test printer writes to a file, which lets the printed result be checked by its first
    // bytes.
    drucker::testdruckerSetzen(QStringLiteral("Testdrucker"),
                               datei(QStringLiteral("gedruckt.pdf")));
    fenster->cboLL_Click(1);
    EXPECT_TRUE(dateiLesen(QStringLiteral("gedruckt.pdf")).startsWith("%PDF"));
    drucker::keineDruckerSetzen();
    // The main button repeats the action chosen last, here printing. The single message also
    // proves that the export, the preview and the first print raised none.
    fenster->cmdLL_Click(); // printing again: no printer now
    ASSERT_EQ(meldung::aufgezeichnet().size(), 1);
    EXPECT_TRUE(
        meldung::aufgezeichnet().first().text.startsWith(QStringLiteral("Es ist kein Drucker")));
}

TEST_F(Auswertungsfenster, EinLeererFilterOeffnetDenEntwurfNicht) {
    auto fenster = oeffnen(true);
    // Without either direction the filter is refused, and this must stop the action before the
    // layout editor is called.
    fenster->chkEin->setChecked(false);
    fenster->chkAus->setChecked(false);
    fenster->cboLL_Click(2);
    EXPECT_EQ(fenster->filterfehler, 1);
    // Looks at the recorded engine calls, because a layout editor that never opened leaves no
    // other trace.
    EXPECT_TRUE(aufzeichnung->argumenteVon(QStringLiteral("LlDefineLayout")).isEmpty());
    EXPECT_EQ(meldung::aufgezeichnet().size(), 1);
}

TEST_F(Auswertungsfenster, DieAktionBleibtUndDieWahlWirdGespeichert) {
    {
        auto fenster = oeffnen(true);
        fenster->cboLL_Click(3);
        // Drops the calls of the first run, so the one call found below can only come from the
        // main button.
        aufzeichnung->leeren();
        fenster->cmdLL_Click();
        EXPECT_EQ(aufzeichnung->argumenteVon(QStringLiteral("LlPrintOptionsDialog")).size(), 1);
        fenster->cmdschliessen_Click();
    }
    // Read after the window has gone, so the value comes from the stored settings. The recorder
    // went with the window and must not be used here.
    EXPECT_EQ(GetSetting(anwendung::titel, "LL_Auswertung", "AusWiegungen_LL").toString(),
              QStringLiteral("Wiegungen_Liste"));
}

TEST_F(Auswertungsfenster, VerknuepfteDatenbankZeigtNurDieMeldung) {
    verknuepfung.datenbank = 1;
    cmdAusWiegungen_Click(nullptr);
    // One message with the plain information flag is all that the call may leave behind.
    ASSERT_EQ(meldung::aufgezeichnet().size(), 1);
    EXPECT_EQ(meldung::aufgezeichnet().first().flags, meldung::Information);
}

TEST_F(Auswertungsfenster, Bildschirmfotos) {
    const QString ordner = qEnvironmentVariable("KELON_BILDER");
    if (ordner.isEmpty()) GTEST_SKIP() << "KELON_BILDER names the folder for the pictures";
    auto fenster = oeffnen();
    fenster->cmdMonat_Click();
    fenster->show();
    fenster->grab().save(QDir(ordner).filePath(QStringLiteral("auswiegungen.png")));
    // Each dialog is saved under its object name, so pictures of differently named dialogs do not
    // overwrite one another.
    meldung::setModalHandler([&](QDialog* dialog) {
        dialog->show();
        dialog->grab().save(QDir(ordner).filePath(dialog->objectName() + QStringLiteral(".png")));
        return 0;
    });
    // Runs the preview, the printer options and the layout one after the other; the handler
    // answers each dialog with 0, so none waits for a user.
    fenster->cboLL_Click(0);
    fenster->cboLL_Click(3);
    fenster->cboLL_Click(2);
}

// The periods the window summed while the record ran, "von-bis": each sum reads the articles of
// its period first.
QStringList summiertePerioden(const Anweisungsmitschrift& mitschrift) {
    // The record has to hold the statements with their values filled in, as the pattern looks for
    // eight digits in quotes. The two groups are the start and the end of the period.
    static const QRegularExpression artikel(QStringLiteral(
        R"(FROM "Artikel" AS stamm WHERE .* Datum >= '(\d{8})' and Datum <= '(\d{8})')"));
    QStringList perioden;
    for (const QString& anweisung : mitschrift.anweisungen()) {
        const QRegularExpressionMatch treffer = artikel.match(anweisung);
        // Other statements of a sum do not match, so each sum adds one entry, in the order in
        // which the sums ran.
        if (treffer.hasMatch()) perioden << treffer.captured(1) + u'-' + treffer.captured(2);
    }
    return perioden;
}

// One way of leaving the changed date field, with the periods that are to be summed for it.
struct Verlassen {
    const char* name;
    std::function<void(AusWiegungen&)> weg;
    QStringList perioden; // summed, in this order
};

// Prints the name alone; without this GoogleTest would show a failing parameter as raw bytes.
void PrintTo(const Verlassen& verlassen, std::ostream* aus) {
    *aus << verlassen.name;
}

class DatumVerlassen : public Auswertungsfenster,
                       public ::testing::WithParamInterface<Verlassen> {};

// A date field changed and left sums one period: the field's, or the one of the period button
// clicked, whose own sum makes the field's needless. A press that clicks nothing sums the field's.
TEST_P(DatumVerlassen, SummiertEinmal) {
    auto fenster = oeffnen();
    fenster->show();
    fenster->activateWindow();
    ASSERT_TRUE(echtzeit::fensterAktivAbwarten(fenster.get()));
    // The day typed over: the 5th of April.
    auto* text = fenster->txtdatumvon->findChild<QLineEdit*>();
    // One digit's width to the right of the left edge lies within the day, so the digits typed
    // next replace the day and leave month and year alone.
    const int zeichen = text->fontMetrics().horizontalAdvance(u'0');
    QTest::mouseClick(text, Qt::LeftButton, {}, QPoint(2 + zeichen, text->height() / 2));
    ASSERT_TRUE(fenster->txtdatumvon->hasFocus());
    QTest::keyClicks(QApplication::focusWidget(), "05");
    // The field already holds the new date while it still has the focus; what is tested is the sum
    // that follows on leaving.
    ASSERT_EQ(fenster->txtdatumvon->datumszahl(), 20160405);

    // Starts after the opening and the typing, so the sum made when the window opened is not
    // counted.
    const Anweisungsmitschrift mitschrift(hauptdatei());
    GetParam().weg(*fenster);
    // Several rounds, so that a sum left waiting in the message queue, and a message sent by that
    // one in turn, still reach the record.
    for (int i = 0; i < 3; ++i)
        uhr::nachrichtenVerarbeiten();
    // Joined to one text, so number and order count as well. A needless sum of the field before
    // "Alle" would read "20160405-20160408 20160401-20160408".
    EXPECT_EQ(summiertePerioden(mitschrift).join(u' ').toStdString(),
              GetParam().perioden.join(u' ').toStdString());
    EXPECT_TRUE(meldung::aufgezeichnet().isEmpty());
}

// The changed field's period.
constexpr const char* feld = "20160405-20160408";

// The four period buttons expect their own period, untouched by the typed 5th; "Alle", for
// instance, starts on the 1st again. The other ways expect the field's, from the typed 5th to the
// 8th set at opening.
INSTANTIATE_TEST_SUITE_P(
    Wege, DatumVerlassen,
    ::testing::Values(
        Verlassen{"KlickAufAlle",
                  [](AusWiegungen& f) { QTest::mouseClick(f.cmdAlle, Qt::LeftButton); },
                  {"20160401-20160408"}},
        Verlassen{"KlickAufHeute",
                  [](AusWiegungen& f) { QTest::mouseClick(f.cmdHeute, Qt::LeftButton); },
                  {"20160408-20160408"}},
        Verlassen{"KlickAufMonat",
                  [](AusWiegungen& f) { QTest::mouseClick(f.cmdMonat, Qt::LeftButton); },
                  {"20160401-20160430"}},
        Verlassen{"KlickAufJahr",
                  [](AusWiegungen& f) { QTest::mouseClick(f.cmdJahr, Qt::LeftButton); },
                  {"20160101-20161231"}},
        Verlassen{"AlleGedruecktDanebenLosgelassen",
                  [](AusWiegungen& f) {
                      QTest::mousePress(f.cmdAlle, Qt::LeftButton);
                      // The negative height lies above the button, so the release counts as no
                      // click, and the field's own sum must still run.
                      QTest::mouseRelease(f.cmdAlle, Qt::LeftButton, {},
                                          QPoint(f.cmdAlle->width() / 2, -20));
                  },
                  {feld}},
        Verlassen{"RechtsklickAufAlle",
                  [](AusWiegungen& f) { QTest::mouseClick(f.cmdAlle, Qt::RightButton); },
                  {feld}},
        Verlassen{"KlickInEineListe",
                  [](AusWiegungen& f) {
                      QTest::mouseClick(f.listen[lstArtikel]->viewport(), Qt::LeftButton);
                  },
                  {feld}},
        Verlassen{"Tab",
                  [](AusWiegungen&) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); },
                  {feld}},
        Verlassen{"Esc",
                  [](AusWiegungen& f) {
                      // Esc closes the window as well, yet the changed date is still summed once.
                      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
                      EXPECT_TRUE(f.isHidden());
                  },
                  {feld}}),
    [](const auto& info) { return std::string(info.param.name); });

// Runs the same test for each way of closing, on the window and weighings of the base fixture.
class AuswertungSchliessen : public Auswertungsfenster,
                             public ::testing::WithParamInterface<Schliessweg> {};

// Schließen, Esc and the close box each take the window away and keep its report choice.
TEST_P(AuswertungSchliessen, JederWegSchliesstUndSpeichertDieWahl) {
    auto fenster = oeffnen();
    // Emptied after the opening, so the choice found later must have been written by the closing
    // itself.
    SaveSetting(anwendung::titel, "LL_Auswertung", "AusWiegungen_LL", "");
    schliessen(*fenster, GetParam(), fenster->cmdLL, fenster->cmdschliessen);
    EXPECT_TRUE(fenster->isHidden());
    // Compared with the choice the hidden window still holds, which is possible because closing
    // does not destroy it here.
    EXPECT_EQ(GetSetting(anwendung::titel, "LL_Auswertung", "AusWiegungen_LL").toString(),
              fenster->cboLLFilter->currentText());
}

INSTANTIATE_TEST_SUITE_P(Wege, AuswertungSchliessen,
                         ::testing::Values(Schliessweg::Abbrechen, Schliessweg::Esc,
                                           Schliessweg::Schliessfeld),
                         [](const auto& info) {
                             // GoogleTest allows no blanks in the name of a parameterised test, so
                             // they are taken out.
                             return wegname(info.param).remove(u' ').toStdString();
                         });

} // namespace
