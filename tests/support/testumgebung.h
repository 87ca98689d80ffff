#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Every test case starts from the program's state of a fresh process and leaves it so
// (programmzustandZuruecksetzen, before the case and once the derived fixture has gone), and
// gets a program folder of its own in a temporary directory, with the files that the build lays
// into the program folder copied in, a virtual clock standing at 08.04.2016 10:00:00, scripted
// message boxes, per-user values in the temporary directory, an early stop that throws
// anwendung::ProgrammEnde instead of ending the process, and an empty command line.
class KelonTest : public ::testing::Test {
protected:
    ~KelonTest() override;
    void SetUp() override;
    void TearDown() override;

    // The test's program folder and a path inside it.
    QString ordner() const;
    QString datei(const QString& name) const;
    // A path in the test's temporary directory beside the program folder (a backup's folder).
    QString nebenan(const QString& name) const;
    // Copies a file of the built program folder (kelon.neu, texte.mdb, ...) into the test's.
    void vorlageKopieren(const QString& name) const;
    // Lays the empty main database at the current version into the test's program folder under
    // the name, as the start's upgrade leaves a copy of kelon.neu (made once by the build).
    void aktuelleHauptdatenbank(const QString& name = QStringLiteral("kelon.mdb")) const;
    void dateiSchreiben(const QString& name, const QByteArray& inhalt) const;
    QByteArray dateiLesen(const QString& name) const;
    // The bytes of a small picture file that reads whole (a camera's picture of a weighing).
    static QByteArray bildinhalt();

    static QDateTime startzeit();

private:
    QTemporaryDir m_temp;
};

// A child made by fork() has none of the parent's threads, but Qt's global thread pool, which
// paints large fills in pieces (a busy progress bar), counts the parent's as its own: a paint in
// the child would wait for them forever. The pool's threads end before the fork, and the child
// starts its own.
void threadpoolLeeren();

// The texts of an event log file, oldest first.
QStringList protokolltexte(const QString& datei);

// The folder in which the build lays out the program and its data files.
QString gebauterProgrammordner();

// The empty main database that the build has brought to the current version.
QString aktuelleVorlage();
