#include "acquisition/wiegeablauf.h"
#include "betriebsartwahl.h"
#include "listenfixture.h"

#include "mainwindow/befehlsleiste.h"
#include "mainwindow/wiegebereich.h"
#include "platform/datenbank.h"
#include "support/echtzeit.h"
#include "widgets/datengitter.h"
#include "widgets/drucker.h"
#include "widgets/formulartexte.h"
#include "widgets/infozeile.h"

#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

class AusdruckeTest : public ListenTest {
protected:
    void SetUp() override {
        ListenTest::SetUp();
        drucker::keineDruckerSetzen();
        einstellungen.druckername1 = QStringLiteral("-");
    }
    void zeigen() {
        h->liste().filterbedingungSetzen(QStringLiteral("1 = 1"));
        Datenansicht* liste = datenbestand().datwiegungen;
        liste->setRecordSource(QStringLiteral("select * from Wiegungen order by nummer"));
        liste->refresh();
        h->liste().grdwiegungen()->neuLesen();
    }
    void waehlen(int zeile) {
        h->liste().grdwiegungen()->selectionModel()->select(
            h->liste().grdwiegungen()->model()->index(zeile, 0),
            QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
};

// The current weighing comes first whether or not it is selected, the others in the order of
// their selection, none twice.
TEST_F(AusdruckeTest, WiegescheinauswahlInAuswahlreihenfolge) {
    const int eins = wiegung(1, "20160408", 0);
    const int zwei = wiegung(2, "20160408", 0);
    const int drei = wiegung(3, "20160408", 0);
    zeigen();
    EXPECT_EQ(h->wiegescheinauswahl(), QList<qint32>{eins});
    waehlen(2);
    waehlen(0);
    waehlen(1);
    EXPECT_EQ(h->wiegescheinauswahl(), (QList<qint32>{eins, drei, zwei}));
    EXPECT_EQ(datenbestand().datwiegungen->recordset().field("nummer").toInt(), 1);
}

TEST_F(AusdruckeTest, WiegescheinknopfDrucktDasPaarOhneDruckerAlsPdf) {
    wiegung(7, "20160408", 0, {{"Gesamtgewicht", 4560}, {"leergewichtverwenden", 0}});
    wiegung(8, "20160408", 1, {{"Gesamtgewicht", 12340}, {"leergewichtverwenden", 0}});
    zeigen();
    waehlen(1);
    betriebsartWaehlen(h->wiege().optbearbeiten());
    ASSERT_TRUE(h->befehlsleiste().cmdwiegescheind()->isEnabled());
    h->befehlsleiste().cmdwiegescheind()->click();
    EXPECT_TRUE(meldung::aufgezeichnet().isEmpty());
    // The heavier weighing heads the ticket and names the file, which the info line and the
    // event log name.
    const QString pdf = datei("Exporte/Wiegeschein_8.pdf");
    EXPECT_TRUE(QFile::exists(pdf));
    const QString hinweis = textladen("haupt", "Ausgabe", "ersatzpdf").arg(pdf);
    EXPECT_EQ(h->wiege().paninfo()->text(), u' ' + hinweis);
    EXPECT_EQ(db::wert(datei("kelon1.dat"), "select Text from Protokoll order by Lnummer desc"),
              hinweis);
}

// Weighings closed while the program runs join the list after the rows it had read; marked in
// the edit mode, they print on one ticket like any other pair.
TEST_F(AusdruckeTest, WiegescheinNimmtSeitDemStartAbgeschlosseneWiegungen) {
    const int eins = wiegung(1, "20160408", 0, {{"Gesamtgewicht", 4560}});
    h->wiegungZeigen(eins);
    const int zwei = wiegung(2, "20160408", 1, {{"Gesamtgewicht", 12340}});
    h->wiegungZeigen(zwei);
    const int drei = wiegung(3, "20160408", 0, {{"Gesamtgewicht", 5120}});
    h->wiegungZeigen(drei);
    h->show();
    ASSERT_TRUE(echtzeit::fensterSichtbarAbwarten(h));
    QTest::mouseClick(h->wiege().optbearbeiten(), Qt::LeftButton, {},
                      QPoint(8, h->wiege().optbearbeiten()->height() / 2));
    ASSERT_TRUE(h->wiege().optbearbeiten()->isChecked());
    ASSERT_EQ(h->liste().grdwiegungen()->model()->rowCount(), 3);
    zeileKlicken(2);
    zeileKlicken(1, Qt::ControlModifier);
    EXPECT_EQ(h->wiegescheinauswahl(), (QList<qint32>{zwei, drei}));
    QTest::mouseClick(h->befehlsleiste().cmdwiegescheind(), Qt::LeftButton);
    EXPECT_EQ(meldungstexte(), QStringList{});
    EXPECT_TRUE(QFile::exists(datei("Exporte/Wiegeschein_2.pdf")));
}

// The direct-print list button prints the list the window shows; without a printer, a PDF.
TEST_F(AusdruckeTest, ListenknopfDrucktDieGezeigteListe) {
    wiegung(1, "20160408", 0);
    wiegung(2, "20160408", 1);
    h->liste().chklinks()->click(); // only direction 1
    betriebsartWaehlen(h->wiege().optbearbeiten());
    h->befehlsleiste().cmdlisted()->click();
    EXPECT_TRUE(meldung::aufgezeichnet().isEmpty());
    const QStringList pdf = QDir(datei("Exporte")).entryList({"*.pdf"});
    ASSERT_EQ(pdf.size(), 1);
    EXPECT_TRUE(pdf[0].startsWith(textladen("haupt", "liste", "1") + u'_'));
}

// The list's preview, opened by a click on its button, shows the normal pointer: the busy one
// ends with the drawing of the pages.
TEST_F(AusdruckeTest, ListenvorschauZeigtDenNormalenMauszeiger) {
    wiegung(1, "20160408", 0);
    h->liste().anzeigewiegungen();
    h->show();
    ASSERT_TRUE(echtzeit::fensterSichtbarAbwarten(h));
    // On its round button: the rest of its width takes no click.
    QTest::mouseClick(h->wiege().optbearbeiten(), Qt::LeftButton, {},
                      QPoint(8, h->wiege().optbearbeiten()->height() / 2));
    ASSERT_TRUE(h->wiege().optbearbeiten()->isChecked());
    QStringList gezeigt;
    bool beschaeftigt = true;
    meldung::setModalHandler([&](QDialog* dialog) {
        gezeigt << dialog->objectName();
        beschaeftigt = QGuiApplication::overrideCursor() != nullptr;
        return 0;
    });
    QTest::mouseClick(h->befehlsleiste().cmdlisteb(), Qt::LeftButton);
    meldung::setModalHandler({});
    EXPECT_EQ(gezeigt, QStringList{"frmaus0"});
    EXPECT_FALSE(beschaeftigt);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// A protocol that cannot be written ends quietly: the close-out of the weighing goes on.
TEST_F(AusdruckeTest, MisslungenesProtokollHaeltNichtsAuf) {
    const int w = wiegung(1, "20160408", 0);
    dateiSchreiben("Exporte", "kein Ordner"); // neither a printer nor a place for the PDF
    QString bemerkungen;
    EXPECT_NO_THROW(h->protokollDrucken(w, bemerkungen));
    EXPECT_TRUE(meldung::aufgezeichnet().isEmpty());
    // The info line names the file that could not be written.
    EXPECT_TRUE(h->wiege().paninfo()->text().contains(datei("Exporte/Protokoll_1.pdf")))
        << h->wiege().paninfo()->text().toStdString();
}

// The protocol of a close-out saved as PDF stays named in the info line beside the ready text
// that follows it, until the next weighing begins.
TEST_F(AusdruckeTest, ErsatzPdfDesProtokollsBleibtNebenDemBereittext) {
    const int w = wiegung(1, "20160408", 0);
    QString bemerkungen;
    h->protokollDrucken(w, bemerkungen);
    const QString pdf = datei("Exporte/Protokoll_1.pdf");
    ASSERT_TRUE(QFile::exists(pdf));
    ASSERT_TRUE(h->wiege().paninfo()->text().contains(pdf))
        << h->wiege().paninfo()->text().toStdString();
    const QString bereit = u' ' + textladen("haupt", "allgemein", "19");
    h->infoSetzen(bereit);
    EXPECT_TRUE(h->wiege().paninfo()->text().startsWith(bereit))
        << h->wiege().paninfo()->text().toStdString();
    EXPECT_TRUE(h->wiege().paninfo()->text().contains(pdf))
        << h->wiege().paninfo()->text().toStdString();
    h->ablauf().wiegungoffen = 1;
    h->infoSetzen(QStringLiteral(" Wiegung 2"));
    EXPECT_EQ(h->wiege().paninfo()->text(), QStringLiteral(" Wiegung 2"));
}

// The protocol button: its note, then the built-in protocol of the current weighing.
TEST_F(AusdruckeTest, ProtokollknopfZeigtDasProtokollDerAktuellenWiegung) {
    wiegung(1, "20160408", 0);
    wiegung(2, "20160408", 1);
    zeigen();
    einstellungen.ausprotokoll = 0;
    einstellungen.druckoptionen.fill(0);
    einstellungen.druckoptionen[3] = 1;
    QStringList gezeigt;
    meldung::setModalHandler([&](QDialog* dialog) {
        gezeigt << dialog->objectName();
        return 0;
    });
    h->befehlsleiste().cmdProtokoll()->click();
    meldung::setModalHandler({});
    EXPECT_EQ(gezeigt, QStringList{"frmaus0"});
    ASSERT_EQ(meldung::aufgezeichnet().size(), 1);
    EXPECT_EQ(meldung::aufgezeichnet()[0].text, textladen("haupt", "cmdprotokoll", "1"));
}

} // namespace

// The buttons that show only a letter say in their tooltip what they make.
TEST_F(AusdruckeTest, KnoepfeMitBuchstabenSagenWasSieMachen) {
    formulartexteladen(h);
    const std::pair<QPushButton*, const char*> knoepfe[] = {
        {h->befehlsleiste().cmdwiegescheinb(), "Wiegeschein in der Vorschau zeigen"},
        {h->befehlsleiste().cmdwiegescheind(), "Wiegeschein drucken"},
        {h->befehlsleiste().cmdlisteb(), "Liste in der Vorschau zeigen"},
        {h->befehlsleiste().cmdlisted(), "Liste drucken"},
        {h->befehlsleiste().cmdlistee(), "Liste als Tabelle (xlsx) speichern"}};
    for (const auto& [knopf, text] : knoepfe)
        EXPECT_EQ(knopf->toolTip(), QString::fromUtf8(text)) << knopf->objectName().toStdString();
}
