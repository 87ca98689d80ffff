/*
 * Checks a printout on its way from druckbeginnen over the drawing calls to druckbeenden, and the
 * window that shows its pages. The drawing calls fill the page model begun in druckstand();
 * druckbeenden with 1 sends it to the printer or, without one, to a PDF in Exporte, and with 0
 * opens the preview. Tests of the window alone build a Frmaus0 straight from a page model and need
 * no druckbeginnen. Handlers set for dialogs, the info line or program starts refer to a test's
 * locals, so each test takes its own away again.
 */
#include "printouts/druckfixture.h"

#include "frame/ausgabehinweis.h"
#include "frame/globale.h"
#include "frame/texte.h"
#include "platform/datenbank.h"
#include "platform/fehler.h"
#include "platform/programmstart.h"
#include "printouts/druckausgabe.h"
#include "printouts/frmaus0.h"
#include "support/besitzerfenster.h"
#include "widgets/drucker.h"
#include "widgets/meldungen.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QTest>

#include <QDir>
#include <QFile>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

using Druckausgabe = Drucktest;

// Gives a preview window without pages. The caller owns it, and its number stays taken until the
// pointer goes out of scope.
std::unique_ptr<Frmaus0> fenster(short nummer) {
    return std::make_unique<Frmaus0>(Seitenmodell(), nummer);
}

// The next number is one above the highest loaded window, so a gap is not filled: with 1 and 3
// open it is 4, not 2.
TEST_F(Druckausgabe, FensternummerFolgtDemHoechstenGeladenenFenster) {
    EXPECT_EQ(naechsteVorschaunummer(), 1);
    {
        auto eins = fenster(1);
        auto drei = fenster(3);
        EXPECT_EQ(eins->property("Tag").toString(), QStringLiteral("01"));
        EXPECT_EQ(naechsteVorschaunummer(), 4);
    }
    // Windows 1 and 3 are gone with their block, so window 5 alone decides the next number.
    auto fuenf = fenster(5);
    // The list is made too long on purpose: druckbeginnen has to cut it to the new index plus one,
    // here from 10 entries to 7.
    druckstand().vorschaufenster.resize(10);
    druckbeginnen(QStringLiteral("-"), 0, 23, 35, {});
    EXPECT_EQ(druckstand().vorschauindex, 6);
    EXPECT_EQ(druckstand().vorschaufenster.size(), 7);
}

// A negative font size makes the text end at its x instead of starting there. The 23 given to
// druckbeginnen is added to x, so 60 becomes 83, and 83 * 56.7 rounds to 4706 twips. The trailing
// tab moves the right edge 2 mm further, to 85.
TEST_F(Druckausgabe, RechtsbuendigerTextEndetAnSeinemX) {
    druckbeginnen(QStringLiteral("-"), 0, 23, 35, {});
    drucktext(60, 10, QStringLiteral("12.340 kg"), QStringLiteral("Arial"), -12, 0, 0x80000008);
    drucktext(60, 20, QStringLiteral("12.340 kg\t"), QStringLiteral("Arial"), -12, 0, 0x80000008);
    drucktext(60, 30, QString(), QStringLiteral("Arial"), -12, 0, 0x80000008);
    druckbeenden(1, QStringLiteral("Test"));
    const QList<Eintrag> e = eintraege();
    ASSERT_EQ(e.size(), 2); // the empty text draws nothing
    const QList<Seitenelement>& seite = druckstand().letzte.seite(0);
    EXPECT_EQ(seite[0].rechteck.x() + seite[0].rechteck.width(), qRound(83 * 56.7));
    EXPECT_EQ(seite[1].rechteck.x() + seite[1].rechteck.width(), qRound(85 * 56.7));
    // The empty text still takes a place in the page model, although eintraege() leaves it out.
    // With no width to subtract, its left edge stands at the x itself.
    EXPECT_EQ(seite[2].rechteck.x(), qRound(83 * 56.7));
}

