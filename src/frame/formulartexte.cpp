/*
 * Puts the texts of the text table on a window and its controls. The title comes first, then a
 * walk through the child objects, parents before their children. The first three letters of an
 * object's name decide which properties are looked up, and its runtime type decides which setter
 * writes them. A type without a setter yields an empty function, and the lookup is then skipped; a
 * text that is not found leaves the property as designed.
 */
#include "frame/formulartexte.h"

#include "frame/texte.h"
#include "platform/fehler.h"
#include "platform/widgets/datengitter.h"
#include "platform/widgets/panel3d.h"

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
    // The setter runs inside the try as well, so one of the listed errors costs only this property
    // and the walk goes on with the next.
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
            // Passes on the caught object itself, so a derived error type is kept for the handler
            // further out.
            throw;
        }
    }
}

// The function returned holds a bare pointer to the control and must be called while the control
// lives; the callers here use it at once.
Setzer captionSetzer(QObject* element) {
    if (auto* panel = qobject_cast<Panel3D*>(element)) {
        return [panel](const QString& text) {
            // The panel's alignment adds a blank on the side where the caption stands.
            const int ausrichtung = panel->alignment();
            // Tested as ranges, so the values from LinksOben to LinksUnten and from RechtsOben to
            // RechtsUnten must stay consecutive. "Kunde" becomes " Kunde" on the left and "Kunde "
            // on the right; other alignments take it unchanged.
            if (ausrichtung >= Panel3D::LinksOben && ausrichtung <= Panel3D::LinksUnten)
                panel->setCaption(u' ' + text);
            else if (ausrichtung >= Panel3D::RechtsOben && ausrichtung <= Panel3D::RechtsUnten)
                panel->setCaption(text + u' ');
            else
                panel->setCaption(text);
        };
    }
    // Covers push buttons, check boxes and option buttons alike, as they share this base class.
    if (auto* knopf = qobject_cast<QAbstractButton*>(element))
        return [knopf](const QString& text) { knopf->setText(text); };
    if (auto* beschriftung = qobject_cast<QLabel*>(element))
        return [beschriftung](const QString& text) { beschriftung->setText(text); };
    if (auto* rahmen = qobject_cast<QGroupBox*>(element))
        return [rahmen](const QString& text) { rahmen->setTitle(text); };
    if (auto* gitter = qobject_cast<Datengitter*>(element))
        return [gitter](const QString& text) { gitter->setCaption(text); };
    return {};
}

Setzer textSetzer(QObject* element) {
    if (auto* zeile = qobject_cast<QLineEdit*>(element))
        return [zeile](const QString& text) { zeile->setText(text); };
    if (auto* feld = qobject_cast<QPlainTextEdit*>(element))
        return [feld](const QString& text) { feld->setPlainText(text); };
    if (auto* feld = qobject_cast<QTextEdit*>(element))
        return [feld](const QString& text) { feld->setPlainText(text); };
    if (auto* feld = qobject_cast<QAbstractSpinBox*>(element)) {
        // Number and date fields take the text as if it had been typed.
        return [feld](const QString& text) {
            // The inner line edit is found as a child because the field's own accessor for it is
            // protected. interpretText then has the field parse the text, so that its value
            // follows what it shows.
            if (auto* eingabe = feld->findChild<QLineEdit*>()) {
                eingabe->setText(text);
                feld->interpretText();
            }
        };
    }
    return {};
}

Setzer tooltipSetzer(QObject* element) {
    if (auto* widget = qobject_cast<QWidget*>(element))
        return [widget](const QString& text) { widget->setToolTip(text); };
    return {};
}

void eigenschaftAnwenden(const QString& form, const QString& control, const QString& property,
                         const Setzer& setzen) {
    if (setzen) anwenden(form, control, property, setzen);
}

// Each tab is keyed by its present caption, so only the design captions are translated.
void reiterAnwenden(const QString& form, QObject* element) {
    auto* reiterfeld = qobject_cast<QTabWidget*>(element);
    // Takes a tab widget, whose bar carries the captions, or a bare tab bar; anything else is left
    // alone.
    QTabBar* leiste = reiterfeld ? reiterfeld->tabBar() : qobject_cast<QTabBar*>(element);
    if (!leiste) return;
    for (int i = 0; i < leiste->count(); ++i)
        anwenden(form, leiste->tabText(i), QStringLiteral("caption"),
                 [=](const QString& text) { leiste->setTabText(i, text); });
}

void steuerelementAnwenden(const QString& form, QObject* element) {
    const QString name = element->objectName();
    // The letter case of the prefix does not matter: "cmdOk" and "CMDOK" both give "CMD". The
    // lookup still gets the name as it is written, and an object without a listed prefix gets no
    // text of its own.
    const QString praefix = name.left(3).toUpper();
    const QString caption = QStringLiteral("caption");
    const QString tooltip = QStringLiteral("tooltiptext");
    static const QStringList beschriftete = {
        QStringLiteral("CMD"), QStringLiteral("LBL"), QStringLiteral("DAT"), QStringLiteral("CHK"),
        QStringLiteral("OPT"), QStringLiteral("FRA"), QStringLiteral("PAN")};
    if (beschriftete.contains(praefix)) {
        eigenschaftAnwenden(form, name, caption, captionSetzer(element));
        eigenschaftAnwenden(form, name, tooltip, tooltipSetzer(element));
    } else if (praefix == QStringLiteral("TXT")) {
        eigenschaftAnwenden(form, name, QStringLiteral("text"), textSetzer(element));
        eigenschaftAnwenden(form, name, tooltip, tooltipSetzer(element));
    } else if (praefix == QStringLiteral("GRD")) {
        auto* gitter = qobject_cast<Datengitter*>(element);
        if (!gitter) return;
        eigenschaftAnwenden(form, name, caption, captionSetzer(gitter));
        eigenschaftAnwenden(form, name, tooltip, tooltipSetzer(gitter));
        // Columns are keyed by their data field, not by position or present heading, so moving a
        // column does not lose its text; two columns on the same field share one.
        for (int i = 0; i < gitter->spaltenanzahl(); ++i)
            anwenden(form, gitter->spalte(i).datenfeld, caption,
                     [=](const QString& text) { gitter->setUeberschrift(i, text); });
    } else if (praefix == QStringLiteral("TAB")) {
        reiterAnwenden(form, element);
    }
}

// The window's own controls in their order, without those of other windows it owns.
void steuerelementeAnwenden(const QString& form, QObject* eltern) {
    // This runs over the parent's live child list, so a setter must not add or remove children of
    // that parent.
    for (QObject* element : eltern->children()) {
        // Skips the whole subtree: an owned dialog has its own form name, and its controls would
        // otherwise be looked up under this one.
        if (auto* widget = qobject_cast<QWidget*>(element); widget && widget->isWindow()) continue;
        steuerelementAnwenden(form, element);
        // Goes down whatever the name, so that a button inside a container without a prefix is
        // reached too.
        steuerelementeAnwenden(form, element);
    }
}

} // namespace

// Call this once the controls exist and have their object names, since both keys come from there.
// The window's own name serves as form and as control for the title, which gets a blank in front.
void formulartexteladen(QWidget* fenster) {
    const QString form = fenster->objectName();
    anwenden(form, form, QStringLiteral("caption"),
             [fenster](const QString& text) { fenster->setWindowTitle(u' ' + text); });
    steuerelementeAnwenden(form, fenster);
}
