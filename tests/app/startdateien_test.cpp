// Every database file the start takes, with every damage a file meets: the start judges each
// whole, before it works on it or beside the window, refuses or mends what it finds and names the
// file and the cause, keeps every good file, and says nothing is done that is not.
#include "frame/texte.h"
#include "platform/datenbank.h"
#include "platform/datenbankdatei.h"
#include "sprachstart.h"
#include "support/meldungsantworten.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>
#include <atomic>
#include <chrono>
#include <thread>

namespace startdateien {
namespace {

enum class Datei { hauptdatenbank, vorlage, protokoll, texte };
enum class Schaden { nullBytes, gekuerzt, seitenrauschen, indexinhalt, neuereVersion };
// What the start does with the file: ends the program with the file as it was, sets it aside and
// makes it anew, or starts on it and names the finding beside the window.
enum class Ende { beendet, neuAngelegt, daneben };

struct Startdateifall {
    const char* name;
    Datei datei;
    Schaden schaden;
    Ende ende;
    // The cause the message gives, by its key in the text table, up to its first placeholder.
    const char* form;
    const char* control;
    const char* ursache;
    // Noise over a page of the weighings, which the start reads itself, in place of a page of a
    // table only the whole check reads.
    bool gelesen = false;
};

void PrintTo(const Startdateifall& f, std::ostream* aus) {
    *aus << f.name;
}

QString dateiname(Datei datei) {
    switch (datei) {
    case Datei::hauptdatenbank:
        return QStringLiteral("kelon.mdb");
    case Datei::vorlage:
        return QStringLiteral("kelon.neu");
    case Datei::protokoll:
        return QStringLiteral("kelon1.dat");
    case Datei::texte:
        return QStringLiteral("texte.mdb");
    }
    return {};
}

// The table whose page the noise goes over and the index whose entry is changed, each with rows
// enough for pages of their own.
struct Inhalt {
    const char* tabelle;
    const char* index;
    QStringList fuellen;
};

Inhalt inhalt(Datei datei, bool gelesen) {
    // Weighings with their axles: the start reads the weighings of the list and the axles of the
    // last weighing only, the first weighing's axles lie in the first leaf of their table.
    const QStringList wiegungen{
        "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 600) "
        "INSERT INTO Wiegungen (nummer, Datum, Anmerkung) SELECT x, '2015' || "
        "printf('%04d', 101 + x % 300), hex(randomblob(40)) FROM n",
        "WITH RECURSIVE n(x) AS (SELECT 0 UNION ALL SELECT x + 1 FROM n WHERE x < 2399) "
        "INSERT INTO Gewichte (Wiegung, achse, Gewicht) SELECT 1 + x / 4, 1 + x % 4, "
        "5000 + x FROM n"};
    switch (datei) {
    case Datei::hauptdatenbank:
    case Datei::vorlage:
        return {gelesen ? "Wiegungen" : "Gewichte", "Gewichte.Wiegung", wiegungen};
    case Datei::protokoll:
        return {"Protokoll",
                "Protokoll.Datum",
                {"WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 2000) "
                 "INSERT INTO Protokoll (status, Benutzer, Datum, zeit, Text) SELECT 0, "
                 "'nicht zugeordnet', '2015' || printf('%04d', 101 + x % 300), '120000', "
                 "hex(randomblob(20)) FROM n"}};
    case Datei::texte:
        return {"Texte", "Texte.Schluessel", {}};
    }
    return {};
}

int seite(const QString& pfad, const char* name, const char* art) {
    return db::wert(pfad, QStringLiteral("SELECT min(pageno) FROM dbstat WHERE name = '%1' AND "
                                         "pagetype = '%2'")
                              .arg(QLatin1String(name), QLatin1String(art)))
        .toInt();
}

void beschaedigen(const QString& pfad, Schaden schaden, const Inhalt& inhalt) {
    if (schaden == Schaden::neuereVersion) {
        db::ausfuehren(pfad, "UPDATE Einstellungen SET datenbankversion3 = 35");
        db::alleSchliessen();
        return;
    }
    const qint64 groesse = db::wert(pfad, "PRAGMA page_size").toLongLong();
    const qint64 tabellenblatt = seite(pfad, inhalt.tabelle, "leaf");
    const qint64 indexblatt = seite(pfad, inhalt.index, "leaf");
    db::alleSchliessen();
    ASSERT_GT(tabellenblatt, 1);
    ASSERT_GT(indexblatt, 1);
    ASSERT_FALSE(QFile::exists(pfad + QStringLiteral("-wal")));
    QFile datei(pfad);
    ASSERT_TRUE(datei.open(QIODevice::ReadWrite));
    switch (schaden) {
    case Schaden::nullBytes:
        datei.resize(0);
        break;
    case Schaden::gekuerzt:
        datei.resize(datei.size() / 2 + 100);
        break;
    case Schaden::seitenrauschen: {
        QByteArray rauschen(groesse, Qt::Uninitialized);
        QRandomGenerator zufall(72);
        zufall.fillRange(reinterpret_cast<quint32*>(rauschen.data()), groesse / 4);
        datei.seek((tabellenblatt - 1) * groesse);
        datei.write(rauschen);
        break;
    }
    case Schaden::indexinhalt: {
        // The last byte of the page is the last of its first entry: the row it points to. Every
        // page stays well formed; only the whole check, which reads each index against its
        // table, finds it.
        const qint64 stelle = indexblatt * groesse - 1;
        datei.seek(stelle);
        const char alt = datei.read(1).at(0);
        datei.seek(stelle);
        datei.write(QByteArray(1, char(alt ^ 0x01)));
        break;
    }
    case Schaden::neuereVersion:
        break;
    }
}

class StartdateiTest : public SprachstartTest,
                       public testing::WithParamInterface<Startdateifall> {};

} // namespace

TEST_P(StartdateiTest, JedeDateiWirdGanzGeprueftUndJederBefundGenannt) {
    const Startdateifall& fall = GetParam();
    const QString name = dateiname(fall.datei);
    const QString pfad = datei(name);
    const Inhalt teile = inhalt(fall.datei, fall.gelesen);
    // The main database the start works on, unless it is to be made from the template.
    if (fall.datei != Datei::vorlage) aktuelleHauptdatenbank();
    if (fall.datei == Datei::protokoll) QFile::copy(datei("kelon1.exe"), pfad);
    QFile::setPermissions(pfad, QFile::ReadOwner | QFile::WriteOwner);
    for (const QString& sql : teile.fuellen)
        db::ausfuehren(pfad, sql);
    beschaedigen(pfad, fall.schaden, teile);
    const QByteArray beschaedigt = dateiLesen(name);
    const int sprachnummer = int(fall.schaden) % 2 == 0 ? 1 : 2;

    // Each box is shown for real: an offer to set a damaged main database aside is declined by
    // Esc, a message closed by it. Where the start reads the damage itself, its readers write it
    // to the event log and leave the box to the whole check.
    Meldungsantworten boxen;
    boxen.antworten(Qt::Key_Escape);
    const bool gestartet = starten(sprachnummer);
    EXPECT_EQ(gestartet, fall.ende != Ende::beendet);
    const QString befundtext =
        fall.ursache ? textladen(QString::fromLatin1(fall.form), QString::fromLatin1(fall.control),
                                 QString::fromLatin1(fall.ursache))
                           .section(u'%', 0, 0)
                     : QString();
    if (fall.ende == Ende::daneben) {
        // Only a guard against a hang: the check takes what it takes on a loaded machine.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return boxen.offen() == 0 && !boxen.texte().filter(befundtext).isEmpty(); },
            60000));
    }
    EXPECT_EQ(boxen.unerwartet(), 0) << boxen.texte().join('\n').toStdString();
    EXPECT_EQ(boxen.offen(), 0);
    const QString alle = boxen.texte().join(u'\n');
    // Every box names the file.
    ASSERT_FALSE(boxen.texte().isEmpty());
    for (const QString& box : boxen.texte())
        EXPECT_TRUE(box.contains(QDir::toNativeSeparators(pfad))) << box.toStdString();
    // Every part of the text around its placeholders, in the language of the run.
    const auto sagt = [&](const char* form, const char* control, const char* schluessel) {
        const QString text = textladen(QString::fromLatin1(form), QString::fromLatin1(control),
                                       QString::fromLatin1(schluessel));
        ASSERT_FALSE(text.isEmpty()) << schluessel;
        for (const QString& teil :
             text.split(QRegularExpression(QStringLiteral("%\\d")), Qt::SkipEmptyParts))
            EXPECT_TRUE(alle.contains(teil)) << teil.toStdString() << "\n" << alle.toStdString();
    };
    if (fall.ursache) sagt(fall.form, fall.control, fall.ursache);
    if (fall.datei == Datei::protokoll) sagt("haupt", "ereignisprotokoll", "neu");
    db::alleSchliessen();
    switch (fall.ende) {
    case Ende::beendet:
        EXPECT_EQ(dateiLesen(name), beschaedigt) << "the file is left as it was";
        for (const char* rest : {"-shm", "-wal"})
            EXPECT_FALSE(QFile::exists(pfad + QLatin1String(rest))) << rest;
        // A damaged template makes no main database.
        if (fall.datei == Datei::vorlage) {
            EXPECT_FALSE(QFile::exists(datei("kelon.mdb")));
        }
        break;
    case Ende::neuAngelegt:
    case Ende::daneben:
        if (fall.datei == Datei::protokoll) {
            // The damaged log is kept beside the new one, which is whole and says why it is new.
            const QStringList beiseite = QDir(ordner()).entryList({"kelon1_*.dat"}, QDir::Files);
            ASSERT_EQ(beiseite.size(), 1) << QDir(ordner()).entryList().join(',').toStdString();
            EXPECT_TRUE(alle.contains(beiseite.first())) << alle.toStdString();
            EXPECT_EQ(datenbankdatei::ganzPruefen(pfad, {QStringLiteral("Protokoll")}), "");
            EXPECT_FALSE(protokolltexte(pfad).filter(beiseite.first()).isEmpty());
        } else if (fall.ende == Ende::neuAngelegt) {
            EXPECT_EQ(datenbankdatei::ganzPruefen(pfad), "");
        } else {
            // Named with its finding, in the event log as in the box; the program goes on.
            EXPECT_FALSE(protokolltexte(datei("kelon1.dat"))
                             .filter(QDir::toNativeSeparators(pfad))
                             .isEmpty());
        }
        break;
    }
}

