#include "support/dialogwege.h"
#include "support/testumgebung.h"
#include "widgets/dialogfenster.h"
#include "widgets/meldungen.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace {

// A dialog with OK and Cancel that counts its unload work and may be told to refuse closing.
class Probedialog : public Dialogfenster {
public:
    Probedialog() {
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(ok);
        layout->addWidget(abbrechen);
        connect(ok, &QPushButton::clicked, this, &QDialog::accept);
        connect(abbrechen, &QPushButton::clicked, this, &QDialog::reject);
    }

    QPushButton* const ok = new QPushButton(QStringLiteral("OK"));
    QPushButton* const abbrechen = new QPushButton(QStringLiteral("Abbrechen"));
    bool verweigern = false;
    int entladungen = 0;

protected:
    bool schliessenErlaubt(int) override {
        if (verweigern) meldung::MsgBox(QStringLiteral("bleibt offen"));
        return !verweigern;
    }
    void entladen(int) override {
        ++entladungen;
        // Unload work that closes again (as a run's end does) is the same closing.
        reject();
    }
};

class DialogfensterTest : public KelonTest, public ::testing::WithParamInterface<Schliessweg> {};

// Every way closes the shown window once, OK as accepted and the others as rejected.
TEST_P(DialogfensterTest, JederWegSchliesstEinmal) {
    Probedialog dialog;
    schliessen(dialog, GetParam(), dialog.ok, dialog.abbrechen);
    EXPECT_TRUE(dialog.isHidden());
    EXPECT_EQ(dialog.entladungen, 1);
    EXPECT_EQ(dialog.result(),
              GetParam() == Schliessweg::Ok ? QDialog::Accepted : QDialog::Rejected);
}

// A refusal says so, and the window stays as it was: shown, not unloaded, and it closes later.
TEST_P(DialogfensterTest, VerweigerungBleibtOffen) {
    Probedialog dialog;
    dialog.verweigern = true;
    schliessen(dialog, GetParam(), dialog.ok, dialog.abbrechen);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.entladungen, 0);
    ASSERT_EQ(meldung::aufgezeichnet().size(), 1);
    EXPECT_EQ(meldung::aufgezeichnet()[0].text, "bleibt offen");

    dialog.verweigern = false;
    schliessen(dialog, GetParam(), dialog.ok, dialog.abbrechen);
    EXPECT_TRUE(dialog.isHidden());
    EXPECT_EQ(dialog.entladungen, 1);
}

INSTANTIATE_TEST_SUITE_P(Wege, DialogfensterTest,
                         ::testing::Values(Schliessweg::Ok, Schliessweg::Abbrechen,
                                           Schliessweg::Esc, Schliessweg::Schliessfeld),
                         [](const auto& info) {
                             return wegname(info.param).remove(u' ').toStdString();
                         });

} // namespace
