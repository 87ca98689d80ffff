/*
 * Writes whole files through POSIX calls so that a failure keeps its errno.
 * ausgabedateiVorbereiten only tries whether the file can be opened, which empties an existing
 * one. ganzSchreiben writes over the target directly, while ersetzendSchreiben writes a
 * neighbouring file and renames it, both through schreiben.
 */
#include "platform/ausgabedatei.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

std::optional<Fehler> ausgabedateiVorbereiten(const QString& datei) {
    QFileInfo(datei).dir().mkpath(QStringLiteral("."));
    const int f = ::open(QFile::encodeName(datei).constData(),
                         O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (f < 0) return Fehler::ausSystem(errno, datei);
    ::close(f);
    return std::nullopt;
}

namespace {

// Writes `inhalt` as the whole file `pfad`, on the disk before it returns when `sichern` is set.
Schreibergebnis schreiben(const QByteArray& pfad, const QByteArray& inhalt, bool sichern) {
    const int f = ::open(pfad.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (f < 0) return {errno, false};
    int systemfehler = 0;
    const ssize_t geschrieben = ::write(f, inhalt.constData(), size_t(inhalt.size()));
    // A short write without an error is a full disk.
    if (geschrieben != ssize_t(inhalt.size())) systemfehler = geschrieben < 0 ? errno : ENOSPC;
    // The data must be on the disk before the rename, or a power cut could leave the target's name
    // on incomplete content.
    if (sichern && systemfehler == 0 && ::fsync(f) != 0) systemfehler = errno;
    if (::close(f) != 0 && systemfehler == 0) systemfehler = errno;
    return {systemfehler, true};
}

} // namespace

Schreibergebnis ganzSchreiben(const QString& datei, const QByteArray& inhalt) {
    return schreiben(QFile::encodeName(datei), inhalt, false);
}

int ersetzendSchreiben(const QString& datei, const QByteArray& inhalt) {
    const QByteArray ziel = QFile::encodeName(datei);
    // Staying in the target's folder keeps both names on one file system, which rename needs.
    const QByteArray neu = ziel + ".neu";
    const Schreibergebnis ergebnis = schreiben(neu, inhalt, true);
    // When the open failed, nothing was written, so there is no file to unlink.
    if (!ergebnis.geoeffnet) return ergebnis.systemfehler;
    int systemfehler = ergebnis.systemfehler;
    if (systemfehler == 0 && ::rename(neu.constData(), ziel.constData()) != 0) systemfehler = errno;
    if (systemfehler != 0) ::unlink(neu.constData());
    return systemfehler;
}
