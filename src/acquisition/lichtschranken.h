#pragma once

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

// The light-barrier states that the weighing sequences get from the weighbridge electronics: a
// barrier's new state counts only once two hand-overs in a row carry it, so that a single
// record's flicker (shorter than any wheel) neither starts nor ends an axle.
class Lichtschrankenhaltung {
public:
    // Takes the states decoded from a record and puts the held states in their place.
    void aufnehmen(short& l1status, short& l2status);

private:
    struct Schranke {
        short gehalten = 0;
        short zuletzt = 0; // the state the previous hand-over carried
        void aufnehmen(short& status);
    };
    Schranke m_l1, m_l2;
};
