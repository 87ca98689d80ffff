// The tests' main database at the current version, which the build makes once, is what the
// start's upgrade makes of the shipped template step by step: the same tables, indexes, keys and
// triggers, and the same rows.
#include "schematest.h"

#include "platform/datenbank.h"
#include "schema/datenbankaktualisieren.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

namespace {

// Every schema entry and every row of every table, one line each, in a fixed order.
QStringList inhalt(const QString& datei) {
    const auto zeilen = [&](const QString& abfrage) {
        QSqlQuery q(db::verbindung(datei));
        EXPECT_TRUE(q.exec(abfrage)) << abfrage.toStdString();
        QStringList ergebnis;
        while (q.next()) {
            QStringList spalten;
            for (int i = 0; i < q.record().count(); ++i)
                spalten << (q.value(i).isNull() ? QStringLiteral("NULL") : q.value(i).toString());
            ergebnis << spalten.join(QLatin1Char('|'));
        }
        ergebnis.sort();
        return ergebnis;
    };
    QStringList alles =
        zeilen(QStringLiteral("SELECT type, name, tbl_name, sql FROM sqlite_master"));
    for (const QString& tabelle :
         zeilen(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'")))
        for (const QString& zeile : zeilen(QStringLiteral("SELECT * FROM \"%1\"").arg(tabelle)))
            alles << tabelle + QLatin1Char(':') + zeile;
    return alles;
}

TEST_F(SchemaTest, AktuelleVorlageIstDieStufenweiseAktualisierteNeuvorlage) {
    datenbankaktualisieren();
    aktuelleHauptdatenbank(QStringLiteral("aktuell.mdb"));

    const QStringList aktualisiert = inhalt(mdb());
    const QStringList vorlage = inhalt(datei(QStringLiteral("aktuell.mdb")));
    ASSERT_GT(aktualisiert.filter(QStringLiteral("index|")).size(), 30);
    EXPECT_EQ(vorlage.join(QLatin1Char('\n')).toStdString(),
              aktualisiert.join(QLatin1Char('\n')).toStdString());
    db::alleSchliessen();
}

} // namespace
