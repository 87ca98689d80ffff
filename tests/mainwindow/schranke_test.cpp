#include "acquisition/erfassung.h"
#include "acquisition/feuchtezuordnung.h"
#include "betriebsartwahl.h"
#include "frame/texte.h"
#include "listenfixture.h"
#include "mainwindow/achsbereich.h"
#include "mainwindow/befehlsleiste.h"
#include "mainwindow/feuchtebereich.h"
#include "mainwindow/pickerbereich.h"
#include "mainwindow/wiegebereich.h"
#include "moisture/kalibrierungen.h"
#include "support/echtzeit.h"
#include "support/fenstereingaben.h"
#include "support/meldungsantworten.h"
#include "widgets/datengitter.h"
#include "widgets/drucker.h"
#include "widgets/infozeile.h"
#include "widgets/nachschlagefeld.h"
#include "widgets/textfeld.h"
#include "widgets/zahlenfeld.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <optional>

namespace schranke {

// The ways from the editor to a save, a print, another window, mode or row, or the end.
enum class Weg {
    AltW,
    AltL,
    AltS,
    AltE,
    Wiegescheinklick,
    Listenklick,
    Protokollklick,
    Stammdatenklick,
    Einstellungsklick,
    Loeschklick,
    Modusklick,
    Zeilenklick,
    Schliessfeld,
};

const char* const wegnamen[] = {"AltW",  "AltL",      "AltS",        "AltE",          "Wiegeschein",
                                "Liste", "Protokoll", "Stammdaten",  "Einstellungen", "Loeschen",
                                "Modus", "Zeile",     "Schliessfeld"};

// An entry the editor refuses, typed and not yet left.
struct Getippt {
    const char* feld;
    const char* text;
};

const Getippt abgelehnte[] = {
    {"txtfahrzeuggewicht1", "-500"}, {"txtfahrzeuggewicht1", "1,2,3"},
    {"cbofahrzeug1", "99"},          {"txtTM0", "-5"},
    {"txtTemperatur", "-500"},
};

struct Fall {
    Getippt eingabe;
    Weg weg;
};

// The main window shown and active in edit mode on two weighings of the tractor (7,000 kg), a
// tipper (5,000 kg) among the vehicles; the master-data and settings buttons count their
// openings, the printouts and previews are recorded, and message boxes are real, answered by keys.
class Schranke : public ListenTest, public Fenstereingaben {
protected:
    void SetUp() override {
        ListenTest::SetUp();
        setEingabefenster(h);
        verknuepfung.datenbank = 0;
        drucker::keineDruckerSetzen();
        einstellungen.druckername1 = QStringLiteral("-");
        for (const char* tabelle : {"Artikel", "Schläge", "Zuordnungen"})
            zeile(QString::fromUtf8(tabelle),
                  {{"nummer", 7}, {"Aktiv", 1}, {"bezeichnung", "Sieben"}});
        traktor = zeile(
            "Fahrzeuge",
            {{"nummer", 7}, {"Aktiv", 1}, {"bezeichnung", "Traktor"}, {"Eigengewicht", 7000}});
        kipper =
            zeile("Fahrzeuge",
                  {{"nummer", 8}, {"Aktiv", 1}, {"bezeichnung", "Kipper"}, {"Eigengewicht", 5000}});
        zeile("Adressen", {{"nummer", 7}, {"Aktiv", 1}, {"Name", "Sieben"}});
        for (int nummer : {1, 2})
            wiegungen << wiegung(nummer, "20160101", 1,
                                 {{"Gesamtgewicht", 30000},
                                  {"Fahrzeug1", traktor},
                                  {"fahrzeug1leergewicht", 7000},
                                  {"leergewichtverwenden", 1}});
        h->befehlsleiste().befehleSetzen({.stammdaten = [this] { ++geoeffnet; }});
        h->befehlsleiste().befehleSetzen({.einstellungen = [this] { ++geoeffnet; }});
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
        // After the real boxes' set-up, which resets the handler.
        meldung::setModalHandler([this](QDialog* fenster) {
            gezeigt << fenster->objectName();
            return 0;
        });
    }

    void TearDown() override {
        meldung::setModalHandler({});
        ListenTest::TearDown();
    }

