/*
 * Builds the backup dialog, gathers its input into a Sicherungsauftrag and runs it through m_lauf,
 * which reports back through callbacks set in the constructor. A folder picked with the button is
 * checked by the run object before it enters the path field. On OK the dialog stays open unless
 * the run went through; then it closes and m_beenden is called. With the matching setting, Enter
 * walks through the fields instead of reaching QDialog.
 */
#include "backup/sichern.h"

#include "backup/sicherungsorte.h"
#include "frame/fehlerursache.h"
#include "frame/protokoll.h"
#include "frame/sprachwerte.h"
#include "frame/texte.h"
#include "platform/anwendung.h"
#include "platform/fehler.h"
#include "widgets/benannt.h"
#include "widgets/datumsfeld.h"
#include "widgets/fensterhilfen.h"
#include "widgets/formulartexte.h"
#include "widgets/meldungen.h"
#include "widgets/panel3d.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Fixes the form name for the message lookup. The keys are read as UTF-8 because "ungültig" is
// among them.
QString sichernText(const char* control, const char* eigenschaft) {
    return textladen(QStringLiteral("sichern"), QString::fromUtf8(control),
                     QString::fromUtf8(eigenschaft));
}

} // namespace

// The widgets get their parent when the grid layout of this dialog takes them in, and are deleted
// with it. The status panel starts with the warning that existing data is overwritten, which stays
// until the run's first status text replaces it.
sichern::sichern(int datumvon, int datumbis, std::function<void()> begonnen,
                 std::function<void()> beenden, QWidget* parent)
    : Dialogfenster(parent), txtpfad(benannt(new QLineEdit, "txtpfad")),
      cmdpfad(benannt(new QPushButton(QStringLiteral("...")), "cmdpfad")),
      pansichern(benannt(new Panel3D(QStringLiteral(" Sichern nach:")), "pansichern")),
      chkdaten(benannt(new QCheckBox(QStringLiteral("Sichern des gesamten Datenbestandes ( "
                                                    "Wiegungen, Stammdaten, Einstellungen )")),
                       "chkdaten")),
      chkbilder(benannt(new QCheckBox(QStringLiteral("Sichern der Bilder")), "chkbilder")),
      pandatumvon(benannt(new Panel3D(QStringLiteral(" Datum von: ")), "pandatumvon")),
      txtdatumvon(benannt(new Datumsfeld, "txtdatumvon")),
      pandatumbis(benannt(new Panel3D(QStringLiteral(" bis: ")), "pandatumbis")),
      txtdatumbis(benannt(new Datumsfeld, "txtdatumbis")),
      panstatus(benannt(new Panel3D(QStringLiteral(" Vorhandene Daten auf dem "
                                                   "Sicherungsdatenträger werden überschrieben.")),
                        "panstatus")),
      cmdok(benannt(new QPushButton(QStringLiteral("&Ok")), "cmdok")),
      cmdabbrechen(benannt(new QPushButton(QStringLiteral("&Abbrechen")), "cmdabbrechen")),
      m_beenden(std::move(beenden)) {
    setObjectName(QStringLiteral("sichern"));
    setWindowTitle(QStringLiteral("Daten sichern"));
    // Gives the two boxes their valid starting state. The click handlers below keep one of them on
    // but do not create that state themselves.
    chkdaten->setChecked(true);
    pansichern->setAlignment(Panel3D::LinksMitte);
    pandatumvon->setAlignment(Panel3D::LinksMitte);
    pandatumbis->setAlignment(Panel3D::LinksMitte);
    panstatus->setAlignment(Panel3D::LinksMitte);

    auto* raster = new QGridLayout(this);
    raster->addWidget(pansichern, 0, 0);
    raster->addWidget(txtpfad, 0, 1, 1, 3);
    raster->addWidget(cmdpfad, 0, 4);
    raster->addWidget(chkdaten, 1, 0, 1, 5);
    raster->addWidget(chkbilder, 2, 0, 1, 5);
    raster->addWidget(pandatumvon, 3, 0);
    raster->addWidget(txtdatumvon, 3, 1);
    raster->addWidget(pandatumbis, 3, 2);
    raster->addWidget(txtdatumbis, 3, 3);
    raster->addWidget(panstatus, 4, 0, 1, 5);
    raster->addWidget(cmdok, 5, 3);
    raster->addWidget(cmdabbrechen, 5, 4);
    // Keeps QDialog from making one of these buttons its default as the focus moves, so Enter does
    // not start a backup by that route.
    cmdok->setAutoDefault(false);
    cmdabbrechen->setAutoDefault(false);
    cmdpfad->setAutoDefault(false);

    // One of the two is always on: switching off the last one switches on the other.
    connect(chkdaten, &QCheckBox::clicked, this, [this](bool an) {
        // setChecked does not emit clicked, so the two handlers cannot set each other off.
        if (!an) chkbilder->setChecked(true);
    });
    connect(chkbilder, &QCheckBox::clicked, this, [this](bool an) {
        if (!an) chkdaten->setChecked(true);
    });
    connect(cmdpfad, &QPushButton::clicked, this, &sichern::cmdpfad_Click);
    connect(cmdok, &QPushButton::clicked, this, &sichern::cmdok_Click);
    connect(cmdabbrechen, &QPushButton::clicked, this, &sichern::cmdabbrechen_Click);

    // The callback captures this without risk of a dangling pointer, since m_lauf is a member and
    // ends with the dialog. repaint() draws at once, for steps that keep this thread busy before
    // the event loop gets its turn.
    m_lauf.status = [this](const QString& text, bool sofort) {
        panstatus->setCaption(text);
        if (sofort) panstatus->repaint();
    };
    // Locks out a second OK, a cancel click and a change of folder once the run has started.
    m_lauf.gestartet = [this] {
        cmdok->setEnabled(false);
        cmdabbrechen->setEnabled(false);
        cmdpfad->setEnabled(false);
    };
    m_lauf.begonnen = std::move(begonnen);

    formulartexteladen(this);
    // The key differs from the restore window's "Rsichern", so each window remembers its own path.
    // An empty result leaves the field as it is.
    const QString pfad = sicherungsorte::letzterPfad(QStringLiteral("Sichern"));
    if (!pfad.isEmpty()) txtpfad->setText(pfad);
    txtdatumvon->setDatumszahl(datumvon);
    txtdatumbis->setDatumszahl(datumbis);
}

