/*
 * Drives the database upgrade into its failure cases and checks three things after each: the
 * message shown, the version stored and what is left in the file. A test brings the database to a
 * chosen version with aufVersion, plants an obstacle by SQL or on the file itself, and runs
 * datenbankaktualisieren. Most failures end the program through an exception, which
 * frueherAbbruchErwarten catches. Several tests then remove the obstacle and run the upgrade
 * again, since a failed step has to be repeatable at the next start.
 */
#include "schematest.h"
#include "support/dateirechte.h"

#include "platform/anwendung.h"
#include "platform/datenbank.h"
#include "platform/fehler.h"
#include "platform/schemaobjekte.h"
#include "platform/zeichenketten.h"
#include "schema/datenbankaktualisieren.h"
#include "schema/schrittoperationen.h"
#include "widgets/meldungen.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <sqlite3.h>

namespace {

class FehlerfaelleTest : public SchemaTest {
protected:
    // Runs the upgrade and expects the early stop with "0" in Status.dat.
    void frueherAbbruchErwarten() {
        // The end of the program arrives as an exception, so the test can go on and inspect the
        // state. The wait cursor must be gone even on this way out.
        EXPECT_THROW(datenbankaktualisieren(), anwendung::ProgrammEnde);
        EXPECT_TRUE(dateiLesen(QStringLiteral("Status.dat")).startsWith("0"));
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }

    // The one message shown, as text; its flags and title are checked against the kind, and
    // the event log keeps it once, as the program may end after it.
    std::string einzigeMeldung(int flags) {
        const auto& meldungen = meldung::aufgezeichnet();
        EXPECT_EQ(meldungen.size(), 1);
        // Returns early because first() must not be called on an empty list; the expectation above
        // does not stop the function.
        if (meldungen.isEmpty()) return {};
        EXPECT_EQ(meldungen.first().flags, flags);
        EXPECT_EQ(meldungen.first().titel.toStdString(), "");
        EXPECT_EQ(protokoll().count(meldungen.first().text), 1)
            << protokoll().join(u'|').toStdString();
        return meldungen.first().text.toStdString();
    }

    // Builds the expected text of a failed step. version is the version the step leads to, not the
    // one the database has: a failure on the way from 23 is reported with 24.
    std::string meldungE(int version, int nummer, const QString& beschreibung) {
        return (QStringLiteral("Bei der Anpassung der Datenbank '") + mdb() +
                QStringLiteral("' auf die Datenbankversion %1 ist ein Fehler %2 aufgetreten.\n\n")
                    .arg(version)
                    .arg(nummer) +
                mitPunkt(beschreibung) +
                QStringLiteral("\n\nDas Programm muss neu gestartet werden."))
            .toStdString();
    }