    void seiteZeigen(const QWidget* feld) {
        QTabBar* leiste = h->tabwiegungen()->tabBar();
        for (int seite = 0; seite < h->tabwiegungen()->count(); ++seite)
            if (seite != leiste->currentIndex() &&
                h->tabwiegungen()->widget(seite)->isAncestorOf(feld))
                klick(leiste, leiste->tabRect(seite).center());
        ereignisseAbarbeiten();
    }

    void tippenIn(QWidget* feld, const QString& text) {
        seiteZeigen(feld);
        auto* nachschlagen = qobject_cast<Nachschlagefeld*>(feld);
        klick(nachschlagen ? nachschlagen->lineEdit() : feld);
        ASSERT_EQ(h->focusWidget(), feld);
        taste(Qt::Key_A, Qt::ControlModifier);
        taste(Qt::Key_Delete);
        tippen(text);
        if (nachschlagen && nachschlagen->view()->isVisible()) taste(Qt::Key_Escape);
    }

    void zeileKlicken(int zeile) {
        QTableView* tabelle = h->liste().grdwiegungen()->tabelle();
        klick(tabelle->viewport(),
              tabelle->visualRect(h->liste().grdwiegungen()->model()->index(zeile, 1)).center());
    }

    void gehen(Weg weg) {
        switch (weg) {
        case Weg::AltW:
            taste(Qt::Key_W, Qt::AltModifier);
            break;
        case Weg::AltL:
            taste(Qt::Key_L, Qt::AltModifier);
            break;
        case Weg::AltS:
            taste(Qt::Key_S, Qt::AltModifier);
            break;
        case Weg::AltE:
            taste(Qt::Key_E, Qt::AltModifier);
            break;
        case Weg::Wiegescheinklick:
            klick(h->befehlsleiste().cmdwiegescheind());
            break;
        case Weg::Listenklick:
            klick(h->befehlsleiste().cmdlisted());
            break;
        case Weg::Protokollklick:
            klick(h->befehlsleiste().cmdProtokoll());
            break;
        case Weg::Stammdatenklick:
            klick(h->befehlsleiste().cmdstammdaten());
            break;
        case Weg::Einstellungsklick:
            klick(h->befehlsleiste().cmdeinstellungen());
            break;
        case Weg::Loeschklick:
            klick(h->befehlsleiste().cmdlöschen());
            break;
        case Weg::Modusklick:
            klick(h->wiege().optwiegen());
            break;
        case Weg::Zeilenklick:
            zeileKlicken(1 - aktuelleZeile());
            break;
        case Weg::Schliessfeld:
            h->close();
            break;
        }
        ereignisseAbarbeiten();
    }

    int aktuelleZeile() const { return h->liste().grdwiegungen()->tabelle()->currentIndex().row(); }

    // Every column of both weighings, as stored.
    QStringList gespeichert() const {
        QStringList zeilen;
        for (int lnummer : wiegungen) {
            QSqlQuery abfrage = db::sqliteAbfrage(
                mdb(), QStringLiteral("SELECT * FROM Wiegungen WHERE Lnummer = ?"), {lnummer});
            if (!abfrage.next()) continue;
            QStringList werte;
            for (int spalte = 0; spalte < abfrage.record().count(); ++spalte)
                werte << abfrage.value(spalte).toString();
            zeilen << werte.join(u'|');
        }
        return zeilen;
    }

    // The printouts written as files, and the preview and print windows shown.
    QStringList ausgaben() const {
        return QDir(datei(QStringLiteral("Exporte"))).entryList(QDir::Files) + gezeigt;
    }

