/*
 * Drives the transmitter page of the master-data window as an operator would and compares what the
 * page shows with what the database holds. A test writes its rows first, then opens the window;
 * the steps run inside the modal handler while it is open, and stored values are mostly read after
 * it has closed. The window, its generic page and the transmitter page's own fields share the
 * saving, so the tests cover refused input, presets that point to inactive or deleted records,
 * locks and writes by other programs. Time passes on the virtual clock, which a test moves on and
 * follows with event processing.
 */
#include "frame/globale.h"
#include "frame/texte.h"
#include "masterdata/stamm.h"
#include "platform/datenansicht.h"
#include "platform/datenbank.h"
#include "platform/fehler.h"
#include "platform/uhr.h"
#include "platform/werte.h"
#include "radio/senderseite.h"
#include "support/beimzeigen.h"
#include "support/echtzeit.h"
#include "support/eingabe.h"
#include "support/meldungsantworten.h"
#include "support/programmordner.h"
#include "widgets/datengitter.h"
#include "widgets/infozeile.h"
#include "widgets/meldungen.h"
#include "widgets/nachschlagefeld.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <functional>

namespace {

// The master-data window with the transmitter page, radio in use; one active row in each master
// table, article 5 among them, beside the built-in rows that the first records name.
class Senderseitentest : public Programmordner {
protected:
    void SetUp() override {
        Programmordner::SetUp();
        // Read before the test's own rows go in, so that the first records come from the built-in
        // rows.
        ersteStammsaetzeLesen();
        einstellungen.funkbetrieb = 1;
        artikel5 = zeile("Artikel", "bezeichnung", 5, "Weizen");
        zeile("Schläge", "bezeichnung", 3, "Acker");
        zeile("Adressen", "Name", 4, "Hof");
        zeile("Zuordnungen", "bezeichnung", 2, "Silo");
        zeile("Fahrzeuge", "bezeichnung", 1, "Traktor");
    }
    int zeile(const char* tabelle, const char* namensspalte, int nummer, const char* name) {
        // The name column differs by table: addresses call it Name, the others bezeichnung, so the
        // caller gives it. Table and column are identifiers and go into the text; number and name
        // are bound.
        db::ausfuehren(mdb(),
                       QStringLiteral("insert into [%1] (nummer, aktiv, status, [%2]) values "
                                      "(?, 1, 0, ?)")
                           .arg(QString::fromUtf8(tabelle), QString::fromLatin1(namensspalte)),
                       {nummer, QString::fromLatin1(name)});
        // The row id belongs to the connection that inserted last, so no other insert may come
        // between the two statements. The tests use the result as the record's lnummer, which is
        // not the number the operator sees.
        return db::wert(mdb(), QStringLiteral("select last_insert_rowid()")).toInt();
    }
    void sender(int nummer, int status, int fahrtrichtung) {
        // The key is 3 and the name Schlepper for each row made here, and the preset columns keep
        // their defaults. Tests rely on the 3 to see that a page loaded or changed the key.
        db::ausfuehren(mdb(),
                       "insert into Sender (Aktiv, nummer, bezeichnung, status, taste, "
                       "Fahrtrichtung) values (1, ?, 'Schlepper', ?, 3, ?)",
                       {nummer, status, fahrtrichtung});
    }
    QVariant spalte(const char* name, int nummer) const {
        // Reads the database, not the page, so it shows what has been saved. A number without a
        // row gives a null value, which is how a deleted transmitter is recognised.
        return wert(QStringLiteral("select [%1] from Sender where nummer = ?")
                        .arg(QString::fromLatin1(name)),
                    {nummer});
    }
    // Shows the window on the transmitter page and runs the steps while it is open.
    void offen(const std::function<void(Stamm&, Stamm::Seite&, Senderseite&)>& schritte) {
        Stamm fenster;
        auto zusatz = std::make_unique<Senderseite>(fenster);
        // The reference is taken before the pointer is moved into the window, which owns the page
        // from then on. It is valid as long as the window lives, that is, until this method
        // returns.
        Senderseite& seite = *zusatz;
        fenster.zusatzSetzen(seite::sender, std::move(zusatz));
        // The handler has to be set before the window is shown, because it runs in place of the
        // operator's modal session. It holds references to locals of this method. A failed ASSERT
        // inside the steps leaves just the steps: the handler still returns and the test goes on
        // with its checks after the window.
        meldung::setModalHandler([&](QDialog*) {
            fenster.tabstammdaten->setCurrentIndex(seite::sender);
            schritte(fenster, fenster.seite(seite::sender), seite);
            return int(QDialog::Accepted);
        });
        fenster.zeigen();
    }

    // Shows the window and leaves its name field with Enter; the name field.
    static QLineEdit* bezeichnungMitEnterVerlassen(Stamm& fenster, Stamm::Seite& s) {
        // Keyboard focus is given to a widget of the active window, so the window is activated and
        // waited for before the field takes the focus. Where Enter then leads depends on
        // sprache.entertaste, which the callers set to 1 beforehand.
        fenster.show();
        fenster.activateWindow();
        EXPECT_TRUE(echtzeit::fensterAktivAbwarten(&fenster));
        QLineEdit* bezeichnung = s.texte.value("bezeichnung");
        bezeichnung->setFocus();
        QTest::keyClick(bezeichnung, Qt::Key_Return);
        return bezeichnung;
    }

    // Shows the window and opens the transmitter page with a click on its tab.
    static void reiterKlicken(Stamm& fenster) {
        fenster.show();
        fenster.activateWindow();
        EXPECT_TRUE(echtzeit::fensterAktivAbwarten(&fenster));
        // The rectangle of a tab is in the tab bar's coordinates, so the click goes to the bar and
        // not to the tab widget. A click also moves the focus and fires the events of a real page
        // change, which setting the index would not do in full.
        QTabBar* reiter = fenster.tabstammdaten->tabBar();
        QTest::mouseClick(reiter, Qt::LeftButton, {}, reiter->tabRect(seite::sender).center());
        QApplication::processEvents();
    }

    int artikel5 = 0;
};

} // namespace

// On a 1366 x 768 screen, less the title bar, the lists of the first page and of the
// transmitter page show their rows whole, and the number field stands under its caption with its
// note beside it.
TEST_F(Senderseitentest, ListeMitGanzenZeilenUndSeriennummerMitHinweis) {
    // Twelve rows per list, the vehicles numbered 11 to 22 so that they do not meet vehicle 1 from
    // SetUp.
    for (int nummer = 1; nummer <= 12; ++nummer) {
        sender(nummer, 0, 0);
        zeile("Fahrzeuge", "bezeichnung", 10 + nummer, "Anhänger");
    }
    offen([&](Stamm& f, Stamm::Seite& s, Senderseite&) {
        f.tabstammdaten->setCurrentIndex(seite::fahrzeuge);
        // 768 less 40 for the title bar leaves a window 728 pixels high.
        f.resize(f.width(), 768 - 40);
        f.show();
        for (const int index : {int(seite::fahrzeuge), int(seite::sender)}) {
            f.tabstammdaten->setCurrentIndex(index);
            QApplication::processEvents();
            const QTableView* tabelle = f.seite(index).gitter->tabelle();
            const int zeile = tabelle->rowHeight(0);
            const int hoehe = tabelle->viewport()->height();
            // The remainder is the part of a row cut off at the bottom: rows of 20 px fill 100 px
            // exactly, while 110 px would leave half a row. The second check keeps a list from
            // passing by being almost empty.
            EXPECT_EQ(hoehe % zeile, 0) << index << ": " << hoehe << " px for rows of " << zeile;
            EXPECT_GE(hoehe / zeile, 3) << index;
        }

        const auto* beschriftung = f.findChild<QLabel*>(QStringLiteral("lblsendernummer"));
        const auto* hinweis = f.findChild<QLabel*>(QStringLiteral("lblsendernummerhinweis"));
        const QLineEdit* nummer = s.texte.value(QStringLiteral("nummer"));
        ASSERT_TRUE(beschriftung && hinweis && nummer);
        EXPECT_EQ(beschriftung->text(), " Seriennummer:");
        EXPECT_EQ(hinweis->text(), " (nur die letzten 3 Stellen)");
        EXPECT_TRUE(hinweis->isVisible());
        // Both positions are mapped to the window, since the two widgets need not share a parent.
        // The note's left edge must not lie before the number field's right edge.
        EXPECT_GE(hinweis->mapTo(&f, QPoint()).x(),
                  nummer->mapTo(&f, QPoint(nummer->width(), 0)).x());
    });
}

