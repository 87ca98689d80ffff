// Focus, the checks on leaving and the Enter order of the settings window.

#include "frame/sprachwerte.h"
#include "frame/texte.h"
#include "platform/datenansicht.h"
#include "platform/datensatzgruppe.h"
#include "settings/einstellungsspalten.h"
#include "settings/feldpruefung.h"
#include "settings/frmeinst.h"
#include "widgets/feldverlassen.h"
#include "widgets/fensterhilfen.h"
#include "widgets/fokusrueckkehr.h"
#include "widgets/meldungen.h"
#include "widgets/zahlenfeld.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTabWidget>

using namespace feldpruefung;

namespace {

const QString feldForm = QStringLiteral("frmeinst");

// The controls of the database choice mark it as touched and leave the check flag alone.
bool datenbankwahl(const QWidget* w) {
    const QString& name = w->objectName();
    return name == QLatin1String("opt1") || name == QLatin1String("opt2") ||
           name == QLatin1String("cmdpfad");
}

} // namespace

bool Frmeinst::eventFilter(QObject* objekt, QEvent* ereignis) {
    auto* w = qobject_cast<QWidget*>(objekt);
    if (!w) return QDialog::eventFilter(objekt, ereignis);
    switch (ereignis->type()) {
    case QEvent::FocusIn:
        eintreten(w);
        break;
    case QEvent::FocusOut:
        if (verlaesstFeld(*w, *static_cast<QFocusEvent*>(ereignis))) verlassen(w);
        break;
    case QEvent::KeyPress: {
        const int taste = static_cast<QKeyEvent*>(ereignis)->key();
        if ((taste == Qt::Key_Return || taste == Qt::Key_Enter) && enterTaste(w)) return true;
        break;
    }
    default:
        break;
    }
    return QDialog::eventFilter(objekt, ereignis);
}

void Frmeinst::eintreten(QWidget* control) {
    if (datenbankwahl(control)) {
        datenbankneustart = 1;
        return;
    }
    // While the focus is on its way back to a field in error, the controls it passes do not
    // arm the check.
    if (const QWidget* ziel = fokusrueckkehr::ziel(); ziel && ziel != control) return;
    pruefungaktiv = 1;
    if (qobject_cast<QLineEdit*>(control)) textmarkieren(control);
}

void Frmeinst::verlassen(QWidget* control) {
    if (datenbankwahl(control)) return;
    if (const QWidget* ziel = fokusrueckkehr::ziel(); ziel && ziel != control) return;
    if (auto* zahl = qobject_cast<Zahlenfeld*>(control)) {
        zahlfeldPruefen(zahl);
        return;
    }
    if (const Textregel* regel = textregel(control->objectName()); regel && regel->pflicht) {
        textfeldPruefen(static_cast<QLineEdit*>(control));
        return;
    }
    pruefungaktiv = 1;
}

void Frmeinst::zahlfeldPruefen(Zahlenfeld* feld) {
    if (pruefungaktiv != 1) {
        pruefungaktiv = 1;
        return;
    }
    const Zahlregel* regel = zahlregel(feld->objectName());
    if (regel && !zahlGueltig(*regel, feld->text())) ungueltigeEingabe(feld);
}

void Frmeinst::ungueltigeEingabe(Zahlenfeld* feld) {
    // One message per failure: the fields the focus passes on its way back are not judged.
    if (fokusrueckkehr::ziel()) return;
    const Zahlregel* regel = zahlregel(feld->objectName());
    if (!regel) return;
    ablehnen(feld, regel->seite,
             textladen(feldForm, regel->meldung, QStringLiteral("1")) + QStringLiteral("\n\n") +
                 textladen(feldForm, regel->meldung, QStringLiteral("2")));
}

