/*
 * Builds the restore dialog, keeps its controls in step with the chosen action and feeds the input
 * to a Ruecksicherungslauf. The constructor hangs callbacks on m_lauf before a click can reach it,
 * so the run shows its status and locks the buttons through this window. On OK the fields are
 * taken as one snapshot, and the dialog stays open unless the run went through; then it closes and
 * m_beenden takes over. The file picker applies the same path tests that the run repeats on OK,
 * because a path can also be typed.
 */
#include "backup/rsichern.h"

#include "backup/sicherungsorte.h"
#include "frame/fehlerursache.h"
#include "frame/protokoll.h"
#include "frame/sprachwerte.h"
#include "frame/texte.h"
#include "platform/anwendung.h"
#include "platform/fehler.h"
#include "platform/zeichenketten.h"
#include "widgets/benannt.h"
#include "widgets/datumsfeld.h"
#include "widgets/fensterhilfen.h"
#include "widgets/formulartexte.h"
#include "widgets/meldungen.h"
#include "widgets/panel3d.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Fixes the form name, so callers give just the control and the property. The keys are decoded as
// UTF-8 because some, such as "ungültig", hold an umlaut.
QString text(const char* control, const char* eigenschaft) {
    return textladen(QStringLiteral("rsichern"), QString::fromUtf8(control),
                     QString::fromUtf8(eigenschaft));
}

} // namespace

// The widgets are created without a parent; adding them to the grid layout of this dialog makes
// them its children, and it deletes them with itself. The captions set here are in place before
// formulartexteladen runs.
rsichern::rsichern(int datumvon, int datumbis, std::function<void()> begonnen,
                   std::function<void()> beenden, QWidget* parent)
    : Dialogfenster(parent),
      panb(benannt(new Panel3D(QStringLiteral(" Wiederherstellen von:")), "panb")),
      txtpfad(benannt(new QLineEdit, "txtpfad")),
      cmdpfad(benannt(new QPushButton(QStringLiteral("...")), "cmdpfad")),
      optgesamt(benannt(new QRadioButton(QStringLiteral("Wiederherstellen des gesamten "
                                                        "Datenbestandes")),
                        "optgesamt")),
      opteinzeln(benannt(new QRadioButton(QStringLiteral("Importieren von neuen Wiegungen")),
                         "opteinzeln")),
      chkbildergesamt(
          benannt(new QCheckBox(QStringLiteral("Wiederherstellen der Bilder")), "chkbildergesamt")),
      chkbildereinzeln(
          benannt(new QCheckBox(QStringLiteral("Importieren der Bilder")), "chkbildereinzeln")),
      pandatumvon(benannt(new Panel3D(QStringLiteral(" Datum von: ")), "pandatumvon")),
      txtdatumvon(benannt(new Datumsfeld, "txtdatumvon")),
      pandatumbis(benannt(new Panel3D(QStringLiteral(" bis: ")), "pandatumbis")),
      txtdatumbis(benannt(new Datumsfeld, "txtdatumbis")),
      panstatus(benannt(new Panel3D(QString()), "panstatus")),
      cmdok(benannt(new QPushButton(QStringLiteral("&Ok")), "cmdok")),
      cmdabbrechen(benannt(new QPushButton(QStringLiteral("&Abbrechen")), "cmdabbrechen")),
      m_beenden(std::move(beenden)) {
    setObjectName(QStringLiteral("rsichern"));
    setWindowTitle(QStringLiteral("Daten wiederherstellen"));
    optgesamt->setChecked(true);
    for (Panel3D* panel : {panb, pandatumvon, pandatumbis, panstatus})
        panel->setAlignment(Panel3D::LinksMitte);

    auto* raster = new QGridLayout(this);
    raster->addWidget(panb, 0, 0);
    raster->addWidget(txtpfad, 0, 1, 1, 3);
    raster->addWidget(cmdpfad, 0, 4);
    raster->addWidget(optgesamt, 1, 0, 1, 5);
    raster->addWidget(chkbildergesamt, 2, 0, 1, 5);
    raster->addWidget(opteinzeln, 3, 0, 1, 5);
    raster->addWidget(pandatumvon, 4, 0);
    raster->addWidget(txtdatumvon, 4, 1);
    raster->addWidget(pandatumbis, 4, 2);
    raster->addWidget(txtdatumbis, 4, 3);
    raster->addWidget(chkbildereinzeln, 5, 0, 1, 5);
    raster->addWidget(panstatus, 6, 0, 1, 5);
    raster->addWidget(cmdok, 7, 3);
    raster->addWidget(cmdabbrechen, 7, 4);
    // With autoDefault on, QDialog would make one of these buttons its default as the focus moves.
    // Off, the choice is left to the setDefault call in showEvent.
    for (QPushButton* knopf : {cmdok, cmdabbrechen, cmdpfad})
        knopf->setAutoDefault(false);

    // Both buttons are connected because a click emits clicked from the button that was hit, not
    // from the one it switches off.
    connect(optgesamt, &QRadioButton::clicked, this, &rsichern::Aktivieren);
    connect(opteinzeln, &QRadioButton::clicked, this, &rsichern::Aktivieren);
    connect(cmdpfad, &QPushButton::clicked, this, &rsichern::cmdpfad_Click);
    connect(cmdok, &QPushButton::clicked, this, &rsichern::cmdok_Click);
    connect(cmdabbrechen, &QPushButton::clicked, this, &rsichern::cmdabbrechen_Click);

    // A long status (a file's path) is shortened within the window's width.
    panstatus->setGekuerzt(true);
    // Some steps of the run, such as the picture copies, work on this thread without returning to
    // the event loop. For those `sofort` asks for repaint(), which draws at once where a queued
    // update would come too late.
    m_lauf.status = [this](const QString& text, bool sofort) {
        panstatus->setCaption(text);
        if (sofort) panstatus->repaint();
    };
    // The run calls this after its questions are answered, so a No leaves the buttons usable.
    // While the run works, neither a second OK nor a cancel click can come in between.
    m_lauf.gestartet = [this] {
        for (QPushButton* knopf : {cmdok, cmdabbrechen, cmdpfad})
            knopf->setEnabled(false);
    };
    m_lauf.begonnen = std::move(begonnen);

    formulartexteladen(this);
    protokollschreiben(QStringLiteral("    Daten rücksichern geöffnet"));
    // This is the path ausfuehren stored after a run that went through. If a folder was typed
    // then, the file found for it comes back here.
    const QString pfad = sicherungsorte::letzterPfad(QStringLiteral("Rsichern"));
    if (!pfad.isEmpty()) txtpfad->setText(pfad);
    txtdatumvon->setDatumszahl(datumvon);
    txtdatumbis->setDatumszahl(datumbis);
    // setChecked does not emit clicked, so the preset action has not yet reached the other
    // controls. Without this call the date fields and both picture boxes would start enabled.
    Aktivieren();
}