// Only a style within the range changes the weight; another one leaves what the text before had
// set. So b stays bold after a, and d stays plain after c, which also shows that -1 does not count
// as bold.
TEST_F(Druckausgabe, StilAusserhalbDesBereichsBehaeltFett) {
    druckbeginnen(QStringLiteral("-"), 0, 23, 35, {});
    drucktext(2, 5, QStringLiteral("a"), QStringLiteral("Arial"), 12, 1, 0x80000008);
    drucktext(2, 10, QStringLiteral("b"), QStringLiteral("Arial"), 12, 9, 0x80000008);
    drucktext(2, 15, QStringLiteral("c"), QStringLiteral("Arial"), 12, 0, 0x80000008);
    drucktext(2, 20, QStringLiteral("d"), QStringLiteral("Arial"), 12, -1, 0x80000008);
    druckbeenden(1, QStringLiteral("Test"));
    EXPECT_TRUE(eintrag(QStringLiteral("b")).fett);
    EXPECT_FALSE(eintrag(QStringLiteral("c")).fett);
    EXPECT_FALSE(eintrag(QStringLiteral("d")).fett);
}

TEST_F(Druckausgabe, DruckernameMitBlankenFindetDenDrucker) {
    drucker::testdruckerSetzen(QStringLiteral("Protokolldrucker"), datei(QStringLiteral("p.pdf")));
    druckbeginnen(QStringLiteral(" Protokolldrucker   "), 0, 23, 35, {});
    EXPECT_EQ(druckstand().seite->drucker(), QStringLiteral("Protokolldrucker"));
    druckbeenden(1, QStringLiteral("Test"));
    EXPECT_TRUE(QFile::exists(datei(QStringLiteral("p.pdf"))));
    // The PDF in Exporte is the substitute for a missing printer, so it must not appear when the
    // name was matched.
    EXPECT_FALSE(QDir(datei(QStringLiteral("Exporte"))).exists(QStringLiteral("Test.pdf")));
}

TEST_F(Druckausgabe, OhneDruckerWirdDerDirektdruckEinePdfDatei) {
    druckbeginnen(QStringLiteral("Drucker2"), 0, 23, 35, {});
    EXPECT_TRUE(druckstand().seite->drucker().isEmpty());
    drucktext(2, 5, QStringLiteral("Seite"), QStringLiteral("Arial"), 12, 0, 0x80000008);
    QStringList infozeile;
    // Collects the notes for the info line, so that the end of the test can tell that the failed
    // second run added none.
    setAusgabezeile([&](const QString& hinweis) { infozeile << hinweis; });
    druckbeenden(1, QStringLiteral("Protokoll_7"));
    const QByteArray pdf = dateiLesen(QStringLiteral("Exporte/Protokoll_7.pdf"));
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    // The PDF in place of the printer is named where the operator looks, without a box.
    const QString hinweis =
        textladen("haupt", "Ausgabe", "ersatzpdf").arg(datei("Exporte/Protokoll_7.pdf"));
    EXPECT_EQ(infozeile, QStringList{u' ' + hinweis});
    EXPECT_EQ(db::wert(datei("kelon1.dat"), "select Text from Protokoll order by Lnummer desc"),
              hinweis);
    EXPECT_TRUE(meldung::aufgezeichnet().isEmpty());

    // Where the PDF cannot be written either, the error names the file and the cause.
    QDir(datei("Exporte")).removeRecursively();
    // A plain file under the folder's name keeps the folder from being created, so writing the PDF
    // has to fail.
    dateiSchreiben("Exporte", "a file where the folder belongs");
    druckbeginnen(QStringLiteral("Drucker2"), 0, 23, 35, {});
    try {
        druckbeenden(1, QStringLiteral("Protokoll_8"));
        ADD_FAILURE() << "no error";
    } catch (const Fehler& f) {
        EXPECT_EQ(f.nummer(), 75);
        // Filled with an empty cause, the text ends where the cause would begin. The message must
        // start with it and be longer, which proves a cause without fixing the system's wording.
        const QString anfang = textladen("haupt", "Ausgabe", "fehler")
                                   .arg(datei("Exporte/Protokoll_8.pdf"), QString());
        EXPECT_TRUE(f.beschreibung().startsWith(anfang)) << f.beschreibung().toStdString();
        EXPECT_GT(f.beschreibung().size(), anfang.size()) << "the cause is named";
    }
    setAusgabezeile({});
    EXPECT_EQ(infozeile.size(), 1);
}

