/*
 * Runs a two-step wizard that finds a new calibration factor for the scale. The shared field
 * m_erfassung.kalibrierstatus carries the state: 1 waits for the empty scale, 2 for the known
 * weight and the readings under it, 3 means the collecting time is over, 0 that the wizard is
 * done. Form_Load sets 1, cmdok_Click moves to 2 and on the next press starts Timer1, the
 * acquisition's own tick feeds waagentakt, and Timer1_Timer sets 3 and has auswerten judge the
 * readings. Form_Unload, reached at the latest from the destructor, puts the status back to 0.
 */
#include "settings/frmkal.h"

#include "acquisition/erfassung.h"
#include "acquisition/waagenlink.h"
#include "frame/einstellungswerte.h"
#include "frame/sprachwerte.h"
#include "frame/texte.h"
#include "platform/ereignis.h"
#include "platform/verstaerker.h"
#include "platform/werte.h"
#include "widgets/formulartexte.h"
#include "widgets/meldungen.h"
#include "widgets/zahlenfeld.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kalForm = QStringLiteral("frmkal");

// Text 2 is the button's caption for the second step, the others are messages.
QString text(const char* property) {
    return textladen(kalForm, QStringLiteral("cmdok"), QString::fromLatin1(property));
}

} // namespace

Frmkal::Frmkal(QLineEdit* txtkalfaktor, Erfassung& erfassung, QWidget* parent)
    : Dialogfenster(parent),
      panüberschrift(new QLabel(QStringLiteral(" Mit diesem Assistent können Sie mit einem Ihnen "
                                               "bekannten Gewicht die Waage neu kalibrieren."))),
      pan1(new QLabel(QStringLiteral(" Entfernen Sie nun alle Gewichte von der Waage und klicken "
                                     "Sie auf die Schaltfläche <Weiter>."))),
      pan2(new QFrame), pangewicht(new QLabel(QStringLiteral(" Gewicht in kg:"))),
      txtgewicht(new Zahlenfeld), cmdok(new QPushButton(QStringLiteral("&Weiter"))),
      cmdabbrechen(new QPushButton(QStringLiteral("&Abbrechen"))), Timer1(this),
      m_txtkalfaktor(txtkalfaktor), m_erfassung(erfassung), m_fund(erfassung.geraetefund()) {
    setObjectName(kalForm);
    setWindowTitle(QStringLiteral("Kalibrier-Assistent"));
    panüberschrift->setObjectName(QStringLiteral("panüberschrift"));
    pan1->setObjectName(QStringLiteral("pan1"));
    pan2->setObjectName(QStringLiteral("pan2"));
    pangewicht->setObjectName(QStringLiteral("pangewicht"));
    txtgewicht->setObjectName(QStringLiteral("txtgewicht"));
    cmdok->setObjectName(QStringLiteral("cmdok"));
    cmdabbrechen->setObjectName(QStringLiteral("cmdabbrechen"));
    for (QLabel* l : {panüberschrift, pan1})
        l->setWordWrap(true);
    txtgewicht->setFormat(QStringLiteral("####0"));
    txtgewicht->setBereich(0, 99999);

    auto* anweisung = new QLabel(QStringLiteral(
        " Belasten Sie nun die Waage und tragen Sie das Gewicht in kg ein. Klicken Sie "
        "anschließend auf die Schaltfläche <Fertigstellen>."));
    anweisung->setObjectName(QStringLiteral("lblanweisung"));
    anweisung->setWordWrap(true);
    auto* schritt2 = new QVBoxLayout(pan2);
    schritt2->addWidget(anweisung);
    auto* gewicht = new QFormLayout;
    gewicht->addRow(pangewicht, txtgewicht);
    schritt2->addLayout(gewicht);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(panüberschrift);
    layout->addWidget(pan1);
    layout->addWidget(pan2);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(cmdok);
    knoepfe->addWidget(cmdabbrechen);
    layout->addLayout(knoepfe);

    Timer1.setEnabled(false);
    Timer1.setInterval(5000);
    connect(&Timer1, &Zeitgeber::timer, this,
            [this] { ereignisAusfuehren([this] { Timer1_Timer(); }); });
    connect(cmdok, &QPushButton::clicked, this,
            [this] { ereignisAusfuehren([this] { cmdok_Click(); }); });
    connect(cmdabbrechen, &QPushButton::clicked, this, [this] { cmdabbrechen_Click(); });
    // After the scale tick itself, which forms the averages.
    connect(&erfassung.Timer1, &Zeitgeber::timer, this,
            [this] { ereignisAusfuehren([this] { waagentakt(); }); });
}

Frmkal::~Frmkal() {
    if (!m_entladen) Form_Unload();
}

