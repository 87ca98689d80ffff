#include "frame/globale.h"
#include "frame/texte.h"
#include "masterdata/stamm.h"
#include "platform/datenansicht.h"
#include "platform/datenbank.h"
#include "platform/meldungen.h"
#include "platform/schemaobjekte.h"
#include "platform/uhr.h"
#include "platform/widgets/datengitter.h"
#include "platform/widgets/infozeile.h"
#include "support/echtzeit.h"
#include "support/meldungsantworten.h"
#include "support/programmordner.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <functional>

namespace {

// The tables of the pages, each with two records ("A…" and "B…") stored with status 7: a save
// of the window writes status 0, so any row it wrote shows.
const QStringList tabellen{QStringLiteral("Fahrzeuge"),   QStringLiteral("Artikel"),
                           QStringLiteral("Adressen"),    QStringLiteral("Schläge"),
                           QStringLiteral("Zuordnungen"), QStringLiteral("Sender")};

class Stammwege : public Programmordner {
protected:
    void SetUp() override {
        Programmordner::SetUp();
        einstellungen.funkbetrieb = 1;
        for (int i = 0; i < tabellen.size(); ++i) {
            const QString name =
                i == seite::adressen ? QStringLiteral("Name") : QStringLiteral("bezeichnung");
            db::ausfuehren(
                mdb(), QStringLiteral("delete from [%1] where aktiv <> -1").arg(tabellen.at(i)));
            db::ausfuehren(mdb(),
                           QStringLiteral("insert into [%1] (nummer, Aktiv, status, [%2]) values "
                                          "(11, 1, 7, 'Anton'), (12, 1, 7, 'Berta')")
                               .arg(tabellen.at(i), name));
        }
        db::ausfuehren(mdb(), QStringLiteral("update Fahrzeuge set Eigengewicht = 5000"));
        db::ausfuehren(mdb(), QStringLiteral("update Sender set taste = 3, Fahrtrichtung = 0"));
    }
    void TearDown() override {
        einstellungen.funkbetrieb = 0;
        Programmordner::TearDown();
    }

    // The rows of every page's table as text: what a test compares before and after.
    QString bestand() const {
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
        Stamm fenster;
        meldung::setModalHandler([&](QDialog*) {
            fenster.show();
            fenster.activateWindow();
            EXPECT_TRUE(echtzeit::fensterAktivAbwarten(&fenster));
            QTabBar* leiste = fenster.tabstammdaten->tabBar();
            klick(leiste, leiste->tabRect(index).center());
            ereignisseAbarbeiten();
            EXPECT_EQ(fenster.tabstammdaten->currentIndex(), index);
            schritte(fenster, fenster.seite(index));
            return fenster.isVisible() ? int(QDialog::Rejected) : fenster.result();
        });
        fenster.zeigen();
    }

    // Another program's commit, seen at the program's next look.
    void fremd(const QString& anweisung) {
        {
            QSqlDatabase verbindung = QSqlDatabase::addDatabase("QSQLITE", "fremd");
            verbindung.setDatabaseName(mdb());
            ASSERT_TRUE(verbindung.open());
            ASSERT_TRUE(QSqlQuery(verbindung).exec(anweisung)) << anweisung.toStdString();
            verbindung.close();
        }
        QSqlDatabase::removeDatabase("fremd");
        uhr::vorstellen(1000);
        ereignisseAbarbeiten();
    }

