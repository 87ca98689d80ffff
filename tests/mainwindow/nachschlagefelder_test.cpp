/*
 * Drives the lookup combos of the main window, the editor's pickers and the list's filters, and
 * checks what an entry does to the text, the stored key, the weighings and the message boxes. Some
 * tests call the controller's steps by hand in the order enter, edit, leave; others show the
 * window and send keys and clicks, for which it must first be active. Results are read back from
 * the widgets, from the database and from the recorded messages. The tests share the global
 * language settings and the window's two check flags, and an answer to a question must be queued
 * before the action that asks it.
 */
#include "listenfixture.h"
#include "lookup/nachschlagesteuerung.h"
#include "mainwindow/befehlsleiste.h"
#include "mainwindow/pickerbereich.h"
#include "support/echtzeit.h"
#include "support/fenstereingaben.h"
#include "support/meldungsantworten.h"
#include "widgets/datengitter.h"
#include "widgets/datumsfeld.h"
#include "widgets/nachschlagefeld.h"
#include "widgets/textfeld.h"
#include "widgets/zahlenfeld.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

namespace nachschlagefelder_test {

// The editor's pickers and the list filters on the main window, with its list on every weighing.
class NachschlagefelderTest : public ListenTest {
protected:
    // The base must run first, because it creates the window behind h and the database. The
    // pickers' views are then pointed again, now with verknuepfung.datenbank at 0, and only after
    // that are their lists read. Rows a test adds later are not in those lists until it refreshes
    // the view or reads the lists again.
    void SetUp() override {
        ListenTest::SetUp();
        meldung::skriptStarten();
        verknuepfung.datenbank = 0;
        h->picker().pickeransichtenZeigen();
        h->picker().pickerlistenLesen();
    }

    // The controller of a picker or of a list filter.
    Nachschlagesteuerung* s(const Nachschlagefeld* feld) {
        // The picker area is asked first, and a null answer there passes the question on to the
        // list area. The callers use the result without a null check, so the field has to belong
        // to one of the two.
        Nachschlagesteuerung* picker = h->picker().steuerung(feld);
        return picker ? picker : h->liste().steuerung(feld);
    }

    // The operator types the text into the combo and leaves it.
    void eingeben(Nachschlagefeld* feld, const QString& text) {
        // The steps are called directly, without focus or key events, so this also works while the
        // window is not shown. The controller gets the order it would see from a visit: entry,
        // changed text, leave. Since no key is pressed, the new text is both set in the widget and
        // reported to the controller.
        s(feld)->fokusErhalten();
        feld->setText(text);
        s(feld)->textBearbeitet(text);
        s(feld)->verlassen();
    }

