#include "frame/globale.h"
#include "frame/texte.h"
#include "platform/qttexte.h"
#include "support/meldungsantworten.h"
#include "support/testumgebung.h"
#include "widgets/meldungen.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <gtest/gtest.h>

// The buttons of every box the program shows speak the program's language in all nine, also
// where Qt ships no translation of its own (Estonian, Lithuanian): no "Yes", "No", "OK" or
// "Cancel" in another language.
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

    // A button's text against the text table's row for Qt's English text: not English where the
    // language's word differs (Italian says "No" too), and the row's text where Qt has no
    // translation of its own.
    void pruefen(const QString& text, const char* englisch, const std::string& wo) const {
        const std::optional<Textzeile> zeile = textzeile(
            QStringLiteral("QPlatformTheme"), QString::fromLatin1(englisch), QStringLiteral("tr"));
        ASSERT_TRUE(zeile) << englisch;
        const QString eigen = zeile->sprache.toString();
        ASSERT_FALSE(eigen.isEmpty()) << englisch;
        if (eigen != QLatin1String(englisch)) {
            EXPECT_NE(text, QLatin1String(englisch)) << englisch << " in " << wo;
        }
        if (GetParam() == 7 || GetParam() == 9) {
            EXPECT_EQ(text, eigen) << englisch << " in " << wo;
        }
    }
};

// Every set of buttons the message service offers, each box shown for real and closed by Esc.
TEST_P(Standardknoepfe, JederKnopfJederMeldung) {
    const struct {
        int flags;
        const char* name;
        std::vector<const char*> englisch; // Qt's texts of the box's buttons
    } boxen[] = {
        {meldung::OkOnly, "OkOnly", {"OK"}},
        {meldung::OkCancel, "OkCancel", {"OK", "Cancel"}},
        {meldung::AbortRetryIgnore, "AbortRetryIgnore", {"Abort", "Retry", "Ignore"}},
        {meldung::YesNoCancel, "YesNoCancel", {"&Yes", "&No", "Cancel"}},
        {meldung::YesNo, "YesNo", {"&Yes", "&No"}},
        {meldung::RetryCancel, "RetryCancel", {"Retry", "Cancel"}},
    };
    Meldungsantworten antworten;
    for (const auto& box : boxen) {
        antworten.antworten(Qt::Key_Escape);
        meldung::MsgBox(QStringLiteral("Frage"), box.flags | meldung::Question);
    }
    ASSERT_EQ(antworten.knoepfe().size(), std::size(boxen));
    EXPECT_EQ(antworten.unerwartet(), 0);
    for (qsizetype i = 0; i < antworten.knoepfe().size(); ++i) {
        const QStringList& gezeigt = antworten.knoepfe()[i];
        ASSERT_EQ(size_t(gezeigt.size()), boxen[i].englisch.size()) << boxen[i].name;
        // The box lays its buttons out by role: each of Qt's texts, as the program's language
        // words it, has one button.
        for (const char* englisch : boxen[i].englisch) {
            const QString text = QCoreApplication::translate("QPlatformTheme", englisch);
            const bool da = gezeigt.contains(text);
            EXPECT_TRUE(da) << englisch << " in " << boxen[i].name << ": "
                            << gezeigt.join(u'|').toStdString();
            if (da) pruefen(text, englisch, boxen[i].name);
        }
    }
}

// The buttons of the program's own dialogs (print options, camera, the wait for a lock).
TEST_P(Standardknoepfe, DieKnoepfeDerDialoge) {
    QDialogButtonBox knoepfe(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    pruefen(knoepfe.button(QDialogButtonBox::Ok)->text(), "OK", "QDialogButtonBox");
    pruefen(knoepfe.button(QDialogButtonBox::Cancel)->text(), "Cancel", "QDialogButtonBox");
}

INSTANTIATE_TEST_SUITE_P(Sprachen, Standardknoepfe, ::testing::Range(1, 10));

} // namespace standardknoepfe_test