TEST_F(Senderseitentest, ArtUndRichtungLadenUndSpeichernSichAlsNullOderEins) {
    // Kind 7 and direction 5 are values the page does not write itself. It loads them as two-key
    // and right, which shows that it does not insist on 0 or 1 when reading.
    sender(7, 7, 5);
    offen([&](Stamm& f, Stamm::Seite& s, Senderseite& p) {
        EXPECT_TRUE(p.optart2->isChecked());
        EXPECT_TRUE(p.optrechts->isChecked());
        EXPECT_TRUE(p.mehrfach[0]->isHidden());
        EXPECT_EQ(p.txtsendertaste->text(), QStringLiteral("3"));
        // The flag is set by hand because no field was edited, and the save should have something
        // to do. The first save leaves the 5 in place; the second follows a choice of left and
        // turns it into 0.
        s.geaendert = true;
        EXPECT_TRUE(f.speichern(seite::sender));
        // A direction the operator left alone is not written; one he chose is written as 0 or 1.
        EXPECT_EQ(spalte("Fahrtrichtung", 7).toInt(), 5);
        p.optlinks->setChecked(true);
        s.geaendert = true;
        EXPECT_TRUE(f.speichern(seite::sender));
    });
    EXPECT_EQ(spalte("status", 7).toInt(), 0);
    EXPECT_EQ(spalte("Fahrtrichtung", 7).toInt(), 0);
}

TEST_F(Senderseitentest, NeuerSenderZeigtDieVoreinstellungenZweiTastenLinks) {
    // The settings are changed before the window opens, so that the new record finds article 5 and
    // the empty weight as its presets.
    db::ausfuehren(mdb(),
                   "update Einstellungen set voreinstellungartikel = ?, "
                   "voreinstellungleergewicht = 1",
                   {artikel5});
    offen([&](Stamm& f, Stamm::Seite& s, Senderseite& p) {
        f.cmdneu_Click();
        s.texte.value("bezeichnung")->setText(QStringLiteral("Schlepper"));
        EXPECT_TRUE(p.optart2->isChecked());
        EXPECT_TRUE(p.optlinks->isChecked());
        EXPECT_EQ(p.txtsendertaste->text(), QStringLiteral("0"));
        // The lookup field keeps the record's key in its tag and shows number and name as text.
        // Both are checked, because the key is what gets stored.
        EXPECT_EQ(p.vorgabefelder[Senderdaten::Artikel]->tag(), QString::number(artikel5));
        EXPECT_TRUE(p.vorgabefelder[Senderdaten::Artikel]->text().contains("Weizen"));
        EXPECT_TRUE(p.chksenderleergewicht->isChecked());
        f.cmdok_Click();
    });
    // The table held no transmitter before, and the new one is looked up as number 1. The kind
    // shown as two-key is stored as 0.
    EXPECT_EQ(CLng(spalte("Artikel", 1)), artikel5);
    EXPECT_EQ(spalte("status", 1).toInt(), 0);
    EXPECT_EQ(spalte("Leergewichtverwenden", 1).toInt(), 1);
}

TEST_F(Senderseitentest, EinMehrfachkastenSetztDieTasteAufNull) {
    // Kind 1 is the one that shows the boxes. The row starts with key 3, so the 0 after the first
    // click comes from the click and not from loading.
    sender(7, 1, 0);
    offen([&](Stamm&, Stamm::Seite&, Senderseite& p) {
        EXPECT_FALSE(p.mehrfach[0]->isHidden());
        p.mehrfach[1]->click();
        EXPECT_EQ(p.txtsendertaste->text(), QStringLiteral("0"));
        // A key is typed between the clicks so that the second box has something to reset. Ticking
        // box 4 also unticks box 1: the two exclude each other.
        p.txtsendertaste->setText(QStringLiteral("4"));
        p.mehrfach[4]->click();
        EXPECT_FALSE(p.mehrfach[1]->isChecked());
        EXPECT_TRUE(p.mehrfach[4]->isChecked());
        EXPECT_EQ(p.txtsendertaste->text(), QStringLiteral("0"));
        // Two-key hides the boxes and keeps their values.
        p.optart2->click();
        EXPECT_TRUE(p.mehrfach[4]->isHidden());
        EXPECT_TRUE(p.mehrfach[4]->isChecked());
    });
}

TEST_F(Senderseitentest, TastenfeldNimmtNullBis999) {
    sender(7, 0, 0);
    offen([&](Stamm& f, Stamm::Seite& s, Senderseite& p) {
        p.txtsendertaste->setText(QStringLiteral("999"));
        // The check is called directly, without moving the focus; true means the value was taken.
        // 999 is the upper limit and has to pass without a message.
        EXPECT_TRUE(p.txtsendertaste_LostFocus());
        EXPECT_TRUE(meldung::aufgezeichnet().isEmpty());
        // The message is built from two stored texts with an empty line between them, and is
        // composed here the same way.
        const QString text = textladen("frmstamm", "txtsendertaste", "1") + QStringLiteral("\n\n") +
                             textladen("frmstamm", "txtsendertaste", "2");
        for (const char* falsch : {"1000", "-1"}) {
            // Each round first moves away to the first page and to the second inner tab, so that
            // the refusal has to bring both back. The active mark is set to 1 for the same reason:
            // the refusal must clear it to 0 and set the error mark.
            f.tabstammdaten->setCurrentIndex(0);
            s.reiter->setCurrentIndex(1);
            p.kontrolleaktiv = 1;
            p.txtsendertaste->setText(QString::fromLatin1(falsch));
            EXPECT_FALSE(p.txtsendertaste_LostFocus()) << falsch;
            EXPECT_EQ(meldung::aufgezeichnet().last().text, text);
            EXPECT_EQ(f.tabstammdaten->currentIndex(), seite::sender);
            EXPECT_EQ(s.reiter->currentIndex(), 0);
            EXPECT_EQ(p.kontrollfehler, 1);
            EXPECT_EQ(p.kontrolleaktiv, 0);
        }
    });
}

