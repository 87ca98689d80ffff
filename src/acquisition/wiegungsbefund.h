#pragma once

#include <QString>
#include <QtGlobal>
#include <algorithm>

// What the program knows against the weighing under way, gathered in one place: records missing
// by the time counter, a device that started anew, a silence of the link, records lost or a port
// opened just before it opened, which may have held an axle of it, and load already on the scale
// at its first value. Any of them makes the weighing not Ok; the text names every cause, and is
// its remark.
class Wiegungsbefund {
public:
    void saetzeVerloren(qint64 anzahl) { m_saetze += std::max<qint64>(anzahl, 0); }
    void neustart() { m_neustart = true; }
    void verbindungUnterbrochen() { m_verbindung = true; }
    // The weighing is closed without its end: the link stayed silent for the vehicle-end wait,
    // with about so many records.
    void nichtAbgeschlossen(qint64 stilleSaetze);
    // It opened within the vehicle-end wait after so many records were lost; vorgaenger is the
    // number of the weighing closed for that loss, 0 for none; neustart: the device started anew.
    void verlustDavor(qint64 anzahl, qint32 vorgaenger, bool neustart = false);
    // It opened within the vehicle-end wait after the scale's port was opened (the program's
    // start, a reopening), when so many records measured before were dropped.
    void geoeffnetDavor(qint64 verworfen);
    // Its first value was the first after a stretch the program did not see: the vehicle was on
    // the scale before.
    void mitLastBegonnen() { m_mitLast = true; }

    bool leer() const {
        return !m_neustart && !m_verbindung && m_saetze == 0 && !m_neustartDavor && !m_davor &&
               !m_geoeffnet && !m_mitLast;
    }
    // The causes for the weighing with this number; empty while there are none.
    QString text(qint32 wiegungnummer) const;

private:
    qint64 m_saetze = 0;
    qint64 m_saetzeDavor = 0;
    qint32 m_vorgaenger = 0;
    bool m_davor = false;
    bool m_neustartDavor = false;
    bool m_neustart = false;
    bool m_verbindung = false;
    bool m_nichtAbgeschlossen = false;
    bool m_geoeffnet = false;
    bool m_mitLast = false;
};
