#include "backup/reorganisation.h"
#include "backup/ruecksicherungslauf.h"
#include "backup/sicherungslauf.h"
#include "frame/globale.h"
#include "frame/start.h"
#include "frame/texte.h"
#include "frame/vorlagekopie.h"
#include "platform/datenbank.h"
#include "platform/datenbankdatei.h"
#include "platform/fehler.h"
#include "platform/ursachen.h"
#include "support/dateirechte.h"
#include "support/meldungsantworten.h"
#include "support/programmordner.h"
#include "widgets/meldungen.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QtEndian>
#include <iostream>
#include <map>
#include <optional>
#include <sqlite3.h>
#include <sys/mount.h>
#include <unistd.h>

namespace {

// Where a page of a database file belongs: the file's header page, a table's or an index's tree,
// or the trunk of its list of free pages (a free leaf's content is never read, so bytes over it
// do no harm).
enum class Seitenart { kopf, tabelle, index, freiliste };

struct Seitenkarte {
    std::map<Seitenart, QList<int>> seiten;
    int groesse = 0;
};

Seitenkarte seitenkarte(const QString& datei) {
    Seitenkarte karte;
    sqlite3* verbindung = nullptr;
    sqlite3_open_v2(QFile::encodeName(datei).constData(), &verbindung, SQLITE_OPEN_READONLY,
                    nullptr);
    const auto zeilen = [&](const char* sql, const std::function<void(sqlite3_stmt*)>& je) {
        sqlite3_stmt* anweisung = nullptr;
        sqlite3_prepare_v2(verbindung, sql, -1, &anweisung, nullptr);
        while (sqlite3_step(anweisung) == SQLITE_ROW)
            je(anweisung);
        sqlite3_finalize(anweisung);
    };
    zeilen("PRAGMA page_size", [&](sqlite3_stmt* a) { karte.groesse = sqlite3_column_int(a, 0); });
    zeilen("SELECT d.pageno, coalesce(s.type, 'table') FROM dbstat d "
           "LEFT JOIN sqlite_schema s ON s.name = d.name WHERE d.pageno > 1",
           [&](sqlite3_stmt* a) {
               const bool index =
                   qstrcmp(reinterpret_cast<const char*>(sqlite3_column_text(a, 1)), "index") == 0;
               karte.seiten[index ? Seitenart::index : Seitenart::tabelle]
                   << sqlite3_column_int(a, 0);
           });
    sqlite3_close(verbindung);
    QFile inhalt(datei);
    inhalt.open(QIODevice::ReadOnly);
    const QByteArray kopf = inhalt.read(100);
    karte.seiten[Seitenart::kopf] << 1;
    if (const int stamm = qFromBigEndian<quint32>(kopf.constData() + 32); stamm > 0)
        karte.seiten[Seitenart::freiliste] << stamm;
    return karte;
}

// Random bytes over whole pages of the file.
void seitenUeberschreiben(const QString& datei, const QList<int>& seiten, int groesse,
                          QRandomGenerator& zufall) {
    QFile inhalt(datei);
    ASSERT_TRUE(inhalt.open(QIODevice::ReadWrite));
    for (int seite : seiten) {
        QByteArray bytes(groesse, Qt::Uninitialized);
        zufall.fillRange(reinterpret_cast<quint32*>(bytes.data()), groesse / 4);
        inhalt.seek(qint64(seite - 1) * groesse);
        inhalt.write(bytes);
    }
}

// A main database with weighing 8, and a backup folder beside the program folder.
class BeschaedigtTest : public Programmordner {
protected:
    void SetUp() override {
        Programmordner::SetUp();
        einstellungen.bildpfad = datei(QStringLiteral("Bilder"));
        QDir(ordner()).mkpath(QStringLiteral("Bilder"));
        QDir().mkpath(nebenan(QStringLiteral("Sicherung")));
        dateiSchreiben(QStringLiteral("SPRACHE.DAT"), "1\r\n");
    }

    // Fills the main database with weighings of a long remark over many table and index pages,
    // and frees a stretch of them, so that the file has a list of free pages.
    void fuellen() {
        db::ausfuehren(mdb(), "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n "
                              "WHERE x < 400) INSERT INTO Wiegungen (nummer, Datum, Anmerkung) "
                              "SELECT x, '2016' || printf('%04d', x), hex(randomblob(150)) FROM n");
        db::ausfuehren(mdb(), "DELETE FROM Wiegungen WHERE nummer BETWEEN 100 AND 300");
    }
    QString nummern(const QString& datei) const {
        return db::wert(datei, "SELECT group_concat(nummer) FROM (SELECT nummer FROM Wiegungen "
                               "WHERE nummer < 10 ORDER BY nummer)")
            .toString();
    }
    QStringList texte() const {
        QStringList texte;
        for (const auto& box : meldung::aufgezeichnet())
            texte << box.text;
        return texte;
    }
    static QString text(const char* form, const char* control, const char* eigenschaft) {
        return textladen(form, control, eigenschaft);
    }
};

} // namespace

