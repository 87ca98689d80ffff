#pragma once

#include <QtGlobal>

// The two light barriers at the scale: their states (0 free, 1 interrupted, 2 error), the
// colours of their panels and the alarm for a barrier that stays interrupted on a scale that is
// not loaded.

// From the amplifier's status byte: bit 0 is barrier 2, bit 1 barrier 1 (exchanged when
// tauschen); a byte above 3 leaves the states as they are.
void lichtschrankenAusStatusbyte(unsigned char status, bool tauschen, short& l1status,
                                 short& l2status);

// From the electronics' light-barrier digit: 1 barrier 1, 2 barrier 2, 3 both (1 and 2
// exchanged when tauschen), 0 or no digit free; 4 to 9 leave the states as they are.
void lichtschrankenAusZiffer(char ziffer, bool tauschen, short& l1status, short& l2status);

// The electronics' error digit sets a barrier's state to 2: 1, 3, 5, 7 mark barrier 1 and 2, 3,
// 6, 7 barrier 2 (the sets exchanged when tauschen).
void lichtschrankenfehlerAnwenden(char ziffer, bool tauschen, short& l1status, short& l2status);

// The panel colour for a barrier state: interrupted turns a white panel to the given colour and
// leaves another (the alarm red) as it is; error grey; free white.
int lichtschrankenfarbe(short status, int bisherigeFarbe, int unterbrochenFarbe);

// Counts a qualifying value of an interrupted barrier while the weight is not 0 and below the
// threshold; returns true when the count has passed the limit: then the alarm is set, the
// counter starts again, and the program beeps and turns the panel red. A free barrier in that
// window clears counter and alarm; outside it both keep their values.
bool lichtschrankenalarm(short status, double gewichtaktuell, short schwellenwert, int grenze,
                         short& unterbrechung, short& alarm);

// The limits: once per amplifier tick, once per stage-1 value of the electronics.
constexpr int verstaerkerAlarmgrenze = 500;
constexpr int elektronikAlarmgrenze = 1500;

// The light-barrier states that the weighing sequences get from the weighbridge electronics,
// debounced on the records themselves: a barrier's new state counts once two records in a row
// carry it (20 ms at 50 records a second), so that a single record's flicker neither starts nor
// ends an axle, whatever the averaging. A stage-1 value spans several records; it carries a
// barrier as interrupted when the barrier was held interrupted at any of its records, so that the
// averaging hides no wheel. Two barriers interrupted one after the other within one value are
// handed over in that order: the first with this value, the second with the next one, so that
// the direction and the time between the barriers stay readable.
class Lichtschrankenhaltung {
public:
    // Takes the states decoded from one record.
    void satz(short l1status, short l2status);
    // The states for the stage-1 value that the last record completed. A value below the start
    // threshold records nothing: its interruptions are handed over once more with the next value.
    void uebergeben(short& l1status, short& l2status, bool unterSchwelle = false);

private:
    struct Schranke {
        short gehalten = 0;
        short zuletzt = 0; // the state the previous record carried
        qint64 ab = -1;    // the record from which it was held interrupted, not yet handed over
        bool wiederholt = false; // handed over below the threshold, kept for one more value
        void satz(short status, qint64 nummer);
        void weiter(bool wartet, bool unterSchwelle);
    };
    Schranke m_l1, m_l2;
    qint64 m_satznummer = 0;
    bool m_zugleich = false; // both were held interrupted at one record of the value
};