// Without druckbeginnen there is no page to draw on; the call has to report this as a Fehler the
// caller can catch.
TEST_F(Druckausgabe, PrimitiveVorDemBeginnSindEinIndexfehler) {
    try {
        drucktext(2, 5, QStringLiteral("x"), QStringLiteral("Arial"), 12, 0, 0x80000008);
        FAIL();
    } catch (const Fehler& f) {
        EXPECT_EQ(f.nummer(), 9);
    }
}

// The preview is the printout's own window: numbered in its tag, centred over the window that
// printed, showing the pages; closing it frees its number.
TEST_F(Druckausgabe, VorschauZeigtDieSeitenModal) {
    const auto besitzer = besitzerfenster();
    ASSERT_TRUE(besitzer);
    QString tag;
    QString seite;
    ::testing::AssertionResult zentriert = ::testing::AssertionFailure() << "not shown";
    // Takes the place of the operator at the modal window: everything about the window has to be
    // read in here, because it is closed once druckbeenden returns.
    meldung::setModalHandler([&](QDialog* dialog) {
        auto* fenster = qobject_cast<Frmaus0*>(dialog);
        tag = fenster->property("Tag").toString();
        seite = fenster->lblSeite->text();
        zentriert = zentriertUeber(*fenster, *besitzer);
        if (const QString ordner = qEnvironmentVariable("KELON_BILDER"); !ordner.isEmpty()) {
            fenster->show();
            fenster->grab().save(QDir(ordner).filePath(QStringLiteral("frmaus0.png")));
        }
        return 0;
    });
    druckbeginnen(QStringLiteral("-"), 0, 23, 35, {});
    drucktext(2, 5, QStringLiteral("Vorschau"), QStringLiteral("Arial"), 12, 1, 0x80000008);
    druckbeenden(0, QStringLiteral("Test"));
    meldung::setModalHandler({});
    EXPECT_EQ(tag, QStringLiteral("01"));
    EXPECT_TRUE(seite.contains(u'1'));
    EXPECT_TRUE(zentriert);
    EXPECT_EQ(naechsteVorschaunummer(), 1);
    EXPECT_FALSE(QDir(datei(QStringLiteral("Exporte"))).exists());
}

// Three pages that carry their own number as text, enough to have a first, a middle and a last
// one.
Seitenmodell dreiSeiten() {
    Seitenmodell seiten;
    for (int i = 1; i <= 3; ++i) {
        seiten.neueSeite();
        seiten.text(QRect(1000, 1000, 3000, 300), QString::number(i));
    }
    return seiten;
}

// The search for a page also hits the page tree's "/Type /Pages", so those hits are taken off:
// three pages under one tree node give 4 - 1 = 3. It reads the raw bytes and needs these entries
// uncompressed.
int pdfSeiten(const QByteArray& pdf) {
    return int(pdf.count("/Type /Page")) - int(pdf.count("/Type /Pages"));
}

