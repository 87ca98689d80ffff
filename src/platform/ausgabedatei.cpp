#include "platform/ausgabedatei.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

QString ausgabedateiVorbereiten(const QString& datei) {
    QFileInfo(datei).dir().mkpath(QStringLiteral("."));
    QFile f(datei);
    if (!f.open(QIODevice::WriteOnly)) return f.errorString();
    return {};
}