    int traktor = 0;
    int kipper = 0;
    QList<int> wiegungen;
    int geoeffnet = 0;
    QStringList gezeigt;
    std::optional<Meldungsantworten> boxen;
};

class SchrankeAbgelehnt : public Schranke, public ::testing::WithParamInterface<Fall> {};

// Whatever way the operator takes from a refused entry, shortcut or click, it meets the field's
// check once: one message, the focus and the text back in the field, nothing stored, printed,
// opened or summed, the mode, the row and the program as they were.
TEST_P(SchrankeAbgelehnt, NichtsGespeichertGedrucktOderGeoeffnet) {
    const auto& [eingabe, weg] = GetParam();
    auto* feld = h->findChild<QWidget*>(QString::fromLatin1(eingabe.feld));
    ASSERT_TRUE(feld);
    const QStringList vorher = gespeichert();
    const int zeile = aktuelleZeile();
    tippenIn(feld, QString::fromLatin1(eingabe.text));
    boxen->antworten(Qt::Key_Return);
    gehen(weg);

    EXPECT_EQ(boxen->texte().size(), 1) << boxen->texte().join(u'|').toStdString();
    EXPECT_EQ(boxen->unerwartet(), 0);
    EXPECT_EQ(h->focusWidget(), feld);
    auto* text = qobject_cast<QLineEdit*>(feld);
    if (!text) text = static_cast<Nachschlagefeld*>(feld)->lineEdit();
    EXPECT_EQ(text->text(), QString::fromLatin1(eingabe.text));
    EXPECT_EQ(gespeichert(), vorher);
    EXPECT_EQ(ausgaben(), QStringList{});
    EXPECT_EQ(geoeffnet, 0);
    EXPECT_TRUE(h->wiege().optbearbeiten()->isChecked());
    EXPECT_EQ(aktuelleZeile(), zeile);
    EXPECT_TRUE(h->isVisible());
    EXPECT_EQ(h->erfassung().programmende, 0);
    // The tare total counts no refused tare.
    const QString summe = h->picker().txtleergewichtsumme()->text();
    if (QString::fromLatin1(eingabe.feld).startsWith(u"txtfahrzeuggewicht"))
        EXPECT_EQ(summe, QString()) << summe.toStdString();
    else
        EXPECT_EQ(summe, "7.000");
}

INSTANTIATE_TEST_SUITE_P(Wege, SchrankeAbgelehnt, ::testing::ValuesIn([] {
                             std::vector<Fall> faelle;
                             for (const Getippt& eingabe : abgelehnte)
                                 for (int weg = 0; weg <= int(Weg::Schliessfeld); ++weg)
                                     faelle.push_back({eingabe, Weg(weg)});
                             return faelle;
                         }()),
                         [](const auto& info) {
                             const QString text = QString::fromLatin1(info.param.eingabe.text)
                                                      .replace(u'-', QStringLiteral("minus"))
                                                      .remove(u',');
                             return std::string(info.param.eingabe.feld) + "_" +
                                    text.toStdString() + "_" + wegnamen[int(info.param.weg)];
                         });

class SchrankeListe : public Schranke, public ::testing::WithParamInterface<bool> {};

// A lookup text typed and not left is resolved on the way to a printout, as on any way out: the
// ticket stores the tipper with its own tare, never with the tractor's, and the tare field shows
// it in the weight format. With the type-ahead list still dropped the access key acts the same
// and never types its letter.
TEST_P(SchrankeListe, AltWLoestDenGetipptenNamenAufUndDrucktIhn) {
    Nachschlagefeld* fahrzeug = h->picker().cbofahrzeug1();
    if (GetParam()) {
        klick(fahrzeug->lineEdit());
        taste(Qt::Key_A, Qt::ControlModifier);
        tippen(QStringLiteral("Kip"));
        ASSERT_TRUE(fahrzeug->view()->isVisible());
    } else {
        tippenIn(fahrzeug, QStringLiteral("Kip"));
    }
    gehen(Weg::AltW);
    EXPECT_EQ(boxen->texte(), QStringList{});
    EXPECT_FALSE(fahrzeug->view()->isVisible());
    EXPECT_EQ(fahrzeug->text().trimmed(), QStringLiteral("8 Kipper"));
    EXPECT_EQ(h->picker().txtfahrzeuggewicht1()->text(), QStringLiteral("5.000"));
    const int lnummer = wiegungen[aktuelleZeile()];
    const auto spalte = [&](const char* name) {
        return wert(QStringLiteral("SELECT [%1] FROM Wiegungen WHERE Lnummer = %2")
                        .arg(QString::fromLatin1(name))
                        .arg(lnummer));
    };
    EXPECT_EQ(spalte("Fahrzeug1").toInt(), kipper);
    EXPECT_EQ(spalte("fahrzeug1leergewicht").toDouble(), 5000);
    EXPECT_EQ(h->picker().txtleergewichtsumme()->text(), "5.000");
    EXPECT_EQ(gezeigt, QStringList{"frmaus0"});
}

INSTANTIATE_TEST_SUITE_P(Liste, SchrankeListe, ::testing::Bool(), [](const auto& info) {
    return std::string(info.param ? "Aufgeklappt" : "Geschlossen");
});

// A value the field takes goes through every printout's way: stored first, then printed.
TEST_F(Schranke, GueltigerWertWirdGespeichertUndGedruckt) {
    const std::pair<Weg, const char*> wege[] = {
        {Weg::AltW, "frmaus0"}, {Weg::AltL, "frmaus0"}, {Weg::Wiegescheinklick, "Wiegeschein"}};
    int tara = 7100;
    for (const auto& [weg, ausgabe] : wege) {
        SCOPED_TRACE(wegnamen[int(weg)]);
        gezeigt.clear();
        tippenIn(h->picker().txtfahrzeuggewicht1(), QString::number(++tara));
        gehen(weg);
        EXPECT_EQ(boxen->texte(), QStringList{});
        EXPECT_EQ(wert(QStringLiteral("SELECT fahrzeug1leergewicht FROM Wiegungen WHERE "
                                      "Lnummer = %1")
                           .arg(wiegungen[aktuelleZeile()]))
                      .toDouble(),
                  tara);
        EXPECT_TRUE(ausgaben().join(u'|').contains(QString::fromLatin1(ausgabe)))
            << ausgaben().join(u'|').toStdString();
    }
}

// A list emptied by a filter shows no weighing: the editor and the axle grid are empty, and
// nothing can be typed into the weighing gone from the list.
TEST_F(Schranke, LeereListeZeigtKeineWiegung) {
    for (int lnummer : wiegungen)
        zeile("Gewichte", {{"Wiegung", lnummer}, {"achse", 1}, {"Gewicht", 15000}});
    h->liste().anzeigewiegungen();
    ASSERT_EQ(h->achsen().grdgewichte()->model()->rowCount(), 1);
    tippenIn(h->liste().cbofilterartikel(), QStringLiteral("7"));
    taste(Qt::Key_Tab);
    ereignisseAbarbeiten();
    ASSERT_EQ(liste(), QList<int>{});
    EXPECT_EQ(boxen->texte(), QStringList{});
    for (QLineEdit* feld : std::initializer_list<QLineEdit*>{
             h->editor().txtnummer(), h->editor().txtanmerkung(),
             h->picker().cbofahrzeug1()->lineEdit(), h->picker().txtfahrzeuggewicht1()})
        EXPECT_EQ(feld->text(), QString()) << feld->objectName().toStdString();
    EXPECT_EQ(h->achsen().grdgewichte()->model()->rowCount(), 0);
    EXPECT_FALSE(h->picker().chkok()->isEnabled());
    klick(h->editor().txtanmerkung());
    tippen(QStringLiteral("verloren"));
    EXPECT_EQ(h->editor().txtanmerkung()->text(), QString());
    klick(h->picker().txtfahrzeuggewicht1());
    tippen(QStringLiteral("500"));
    EXPECT_EQ(h->picker().txtfahrzeuggewicht1()->text(), QString());

    // The filter back on "alle": the weighing is shown and can be edited again.
    h->liste().filteralle();
    h->liste().anzeigewiegungen();
    ASSERT_EQ(liste().size(), 2);
    EXPECT_FALSE(h->editor().txtnummer()->text().isEmpty());
    EXPECT_FALSE(h->editor().txtanmerkung()->isReadOnly());
    EXPECT_TRUE(h->picker().chkok()->isEnabled());
}

// The only weighing of a filtered list deleted by the operator leaves the editor empty, and the
// info line does not speak of an axle deleted elsewhere.
TEST_F(Schranke, LoeschenDerEinzigenZeileLeertDenEditor) {
    zeile("Gewichte", {{"Wiegung", wiegungen[0]}, {"achse", 1}, {"Gewicht", 15000}});
    db::sqliteAbfrage(mdb(), QStringLiteral("UPDATE Wiegungen SET Richtung = 0 WHERE Lnummer = ?"),
                      {wiegungen[0]});
    klick(h->liste().chkrechts());
    ereignisseAbarbeiten();
    ASSERT_EQ(liste(), QList<int>{1});
    ASSERT_EQ(h->achsen().grdgewichte()->model()->rowCount(), 1);
    const QString info = h->wiege().paninfo()->text();
    boxen->antworten(jaTaste());
    gehen(Weg::Loeschklick);
    EXPECT_EQ(boxen->texte().size(), 1) << boxen->texte().join(u'|').toStdString();
    EXPECT_EQ(boxen->unerwartet(), 0);
    EXPECT_EQ(anzahl(QStringLiteral("Wiegungen")), 1);
    EXPECT_EQ(liste(), QList<int>{});
    EXPECT_EQ(h->editor().txtnummer()->text(), QString());
    EXPECT_EQ(h->achsen().grdgewichte()->model()->rowCount(), 0);
    EXPECT_EQ(h->wiege().paninfo()->text(), info);
    EXPECT_TRUE(h->editor().txtanmerkung()->isReadOnly());
}

class SchrankeAchsgitter : public Schranke, public ::testing::WithParamInterface<Weg> {};

// A method picked in the axle grid's cell and not yet taken is asked about first on every way
// away from it, the shortcuts too: Nein writes nothing into the axle and logs nothing.
TEST_P(SchrankeAchsgitter, DieFrageKommtVorDemWeg) {
    const int achse =
        zeile("Gewichte",
              {{"Wiegung", wiegungen[0]}, {"achse", 1}, {"Gewicht", 15000}, {"Messverfahren", 1}});
    h->liste().anzeigewiegungen();
    QTabBar* reiter = h->tabwiegungen()->tabBar();
    klick(reiter, reiter->tabRect(1).center());
    ereignisseAbarbeiten();
    QTableView* tabelle = h->achsen().grdgewichte()->tabelle();
    ASSERT_EQ(h->achsen().grdgewichte()->model()->rowCount(), 1);
    const QPoint punkt =
        tabelle->visualRect(h->achsen().grdgewichte()->model()->index(0, 6)).center();
    klick(tabelle->viewport(), punkt);
    ereignisseAbarbeiten();
    QTest::mouseDClick(tabelle->viewport(), Qt::LeftButton, {}, punkt);
    ereignisseAbarbeiten();
    QWidget* liste = QApplication::focusWidget();
    ASSERT_TRUE(qobject_cast<QComboBox*>(liste));
    QTest::keyClick(liste, Qt::Key_Down);
    boxen->antworten(Qt::Key_Return); // Nein, the default
    gehen(GetParam());
    EXPECT_EQ(boxen->texte(), QStringList{textladen("haupt", "grdgewichte", "1")});
    EXPECT_EQ(boxen->unerwartet(), 0);
    EXPECT_EQ(
        wert(QStringLiteral("SELECT Messverfahren FROM Gewichte WHERE Lnummer = %1").arg(achse))
            .toInt(),
        1);
    EXPECT_TRUE(protokoll().filter(QStringLiteral("Messverfahren")).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Wege, SchrankeAchsgitter,
                         ::testing::Values(Weg::AltW, Weg::AltL, Weg::AltS, Weg::Wiegescheinklick,
                                           Weg::Stammdatenklick, Weg::Modusklick, Weg::Zeilenklick,
                                           Weg::Schliessfeld),
                         [](const auto& info) { return std::string(wegnamen[int(info.param)]); });

namespace {

// The ways a moisture value reaches its field: the weighing loaded by a row change, the editor
// kept through the reload after Alt+W's save, and a reading of the meter written into the
// weighing shown.
enum class Feuchteweg { Zeilenwechsel, AltW, Messung };

// A moisture field of the editor: what it shows of the weighing as the meter leaves it (a reading
// of 1,234 at 21.5 °C on the curve (0, 0) to (2000, 20): moisture 12.34 %), and, for a field that
// takes typing and is stored, a value typed, how the field shows it and the column that stores
// it.
struct Feuchtefeld {
    const char* name;
    const char* gespeichert;
    const char* getippt = nullptr;
    const char* gezeigt = nullptr;
    const char* spalte = nullptr;
    double wert = 0;
};

const Feuchtefeld feuchtefelder[] = {
    {"txtTM0", "87,66", "55,5", "55,50", "FTM", 55.5},
    {"txtMesswert", "1.234", "1500", "1.500", "FMesswert", 1500},
    {"txtTemperatur", "21,5", "18,5", "18,5", "FTemperatur", 18.5},
    {"txtTrockenmasse", "87,66"},
    {"txtFeuchtigkeit", "12,34"},
};

struct Feuchtefall {
    Feuchtefeld feld;
    Feuchteweg weg;
};

const char* const feuchtewegnamen[] = {"Zeilenwechsel", "AltW", "Messung"};

std::vector<Feuchtefall> feuchtefaelle() {
    std::vector<Feuchtefall> faelle;
    for (const Feuchtefeld& feld : feuchtefelder)
        for (Feuchteweg weg : {Feuchteweg::Zeilenwechsel, Feuchteweg::AltW, Feuchteweg::Messung})
            faelle.push_back({feld, weg});
    return faelle;
}

class SchrankeFeuchte : public Schranke, public ::testing::WithParamInterface<Feuchtefall> {
protected:
    void SetUp() override {
        Schranke::SetUp();
        kurve = kalibrierungen::speichern(
            {1, 5, QStringLiteral("Weizen"), QString()},
            {{Currency(), Currency()}, {Currency::ausGanzzahl(2000), Currency::ausGanzzahl(20)}},
            {});
        einstellungen.feuchtemessg = 1;
        einstellungen.fzuordnung = 0;
        einstellungen.ffahrtrichtung = 1;
        einstellungen.fkalibrierung = kurve;
    }

    // The reading as the meter's tick stores it: into the latest weighing of the direction.
    void messen() {
        feuchtezuordnung::messwertSpeichern(
            {Currency::ausGanzzahl(1234), Currency::ausDouble(21.5)}, uhr::jetzt(), 0);
        ereignisseAbarbeiten();
    }

    int kurve = 0;
};

} // namespace

// Whichever way a moisture value reaches its field, the field shows it in its own format, a typed
// value too (1.500, not 1500); and without a value typed nothing is written: a row change and
// Alt+W leave the weighings as they are, and the meter's reading as it wrote it.
TEST_P(SchrankeFeuchte, DasFeldZeigtSeinFormatUndOhneEingabeWirdNichtsGeschrieben) {
    const auto& [feld, weg] = GetParam();
    auto* box = h->findChild<Zahlenfeld*>(QString::fromLatin1(feld.name));
    ASSERT_TRUE(box);
    const int letzte = wiegungen[1];
    const auto zeigen = [&](int lnummer) {
        if (wiegungen[aktuelleZeile()] != lnummer) zeileKlicken(1 - aktuelleZeile());
        ereignisseAbarbeiten();
        ASSERT_EQ(wiegungen[aktuelleZeile()], lnummer);
    };
    // The latest weighing as the meter's reading left it, shown by a row change.
    if (weg != Feuchteweg::Messung) messen();
    zeigen(wiegungen[0]);
    zeigen(letzte);
    if (weg == Feuchteweg::Messung) messen();
    const QStringList vorher = gespeichert();
    if (weg == Feuchteweg::AltW) gehen(Weg::AltW);
    EXPECT_EQ(box->text().toStdString(), feld.gespeichert);
    zeigen(wiegungen[0]);
    zeigen(letzte);
    EXPECT_EQ(box->text().toStdString(), feld.gespeichert);
    EXPECT_EQ(gespeichert(), vorher);
    EXPECT_EQ(boxen->texte(), QStringList{});
    if (!feld.getippt || weg == Feuchteweg::Zeilenwechsel) return;

    // A typed value kept through the reload: Alt+W stores it; the meter's reading written over
    // it is asked about, and Nein keeps it. A changed reading asks as it is left whether to
    // compute anew: Nein keeps the dry matter.
    const bool messwert = box == h->feuchte().messwert();
    if (messwert) boxen->antworten(Qt::Key_Return);
    if (weg == Feuchteweg::Messung) boxen->antworten(Qt::Key_Return);
    tippenIn(box, QString::fromLatin1(feld.getippt));
    taste(Qt::Key_Tab);
    weg == Feuchteweg::AltW ? gehen(Weg::AltW) : messen();
    EXPECT_EQ(box->text().toStdString(), feld.gezeigt) << boxen->texte().join(u'|').toStdString();
    EXPECT_EQ(boxen->texte().size(), int(messwert) + int(weg == Feuchteweg::Messung))
        << boxen->texte().join(u'|').toStdString();
    EXPECT_EQ(boxen->unerwartet(), 0);
    if (weg == Feuchteweg::AltW) {
        EXPECT_EQ(wert(QStringLiteral("SELECT %1 FROM Wiegungen WHERE Lnummer = %2")
                           .arg(QLatin1String(feld.spalte))
                           .arg(letzte))
                      .toDouble(),
                  feld.wert);
    }
}

INSTANTIATE_TEST_SUITE_P(Feuchtefelder, SchrankeFeuchte, ::testing::ValuesIn(feuchtefaelle()),
                         [](const auto& info) {
                             return std::string(info.param.feld.name) + "_" +
                                    feuchtewegnamen[int(info.param.weg)];
                         });

} // namespace schranke
