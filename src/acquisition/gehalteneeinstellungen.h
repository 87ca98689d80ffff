#pragma once

#include "platform/uhr.h"

#include <QList>
#include <QObject>
#include <QString>
#include <utility>

class Wiegeanzeige;

// The settings the devices find for themselves (the scale's port or channel, the scale's kind,
// the relay box's port), each stored in the settings row of kelon.mdb. One that meets another
// program's lock on the file is kept, in order with those after it, and stored once the file is
// free, tried each second without waiting for the lock, so that the device search and the scale
// tick go on; the info line and the event log say that it waits, naming the file, and that it is
// stored only after it is.
class GehalteneEinstellungen : public QObject {
public:
    explicit GehalteneEinstellungen(Wiegeanzeige& anzeige, QObject* parent = nullptr);

    // Stores the column's value now, or keeps it while another program holds the file. Raises
    // any other failure of the write, with the value not kept.
    void speichern(const QString& spalte, short wert);

private:
    // Stores what is kept, in order, without waiting for a lock; what meets it stays.
    void nachholen();
    // The info line and the event log: the value waits (info) or is stored (durch).
    void melden(const char* schluessel, const std::pair<QString, short>& wert);

    Wiegeanzeige& m_anzeige;
    QList<std::pair<QString, short>> m_gehalten;
    Zeitgeber m_takt;
};
