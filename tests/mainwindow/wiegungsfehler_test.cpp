// A weighing that the database does not take, on each way the window writes one (the scale's
// new row, an axle, the editor's save, the delete button): the box the operator meets stands in
// the event log too, once.
#include "betriebsartwahl.h"
#include "mainwindow/befehlsleiste.h"
#include "mainwindow/wiegebereich.h"
#include "mainwindow/wiegefenster.h"
#include "support/meldungsantworten.h"

#include <QCoreApplication>

namespace wiegungsfehler_test {
namespace {

class WiegungsfehlerTest;

struct Fehlerfall {
    const char* name;
    // Weighing 41 in the editor before the write fails.
    bool imEditor;
    // When the write fails.
    const char* trigger;
    // Drives the write to its failure.
    void (*ausloesen)(WiegungsfehlerTest& t);
    // The operator is asked first, and answers Ja.
    bool frage;
    // The box's text starts with this text of the haupt form.
    const char* control;
    const char* property;
    // The box drops the error's number and cause, which the log line keeps after its text.
    bool ursacheNurImProtokoll;
};

class WiegungsfehlerTest : public WiegefensterTest, public testing::WithParamInterface<Fehlerfall> {
public:
    using WiegefensterTest::h;

    void fahrzeug(int achsen) {
        for (int i = 0; i < achsen; ++i)
            achse(6000 + 1000 * i, 4);
        abwarten();
        QCoreApplication::processEvents(); // a box is shown once the tick has ended
    }

    // Weighing 41 in the editor, in edit mode.
    void bearbeiten() {
        alteWiegung(41);
        h->liste().anzeigewiegungen();
        betriebsartWaehlen(h->wiege().optbearbeiten());
        ASSERT_EQ(h->editor().txtnummer()->text(), "41");
    }
};

const Fehlerfall faelle[] = {
    {"NeueWiegung", false, "BEFORE INSERT ON Wiegungen",
     [](WiegungsfehlerTest& t) { t.fahrzeug(2); }, false, "wiegungdatensatzanlegen", "1", false},
    {"Achse", false, "BEFORE INSERT ON Gewichte WHEN NEW.achse = 2",
     [](WiegungsfehlerTest& t) { t.fahrzeug(3); }, false, "allgemein", "wiegungnichtgespeichert",
     false},
    {"Bearbeitet", true, "BEFORE UPDATE ON Wiegungen",
     [](WiegungsfehlerTest& t) {
         t.h->editor().txtanmerkung()->setText(QStringLiteral("Gerste"));
         EXPECT_FALSE(t.h->editor().speichernwiegungen());
     },
     false, "allgemein", "17", false},
    {"Geloescht", true, "BEFORE DELETE ON Wiegungen",
     [](WiegungsfehlerTest& t) {
         QTest::mouseClick(t.h->befehlsleiste().cmdlöschen(), Qt::LeftButton);
     },
     true, "cmdlöschen", "1", true},
};

TEST_P(WiegungsfehlerTest, DieMeldungStehtImProtokoll) {
    const Fehlerfall& fall = GetParam();
    if (fall.imEditor) {
        ASSERT_NO_FATAL_FAILURE(bearbeiten());
    }
    db::sqliteAbfrage(mdb(), QStringLiteral("CREATE TRIGGER fehler %1 BEGIN SELECT "
                                            "RAISE(ABORT, 'Datenträger voll'); END")
                                 .arg(QString::fromLatin1(fall.trigger)));
    Meldungsantworten boxen;
    if (fall.frage) boxen.antworten(jaTaste());
    boxen.antworten(Qt::Key_Return);
    fall.ausloesen(*this);
    ereignisseAbarbeiten();
    EXPECT_EQ(boxen.unerwartet(), 0);
    EXPECT_EQ(boxen.offen(), 0);

    ASSERT_FALSE(meldung::aufgezeichnet().isEmpty());
    const QString box = meldung::aufgezeichnet().last().text;
    EXPECT_TRUE(box.startsWith(textladen(QStringLiteral("haupt"), QString::fromUtf8(fall.control),
                                         QString::fromLatin1(fall.property))))
        << box.toStdString();
    QStringList zeilen;
    for (const QString& zeile : protokoll())
        if (zeile.startsWith(box)) zeilen << zeile;
    ASSERT_EQ(zeilen.size(), 1) << zeilen.join(u'|').toStdString();
    if (fall.ursacheNurImProtokoll)
        EXPECT_TRUE(zeilen.front().startsWith(box + QStringLiteral("\n\n")) &&
                    zeilen.front().size() > box.size() + 2)
            << zeilen.front().toStdString();
    else
        EXPECT_EQ(zeilen.front(), box);
}

INSTANTIATE_TEST_SUITE_P(Schreibwege, WiegungsfehlerTest, testing::ValuesIn(faelle),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace wiegungsfehler_test
