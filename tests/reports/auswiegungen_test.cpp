#include "reports/berichtfixture.h"

#include "frame/globale.h"
#include "platform/anwendung.h"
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
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <functional>

namespace {

class Auswertungsfenster : public Berichtstest {
protected:
    void SetUp() override {
        Berichtstest::SetUp();
        for (int i = 1; i <= 70; ++i) {
            wiegungAnlegen(QStringLiteral("201604%1").arg(1 + i % 28, 2, 10, QLatin1Char('0')),
                           {{QStringLiteral("nummer"), i},
                            {QStringLiteral("Nettogewicht"), 1000 + i},
                            {QStringLiteral("FTM"), 30}});
        }
    }
    std::unique_ptr<AusWiegungen> oeffnen(bool aufzeichnen = false) {
        if (!aufzeichnen) return std::make_unique<AusWiegungen>();
        auto steuerung = std::make_unique<Berichtaufzeichnung>();
        aufzeichnung = steuerung.get();
        return std::make_unique<AusWiegungen>(nullptr, std::move(steuerung));
    }
    Berichtaufzeichnung* aufzeichnung = nullptr;
};

TEST_F(Auswertungsfenster, OeffnetMitHeuteUndDerErstenAktion) {
    auto fenster = oeffnen();
    EXPECT_EQ(fenster->txtdatumvon->datumszahl(), 20160408);
    EXPECT_EQ(fenster->txtdatumbis->datumszahl(), 20160408);
    EXPECT_EQ(fenster->cmdLL->text(), QStringLiteral("Vorschau"));
    EXPECT_EQ(fenster->cboLL->count(), 6);
    EXPECT_EQ(fenster->cboLLFilter->currentText(), QStringLiteral("Wiegungen_Liste"));
    EXPECT_EQ(fenster->cmdMonat->text(), QStringLiteral("April"));
    // Three weighings fall on the 8th: the built-in rows are listed and selected.
    EXPECT_EQ(fenster->listen[lstArtikel]->count(), 1);
    EXPECT_EQ(fenster->listen[lstArtikel]->selectedItems().size(), 1);
    EXPECT_TRUE(fenster->chkEin->isChecked() != fenster->chkAus->isChecked());

    fenster->cmdMonat_Click();
    EXPECT_EQ(fenster->txtdatumvon->datumszahl(), 20160401);
    EXPECT_EQ(fenster->txtdatumbis->datumszahl(), 20160430);
    fenster->cmdJahr_Click();
    EXPECT_EQ(fenster->txtdatumbis->datumszahl(), 20161231);
    fenster->cmdAlle_Click();
    EXPECT_EQ(fenster->txtdatumvon->datumszahl(), 20160401);
    EXPECT_EQ(fenster->txtdatumbis->datumszahl(), 20160408);
}

// "Alle" lists every article of the period and selects each, as the filter then reads them back.
TEST_F(Auswertungsfenster, AlleWaehltJedenEintragDerListen) {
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
    const QListWidget* artikel = fenster->listen[lstArtikel];
    EXPECT_EQ(artikel->count(), 6);
    EXPECT_EQ(artikel->selectedItems().size(), 6);
    for (const Auswahlliste& liste : fenster->filter().listen)
        EXPECT_EQ(liste.anzahlAusgewaehlt(), liste.eintraege.size());
}

// The action list drops open under its button, not in a corner of the screen.
TEST_F(Auswertungsfenster, AktionslisteOeffnetAmKnopf) {
    auto fenster = oeffnen();
    fenster->setGeometry(QRect(QPoint(60, 40), fenster->minimumSizeHint()));
    fenster->show();
    QTest::mouseClick(fenster->cmdLLDown, Qt::LeftButton);
    const QWidget* liste = fenster->cboLL->view()->window();
    ASSERT_TRUE(liste->isVisible());
    const QRect knopf(fenster->cmdLLDown->mapToGlobal(QPoint()), fenster->cmdLLDown->size());
    // At the button's height, and reaching to it as far as the screen lets it.
    const QRect bildschirm = fenster->screen()->geometry();
    EXPECT_LE(std::abs(liste->y() - knopf.y()), knopf.height() + 4) << liste->y();
    EXPECT_GE(liste->geometry().right(), std::min(knopf.left(), bildschirm.right())) << liste->x();
    fenster->cboLL->hidePopup();
}

// The preview of an evaluation speaks the user's language, as the start sets it up.
TEST_F(Auswertungsfenster, VorschauInDerSpracheDesBenutzers) {
    Berichtmaschine::setVorschaubeschriftung(vorschautexteladen);
    sprache.sprachnummer = 2;
    auto fenster = oeffnen();
    fenster->show();
    QTest::mouseClick(fenster->cmdMonat, Qt::LeftButton);
    QStringList texte;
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
    QAbstractItemView* aktionen = fenster->cboLL->view();
    QTest::mouseClick(aktionen->viewport(), Qt::LeftButton, {},
                      aktionen->visualRect(aktionen->model()->index(0, 0)).center());
    meldung::setModalHandler({});
    Berichtmaschine::setVorschaubeschriftung({});
    EXPECT_EQ(texte, QStringList({"Page 2 of 2", "Page width", "Whole page", "&Print", "&Close"}));
}

TEST_F(Auswertungsfenster, EinMonatAlsPdfVorschauUndDrucker) {
    auto fenster = oeffnen();
    fenster->cmdMonat_Click();
    fenster->cboLL_Click(5);
    EXPECT_EQ(fenster->cmdLL->text(), QStringLiteral("&Export PDF"));
    const QByteArray pdf = dateiLesen(QStringLiteral("Exporte/Wiegungen_Liste_08.04.2016.PDF"));
    EXPECT_TRUE(pdf.startsWith("%PDF")) << meldung::aufgezeichnet().size();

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

    drucker::testdruckerSetzen(QStringLiteral("Testdrucker"),
                               datei(QStringLiteral("gedruckt.pdf")));
    fenster->cboLL_Click(1);
    EXPECT_TRUE(dateiLesen(QStringLiteral("gedruckt.pdf")).startsWith("%PDF"));
    drucker::keineDruckerSetzen();
    fenster->cmdLL_Click(); // printing again: no printer now
    ASSERT_EQ(meldung::aufgezeichnet().size(), 1);
    EXPECT_TRUE(
        meldung::aufgezeichnet().first().text.startsWith(QStringLiteral("Es ist kein Drucker")));
}

TEST_F(Auswertungsfenster, EinLeererFilterOeffnetDenEntwurfNicht) {
    auto fenster = oeffnen(true);
    fenster->chkEin->setChecked(false);
    fenster->chkAus->setChecked(false);
    fenster->cboLL_Click(2);
    EXPECT_EQ(fenster->filterfehler, 1);
    EXPECT_TRUE(aufzeichnung->argumenteVon(QStringLiteral("LlDefineLayout")).isEmpty());
    EXPECT_EQ(meldung::aufgezeichnet().size(), 1);
}

TEST_F(Auswertungsfenster, DieAktionBleibtUndDieWahlWirdGespeichert) {
    {
        auto fenster = oeffnen(true);
        fenster->cboLL_Click(3);
        aufzeichnung->leeren();
        fenster->cmdLL_Click();
        EXPECT_EQ(aufzeichnung->argumenteVon(QStringLiteral("LlPrintOptionsDialog")).size(), 1);
        fenster->cmdschliessen_Click();
    }
    EXPECT_EQ(GetSetting(anwendung::titel, "LL_Auswertung", "AusWiegungen_LL").toString(),
              QStringLiteral("Wiegungen_Liste"));
}

TEST_F(Auswertungsfenster, VerknuepfteDatenbankZeigtNurDieMeldung) {
    verknuepfung.datenbank = 1;
    cmdAusWiegungen_Click(nullptr);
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
    meldung::setModalHandler([&](QDialog* dialog) {
        dialog->show();
        dialog->grab().save(QDir(ordner).filePath(dialog->objectName() + QStringLiteral(".png")));
        return 0;
    });
    fenster->cboLL_Click(0);
    fenster->cboLL_Click(3);
    fenster->cboLL_Click(2);
}

// The periods the window summed while the record ran, "von-bis": each sum reads the articles of
// its period first.
QStringList summiertePerioden(const Anweisungsmitschrift& mitschrift) {
    static const QRegularExpression artikel(QStringLiteral(
        R"(FROM "Artikel" AS stamm WHERE .* Datum >= '(\d{8})' and Datum <= '(\d{8})')"));
    QStringList perioden;
    for (const QString& anweisung : mitschrift.anweisungen()) {
        const QRegularExpressionMatch treffer = artikel.match(anweisung);
        if (treffer.hasMatch()) perioden << treffer.captured(1) + u'-' + treffer.captured(2);
    }
    return perioden;
}

struct Verlassen {
    const char* name;
    std::function<void(AusWiegungen&)> weg;
    QStringList perioden; // summed, in this order
};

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
    const int zeichen = text->fontMetrics().horizontalAdvance(u'0');
    QTest::mouseClick(text, Qt::LeftButton, {}, QPoint(2 + zeichen, text->height() / 2));
    ASSERT_TRUE(fenster->txtdatumvon->hasFocus());
    QTest::keyClicks(QApplication::focusWidget(), "05");
    ASSERT_EQ(fenster->txtdatumvon->datumszahl(), 20160405);

