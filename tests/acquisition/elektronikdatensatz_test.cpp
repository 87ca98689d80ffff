#include "acquisition/elektronikdatensatz.h"
#include "platform/fehler.h"
#include "simulatoren/elektroniksimulator.h"
#include "support/pruefhilfen.h"

#include <gtest/gtest.h>

namespace {

// A Short record written out field by field.
const QByteArray beispielsatz = QByteArray("\n") + "00000" + "A84503" + "00" + "a84503" + "00" +
                                "A84503" + "00" + "805A34" + QByteArray(18, '0') + "102030" + "00" +
                                "01020000" + "00000000\r";

QByteArray kurzsatz(char lichtschranken = '0') {
    return Elektroniksimulator::kurzsatz({1, 2, 3, 4}, 0, lichtschranken);
}

} // namespace

TEST(ElektronikdatensatzTest, LiestKanaeleZeitzaehlerUndStatus) {
    ASSERT_EQ(beispielsatz.size(), 79);
    const Elektronikdatensatz d = Elektronikdatensatz::lesen(beispielsatz);
    EXPECT_EQ(d.ecken, (std::array<qint32, 4>{214440, 214440, 214440, 0x345A80}));
    EXPECT_EQ(d.zeit, 0x302010);
    EXPECT_EQ(d.status, "01020000");
    EXPECT_EQ(d.lichtschrankenziffer(), '1');
    EXPECT_EQ(d.fehlerziffer(), '2');

    EXPECT_EQ(Elektroniksimulator::kurzsatz({214440, 214440, 214440, 0x345A80}, 0x302010, '1', '2'),
              beispielsatz.toUpper())
        << "the simulator builds the same record";
}

TEST(ElektronikdatensatzTest, FeldOhneHexadezimalzahlIstFehler13) {
    for (const auto& [position, zeichen] :
         {std::pair{7, 'G'}, {12, ' '}, {20, '-'}, {36, '\n'}, {60, 'x'}}) {
        QByteArray satz = beispielsatz;
        satz[position - 1] = zeichen;
        EXPECT_THAT([&] { Elektronikdatensatz::lesen(satz); },
                    wirftFehler(fehlernummer::typenUnvertraeglich))
            << position;
    }
    QByteArray nurStatus = beispielsatz;
    nurStatus.replace(62, 8, "xyz!?..."); // the status group is text
    EXPECT_NO_THROW(Elektronikdatensatz::lesen(nurStatus));
}

TEST(ElektronikdatensatzTest, PufferBeginntAmErstenZeilenvorschub) {
    QByteArray puffer;
    elektronikpuffer::anfuegen(puffer, "Rest");
    EXPECT_EQ(puffer, "Rest") << "without a line feed the buffer stays";
    elektronikpuffer::anfuegen(puffer, "\r\nAB\nC");
    EXPECT_EQ(puffer, "\nAB\nC");
    elektronikpuffer::anfuegen(puffer, "D\n");
    EXPECT_EQ(puffer, "\nAB\nCD\n") << "a line feed at the first position stays";
}

TEST(ElektronikdatensatzTest, SatzlaengeNachTelegrammartUndFuellung) {
    const QByteArray lang(368, '0'), kurz(79, '0');
    EXPECT_EQ(elektronikpuffer::satzlaenge(lang, "Long"), 368);
    EXPECT_EQ(elektronikpuffer::satzlaenge(QByteArray(300, '0'), "Long"), 0)
        << "no Short records while Long ones are requested";
    EXPECT_EQ(elektronikpuffer::satzlaenge(kurz, "Short"), 79);
    EXPECT_EQ(elektronikpuffer::satzlaenge(kurz.chopped(1), "Short"), 0);
    EXPECT_EQ(elektronikpuffer::satzlaenge(lang, "short"), 0);
    EXPECT_EQ(elektronikpuffer::satzlaenge(lang, ""), 0);
}

TEST(ElektronikdatensatzTest, ZweihundertZeichenGebenZweiSaetzeUndZweiundvierzigRest) {
    QByteArray puffer;
    elektronikpuffer::anfuegen(puffer, (kurzsatz('1') + kurzsatz('2') + kurzsatz('3')).left(200));
    QList<char> ziffern;
    const int anzahl = elektronikpuffer::saetzeEntnehmen(
        puffer, elektronikpuffer::satzlaenge(puffer, "Short"), [&](const QByteArray& satz) {
            EXPECT_EQ(satz.size(), 79);
            ziffern << Elektronikdatensatz::lesen(satz).lichtschrankenziffer();
        });
    EXPECT_EQ(anzahl, 2);
    EXPECT_EQ(ziffern, (QList<char>{'1', '2'}));
    EXPECT_EQ(puffer.size(), 42);
    EXPECT_EQ(puffer, kurzsatz('3').left(42));
}

TEST(ElektronikdatensatzTest, SatzDerScheitertBleibtImPuffer) {
    QByteArray puffer = kurzsatz() + kurzsatz();
    EXPECT_THROW(elektronikpuffer::saetzeEntnehmen(
                     puffer, 79, [](const QByteArray&) { throw Fehler(fehlernummer::ueberlauf); }),
                 Fehler);
    EXPECT_EQ(puffer.size(), 158);
}

TEST(ElektronikdatensatzTest, SaetzeDerAnderenArtWerdenJeTickEinmalGenommen) {
    // Short records while Long ones are requested: one 368-character piece is taken, then the
    // rest does not begin with a line feed until the next tick cuts it.
    QByteArray puffer;
    elektronikpuffer::anfuegen(puffer, kurzsatz().repeated(5));
    EXPECT_EQ(elektronikpuffer::saetzeEntnehmen(
                  puffer, elektronikpuffer::satzlaenge(puffer, "Long"), [](const QByteArray&) {}),
              1);
    EXPECT_EQ(puffer.size(), 5 * 79 - 368);
    elektronikpuffer::anfuegen(puffer, kurzsatz());
    EXPECT_EQ(puffer, kurzsatz()) << "the next tick resynchronises at the line feed";

    // Long records while Short ones are requested: the first 79 characters of each.
    const QByteArray lang = Elektroniksimulator::langsatz({1, 2, 3, 4}, 0, '0', '0', {});
    ASSERT_EQ(lang.size(), 368);
    puffer.clear();
    elektronikpuffer::anfuegen(puffer, lang + lang);
    QByteArray genommen;
    EXPECT_EQ(elektronikpuffer::saetzeEntnehmen(puffer,
                                                elektronikpuffer::satzlaenge(puffer, "Short"),
                                                [&](const QByteArray& satz) { genommen = satz; }),
              1);
    EXPECT_EQ(genommen, lang.left(79));
    EXPECT_EQ(Elektronikdatensatz::lesen(genommen).ecken, (std::array<qint32, 4>{1, 2, 3, 4}));
}
