/*
 * Finds what a window's layout keeps from its user: texts cut short, inputs under other widgets,
 * controls reaching past their parent, and a window larger than the screen. passformPruefen shows
 * the window, turns the pages of its visible tab widgets and runs the three list functions in each
 * state. They measure the geometry as it stands, so pending layout work must have run before they
 * are called. Needed widths are computed from font metrics and style margins, not read from
 * painted pixels. The findings come back as lines of text, and an empty list means that nothing
 * was found.
 */
#include "support/passform.h"

#include "widgets/datengitter.h"
#include "widgets/infozeile.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <algorithm>

// More than two letters are asked for: "Add" is a text, "OK" and "12.5" are not.
bool istText(const QString& text) {
    return std::count_if(text.begin(), text.end(), [](QChar z) { return z.isLetter(); }) > 2;
}

// A label's longest line, a check box's or option's indicator and text, a button's text with a
// little room, a frame's title, a field's value, a tab's caption, a grid's headings and values.
// Word-wrapped labels wrap instead and are left out.
QStringList abgeschnitteneTexte(QWidget* fenster) {
    QStringList texte;
    for (QWidget* w : fenster->findChildren<QWidget*>()) {
        // The search also goes down into child dialogs; the comparison of windows keeps to the
        // widgets of this one.
        if (w->window() != fenster || !w->isVisibleTo(fenster)) continue;
        const QFontMetrics metrik = w->fontMetrics();
        const auto breite = [&](const QString& text) {
            int breitest = 0;
            for (const QString& zeile : text.split(u'\n'))
                breitest = std::max(breitest, metrik.horizontalAdvance(zeile));
            return breitest;
        };
        // A widget of none of the kinds below keeps an empty text and is passed over at the end.
        QString text;
        int noetig = 0;
        int platz = w->width();
        if (auto* l = qobject_cast<QLabel*>(w)) {
            // Rich text would be measured with its tags as if they were shown.
            if (l->wordWrap() || Qt::mightBeRichText(l->text())) continue;
            text = l->text();
            noetig = breite(text);
            // A label 100 px wide with a 1 px frame and a margin of 4 px offers 100 - 2 - 8 = 90
            // px.
            platz = l->contentsRect().width() - 2 * l->margin();
        } else if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w)) {
            text = static_cast<QAbstractButton*>(w)->text();
            noetig = w->sizeHint().width();
        } else if (auto* b = qobject_cast<QPushButton*>(w)) {
            text = b->text();
            // The & before a shortcut letter is not drawn, so "&Save" is measured as "Save".
            noetig = breite(QString(text).remove(u'&')) + 4;
        } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
            text = g->title();
            noetig = breite(text) + 12;
        } else if (auto* liste = qobject_cast<QComboBox*>(w); liste && !liste->isEditable()) {
            // The shown entry, with the list's arrow and frame.
            text = liste->currentText();
            QStyleOptionComboBox option;
            option.initFrom(liste);
            noetig = liste->style()
                         ->sizeFromContents(QStyle::CT_ComboBox, &option,
                                            QSize(breite(text) + 4, metrik.height()), liste)
                         .width();
        } else if (auto* feld = qobject_cast<QLineEdit*>(w);
                   feld && feld->echoMode() == QLineEdit::Normal) {
            // A value (a date, a figure, a name): its text within the field's margins and frame.
            text = feld->text();
            const QMargins rand = feld->textMargins();
            const int rahmen =
                feld->hasFrame()
                    ? feld->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, feld)
                    : 0;
            // A value 50 px wide in a field without text margins and with a 2 px frame needs 50 +
            // 4 + 0 + 4 = 58 px.
            noetig = breite(text) + 4 + rand.left() + rand.right() + 2 * rahmen;
        }
        // Stands after the chain so that it replaces whatever was measured there. A text shown
        // whole needs 0 px and can't fail; a shortened one is reported only if its full width also
        // exceeds the widget's.
        if (auto* zeile = qobject_cast<Infozeile*>(w)) {
            text = zeile->text();
            noetig = zeile->gezeigterText() == text ? 0 : breite(text);
        }
        // A value is whole also when it holds no word: a date, a time, a figure.
        const bool wert = qobject_cast<QLineEdit*>(w) && !text.trimmed().isEmpty();
        if ((!istText(text) && !wert) || noetig <= platz) continue;
        // A list field's line is named by its field.
        const QString name = w->objectName().isEmpty() && w->parentWidget()
                                 ? w->parentWidget()->objectName()
                                 : w->objectName();
        texte.append(QStringLiteral("%1 \"%2\" (%3 px short)").arg(name, text).arg(noetig - platz));
    }
    // The page tabs, each inside its bar and wide enough for its caption.
    for (QTabBar* leiste : fenster->findChildren<QTabBar*>()) {
        if (leiste->window() != fenster || !leiste->isVisibleTo(fenster)) continue;
        const int rand = leiste->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, leiste);
        for (int i = 0; i < leiste->count(); ++i) {
            const QString text = leiste->tabText(i);
            const QRect feld = leiste->tabRect(i);
            const int noetig =
                leiste->fontMetrics().horizontalAdvance(QString(text).remove(u'&')) + rand;
            // A tab fails if it lies partly outside its bar or if its caption doesn't fit. In the
            // first case the shortage can be negative: a caption needing 60 px in an 80 px tab
            // that sticks out is reported as -20 px short, and the position in the line then shows
            // the cause.
            if (!istText(text) || (leiste->rect().contains(feld) && noetig <= feld.width()))
                continue;
            texte.append(QStringLiteral("tab \"%1\" (%2 px short, at %3 of %4)")
                             .arg(text)
                             .arg(noetig - feld.width())
                             .arg(feld.left())
                             .arg(leiste->width()));
        }
    }
    // The headings of the grids, each with the header's margins on either side.
    for (Datengitter* gitter : fenster->findChildren<Datengitter*>()) {
        if (gitter->window() != fenster || !gitter->isVisibleTo(fenster)) continue;
        const QHeaderView* kopf = gitter->horizontalHeader();
        const int rand = 2 * kopf->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, kopf);
        for (int spalte = 0; spalte < kopf->count(); ++spalte) {
            const QString text =
                gitter->model()->headerData(spalte, Qt::Horizontal).toString().trimmed();
            const int noetig = kopf->fontMetrics().horizontalAdvance(text) + rand;
            // A hidden section has the size 0, so without this test its heading would count as
            // cut.
            if (kopf->isSectionHidden(spalte) || !istText(text) ||
                noetig <= kopf->sectionSize(spalte))
                continue;
            texte.append(QStringLiteral("%1 heading \"%2\" (%3 px short)")
                             .arg(gitter->objectName(), text)
                             .arg(noetig - kopf->sectionSize(spalte)));
        }
        // The values of the rows in view and of the footers (a sum, a mean), each inside its
        // column: a cut figure reads as another figure.
        const QTableView* tabelle = gitter->tabelle();
        const QFontMetrics metrik = tabelle->fontMetrics();
        // Qt's item delegates keep the focus margin and one pixel more on either side of a text: a
        // margin of 2 px gives 2 * (2 + 1) = 6 px.
        const int zellrand =
            2 * (tabelle->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, tabelle) + 1);
        // rowAt gives -1 where no row lies. At the lower edge that means the rows end above it,
        // and the model's last row is taken. With no rows at all the bounds become 0 and -1, and
        // the loop over them doesn't run.
        const int ersteZeile = std::max(0, tabelle->rowAt(0));
        int letzteZeile = tabelle->rowAt(tabelle->viewport()->height() - 1);
        if (letzteZeile < 0) letzteZeile = gitter->model()->rowCount() - 1;
        for (int spalte = 0; spalte < kopf->count(); ++spalte) {
            if (kopf->isSectionHidden(spalte)) continue;
            const int platz = kopf->sectionSize(spalte);
            const auto melden = [&](const QString& wo, const QString& text, int noetig) {
                texte.append(QStringLiteral("%1 %2 \"%3\" (%4 px short)")
                                 .arg(gitter->objectName(), wo, text)
                                 .arg(noetig - platz));
            };
            for (int zeile = ersteZeile; zeile <= letzteZeile; ++zeile) {
                const QString text =
                    gitter->model()->index(zeile, spalte).data(Qt::DisplayRole).toString();
                // Values are not put through istText as the headings are, so a bare number is
                // checked too.
                const int noetig = metrik.horizontalAdvance(text) + zellrand;
                if (noetig > platz) melden(QStringLiteral("value"), text, noetig);
            }
            for (const QString& text : gitter->fusszeile(spalte).split(u'\n')) {
                // The footer's indent on either side and its grid line.
                const int noetig = gitter->fontMetrics().horizontalAdvance(text) + 6;
                // An empty line is left out, since the 6 px of margin alone would exceed a very
                // narrow column.
                if (!text.isEmpty() && noetig > platz)
                    melden(QStringLiteral("footer"), text, noetig);
            }
        }
    }
    return texte;
}

