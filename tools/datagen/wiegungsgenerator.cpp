/*
 * Fills a main database with reproducible random master rows, weighings, axles and measuring
 * points through one SQLite connection and one transaction. Master rows go in first, because a
 * weighing copies key, number and name of the rows it draws; the weighing row then precedes its
 * axles, and each axle its points. A single random generator feeds every draw, so adding, removing
 * or reordering a draw shifts the data that follows for the same seed. When an upgrade is wanted,
 * the database is built and upgraded in a temporary folder and then moved into place.
 */
#include "wiegungsgenerator.h"

#include "frame/datenbestand.h"
#include "frame/globale.h"
#include "platform/anwendung.h"
#include "platform/datenbank.h"
#include "platform/fehler.h"
#include "schema/datenbankaktualisieren.h"
#include "schema/vorlage.h"

#include <QDate>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <random>
#include <sqlite3.h>
#include <vector>

namespace {

// One connection of its own: prepared statements bound by position, every failure a Fehler.
class Schreiber {
public:
    // Opens without SQLITE_OPEN_CREATE, so a missing file raises Fehler instead of becoming an
    // empty database.
    explicit Schreiber(const QString& datei) {
        if (sqlite3_open_v2(QFile::encodeName(datei).constData(), &m_db, SQLITE_OPEN_READWRITE,
                            nullptr) != SQLITE_OK)
            throw Fehler(fehlernummer::dateiNichtOeffenbar, datei);
    }
    ~Schreiber() {
        // Statements go first: sqlite3_close refuses to close a connection that still has
        // unfinalized statements. Closing with an open transaction rolls it back.
        for (sqlite3_stmt* a : m_anweisungen)
            sqlite3_finalize(a);
        sqlite3_close(m_db);
    }
    Schreiber(const Schreiber&) = delete;
    Schreiber& operator=(const Schreiber&) = delete;

    void ausfuehren(const char* sql) {
        pruefen(sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr));
    }
    sqlite3_stmt* vorbereiten(const char* sql) {
        sqlite3_stmt* anweisung = nullptr;
        pruefen(sqlite3_prepare_v2(m_db, sql, -1, &anweisung, nullptr));
        m_anweisungen.push_back(anweisung);
        return anweisung;
    }
    // Runs the insert and gives the key of its row.
    int schreiben(sqlite3_stmt* anweisung) {
        // The statement must yield no rows. The reset makes it ready for the next insert but keeps
        // its bindings, so a parameter not bound again carries the previous row's value.
        if (sqlite3_step(anweisung) != SQLITE_DONE) pruefen(SQLITE_ERROR);
        sqlite3_reset(anweisung);
        return int(sqlite3_last_insert_rowid(m_db));
    }

private:
    void pruefen(int rc) {
        if (rc != SQLITE_OK)
            throw Fehler(fehlernummer::datenbankAllgemein, QString::fromUtf8(sqlite3_errmsg(m_db)));
    }
    sqlite3* m_db = nullptr;
    std::vector<sqlite3_stmt*> m_anweisungen;
};

// SQLITE_TRANSIENT makes SQLite copy the bytes at once, which callers rely on when they pass
// temporaries such as the result of toLatin1.
void text(sqlite3_stmt* a, int stelle, const QByteArray& wert) {
    sqlite3_bind_text(a, stelle, wert.constData(), int(wert.size()), SQLITE_TRANSIENT);
}

// A master row as a weighing copies it: key, number and name.
struct Stamm {
    int schluessel;
    int nummer;
    QByteArray name;
};

// Active rows (Aktiv 1, as the master-data window makes them) numbered 1 to anzahl beside the
// built-in rows of the template.
std::vector<Stamm> stammAnlegen(Schreiber& s, const char* tabelle, const char* namensspalte,
                                const char* art, int anzahl) {
    const QByteArray sql = QByteArray("INSERT INTO \"") + tabelle + "\" (nummer, Aktiv, status, " +
                           namensspalte + ") VALUES (?, 1, 0, ?)";
    sqlite3_stmt* a = s.vorbereiten(sql.constData());
    std::vector<Stamm> zeilen;
    for (int n = 1; n <= anzahl; ++n) {
        const QByteArray name = QByteArray(art) + ' ' + QByteArray::number(n);
        sqlite3_bind_int(a, 1, n);
        text(a, 2, name);
        zeilen.push_back({s.schreiben(a), n, name});
    }
    return zeilen;
}

// The template's built-in row of a master table (number 0), as a weighing copies it.
Stamm eingebauteZeile(Schreiber& s, const char* tabelle, const char* namensspalte) {
    const QByteArray sql = QByteArray("SELECT Lnummer, ") + namensspalte + " FROM \"" + tabelle +
                           "\" WHERE nummer = 0";
    sqlite3_stmt* a = s.vorbereiten(sql.constData());
    if (sqlite3_step(a) != SQLITE_ROW)
        throw Fehler(fehlernummer::datenbankAllgemein, QString::fromUtf8(sql));
    // The name is copied out before the reset, which ends the life of SQLite's text pointer.
    Stamm zeile{sqlite3_column_int(a, 0), 0,
                QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(a, 1)))};
    sqlite3_reset(a);
    return zeile;
}

} // namespace

