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
