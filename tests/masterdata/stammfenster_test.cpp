/*
 * Works the master-data window as an operator would and checks what it shows, which message it
 * gives and what ends up in the database. Most cases pass their steps to offen, which builds a
 * window and lets zeigen run them through the modal handler while the window counts as open; cases
 * that need several openings or another page set the handler themselves. Database results are
 * mostly read after zeigen has returned, since closing can save too. Steps that depend on keyboard
 * focus first show the window and wait until it is active.
 */
#include "frame/globale.h"
#include "frame/texte.h"
#include "masterdata/stamm.h"
#include "platform/datenansicht.h"
#include "platform/datenbank.h"
#include "platform/uhr.h"
#include "support/besitzerfenster.h"
#include "support/bildschirm.h"
#include "support/dialogwege.h"
#include "support/echtzeit.h"
#include "support/meldungsantworten.h"
#include "support/programmordner.h"
#include "widgets/datengitter.h"
#include "widgets/infozeile.h"
#include "widgets/meldungen.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFocusEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>
#include <functional>

namespace {

// The master-data window on the article page, with the articles 27 Weizen and 28 Gerste.
class Stammfenster : public Programmordner {
protected:
    // The base has to set up first, as it provides the database. After that the article table
    // holds exactly two rows, so list row 0 is 27 Weizen and row 1 is 28 Gerste in the order by
    // number.
    void SetUp() override {
        Programmordner::SetUp();
        db::ausfuehren(mdb(), QStringLiteral("delete from Artikel"));
        weizen = artikel(27, QStringLiteral("Weizen"));
        artikel(28, QStringLiteral("Gerste"));
    }
    qint64 artikel(int nummer, const QString& name) {
        db::ausfuehren(mdb(),
                       QStringLiteral("insert into Artikel (nummer, Aktiv, status, bezeichnung) "
                                      "values (?, 1, 0, ?)"),
                       {nummer, name});
        return db::wert(mdb(), QStringLiteral("select last_insert_rowid()")).toLongLong();
    }
    // Shows the window and runs the steps while it is open.
    void offen(const std::function<void(Stamm&, Stamm::Seite&)>& schritte) {
        // Each call gets its own window. The handler refers to it and runs inside zeigen, so
        // handler and window have to live in the same scope.
        Stamm fenster;
        meldung::setModalHandler([&](QDialog*) {
            // The window opens on the vehicle page, so the article page is brought to the front
            // before the steps run.
            fenster.tabstammdaten->setCurrentIndex(seite::artikel);
            schritte(fenster, fenster.seite(seite::artikel));
            return int(QDialog::Accepted);
        });
        fenster.zeigen();
    }
    static QLineEdit* feld(Stamm::Seite& s, const char* spalte) {
        // The column name is the key of the map. An unknown name gives a null pointer and the next
        // access crashes, and since the text is read as Latin-1, a name with an umlaut in UTF-8
        // would not match.
        return s.texte.value(QString::fromLatin1(spalte));
    }
    static void klicken(Stamm::Seite& s, int zeile) {
        const QModelIndex zelle = s.gitter->model()->index(zeile, 0);
        // A click without a visible window: making the cell current moves the record, and the
        // signal sent by hand stands for the click itself.
        s.gitter->setCurrentIndex(zelle);
        emit s.gitter->clicked(zelle);
    }
    // The window shown as the operator sees it, and his click on the delete button.
    static void loeschenKlicken(Stamm& f) {
        if (!f.isVisible()) {
            f.show();
            // A mouse event needs a window that is really on the screen, so the click waits for
            // it. An assertion that fails here leaves only this helper, not the calling case.
            ASSERT_TRUE(echtzeit::fensterSichtbarAbwarten(&f));
        }
        QTest::mouseClick(f.cmdlöschen, Qt::LeftButton);
    }
    // His click on a row of the list, on the window shown.
    static void zeileKlicken(Stamm& f, Stamm::Seite& s, int zeile) {
        if (!f.isVisible()) {
            f.show();
            ASSERT_TRUE(echtzeit::fensterSichtbarAbwarten(&f));
        }
        QTableView* tabelle = s.gitter->tabelle();
        // A table view takes its mouse events at the viewport, and visualRect gives coordinates
        // relative to it. Column 1 is the description.
        QTest::mouseClick(tabelle->viewport(), Qt::LeftButton, {},
                          tabelle->visualRect(tabelle->model()->index(zeile, 1)).center());
    }
    static void fokus(QWidget* feld) {
        // The event is sent straight to the field, so the window hears of an entered field even
        // when it is not active and real focus could not move.
        QFocusEvent ereignis(QEvent::FocusIn);
        QApplication::sendEvent(feld, &ereignis);
    }
    static QString letzteMeldung() {
        // An empty list has no last element, so the case without any message is answered with an
        // empty text.
        return meldung::aufgezeichnet().isEmpty() ? QString()
                                                  : meldung::aufgezeichnet().last().text;
    }
    static QString allgemein(const char* schluessel) {
        return textladen(QStringLiteral("frmstamm"), QStringLiteral("allgemein"),
                         QString::fromLatin1(schluessel));
    }
    QString bezeichnung(int nummer) const {
        // For a number without a row this gives an empty text, which the cases use to prove that a
        // number is gone.
        return wert(QStringLiteral("select bezeichnung from Artikel where nummer = ?"), {nummer})
            .toString();
    }

