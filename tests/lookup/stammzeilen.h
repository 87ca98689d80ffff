#pragma once

#include "support/programmordner.h"

#include <QVariant>

// Master rows and weighings for the lookup tests, written straight into the test's databases.
class Stammzeilen : public Programmordner {
protected:
    // A master row of the main database; gives its key.
    int stammzeile(const QString& tabelle, const QVariant& nummer, const QVariant& name,
                   int aktiv = 1);
    // The linked business program's database with its customers and articles (short codes).
    QString verknuepfteDatenbank();
    int kunde(const QString& kuerzel, const QVariant& namenszeile, int aktiv = 1);
    int verknuepfterArtikel(const QString& kuerzel, const QString& bezeichnung, int aktiv = 1);
};