void sichern::showEvent(QShowEvent* ereignis) {
    QDialog::showEvent(ereignis);
    // Centred at the size it is shown with, which its texts and styles have fixed by now.
    formularzentrieren(this);
    cmdok->setFocus();
}

// The path field changes at the very end, so an empty choice, a refused folder or an error leaves
// the earlier path in place.
void sichern::cmdpfad_Click() {
    try {
        QString ordner = ordnerauswahl(this, sichernText("pfad", "auswahl"));
        if (ordner.trimmed().isEmpty()) {
            meldung::MsgBox(sichernText("pfad", "ungültig"), meldung::Critical,
                            sprache.titelbedienungsfehler);
            return;
        }
        // Linux folders keep their letters; only the separator at the end goes.
        ordner = ordner.trimmed();
        // The length test keeps the root folder: "/media/stick/" becomes "/media/stick", while "/"
        // stays as it is instead of turning into an empty path.
        if (ordner.size() > 1 && ordner.endsWith(u'/')) ordner.chop(1);
        if (!m_lauf.ordnerZulaessig(ordner, chkbilder->isChecked())) return;
        txtpfad->setText(ordner);
    } catch (const Fehler& fehler) {
        // Caught here because an exception must not pass from a slot into Qt's event loop.
        const QString text =
            sichernText("pfad", "1") + QStringLiteral("\n\n") + fehlerursache(fehler);
        protokollschreiben(text);
        meldung::MsgBox(text, meldung::Critical, sprache.titelbedienungsfehler);
    }
}

void sichern::cmdok_Click() {
    // The values are matched by position, so the two bools and the two dates must stay in the
    // order of the struct's members; a swap would still compile.
    const Sicherungsauftrag auftrag{txtpfad->text(), chkdaten->isChecked(), chkbilder->isChecked(),
                                    txtdatumvon->datumszahl(), txtdatumbis->datumszahl()};
    if (m_lauf.ausfuehren(auftrag) != Sicherungslauf::Ende::Durchgelaufen) return;
    accept();
    // Tested first because calling an empty std::function throws. It comes after accept(), so the
    // dialog has its result before the callback runs.
    if (m_beenden) m_beenden();
}

void sichern::cmdabbrechen_Click() {
    reject();
}

void sichern::entladen(int ergebnis) {
    // Only a rejected dialog writes this line; an accepted one follows a run that went through.
    if (ergebnis == Rejected) protokollschreiben(QStringLiteral("    Sicherung beendet"));
}

// Enter on the main keys and on the keypad moves the focus when entertaste is 1. From chkbilder it
// goes to the start date, the end date and then OK; from chkdaten it goes straight to OK. With the
// focus elsewhere, for example in the path field, the key is handled by QDialog.
void sichern::keyPressEvent(QKeyEvent* ereignis) {
    const bool enter = ereignis->key() == Qt::Key_Return || ereignis->key() == Qt::Key_Enter;
    if (enter && sprache.entertaste == 1) {
        QWidget* fokus = focusWidget();
        // The casts give the branches one pointer type, since Datumsfeld* and QPushButton* do not
        // convert to each other.
        QWidget* naechstes = fokus == chkbilder     ? static_cast<QWidget*>(txtdatumvon)
                             : fokus == txtdatumvon ? static_cast<QWidget*>(txtdatumbis)
                             : fokus == chkdaten || fokus == txtdatumbis ? cmdok
                                                                         : nullptr;
        if (naechstes) {
            // Returning here uses the key up, so QDialog does not also treat it as a press of a
            // default button.
            naechstes->setFocus();
            return;
        }
    }
    // Esc arrives here too, and QDialog turns it into a reject.
    QDialog::keyPressEvent(ereignis);
}

#include "moc_sichern.cpp"