    // Key of article 27, used where a weighing has to refer to it.
    qint64 weizen = 0;
};

TEST_F(Stammfenster, OpeningShowsTheFirstRecordAndMovingSavesTheRecordLeft) {
    offen([&](Stamm& f, Stamm::Seite& s) {
        EXPECT_EQ(f.bearbeitungsmodus, Stamm::Blaettern);
        EXPECT_EQ(feld(s, "bezeichnung")->text(), QStringLiteral("Weizen"));
        feld(s, "bezeichnung")->setFocus();
        // Text set from code is no typing and sends no textEdited signal, so the changed mark is
        // set by hand.
        s.geaendert = true;
        feld(s, "bezeichnung")->setText(QStringLiteral("  Winterweizen "));
        // Moving to row 1 saves the record left behind. The blanks typed around the name are gone
        // in the database afterwards.
        klicken(s, 1);
        EXPECT_EQ(feld(s, "bezeichnung")->text(), QStringLiteral("Gerste"));
        EXPECT_EQ(f.cmdschliessen->text(), QStringLiteral("&Schließen"));
        EXPECT_FALSE(f.cmdok->isEnabled());
        EXPECT_FALSE(f.tabstammdaten->isTabEnabled(seite::sender)) << "no radio control in use";
    });
    EXPECT_EQ(bezeichnung(27), QStringLiteral("Winterweizen"));
}

// The operator types a new description, leaves the record for another one with the mouse and
// with the keys: the list shows each saved text at once, the record's fields show it on coming
// back, and a new opening of the window lists it too.
TEST_F(Stammfenster, ATextSavedOnMovingShowsInTheListAndAfterReopening) {
    const auto listentext = [](Stamm::Seite& s, int zeile) {
        return s.gitter->model()->index(zeile, 1).data().toString();
    };
    const auto tippen = [](QLineEdit* feld, const QString& text) {
        QTest::mouseClick(feld, Qt::LeftButton);
        // Selecting first makes the keys replace the old text; otherwise they would be inserted
        // into it.
        feld->selectAll();
        QTest::keyClicks(feld, text);
    };
    offen([&](Stamm& f, Stamm::Seite& s) {
        f.show();
        f.activateWindow();
        ASSERT_TRUE(echtzeit::fensterAktivAbwarten(&f));
        QTableView* liste = s.gitter->tabelle();
        tippen(feld(s, "bezeichnung"), QStringLiteral("Sorte 12"));
        QTest::mouseClick(liste->viewport(), Qt::LeftButton, {},
                          liste->visualRect(liste->model()->index(1, 1)).center());
        // Work the click has left in the event queue has to be done before fields, list and
        // database are compared.
        QCoreApplication::processEvents();
        ASSERT_EQ(feld(s, "bezeichnung")->text(), QStringLiteral("Gerste"));
        EXPECT_EQ(bezeichnung(27), QStringLiteral("Sorte 12"));
        EXPECT_EQ(listentext(s, 0), QStringLiteral("Sorte 12"));
        EXPECT_TRUE(zeigtDenStand(liste->viewport()));

        // Enter leads from the description into the list, whose arrow key moves.
        tippen(feld(s, "bezeichnung"), QStringLiteral("Sorte 13"));
        QTest::keyClick(feld(s, "bezeichnung"), Qt::Key_Return);
        ASSERT_TRUE(s.gitter->hasFocus());
        // The current row is 28, so moving up saves its new text and loads 27. Both list rows are
        // then checked, to see that the second save did not disturb the first text.
        QTest::keyClick(liste, Qt::Key_Up);
        QCoreApplication::processEvents();
        EXPECT_EQ(bezeichnung(28), QStringLiteral("Sorte 13"));
        EXPECT_EQ(listentext(s, 1), QStringLiteral("Sorte 13"));
        EXPECT_EQ(listentext(s, 0), QStringLiteral("Sorte 12"));
        EXPECT_EQ(feld(s, "bezeichnung")->text(), QStringLiteral("Sorte 12"));
        EXPECT_TRUE(zeigtDenStand(liste->viewport()));
        // Going back loads 28 from its row again, which shows that the field text comes from what
        // was stored.
        QTest::keyClick(liste, Qt::Key_Down);
        EXPECT_EQ(feld(s, "bezeichnung")->text(), QStringLiteral("Sorte 13"));
        QTest::mouseClick(f.cmdschliessen, Qt::LeftButton);
        EXPECT_TRUE(f.isHidden());
    });
    EXPECT_EQ(bezeichnung(27), QStringLiteral("Sorte 12"));
    EXPECT_EQ(bezeichnung(28), QStringLiteral("Sorte 13"));
    // A second window has no memory of the first, so its list and fields can show the texts only
    // if they were stored.
    offen([&](Stamm&, Stamm::Seite& s) {
        EXPECT_EQ(listentext(s, 0), QStringLiteral("Sorte 12"));
        EXPECT_EQ(listentext(s, 1), QStringLiteral("Sorte 13"));
        EXPECT_EQ(feld(s, "bezeichnung")->text(), QStringLiteral("Sorte 12"));
    });
}

TEST_F(Stammfenster, ARefusedBrowseSaveKeepsTheListAndTheInputOnTheRecord) {
    offen([&](Stamm&, Stamm::Seite& s) {
        s.geaendert = true;
        // Number 28 is Gerste's, so the save caused by the click is refused with the text for a
        // number in use.
        feld(s, "nummer")->setText(QStringLiteral("28"));
        klicken(s, 1);
        EXPECT_EQ(letzteMeldung(), allgemein("26"));
        // The list must go back to the record whose input is still in the fields. Standing on row
        // 1 with Weizen's texts, a later save would write them over Gerste.
        EXPECT_EQ(s.ansicht->recordset().absolutePosition(), 0);
        EXPECT_FALSE(s.ansicht->recordset().isEditing());
        EXPECT_EQ(feld(s, "nummer")->text(), QStringLiteral("28"));
        EXPECT_EQ(feld(s, "bezeichnung")->text(), QStringLiteral("Weizen"));
        // Corrected, the move saves and goes on.
        feld(s, "nummer")->setText(QStringLiteral("29"));
        klicken(s, 1);
        EXPECT_EQ(feld(s, "bezeichnung")->text(), QStringLiteral("Gerste"));
    });
    // The record was renumbered and not copied: 29 carries the name and no row with 27 is left.
    EXPECT_EQ(bezeichnung(29), QStringLiteral("Weizen"));
    EXPECT_EQ(bezeichnung(27), QString());
}

TEST_F(Stammfenster, OkLeavesNewModeOnlyOnceTheRecordIsStored) {
    offen([&](Stamm& f, Stamm::Seite& s) {
        // The second tab is put in front so that the check below can see New bring back the first
        // one, where the number field is.
        s.reiter->setCurrentIndex(1);
        f.cmdneu_Click();
        EXPECT_EQ(f.bearbeitungsmodus, Stamm::Neu);
        EXPECT_EQ(s.reiter->currentIndex(), 0);
        EXPECT_EQ(feld(s, "nummer")->text(), QStringLiteral("29"));
        EXPECT_TRUE(s.aktiv->isChecked());
        EXPECT_EQ(f.cmdschliessen->text(), QStringLiteral("&Abbrechen"));
        // List and other pages are locked while a new record is open, so nothing can lead away
        // from it except Ok or cancelling.
        EXPECT_FALSE(s.gitter->isEnabled());
        EXPECT_FALSE(f.tabstammdaten->isTabEnabled(seite::fahrzeuge));
        feld(s, "nummer")->setText(QStringLiteral("27"));
        feld(s, "bezeichnung")->setText(QStringLiteral("Hafer"));
        // Number 27 is taken. Leaving New mode here would lose the typed record, so mode and texts
        // have to stay for a correction.
        f.cmdok_Click();
        EXPECT_EQ(letzteMeldung(), allgemein("26"));
        EXPECT_EQ(f.bearbeitungsmodus, Stamm::Neu);
        EXPECT_EQ(feld(s, "bezeichnung")->text(), QStringLiteral("Hafer"));
        feld(s, "nummer")->setText(QStringLiteral("30"));
        f.cmdok_Click();
        EXPECT_EQ(f.bearbeitungsmodus, Stamm::Blaettern);
        EXPECT_EQ(feld(s, "nummer")->text(), QStringLiteral("30"));
        EXPECT_EQ(f.cmdschliessen->text(), QStringLiteral("&Schließen"));
        // A copy needs no touched field either to be stored.
        f.cmdkopieren_Click();
        // The highest number is now 30, so the copy gets 31. Ok stores it although no field was
        // touched, unlike a browse save, which may depend on a change.
        EXPECT_EQ(feld(s, "nummer")->text(), QStringLiteral("31"));
        f.cmdok_Click();
        EXPECT_EQ(f.bearbeitungsmodus, Stamm::Blaettern);
    });
    EXPECT_EQ(bezeichnung(30), QStringLiteral("Hafer"));
    EXPECT_EQ(bezeichnung(31), QStringLiteral("Hafer"));
    // 27, 28, 30 and 31; the refused attempt with 27 left no row behind.
    EXPECT_EQ(anzahl(QStringLiteral("Artikel")), 4);
}

TEST_F(Stammfenster, CancelDropsTheNewRecordAndReloadsTheOneShown) {
    offen([&](Stamm& f, Stamm::Seite& s) {
        f.cmdneu_Click();
        feld(s, "bezeichnung")->setText(QStringLiteral("Hafer"));
        // In New mode this button cancels, so the window stays open and the record shown before
        // comes back into the fields.
        f.cmdschliessen_Click();
        EXPECT_EQ(f.bearbeitungsmodus, Stamm::Blaettern);
        EXPECT_EQ(feld(s, "bezeichnung")->text(), QStringLiteral("Weizen"));
    });
    EXPECT_EQ(anzahl(QStringLiteral("Artikel")), 2);
}

TEST_F(Stammfenster, DeleteAsksAndRefusesARecordThatAWeighingUses) {
    // The weighing holds the article's key, which makes Weizen the record that may not be deleted
    // and leaves Gerste free.
    db::ausfuehren(mdb(), QStringLiteral("insert into Wiegungen (nummer, Artikel) values (1, ?)"),
                   {weizen});
    offen([&](Stamm& f, Stamm::Seite& s) {
        // A box blocks inside the click that opens it, so its answer has to be queued before that
        // click. unerwartet counts boxes no answer was meant for.
        Meldungsantworten boxen;
        boxen.antworten(Qt::Key_Return); // Nein, the default
        loeschenKlicken(f);
        EXPECT_EQ(letzteMeldung(), allgemein("13"));
        // Two boxes follow one click here: the question, answered with yes, and then the notice
        // that the record is in use.
        boxen.antworten(jaTaste());
        boxen.antworten(Qt::Key_Return);
        loeschenKlicken(f);
        EXPECT_EQ(letzteMeldung(), allgemein("12"));
        EXPECT_EQ(f.bearbeitungsmodus, Stamm::Blaettern);
        zeileKlicken(f, s, 1);
        boxen.antworten(jaTaste());
        loeschenKlicken(f);
        // Gerste is deleted without a second box, and the window goes to the record that is left.
        EXPECT_EQ(feld(s, "bezeichnung")->text(), QStringLiteral("Weizen"));
        boxen.antworten(jaTaste());
        boxen.antworten(Qt::Key_Return);
        loeschenKlicken(f);
        EXPECT_EQ(letzteMeldung(), allgemein("12"));
        // One box for the refused question, two for the used record, one for Gerste and again two
        // for Weizen make six.
        EXPECT_EQ(boxen.texte().size(), 6);
        EXPECT_EQ(boxen.unerwartet(), 0);
    });
    EXPECT_EQ(anzahl(QStringLiteral("Artikel")), 1);
}

TEST_F(Stammfenster, EscCancelsNewModeAndASecondEscWaitsForAFieldFocus) {
    offen([&](Stamm& f, Stamm::Seite& s) {
        f.cmdneu_Click();
        QTest::keyClick(feld(s, "bezeichnung"), Qt::Key_Escape);
        EXPECT_EQ(f.bearbeitungsmodus, Stamm::Blaettern);
        EXPECT_EQ(feld(s, "bezeichnung")->text(), QStringLiteral("Weizen"));
        f.cmdneu_Click();
        // No field has received the focus since the first Esc, and until one does, a further Esc
        // has no effect.
        QTest::keyClick(&f, Qt::Key_Escape);
        EXPECT_EQ(f.bearbeitungsmodus, Stamm::Neu) << "the second Esc is ignored";
        // Entering any field, here the Aktiv box, makes Esc work again.
        fokus(s.aktiv);
        QTest::keyClick(&f, Qt::Key_Escape);
        EXPECT_EQ(f.bearbeitungsmodus, Stamm::Blaettern);
    });
}

TEST_F(Stammfenster, CloseInBrowseModeStaysOpenOnAnInvalidRecord) {
    offen([&](Stamm& f, Stamm::Seite& s) {
        f.show();
        // A description that begins with a number is not valid, so the check on closing refuses it
        // and close returns false.
        feld(s, "bezeichnung")->setText(QStringLiteral("5 Tonnen"));
        EXPECT_FALSE(f.close());
        // The message is put together from two stored texts with an empty line between them.
        EXPECT_EQ(letzteMeldung(),
                  textladen(QStringLiteral("frmstamm"), QStringLiteral("txtartikelbezeichnung"),
                            QStringLiteral("1")) +
                      QStringLiteral("\n\n") +
                      textladen(QStringLiteral("frmstamm"), QStringLiteral("txtartikelbezeichnung"),
                                QStringLiteral("2")));
        // Until the rejected field has the focus again, the next check stops at once.
        feld(s, "bezeichnung")->setText(QStringLiteral("Weizen"));
        // The text is valid by now, yet the window still refuses, because the rejected field has
        // not been entered again. The focus event that follows lifts this.
        EXPECT_FALSE(f.close());
        fokus(feld(s, "bezeichnung"));
        EXPECT_TRUE(f.close());
    });
}

TEST_F(Stammfenster, DeletingTheLastRecordLeavesDefaultsInDisabledFields) {
    db::ausfuehren(mdb(), QStringLiteral("delete from Artikel where nummer = 28"));
    offen([&](Stamm& f, Stamm::Seite& s) {
        {
            // The queued answers end with this block. The message further down is expected without
            // an answer being prepared for it.
            Meldungsantworten boxen;
            boxen.antworten(jaTaste());
            loeschenKlicken(f);
            EXPECT_EQ(boxen.unerwartet(), 0);
        }
        // Without a current row the fields show the defaults, an empty description and Aktiv set,
        // and are locked so that nothing can be typed into a record that does not exist.
        EXPECT_FALSE(s.ansicht->recordset().hatAktuelleZeile());
        EXPECT_EQ(feld(s, "bezeichnung")->text(), QString());
        EXPECT_TRUE(s.aktiv->isChecked());
        EXPECT_FALSE(feld(s, "bezeichnung")->isEnabled());
        EXPECT_FALSE(f.cmdlöschen->isEnabled());
        EXPECT_FALSE(f.cmdkopieren->isEnabled());
        // An emptied number field gives the zero-number text and deletes nothing.
        f.cmdneu_Click();
        f.cmdschliessen_Click();
        feld(s, "nummer")->clear();
        // The button is disabled on an empty page, so its handler is called directly. An empty
        // number counts as 0 and is turned away before any question is asked.
        f.cmdlöschen_Click();
        EXPECT_EQ(letzteMeldung(), allgemein("11"));
    });
    EXPECT_EQ(anzahl(QStringLiteral("Artikel")), 0);
}

TEST_F(Stammfenster, AVehicleNumberFilterThatIsNoNumberIsEmptiedAndTheRestApplies) {
    db::ausfuehren(mdb(), QStringLiteral("insert into Fahrzeuge (nummer, Aktiv, status, "
                                         "bezeichnung) values (3, 1, 0, 'Kipper'), "
                                         "(4, 1, 0, 'Hänger')"));
    offen([&](Stamm& f, Stamm::Seite&) {
        Stamm::Seite& fz = f.seite(seite::fahrzeuge);
        f.tabstammdaten->setCurrentIndex(seite::fahrzeuge);
        fz.namensfilter->setText(QStringLiteral("h"));
        fz.nummerfilter->setText(QStringLiteral("7x"));
        // anzeige applies both filter fields. The number is no number, so it is reported and
        // emptied, and the name filter "h" alone leaves Hänger.
        f.anzeige(seite::fahrzeuge);
        EXPECT_EQ(letzteMeldung(), allgemein("0"));
        EXPECT_EQ(fz.nummerfilter->text(), QString());
        EXPECT_EQ(fz.ansicht->recordset().recordCount(), 1);
        EXPECT_EQ(fz.texte.value(QStringLiteral("bezeichnung"))->text(), QStringLiteral("Hänger"));
        // Header clicks: the description sorts, the weight keeps the order, the number sorts.
        fz.namensfilter->clear();
        // The description field shows the current record, which after a new query is the first of
        // the list, so this one text tells the sort order.
        const auto erste = [&] { return fz.texte.value(QStringLiteral("bezeichnung"))->text(); };
        // The signal is sent as a click on the column header would send it. By description Hänger
        // comes before Kipper, by number Kipper (3) before Hänger (4).
        emit fz.gitter->horizontalHeader()->sectionClicked(1);
        EXPECT_EQ(erste(), QStringLiteral("Hänger"));
        emit fz.gitter->horizontalHeader()->sectionClicked(2);
        EXPECT_EQ(erste(), QStringLiteral("Hänger"));
        emit fz.gitter->horizontalHeader()->sectionClicked(0);
        EXPECT_EQ(erste(), QStringLiteral("Kipper"));
    });
}

TEST_F(Stammfenster, EnterLeadsFromAktivToTheDescriptionAndFromTheLastFieldToOk) {
    offen([&](Stamm& f, Stamm::Seite& s) {
        f.show();
        f.activateWindow();
        // Qt gives keyboard focus to a widget only in the active window, so without this wait the
        // focus checks below would mean nothing.
        ASSERT_TRUE(echtzeit::fensterAktivAbwarten(&f));
        f.cmdneu_Click();
        feld(s, "bezeichnung")->setText(QStringLiteral("Hafer"));
        QTest::keyClick(s.aktiv, Qt::Key_Return);
        EXPECT_TRUE(feld(s, "bezeichnung")->hasFocus());
        // The description is the last field of the article page, so in New mode Return leads on to
        // Ok, where another Return stores the record.
        QTest::keyClick(feld(s, "bezeichnung"), Qt::Key_Return);
        EXPECT_TRUE(f.cmdok->hasFocus());
        QTest::keyClick(f.cmdok, Qt::Key_Return);
        EXPECT_EQ(f.bearbeitungsmodus, Stamm::Blaettern);
        // In browse mode the chain ends in the list.
        feld(s, "bezeichnung")->setFocus();
        // While browsing Ok is disabled and cannot take the focus, so the same key ends in the
        // list.
        QTest::keyClick(feld(s, "bezeichnung"), Qt::Key_Return);
        EXPECT_TRUE(s.gitter->hasFocus());
        // The remark has several lines, so Return belongs to its text: it adds a line break to the
        // empty field and does not move on.
        QTest::keyClick(s.anmerkung, Qt::Key_Return);
        EXPECT_EQ(s.anmerkung->toPlainText(), QStringLiteral("\n"));
    });
    EXPECT_EQ(bezeichnung(29), QStringLiteral("Hafer"));
}

TEST_F(Stammfenster, EnterLeadsThroughTheFieldsPagesChainFromNumberToDescriptionFirst) {
    // This page is used because area and distance give it two more fields between the description
    // and the list.
    db::ausfuehren(mdb(), QStringLiteral("insert into Schläge (nummer, Aktiv, status, "
                                         "bezeichnung, Fläche, Entfernung) values "
                                         "(4, 1, 0, 'Am Bach', 12.5, 3.25)"));
    offen([&](Stamm& f, Stamm::Seite&) {
        f.show();
        f.activateWindow();
        ASSERT_TRUE(echtzeit::fensterAktivAbwarten(&f));
        f.tabstammdaten->setCurrentIndex(seite::schlaege);
        Stamm::Seite& s = f.seite(seite::schlaege);
        QStringList besucht;
        feld(s, "nummer")->setFocus();
        for (int i = 0; i < 4; ++i) {
            // The focus moves with each key, so the widget that holds it is asked for again each
            // time.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            // The grid's table holds the focus for the grid.
            QWidget* fokus = QApplication::focusWidget();
            if (fokus == s.gitter->tabelle()) fokus = s.gitter;
            besucht << fokus->objectName();
        }
        // Return skips the Aktiv box and goes from the number straight to the description, then
        // area, distance and the list.
        EXPECT_EQ(besucht,
                  QStringList(
                      {QStringLiteral("txtSchlägebezeichnung"), QStringLiteral("txtschlägefläche"),
                       QStringLiteral("txtschlägeentfernung"), QStringLiteral("grdSchläge")}));
        // Tab visits the Aktiv box between number and description.
        feld(s, "nummer")->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), s.aktiv);
    });
}