    const Anweisungsmitschrift mitschrift(hauptdatei());
    GetParam().weg(*fenster);
    for (int i = 0; i < 3; ++i)
        uhr::nachrichtenVerarbeiten();
    EXPECT_EQ(summiertePerioden(mitschrift).join(u' ').toStdString(),
              GetParam().perioden.join(u' ').toStdString());
    EXPECT_TRUE(meldung::aufgezeichnet().isEmpty());
}

// The changed field's period.
constexpr const char* feld = "20160405-20160408";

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
                      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
                      EXPECT_TRUE(f.isHidden());
                  },
                  {feld}}),
    [](const auto& info) { return std::string(info.param.name); });

class AuswertungSchliessen : public Auswertungsfenster,
                             public ::testing::WithParamInterface<Schliessweg> {};

// Schließen, Esc and the close box each take the window away and keep its report choice.
TEST_P(AuswertungSchliessen, JederWegSchliesstUndSpeichertDieWahl) {
    auto fenster = oeffnen();
    SaveSetting(anwendung::titel, "LL_Auswertung", "AusWiegungen_LL", "");
    schliessen(*fenster, GetParam(), fenster->cmdLL, fenster->cmdschliessen);
    EXPECT_TRUE(fenster->isHidden());
    EXPECT_EQ(GetSetting(anwendung::titel, "LL_Auswertung", "AusWiegungen_LL").toString(),
              fenster->cboLLFilter->currentText());
}

INSTANTIATE_TEST_SUITE_P(Wege, AuswertungSchliessen,
                         ::testing::Values(Schliessweg::Abbrechen, Schliessweg::Esc,
                                           Schliessweg::Schliessfeld),
                         [](const auto& info) {
                             return wegname(info.param).remove(u' ').toStdString();
                         });

} // namespace
