// The calibration window's fifteen point rows over the point table: showing, activating and
// writing back the rows, their range checks and keys, the scroll bar and the two row buttons.
#include "frame/sprachwerte.h"
#include "frame/texte.h"
#include "moisture/kalibrierung.h"
#include "platform/twips.h"
#include "widgets/meldungen.h"
#include "widgets/zahlenfeld.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

namespace {

const QColor aktivfarbe(255, 255, 192);
const QColor inaktivfarbe(192, 192, 192);
// Positions are in twips. Row r starts at 1260 + r * 300, so the last row (r = 14) starts at 5460
// and ends at 5745, above the buttons at 5880.
constexpr int zeilenabstand = 300;
constexpr int ersteZeile = 1260;

QString zeilentext(const QString& control, const QString& property) {
    return textladen(QStringLiteral("Kalibrierung"), control, property);
}

// Works on a copy of the field's palette, so the roles not named here keep their colours.
void faerben(QWidget* feld, const QColor& hintergrund, const QColor& schrift) {
    QPalette farben = feld->palette();
    farben.setColor(QPalette::Base, hintergrund);
    farben.setColor(QPalette::Window, hintergrund);
    farben.setColor(QPalette::Text, schrift);
    farben.setColor(QPalette::Disabled, QPalette::Base, hintergrund);
    farben.setColor(QPalette::Disabled, QPalette::Text, schrift);
    feld->setPalette(farben);
}

} // namespace

// Builds the page's fixed widgets once; which rows are active and what they show is decided later
// by zeilenAufbauen. The heading of the first column is called panPos15 because the row labels
// take panPos0 to panPos14.
void Kalibrierung::zeilenAnlegen(QWidget* seite) {
    struct Kopf {
        const char* name;
        const char* text;
        QRect ort;
    };
    for (const Kopf& k :
         {Kopf{"panPos15", "Pos", twips::rechteck(120, 960, 495, 285)},
          Kopf{"panMesswert", "Messwert", twips::rechteck(630, 960, 1050, 285)},
          // Over its column and the scroll bar's, so that longer captions fit.
          Kopf{"panFeuchtigkeit", "Feuchtigkeit", twips::rechteck(1695, 960, 1260, 285)}}) {
        auto* kopf = new QLabel(QString::fromLatin1(k.text), seite);
        kopf->setObjectName(QString::fromLatin1(k.name));
        kopf->setGeometry(k.ort);
    }
    for (int r = 0; r < Punkttabelle::zeilen; ++r) {
        const int oben = ersteZeile + r * zeilenabstand;
        panPos[r] = new QLabel(seite);
        panPos[r]->setObjectName(QStringLiteral("panPos%1").arg(r));
        panPos[r]->setAlignment(Qt::AlignCenter);
        panPos[r]->setGeometry(twips::rechteck(120, oben, 495, 285));
        txtMesswert[r] = new Zahlenfeld(QStringLiteral("#,##0"), 0, 2000, seite);
        txtMesswert[r]->setObjectName(QStringLiteral("txtMesswert%1").arg(r));
        txtMesswert[r]->setGeometry(twips::rechteck(630, oben, 1050, 285));
        txtFeuchtigkeit[r] = new Zahlenfeld(QStringLiteral("#0.0"), -99.9, 99.9, seite);
        txtFeuchtigkeit[r]->setObjectName(QStringLiteral("txtFeuchtigkeit%1").arg(r));
        txtFeuchtigkeit[r]->setGeometry(twips::rechteck(1695, oben, 1050, 285));
        // Both fields of a row share the focus handler, but leaving them and their keys depend on
        // the column. The lambdas capture r and feuchte by value, as both are gone when the
        // signals arrive.
        for (Zahlenfeld* feld : {txtMesswert[r], txtFeuchtigkeit[r]}) {
            const bool feuchte = feld == txtFeuchtigkeit[r];
            connect(feld, &Zahlenfeld::fokusErhalten, this, [this, r] { wertfeldFokus(r); });
            connect(feld, &Zahlenfeld::fokusVerloren, this, [this, r, feuchte] {
                feuchte ? txtFeuchtigkeit_LostFocus(r) : txtMesswert_LostFocus(r);
            });
            connect(feld, &Zahlenfeld::tasteGedrueckt, this,
                    [this, r, feuchte](int* taste) { wertfeldTaste(r, feuchte, taste); });
        }
    }
    vsb1 = new QScrollBar(Qt::Vertical, seite);
    vsb1->setObjectName(QStringLiteral("vsb1"));
    vsb1->setGeometry(twips::rechteck(2760, ersteZeile, 195, Punkttabelle::zeilen * zeilenabstand));
    // Set before the signal is connected: the bar starts at 0, and moving it to 1 would otherwise
    // call vsb1_Change while the page is still being built.
    vsb1->setRange(1, 1);
    connect(vsb1, &QScrollBar::valueChanged, this, [this] {
        if (rollenaktiv == 1) vsb1_Change();
    });
    cmdNeueZeile = new QPushButton(QStringLiteral("&Neue Zeile"), seite);
    cmdNeueZeile->setObjectName(QStringLiteral("cmdNeueZeile"));
    cmdNeueZeile->setGeometry(twips::rechteck(120, 5880, 1400, 375));
    cmdZeileLöschen = new QPushButton(QStringLiteral("Zeile &löschen"), seite);
    cmdZeileLöschen->setObjectName(QStringLiteral("cmdZeileLöschen"));
    cmdZeileLöschen->setGeometry(twips::rechteck(1545, 5880, 1410, 375));
    // Buttons in a dialog are auto-default in Qt, so Enter could otherwise press one of them.
    for (QPushButton* k : {cmdNeueZeile, cmdZeileLöschen})
        k->setAutoDefault(false);
    connect(cmdNeueZeile, &QPushButton::clicked, this, &Kalibrierung::cmdNeueZeile_Click);
    connect(cmdZeileLöschen, &QPushButton::clicked, this, &Kalibrierung::cmdZeileLöschen_Click);
}