using ListeZuerstTest = SprachstartTest;

// Damage that the list and the editor meet before the whole check beside the window has found
// it: one box tells it, the check's, with the finding and the way out, answered by its key; the
// event log holds the readers' line and the check's.
TEST_F(ListeZuerstTest, EineBoxFuerEinenSchaden) {
    const QString pfad = datei("kelon.mdb");
    aktuelleHauptdatenbank();
    const Inhalt teile = inhalt(Datei::hauptdatenbank, true);
    for (const QString& sql : teile.fuellen)
        db::ausfuehren(pfad, sql);
    beschaedigen(pfad, Schaden::seitenrauschen, teile);
    Meldungsantworten boxen;
    boxen.antworten(Qt::Key_Return);
    // The check beside the window waits until the list has met the damage: on a machine with a
    // core to spare it checks so small a file before the window's first paint, and the readers
    // then meet a damage already told.
    std::atomic<bool> gelesen = false;
    datenbankdatei::setSchritthaken([&gelesen](const QString& schritt) {
        for (int i = 0; schritt == QLatin1String("pruefen") && !gelesen && i < 3000; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    });
    const auto haken = qScopeGuard([] { datenbankdatei::setSchritthaken({}); });
    ASSERT_TRUE(starten(1));
    const auto teil = [](const char* form, const char* control, const char* schluessel, int i) {
        return textladen(QString::fromLatin1(form), QString::fromLatin1(control),
                         QString::fromLatin1(schluessel))
            .split(QRegularExpression(QStringLiteral("%\\d")))
            .value(i);
    };
    const QString befund = teil("Datenbank", "befund", "seite", 0);
    const QString weg = teil("frmstart", "kelonmdb", "befund", 2);
    const QString lesefehler = teil("Datenbank", "lesefehler", "text", 1);
    const QString beschaedigt = teil("frmstart", "kelonmdb", "beschaedigt", 1);
    const QString logdatei = datei("kelon1.dat");
    // Only guards against a hang: the check takes what it takes on a loaded machine.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return !protokolltexte(logdatei).filter(lesefehler).isEmpty(); }, 60000));
    gelesen = true;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return boxen.offen() == 0 && protokolltexte(logdatei).filter(beschaedigt).size() == 1;
        },
        60000));
    // The paints and reads after the finding tell nothing more.
    for (int i = 0; i < 3; ++i) {
        haupt().update();
        QTest::qWait(20);
    }
    ASSERT_EQ(boxen.texte().size(), 1) << boxen.texte().join("\n---\n").toStdString();
    EXPECT_EQ(boxen.unerwartet(), 0);
    const QString box = boxen.texte().first();
    for (const QString& teil : {QDir::toNativeSeparators(pfad), befund, weg})
        EXPECT_TRUE(box.contains(teil)) << teil.toStdString() << "\n" << box.toStdString();
    const QStringList log = protokolltexte(logdatei);
    EXPECT_EQ(log.filter(lesefehler).size(), 1) << log.join(u'\n').toStdString();
    EXPECT_EQ(log.filter(beschaedigt).size(), 1) << log.join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, StartdateiTest,
    testing::Values(Startdateifall{"kelon_null", Datei::hauptdatenbank, Schaden::nullBytes,
                                   Ende::neuAngelegt, "frmstart", "kelonmdb", "leer"},
                    Startdateifall{"kelon_gekuerzt", Datei::hauptdatenbank, Schaden::gekuerzt,
                                   Ende::beendet, "Datenbank", "befund", "abgeschnitten"},
                    Startdateifall{"kelon_seite", Datei::hauptdatenbank, Schaden::seitenrauschen,
                                   Ende::daneben, "Datenbank", "befund", "seite"},
                    Startdateifall{"kelon_seite_gelesen", Datei::hauptdatenbank,
                                   Schaden::seitenrauschen, Ende::daneben, "Datenbank", "befund",
                                   "seite", true},
                    Startdateifall{"kelon_index", Datei::hauptdatenbank, Schaden::indexinhalt,
                                   Ende::daneben, "Datenbank", "befund", "index"},
                    Startdateifall{"kelon_neuer", Datei::hauptdatenbank, Schaden::neuereVersion,
                                   Ende::beendet, "Aktualisierung", "meldung", "neuer"},
                    Startdateifall{"vorlage_null", Datei::vorlage, Schaden::nullBytes,
                                   Ende::beendet, "Datenbank", "befund", "leer"},
                    Startdateifall{"vorlage_gekuerzt", Datei::vorlage, Schaden::gekuerzt,
                                   Ende::beendet, "Datenbank", "befund", "abgeschnitten"},
                    Startdateifall{"vorlage_seite", Datei::vorlage, Schaden::seitenrauschen,
                                   Ende::beendet, "Datenbank", "befund", "seite"},
                    Startdateifall{"vorlage_index", Datei::vorlage, Schaden::indexinhalt,
                                   Ende::beendet, "Datenbank", "befund", "index"},
                    Startdateifall{"vorlage_neuer", Datei::vorlage, Schaden::neuereVersion,
                                   Ende::beendet, "Aktualisierung", "meldung", "vorlageNeuer"},
                    Startdateifall{"protokoll_null", Datei::protokoll, Schaden::nullBytes,
                                   Ende::neuAngelegt, "Datenbank", "befund", "leer"},
                    Startdateifall{"protokoll_gekuerzt", Datei::protokoll, Schaden::gekuerzt,
                                   Ende::neuAngelegt, "Datenbank", "befund", "abgeschnitten"},
                    Startdateifall{"protokoll_seite", Datei::protokoll, Schaden::seitenrauschen,
                                   Ende::daneben, "Datenbank", "befund", "seite"},
                    Startdateifall{"protokoll_index", Datei::protokoll, Schaden::indexinhalt,
                                   Ende::daneben, "Datenbank", "befund", "index"},
                    Startdateifall{"texte_null", Datei::texte, Schaden::nullBytes, Ende::beendet,
                                   nullptr, nullptr, nullptr},
                    Startdateifall{"texte_gekuerzt", Datei::texte, Schaden::gekuerzt, Ende::beendet,
                                   nullptr, nullptr, nullptr},
                    Startdateifall{"texte_seite", Datei::texte, Schaden::seitenrauschen,
                                   Ende::beendet, nullptr, nullptr, nullptr},
                    Startdateifall{"texte_index", Datei::texte, Schaden::indexinhalt, Ende::beendet,
                                   nullptr, nullptr, nullptr}),
    [](const testing::TestParamInfo<Startdateifall>& info) {
        return std::string(info.param.name);
    });

} // namespace startdateien
