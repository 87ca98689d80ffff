/*
 * Checks how bytes off the line become records: appending to the buffer drops what precedes the
 * first line feed, saetzeEntnehmen hands whole records of the requested length to a callback, and
 * Elektronikdatensatz::lesen turns a record into channels, time counter and status. A record
 * starts with a line feed, and its numbers are hexadecimal with the lowest byte first. Damaged or
 * wrongly sized pieces are dropped and counted, while an incomplete end waits for more bytes. The
 * simulator builds much of the input, and a record written out by hand checks the simulator in
 * turn.
 */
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

// The light-barrier digit serves as a label: read back in the callback, it tells which records
// were taken and in what order.
QByteArray kurzsatz(char lichtschranken = '0') {
    return Elektroniksimulator::kurzsatz({1, 2, 3, 4}, 0, lichtschranken);
}

} // namespace

TEST(ElektronikdatensatzTest, LiestKanaeleZeitzaehlerUndStatus) {
    // Counted from 1, the line feed is at position 1, the six-digit channels start at 7, 15, 23
    // and 31, the time counter at 55 and the status group at 63, and the carriage return is at 79.
    ASSERT_EQ(beispielsatz.size(), 79);
    const Elektronikdatensatz d = Elektronikdatensatz::lesen(beispielsatz);
    // A84503 has its bytes reversed to 0x0345A8, which is 214440. The second channel is written in
    // lower case and gives the same value.
    EXPECT_EQ(d.ecken, (std::array<qint32, 4>{214440, 214440, 214440, 0x345A80}));
    EXPECT_EQ(d.zeit, 0x302010);
    EXPECT_EQ(d.status, "01020000");
    // Of the status 01020000 the second character is the light-barrier digit and the fourth the
    // error digit.
    EXPECT_EQ(d.lichtschrankenziffer(), '1');
    EXPECT_EQ(d.fehlerziffer(), '2');

    // The simulator writes its digits in upper case, hence toUpper for the lower-case second
    // channel.
    EXPECT_EQ(Elektroniksimulator::kurzsatz({214440, 214440, 214440, 0x345A80}, 0x302010, '1', '2'),
              beispielsatz.toUpper())
        << "the simulator builds the same record";
}

TEST(ElektronikdatensatzTest, FeldOhneHexadezimalzahlIstFehler13) {
    // Positions count from 1: 7 and 12 are the ends of channel 1, 20 and 36 the last digits of
    // channels 2 and 4, 60 the last digit of the time counter. A blank, a minus sign and a line
    // feed must fail too, although general number conversions often accept them at the edge of a
    // number.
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
    // Dropping such bytes at once keeps noise on the line from filling the buffer.
    elektronikpuffer::anfuegen(puffer, QByteArray(10000, '\xFF'));
    EXPECT_TRUE(puffer.isEmpty()) << "without a line feed nothing is part of a record";
    // Just the carriage return before the first line feed goes. The later line feed stays, as it
    // starts the next record.
    elektronikpuffer::anfuegen(puffer, "\r\nAB\nC");
    EXPECT_EQ(puffer, "\nAB\nC");
    elektronikpuffer::anfuegen(puffer, "D\n");
    EXPECT_EQ(puffer, "\nAB\nCD\n") << "a line feed at the first position stays";
}

TEST(ElektronikdatensatzTest, SatzlaengeNachTelegrammart) {
    EXPECT_EQ(elektronikpuffer::satzlaenge("Long"), 368);
    EXPECT_EQ(elektronikpuffer::satzlaenge("Short"), 79);
    // The kind is compared with its case, and an unknown or empty one gives length 0.
    EXPECT_EQ(elektronikpuffer::satzlaenge("short"), 0);
    EXPECT_EQ(elektronikpuffer::satzlaenge(""), 0);
}