void wiegungenErzeugen(const QString& datei, const Wiegungsvorgaben& v) {
    Schreiber s(datei);
    // Skips waiting for the disk. It has to come before BEGIN, since SQLite does not change this
    // setting inside a transaction.
    s.ausfuehren("PRAGMA synchronous = OFF");
    s.ausfuehren("BEGIN");
    std::mt19937 zufall(v.saat);
    const auto wuerfeln = [&](int von, int bis) {
        return std::uniform_int_distribution<int>(von, bis)(zufall);
    };

    const auto artikel = stammAnlegen(s, "Artikel", "bezeichnung", "Artikel", 40);
    const auto adressen = stammAnlegen(s, "Adressen", "Name", "Kunde", 300);
    const auto schlaege = stammAnlegen(s, "Schläge", "bezeichnung", "Schlag", 150);
    const auto zuordnungen = stammAnlegen(s, "Zuordnungen", "bezeichnung", "Auftrag", 25);
    const auto fahrzeuge = stammAnlegen(s, "Fahrzeuge", "bezeichnung", "Fahrzeug", 60);
    const Stamm keinFahrzeug = eingebauteZeile(s, "Fahrzeuge", "bezeichnung");

    // ?1 serves as both key and number. The master copies take three places each from ?7 to ?24,
    // and the third vehicle needs only ?30 and ?31 because its number and empty weight are fixed
    // at 0.
    sqlite3_stmt* wiegung = s.vorbereiten(
        "INSERT INTO Wiegungen (Lnummer, status, Aktiv, nummer, Datum, zeit, Gesamtgewicht, "
        "Richtung, Ladung, artikel, artikelnummer, artikelbezeichnung, adresse, adressenummer, "
        "adressebezeichnung, schlag, schlagnummer, schlagbezeichnung, zuordnung, "
        "zuordnungnummer, zuordnungbezeichnung, Fahrzeug1, fahrzeug1nummer, "
        "fahrzeug1bezeichnung, Fahrzeug2, fahrzeug2nummer, fahrzeug2bezeichnung, "
        "fahrzeug1leergewicht, fahrzeug2leergewicht, leergewichtverwenden, leergewicht, "
        "Anmerkung, Fahrzeug3, fahrzeug3nummer, fahrzeug3bezeichnung, fahrzeug3leergewicht) "
        "VALUES (?1, 1, -1, ?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, "
        "?16, ?17, ?18, ?19, ?20, ?21, ?22, ?23, ?24, ?25, ?26, ?27, ?28, ?29, ?30, 0, ?31, 0)");
    sqlite3_stmt* achse =
        s.vorbereiten("INSERT INTO Gewichte (Lnummer, Wiegung, achse, Gewicht, Messverfahren, "
                      "Standardabweichung, RegrGerSteigung) VALUES (?, ?, ?, ?, 3, ?, ?)");
    // Gewicht holds the key of the axle's row in Gewichte here, not a weight.
    sqlite3_stmt* punkt = s.vorbereiten(
        "INSERT INTO Messwerte (Gewicht, status, Messwert, l1, l2) VALUES (?, ?, ?, ?, ?)");

    // Ten years of weighings, taken in order: the seconds of the period spread evenly with jitter.
    const QDateTime anfang(QDate(2015, 1, 1), QTime(0, 0));
    const qint64 spanne = anfang.secsTo(QDateTime(QDate(2025, 1, 1), QTime(0, 0)));
    std::vector<qint64> zeitpunkte(std::size_t(v.wiegungen));
    // The draws are independent, so two weighings can share a second; the upper bound of spanne -
    // 1 keeps the last one in 2024. Sorting makes ascending keys follow time.
    for (qint64& z : zeitpunkte)
        z = std::uniform_int_distribution<qint64>(0, spanne - 1)(zufall);
    std::sort(zeitpunkte.begin(), zeitpunkte.end());

    // Binds key, number and name of a random row at stelle and the two places after it. The list
    // must not be empty, or the range drawn from would be 0 to -1.
    const auto stamm = [&](const std::vector<Stamm>& zeilen, int stelle, sqlite3_stmt* a) {
        const Stamm& z = zeilen[std::size_t(wuerfeln(0, int(zeilen.size()) - 1))];
        sqlite3_bind_int(a, stelle, z.schluessel);
        sqlite3_bind_int(a, stelle + 1, z.nummer);
        text(a, stelle + 2, z.name);
    };
    int achsschluessel = 0;
    for (int w = 1; w <= v.wiegungen; ++w) {
        const QDateTime zeitpunkt = anfang.addSecs(zeitpunkte[std::size_t(w - 1)]);
        const int achsen = wuerfeln(3, 5);
        std::vector<double> lasten;
        double gesamt = 0;
        for (int a = 0; a < achsen; ++a) {
            lasten.push_back(wuerfeln(2500, 11000));
            gesamt += lasten.back();
        }
        const bool mitTara = wuerfeln(0, 2) > 0;
        // The cap leaves at least 1000 net: three axles of 2500 make 7500, and a drawn tare of
        // 9000 becomes 6500. On average two of three weighings have a tare.
        const double tara = mitTara ? std::min(gesamt - 1000, double(wuerfeln(6000, 9000))) : 0;
        sqlite3_bind_int(wiegung, 1, w);
        text(wiegung, 2, zeitpunkt.date().toString(QStringLiteral("yyyyMMdd")).toLatin1());
        text(wiegung, 3, zeitpunkt.time().toString(QStringLiteral("HHmmss")).toLatin1());
        sqlite3_bind_double(wiegung, 4, gesamt);
        sqlite3_bind_int(wiegung, 5, wuerfeln(0, 1));
        sqlite3_bind_int(wiegung, 6, wuerfeln(0, 1));
        stamm(artikel, 7, wiegung);
        stamm(adressen, 10, wiegung);
        stamm(schlaege, 13, wiegung);
        stamm(zuordnungen, 16, wiegung);
        stamm(fahrzeuge, 19, wiegung);
        stamm(fahrzeuge, 22, wiegung);
        sqlite3_bind_double(wiegung, 25, tara * 0.6);
        sqlite3_bind_double(wiegung, 26, tara * 0.4);
        sqlite3_bind_int(wiegung, 27, mitTara ? 1 : 0);
        sqlite3_bind_double(wiegung, 28, tara);
        // The third slot unused, as the program files it: the built-in row "nicht zugeordnet".
        sqlite3_bind_int(wiegung, 30, keinFahrzeug.schluessel);
        text(wiegung, 31, keinFahrzeug.name);
        // Every 17th weighing gets a remark; the others need the explicit null, or weighing 18
        // would repeat "Nachwiegung 17".
        if (w % 17 == 0)
            text(wiegung, 29, QByteArray("Nachwiegung ") + QByteArray::number(w));
        else
            sqlite3_bind_null(wiegung, 29);
        s.schreiben(wiegung);

        for (int a = 1; a <= achsen; ++a) {
            const double last = lasten[std::size_t(a - 1)];
            sqlite3_bind_int(achse, 1, ++achsschluessel);
            sqlite3_bind_int(achse, 2, w);
            sqlite3_bind_int(achse, 3, a);
            sqlite3_bind_double(achse, 4, last);
            sqlite3_bind_double(achse, 5, wuerfeln(50, 400) / 100.0);
            sqlite3_bind_double(achse, 6, wuerfeln(-50, 50) / 100.0);
            s.schreiben(achse);
            // The crossing: the load rises, holds with noise, and falls again.
            const int p = v.punkteJeAchse;
            for (int i = 0; i < p; ++i) {
                // With 10 points the shares are 0.4, 0.8, six times 1, then 0.8 and 0.4. p / 4 is
                // 2 there, so l1 is set on the first two points and l2 on the last two, just
                // outside the plateau. Below 4 points neither is set and every point counts as
                // plateau.
                const double anteil = std::min({1.0, 4.0 * (i + 1) / p, 4.0 * (p - i) / p});
                const bool plateau = anteil >= 1.0;
                sqlite3_bind_int(punkt, 1, achsschluessel);
                sqlite3_bind_int(punkt, 2, plateau ? 1 : 0);
                sqlite3_bind_double(punkt, 3, std::round(last * anteil + wuerfeln(-40, 40)));
                sqlite3_bind_int(punkt, 4, i < p / 4 ? 1 : 0);
                sqlite3_bind_int(punkt, 5, i >= p - p / 4 ? 1 : 0);
                s.schreiben(punkt);
            }
        }
    }
    s.ausfuehren("COMMIT");
}

