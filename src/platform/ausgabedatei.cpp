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

Schreibergebnis ganzSchreiben(const QString& datei, const QByteArray& inhalt) {
    const int f = ::open(QFile::encodeName(datei).constData(),
                         O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (f < 0) return {errno, false};
    int systemfehler = 0;
    const ssize_t geschrieben = ::write(f, inhalt.constData(), size_t(inhalt.size()));
    // A short write without an error is a full disk.
    if (geschrieben != ssize_t(inhalt.size())) systemfehler = geschrieben < 0 ? errno : ENOSPC;
    if (::close(f) != 0 && systemfehler == 0) systemfehler = errno;
    return {systemfehler, true};
}

int ersetzendSchreiben(const QString& datei, const QByteArray& inhalt) {
    const QByteArray ziel = QFile::encodeName(datei);
    const QByteArray neu = ziel + ".neu";
    const int f = ::open(neu.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (f < 0) return errno;
    int systemfehler = 0;
    const ssize_t geschrieben = ::write(f, inhalt.constData(), size_t(inhalt.size()));
    if (geschrieben != ssize_t(inhalt.size())) systemfehler = geschrieben < 0 ? errno : ENOSPC;
    if (systemfehler == 0 && ::fsync(f) != 0) systemfehler = errno;
    if (::close(f) != 0 && systemfehler == 0) systemfehler = errno;
    if (systemfehler == 0 && ::rename(neu.constData(), ziel.constData()) != 0) systemfehler = errno;
    if (systemfehler != 0) ::unlink(neu.constData());
    return systemfehler;
}