TEST(ElektronikdatensatzTest, ZweihundertZeichenGebenZweiSaetzeUndZweiundvierzigRest) {
    QByteArray puffer;
    // Two records take 2 x 79 = 158 of the 200 bytes, so 42 bytes of the third are left and must
    // survive the call.
    elektronikpuffer::anfuegen(puffer, (kurzsatz('1') + kurzsatz('2') + kurzsatz('3')).left(200));
    QList<char> ziffern;
    const auto entnahme =
        elektronikpuffer::saetzeEntnehmen(puffer, 79, [&](const QByteArray& satz) {
            EXPECT_EQ(satz.size(), 79);
            ziffern << Elektronikdatensatz::lesen(satz).lichtschrankenziffer();
        });
    EXPECT_EQ(entnahme.genommen, 2);
    EXPECT_EQ(entnahme.verworfen, 0);
    EXPECT_EQ(ziffern, (QList<char>{'1', '2'}));
    EXPECT_EQ(puffer, kurzsatz('3').left(42));

    // The missing 37 bytes bring the rest of 42 up to a whole record of 79.
    elektronikpuffer::anfuegen(puffer, kurzsatz('3').mid(42));
    EXPECT_EQ(elektronikpuffer::saetzeEntnehmen(
                  puffer, 79,
                  [&](const QByteArray& satz) {
                      ziffern << Elektronikdatensatz::lesen(satz).lichtschrankenziffer();
                  })
                  .genommen,
              1)
        << "a record split over two ticks is taken whole";
    EXPECT_EQ(ziffern.last(), '3');
    EXPECT_TRUE(puffer.isEmpty());
}

TEST(ElektronikdatensatzTest, SatzDerScheitertBleibtImPuffer) {
    QByteArray puffer = kurzsatz() + kurzsatz();
    // The callback fails on the first record, and afterwards both are still there, 2 x 79 = 158
    // bytes. A further call would therefore meet the same record again.
    EXPECT_THROW(elektronikpuffer::saetzeEntnehmen(
                     puffer, 79, [](const QByteArray&) { throw Fehler(fehlernummer::ueberlauf); }),
                 Fehler);
    EXPECT_EQ(puffer.size(), 158);
}

// Between two whole records one damaged the way a line damages them: it is dropped and counted,
// and both neighbours are taken.
TEST(ElektronikdatensatzTest, BeschaedigterSatzWirdVerworfenUndDasLesenGehtWeiter) {
    struct Fall {
        const char* name;
        std::function<QByteArray(QByteArray)> schaden;
    };
    // Positions count from 1, as in the record's layout. The returned function outlives this call,
    // so it captures both values by copy.
    const auto ersetzt = [](int position, char zeichen) {
        return [=](QByteArray satz) {
            satz[position - 1] = zeichen;
            return satz;
        };
    };
    // Positions 9, 36 and 58 lie in number fields, while 40 lies in the zeros between channel 4
    // and the time counter, where the line feed splits the record. A lost byte leaves 78 bytes and
    // an added one makes 80, instead of 79.
    const Fall faelle[] = {
        {"non-hex in channel 1", ersetzt(9, 'G')},
        {"blank in channel 4", ersetzt(36, ' ')},
        {"non-hex in the time counter", ersetzt(58, 'x')},
        {"line feed inside", ersetzt(40, '\n')},
        {"byte lost", [](QByteArray satz) { return satz.remove(20, 1); }},
        {"byte lost at the end", [](QByteArray satz) { return satz.chopped(1); }},
        {"byte added", [](QByteArray satz) { return satz.insert(30, 'A'); }},
        {"line noise", [](QByteArray) { return QByteArray("\nFFFFFFFFFFFF"); }},
    };
    for (const Fall& f : faelle) {
        QByteArray puffer;
        elektronikpuffer::anfuegen(puffer,
                                   kurzsatz('1') + f.schaden(kurzsatz('2')) + kurzsatz('3'));
        QList<char> ziffern;
        const auto entnahme =
            elektronikpuffer::saetzeEntnehmen(puffer, 79, [&](const QByteArray& satz) {
                ziffern << Elektronikdatensatz::lesen(satz).lichtschrankenziffer();
            });
        EXPECT_EQ(ziffern, (QList<char>{'1', '3'})) << f.name;
        // The count is a lower bound because damage can leave more than one piece: a line feed
        // inside makes two out of one record.
        EXPECT_GE(entnahme.verworfen, 1) << f.name;
        EXPECT_TRUE(puffer.isEmpty()) << f.name;
    }
}

