#pragma once

#include "support/testumgebung.h"

#include <QString>
#include <QVariant>
#include <string>

// A program folder with the template and a main database copied from it, the event log, the
// shared paths set as the main window's load sets them, and the main window without its load
// sequence.
class SchemaTest : public KelonTest {
protected:
    void SetUp() override;
    void TearDown() override;

    QString mdb() const { return datei(QStringLiteral("kelon.mdb")); }
    // The event log's texts, oldest first.
    QStringList protokoll() const { return protokolltexte(datei(QStringLiteral("kelon1.dat"))); }

    // Brings the main database to the given version by running the steps before it.
    void aufVersion(short version);
    void versionSetzen(const QVariant& version);
    QVariant gespeicherteVersion();

    void sql(const QString& anweisung, const QVariantList& parameter = {});
    QVariant wert(const QString& abfrage, const QVariantList& parameter = {});
    // Every row of the query, columns joined with "|", rows with "\n"; Null written as "NULL".
    std::string zeilen(const QString& abfrage);
};
