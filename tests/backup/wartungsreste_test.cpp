// What a killed backup, restore, import or reorganisation left is removed at the next start and
// named in the event log; the databases and other files stay.
#include "backup/wartungsreste.h"
#include "frame/globale.h"
#include "support/programmordner.h"

#include <QDir>

using WartungsresteTest = Programmordner;

TEST_F(WartungsresteTest, EntferntUndProtokolliert) {
    const QStringList reste{"kelon.mdbr",       "kelon.mdbr.4711~", "kelon.mdbr.4711~-journal",
                            "KELON.MDBr",       "KELON.SIC",        "KELON.SIC.815~",
                            "kelon.mdb.99~-wal"};
    const QStringList bleiben{"kelon.mdb", "kelon1.dat", "texte.mdb", "notiz~", "kelon.mdb.txt"};
    for (const QString& name : reste + bleiben)
        if (!QFile::exists(datei(name))) dateiSchreiben(name, "x");
    programm.datenpfad = ordner();

    const QStringList entfernt = wartungsresteEntfernen();

    EXPECT_EQ(entfernt.size(), reste.size());
    for (const QString& name : reste)
        EXPECT_FALSE(QFile::exists(datei(name))) << name.toStdString();
    for (const QString& name : bleiben)
        EXPECT_TRUE(QFile::exists(datei(name))) << name.toStdString();
    const QStringList zeilen = protokoll().filter("Reste einer unterbrochenen");
    ASSERT_EQ(zeilen.size(), 1);
    EXPECT_TRUE(zeilen[0].contains(QDir::toNativeSeparators(datei("KELON.SIC"))));

    EXPECT_TRUE(wartungsresteEntfernen().isEmpty());
    EXPECT_EQ(protokoll().filter("Reste einer unterbrochenen").size(), 1)
        << "nothing left, no line";
}
