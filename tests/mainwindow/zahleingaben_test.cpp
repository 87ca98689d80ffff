#include "betriebsartwahl.h"
#include "listenfixture.h"
#include "mainwindow/pickerbereich.h"
#include "mainwindow/wiegebereich.h"
#include "support/echtzeit.h"
#include "support/fenstereingaben.h"
#include "support/meldungsantworten.h"
#include "widgets/datengitter.h"
#include "widgets/nachschlagefeld.h"
#include "widgets/zahlenfeld.h"

#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <optional>

namespace zahleingaben_test {

namespace {

// What a typed text becomes in a field of each kind: the number stored, or none for a refusal.
struct Getippt {
    const char* text;
    std::optional<double> ganz;    // a whole number without sign
    std::optional<double> dezimal; // two decimals
};

const Getippt eingaben[] = {
    {"1,2,3", {}, {}},  {"-500", {}, {}},    {"9.5", {}, 9.5}, {"9,5", {}, 9.5},
    {"35.5", {}, 35.5}, {"1.234", 1234, {}}, {"1E5", 15, 15}, // a letter cannot be typed
    {"", 0, 0},
};

struct Zahlfeld {
    const char* name;
    const char* spalte; // the column it is stored in; none for a box that is not stored
    bool ganz;
    double min;
    double max;
};

// The editor's number fields, the tares on the weighing tab and the moisture boxes.
const Zahlfeld zahlfelder[] = {
    {"txtfahrzeuggewicht1", "fahrzeug1leergewicht", true, 0, 999999999},
    {"txtfahrzeuggewicht2", "fahrzeug2leergewicht", true, 0, 999999999},
    {"txtfahrzeuggewicht3", "fahrzeug3leergewicht", true, 0, 999999999},
    {"txtTM0", "FTM", false, 0, 100},
    {"txtMesswert", "FMesswert", true, 0, 2000},
    {"txtTemperatur", "FTemperatur", false, -99.9, 99.9},
    {"txtTrockenmasse", nullptr, false, 0, 100},
};

} // namespace

// The main window shown and active in edit mode with two weighings in the list and the moisture
// page on; its message boxes are real and answered with Return.
class Editorzahlen : public ListenTest, public Fenstereingaben {
protected:
    void SetUp() override {
        ListenTest::SetUp();
        setEingabefenster(h);
        verknuepfung.datenbank = 0;
        for (const char* tabelle : {"Artikel", "Schläge", "Zuordnungen"})
            zeile(QString::fromUtf8(tabelle),
                  {{"nummer", 7}, {"Aktiv", 1}, {"bezeichnung", "Sieben"}});
        zeile("Fahrzeuge",
              {{"nummer", 7}, {"Aktiv", 1}, {"bezeichnung", "Traktor"}, {"Eigengewicht", 7000}});
        zeile("Adressen", {{"nummer", 7}, {"Aktiv", 1}, {"Name", "Sieben"}});
        for (int nummer : {1, 2})
            wiegungen << wiegung(nummer, "20160101", 1, {{"Gesamtgewicht", 30000}});
        h->picker().pickeransichtenZeigen();
        h->picker().pickerlistenLesen();
        h->liste().anzeigewiegungen();
        h->tabwiegungen()->setTabEnabled(2, true);
        sprache.entertaste = 1;
        h->show();
        h->activateWindow();
        ASSERT_TRUE(echtzeit::fensterAktivAbwarten(h));
        betriebsartWaehlen(h->wiege().optbearbeiten());
        ereignisseAbarbeiten();
        boxen.emplace();
    }

    // Shows the page of the field by a click on its tab.
    void seiteZeigen(const QWidget* feld) {
        QTabBar* leiste = h->tabwiegungen()->tabBar();
        for (int seite = 0; seite < h->tabwiegungen()->count(); ++seite)
            if (h->tabwiegungen()->widget(seite)->isAncestorOf(feld))
                klick(leiste, leiste->tabRect(seite).center());
        ereignisseAbarbeiten();
    }

    void zeileKlicken(int zeile) {
        QTableView* tabelle = h->liste().grdwiegungen()->tabelle();
        klick(tabelle->viewport(),
              tabelle->visualRect(h->liste().grdwiegungen()->model()->index(zeile, 1)).center());
        ereignisseAbarbeiten();
    }