// Enter moves on where it is the input key, so OK is the default button only without it.
void rsichern::showEvent(QShowEvent* ereignis) {
    QDialog::showEvent(ereignis);
    // Centred at the size it is shown with, which its texts and styles have fixed by now.
    formularzentrieren(this);
    cmdok->setDefault(sprache.entertaste == 0);
    cmdok->setFocus();
}

// A disabled picture box keeps its tick. That does no harm, since the run reads just the box that
// belongs to the chosen action.
void rsichern::Aktivieren() {
    const bool einzeln = opteinzeln->isChecked();
    txtdatumvon->setEnabled(einzeln);
    txtdatumbis->setEnabled(einzeln);
    chkbildereinzeln->setEnabled(einzeln);
    chkbildergesamt->setEnabled(!einzeln);
}

// The field takes the new path after both tests are passed. A file with the wrong name clears it,
// while an empty choice or a refused location leaves the old text standing.
void rsichern::cmdpfad_Click() {
    try {
        const QString datei = dateiauswahl(this, txtpfad->text().trimmed()).trimmed();
        if (datei.isEmpty()) {
            meldung::MsgBox(text("pfad", "ungültig"), meldung::Critical,
                            sprache.titelbedienungsfehler);
            return;
        }
        // Linux paths keep their letters; the name is tested without regard to case.
        if (!Ruecksicherungslauf::pfadGueltig(datei)) {
            txtpfad->clear();
            meldung::MsgBox(text("pfad", "ungültig"), meldung::Critical,
                            sprache.titelbedienungsfehler);
            return;
        }
        // The picture box of the chosen action decides whether the picture folder counts as
        // forbidden too. The refusal has already shown its message, so nothing more is said here.
        if (!Ruecksicherungslauf::quelleZulaessig(datei, optgesamt->isChecked()
                                                             ? chkbildergesamt->isChecked()
                                                             : chkbildereinzeln->isChecked()))
            return;
        txtpfad->setText(datei);
    } catch (const Fehler& fehler) {
        // The error is turned into a message here because an exception must not leave a slot and
        // run into Qt's event loop.
        const QString meldungstext =
            text("fehler", "sonst") + u'\n' + mitPunkt(fehlerursache(fehler));
        protokollschreiben(meldungstext);
        meldung::MsgBox(meldungstext, meldung::Critical, sprache.titelbedienungsfehler);
    }
}

void rsichern::cmdok_Click() {
    // The values are matched by position: path, full restore, its picture box, the import's
    // picture box, from, to. A change to the order of the struct's members has to be followed
    // here, as the neighbouring bools and ints would be swapped without a compile error.
    const Ruecksicherungsauftrag auftrag{txtpfad->text(),
                                         optgesamt->isChecked(),
                                         chkbildergesamt->isChecked(),
                                         chkbildereinzeln->isChecked(),
                                         txtdatumvon->datumszahl(),
                                         txtdatumbis->datumszahl()};
    // A run that went through counts even when some copies failed. accept() comes before
    // m_beenden, so the dialog has its result before the callback closes the windows behind it.
    if (m_lauf.ausfuehren(auftrag) != Ruecksicherungslauf::Ende::Durchgelaufen) return;
    accept();
    if (m_beenden) m_beenden();
}

void rsichern::cmdabbrechen_Click() {
    reject();
}

void rsichern::entladen(int ergebnis) {
    // An accepted dialog means that a run went through, and that run has made its own log entries.
    if (ergebnis == Rejected) protokollschreiben(QStringLiteral("    Rücksicherung beendet"));
}

#include "moc_rsichern.cpp"