TEST_F(Stammfenster, ALeftFieldIsCheckedAndARecordNumberedZeroGetsNoNumberWhileBrowsing) {
    // With number 0 Weizen still comes first in the order by number, so the window opens on it.
    db::ausfuehren(mdb(), QStringLiteral("update Artikel set nummer = 0 where nummer = 27"));
    offen([&](Stamm& f, Stamm::Seite& s) {
        ASSERT_EQ(feld(s, "nummer")->text(), QStringLiteral("0"));
        fokus(feld(s, "nummer"));
        feld(s, "nummer")->setText(QStringLiteral("5"));
        QFocusEvent verlassen(QEvent::FocusOut, Qt::TabFocusReason);
        // Leaving the field runs its check. A record numbered 0 may not get another number while
        // browsing, so the text for that appears and the field goes back to "0".
        QApplication::sendEvent(feld(s, "nummer"), &verlassen);
        EXPECT_EQ(letzteMeldung(),
                  textladen(QStringLiteral("frmstamm"), QStringLiteral("txtartikelnummer"),
                            QStringLiteral("3")));
        EXPECT_EQ(feld(s, "nummer")->text(), QStringLiteral("0"));
        EXPECT_TRUE(f.pruefungaktiv);
        // A message box taking the focus sets off no check.
        const qsizetype meldungen = meldung::aufgezeichnet().size();
        feld(s, "nummer")->setText(QStringLiteral("1000"));
        // Qt gives this reason when the focus goes because another window became active. If that
        // set off the check, each message box would cause the next one.
        QFocusEvent fenster(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
        QApplication::sendEvent(feld(s, "nummer"), &fenster);
        EXPECT_EQ(meldung::aufgezeichnet().size(), meldungen);
        // The same text left by Tab does count: 1000 is above 999, so exactly one message is added
        // and the input is marked invalid.
        QApplication::sendEvent(feld(s, "nummer"), &verlassen);
        EXPECT_EQ(meldung::aufgezeichnet().size(), meldungen + 1);
        EXPECT_TRUE(f.eingabeungueltig);
        feld(s, "nummer")->setText(QStringLiteral("0"));
    });
}

TEST_F(Stammfenster, TransmittersAreKeptWhileTheRadioControlIsInUseAndGoWithoutASearch) {
    // The setting is global and decides whether the transmitter page can be reached, so it is set
    // before the window opens and put back to 0 at the end.
    einstellungen.funkbetrieb = 1;
    offen([&](Stamm& f, Stamm::Seite&) {
        Stamm::Seite& s = f.seite(seite::sender);
        EXPECT_TRUE(f.tabstammdaten->isTabEnabled(seite::sender));
        f.tabstammdaten->setCurrentIndex(seite::sender);
        f.cmdneu_Click();
        EXPECT_EQ(feld(s, "nummer")->text(), QStringLiteral("1")) << "after the built-in 0";
        feld(s, "bezeichnung")->setText(QStringLiteral("Hoflader"));
        f.cmdok_Click();
        EXPECT_EQ(f.bearbeitungsmodus, Stamm::Blaettern);
        EXPECT_EQ(anzahl(QStringLiteral("Sender"), QStringLiteral("bezeichnung = 'Hoflader'")), 1);
        Meldungsantworten boxen;
        boxen.antworten(jaTaste());
        loeschenKlicken(f);
        // The question has its own text on this page and is also the last message. No notice about
        // a use follows, because no weighing can name a transmitter, and one answer is enough.
        EXPECT_EQ(letzteMeldung(), allgemein("22s"));
        EXPECT_EQ(boxen.unerwartet(), 0);
    });
    EXPECT_EQ(anzahl(QStringLiteral("Sender"), QStringLiteral("bezeichnung = 'Hoflader'")), 0);
    einstellungen.funkbetrieb = 0;
}

TEST_F(Stammfenster, TheCaptionFollowsThePageAndTheModeAndEveryOpeningStartsAfresh) {
    // The same window object is opened twice, so what the first opening leaves behind could show
    // in the second. offen is not used, as it would build a new window and switch the page.
    Stamm fenster;
    int oeffnung = 0;
    meldung::setModalHandler([&](QDialog*) {
        Stamm& f = fenster;
        Stamm::Seite& s = f.seite(seite::artikel);
        // These first checks run in both openings. In the second one they prove that page, filter,
        // sorting and tab were all set back.
        EXPECT_EQ(f.tabstammdaten->currentIndex(), seite::fahrzeuge);
        EXPECT_EQ(f.windowTitle(), allgemein("31"));
        EXPECT_EQ(s.filter->currentIndex(), 0);
        EXPECT_EQ(s.sortspalte, QStringLiteral("Nummer"));
        EXPECT_EQ(s.reiter->currentIndex(), 0);
        // No vehicles but the built-in one: nothing to delete or copy on the first page.
        EXPECT_FALSE(f.cmdlöschen->isEnabled());
        EXPECT_FALSE(f.seite(seite::fahrzeuge).aktiv->isEnabled());
        f.tabstammdaten->setCurrentIndex(seite::artikel);
        EXPECT_EQ(f.windowTitle(), allgemein("32"));
        EXPECT_TRUE(f.cmdlöschen->isEnabled());
        // The first opening alone changes things; doing it again would leave nothing that still
        // had to be checked.
        if (++oeffnung == 1) {
            f.cmdneu_Click();
            EXPECT_EQ(f.windowTitle(), allgemein("42"));
            f.cmdschliessen_Click();
            EXPECT_EQ(f.windowTitle(), allgemein("32"));
            f.cmdkopieren_Click();
            EXPECT_EQ(f.windowTitle(), allgemein("37"));
            f.cmdschliessen_Click();
            // Left on inactive articles sorted by name, with the remark in front.
            s.filter->setCurrentIndex(2);
            // Sorting by description puts Gerste in front of Weizen, and the text below confirms
            // that the change really took effect before the window closes.
            emit s.gitter->horizontalHeader()->sectionClicked(1);
            s.reiter->setCurrentIndex(1);
            EXPECT_EQ(feld(s, "bezeichnung")->text(), QStringLiteral("Gerste"));
        }
        return int(QDialog::Accepted);
    });
    fenster.zeigen();
    fenster.zeigen();
    // Expectations inside a handler that never runs cannot fail, so the number of openings is
    // checked as well.
    EXPECT_EQ(oeffnung, 2);
}

TEST_F(Stammfenster, OpensCentredOverTheWindowInUse) {
    const auto besitzer = besitzerfenster();
    ASSERT_TRUE(besitzer);
    Stamm fenster;
    ::testing::AssertionResult zentriert = ::testing::AssertionFailure() << "not shown";
    meldung::setModalHandler([&](QDialog*) {
        // The position is taken while the window is open. The result starts out as a failure, so a
        // handler that was never called fails the case too.
        zentriert = zentriertUeber(fenster, *besitzer);
        return int(QDialog::Rejected);
    });
    fenster.zeigen();
    EXPECT_TRUE(zentriert);
}

TEST_F(Stammfenster, CancelOnAnEmptyPageKeepsTheTypedValuesInDisabledFields) {
    db::ausfuehren(mdb(), QStringLiteral("delete from Artikel"));
    offen([&](Stamm& f, Stamm::Seite& s) {
        EXPECT_FALSE(feld(s, "bezeichnung")->isEnabled());
        EXPECT_FALSE(f.cmdlöschen->isEnabled());
        EXPECT_FALSE(f.cmdkopieren->isEnabled());
        f.cmdneu_Click();
        EXPECT_TRUE(feld(s, "bezeichnung")->isEnabled());
        EXPECT_TRUE(f.cmdok->isEnabled());
        // As long as the new record is open, filter, further settings and New itself are locked.
        EXPECT_FALSE(s.filter->isEnabled());
        EXPECT_FALSE(s.mehr->isEnabled());
        EXPECT_FALSE(f.cmdneu->isEnabled());
        feld(s, "bezeichnung")->setText(QStringLiteral("Hafer"));
        f.cmdschliessen_Click();
        // With no stored record to reload, cancelling leaves the typed text standing, but the
        // field is locked. On a page with records it would show the earlier one again.
        EXPECT_EQ(feld(s, "bezeichnung")->text(), QStringLiteral("Hafer"));
        EXPECT_FALSE(feld(s, "bezeichnung")->isEnabled());
        EXPECT_FALSE(f.cmdlöschen->isEnabled());
        EXPECT_FALSE(f.cmdkopieren->isEnabled());
        EXPECT_TRUE(f.cmdneu->isEnabled());
        EXPECT_FALSE(f.cmdok->isEnabled());
        EXPECT_TRUE(s.mehr->isEnabled());
        EXPECT_EQ(f.cmdschliessen->text(), QStringLiteral("&Schließen"));
        // The first record of an empty list becomes its current one and is shown.
        f.cmdneu_Click();
        // The table is empty, so the proposal is 1. The cancelled attempt has used up no number.
        EXPECT_EQ(feld(s, "nummer")->text(), QStringLiteral("1"));
        feld(s, "bezeichnung")->setText(QStringLiteral("Roggen"));
        f.cmdok_Click();
        EXPECT_EQ(f.bearbeitungsmodus, Stamm::Blaettern);
        EXPECT_EQ(s.ansicht->recordset().recordCount(), 1);
        EXPECT_EQ(s.gitter->model()->rowCount(), 1);
        EXPECT_EQ(feld(s, "bezeichnung")->text(), QStringLiteral("Roggen"));
        EXPECT_TRUE(feld(s, "bezeichnung")->isEnabled());
        EXPECT_TRUE(f.cmdlöschen->isEnabled());
    });
    EXPECT_EQ(anzahl(QStringLiteral("Artikel")), 1);
}

TEST_F(Stammfenster, DeleteAndCopyFollowTheVehiclePageShownAtOpening) {
    einstellungen.funkbetrieb = 1;
    // The transmitter page is made empty on purpose: its fields are locked at opening, and that
    // must not reach the buttons, which belong to the vehicle page in front.
    db::ausfuehren(mdb(), QStringLiteral("delete from Sender"));
    db::ausfuehren(mdb(), QStringLiteral("insert into Fahrzeuge (nummer, Aktiv, status, "
                                         "bezeichnung) values (3, 1, 0, 'Kipper')"));
    Stamm fenster;
    meldung::setModalHandler([&](QDialog*) {
        EXPECT_TRUE(fenster.cmdlöschen->isEnabled());
        EXPECT_TRUE(fenster.cmdkopieren->isEnabled());
        EXPECT_FALSE(fenster.seite(seite::sender).aktiv->isEnabled());
        fenster.tabstammdaten->setCurrentIndex(seite::sender);
        // Once the empty page comes to the front, the same two buttons have to follow it.
        EXPECT_FALSE(fenster.cmdlöschen->isEnabled());
        EXPECT_EQ(fenster.windowTitle(), allgemein("35s"));
        return int(QDialog::Accepted);
    });
    fenster.zeigen();
    einstellungen.funkbetrieb = 0;
}

TEST_F(Stammfenster, ASecondCloseWaitsForAFieldFocusAfterARefusedUnload) {
    offen([&](Stamm& f, Stamm::Seite& s) {
        f.show();
        feld(s, "bezeichnung")->setText(QString());
        // An empty description is not valid, so the window refuses to close and waits for a field
        // to be entered.
        f.cmdschliessen_Click();
        EXPECT_TRUE(f.isVisible()) << "the empty description keeps it open";
        feld(s, "bezeichnung")->setText(QStringLiteral("Weizen"));
        const qsizetype meldungen = meldung::aufgezeichnet().size();
        // Two tries in a row do nothing, not even repeat the message, although the text is valid
        // by now. The focus event below lets the next one through.
        f.cmdschliessen_Click();
        f.cmdschliessen_Click();
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(meldung::aufgezeichnet().size(), meldungen) << "Close did nothing";
        fokus(feld(s, "bezeichnung"));
        f.cmdschliessen_Click();
        EXPECT_TRUE(f.isHidden());
    });
    EXPECT_EQ(bezeichnung(27), QStringLiteral("Weizen"));
}

// A vehicle stored without a name, its fields entered from the list with Return: Esc runs the
// closing's checks, whose description message keeps the window open on the description; named
// there, the next Esc saves it and closes.
TEST_F(Stammfenster, EscUeberEinemBetretenenSatzPrueftIhnUndHaeltDasFensterOffen) {
    // The empty name is stored straight into the table, as the window would not accept it. It
    // makes an untouched record fail the check.
    db::ausfuehren(mdb(), QStringLiteral("insert into Fahrzeuge (nummer, Aktiv, status, "
                                         "bezeichnung) values (5, 1, 0, '')"));
    Stamm fenster;
    Stamm::Seite& fz = fenster.seite(seite::fahrzeuge);
    QStringList texte;
    // Made before the window's handler, which its start would drop.
    Meldungsantworten boxen;
    meldung::setModalHandler([&](QDialog*) {
        fenster.show();
        fenster.activateWindow();
        EXPECT_TRUE(echtzeit::fensterAktivAbwarten(&fenster));
        fz.gitter->tabelle()->setFocus();
        QTest::keyClick(fz.gitter->tabelle(), Qt::Key_Return);
        EXPECT_TRUE(feld(fz, "nummer")->hasFocus());
        // The box comes up inside the key press below, so its Return is queued first.
        boxen.antworten(Qt::Key_Return);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        ereignisseAbarbeiten();
        EXPECT_TRUE(fenster.isVisible());
        // The rejected field really has the focus now, which both allows the next check and lets
        // the name be typed at once.
        EXPECT_EQ(QApplication::focusWidget(), feld(fz, "bezeichnung"));
        QTest::keyClicks(feld(fz, "bezeichnung"), QStringLiteral("Traktor"));
        QTest::keyClick(feld(fz, "bezeichnung"), Qt::Key_Escape);
        ereignisseAbarbeiten();
        EXPECT_TRUE(fenster.isHidden());
        // The texts are copied into a list outside the handler, so they can be compared after the
        // window has closed.
        texte = boxen.texte();
        EXPECT_EQ(boxen.unerwartet(), 0);
        return fenster.result();
    });
    fenster.zeigen();
    const auto text = [](const char* nummer) {
        return textladen(QStringLiteral("frmstamm"), QStringLiteral("txtFahrzeugebezeichnung"),
                         QString::fromLatin1(nummer));
    };
    // One box in all: the second Esc finds a valid name and closes without asking.
    EXPECT_EQ(texte, QStringList{text("1") + QStringLiteral("\n\n") + text("2")});
    EXPECT_EQ(wert(QStringLiteral("select bezeichnung from Fahrzeuge where nummer = 5")).toString(),
              QStringLiteral("Traktor"));
}

// One way of giving up a record: whether it began as a copy or as new, and whether the key or the
// button ends it.
struct Verwerfen {
    bool kopie;
    bool esc; // else Abbrechen clicked
};

class StammVerwerfen : public Stammfenster, public ::testing::WithParamInterface<Verwerfen> {};

// A new or copied record whose number field holds a number it refused (1000): Esc, or a click on
// Abbrechen, gives the record up at once, without the number's message again; the stored record
// comes back and nothing is added.
TEST_P(StammVerwerfen, EscUndAbbrechenVerwerfenTrotzAbgelehnterNummer) {
    offen([&](Stamm& f, Stamm::Seite& s) {
        f.show();
        f.activateWindow();
        ASSERT_TRUE(echtzeit::fensterAktivAbwarten(&f));
        Meldungsantworten boxen;
        QTest::mouseClick(GetParam().kopie ? f.cmdkopieren : f.cmdneu, Qt::LeftButton);
        QLineEdit* nummer = feld(s, "nummer");
        ASSERT_TRUE(nummer->hasFocus());
        // The proposed number is selected so that 1000 replaces it and is not added to it.
        nummer->selectAll();
        QTest::keyClicks(nummer, QStringLiteral("1000"));
        boxen.antworten(Qt::Key_Return);
        // Tab leaves the field and runs its check, which refuses 1000. The queued Return closes
        // the box, and the focus stays in the number field.
        QTest::keyClick(nummer, Qt::Key_Tab);
        ereignisseAbarbeiten();
        ASSERT_EQ(boxen.texte().size(), 1);
        ASSERT_TRUE(nummer->hasFocus());
        if (GetParam().esc)
            QTest::keyClick(nummer, Qt::Key_Escape);
        else
            QTest::mouseClick(f.cmdschliessen, Qt::LeftButton);
        // Focus changes and boxes may still be in the queue; a second message would show up only
        // after they have run.
        ereignisseAbarbeiten();
        EXPECT_EQ(f.bearbeitungsmodus, Stamm::Blaettern);
        EXPECT_EQ(nummer->text(), QStringLiteral("27"));
        EXPECT_EQ(f.cmdschliessen->text(),
                  textladen(QStringLiteral("stamm"), QStringLiteral("cmdschliessen"),
                            QStringLiteral("caption")));
        // Still the one box from before: clicking the button also takes the focus from the number
        // field, and that must not check the number again.
        EXPECT_EQ(boxen.texte().size(), 1) << boxen.texte().join(u'|').toStdString();
        EXPECT_EQ(boxen.unerwartet(), 0);
        EXPECT_TRUE(f.isVisible());
    });
    EXPECT_EQ(anzahl(QStringLiteral("Artikel"), QStringLiteral("nummer > 0")), 2);
}

INSTANTIATE_TEST_SUITE_P(Wege, StammVerwerfen,
                         ::testing::Values(Verwerfen{false, true}, Verwerfen{false, false},
                                           Verwerfen{true, true}, Verwerfen{true, false}),
                         [](const auto& info) {
                             // The name of a case may hold letters and digits only, so it is
                             // joined from plain words without a separator.
                             return std::string(info.param.kopie ? "Kopie" : "Neu") +
                                    (info.param.esc ? "Esc" : "Abbrechen");
                         });

TEST_F(Stammfenster, TheListLeadsIntoTheNumberFieldOrToNewWhenThereIsNothingToEdit) {
    offen([&](Stamm& f, Stamm::Seite& s) {
        f.show();
        f.activateWindow();
        ASSERT_TRUE(echtzeit::fensterAktivAbwarten(&f));
        // The arrow keys move through the list and load the record reached.
        s.gitter->setFocus();
        // The keys go to the table inside the grid, which holds the focus on the grid's behalf.
        QTest::keyClick(s.gitter->tabelle(), Qt::Key_Down);
        EXPECT_EQ(feld(s, "bezeichnung")->text(), QStringLiteral("Gerste"));
        QTest::keyClick(s.gitter->tabelle(), Qt::Key_Up);
        EXPECT_EQ(feld(s, "bezeichnung")->text(), QStringLiteral("Weizen"));
        s.reiter->setCurrentIndex(1);
        // A click on a row is more than an arrow key: it leads into the number field and for that
        // brings the first tab to the front.
        klicken(s, 1);
        EXPECT_TRUE(feld(s, "nummer")->hasFocus());
        EXPECT_EQ(s.reiter->currentIndex(), 0);
        EXPECT_EQ(feld(s, "bezeichnung")->text(), QStringLiteral("Gerste"));
        s.gitter->setFocus();
        QTest::keyClick(s.gitter->tabelle(), Qt::Key_Return);
        EXPECT_TRUE(feld(s, "nummer")->hasFocus());
        // A name filter that finds nothing leaves nothing to edit.
        s.namensfilter->setText(QStringLiteral("Q"));
        // Filter text set from code is applied by this call. No article begins with Q, so the list
        // is empty and its fields are locked.
        f.anzeige(seite::artikel);
        EXPECT_FALSE(feld(s, "nummer")->isEnabled());
        s.gitter->setFocus();
        QTest::keyClick(s.gitter->tabelle(), Qt::Key_Return);
        // With no field to lead into, Return in the list offers New instead.
        EXPECT_TRUE(f.cmdneu->hasFocus());
    });
}

TEST_F(Stammfenster, EachKeystrokeInTheFilterRowQueriesTheListAndTypingGoesOn) {
    offen([&](Stamm& f, Stamm::Seite& s) {
        f.show();
        f.activateWindow();
        ASSERT_TRUE(echtzeit::fensterAktivAbwarten(&f));
        s.namensfilter->setFocus();
        // Real key presses are sent because the query has to follow the typing itself, without
        // Enter and without a call to anzeige.
        QTest::keyClicks(s.namensfilter, QStringLiteral("g"));
        EXPECT_EQ(s.ansicht->recordset().recordCount(), 1);
        EXPECT_EQ(feld(s, "bezeichnung")->text(), QStringLiteral("Gerste"));
        // The filter now reads "gx" and finds nothing, which locks the record's fields. The focus
        // has to survive this in the filter row, or the next key would be lost.
        QTest::keyClicks(s.namensfilter, QStringLiteral("x"));
        EXPECT_EQ(s.ansicht->recordset().recordCount(), 0);
        EXPECT_FALSE(feld(s, "bezeichnung")->isEnabled());
        EXPECT_TRUE(s.namensfilter->hasFocus());
        EXPECT_TRUE(s.gitter->filterzeileHatFokus());
        // Taking back the x lists Gerste again and opens the fields.
        QTest::keyClick(s.namensfilter, Qt::Key_Backspace);
        EXPECT_EQ(s.namensfilter->text(), QStringLiteral("g"));
        EXPECT_TRUE(feld(s, "bezeichnung")->isEnabled());
        // Enter leaves the filter row for the record's fields.
        QTest::keyClick(s.namensfilter, Qt::Key_Return);
        EXPECT_TRUE(feld(s, "nummer")->hasFocus());
        EXPECT_EQ(feld(s, "nummer")->text(), QStringLiteral("28"));
    });
}

TEST_F(Stammfenster, OnlyZwangOneForcesTheFieldsOnAndAClosedWindowNeitherChecksNorSaves) {
    db::ausfuehren(mdb(), QStringLiteral("delete from Artikel"));
    offen([&](Stamm& f, Stamm::Seite& s) {
        // The page is empty, so its fields stay locked for -1; the value 1 opens them in spite of
        // that.
        f.aktivierenArtikel(-1);
        EXPECT_FALSE(feld(s, "bezeichnung")->isEnabled());
        f.aktivierenArtikel(1);
        EXPECT_TRUE(feld(s, "bezeichnung")->isEnabled());
        EXPECT_TRUE(f.cmdkopieren->isEnabled());
    });
    // This window is never shown. Its marks and its invalid text are set so that a check or a save
    // that did run would change something or give a message.
    Stamm zu;
    Stamm::Seite& s = zu.seite(seite::artikel);
    zu.eingabeungueltig = true;
    s.geaendert = true;
    feld(s, "bezeichnung")->setText(QStringLiteral("5 Tonnen"));
    zu.kontrollierenArtikel();
    zu.speichernArtikel();
    // The mark is unchanged, no save has succeeded and there was no message, so both calls ended
    // before doing anything.
    EXPECT_TRUE(zu.eingabeungueltig);
    EXPECT_FALSE(zu.speichernergebnis);
    EXPECT_TRUE(meldung::aufgezeichnet().isEmpty());
}

TEST_F(Stammfenster, AFailedListQueryOfTheAddressPageIsToldInItsFixedText) {
    // Renaming the table makes the query of the address page fail, although the window opens on
    // another page. The message is therefore there before the first step runs.
    db::ausfuehren(mdb(), QStringLiteral("alter table Adressen rename to AdressenAlt"));
    offen([&](Stamm& f, Stamm::Seite&) {
        EXPECT_EQ(meldung::aufgezeichnet().first().text,
                  QStringLiteral("Sie haben eine ungültige Bedingung eingegeben."));
        EXPECT_EQ(meldung::aufgezeichnet().first().titel, sprache.titeleingabefehler);
        EXPECT_FALSE(f.seite(seite::adressen).aktiv->isEnabled());
        // A wait cursor left set after the failed query would stay for the whole program.
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    });
}

TEST_F(Stammfenster, ANumberThatCannotBeLookedUpIsToldAndLeavesTheFieldToTheUser) {
    offen([&](Stamm& f, Stamm::Seite& s) {
        // The control that looks up the highest number is pointed at a file that does not exist,
        // so the proposal fails while the record set of the page keeps working.
        f.datTemp->setDatabaseName(datei(QStringLiteral("fehlt.mdb")));
        f.cmdneu_Click();
        EXPECT_EQ(f.bearbeitungsmodus, Stamm::Neu);
        EXPECT_TRUE(letzteMeldung().startsWith(QStringLiteral("Fehler 3051")));
        // New mode starts all the same, just without a proposal. A number typed by hand is enough
        // to store the record.
        EXPECT_EQ(feld(s, "nummer")->text(), QString());
        feld(s, "nummer")->setText(QStringLiteral("40"));
        feld(s, "bezeichnung")->setText(QStringLiteral("Hafer"));
        f.cmdok_Click();
        EXPECT_EQ(f.bearbeitungsmodus, Stamm::Blaettern);
    });
    EXPECT_EQ(bezeichnung(40), QStringLiteral("Hafer"));
}

TEST_F(Stammfenster, TheLinkedStorageModeStillKeepsTheMasterDataInTheMainDatabase) {
    const QString verknuepft = datei(QStringLiteral("betrieb.mdb"));
    // The copy is made first and then given an article and a weighing of its own, so any look into
    // the linked database shows up as a different result.
    ASSERT_TRUE(QFile::copy(mdb(), verknuepft));
    db::ausfuehren(verknuepft, QStringLiteral("insert into Artikel (nummer, Aktiv, status, "
                                              "bezeichnung) values (500, 1, 0, 'Fremd')"));
    db::ausfuehren(verknuepft,
                   QStringLiteral("insert into Wiegungen (nummer, Artikel) values (1, ?)"),
                   {weizen});
    // The linked mode is switched on before the window opens, with folder and file name given
    // separately, and switched off again after it.
    verknuepfung.datenbank = 1;
    verknuepfung.datenbankpfadre = QFileInfo(verknuepft).path();
    verknuepfung.datenbankdateire = QFileInfo(verknuepft).fileName();
    offen([&](Stamm& f, Stamm::Seite& s) {
        EXPECT_EQ(s.ansicht->recordset().recordCount(), 2);
        f.cmdneu_Click();
        // The main database ends at 28, so 29 is proposed; counting the linked article 500 would
        // give no such number.
        EXPECT_EQ(feld(s, "nummer")->text(), QStringLiteral("29"));
        f.cmdschliessen_Click();
        // Only the weighings of the main database hold a record back.
        Meldungsantworten boxen;
        // One answer is enough: the linked weighing names Weizen, but it does not lead to the
        // notice that the record is in use.
        boxen.antworten(jaTaste());
        loeschenKlicken(f);
        EXPECT_EQ(feld(s, "bezeichnung")->text(), QStringLiteral("Gerste"));
        EXPECT_EQ(boxen.unerwartet(), 0);
    });
    verknuepfung.datenbank = 0;
    EXPECT_EQ(anzahl(QStringLiteral("Artikel")), 1);
}

TEST_F(Stammfenster, ALoadWhileTheSaveWritesOnlyLiftsTheLock) {
    offen([&](Stamm& f, Stamm::Seite& s) {
        feld(s, "bezeichnung")->setText(QStringLiteral("Hafer"));
        // The lock stands for a save that is just writing. A load coming in between would put the
        // stored text over the typed one.
        s.datensperre = true;
        f.ladenArtikel();
        EXPECT_EQ(feld(s, "bezeichnung")->text(), QStringLiteral("Hafer"));
        EXPECT_FALSE(s.datensperre);
        // With the lock lifted by the first call, the second one loads and the typed text is gone.
        f.ladenArtikel();
        EXPECT_EQ(feld(s, "bezeichnung")->text(), QStringLiteral("Weizen"));
    });
}
// A new vehicle typed with the keyboard is saved by one click on Ok, whichever field holds the
// focus: the press takes the focus, the field is left, and the same click saves.
TEST_F(Stammfenster, OkSpeichertMitDemErstenKlick) {
    Stamm fenster;
    Stamm::Seite& fz = fenster.seite(seite::fahrzeuge);
    meldung::setModalHandler([&](QDialog*) {
        fenster.show();
        fenster.activateWindow();
        EXPECT_TRUE(echtzeit::fensterAktivAbwarten(&fenster));
        EXPECT_EQ(fenster.tabstammdaten->currentIndex(), seite::fahrzeuge);
        QTest::mouseClick(fenster.cmdneu, Qt::LeftButton);
        EXPECT_EQ(QApplication::focusWidget(), feld(fz, "nummer"));
        // The record is looked up under number 1 at the end, so typing has to replace the number
        // proposed in the field.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("1"));
        // Two Tabs are needed, because the Aktiv box lies between number and description.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), feld(fz, "bezeichnung"));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Traktor"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("7000"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // Exactly one click is sent. If leaving the field used up the press, the window would
        // still be in New mode at the next check.
        QTest::mouseClick(fenster.cmdok, Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_EQ(fenster.bearbeitungsmodus, Stamm::Blaettern);
        return int(QDialog::Rejected);
    });
    fenster.zeigen();
    EXPECT_EQ(db::wert(mdb(), QStringLiteral("select count(*) from Fahrzeuge where nummer = 1 "
                                             "and bezeichnung = 'Traktor'"))
                  .toInt(),
              1);
    EXPECT_TRUE(meldung::aufgezeichnet().isEmpty()) << letzteMeldung().toStdString();
}

class StammSchliessen : public Stammfenster, public ::testing::WithParamInterface<Schliessweg> {};

// Schließen, Esc and the close box each take the window away; the filter row's texts go with it,
// so that the next opening lists every vehicle.
TEST_P(StammSchliessen, JederWegSchliesstUndLeertDieFilterzeile) {
    db::ausfuehren(mdb(), QStringLiteral("insert into Fahrzeuge (nummer, Aktiv, status, "
                                         "bezeichnung) values (3, 1, 0, 'Kipper'), "
                                         "(4, 1, 0, 'Hänger')"));
    Stamm fenster;
    Stamm::Seite& fz = fenster.seite(seite::fahrzeuge);
    QList<int> gelistet;
    meldung::setModalHandler([&](QDialog*) {
        fenster.show();
        QApplication::setActiveWindow(&fenster);
        // The count is taken three times: two vehicles at opening, one once "K" is typed, and two
        // again at the next opening.
        gelistet << fz.ansicht->recordset().recordCount();
        QTest::keyClicks(fz.namensfilter, QStringLiteral("K"));
        gelistet << fz.ansicht->recordset().recordCount();
        // The focus goes back to the list, so Esc is pressed outside the filter row.
        fz.gitter->setFocus();
        schliessen(fenster, GetParam(), fenster.cmdok, fenster.cmdschliessen);
        EXPECT_TRUE(fenster.isHidden());
        return fenster.result();
    });
    fenster.zeigen();
    // A new handler is set for the second opening of the same window; a new window would have
    // empty filter fields in any case.
    meldung::setModalHandler([&](QDialog*) {
        EXPECT_EQ(fz.namensfilter->text(), QString());
        gelistet << fz.ansicht->recordset().recordCount();
        return int(QDialog::Rejected);
    });
    fenster.zeigen();
    EXPECT_EQ(gelistet, (QList<int>{2, 1, 2}));
}

INSTANTIATE_TEST_SUITE_P(Wege, StammSchliessen,
                         ::testing::Values(Schliessweg::Abbrechen, Schliessweg::Esc,
                                           Schliessweg::Schliessfeld),
                         [](const auto& info) {
                             // Blanks are not allowed in the name of a case, so they are taken out
                             // of the way's name.
                             return wegname(info.param).remove(u' ').toStdString();
                         });

// The close box over a new or a copied record gives the record up, as Cancel does, and closes
// the window: nothing is stored and nothing is asked.
TEST_F(Stammfenster, DasSchliessfeldGibtEinenNeuenOderKopiertenSatzAufUndSchliesst) {
    for (const bool kopie : {false, true}) {
        // Names the running value of kopie in a failure message, since both runs pass the same
        // lines.
        SCOPED_TRACE(kopie);
        Stamm fenster;
        Stamm::Seite& a = fenster.seite(seite::artikel);
        meldung::setModalHandler([&](QDialog*) {
            fenster.tabstammdaten->setCurrentIndex(seite::artikel);
            fenster.show();
            fenster.activateWindow();
            EXPECT_TRUE(echtzeit::fensterAktivAbwarten(&fenster));
            QTest::mouseClick(kopie ? fenster.cmdkopieren : fenster.cmdneu, Qt::LeftButton);
            EXPECT_NE(fenster.bearbeitungsmodus, Stamm::Blaettern);
            feld(a, "nummer")->setFocus();
            // Ctrl+A selects the proposed number so that 55 replaces it. The number is valid and
            // unused, so the record could be stored and is given up only because of the closing.
            QTest::keyClick(feld(a, "nummer"), Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(feld(a, "nummer"), QStringLiteral("55"));
            QTest::keyClick(feld(a, "nummer"), Qt::Key_Tab);
            fenster.close();
            QApplication::processEvents();
            EXPECT_TRUE(fenster.isHidden());
            return fenster.result();
        });
        fenster.zeigen();
        // The window has to be back in browse mode, as the next opening of it would otherwise
        // start with a record that no longer exists.
        EXPECT_EQ(fenster.bearbeitungsmodus, Stamm::Blaettern);
    }
    EXPECT_EQ(wert(QStringLiteral("select count(*) from Artikel")).toInt(), 2);
    EXPECT_TRUE(meldung::aufgezeichnet().isEmpty()) << letzteMeldung().toStdString();
}

// On a 1366 x 768 screen, less the window's title bar, every page shows its list, its fields
// and the buttons under them.
TEST_F(Stammfenster, PasstAufDenBildschirmEinesLaptops) {
    offen([&](Stamm& f, Stamm::Seite&) {
        // The layout must be able to shrink to 728 pixels. Otherwise the resize below would be
        // raised to the minimum height and the window would not fit.
        EXPECT_LE(f.minimumSizeHint().height(), 768 - 40);
        f.resize(f.width(), 768 - 40);
        f.show();
        for (int i = 0; i < seite::anzahl; ++i) {
            f.tabstammdaten->setCurrentIndex(i);
            QApplication::processEvents();
            EXPECT_LE(f.height(), 768 - 40) << i;
            // The button's lower edge is converted to window coordinates, whatever containers it
            // lies in, and must not be below the window's own edge.
            EXPECT_LE(f.cmdschliessen->mapTo(&f, QPoint(0, f.cmdschliessen->height())).y(),
                      f.height())
                << i;
        }
    });
}

TEST_F(Stammfenster, Bildschirmfotos) {
    const QString ordner = qEnvironmentVariable("KELON_BILDER");
    // Without a folder in the environment the case is skipped, so an ordinary run writes no
    // pictures.
    if (ordner.isEmpty()) GTEST_SKIP() << "KELON_BILDER names the folder for the pictures";
    einstellungen.funkbetrieb = 1;
    db::ausfuehren(mdb(), QStringLiteral("insert into Fahrzeuge (nummer, Aktiv, status, "
                                         "bezeichnung, Eigengewicht, kennzeichen) values "
                                         "(3, 1, 0, 'Kipper', 12340, 'AB-C 123')"));
    db::ausfuehren(mdb(), QStringLiteral("insert into Schläge (nummer, Aktiv, status, "
                                         "bezeichnung, Fläche, Entfernung) values "
                                         "(4, 1, 0, 'Am Bach', 12.5, 3.25)"));
    Stamm fenster;
    meldung::setModalHandler([&](QDialog*) {
        fenster.show();
        for (int i = 0; i < seite::anzahl; ++i) {
            fenster.tabstammdaten->setCurrentIndex(i);
            QApplication::processEvents();
            // Each picture is named after the grid on its page, as in "grdSchläge-neu.png", so the
            // pages do not overwrite one another.
            const QString name =
                fenster.tabstammdaten->widget(i)->findChild<Datengitter*>()->objectName();
            fenster.grab().save(QDir(ordner).filePath(name + QStringLiteral("-blaettern.png")));
            fenster.cmdneu_Click();
            QApplication::processEvents();
            fenster.grab().save(QDir(ordner).filePath(name + QStringLiteral("-neu.png")));
            // The new record is cancelled before the next page is chosen, since the other pages
            // are locked in New mode.
            fenster.cmdschliessen_Click();
        }
        return int(QDialog::Accepted);
    });
    fenster.zeigen();
    einstellungen.funkbetrieb = 0;
}

} // namespace

// Another program deletes articles while the window shows them: a listed one leaves the list and
// the description typed on the one shown stays; the one shown gone, the window goes on to the
// next one without a box, and the page's info line says why; the last one gone, to the one before.
TEST_F(Stammfenster, EinAnDerStelleGeloeschterDatensatzWirdVerlassen) {
    artikel(29, QStringLiteral("Hafer"));
    const auto fremdLoeschen = [this](int nummer) {
        {
            // The deletion runs over a connection of its own, as another program's would. The
            // inner block ends the life of connection and query, because removeDatabase expects
            // that nobody uses the connection any more.
            QSqlDatabase verbindung = QSqlDatabase::addDatabase("QSQLITE", "fremd");
            verbindung.setDatabaseName(mdb());
            ASSERT_TRUE(verbindung.open());
            ASSERT_TRUE(
                QSqlQuery(verbindung)
                    .exec(QStringLiteral("DELETE FROM Artikel WHERE nummer = %1").arg(nummer)));
            verbindung.close();
        }
        QSqlDatabase::removeDatabase("fremd");
        // The program looks for other programs' commits every second.
        uhr::vorstellen(1000);
        // The clock was only moved on; the look for outside changes that has come due runs when
        // the events are worked off.
        ereignisseAbarbeiten();
    };
    const auto geloescht = [](int nummer) {
        return textladen(QStringLiteral("frmstamm"), QStringLiteral("geloescht"),
                         QStringLiteral("info"))
            .arg(nummer);
    };
    offen([&](Stamm& f, Stamm::Seite& s) {
        f.show();
        f.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        zeileKlicken(f, s, 1);
        QTest::mouseClick(feld(s, "bezeichnung"), Qt::LeftButton);
        feld(s, "bezeichnung")->selectAll();
        QTest::keyClicks(feld(s, "bezeichnung"), QStringLiteral("Sommergerste"));

        // Article 29 is listed but not shown. Refreshing the list must not reload the fields, or
        // the typed description would be lost.
        fremdLoeschen(29);
        EXPECT_EQ(s.gitter->model()->rowCount(), 2);
        EXPECT_EQ(feld(s, "bezeichnung")->text(), QStringLiteral("Sommergerste"));
        EXPECT_TRUE(s.info->text().isEmpty());
        // The kept text is still an unsaved change, so moving away stores it in 28.
        zeileKlicken(f, s, 0);
        EXPECT_EQ(bezeichnung(28), QStringLiteral("Sommergerste"));

        artikel(30, QStringLiteral("Roggen"));
        // The list is queried again to take in the new article 30, and the window stands on the
        // first record, 27.
        f.anzeige(seite::artikel);
        ASSERT_EQ(feld(s, "nummer")->text(), QStringLiteral("27"));
        fremdLoeschen(27);
        EXPECT_EQ(feld(s, "nummer")->text(), QStringLiteral("28"));
        // With 27 gone, 28 has moved up to row 0, so the next record is shown at the same place in
        // the list. 28 and 30 remain.
        EXPECT_EQ(s.gitter->currentIndex().row(), 0);
        EXPECT_EQ(s.gitter->model()->rowCount(), 2);
        EXPECT_EQ(s.info->text(), geloescht(27));

        zeileKlicken(f, s, 1);
        ASSERT_EQ(feld(s, "nummer")->text(), QStringLiteral("30"));
        // 30 was the last row and has none after it, so the window goes back to 28.
        fremdLoeschen(30);
        EXPECT_EQ(feld(s, "nummer")->text(), QStringLiteral("28")) << "the one before";
        EXPECT_EQ(feld(s, "bezeichnung")->text(), QStringLiteral("Sommergerste"));
        EXPECT_EQ(s.info->text(), geloescht(30));
        EXPECT_TRUE(meldung::aufgezeichnet().isEmpty());
    });
}