// Whatever pages of a backup are damaged, the restore refuses it by name, says it did not
// restore, and the main database stays as it was, whole.
TEST_F(BeschaedigtTest, ARestoreRefusesEveryDamagedBackupAndKeepsTheDatabase) {
    fuellen();
    const QString gut = nebenan(QStringLiteral("gut.mdb"));
    datenbankdatei::kopieren(mdb(), gut);
    db::ausfuehren(mdb(), "DELETE FROM Wiegungen");
    db::ausfuehren(mdb(), "INSERT INTO Wiegungen (nummer, Datum) VALUES (8, '20160402')");
    const Seitenkarte karte = seitenkarte(gut);
    for (const auto& [art, seiten] : karte.seiten)
        ASSERT_FALSE(seiten.isEmpty()) << int(art);
    const QString quelle = nebenan(QStringLiteral("Sicherung/KELON.MDB"));
    const QString name = QDir::toNativeSeparators(quelle);
    QRandomGenerator zufall(58);
    const Seitenart arten[] = {Seitenart::kopf, Seitenart::tabelle, Seitenart::index,
                               Seitenart::freiliste};
    for (int fall = 0; fall < 100; ++fall) {
        SCOPED_TRACE(fall);
        QFile::remove(quelle);
        ASSERT_TRUE(QFile::copy(gut, quelle));
        // One to three pages, the first of the case's kind, the others of any kind.
        QList<int> seiten;
        for (int i = 0, anzahl = 1 + fall % 3; i < anzahl; ++i) {
            const QList<int>& auswahl =
                karte.seiten.at(i == 0 ? arten[fall % 4] : arten[zufall.bounded(4)]);
            seiten << auswahl.at(zufall.bounded(int(auswahl.size())));
        }
        seitenUeberschreiben(quelle, seiten, karte.groesse, zufall);
        meldung::skriptStarten();
        meldung::antwortEinreihen(meldung::Yes);
        meldung::antwortEinreihen(meldung::Yes);
        Ruecksicherungslauf lauf;
        EXPECT_EQ(lauf.ausfuehren({quelle, true, false, false, 0, 0}),
                  Ruecksicherungslauf::Ende::Durchgelaufen);
        std::string gewaehlt;
        for (int seite : seiten)
            gewaehlt += ' ' + std::to_string(seite);
        EXPECT_EQ(lauf.fehlerstatus, 1) << "pages" << gewaehlt;
        const QStringList meldungen = texte();
        ASSERT_EQ(meldungen.size(), 4);
        EXPECT_TRUE(meldungen.at(2).contains(name)) << meldungen.at(2).toStdString();
        EXPECT_EQ(meldungen.at(3).toStdString(), text("rsichern", "ok", "nein").toStdString());
        db::alleSchliessen();
        EXPECT_EQ(datenbankdatei::ganzPruefen(mdb()).toStdString(), "");
        EXPECT_EQ(nummern(mdb()).toStdString(), "8");
        db::alleSchliessen();
    }
}

// A backup of a newer program (its version above this one's, a column this one does not know)
// is refused by the full restore and by the import, each naming the chosen file.
TEST_F(BeschaedigtTest, ABackupOfANewerVersionIsRefusedByNameByRestoreAndImport) {
    const QString quelle = nebenan(QStringLiteral("Sicherung/KELON.MDB"));
    db::ausfuehren(mdb(), "INSERT INTO Wiegungen (nummer, Datum) VALUES (7, '20160401')");
    datenbankdatei::kopieren(mdb(), quelle);
    db::ausfuehren(quelle, "UPDATE Einstellungen SET datenbankversion3 = 35");
    db::ausfuehren(quelle, "ALTER TABLE Wiegungen ADD COLUMN Neu INTEGER");
    db::schliessen(quelle);
    db::ausfuehren(mdb(), "DELETE FROM Wiegungen");
    db::ausfuehren(mdb(), "INSERT INTO Wiegungen (nummer, Datum) VALUES (8, '20160402')");
    for (const bool gesamt : {true, false}) {
        SCOPED_TRACE(gesamt);
        meldung::skriptStarten();
        meldung::antwortEinreihen(meldung::Yes);
        meldung::antwortEinreihen(meldung::Yes);
        Ruecksicherungslauf lauf;
        EXPECT_EQ(lauf.ausfuehren({quelle, gesamt, false, false, 20160101, 20161231}),
                  Ruecksicherungslauf::Ende::Durchgelaufen);
        EXPECT_EQ(lauf.fehlerstatus, 1);
        const QStringList meldungen = texte();
        const QString refusal = meldungen.at(gesamt ? 2 : 1);
        EXPECT_TRUE(refusal.contains(QDir::toNativeSeparators(quelle) +
                                     "' hat die Datenbankversion "
                                     "35, dieses Programm kennt "
                                     "höchstens die Version 34"))
            << refusal.toStdString();
        EXPECT_FALSE(refusal.contains("KELON.MDBr")) << refusal.toStdString();
        EXPECT_FALSE(refusal.endsWith("..")) << refusal.toStdString();
        // The event log names the run, its file and its refusal.
        const QStringList zeilen = protokoll();
        EXPECT_TRUE(zeilen.contains((gesamt ? "Rücksichern von " : "Wiegungen importieren von ") +
                                    QDir::toNativeSeparators(quelle)))
            << zeilen.join('\n').toStdString();
        EXPECT_TRUE(zeilen.filter("Rücksichern: Fehler 3343").size() == (gesamt ? 1 : 2))
            << zeilen.join('\n').toStdString();
        db::alleSchliessen();
        EXPECT_EQ(nummern(mdb()).toStdString(), "8");
        EXPECT_EQ(db::wert(mdb(), "SELECT datenbankversion3 FROM Einstellungen").toInt(), 34);
        db::alleSchliessen();
    }
}