// Without an upgrade the file is written in place. With one, the global programm and the program
// folder are pointed at the temporary folder and stay so after the return.
void wiegungsdatenbankErzeugen(const QString& datei, const Wiegungsvorgaben& vorgaben,
                               bool aktualisieren) {
    if (!aktualisieren) {
        vorlageErzeugen(datei);
        wiegungenErzeugen(datei, vorgaben);
        return;
    }
    // The upgrade works on kelon.mdb in the program folder: a folder of its own beside the file.
    const QTemporaryDir ordner(datei + QStringLiteral(".XXXXXX"));
    const QString mdb = anwendung::pfad(ordner.path(), QStringLiteral("kelon.mdb"));
    vorlageErzeugen(mdb);
    wiegungenErzeugen(mdb, vorgaben);
    programm.programmpfad = ordner.path();
    programm.datenpfad = ordner.path();
    programm.datenbankname = QStringLiteral("kelon.mdb");
    anwendung::setProgrammordner(ordner.path());
    datenbankaktualisieren();
    // Has to precede the move: on Windows a file that is still open usually cannot be renamed.
    datenbestandFreigeben();
    db::alleSchliessen();
    // QFile::rename does not overwrite, so an existing target is removed first. The move must
    // happen before ordner goes out of scope and deletes its folder.
    if ((QFile::exists(datei) && !QFile::remove(datei)) || !QFile::rename(mdb, datei))
        throw Fehler(fehlernummer::zugriffVerweigert, datei);
}
