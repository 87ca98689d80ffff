/*
 * Turns a parsed command line into a simulated device, set up and ready to run. optionenAnlegen
 * declares one flat set of options for all devices; geraet picks the device by the first
 * positional argument, and its builder reads the options it needs by name, converts seconds to ms
 * and hands the device over to the caller. An option that belongs to another device is accepted
 * and has no effect. What a builder refuses comes back as null, with the reason in fehler.
 */
#include "simulatoren/kommandozeile.h"

#include "simulatoren/ampelsimulator.h"
#include "simulatoren/anzeigesimulator.h"
#include "simulatoren/elektroniksimulator.h"
#include "simulatoren/feuchtesimulator.h"
#include "simulatoren/funksimulator.h"
#include "simulatoren/kv7simulator.h"

#include <QCommandLineParser>

namespace kommandozeile {

namespace {

// Empty parts are skipped, so "6000,,8000" gives two numbers; the order is kept, as axle loads are
// listed front first.
QList<double> zahlenliste(const QString& text) {
    QList<double> zahlen;
    for (const QString& teil : text.split(QLatin1Char(','), Qt::SkipEmptyParts))
        zahlen << teil.trimmed().toDouble();
    return zahlen;
}

// Times "ms" or "ms:duration", comma-separated; false when one is no number.
bool zeitraeumeLesen(const QString& text, QList<std::pair<qint64, qint64>>& zeitraeume) {
    // Empty text has no parts and counts as readable, so an option that was not given simply
    // yields no times. On false the entries read before the bad one stay in the list, which is why
    // the callers give up the whole device then.
    for (const QString& teil : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QStringList zahlen = teil.split(QLatin1Char(':'));
        bool ab = false;
        bool dauer = true;
        const qint64 abMs = zahlen.value(0).trimmed().toLongLong(&ab);
        // "1000,2500:400" gives {1000, 1} and {2500, 400}. dauer starts out true so that a missing
        // duration passes the check below and stands as 1 ms.
        const qint64 dauerMs = zahlen.size() > 1 ? zahlen[1].trimmed().toLongLong(&dauer) : 1;
        if (!ab || !dauer || zahlen.size() > 2) return false;
        zeitraeume.append({abMs, dauerMs});
    }
    return true;
}

std::unique_ptr<Geraet> elektronik(const QCommandLineParser& p, QString& fehler) {
    auto g = std::make_unique<Elektroniksimulator>();
    using Art = Elektroniksimulator::Stoerungsart;
    // The names must match those declared in optionenAnlegen: the parser returns an empty value
    // for a name it does not know, and that would read as no fault at all instead of stopping
    // here.
    const std::pair<const char*, Art> stoerungen[] = {
        {"kippen", Art::ZeichenKippen},       {"verlieren", Art::ByteVerlieren},
        {"flackern", Art::Schrankenflackern}, {"gekappt", Art::EckenGekappt},
        {"sendepause", Art::Pause},           {"diagnose-kippen", Art::DiagnoseKippen}};
    for (const auto& [option, art] : stoerungen) {
        QList<std::pair<qint64, qint64>> zeitraeume;
        if (!zeitraeumeLesen(p.value(option), zeitraeume)) {
            fehler = QStringLiteral("elektronik: unreadable --%1").arg(QLatin1String(option));
            return nullptr;
        }
        for (const auto& [abMs, dauerMs] : zeitraeume)
            g->stoerungHinzufuegen({art, abMs, dauerMs});
    }
    // isSet is false for an option left at its default, so without these options the vehicle keeps
    // the values Ueberfahrt itself starts with. The defaults in the option table for axle loads,
    // spacings and speed do not reach it; whoever changes them there must change them in
    // Ueberfahrt too.
    Ueberfahrt u;
    if (p.isSet("achslasten")) u.achslasten = zahlenliste(p.value("achslasten"));
    if (p.isSet("achsabstaende")) u.achsabstaende = zahlenliste(p.value("achsabstaende"));
    if (p.isSet("geschwindigkeit")) u.geschwindigkeit = p.value("geschwindigkeit").toDouble();
    u.vonRechts = p.isSet("von-rechts");
    // The spacing is in whole milliseconds: 50 records a second give 20 ms exactly, while 60 give
    // 17 ms and thus nearly 59 a second.
    g->setSatzMs(qRound(1000 / p.value("saetze").toDouble()));
    g->setUeberfahrt(u, p.value("pause").toDouble(), p.isSet("wiederholen"));
    const double einheit = p.value("zaehlereinheit").toDouble();
    const qint64 bereich = p.value("zaehlerbereich").toLongLong();
    // A number that cannot be read arrives as 0 and is refused by the same test as one out of
    // range. The upper limit, 2^24 = 16777216, is also the default.
    if (einheit <= 0 || bereich < 2 || bereich > (qint64(1) << 24)) {
        fehler = QStringLiteral("elektronik: unreadable --zaehlereinheit or --zaehlerbereich");
        return nullptr;
    }
    // Stays empty unless given, because 0 is a time of its own: empty lets the counter start at 0,
    // a value sets when it runs over.
    std::optional<qint64> ueberlauf;
    if (p.isSet("ueberlauf")) ueberlauf = p.value("ueberlauf").toLongLong();
    g->setZaehler(einheit, bereich, ueberlauf);
    // Restarts use the same notation as the faults: "2000:500" restarts the device at 2000 ms and
    // keeps it silent for 500 ms.
    QList<std::pair<qint64, qint64>> neustarts;
    if (!zeitraeumeLesen(p.value("neustart"), neustarts)) {
        fehler = QStringLiteral("elektronik: unreadable --neustart");
        return nullptr;
    }
    for (const auto& [abMs, dauerMs] : neustarts)
        g->neustartHinzufuegen(abMs, dauerMs);
    g->setRueckstand(qRound64(p.value("rueckstand").toDouble() * 1000));
    // Both digit options share one notation: "A" replaces the digit in every record, "A:5" in
    // every fifth. A count that is no number or is below 1 is refused.
    for (const char* option : {"schrankenziffer", "fehlerziffer"}) {
        if (!p.isSet(option)) continue;
        const QStringList teile = p.value(option).split(QLatin1Char(':'));
        bool gelesen = teile.size() <= 2 && teile[0].size() == 1;
        const int jeder = teile.size() > 1 ? teile[1].toInt(&gelesen) : 1;
        if (!gelesen || jeder < 1) {
            fehler = QStringLiteral("elektronik: unreadable --%1").arg(QLatin1String(option));
            return nullptr;
        }
        const char ziffer = teile[0].at(0).toLatin1();
        if (QLatin1String(option) == QLatin1String("schrankenziffer"))
            g->setSchrankenziffer(ziffer, jeder);
        else
            g->setFehlerziffer(ziffer, jeder);
    }
    return g;
}

std::unique_ptr<Geraet> relaisbox(const QCommandLineParser& p, QString& fehler) {
    const QString modus = p.value("modus");
    using Modus = Relaisboxsimulator::Modus;
    // --modus is shared with the moisture meter. Its default "normal" names no mode of the relay
    // box and falls through to Echo here, while feuchte below lands on Normal with it.
    auto g = std::make_unique<Relaisboxsimulator>(modus == QLatin1String("stumm") ? Modus::Stumm
                                                  : modus == QLatin1String("falsch")
                                                      ? Modus::FalschesEcho
                                                      : Modus::Echo);
    QList<std::pair<qint64, qint64>> zeitraeume;
    if (!zeitraeumeLesen(p.value("schweigen"), zeitraeume)) {
        fehler = QStringLiteral("relaisbox: unreadable --schweigen");
        return nullptr;
    }
    for (const auto& [abMs, dauerMs] : zeitraeume)
        g->schweigen(abMs, dauerMs);
    return g;
}

// Has no fehler, unlike the other builders with options, as it never returns null.
std::unique_ptr<Geraet> feuchte(const QCommandLineParser& p) {
    using Modus = Feuchtesimulator::Modus;
    const QString modus = p.value("modus");
    const Modus m = modus == QLatin1String("stumm")       ? Modus::Stumm
                    : modus == QLatin1String("hohesbit")  ? Modus::HohesBit
                    : modus == QLatin1String("bytenachr") ? Modus::ByteNachR
                                                          : Modus::Normal;
    auto g = std::make_unique<Feuchtesimulator>(p.value("messwert").toInt(),
                                                p.value("temperatur").toDouble(),
                                                qRound(p.value("intervall").toDouble() * 1000), m);
    // Set only on request, since a first time also moves the meter from its interval to the fine
    // beat. With --erst 12.5 and the default interval the announcements are due at 12500 ms, 17500
    // ms and so on.
    if (p.isSet("erst")) g->setErsteMeldung(qRound64(p.value("erst").toDouble() * 1000));
    return g;
}

std::unique_ptr<Geraet> funk(const QCommandLineParser& p, QString& fehler) {
    auto g = std::make_unique<Funksimulator>();
    // Without --telegramme the script is empty: no steps, but no error either, and the receiver
    // just stays quiet.
    if (!g->skriptAnhaengen(p.value("telegramme"))) {
        fehler = QStringLiteral("funk: unreadable --telegramme");
        return nullptr;
    }
    return g;
}

} // namespace

// Has to run before the parser processes the arguments, which knows only the options declared by
// then; geraet may read them only after that.
void optionenAnlegen(QCommandLineParser& p) {
    p.setApplicationDescription(QStringLiteral(
        "Simulated devices on a pseudo-terminal: elektronik, kv7, ampel, relaisbox, anzeige, "
        "feuchte, funk. Times in ms count from the simulator's start (elektronik: its records' "
        "clock); \"ms:duration\" strikes every record of the duration."));
    p.addHelpOption();
    p.addPositionalArgument("geraet",
                            "elektronik | kv7 | ampel | relaisbox | anzeige | feuchte | funk");
    // Each entry holds the name, the help text, the value's name and the default. One without a
    // value's name is a mere switch, read with isSet, as "von-rechts" and "wiederholen" are. One
    // with a value's name but no default yields an empty value when not given, which the time
    // lists take as none.
    p.addOptions({
        {"achslasten", "elektronik: axle loads in kg, front first", "kg,kg,...", "6000,8000"},
        {"achsabstaende", "elektronik: axle spacings in m", "m,m,...", "3.5"},
        {"geschwindigkeit", "elektronik: speed in km/h", "km/h", "5"},
        {"von-rechts", "elektronik: drive in from the side of barrier 2"},
        {"pause", "elektronik: seconds before the vehicle comes", "s", "10"},
        {"wiederholen", "elektronik: drive over again after every pause"},
        {"kippen",
         "elektronik: a channel character turned non-hexadecimal in the record at ms, or in all "
         "records of the duration (all records damaged for a while)",
         "ms[:ms],..."},
        {"verlieren", "elektronik: a byte lost from the record at ms", "ms[:ms],..."},
        {"flackern", "elektronik: the barriers free (or both interrupted) in the record at ms",
         "ms[:ms],..."},
        {"gekappt", "elektronik: all channels at FFFFFF from ms for a duration", "ms:ms,..."},
        {"sendepause",
         "elektronik: nothing sent from ms for a duration (the link falls silent, also in the "
         "middle of a vehicle)",
         "ms:ms,..."},
        {"diagnose-kippen",
         "elektronik: the first diagnostic group of the Long record at ms (or of the duration) "
         "turned non-hexadecimal; Long records are sent while the program's settings window is "
         "open",
         "ms[:ms],..."},
        {"zaehlereinheit", "elektronik: ms a count of the records' time counter", "ms", "1"},
        {"zaehlerbereich", "elektronik: the count at which the time counter runs over to 0", "n",
         "16777216"},
        {"ueberlauf",
         "elektronik: the time counter runs over at ms (by default it starts at 0), e.g. in the "
         "middle of a vehicle",
         "ms"},
        {"saetze", "elektronik: records a second", "n", "50"},
        {"neustart",
         "elektronik: the device restarts at ms: silent for the duration, then its time counter "
         "begins again at 0 and the vehicle comes anew after its pause",
         "ms:ms,..."},
        {"rueckstand",
         "elektronik: the device had been sending for so many seconds to no reader before it was "
         "first asked for records; it sends what it measured meanwhile first, ten records a beat",
         "s", "0"},
        {"schrankenziffer",
         "elektronik: the light-barrier digit of every record (or of every n-th) replaced by the "
         "character, e.g. A",
         "Z[:n]"},
        {"fehlerziffer",
         "elektronik: the light-barrier error digit of every record (or of every n-th) replaced "
         "by the character, e.g. G",
         "Z[:n]"},
        {"baud",
         "the line's baud rate: bytes go out no faster (10 bits a byte); 0 for no limit; by "
         "default the device's own (elektronik 57600, funk 19200, the others 9600)",
         "baud"},
        {"link", "a symbolic link at the path to the pseudo-terminal, for a stable [Ports] entry",
         "path"},
        {"gewicht", "kv7: the displayed weight in kg", "kg", "0"},
        {"modus", "relaisbox: echo, stumm or falsch; feuchte: normal, stumm, hohesbit or bytenachr",
         "modus", "normal"},
        {"schweigen",
         "relaisbox: silent from ms for a duration: no echo, no lamp switched, then it answers "
         "again",
         "ms:ms,..."},
        {"messwert", "feuchte: the meter reading, 0 to 32767", "zahl", "300"},
        {"temperatur", "feuchte: the temperature in degrees, one decimal", "grad", "25.0"},
        {"intervall", "feuchte: seconds between two announcements", "s", "5"},
        {"erst",
         "feuchte: seconds before the first announcement (by default one interval), e.g. for a "
         "reading while a vehicle is on the scale",
         "s"},
        {"telegramme",
         "funk: steps separated by ';': hex bytes (\"0C 3B\"), \"sender N taste K\" "
         "(twelve-key), \"sender N zweitaste K\" (two-key), \"pause S\"; more steps, one a "
         "line, from standard input",
         "schritte"},
    });
}

// fehler is written only when null is returned, so the caller tells success by the pointer, not by
// the text.
std::unique_ptr<Geraet> geraet(const QCommandLineParser& p, QString& fehler) {
    // value(0) gives an empty name when no argument was passed, which matches no device and ends
    // in the error at the bottom.
    const QString art = p.positionalArguments().value(0);
    if (art == QLatin1String("elektronik")) return elektronik(p, fehler);
    if (art == QLatin1String("kv7")) {
        auto kv7 = std::make_unique<Kv7Simulator>();
        // The number of decimals stays at its default of 0, so --gewicht 1234.6 is displayed as
        // 1235.
        kv7->setGewicht(p.value("gewicht").toDouble());
        return kv7;
    }
    if (art == QLatin1String("ampel")) return std::make_unique<Ampelsimulator>();
    if (art == QLatin1String("relaisbox")) return relaisbox(p, fehler);
    if (art == QLatin1String("feuchte")) return feuchte(p);
    if (art == QLatin1String("funk")) return funk(p, fehler);
    if (art == QLatin1String("anzeige")) return std::make_unique<Anzeigesimulator>();
    fehler = QStringLiteral("unknown device \"%1\"").arg(art);
    return nullptr;
}

// A name that is no device gets 9600 too, so an unknown one is noticed by geraet alone. The rates
// are repeated in the help of --baud and must be kept in step with it.
int eigeneBaud(const QString& art) {
    return art == QLatin1String("elektronik") ? 57600 : art == QLatin1String("funk") ? 19200 : 9600;
}

} // namespace kommandozeile