// A damaged main database never takes the place of the last good backup: both are kept, the
// damaged one beside it under a name no restore takes, and the run says so.
TEST_F(BeschaedigtTest, ABackupOfADamagedDatabaseKeepsTheLastGoodOneAndSaysSo) {
    fuellen();
    const QString ziel = nebenan(QStringLiteral("Sicherung"));
    const QString letzte = QDir(ziel).filePath(QStringLiteral("kelon.mdb"));
    datenbankdatei::kopieren(mdb(), letzte);
    const QByteArray gut = dateiLesen(letzte);
    db::alleSchliessen();
    const Seitenkarte karte = seitenkarte(mdb());
    const QString ursprung = nebenan(QStringLiteral("ursprung.mdb"));
    ASSERT_TRUE(QFile::copy(mdb(), ursprung));
    QRandomGenerator zufall(2);
    for (const Seitenart art : {Seitenart::tabelle, Seitenart::index, Seitenart::freiliste}) {
        SCOPED_TRACE(int(art));
        QFile::remove(mdb());
        ASSERT_TRUE(QFile::copy(ursprung, mdb()));
        const QList<int>& seiten = karte.seiten.at(art);
        seitenUeberschreiben(mdb(), {seiten.at(zufall.bounded(int(seiten.size())))}, karte.groesse,
                             zufall);
        for (const QString& alt : QDir(ziel).entryList({"*_beschaedigt_*"}, QDir::Files))
            QFile::remove(QDir(ziel).filePath(alt));
        meldung::skriptStarten();
        Sicherungslauf lauf;
        EXPECT_EQ(lauf.ausfuehren({ziel, true, false, 0, 0}), Sicherungslauf::Ende::Durchgelaufen);
        EXPECT_EQ(lauf.fehlerstatus, 1);
        EXPECT_EQ(dateiLesen(letzte), gut);
        const QStringList beiseite = QDir(ziel).entryList({"kelon_beschaedigt_*.mdb"}, QDir::Files);
        ASSERT_EQ(beiseite.size(), 1) << QDir(ziel).entryList().join(',').toStdString();
        EXPECT_EQ(dateiLesen(QDir(ziel).filePath(beiseite.first())), dateiLesen(mdb()));
        const QStringList meldungen = texte();
        ASSERT_EQ(meldungen.size(), 2);
        EXPECT_TRUE(meldungen.at(0).contains(QDir::toNativeSeparators(letzte)) &&
                    meldungen.at(0).contains(beiseite.first()))
            << meldungen.at(0).toStdString();
        EXPECT_EQ(meldungen.at(1).toStdString(), text("sichern", "ok", "nein").toStdString());
        // The refusal, then the run's end, each once it happened.
        const QStringList zeilen = protokoll();
        ASSERT_GE(zeilen.size(), 2);
        EXPECT_TRUE(zeilen.at(zeilen.size() - 2).contains("beschädigt"))
            << zeilen.join(u'\n').toStdString();
        EXPECT_EQ(zeilen.last(),
                  "Sichern nicht vollständig nach " + QDir::toNativeSeparators(ziel));
    }
}

// The program folder by another name is no place for a backup, nor a source of a restore: a
// link, "..", a second mount of it, and a hard link of its database.
TEST_F(BeschaedigtTest, TheProgramFolderByAnotherNameIsRefusedAsTargetAndSource) {
    const QString verweis = nebenan(QStringLiteral("verweis"));
    ASSERT_TRUE(QFile::link(ordner(), verweis));
    const QString gebunden = nebenan(QStringLiteral("gebunden"));
    QDir().mkpath(gebunden);
    // A second mount of the program folder, where the system lets this process make one.
    struct Einhaengung {
        QByteArray ort;
        bool da = false;
        ~Einhaengung() {
            db::alleSchliessen();
            if (da) ::umount2(ort.constData(), MNT_DETACH);
        }
    } einhaengung{QFile::encodeName(gebunden)};
    einhaengung.da = ::mount(QFile::encodeName(ordner()).constData(), einhaengung.ort.constData(),
                             nullptr, MS_BIND, nullptr) == 0;
    const bool eingehaengt = einhaengung.da;
    if (!eingehaengt) std::cout << "mount --bind not permitted here: no second mount tried\n";
    const QString verknuepft = nebenan(QStringLiteral("Sicherung"));
    ASSERT_EQ(::link(QFile::encodeName(mdb()).constData(),
                     QFile::encodeName(QDir(verknuepft).filePath("kelon.mdb")).constData()),
              0);
    QStringList ziele{verweis, verweis + "/Bilder/..", nebenan("Sicherung/../verweis/"),
                      verknuepft};
    if (eingehaengt) ziele << gebunden << gebunden + "/Bilder";
    for (const QString& ziel : ziele) {
        SCOPED_TRACE(ziel.toStdString());
        meldung::skriptStarten();
        Sicherungslauf lauf;
        bool begonnen = false;
        lauf.begonnen = [&] { begonnen = true; };
        EXPECT_EQ(lauf.ausfuehren({ziel, true, false, 0, 0}), Sicherungslauf::Ende::Abgelehnt);
        ASSERT_EQ(texte().size(), 1);
        EXPECT_TRUE(texte().first().contains(QDir::toNativeSeparators(ordner())))
            << texte().first().toStdString();
        EXPECT_FALSE(begonnen);
    }
    QStringList quellen{verweis + "/kelon.mdb", QDir(verknuepft).filePath("kelon.mdb")};
    if (eingehaengt) quellen << gebunden + "/kelon.mdb";
    for (const QString& quelle : quellen) {
        SCOPED_TRACE(quelle.toStdString());
        meldung::skriptStarten();
        Ruecksicherungslauf lauf;
        EXPECT_EQ(lauf.ausfuehren({quelle, true, false, false, 0, 0}),
                  Ruecksicherungslauf::Ende::Abgelehnt);
        ASSERT_EQ(texte().size(), 1);
        EXPECT_TRUE(texte().first().contains(QDir::toNativeSeparators(ordner())))
            << texte().first().toStdString();
    }
}