    // Select without Clear adds to the selection, so calls one after the other mark several rows,
    // and Rows widens the cell in column 0 to its whole row. Rows count from 0. No click is sent.
    void markieren(int zeile) {
        h->liste().grdwiegungen()->selectionModel()->select(
            h->liste().grdwiegungen()->model()->index(zeile, 0),
            QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }

    // A column name cannot be a bound parameter, so it is put into the statement in quotes and
    // only the key is bound. The first argument is the weighing's key as returned by wiegung(),
    // not its number.
    QVariant spalte(int lnummer, const char* name) const {
        return db::sqliteWert(mdb(),
                              QStringLiteral("SELECT \"%1\" FROM Wiegungen WHERE lnummer = ?")
                                  .arg(QString::fromUtf8(name)),
                              {lnummer});
    }
};

// The tare is refilled on leaving, and only when the vehicle differs from the one the field was
// entered with. sieben and neun hold the rows' keys; the numbers 7 and 9 appear only in the shown
// text.
TEST_F(NachschlagefelderTest, AChangedVehicleRefillsTheTareAndTheSameOneKeepsATypedTare) {
    const int sieben =
        zeile("Fahrzeuge",
              {{"nummer", 7}, {"Aktiv", 1}, {"bezeichnung", "Traktor"}, {"Eigengewicht", 7000}});
    const int neun =
        zeile("Fahrzeuge",
              {{"nummer", 9}, {"Aktiv", 1}, {"bezeichnung", "Hänger"}, {"Eigengewicht", 12500}});
    // The lists were read in SetUp before these vehicles existed, so without this refresh the key
    // would not be found.
    h->picker().datfahrzeug1()->refresh();
    ASSERT_EQ(h->picker().textanzeigefahrzeug1(sieben), 1);
    // The number is right-aligned in three characters, which puts two blanks before the 7.
    EXPECT_EQ(h->picker().cbofahrzeug1()->text(), "  7 Traktor");
    h->picker().txtfahrzeuggewicht1()->setText("7.000");

    // Entering remembers the key the slot holds at that moment. The leave step later compares
    // against this value, so a test that skips the entry compares with an older one.
    s(h->picker().cbofahrzeug1())->fokusErhalten();
    EXPECT_EQ(h->picker().fahrzeugvorher(1), sieben);
    s(h->picker().cbofahrzeug1())->zeileGewaehlt(QString::number(neun));
    EXPECT_EQ(h->picker().cbofahrzeug1()->text(), "  9 Hänger");
    s(h->picker().cbofahrzeug1())->verlassen();
    EXPECT_EQ(h->picker().txtfahrzeuggewicht1()->text(), "12.500");
    // The other two slots carry no tare here, so the sum equals the first slot's 12.500.
    EXPECT_EQ(h->picker().txtleergewichtsumme()->text(), "12.500");
    EXPECT_EQ(h->picker().datfahrzeug1()->recordset().field("lnummer").toInt(), neun);

    // Entered on 9: choosing 7 and 9 again within the visit keeps a tare typed by hand.
    h->picker().txtfahrzeuggewicht1()->setText("11.000");
    // This entry remembers 9. A comparison at each choice would turn the typed 11.000 into 7.000
    // and then into 12.500; compared once on leaving, 9 equals 9 and the typed value stays.
    s(h->picker().cbofahrzeug1())->fokusErhalten();
    s(h->picker().cbofahrzeug1())->zeileGewaehlt(QString::number(sieben));
    s(h->picker().cbofahrzeug1())->zeileGewaehlt(QString::number(neun));
    s(h->picker().cbofahrzeug1())->verlassen();
    EXPECT_EQ(h->picker().txtfahrzeuggewicht1()->text(), "11.000");
    // An accepted leave ends with the check armed and with no message recorded.
    EXPECT_EQ(h->pruefflags().fokuspruefung, 1);
    EXPECT_TRUE(meldung::aufgezeichnet().isEmpty());
}

// A refusal leaves the text and the key apart on purpose: the text stays as typed, so that it can
// be corrected, while the tag still holds the last accepted row. Here the combo reads "Wiese" and
// its tag is the key of "Acker".
TEST_F(NachschlagefelderTest, ARefusedEntryShowsOneMessageAndKeepsTextAndKey) {
    const int acker = zeile("Schläge", {{"nummer", 7}, {"Aktiv", 1}, {"bezeichnung", "Acker"}});
    h->picker().datschlag()->refresh();
    h->picker().textanzeigeschlag(acker);
    eingeben(h->picker().cboschlag(), "Wiese");
    // The refusal sets the error flag and disarms the focus check. The disarmed check is what
    // keeps the next focus loss from raising a second message.
    EXPECT_EQ(h->pruefflags().eingabefehler, 1);
    EXPECT_EQ(h->pruefflags().fokuspruefung, 0);
    EXPECT_EQ(h->picker().cboschlag()->text(), "Wiese");
    EXPECT_EQ(h->picker().cboschlag()->tag(), QString::number(acker));
    ASSERT_EQ(meldung::aufgezeichnet().size(), 1);
    // The message is two texts of the language table joined by an empty line.
    EXPECT_EQ(meldung::aufgezeichnet().front().text, textladen("frmvor", "cboschlag", "1") +
                                                         "\n\n" +
                                                         textladen("frmvor", "cboschlag", "2"));
    EXPECT_EQ(meldung::aufgezeichnet().front().titel, sprache.titeleingabefehler);
    // The focus losses of the message and of the return do not check again.
    s(h->picker().cboschlag())->verlassen();
    EXPECT_EQ(meldung::aufgezeichnet().size(), 1);
    // The unarmed leave skipped the check and armed it again, although "Wiese" still stands in the
    // field.
    EXPECT_EQ(h->pruefflags().fokuspruefung, 1);
}

// Left while unarmed (as on the focus's way back to a refused field), the article picker stays
// unarmed and the address picker arms. Each is left by a click on the measurement tab, which
// takes the focus to the tab bar.
TEST_F(NachschlagefelderTest, LeftUnarmedTheArticleStaysUnarmedAndTheAddressArms) {
    // Qt gives the application a focus widget only while one of its windows is active, so the
    // checks below would fail on a window that is merely shown.
    h->show();
    h->activateWindow();
    ASSERT_TRUE(echtzeit::fensterAktivAbwarten(h));
    QTabBar* leiste = h->tabwiegungen()->tabBar();
    // Going to tab 0 first makes the field's page visible, so that the click can enter it. The
    // flag is cleared after the entry and not before, so the value returned shows what the leave
    // made of it. Clicking tab 1 is the leave.
    const auto unscharfVerlassen = [&](Nachschlagefeld* feld) {
        QTest::mouseClick(leiste, Qt::LeftButton, {}, leiste->tabRect(0).center());
        QTest::mouseClick(feld->lineEdit(), Qt::LeftButton);
        // The line edit passes its focus on to the combo, which is why the click goes to one and
        // the check names the other.
        EXPECT_EQ(QApplication::focusWidget(), feld);
        h->pruefflags().fokuspruefung = 0;
        QTest::mouseClick(leiste, Qt::LeftButton, {}, leiste->tabRect(1).center());
        ereignisseAbarbeiten();
        EXPECT_EQ(h->tabwiegungen()->currentIndex(), 1);
        return h->pruefflags().fokuspruefung;
    };
    // Both fields are left with the flag at 0: the article keeps it at 0 and the address sets it
    // to 1.
    EXPECT_EQ(unscharfVerlassen(h->picker().cboartikel()), 0);
    EXPECT_EQ(unscharfVerlassen(h->picker().cboadresse()), 1);
}

// Weighings 1 and 3 belong to Berger and 2 to Huber, so each filter gives a list that no other
// entry of the test gives. Between the two names the filter is switched off once by number and
// once by name.
TEST_F(NachschlagefelderTest, ListFiltersNarrowTheListAndAlleSwitchesThemOff) {
    const int fuenf = zeile("Adressen", {{"nummer", 5}, {"Aktiv", 1}, {"Name", "Berger"}});
    const int sechs = zeile("Adressen", {{"nummer", 6}, {"Aktiv", 1}, {"Name", "Huber"}});
    zeile("Adressen", {{"nummer", 8}, {"Aktiv", 0}, {"Name", "Alt"}});
    wiegung(1, "20160101", 1, {{"adresse", fuenf}});
    wiegung(2, "20160101", 1, {{"adresse", sechs}});
    wiegung(3, "20160101", 1, {{"adresse", fuenf}});

    eingeben(h->liste().cbofilteradresse(), "5");
    EXPECT_EQ(h->liste().cbofilteradresse()->text(), "  5 Berger");
    EXPECT_EQ(liste(), (QList<int>{1, 3}));
    // The row "alle" can be reached by its number -1 as well as by its name; it is shown without
    // the number.
    eingeben(h->liste().cbofilteradresse(), "-1");
    EXPECT_EQ(h->liste().cbofilteradresse()->text(), "alle");
    EXPECT_EQ(liste(), (QList<int>{1, 2, 3}));
    eingeben(h->liste().cbofilteradresse(), "Huber");
    EXPECT_EQ(liste(), (QList<int>{2}));
    eingeben(h->liste().cbofilteradresse(), "alle");
    EXPECT_EQ(liste(), (QList<int>{1, 2, 3}));
    EXPECT_TRUE(meldung::aufgezeichnet().isEmpty());

    // Address 8 exists but is not active, and is refused just like an unknown one. The filter uses
    // the message texts of the address picker, hence the key cboadresse.
    eingeben(h->liste().cbofilteradresse(), "8");
    EXPECT_EQ(meldungstexte(), QStringList{textladen("frmvor", "cboadresse", "1") + "\n\n" +
                                           textladen("frmvor", "cboadresse", "2")});
    EXPECT_EQ(h->pruefflags().eingabefehler, 1);

    // The list shows "alle" first with an empty number cell, in eight rows.
    s(h->liste().cbofilteradresse())->fokusErhalten();
    // In the list's model, column 0 is the number and column 1 the name.
    EXPECT_EQ(h->liste().cbofilteradresse()->liste()->index(0, 0).data().toString(), "");
    EXPECT_EQ(h->liste().cbofilteradresse()->liste()->index(0, 1).data().toString(), "alle");
    EXPECT_EQ(h->liste().cbofilteradresse()->maxVisibleItems(), 8);
    EXPECT_EQ(h->picker().cboadresse()->maxVisibleItems(), 16);
}

// The first right click is answered No and must write nothing, the second Yes and must write to
// three weighings, and the third finds a text that does not resolve and must not get as far as the
// question.
TEST_F(NachschlagefelderTest,
       TheRightButtonResolvesTheTypedFieldAndWritesItIntoTheMarkedWeighings) {
    zeile("Schläge", {{"nummer", 7}, {"Aktiv", 1}, {"bezeichnung", "Südfeld"}});
    h->picker().datschlag()->refresh();
    const int a = wiegung(1, "20160101", 1);
    const int b = wiegung(2, "20160101", 1);
    const int c = wiegung(3, "20160101", 1);
    h->liste().anzeigewiegungen();
    // Two rows are marked, yet the question below names 3: the row the list stands on after
    // loading counts too.
    markieren(1);
    markieren(2);

    // Typed, not left: the right button resolves it first.
    s(h->picker().cboschlag())->fokusErhalten();
    h->picker().cboschlag()->setText("7");
    s(h->picker().cboschlag())->textBearbeitet("7");
    // The question is asked while the signal is being handled, so its answer has to be waiting
    // before the emit.
    meldung::antwortEinreihen(meldung::No);
    emit s(h->picker().cboschlag())->rechtsklick();
    ASSERT_EQ(meldung::aufgezeichnet().size(), 1);
    EXPECT_EQ(meldung::aufgezeichnet().front().text,
              textladen("haupt", "mehrfachspeichern", "schlag1") + " 3 " +
                  textladen("haupt", "mehrfachspeichern", "schlag2"));
    // The weighing was inserted without this column, so null shows that the answer No left it
    // untouched.
    EXPECT_TRUE(spalte(a, "schlagnummer").isNull());

    meldung::antwortEinreihen(meldung::Yes);
    emit s(h->picker().cboschlag())->rechtsklick();
    // The weighing keeps the field's number and name in columns of its own, and both are written
    // by the assignment.
    for (int w : {a, b, c}) {
        EXPECT_EQ(spalte(w, "schlagnummer").toInt(), 7);
        EXPECT_EQ(spalte(w, "schlagbezeichnung").toString(), "Südfeld");
    }
    // A null override cursor shows that a busy cursor set during the work was taken back.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    // From here on the local zeile hides the fixture's function of that name, and within the loop
    // spalte does the same. Row 2 is weighing c, read from the grid's model without the test
    // reloading the list.
    QStringList zeile;
    for (int spalte = 0; spalte < h->liste().grdwiegungen()->model()->columnCount(); ++spalte)
        zeile << h->liste().grdwiegungen()->model()->index(2, spalte).data().toString();
    EXPECT_TRUE(zeile.join(u'|').contains("Südfeld")) << zeile.join(u'|').toStdString();

    // A text that does not resolve writes nothing, after its message.
    h->picker().cboschlag()->setText("99 Wiese");
    emit s(h->picker().cboschlag())->rechtsklick();
    // Two questions and the refusal make three. Had the third click still asked its question,
    // there would be a fourth.
    EXPECT_EQ(meldung::aufgezeichnet().size(), 3);
    EXPECT_EQ(meldung::aufgezeichnet().back().titel, sprache.titeleingabefehler);
}

// The assignment writes the vehicle and its tare and then recomputes the weights from each
// weighing's own values. For the first weighing the tare becomes 7000 + 2000 + 3000 = 12000, the
// net 25000 - 12000 = 13000, and the dry net 13000 * 85 / 100 = 11050.
TEST_F(NachschlagefelderTest, VehiclesAndTheTareBoxAssignTheirValueAndRecompute) {
    const int haenger =
        zeile("Fahrzeuge",
              {{"nummer", 8}, {"Aktiv", 1}, {"bezeichnung", "Hänger"}, {"Eigengewicht", 2500}});
    const int a = wiegung(1, "20160101", 1,
                          {{"Gesamtgewicht", 25000},
                           {"fahrzeug1leergewicht", 7000},
                           {"fahrzeug2leergewicht", 500},
                           {"fahrzeug3leergewicht", 3000},
                           {"leergewichtverwenden", 1},
                           {"FTM", 85}});
    // Same gross weight and first tare, but with the tare use off, so no net weight may come out
    // of the assignment.
    const int b = wiegung(2, "20160101", 1,
                          {{"Gesamtgewicht", 25000},
                           {"fahrzeug1leergewicht", 7000},
                           {"leergewichtverwenden", 0},
                           {"FTM", 85}});
    h->liste().anzeigewiegungen();
    markieren(1);
    h->picker().datfahrzeug2()->refresh();
    h->picker().textanzeigefahrzeug2(haenger);
    // With the remembered key equal to the one shown, the right click sees no change of vehicle.
    // Without this line the typed 2.000 could be replaced by the vehicle's own 2500.
    h->picker().fahrzeugvorherSetzen(2, haenger); // as the weighing's load leaves it
    h->picker().txtfahrzeuggewicht2()->setText("2.000");
    meldung::antwortEinreihen(meldung::Yes);
    emit s(h->picker().cbofahrzeug2())->rechtsklick();
    EXPECT_EQ(meldung::aufgezeichnet().front().text,
              textladen("haupt", "mehrfachspeichern", "fahrzeug1") + " 2 " +
                  textladen("haupt", "mehrfachspeichern", "fahrzeug2"));
    EXPECT_EQ(spalte(a, "Fahrzeug2").toInt(), haenger);
    // The tare typed in the box is assigned, 2000, and not the 2500 of the vehicle's record.
    EXPECT_EQ(spalte(a, "fahrzeug2leergewicht").toDouble(), 2000);
    EXPECT_EQ(spalte(a, "leergewicht").toDouble(), 12000);
    EXPECT_EQ(spalte(a, "Nettogewicht").toDouble(), 13000);
    EXPECT_EQ(spalte(a, "NettoTM").toDouble(), 11050);
    EXPECT_EQ(spalte(b, "Nettogewicht").toDouble(), 0);

    // The right button on the tare-use box writes its state; the left one only toggles.
    h->show();
    h->picker().chkleergewicht()->setChecked(false);
    meldung::antwortEinreihen(meldung::Yes);
    QTest::mouseClick(h->picker().chkleergewicht(), Qt::RightButton);
    // The right click leaves the box itself as it was. Only its state goes to the weighings, and
    // with the tare use off the dry net drops from 11050 to 0.
    EXPECT_FALSE(h->picker().chkleergewicht()->isChecked());
    EXPECT_EQ(spalte(a, "leergewichtverwenden").toInt(), 0);
    EXPECT_EQ(spalte(a, "NettoTM").toDouble(), 0);
    EXPECT_EQ(meldung::aufgezeichnet().size(), 2);
    QTest::mouseClick(h->picker().chkleergewicht(), Qt::LeftButton);
    EXPECT_TRUE(h->picker().chkleergewicht()->isChecked());
    // Still two messages: the left click toggled the box without asking.
    EXPECT_EQ(meldung::aufgezeichnet().size(), 2);
}

// The operator clicks through three weighings, marks them, hands an article and the tare box's
// state to them with the right button, clicks through all three and ends the program: each
// weighing keeps what was assigned, in the database, the list and the editor.
TEST_F(NachschlagefelderTest, AMassAssignmentSurvivesClickingThroughAndClosing) {
    const int gerste = zeile("Artikel", {{"nummer", 5}, {"Aktiv", 1}, {"bezeichnung", "Gerste"}});
    const int mais = zeile("Artikel", {{"nummer", 6}, {"Aktiv", 1}, {"bezeichnung", "Mais"}});
    // The lists were read before Gerste and Mais were added; without reading them again neither
    // could be shown or resolved.
    h->picker().pickerlistenLesen();
    QList<int> w;
    for (int nummer = 1; nummer <= 3; ++nummer)
        w << wiegung(nummer, "20160101", 1,
                     {{"artikel", gerste},
                      {"artikelnummer", 5},
                      {"artikelbezeichnung", "Gerste"},
                      {"Gesamtgewicht", 20000},
                      {"fahrzeug1leergewicht", 5000},
                      {"leergewichtverwenden", 1}});
    h->show();
    h->liste().anzeigewiegungen();
    // The walk shows each weighing in the editor once and ends on row 0. The two Ctrl clicks then
    // add rows 1 and 2, so three rows are marked.
    for (int z : {0, 1, 2, 0})
        zeileKlicken(z);
    zeileKlicken(1, Qt::ControlModifier);
    zeileKlicken(2, Qt::ControlModifier);

    QLineEdit* artikel = h->picker().cboartikel()->lineEdit();
    QTest::mouseClick(artikel, Qt::LeftButton);
    // Selecting the text first makes the typed 6 replace "  5 Gerste" instead of being added to
    // it. The field is not left; the right click has to resolve the 6 to Mais.
    artikel->selectAll();
    QTest::keyClicks(artikel, "6");
    meldung::antwortEinreihen(meldung::Yes);
    QTest::mouseClick(artikel, Qt::RightButton);
    // The weighings were loaded with the tare use on, so one left click switches it off. The right
    // click below then hands over the off state.
    QTest::mouseClick(h->picker().chkleergewicht(), Qt::LeftButton);
    ASSERT_FALSE(h->picker().chkleergewicht()->isChecked());
    meldung::antwortEinreihen(meldung::Yes);
    QTest::mouseClick(h->picker().chkleergewicht(), Qt::RightButton);
    QCoreApplication::processEvents();

    const auto zugewiesen = [&](const char* wann) {
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(spalte(w[i], "artikel").toInt(), mais) << wann << i;
            EXPECT_EQ(spalte(w[i], "artikelbezeichnung").toString(), "Mais") << wann << i;
            EXPECT_EQ(spalte(w[i], "leergewichtverwenden").toInt(), 0) << wann << i;
        }
    };
    zugewiesen("assigned");
    // In this order each row is left at least once after the assignment, and row 2 is shown a
    // second time after that.
    for (int z : {1, 2, 0, 2}) {
        zeileKlicken(z);
        EXPECT_TRUE(h->picker().cboartikel()->text().contains("Mais")) << z;
        EXPECT_FALSE(h->picker().chkleergewicht()->isChecked()) << z;
    }
    zugewiesen("clicked through");
    for (int z = 0; z < 3; ++z) {
        QStringList texte;
        // The loop variable hides the controller lookup s() within this loop.
        for (int s = 0; s < h->liste().grdwiegungen()->model()->columnCount(); ++s)
            texte << h->liste().grdwiegungen()->model()->index(z, s).data().toString();
        EXPECT_TRUE(texte.contains("Mais")) << texte.join(u'|').toStdString();
    }
    // Closing only hides the window here; h and the database remain usable until TearDown, so the
    // values can be read once more.
    EXPECT_TRUE(h->close());
    zugewiesen("closed");
}

// The picker still shows the tare of vehicle 7 while a 9 has been typed. The right click must
// resolve the 9 and refill the tare before assigning; otherwise vehicle 9 would be stored with
// 7000.
TEST_F(NachschlagefelderTest, AVehicleTypedAndNotLeftIsAssignedWithItsOwnTare) {
    const int sieben =
        zeile("Fahrzeuge",
              {{"nummer", 7}, {"Aktiv", 1}, {"bezeichnung", "Traktor"}, {"Eigengewicht", 7000}});
    const int neun =
        zeile("Fahrzeuge",
              {{"nummer", 9}, {"Aktiv", 1}, {"bezeichnung", "Hänger"}, {"Eigengewicht", 4500}});
    // Slots 2 and 3 are set to 0, so the net depends on the first slot alone, and an FTM of 50
    // makes the dry net half of it.
    const auto gewogen = [this](int nummer, int brutto) {
        return wiegung(nummer, "20160101", 1,
                       {{"Gesamtgewicht", brutto},
                        {"fahrzeug2leergewicht", 0},
                        {"fahrzeug3leergewicht", 0},
                        {"leergewichtverwenden", 1},
                        {"FTM", 50}});
    };
    const int a = gewogen(1, 20000);
    const int b = gewogen(2, 30000);
    h->liste().anzeigewiegungen();
    markieren(1);
    h->picker().datfahrzeug1()->refresh();
    h->picker().textanzeigefahrzeug1(sieben);
    h->picker().txtfahrzeuggewicht1()->setText("7.000");
    // The entry remembers vehicle 7, against which the resolved 9 counts as changed.
    s(h->picker().cbofahrzeug1())->fokusErhalten();
    h->picker().cbofahrzeug1()->setText("9");
    s(h->picker().cbofahrzeug1())->textBearbeitet("9");
    meldung::antwortEinreihen(meldung::Yes);
    emit s(h->picker().cbofahrzeug1())->rechtsklick();
    EXPECT_EQ(h->picker().txtfahrzeuggewicht1()->text(), "4.500");
    // 20000 - 4500 = 15500 with a dry net of 7750, and 30000 - 4500 = 25500 with 12750. The
    // different gross weights show that each weighing is computed from its own.
    for (const auto& [w, netto] : {std::pair{a, 15500}, {b, 25500}}) {
        EXPECT_EQ(spalte(w, "Fahrzeug1").toInt(), neun);
        EXPECT_EQ(spalte(w, "fahrzeug1leergewicht").toDouble(), 4500);
        EXPECT_EQ(spalte(w, "Nettogewicht").toDouble(), netto);
        EXPECT_EQ(spalte(w, "NettoTM").toDouble(), netto / 2.0);
    }
}

TEST_F(NachschlagefelderTest, ARefusedEntryTakesTheFocusBackWithOneMessage) {
    // A weighing in the editor, which takes typing only then.
    wiegung(1, "20160101", 1);
    h->liste().anzeigewiegungen();
    h->show();
    h->activateWindow();
    ASSERT_TRUE(echtzeit::fensterAktivAbwarten(h));
    // With this setting Enter leads on to the next field, which makes Return a way of leaving and
    // so starts the check.
    sprache.entertaste = 1;
    h->picker().cboartikel()->setFocus();
    QTest::keyClicks(h->picker().cboartikel(), "gibt es nicht");
    QTest::keyClick(h->picker().cboartikel(), Qt::Key_Return);
    // The focus goes back through the event loop and not within the key press, so the events have
    // to run before the checks.
    QApplication::processEvents();
    QApplication::processEvents();
    // This asks the window for its own focus child.
    EXPECT_EQ(h->focusWidget(), h->picker().cboartikel());
    EXPECT_EQ(meldung::aufgezeichnet().size(), 1) << meldungstexte().join(u'|').toStdString();
    EXPECT_EQ(h->pruefflags().eingabefehler, 1);
    EXPECT_EQ(h->pruefflags().fokuspruefung, 1) << "armed again on the way back";
}

// A button clicked once while a list filter holds a typed entry acts on that click: the press
// takes the focus and runs the leave step, which filters the list, and the release clicks.
TEST_F(NachschlagefelderTest, AButtonActsOnTheFirstClickWhileALookupFieldHasTheFocus) {
    // The press and the release have to reach the same button although the press also refilters
    // the list in between.
    const int berger = zeile("Adressen", {{"nummer", 5}, {"Aktiv", 1}, {"Name", "Berger"}});
    const int huber = zeile("Adressen", {{"nummer", 6}, {"Aktiv", 1}, {"Name", "Huber"}});
    wiegung(1, "20160101", 1, {{"adresse", berger}});
    wiegung(2, "20160101", 1, {{"adresse", huber}});
    h->liste().anzeigewiegungen();
    int geoeffnet = 0;
    // The command refers to the local counter, so it must not be run after the test body has
    // ended.
    h->befehlsleiste().befehleSetzen({.stammdaten = [&] { ++geoeffnet; }});
    h->befehlsleiste().cmdstammdaten()->setEnabled(true);
    h->show();
    h->activateWindow();
    ASSERT_TRUE(echtzeit::fensterAktivAbwarten(h));
    QTest::mouseClick(h->liste().cbofilteradresse()->lineEdit(), Qt::LeftButton);
    ASSERT_EQ(QApplication::focusWidget(), h->liste().cbofilteradresse());
    // The field holds "alle" when entered. With that selected, the 6 replaces it.
    QTest::keyClick(h->liste().cbofilteradresse(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(h->liste().cbofilteradresse(), QStringLiteral("6"));
    // Typing dropped the list. It is closed first, so that the click meets the button and not an
    // open popup; leaving with the list open is covered by the parameterised tests below.
    QTest::keyClick(h->liste().cbofilteradresse()->view(), Qt::Key_Escape);
    ASSERT_FALSE(h->liste().cbofilteradresse()->view()->isVisible());
    QTest::mouseClick(h->befehlsleiste().cmdstammdaten(), Qt::LeftButton);
    EXPECT_EQ(geoeffnet, 1);
    EXPECT_EQ(h->liste().cbofilteradresse()->text(), "  6 Huber");
    EXPECT_EQ(liste(), QList<int>{2});
    EXPECT_TRUE(meldung::aufgezeichnet().isEmpty()) << meldungstexte().join(u'|').toStdString();
}

// One click, one action: the right button on a picker is its mass assignment and nothing else,
// on a filter nothing; no edit menu comes up after it.
TEST_F(NachschlagefelderTest, EinKlickEineAktion) {
    wiegung(1, "20160101", 1);
    wiegung(2, "20160101", 1);
    h->liste().anzeigewiegungen();
    h->show();
    h->activateWindow();
    ASSERT_TRUE(echtzeit::fensterAktivAbwarten(h));
    Meldungsantworten boxen;
    // The click is sent to the window and not to the line edit, so the point has to be in the
    // window's coordinates. Qt then finds the widget under it, as with a click of the mouse.
    const auto punkt = [&](QWidget* w) { return w->mapTo(h, QPoint(8, w->height() / 2)); };
    for (Nachschlagefeld* feld :
         {h->picker().cboartikel(), h->picker().cboadresse(), h->picker().cboschlag(),
          h->picker().cbozuordnung(), h->picker().cbofahrzeug1(), h->picker().cbofahrzeug2(),
          h->picker().cbofahrzeug3(), h->liste().cbofilterartikel(), h->liste().cbofilteradresse(),
          h->liste().cbofilterschlag(), h->liste().cboFZuordnung(), h->liste().cboFFahrzeug1(),
          h->liste().cboFFahrzeug2()}) {
        SCOPED_TRACE(feld->objectName().toStdString());
        // Rows 0 and 1 are marked anew for each field, so every pass starts from the same
        // selection.
        zeileKlicken(0);
        zeileKlicken(1, Qt::ControlModifier);
        const bool picker = !s(feld)->glied().filter;
        // The question of the mass assignment, answered No.
        if (picker) boxen.antworten(Qt::Key_Escape);
        QTest::mouseClick(h->windowHandle(), Qt::RightButton, {}, punkt(feld->lineEdit()));
        ereignisseAbarbeiten();
        EXPECT_EQ(boxen.offen(), 0);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        // A menu that did come up is closed, so that a failure for one field does not disturb the
        // next.
        if (QWidget* menue = QApplication::activePopupWidget()) menue->close();
    }
    EXPECT_EQ(boxen.unerwartet(), 0);
    // One question for each of the seven pickers; the six filters add nothing.
    EXPECT_EQ(boxen.texte().size(), 7);
}

// Hubertus begins with Huber, so an entry matched by its beginning alone would be ambiguous. The
// second weighing gets the fixture's default address and must drop out of the list.
TEST_F(NachschlagefelderTest, TypingNarrowsTheListAndLeavingFiltersTheWeighings) {
    const int huber = zeile("Adressen", {{"nummer", 6}, {"Aktiv", 1}, {"Name", "Huber"}});
    zeile("Adressen", {{"nummer", 7}, {"Aktiv", 1}, {"Name", "Hubertus"}});
    zeile("Adressen", {{"nummer", 8}, {"Aktiv", 1}, {"Name", "Berger"}});
    wiegung(1, "20160101", 1, {{"adresse", huber}});
    wiegung(2, "20160101", 1);
    h->liste().anzeigewiegungen();
    h->show();
    h->activateWindow();
    ASSERT_TRUE(echtzeit::fensterAktivAbwarten(h));
    sprache.entertaste = 1;
    h->liste().cbofilteradresse()->setFocus();
    h->liste().cbofilteradresse()->lineEdit()->selectAll();
    QTest::keyClicks(h->liste().cbofilteradresse(), "Hu");
    // Letters switch the search to the name column. "Hu" keeps two rows, without Berger.
    EXPECT_EQ(h->liste().cbofilteradresse()->listField(), "Name");
    EXPECT_EQ(h->liste().cbofilteradresse()->liste()->rowCount(), 2) << "Huber and Hubertus";
    QTest::keyClick(h->liste().cbofilteradresse(), Qt::Key_Backspace);
    QTest::keyClicks(h->liste().cbofilteradresse(), "ber");
    // The text is set outright, whatever the type-ahead has completed, so that Return resolves
    // exactly "Huber" and not "Hubertus".
    h->liste().cbofilteradresse()->lineEdit()->setText("Huber");
    QTest::keyClick(h->liste().cbofilteradresse(), Qt::Key_Return);
    EXPECT_EQ(h->liste().cbofilteradresse()->text(), "  6 Huber");
    EXPECT_EQ(liste(), QList<int>{1});
    EXPECT_TRUE(meldung::aufgezeichnet().isEmpty()) << meldungstexte().join(u'|').toStdString();
}

// The built-in rows read and are typed in the user's language, and the data keeps their names.
TEST_F(NachschlagefelderTest, BuiltInRowsReadAndAreTypedInTheUsersLanguage) {
    sprache.sprachnummer = 3; // French: "tous", "non affecté"
    const int berger = zeile("Adressen", {{"nummer", 5}, {"Aktiv", 1}, {"Name", "Berger"}});
    wiegung(1, "20160101", 1, {{"adresse", berger}});
    wiegung(2, "20160101", 1);
    // SetUp filled the filters under the former language. Resetting them after the change brings
    // the row's new name into the text.
    h->liste().filteralle();
    h->liste().anzeigewiegungen();
    EXPECT_EQ(h->liste().cbofilteradresse()->text(), "tous");
    EXPECT_EQ(liste(), (QList<int>{1, 2}));

    h->show();
    h->activateWindow();
    ASSERT_TRUE(echtzeit::fensterAktivAbwarten(h));
    sprache.entertaste = 1;
    // Each call selects the old text first, so the new one replaces it.
    const auto tippen = [&](const char* text) {
        h->liste().cbofilteradresse()->setFocus();
        h->liste().cbofilteradresse()->lineEdit()->selectAll();
        QTest::keyClicks(h->liste().cbofilteradresse(), text);
    };
    tippen("5");
    QTest::keyClick(h->liste().cbofilteradresse(), Qt::Key_Return);
    EXPECT_EQ(h->liste().cbofilteradresse()->text(), "  5 Berger");
    EXPECT_EQ(liste(), QList<int>{1});

    // The type-ahead offers the row by its shown name, which the stored one does not begin with.
    tippen("tou");
    // The stored name is "alle", so a search in the stored names would not find "tou". The one row
    // left comes from comparing with the shown name.
    ASSERT_EQ(h->liste().cbofilteradresse()->liste()->rowCount(), 1);
    EXPECT_EQ(h->liste().cbofilteradresse()->liste()->index(0, 1).data().toString(), "tous");
    h->liste().cbofilteradresse()->lineEdit()->setText("tous");
    QTest::keyClick(h->liste().cbofilteradresse(), Qt::Key_Return);
    EXPECT_EQ(h->liste().cbofilteradresse()->text(), "tous");
    EXPECT_EQ(liste(), (QList<int>{1, 2}));
    EXPECT_TRUE(meldung::aufgezeichnet().isEmpty()) << meldungstexte().join(u'|').toStdString();

    // The row of number 0, in the text and in the list.
    s(h->liste().cbofilteradresse())->fokusErhalten();
    // The argument is the row's key, 1, while the number shown is 0. The same key is the default
    // address of the second weighing.
    EXPECT_EQ(h->liste().textanzeigefilteradresse(1), 1);
    EXPECT_EQ(h->liste().cbofilteradresse()->text(), "  0 non affecté");
    EXPECT_EQ(h->liste().cbofilteradresse()->liste()->index(1, 1).data().toString(), "non affecté");
    // The rows numbered below 1 are the built-in ones. The inner SELECT puts them in order before
    // they are joined, and their names are still the German ones.
    EXPECT_EQ(db::sqliteWert(mdb(), "SELECT group_concat(Name, '|') FROM (SELECT Name FROM "
                                    "Adressen WHERE nummer < 1 ORDER BY nummer)")
                  .toString(),
              "alle|nicht zugeordnet");
}

// The tares are hidden by painting the text in the field's background colour. The value stays in
// the field, so switching the box on again needs no new reading.
TEST_F(NachschlagefelderTest, TheTareBoxHidesTheTaresAndEnterLeadsOn) {
    h->picker().txtfahrzeuggewicht1()->setText("1.000");
    h->picker().chkleergewicht()->setChecked(true);
    EXPECT_EQ(h->picker().txtfahrzeuggewicht1()->palette().color(QPalette::Text),
              h->palette().color(QPalette::Text));
    h->picker().chkleergewicht()->setChecked(false);
    EXPECT_EQ(h->picker().txtfahrzeuggewicht1()->palette().color(QPalette::Text),
              h->picker().txtfahrzeuggewicht1()->palette().color(QPalette::Base));
    EXPECT_EQ(h->picker().txtfahrzeuggewicht1()->text(), "1.000");
}

TEST_F(NachschlagefelderTest, EnterLeadsThroughThePickersAndTheFilters) {
    // These four tables share the column bezeichnung and are filled in one loop. Addresses call it
    // Name and get their row separately.
    for (const auto& [nummer, name] : {std::pair{1, "Eins"}, {2, "Zwei"}})
        for (const char* tabelle : {"Artikel", "Schläge", "Zuordnungen", "Fahrzeuge"})
            zeile(QString::fromUtf8(tabelle),
                  {{"nummer", nummer}, {"Aktiv", 1}, {"bezeichnung", QString::fromUtf8(name)}});
    zeile("Adressen", {{"nummer", 1}, {"Aktiv", 1}, {"Name", "Eins"}});
    h->picker().pickerlistenLesen();
    // The dry-matter field of the moisture tab, stood in for where the window has none.
    QWidget* tm0 = h->findChild<QWidget*>("txtTM0");
    if (!tm0) {
        // It has to exist before the window is shown: a child added to a visible window stays
        // hidden, and a hidden widget does not take the focus.
        tm0 = new QLineEdit(h);
        tm0->setObjectName("txtTM0");
    }
    h->show();
    sprache.entertaste = 1;
    // Each pair is a field and the one Enter must lead to. The picker chain runs in two parts:
    // from the article through the allocation to the dry-matter field, and from the first vehicle
    // to the tare box. The filter chain ends in the list's table.
    const std::pair<Nachschlagefeld*, QWidget*> schritte[] = {
        {h->picker().cboartikel(), h->picker().cboadresse()},
        {h->picker().cboadresse(), h->picker().cboschlag()},
        {h->picker().cboschlag(), h->picker().cbozuordnung()},
        {h->picker().cbozuordnung(), tm0},
        {h->picker().cbofahrzeug1(), h->picker().cbofahrzeug2()},
        {h->picker().cbofahrzeug2(), h->picker().cbofahrzeug3()},
        {h->picker().cbofahrzeug3(), h->picker().chkleergewicht()},
        {h->liste().cbofilterartikel(), h->liste().cbofilteradresse()},
        {h->liste().cbofilteradresse(), h->liste().cbofilterschlag()},
        {h->liste().cbofilterschlag(), h->liste().cboFZuordnung()},
        {h->liste().cboFZuordnung(), h->liste().cboFFahrzeug1()},
        {h->liste().cboFFahrzeug1(), h->liste().cboFFahrzeug2()},
        {h->liste().cboFFahrzeug2(), h->liste().grdwiegungen()->tabelle()}};
    // Each step sets its own starting focus, so one wrong target does not carry over into the next
    // pair.
    for (const auto& [von, nach] : schritte) {
        von->setFocus();
        s(von)->fokusErhalten();
        // The text comes from the list's second row in the column the combo shows, so it resolves
        // and no refusal holds the focus back.
        von->setText(von->liste()->rowCount() > 1
                         ? von->liste()->index(1, von->modelColumn()).data().toString()
                         : "1");
        QTest::keyClick(von, Qt::Key_Return);
        EXPECT_EQ(h->focusWidget(), nach) << von->objectName().toStdString();
    }
    // From the tare box Enter crosses over from the editor to the start date of the filter area.
    h->picker().chkleergewicht()->setFocus();
    QTest::keyClick(h->picker().chkleergewicht(), Qt::Key_Return);
    EXPECT_EQ(h->focusWidget(), static_cast<QWidget*>(h->liste().txtdatumvon()));
    EXPECT_TRUE(meldung::aufgezeichnet().isEmpty()) << meldungstexte().join(u'|').toStdString();
}

// Checks nothing; it saves pictures of two dropped lists and of the window, and is skipped unless
// the environment variable names a folder.
TEST_F(NachschlagefelderTest, Bildschirmfotos) {
    const QString ordner = qEnvironmentVariable("KELON_BILDER");
    if (ordner.isEmpty()) GTEST_SKIP() << "KELON_BILDER names the folder for the pictures";
    for (int n = 1; n <= 20; ++n)
        zeile("Fahrzeuge",
              {{"nummer", n}, {"Aktiv", 1}, {"bezeichnung", QString("Fahrzeug %1").arg(n)}});
    h->picker().datfahrzeug1()->refresh();
    h->resize(1280, 900);
    h->show();
    for (Nachschlagefeld* feld : {h->picker().cbofahrzeug1(), h->liste().cboFFahrzeug1()}) {
        feld->setFocus();
        QApplication::processEvents();
        s(feld)->fokusErhalten();
        feld->showPopup();
        QApplication::processEvents();
        // The view sits inside a popup window of its own. Grabbing that window brings its frame
        // into the picture too.
        QWidget* liste = feld->view()->window();
        liste->grab().save(QDir(ordner).filePath(feld->objectName() + QStringLiteral(".png")));
        feld->hidePopup();
    }
    h->grab().save(QDir(ordner).filePath(QStringLiteral("haupt.png")));
}

// Every way out of a list filter, with its list dropped or closed, as the operator gives the keys
// and clicks: a refused entry (also one that reads as a number beyond any row's) takes the focus
// back with one message and leaves the list as it was; a resolved one shows its row and filters
// the list at once.
enum class Ausweg { Tab, ShiftTab, Enter, Klick, Fensterwechsel };

// One case of the tests below. listeOffen true leaves with the list still dropped; false closes it
// with Escape first.
struct Verlassen {
    Ausweg weg;
    bool listeOffen;
};

class NachschlagefeldVerlassenTest : public NachschlagefelderTest,
                                     public Fenstereingaben,
                                     public ::testing::WithParamInterface<Verlassen> {
protected:
    // The window for the simulated input can be set only once the base has created h.
    void SetUp() override {
        NachschlagefelderTest::SetUp();
        setEingabefenster(h);
    }

    // Performs the way out that the parameter names and lets its consequences run. The other
    // window is used only for Fensterwechsel, and in that case the main window is active again on
    // return.
    void verlassen(QWidget& anderesFenster) {
        switch (GetParam().weg) {
        case Ausweg::Tab:
            taste(Qt::Key_Tab);
            break;
        case Ausweg::ShiftTab:
            // Qt reports Shift+Tab as a key of its own, Backtab.
            taste(Qt::Key_Backtab, Qt::ShiftModifier);
            break;
        case Ausweg::Enter:
            taste(Qt::Key_Return);
            break;
        case Ausweg::Klick:
            // One click: the press that closes the list reaches the widget under the mouse.
            klick(h->liste().cbofilterartikel());
            break;
        case Ausweg::Fensterwechsel:
            anderesFenster.show();
            anderesFenster.activateWindow();
            EXPECT_TRUE(echtzeit::fensterAktivAbwarten(&anderesFenster));
            break;
        }
        // The click pressed on the closing list reaches its widget, and a refused field takes
        // the focus back, once the window's loop runs.
        QCoreApplication::processEvents();
        // A second pass handles events that the first one posted.
        QCoreApplication::processEvents();
        // The way back comes only after the leave has been worked off. The main window must be
        // active again, because the checks ask the application for the focus and the next entry is
        // typed into it.
        if (GetParam().weg == Ausweg::Fensterwechsel) {
            anderesFenster.hide();
            h->activateWindow();
            EXPECT_TRUE(echtzeit::fensterAktivAbwarten(h));
        }
    }
};

// One field goes through three refusals and then an accepted entry, without being clicked again.
// That works only if each refusal returns the focus, so a failure there also shows in the entries
// after it.
TEST_P(NachschlagefeldVerlassenTest, EveryWayOutChecksTheEntry) {
    const int berger = zeile("Adressen", {{"nummer", 5}, {"Aktiv", 1}, {"Name", "Berger"}});
    const int huber = zeile("Adressen", {{"nummer", 6}, {"Aktiv", 1}, {"Name", "Huber"}});
    zeile("Adressen", {{"nummer", 8}, {"Aktiv", 0}, {"Name", "Alt"}});
    wiegung(1, "20160101", 1, {{"adresse", berger}});
    wiegung(2, "20160101", 1, {{"adresse", huber}});
    h->liste().anzeigewiegungen();
    sprache.entertaste = 1;
    h->show();
    h->activateWindow();
    ASSERT_TRUE(echtzeit::fensterAktivAbwarten(h));
    QWidget anderesFenster;
    anderesFenster.resize(100, 100);
    Nachschlagefeld* feld = h->liste().cbofilteradresse();

    // Entered by a click; each refusal gives the focus back to type the next entry over it.
    klick(feld);
    ASSERT_EQ(QApplication::focusWidget(), feld);
    int meldungen = 0;
    // 8 belongs to an inactive address. 1E5 reads as 100000, which no row has, and 9E9 as
    // 9000000000, which is beyond a 32-bit integer. 5 is Berger.
    for (const char* eintrag : {"8", "1E5", "9E9", "5"}) {
        SCOPED_TRACE(eintrag);
        taste(Qt::Key_A, Qt::ControlModifier);
        tippen(QString::fromLatin1(eintrag));
        ASSERT_TRUE(feld->view()->isVisible()) << "the list drops while one types";
        if (!GetParam().listeOffen) {
            taste(Qt::Key_Escape);
            ASSERT_FALSE(feld->view()->isVisible());
        }
        verlassen(anderesFenster);
        EXPECT_FALSE(feld->view()->isVisible());
        if (QByteArray(eintrag) != "5") {
            // The expected count rises by one with each refusal, so it reaches 3 before the 5 is
            // typed, which must add nothing.
            EXPECT_EQ(meldung::aufgezeichnet().size(), ++meldungen);
            EXPECT_EQ(feld->text(), QString::fromLatin1(eintrag));
            EXPECT_EQ(QApplication::focusWidget(), feld) << "the focus is back";
            EXPECT_EQ(h->pruefflags().eingabefehler, 1);
            // The two weighings are still listed: a refused entry does not touch the filter.
            EXPECT_EQ(liste(), (QList<int>{1, 2}));
        } else {
            EXPECT_EQ(meldung::aufgezeichnet().size(), meldungen)
                << meldungstexte().join(u'|').toStdString();
            EXPECT_EQ(feld->text(), "  5 Berger");
            EXPECT_EQ(feld->tag(), QString::number(berger));
            EXPECT_EQ(liste(), QList<int>{1}) << "filtered at once";
            // Back from another window, the focus is in the field again and enters it.
            if (GetParam().weg != Ausweg::Fensterwechsel) {
                EXPECT_NE(QApplication::focusWidget(), feld);
            }
            EXPECT_EQ(h->pruefflags().fokuspruefung, 1);
        }
    }
}

// A vehicle typed by number and left with Tab while its list is dropped resolves and refills the
// slot's tare with its own weight.
TEST_P(NachschlagefeldVerlassenTest, EinFahrzeugFuelltSeineTaraNach) {
    const int sieben =
        zeile("Fahrzeuge",
              {{"nummer", 7}, {"Aktiv", 1}, {"bezeichnung", "Traktor"}, {"Eigengewicht", 7000}});
    const int neun =
        zeile("Fahrzeuge",
              {{"nummer", 9}, {"Aktiv", 1}, {"bezeichnung", "Hänger"}, {"Eigengewicht", 12500}});
    // The editor takes typing only while it shows a weighing.
    wiegung(1, "20160101", 1, {{"Fahrzeug1", sieben}, {"fahrzeug1leergewicht", 7000}});
    h->liste().anzeigewiegungen();
    // Loading the weighing puts the vehicle's key and its stored tare into the editor. These are
    // the starting values that the refill must replace.
    ASSERT_EQ(h->picker().cbofahrzeug1()->tag(), QString::number(sieben));
    ASSERT_EQ(h->picker().txtfahrzeuggewicht1()->text(), "7.000");
    sprache.entertaste = 1;
    h->show();
    h->activateWindow();
    ASSERT_TRUE(echtzeit::fensterAktivAbwarten(h));
    QWidget anderesFenster;
    anderesFenster.resize(100, 100);

    klick(h->picker().cbofahrzeug1());
    ASSERT_EQ(QApplication::focusWidget(), h->picker().cbofahrzeug1());
    taste(Qt::Key_A, Qt::ControlModifier);
    tippen(QStringLiteral("9"));
    ASSERT_TRUE(h->picker().cbofahrzeug1()->view()->isVisible());
    if (!GetParam().listeOffen) taste(Qt::Key_Escape);
    // The click goes to the start date here, not to the article filter that verlassen() clicks, so
    // it does not enter another lookup field.
    if (GetParam().weg == Ausweg::Klick) {
        klick(h->liste().txtdatumvon());
        QCoreApplication::processEvents();
    } else {
        verlassen(anderesFenster);
    }
    EXPECT_EQ(h->picker().cbofahrzeug1()->text(), "  9 Hänger");
    EXPECT_EQ(h->picker().cbofahrzeug1()->tag(), QString::number(neun));
    EXPECT_EQ(h->picker().txtfahrzeuggewicht1()->text(), "12.500");
    // Back from another window the field is entered anew and reads its list again.
    if (GetParam().weg != Ausweg::Fensterwechsel) {
        // The picker's record set has moved to the chosen vehicle as well, not just the text and
        // the tag.
        EXPECT_EQ(h->picker().datfahrzeug1()->recordset().field("lnummer").toInt(), neun);
    }
    EXPECT_TRUE(meldung::aufgezeichnet().isEmpty()) << meldungstexte().join(u'|').toStdString();
}

// Five ways out, each with the list open and closed, give ten cases; each of the two tests above
// runs once per case.
const Verlassen wege[] = {{Ausweg::Tab, true},
                          {Ausweg::Tab, false},
                          {Ausweg::ShiftTab, true},
                          {Ausweg::ShiftTab, false},
                          {Ausweg::Enter, true},
                          {Ausweg::Enter, false},
                          {Ausweg::Klick, true},
                          {Ausweg::Klick, false},
                          {Ausweg::Fensterwechsel, true},
                          {Ausweg::Fensterwechsel, false}};

// Builds the case's name, for example "KlickListeZu" for {Klick, false}. GoogleTest needs these
// names to be unique and without blanks. The array is indexed by the value of Ausweg, so its
// entries must keep the enumerators' order, and a new enumerator needs a name here.
std::string wegname(const ::testing::TestParamInfo<Verlassen>& info) {
    static const char* const namen[] = {"Tab", "ShiftTab", "Enter", "Klick", "Fensterwechsel"};
    return std::string(namen[int(info.param.weg)]) +
           (info.param.listeOffen ? "ListeOffen" : "ListeZu");
}

// Together with the prefix a case reads
// Wege/NachschlagefeldVerlassenTest.EveryWayOutChecksTheEntry/TabListeOffen, which is the form a
// test filter has to use.
INSTANTIATE_TEST_SUITE_P(Wege, NachschlagefeldVerlassenTest, ::testing::ValuesIn(wege), wegname);

} // namespace nachschlagefelder_test
