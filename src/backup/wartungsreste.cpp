#include "backup/wartungsreste.h"

#include "frame/globale.h"
#include "frame/protokoll.h"
#include "platform/anwendung.h"
#include "platform/fehler.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

QStringList wartungsresteEntfernen() {
    static const QRegularExpression rest(
        QStringLiteral(R"((\.\d+~|kelon\.mdbr|^kelon\.sic)(-journal|-wal|-shm)?$)"),
        QRegularExpression::CaseInsensitiveOption);
    QStringList entfernt;
    QStringList ordner{QDir(programm.programmpfad).absolutePath()};
    if (!programm.datenpfad.trimmed().isEmpty())
        ordner << QDir(programm.datenpfad.trimmed()).absolutePath();
    ordner.removeDuplicates();
    for (const QString& pfad : ordner) {
        const QDir verzeichnis(pfad);
        for (const QString& name : verzeichnis.entryList(QDir::Files | QDir::Hidden))
            if (rest.match(name).hasMatch() && QFile::remove(verzeichnis.filePath(name)))
                entfernt << QDir::toNativeSeparators(verzeichnis.filePath(name));
    }
    if (!entfernt.isEmpty())
        schritt([&] {
            protokollschreiben(
                QStringLiteral("Reste einer unterbrochenen Sicherung, Rücksicherung oder "
                               "Reorganisation entfernt: ") +
                entfernt.join(QStringLiteral(", ")));
        });
    return entfernt;
}