namespace {

// The damages a database file meets, each as it is done to a sound copy: the bytes gone, the
// file cut short, noise over a page of a table, one byte of an index entry changed (the pages
// stay well formed and only the whole check, which compares every index with its table, finds
// it), a newer program's version, a settings row deleted by another program (the engine finds the
// file sound; the start and the restore refuse it).
enum class Schaden {
    nullBytes,
    gekuerzt,
    seitenrauschen,
    indexinhalt,
    neuereVersion,
    ohneEinstellungen
};

struct Schadensfall {
    Schaden schaden;
    const char* name;
    // The cause as the refusal says it: the text's key (form, control, property), and the engine's
    // words that the event log keeps.
    const char* form;
    const char* control;
    const char* ursache;
    const char* wortlaut;
};

const Schadensfall schadensfaelle[] = {
    {Schaden::nullBytes, "0 bytes", "Datenbank", "befund", "leer", ""},
    {Schaden::gekuerzt, "cut", "Datenbank", "befund", "abgeschnitten", "length"},
    {Schaden::seitenrauschen, "noise in a page", "Datenbank", "befund", "seite", "page"},
    {Schaden::indexinhalt, "index content", "Datenbank", "befund", "index", "missing from index"},
    {Schaden::neuereVersion, "newer version", "rsichern", "quelle", "version", ""},
    {Schaden::ohneEinstellungen, "no settings row", "rsichern", "quelle", "ohneZeile", ""},
};

// The first leaf page of the index of Wiegungen on nummer.
int indexblatt(const QString& datei) {
    return db::wert(datei, "SELECT min(pageno) FROM dbstat WHERE pagetype = 'leaf' AND name = "
                           "(SELECT l.name FROM pragma_index_list('Wiegungen') l "
                           "JOIN pragma_index_info(l.name) i WHERE i.name = 'nummer' "
                           "COLLATE NOCASE)")
        .toInt();
}

void beschaedigen(const QString& datei, Schaden schaden, QRandomGenerator& zufall) {
    if (schaden == Schaden::neuereVersion || schaden == Schaden::ohneEinstellungen) {
        db::ausfuehren(datei, schaden == Schaden::neuereVersion
                                  ? "UPDATE Einstellungen SET datenbankversion3 = 35"
                                  : "DELETE FROM Einstellungen");
        db::schliessen(datei);
        return;
    }
    const int seitengroesse = db::wert(datei, "PRAGMA page_size").toInt();
    const int blatt = indexblatt(datei);
    const int tabellenblatt = db::wert(datei, "SELECT max(pageno) FROM dbstat WHERE name = "
                                              "'Wiegungen' AND pagetype = 'leaf'")
                                  .toInt();
    db::schliessen(datei);
    ASSERT_GT(blatt, 1);
    ASSERT_GT(tabellenblatt, 1);
    QFile inhalt(datei);
    ASSERT_TRUE(inhalt.open(QIODevice::ReadWrite));
    switch (schaden) {
    case Schaden::nullBytes:
        inhalt.resize(0);
        break;
    case Schaden::gekuerzt:
        inhalt.resize(inhalt.size() / 2 + 100);
        break;
    case Schaden::seitenrauschen:
        inhalt.close();
        seitenUeberschreiben(datei, {tabellenblatt}, seitengroesse, zufall);
        break;
    case Schaden::indexinhalt: {
        // The last byte of the page is the last of its first entry: the row it points to.
        const qint64 stelle = qint64(blatt) * seitengroesse - 1;
        inhalt.seek(stelle);
        const char alt = inhalt.read(1).at(0);
        inhalt.seek(stelle);
        inhalt.write(QByteArray(1, char(alt ^ 0x01)));
        break;
    }
    case Schaden::neuereVersion:
    case Schaden::ohneEinstellungen:
        break;
    }
}

} // namespace

