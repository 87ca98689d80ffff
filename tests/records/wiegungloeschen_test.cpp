/*
 * Checks the deletion of a weighing, or of its measured points alone, together with the names and
 * the selection of its picture files. Rows hang together by key: a weighing's axles are in
 * Gewichte, and the points in Messwerte or MesswerteWaage refer to an axle. The deletion tests
 * prepare rows and files, delete by key and then look at tables, folder and log. Pictures and log
 * entries go by the weighing's number, not by its key.
 */
#include "platform/abfrage.h"
#include "platform/datenbank.h"
#include "platform/fehler.h"
#include "records/wiegungloeschen.h"
#include "records/wiegungsbilder.h"
#include "support/achsdaten.h"

#include <QDir>
#include <QFile>

class Wiegungloeschen : public Achsdaten {
protected:
    void SetUp() override {
        // The base class comes first, since the picture folder is made inside the program folder,
        // which must exist by then.
        Achsdaten::SetUp();
        ASSERT_TRUE(QDir(ordner()).mkdir(QStringLiteral("bilder")));
        einstellungen.bildpfad = datei(QStringLiteral("bilder"));
    }

    void bildAnlegen(const QString& name) {
        QFile bild(QDir(einstellungen.bildpfad).filePath(name));
        ASSERT_TRUE(bild.open(QIODevice::WriteOnly));
    }
    QStringList bilder() { return QDir(einstellungen.bildpfad).entryList(QDir::Files, QDir::Name); }

    int anzahl(const QString& sql, int schluessel) {
        return db::sqliteWert(hauptdatei(), sql, {schluessel}).toInt();
    }
    int achsen(int wiegung) {
        return anzahl(QStringLiteral("select count(*) from Gewichte where Wiegung = ?"), wiegung);
    }
    // Reaches the points through the axles still stored, so it gives 0 once the axles are gone,
    // even if points were left behind.
    int punkte(int wiegung, const QString& tabelle = QStringLiteral("Messwerte")) {
        return anzahl(QStringLiteral("select count(*) from %1 where Gewicht in (select Lnummer "
                                     "from Gewichte where Wiegung = ?)")
                          .arg(tabelle),
                      wiegung);
    }
    bool vorhanden(int wiegung) {
        return anzahl(QStringLiteral("select count(*) from Wiegungen where Lnummer = ?"),
                      wiegung) == 1;
    }

    // A weighing with two axles of three points each.
    int wiegungMitAchsen(int nummer, const QString& tabelle = QStringLiteral("Messwerte")) {
        // nummer is the weighing's number; the value returned is its key, which the other helpers
        // expect.
        const int wiegung = wiegungAnlegen(nummer);
        for (short achse = 1; achse <= 2; ++achse)
            punkteAnlegen(achseAnlegen(wiegung, achse, 0), gleichePunkte(3, 1000), tabelle);
        return wiegung;
    }
};

TEST(Bildnamen, NummerUndLaufnummer) {
    struct Fall {
        qint32 nummer;
        int laufnummer;
        // Five digits for the number and three for the running number: 42 and 7 give 00042 and
        // 007. The running number starts over after 999, so 1000 gives 000.
        const char* name;
    } faelle[] = {{42, 7, "00042007.bmp"},
                  {99999, 100, "99999100.bmp"},
                  {7, 1000, "00007000.bmp"},
                  // from 100,000 on the whole number, so 123456 does not take 23456's names
                  {123456, 2, "123456002.bmp"}};
    for (const Fall& fall : faelle)
        EXPECT_EQ(bildname(fall.nummer, fall.laufnummer), fall.name) << fall.nummer;
}

TEST_F(Wiegungloeschen, BilderNurDerEigenenNummer) {
    // Beside the three wanted names stand near misses for 42: no running number, four digits,
    // letters and another file type. 23456001.bmp is the tail of 123456001.bmp, so the name has to
    // match from its start.
    for (const char* name :
         {"00042001.bmp", "00042003.BMP", "00042002.bmp", "00042.bmp", "000420011.bmp",
          "00042abc.bmp", "00042001.jpg", "00043001.bmp", "123456001.bmp", "23456001.bmp"})
        bildAnlegen(QString::fromLatin1(name));
    EXPECT_EQ(bilderderwiegung(einstellungen.bildpfad, 42),
              QStringList({"00042001.bmp", "00042002.bmp", "00042003.BMP"}));
    EXPECT_EQ(bilderderwiegung(einstellungen.bildpfad, 123456), QStringList({"123456001.bmp"}));
    EXPECT_EQ(bilderderwiegung(einstellungen.bildpfad, 23456), QStringList({"23456001.bmp"}));
    // A folder that does not exist gives an empty list rather than an error.
    EXPECT_TRUE(bilderderwiegung(datei(QStringLiteral("fehlt")), 42).isEmpty());
}

