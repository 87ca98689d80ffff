/*
 * Converts the diagnostic groups of a Long record into the units shown, and works out the corner
 * rows with their totals. Groups are found by fixed 1-based positions, four channels in a row at
 * eight characters each.
 */
#include "acquisition/elektronikdiagnose.h"

namespace {

// Starts with the last byte, the most significant, and moves each earlier one in below it:
// "60000000" gives 96. Unsigned arithmetic leaves room for a set top bit.
quint32 gruppe(QByteArrayView satz, int position) {
    quint32 wert = 0;
    for (int b = 3; b >= 0; --b)
        wert = wert * 256 + quint32(elektronikbyte(satz, position + 2 * b));
    return wert;
}

// A negative value has its top byte at 0x80 or more.
qint32 ganzzahl(QByteArrayView satz, int position) {
    // The same 32 bits read as signed: FFFFFFFF becomes -1.
    return qint32(gruppe(satz, position));
}

constexpr double vollausschlag = 8388608;
constexpr double zweiHoch32 = 4294967296.0;

} // namespace

Elektronikdiagnose Elektronikdiagnose::lesen(QByteArrayView langsatz) {
    // A value of 4194304 shows as 50 per cent.
    Elektronikdiagnose d;
    for (int i = 0; i < 4; ++i)
        d.sp[i] = ganzzahl(langsatz, 79 + 8 * i) / vollausschlag * 100;
    for (int i = 0; i < 4; ++i)
        d.sn[i] = ganzzahl(langsatz, 111 + 8 * i) / vollausschlag * 100;
    // A value of 844500 gives 300 - 273 = 27 degrees.
    for (int i = 0; i < 4; ++i)
        d.te[i] = ganzzahl(langsatz, 143 + 8 * i) / 2815.0 - 273;
    // The test divider's value is always taken as negative.
    for (int i = 0; i < 4; ++i)
        d.se[i] = ((gruppe(langsatz, 175 + 8 * i) - zweiHoch32) / 634402.1832 + 1) * 100;
    for (int i = 0; i < 4; ++i)
        d.bu[i] = ganzzahl(langsatz, 207 + 8 * i);
    for (int i = 0; i < 4; ++i)
        d.no[i] = ganzzahl(langsatz, 239 + 8 * i);
    // Needs bu and no from the loops above. The difference is taken in double because two qint32
    // values of opposite sign could overflow.
    for (int i = 0; i < 4; ++i)
        d.oh[i] = (double(d.bu[i]) - d.no[i]) * 0.0396 / vollausschlag / 0.0000005;
    d.paketfehler = ganzzahl(langsatz, 271);
    const qint32 filtercode = ganzzahl(langsatz, 279);
    // 80 and 96 are hexadecimal 50 and 60, the last digits of the commands for 60 and 50 Hertz.
    d.updaterate = filtercode == 80 ? 60 : filtercode == 96 ? 50 : 0;
    d.controllertemperatur = ganzzahl(langsatz, 287) / 4096.0 * 1800 - 273;
    return d;
}

Eckenzeilen eckenzeilen(const Elektronikdatensatz& satz, const Waagenzustand& z, double kalfaktor) {
    Eckenzeilen r;
    for (int i = 0; i < 4; ++i) {
        r.originalmesswerte[i] = satz.ecken[i];
        r.abNullstellung[i] = satz.ecken[i] - z.eckennull[i];
        r.originalgewichte[i] = eckeUmrechnen(z, i, satz.ecken[i], kalfaktor);
        r.stabilisiert[i] = r.originalgewichte[i] + z.eckennachfuehrung[i];
    }
    // The totals come after all corners are filled; the inner loop stops at index 3 so that a
    // total does not add itself.
    for (auto* zeile :
         {&r.originalmesswerte, &r.abNullstellung, &r.originalgewichte, &r.stabilisiert}) {
        (*zeile)[4] = 0;
        for (int i = 0; i < 4; ++i)
            (*zeile)[4] += (*zeile)[i];
    }
    // Only the raw readings show a mean: 100, 200, 300 and 400 give 250, while the other rows keep
    // their sum.
    r.originalmesswerte[4] /= 4;
    return r;
}