// Gives one line for each pair of an input and a sibling lying over it. Siblings share their
// parent's coordinates, so their geometries can be compared directly.
QStringList verdeckteEingaben(QWidget* fenster) {
    QStringList verdeckt;
    for (QWidget* w : fenster->findChildren<QWidget*>()) {
        const bool eingabe = qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) ||
                             qobject_cast<QAbstractButton*>(w) ||
                             qobject_cast<QAbstractSpinBox*>(w);
        QWidget* eltern = w->parentWidget();
        // The parts inside a combo box or a spin box belong to that control and are not judged by
        // themselves.
        if (!eingabe || !w->isVisibleTo(fenster) || !eltern || qobject_cast<QComboBox*>(eltern) ||
            qobject_cast<QAbstractSpinBox*>(eltern))
            continue;
        const QObjectList& geschwister = eltern->children();
        // Qt keeps child widgets in stacking order, the topmost last, so only siblings after this
        // one can cover it.
        for (qsizetype i = geschwister.indexOf(w) + 1; i < geschwister.size(); ++i) {
            auto* oben = qobject_cast<QWidget*>(geschwister[i]);
            // A window's geometry is in screen coordinates and can't be compared here; a widget
            // transparent to the mouse leaves the clicks to the input.
            if (!oben || !oben->isVisibleTo(fenster) || oben->isWindow() ||
                oben->testAttribute(Qt::WA_TransparentForMouseEvents))
                continue;
            const QRect feld = w->geometry();
            // For a field from x = 100 to 199 the points lie at 106, 149 and 193, halfway down. A
            // sibling over only the first 6 px, or over the upper edge alone, is therefore not
            // reported.
            const QPoint stellen[] = {QPoint(feld.left() + 6, feld.center().y()), feld.center(),
                                      QPoint(feld.right() - 6, feld.center().y())};
            if (std::none_of(std::begin(stellen), std::end(stellen),
                             [&](QPoint p) { return oben->geometry().contains(p); }))
                continue;
            verdeckt.append(QStringLiteral("%1 under %2").arg(w->objectName(), oben->objectName()));
        }
    }
    return verdeckt;
}

