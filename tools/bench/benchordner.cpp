/*
 * Puts the files in place first, then the process-wide paths, because the schema upgrade at the
 * end depends on both.
 */
#include "benchordner.h"

#include "frame/globale.h"
#include "platform/anwendung.h"
#include "schema/datenbankaktualisieren.h"
#include "widgets/meldungen.h"

#include <QDir>
#include <QFile>

void benchordnerAnlegen(const QString& ordner) {
    const QDir ziel(ordner);
    anwendung::setProgrammordner(ordner);
    anwendung::setBefehlszeile(QStringLiteral("o"));
    meldung::skriptStarten();
    const QDir gebaut(QStringLiteral(KELON_PROGRAMMORDNER));
    // QFile::copy does not overwrite: a file already in the folder would stay as it is.
    for (const char* datei : {"kelon.neu", "texte.mdb", "kelon1.exe"})
        QFile::copy(gebaut.filePath(QLatin1String(datei)), ziel.filePath(QLatin1String(datei)));
    QFile::copy(ziel.filePath(QStringLiteral("kelon.neu")),
                ziel.filePath(QStringLiteral("kelon.mdb")));
    QFile sprache(ziel.filePath(QStringLiteral("SPRACHE.DAT")));
    // Without QIODevice::Text the line end is not translated, so exactly three bytes are written.
    if (sprache.open(QIODevice::WriteOnly)) sprache.write("1\r\n");
    sprache.close();
    programm.programmpfad = programm.datenpfad = ordner;
    programm.datenbankname = QStringLiteral("kelon.mdb");
    // Takes no path, so it has to follow the assignments above.
    datenbankaktualisieren();
}
