#include "acquisition/elektronikdatensatz.h"

#include "platform/fehler.h"

namespace {

int hexziffer(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    throw Fehler(fehlernummer::typenUnvertraeglich);
}

// Three bytes from the position on: low, middle, high.
qint32 dreibytezahl(QByteArrayView satz, int position) {
    return elektronikbyte(satz, position) + 256 * elektronikbyte(satz, position + 2) +
           65536 * elektronikbyte(satz, position + 4);
}

} // namespace

int elektronikbyte(QByteArrayView satz, int position) {
    if (position + 1 > satz.size()) throw Fehler(fehlernummer::typenUnvertraeglich);
    return 16 * hexziffer(satz[position - 1]) + hexziffer(satz[position]);
}

Elektronikdatensatz Elektronikdatensatz::lesen(QByteArrayView satz) {
    if (satz.size() < kurzlaenge - 1) throw Fehler(fehlernummer::typenUnvertraeglich);
    Elektronikdatensatz d;
    constexpr std::array<int, 4> kanalpositionen{7, 15, 23, 31};
    for (int i = 0; i < 4; ++i)
        d.ecken[i] = dreibytezahl(satz, kanalpositionen[i]);
    d.zeit = dreibytezahl(satz, 55);
    d.status = satz.sliced(62, 8).toByteArray();
    return d;
}

namespace elektronikpuffer {

void anfuegen(QByteArray& puffer, const QByteArray& eingang) {
    puffer += eingang;
    const qsizetype zeilenvorschub = puffer.indexOf('\n');
    if (zeilenvorschub > 0) puffer.remove(0, zeilenvorschub);
}

int satzlaenge(const QByteArray& puffer, const QString& telegrammart) {
    if (telegrammart == QLatin1String("Long") && puffer.size() >= Elektronikdatensatz::langlaenge)
        return Elektronikdatensatz::langlaenge;
    if (telegrammart == QLatin1String("Short") && puffer.size() >= Elektronikdatensatz::kurzlaenge)
        return Elektronikdatensatz::kurzlaenge;
    return 0;
}

int saetzeEntnehmen(QByteArray& puffer, int satzlaenge,
                    const std::function<void(const QByteArray& satz)>& handler) {
    int anzahl = 0;
    while (satzlaenge > 0 && puffer.size() >= satzlaenge && puffer.startsWith('\n')) {
        handler(puffer.left(satzlaenge));
        puffer.remove(0, satzlaenge);
        ++anzahl;
    }
    return anzahl;
}

} // namespace elektronikpuffer
