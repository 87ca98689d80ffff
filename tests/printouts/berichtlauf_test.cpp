#include "printouts/druckfixture.h"

#include "frame/datenbestand.h"
#include "frame/globale.h"
#include "frame/texte.h"
#include "platform/berichtaufzeichnung.h"
#include "platform/datenbank.h"
#include "platform/uhr.h"
#include "printouts/berichtlauf.h"
#include "reports/berichtsmodul.h"
#include "simulatoren/pseudoterminal.h"
#include "support/echtzeit.h"
#include "widgets/berichtmaschine.h"
#include "widgets/drucker.h"
#include "widgets/meldungen.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

class Berichtlauf : public Drucktest {
protected:
    void SetUp() override {
        Drucktest::SetUp();
        QDir().mkpath(datei(QStringLiteral("Reporte")));
        for (const char* vorlage : {"Auswertung_Wiegeschein.lst", "Auswertung_Protokoll.lst"})
            QFile::copy(QDir(gebauterProgrammordner()).filePath("Reporte/" + QString(vorlage)),
                        datei("Reporte/" + QString(vorlage)));
        datenbestand().datEinstellungen->setRecordSource(
            QStringLiteral("select * from Einstellungen"));
        datenbestand().datEinstellungen->refresh();
        einstellungen.auswiegung = 1;
        einstellungen.auswiegungformular = QStringLiteral("Auswertung_Wiegeschein");
        uhr::virtuellStarten(QDateTime(QDate(2016, 3, 5), QTime(10, 0)));
        const int eins = wiegungAnlegen(1, {{QStringLiteral("Gesamtgewicht"), 12340},
                                            {QStringLiteral("leergewichtverwenden"), 0}});
        const int zwei = wiegungAnlegen(2, {{QStringLiteral("Gesamtgewicht"), 4560},
                                            {QStringLiteral("leergewichtverwenden"), 0}});
        paar = {zwei, eins};
    }
    void TearDown() override {
        berichtsmodulFreigeben();
        Drucktest::TearDown();
    }
    QList<qint32> paar;
    Berichtaufzeichnung ll;
};

// The main ticket button with a text printer: the ticket's variables, then the template as
// plain text under its title of the day.
TEST_F(Berichtlauf, WiegescheinAlsTextMitTitelDesTages) {
    drucker::testdruckerSetzen(QStringLiteral("Drucker"), datei(QStringLiteral("d.pdf")));
    einstellungen.nadeldrucker = 1;
    wiegescheinBericht(ll, nullptr, paar, Wiegescheinknopf::wiegeschein);
    EXPECT_TRUE(meldung::aufgezeichnet().isEmpty());
    EXPECT_EQ(berichtsmodul().reportdatei, QStringLiteral("Reporte/Auswertung_Wiegeschein.lst"));
    EXPECT_TRUE(ll.argumenteVon("LlDefineVariableExt")
                    .contains(QStringList(
                        {"AusWiegungNettoGewicht", "7780", "134217728"}))); // declared as a number
    EXPECT_TRUE(ll.argumenteVon("LlXSetParameter")
                    .contains(QStringList(
                        {"1", "TTY", "Export.File", "Auswertung_Wiegeschein_05.03.2016.prn"})));
}

// A ticket whose address and field rows are gone since runs all the same: the weighing's own
// names are there for the template, the gone rows declare nothing.
TEST_F(Berichtlauf, WiegescheinOhneStammzeilenLaeuftMitDenNamenDerWiegung) {
    drucker::testdruckerSetzen(QStringLiteral("Drucker"), datei(QStringLiteral("d.pdf")));
    db::ausfuehren(mdb(), QStringLiteral("update Wiegungen set adresse = 991, schlag = 992, "
                                         "adressebezeichnung = 'Hof Berger'"));
    wiegescheinBericht(ll, nullptr, paar, Wiegescheinknopf::wiegeschein);
    EXPECT_TRUE(meldung::aufgezeichnet().isEmpty());
    const QList<QStringList> variablen = ll.argumenteVon("LlDefineVariableExt");
    EXPECT_TRUE(std::any_of(variablen.cbegin(), variablen.cend(), [](const QStringList& v) {
        return v.value(0) == QLatin1String("Wiegungen_adressebezeichnung") &&
               v.value(1) == QLatin1String("Hof Berger");
    }));
    EXPECT_FALSE(std::any_of(variablen.cbegin(), variablen.cend(), [](const QStringList& v) {
        return v.value(0).startsWith(QLatin1String("Adressen_")) ||
               v.value(0).startsWith(QLatin1String("Schläge_"));
    }));
    EXPECT_EQ(ll.argumenteVon("LlPrintWithBoxStart").size(), 1);
}

