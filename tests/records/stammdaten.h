#pragma once

#include "frame/datenbestand.h"
#include "frame/globale.h"
#include "support/testumgebung.h"

#include <QVariant>

// A program folder with the weighings table and the master tables, the first records and no
// presets, the event log, and the main window's views pointed at the main database (or the linked
// one).
class Stammdaten : public KelonTest {
protected:
    void SetUp() override;
    void TearDown() override;

    QString hauptdatei() const { return datei(QStringLiteral("kelon.mdb")); }
    QString verknuepftedatei() const { return datei(QStringLiteral("biogas.mdb")); }

    // Switches to the linked database: weighings and master data come from biogas.mdb.
    void verknuepfen();

    // Adds a master row and returns its key.
    int zeileAnlegen(const QString& tabelle, const QVariantMap& werte);
    // The column of the newest weighing.
    QVariant neueWiegung(const QString& spalte);

    // The number the new weighing gets.
    qint32 wiegungnummer = 17;

    // The first records of the standalone tables.
    int schlag1 = 0, adresse1 = 0, artikel1 = 0, zuordnung1 = 0, fahrzeug1 = 0;
};
