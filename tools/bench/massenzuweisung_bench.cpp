/*
 * Builds a throwaway program folder with its own database, fills it with weighings and times two
 * assignments over the same target set. Both go through zuweisen and differ only in the assignment
 * handed to it, so their times can be compared. The folder and the global program settings must be
 * in place before the database upgrade, which takes no path. The times are only printed; no bound
 * decides the exit code.
 */
#include "benchliste.h"
#include "frame/datenbestand.h"
#include "frame/globale.h"
#include "lookup/massenzuweisung.h"
#include "platform/anwendung.h"
#include "platform/datenbank.h"
#include "platform/datensatzgruppe.h"
#include "schema/datenbankaktualisieren.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

namespace massenzuweisung_bench {

// Times the mass assignment of a field to 5,000 marked weighings out of 20,000, and of the
// tare-use box (which recomputes each weighing) to the same set.
int ausfuehren(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir ordner;
    anwendung::setProgrammordner(ordner.path());
    const QString bin = QStringLiteral(KELON_PROGRAMMORDNER);
    QFile::copy(QDir(bin).filePath("kelon.neu"), ordner.filePath("kelon.mdb"));
    QFile::copy(QDir(bin).filePath("texte.mdb"), ordner.filePath("texte.mdb"));
    programm.programmpfad = programm.datenpfad = ordner.path();
    programm.datenbankname = QStringLiteral("kelon.mdb");
    datenbankaktualisieren();
    const QString datei = ordner.filePath("kelon.mdb");
    {
        // One transaction holds all the inserts; without it SQLite would commit each row by itself
        // and the setup would take far longer.
        db::Transaktion transaktion(datei);
        for (int i = 1; i <= 20000; ++i)
            db::ausfuehren(datei,
                           QStringLiteral("insert into Wiegungen (nummer, Aktiv, Gesamtgewicht, "
                                          "fahrzeug1leergewicht, fahrzeug2leergewicht, "
                                          "fahrzeug3leergewicht, leergewichtverwenden, FTM) "
                                          "values (?, 1, 25000, 7000, 2000, 3000, 1, 85)"),
                           {i});
        // The record whose number, 7, the query for schlag looks up below.
        db::ausfuehren(datei, QStringLiteral("insert into Schläge (nummer, Aktiv, status, "
                                             "bezeichnung) values (7, 1, 0, 'Südfeld')"));
        transaktion.commit();
    }
    Datensatzgruppe liste(datei, QStringLiteral("select * from Wiegungen order by nummer"));
    // Takes every fourth number, 1, 5, 9 up to 19997, which makes 5,000 entries spread over the
    // whole list instead of one block.
    QList<int> markiert;
    for (int i = 1; i < 20000; i += 4)
        markiert << i;
    const QList<int> ziele = zielmenge(liste, markiert);
    Datensatzgruppe schlag(datei, QStringLiteral("select * from Schläge where nummer = 7"));

    // The clock starts once the record sets are open and the targets known, so neither counts.
    QElapsedTimer uhr;
    uhr.start();
    const int feld =
        zuweisen(datei, ziele, stammzuweisung(picker(Stammart::Schlag, false), schlag));
    // Reads the field's time and starts again from zero, so the tare figure leaves it out.
    const qint64 feldMs = uhr.restart();
    const int tara = zuweisen(datei, ziele, leergewichtzuweisung(1));
    const qint64 taraMs = uhr.elapsed();
    std::printf("field into %d weighings: %lld ms\ntare use into %d weighings: %lld ms\n", feld,
                static_cast<long long>(feldMs), tara, static_cast<long long>(taraMs));
    return 0;
}

} // namespace massenzuweisung_bench
