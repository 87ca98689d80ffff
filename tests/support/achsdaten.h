#pragma once

#include "frame/datenbestand.h"
#include "frame/globale.h"
#include "support/programmordner.h"

#include <QStringList>
#include <QVariant>
#include <QVector>

// A point of an axle as the weighing sequence stores it.
struct Testpunkt {
    double messwert = 0;
    short status = 0;
    short l1 = 0;
    short l2 = 0;
    int zeit = 0;
    int ecke[4] = {0, 0, 0, 0};
};

// A program folder with a main database holding weighings, axles and points, the event log and
// the UI texts, and the program's data views pointed at them; no window.
class Achsdaten : public Programmordner {
protected:
    void SetUp() override;

    QString hauptdatei() const { return mdb(); }

    // The linked database's table of points, here beside the main database's.
    void verknuepfteMesswerteAnlegen();

    int wiegungAnlegen(int nummer, const QVariant& anmerkung = QStringLiteral(""));
    int achseAnlegen(int wiegung, short achse, short verfahren);
    void punkteAnlegen(int achse, const QVector<Testpunkt>& punkte,
                       const QString& tabelle = QStringLiteral("Messwerte"));
    // n points of the same weight and status.
    static QVector<Testpunkt> gleichePunkte(int n, double messwert, short status = 0);

    // Points the views at the weighing and its axles, as the axle display does, standing on the
    // given axle (1 = the first row).
    void wiegungZeigen(int wiegung, int achsenzeile = 1);

    QVector<short> statusListe(int achse, const QString& tabelle = QStringLiteral("Messwerte"));
    QVariant achsfeld(int achse, const QString& feld);
    QVariant wiegungsfeld(int wiegung, const QString& feld);
    QStringList protokollzeilen();
};