TEST_F(Berichtlauf, OhneDruckerNurDieMeldung) {
    wiegescheinBericht(ll, nullptr, paar, Wiegescheinknopf::vorschau);
    // The small button hands over its own ticket's net weight, not an earlier one's.
    EXPECT_TRUE(ll.argumenteVon("LlDefineVariableExt")
                    .contains(QStringList({"AusWiegungNettoGewicht", "7780", "134217728"})));
    ASSERT_EQ(meldung::aufgezeichnet().size(), 1);
    EXPECT_TRUE(meldung::aufgezeichnet()[0].text.contains(QStringLiteral("kein Drucker")));
    EXPECT_TRUE(berichtsmodul().reportdatei.isEmpty());
    EXPECT_TRUE(ll.argumenteVon("LlPrintWithBoxStart").isEmpty());
    // The ticket lines are written all the same.
    EXPECT_EQ(anzahl(QStringLiteral("AusWiegungen")), 2);
}

// The protocol button with the protocol's template on a text printer: the variables of the
// protocol, the settings and weighing rows, and the template's tables filtered to the weighing's
// axles, as plain text to the protocol printer's port.
TEST_F(Berichtlauf, ProtokollAlsTextAnDenProtokolldrucker) {
    drucker::testdruckerSetzen(QStringLiteral("Drucker"), datei(QStringLiteral("d.pdf")));
    einstellungen.ausprotokoll = 1;
    einstellungen.nadeldrucker1 = 1;
    einstellungen.ausprotokollformular = QStringLiteral("Auswertung_Protokoll");
    einstellungen.richtunglinks = 1;
    db::ausfuehren(mdb(), QStringLiteral("update Einstellungen set ComNadeldrucker1 = 'COM6'"));
    datenbestand().datEinstellungen->refresh();
    db::ausfuehren(mdb(), QStringLiteral("insert into Artikel (Lnummer, nummer, bezeichnung) "
                                         "values (7, 3, ' Mais ')"));
    db::ausfuehren(mdb(), QStringLiteral("insert into Fahrzeuge (Lnummer, nummer, bezeichnung, "
                                         "Eigengewicht) values (8, 4, 'Kipper', 6500)"));
    vorgaben = {};
    vorgaben.vorgabeartikel = 7;
    vorgaben.vorgabefahrzeug2 = 8;
    const int schluessel =
        wiegungAnlegen(9, {{QStringLiteral("Lnummer"), 57}, {QStringLiteral("Richtung"), 1}});
    ASSERT_EQ(schluessel, 57);
    for (int achse : {2, 1, 3})
        achseAnlegen(57, achse, 1000 * achse, 5);
    achseAnlegen(paar[0], 1, 9999, 5);
    ll.setStandardcode(QStringLiteral("LlPrintDbGetRootTableCount"), 1);
    ll.textEinreihen(QStringLiteral("LlPrintDbGetCurrentTable"), QStringLiteral("Gewichte"));
    QString protokolltext = QStringLiteral("\nAchse 1: zu schnell");

    protokollknopf(ll, nullptr, 57, Betriebsart::bearbeiten, protokolltext);

    EXPECT_TRUE(protokolltext.isEmpty());
    // First the note about the protocol, nothing else.
    ASSERT_EQ(meldung::aufgezeichnet().size(), 1);
    EXPECT_EQ(meldung::aufgezeichnet()[0].titel, sprache.titelinformation);
    const QList<QStringList> variablen = ll.argumenteVon(QStringLiteral("LlDefineVariableExt"));
    const auto wert = [&](const QString& name) {
        for (const QStringList& v : variablen)
            if (v.at(0) == name) return v.at(1);
        return QStringLiteral("<fehlt>");
    };
    EXPECT_EQ(wert(QStringLiteral("ArtWiegung")), QStringLiteral(" "));
    EXPECT_EQ(wert(QStringLiteral("Richtung")), QStringLiteral("Eingang"));
    EXPECT_EQ(wert(QStringLiteral("VoreinstellungArtikel")), QStringLiteral("Mais"));
    EXPECT_EQ(wert(QStringLiteral("VoreinstellungFahrzeug1")), QStringLiteral("<fehlt>"));
    EXPECT_EQ(wert(QStringLiteral("VoreinstellungFahrzeug2")), QStringLiteral("Kipper"));
    EXPECT_EQ(wert(QStringLiteral("VoreinstellungFahrzeug2Leergewicht")),
              QStringLiteral("6.500 kg"));
    EXPECT_EQ(wert(QStringLiteral("Wiegungen_nummer")), QStringLiteral("9"));
    EXPECT_EQ(berichtsmodul().reportdatei, QStringLiteral("Reporte/Auswertung_Protokoll.lst"));
    const QList<QStringList> parameter = ll.argumenteVon(QStringLiteral("LlXSetParameter"));
    EXPECT_TRUE(parameter.contains(QStringList({"1", "TTY", "TTY.Destination", "COM6:"})));
    EXPECT_TRUE(parameter.contains(
        QStringList({"1", "TTY", "Export.File", "Auswertung_Protokoll_05.03.2016.prn"})));
    QStringList gewichte;
    for (const QStringList& feld : ll.argumenteVon(QStringLiteral("LlDefineFieldExt")))
        if (feld.at(0) == QLatin1String("Gewichte.Gewicht")) gewichte << feld.at(1);
    // The first declarations describe the tables; the printed rows follow.
    EXPECT_EQ(gewichte.mid(gewichte.size() - 3), (QStringList{"1000", "2000", "3000"}));
    EXPECT_FALSE(gewichte.contains(QStringLiteral("9999")));
}