    // The same text is expected for a missing file and for a write-protected one.
    std::string meldungC() {
        return (QStringLiteral("Die Datenbank '") + mdb() +
                QStringLiteral("' kann nicht geöffnet werden.\n\nMögliche Ursachen sind:\n"
                               "-Die Datenbank ist schreibgeschützt\n"
                               "-Die Datenbank ist bereits geöffnet\n"
                               "-Sie haben keine Berechtigung, auf dieses Laufwerk zu schreiben\n\n"
                               "Das Programm muss neu gestartet werden."))
            .toStdString();
    }
};

TEST_F(FehlerfaelleTest, VersionNullFuehrtAlleSchritteAus) {
    // Stores Null as the version, which has to count as 0 and not stop the upgrade.
    versionSetzen(QVariant());
    datenbankaktualisieren();
    EXPECT_TRUE(meldung::aufgezeichnet().isEmpty());
    // The two tables are joined without a condition, so the count is the product of their rows: 1
    // means one row in each.
    EXPECT_EQ(zeilen("SELECT datenbankversion3, COUNT(*) FROM Einstellungen, Sender"), "34|1");
}

TEST_F(FehlerfaelleTest, VersionOhneSchrittAendertNichts) {
    // The lists' indexes, which a database at the current version gets, find none of their
    // columns in this one: that is logged, and the database stays as it was. A newer program's
    // database is named with both versions, and the program ends before it writes into it.
    QStringList schrittfehler;
    // Collects over all rounds of the loop, so the count after it covers the five versions
    // together.
    setFehlerprotokoll([&](const QString& zeile) { schrittfehler << zeile; });
    for (int version : {34, 35, 100, -1, -32768}) {
        SCOPED_TRACE(version);
        // Starts a new recording for each version; otherwise the message for 35 would still be
        // counted at 100.
        meldung::skriptStarten();
        versionSetzen(version);
        // Closed before the bytes are read, here and after the upgrade, so that both readings show
        // the file without a connection at work on it.
        db::alleSchliessen();
        const QByteArray vorher = dateiLesen(QStringLiteral("kelon.mdb"));

        // 34 is the current version and ends normally, as do the negative ones, for which there is
        // no step. 35 and 100 are newer and must end the program.
        const bool neuer = version > 34;
        if (neuer)
            EXPECT_THROW(datenbankaktualisieren(), anwendung::ProgrammEnde);
        else
            datenbankaktualisieren();
        db::alleSchliessen();

        EXPECT_EQ(dateiLesen(QStringLiteral("kelon.mdb")), vorher);
        if (neuer) {
            const QString ablehnung =
                QStringLiteral("Die Datenbank '%1' hat die Datenbankversion %2, dieses Programm "
                               "kennt höchstens die Version 34.\n\nSie bleibt, wie sie ist; das "
                               "Programm wird beendet.")
                    .arg(QDir::toNativeSeparators(datei(QStringLiteral("kelon.mdb"))))
                    .arg(version);
            ASSERT_EQ(meldung::aufgezeichnet().size(), 1);
            EXPECT_EQ(meldung::aufgezeichnet()[0].text.toStdString(), ablehnung.toStdString());
            EXPECT_EQ(protokoll().last().toStdString(), ablehnung.toStdString());
        } else {
            EXPECT_TRUE(meldung::aufgezeichnet().isEmpty());
        }
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
    // One entry for five rounds: it comes from version 34, the only one here that gets the lists'
    // indexes.
    ASSERT_EQ(schrittfehler.size(), 1) << schrittfehler.join('\n').toStdString();
    EXPECT_TRUE(schrittfehler[0].contains("listenindizesAnlegen"))
        << schrittfehler[0].toStdString();
    // The handler refers to the local list, so it is taken off before the test ends.
    setFehlerprotokoll({});
}

TEST_F(FehlerfaelleTest, VorhandeneSpalteMeldetAUndLaesstDenStartWeiterlaufen) {
    aufVersion(30);
    // The last column of step 30 exists already: the step fails after adding five columns.
    Schema(mdb()).feldAnhaengen(QStringLiteral("Adressen"),
                                aktualisierung::textfeld(QStringLiteral("Sonstiges3"), 50, true));

    // Called without an expected exception: this clash is reported, and the start goes on.
    datenbankaktualisieren();

    const std::string text = einzigeMeldung(meldung::Critical);
    // rfind with position 0 tests for a prefix, as it can only match at the very beginning. The
    // rest of the text is left open except for the final full stop.
    EXPECT_EQ(text.rfind("Die Versionsnummer Ihrer Datenbank entspricht nicht den "
                         "Tabellenfeldern.\n\n",
                         0),
              0u)
        << text;
    EXPECT_EQ(text.back(), '.');
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // The early stop leaves a Status.dat starting with 0; here the program goes on, so there must
    // be none.
    EXPECT_FALSE(QFile::exists(datei(QStringLiteral("Status.dat"))));
    EXPECT_EQ(gespeicherteVersion().toInt(), 30);
    const Schema schema(mdb());
    // The columns added before the clash have gone back with the step, in agreement with the
    // version that stayed at 30.
    EXPECT_FALSE(schema.feldVorhanden(QStringLiteral("Adressen"), QStringLiteral("Telefon")));
    EXPECT_FALSE(schema.feldVorhanden(QStringLiteral("Sender"), QStringLiteral("Fahrtrichtung")));
}

// A settings table without its row is named as such, not as a failed step to version 1.
TEST_F(FehlerfaelleTest, LeereEinstellungenWerdenBenanntUndHaltenAn) {
    sql("DELETE FROM Einstellungen");

    frueherAbbruchErwarten();

    EXPECT_EQ(einzigeMeldung(meldung::Critical),
              ("Die Datenbank '" + mdb() +
               "' hat keine Einstellungen: die Tabelle 'Einstellungen' hat keine Zeile.\n\n"
               "Ersetzen Sie die Datei durch eine Sicherung.")
                  .toStdString());
}

TEST_F(FehlerfaelleTest, FehlendeDatenbankMeldetC) {
    // The connection is closed first, so that the upgrade has to open the database anew and finds
    // no file.
    db::alleSchliessen();
    ASSERT_TRUE(QFile::remove(mdb()));

    frueherAbbruchErwarten();

    EXPECT_EQ(einzigeMeldung(meldung::Critical), meldungC());
    // SQLite by default creates an empty database when it opens a missing file; the upgrade must
    // not leave one behind.
    EXPECT_FALSE(QFile::exists(mdb()));
}

TEST_F(FehlerfaelleTest, SchreibgeschuetzteDatenbankMeldetC) {
    db::alleSchliessen();
    ASSERT_TRUE(QFile::setPermissions(mdb(), QFile::ReadOwner | QFile::ReadGroup));
    const DateirechteBindend rechte;
    // Some processes, such as those of an administrator, can write in spite of the permissions.
    // Then the case cannot be produced, and the test is skipped.
    if (QFile(mdb()).open(QIODevice::ReadWrite))
        GTEST_SKIP() << "file permissions do not bind this process";

    frueherAbbruchErwarten();

    EXPECT_EQ(einzigeMeldung(meldung::Critical), meldungC());
}

// Without a window to wait on, another program's lock gives the upgrade up at once: the box names
// the file and the lock, and the file is left as it was.
TEST_F(FehlerfaelleTest, VonAndererVerbindungGesperrteDatenbankNenntDieSperre) {
    aufVersion(20);
    db::alleSchliessen();
    const QByteArray vorher = dateiLesen(QStringLiteral("kelon.mdb"));
    const db::SperreImEigenenFaden eigen;
    sqlite3* andere = nullptr;
    // A second handle, opened past the db functions, plays the other program. This same thread
    // holds its lock until the upgrade has returned, so waiting for it could never succeed.
    ASSERT_EQ(sqlite3_open(QFile::encodeName(mdb()).constData(), &andere), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(andere, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

    frueherAbbruchErwarten();

    sqlite3_exec(andere, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(andere);
    EXPECT_EQ(einzigeMeldung(meldung::Critical),
              (QStringLiteral("Die Datenbank '") + mdb() +
               QStringLiteral("' ist von einem anderen Programm gesperrt. Sie wurde nicht auf die "
                              "Datenbankversion 34 gebracht und ist unverändert.\n\nBeenden Sie "
                              "das andere Programm und starten Sie dieses neu."))
                  .toStdString());
    db::alleSchliessen();
    EXPECT_EQ(dateiLesen(QStringLiteral("kelon.mdb")), vorher);
}

TEST_F(FehlerfaelleTest, VonEigenerAbfrageBelegteTabelleMeldetDUndLaeuftBeimNeustartWeiter) {
    aufVersion(15);
    // Two points, so that the query below still has a row to read after its first next().
    sql("INSERT INTO Kalibrierungswerte (Kalibrierung, Messwert, Feuchtigkeit) "
        "VALUES (1, 5, 20), (1, 6, 21)");
    {
        // A query still reading the calibration points holds the table that step 15 rebuilds.
        QSqlQuery lesend(db::verbindung(mdb()));
        ASSERT_TRUE(lesend.exec(QStringLiteral("SELECT * FROM Kalibrierungswerte")));
        // The step onto the first row keeps the statement active. The upgrade has to run inside
        // this block, because the query gives the table free when it is destroyed at the end of
        // it.
        ASSERT_TRUE(lesend.next());

        frueherAbbruchErwarten();
    }

    // An information and not an error: the table is only in use, and a restart is enough to get
    // on.
    EXPECT_EQ(einzigeMeldung(meldung::Information),
              (QStringLiteral("Für die Anpassung der Datenbank '") + mdb() +
               QStringLiteral("' auf die Datenbankversion 16 muss das Programm beendet und neu "
                              "gestartet werden.\n\nDiese Meldung kann auch mehrmals auftreten."))
                  .toStdString());
    EXPECT_EQ(gespeicherteVersion().toInt(), 15);

    // Stands for the restart. The reader is gone, so the upgrade continues from 15 to the end and
    // both relations are created.
    datenbankaktualisieren();
    EXPECT_EQ(gespeicherteVersion().toInt(), 34);
    EXPECT_EQ(Schema(mdb()).beziehungen().size(), 2);
}

TEST_F(FehlerfaelleTest, FehlgeschlagenerSchrittHinterlaesstNichtsUndLaeuftBeimNaechstenStartNeu) {
    aufVersion(23);
    // The step to 24 needs number -1 for its own entry 'alle', as the last line of this test
    // shows. A vehicle with the same number makes it fail with the duplicate key error 3022.
    sql("INSERT INTO Fahrzeuge (nummer, Aktiv, status, bezeichnung) VALUES (-1, 1, 0, 'Anhänger')");

    frueherAbbruchErwarten();

    EXPECT_EQ(einzigeMeldung(meldung::Critical),
              meldungE(24, 3022, Fehler::standardbeschreibung(3022)));
    // Only the row that was there before the step remains.
    EXPECT_EQ(zeilen("SELECT COUNT(*) FROM Zuordnungen"), "1");
    EXPECT_EQ(gespeicherteVersion().toInt(), 23);

    // Removes the clash by giving the vehicle another number; without this the next start would
    // fail in the same way.
    sql("UPDATE Fahrzeuge SET nummer = 7 WHERE nummer = -1");
    datenbankaktualisieren();
    // Still the one message of the failed start, so the second run showed none.
    EXPECT_EQ(meldung::aufgezeichnet().size(), 1);
    EXPECT_EQ(gespeicherteVersion().toInt(), 34);
    EXPECT_EQ(zeilen("SELECT bezeichnung FROM Zuordnungen WHERE nummer = -1"), "alle");
}

// The steps due are one transaction: a step that fails leaves none of the steps before it either,
// and the file is as it was; the message names the step that failed.
TEST_F(FehlerfaelleTest, FehlgeschlagenerSpaetererSchrittHinterlaesstKeinenFrueheren) {
    // From 20 the steps to 21, 22 and 23 succeed before the one to 24 fails. The version must
    // return to 20 and not stop at 23.
    aufVersion(20);
    sql("INSERT INTO Fahrzeuge (nummer, Aktiv, status, bezeichnung) VALUES (-1, 1, 0, 'Anhänger')");
    db::alleSchliessen();
    const QByteArray vorher = dateiLesen(QStringLiteral("kelon.mdb"));

    frueherAbbruchErwarten();

    EXPECT_EQ(einzigeMeldung(meldung::Critical),
              meldungE(24, 3022, Fehler::standardbeschreibung(3022)));
    // Reading the version opens the database again, hence the second close before the bytes are
    // compared.
    EXPECT_EQ(gespeicherteVersion().toInt(), 20);
    db::alleSchliessen();
    EXPECT_EQ(dateiLesen(QStringLiteral("kelon.mdb")), vorher);
}

TEST_F(FehlerfaelleTest, OhneEingebauteKurveMeldetEMitVersion15OhneSpaltenZuHinterlassen) {
    aufVersion(14);
    // The step to 15 relies on an existing curve and reports 3021 when it finds no record.
    sql("DELETE FROM Kalibrierung");

    frueherAbbruchErwarten();

    EXPECT_EQ(einzigeMeldung(meldung::Critical),
              meldungE(15, 3021, Fehler::standardbeschreibung(3021)));
    // The step's new column must not stay behind, or the repeated step would meet it as already
    // present.
    EXPECT_FALSE(Schema(mdb()).feldVorhanden(QStringLiteral("Einstellungen"),
                                             QStringLiteral("Feuchtemessg")));
}

TEST_F(FehlerfaelleTest, VerletzteBeziehungMeldetEOhneBeziehungZuHinterlassen) {
    aufVersion(15);
    sql("INSERT INTO Kalibrierungswerte (Kalibrierung, Messwert, Feuchtigkeit) VALUES (1, 5, 20)");
    // Curve 99 does not exist, so this row breaks the relation that the step to 16 sets up, while
    // the row for curve 1 satisfies it.
    sql("INSERT INTO Kalibrierungswerte (Kalibrierung, Messwert, Feuchtigkeit) VALUES (99, 5, 20)");

    frueherAbbruchErwarten();

    const std::string text = einzigeMeldung(meldung::Critical);
    // The check stops before the error number, which is left open here.
    EXPECT_EQ(text.rfind(QStringLiteral("Bei der Anpassung der Datenbank '%1' auf die "
                                        "Datenbankversion 16 ist ein Fehler ")
                             .arg(mdb())
                             .toStdString(),
                         0),
              0u)
        << text;
    EXPECT_TRUE(Schema(mdb()).beziehungen().isEmpty());
    // Both points are still there: the row that breaks the relation is reported, not deleted to
    // make it fit.
    EXPECT_EQ(zeilen("SELECT COUNT(*) FROM Kalibrierungswerte"), "2");
}

TEST_F(FehlerfaelleTest, VorhandeneTabelleMeldetE) {
    aufVersion(30);
    // Sets only the number back and leaves the tables as they are, so the step to 30 runs a second
    // time and meets a table that exists already, error 3010.
    versionSetzen(29);

    frueherAbbruchErwarten();

    const std::string text = einzigeMeldung(meldung::Critical);
    EXPECT_NE(text.find("auf die Datenbankversion 30 ist ein Fehler 3010 aufgetreten."),
              std::string::npos)
        << text;
    // The existing table keeps its row; the repeated step must not replace it with a new one.
    EXPECT_EQ(zeilen("SELECT COUNT(*) FROM Sender"), "1");
}

// A version that cannot be stored fails its step as any other failure of the step does: the step
// goes back with it, so that the next start runs it again from where it was.
TEST_F(FehlerfaelleTest, NichtGespeicherteVersionLaesstDenSchrittZurueckUndLaeuftBeimNeustart) {
    aufVersion(33);
    // The trigger refuses only updates of the version column, so the failure comes from storing
    // the version and not from the changes to the tables.
    sql("CREATE TRIGGER versionSperren BEFORE UPDATE OF datenbankversion3 ON Einstellungen "
        "BEGIN SELECT RAISE(ABORT, 'Version gesperrt'); END");

    frueherAbbruchErwarten();

    const std::string text = einzigeMeldung(meldung::Critical);
    EXPECT_EQ(text.rfind(QStringLiteral("Bei der Anpassung der Datenbank '%1' auf die "
                                        "Datenbankversion 34 ist ein Fehler 3000 aufgetreten.")
                             .arg(mdb())
                             .toStdString(),
                         0),
              0u)
        << text;
    // The trigger's own text has to reach the user, as 3000 alone does not tell the cause.
    EXPECT_NE(text.find("Version gesperrt"), std::string::npos) << text;
    EXPECT_EQ(gespeicherteVersion().toInt(), 33);
    // Ecke4 belongs to the step to 34. If it stayed while the version remained 33, the next start
    // would try to add it again.
    EXPECT_FALSE(Schema(mdb()).feldVorhanden(QStringLiteral("Messwerte"), QStringLiteral("Ecke4")));

    // Lets the version be stored again, so that the second run can repeat the step and finish it
    // without a further message.
    sql("DROP TRIGGER versionSperren");
    datenbankaktualisieren();
    EXPECT_EQ(meldung::aufgezeichnet().size(), 1);
    EXPECT_EQ(gespeicherteVersion().toInt(), 34);
    EXPECT_TRUE(Schema(mdb()).feldVorhanden(QStringLiteral("Messwerte"), QStringLiteral("Ecke4")));
}

} // namespace