// A refused key is refused again on each Tab out of the field, with one message each time and
// the focus back in the field; the key typed over it is taken without a message.
TEST_F(Senderseitentest, AbgelehnteTasteBeiJedemTabWiederAbgelehnt) {
    sender(7, 0, 0);
    sprache.entertaste = 1;
    offen([&](Stamm& f, Stamm::Seite& s, Senderseite& p) {
        bezeichnungMitEnterVerlassen(f, s);
        ASSERT_EQ(QApplication::focusWidget(), p.txtsendertaste);
        Meldungsantworten boxen;
        int erwartet = 0;
        // One value above the range, one that is no whole number and one below the range.
        for (const char* falsch : {"1000", "1,5", "-1"}) {
            QTest::keyClick(p.txtsendertaste, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(p.txtsendertaste, QString::fromLatin1(falsch));
            // The second round presses Tab again without retyping. The refused text has to be
            // checked anew, although it has not changed since the last message. Three inputs with
            // two tries each make six messages.
            for (int versuch = 0; versuch < 2; ++versuch) {
                // The answer is queued before the key is sent, because the box opens during the
                // key press and holds the test until it is answered.
                boxen.antworten(Qt::Key_Return);
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                ereignisseAbarbeiten();
                EXPECT_EQ(boxen.texte().size(), ++erwartet) << falsch << " " << versuch;
                EXPECT_EQ(QApplication::focusWidget(), p.txtsendertaste);
                // The whole text is selected after a refusal, so the next digits replace it
                // instead of being added to it.
                EXPECT_EQ(p.txtsendertaste->selectedText(), p.txtsendertaste->text());
            }
        }
        QTest::keyClick(p.txtsendertaste, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(p.txtsendertaste, QStringLiteral("12"));
        QTest::keyClick(p.txtsendertaste, Qt::Key_Tab);
        ereignisseAbarbeiten();
        // The count still stands at six: the 12 was taken without a message, and the focus has
        // moved on.
        EXPECT_EQ(boxen.texte().size(), erwartet);
        EXPECT_EQ(boxen.unerwartet(), 0);
        EXPECT_NE(QApplication::focusWidget(), p.txtsendertaste);
    });
}

// Without an active field the field's list still holds the row for none: a new transmitter shows
// it for the settings' preset of none and stores it.
TEST_F(Senderseitentest, OhneAktivenSchlagSpeichertEinNeuerSenderNichtZugeordnet) {
    // Number 0 is the built-in row for none and stays active, so the list is left with that one
    // entry.
    db::ausfuehren(mdb(), "update Schläge set aktiv = 0 where nummer <> 0");
    offen([&](Stamm& f, Stamm::Seite& s, Senderseite& p) {
        f.cmdneu_Click();
        // The number is shown right-aligned in three places, hence the two spaces before the 0.
        EXPECT_EQ(p.vorgabefelder[Senderdaten::Schlag]->text(), "  0 nicht zugeordnet");
        s.texte.value("bezeichnung")->setText(QStringLiteral("Schlepper"));
        f.cmdok_Click();
        EXPECT_EQ(f.bearbeitungsmodus, Stamm::Blaettern);
    });
    // What is stored is the key of the built-in row, as read into the first records in SetUp, and
    // not the displayed number 0.
    EXPECT_EQ(CLng(wert("select Schlag from Sender where bezeichnung = 'Schlepper'")),
              stammsaetze.ersterschlag.lnummer);
    // The text after the check is evaluated only when it fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(meldung::aufgezeichnet().isEmpty())
        << meldung::aufgezeichnet().front().text.toStdString();
}

TEST_F(Senderseitentest, EnterFuehrtVonDerBezeichnungUeberDieTasteZumArtikel) {
    // Follows the Enter key through the page: name, key, article, and from the direction buttons
    // to the list. The Enter setting is switched on before the window opens.
    sender(7, 0, 0);
    sprache.entertaste = 1;
    offen([&](Stamm& f, Stamm::Seite& s, Senderseite& p) {
        bezeichnungMitEnterVerlassen(f, s);
        EXPECT_EQ(QApplication::focusWidget(), p.txtsendertaste);
        QTest::keyClick(p.txtsendertaste, Qt::Key_Return);
        // The lookup field may hold the focus itself or pass it to a child such as its line edit,
        // so either counts as having arrived.
        EXPECT_TRUE(
            p.vorgabefelder[Senderdaten::Artikel]->isAncestorOf(QApplication::focusWidget()) ||
            QApplication::focusWidget() == p.vorgabefelder[Senderdaten::Artikel]);
        // The key is sent straight to the direction button, which skips the preset fields in
        // between.
        QTest::keyClick(p.optlinks, Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), s.gitter->tabelle());
    });
}

// Entered by Enter or by a click, the key field selects its value, so that typing replaces it.
TEST_F(Senderseitentest, DasTastenfeldMarkiertSeinenWertBeimBetreten) {
    sender(7, 0, 0);
    sprache.entertaste = 1;
    offen([&](Stamm& f, Stamm::Seite& s, Senderseite& p) {
        QLineEdit* bezeichnung = bezeichnungMitEnterVerlassen(f, s);
        ASSERT_EQ(QApplication::focusWidget(), p.txtsendertaste);
        // The field starts with the stored 3. Had it not been selected on entry, typing 5 would
        // give two digits instead of one.
        QTest::keyClicks(p.txtsendertaste, QStringLiteral("5"));
        EXPECT_EQ(p.txtsendertaste->text(), QStringLiteral("5"));
        // The focus is moved away first, so that the click really enters the field and does not
        // just place the cursor in it.
        bezeichnung->setFocus();
        QTest::mouseClick(p.txtsendertaste, Qt::LeftButton);
        QTest::keyClicks(p.txtsendertaste, QStringLiteral("6"));
        EXPECT_EQ(p.txtsendertaste->text(), QStringLiteral("6"));
    });
}

// A write that meets another program's lock cancels the move and keeps the edits on the page,
// the page's own fields with the rest; the save waits beside the window and goes through once the
// file is free, with no box.
TEST_F(Senderseitentest, GesperrtesSchreibenWartetAufDemSender) {
    sender(7, 0, 0);
    sender(8, 0, 0);
    offen([&](Stamm& f, Stamm::Seite& s, Senderseite& p) {
        // The list's move to the next transmitter, which the window refuses while it cannot save.
        const auto weiter = [&] {
            // A refused move throws. The exception is dropped here because the tests judge the
            // result by the record position, which is 0 for transmitter 7 and 1 for transmitter 8.
            try {
                s.ansicht->recordset().moveNext();
            } catch (const Fehler&) {
            }
        };
        s.geaendert = true;
        s.texte.value("bezeichnung")->setText(QStringLiteral("Radlader"));
        p.txtsendertaste->setText(QStringLiteral("6"));
        {
            const db::SperreImEigenenFaden eigen;
            // SQLite locks apply between connections, so the other program is played by a second
            // connection with its own name. Its exclusive transaction blocks the page's write
            // until the rollback.
            QSqlDatabase andere = QSqlDatabase::addDatabase("QSQLITE", "sperre");
            andere.setDatabaseName(mdb());
            ASSERT_TRUE(andere.open());
            QSqlQuery sperre(andere);
            ASSERT_TRUE(sperre.exec("BEGIN EXCLUSIVE"));
            weiter();
            EXPECT_EQ(s.ansicht->recordset().absolutePosition(), 0);
            auto* notiz = f.findChild<QDialog*>(QStringLiteral("sperrwarten"));
            ASSERT_TRUE(notiz && notiz->isVisible());
            // One second lets the waiting save try again. The lock still stands, so the note has
            // to stay, and a second move is refused like the first.
            uhr::vorstellen(1000);
            ereignisseAbarbeiten();
            EXPECT_TRUE(notiz->isVisible());
            weiter();
            EXPECT_EQ(s.ansicht->recordset().absolutePosition(), 0) << "nothing moves meanwhile";
            sperre.exec("ROLLBACK");
        }
        // The query and the connection object have left their scope by now. Qt reports a
        // connection as still in use if it is removed while they exist.
        QSqlDatabase::removeDatabase("sperre");
        EXPECT_EQ(s.texte.value("bezeichnung")->text(), QStringLiteral("Radlader"));
        EXPECT_EQ(p.txtsendertaste->text(), QStringLiteral("6"));
        // Freeing the file does not save by itself: the old name is still stored here. The write
        // goes through on the next try, after the clock has moved on by another second.
        EXPECT_EQ(spalte("bezeichnung", 7).toString(), QStringLiteral("Schlepper"));
        uhr::vorstellen(1000);
        ereignisseAbarbeiten();
        EXPECT_EQ(spalte("bezeichnung", 7).toString(), QStringLiteral("Radlader"));
        EXPECT_EQ(spalte("taste", 7).toInt(), 6);
        EXPECT_TRUE(meldung::aufgezeichnet().isEmpty());
        // With nothing left to save, the same move that was refused twice now reaches the second
        // transmitter.
        weiter();
        EXPECT_EQ(s.ansicht->recordset().absolutePosition(), 1);
    });
}

// A transmitter whose first vehicle was made inactive and whose second was deleted. The operator
// clicks into both fields and moves on with Tab, then into the next transmitter, which saves the
// one he left; back on it he copies it and presses OK. The stored presets stay byte for byte, and
// the copy takes them as they are.
TEST_F(Senderseitentest, InaktiveUndGeloeschteVorgabeBleibenBeimSpeichern) {
    const int vierter = zeile("Fahrzeuge", "bezeichnung", 4, "Fahrzeug 4");
    db::ausfuehren(mdb(), "update Fahrzeuge set aktiv = 0 where nummer = 4");
    const int geloescht = zeile("Fahrzeuge", "bezeichnung", 9, "Kipper");
    // The row is removed after its key has been noted, so the transmitter's second vehicle points
    // to a record that no longer exists. Vehicle 4 still exists but is missing from the active
    // ones.
    db::ausfuehren(mdb(), "delete from Fahrzeuge where lnummer = ?", {geloescht});
    sender(1, 0, 0);
    sender(2, 0, 0);
    db::ausfuehren(mdb(),
                   "update Sender set Artikel = ?, Adresse = 0, Schlag = 0, Zuordnung = 0, "
                   "Fahrzeug1 = ?, Fahrzeug2 = ?, Fahrzeug3 = 0 where nummer = 1",
                   {artikel5, vierter, geloescht});
    const auto vorgaben = [&](const char* bedingung) {
        // quote() keeps the storage type visible: a NULL, a number 0 and a text '0' come out
        // differently. A save that turned one into another would be noticed, although they may
        // look alike on the page.
        return wert(QStringLiteral("select quote(Artikel) || ' ' || quote(Adresse) || ' ' || "
                                   "quote(Schlag) || ' ' || quote(Zuordnung) || ' ' || "
                                   "quote(Fahrzeug1) || ' ' || quote(Fahrzeug2) || ' ' || "
                                   "quote(Fahrzeug3) from Sender where %1")
                        .arg(QString::fromLatin1(bedingung)))
            .toString();
    };
    const QString vorher = vorgaben("nummer = 1");
    offen([&](Stamm& f, Stamm::Seite& s, Senderseite& p) {
        reiterKlicken(f);
        Nachschlagefeld* erstes = p.vorgabefelder[Senderdaten::Fahrzeug1];
        Nachschlagefeld* zweites = p.vorgabefelder[Senderdaten::Fahrzeug2];
        EXPECT_EQ(erstes->text(), "  4 Fahrzeug 4");
        // A key without a record has no text to show. The empty field still stands for the stored
        // key and must not be saved as none.
        EXPECT_EQ(zweites->text(), "");
        // Entering and leaving by Tab runs the field's check on a value the operator did not
        // touch. The second vehicle comes first, so the deleted preset is checked before the
        // inactive one.
        for (Nachschlagefeld* feld : {zweites, erstes}) {
            QTest::mouseClick(feld->lineEdit(), Qt::LeftButton);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        EXPECT_EQ(zweites->text(), "");
        QTableView* tabelle = s.gitter->tabelle();
        const auto zeileKlicken = [&](int zeile) {
            // The click goes to the viewport, since the cell rectangle is given in its
            // coordinates.
            QTest::mouseClick(tabelle->viewport(), Qt::LeftButton, {},
                              tabelle->visualRect(tabelle->model()->index(zeile, 1)).center());
            QApplication::processEvents();
        };
        // Going to the next row saves the record left behind, and coming back loads it again from
        // the database. The copy made afterwards therefore starts from values that have passed
        // through a save.
        zeileKlicken(1);
        ASSERT_EQ(s.ansicht->recordset().absolutePosition(), 1);
        zeileKlicken(0);
        EXPECT_EQ(zweites->text(), "");
        QTest::mouseClick(f.cmdkopieren, Qt::LeftButton);
        QTest::mouseClick(f.cmdok, Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_EQ(f.bearbeitungsmodus, Stamm::Blaettern);
    });
    EXPECT_TRUE(meldung::aufgezeichnet().isEmpty())
        << meldung::aufgezeichnet().front().text.toStdString();
    EXPECT_EQ(vorgaben("nummer = 1"), vorher);
    ASSERT_EQ(anzahl("Sender", "nummer > 0"), 3);
    // Numbers 1 and 2 were in use before, so a number above 2 belongs to the copy.
    EXPECT_EQ(vorgaben("nummer > 2"), vorher);
}

// Transmitters whose vehicle preset the list of active vehicles leaves out: an inactive vehicle,
// the built-in row "nicht zugeordnet" and a vehicle deleted since. Opened by a click on its tab
// and clicked through row by row, the page shows each stored preset, never the one before, and
// writes nothing.
TEST_F(Senderseitentest, DurchklickenZeigtGespeicherteVorgabenUndSchreibtNichts) {
    const int traktor = CLng(wert("select lnummer from Fahrzeuge where nummer = 1"));
    const int vierter = zeile("Fahrzeuge", "bezeichnung", 4, "Fahrzeug 4");
    db::ausfuehren(mdb(), "update Fahrzeuge set aktiv = 0 where nummer = 4");
    const int keiner = CLng(wert("select lnummer from Fahrzeuge where nummer = 0"));
    // The first vehicle record is set to the row with number 0, so that the page takes this key as
    // none.
    stammsaetze.erstesfahrzeug.lnummer = keiner;
    const int geloescht = zeile("Fahrzeuge", "bezeichnung", 9, "Kipper");
    db::ausfuehren(mdb(), "delete from Fahrzeuge where lnummer = ?", {geloescht});
    // Pairs of stored key and expected text. Neighbouring rows differ in their text, so a value
    // left over from the row before would show. The last pair repeats the first and follows the
    // deleted vehicle, to see that the field fills again after being empty.
    const std::pair<int, QString> vorgaben[] = {{traktor, QStringLiteral("  1 Traktor")},
                                                {vierter, QStringLiteral("  4 Fahrzeug 4")},
                                                {keiner, QStringLiteral("  0 nicht zugeordnet")},
                                                {geloescht, QString()},
                                                {traktor, QStringLiteral("  1 Traktor")}};
    for (int i = 0; i < 5; ++i) {
        sender(i + 1, 0, 0);
        // The second vehicle is none in each row and has to read the same throughout, whatever the
        // first one shows.
        db::ausfuehren(mdb(), "update Sender set Fahrzeug1 = ?, Fahrzeug2 = ? where nummer = ?",
                       {vorgaben[i].first, keiner, i + 1});
    }
    const auto inhalt = [&] {
        return wert("select group_concat(nummer || ':' || Fahrzeug1 || ':' || Fahrzeug2, ' ') "
                    "from Sender")
            .toString();
    };
    const QString vorher = inhalt();
    // total_changes() counts the rows written through this connection, including updates that
    // store the same value again. Comparing contents alone would miss those. It is read after the
    // test's own inserts, which count as well.
    const QVariant schreibvorgaenge = wert("select total_changes()");
    Stamm fenster;
    fenster.zusatzSetzen(seite::sender, std::make_unique<Senderseite>(fenster));
    // The window owns the page once it is handed over, so the pointer is fetched back from there.
    // The cast holds because the object put in two lines above is of this type.
    auto* seite = static_cast<Senderseite*>(fenster.seite(seite::sender).zusatz.get());
    QStringList gezeigt;
    meldung::setModalHandler([&](QDialog*) {
        reiterKlicken(fenster);
        QTableView* tabelle = fenster.seite(seite::sender).gitter->tabelle();
        // The first click lands on the row that is already current, the others each change the
        // record.
        for (int zeile = 0; zeile < 5; ++zeile) {
            const QRect feld = tabelle->visualRect(tabelle->model()->index(zeile, 1));
            QTest::mouseClick(tabelle->viewport(), Qt::LeftButton, {}, feld.center());
            QApplication::processEvents();
            gezeigt << seite->vorgabefelder[Senderdaten::Fahrzeug1]->text();
            EXPECT_EQ(seite->vorgabefelder[Senderdaten::Fahrzeug2]->text(),
                      QStringLiteral("  0 nicht zugeordnet"));
        }
        QTest::mouseClick(fenster.cmdschliessen, Qt::LeftButton);
        QApplication::processEvents();
        return int(QDialog::Rejected);
    });
    fenster.zeigen();
    QStringList erwartet;
    for (const auto& [schluessel, text] : vorgaben)
        erwartet << text;
    EXPECT_EQ(gezeigt, erwartet);
    EXPECT_EQ(inhalt().toStdString(), vorher.toStdString());
    EXPECT_EQ(wert("select total_changes()").toInt(), schreibvorgaenge.toInt());
    EXPECT_TRUE(meldung::aufgezeichnet().isEmpty())
        << meldung::aufgezeichnet().front().text.toStdString();
}

// The name typed anew on a transmitter whose vehicle was made inactive: moving on saves the name
// and keeps the vehicle.
TEST_F(Senderseitentest, GetippterNameBehaeltDieInaktiveVorgabe) {
    const int vierter = zeile("Fahrzeuge", "bezeichnung", 4, "Fahrzeug 4");
    db::ausfuehren(mdb(), "update Fahrzeuge set aktiv = 0 where nummer = 4");
    sender(1, 0, 0);
    sender(2, 0, 0);
    // Without a condition, both transmitters get the inactive vehicle.
    db::ausfuehren(mdb(), "update Sender set Fahrzeug1 = ?", {vierter});
    offen([&](Stamm& f, Stamm::Seite& s, Senderseite& p) {
        f.show();
        f.activateWindow();
        ASSERT_TRUE(echtzeit::fensterAktivAbwarten(&f));
        EXPECT_EQ(p.vorgabefelder[Senderdaten::Fahrzeug1]->text(), "  4 Fahrzeug 4");
        QLineEdit* name = s.texte.value("bezeichnung");
        QTest::mouseClick(name, Qt::LeftButton);
        // The old name is selected so that the typed one replaces it.
        name->selectAll();
        QTest::keyClicks(name, "Radlader");
        QTableView* tabelle = s.gitter->tabelle();
        // The click on the second row leaves the edited record, and that saves it; no button is
        // pressed. The vehicle is written or kept along with the name, so its key is checked
        // afterwards too.
        QTest::mouseClick(tabelle->viewport(), Qt::LeftButton, {},
                          tabelle->visualRect(tabelle->model()->index(1, 1)).center());
        EXPECT_EQ(s.ansicht->recordset().absolutePosition(), 1);
    });
    EXPECT_EQ(spalte("bezeichnung", 1).toString(), "Radlader");
    EXPECT_EQ(CLng(spalte("Fahrzeug1", 1)), vierter);
    EXPECT_TRUE(meldung::aufgezeichnet().isEmpty())
        << meldung::aufgezeichnet().front().text.toStdString();
}

// The transmitter tab opened by a click, with three, four and five transmitters, their article
// preset active or made inactive since: the list shows them without a message, and the window
// closes on its close button.
struct Senderliste {
    // One case of the test below: the number of rows, and whether their article has been switched
    // off.
    int anzahl;
    bool inaktiveVorgabe;
};

class SenderreiterTest : public Senderseitentest,
                         public ::testing::WithParamInterface<Senderliste> {};

TEST_P(SenderreiterTest, OeffnetOhneMeldungUndSchliesst) {
    // The inactive case gets an article of its own with number 6, since article 5 is the one the
    // active cases use.
    const int vorgabe =
        GetParam().inaktiveVorgabe ? zeile("Artikel", "bezeichnung", 6, "Roggen") : artikel5;
    for (int nummer = 1; nummer <= GetParam().anzahl; ++nummer) {
        sender(nummer, 0, 0);
        db::ausfuehren(mdb(), "update Sender set Artikel = ? where nummer = ?", {vorgabe, nummer});
    }
    // Switched off after the transmitters have taken it. In the active cases there is no article 6
    // from this test, and the one in use stays untouched.
    db::ausfuehren(mdb(), "update Artikel set aktiv = 0 where nummer = 6");
    meldung::skriptStarten();
    Stamm fenster;
    fenster.zusatzSetzen(seite::sender, std::make_unique<Senderseite>(fenster));
    bool geschlossen = false;
    meldung::setModalHandler([&](QDialog*) {
        reiterKlicken(fenster);
        EXPECT_EQ(fenster.tabstammdaten->currentIndex(), seite::sender);
        EXPECT_EQ(fenster.seite(seite::sender).gitter->model()->rowCount(), GetParam().anzahl);
        QTest::mouseClick(fenster.cmdschliessen, Qt::LeftButton);
        QApplication::processEvents();
        // Noted inside the handler, before it returns, so that it is the button that closed the
        // window and not the end of the modal session. It starts as false, so the last check also
        // fails if the handler did not run.
        geschlossen = !fenster.isVisible();
        return int(QDialog::Rejected);
    });
    fenster.zeigen();
    EXPECT_TRUE(meldung::aufgezeichnet().isEmpty())
        << meldung::aufgezeichnet().front().text.toStdString();
    EXPECT_TRUE(geschlossen);
}

INSTANTIATE_TEST_SUITE_P(Zeilen, SenderreiterTest,
                         ::testing::Values(Senderliste{3, false}, Senderliste{4, false},
                                           Senderliste{5, false}, Senderliste{3, true},
                                           Senderliste{4, true}, Senderliste{5, true}));

// Esc on an address that was refused: the field's one message, not a second one from the checks
// of the closing, and the window stays open on the field.
TEST_F(Senderseitentest, EscAufEinerAbgelehntenAdresseGibtEineMeldung) {
    sender(7, 0, 0);
    offen([&](Stamm& f, Stamm::Seite&, Senderseite& p) {
        reiterKlicken(f);
        Nachschlagefeld* adresse = p.vorgabefelder[Senderdaten::Adresse];
        QTest::mouseClick(adresse->lineEdit(), Qt::LeftButton);
        adresse->lineEdit()->selectAll();
        // The text matches none of the addresses, so leaving the field would be refused.
        QTest::keyClicks(adresse->lineEdit(), QStringLiteral("zzz"));
        // An open list would take the Esc for itself, and the key would not get as far as closing
        // the window.
        ASSERT_FALSE(adresse->view()->isVisible());
        QTest::keyClick(adresse->lineEdit(), Qt::Key_Escape);
        QApplication::processEvents();
        ASSERT_EQ(meldung::aufgezeichnet().size(), 1);
        EXPECT_EQ(meldung::aufgezeichnet().front().text,
                  textladen("stamm", "cbosenderadresse", "1") + "\n\n" +
                      textladen("stamm", "cbosenderadresse", "2"));
        EXPECT_TRUE(f.isVisible());
        // Asks the window for its focus widget, not the application, so the answer does not depend
        // on the window being active.
        EXPECT_EQ(f.focusWidget(), adresse);
        EXPECT_EQ(adresse->text(), QStringLiteral("zzz"));
    });
}

namespace {

// The transmitters as text: what a test compares before and after.
QString senderbestand(const QString& mdb) {
    QString text;
    QSqlQuery abfrage(db::verbindung(mdb));
    // The fixed order makes two snapshots comparable. Each value ends with a bar and each row with
    // a line break, so a value cannot slip into the next column unnoticed. NULL and an empty text
    // look the same here.
    abfrage.exec(QStringLiteral("select * from Sender order by Lnummer"));
    while (abfrage.next()) {
        for (int i = 0; i < abfrage.record().count(); ++i)
            text += abfrage.value(i).toString() + u'|';
        text += u'\n';
    }
    return text;
}

// A click as the operator's mouse gives it: through the window, which hands the press on.
void klick(QWidget* widget, QPoint stelle = {-1, -1}) {
    // The default position stands for the middle of the widget.
    if (stelle == QPoint(-1, -1)) stelle = widget->rect().center();
    // The window must have been shown before, as it has no window handle until then. Sending the
    // click through it lets Qt find the widget under the mouse and change the focus as for a real
    // click.
    QTest::mouseClick(widget->window()->windowHandle(), Qt::LeftButton, {},
                      widget->mapTo(widget->window(), stelle));
}

// The ways out of a refused field. The values serve as an index into the names below, so both
// lists have to keep the same order.
enum class Senderweg {
    Tab,
    CtrlTab,
    Esc,
    AltN,
    AltK,
    AltL,
    Zeilenklick,
    Seitenreiter,
    Anmerkungsreiter,
    Neu,
    Kopieren,
    Loeschen,
    Schliessen,
    Schliessfeld
};

const char* senderwegname(Senderweg weg) {
    static const char* const namen[] = {"Tab",         "CtrlTab",      "Esc",
                                        "AltN",        "AltK",         "AltL",
                                        "Zeilenklick", "Seitenreiter", "Anmerkungsreiter",
                                        "Neu",         "Kopieren",     "Loeschen",
                                        "Schliessen",  "Schliessfeld"};
    // The names become part of the test names, which may hold only letters, digits and underscores
    // and must not repeat.
    return namen[int(weg)];
}

// The first parameter picks the field, true for the address and false for the key; the second
// picks the way out.
class SenderAbgelehnt : public Senderseitentest,
                        public ::testing::WithParamInterface<std::tuple<bool, Senderweg>> {};

} // namespace

// A refused key or an address that matches no record, and every way out of it: one message, the
// field keeps the focus and its text on the transmitter page, and no transmitter is written.
TEST_P(SenderAbgelehnt, HaeltJedenWegAufUndSpeichertNichts) {
    const auto [lookup, weg] = GetParam();
    sender(7, 0, 0);
    // The second transmitter gives the row click somewhere to go, and the snapshot would show a
    // write to either one.
    sender(8, 0, 0);
    const QString vorher = senderbestand(mdb());
    Meldungsantworten boxen;
    offen([&](Stamm& f, Stamm::Seite& s, Senderseite& p) {
        reiterKlicken(f);
        ASSERT_EQ(s.texte.value("nummer")->text(), QStringLiteral("7"));
        // The lookup field is a widget with a line edit inside, and both are needed: typing goes
        // to the line edit, while the focus may be reported for either. For the key the two are
        // the same widget.
        QWidget* feld = lookup ? static_cast<QWidget*>(p.vorgabefelder[Senderdaten::Adresse])
                               : p.txtsendertaste;
        QLineEdit* zeile =
            lookup ? p.vorgabefelder[Senderdaten::Adresse]->lineEdit() : p.txtsendertaste;
        const QString text = lookup ? QStringLiteral("zzz") : QStringLiteral("1000");
        klick(zeile);
        zeile->selectAll();
        QTest::keyClicks(zeile, text);
        // One answer is queued for the one message expected. A second box would find no answer and
        // be counted as unexpected.
        boxen.antworten(Qt::Key_Return);
        const auto alt = [&](Qt::Key taste) {
            QTest::keyClick(zeile, taste, Qt::AltModifier);
            tastenklickAbwarten();
        };
        QTabBar* seiten = f.tabstammdaten->tabBar();
        switch (weg) {
        case Senderweg::Tab:
            QTest::keyClick(zeile, Qt::Key_Tab);
            break;
        case Senderweg::CtrlTab:
            QTest::keyClick(zeile, Qt::Key_Tab, Qt::ControlModifier);
            break;
        case Senderweg::Esc:
            QTest::keyClick(zeile, Qt::Key_Escape);
            break;
        case Senderweg::AltN:
            alt(Qt::Key_N);
            break;
        case Senderweg::AltK:
            alt(Qt::Key_K);
            break;
        case Senderweg::AltL:
            alt(Qt::Key_L);
            break;
        case Senderweg::Zeilenklick: {
            QTableView* tabelle = s.gitter->tabelle();
            klick(tabelle->viewport(), tabelle->visualRect(tabelle->model()->index(1, 1)).center());
            break;
        }
        case Senderweg::Seitenreiter:
            klick(seiten, seiten->tabRect(seite::artikel).center());
            break;
        case Senderweg::Anmerkungsreiter:
            klick(s.reiter->tabBar(), s.reiter->tabBar()->tabRect(1).center());
            break;
        case Senderweg::Neu:
            klick(f.cmdneu);
            break;
        case Senderweg::Kopieren:
            klick(f.cmdkopieren);
            break;
        case Senderweg::Loeschen:
            klick(f.cmdlöschen);
            break;
        case Senderweg::Schliessen:
            klick(f.cmdschliessen);
            break;
        case Senderweg::Schliessfeld:
            // Stands for the close box of the window frame, which a click inside the window cannot
            // reach.
            f.close();
            break;
        }
        ereignisseAbarbeiten();
        EXPECT_EQ(boxen.texte().size(), 1) << boxen.texte().join(u'|').toStdString();
        EXPECT_EQ(boxen.unerwartet(), 0);
        EXPECT_TRUE(f.isVisible());
        // Still browsing, so New and Copy have not begun a record in spite of the refusal. For the
        // row click and Delete, the unchanged number and the snapshot at the end show the same.
        EXPECT_EQ(f.bearbeitungsmodus, Stamm::Blaettern);
        EXPECT_EQ(f.tabstammdaten->currentIndex(), seite::sender);
        EXPECT_EQ(s.reiter->currentIndex(), 0);
        EXPECT_TRUE(QApplication::focusWidget() == feld || QApplication::focusWidget() == zeile);
        EXPECT_EQ(zeile->text(), text);
        EXPECT_EQ(s.texte.value("nummer")->text(), QStringLiteral("7"));
    });
    EXPECT_EQ(senderbestand(mdb()), vorher);
}

// Two fields times fourteen ways make 28 cases, with names such as TasteTab and AdresseEsc.
INSTANTIATE_TEST_SUITE_P(
    Wege, SenderAbgelehnt,
    ::testing::Combine(::testing::Bool(),
                       ::testing::Values(Senderweg::Tab, Senderweg::CtrlTab, Senderweg::Esc,
                                         Senderweg::AltN, Senderweg::AltK, Senderweg::AltL,
                                         Senderweg::Zeilenklick, Senderweg::Seitenreiter,
                                         Senderweg::Anmerkungsreiter, Senderweg::Neu,
                                         Senderweg::Kopieren, Senderweg::Loeschen,
                                         Senderweg::Schliessen, Senderweg::Schliessfeld)),
    [](const auto& info) {
        return std::string(std::get<0>(info.param) ? "Adresse" : "Taste") +
               senderwegname(std::get<1>(info.param));
    });

// Another program writes the transmitter shown while its key is typed and not left: its name and
// direction show what is stored, the key keeps the input, and leaving the record writes the key
// and nothing over the other program's columns.
TEST_F(Senderseitentest, FremdesSchreibenErreichtDieFelderAusserDemGetippten) {
    sender(7, 0, 0);
    sender(8, 0, 0);
    offen([&](Stamm& f, Stamm::Seite& s, Senderseite& p) {
        reiterKlicken(f);
        klick(p.txtsendertaste);
        // The typed 5 stays in the field without leaving it, so it is an unsaved edit when the
        // other program writes.
        p.txtsendertaste->selectAll();
        QTest::keyClicks(p.txtsendertaste, QStringLiteral("5"));
        {
            QSqlDatabase verbindung = QSqlDatabase::addDatabase("QSQLITE", "fremd");
            verbindung.setDatabaseName(mdb());
            ASSERT_TRUE(verbindung.open());
            ASSERT_TRUE(
                QSqlQuery(verbindung)
                    .exec("update Sender set bezeichnung = 'Kipper NEU', Fahrtrichtung = 0, "
                          "Leergewichtverwenden = 1 where nummer = 7"));
            verbindung.close();
        }
        QSqlDatabase::removeDatabase("fremd");
        // The change is noticed when the clock has moved on and the events are handled; writing to
        // the file alone does not reach the page.
        uhr::vorstellen(1000);
        ereignisseAbarbeiten();
        EXPECT_EQ(s.texte.value("bezeichnung")->text(), QStringLiteral("Kipper NEU"));
        EXPECT_TRUE(p.optlinks->isChecked());
        EXPECT_TRUE(p.chksenderleergewicht->isChecked());
        EXPECT_EQ(p.txtsendertaste->text(), QStringLiteral("5"));
        EXPECT_TRUE(p.txtsendertaste->hasFocus());
        QTableView* tabelle = s.gitter->tabelle();
        // Moving on saves the typed key. The checks after the window show that the columns of the
        // other program kept its values, so the page did not write back what it had loaded
        // earlier.
        klick(tabelle->viewport(), tabelle->visualRect(tabelle->model()->index(1, 1)).center());
        ereignisseAbarbeiten();
        EXPECT_EQ(s.texte.value("nummer")->text(), QStringLiteral("8"));
    });
    EXPECT_EQ(spalte("bezeichnung", 7).toString(), QStringLiteral("Kipper NEU"));
    EXPECT_EQ(spalte("taste", 7).toInt(), 5);
    EXPECT_EQ(spalte("Fahrtrichtung", 7).toInt(), 0);
    EXPECT_EQ(spalte("Leergewichtverwenden", 7).toInt(), 1);
}

namespace {

// What the other program does: insert a transmitter, write the column being edited, write another
// column of the same row, or delete that row.
enum class Fremdes { Einfuegen, GleicheSpalte, AndereSpalte, Loeschen };
// When it does so: while the value stands typed in the field, or while the question about a first
// write is open.
enum class Moment { Getippt, FrageOffen };

struct SenderFremdFall {
    const char* name;
    Fremdes schreiben;
    Moment moment;
};

// A field of the transmitter's own: the key, or the article preset chosen by name.
struct Senderfeld {
    // The name goes into the test name, the column into the SQL. The flag decides whether the
    // input goes to the lookup field or to the key field.
    const char* name;
    const char* spalte;
    bool artikel;
};

class FremdesBeimGetipptenSender
    : public Senderseitentest,
      public ::testing::WithParamInterface<std::tuple<Senderfeld, SenderFremdFall>> {
protected:
    void fremd(const QString& anweisung) {
        // Writes and then handles the events, so a question caused by the write opens and is
        // answered before this returns.
        fremdOhneAbarbeiten(anweisung);
        ereignisseAbarbeiten();
    }
    // The commit and the program's look for it, as the look's timer finds it under an open box.
    void fremdOhneAbarbeiten(const QString& anweisung) {
        {
            QSqlDatabase verbindung = QSqlDatabase::addDatabase("QSQLITE", "fremd");
            verbindung.setDatabaseName(mdb());
            ASSERT_TRUE(verbindung.open());
            ASSERT_TRUE(QSqlQuery(verbindung).exec(anweisung)) << anweisung.toStdString();
            verbindung.close();
        }
        QSqlDatabase::removeDatabase("fremd");
        // Moves the clock but leaves the events to the caller. Under an open question this lets
        // the running box handle them itself.
        uhr::vorstellen(1000);
    }
};

} // namespace

// The operator has typed into a field of transmitter 7 and not left it when another program
// writes: the moment is that, or the question that a write of the same column asks (answered Ja,
// take the stored transmitter), open while the second write comes. Nothing ends the window; a
// write of another column or another row leaves the typed value, which leaving stores; the
// column written there too is asked about; an answer over a transmitter written again or deleted
// takes nothing and the line says so; no other transmitter is written.
TEST_P(FremdesBeimGetipptenSender, NichtsGetipptesGehtStillVerloren) {
    const Senderfeld feld = std::get<0>(GetParam());
    const SenderFremdFall fall = std::get<1>(GetParam());
    // Kind 7 is a value the page turns into 0 when it saves, so it marks a row that has not been
    // saved.
    sender(7, 7, 1);
    sender(8, 7, 1);
    const int gerste = zeile("Artikel", "bezeichnung", 6, "Gerste");
    const int hafer = zeile("Artikel", "bezeichnung", 7, "Hafer");
    const QString spaltenname = QString::fromLatin1(feld.spalte);
    // The typed value, the other program's and its second one, as the column stores them.
    const int getippt = feld.artikel ? gerste : 5;
    const int fremdwert = feld.artikel ? artikel5 : 8;
    const int zweiter = feld.artikel ? hafer : 9;
    const auto anweisung = [&](Fremdes art) {
        switch (art) {
        case Fremdes::Einfuegen:
            return QStringLiteral("insert into Sender (Aktiv, nummer, bezeichnung, status, taste, "
                                  "Fahrtrichtung) values (1, 9, 'Fremd', 7, 3, 1)");
        case Fremdes::GleicheSpalte:
            return QStringLiteral("update Sender set [%1] = %2 where nummer = 7")
                .arg(spaltenname)
                .arg(zweiter);
        case Fremdes::AndereSpalte:
            return QStringLiteral("update Sender set bezeichnung = 'Kipper NEU' where nummer = 7");
        case Fremdes::Loeschen:
            return QStringLiteral("delete from Sender where nummer = 7");
        }
        return QString();
    };
    Meldungsantworten boxen;
    const bool frageOffen = fall.moment == Moment::FrageOffen;
    // True when the second write touched transmitter 7 while the question about it was open. An
    // inserted transmitter leaves 7 as it was, so the answer still holds in that case.
    const bool wiederGeschrieben = frageOffen && fall.schreiben != Fremdes::Einfuegen;
    // Answers are used in the order they are queued. With the question open, the first is Ja; if
    // the same column is written again, the Return after it answers the second question.
    if (frageOffen) boxen.antworten(jaTaste());
    // A question about the column written (again) is answered Nein: the typed value stays.
    if (fall.schreiben == Fremdes::GleicheSpalte) boxen.antworten(Qt::Key_Return);
    const QString verworfen = textladen(QStringLiteral("frmstamm"), QStringLiteral("geaendert"),
                                        QStringLiteral("verworfen"))
                                  .arg(7);
    offen([&](Stamm& f, Stamm::Seite& s, Senderseite& p) {
        reiterKlicken(f);
        QWidget* eingabe =
            feld.artikel ? static_cast<QWidget*>(p.vorgabefelder[Senderdaten::Artikel]->lineEdit())
                         : p.txtsendertaste;
        klick(eingabe);
        QTest::keyClick(eingabe, Qt::Key_A, Qt::ControlModifier);
        // Sent to the widget that has the focus by now, which need not be the one that was
        // clicked.
        QTest::keyClicks(QApplication::focusWidget(),
                         feld.artikel ? QStringLiteral("Gerste") : QStringLiteral("5"));
        // Read back from the field, because a chosen article is shown in another form than the
        // letters typed.
        const QString getippterText =
            feld.artikel ? p.vorgabefelder[Senderdaten::Artikel]->text() : p.txtsendertaste->text();
        if (frageOffen) {
            // Runs the second write when the question is shown. The flag lets it happen once, so
            // that the next question does not set off another write. The object has to live until
            // the first write has been handled, which is why both stand in this block.
            const BeimZeigen zweite([&, einmal = true]() mutable {
                if (std::exchange(einmal, false)) fremdOhneAbarbeiten(anweisung(fall.schreiben));
            });
            fremd(QStringLiteral("update Sender set [%1] = %2 where nummer = 7")
                      .arg(spaltenname)
                      .arg(fremdwert));
        } else {
            fremd(anweisung(fall.schreiben));
        }
        ereignisseAbarbeiten();
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(boxen.offen(), 0);
        EXPECT_EQ(boxen.unerwartet(), 0);
        QStringList fragen;
        const QString frage = textladen(QStringLiteral("frmstamm"), QStringLiteral("geaendert"),
                                        QStringLiteral("frage"))
                                  .arg(7);
        // One question for a write that was asked about, and one more when the same column is
        // written at the moment under test. That makes two for FrageGleicheSpalte, and none for an
        // insert, another column or a deletion while typing.
        if (frageOffen) fragen << frage;
        if (fall.schreiben == Fremdes::GleicheSpalte) fragen << frage;
        EXPECT_EQ(boxen.texte(), fragen);
        EXPECT_EQ(protokoll().contains(verworfen), wiederGeschrieben);
        if (fall.schreiben == Fremdes::Loeschen) {
            // With transmitter 7 gone the page stands on 8, and there is no typed value left to
            // leave. The return ends the steps, not the test.
            EXPECT_EQ(s.texte.value("nummer")->text(), QStringLiteral("8"));
            return;
        }
        EXPECT_EQ(s.info->text(), wiederGeschrieben ? verworfen : QString());
        const QString gezeigt =
            feld.artikel ? p.vorgabefelder[Senderdaten::Artikel]->text() : p.txtsendertaste->text();
        // Ja takes the stored values if nothing touched the row in the meantime, so the typed text
        // disappears. In the other cases it has to be in the field still.
        if (frageOffen && !wiederGeschrieben)
            EXPECT_NE(gezeigt, getippterText) << "Ja shows the stored transmitter";
        else
            EXPECT_EQ(gezeigt, getippterText);
        if (fall.schreiben == Fremdes::AndereSpalte) {
            EXPECT_EQ(s.texte.value("bezeichnung")->text(), QStringLiteral("Kipper NEU"));
        }
        // Left with Tab, which also closes the list that typing a name dropped.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ereignisseAbarbeiten();
        QTableView* tabelle = s.gitter->tabelle();
        // Leaving the record saves the typed value if it is still there. Transmitter 8 stands in
        // the second row.
        klick(tabelle->viewport(), tabelle->visualRect(tabelle->model()->index(1, 1)).center());
        ereignisseAbarbeiten();
        EXPECT_EQ(s.texte.value("nummer")->text(), QStringLiteral("8"));
    });
    // A save through the page would have turned the 7 into 0.
    EXPECT_EQ(spalte("status", 8).toInt(), 7) << "no other transmitter written";
    if (fall.schreiben == Fremdes::Loeschen) {
        EXPECT_TRUE(spalte("nummer", 7).isNull());
        return;
    }
    // Example for the key: FrageEinfuegen ends with the 8 that Ja accepted. FrageGleicheSpalte
    // ends with the typed 5, although the 9 was stored in between, because the second question was
    // answered Nein.
    EXPECT_EQ(CLng(spalte(feld.spalte, 7)), frageOffen && !wiederGeschrieben ? fremdwert : getippt);
    if (fall.schreiben == Fremdes::AndereSpalte) {
        EXPECT_EQ(spalte("bezeichnung", 7).toString(), QStringLiteral("Kipper NEU"));
    }
}

// Two fields times eight situations make 16 cases, named by joining both parts, as in
// TasteGetipptEinfuegen.
INSTANTIATE_TEST_SUITE_P(
    Tabelle, FremdesBeimGetipptenSender,
    ::testing::Combine(
        ::testing::Values(Senderfeld{"Taste", "taste", false},
                          Senderfeld{"Artikel", "Artikel", true}),
        ::testing::Values(
            SenderFremdFall{"GetipptEinfuegen", Fremdes::Einfuegen, Moment::Getippt},
            SenderFremdFall{"GetipptGleicheSpalte", Fremdes::GleicheSpalte, Moment::Getippt},
            SenderFremdFall{"GetipptAndereSpalte", Fremdes::AndereSpalte, Moment::Getippt},
            SenderFremdFall{"GetipptLoeschen", Fremdes::Loeschen, Moment::Getippt},
            SenderFremdFall{"FrageEinfuegen", Fremdes::Einfuegen, Moment::FrageOffen},
            SenderFremdFall{"FrageGleicheSpalte", Fremdes::GleicheSpalte, Moment::FrageOffen},
            SenderFremdFall{"FrageAndereSpalte", Fremdes::AndereSpalte, Moment::FrageOffen},
            SenderFremdFall{"FrageLoeschen", Fremdes::Loeschen, Moment::FrageOffen})),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name;
    });