// The enabled state of the measured value field is the only record of whether a row is active. Qt
// also reports it as disabled while a parent widget is disabled.
bool Kalibrierung::zeileAktiv(int index) const {
    return txtMesswert[index]->isEnabled();
}

void Kalibrierung::FelderAktivieren(int index) {
    for (Zahlenfeld* feld : {txtMesswert[index], txtFeuchtigkeit[index]}) {
        feld->setEnabled(true);
        faerben(feld, aktivfarbe, palette().color(QPalette::Active, QPalette::WindowText));
    }
}

void Kalibrierung::FelderDeaktivieren(int index) {
    panPos[index]->clear();
    for (Zahlenfeld* feld : {txtMesswert[index], txtFeuchtigkeit[index]}) {
        feld->clear();
        feld->setEnabled(false);
        // Text and background get the same grey, so an inactive row looks blank.
        faerben(feld, inaktivfarbe, inaktivfarbe);
    }
}

// Rows count from 0. A row without a point is left as it is; blanking it is the job of
// FelderDeaktivieren.
void Kalibrierung::zeileZeigen(int index) {
    const std::optional<qsizetype> punkt = kalibrierpunkte.punktInZeile(index);
    if (!punkt) return;
    const Punkttabelle::Eintrag& e = kalibrierpunkte.punkte().at(*punkt);
    panPos[index]->setText(QString::number(e.pos));
    txtMesswert[index]->setWert(e.messwert.alsDouble());
    txtFeuchtigkeit[index]->setWert(e.feuchtigkeit.alsDouble());
}

// The scroll bar over the table and the rows from the table's scroll position, each row active
// while it shows a point.
void Kalibrierung::zeilenAufbauen() {
    // Range and value are set by the program here, not by the operator. With rollenaktiv at 0 the
    // signal does not reach vsb1_Change, which would check the rows and write them back in the
    // middle of the rebuild.
    rollenaktiv = 0;
    const int anzahl = int(kalibrierpunkte.punkte().size());
    vsb1->setRange(1, kalibrierpunkte.rollmaximum());
    // With fifteen points or fewer every point has a row, so the bar is left out of the tab order.
    vsb1->setFocusPolicy(anzahl > Punkttabelle::zeilen ? Qt::StrongFocus : Qt::NoFocus);
    vsb1->setValue(kalibrierpunkte.ersterpunkt());
    rollenaktiv = 1;
    for (int r = 0; r < Punkttabelle::zeilen; ++r) {
        if (kalibrierpunkte.punktInZeile(r)) {
            zeileZeigen(r);
            FelderAktivieren(r);
        } else {
            FelderDeaktivieren(r);
        }
    }
}

