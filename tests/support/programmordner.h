#pragma once

#include "support/testumgebung.h"

#include <QVariant>

// A program folder with the shipped texts and templates, the event log, and the main database at
// the current version (the build's upgraded template); the program's paths point at it and the
// data views that read the weighings and the settings at the main database.
class Programmordner : public KelonTest {
protected:
    void SetUp() override;
    void TearDown() override;

    QString mdb() const { return datei(QStringLiteral("kelon.mdb")); }
    QVariant wert(const QString& sql, const QVariantList& parameter = {}) const;
    int anzahl(const QString& tabelle, const QString& bedingung = QStringLiteral("1")) const;
    // The event log's texts, oldest first.
    QStringList protokoll() const;
    // The first record of each master table by number, as the main window reads them at start:
    // the built-in rows "nicht zugeordnet", numbered 0.
    void ersteStammsaetzeLesen() const;
};
