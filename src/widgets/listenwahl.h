#pragma once

#include <QComboBox>
#include <QSignalBlocker>

// A combo that chooses which list is shown (active, inactive, all) reads what the list shows: an
// entry chosen whose list was refused (the record left could not be left) goes back to the entry
// of the list shown, so that the combo never names one list over another.
class Listenwahl {
public:
    explicit Listenwahl(QComboBox* wahl) : m_wahl(wahl) {}

    // The list of the entry chosen is shown.
    void gezeigt() { m_gezeigt = m_wahl->currentIndex(); }
    // The list stayed as it was: the combo shows its entry again, without a change notice.
    void geblieben() {
        const QSignalBlocker sperre(m_wahl);
        m_wahl->setCurrentIndex(m_gezeigt);
    }

private:
    QComboBox* m_wahl;
    int m_gezeigt = 0;
};