// Without the protocol's template the button draws the built-in protocol as a preview, after
// its note; an empty list gives nothing, not even the note that a protocol is made.
TEST_F(Berichtlauf, ProtokollknopfOhneVorlageZeigtDasEigeneProtokoll) {
    QStringList gezeigt;
    meldung::setModalHandler([&](QDialog* dialog) {
        gezeigt << dialog->objectName();
        return 0;
    });
    einstellungen.druckoptionen[8] = 1;
    QString protokolltext = QStringLiteral("\nAchse 1: zu schnell");
    protokollknopf(ll, nullptr, paar[0], Betriebsart::dynamisch, protokolltext);
    protokollknopf(ll, nullptr, std::nullopt, Betriebsart::dynamisch, protokolltext);
    meldung::setModalHandler({});
    EXPECT_EQ(gezeigt, QStringList{QStringLiteral("frmaus0")});
    EXPECT_EQ(meldung::aufgezeichnet().size(), 1);
    EXPECT_TRUE(ll.aufrufe().isEmpty());
    // The remarks were cleared before the protocol was drawn.
    EXPECT_TRUE(eintrag(QStringLiteral("Achse 1: zu schnell")).text.isEmpty());
    EXPECT_FALSE(eintrag(textladen(QStringLiteral("haupt"), QStringLiteral("protokoll"),
                                   QStringLiteral("15")))
                     .text.isEmpty());
}

// The settings window tries a template in the designer or through the printing-options dialog,
// with the data of the ticket or the protocol; a refused ticket is opened all the same.
TEST_F(Berichtlauf, VorlagenProbierenImEntwurfUndMitDruckoptionen) {
    drucker::testdruckerSetzen(QStringLiteral("Drucker"), datei(QStringLiteral("d.pdf")));
    vorlageProbieren(ll, nullptr, Vorlagenart::wiegeschein,
                     QStringLiteral("Auswertung_Wiegeschein"), 2, paar, Betriebsart::bearbeiten);
    EXPECT_TRUE(ll.argumenteVon("LlDefineVariableExt")
                    .contains(QStringList({"AusWiegungNettoGewicht", "7780", "134217728"})));
    ASSERT_EQ(ll.argumenteVon("LlDefineLayout").size(), 1);
    EXPECT_TRUE(ll.argumenteVon("LlDefineLayout")[0].contains(QStringLiteral("Design report")));

    ll.leeren();
    const int drei = wiegungAnlegen(3, {{QStringLiteral("leergewichtverwenden"), 0}});
    vorlageProbieren(ll, nullptr, Vorlagenart::wiegeschein,
                     QStringLiteral("Auswertung_Wiegeschein"), 2, paar + QList{drei},
                     Betriebsart::bearbeiten);
    EXPECT_EQ(meldung::aufgezeichnet().size(), 1);
    EXPECT_EQ(ll.argumenteVon("LlDefineLayout").size(), 1);

    ll.leeren();
    vorlageProbieren(ll, nullptr, Vorlagenart::protokoll, QStringLiteral("Auswertung_Protokoll"), 3,
                     {paar[1]}, Betriebsart::dynamisch);
    EXPECT_TRUE(
        ll.argumenteVon("LlDefineVariableExt")
            .contains(QStringList({"ArtWiegung",
                                   textladen(QStringLiteral("haupt"), QStringLiteral("protokoll"),
                                             QStringLiteral("5")),
                                   ll.argumenteVon("LlDefineVariableExt")[0].at(2)})));
    EXPECT_EQ(ll.argumenteVon("LlPrintOptionsDialog").size(), 1);
    EXPECT_EQ(berichtsmodul().reportdatei, QStringLiteral("Reporte/Auswertung_Protokoll.lst"));
}

