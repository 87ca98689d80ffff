/*
 * Carries out the camera page's buttons. Three of them go through treiberdialog, which asks first
 * and then calls the driver function handed to it; the fourth picks the picture folder and writes
 * it into the given field.
 */
#include "settings/kameraeinstellungen.h"

#include "frame/sprachwerte.h"
#include "frame/texte.h"
#include "widgets/fensterhilfen.h"
#include "widgets/kamera.h"
#include "widgets/meldungen.h"

#include <QLineEdit>

namespace kameraeinstellung {

namespace {

const QString kameraForm = QStringLiteral("frmeinst");

// `knopf` is both the button's name and the key of the two texts that make up the question. What
// `dialog` returns is not used.
void treiberdialog(const QString& knopf, Kamerafenster* kamera, bool (*dialog)(Kamerafenster*)) {
    const int antwort =
        meldung::MsgBox(textladen(kameraForm, knopf, QStringLiteral("1")) + QStringLiteral("\n\n") +
                            textladen(kameraForm, knopf, QStringLiteral("2")),
                        meldung::YesNo | meldung::Question | meldung::DefaultButton2,
                        sprache.titelsicherheitsabfrage);
    if (antwort == meldung::Yes) dialog(kamera);
}

} // namespace

void cmdformat_Click(Kamerafenster* kamera) {
    treiberdialog(QStringLiteral("cmdformat"), kamera, formatdialog);
}

void cmdquelle_Click(Kamerafenster* kamera) {
    treiberdialog(QStringLiteral("cmdquelle"), kamera, quelledialog);
}

void cmdkomprimierung_Click(Kamerafenster* kamera) {
    treiberdialog(QStringLiteral("cmdkomprimierung"), kamera, kompressiondialog);
}

void cmdwiegungen_Click(QWidget* besitzer, QLineEdit* txtbildordner) {
    const QString knopf = QStringLiteral("cmdwiegungen");
    const QString ordner =
        ordnerauswahl(besitzer, textladen(kameraForm, knopf, QStringLiteral("1"))).trimmed();
    // A choice of blanks only is empty after the trimming and counts as a cancel.
    if (!ordner.isEmpty()) {
        txtbildordner->setText(ordner);
        return;
    }
    meldung::MsgBox(textladen(kameraForm, knopf, QStringLiteral("2")), meldung::Critical,
                    sprache.titelbedienungsfehler);
}

} // namespace kameraeinstellung
