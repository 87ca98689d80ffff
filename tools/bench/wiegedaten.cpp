/*
 * Provides weighing data for benchmarks: a temporary installation with an upgraded main database,
 * methods that insert weighings, axles and measuring points, and a generator for the signal of an
 * axle driving over the platform. The keys returned by the insert methods link the rows, so a
 * weighing comes first, then its axles, then their points. wiegungZeigen() afterwards points the
 * shared data views at one weighing. Those views and the program paths are global state, which the
 * constructor redirects to the temporary folder.
 */
#include "wiegedaten.h"

#include "frame/datenbestand.h"
#include "frame/globale.h"
#include "platform/abfrage.h"
#include "platform/anwendung.h"
#include "platform/datenbank.h"
#include "schema/datenbankaktualisieren.h"
#include "widgets/meldungen.h"

#include <QDir>
#include <QFile>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>

QString gebauterProgrammordner() {
    return QStringLiteral(KELON_PROGRAMMORDNER);
}

Wiegedaten::Wiegedaten() {
    // The program folder as a fresh installation has it, the main database at the current
    // version.
    const QDir ordner(m_ordner.path());
    const QDir vorlagen(gebauterProgrammordner());
    // Pairs of source and target name. kelon.neu is copied twice, once under its own name and once
    // as the main database that the upgrade below works on.
    const std::pair<const char*, const char*> dateien[] = {{"texte.mdb", "texte.mdb"},
                                                           {"kelon.neu", "kelon.neu"},
                                                           {"kelon.neu", "kelon.mdb"},
                                                           {"kelon1.exe", "kelon1.dat"}};
    for (const auto& [vorlage, ziel] : dateien)
        QFile::copy(vorlagen.filePath(QString::fromLatin1(vorlage)),
                    ordner.filePath(QString::fromLatin1(ziel)));
    anwendung::setProgrammordner(ordner.path());
    programm.programmpfad = ordner.path();
    programm.datenpfad = ordner.path();
    programm.datenbankname = QStringLiteral("kelon.mdb");
    // The shared views must name this folder's database before wiegungZeigen() gives them a query.
    for (Datenansicht* ansicht :
         {datenbestand().datTemp, datenbestand().datwiegungen, datenbestand().datwiegungen1,
          datenbestand().datgewichte, datenbestand().datgewichted, datenbestand().datmesswerte,
          datenbestand().datmesswerted})
        ansicht->setDatabaseName(hauptdatei());
    // No message box may wait for an answer: what the upgrade reports is printed, and an upgrade
    // that stops the program ends the benchmark.
    meldung::skriptStarten();
    // Turns a program end during the upgrade into an exception, so that the messages recorded
    // until then can still be printed before the process exits.
    anwendung::setBeendenWirftAusnahme(true);
    bool beendet = false;
    try {
        datenbankaktualisieren();
    } catch (const anwendung::ProgrammEnde&) {
        beendet = true;
    }
    for (const meldung::Aufzeichnung& m : meldung::aufgezeichnet())
        std::fprintf(stderr, "%s\n", qPrintable(m.text));
    if (beendet) std::exit(1);
}

// Members such as m_ordner are destroyed only after this body, so the views and connections let go
// of the database file while its folder still exists.
Wiegedaten::~Wiegedaten() {
    datenbestandFreigeben();
    db::alleSchliessen();
}

QString Wiegedaten::hauptdatei() const {
    return QDir(m_ordner.path()).filePath(QStringLiteral("kelon.mdb"));
}

// Returns the key Lnummer, not the given number. It is read back as the highest key in the table,
// which is the new row as long as keys ascend and nothing else inserts in between.
int Wiegedaten::wiegungAnlegen(int nummer) {
    db::ausfuehren(hauptdatei(),
                   QStringLiteral("Insert into Wiegungen (nummer, Gesamtgewicht, Richtung, "
                                  "Anmerkung) values (?, 0, 0, '')"),
                   {nummer});
    return db::sqliteWert(hauptdatei(), QStringLiteral("select max(Lnummer) from Wiegungen"))
        .toInt();
}