// Each operation that takes a database file judges it whole before it replaces another file
// or writes into it: a damaged file never replaces the good one, the refusal names the file and
// the cause, and no operation says done. A backup and a reorganisation take the main database,
// which the start refuses at a newer version; a restore and an import take a backup. A main
// database whose settings row another program deleted is backed up beside the last backup, not
// over it; its reorganisation keeps what it holds, which the start then names.
TEST_F(BeschaedigtTest, EveryOperationRefusesEveryDamageByNameAndKeepsTheGoodFile) {
    db::ausfuehren(mdb(), "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n "
                          "WHERE x < 600) INSERT INTO Wiegungen (nummer, Datum, Anmerkung) "
                          "SELECT x, '2016' || printf('%04d', 101 + x % 300), "
                          "hex(randomblob(40)) FROM n");
    const QString gut = nebenan(QStringLiteral("gut.mdb"));
    datenbankdatei::kopieren(mdb(), gut);
    db::alleSchliessen();
    const QString ordner = nebenan(QStringLiteral("Sicherung"));
    const QString sicherung = QDir(ordner).filePath(QStringLiteral("kelon.mdb"));
    enum class Vorgang { sichern, ruecksichern, importieren, reorganisieren };
    QRandomGenerator zufall(72);
    // Each case in one of German, English and Estonian in turn.
    const short sprachen[] = {1, 2, 7};
    int lauf = 0;
    for (const Schadensfall& fall : schadensfaelle) {
        for (const Vorgang vorgang : {Vorgang::sichern, Vorgang::ruecksichern, Vorgang::importieren,
                                      Vorgang::reorganisieren}) {
            const bool hauptdatenbank =
                vorgang == Vorgang::sichern || vorgang == Vorgang::reorganisieren;
            if (hauptdatenbank && fall.schaden == Schaden::neuereVersion) continue;
            if (vorgang == Vorgang::reorganisieren && fall.schaden == Schaden::ohneEinstellungen)
                continue;
            sprache.sprachnummer = sprachen[lauf++ % 3];
            SCOPED_TRACE(std::string(fall.name) + " / " + std::to_string(int(vorgang)) +
                         " / language " + std::to_string(sprache.sprachnummer));
            db::alleSchliessen();
            for (const QString& alt : QDir(ordner).entryList(QDir::Files))
                QFile::remove(QDir(ordner).filePath(alt));
            QFile::remove(mdb());
            ASSERT_TRUE(QFile::copy(gut, mdb()));
            ASSERT_TRUE(QFile::copy(gut, sicherung));
            const QString beschaedigt = hauptdatenbank ? mdb() : sicherung;
            beschaedigen(beschaedigt, fall.schaden, zufall);
            if (fall.schaden == Schaden::indexinhalt) {
                ASSERT_EQ(datenbankdatei::vorDemOeffnenPruefen(beschaedigt), "")
                    << "only the whole check finds it";
            }
            const QByteArray vorher = dateiLesen(hauptdatenbank ? sicherung : mdb());
            const QByteArray schaden = dateiLesen(beschaedigt);
            const qsizetype protokolliert = protokoll().filter("Fehler 3343").size();
            meldung::skriptStarten();
            QString erfolg;
            switch (vorgang) {
            case Vorgang::sichern: {
                Sicherungslauf lauf;
                EXPECT_EQ(lauf.ausfuehren({ordner, true, false, 0, 0}),
                          Sicherungslauf::Ende::Durchgelaufen);
                EXPECT_EQ(lauf.fehlerstatus, 1);
                EXPECT_EQ(QDir(ordner).entryList({"kelon_beschaedigt_*.mdb"}, QDir::Files).size(),
                          1)
                    << QDir(ordner).entryList().join(',').toStdString();
                erfolg = text("sichern", "ok", "ja");
                EXPECT_EQ(protokoll().last(),
                          "Sichern nicht vollständig nach " + QDir::toNativeSeparators(ordner))
                    << "the event log ends with what the run did";
                EXPECT_EQ(QDir(ordner).entryList({"*~*"}, QDir::Files | QDir::Hidden),
                          QStringList())
                    << "no copy is left under its temporary name";
                break;
            }
            case Vorgang::ruecksichern:
            case Vorgang::importieren: {
                meldung::antwortEinreihen(meldung::Yes);
                meldung::antwortEinreihen(meldung::Yes);
                Ruecksicherungslauf lauf;
                EXPECT_EQ(lauf.ausfuehren({sicherung, vorgang == Vorgang::ruecksichern, false,
                                           false, 20160101, 20161231}),
                          Ruecksicherungslauf::Ende::Durchgelaufen);
                EXPECT_EQ(lauf.fehlerstatus, 1);
                erfolg =
                    text("rsichern", "ok", vorgang == Vorgang::ruecksichern ? "ja" : "importja");
                break;
            }
            case Vorgang::reorganisieren:
                EXPECT_FALSE(reorg());
                erfolg = text("reorganisation", "meldung", "ok").section(u'%', -1);
                break;
            }
            db::alleSchliessen();
            const QStringList meldungen = texte();
            const QString alle = meldungen.join(u'\n');
            // The file, and the cause in words of the user's language; the engine's words are only
            // quoted after them, and kept by the event log.
            EXPECT_TRUE(alle.contains(QDir::toNativeSeparators(beschaedigt))) << alle.toStdString();
            const QString ursache = text(fall.form, fall.control, fall.ursache);
            ASSERT_FALSE(ursache.isEmpty());
            for (const QString& teil :
                 ursache.split(QRegularExpression(QStringLiteral("%\\d")), Qt::SkipEmptyParts))
                EXPECT_TRUE(alle.contains(teil)) << teil.toStdString() << "\n"
                                                 << alle.toStdString();
            if (*fall.wortlaut) {
                EXPECT_FALSE(protokoll().filter(QString::fromUtf8(fall.wortlaut)).isEmpty())
                    << protokoll().join(u'\n').toStdString();
            }
            EXPECT_FALSE(alle.contains(erfolg)) << alle.toStdString();
            EXPECT_EQ(dateiLesen(hauptdatenbank ? sicherung : mdb()), vorher)
                << "the good file is kept";
            EXPECT_EQ(dateiLesen(beschaedigt), schaden) << "the damaged file is left as it was";
            EXPECT_GT(protokoll().filter("Fehler 3343").size(), protokolliert)
                << "the event log has the refusal";
        }
    }
}