// The text printer on a serial port or on the parallel port gets the print file's text, in plain
// ASCII: the file keeps every letter (UTF-8), the printer gets "ue" for "ü" and "L" for "Ł".
TEST_F(Berichtlauf, TextdruckerAmPortErhaeltDieDruckdatei) {
    db::ausfuehren(mdb(), QStringLiteral("update Einstellungen set Name = ?"),
                   {QStringLiteral("Müller Łódź İzmir Šiauliai")});
    Pseudoterminal drucker;
    dateiSchreiben("kelon.ini", "[Ports]\nCOM6=" + drucker.slavePfad().toUtf8() +
                                    "\nLPT1=" + datei(QStringLiteral("lpt1")).toUtf8() + "\n");
    drucker::testdruckerSetzen(QStringLiteral("Drucker"), datei(QStringLiteral("d.pdf")));
    einstellungen.ausprotokoll = 1;
    einstellungen.nadeldrucker1 = 1;
    einstellungen.ausprotokollformular = QStringLiteral("Auswertung_Protokoll");
    for (int achse = 1; achse <= 3; ++achse)
        achseAnlegen(paar[1], achse, 4000 + achse, 5);
    const auto drucken = [&](const char* port) {
        db::ausfuehren(mdb(), QStringLiteral("update Einstellungen set ComNadeldrucker1 = ?"),
                       {QString::fromLatin1(port)});
        datenbestand().datEinstellungen->refresh();
        Berichtmaschine maschine;
        QString protokolltext;
        protokollknopf(maschine, nullptr, paar[1], Betriebsart::bearbeiten, protokolltext);
        return dateiLesen(QStringLiteral("Exporte/Auswertung_Protokoll_05.03.2016.prn"));
    };

    const QByteArray text = drucken("COM6");
    ASSERT_TRUE(text.contains("4.003"));
    // The weighing's day in the head as a date, not as it is stored ("20160408").
    EXPECT_TRUE(text.contains("vom 08.04.2016")) << text.toStdString();
    ASSERT_TRUE(text.contains("Müller Łódź İzmir Šiauliai"));
    const QByteArray klartext =
        QByteArray(text).replace("Müller Łódź İzmir Šiauliai", "Mueller Lodz Izmir Siauliai");
    EXPECT_EQ(drucker.lesen(klartext.size(), echtzeit::sicherheitshalt), klartext);
    EXPECT_EQ(drucken("LPT1"), text);
    EXPECT_EQ(dateiLesen(QStringLiteral("lpt1")), klartext);
    EXPECT_EQ(meldung::aufgezeichnet().size(), 2); // only the notes before the protocols

    // A text printer that cannot be reached is named with its port's cause: the print file alone
    // is no protocol.
    dateiSchreiben("kelon.ini",
                   "[Ports]\nCOM6=" + datei(QStringLiteral("fehlt/tty")).toUtf8() + "\n");
    EXPECT_EQ(drucken("COM6"), text);
    ASSERT_EQ(meldung::aufgezeichnet().size(), 4);
    EXPECT_EQ(meldung::aufgezeichnet()[3].text, "Der Drucker COM6: hat nicht gedruckt: COM6 '" +
                                                    datei(QStringLiteral("fehlt/tty")) +
                                                    "' gibt es nicht.");
    // So is one on the parallel port, with the system's cause in the operator's words.
    dateiSchreiben("kelon.ini",
                   "[Ports]\nLPT1=" + datei(QStringLiteral("fehlt/lpt1")).toUtf8() + "\n");
    EXPECT_EQ(drucken("LPT1"), text);
    ASSERT_EQ(meldung::aufgezeichnet().size(), 6);
    EXPECT_EQ(meldung::aufgezeichnet()[5].text,
              "Der Drucker LPT1: hat nicht gedruckt: " + datei(QStringLiteral("fehlt/lpt1")) +
                  ": Pfad nicht gefunden.");
}

} // namespace
