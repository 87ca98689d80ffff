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
