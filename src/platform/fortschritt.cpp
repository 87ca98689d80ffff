/*
 * Stores a step's text under the lock, then zeroes the done units before setting the new total.
 */
#include "platform/fortschritt.h"

void Fortschritt::schritt(const QString& text, qint64 gesamt) {
    {
        const std::lock_guard<std::mutex> gesperrt(m_sperre);
        m_text = text;
    }
    m_erledigt.store(0);
    m_gesamt.store(gesamt);
}

QString Fortschritt::text() const {
    const std::lock_guard<std::mutex> gesperrt(m_sperre);
    return m_text;
}
