/*
 * Drives the master data window as an operator would, by mouse and keyboard, while a second SQLite
 * connection plays another program that writes to or locks the same file. The tests build on the
 * Stammwege fixture: it seeds six tables, offen() runs a test's steps inside the window's modal
 * call, and fremd() commits a foreign write and lets the window take notice. Answers to message
 * boxes are queued in a Meldungsantworten made before offen(). What the boxes, the line and the
 * fields show is then compared, and the file is read again to see what was really stored.
 */
#include "frame/globale.h"
#include "frame/texte.h"
#include "masterdata/stamm.h"
#include "masterdata/stammseiten.h"
#include "platform/datenansicht.h"
#include "platform/datenbank.h"
#include "platform/schemaobjekte.h"
#include "platform/uhr.h"
#include "support/beimzeigen.h"
#include "support/echtzeit.h"
#include "support/eingabe.h"
#include "support/fenstereingaben.h"
#include "support/meldungsantworten.h"
#include "support/programmordner.h"
#include "widgets/datengitter.h"
#include "widgets/infozeile.h"
#include "widgets/meldungen.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <QWheelEvent>
#include <functional>
#include <optional>
#include <string_view>

namespace {

// The tables of the pages, each with two records ("A…" and "B…") stored with status 7: a save
// of the window writes status 0, so any row it wrote shows.
const QStringList tabellen{QStringLiteral("Fahrzeuge"),   QStringLiteral("Artikel"),
                           QStringLiteral("Adressen"),    QStringLiteral("Schläge"),
                           QStringLiteral("Zuordnungen"), QStringLiteral("Sender")};

// Base of the fixtures below. A position in tabellen is used as the page's index throughout, so
// tabellen.at(index), the seite constants and the window's tabs have to keep one common order; a
// new page needs its entry at the same place in each.
class Stammwege : public Programmordner {
protected:
    // Leaves each table with two ordinary records, 11 'Anton' and 12 'Berta'. Number and name sort
    // the same way, so row 0 of a page's list is record 11 and row 1 is record 12, which the tests
    // rely on when they click rows by position.
    void SetUp() override {
        Programmordner::SetUp();
        // A global setting, so it outlives the fixture; TearDown() puts it back to 0 to keep the
        // next test from inheriting it.
        einstellungen.funkbetrieb = 1;
        for (int i = 0; i < tabellen.size(); ++i) {
            const QString name =
                i == seite::adressen ? QStringLiteral("Name") : QStringLiteral("bezeichnung");
            // Rows with aktiv -1 stay in the table. A row whose aktiv is null would stay as well,
            // because in SQL the comparison is then null and not true.
            db::ausfuehren(
                mdb(), QStringLiteral("delete from [%1] where aktiv <> -1").arg(tabellen.at(i)));
            // The name column differs by page: the addresses call it Name, the other tables
            // bezeichnung. That is why the column is a placeholder here and why the same choice
            // returns in several tests.
            db::ausfuehren(mdb(),
                           QStringLiteral("insert into [%1] (nummer, Aktiv, status, [%2]) values "
                                          "(11, 1, 7, 'Anton'), (12, 1, 7, 'Berta')")
                               .arg(tabellen.at(i), name));
        }
        // Without a where clause, so the rows kept by the delete get these values too. The text
        // tests count on a known start value, for instance 5000 before another program writes
        // 5050.
        db::ausfuehren(mdb(), QStringLiteral("update Fahrzeuge set Eigengewicht = 5000"));
        db::ausfuehren(mdb(), QStringLiteral("update Sender set taste = 3, Fahrtrichtung = 0"));
    }
    void TearDown() override {
        einstellungen.funkbetrieb = 0;
        Programmordner::TearDown();
    }

    // The rows of every page's table as text: what a test compares before and after.
    QString bestand() const {
        // Rows come in the order of Lnummer and with all their columns, so two calls give the same
        // text unless a row was added, removed or changed. The status is among the columns: a save
        // that wrote the same input back would still turn a 7 into 0 and show. Null and an empty
        // text read alike here.
        QString text;
        for (const QString& tabelle : tabellen) {
            QSqlQuery abfrage(db::verbindung(mdb()));
            abfrage.exec(QStringLiteral("select * from [%1] order by Lnummer").arg(tabelle));
            while (abfrage.next()) {
                for (int i = 0; i < abfrage.record().count(); ++i)
                    text += abfrage.value(i).toString() + u'|';
                text += u'\n';
            }
        }
        return text;
    }

    // Shows the window on the page, active as the operator sees it, and runs the steps.
    void offen(int index, const std::function<void(Stamm&, Stamm::Seite&)>& schritte) {
        // The window lives just for this call and is destroyed on return, so a check after offen()
        // also sees what closing or destroying it wrote. An ASSERT that fails inside the steps
        // ends the steps alone; the test goes on behind offen().
        Stamm fenster;
        // Takes the place of the dialog's own modal loop: zeigen() prepares the window, this
        // handler shows it, runs the steps and returns what the loop would have returned. It
        // captures locals by reference and therefore has to be called while offen() is still
        // running.
        meldung::setModalHandler([&](QDialog*) {
            fenster.show();
            fenster.activateWindow();
            // Qt reports a focus widget only for the active window. Clicking before the window is
            // active would make the focus checks in the steps fail by chance.
            EXPECT_TRUE(echtzeit::fensterAktivAbwarten(&fenster));
            QTabBar* leiste = fenster.tabstammdaten->tabBar();
            klick(leiste, leiste->tabRect(index).center());
            ereignisseAbarbeiten();
            EXPECT_EQ(fenster.tabstammdaten->currentIndex(), index);
            schritte(fenster, fenster.seite(index));
            // Steps that leave the window open end like a cancelled dialog; steps that closed it
            // hand on the result it closed with.
            return fenster.isVisible() ? int(QDialog::Rejected) : fenster.result();
        });
        fenster.zeigen();
    }

    // Another program's commit, seen at the program's next look.
    void fremd(const QString& anweisung) {
        // Two stages: the write and the clock first, then the event loop, in which the window
        // reacts. On return the fields, the line and any question about the write can be checked.
        fremdOhneAbarbeiten(anweisung);
        ereignisseAbarbeiten();
    }
    // The commit and the program's look for it, as the look's timer finds it under an open box.
    void fremdOhneAbarbeiten(const QString& anweisung) {
        {
            // A named connection of its own, so that to SQLite the write comes from somebody else.
            // The inner block matters: Qt wants every QSqlDatabase and QSqlQuery of a connection
            // gone before removeDatabase(), and the handle dies at the closing brace. The name is
            // then free for the next call.
            QSqlDatabase verbindung = QSqlDatabase::addDatabase("QSQLITE", "fremd");
            verbindung.setDatabaseName(mdb());
            ASSERT_TRUE(verbindung.open());
            ASSERT_TRUE(QSqlQuery(verbindung).exec(anweisung)) << anweisung.toStdString();
            verbindung.close();
        }
        QSqlDatabase::removeDatabase("fremd");
        // Moves the program's clock on by 1000 ms instead of waiting, which makes the look for
        // foreign changes due. No events are processed here; fremd() does that, while a caller
        // under an open box leaves it to the loop already running.
        uhr::vorstellen(1000);
    }

