/*
 * Serves a list's entries to its view, replacing them as a whole in one model reset.
 */
#include "reports/auswahlmodell.h"

void Auswahlmodell::setzen(const QList<Auswahlliste::Eintrag>& eintraege) {
    beginResetModel();
    m_eintraege = eintraege;
    endResetModel();
}

int Auswahlmodell::rowCount(const QModelIndex& eltern) const {
    // The list is flat: a valid parent is an entry, and entries have no rows below them.
    return eltern.isValid() ? 0 : int(m_eintraege.size());
}

QVariant Auswahlmodell::data(const QModelIndex& stelle, int rolle) const {
    if (!stelle.isValid() || stelle.row() >= m_eintraege.size()) return {};
    const Auswahlliste::Eintrag& e = m_eintraege.at(stelle.row());
    if (rolle == Qt::DisplayRole) return e.text;
    if (rolle == Qt::UserRole) return e.lnummer;
    return {};
}