// Goes back to the first point and rebuilds all rows. Entries not yet written back are overwritten
// by this, so FelderSpeichern has to run first where they are to be kept.
void Kalibrierung::FelderAnzeige() {
    kalibrierpunkte.setErsterpunkt(1);
    aktuellezeile = 1;
    zeilenAufbauen();
}

// Refills the values only; colours, enabled state and the scroll bar stay as zeilenAufbauen left
// them.
void Kalibrierung::FelderLaden() {
    for (int r = 0; r < Punkttabelle::zeilen; ++r)
        zeileZeigen(r);
}

// Writes the rows that had the focus back to the points they show. The table's scroll position
// decides which point belongs to a row, so this has to run before that position changes or a point
// is added or removed. Active rows lie together from the top, so the loop can end at the first
// inactive one. An empty field is stored as 0.
void Kalibrierung::FelderSpeichern() {
    for (int r = 0; r < Punkttabelle::zeilen && zeileAktiv(r); ++r) {
        if (zeilebearbeitet[r] != 1) continue;
        if (const std::optional<qsizetype> punkt = kalibrierpunkte.punktInZeile(r)) {
            kalibrierpunkte.setPunkt(*punkt,
                                     {short(panPos[r]->text().toInt()),
                                      Currency::ausDouble(txtMesswert[r]->wert().value_or(0)),
                                      Currency::ausDouble(txtFeuchtigkeit[r]->wert().value_or(0))});
        }
        zeilebearbeitet[r] = 0;
    }
}

// Getting the focus is enough to mark the row as edited and the curve as changed, even when
// nothing is typed. It also turns the checks back on that punktfeldUngueltig switched off.
void Kalibrierung::wertfeldFokus(int index) {
    zeilebearbeitet[index] = 1;
    punktpruefung = 1;
    // Kept from 1 to 15, while the index runs from 0 to 14. The value stays when the focus moves
    // on to a button, which is how the delete button knows its row.
    aktuellezeile = index + 1;
    geaendert = 1;
    feldpruefung = 1;
}

void Kalibrierung::txtMesswert_LostFocus(int index) {
    if (punktpruefung == 1) {
        punktfehler = 0;
        if (!txtMesswert[index]->gueltig()) {
            punktfeldUngueltig(index, false);
            return;
        }
    }
    // A good measured value leads on to the moisture check, so leaving either field checks the
    // row's moisture and may write it back.
    txtFeuchtigkeit_LostFocus(index);
}

void Kalibrierung::txtFeuchtigkeit_LostFocus(int index) {
    if (punktpruefung == 1) {
        punktfehler = 0;
        if (!txtFeuchtigkeit[index]->gueltig()) {
            punktfeldUngueltig(index, true);
            return;
        }
    }
    // The row is written and drawn at once only when both values are above 0. With a measured
    // value of 350 and a moisture still at 0 it just stays marked as edited, and the next
    // FelderSpeichern from another step picks it up.
    if (txtMesswert[index]->wert().value_or(0) > 0 &&
        txtFeuchtigkeit[index]->wert().value_or(0) > 0) {
        FelderSpeichern();
        AnzeigeDiagramm();
    }
    punktpruefung = 1;
}

// Reports the entry and sends the operator back to the field. punktfehler stays at 1 for the
// callers, such as vsb1_Change, until the next check clears it.
void Kalibrierung::punktfeldUngueltig(int index, bool feuchte) {
    punktfehler = 1;
    const QString steuerelement =
        feuchte ? QStringLiteral("txtFeuchtigkeit") : QStringLiteral("txtMesswert");
    QString meldung = zeilentext(steuerelement, QStringLiteral("fehler1")) +
                      QStringLiteral("\n\n") + zeilentext(steuerelement, QStringLiteral("fehler2"));
    if (!feuchte)
        meldung += QStringLiteral("\n") + zeilentext(steuerelement, QStringLiteral("fehler3"));
    meldung::MsgBox(meldung, meldung::Critical, sprache.titeleingabefehler);
    // Keeps the focus changes that follow the message from raising the same error again.
    punktpruefung = 0;
    Zahlenfeld* feld = feuchte ? txtFeuchtigkeit[index] : txtMesswert[index];
    // The focus is still on its way to another widget here, so it is set back from the event loop
    // once that move is complete. With the field as context, the call is dropped if the field no
    // longer exists.
    QMetaObject::invokeMethod(
        feld, [feld] { feld->setFocus(); }, Qt::QueuedConnection);
}