// The four zooms of the page view: the whole page, the page's width, two pages side by side,
// the true size; turning pages keeps the zoom. It opens at the page's width, on the screen.
TEST_F(Druckausgabe, ZoomsDerSeitenansicht) {
    Frmaus0 vorschau(dreiSeiten(), 1);
    vorschau.show();
    EXPECT_EQ(vorschau.zoom(), Vorschaufenster::Zoom::seitenbreite);
    EXPECT_TRUE(vorschau.screen()->availableGeometry().contains(vorschau.frameGeometry()));
    QStringList namen;
    for (int i = 0; i < vorschau.cboZoom->count(); ++i)
        namen << vorschau.cboZoom->itemText(i);
    EXPECT_EQ(namen, (QStringList{"Gesamte Seite", "Seitenbreite", "Zwei Seiten", "Vorschau"}));
    // The view's size is taken once, before the zoom changes, and serves as the measure for all
    // the following zooms.
    const QSize platz = vorschau.findChild<QScrollArea*>()->viewport()->size();
    const auto bildgroesse = [&] { return vorschau.bild->pixmap().size(); };
    // Shown, the page already fills the view's width.
    EXPECT_GT(bildgroesse().width(), platz.width() - 50);

    // The whole page is bounded by the view's height, so the height must be nearly used up while
    // the width only has to fit.
    vorschau.cboZoom->setCurrentIndex(0);
    EXPECT_LE(bildgroesse().width(), platz.width());
    EXPECT_LE(bildgroesse().height(), platz.height());
    EXPECT_GT(bildgroesse().height(), platz.height() - 20);
    // Page width leaves room for the vertical scroll bar, yet must not waste 50 pixels or more.
    vorschau.cboZoom->setCurrentIndex(1);
    EXPECT_LE(bildgroesse().width(),
              platz.width() - vorschau.style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    EXPECT_GT(bildgroesse().width(), platz.width() - 50);
    vorschau.cboZoom->setCurrentIndex(2);
    const QSize paar = bildgroesse();
    EXPECT_LE(paar.width(), platz.width());
    // Two pages of 11906 by 16838 twips side by side, less 2 pixels for rounding: a picture 800
    // high must be wider than 1129.
    EXPECT_GT(paar.width(), 2 * paar.height() * 11906 / 16838 - 2);
    vorschau.setSeite(2); // the last page stands alone
    EXPECT_LT(bildgroesse().width(), paar.width() / 2 + 1);
    EXPECT_EQ(vorschau.zoom(), Vorschaufenster::Zoom::zweiSeiten);
    vorschau.cboZoom->setCurrentIndex(3);
    // True size counts 15 twips to the pixel, which is 96 pixels to the inch: the page becomes 794
    // by 1123.
    EXPECT_EQ(bildgroesse(), QSize(qRound(11906 / 15.0), qRound(16838 / 15.0)));
}

// Each way to a page shows that page alone, as drawn afresh: the preview draws a page over the
// picture of the one before, and nothing of that one may stay (the pages' texts stand at
// different places), whether it came by a button, a key, a jump or a zoom and back.
TEST_F(Druckausgabe, JederWegZuEinerSeiteZeigtNurSie) {
    Seitenmodell seiten;
    for (int i = 0; i < 3; ++i) {
        seiten.neueSeite();
        // Text moves right and down from page to page, and the line's last value falls from 12000
        // over 9000 to 6000, so leftovers of an earlier page would show beside the new one.
        seiten.text(QRect(1000 + 2000 * i, 1000 + 3000 * i, 3000, 300), QString::number(i + 1));
        seiten.linie(1000, 9000, 12000 - 3000 * i);
    }
    Frmaus0 vorschau(seiten, 1);
    vorschau.show();
    const auto zoom = [&](int index) {
        return [&vorschau, index] { vorschau.cboZoom->setCurrentIndex(index); };
    };
    const auto klick = [](QPushButton* knopf) {
        return [knopf] { QTest::mouseClick(knopf, Qt::LeftButton); };
    };
    const auto taste = [&](Qt::Key k) { return [&vorschau, k] { QTest::keyClick(&vorschau, k); }; };
    // The steps build on each other: each starts from the page and zoom the one before left
    // behind, so their order cannot be changed without new expected pages.
    const struct {
        const char* weg;
        std::function<void()> tun;
        int seite;
    } wege[] = {
        {"opened", [] {}, 0},
        {"next", klick(vorschau.cmdWeiter), 1},
        {"last", klick(vorschau.cmdLetzte), 2},
        {"first", klick(vorschau.cmdErste), 0},
        {"Page Down", taste(Qt::Key_PageDown), 1},
        {"End", taste(Qt::Key_End), 2},
        {"back", klick(vorschau.cmdZurueck), 1},
        {"whole page", zoom(0), 1},
        {"two pages", zoom(2), 1},
        {"page width again", zoom(1), 1},
        {"Home", taste(Qt::Key_Home), 0},
    };
    for (const auto& w : wege) {
        w.tun();
        // Two pages in one picture cannot match a single fresh page. The step itself has run, so
        // the next one tests the way back from it.
        if (vorschau.zoom() == Vorschaufenster::Zoom::zweiSeiten) continue;
        // A new QImage has undefined pixels, so the comparison also needs malen to cover the whole
        // page, background included.
        QImage frisch(seiten.bildgroesse(vorschau.aufloesung()), QImage::Format_RGB32);
        QPainter maler(&frisch);
        seiten.malen(maler, w.seite, vorschau.aufloesung());
        maler.end();
        EXPECT_EQ(vorschau.seite(), w.seite) << w.weg;
        EXPECT_TRUE(vorschau.bild->pixmap().toImage().convertToFormat(QImage::Format_RGB32) ==
                    frisch)
            << w.weg;
    }
}

// The preview's own texts read in the user's language.
TEST_F(Druckausgabe, VorschauInDerSpracheDesBenutzers) {
    sprache.sprachnummer = 2;
    Frmaus0 vorschau(dreiSeiten(), 1);
    vorschau.show();
    EXPECT_EQ(vorschau.lblSeite->text(), "Page 1 of 3");
    EXPECT_EQ(vorschau.cboZoom->currentText(), "Page width");
    EXPECT_EQ(vorschau.cmdDrucken->text(), "&Print");
    EXPECT_EQ(vorschau.cmdSchliessen->text(), "&Close");
    // Space presses the button that receives it, so the page text is also checked after turning a
    // page.
    QTest::keyClick(vorschau.cmdWeiter, Qt::Key_Space);
    EXPECT_EQ(vorschau.lblSeite->text(), "Page 2 of 3");
}

// The print button prints every page on the printout's printer under its progress box; a job
// that is stopped ends after the page it stood at.
TEST_F(Druckausgabe, DruckknopfDrucktAufDemDruckerDesAusdrucks) {
    drucker::testdruckerSetzen(QStringLiteral("Listendrucker"), datei(QStringLiteral("l.pdf")));
    Frmaus0 vorschau(dreiSeiten(), 1, QStringLiteral("Listendrucker"));
    vorschau.show();
    vorschau.cmdDrucken->click();
    EXPECT_EQ(pdfSeiten(dateiLesen(QStringLiteral("l.pdf"))), 3);

    QList<int> gemeldet;
    // The callback gets the page number, counted from 1, before that page is printed, and false
    // stops the job. Refusing page 2 leaves one page in the file, which replaces the three of the
    // first job, and drucken still returns true.
    EXPECT_TRUE(drucker::drucken(dreiSeiten(), QStringLiteral("Listendrucker"), QStringLiteral("T"),
                                 [&](int seite) {
                                     gemeldet << seite;
                                     return seite < 2;
                                 }));
    EXPECT_EQ(gemeldet, (QList<int>{1, 2}));
    EXPECT_EQ(pdfSeiten(dateiLesen(QStringLiteral("l.pdf"))), 1);
}

// A minimised or maximised preview window comes back to its normal size when it is activated.
TEST_F(Druckausgabe, AktiviertesFensterWirdWiederNormal) {
    auto vorschau = fenster(1);
    vorschau->show();
    for (Qt::WindowState zustand : {Qt::WindowMinimized, Qt::WindowMaximized}) {
        vorschau->setWindowState(zustand);
        // The event is sent directly, so the test does not depend on the desktop really activating
        // the window. sendEvent does not take ownership, which allows an event on the stack.
        QEvent aktivierung(QEvent::WindowActivate);
        QApplication::sendEvent(vorschau.get(), &aktivierung);
        EXPECT_EQ(vorschau->windowState(), Qt::WindowNoState);
    }
}

// F1 opens the printouts' help page from the program folder; Esc closes the window.
TEST_F(Druckausgabe, F1HilfeUndEscSchliesst) {
    QStringList geoeffnet;
    // Replaces the real program start: nothing is opened, and the last argument, the help page's
    // path, is kept for the check.
    setProgrammstarter([&](const QString&, const QStringList& argumente) {
        geoeffnet << argumente.last();
        return true;
    });
    auto vorschau = fenster(1);
    vorschau->show();
    QTest::keyClick(vorschau.get(), Qt::Key_F1);
    setProgrammstarter({});
    EXPECT_EQ(geoeffnet, QStringList{datei(QStringLiteral("Formular Auswertung.HTM"))});
    // Esc only hides the window here; the pointer still owns it, so its visibility can be asked
    // afterwards.
    QTest::keyClick(vorschau.get(), Qt::Key_Escape);
    EXPECT_FALSE(vorschau->isVisible());
}

} // namespace