// A picture is read whole before it replaces another: a backup, a restore and an import refuse a
// picture of 0 bytes, cut short or of noise, name it and the picture it would replace, keep that
// one and do not say done; the import says that its weighings were taken over without it.
TEST_F(BeschaedigtTest, APictureThatDoesNotReadNeverReplacesAGoodOne) {
    const QByteArray gut = bildinhalt();
    const QDateTime aufgenommen(QDate(2016, 4, 1), QTime(7, 45));
    struct Bildschaden {
        const char* name;
        QByteArray inhalt;
    };
    QByteArray rauschen = gut;
    for (qsizetype i = 2; i < rauschen.size(); ++i)
        rauschen[i] = char(i * 7919 % 251);
    const Bildschaden faelle[] = {
        {"0 bytes", {}}, {"cut", gut.left(gut.size() / 2)}, {"noise", rauschen}};
    const QString ordner = nebenan(QStringLiteral("Sicherung"));
    const QString sicherung = QDir(ordner).filePath("KELON.MDB");
    const QString name = QStringLiteral("00008001.BMP");
    // The backup holds weighing 8, which the main database does not: the import takes it over.
    db::ausfuehren(mdb(), "INSERT INTO Wiegungen (nummer, Datum) VALUES (8, '20160402')");
    datenbankdatei::kopieren(mdb(), sicherung);
    db::ausfuehren(mdb(), "DELETE FROM Wiegungen WHERE nummer = 8");
    const QString ursprung = nebenan(QStringLiteral("ursprung.mdb"));
    datenbankdatei::kopieren(mdb(), ursprung);
    enum class Vorgang { sichern, ruecksichern, importieren };
    for (const Bildschaden& fall : faelle) {
        for (const Vorgang vorgang :
             {Vorgang::sichern, Vorgang::ruecksichern, Vorgang::importieren}) {
            SCOPED_TRACE(std::string(fall.name) + " / " + std::to_string(int(vorgang)));
            const bool sichern = vorgang == Vorgang::sichern;
            db::alleSchliessen();
            QFile::remove(mdb());
            ASSERT_TRUE(QFile::copy(ursprung, mdb()));
            const QString quelle =
                sichern ? QDir(einstellungen.bildpfad).filePath(name) : QDir(ordner).filePath(name);
            const QString ziel =
                sichern ? QDir(ordner).filePath(name) : QDir(einstellungen.bildpfad).filePath(name);
            for (const auto& [pfad, inhalt] :
                 {std::pair{quelle, fall.inhalt}, std::pair{ziel, gut}}) {
                QFile datei(pfad);
                ASSERT_TRUE(datei.open(QIODevice::WriteOnly | QIODevice::Truncate));
                datei.write(inhalt);
                ASSERT_TRUE(datei.flush());
                ASSERT_TRUE(datei.setFileTime(aufgenommen, QFileDevice::FileModificationTime));
            }
            const qsizetype protokolliert =
                protokoll().filter(QDir::toNativeSeparators(quelle)).size();
            meldung::skriptStarten();
            QString erfolg;
            if (sichern) {
                Sicherungslauf lauf;
                EXPECT_EQ(lauf.ausfuehren({ordner, false, true, 20160101, 20161231}),
                          Sicherungslauf::Ende::Durchgelaufen);
                EXPECT_EQ(lauf.fehlerstatus, 1);
                erfolg = text("sichern", "ok", "ja");
            } else {
                const bool gesamt = vorgang == Vorgang::ruecksichern;
                meldung::antwortEinreihen(meldung::Yes);
                meldung::antwortEinreihen(meldung::Yes);
                Ruecksicherungslauf lauf;
                EXPECT_EQ(lauf.ausfuehren({sicherung, gesamt, gesamt, !gesamt, 20160101, 20161231}),
                          Ruecksicherungslauf::Ende::Durchgelaufen);
                EXPECT_EQ(lauf.fehlerstatus, 1);
                erfolg = text("rsichern", "ok", gesamt ? "ja" : "importja");
                if (!gesamt) {
                    EXPECT_EQ(texte().last().toStdString(),
                              text("rsichern", "ok", "importbilder").toStdString());
                    EXPECT_EQ(wert("SELECT count(*) FROM Wiegungen WHERE nummer = 8").toInt(), 1);
                }
            }
            db::alleSchliessen();
            const QString alle = texte().join(u'\n');
            EXPECT_TRUE(alle.contains(QDir::toNativeSeparators(quelle)) &&
                        alle.contains(QDir::toNativeSeparators(ziel)))
                << alle.toStdString();
            EXPECT_FALSE(alle.contains(erfolg)) << alle.toStdString();
            EXPECT_EQ(dateiLesen(ziel), gut) << "the good picture is kept";
            EXPECT_GT(protokoll().filter(QDir::toNativeSeparators(quelle)).size(), protokolliert)
                << "the event log has the refusal";
        }
    }
}

