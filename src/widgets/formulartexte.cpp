/*
 * Walks a window's widget tree and turns the properties that can carry a UI text into records made
 * of a key, the present text and a setter. Both public functions run this same walk with a visitor
 * of their own: one looks the key up and calls the setter, the other only collects key and text,
 * so the list matches what the load asks for. The name prefix of an element decides which
 * properties are tried, and its class decides whether a setter exists. The visitor runs while the
 * walk is under way, so a setter acts before the next element is read.
 */
#include "widgets/formulartexte.h"

#include "frame/texte.h"
#include "platform/fehler.h"
#include "widgets/datengitter.h"
#include "widgets/panel3d.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <functional>
#include <optional>

namespace {

using Setzer = std::function<void(const QString& text)>;

// Looks one property up and hands its text to the setter; no row or a Null language column
// leaves the property as it is. A type mismatch, a Null or an invalid index abandons the step.
void anwenden(const QString& form, const QString& control, const QString& property,
              const Setzer& setzen) {
    // The setter runs inside the try as well, so one of the three tolerated errors raised while
    // setting is dropped just like one raised by the lookup.
    try {
        const std::optional<Textzeile> zeile = textzeile(form, control, property);
        if (zeile && !zeile->sprache.isNull()) setzen(zeile->sprache.toString());
    } catch (const Fehler& fehler) {
        switch (fehler.nummer()) {
        case fehlernummer::typenUnvertraeglich:
        case fehlernummer::nullUnzulaessig:
        case fehlernummer::eigenschaftsindex:
            return;
        default:
            // Rethrows the caught error unchanged, which ends the whole walk.
            throw;
        }
    }
}

// A property that receives a UI text: its key, the text it shows now and how to set it.
struct Textstelle {
    // For a control this is its object name, for a window the window's name, for a grid column its
    // data field and for a tab its caption.
    QString control;
    QString property;
    QString text;
    // Empty when the element's class has no such property; besuchen then drops the record.
    Setzer setzen;
};
using Besucher = std::function<void(const Textstelle&)>;

Textstelle caption(const QString& control, QObject* element) {
    if (auto* panel = qobject_cast<Panel3D*>(element)) {
        return {control, QStringLiteral("caption"), panel->caption(), [panel](const QString& text) {
                    // The panel's alignment adds a blank on the side where the caption stands.
                    const int ausrichtung = panel->alignment();
                    // The two range checks rely on the left alignments, and likewise the right
                    // ones, having consecutive values. With a left alignment "Summe" is set as "
                    // Summe", with a right one as "Summe ".
                    if (ausrichtung >= Panel3D::LinksOben && ausrichtung <= Panel3D::LinksUnten)
                        panel->setCaption(u' ' + text);
                    else if (ausrichtung >= Panel3D::RechtsOben &&
                             ausrichtung <= Panel3D::RechtsUnten)
                        panel->setCaption(text + u' ');
                    else
                        panel->setCaption(text);
                }};
    }
    const QString property = QStringLiteral("caption");
    if (auto* knopf = qobject_cast<QAbstractButton*>(element))
        return {control, property, knopf->text(),
                [knopf](const QString& text) { knopf->setText(text); }};
    if (auto* beschriftung = qobject_cast<QLabel*>(element))
        return {control, property, beschriftung->text(),
                [beschriftung](const QString& text) { beschriftung->setText(text); }};
    if (auto* rahmen = qobject_cast<QGroupBox*>(element))
        return {control, property, rahmen->title(),
                [rahmen](const QString& text) { rahmen->setTitle(text); }};
    if (auto* gitter = qobject_cast<Datengitter*>(element))
        return {control, property, gitter->caption(),
                [gitter](const QString& text) { gitter->setCaption(text); }};
    // No setter: a control with a caption prefix but of another class, such as a line edit named
    // "lblX", is left with its tooltip only.
    return {control, property, {}, {}};
}

Textstelle feldtext(const QString& control, QObject* element) {
    const QString property = QStringLiteral("text");
    if (auto* zeile = qobject_cast<QLineEdit*>(element))
        return {control, property, zeile->text(),
                [zeile](const QString& text) { zeile->setText(text); }};
    if (auto* feld = qobject_cast<QPlainTextEdit*>(element))
        return {control, property, feld->toPlainText(),
                [feld](const QString& text) { feld->setPlainText(text); }};
    if (auto* feld = qobject_cast<QTextEdit*>(element))
        return {control, property, feld->toPlainText(),
                [feld](const QString& text) { feld->setPlainText(text); }};
    if (auto* feld = qobject_cast<QAbstractSpinBox*>(element)) {
        // Number and date fields take the text as if it had been typed.
        return {control, property, feld->text(), [feld](const QString& text) {
                    // The editor is found as a child because the spin box's own accessor to it is
                    // protected.
                    if (auto* eingabe = feld->findChild<QLineEdit*>()) {
                        eingabe->setText(text);
                        // Makes the box take its value from the new text at once; with keyboard
                        // tracking off, the value would otherwise lag behind the text shown.
                        feld->interpretText();
                    }
                }};
    }
    return {control, property, {}, {}};
}

// An empty tooltip is visited too, so a language can supply one where the design has none. Objects
// that are not widgets, such as layouts, get no setter.
Textstelle tooltip(const QString& control, QObject* element) {
    const QString property = QStringLiteral("tooltiptext");
    if (auto* widget = qobject_cast<QWidget*>(element))
        return {control, property, widget->toolTip(),
                [widget](const QString& text) { widget->setToolTip(text); }};
    return {control, property, {}, {}};
}

void besuchen(const Textstelle& stelle, const Besucher& besucher) {
    if (stelle.setzen) besucher(stelle);
}

// Each tab is keyed by its present caption, so only the design captions are translated.
void reiterBesuchen(QObject* element, const Besucher& besucher) {
    auto* reiterfeld = qobject_cast<QTabWidget*>(element);
    QTabBar* leiste = reiterfeld ? reiterfeld->tabBar() : qobject_cast<QTabBar*>(element);
    if (!leiste) return;
    // The key is copied before the setter changes the caption. After a load, a further walk
    // therefore meets the translated caption as the key.
    for (int i = 0; i < leiste->count(); ++i)
        besucher({leiste->tabText(i), QStringLiteral("caption"), leiste->tabText(i),
                  [=](const QString& text) { leiste->setTabText(i, text); }});
}

void steuerelementBesuchen(QObject* element, const Besucher& besucher) {
    const QString name = element->objectName();
    // The case of the name does not matter: "cmdOk" and "CmdOk" both give "CMD". An unnamed
    // element gives an empty prefix and matches nothing.
    const QString praefix = name.left(3).toUpper();
    static const QStringList beschriftete = {
        QStringLiteral("CMD"), QStringLiteral("LBL"), QStringLiteral("DAT"), QStringLiteral("CHK"),
        QStringLiteral("OPT"), QStringLiteral("FRA"), QStringLiteral("PAN")};
    if (beschriftete.contains(praefix)) {
        besuchen(caption(name, element), besucher);
        besuchen(tooltip(name, element), besucher);
    } else if (praefix == QStringLiteral("TXT")) {
        besuchen(feldtext(name, element), besucher);
        besuchen(tooltip(name, element), besucher);
    } else if (praefix == QStringLiteral("GRD")) {
        auto* gitter = qobject_cast<Datengitter*>(element);
        // Unlike the other prefixes, a grid prefix on another class yields nothing, not even the
        // tooltip.
        if (!gitter) return;
        besuchen(caption(name, gitter), besucher);
        besuchen(tooltip(name, gitter), besucher);
        // Columns that share a data field share the key and so receive the same heading.
        for (int i = 0; i < gitter->spaltenanzahl(); ++i)
            besucher({gitter->spalte(i).datenfeld, QStringLiteral("caption"),
                      gitter->spalte(i).ueberschrift,
                      [=](const QString& text) { gitter->setUeberschrift(i, text); }});
    } else if (praefix == QStringLiteral("TAB")) {
        reiterBesuchen(element, besucher);
    }
}

// The window's own controls in their order, without those of other windows it owns.
void steuerelementeBesuchen(QObject* eltern, const Besucher& besucher) {
    // This iterates over the live child list, so a setter must not add or remove children of the
    // element being walked.
    for (QObject* element : eltern->children()) {
        // Skips an owned window together with its whole subtree; its controls belong under its own
        // name as the form.
        if (auto* widget = qobject_cast<QWidget*>(element); widget && widget->isWindow()) continue;
        steuerelementBesuchen(element, besucher);
        // Descends whether or not the element itself matched, so controls inside unnamed
        // containers are still reached.
        steuerelementeBesuchen(element, besucher);
    }
}

// The window's caption first, then its controls.
void textstellenBesuchen(QWidget* fenster, const Besucher& besucher) {
    const QString form = fenster->objectName();
    // The window's name serves as form and control at once: a window named "frmstart" is looked up
    // as ("frmstart", "frmstart", "caption").
    besucher({form, QStringLiteral("caption"), fenster->windowTitle(),
              [fenster](const QString& text) { fenster->setWindowTitle(text); }});
    steuerelementeBesuchen(fenster, besucher);
}

} // namespace

// The window must have its object name before this call, since it is part of each key. An error
// that passes to the caller leaves the texts set so far in place, with the rest unchanged.
void formulartexteladen(QWidget* fenster) {
    const QString form = fenster->objectName();
    textstellenBesuchen(fenster, [&form](const Textstelle& stelle) {
        anwenden(form, stelle.control, stelle.property, stelle.setzen);
    });
}

// Makes no lookup and changes nothing, so it also lists properties for which the language has no
// text.
QList<Formulartext> formulartexte(QWidget* fenster) {
    QList<Formulartext> texte;
    textstellenBesuchen(fenster, [&texte](const Textstelle& stelle) {
        texte.append({stelle.control, stelle.property, stelle.text});
    });
    return texte;
}