// The controls that reach beyond the widget they lie in, so that its edge cuts them off; what
// lies in a scrolled area is reached by scrolling and left out.
QStringList ueberstehendeElemente(QWidget* fenster) {
    QStringList texte;
    for (QWidget* w : fenster->findChildren<QWidget*>()) {
        QWidget* eltern = w->parentWidget();
        const bool element = qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w) ||
                             qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) ||
                             qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QGroupBox*>(w) ||
                             qobject_cast<Datengitter*>(w);
        if (!element || w->window() != fenster || !w->isVisibleTo(fenster) || !eltern ||
            eltern->rect().contains(w->geometry()))
            continue;
        bool gerollt = false;
        // The walk goes up to the window, so a scroll area counts at any depth between and not
        // only as the direct parent.
        for (QWidget* a = eltern; a && a != fenster; a = a->parentWidget())
            gerollt = gerollt || qobject_cast<QAbstractScrollArea*>(a) ||
                      qobject_cast<QComboBox*>(a) || qobject_cast<QAbstractSpinBox*>(a);
        if (gerollt) continue;
        // A control 100 px wide at x = 250 in a parent 300 px wide keeps 50 px inside and reaches
        // 50 px beyond. One wholly outside has an empty intersection and is reported with its full
        // size.
        const QRect drin = w->geometry().intersected(eltern->rect());
        texte.append(QStringLiteral("%1 reaches %2 x %3 px beyond %4")
                         .arg(w->objectName().isEmpty() ? eltern->objectName() : w->objectName())
                         .arg(w->width() - drin.width())
                         .arg(w->height() - drin.height())
                         .arg(eltern->objectName().isEmpty() ? QStringLiteral("its parent")
                                                             : eltern->objectName()));
    }
    return texte;
}

// The window stays shown afterwards, with its tab widgets back on the pages they had.
QStringList passformPruefen(QWidget* fenster, QSize bildschirm) {
    QStringList funde;
    const auto aufnehmen = [&] {
        // Showing the window or turning a page can leave layout work in the event queue; measured
        // before it has run, the geometry would be the old one.
        QCoreApplication::processEvents();
        QStringList neu = abgeschnitteneTexte(fenster) + verdeckteEingaben(fenster) +
                          ueberstehendeElemente(fenster);
        // The larger value counts in each direction: a size of 800 x 600 with a minimum of 900 x
        // 500 gives 900 x 600.
        const QSize noetig = fenster->size().expandedTo(fenster->minimumSize());
        if (noetig.width() > bildschirm.width() || noetig.height() > bildschirm.height())
            neu.append(
                QStringLiteral("the window is %1 x %2").arg(noetig.width()).arg(noetig.height()));
        for (const QString& text : neu)
            funde.append(fenster->objectName() + QStringLiteral(": ") + text);
    };
    fenster->show();
    aufnehmen();
    for (QTabWidget* seiten : fenster->findChildren<QTabWidget*>()) {
        // A tab widget on a page that isn't open at this moment is passed over, its own pages
        // included.
        if (!seiten->isVisibleTo(fenster)) continue;
        const int vorher = seiten->currentIndex();
        for (int i = 0; i < seiten->count(); ++i) {
            seiten->setCurrentIndex(i);
            aufnehmen();
        }
        // Set back before the next tab widget's turn, so the pages of separate tab widgets are not
        // tried in combination.
        seiten->setCurrentIndex(vorher);
    }
    // A fault outside the pages is found again in every state and is listed once.
    funde.removeDuplicates();
    return funde;
}
