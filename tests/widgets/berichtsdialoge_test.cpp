/*
 * Closes the template designer and the print options dialog in each of four ways and checks the
 * hidden state, the result code and whether a template file was written. The helper that opens a
 * dialog hands it over together with its two buttons; the test then performs the way under test
 * and reads the outcome from the dialog, which stays owned by the struct until the end.
 */
#include "support/dialogwege.h"
#include "support/testumgebung.h"
#include "widgets/berichtentwurf.h"
#include "widgets/druckoptionen.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

namespace {

// The report layer's own dialogs, each with its OK and Cancel as the user finds them.
struct Berichtsdialog {
    std::unique_ptr<QDialog> dialog;
    QPushButton* ok;
    QPushButton* abbrechen;
};

enum class Art { Entwurf, Druckoptionen };

Berichtsdialog oeffnen(Art art, const QString& vorlage) {
    if (art == Art::Entwurf) {
        auto entwurf = std::make_unique<Berichtentwurf>(vorlage, QStringList{"Nummer"});
        // The buttons are read before the move, because entwurf is null after it.
        Berichtsdialog d{nullptr, entwurf->cmdSpeichern, entwurf->cmdAbbrechen};
        d.dialog = std::move(entwurf);
        return d;
    }
    auto optionen = std::make_unique<Druckoptionen>();
    auto* knoepfe = optionen->findChild<QDialogButtonBox*>();
    Berichtsdialog d{nullptr, knoepfe->button(QDialogButtonBox::Ok),
                     knoepfe->button(QDialogButtonBox::Cancel)};
    d.dialog = std::move(optionen);
    return d;
}

// KelonTest is already the fixture, so the parameters come in through WithParamInterface instead
// of TestWithParam.
class BerichtsdialogSchliessen
    : public KelonTest,
      public ::testing::WithParamInterface<std::tuple<Art, Schliessweg>> {};

// OK, Cancel, Esc and the close box each take the window away with its result; only the
// designer's OK writes its template.
TEST_P(BerichtsdialogSchliessen, JederWegSchliesst) {
    const auto [art, weg] = GetParam();
    const QString vorlage = datei(QStringLiteral("Probe.lst"));
    Berichtsdialog d = oeffnen(art, vorlage);
    // The cast gives null for the print options, so only the designer gets a title typed in.
    if (auto* entwurf = qobject_cast<Berichtentwurf*>(d.dialog.get())) {
        d.dialog->show();
        QTest::mouseClick(entwurf->txtTitel, Qt::LeftButton);
        QTest::keyClicks(entwurf->txtTitel, QStringLiteral("Probe"));
    }
    schliessen(*d.dialog, weg, d.ok, d.abbrechen);
    EXPECT_TRUE(d.dialog->isHidden());
    EXPECT_EQ(d.dialog->result(), weg == Schliessweg::Ok ? QDialog::Accepted : QDialog::Rejected);
    EXPECT_EQ(QFile::exists(vorlage), art == Art::Entwurf && weg == Schliessweg::Ok);
}

INSTANTIATE_TEST_SUITE_P(
    Wege, BerichtsdialogSchliessen,
    ::testing::Combine(::testing::Values(Art::Entwurf, Art::Druckoptionen),
                       ::testing::Values(Schliessweg::Ok, Schliessweg::Abbrechen, Schliessweg::Esc,
                                         Schliessweg::Schliessfeld)),
    [](const auto& info) {
        const QString art = std::get<0>(info.param) == Art::Entwurf
                                ? QStringLiteral("Entwurf")
                                : QStringLiteral("Druckoptionen");
        // Test names allow no spaces, so those in the way's name are removed.
        return (art + wegname(std::get<1>(info.param)).remove(u' ')).toStdString();
    });

} // namespace
