/*
 * Holds process-wide state for the program's start and stop: folder and command line, each
 * replaceable by a set value, and the lock on the program folder. The lock object lives in a
 * function-local static, so a successful programmordnerSperren keeps it until the process ends or
 * sofortBeenden releases it.
 */
#include "platform/anwendung.h"

#include <QCoreApplication>
#include <QDir>
#include <QLockFile>
#include <cstdlib>
#include <memory>
#include <optional>

namespace anwendung {
namespace {
QString gesetzterOrdner;
std::optional<QString> gesetzteBefehlszeile;
bool beendenWirft = false;

std::unique_ptr<QLockFile>& sperre() {
    static std::unique_ptr<QLockFile> datei;
    return datei;
}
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

bool programmordnerSperren(qint64& prozess) {
    auto datei = std::make_unique<QLockFile>(pfad(programmordner(), QStringLiteral("kelon.lck")));
    // 0 rules out staleness by age, so a long-running program keeps its lock; QLockFile still
    // recognises the lock of a dead process.
    datei->setStaleLockTime(0);
    if (!datei->tryLock(0) && datei->error() == QLockFile::LockFailedError) {
        QString rechner, name;
        datei->getLockInfo(&prozess, &rechner, &name);
        return false;
    }
    sperre() = std::move(datei);
    return true;
}

void sofortBeenden(int code) {
    if (beendenWirft) throw ProgrammEnde{code};
    // std::_Exit runs no destructors, so the lock file is removed here.
    if (sperre()) sperre()->unlock();
    std::_Exit(code);
}

void setBeendenWirftAusnahme(bool wirft) {
    beendenWirft = wirft;
}

} // namespace anwendung
