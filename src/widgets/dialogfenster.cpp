#include "widgets/dialogfenster.h"

#include <QAbstractButton>

void Dialogfenster::done(int ergebnis) {
    // A close asked for while this one checks or unloads is the same closing.
    if (m_schliesst) return;
    m_schliesst = true;
    const bool erlaubt = schliessenErlaubt(ergebnis);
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
