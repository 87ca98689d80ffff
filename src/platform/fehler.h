#pragma once

#include "platform/fehlerart.h"

#include <QString>
#include <exception>
#include <functional>
#include <optional>
#include <source_location>

class QSqlError;

// Error numbers that the program tells apart, with the old runtime's and database engine's
// numbering, so that messages and handlers keep their meaning.
namespace fehlernummer {
constexpr int ungueltigerProzeduraufruf = 5;
constexpr int ueberlauf = 6;
constexpr int typenUnvertraeglich = 13;
constexpr int dateinameFalsch = 52;
constexpr int dateiNichtGefunden = 53;
constexpr int dateiBereitsGeoeffnet = 55;
constexpr int datentraegerVoll = 61;
constexpr int zugriffVerweigert = 70;
constexpr int pfadDateiZugriff = 75;
constexpr int pfadNichtGefunden = 76;
constexpr int nullUnzulaessig = 94;
constexpr int eigenschaftsindex = 381;
constexpr int keinAktuellerDatensatz = 3021;
constexpr int doppelterSchluessel = 3022;
constexpr int datentraegerFehler = 3043;
constexpr int speicherplatzFehlt = 3026; // the disk is full
constexpr int syntaxfehler = 3075;
constexpr int tabelleFehlt = 3078;
constexpr int feldFehlt = 3265;
constexpr int dateiNichtOeffenbar = 3051;
constexpr int verwandterDatensatzNoetig = 3201;
constexpr int verwandteDatensaetzeVorhanden = 3200;
constexpr int feldZuKlein = 3163;
constexpr int feldVorhanden = 3191;
constexpr int objektVorhanden = 3012;
constexpr int tabelleGesperrt = 3211;
constexpr int sperreNichtMoeglich = 3262;
constexpr int leereZeichenfolge = 3315;
constexpr int unbekanntesFormat = 3343;
constexpr int datenbankVorhanden = 3204;
constexpr int tabelleVorhanden = 3010;
constexpr int indexVorhanden = 3284;
constexpr int primaerschluesselVorhanden = 3283;
constexpr int ohneBearbeitung = 3020;     // Update or CancelUpdate without AddNew or Edit
constexpr int nichtAktualisierbar = 3027; // the record set or object is read-only
constexpr int feldNichtAktualisierbar = 3164;
constexpr int ungueltigesLesezeichen = 3159;
constexpr int datensatzGeloescht = 3167;
constexpr int aktionAbgebrochen = 3426; // cancelled by the data view's validate handler
// Any other failure of the database engine; the description is the engine's own message.
constexpr int datenbankAllgemein = 3000;
constexpr int schnittstelleAllgemein = 8002;
constexpr int schnittstelleBereitsOffen = 8005;
constexpr int schnittstelleNichtOffen = 8012;
} // namespace fehlernummer

// The program's one error type: a number from the list above, its kind and its description.
// Handlers ask the kind; the number is what messages and the event log show.
class Fehler : public std::exception {
public:
    Fehler(int nummer, QString beschreibung = {});

    int nummer() const { return m_nummer; }
    Fehlerart art() const { return m_art; }
    const QString& beschreibung() const { return m_beschreibung; }
    // Another program holds the file locked: nothing of the write is stored, and it may be tried
    // again once the file is free.
    bool gesperrt() const { return m_art == Fehlerart::sperre; }
    const char* what() const noexcept override { return m_utf8.constData(); }

    // The old runtime's description of a number ("Überlauf", "Unzulässige Verwendung von Null").
    static QString standardbeschreibung(int nummer);

    // Maps an SQLite result code (extended codes included) and its message onto the numbers
    // above: cannot open, locked, disk error, duplicate key, column exists, ...
    static Fehler ausSqlite(int sqliteCode, const QString& meldung);
    static Fehler ausSqlFehler(const QSqlError& fehler);
    // A file operation's failure from the system's error number (errno), naming the file.
    static Fehler ausSystem(int systemfehler, const QString& datei);

private:
    int m_nummer;
    Fehlerart m_art = fehlerartVon(m_nummer);
    QString m_beschreibung;
    QByteArray m_utf8;
};

// The event log's writer, which the frame above hands in; until then, and where the log cannot
// be written, the line goes to the standard error output.
void setFehlerprotokoll(std::function<void(const QString& zeile)> schreiben);
void fehlerProtokollieren(const QString& zeile);

// The event-log line of an error that a step passed over, naming the step by its place in the
// code.
void schrittfehlerProtokollieren(const Fehler& fehler, const std::source_location& ort);

// While one lives, it sees every step that the thread passes over (see schritt), also within
// nested ones: a sequence that passes steps over but may not call its result good when one
// failed (a weighing's close-out) asks it afterwards. Lives on one thread, innermost last.
class Schrittbeobachter {
public:
    Schrittbeobachter();
    ~Schrittbeobachter();
    Schrittbeobachter(const Schrittbeobachter&) = delete;
    Schrittbeobachter& operator=(const Schrittbeobachter&) = delete;

    // The first step passed over since it was made; none while every step ran.
    const std::optional<Fehler>& ersterFehler() const { return m_erster; }
    int uebergangen() const { return m_anzahl; }

    // Tells this thread's observers of a step passed over.
    static void melden(const Fehler& fehler);

private:
    Schrittbeobachter* m_aeusserer;
    std::optional<Fehler> m_erster;
    int m_anzahl = 0;
};

// Runs one step of a sequence whose steps are each passed over when they fail: an error of the
// old platform (Fehler) leaves the step out and the next one runs. It still leaves its line in
// the event log, and the observers learn of it.
template <class Schritt>
void schritt(Schritt&& s, const std::source_location ort = std::source_location::current()) {
    try {
        s();
    } catch (const Fehler& fehler) {
        Schrittbeobachter::melden(fehler);
        schrittfehlerProtokollieren(fehler, ort);
    }
}
