/*
 * Decodes barrier states from status bytes or digits, derives panel colour and alarm from them,
 * and debounces them for the weighing sequences. The free functions keep no state of their own;
 * counters and states belong to the caller. The debouncing object takes every record through satz,
 * and uebergeben then hands over what has gathered and prepares the next value.
 */
#include "acquisition/lichtschranken.h"

#include "acquisition/farben.h"

namespace {
void setzen(short l1, short l2, short& l1status, short& l2status) {
    l1status = l1;
    l2status = l2;
}
} // namespace

void lichtschrankenAusStatusbyte(unsigned char status, bool tauschen, short& l1status,
                                 short& l2status) {
    switch (status) {
    case 0:
        setzen(0, 0, l1status, l2status);
        break;
    case 1:
        tauschen ? setzen(1, 0, l1status, l2status) : setzen(0, 1, l1status, l2status);
        break;
    case 2:
        tauschen ? setzen(0, 1, l1status, l2status) : setzen(1, 0, l1status, l2status);
        break;
    case 3:
        setzen(1, 1, l1status, l2status);
        break;
    default:
        break;
    }
}

void lichtschrankenAusZiffer(char ziffer, bool tauschen, short& l1status, short& l2status) {
    switch (ziffer) {
    case '1':
        tauschen ? setzen(0, 1, l1status, l2status) : setzen(1, 0, l1status, l2status);
        break;
    case '2':
        tauschen ? setzen(1, 0, l1status, l2status) : setzen(0, 1, l1status, l2status);
        break;
    case '3':
        setzen(1, 1, l1status, l2status);
        break;
    case '4':
    case '5':
    case '6':
    case '7':
    case '8':
    case '9':
        break;
    default:
        setzen(0, 0, l1status, l2status);
        break;
    }
}

// Writes only the value 2 and clears nothing; decoding a digit from 0 to 3 afterwards overwrites
// the error again.
void lichtschrankenfehlerAnwenden(char ziffer, bool tauschen, short& l1status, short& l2status) {
    const bool erste = ziffer == '1' || ziffer == '3' || ziffer == '5' || ziffer == '7';
    const bool zweite = ziffer == '2' || ziffer == '3' || ziffer == '6' || ziffer == '7';
    if (tauschen ? zweite : erste) l1status = 2;
    if (tauschen ? erste : zweite) l2status = 2;
}

int lichtschrankenfarbe(short status, int bisherigeFarbe, int unterbrochenFarbe) {
    switch (status) {
    case 1:
        return bisherigeFarbe == farbe::weiss ? unterbrochenFarbe : bisherigeFarbe;
    case 2:
        return farbe::grau;
    default:
        return farbe::weiss;
    }
}

bool lichtschrankenalarm(short status, double gewichtaktuell, short schwellenwert, int grenze,
                         short& unterbrechung, short& alarm) {
    if (gewichtaktuell == 0 || gewichtaktuell >= schwellenwert) return false;
    if (status != 1) {
        alarm = 0;
        unterbrechung = 0;
        return false;
    }
    // With a limit of 500 the 501st counted value raises the alarm, and counting then restarts
    // from 0.
    if (++unterbrechung <= grenze) return false;
    alarm = 1;
    unterbrechung = 0;
    return true;
}

void Lichtschrankenhaltung::Schranke::satz(short status, qint64 nummer) {
    // The sequence 0, 1, 0 changes nothing, while 1, 1 makes the barrier held from the second of
    // these records.
    if (status == zuletzt) gehalten = status;
    zuletzt = status;
    // An earlier record number still to be handed over is kept, since the order of the barriers is
    // judged by it.
    if (gehalten == 1 && ab < 0) ab = nummer;
}

void Lichtschrankenhaltung::Schranke::weiter(bool wartet, bool unterSchwelle) {
    // One repeat at most: wiederholt blocks a second one, after which ab is cleared. A barrier
    // that is still held gets a new ab with the next record.
    const bool wiederholen = !wartet && unterSchwelle && ab >= 0 && !wiederholt;
    if (!wartet) wiederholt = wiederholen;
    if (!wartet && !wiederholen) ab = -1;
}

void Lichtschrankenhaltung::satz(short l1status, short l2status) {
    m_l1.satz(l1status, m_satznummer);
    m_l2.satz(l2status, m_satznummer);
    m_zugleich = m_zugleich || (m_l1.gehalten == 1 && m_l2.gehalten == 1);
    ++m_satznummer;
}

void Lichtschrankenhaltung::uebergeben(short& l1status, short& l2status, bool unterSchwelle) {
    const bool erste = m_l1.ab >= 0;
    const bool zweite = m_l2.ab >= 0;
    // Equal record numbers cannot get here, because both barriers held at one record set
    // m_zugleich.
    const bool nacheinander = erste && zweite && !m_zugleich;
    // If barrier 1 is held from record 12 and barrier 2 from record 10, barrier 2 goes out now and
    // barrier 1 keeps its number for the next value.
    const bool ersteWartet = nacheinander && m_l1.ab > m_l2.ab;
    const bool zweiteWartet = nacheinander && !ersteWartet;
    l1status = erste && !ersteWartet ? 1 : 0;
    l2status = zweite && !zweiteWartet ? 1 : 0;
    m_l1.weiter(ersteWartet, unterSchwelle);
    m_l2.weiter(zweiteWartet, unterSchwelle);
    // Stays set only while both barriers are being repeated, so that the repeat hands them over
    // together again instead of one after the other.
    m_zugleich = m_zugleich && unterSchwelle && m_l1.ab >= 0 && m_l2.ab >= 0;
}
