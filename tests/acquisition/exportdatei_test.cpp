/*
 * Checks the text file written for a closed weighing and the outside program started with it. Most
 * cases put a weighing into the database, point the weighing sequence at it, call the export and
 * read back the file, the event log and the noted program starts. One case goes through the
 * close-out instead, and one looks at how the next number is found. A recorder stands in for the
 * program starter, so no process runs, and a case can make the start fail.
 */
#include "acquisition/exportdatei.h"
#include "platform/programmstart.h"
#include "widgets/meldungen.h"
#include "wiegefixture.h"

#include <QDir>
#include <QFile>

namespace {

class ExportTest : public WiegeTest {
protected:
    void SetUp() override {
        WiegeTest::SetUp();
        // The arguments are joined with "|" so that their borders stay visible: a path with blanks
        // in it still shows as one argument. startbar is read when the start happens, so a case
        // may change it after SetUp.
        setProgrammstarter([this](const QString& programm, const QStringList& argumente) {
            gestartet << programm + u' ' + argumente.join(u'|');
            return startbar;
        });
    }
    void TearDown() override {
        // The recorder holds this, so it must be gone before the fixture is.
        setProgrammstarter({});
        WiegeTest::TearDown();
    }

    // The weighing just closed, as the close-out leaves it in the view of new weighings.
    void wiegung(qint32 nummer, const QList<std::pair<int, double>>& achsen) {
        rahmendaten::zeileEinfuegen(mdb(), QStringLiteral("Wiegungen"),
                                    {{QStringLiteral("nummer"), nummer},
                                     {QStringLiteral("Datum"), QStringLiteral("20240315")},
                                     {QStringLiteral("zeit"), QStringLiteral("143005")},
                                     {QStringLiteral("Gesamtgewicht"), 23480},
                                     {QStringLiteral("Richtung"), 1},
                                     {QStringLiteral("Ok"), 1}});
        // The number may occur twice in a case, so the new row is found by the highest key and not
        // by its number.
        const qint32 key = wert(QStringLiteral("SELECT MAX(Lnummer) FROM Wiegungen")).toInt();
        // One commit covers the axle rows, of which one case inserts 1001.
        db::Transaktion transaktion(mdb());
        for (const auto& [achse, gewicht] : achsen)
            rahmendaten::zeileEinfuegen(mdb(), QStringLiteral("Gewichte"),
                                        {{QStringLiteral("Wiegung"), key},
                                         {QStringLiteral("achse"), achse},
                                         {QStringLiteral("Gewicht"), gewicht}});
        transaktion.commit();
        // The export is handed the sequence and the kind of weighing but no key, so the number and
        // the view must both stand on the new row before it is called.
        ablauf->wiegungnummer = nummer;
        datenbestand().datwiegungen1->setRecordSource(
            QStringLiteral("Select * from Wiegungen where Lnummer = %1").arg(key));
        datenbestand().datwiegungen1->refresh();
    }