// The constructor leaves kalibrierstatus alone, so this has to run before the first press of cmdok
// can zero the scale.
void Frmkal::Form_Load() {
    formulartexteladen(this);
    m_erfassung.kalibrierstatus = 1;
    pan2->setVisible(false);
    pan1->setVisible(true);
}

void Frmkal::cmdok_Click() {
    if (m_erfassung.kalibrierstatus == 1) {
        // Anything but 1 from nullstellen leaves the status at 1, so the operator can press again.
        if (verstaerker().nullstellen(m_fund.waagenport()) != 1) {
            meldung::MsgBox(text("1"), meldung::Information, sprache.titelinformation);
            return;
        }
        // Sums gathered before the zeroing would otherwise go into the first average under the new
        // zero point.
        waage.mittelsumme = 0;
        waage.mittelanzahl = 0;
        waage.nullnachfuehrung = 0;
        m_erfassung.kalibrierstatus = 2;
        pan1->setVisible(false);
        pan2->setVisible(true);
        cmdok->setText(text("2"));
        return;
    }
    // A second press while collecting starts nothing.
    if (m_erfassung.kalibrierstatus != 2 || m_sammelt) return;
    // An empty field counts as 0 and is refused with the rest: 500 and 20000 are accepted, 499 is
    // not, although the field itself takes 0 to 99999.
    const double referenz = txtgewicht->wert().value_or(0);
    if (!txtgewicht->wert() || referenz < 500 || referenz > 20000) {
        meldung::MsgBox(text("3"), meldung::Critical, sprache.titelbedienungsfehler);
        return;
    }
    // Both values are held from the start, so typing in the field during the five seconds does not
    // change the result. The fresh collection also forgets the last reading.
    m_referenz = referenz;
    m_kalfaktor = einstellungen.kalfaktor;
    m_sammlung = {};
    m_sammelt = true;
    Timer1.setEnabled(true);
}

void Frmkal::waagentakt() {
    if (!m_sammelt) return;
    if (m_erfassung.kalibrierstatus == 2) {
        m_sammlung.aufnehmen(waage.gewichtaktuell);
        return;
    }
    auswerten();
}

void Frmkal::Timer1_Timer() {
    // Has to be 3 before auswerten, which takes any other status for a cancel.
    m_erfassung.kalibrierstatus = 3;
    if (m_sammelt) auswerten();
}

void Frmkal::auswerten() {
    // Cleared first: a scale tick or Timer1 arriving while a message is open then finds nothing to
    // evaluate a second time.
    m_sammelt = false;
    // Closing the wizard while collecting cancels the calibration.
    if (m_erfassung.kalibrierstatus != 3) {
        meldung::MsgBox(textladen(kalForm, QStringLiteral("cmdabbrechen"), QStringLiteral("1")),
                        meldung::Information, sprache.titelinformation);
        return;
    }
    const auto ergebnis = m_sammlung.auswerten(m_referenz, m_kalfaktor, einstellungen.abweichung);
    if (!ergebnis) {
        meldung::MsgBox(text("6"), meldung::Critical, sprache.titelbedienungsfehler);
    } else if (ergebnis->bestanden) {
        // The settings window's field may be gone by now, which the QPointer shows as null. Only
        // the text is filled in; einstellungen.kalfaktor stays as it is here.
        if (m_txtkalfaktor)
            m_txtkalfaktor->setText(Format(ergebnis->faktor, QStringLiteral("##0.00000000")));
        meldung::MsgBox(text("5"), meldung::Information, sprache.titelinformation);
    } else {
        const QString muster = QStringLiteral("###,###,##0.0000");
        meldung::MsgBox(text("4") + u'\n' + u'(' + Format(ergebnis->kleinster, muster) +
                            QStringLiteral(" - ") + Format(ergebnis->groesster, muster) + u')',
                        meldung::Critical, sprache.titelbedienungsfehler);
    }
    // Reached after a failed evaluation too, so accept() says nothing about success.
    m_erfassung.kalibrierstatus = 0;
    accept();
}

void Frmkal::cmdabbrechen_Click() {
    reject();
}

// entladen and the destructor both lead here, and m_entladen lets it happen once. The status
// becomes 0 before auswerten, which therefore reports a cancel and does not judge half a
// collection.
void Frmkal::Form_Unload() {
    m_entladen = true;
    Timer1.setEnabled(false);
    const bool abgebrochen = m_sammelt;
    m_erfassung.kalibrierstatus = 0;
    if (abgebrochen) auswerten();
}

void Frmkal::entladen(int) {
    if (!m_entladen) Form_Unload();
}

#include "moc_frmkal.cpp"
