#pragma once

#include <QString>

class QComboBox;
class QWidget;

// The template lists of the windows: the templates of Reporte/ whose names contain a filter,
// the stored choice per window (section "LL_Auswertung", key window name + "_LL"), and the
// warning when there is none.

// The controls that the filling uses: the list and, for a window with a single list, the
// print command, the arrow button and the action list, disabled when the list stays empty.
struct Formularwahl {
    QString fenstername;
    QComboBox* cboLLFilter = nullptr;
    QWidget* cmdLL = nullptr;
    QWidget* cmdLLDown = nullptr;
    QWidget* cboLL = nullptr;
};

// Index 0: a window's single list, with the stored choice preselected (else the first entry),
// and the warning with the three controls disabled when no template matches. Index n > 0: the
// n-th list of a window with several, its first entry selected, nothing disabled or shown.
// Names and extensions (".lst", ".lbl") compare exactly.
void formularlisteladen(const Formularwahl& wahl, const QString& listenfilter,
                        const QString& etikettenfilter, short index);
void keinformularmeldung();
void formularwahlspeichern(const QString& fenstername, const QString& name, short ueberspringen);
QString formularwahlladen(const QString& fenstername, const QString& vorgabe, short ueberspringen);