// wiegung is the key from wiegungAnlegen(). The result, found the same way as there, is what
// punkteAnlegen() expects.
int Wiegedaten::achseAnlegen(int wiegung, short achse, short verfahren) {
    db::ausfuehren(hauptdatei(),
                   QStringLiteral("Insert into Gewichte (Wiegung, achse, Gewicht, Messverfahren, "
                                  "Ok) values (?, ?, 0, ?, 0)"),
                   {wiegung, achse, verfahren});
    return db::sqliteWert(hauptdatei(), QStringLiteral("select max(Lnummer) from Gewichte"))
        .toInt();
}

// achse here is the key of the row in Gewichte, not the axle's position within the weighing as in
// achseAnlegen().
void Wiegedaten::punkteAnlegen(int achse, const QVector<Punkt>& punkte) {
    db::Transaktion transaktion(hauptdatei());
    const QString sql = QStringLiteral("Insert into Messwerte (Gewicht, status, Messwert, l1, l2, "
                                       "zeit, Ecke1, Ecke2, Ecke3, Ecke4) values "
                                       "(?, 0, ?, ?, ?, ?, 0, 0, 0, 0)");
    for (const Punkt& p : punkte)
        db::ausfuehren(hauptdatei(), sql, {achse, p.messwert, p.l1, p.l2, p.zeit});
    transaktion.commit();
}

void Wiegedaten::wiegungZeigen(int wiegung) {
    datenbestand().datwiegungen->setRecordSource(
        QStringLiteral("select * from Wiegungen where Lnummer = %1").arg(wiegung));
    datenbestand().datwiegungen->refresh();
    datenbestand().datgewichte->setRecordSource(
        QStringLiteral("select * from Gewichte where Wiegung = %1 order by Achse").arg(wiegung));
    datenbestand().datgewichte->refresh();
}

// Samples the drive-over every 10 ms until the wheel has left the platform. kmh must be above 0,
// or the loop would not end, and auflage is a divisor and must be above 0 too. The same parameters
// and generator state give the same series, as long as the order of the random draws stays
// unchanged.
QVector<Wiegedaten::Punkt> ueberfahrt(const Achsueberfahrt& a, std::mt19937& zufall) {
    constexpr double takt = 0.01; // s
    const double geschwindigkeit = a.kmh / 3.6;
    const double strecke = a.plattform + a.auflage;
    std::normal_distribution<double> rauschen(0, a.rauschen * a.last);
    std::uniform_real_distribution<double> phase(0, 2 * std::numbers::pi);
    const double anfangsphase = phase(zufall);
    QVector<Wiegedaten::Punkt> punkte;
    for (double t = 0; geschwindigkeit * t <= strecke; t += takt) {
        // the wheel's front has come s metres onto the platform
        const double s = geschwindigkeit * t;
        // The load share rises over the contact length, stays at 1 and falls again. With plattform
        // 0.8 and auflage 0.2, strecke is 1.0: s = 0.1 gives 0.5, s = 0.5 gives 2.5 clamped to 1,
        // and s = 0.9 gives 0.5 again.
        const double anteil = std::clamp(std::min(s, strecke - s) / a.auflage, 0.0, 1.0);
        const double schwingung =
            a.schwingung * a.last * std::sin(2 * std::numbers::pi * a.frequenz * t + anfangsphase);
        Wiegedaten::Punkt p;
        // The oscillation shrinks with the load share, but the noise is added in full, so values
        // near both ends can be negative.
        p.messwert = anteil * (a.last + schwingung) + rauschen(zufall);
        p.l1 = s < a.auflage ? 1 : 0;
        p.l2 = s > a.plattform ? 1 : 0;
        // Milliseconds on a fixed offset: t = 0.25 gives 100250. Rounding matters because the
        // summed steps can fall just short of a whole millisecond, which truncation would turn
        // into the one before.
        p.zeit = 100000 + int(std::lround(t * 1000));
        punkte.append(p);
    }
    return punkte;
}
