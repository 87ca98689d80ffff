// The start speaks the language of the last run from its first window on: the splash, the boxes
// about kelon.mdb and the event-log lines that say what the operator reads. The lines whose
// words are fixed for every site (start, end, axles, export, deletions, backup) stay German.
#include "sprachstart.h"
#include "support/meldungsantworten.h"
#include "widgets/frmstart.h"

#include <QApplication>
#include <QDir>
#include <QLabel>

namespace {

// The splash's notice as it shows.
class Startbildtext : public QObject {
public:
    Startbildtext() { qApp->installEventFilter(this); }
    ~Startbildtext() override { qApp->removeEventFilter(this); }

    QString text;

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override {
        if (auto* start = qobject_cast<Frmstart*>(objekt);
            start && ereignis->type() == QEvent::Show)
            text = start->Label2->text();
        return false;
    }
};

struct Sprachfall {
    const char* name;
    int sprachnummer;
    const char* startbild; // the splash's notice begins so
    const char* leer;      // the box and the event log about an empty kelon.mdb, before its name
    const char* leerDanach;
    const char* unterbrochen; // a weighing left open that is not in the database
};

void PrintTo(const Sprachfall& f, std::ostream* aus) {
    *aus << f.name;
}

class StartspracheTest : public SprachstartTest, public testing::WithParamInterface<Sprachfall> {};

} // namespace

TEST_P(StartspracheTest, StartbildMeldungenUndProtokollInDerSpracheDesLetztenLaufs) {
    const Sprachfall& fall = GetParam();
    dateiSchreiben("kelon.mdb", "");
    dateiSchreiben("Wiegung.offen", "99\n5\nkelon.mdb\n");
    const QString name = QDir::toNativeSeparators(datei("kelon.mdb"));
    const QString leer = QString::fromUtf8(fall.leer) + name + QString::fromUtf8(fall.leerDanach);

    Startbildtext startbild;
    {
        Meldungsantworten boxen;
        boxen.antworten(Qt::Key_Return);
        ASSERT_TRUE(starten(fall.sprachnummer));
        EXPECT_EQ(boxen.texte(), QStringList{leer});
        EXPECT_EQ(boxen.unerwartet(), 0);
    }
    EXPECT_TRUE(startbild.text.startsWith(QString::fromUtf8(fall.startbild)))
        << startbild.text.toStdString();

    const QStringList zeilen = protokolltexte(datei("kelon1.dat"));
    EXPECT_TRUE(zeilen.contains(leer)) << zeilen.join('\n').toStdString();
    EXPECT_TRUE(zeilen.contains(QString::fromUtf8(fall.unterbrochen)))
        << zeilen.join('\n').toStdString();
    EXPECT_EQ(zeilen.filter(QStringLiteral("*** Start Quolva-Dazuzorevazor  - ")).size(), 1)
        << zeilen.join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Sprachen, StartspracheTest,
    testing::Values(
        Sprachfall{"deutsch", 1, "Dieses Programm ist urheberrechtlich geschützt.",
                   "Die Datenbank '",
                   "' ist leer (0 Bytes). Sie wird aus der Vorlage 'kelon.neu' neu angelegt.",
                   "Wiegung 5 nicht abgeschlossen (Programmende während der Wiegung): nicht in "
                   "der Datenbank"},
        Sprachfall{"englisch", 2, "This program is protected by copyright.", "The database '",
                   "' is empty (0 bytes). It is made anew from the template 'kelon.neu'.",
                   "Weighing 5 not completed (program ended during the weighing): not in the "
                   "database"},
        Sprachfall{"franzoesisch", 3, "Ce programme est protégé par le droit d'auteur.",
                   "La base de données '",
                   "' est vide (0 octet). Elle est recréée à partir du modèle 'kelon.neu'.",
                   "Pesée 5 non terminée (fin du programme pendant la pesée) : absente de la "
                   "base de données"}),
    [](const testing::TestParamInfo<Sprachfall>& info) { return std::string(info.param.name); });
