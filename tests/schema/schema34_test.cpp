/*
 * Upgrades databases to version 34 and compares tables, columns, indexes, relations, built-in rows
 * and settings with expectations written out here. The real schema is read through Schema and
 * turned by art, spalten and indizes into the same compact text that the two maps hold, so a
 * deviation shows as a difference between two strings. Further cases run the upgrade twice, try to
 * break the relations, reuse keys and look at where the data views point afterwards. The last one
 * removes indexes from a filled table and watches them being rebuilt. A change to the schema has
 * to be entered in the maps too.
 */
#include "schematest.h"

#include "frame/datenbestand.h"
#include "platform/abfrage.h"
#include "platform/datenansicht.h"
#include "platform/datenbank.h"
#include "platform/fehler.h"
#include "platform/schemaobjekte.h"
#include "schema/datenbankaktualisieren.h"
#include "schema/schritte.h"
#include "widgets/hintergrundarbeit.h"
#include "widgets/meldungen.h"

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QMap>
#include <QPrinterInfo>
#include <QSqlQuery>
#include <QStringList>
#include <QWidget>
#include <algorithm>

namespace {

// The main database at version 34. Columns in their order, as "name:kind": A the
// auto-increment key, I Integer, L Long, C Currency, D Double, T<n> Text(n), M Memo; a trailing
// "z" allows the empty text.
const QMap<QString, QString> spaltenBei34{
    {"Einstellungen",
     "datenbankversion3:I Name:T50z Anschrift1:T50z Anschrift2:T50z Zusatz1:T50z Zusatz2:T50z "
     "Zusatz3:T50z Waage:I Portwaage:I Baudwaage:L Frequenzwaage:I Kalfaktor:D Mitteln:I "
     "Schwellenwert:I Schwellenwertt:I Abweichung:C Fahrzeugende:I Messverfahren:I "
     "Lichtschranken:I Lichtschrankentauschen:I Richtunglinks:I RichtungRechts:I Anzeige:I "
     "Portanzeige:I Baudanzeige:L Intervall:I Gewichtsanzeige:I Nummernanzeige:I kamera:I "
     "Bildpfad:T255z Bildfortlaufend:I Bildachse:I Bildabstand:I "
     "Mittelna:I Abstand:I Drucker1:T100 Drucker2:T100 Drucken1:I Drucken2:I Drucken3:I "
     "Drucken4:I Drucken5:I Drucken6:I Drucken7:I Drucken8:I Drucken9:I Drucken10:I Drucken11:I "
     "Drucken12:I Drucken13:I Voreinstellungartikel:C Voreinstellungadresse:C "
     "Voreinstellungschlag:C Voreinstellungzuordnung:C Voreinstellungfahrzeug1:C "
     "Voreinstellungfahrzeug2:C Voreinstellungfahrzeug3:C Voreinstellungleergewicht:I Q1:I Q2:C "
     "Q3:C Q4:C Datenbank:I DatenbankpfadRe:T255z Feuchtemessg:I FFahrtrichtung:I "
     "FKalibrierung:L FZuordnung:I FComPort:I AltMessverfahren:I Ampel:I AmpelComPort:I "
     "AusWiegung:I AusProtokoll:I AusWiegungFormular:T255z AusProtokollFormular:T255z "
     "Nadeldrucker:I Nadeldrucker1:I ComNadeldrucker:T50z ComNadeldrucker1:T50z Funk:I "
     "FunkComPort:I FunkSignalisierung:I FunkAblauf:I FunkModus:I"},
    {"Wiegungen",
     "Lnummer:A status:I Aktiv:I nummer:L Datum:T8z zeit:T6z Gesamtgewicht:C Richtung:I Ladung:I "
     "schlag:L adresse:L artikel:L zuordnung:L Fahrzeug1:L Fahrzeug2:L Fahrzeug3:L "
     "schlagnummer:I adressenummer:I artikelnummer:I zuordnungnummer:I fahrzeug1nummer:I "
     "fahrzeug2nummer:I fahrzeug3nummer:I schlagbezeichnung:T50z adressebezeichnung:T50z "
     "artikelbezeichnung:T50z zuordnungbezeichnung:T50z fahrzeug1bezeichnung:T50z "
     "fahrzeug2bezeichnung:T50z fahrzeug3bezeichnung:T50z fahrzeug1leergewicht:C "
     "fahrzeug2leergewicht:C fahrzeug3leergewicht:C leergewichtverwenden:I leergewicht:C "
     "Anmerkung:Mz Ok:I Nettogewicht:C FKalibrierung:L FMesswert:C FTemperatur:C FTM:C "
     "NettoTM:C MesswerteTM:L"},
    {"Gewichte", "Lnummer:A Wiegung:L achse:I Gewicht:C Messverfahren:I Standardabweichung:C "
                 "RegrGerSteigung:C Geschwindigkeit:C Ok:I Anzahlmesspunkte:I"},
    {"Messwerte",
     "Lnummer:A Gewicht:L status:I Messwert:C l1:I l2:I Zeit:L Ecke1:L Ecke2:L Ecke3:L Ecke4:L"},
    {"Artikel", "Lnummer:A nummer:I Aktiv:I status:I bezeichnung:T50z Anmerkung:Mz"},
    {"Adressen",
     "Lnummer:A nummer:I Aktiv:I status:I Name:T50z Anschrift1:T50z Anschrift2:T50z "
     "Anmerkung:Mz Telefon:T30z Telefax:T30z Email:T50z Sonstiges1:T50z Sonstiges2:T50z "
     "Sonstiges3:T50z"},
    {"Fahrzeuge",
     "Lnummer:A nummer:I Aktiv:I status:I bezeichnung:T50z Anmerkung:Mz Eigengewicht:C "
     "kennzeichen:T50z"},
    {"Schläge",
     "Lnummer:A nummer:I Aktiv:I status:I bezeichnung:T50z Anmerkung:Mz Fläche:C Entfernung:C"},
    {"Zuordnungen", "Lnummer:A nummer:I Aktiv:I status:I bezeichnung:T50z Anmerkung:Mz"},
    {"Kalibrierung", "Lnummer:A Status:I Aktiv:I Nummer:I Bezeichnung:T50z Anmerkung:Mz"},
    {"Kalibrierungswerte", "Lnummer:A Kalibrierung:L Messwert:C Feuchtigkeit:C"},
    {"MesswerteTM", "Lnummer:A Status:I Datum:T8 Zeit:T6 Messwert:C Temperatur:C"},
    {"AusWiegungen",
     "Lnummer:A Status:I Bezeichnung:T70z Nummer:I Datum:T8z Zeit:T6z Gesamtgewicht:C "
     "Kennzeichen:T15z NrFahrzeug:I"},
    {"Sender",
     "Lnummer:A Status:I Aktiv:I Nummer:I Bezeichnung:T30z Anmerkung:Mz Taste:I Fahrzeug1:C "
     "Fahrzeug2:C Fahrzeug3:C Artikel:C Adresse:C Schlag:C Zuordnung:C Leergewichtverwenden:I "
     "Fahrtrichtung:I Mehrfachartikel:I Mehrfachadresse:I Mehrfachschlag:I Mehrfachzuordnung:I "
     "Mehrfachfahrzeug:I"},
};

// Indexes besides the primary index "Lnummer" of every table but the settings, as
// "name(column)" with "!" for unique.
const QMap<QString, QString> weitereIndizes{
    {"Wiegungen",
     "Datum(Datum) nummer(nummer) Datumsordnung(Datum,zeit,nummer) "
     "Nummernordnung(nummer,Datum) Artikelzeitraum(artikel,Datum) "
     "Adressezeitraum(adresse,Datum) Schlagzeitraum(schlag,Datum) "
     "Zuordnungzeitraum(zuordnung,Datum) Fahrzeug1zeitraum(Fahrzeug1,Datum) "
     "Fahrzeug2zeitraum(Fahrzeug2,Datum) Fahrzeug3zeitraum(Fahrzeug3,Datum) "
     "Richtungzeitraum(Richtung,Datum) "
     "Leergewichtzeitraum(leergewichtverwenden,Datum) Trockenmasse(FTM) "
     "Summen(Datum,Gesamtgewicht,leergewicht,Nettogewicht,NettoTM,FTM) "
     "Zeitordnung(zeit,Datum,nummer) Richtungsordnung(Richtung,nummer,Datum) "
     "Artikelordnung(artikelnummer,nummer,Datum) "
     "Gewichtsordnung(Gesamtgewicht,nummer,Datum) "
     "Adressenordnung(adressenummer,nummer,Datum) "
     "Schlagordnung(schlagnummer,nummer,Datum) "
     "Zuordnungsordnung(zuordnungnummer,nummer,Datum) "
     "Fahrzeug1ordnung(fahrzeug1nummer,nummer,Datum) "
     "Fahrzeug2ordnung(fahrzeug2nummer,nummer,Datum) "
     "Fahrzeug3ordnung(fahrzeug3nummer,nummer,Datum) "
     "Leergewichtsordnung(leergewicht,nummer,Datum) Okordnung(Ok,nummer,Datum) "
     "Nettoordnung(Nettogewicht,nummer,Datum) Anmerkungsordnung(Anmerkung,nummer,Datum)"},
    {"Gewichte", "Wiegung(Wiegung)"},
    {"Messwerte", "Gewicht(Gewicht)"},
    {"Artikel", "nummer(nummer)!"},
    {"Adressen", "nummer(nummer)!"},
    {"Fahrzeuge", "nummer(nummer)!"},
    {"Schläge", "nummer(nummer)!"},
    {"Zuordnungen", "nummer(nummer)!"},
};

// Gives one column's code in the notation of spaltenBei34, so a Text(50) that allows the empty
// text becomes T50z. The auto-increment flag is tested before the type, so such a key reads A
// whatever its type. A type without a code becomes ?, which matches no expected entry and makes
// the comparison fail.
QString art(const Felddefinition& f) {
    if (f.autowert) return QStringLiteral("A");
    switch (f.typ) {
    case Feldtyp::Integer:
        return QStringLiteral("I");
    case Feldtyp::Long:
        return QStringLiteral("L");
    case Feldtyp::Currency:
        return QStringLiteral("C");
    case Feldtyp::Double:
        return QStringLiteral("D");
    case Feldtyp::Text:
        return QStringLiteral("T%1").arg(f.groesse) + (f.leerZulassen ? "z" : "");
    case Feldtyp::Memo:
        return QStringLiteral("M") + (f.leerZulassen ? "z" : "");
    default:
        return QStringLiteral("?");
    }
}

// Joins the columns in the order the schema gives them, without sorting, so a column that is
// present but in the wrong place fails the comparison too.
QString spalten(const Schema& schema, const QString& tabelle) {
    QStringList teile;
    for (const Felddefinition& f : schema.felder(tabelle))
        teile << f.name + QLatin1Char(':') + art(f);
    return teile.join(QLatin1Char(' '));
}

// Writes each index as name(columns), then ! if unique and P if primary, for example
// nummer(nummer)! or Lnummer(Lnummer)!P. The entries are sorted because the order of the indexes
// does not matter, while the columns within the brackets keep theirs: an index on (nummer,Datum)
// serves other queries than one on (Datum,nummer).
QString indizes(const Schema& schema, const QString& tabelle) {
    QStringList teile;
    for (const Indexdefinition& i : schema.indizes(tabelle)) {
        QString text = i.name + QLatin1Char('(') + i.felder.join(QLatin1Char(',')) +
                       QLatin1Char(')') + (i.eindeutig ? "!" : "");
        if (i.primaer) text += QStringLiteral("P");
        teile << text;
    }
    teile.sort();
    return teile.join(QLatin1Char(' '));
}

// Builds the expected text for one table in the same form and order as indizes. Entries are split
// at spaces, so none in weitereIndizes may contain one, not even after the comma between two
// columns.
QString erwarteteIndizes(const QString& tabelle) {
    // A table without an entry, such as Sender, gives an empty string, which SkipEmptyParts turns
    // into an empty list; an empty part would put a stray space before the primary index.
    QStringList teile = weitereIndizes.value(tabelle).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // The settings table has no auto-increment key and no primary index, so its expected text is
    // empty.
    if (tabelle != QLatin1String("Einstellungen")) teile << QStringLiteral("Lnummer(Lnummer)!P");
    teile.sort();
    return teile.join(QLatin1Char(' '));
}

class Schema34Test : public SchemaTest {};

TEST_F(Schema34Test, NeueDatenbankErreichtGenauDasSchemaDerVersion34) {
    datenbankaktualisieren();

    EXPECT_TRUE(meldung::aufgezeichnet().isEmpty());
    // Qt stacks override cursors, so one wait cursor set without being restored would still be
    // found here.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(gespeicherteVersion().toInt(), 34);

    const Schema schema(mdb());
    QStringList tabellen = schema.tabellen();
    tabellen.sort();
    QStringList erwartet = spaltenBei34.keys();
    erwartet.sort();
    // The table lists are compared first because the loop below walks the expected tables alone
    // and would miss an extra one.
    EXPECT_EQ(tabellen.join(' ').toStdString(), erwartet.join(' ').toStdString());
    for (auto it = spaltenBei34.cbegin(); it != spaltenBei34.cend(); ++it) {
        EXPECT_EQ(spalten(schema, it.key()).toStdString(), it.value().toStdString())
            << it.key().toStdString();
        EXPECT_EQ(indizes(schema, it.key()).toStdString(), erwarteteIndizes(it.key()).toStdString())
            << it.key().toStdString();
    }

    QStringList beziehungen;
    for (const Beziehungsdefinition& b : schema.beziehungen())
        beziehungen << QStringLiteral("%1 %2.%3 %4.%5")
                           .arg(b.name, b.primaertabelle, b.primaerfeld, b.fremdtabelle,
                                b.fremdfeld);
    beziehungen.sort();
    EXPECT_EQ(beziehungen.join('\n').toStdString(),
              "EinstellungenKalibrierung Kalibrierung.Lnummer Einstellungen.FKalibrierung\n"
              "KalibrierungWerte Kalibrierung.Lnummer Kalibrierungswerte.Kalibrierung");
}

TEST_F(Schema34Test, NeueDatenbankHaeltDieEingebautenZeilenUndEinstellungen) {
    datenbankaktualisieren();

    EXPECT_EQ(
        zeilen("SELECT Lnummer, Status, Aktiv, Nummer, Bezeichnung, Anmerkung FROM Kalibrierung"),
        "1|0|-1|0|nicht zugeordnet|");
    EXPECT_EQ(zeilen("SELECT typeof(Anmerkung) FROM Kalibrierung"), "text");
    EXPECT_EQ(zeilen("SELECT COUNT(*) FROM Kalibrierungswerte"), "0");
    EXPECT_EQ(zeilen("SELECT Lnummer, Status, Datum, Zeit, Messwert, Temperatur FROM MesswerteTM"),
              "1|0|0|0|0|0");
    // The listing above prints 0 for a number and a text alike, so typeof has to show that date
    // and time are stored as text.
    EXPECT_EQ(zeilen("SELECT typeof(Datum) || typeof(Zeit) FROM MesswerteTM"), "texttext");
    EXPECT_EQ(zeilen("SELECT COUNT(*) FROM AusWiegungen"), "0");
    EXPECT_EQ(zeilen("SELECT * FROM Sender"),
              "1|0|-1|0|nicht zugeordnet||0|0|0|0|0|0|0|0|0|0|0|0|0|0|0");
    EXPECT_EQ(zeilen("SELECT nummer, Aktiv, status, bezeichnung FROM Zuordnungen ORDER BY Lnummer"),
              "0|-1|0|nicht zugeordnet\n-1|-1|0|alle");
    EXPECT_EQ(zeilen("SELECT nummer, Aktiv, status, bezeichnung, Eigengewicht FROM Fahrzeuge "
                     "ORDER BY Lnummer"),
              "0|-1|0|nicht zugeordnet|0\n-1|-1|0|alle|0");
    // The condition leaves out the number -1, which Zuordnungen and Fahrzeuge show as the row
    // "alle", so exactly one row numbered 0 or higher must be there.
    for (const char* tabelle : {"Artikel", "Adressen", "Schläge"})
        EXPECT_EQ(zeilen(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE nummer >= 0")
                             .arg(QString::fromUtf8(tabelle))),
                  "1")
            << tabelle;

    EXPECT_EQ(zeilen("SELECT datenbankversion3, Mittelna, Abstand, Drucker2, Drucken1, Drucken2, "
                     "Drucken3, Drucken4, Drucken5, Drucken6, Drucken7, Drucken8, Drucken9, "
                     "Drucken10, Drucken11, Drucken12, Drucken13 FROM Einstellungen"),
              "34|10|960|-|1|1|1|1|1|0|1|0|0|0|0|0|0");
    // The default printer differs between machines, so the expected entry is worked out at run
    // time instead of being written down.
    EXPECT_EQ(zeilen("SELECT Drucker1 FROM Einstellungen"),
              aktualisierung::druckereintrag(QPrinterInfo::defaultPrinterName()).toStdString());
    EXPECT_EQ(zeilen("SELECT Voreinstellungartikel, Voreinstellungadresse, Voreinstellungschlag, "
                     "Voreinstellungzuordnung, Voreinstellungfahrzeug1, Voreinstellungfahrzeug2, "
                     "Voreinstellungfahrzeug3, Voreinstellungleergewicht, Q1, Q2, Q3, Q4 "
                     "FROM Einstellungen"),
              "0|0|0|0|0|0|0|0|4|7|5|10");
    EXPECT_EQ(zeilen("SELECT Datenbank, DatenbankpfadRe, Feuchtemessg, FFahrtrichtung, "
                     "FKalibrierung, FZuordnung, FComPort, AltMessverfahren, Ampel, AmpelComPort "
                     "FROM Einstellungen"),
              "0||0|0|1|1|0|1|0|0");
    EXPECT_EQ(zeilen("SELECT typeof(DatenbankpfadRe) FROM Einstellungen"), "text");
    EXPECT_EQ(zeilen("SELECT AusWiegung, AusProtokoll, AusWiegungFormular, AusProtokollFormular, "
                     "Nadeldrucker, Nadeldrucker1, ComNadeldrucker, ComNadeldrucker1, Funk, "
                     "FunkComPort, FunkSignalisierung, FunkAblauf, FunkModus FROM Einstellungen"),
              "0|0|NULL|NULL|0|0|FILE|FILE|0|0|3|30|1");
}

TEST_F(Schema34Test, ZweiterStartAendertNichts) {
    datenbankaktualisieren();
    // Both readings of the file come after alleSchliessen, so that no open connection still has
    // writes to bring to disk. Comparing bytes rather than rows also catches changes that a query
    // would not show, such as a rebuilt index.
    db::alleSchliessen();
    const QByteArray vorher = dateiLesen(QStringLiteral("kelon.mdb"));

    datenbankaktualisieren();
    db::alleSchliessen();

    EXPECT_EQ(dateiLesen(QStringLiteral("kelon.mdb")), vorher);
    EXPECT_TRUE(meldung::aufgezeichnet().isEmpty());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(Schema34Test, BeziehungenSchuetzenKalibrierkurven) {
    datenbankaktualisieren();
    // This curve gets key 2 because the built-in one holds key 1; the point inserted next relies
    // on that.
    sql("INSERT INTO Kalibrierung (Status, Aktiv, Nummer, Bezeichnung) VALUES (0, 1, 1, 'Mais')");
    sql("INSERT INTO Kalibrierungswerte (Kalibrierung, Messwert, Feuchtigkeit) VALUES (2, 10, 30)");

    // The settings refer to curve 1, the point to curve 2; curve 3 is referred to by nothing.
    EXPECT_THROW(sql("DELETE FROM Kalibrierung WHERE Lnummer = 1"), Fehler);
    EXPECT_THROW(sql("DELETE FROM Kalibrierung WHERE Lnummer = 2"), Fehler);
    // The relations also hold from the other side: neither a point nor the settings may name a
    // curve that does not exist, and 99 is far above the keys given here.
    EXPECT_THROW(sql("INSERT INTO Kalibrierungswerte (Kalibrierung) VALUES (99)"), Fehler);
    EXPECT_THROW(sql("UPDATE Einstellungen SET FKalibrierung = 99"), Fehler);
    sql("INSERT INTO Kalibrierung (Status, Aktiv, Nummer, Bezeichnung) VALUES (0, 1, 2, 'Gras')");
    EXPECT_NO_THROW(sql("DELETE FROM Kalibrierung WHERE Lnummer = 3"));
    // Curves 1 and 2 remain, which also shows that the refused deletions removed nothing.
    EXPECT_EQ(wert("SELECT COUNT(*) FROM Kalibrierung").toInt(), 2);
}

TEST_F(Schema34Test, AnsichtenStehenNachDerFreigabeAufDerVorlage) {
    aufVersion(28);

    datenbankaktualisieren();

    // Step 29 releases all three views; steps 30 to 33 release none, and the version store
    // points the settings view at the main database again.
    for (Datenansicht* ansicht : {datenbestand().datversion, datenbestand().datTemp}) {
        EXPECT_EQ(ansicht->databaseName(), datei(QStringLiteral("kelon.neu")));
        EXPECT_EQ(ansicht->recordSource().toStdString(), "Select * from Einstellungen");
    }
    EXPECT_EQ(datenbestand().datEinstellungen->databaseName(), mdb());
    // The two origins differ by one letter: the released views read "from", the version store
    // writes "From". The comparison depends on that capital.
    EXPECT_EQ(datenbestand().datEinstellungen->recordSource().toStdString(),
              "Select * From Einstellungen");
}

// The built-in row of Sender holds key 1. Number 5 gets key 2 and is deleted, and number 6 must
// then get key 3. A plain SQLite rowid would be handed out again as the largest key plus one, here
// 2, and a reference kept to the deleted row would then point at another one.
TEST_F(Schema34Test, SchluesselWachsenUndWerdenNichtWiederverwendet) {
    datenbankaktualisieren();
    sql("INSERT INTO Sender (Nummer) VALUES (5)");
    sql("DELETE FROM Sender WHERE Nummer = 5");
    sql("INSERT INTO Sender (Nummer) VALUES (6)");
    EXPECT_EQ(wert("SELECT MAX(Lnummer) FROM Sender").toInt(), 3);
}

} // namespace

// The list's indexes over a large table are made beside the window: a progress window is painted
// while they are made and its bar rises with each index.
TEST_F(Schema34Test, ListenindizesEinerGrossenTabelleEntstehenUnterFortschritt) {
    datenbankaktualisieren();
    // A recursive query counts from 1 to 60000 and adds one weighing per number. printf pads the
    // number to six digits, so 1 becomes 000001 and fits the six characters of zeit.
    sql(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < "
                       "60000) INSERT INTO Wiegungen (nummer, Datum, zeit) SELECT i, '20160402', "
                       "printf('%06d', i) FROM n"));
    QStringList listenindizes;
    {
        // The names are gathered first and the query ends with this block, because SQLite refuses
        // to drop an index while a SELECT on the same connection is still being read. The dot is
        // literal in a GLOB pattern, and the indexes Datum and nummer stay in place.
        QSqlQuery namen = db::sqliteAbfrage(
            mdb(), QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' AND name "
                                  "GLOB 'Wiegungen.*' AND name NOT IN ('Wiegungen.Datum', "
                                  "'Wiegungen.nummer')"));
        while (namen.next())
            listenindizes << namen.value(0).toString();
    }
    for (const QString& name : listenindizes)
        sql(QStringLiteral("DROP INDEX \"%1\"").arg(name));
    // Counts paint events without taking them: returning false lets each event go on to its
    // widget, so the window is drawn as usual.
    struct Maler : QObject {
        int bilder = 0;
        bool eventFilter(QObject*, QEvent* ereignis) override {
            if (ereignis->type() == QEvent::Paint) ++bilder;
            return false;
        }
    } maler;
    QList<int> werte;
    setFortschrittsbeobachter([&](QWidget* fenster, int wert) {
        // The first report is the first chance to reach the window, and an empty werte marks that
        // call. The filter goes on the child widgets because a Qt event filter sees only the
        // events of the object it is installed on, so one on the window would miss their painting.
        if (werte.isEmpty())
            for (QWidget* teil : fenster->findChildren<QWidget*>())
                teil->installEventFilter(&maler);
        werte << wert;
    });

    // The stored version is already 34, so no version step is due; the missing indexes have to be
    // noticed and made apart from the steps.
    datenbankaktualisieren();

    EXPECT_TRUE(meldung::aufgezeichnet().isEmpty());
    EXPECT_EQ(indizes(Schema(mdb()), QStringLiteral("Wiegungen")).toStdString(),
              erwarteteIndizes(QStringLiteral("Wiegungen")).toStdString());
    EXPECT_GT(maler.bilder, 0);
    // adjacent_find with less looks for neighbours of which the second is larger: 0, 0, 1 passes
    // through the pair 0, 1, while 1, 1, 1 fails. One rise is enough, so the bar may also stand
    // still in between.
    EXPECT_TRUE(std::adjacent_find(werte.begin(), werte.end(), std::less<int>()) != werte.end())
        << "the bar rose";
}
