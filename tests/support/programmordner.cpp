/*
 * Lays out a program folder for one test case, points the program's global paths and data views at
 * it, and answers queries on its main database and event log. Files come first, then the paths,
 * then the database update and the views; tear-down releases the views before it closes the
 * connections.
 */
#include "support/programmordner.h"

#include "frame/datenbestand.h"
#include "frame/globale.h"
#include "platform/datenbank.h"
#include "schema/datenbankaktualisieren.h"

#include <QFile>

void Programmordner::SetUp() {
    KelonTest::SetUp();
    for (const char* vorlage : {"texte.mdb", "kelon.neu", "kelon1.exe"})
        vorlageKopieren(QString::fromLatin1(vorlage));
    aktuelleHauptdatenbank();
    // The log is a copy of the kelon1.exe that the loop above lays down, so it has to come after
    // it.
    ASSERT_TRUE(
        QFile::copy(datei(QStringLiteral("kelon1.exe")), datei(QStringLiteral("kelon1.dat"))));
    programm.programmpfad = ordner();
    programm.datenpfad = ordner();
    programm.datenbankname = QStringLiteral("kelon.mdb");
    datenbankaktualisieren();
    datenbestand().datenbankenZuweisen();
}

void Programmordner::TearDown() {
    datenbestandFreigeben();
    db::alleSchliessen();
    KelonTest::TearDown();
}

QVariant Programmordner::wert(const QString& sql, const QVariantList& parameter) const {
    return db::wert(mdb(), sql, parameter);
}

int Programmordner::anzahl(const QString& tabelle, const QString& bedingung) const {
    // The condition goes into the SQL text unquoted; its default 1 holds for every row and counts
    // the whole table.
    return wert(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(tabelle, bedingung)).toInt();
}

QStringList Programmordner::protokoll() const {
    return protokolltexte(datei(QStringLiteral("kelon1.dat")));
}

void Programmordner::ersteStammsaetzeLesen() const {
    const std::pair<Stammsatz*, const char*> tabellen[] = {
        {&stammsaetze.ersterartikel, "Artikel"},
        {&stammsaetze.ersteadresse, "Adressen"},
        {&stammsaetze.ersterschlag, "Schläge"},
        {&stammsaetze.erstezuordnung, "Zuordnungen"},
        {&stammsaetze.erstesfahrzeug, "Fahrzeuge"}};
    // "Schläge" holds an umlaut, so the names are read as UTF-8, not Latin-1. A Null number
    // becomes 0.
    for (const auto& [satz, tabelle] : tabellen)
        satz->lnummer = wert(QStringLiteral("select lnummer from [%1] where nummer >= 0 order by "
                                            "nummer limit 1")
                                 .arg(QString::fromUtf8(tabelle)))
                            .toInt();
}
