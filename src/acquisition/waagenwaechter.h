#pragma once

#include <QString>

// What the scale watchdog judges: valid readings, not bytes. Between two valid readings it counts
// what came instead, so that a silence of the link is named by its cause: nothing received, only
// damaged records, or a scale tick that failed.
class Waagenwaechter {
public:
    // The weight field's text while no valid reading comes.
    static QString feldtext();

    // A valid reading: a silence is over.
    void gueltig();
    void beschaedigt(int anzahl);
    void taktfehler(const QString& beschreibung);

    // The watchdog found no valid reading for its interval: the event-log line naming the cause
    // and its count.
    QString stille() const;
    // A valid reading came after the watchdog had found none so many times.
    static QString wiederGueltig(int mal);

private:
    int m_beschaedigt = 0;
    int m_taktfehler = 0;
    QString m_fehler; // the description of the last tick error
};
