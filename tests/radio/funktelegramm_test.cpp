/*
 * Checks the decoding of two-byte radio telegrams and the tables that turn a key code into a key
 * number or a keypad input. The tables are run through code by code, so a changed entry shows up
 * with its code.
 */
#include "radio/funktelegramm.h"

#include <gtest/gtest.h>

using namespace funktelegramm;

TEST(Funktelegramm, ZweiBytesSindEinTelegramm) {
    const auto t = lesen(QByteArray::fromHex("0C3B"));
    ASSERT_TRUE(t);
    EXPECT_EQ(t->sender, 12);
    EXPECT_EQ(t->code, u'B');
    EXPECT_EQ(alsHex(QByteArray::fromHex("0C3B")), QStringLiteral("C 3B"));
    // Only the low four bits of byte 2 count; byte 1 is unsigned.
    EXPECT_EQ(lesen(QByteArray::fromHex("0CFB"))->code, u'B');
    EXPECT_EQ(lesen(QByteArray::fromHex("FF00"))->sender, 255);
    EXPECT_FALSE(lesen(QByteArray::fromHex("0C")));
    EXPECT_FALSE(lesen(QByteArray::fromHex("0C3B0C")));
}

TEST(Funktelegramm, Tastentabelle) {
    // Keys 1 to 12 of the twelve-key pad, in order.
    const QString zwoelf = QStringLiteral("873EACBD9156");
    for (int i = 0; i < zwoelf.size(); ++i)
        EXPECT_EQ(tasteZwoelf(zwoelf[i]), i + 1) << zwoelf[i].toLatin1();
    for (QChar c : QStringLiteral("024F"))
        EXPECT_EQ(tasteZwoelf(c), 0);
    for (QChar c : QStringLiteral("0123456789ABCDEF")) {
        // D and B are keys 1 and 2 here but keys 8 and 7 on the twelve-key pad; an unregistered
        // transmitter gets the two-key reading first.
        const short zwei = c == u'D' ? 1 : c == u'B' ? 2 : 0;
        EXPECT_EQ(tasteZwei(c), zwei);
        EXPECT_EQ(tasteUnregistriert(c), zwei ? zwei : tasteZwoelf(c));
    }
}

TEST(Funktelegramm, Tastatureingabe) {
    using Art = Tastatureingabe::Art;
    const QString ziffern = QStringLiteral("0123456789ABCDEF");
    // One entry per code 0 to F: a digit as itself, -1 for cancel, -2 for delete and -3 for the
    // remaining kind. Code 5 gives the digit 0.
    const int erwartet[] = {0, -1, -2, 3, -2, 0, -3, 2, 1, 9, 5, 7, 6, 8, 4, -2};
    for (int i = 0; i < 16; ++i) {
        const auto e = tastatureingabe(ziffern[i]);
        const int ist = e.art == Art::Ziffer      ? e.ziffer
                        : e.art == Art::Abbrechen ? -1
                        : e.art == Art::Loeschen  ? -2
                                                  : -3;
        EXPECT_EQ(ist, erwartet[i]) << ziffern[i].toLatin1();
    }
}