// Enter walks through the rows when the setting entertaste is 1: from the measured value to the
// moisture of the same row, then to the measured value of the next. After the last active row it
// goes to OK, or to Close while OK is disabled. A key used here is handed back as 0.
void Kalibrierung::wertfeldTaste(int index, bool feuchte, int* taste) {
    if ((*taste == Qt::Key_Return || *taste == Qt::Key_Enter) && sprache.entertaste == 1) {
        *taste = 0;
        if (!feuchte) {
            txtFeuchtigkeit[index]->setFocus();
        } else if (index + 1 < Punkttabelle::zeilen && zeileAktiv(index + 1)) {
            txtMesswert[index + 1]->setFocus();
        } else {
            (cmdok->isEnabled() ? cmdok : cmdschliessen)->setFocus();
        }
    } else if (*taste == Qt::Key_N) {
        // N is the access key of "Neue Zeile", also while a value field has the focus.
        *taste = 0;
        // click() does not move the focus, so the value field is not left first;
        // cmdNeueZeile_Click calls kontrollieren itself.
        if (cmdNeueZeile->isEnabled()) cmdNeueZeile->click();
    }
}

void Kalibrierung::vsb1_Change() {
    // The bar takes no further input until this move has been checked and carried out.
    vsb1->setEnabled(false);
    kontrollieren();
    if (punktfehler == 1) {
        // After a point error the rows stay where they are, so the bar is put back to the old
        // position; rollenaktiv keeps that from starting another run of this method.
        rollenaktiv = 0;
        vsb1->setValue(kalibrierpunkte.ersterpunkt());
        rollenaktiv = 1;
    } else {
        // The order matters: the edits belong to the points shown before the move. Going from
        // first point 1 to 4, row 0 has to be written to the first point before it shows the
        // fourth.
        FelderSpeichern();
        kalibrierpunkte.setErsterpunkt(vsb1->value());
        FelderLaden();
    }
    vsb1->setEnabled(true);
}

void Kalibrierung::cmdNeueZeile_Click() {
    kontrollieren();
    if (pruefungfehler == 1) return;
    // Written back before the table grows, while the rows still show the points they were edited
    // for.
    FelderSpeichern();
    AnzeigeDiagramm();
    // The new zero point stays at the end until the next check, and its row gets the focus.
    const int zeile = kalibrierpunkte.neueZeile();
    // The rebuild enables the new row; before it the field could be disabled and would not take
    // the focus.
    zeilenAufbauen();
    txtMesswert[zeile]->setFocus();
}

void Kalibrierung::cmdZeileLöschen_Click() {
    // The point field left runs its check as the focus moves.
    cmdZeileLöschen->setFocus();
    // The last remaining point is not deleted, so the table keeps at least one row to type in.
    if (kalibrierpunkte.punkte().size() <= 1) {
        meldung::MsgBox(zeilentext(QStringLiteral("loeschen"), QStringLiteral("Frage1")),
                        meldung::Information, sprache.titelinformation);
        return;
    }
    if (meldung::MsgBox(zeilentext(QStringLiteral("loeschen"), QStringLiteral("Frage2")),
                        meldung::YesNo | meldung::Question,
                        sprache.titelsicherheitsabfrage) != meldung::Yes)
        return;
    // Edited rows are written back first, so that no edit is lost or lands on another point.
    FelderSpeichern();
    // aktuellezeile counts from 1 and the table's rows from 0, so the third row is passed as 2.
    // FelderAnzeige sets aktuellezeile back to 1 and therefore has to come afterwards.
    kalibrierpunkte.zeileLoeschen(aktuellezeile - 1);
    FelderAnzeige();
    kontrollieren();
    // After a point error the diagram is not redrawn and the focus is not moved to the first row.
    if (punktfehler != 1) {
        AnzeigeDiagramm();
        txtMesswert[0]->setFocus();
    }
}
