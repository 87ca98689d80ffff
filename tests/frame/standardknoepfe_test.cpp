#include "frame/globale.h"
#include "frame/texte.h"
#include "platform/qttexte.h"
#include "support/testumgebung.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <gtest/gtest.h>

// The buttons of a question box speak the program's language in all nine, also where Qt ships no
// translation of its own (Estonian, Lithuanian): no "Yes", "No" or "Cancel" in another language.
namespace standardknoepfe_test {

class Standardknoepfe : public KelonTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        KelonTest::SetUp();
        programm.programmpfad = ordner();
        vorlageKopieren("texte.mdb");
        sprache.sprachnummer = short(GetParam());
        // As a language change does.
        sprachvariablen();
        qtTexteLaden(sprachkuerzel(sprache.sprachnummer));
    }
    void TearDown() override {
        sprache.sprachnummer = 1;
        KelonTest::TearDown();
    }
};

TEST_P(Standardknoepfe, InDerSpracheDesProgramms) {
    QMessageBox box;
    const struct {
        QMessageBox::StandardButton knopf;
        const char* englisch;
    } knoepfe[] = {{QMessageBox::Yes, "&Yes"},
                   {QMessageBox::No, "&No"},
                   {QMessageBox::Cancel, "Cancel"},
                   {QMessageBox::Retry, "Retry"}};
    for (const auto& k : knoepfe)
        box.addButton(k.knopf);
    for (const auto& k : knoepfe) {
        const QString text = box.button(k.knopf)->text();
        const std::optional<Textzeile> zeile =
            textzeile(QStringLiteral("QPlatformTheme"), QString::fromLatin1(k.englisch),
                      QStringLiteral("tr"));
        ASSERT_TRUE(zeile) << k.englisch;
        // Not English, where the language's word differs (Italian says "No" too).
        const QString englisch = QString::fromLatin1(k.englisch);
        if (zeile->sprache.toString() != englisch) EXPECT_NE(text, englisch) << k.englisch;
        // Where Qt has no translation, the program's text stands.
        if (GetParam() == 7 || GetParam() == 9)
            EXPECT_EQ(text, zeile->sprache.toString()) << k.englisch;
    }
}

INSTANTIATE_TEST_SUITE_P(Sprachen, Standardknoepfe, ::testing::Range(1, 10));

} // namespace standardknoepfe_test
