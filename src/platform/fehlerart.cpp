/*
 * Sorts error numbers into the kinds that handlers ask for. Each Fehler gets its kind here once,
 * when it is made, and gesperrt() and beschaedigung() judge by that kind rather than by the
 * number.
 */
#include "platform/fehlerart.h"

#include "platform/fehler.h"

#include <QHash>

Fehlerart fehlerartVon(int nummer) {
    using namespace fehlernummer;
    using enum Fehlerart;
    // Several numbers may share a kind: 61 and 3026 both give speicherVoll, 3211 and 3262 both
    // sperre. Putting a number under sperre makes gesperrt() true for it, which tells callers that
    // nothing was stored and a retry may succeed.
    static const QHash<int, Fehlerart> arten = {
        {tabelleGesperrt, sperre},
        {sperreNichtMoeglich, sperre},
        {datentraegerVoll, speicherVoll},
        {speicherplatzFehlt, speicherVoll},
        {datentraegerFehler, datentraeger},
        {dateinameFalsch, datei},
        {dateiNichtGefunden, datei},
        {dateiBereitsGeoeffnet, datei},
        {zugriffVerweigert, datei},
        {pfadDateiZugriff, datei},
        {pfadNichtGefunden, datei},
        {dateiNichtOeffenbar, datei},
        {unbekanntesFormat, format},
        {schnittstelleAllgemein, schnittstelle},
        {schnittstelleBereitsOffen, schnittstelle},
        {schnittstelleNichtOffen, schnittstelle},
        {nullUnzulaessig, leerwert},
        {ueberlauf, wert},
        {typenUnvertraeglich, wert},
        {doppelterSchluessel, doppelt},
        {feldZuKlein, regel},
        {leereZeichenfolge, regel},
        {verwandterDatensatzNoetig, regel},
        {verwandteDatensaetzeVorhanden, regel},
        {keinAktuellerDatensatz, keineZeile},
        {ungueltigesLesezeichen, keineZeile},
        {datensatzGeloescht, geloescht},
        {aktionAbgebrochen, abbruch},
        {tabelleFehlt, schema},
        {feldFehlt, schema},
        {feldVorhanden, schema},
        {objektVorhanden, schema},
        {datenbankVorhanden, schema},
        {tabelleVorhanden, schema},
        {indexVorhanden, schema},
        {primaerschluesselVorhanden, schema},
        {datenbankAllgemein, datenbank},
        {syntaxfehler, datenbank},
    };
    // Numbers not listed fall to programm, among them 5, 381 and 3020.
    return arten.value(nummer, programm);
}

// A full disk (3026) or a file that can't be opened (3051) doesn't count as damage; 3343 and 3043
// do.
bool beschaedigung(Fehlerart art) {
    return art == Fehlerart::format || art == Fehlerart::datentraeger;
}