// The status group is text: a light-barrier digit that is no digit, or an error digit outside
// the hexadecimal digits, is read as the table says (free, no error), not dropped as damage.
TEST(ElektronikdatensatzTest, UngewoehnlicheStatusziffernSindKeinSchaden) {
    for (const auto& [schranke, fehler] : {std::pair{'A', '0'}, {'0', 'G'}, {'.', 'Z'}}) {
        // Three records in a row show that reading stays in step after such a digit.
        QByteArray puffer =
            Elektroniksimulator::kurzsatz({1, 2, 3, 4}, 0, schranke, fehler).repeated(3);
        int genommen = 0;
        const auto entnahme =
            elektronikpuffer::saetzeEntnehmen(puffer, 79, [&](const QByteArray&) { ++genommen; });
        EXPECT_EQ(genommen, 3) << schranke << fehler;
        EXPECT_EQ(entnahme.verworfen, 0) << schranke << fehler;
    }
}

TEST(ElektronikdatensatzTest, UeberlangerSatzOhneFolgendenZeilenvorschubWirdVerworfen) {
    // The 80th byte is no line feed, so the piece is longer than a record and goes as a whole, its
    // first 79 bytes included. Without that byte it would be taken.
    QByteArray puffer = kurzsatz() + "0";
    const auto entnahme = elektronikpuffer::saetzeEntnehmen(
        puffer, 79, [](const QByteArray&) { ADD_FAILURE() << "taken"; });
    EXPECT_EQ(entnahme.verworfen, 1);
    EXPECT_TRUE(puffer.isEmpty());
}

TEST(ElektronikdatensatzTest, SaetzeDerAnderenArtHabenDieFalscheLaenge) {
    // While Long records are requested, Short ones are dropped; the last waits, as it could
    // still grow to a Long record.
    QByteArray puffer = kurzsatz().repeated(5);
    // Each of the first four is followed by a line feed, which settles its length at 79 instead of
    // 368.
    auto entnahme = elektronikpuffer::saetzeEntnehmen(
        puffer, 368, [](const QByteArray&) { ADD_FAILURE() << "taken"; });
    EXPECT_EQ(entnahme.verworfen, 4);
    EXPECT_EQ(puffer, kurzsatz());

    const QByteArray lang = Elektroniksimulator::langsatz({1, 2, 3, 4}, 0, '0', '0', {});
    ASSERT_EQ(lang.size(), 368);
    EXPECT_TRUE(Elektronikdatensatz::unversehrt(lang, 368));
    puffer = lang + lang;
    // Here the last one does not wait: with 368 bytes it is already past 79 and could not become a
    // Short record.
    entnahme = elektronikpuffer::saetzeEntnehmen(
        puffer, 79, [](const QByteArray&) { ADD_FAILURE() << "taken"; });
    EXPECT_EQ(entnahme.verworfen, 2);
}

TEST(ElektronikdatensatzTest, KanalAmEndeSeinesBereichsIstUeberlast) {
    EXPECT_FALSE(Elektronikdatensatz::lesen(beispielsatz).ueberlast());
    // 0xFFFFFF is the largest value six hexadecimal digits can hold. One less is no overload, and
    // neither is 0 in the other channels.
    const QByteArray satz =
        Elektroniksimulator::kurzsatz({214440, 0xFFFFFF, 214440, 214440}, 0, '0');
    EXPECT_TRUE(Elektronikdatensatz::unversehrt(satz, 79)) << "an overload is no damage";
    EXPECT_TRUE(Elektronikdatensatz::lesen(satz).ueberlast());
    EXPECT_FALSE(
        Elektronikdatensatz::lesen(Elektroniksimulator::kurzsatz({0xFFFFFE, 0, 0, 0}, 0, '0'))
            .ueberlast());
}
