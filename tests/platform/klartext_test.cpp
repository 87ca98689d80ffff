#include "platform/klartext.h"

#include <gtest/gtest.h>

// Every letter of the program's nine languages and of the names a site stores reaches a text
// printer as plain ASCII that a reader still reads as the name.
TEST(Klartext, JederBuchstabeAlsAscii) {
    const struct {
        const char* text;
        const char* ascii;
    } faelle[] = {
        {"Müller Größe ÄÖÜ", "Mueller Groesse AeOeUe"},
        {"Łódź żółć ąę Śląsk", "Lodz zolc ae Slask"},
        {"İzmir ışığı Şahin", "Izmir isigi Sahin"},
        {"Čížek řeřicha ů", "Cizek rericha u"},
        {"Győr Űrhajó", "Gyor Urhajo"},
        {"Āboliņš ķēķis ļ Õun", "Abolins kekis l Oun"},
        {"Šiauliai ėįųū", "Siauliai eiuu"},
        {"Ørsted Æble", "Orsted AEble"},
        {"Preis 5 € – „gut“ … 3°", "Preis 5 EUR - \"gut\" ... 3Grad"},
        {"Zeile 1\nZeile\t2", "Zeile 1\nZeile\t2"},
        {"中", "?"},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(alsKlartext(QString::fromUtf8(f.text)), QByteArray(f.ascii)) << f.text;
}