void Frmeinst::textfeldPruefen(QLineEdit* feld) {
    if (pruefungaktiv != 1) {
        pruefungaktiv = 1;
        return;
    }
    const Textregel* regel = textregel(feld->objectName());
    if (textGueltig(*regel, feld->text())) {
        pruefungaktiv = 1;
        return;
    }
    textAblehnen(feld, *regel);
}

void Frmeinst::textAblehnen(QLineEdit* feld, const Textregel& regel) {
    QString text = textladen(feldForm, regel.feld, QStringLiteral("1"));
    if (regel.zweiteZeile)
        text += QStringLiteral("\n\n") + textladen(feldForm, regel.feld, QStringLiteral("2"));
    ablehnen(feld, regel.seite, text);
}

void Frmeinst::ablehnen(QWidget* feld, int seite, const QString& text) {
    tab1->setCurrentIndex(seite);
    fokusrueckkehr::ablehnen(
        feld, [&] { meldung::MsgBox(text, meldung::Critical, sprache.titeleingabefehler); },
        // Back in the field, its next leaving is checked again and typing replaces the refused
        // text; a button pressed on the way lost its press with the focus and did not act.
        [fenster = QPointer<Frmeinst>(this), feld] {
            if (!fenster) return;
            fenster->pruefungaktiv = 1;
            if (auto* zeile = qobject_cast<QLineEdit*>(feld)) zeile->selectAll();
        });
    pruefungaktiv = 0;
}

bool Frmeinst::geaenderteFelderGueltig() {
    // The leave check is skipped once after a refusal; what the user typed is judged again
    // here, so that a refused value is never stored.
    for (const Zahlregel& regel : zahlregeln()) {
        auto* feld = qobject_cast<Zahlenfeld*>(control(regel.feld));
        if (!feld || !feld->isModified() || zahlGueltig(regel, feld->text())) continue;
        // A field that a device choice has switched off since cannot be corrected: it gets its
        // stored value back.
        if (!feld->isEnabled()) {
            const einstellungsspalten::Spalte& spalte = *einstellungsspalten::spalteVon(regel.feld);
            spalteLaden(spalte, datEinstellungen->recordset().field(spalte.spalte));
            feld->setModified(false);
            continue;
        }
        ungueltigeEingabe(feld);
        return false;
    }
    for (const Textregel& regel : textregeln()) {
        auto* feld = qobject_cast<QLineEdit*>(control(regel.feld));
        if (regel.pflicht && feld && feld->isModified() && feld->isEnabled() &&
            !textGueltig(regel, feld->text())) {
            textAblehnen(feld, regel);
            return false;
        }
    }
    return true;
}

bool Frmeinst::fokusfeldGeprueft() {
    QWidget* feld = focusWidget();
    if (feld && (qobject_cast<Zahlenfeld*>(feld) || textregel(feld->objectName()))) verlassen(feld);
    return !fokusrueckkehr::ziel();
}

bool Frmeinst::enterTaste(QWidget* control) {
    if (sprache.entertaste != 1) return false;
    const Enterziel* ziel = enterziel(control->objectName());
    if (!ziel) return false;
    QWidget* weiter = nullptr;
    switch (ziel->bedingung) {
    case Bedingung::Immer:
        weiter = this->control(ziel->weiter);
        break;
    case Bedingung::Freigegeben:
        weiter = this->control(ziel->weiter);
        if (!weiter->isEnabled()) weiter = this->control(ziel->sonst);
        break;
    case Bedingung::FreigegebenSichtbar:
        weiter = this->control(ziel->weiter);
        if (!weiter->isEnabled() || weiter->isHidden()) weiter = this->control(ziel->sonst);
        break;
    case Bedingung::GewaehlteOption:
        for (const QString& name : ziel->optionen) {
            auto* option = static_cast<QRadioButton*>(this->control(name));
            if (option->isChecked()) {
                weiter = option;
                break;
            }
        }
        break;
    case Bedingung::Bleibt:
        break;
    }
    if (weiter) weiter->setFocus(Qt::TabFocusReason);
    return true;
}