    // A click as the operator's mouse gives it: through the window, which hands the press to the
    // widget under it.
    static void klick(QWidget* widget, QPoint stelle = {-1, -1}) {
        if (stelle == QPoint(-1, -1)) stelle = widget->rect().center();
        QTest::mouseClick(widget->window()->windowHandle(), Qt::LeftButton, {},
                          widget->mapTo(widget->window(), stelle));
    }
    static void tippen(QWidget* feld, const QString& text) {
        klick(feld);
        QTest::keyClick(feld, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(feld, text);
    }
    static void zeileKlicken(Stamm::Seite& s, int zeile) {
        QTableView* tabelle = s.gitter->tabelle();
        klick(tabelle->viewport(), tabelle->visualRect(tabelle->model()->index(zeile, 1)).center());
        ereignisseAbarbeiten();
    }
};

// Every way out of a refused field, on every page: the refusal is told once, the field keeps the
// focus and its text on its page and tab, the window stays open in browse mode, and nothing of
// any page is stored.
struct Ablehnung {
    int seite;
    const char* spalte;
    const char* text;
};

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
    Neu,
    Kopieren,
    Loeschen,
    Schliessen,
    Schliessfeld
};

const char* wegname(Weg weg) {
    static const char* const namen[] = {"Tab",          "ShiftTab",
                                        "Enter",        "CtrlTab",
                                        "CtrlBildAb",   "Esc",
                                        "AltN",         "AltK",
                                        "AltL",         "AltS",
                                        "Feldklick",    "Zeilenklick",
                                        "Seitenreiter", "Anmerkungsreiter",
                                        "Neu",          "Kopieren",
                                        "Loeschen",     "Schliessen",
                                        "Schliessfeld"};
    return namen[int(weg)];
}

class AbgelehntesFeld : public Stammwege,
                        public ::testing::WithParamInterface<std::tuple<Ablehnung, Weg>> {};

TEST_P(AbgelehntesFeld, HaeltJedenWegAufUndSpeichertNichts) {
    const auto [ablehnung, weg] = GetParam();
    const QString vorher = bestand();
    // Made before the window's handler, which its start would drop.
    Meldungsantworten boxen;
    offen(ablehnung.seite, [&](Stamm& f, Stamm::Seite& s) {
        QLineEdit* feld = s.texte.value(QString::fromUtf8(ablehnung.spalte));
        ASSERT_TRUE(feld);
        boxen.antworten(Qt::Key_Return);
        tippen(feld, QString::fromUtf8(ablehnung.text));
        ASSERT_TRUE(feld->hasFocus());
        QLineEdit* anderes = feld == s.texte.value(QStringLiteral("nummer"))
                                 ? s.texte.value(s.satz.seite().namensspalte)
                                 : s.texte.value(QStringLiteral("nummer"));
        const auto alt = [&](Qt::Key taste) {
            QTest::keyClick(feld, taste, Qt::AltModifier);
            // The button's shortcut clicks it once its press has been shown.
            QTest::qWait(250);
        };
        const int andereSeite = ablehnung.seite == 0 ? 1 : 0;
        switch (weg) {
        case Weg::Tab:
            QTest::keyClick(feld, Qt::Key_Tab);
            break;
        case Weg::ShiftTab:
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
        EXPECT_EQ(boxen.texte().size(), 1) << boxen.texte().join(u'|').toStdString();
        EXPECT_EQ(boxen.unerwartet(), 0);
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(f.bearbeitungsmodus, Stamm::Blaettern);
        EXPECT_EQ(f.tabstammdaten->currentIndex(), ablehnung.seite);
        EXPECT_EQ(s.reiter->currentIndex(), 0);
        EXPECT_EQ(QApplication::focusWidget(), feld);
        EXPECT_EQ(feld->text(), QString::fromUtf8(ablehnung.text));
        EXPECT_EQ(s.gitter->currentIndex().row(), 0);
    });
    EXPECT_EQ(bestand(), vorher);
}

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
                                         Weg::Seitenreiter, Weg::Anmerkungsreiter, Weg::Neu,
                                         Weg::Kopieren, Weg::Loeschen, Weg::Schliessen,
                                         Weg::Schliessfeld)),
    [](const auto& info) {
        return tabellen.at(std::get<0>(info.param).seite).toStdString().substr(0, 4) +
               wegname(std::get<1>(info.param));
    });

} // namespace