    // One entry for each attempted start, also for one that startbar lets fail.
    QStringList gestartet;
    bool startbar = true;
};

// The axles are inserted as 2, 1 and come out as 1, 2, and 6120.37 kg is written as 6120. The file
// name is the number filled up with zeros to eight digits.
TEST_F(ExportTest, Wiegung57ByteFuerByte) {
    // The quotes keep the blank inside the program's path apart from the one before --import. They
    // are gone in the start, where --import and the file's path are arguments of their own, but
    // stay in the log line.
    dateiSchreiben("kelon.ini", "[Programs]\nVenTech=\"/opt/ven tech/uebernahme\" --import\n");
    wiegung(57, {{2, 17360}, {1, 6120.37}});
    exportdateiSchreiben(*ablauf, wiegeablauf::Wiegeart::dynamisch);

    EXPECT_EQ(dateiLesen("Exporte/00000057.TXT"), QByteArray("Nummer        : 57\r\n"
                                                             "Datum         : 20240315\r\n"
                                                             "Zeit          : 143005\r\n"
                                                             "Gesamtgewicht : 23480\r\n"
                                                             "Richtung      : 1\r\n"
                                                             "Ok            : 1\r\n"
                                                             "Art           : dynamisch\r\n"
                                                             "Achsen        : 2\r\n"
                                                             "Achsgewicht001: 6120\r\n"
                                                             "Achsgewicht002: 17360\r\n"));
    const QString pfad = datei("Exporte/00000057.TXT");
    EXPECT_EQ(gestartet, QStringList{"/opt/ven tech/uebernahme --import|" + pfad});
    EXPECT_EQ(protokoll().last(), "Export :\"/opt/ven tech/uebernahme\" --import " + pfad);
}

TEST_F(ExportTest, DieselbeNummerErsetztDieDatei) {
    wiegung(57, {{1, 6000}, {2, 8000}, {3, 9000}});
    exportdateiSchreiben(*ablauf, wiegeablauf::Wiegeart::statisch);
    // A second row with the same number but one axle instead of three: the axles must be found by
    // the weighing's key, or those of the first row would be counted too.
    wiegung(57, {{1, 5000}});
    exportdateiSchreiben(*ablauf, wiegeablauf::Wiegeart::manuell);
    const QByteArray inhalt = dateiLesen("Exporte/00000057.TXT");
    EXPECT_TRUE(inhalt.contains(
        "Art           : manuell\r\nAchsen        : 1\r\nAchsgewicht001: 5000\r\n"));
    // A longer old file must leave no rest behind the new text.
    EXPECT_FALSE(inhalt.contains("Achsgewicht002"));
    EXPECT_EQ(gestartet.size(), 2);
}

TEST_F(ExportTest, HoechstensTausendAchsenGezaehltUndNeunhundertneunundneunzigGeschrieben) {
    QList<std::pair<int, double>> achsen;
    for (int i = 1; i <= 1001; ++i)
        achsen << std::pair{i, 100.0};
    // Nine digits do not fit the file name, which keeps the last eight: 123456789 gives
    // 23456789.TXT, while the text holds the full number. Of the 1001 axles 1000 are counted, and
    // the lines end at 999, the last number with three digits.
    wiegung(123456789, achsen);
    exportdateiSchreiben(*ablauf, wiegeablauf::Wiegeart::dynamisch);
    const QByteArray inhalt = dateiLesen("Exporte/23456789.TXT");
    EXPECT_TRUE(inhalt.contains("Nummer        : 123456789\r\n"));
    EXPECT_TRUE(inhalt.contains("Achsen        : 1000\r\n"));
    EXPECT_TRUE(inhalt.endsWith("Achsgewicht999: 100\r\n"));
}

TEST_F(ExportTest, OhneProgrammeintragStartetVenTechImProgrammordner) {
    wiegung(58, {{1, 6000}});
    exportdateiSchreiben(*ablauf, wiegeablauf::Wiegeart::dynamisch);
    // Without an entry in kelon.ini the program is VenTech.exe in the program folder, and the
    // export's path is its one argument.
    EXPECT_EQ(gestartet, QStringList{datei("VenTech.exe") + u' ' + datei("Exporte/00000058.TXT")});
}

// An export that could not be written is told (see the table of failed writes), and neither
// logged as exported nor handed to the outside program.
TEST_F(ExportTest, NichtGeschriebeneDateiWirdNichtWeitergegeben) {
    // A plain file takes the folder's name, so no export file can be created below it.
    dateiSchreiben("Exporte", "kein Ordner");
    wiegung(57, {{1, 6000}});
    exportdateiSchreiben(*ablauf, wiegeablauf::Wiegeart::dynamisch);
    EXPECT_TRUE(gestartet.isEmpty());
    EXPECT_FALSE(protokoll().join(u'\n').contains(QStringLiteral("Export :")));
}

TEST_F(ExportTest, DerAbschlussExportiertNurMitDemStartbuchstaben) {
    anzeige.betriebsartWaehlen(Betriebsart::manuell);
    // One whole weighing: the raw weight is on the display before the entry weighing starts, and
    // the same 5000 kg fed 102 times then bring it to its close.
    const auto wiegen = [&] {
        anzeige.rohgewichtSetzen(QStringLiteral(" 5000"));
        ablauf->eingangswiegung();
        for (int i = 0; i < 102; ++i)
            man(5000);
    };
    wiegen();
    EXPECT_FALSE(QDir(datei("Exporte")).exists());
    ablauf->exportieren = true;
    wiegen();
    // The first weighing was closed and numbered without an export, so the second one's file
    // carries the number 2.
    EXPECT_TRUE(dateiLesen("Exporte/00000002.TXT").contains("Art           : manuell\r\n"));
    EXPECT_EQ(gestartet.size(), 1);
}

// The last weighing deleted, its number would come again: while its export file is there, the
// next weighing takes the first number without one, and the file stays the deleted weighing's.
TEST_F(ExportTest, NummerEinerExportdateiWirdNichtWiedervergeben) {
    // With 4 as the highest number in the database the next would be 5. No weighing has 5 or 6, so
    // nothing but the two files can push the number on to 7.
    wiegung(4, {{1, 6000}});
    QDir().mkpath(datei("Exporte"));
    dateiSchreiben("Exporte/00000005.TXT", "Nummer        : 5\r\n");
    dateiSchreiben("Exporte/00000006.TXT", "Nummer        : 6\r\n");
    wiegeablauf::wiegungsnummerBestimmen(*ablauf);
    EXPECT_EQ(ablauf->wiegungnummer, 5) << "without the export letter the files are not looked at";
    ablauf->exportieren = true;
    wiegeablauf::wiegungsnummerBestimmen(*ablauf);
    EXPECT_EQ(ablauf->wiegungnummer, 7);
}

} // namespace

// An outside program that cannot be started is told in the event log, without a box that would
// hold up the next vehicle; the export file stays.
TEST_F(ExportTest, NichtStartbaresProgrammWirdProtokolliert) {
    startbar = false;
    wiegung(58, {{1, 6000}});
    exportdateiSchreiben(*ablauf, wiegeablauf::Wiegeart::dynamisch);
    EXPECT_TRUE(QFile::exists(datei("Exporte/00000058.TXT")));
    const QString befehl = u'"' + datei("VenTech.exe") + u'"';
    // The failure is the last line in the log, and it names the quoted program without the
    // export's path.
    EXPECT_EQ(protokoll().last(),
              QStringLiteral("Das Programm %1 konnte nicht gestartet werden.").arg(befehl));
    EXPECT_TRUE(meldung::aufgezeichnet().isEmpty());
}