TEST_F(Wiegungloeschen, GanzeWiegungMitAllenBildern) {
    const int wiegung = wiegungMitAchsen(7);
    const int andere = wiegungMitAchsen(8);
    for (int lauf = 1; lauf <= 120; ++lauf)
        bildAnlegen(bildname(7, lauf));
    bildAnlegen(bildname(8, 1));

    ASSERT_TRUE(wiegungloeschen(wiegung));

    EXPECT_FALSE(vorhanden(wiegung));
    EXPECT_EQ(achsen(wiegung), 0);
    // Counts points whose axle is gone. punkte() cannot show them, because it looks through the
    // axles.
    EXPECT_EQ(db::sqliteWert(hauptdatei(), QStringLiteral("select count(*) from Messwerte where "
                                                          "Gewicht not in (select Lnummer from "
                                                          "Gewichte)"))
                  .toInt(),
              0);
    EXPECT_EQ(bilder(), QStringList({"00008001.bmp"}));
    EXPECT_TRUE(vorhanden(andere));
    EXPECT_EQ(punkte(andere), 6);
    EXPECT_EQ(protokollzeilen().last(), "Löschen Wiegung 7");
}

TEST_F(Wiegungloeschen, WiegungOhneAchsen) {
    const int wiegung = wiegungAnlegen(12);
    bildAnlegen(bildname(12, 1));
    ASSERT_TRUE(wiegungloeschen(wiegung));
    EXPECT_FALSE(vorhanden(wiegung));
    EXPECT_TRUE(bilder().isEmpty());
    EXPECT_EQ(protokollzeilen().last(), "Löschen Wiegung 12");
}

TEST_F(Wiegungloeschen, FehlendeWiegungOhneProtokoll) {
    const QStringList vorher = protokollzeilen();
    // 4711 is a key without a row: both calls report false and write no log line.
    EXPECT_FALSE(wiegungloeschen(4711));
    EXPECT_FALSE(messwerteloeschen(4711));
    EXPECT_EQ(protokollzeilen(), vorher);
}

TEST_F(Wiegungloeschen, NurMesswerte) {
    const int wiegung = wiegungMitAchsen(7);
    bildAnlegen(bildname(7, 1));
    ASSERT_TRUE(messwerteloeschen(wiegung));
    EXPECT_TRUE(vorhanden(wiegung));
    EXPECT_EQ(achsen(wiegung), 2);
    EXPECT_EQ(punkte(wiegung), 0);
    EXPECT_EQ(bilder(), QStringList({"00007001.bmp"}));
    EXPECT_EQ(protokollzeilen().last(), "Löschen Messwerte der Wiegung 7");
}

TEST_F(Wiegungloeschen, VerknuepftAusMesswerteWaage) {
    verknuepfteMesswerteAnlegen();
    verknuepfung.datenbank = 1;
    verknuepfung.datenbankpfadre = ordner();
    // The linked file is the same kelon.mdb, so both point tables lie side by side and the helpers
    // can count in either.
    verknuepfung.datenbankdateire = QStringLiteral("kelon.mdb");
    const int wiegung = wiegungMitAchsen(7, QStringLiteral("MesswerteWaage"));
    // points of the same axles in the standalone table are not the linked weighing's
    const int achse =
        anzahl(QStringLiteral("select min(Lnummer) from Gewichte where Wiegung = ?"), wiegung);
    punkteAnlegen(achse, gleichePunkte(2, 500));

    ASSERT_TRUE(messwerteloeschen(wiegung));
    EXPECT_EQ(punkte(wiegung, QStringLiteral("MesswerteWaage")), 0);
    EXPECT_EQ(punkte(wiegung), 2);
}

TEST_F(Wiegungloeschen, FehlerLaesstDieWiegungGanz) {
    const int wiegung = wiegungMitAchsen(7);
    bildAnlegen(bildname(7, 1));
    // Lets the deletion of the weighing itself fail. RAISE(ABORT) undoes the failing statement
    // alone, so points and axles removed before it would stay lost without a rollback of the whole
    // transaction.
    db::sqliteAbfrage(hauptdatei(),
                      QStringLiteral("create trigger sperre before delete on Wiegungen "
                                     "begin select raise(abort, 'gesperrt'); end"));
    const QStringList vorher = protokollzeilen();
    EXPECT_THROW(wiegungloeschen(wiegung), Fehler);
    EXPECT_TRUE(vorhanden(wiegung));
    EXPECT_EQ(achsen(wiegung), 2);
    EXPECT_EQ(punkte(wiegung), 6);
    // Files cannot be rolled back, so they may go only after the database has accepted the
    // deletion.
    EXPECT_EQ(bilder(), QStringList({"00007001.bmp"}));
    EXPECT_EQ(protokollzeilen(), vorher) << "the log says only what happened";
    db::sqliteAbfrage(hauptdatei(),
                      QStringLiteral("create trigger punktsperre before delete on Messwerte "
                                     "begin select raise(abort, 'gesperrt'); end"));
    EXPECT_THROW(messwerteloeschen(wiegung), Fehler);
    EXPECT_EQ(punkte(wiegung), 6);
    EXPECT_EQ(protokollzeilen(), vorher);
}
