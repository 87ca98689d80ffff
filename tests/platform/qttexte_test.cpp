#include "platform/qttexte.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <gtest/gtest.h>

namespace {

QStringList knoepfe() {
    QMessageBox frage(QMessageBox::Question, QString(), QString(),
                      QMessageBox::Yes | QMessageBox::No);
    return {frage.button(QMessageBox::Yes)->text(), frage.button(QMessageBox::No)->text()};
}

} // namespace

// A question box answers in the user's language; a language Qt has no texts for, and the next
// language chosen, replace the one before.
TEST(QtTexte, FrageknoepfeInDerGewaehltenSprache) {
    qtTexteLaden(QStringLiteral("de"));
    EXPECT_EQ(knoepfe(), QStringList({"&Ja", "&Nein"}));
    qtTexteLaden(QStringLiteral("fr"));
    EXPECT_EQ(knoepfe(), QStringList({"&Oui", "&Non"}));
    qtTexteLaden(QStringLiteral("et"));
    EXPECT_EQ(knoepfe(), QStringList({"&Yes", "&No"}));
}
