/*
 * Gives tests of the axle evaluation a fresh set of databases and the means to fill, show and read
 * them. SetUp creates the tables, puts the global settings at fixed values and points the window's
 * views at the main database. A test then adds a weighing, its axles and their points, in that
 * order, because each row stores the Lnummer of the one above it. wiegungZeigen makes the rows
 * current in the views, where the code under test looks for them. Results are read back by queries
 * on the files, past the views, so a test sees what was really stored.
 */
#include "evaluation/achsdaten.h"

#include "platform/abfrage.h"
#include "platform/datenbank.h"
#include "platform/schemaobjekte.h"

#include <QSqlQuery>

namespace {

// The inserts below leave Lnummer out and rely on the database to number the rows in rising order.
Felddefinition schluessel() {
    return {QStringLiteral("Lnummer"), Feldtyp::Long, 0, true};
}

Felddefinition feld(const char* name, Feldtyp typ, int groesse = 0) {
    return {QString::fromUtf8(name), typ, groesse, false, true};
}

// One list serves both point tables, so punkteAnlegen can fill either with the same statement.
// Gewicht holds the Lnummer of the axle's row in Gewichte here, not a weight.
QList<Felddefinition> punktfelder() {
    return {schluessel(),
            feld("Gewicht", Feldtyp::Long),
            feld("status", Feldtyp::Integer),
            feld("Messwert", Feldtyp::Double),
            feld("l1", Feldtyp::Integer),
            feld("l2", Feldtyp::Integer),
            feld("zeit", Feldtyp::Long),
            feld("Ecke1", Feldtyp::Long),
            feld("Ecke2", Feldtyp::Long),
            feld("Ecke3", Feldtyp::Long),
            feld("Ecke4", Feldtyp::Long)};
}

void tabellenAnlegen(const QString& datei) {
    db::neueDatei(datei);
    Schema schema(datei);
    schema.tabelleAnlegen(QStringLiteral("Wiegungen"),
                          {schluessel(), feld("nummer", Feldtyp::Long),
                           feld("Gesamtgewicht", Feldtyp::Currency),
                           feld("Richtung", Feldtyp::Integer), feld("Anmerkung", Feldtyp::Memo)});
    schema.tabelleAnlegen(
        QStringLiteral("Gewichte"),
        {schluessel(), feld("Wiegung", Feldtyp::Long), feld("achse", Feldtyp::Integer),
         feld("Gewicht", Feldtyp::Currency), feld("Messverfahren", Feldtyp::Integer),
         feld("Standardabweichung", Feldtyp::Double), feld("RegrGerSteigung", Feldtyp::Double),
         feld("Geschwindigkeit", Feldtyp::Currency), feld("Ok", Feldtyp::Integer),
         feld("Anzahlmesspunkte", Feldtyp::Integer)});
    schema.tabelleAnlegen(QStringLiteral("Messwerte"), punktfelder());
    schema.tabelleAnlegen(QStringLiteral("MesswerteWaage"), punktfelder());
    // The points of an axle are looked up by Gewicht, as in statusListe.
    schema.indexAnlegen(QStringLiteral("Messwerte"),
                        {QStringLiteral("Gewicht"), {QStringLiteral("Gewicht")}});
}

void protokollAnlegen(const QString& datei) {
    db::neueDatei(datei);
    Schema(datei).tabelleAnlegen(QStringLiteral("Protokoll"),
                                 {schluessel(), feld("status", Feldtyp::Integer),
                                  feld("Benutzer", Feldtyp::Text, 50),
                                  feld("Datum", Feldtyp::Text, 8), feld("zeit", Feldtyp::Text, 6),
                                  feld("Text", Feldtyp::Memo)});
}

} // namespace

// The base class comes first, since the files made here lie in the folder of the test. The globals
// outlive a single test, so each value a verdict depends on is set again here.
void Achsdaten::SetUp() {
    KelonTest::SetUp();
    vorlageKopieren(QStringLiteral("texte.mdb"));
    tabellenAnlegen(hauptdatei());
    protokollAnlegen(datei(QStringLiteral("kelon1.dat")));
    programmpfad = ordner();
    datenbank = 0;
    sprachnummer = 1;
    waagentyp = 0;
    lichtschranken = 0;
    messverfahrenalt = 0;
    abstand = 960;
    // The limits of a good axle: at least 4 points, a speed up to 7, a deviation up to 5 percent
    // and an angle up to 10 degrees. Tests that expect a certain verdict count on these values.
    q1 = 4;
    q2 = Currency::ausGanzzahl(7);
    q3 = Currency::ausGanzzahl(5);
    q4 = Currency::ausGanzzahl(10);
    punktzaehler = 0;
    achsefehler = 0;
    diagrammtext.clear();

    Haupt& h = fenster();
    h.diagrammrandlinks = 450;
    h.diagrammrandrechts = 100;
    for (Datenansicht* ansicht : {h.datTemp, h.datwiegungen, h.datwiegungen1, h.datgewichte,
                                  h.datgewichted, h.datmesswerte, h.datmesswerted})
        ansicht->setDatabaseName(hauptdatei());
}

