#pragma once

#include "platform/datenbank.h"
#include "platform/fehler.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// A temporary folder for database files; every connection is closed after the test.
class DatenbankTest : public ::testing::Test {
protected:
    void TearDown() override { db::alleSchliessen(); }

    QString pfad(const QString& name) const { return QDir(m_ordner.path()).filePath(name); }
    // A new, empty database file.
    QString neueDatenbank(const QString& name = QStringLiteral("test.mdb")) const {
        db::neueDatei(pfad(name));
        return pfad(name);
    }

private:
    QTemporaryDir m_ordner;
};

// Runs the statement and returns the number of the Fehler it raises, or 0.
template <typename F> int fehlernummerVon(F&& anweisung) {
    try {
        anweisung();
    } catch (const Fehler& fehler) {
        return fehler.nummer();
    }
    return 0;
}
