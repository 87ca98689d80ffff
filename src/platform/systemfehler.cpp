#include "platform/fehler.h"

#include <QDir>
#include <cerrno>

// Numbered as the old runtime numbered a file operation's failure: a full disk 61, a missing
// path 76, no permission 70, a failing disk 3043, anything else 75.
Fehler Fehler::ausSystem(int systemfehler, const QString& datei) {
    const QString name = QDir::toNativeSeparators(datei);
    switch (systemfehler) {
    case ENOSPC:
    case EDQUOT:
        return Fehler(fehlernummer::datentraegerVoll);
    case ENOENT:
        return Fehler(fehlernummer::pfadNichtGefunden, name);
    case EACCES:
    case EPERM:
    case EROFS:
        return Fehler(fehlernummer::zugriffVerweigert, name);
    case EIO:
        return Fehler(fehlernummer::datentraegerFehler, name);
    default:
        return Fehler(fehlernummer::pfadDateiZugriff, name);
    }
}