// The window goes before the databases are closed, because its views work on them; the base class
// comes last, in reverse of SetUp.
void Achsdaten::TearDown() {
    hauptFreigeben();
    db::alleSchliessen();
    KelonTest::TearDown();
}

// Returns the Lnummer, which the axles refer to, not the given nummer. Two weighings may share
// nummer 1 and still get different results here.
int Achsdaten::wiegungAnlegen(int nummer, const QVariant& anmerkung) {
    db::ausfuehren(hauptdatei(),
                   QStringLiteral("Insert into Wiegungen (nummer, Gesamtgewicht, Richtung, "
                                  "Anmerkung) values (?, 0, 0, ?)"),
                   {nummer, anmerkung});
    return db::wert(hauptdatei(), QStringLiteral("Select max(Lnummer) from Wiegungen")).toInt();
}

// Ok starts at 0, so a 1 found later was written by the verdict. Columns left out, such as
// Anzahlmesspunkte, stay null until an axle is judged.
int Achsdaten::achseAnlegen(int wiegung, short achse, short verfahren) {
    db::ausfuehren(hauptdatei(),
                   QStringLiteral("Insert into Gewichte (Wiegung, achse, Gewicht, Messverfahren, "
                                  "Ok) values (?, ?, 0, ?, 0)"),
                   {wiegung, achse, verfahren});
    return db::wert(hauptdatei(), QStringLiteral("Select max(Lnummer) from Gewichte")).toInt();
}

void Achsdaten::punkteAnlegen(int achse, const QVector<Testpunkt>& punkte, const QString& tabelle) {
    // One transaction around the loop spares a commit for each point.
    db::Transaktion transaktion(hauptdatei());
    // A table name cannot be bound as a parameter, so it is put into the text; the values are
    // bound.
    const QString sql = QStringLiteral("Insert into %1 (Gewicht, status, Messwert, l1, l2, zeit, "
                                       "Ecke1, Ecke2, Ecke3, Ecke4) values "
                                       "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                            .arg(tabelle);
    for (const Testpunkt& p : punkte)
        db::ausfuehren(hauptdatei(), sql,
                       {achse, p.status, p.messwert, p.l1, p.l2, p.zeit, p.ecke[0], p.ecke[1],
                        p.ecke[2], p.ecke[3]});
    transaktion.commit();
}

QVector<Testpunkt> Achsdaten::gleichePunkte(int n, double messwert, short status) {
    Testpunkt p;
    p.messwert = messwert;
    p.status = status;
    return QVector<Testpunkt>(n, p);
}

// The axles are sorted by their number, not by insertion, and achsenzeile counts from 1: with 3
// the loop moves twice and the third axle is current, with 1 it does not move.
void Achsdaten::wiegungZeigen(int wiegung, int achsenzeile) {
    Haupt& h = fenster();
    h.datwiegungen->setRecordSource(
        QStringLiteral("select * from Wiegungen where Lnummer = %1").arg(wiegung));
    h.datwiegungen->refresh();
    h.datgewichte->setRecordSource(
        QStringLiteral("select * from Gewichte where Wiegung = %1 order by Achse").arg(wiegung));
    h.datgewichte->refresh();
    for (int i = 1; i < achsenzeile; ++i)
        h.datgewichte->recordset().moveNext();
}

// Sorted by Lnummer, the list follows the order of insertion, so entry i belongs to point i given
// to punkteAnlegen.
QVector<short> Achsdaten::statusListe(int achse, const QString& tabelle) {
    QSqlQuery abfrage = db::sqliteAbfrage(
        hauptdatei(),
        QStringLiteral("select status from %1 where Gewicht = ? order by Lnummer").arg(tabelle),
        {achse});
    QVector<short> liste;
    while (abfrage.next())
        liste.append(short(abfrage.value(0).toInt()));
    return liste;
}

QVariant Achsdaten::achsfeld(int achse, const QString& feld) {
    return db::sqliteWert(hauptdatei(),
                          QStringLiteral("select %1 from Gewichte where Lnummer = ?").arg(feld),
                          {achse});
}

QVariant Achsdaten::wiegungsfeld(int wiegung, const QString& feld) {
    return db::sqliteWert(hauptdatei(),
                          QStringLiteral("select %1 from Wiegungen where Lnummer = ?").arg(feld),
                          {wiegung});
}

QStringList Achsdaten::protokollzeilen() {
    QSqlQuery abfrage =
        db::sqliteAbfrage(datei(QStringLiteral("kelon1.dat")),
                          QStringLiteral("select Text from Protokoll order by Lnummer"));
    QStringList zeilen;
    while (abfrage.next())
        zeilen.append(abfrage.value(0).toString());
    return zeilen;
}
