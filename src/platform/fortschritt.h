#pragma once

#include <QString>
#include <atomic>
#include <mutex>

// What long work tells its window: the step it is in and how far it got. Written by the work's
// thread, read by the window's.
class Fortschritt {
public:
    // A new step of `gesamt` units (0: its size is not known).
    void schritt(const QString& text, qint64 gesamt);
    // Units of the current step done so far.
    void erledigt(qint64 einheiten) { m_erledigt.store(einheiten); }

    QString text() const;
    qint64 gesamt() const { return m_gesamt.load(); }
    qint64 erledigt() const { return m_erledigt.load(); }

private:
    mutable std::mutex m_sperre;
    QString m_text;
    std::atomic<qint64> m_gesamt{0};
    std::atomic<qint64> m_erledigt{0};
};