    int aktuelleZeile() const { return h->liste().grdwiegungen()->tabelle()->currentIndex().row(); }

    void tippenIn(Zahlenfeld* feld, const QString& text) {
        seiteZeigen(feld);
        klick(feld);
        ASSERT_EQ(h->focusWidget(), feld);
        taste(Qt::Key_A, Qt::ControlModifier);
        taste(Qt::Key_Delete);
        tippen(text);
    }

    QVariant gespeichert(int wiegung, const char* spalte) const {
        return wert(QStringLiteral("SELECT [%1] FROM Wiegungen WHERE Lnummer = %2")
                        .arg(QString::fromLatin1(spalte))
                        .arg(wiegung));
    }

    QList<int> wiegungen;
    std::optional<Meldungsantworten> boxen;
};

class Zahleingaben : public Editorzahlen, public ::testing::WithParamInterface<Zahlfeld> {};

// Each text typed into the field and left with Tab is stored as meant once the row is left, or
// refused with one message: the focus back in the field with the text, and a click on the other
// row refuses it again, once, and stays on the row. The database keeps what it had.
TEST_P(Zahleingaben, GespeichertWieGemeintOderAbgelehnt) {
    const Zahlfeld& art = GetParam();
    auto* feld = h->findChild<Zahlenfeld*>(QString::fromLatin1(art.name));
    ASSERT_TRUE(feld);
    for (const Getippt& eingabe : eingaben) {
        const QString text = QString::fromLatin1(eingabe.text);
        SCOPED_TRACE(eingabe.text);
        std::optional<double> zahl = art.ganz ? eingabe.ganz : eingabe.dezimal;
        if (zahl && (*zahl < art.min || *zahl > art.max)) zahl.reset();
        const int zeile = aktuelleZeile();
        const int bearbeitet = wiegungen[zeile];
        const QVariant vorher = art.spalte ? gespeichert(bearbeitet, art.spalte) : QVariant();
        const qsizetype gezeigt = boxen->texte().size();

        tippenIn(feld, text);
        if (!zahl) boxen->antworten(Qt::Key_Return);
        taste(Qt::Key_Tab);
        ereignisseAbarbeiten();
        if (!zahl) {
            ASSERT_EQ(boxen->texte().size(), gezeigt + 1);
            EXPECT_EQ(h->focusWidget(), feld);
            EXPECT_EQ(feld->selectedText(), feld->text());
            boxen->antworten(Qt::Key_Return);
            zeileKlicken(1 - zeile);
            EXPECT_EQ(boxen->texte().size(), gezeigt + 2);
            EXPECT_EQ(boxen->texte().last(), boxen->texte()[gezeigt]);
            EXPECT_EQ(aktuelleZeile(), zeile);
            EXPECT_EQ(h->focusWidget(), feld);
            EXPECT_EQ(feld->text(), QString(text).remove(u'E'));
            if (art.spalte) {
                EXPECT_EQ(gespeichert(bearbeitet, art.spalte), vorher);
            }
            // Corrected, so that the next text starts from a value the field takes.
            tippenIn(feld, QStringLiteral("7"));
            taste(Qt::Key_Tab);
            ereignisseAbarbeiten();
        } else {
            EXPECT_EQ(boxen->texte().size(), gezeigt) << boxen->texte().join(u'|').toStdString();
        }
        zeileKlicken(1 - zeile);
        ASSERT_EQ(aktuelleZeile(), 1 - zeile) << boxen->texte().join(u'|').toStdString();
        if (zahl && art.spalte) {
            EXPECT_EQ(gespeichert(bearbeitet, art.spalte).toDouble(), *zahl);
        }
    }
    EXPECT_EQ(boxen->unerwartet(), 0);
    EXPECT_EQ(boxen->offen(), 0);
}

INSTANTIATE_TEST_SUITE_P(Editor, Zahleingaben, ::testing::ValuesIn(zahlfelder),
                         [](const auto& info) { return std::string(info.param.name); });

namespace {

// The ways out of a field that the window offers besides Tab and a click on another row.
enum class Weg { Return, ShiftTab, Esc, Schliessfeld };

struct Wegfall {
    Zahlfeld feld;
    Weg weg;
};

} // namespace

class Zahlwege : public Editorzahlen, public ::testing::WithParamInterface<Wegfall> {
protected:
    // Whether the way checks the field: Return moves on from the moisture boxes only (a tare
    // has no field after it), Esc leaves nothing in the main window.
    bool prueft() const {
        switch (GetParam().weg) {
        case Weg::Return:
            return !QString::fromLatin1(GetParam().feld.name).startsWith(u"txtfahrzeuggewicht");
        case Weg::ShiftTab:
        case Weg::Schliessfeld:
            return true;
        case Weg::Esc:
            return false;
        }
        return false;
    }

