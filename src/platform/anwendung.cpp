#include "platform/anwendung.h"

#include <QCoreApplication>
#include <QDir>
#include <cstdlib>
#include <optional>

namespace anwendung {
namespace {
QString gesetzterOrdner;
std::optional<QString> gesetzteBefehlszeile;
bool beendenWirft = false;
} // namespace

QString programmordner() {
    if (!gesetzterOrdner.isEmpty()) return gesetzterOrdner;
    return QDir::toNativeSeparators(QCoreApplication::applicationDirPath());
}

void setProgrammordner(const QString& ordner) {
    gesetzterOrdner = QDir::toNativeSeparators(ordner);
}

QString befehlszeile() {
    if (gesetzteBefehlszeile) return *gesetzteBefehlszeile;
    return QCoreApplication::arguments().mid(1).join(u' ');
}

void setBefehlszeile(const QString& zeile) {
    gesetzteBefehlszeile = zeile;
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
