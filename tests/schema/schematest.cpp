/*
 * Gives schema tests a fresh main database and lets them move it to a chosen version before
 * checking its contents. Setup copies the templates into the test folder and points the shared
 * program paths there. The version helpers then run the real update steps, and all reads and
 * writes go through the one main database file.
 */
#include "schematest.h"

#include "frame/datenbestand.h"
#include "frame/globale.h"
#include "platform/datenbank.h"
#include "schema/schritte.h"

#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

void SchemaTest::SetUp() {
    KelonTest::SetUp();
    vorlageKopieren(QStringLiteral("kelon.neu"));
    ASSERT_TRUE(QFile::copy(datei(QStringLiteral("kelon.neu")), mdb()));
    vorlageKopieren(QStringLiteral("kelon1.exe"));
    ASSERT_TRUE(
        QFile::copy(datei(QStringLiteral("kelon1.exe")), datei(QStringLiteral("kelon1.dat"))));
    programm.programmpfad = ordner();
    programm.datenpfad = ordner();
    programm.datenbankname = QStringLiteral("kelon.mdb");
}

void SchemaTest::TearDown() {
    // Runs before the base teardown, while the base fixture's environment still stands.
    datenbestandFreigeben();
    KelonTest::TearDown();
}

void SchemaTest::aufVersion(short version) {
    // Counts from step 0, so the database must still be at version 0: aufVersion(3) runs steps 0,
    // 1 and 2, then stores 3. A step that throws skips its commit and the version update.
    for (short n = 0; n < version; ++n) {
        db::Transaktion transaktion(mdb(), aktualisierung::schritte[n].legtBeziehungenAn);
        aktualisierung::schritte[n].ausfuehren();
        transaktion.commit();
    }
    versionSetzen(version);
}

void SchemaTest::versionSetzen(const QVariant& version) {
    sql(QStringLiteral("UPDATE Einstellungen SET datenbankversion3 = ?"), {version});
}

QVariant SchemaTest::gespeicherteVersion() {
    return wert(QStringLiteral("SELECT datenbankversion3 FROM Einstellungen"));
}

void SchemaTest::sql(const QString& anweisung, const QVariantList& parameter) {
    db::ausfuehren(mdb(), anweisung, parameter);
}

QVariant SchemaTest::wert(const QString& abfrage, const QVariantList& parameter) {
    return db::wert(mdb(), abfrage, parameter);
}

std::string SchemaTest::zeilen(const QString& abfrage) {
    QSqlQuery q(db::verbindung(mdb()));
    // A failed query is recorded without stopping; the result is then empty, just as for no rows.
    EXPECT_TRUE(q.exec(abfrage)) << abfrage.toStdString();
    QStringList ergebnis;
    while (q.next()) {
        QStringList spalten;
        for (int i = 0; i < q.record().count(); ++i)
            spalten << (q.value(i).isNull() ? QStringLiteral("NULL") : q.value(i).toString());
        ergebnis << spalten.join(QLatin1Char('|'));
    }
    return ergebnis.join(QLatin1Char('\n')).toStdString();
}