    // A click as the operator's mouse gives it: through the window, which hands the press to the
    // widget under it.
    static void klick(QWidget* widget, QPoint stelle = {-1, -1}) {
        // The point (-1, -1) stands for the middle of the widget; any other point is in the
        // widget's own coordinates and mapTo() turns it into the window's. The window must have
        // been shown already, as it has no windowHandle() before.
        if (stelle == QPoint(-1, -1)) stelle = widget->rect().center();
        QTest::mouseClick(widget->window()->windowHandle(), Qt::LeftButton, {},
                          widget->mapTo(widget->window(), stelle));
    }
    static void tippen(QWidget* feld, const QString& text) {
        // Click, Ctrl+A and typing replace the whole content, whatever was there. The field is not
        // left afterwards: its check and any save are still to come, and that state is what many
        // of the tests start from. Clicking here does leave the field that had the focus before.
        klick(feld);
        QTest::keyClick(feld, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(feld, text);
    }
    static void zeileKlicken(Stamm::Seite& s, int zeile) {
        QTableView* tabelle = s.gitter->tabelle();
        // visualRect() is in coordinates of the viewport, so the click has to go there and not to
        // the table. The row must exist and be scrolled into view. Moving to another row leaves
        // the record shown, and that is the usual way in these tests to make the window save it.
        klick(tabelle->viewport(), tabelle->visualRect(tabelle->model()->index(zeile, 1)).center());
        ereignisseAbarbeiten();
    }
};

QString zeilentext(const char* schluessel, int nummer) {
    // The expected text comes from the program's own text table, with the record's number put in,
    // so the tests check which message appears without fixing its wording or language.
    return textladen(QStringLiteral("frmstamm"), QString::fromLatin1(schluessel),
                     QStringLiteral("info"))
        .arg(nummer);
}

// The question asked when another program has written a field the operator has typed in. The tests
// answer it with Return for Nein, which keeps the input, or with jaTaste() for Ja, which takes the
// stored record.
QString frage(int nummer) {
    return textladen(QStringLiteral("frmstamm"), QStringLiteral("geaendert"),
                     QStringLiteral("frage"))
        .arg(nummer);
}

// Every text field of every page holds its column's width: a stored text at that width, in the
// letters of the nine languages, shows whole, one character more is not taken, and a change of
// another field saves the record without cutting it.
TEST_F(Stammwege, TextfelderFassenIhreSpalteUndKuerzenNichts) {
    const QString buchstaben = QStringLiteral("ŽąčėęįšųūőűāēīķļņõÄÖÜßéàçÅ");
    const Schema schema(mdb());
    QList<QHash<QString, QString>> texte(seite::anzahl);
    for (int i = 0; i < seite::anzahl; ++i) {
        const Stammseite& beschreibung = stammseite(i);
        // Goes by the columns of the file, not by the fields of the page, because the width comes
        // from the schema. Columns without a field on the page and fields that are not text are
        // passed over.
        for (const Felddefinition& spalte : schema.felder(beschreibung.tabelle)) {
            const Stammfeld* feld = beschreibung.feld(spalte.name);
            if (!feld || feld->art != Feldart::Text) continue;
            QString text;
            while (text.size() < spalte.groesse)
                text += buchstaben;
            // The letters are repeated until the width is reached and then cut to it: for a column
            // of 50, two rounds of the 26 letters give 52, cut to 50.
            text.truncate(spalte.groesse);
            // Filed under the column name as the page's description spells it, since s.texte is
            // asked with that key below.
            texte[i].insert(feld->spalte, text);
            db::ausfuehren(mdb(),
                           QStringLiteral("update [%1] set [%2] = ? where nummer = 11")
                               .arg(beschreibung.tabelle, spalte.name),
                           {text});
        }
    }
    // Without these two the loops below would pass on an empty list, for example if no column
    // matched a field. They pin one known width and one known number of text fields.
    ASSERT_EQ(texte[seite::fahrzeuge].value(QStringLiteral("bezeichnung")).size(), 50);
    ASSERT_EQ(texte[seite::adressen].size(), 9);
    Meldungsantworten boxen;
    offen(seite::fahrzeuge, [&](Stamm& f, Stamm::Seite&) {
        for (int i = 0; i < seite::anzahl; ++i) {
            QTabBar* leiste = f.tabstammdaten->tabBar();
            klick(leiste, leiste->tabRect(i).center());
            ereignisseAbarbeiten();
            Stamm::Seite& s = f.seite(i);
            for (auto it = texte[i].cbegin(); it != texte[i].cend(); ++it) {
                QLineEdit* feld = s.texte.value(it.key());
                EXPECT_EQ(feld->maxLength(), it.value().size()) << i << it.key().toStdString();
                EXPECT_EQ(feld->text(), it.value()) << i << it.key().toStdString();
            }
        }
        // Back to the vehicles, whose record 11 is still shown with its full-width texts; the move
        // to row 1 below is the first one that has something to save.
        klick(f.tabstammdaten->tabBar(), f.tabstammdaten->tabBar()->tabRect(0).center());
        Stamm::Seite& s = f.seite(seite::fahrzeuge);
        QLineEdit* name = s.texte.value(QStringLiteral("bezeichnung"));
        klick(name);
        QTest::keyClick(name, Qt::Key_End);
        // The field is full, so the X must not be taken. It would otherwise count as a change and
        // be stored with the record.
        QTest::keyClicks(name, QStringLiteral("X"));
        EXPECT_EQ(name->text(), texte[seite::fahrzeuge].value(QStringLiteral("bezeichnung")));
        // A change in another field makes the record worth saving. The save may then write the
        // long texts back, and the comparison with the file below shows whether one was shortened
        // on the way.
        tippen(s.texte.value(QStringLiteral("Eigengewicht")), QStringLiteral("6000"));
        zeileKlicken(s, 1);
        EXPECT_EQ(name->text(), QStringLiteral("Berta"));
    });
    EXPECT_TRUE(boxen.texte().isEmpty()) << boxen.texte().join(u'|').toStdString();
    for (int i = 0; i < seite::anzahl; ++i)
        for (auto it = texte[i].cbegin(); it != texte[i].cend(); ++it)
            EXPECT_EQ(wert(QStringLiteral("select [%1] from [%2] where nummer = 11")
                               .arg(it.key(), stammseite(i).tabelle))
                          .toString(),
                      it.value());
    // The cast makes the comparison independent of whether the column holds the weight as a whole
    // number or with decimals.
    EXPECT_EQ(wert(QStringLiteral(
                       "select cast(Eigengewicht as integer) from Fahrzeuge where nummer = 11"))
                  .toInt(),
              6000);
}

// Another program writes the record shown: the fields the operator has not typed in show what is
// stored, the one he is typing in keeps his input (and the line says that the record was changed
// there too, after a question answered Nein), and the save on leaving writes his input and nothing
// over the other's columns.
TEST_F(Stammwege, FremdesSchreibenErreichtDieFelderAusserDemGetippten) {
    Meldungsantworten boxen;
    // Queued now for the one question to come. Return answers Nein, so the operator's input stays.
    boxen.antworten(Qt::Key_Return);
    offen(seite::fahrzeuge, [&](Stamm&, Stamm::Seite& s) {
        QLineEdit* name = s.texte.value(QStringLiteral("bezeichnung"));
        QLineEdit* tara = s.texte.value(QStringLiteral("Eigengewicht"));
        // First write, with nothing typed yet: both fields simply follow. The weight stored as
        // 5050 shows with its thousands point as 5.050.
        fremd(QStringLiteral("update Fahrzeuge set bezeichnung = 'Anton neu', Eigengewicht = 5050 "
                             "where nummer = 11"));
        EXPECT_EQ(name->text(), QStringLiteral("Anton neu"));
        EXPECT_EQ(tara->text(), QStringLiteral("5.050"));
        EXPECT_TRUE(s.info->gezeigterText().isEmpty());

        tippen(tara, QStringLiteral("6000"));
        // Second write, beside the typed weight: it changes other columns, so the fields for them
        // follow, the 6000 stays, and no question is due.
        fremd(QStringLiteral("update Fahrzeuge set bezeichnung = 'Anton 2', kennzeichen = 'AB 1' "
                             "where nummer = 11"));
        EXPECT_EQ(name->text(), QStringLiteral("Anton 2"));
        EXPECT_EQ(s.texte.value(QStringLiteral("kennzeichen"))->text(), QStringLiteral("AB 1"));
        EXPECT_EQ(tara->text(), QStringLiteral("6000"));
        EXPECT_TRUE(tara->hasFocus());
        EXPECT_TRUE(s.info->gezeigterText().isEmpty());

        // Going to the name leaves the weight field, but not the record: the 6000 is still unsaved
        // input, now in a field without the focus.
        tippen(name, QStringLiteral("Anton mein"));
        // Third write, over both typed fields at once. It brings a single question for the record,
        // not one for each field, and after Nein both inputs stand.
        fremd(QStringLiteral("update Fahrzeuge set bezeichnung = 'Anton fremd', Eigengewicht = "
                             "7000 where nummer = 11"));
        EXPECT_EQ(boxen.texte(), QStringList{frage(11)});
        EXPECT_EQ(name->text(), QStringLiteral("Anton mein"));
        EXPECT_EQ(tara->text(), QStringLiteral("6000"));
        EXPECT_TRUE(name->hasFocus());
        // Leaving the record stores it. The file must then hold 'Anton mein' and 6000 from the
        // operator and still 'AB 1' from the other program, a column the operator did not touch.
        zeileKlicken(s, 1);
        EXPECT_EQ(name->text(), QStringLiteral("Berta"));
        EXPECT_TRUE(s.info->gezeigterText().isEmpty());
    });
    EXPECT_EQ(wert(QStringLiteral("select bezeichnung || '|' || Eigengewicht || '|' || kennzeichen "
                                  "from Fahrzeuge where nummer = 11"))
                  .toString(),
              QStringLiteral("Anton mein|6000|AB 1"));
    EXPECT_EQ(wert(QStringLiteral("select status from Fahrzeuge where nummer = 12")).toInt(), 7);
}

// The record shown deleted elsewhere while its number is typed over: the line names its stored
// number, and goes with the next record, with a change of page and with a new opening.
TEST_F(Stammwege, DieZeileUeberEinenGeloeschtenSatzNenntSeineNummerUndGeht) {
    // Three records are deleted one after the other, so two more are needed to leave a neighbour
    // to move to. The list goes from 11, 12, 13, 14 to 12, 13, 14, then 12, 14, then 12; row 1 is
    // therefore record 13 at the first click and 14 at the second.
    db::ausfuehren(mdb(), QStringLiteral("insert into Artikel (nummer, Aktiv, status, bezeichnung) "
                                         "values (13, 1, 7, 'Cäsar'), (14, 1, 7, 'Dora')"));
    // Made here and not through offen(), because the same window object has to be opened twice:
    // the last check is that the line of the first opening does not come back in the second.
    Stamm fenster;
    Stamm::Seite& s = fenster.seite(seite::artikel);
    meldung::setModalHandler([&](QDialog*) {
        fenster.show();
        fenster.activateWindow();
        EXPECT_TRUE(echtzeit::fensterAktivAbwarten(&fenster));
        QTabBar* leiste = fenster.tabstammdaten->tabBar();
        klick(leiste, leiste->tabRect(seite::artikel).center());
        // The 99 is typed but not stored. The line must name 11, the number the deleted record had
        // in the file, and the form moves on to record 12.
        tippen(s.texte.value(QStringLiteral("nummer")), QStringLiteral("99"));
        fremd(QStringLiteral("delete from Artikel where nummer = 11"));
        EXPECT_EQ(s.texte.value(QStringLiteral("nummer"))->text(), QStringLiteral("12"));
        EXPECT_EQ(s.info->gezeigterText(), zeilentext("geloescht", 11));
        zeileKlicken(s, 1);
        EXPECT_TRUE(s.info->gezeigterText().isEmpty()) << "a later move";

        fremd(QStringLiteral("delete from Artikel where nummer = 13"));
        EXPECT_EQ(s.info->gezeigterText(), zeilentext("geloescht", 13));
        // Away and back again: the record shown on return is the same as before, so it is the
        // change of page that clears the line.
        klick(leiste, leiste->tabRect(seite::fahrzeuge).center());
        klick(leiste, leiste->tabRect(seite::artikel).center());
        EXPECT_TRUE(s.info->gezeigterText().isEmpty()) << "a change of page";

        zeileKlicken(s, 1);
        fremd(QStringLiteral("delete from Artikel where nummer = 14"));
        EXPECT_EQ(s.info->gezeigterText(), zeilentext("geloescht", 14));
        fenster.close();
        return fenster.result();
    });
    fenster.zeigen();
    // The second opening needs a handler of its own, as the first would run its deletions again.
    // It does not show the window, hence the page is chosen by setCurrentIndex() and not by a
    // click.
    meldung::setModalHandler([&](QDialog*) {
        fenster.tabstammdaten->setCurrentIndex(seite::artikel);
        EXPECT_TRUE(s.info->gezeigterText().isEmpty()) << "a new opening";
        return int(QDialog::Rejected);
    });
    fenster.zeigen();
}

// A new record whose number was refused: OK, clicked or by Alt+O, and Enter from the field store
// nothing and tell the refusal once; the record stays open with its input.
TEST_F(Stammwege, EinNeuerSatzMitAbgelehnterNummerWirdNichtGespeichert) {
    for (const char* weg : {"Klick", "AltO", "Enter"}) {
        SCOPED_TRACE(weg);
        // Taken anew for each way, together with a new window and a new set of answers, so that
        // one way cannot hide what another has stored.
        const QString vorher = bestand();
        Meldungsantworten boxen;
        offen(seite::artikel, [&](Stamm& f, Stamm::Seite& s) {
            klick(f.cmdneu);
            QLineEdit* nummer = s.texte.value(QStringLiteral("nummer"));
            ASSERT_TRUE(nummer->hasFocus());
            // Selects and types without the click that tippen() would make: the new record has
            // just put the focus into its number, and that is part of what is checked.
            QTest::keyClick(nummer, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(nummer, QStringLiteral("1000"));
            boxen.antworten(Qt::Key_Return);
            // The string_view compares the characters; two const char pointers compared directly
            // would compare addresses.
            if (weg == std::string_view("Klick")) {
                klick(f.cmdok);
            } else if (weg == std::string_view("AltO")) {
                QTest::keyClick(nummer, Qt::Key_O, Qt::AltModifier);
                // Qt carries out a button's shortcut as an animated click, which takes effect a
                // moment after the key. Without the wait the checks could run before OK had done
                // anything.
                tastenklickAbwarten();
            } else {
                QTest::keyClick(nummer, Qt::Key_Return);
            }
            ereignisseAbarbeiten();
            // Exactly one box: leaving the field and the save behind it both meet the bad number,
            // but the operator is told once.
            EXPECT_EQ(boxen.texte().size(), 1) << boxen.texte().join(u'|').toStdString();
            EXPECT_EQ(boxen.unerwartet(), 0);
            EXPECT_EQ(f.bearbeitungsmodus, Stamm::Neu);
            EXPECT_EQ(QApplication::focusWidget(), nummer);
            EXPECT_EQ(nummer->text(), QStringLiteral("1000"));
        });
        EXPECT_EQ(bestand(), vorher);
    }
}

// A number that a built-in row holds (0, "nicht zugeordnet") can never be stored: it is refused at
// its field as it is left, with the page's text of a number in use, before any save; typing the
// record's own number back is the way out, which then goes on without a further message, and
// nothing is stored. The transmitters' numbers may repeat: their 0 is taken.
TEST_F(Stammwege, EineNummerDerEingebautenZeileWirdAmFeldAbgelehnt) {
    for (int index : {seite::fahrzeuge, seite::artikel, seite::adressen, seite::schlaege,
                      seite::zuordnungen, seite::sender}) {
        SCOPED_TRACE(tabellen.at(index).toStdString());
        const QString vorher = bestand();
        Meldungsantworten boxen;
        offen(index, [&](Stamm& f, Stamm::Seite& s) {
            zeileKlicken(s, 0);
            QLineEdit* nummer = s.texte.value(QStringLiteral("nummer"));
            const QString eigene = nummer->text();
            // Were the record's own number 0, typing 0 would be no change and the test would prove
            // nothing.
            ASSERT_NE(eigene.toInt(), 0);
            tippen(nummer, QStringLiteral("0"));
            boxen.antworten(Qt::Key_Return);
            QTest::keyClick(nummer, Qt::Key_Tab);
            ereignisseAbarbeiten();
            // The transmitters stop here. Their 0 is accepted without a box, the queued answer
            // stays unused, and for the same reason the table is not compared with its earlier
            // state below.
            if (index == seite::sender) {
                EXPECT_TRUE(boxen.texte().isEmpty()) << boxen.texte().join(u'|').toStdString();
                return;
            }
            // The page's description says which of its texts stands for a number in use, so the
            // expected message is looked up for each page and not written out here.
            const Stammseite& beschreibung = s.satz.seite();
            EXPECT_EQ(
                boxen.texte(),
                QStringList{textladen(QStringLiteral("frmstamm"), QStringLiteral("allgemein"),
                                      beschreibung.textschluessel(beschreibung.doppelteNummer))});
            EXPECT_EQ(QApplication::focusWidget(), nummer);
            EXPECT_EQ(nummer->text(), QStringLiteral("0"));
            // With its own number back, the record is as it is stored. The move to row 1 must then
            // go through without a second box, and the comparison behind offen() shows that no
            // save took place either.
            tippen(nummer, eigene);
            zeileKlicken(s, 1);
            ereignisseAbarbeiten();
            EXPECT_EQ(boxen.texte().size(), 1) << boxen.texte().join(u'|').toStdString();
            EXPECT_EQ(boxen.unerwartet(), 0);
            EXPECT_EQ(s.gitter->currentIndex().row(), 1);
            EXPECT_NE(nummer->text(), eigene);
            EXPECT_EQ(f.bearbeitungsmodus, Stamm::Blaettern);
        });
        if (index != seite::sender) {
            EXPECT_EQ(bestand(), vorher);
        }
    }
}

// Tab in a remark goes on to the next control, as everywhere else: no tab is typed into it, and
// none is stored.
TEST_F(Stammwege, TabInDerAnmerkungGehtWeiter) {
    for (int index = 0; index < seite::anzahl; ++index) {
        SCOPED_TRACE(tabellen.at(index).toStdString());
        Meldungsantworten boxen;
        offen(index, [&](Stamm&, Stamm::Seite& s) {
            QTabBar* reiter = s.reiter->tabBar();
            // Tab 1 of the record's inner tabs holds the remark; the remark has to be visible
            // before it can be clicked.
            klick(reiter, reiter->tabRect(1).center());
            klick(s.anmerkung);
            ASSERT_TRUE(s.anmerkung->hasFocus());
            QTest::keyClicks(s.anmerkung, QStringLiteral("mein"));
            // A QPlainTextEdit takes Tab as text unless it is told to pass the focus on, so both
            // are checked: the text without a tab and the focus gone. The move to row 1 then
            // stores the remark.
            QTest::keyClick(s.anmerkung, Qt::Key_Tab);
            EXPECT_EQ(s.anmerkung->toPlainText(), QStringLiteral("mein"));
            EXPECT_FALSE(s.anmerkung->hasFocus());
            zeileKlicken(s, 1);
        });
        EXPECT_TRUE(boxen.texte().isEmpty()) << boxen.texte().join(u'|').toStdString();
        EXPECT_EQ(wert(QStringLiteral("select Anmerkung from [%1] where nummer = 11")
                           .arg(tabellen.at(index)))
                      .toString(),
                  QStringLiteral("mein"));
    }
}

// A save that fails for good (the number of another record, or a write the database refuses) on
// every page: every way on tells it again, while Esc, a click on Abbrechen (the Close button's
// caption meanwhile) and Alt+A drop the input and show the stored record; the window then closes
// as before, and nothing is stored.
enum class Fehlschlag { Doppelt, Datenbank };
// The order of the values here and in Fehlschlag is the order of the names in fehlschlagname(),
// which uses them as indexes.
enum class Rueckweg { Esc, Abbrechen, AltA };

// One case is a page, the reason why its save fails, and the way by which the operator gives the
// input up.
class FehlgeschlagenesSpeichern
    : public Stammwege,
      public ::testing::WithParamInterface<std::tuple<int, Fehlschlag, Rueckweg>> {};

TEST_P(FehlgeschlagenesSpeichern, EscUndAbbrechenFuehrenZumGespeichertenSatz) {
    const auto [index, fehlschlag, rueckweg] = GetParam();
    // The trigger makes SQLite refuse each update of a row in this table, while reading goes on as
    // usual. It is created after SetUp() has made its own updates, which it would refuse as well.
    if (fehlschlag == Fehlschlag::Datenbank)
        db::ausfuehren(mdb(), QStringLiteral("create trigger nein before update on [%1] begin "
                                             "select raise(abort, 'nein'); end")
                                  .arg(tabellen.at(index)));
    const QString vorher = bestand();
    // Both captions belong to the same button. Which of them it shows tells the test whether the
    // window holds an input that could not be saved.
    const QString schliessen = textladen(QStringLiteral("stamm"), QStringLiteral("cmdschliessen"),
                                         QStringLiteral("caption"));
    const QString abbrechen = textladen(QStringLiteral("stamm"), QStringLiteral("cmdschliessen"),
                                        QStringLiteral("abbrechen"));
    Meldungsantworten boxen;
    offen(index, [&](Stamm& f, Stamm::Seite& s) {
        QLineEdit* nummer = s.texte.value(QStringLiteral("nummer"));
        QLineEdit* name = s.texte.value(s.satz.seite().namensspalte);
        tippen(name, QStringLiteral("Anton mein"));
        // 12 is Berta's number and fails as a duplicate. 15 is free, so the number passes and the
        // save fails on the trigger alone.
        tippen(nummer,
               fehlschlag == Fehlschlag::Doppelt ? QStringLiteral("12") : QStringLiteral("15"));
        // Two different ways on, first another row, then the New button. Each must bring one more
        // box, so the count equals the attempt, and the window must stay on row 0 in browse mode
        // with the caption Abbrechen.
        for (int versuch = 1; versuch <= 2; ++versuch) {
            boxen.antworten(Qt::Key_Return);
            if (versuch == 1)
                zeileKlicken(s, 1);
            else
                klick(f.cmdneu);
            ereignisseAbarbeiten();
            ASSERT_EQ(boxen.texte().size(), versuch) << boxen.texte().join(u'|').toStdString();
            EXPECT_EQ(f.bearbeitungsmodus, Stamm::Blaettern);
            EXPECT_EQ(s.gitter->currentIndex().row(), 0);
            EXPECT_EQ(f.cmdschliessen->text(), abbrechen);
        }
        // The keys below go to whatever has the focus, as the test does not fix which field that
        // is. isAncestorOf() is also false for a null pointer, so a lost focus ends the steps
        // here.
        ASSERT_TRUE(f.isAncestorOf(QApplication::focusWidget()));
        switch (rueckweg) {
        case Rueckweg::Esc:
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            break;
        case Rueckweg::Abbrechen:
            klick(f.cmdschliessen);
            break;
        case Rueckweg::AltA:
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::AltModifier);
            tastenklickAbwarten();
            break;
        }
        ereignisseAbarbeiten();
        // Still two: dropping the input tells nothing and asks nothing. The window stays open as
        // well, so the same button first gives the input up and closes the window at the next
        // click.
        EXPECT_EQ(boxen.texte().size(), 2) << boxen.texte().join(u'|').toStdString();
        EXPECT_EQ(boxen.unerwartet(), 0);
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(nummer->text(), QStringLiteral("11"));
        EXPECT_EQ(name->text(), QStringLiteral("Anton"));
        EXPECT_EQ(f.cmdschliessen->text(), schliessen);
        // The input is gone, so this move has nothing to save and meets no failure again.
        zeileKlicken(s, 1);
        EXPECT_EQ(name->text(), QStringLiteral("Berta"));
        EXPECT_EQ(boxen.texte().size(), 2) << boxen.texte().join(u'|').toStdString();
        klick(f.cmdschliessen);
        ereignisseAbarbeiten();
        EXPECT_FALSE(f.isVisible());
    });
    EXPECT_EQ(bestand(), vorher);
}

std::string
fehlschlagname(const ::testing::TestParamInfo<std::tuple<int, Fehlschlag, Rueckweg>>& info) {
    // Names in the order of the enums. GoogleTest wants plain ASCII letters and digits in the name
    // of a case, hence 'Schläge' becomes 'Schlaege'. The table name is copied first because
    // replace() changes the string it works on.
    static const char* const fehlschlaege[] = {"Doppelt", "Datenbank"};
    static const char* const rueckwege[] = {"Esc", "Abbrechen", "AltA"};
    return QString(tabellen.at(std::get<0>(info.param)))
               .replace(QStringLiteral("ä"), QStringLiteral("ae"))
               .toStdString() +
           fehlschlaege[int(std::get<1>(info.param))] + rueckwege[int(std::get<2>(info.param))];
}

INSTANTIATE_TEST_SUITE_P(
    Seiten, FehlgeschlagenesSpeichern, ::testing::ValuesIn([] {
        // The transmitters' numbers may repeat: only a refused write fails their save.
        std::vector<std::tuple<int, Fehlschlag, Rueckweg>> faelle;
        // Six pages with two failures and three ways back would be 36 cases; without the three for
        // duplicate transmitter numbers 33 remain.
        for (int index = 0; index < seite::anzahl; ++index)
            for (const Fehlschlag fehlschlag : {Fehlschlag::Doppelt, Fehlschlag::Datenbank})
                for (const Rueckweg weg : {Rueckweg::Esc, Rueckweg::Abbrechen, Rueckweg::AltA})
                    if (index != seite::sender || fehlschlag != Fehlschlag::Doppelt)
                        faelle.emplace_back(index, fehlschlag, weg);
        return faelle;
    }()),
    fehlschlagname);

// Every way out of a refused field, on every page: the refusal is told once, the field keeps the
// focus and its text on its page and tab, the window stays open in browse mode, and nothing of
// any page is stored.
struct Ablehnung {
    // Position of the page, as in tabellen.
    int seite;
    // Key of the field in the page's texte. It is held as UTF-8, since a name such as 'Fläche' is
    // not ASCII, and has to be read with fromUtf8().
    const char* spalte;
    // An input that the field refuses when it is left, not while it is typed.
    const char* text;
};

// The values serve as indexes into the names of wegname(). A new way needs its name at the same
// place there, a branch in the test's switch and an entry in the list of cases.
enum class Weg {
    Tab,
    ShiftTab,
    Enter,
    CtrlTab,
    CtrlBildAb,
    Esc,
    AltN,
    AltK,
    AltL,
    AltS,
    Feldklick,
    Zeilenklick,
    Seitenreiter,
    Anmerkungsreiter,
    Seitenrad,
    Anmerkungsrad,
    Filterrad,
    Filterklick,
    Listenrad,
    Feldrollen,
    Auswahlrad,
    Neu,
    Kopieren,
    Loeschen,
    Schliessen,
    Schliessfeld
};

// Gives the part of the case's name that tells the way, so a failure can be read without counting
// parameters.
const char* wegname(Weg weg) {
    static const char* const namen[] = {"Tab",          "ShiftTab",
                                        "Enter",        "CtrlTab",
                                        "CtrlBildAb",   "Esc",
                                        "AltN",         "AltK",
                                        "AltL",         "AltS",
                                        "Feldklick",    "Zeilenklick",
                                        "Seitenreiter", "Anmerkungsreiter",
                                        "Seitenrad",    "Anmerkungsrad",
                                        "Filterrad",    "Filterklick",
                                        "Listenrad",    "Feldrollen",
                                        "Auswahlrad",   "Neu",
                                        "Kopieren",     "Loeschen",
                                        "Schliessen",   "Schliessfeld"};
    return namen[int(weg)];
}

// Crosses one refused input for each page with each way out.
class AbgelehntesFeld : public Stammwege,
                        public ::testing::WithParamInterface<std::tuple<Ablehnung, Weg>> {};

TEST_P(AbgelehntesFeld, HaeltJedenWegAufUndSpeichertNichts) {
    const auto [ablehnung, weg] = GetParam();
    const QString vorher = bestand();
    // Made before the window's handler, which its start would drop.
    Meldungsantworten boxen;
    offen(ablehnung.seite, [&](Stamm& f, Stamm::Seite& s) {
        QLineEdit* feld = s.texte.value(QString::fromUtf8(ablehnung.spalte));
        // value() gives null for an unknown key, so a wrong column name stops the steps here and
        // not with a crash further down.
        ASSERT_TRUE(feld);
        // Queued for the refusal. The three wheel ways that leave no field do not use it up.
        boxen.antworten(Qt::Key_Return);
        tippen(feld, QString::fromUtf8(ablehnung.text));
        ASSERT_TRUE(feld->hasFocus());
        // A second field of the same page to go to: the number, or the name where the number
        // itself is the refused field.
        QLineEdit* anderes = feld == s.texte.value(QStringLiteral("nummer"))
                                 ? s.texte.value(s.satz.seite().namensspalte)
                                 : s.texte.value(QStringLiteral("nummer"));
        const auto alt = [&](Qt::Key taste) {
            QTest::keyClick(feld, taste, Qt::AltModifier);
            tastenklickAbwarten();
        };
        // Some page other than the current one: 1 when the test is on page 0, otherwise 0.
        const int andereSeite = ablehnung.seite == 0 ? 1 : 0;
        switch (weg) {
        case Weg::Tab:
            QTest::keyClick(feld, Qt::Key_Tab);
            break;
        case Weg::ShiftTab:
            // Qt reports Shift+Tab as a key of its own, Key_Backtab, so sending Key_Tab with Shift
            // would not be what a keyboard gives.
            QTest::keyClick(feld, Qt::Key_Backtab, Qt::ShiftModifier);
            break;
        case Weg::Enter:
            QTest::keyClick(feld, Qt::Key_Return);
            break;
        case Weg::CtrlTab:
            QTest::keyClick(feld, Qt::Key_Tab, Qt::ControlModifier);
            break;
        case Weg::CtrlBildAb:
            QTest::keyClick(feld, Qt::Key_PageDown, Qt::ControlModifier);
            break;
        case Weg::Esc:
            QTest::keyClick(feld, Qt::Key_Escape);
            break;
        case Weg::AltN:
            alt(Qt::Key_N);
            break;
        case Weg::AltK:
            alt(Qt::Key_K);
            break;
        case Weg::AltL:
            alt(Qt::Key_L);
            break;
        case Weg::AltS:
            alt(Qt::Key_S);
            break;
        case Weg::Feldklick:
            klick(anderes);
            break;
        case Weg::Zeilenklick:
            zeileKlicken(s, 1);
            break;
        case Weg::Seitenreiter: {
            QTabBar* leiste = f.tabstammdaten->tabBar();
            klick(leiste, leiste->tabRect(andereSeite).center());
            break;
        }
        case Weg::Anmerkungsreiter: {
            QTabBar* leiste = s.reiter->tabBar();
            klick(leiste, leiste->tabRect(1).center());
            break;
        }
        case Weg::Seitenrad:
            // The wheel turns towards the other page, so that there is one to go to: from page 0
            // up to 1, from page 5 down to 0. Turned the other way at an end, the bar would stay
            // put even without the refusal.
            mausrad(f.tabstammdaten->tabBar(), andereSeite > ablehnung.seite);
            break;
        case Weg::Anmerkungsrad:
            mausrad(s.reiter->tabBar(), true);
            break;
        case Weg::Filterrad:
            mausrad(s.filter, true);
            break;
        case Weg::Filterklick:
            klick(s.filter);
            break;
        case Weg::Listenrad:
            mausrad(s.gitter->tabelle()->viewport(), true);
            break;
        case Weg::Feldrollen:
            mausrad(anderes, true);
            break;
        case Weg::Auswahlrad:
            // The page's lookup combos (the transmitters' presets) take no focus by the wheel.
            for (QComboBox* auswahl : f.tabstammdaten->currentWidget()->findChildren<QComboBox*>())
                if (auswahl != s.filter && auswahl->isVisible()) {
                    // Hides the table snapshot of the same name inside this block. On a page
                    // without such a combo the loop does nothing and the checks below are the
                    // whole test.
                    const QString vorher = auswahl->currentText();
                    mausrad(auswahl, true);
                    EXPECT_EQ(auswahl->currentText(), vorher)
                        << auswahl->objectName().toStdString();
                }
            break;
        case Weg::Neu:
            klick(f.cmdneu);
            break;
        case Weg::Kopieren:
            klick(f.cmdkopieren);
            break;
        case Weg::Loeschen:
            klick(f.cmdlöschen);
            break;
        case Weg::Schliessen:
            klick(f.cmdschliessen);
            break;
        case Weg::Schliessfeld:
            f.close();
            break;
        }
        ereignisseAbarbeiten();
        // The wheel over a list or a field scrolls it, and leaves no field.
        const bool bleibt =
            weg == Weg::Listenrad || weg == Weg::Feldrollen || weg == Weg::Auswahlrad;
        // One refusal for a way that tries to leave the field, none for the three that merely
        // scroll. Two would mean that the same input was checked again on the way, for instance by
        // the field and then by the save.
        EXPECT_EQ(boxen.texte().size(), bleibt ? 0 : 1) << boxen.texte().join(u'|').toStdString();
        EXPECT_EQ(boxen.unerwartet(), 0);
        EXPECT_TRUE(f.isVisible());
        // Also after New, Copy and Delete: the refusal must come before the button's own work
        // starts.
        EXPECT_EQ(f.bearbeitungsmodus, Stamm::Blaettern);
        EXPECT_EQ(f.tabstammdaten->currentIndex(), ablehnung.seite);
        EXPECT_EQ(s.reiter->currentIndex(), 0);
        EXPECT_EQ(QApplication::focusWidget(), feld);
        EXPECT_EQ(feld->text(), QString::fromUtf8(ablehnung.text));
        EXPECT_EQ(s.gitter->currentIndex().row(), 0);
        // The filter combo says which list is shown: the active records.
        EXPECT_EQ(s.filter->currentIndex(), 0);
        EXPECT_FALSE(s.filter->view()->isVisible());
        // Anton and Berta. Another count would mean that the filter had changed the list although
        // its combo still shows the old entry.
        EXPECT_EQ(s.gitter->tabelle()->model()->rowCount(), 2);
    });
    // Compared after the window has been destroyed with the refused input still in its field, so a
    // save on that last way would show too.
    EXPECT_EQ(bestand(), vorher);
}

// Six refused inputs by 26 ways make 156 cases. The first four bytes of the table's name are
// enough to tell the pages apart, and they end before the umlaut of 'Schläge', which keeps the
// names ASCII: 'SchlTab', for example.
INSTANTIATE_TEST_SUITE_P(
    Wege, AbgelehntesFeld,
    ::testing::Combine(::testing::Values(Ablehnung{seite::fahrzeuge, "Eigengewicht", "1000000"},
                                         Ablehnung{seite::artikel, "nummer", "1000"},
                                         Ablehnung{seite::adressen, "Name", "7"},
                                         Ablehnung{seite::schlaege, "Fläche", "1.000.000"},
                                         Ablehnung{seite::zuordnungen, "bezeichnung", "5 Tonnen"},
                                         Ablehnung{seite::sender, "bezeichnung", "-1"}),
                       ::testing::Values(Weg::Tab, Weg::ShiftTab, Weg::Enter, Weg::CtrlTab,
                                         Weg::CtrlBildAb, Weg::Esc, Weg::AltN, Weg::AltK, Weg::AltL,
                                         Weg::AltS, Weg::Feldklick, Weg::Zeilenklick,
                                         Weg::Seitenreiter, Weg::Anmerkungsreiter, Weg::Seitenrad,
                                         Weg::Anmerkungsrad, Weg::Filterrad, Weg::Filterklick,
                                         Weg::Listenrad, Weg::Feldrollen, Weg::Auswahlrad, Weg::Neu,
                                         Weg::Kopieren, Weg::Loeschen, Weg::Schliessen,
                                         Weg::Schliessfeld)),
    [](const auto& info) {
        return tabellen.at(std::get<0>(info.param).seite).toStdString().substr(0, 4) +
               wegname(std::get<1>(info.param));
    });

} // namespace

namespace {

// What the other program does: add a record, write the column the operator is typing in, write a
// different one, or delete the record shown.
enum class Fremdes { Einfuegen, GleicheSpalte, AndereSpalte, Loeschen };
// When it does so: while the typed name simply stands in its field, or while the question about an
// earlier write of that name is open.
enum class Moment { Getippt, FrageOffen };

// One row of the case table; its name becomes part of the test's name and so has to be plain
// letters.
struct FremdFall {
    const char* name;
    Fremdes schreiben;
    Moment moment;
};

// The other program's writes on record 11 of the page's table.
QString fremdeAnweisung(int index, Fremdes art) {
    const QString tabelle = tabellen.at(index);
    const QString name =
        index == seite::adressen ? QStringLiteral("Name") : QStringLiteral("bezeichnung");
    switch (art) {
    // The insert is the one write that leaves record 11 alone; it adds a record 13.
    case Fremdes::Einfuegen:
        return QStringLiteral("insert into [%1] (nummer, Aktiv, status, [%2]) values (13, 1, 7, "
                              "'Cäsar')")
            .arg(tabelle, name);
    case Fremdes::GleicheSpalte:
        // Appends to what is stored, so the value changes each time: 'Anton' becomes 'Anton 2',
        // and 'Anton fremd' becomes 'Anton fremd 2'. Writing a fixed text twice would leave
        // nothing to notice the second time.
        return QStringLiteral("update [%1] set [%2] = [%2] || ' 2' where nummer = 11")
            .arg(tabelle, name);
    case Fremdes::AndereSpalte:
        return QStringLiteral("update [%1] set Anmerkung = 'fremd' where nummer = 11").arg(tabelle);
    case Fremdes::Loeschen:
        return QStringLiteral("delete from [%1] where nummer = 11").arg(tabelle);
    }
    // Reached by no value of the enum; the function needs a return behind the switch.
    return {};
}

// One case is a page and a foreign write with its moment.
class FremdesBeimGetippten : public Stammwege,
                             public ::testing::WithParamInterface<std::tuple<int, FremdFall>> {};

} // namespace

// The operator has typed a name over record 11 and not left the field when another program
// writes: the moment is either that, or the question that a write of the name itself asks
// (answered Ja, take the stored record), open while the second write comes. Nothing ends the
// window; a write of another column or another row leaves the typed name, which leaving stores;
// the name written there too is asked about; an answer given over a record written again or
// deleted takes nothing and the line says so; a record deleted goes with a line; no other record
// is written.
TEST_P(FremdesBeimGetippten, NichtsGetipptesGehtStillVerloren) {
    const int index = std::get<0>(GetParam());
    const FremdFall fall = std::get<1>(GetParam());
    const QString tabelle = tabellen.at(index);
    const QString namensspalte =
        index == seite::adressen ? QStringLiteral("Name") : QStringLiteral("bezeichnung");
    const auto gespeichert = [&](const QString& spalte) {
        return wert(QStringLiteral("select [%1] from [%2] where nummer = 11").arg(spalte, tabelle))
            .toString();
    };
    Meldungsantworten boxen;
    const bool frageOffen = fall.moment == Moment::FrageOffen;
    // True when the write under the open question hits record 11 itself. The answer Ja was then
    // given about a state that no longer exists, so it takes nothing. An insert leaves the record
    // as it was asked about, and there Ja counts.
    const bool wiederGeschrieben = frageOffen && fall.schreiben != Fremdes::Einfuegen;
    // The answers are used up in the order they are queued. With the question open and the name
    // written again that is Ja for the first box and Nein for the second.
    if (frageOffen) boxen.antworten(jaTaste());
    // A question about the name written (again) is answered Nein: the typed name stays.
    if (fall.schreiben == Fremdes::GleicheSpalte) boxen.antworten(Qt::Key_Return);
    offen(index, [&](Stamm& f, Stamm::Seite& s) {
        QLineEdit* name = s.texte.value(namensspalte);
        tippen(name, QStringLiteral("Anton mein"));
        if (frageOffen) {
            // Runs the second write at the moment a box appears, that is, with the first question
            // open. The flag lets it happen once: exchange() gives true the first time and false
            // from then on, so a second box does not bring another write. The watcher ends with
            // this block.
            const BeimZeigen zweite([&, einmal = true]() mutable {
                if (std::exchange(einmal, false))
                    fremdOhneAbarbeiten(fremdeAnweisung(index, fall.schreiben));
            });
            fremd(QStringLiteral("update [%1] set [%2] = 'Anton fremd' where nummer = 11")
                      .arg(tabelle, namensspalte));
        } else {
            fremd(fremdeAnweisung(index, fall.schreiben));
        }
        ereignisseAbarbeiten();
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(boxen.offen(), 0);
        EXPECT_EQ(boxen.unerwartet(), 0);
        QStringList fragen;
        // One question for the first write, one more if the name was written by the tested write.
        // A different column, an insert or a deletion asks nothing of its own.
        if (frageOffen) fragen << frage(11);
        if (fall.schreiben == Fremdes::GleicheSpalte) fragen << frage(11);
        EXPECT_EQ(boxen.texte(), fragen);
        const QString verworfen = textladen(QStringLiteral("frmstamm"), QStringLiteral("geaendert"),
                                            QStringLiteral("verworfen"))
                                      .arg(11);
        // The dropped answer is looked for in the log, because after a deletion the line shows the
        // deletion and no longer this text.
        EXPECT_EQ(protokoll().contains(verworfen), wiederGeschrieben);
        if (fall.schreiben == Fremdes::Loeschen) {
            EXPECT_EQ(s.texte.value(namensspalte)->text(), QStringLiteral("Berta"));
            EXPECT_EQ(s.info->gezeigterText(), zeilentext("geloescht", 11));
            return;
        }
        EXPECT_EQ(s.info->text(), wiederGeschrieben ? verworfen : QString());
        // 'Anton fremd' in one case alone, the insert under the open question, where Ja was valid
        // and the stored name was taken. Elsewhere the typed name stands.
        EXPECT_EQ(name->text(), frageOffen && !wiederGeschrieben ? QStringLiteral("Anton fremd")
                                                                 : QStringLiteral("Anton mein"));
        if (fall.schreiben == Fremdes::AndereSpalte) {
            EXPECT_EQ(s.anmerkung->toPlainText(), QStringLiteral("fremd"));
        }
        // Leaves the record and so stores the typed name, if there still is one.
        zeileKlicken(s, 1);
        EXPECT_EQ(s.texte.value(namensspalte)->text(), QStringLiteral("Berta"));
    });
    EXPECT_EQ(
        wert(QStringLiteral("select status from [%1] where nummer = 12").arg(tabelle)).toInt(), 7)
        << "no other record written";
    if (fall.schreiben == Fremdes::Loeschen) {
        EXPECT_EQ(wert(QStringLiteral("select count(*) from [%1] where nummer = 11").arg(tabelle))
                      .toInt(),
                  0);
        return;
    }
    // The file must agree with what the field showed before the record was left, by the same
    // condition.
    EXPECT_EQ(gespeichert(namensspalte), frageOffen && !wiederGeschrieben
                                             ? QStringLiteral("Anton fremd")
                                             : QStringLiteral("Anton mein"));
    if (fall.schreiben == Fremdes::AndereSpalte) {
        EXPECT_EQ(gespeichert(QStringLiteral("Anmerkung")), QStringLiteral("fremd"));
    }
    if (fall.schreiben == Fremdes::Einfuegen) {
        EXPECT_EQ(
            wert(QStringLiteral("select status from [%1] where nummer = 13").arg(tabelle)).toInt(),
            7);
    }
}

// Eight foreign writes on each page. The names tell moment and write, as in
// 'FahrzeugeFrageLoeschen'.
INSTANTIATE_TEST_SUITE_P(
    Tabelle, FremdesBeimGetippten,
    ::testing::Combine(
        ::testing::Range(0, int(seite::anzahl)),
        ::testing::Values(
            FremdFall{"GetipptEinfuegen", Fremdes::Einfuegen, Moment::Getippt},
            FremdFall{"GetipptGleicheSpalte", Fremdes::GleicheSpalte, Moment::Getippt},
            FremdFall{"GetipptAndereSpalte", Fremdes::AndereSpalte, Moment::Getippt},
            FremdFall{"GetipptLoeschen", Fremdes::Loeschen, Moment::Getippt},
            FremdFall{"FrageEinfuegen", Fremdes::Einfuegen, Moment::FrageOffen},
            FremdFall{"FrageGleicheSpalte", Fremdes::GleicheSpalte, Moment::FrageOffen},
            FremdFall{"FrageAndereSpalte", Fremdes::AndereSpalte, Moment::FrageOffen},
            FremdFall{"FrageLoeschen", Fremdes::Loeschen, Moment::FrageOffen})),
    [](const auto& info) {
        return QString(tabellen.at(std::get<0>(info.param)))
                   .replace(QStringLiteral("ä"), QStringLiteral("ae"))
                   .toStdString() +
               std::get<1>(info.param).name;
    });

namespace {

// Another program's connection that holds the main database locked while it lives.
class Fremdsperre {
public:
    // BEGIN IMMEDIATE takes SQLite's write lock at once and not at the first write. Others cannot
    // write from then on but can still read, so the tests are able to look at the stored name
    // while the lock holds. The connection has a fixed name, so one such object may exist at a
    // time.
    explicit Fremdsperre(const QString& datei) {
        QSqlDatabase verbindung = QSqlDatabase::addDatabase("QSQLITE", "fremdsperre");
        verbindung.setDatabaseName(datei);
        EXPECT_TRUE(verbindung.open());
        EXPECT_TRUE(QSqlQuery(verbindung).exec("BEGIN IMMEDIATE"));
    }
    ~Fremdsperre() {
        // Closing the connection ends the open transaction and with it the lock. The false keeps
        // database() from opening the connection again, and the temporary handle is gone before
        // the name is removed.
        QSqlDatabase::database("fremdsperre", false).close();
        QSqlDatabase::removeDatabase("fremdsperre");
    }

private:
    // As a member it exists before the constructor's body takes the lock and until after the
    // destructor's body has released it.
    const db::SperreImEigenenFaden eigen;
};

// The ways out that save the record. The order is that of the names in sperrwegname().
enum class Sperrweg { Zeilenklick, Zeilentaste, Neu, AltN, Schliessen, Esc, Schliessfeld };

const char* sperrwegname(Sperrweg weg) {
    static const char* const namen[] = {"Zeilenklick", "Zeilentaste", "Neu",         "AltN",
                                        "Schliessen",  "Esc",         "Schliessfeld"};
    return namen[int(weg)];
}

// Adds the steps and checks for a save that meets a locked file: gehen() starts a way out,
// sekunde() lets the wait go on, and gegangen() tells whether the way has reached its goal.
class SperreBeimSpeichern : public Stammwege {
protected:
    // The way out from the typed field that saves the record.
    static void gehen(Stamm& f, Stamm::Seite& s, QLineEdit* feld, Sperrweg weg) {
        switch (weg) {
        case Sperrweg::Zeilenklick:
            zeileKlicken(s, 1);
            break;
        case Sperrweg::Zeilentaste:
            // A click on row 0, the record shown, puts the focus into the list without changing
            // the record; the Down key then makes the move to row 1.
            klick(s.gitter->tabelle()->viewport(),
                  s.gitter->tabelle()
                      ->visualRect(s.gitter->tabelle()->model()->index(0, 1))
                      .center());
            QTest::keyClick(s.gitter->tabelle(), Qt::Key_Down);
            break;
        case Sperrweg::Neu:
            klick(f.cmdneu);
            break;
        case Sperrweg::AltN:
            QTest::keyClick(feld, Qt::Key_N, Qt::AltModifier);
            tastenklickAbwarten();
            break;
        case Sperrweg::Schliessen:
            klick(f.cmdschliessen);
            break;
        case Sperrweg::Esc:
            QTest::keyClick(feld, Qt::Key_Escape);
            break;
        case Sperrweg::Schliessfeld:
            f.close();
            break;
        }
        ereignisseAbarbeiten();
    }
    static bool gegangen(Stamm& f, Stamm::Seite& s, Sperrweg weg) {
        // Each way has its own sign of success: the next record in list and form, the mode for a
        // new record, or the closed window. It is asked twice, while the file is locked and after
        // it is free.
        switch (weg) {
        case Sperrweg::Zeilenklick:
        case Sperrweg::Zeilentaste:
            return s.gitter->currentIndex().row() == 1 &&
                   s.texte.value(s.satz.seite().namensspalte)->text() == QStringLiteral("Berta");
        case Sperrweg::Neu:
        case Sperrweg::AltN:
            return f.bearbeitungsmodus == Stamm::Neu;
        case Sperrweg::Schliessen:
        case Sperrweg::Esc:
        case Sperrweg::Schliessfeld:
            return !f.isVisible();
        }
        return false;
    }
    QString gespeicherterName(int index) const {
        // Reads the file and not the form, so it tells a stored name from one that is just typed.
        return wert(QStringLiteral("select [%1] from [%2] where nummer = 11")
                        .arg(index == seite::adressen ? QStringLiteral("Name")
                                                      : QStringLiteral("bezeichnung"),
                             tabellen.at(index)))
            .toString();
    }
    QString text(const char* schluessel) const {
        // The texts about a waiting save name the record's number and the file, the latter with
        // the separators of the platform.
        return textladen(QStringLiteral("frmstamm"), QStringLiteral("speichernWartet"),
                         QString::fromLatin1(schluessel))
            .arg(QStringLiteral("11"), QDir::toNativeSeparators(mdb()));
    }
    static void sekunde() {
        // One second on the program's clock, followed by the work that has become due, such as the
        // next try to save.
        uhr::vorstellen(1000);
        ereignisseAbarbeiten();
    }
};

// One case is a page and a way out that saves.
class SperreBeimWeg : public SperreBeimSpeichern,
                      public ::testing::WithParamInterface<std::tuple<int, Sperrweg>> {};

} // namespace

// Another program holds the file locked for 5 s while the operator leaves a typed name by a way
// that saves it: the save waits beside the window and says so, the way is held, nothing is
// written and the name stays typed; once the file is free the name is stored and the way goes on.
TEST_P(SperreBeimWeg, DerWegWartetAufDieSpeicherung) {
    const auto [index, weg] = GetParam();
    Meldungsantworten boxen;
    offen(index, [&](Stamm& f, Stamm::Seite& s) {
        QLineEdit* name = s.texte.value(s.satz.seite().namensspalte);
        tippen(name, QStringLiteral("Anton mein"));
        // Held in an optional so that reset() can release the lock in the middle of the test. It
        // is built in place: a temporary would close the connection in its destructor and free the
        // file too early.
        std::optional<Fremdsperre> sperre(std::in_place, mdb());
        gehen(f, s, name, weg);
        // The first try waited for the lock; three more seconds pass while the file stays locked.
        for (int i = 0; i < 3; ++i)
            sekunde();
        // Found by its object name. The pointer is used again after the save has gone through, so
        // this relies on the notice being hidden by then and not deleted.
        auto* notiz = f.findChild<QDialog*>(QStringLiteral("sperrwarten"));
        ASSERT_TRUE(notiz && notiz->isVisible());
        EXPECT_EQ(s.info->text(), text("info"));
        EXPECT_TRUE(protokoll().contains(text("info")));
        EXPECT_FALSE(gegangen(f, s, weg));
        EXPECT_EQ(f.bearbeitungsmodus, Stamm::Blaettern);
        EXPECT_EQ(s.gitter->currentIndex().row(), 0);
        EXPECT_EQ(name->text(), QStringLiteral("Anton mein"));
        EXPECT_EQ(gespeicherterName(index), QStringLiteral("Anton"));

        // Nobody presses anything from here on. One second after the lock is gone the waiting save
        // must succeed and the held way must finish by itself.
        sperre.reset();
        sekunde();
        EXPECT_FALSE(notiz->isVisible());
        EXPECT_EQ(gespeicherterName(index), QStringLiteral("Anton mein"));
        EXPECT_TRUE(gegangen(f, s, weg));
        EXPECT_TRUE(protokoll().contains(text("durch")));
    });
    EXPECT_TRUE(boxen.texte().isEmpty()) << boxen.texte().join(u'|').toStdString();
    EXPECT_EQ(
        wert(QStringLiteral("select status from [%1] where nummer = 12").arg(tabellen.at(index)))
            .toInt(),
        7)
        << "no other record written";
}

// Three pages by seven ways, 21 cases, named by the first four letters of the table and the way,
// such as 'FahrZeilenklick'.
INSTANTIATE_TEST_SUITE_P(
    Wege, SperreBeimWeg,
    ::testing::Combine(::testing::Values(int(seite::fahrzeuge), int(seite::adressen),
                                         int(seite::sender)),
                       ::testing::Values(Sperrweg::Zeilenklick, Sperrweg::Zeilentaste,
                                         Sperrweg::Neu, Sperrweg::AltN, Sperrweg::Schliessen,
                                         Sperrweg::Esc, Sperrweg::Schliessfeld)),
    [](const auto& info) {
        return tabellen.at(std::get<0>(info.param)).toStdString().substr(0, 4) +
               sperrwegname(std::get<1>(info.param));
    });

// The operator gives the wait up with Esc on the notice: nothing moved, nothing is written, the
// typed name is still in its field, and the next way out stores it once the file is free.
TEST_F(SperreBeimSpeichern, AufgegebenBleibtAllesWieEsWar) {
    Meldungsantworten boxen;
    offen(seite::fahrzeuge, [&](Stamm& f, Stamm::Seite& s) {
        QLineEdit* name = s.texte.value(s.satz.seite().namensspalte);
        tippen(name, QStringLiteral("Anton mein"));
        std::optional<Fremdsperre> sperre(std::in_place, mdb());
        gehen(f, s, name, Sperrweg::Zeilenklick);
        auto* notiz = f.findChild<QDialog*>(QStringLiteral("sperrwarten"));
        ASSERT_TRUE(notiz && notiz->isVisible());
        // The key goes to the notice and not to the window, where Esc would be a way out of its
        // own.
        QTest::keyClick(notiz, Qt::Key_Escape);
        ereignisseAbarbeiten();
        EXPECT_FALSE(notiz->isVisible());
        EXPECT_EQ(s.info->text(), text("aufgegeben"));
        // The file is freed only after the operator has given up, and three seconds follow. A try
        // left running would store the name in that time, so the check for 'Anton' below shows
        // that the wait has really ended.
        sperre.reset();
        for (int i = 0; i < 3; ++i)
            sekunde();
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(s.gitter->currentIndex().row(), 0);
        EXPECT_EQ(name->text(), QStringLiteral("Anton mein"));
        EXPECT_EQ(gespeicherterName(seite::fahrzeuge), QStringLiteral("Anton"));

        // Giving up did not lose the input: a new way out saves it as any other would, and the
        // window closes.
        gehen(f, s, name, Sperrweg::Schliessen);
        EXPECT_FALSE(f.isVisible());
    });
    EXPECT_EQ(gespeicherterName(seite::fahrzeuge), QStringLiteral("Anton mein"));
    EXPECT_TRUE(boxen.texte().isEmpty()) << boxen.texte().join(u'|').toStdString();
}

namespace {

// The parameter is the page.
class StehendeFrage : public Stammwege, public ::testing::WithParamInterface<int> {};

} // namespace

// The question about record 11's name stands, unanswered, after the notice has returned: the list
// shows another record's name written meanwhile at once, a further write of the name opens no
// second box, and the answer Ja, given over a record written again, takes nothing and the line says
// so; the write is then asked about in its turn (Nein keeps the typed name, which leaving stores).
TEST_P(StehendeFrage, DieListeNimmtAufUndDieAntwortGehoertZumSatz) {
    const int index = GetParam();
    const QString tabelle = tabellen.at(index);
    const QString namensspalte =
        index == seite::adressen ? QStringLiteral("Name") : QStringLiteral("bezeichnung");
    Meldungsantworten boxen;
    // The first box is left standing without an answer, so fremd() returns while it is open. The
    // Return behind it is for the second question, which comes once the first has been answered.
    boxen.antworten(Meldungsantworten::stehenLassen);
    boxen.antworten(Qt::Key_Return);
    offen(index, [&](Stamm& f, Stamm::Seite& s) {
        QLineEdit* name = s.texte.value(namensspalte);
        tippen(name, QStringLiteral("Anton mein"));
        fremd(QStringLiteral("update [%1] set [%2] = 'Anton fremd' where nummer = 11")
                  .arg(tabelle, namensspalte));
        ASSERT_TRUE(boxen.steht()) << "the notice has returned with the question standing";
        fremd(QStringLiteral("update [%1] set [%2] = 'Berta fremd' where nummer = 12")
                  .arg(tabelle, namensspalte));
        const QAbstractItemModel* liste = s.gitter->tabelle()->model();
        bool gezeigt = false;
        // Looks through each column, so the test need not know where a page's list shows the name.
        // match() starts at row 0 and gives an empty list when nothing is found.
        for (int spalte = 0; spalte < liste->columnCount(); ++spalte)
            gezeigt = gezeigt || !liste
                                      ->match(liste->index(0, spalte), Qt::DisplayRole,
                                              QStringLiteral("Berta fremd"))
                                      .isEmpty();
        EXPECT_TRUE(gezeigt) << "the list took it in under the question";
        // Record 11 now holds 'Anton fremd 2', while the open question was asked about 'Anton
        // fremd'. That difference is what makes the coming Ja void.
        fremd(fremdeAnweisung(index, Fremdes::GleicheSpalte));
        EXPECT_TRUE(boxen.steht());
        EXPECT_EQ(boxen.texte(), QStringList{frage(11)}) << "no second box";

        boxen.stehendeBeantworten(jaTaste());
        ereignisseAbarbeiten();
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(boxen.unerwartet(), 0);
        EXPECT_EQ(boxen.offen(), 0);
        // The first question and the one about the later write, which came after the void answer
        // and took the queued Nein.
        EXPECT_EQ(boxen.texte(), (QStringList{frage(11), frage(11)}));
        const QString verworfen = textladen(QStringLiteral("frmstamm"), QStringLiteral("geaendert"),
                                            QStringLiteral("verworfen"))
                                      .arg(11);
        EXPECT_EQ(s.info->text(), verworfen);
        EXPECT_TRUE(protokoll().contains(verworfen));
        EXPECT_EQ(name->text(), QStringLiteral("Anton mein"));
        zeileKlicken(s, 1);
        EXPECT_EQ(s.texte.value(namensspalte)->text(), QStringLiteral("Berta fremd"));
    });
    EXPECT_EQ(
        wert(QStringLiteral("select [%1] from [%2] where nummer = 11").arg(namensspalte, tabelle))
            .toString(),
        QStringLiteral("Anton mein"));
    // The other program changed just the name of record 12, so its 7 is still there unless the
    // window saved that record.
    EXPECT_EQ(
        wert(QStringLiteral("select status from [%1] where nummer = 12").arg(tabelle)).toInt(), 7)
        << "no other record written";
}

INSTANTIATE_TEST_SUITE_P(Seiten, StehendeFrage, ::testing::Range(0, int(seite::anzahl)),
                         [](const auto& info) {
                             return QString(tabellen.at(info.param))
                                 .replace(QStringLiteral("ä"), QStringLiteral("ae"))
                                 .toStdString();
                         });

namespace {

// Where another program's record falls in a page's list: before the first, among the records,
// behind the last, by number and by name alike.
struct EinfuegePlatz {
    // Last part of the case's name.
    const char* name;
    int nummer;
    // Held as UTF-8 because of 'cäsar'; its small letter also tests that the list and the file
    // agree on how to order upper and lower case.
    const char* bezeichnung;
};

// One case is a page, the column it is sorted by (0 for the number, 1 for the name) and the place
// of the new record.
class FremdEingefuegt : public Stammwege,
                        public ::testing::WithParamInterface<std::tuple<int, int, EinfuegePlatz>> {
};

} // namespace

// Another program inserts a record while a page is listed by number or by name: it joins the list
// where the order puts it, the record shown stays the operator's, and the list reads as the file
// orders it.
TEST_P(FremdEingefuegt, DerSatzStehtWoDieOrdnungIhnHinstellt) {
    const auto [index, sortspalte, platz] = GetParam();
    const QString tabelle = tabellen.at(index);
    const QString name =
        index == seite::adressen ? QStringLiteral("Name") : QStringLiteral("bezeichnung");
    // With these the list is Anton, Berta, dora, Emil. The new record comes before Anton, between
    // Berta and dora, or behind Emil, whichever of the two columns orders the list.
    db::ausfuehren(mdb(), QStringLiteral("insert into [%1] (nummer, Aktiv, status, [%2]) values "
                                         "(14, 1, 7, 'dora'), (16, 1, 7, 'Emil')")
                              .arg(tabelle, name));
    Meldungsantworten boxen;
    offen(index, [&](Stamm& f, Stamm::Seite& s) {
        QHeaderView* kopf = s.gitter->horizontalHeader();
        // A click on the column's heading, five pixels in from its left edge and at half its
        // height, sorts the list by that column.
        klick(kopf->viewport(),
              {kopf->sectionViewportPosition(sortspalte) + 5, kopf->height() / 2});
        ereignisseAbarbeiten();
        zeileKlicken(s, 1);
        // Whatever record the click on row 1 has brought up is taken as the one to keep, so the
        // test does not depend on the direction of the sorting.
        const QString gezeigt = s.texte.value(name)->text();
        ASSERT_FALSE(gezeigt.isEmpty());
        fremd(QStringLiteral("insert into [%1] (nummer, Aktiv, status, [%2]) values (%3, 1, 7, "
                             "'%4')")
                  .arg(tabelle, name)
                  .arg(platz.nummer)
                  .arg(QString::fromUtf8(platz.bezeichnung)));
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(s.texte.value(name)->text(), gezeigt);
        const QAbstractItemModel* modell = s.gitter->tabelle()->model();
        // The current row has to move along with its record: an insert in front of it shifts it
        // from row 1 to row 2, and the name in that row must still be the one in the form.
        EXPECT_EQ(modell->index(s.gitter->tabelle()->currentIndex().row(), 1).data().toString(),
                  gezeigt);
        QStringList liste;
        for (int zeile = 0; zeile < modell->rowCount(); ++zeile)
            liste << modell->index(zeile, 1).data().toString();
        // The list's query read afresh.
        QStringList erwartet;
        // Uses the same record source as the list, including its order, but runs it anew. The
        // window's list, which was brought up to date while open, must read the same from top to
        // bottom.
        Datensatzgruppe frisch(mdb(), s.ansicht->recordSource());
        const QString feld = s.gitter->spalte(1).datenfeld;
        for (; !frisch.eof(); frisch.moveNext())
            erwartet << frisch.field(feld).toString();
        EXPECT_EQ(liste, erwartet);
        // The two seeded records, the two added above and the one from the other program. It also
        // rules out that two empty lists were found equal.
        EXPECT_EQ(liste.size(), 5);
    });
    EXPECT_EQ(boxen.unerwartet(), 0);
}

// Two sort columns and three places for each page, which gives names such as
// 'SchlaegeNummerVorne'.
INSTANTIATE_TEST_SUITE_P(
    Tabelle, FremdEingefuegt,
    ::testing::Combine(::testing::Range(0, int(seite::anzahl)), ::testing::Values(0, 1),
                       ::testing::Values(EinfuegePlatz{"Vorne", 5, "Aal"},
                                         EinfuegePlatz{"Mitte", 13, "cäsar"},
                                         EinfuegePlatz{"Hinten", 99, "Zeppelin"})),
    [](const auto& info) {
        return QString(tabellen.at(std::get<0>(info.param)))
                   .replace(QStringLiteral("ä"), QStringLiteral("ae"))
                   .toStdString() +
               (std::get<1>(info.param) == 0 ? "Nummer" : "Name") + std::get<2>(info.param).name;
    });
