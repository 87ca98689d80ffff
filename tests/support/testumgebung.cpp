/*
 * Gives each test case a temporary directory with a program folder and a folder for per-user
 * settings, and offers helpers that copy, write and read files there. Set-up resets the
 * process-wide state before it points the program at the new folder, and the destructor resets it
 * again. Between them, the loop watch records nested event loops, which tear-down reports as
 * failures.
 */
#include "support/testumgebung.h"

#include "platform/anwendung.h"
#include "platform/datensatzgruppe.h"
#include "support/programmzustand.h"
#include "support/schleifenwache.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QSettings>
#include <QThreadPool>

QString gebauterProgrammordner() {
    return QStringLiteral(KELON_PROGRAMMORDNER);
}

QString aktuelleVorlage() {
    return QStringLiteral(KELON_AKTUELLE_VORLAGE);
}

QDateTime KelonTest::startzeit() {
    return teststartzeit();
}

// Runs once the derived fixture and its members have gone, while the case's folder still stands.
KelonTest::~KelonTest() {
    programmzustandZuruecksetzen();
}

void KelonTest::SetUp() {
    // The reset clears the program folder, so it has to run before the new one is set below.
    programmzustandZuruecksetzen();
    ASSERT_TRUE(m_temp.isValid());
    QDir(m_temp.path()).mkpath(QStringLiteral("programm"));
    QDir(m_temp.path()).mkpath(QStringLiteral("benutzer"));
    anwendung::setProgrammordner(ordner());
    // QSettings takes a changed path only for objects created afterwards, so it is set before the
    // test body runs.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                       m_temp.filePath(QStringLiteral("benutzer")));
    schleifenwache::starten();
}

void KelonTest::TearDown() {
    // A derived fixture that calls this last, as Programmordner does, has its own tear-down
    // watched as well.
    EXPECT_TRUE(schleifenwache::funde().isEmpty())
        << "nested event loop in a handler: " << schleifenwache::funde().join("; ").toStdString();
}

QString KelonTest::ordner() const {
    return m_temp.filePath(QStringLiteral("programm"));
}

QString KelonTest::datei(const QString& name) const {
    return QDir(ordner()).filePath(name);
}

QString KelonTest::nebenan(const QString& name) const {
    return m_temp.filePath(name);
}

void KelonTest::vorlageKopieren(const QString& name) const {
    const QString quelle = QDir(gebauterProgrammordner()).filePath(name);
    ASSERT_TRUE(QFile::copy(quelle, datei(name))) << quelle.toStdString();
    // QFile::copy carries the source's permissions over, so a copy of a read-only template could
    // not be written without this.
    QFile::setPermissions(datei(name), QFile::ReadOwner | QFile::WriteOwner);
}

void KelonTest::aktuelleHauptdatenbank(const QString& name) const {
    // QFile::copy does not overwrite: the assertion fails when the folder already holds a file of
    // that name.
    ASSERT_TRUE(QFile::copy(aktuelleVorlage(), datei(name))) << aktuelleVorlage().toStdString();
    QFile::setPermissions(datei(name), QFile::ReadOwner | QFile::WriteOwner);
}

void KelonTest::dateiSchreiben(const QString& name, const QByteArray& inhalt) const {
    QFile f(datei(name));
    // WriteOnly empties an existing file, so the content replaces what was there; the file closes
    // when f goes out of scope.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(inhalt);
}

QByteArray KelonTest::bildinhalt() {
    QImage bild(64, 48, QImage::Format_RGB32);
    bild.fill(Qt::darkGreen);
    QByteArray inhalt;
    QBuffer puffer(&inhalt);
    puffer.open(QIODevice::WriteOnly);
    bild.save(&puffer, "BMP");
    return inhalt;
}

QByteArray KelonTest::dateiLesen(const QString& name) const {
    QFile f(datei(name));
    // A file that cannot be opened gives the same empty result as an empty file.
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

QStringList protokolltexte(const QString& datei) {
    QStringList texte;
    Datensatzgruppe zeilen(datei, QStringLiteral("Select * from Protokoll order by Lnummer"));
    for (; !zeilen.eof(); zeilen.moveNext())
        texte << zeilen.field(QStringLiteral("Text")).toString();
    return texte;
}

void threadpoolLeeren() {
    // Done, the pool ends its threads and forgets them.
    QThreadPool::globalInstance()->waitForDone();
}
