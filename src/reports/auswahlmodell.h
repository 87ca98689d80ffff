#pragma once

#include "reports/auswertung.h"

#include <QAbstractListModel>

// One of the evaluation window's lists as its view reads it: the entries' names, and their master
// rows' keys under Qt::UserRole. A period's entries come in at once, with one reset that the view
// lays out once; items added one by one were each stored, announced and laid out apart, which
// for hundreds of names was a good part of the window's work in showing a period. Which entries
// are chosen is the view's selection: the entries' own `ausgewaehlt` is not read here.
class Auswahlmodell : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    void setzen(const QList<Auswahlliste::Eintrag>& eintraege);
    const Auswahlliste::Eintrag& eintrag(int zeile) const { return m_eintraege.at(zeile); }

    int rowCount(const QModelIndex& eltern = {}) const override;
    QVariant data(const QModelIndex& stelle, int rolle) const override;

private:
    QList<Auswahlliste::Eintrag> m_eintraege;
};
