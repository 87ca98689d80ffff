/*
 * Cuts the byte stream of the electronics into records and decodes their hexadecimal fields. The
 * buffer is kept so that it begins with a line feed; records are split at the next one, and only
 * those that pass the check for wholeness reach the handler. Positions are 1-based, with the line
 * feed at 1, so index arithmetic subtracts one.
 */
#include "acquisition/elektronikdatensatz.h"

#include "platform/fehler.h"

#include <algorithm>

namespace {

// The channels lie eight characters apart and six of them are read: the first channel takes
// positions 7 to 12.
constexpr std::array<int, 4> kanalpositionen{7, 15, 23, 31};
constexpr int zeitposition = 55;
constexpr int statusposition = 63;

int hexwert(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

int hexziffer(char c) {
    const int wert = hexwert(c);
    if (wert < 0) throw Fehler(fehlernummer::typenUnvertraeglich);
    return wert;
}

// Three bytes from the position on: low, middle, high.
qint32 dreibytezahl(QByteArrayView satz, int position) {
    // The digits "010200" give 1 + 256 * 2 + 0 = 513. The largest value, 0xFFFFFF, fits a qint32,
    // so a reading is never negative.
    return elektronikbyte(satz, position) + 256 * elektronikbyte(satz, position + 2) +
           65536 * elektronikbyte(satz, position + 4);
}

// Tests the six characters that dreibytezahl reads. The caller must have checked the length, as
// the slice needs all six to be there.
bool hexfeld(QByteArrayView satz, int position) {
    const QByteArrayView feld = satz.sliced(position - 1, 6);
    return std::all_of(feld.begin(), feld.end(), [](char c) { return hexwert(c) >= 0; });
}

} // namespace

int elektronikbyte(QByteArrayView satz, int position) {
    // Checked before either digit is touched. With "1F" at the position the result is 16 * 1 + 15
    // = 31.
    if (position + 1 > satz.size()) throw Fehler(fehlernummer::typenUnvertraeglich);
    return 16 * hexziffer(satz[position - 1]) + hexziffer(satz[position]);
}

bool Elektronikdatensatz::ueberlast() const {
    return std::find(ecken.begin(), ecken.end(), eckenhoechstwert) != ecken.end();
}

Elektronikdatensatz Elektronikdatensatz::lesen(QByteArrayView satz) {
    // 78 characters cover every field read here: the status group, the last of them, ends at
    // position 70.
    if (satz.size() < kurzlaenge - 1) throw Fehler(fehlernummer::typenUnvertraeglich);
    Elektronikdatensatz d;
    for (int i = 0; i < 4; ++i)
        d.ecken[i] = dreibytezahl(satz, kanalpositionen[i]);
    d.zeit = dreibytezahl(satz, zeitposition);
    // Copies the characters, so the status stays valid after the buffer behind the view has
    // changed.
    d.status = satz.sliced(statusposition - 1, 8).toByteArray();
    return d;
}

bool Elektronikdatensatz::unversehrt(QByteArrayView satz, int laenge) {
    // The length is tested first, which keeps the access to the first character and the field
    // slices below within the record.
    if (laenge < kurzlaenge || satz.size() != laenge || satz[0] != '\n' ||
        satz.sliced(1).contains('\n'))
        return false;
    return std::all_of(kanalpositionen.begin(), kanalpositionen.end(),
                       [&](int position) { return hexfeld(satz, position); }) &&
           hexfeld(satz, zeitposition);
}

namespace elektronikpuffer {

void anfuegen(QByteArray& puffer, const QByteArray& eingang) {
    puffer += eingang;
    // A buffer that already begins with a line feed finds it at 0 and loses nothing.
    const qsizetype zeilenvorschub = puffer.indexOf('\n');
    puffer.remove(0, zeilenvorschub < 0 ? puffer.size() : zeilenvorschub);
}

int satzlaenge(const QString& telegrammart) {
    if (telegrammart == QLatin1String("Long")) return Elektronikdatensatz::langlaenge;
    if (telegrammart == QLatin1String("Short")) return Elektronikdatensatz::kurzlaenge;
    return 0;
}

Entnahme saetzeEntnehmen(QByteArray& puffer, int satzlaenge,
                         const std::function<void(const QByteArray& satz)>& handler,
                         const std::function<bool()>& weiter) {
    Entnahme entnahme;
    while (satzlaenge > 0 && puffer.startsWith('\n') && (!weiter || weiter())) {
        const qsizetype naechster = puffer.indexOf('\n', 1);
        // Without a further line feed the whole rest is the candidate. For Short records 60
        // characters wait, 79 are taken at once without waiting for the next record, and 85 are
        // dropped as damaged.
        const qsizetype ende = naechster < 0 ? puffer.size() : naechster;
        if (naechster < 0 && ende < satzlaenge) break;
        if (Elektronikdatensatz::unversehrt(QByteArrayView(puffer).first(ende), satzlaenge)) {
            handler(puffer.first(ende));
            ++entnahme.genommen;
        } else {
            ++entnahme.verworfen;
        }
        puffer.remove(0, ende);
    }
    return entnahme;
}

} // namespace elektronikpuffer