namespace {

// Another program's connection that holds the file for itself: no other connection reads it while
// this lives. It writes nothing into the file.
class Alleinsperre {
public:
    explicit Alleinsperre(const QString& datei) {
        sqlite3_open_v2(QFile::encodeName(datei).constData(), &m_verbindung, SQLITE_OPEN_READWRITE,
                        nullptr);
        m_gesperrt =
            sqlite3_exec(m_verbindung, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; COMMIT",
                         nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    ~Alleinsperre() { sqlite3_close(m_verbindung); }
    Alleinsperre(const Alleinsperre&) = delete;
    Alleinsperre& operator=(const Alleinsperre&) = delete;
    bool gesperrt() const { return m_gesperrt; }

private:
    sqlite3* m_verbindung = nullptr;
    bool m_gesperrt = false;
};

// Whether a connection of its own can read the file at all.
bool lesbar(const QString& datei) {
    sqlite3* verbindung = nullptr;
    sqlite3_open_v2(QFile::encodeName(datei).constData(), &verbindung, SQLITE_OPEN_READONLY,
                    nullptr);
    const bool gelesen = sqlite3_exec(verbindung, "SELECT count(*) FROM sqlite_schema", nullptr,
                                      nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(verbindung);
    return gelesen;
}

} // namespace

// A check that could not read a file found nothing about it: where another program holds the
// file for itself, each operation that judges a database file (a backup, a restore, an import, a
// reorganisation, a template copied, the start) names the file and the lock, sets nothing aside,
// replaces nothing and says nothing is done. The same file damaged is still refused as damaged.
TEST_F(BeschaedigtTest, AFileAnotherProgramHoldsIsNamedWithTheLockAndNotTakenForDamaged) {
    const QString gut = nebenan(QStringLiteral("gut.mdb"));
    datenbankdatei::kopieren(mdb(), gut);
    db::alleSchliessen();
    const QString ordner = nebenan(QStringLiteral("Sicherung"));
    const QString sicherung = QDir(ordner).filePath(QStringLiteral("kelon.mdb"));
    const QString vorlage = datei(QStringLiteral("kelon.neu"));
    const QString angelegt = datei(QStringLiteral("neu.mdb"));
    enum class Vorgang { sichern, ruecksichern, importieren, reorganisieren, vorlage, start };
    enum class Befund { gesperrt, beschaedigt };
    QRandomGenerator zufall(31);
    for (const Vorgang vorgang : {Vorgang::sichern, Vorgang::ruecksichern, Vorgang::importieren,
                                  Vorgang::reorganisieren, Vorgang::vorlage, Vorgang::start}) {
        for (const Befund befund : {Befund::gesperrt, Befund::beschaedigt}) {
            // German and English in turn, each finding in both; each says "damaged" in its own
            // words.
            const bool englisch = (int(vorgang) + int(befund)) % 2 == 1;
            sprache.sprachnummer = englisch ? 2 : 1;
            const QString schadenswort = englisch ? "damaged" : "beschädigt";
            SCOPED_TRACE(std::to_string(int(vorgang)) + " / " +
                         (befund == Befund::gesperrt ? "locked" : "damaged") + " / language " +
                         std::to_string(sprache.sprachnummer));
            db::alleSchliessen();
            for (const QString& alt : QDir(ordner).entryList(QDir::Files))
                QFile::remove(QDir(ordner).filePath(alt));
            for (const QString& alt : QDir(this->ordner()).entryList({"kelon_beschaedigt_*"}))
                QFile::remove(datei(alt));
            QFile::remove(angelegt);
            for (const QString& ziel : {mdb(), sicherung, vorlage}) {
                QFile::remove(ziel);
                ASSERT_TRUE(QFile::copy(gut, ziel));
            }
            const QString betroffen =
                vorgang == Vorgang::ruecksichern || vorgang == Vorgang::importieren ? sicherung
                : vorgang == Vorgang::vorlage                                       ? vorlage
                                                                                    : mdb();
            // The good file the operation would replace or write into.
            const QString andere = betroffen == mdb() ? sicherung : mdb();
            if (befund == Befund::beschaedigt) beschaedigen(betroffen, Schaden::gekuerzt, zufall);
            const QByteArray vorher = dateiLesen(betroffen);
            const QByteArray gutVorher = dateiLesen(andere);
            const qsizetype protokolliert = protokoll().size();
            // Every box shows for real, modal, and is answered by the keys the operator types:
            // Return closes a message, the Ja key confirms a question, Esc declines one.
            Meldungsantworten antworten;
            QString erfolg;
            {
                std::optional<Alleinsperre> sperre;
                if (befund == Befund::gesperrt) {
                    sperre.emplace(betroffen);
                    ASSERT_TRUE(sperre->gesperrt() && !lesbar(betroffen));
                }
                switch (vorgang) {
                case Vorgang::sichern: {
                    // The failed copy, then that the backup is not whole.
                    for (const int taste : {Qt::Key_Return, Qt::Key_Return})
                        antworten.antworten(taste);
                    Sicherungslauf sicherungslauf;
                    EXPECT_EQ(sicherungslauf.ausfuehren({ordner, true, false, 0, 0}),
                              Sicherungslauf::Ende::Durchgelaufen);
                    EXPECT_EQ(sicherungslauf.fehlerstatus, 1);
                    erfolg = text("sichern", "ok", "ja");
                    break;
                }
                case Vorgang::ruecksichern:
                case Vorgang::importieren: {
                    const bool gesamt = vorgang == Vorgang::ruecksichern;
                    // The restore asks twice, the import once; then the failure, and the last
                    // word that nothing was restored or imported.
                    for (int frage = 0; frage < (gesamt ? 2 : 1); ++frage)
                        antworten.antworten(jaTaste());
                    for (const int taste : {Qt::Key_Return, Qt::Key_Return})
                        antworten.antworten(taste);
                    Ruecksicherungslauf ruecklauf;
                    EXPECT_EQ(
                        ruecklauf.ausfuehren({sicherung, gesamt, false, false, 20160101, 20161231}),
                        Ruecksicherungslauf::Ende::Durchgelaufen);
                    EXPECT_EQ(ruecklauf.fehlerstatus, 1);
                    erfolg = text("rsichern", "ok", gesamt ? "ja" : "importja");
                    break;
                }
                case Vorgang::reorganisieren:
                    // The failure, then that the reorganisation was cancelled.
                    for (const int taste : {Qt::Key_Return, Qt::Key_Return})
                        antworten.antworten(taste);
                    EXPECT_FALSE(reorg());
                    erfolg = text("reorganisation", "meldung", "ok").section(u'%', -1);
                    break;
                case Vorgang::vorlage:
                    antworten.antworten(Qt::Key_Return);
                    try {
                        ::vorlageKopieren(vorlage, angelegt, {QStringLiteral("Einstellungen")},
                                          QFile::ReadOwner | QFile::WriteOwner);
                        ADD_FAILURE() << "made from the template";
                    } catch (const Fehler& fehler) {
                        meldung::MsgBox(fehler.beschreibung());
                    }
                    EXPECT_FALSE(QFile::exists(angelegt));
                    break;
                case Vorgang::start:
                    // Asked whether to set the damaged file aside, the operator says no (Esc);
                    // the file another program holds is named in a message.
                    antworten.antworten(befund == Befund::gesperrt ? Qt::Key_Return
                                                                   : Qt::Key_Escape);
                    EXPECT_THROW(hauptdatenbankPruefen(), anwendung::ProgrammEnde);
                    break;
                }
                db::alleSchliessen();
            }
            // A box that waits for no answer is answered by the event loop.
            for (int runde = 0; runde < 1000 && antworten.offen() > 0; ++runde)
                ereignisseAbarbeiten();
            const QString alle = texte().join(u'\n');
            EXPECT_EQ(antworten.unerwartet(), 0) << alle.toStdString();
            EXPECT_EQ(antworten.offen(), 0) << alle.toStdString();
            const QString name = QDir::toNativeSeparators(betroffen);
            EXPECT_TRUE(alle.contains(name)) << alle.toStdString();
            if (befund == Befund::gesperrt) {
                EXPECT_TRUE(alle.contains(
                    ursachen::einsetzen(text("Fehler", "ursache", "dateiGesperrt"), {name})))
                    << alle.toStdString();
                EXPECT_FALSE(alle.contains(schadenswort)) << alle.toStdString();
            } else {
                const QString ursache = text("Datenbank", "befund", "abgeschnitten");
                EXPECT_TRUE(alle.contains(ursache.section(u'%', 0, 0))) << alle.toStdString();
            }
            if (!erfolg.isEmpty()) {
                EXPECT_FALSE(alle.contains(erfolg)) << alle.toStdString();
            }
            EXPECT_EQ(dateiLesen(betroffen), vorher) << "the file is left as it was";
            EXPECT_EQ(dateiLesen(andere), gutVorher) << "the good file is kept";
            // Only a damaged database is kept beside the last backup; nothing else is set aside.
            const qsizetype beiseite =
                QDir(ordner).entryList({"kelon_beschaedigt_*"}).size() +
                QDir(this->ordner()).entryList({"kelon_beschaedigt_*"}).size();
            EXPECT_EQ(beiseite,
                      befund == Befund::beschaedigt && vorgang == Vorgang::sichern ? 1 : 0);
            // A template copy's refusal is logged by the step that asked for the copy.
            if (vorgang != Vorgang::vorlage) {
                EXPECT_GT(protokoll().size(), protokolliert) << "the event log has the refusal";
            }
        }
    }
}

// A picture that the system does not let be read is not a damaged one: the backup names it with
// the cause, keeps the picture of its name in the backup, and does not say done.
TEST_F(BeschaedigtTest, APictureThatMayNotBeReadIsNamedWithTheCauseNotAsDamaged) {
    sprache.sprachnummer = 2;
    const QString ordner = nebenan(QStringLiteral("Sicherung"));
    const QString name = QStringLiteral("00008001.BMP");
    const QString quelle = QDir(einstellungen.bildpfad).filePath(name);
    const QString ziel = QDir(ordner).filePath(name);
    const QDateTime aufgenommen(QDate(2016, 4, 1), QTime(7, 45));
    for (const QString& pfad : {quelle, ziel}) {
        dateiSchreiben(pfad, bildinhalt());
        QFile datei(pfad);
        ASSERT_TRUE(datei.open(QIODevice::ReadWrite));
        ASSERT_TRUE(datei.setFileTime(aufgenommen, QFileDevice::FileModificationTime));
    }
    dateiSchreiben(ziel, bildinhalt() + "alt");
    ASSERT_TRUE(QFile::setPermissions(quelle, QFile::WriteOwner));
    meldung::skriptStarten();
    {
        // The permissions bind this thread, which runs as root, and nothing else.
        const DateirechteBindend rechte;
        if (QFile(quelle).open(QIODevice::ReadOnly)) GTEST_SKIP() << "permissions do not bind";
        Sicherungslauf lauf;
        EXPECT_EQ(lauf.ausfuehren({ordner, false, true, 20160101, 20161231}),
                  Sicherungslauf::Ende::Durchgelaufen);
        EXPECT_EQ(lauf.fehlerstatus, 1);
    }
    QFile::setPermissions(quelle, QFile::ReadOwner | QFile::WriteOwner);
    const QString alle = texte().join(u'\n');
    EXPECT_TRUE(alle.contains(QDir::toNativeSeparators(quelle))) << alle.toStdString();
    EXPECT_TRUE(alle.contains(text("Fehler", "ursache", "70"))) << alle.toStdString();
    EXPECT_FALSE(alle.contains("damaged")) << alle.toStdString();
    EXPECT_FALSE(alle.contains(text("sichern", "ok", "ja"))) << alle.toStdString();
    EXPECT_EQ(dateiLesen(ziel), bildinhalt() + "alt") << "the picture in the backup is kept";
}
