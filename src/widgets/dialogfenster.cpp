#include "widgets/dialogfenster.h"

#include "widgets/meldungen.h"

#include <QAbstractButton>

void Dialogfenster::done(int ergebnis) {
    // A close asked for while this one checks or unloads is the same closing.
    if (m_schliesst) return;
    m_schliesst = true;
    // At the program's end a refusal does not hold: what the window would have checked and stored
    // is dropped, and it closes.
    const bool erlaubt = meldung::endetGerade() || schliessenErlaubt(ergebnis);
    if (erlaubt) entladen(ergebnis);
    m_schliesst = false;
    if (erlaubt) QDialog::done(ergebnis);
}

bool Dialogfenster::schliessenErlaubt(int) {
    return true;
}

void Dialogfenster::entladen(int) {}

void abbruchknopf(QAbstractButton* knopf) {
    knopf->setFocusPolicy(Qt::TabFocus);
}

#include "moc_dialogfenster.cpp"
