#include "platform/anwendung.h"

#include <QCoreApplication>
#include <QDir>
#include <cstdlib>

namespace anwendung {
namespace {
QString gesetzterOrdner;
bool beendenWirft = false;
} // namespace

QString programmordner() {
    if (!gesetzterOrdner.isEmpty()) return gesetzterOrdner;
    return QDir::toNativeSeparators(QCoreApplication::applicationDirPath());
}

void setProgrammordner(const QString& ordner) {
    gesetzterOrdner = QDir::toNativeSeparators(ordner);
}

QString pfad(const QString& ordner, const QString& datei) {
    return QDir::toNativeSeparators(QDir(ordner).filePath(datei));
}

void sofortBeenden(int code) {
    if (beendenWirft) throw ProgrammEnde{code};
    std::_Exit(code);
}

void setBeendenWirftAusnahme(bool wirft) {
    beendenWirft = wirft;
}

} // namespace anwendung
