/*
 * Writes weighings, axles and points straight into the main database by SQL and reads back what a
 * test needs to check. The rows hang together by key: wiegungAnlegen returns the Lnummer that
 * achseAnlegen stores in Wiegung, and the Lnummer returned there goes into the points' Gewicht, so
 * a test creates them in that order. wiegungZeigen then sets the data views on them, while the
 * reading methods query the files directly and do not depend on the views' current row.
 */
#include "support/achsdaten.h"

#include "platform/abfrage.h"
#include "platform/datenbank.h"
#include "platform/schemaobjekte.h"
#include "schema/datenbankaktualisieren.h"

#include <QFile>
#include <QSqlQuery>

void Achsdaten::SetUp() {
    Programmordner::SetUp();
    verknuepfung.datenbank = 0;
    sprache.sprachnummer = 1;
    einstellungen.waagentyp = 0;
    einstellungen.lichtschranken = 0;
    einstellungen.messverfahrenalt = 0;
    einstellungen.abstand = 960;
    einstellungen.q1 = 4;
    einstellungen.q2 = Currency::ausGanzzahl(7);
    einstellungen.q3 = Currency::ausGanzzahl(5);
    einstellungen.q4 = Currency::ausGanzzahl(10);
}

void Achsdaten::verknuepfteMesswerteAnlegen() {
    Schema schema(hauptdatei());
    // The second table takes its fields from Messwerte, so punkteAnlegen and statusListe work on
    // either table by name alone.
    QList<Felddefinition> felder = schema.felder(QStringLiteral("Messwerte"));
    schema.tabelleAnlegen(QStringLiteral("MesswerteWaage"), felder);
}

int Achsdaten::wiegungAnlegen(int nummer, const QVariant& anmerkung) {
    db::ausfuehren(hauptdatei(),
                   QStringLiteral("Insert into Wiegungen (nummer, Gesamtgewicht, Richtung, "
                                  "Anmerkung, artikel, adresse, schlag, zuordnung, Fahrzeug1, "
                                  "Fahrzeug2, Fahrzeug3) values (?, 0, 0, ?, 1, 1, 1, 1, 1, 1, 1)"),
                   {nummer, anmerkung});
    // The highest Lnummer is the new row's only while numbers rise and nothing else inserts in
    // between.
    return db::wert(hauptdatei(), QStringLiteral("Select max(Lnummer) from Wiegungen")).toInt();
}

int Achsdaten::achseAnlegen(int wiegung, short achse, short verfahren) {
    db::ausfuehren(hauptdatei(),
                   QStringLiteral("Insert into Gewichte (Wiegung, achse, Gewicht, Messverfahren, "
                                  "Ok) values (?, ?, 0, ?, 0)"),
                   {wiegung, achse, verfahren});
    // Returns the row's key, not the axle number passed in as achse.
    return db::wert(hauptdatei(), QStringLiteral("Select max(Lnummer) from Gewichte")).toInt();
}

void Achsdaten::punkteAnlegen(int achse, const QVector<Testpunkt>& punkte, const QString& tabelle) {
    // One transaction spans the loop, which spares SQLite a commit for each point.
    db::Transaktion transaktion(hauptdatei());
    // A table name cannot be bound as a parameter, so it is put into the text; Gewicht takes the
    // axle's key, and the measured weight goes into Messwert.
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

void Achsdaten::wiegungZeigen(int wiegung, int achsenzeile) {
    datenbestand().datwiegungen->setRecordSource(
        QStringLiteral("select * from Wiegungen where Lnummer = %1").arg(wiegung));
    datenbestand().datwiegungen->refresh();
    datenbestand().datgewichte->setRecordSource(
        QStringLiteral("select * from Gewichte where Wiegung = %1 order by Achse").arg(wiegung));
    datenbestand().datgewichte->refresh();
    // Moves achsenzeile - 1 times from the first row: 3 gives two moves, 1 gives none. Rows count
    // in order of Achse, so with axles 2 and 5, row 2 is axle 5.
    for (int i = 1; i < achsenzeile; ++i)
        datenbestand().datgewichte->recordset().moveNext();
}

QVector<short> Achsdaten::statusListe(int achse, const QString& tabelle) {
    // Sorted by Lnummer, the list follows the order of insertion, so entry i belongs to point i of
    // punkteAnlegen.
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