    void gehen() {
        switch (GetParam().weg) {
        case Weg::Return:
            taste(Qt::Key_Return);
            break;
        case Weg::ShiftTab:
            taste(Qt::Key_Backtab, Qt::ShiftModifier);
            break;
        case Weg::Esc:
            taste(Qt::Key_Escape);
            break;
        case Weg::Schliessfeld:
            h->close();
            break;
        }
        ereignisseAbarbeiten();
    }
};

// A refused value holds on each way out: every attempt that checks the field tells once and
// sends the focus back with the text, the window stays, a click on the other row is refused too,
// and the database keeps what it had; corrected, the value is stored.
TEST_P(Zahlwege, AbgelehntAufJedemWeg) {
    const Zahlfeld& art = GetParam().feld;
    auto* feld = h->findChild<Zahlenfeld*>(QString::fromLatin1(art.name));
    ASSERT_TRUE(feld);
    const int zeile = aktuelleZeile();
    const int bearbeitet = wiegungen[zeile];
    const QVariant vorher = art.spalte ? gespeichert(bearbeitet, art.spalte) : QVariant();
    const int jeVersuch = prueft() ? 1 : 0;
    tippenIn(feld, QStringLiteral("1,2,3"));
    for (int versuch = 1; versuch <= 2; ++versuch) {
        SCOPED_TRACE(versuch);
        if (prueft()) boxen->antworten(Qt::Key_Return);
        gehen();
        ASSERT_EQ(boxen->texte().size(), versuch * jeVersuch);
        EXPECT_TRUE(h->isVisible());
        EXPECT_EQ(h->focusWidget(), feld);
        EXPECT_EQ(feld->text(), "1,2,3");
    }
    boxen->antworten(Qt::Key_Return);
    zeileKlicken(1 - zeile);
    EXPECT_EQ(boxen->texte().size(), 2 * jeVersuch + 1);
    EXPECT_EQ(aktuelleZeile(), zeile);
    EXPECT_EQ(h->focusWidget(), feld);
    if (art.spalte) {
        EXPECT_EQ(gespeichert(bearbeitet, art.spalte), vorher);
    }

    tippenIn(feld, QStringLiteral("7"));
    zeileKlicken(1 - zeile);
    EXPECT_EQ(aktuelleZeile(), 1 - zeile);
    if (art.spalte) {
        EXPECT_EQ(gespeichert(bearbeitet, art.spalte).toDouble(), 7);
    }
    EXPECT_EQ(boxen->unerwartet(), 0);
    EXPECT_EQ(boxen->offen(), 0);
}

std::vector<Wegfall> wegfaelle() {
    std::vector<Wegfall> faelle;
    for (const Zahlfeld& feld : zahlfelder)
        for (const Weg weg : {Weg::Return, Weg::ShiftTab, Weg::Esc, Weg::Schliessfeld})
            faelle.push_back({feld, weg});
    return faelle;
}

std::string wegname(const ::testing::TestParamInfo<Wegfall>& info) {
    static const char* const wege[] = {"Return", "ShiftTab", "Esc", "Schliessfeld"};
    return std::string(info.param.feld.name) + "_" + wege[int(info.param.weg)];
}

INSTANTIATE_TEST_SUITE_P(Editor, Zahlwege, ::testing::ValuesIn(wegfaelle()), wegname);

} // namespace zahleingaben_test
