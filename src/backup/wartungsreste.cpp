/*
 * Clears up after interrupted maintenance runs by matching file names against patterns in one
 * shared folder scan, to which each caller gives its own rule for what may go. The start-up sweep
 * deletes on the name alone in the program and data folders; in a backup's target folder the
 * process number in the name must also belong to no running process. A small note file links two
 * program runs: a backup writes it before copying and deletes it at its end, so one found at
 * start-up means that the backup was cut off.
 */
#include "backup/wartungsreste.h"

#include "frame/programmzustand.h"
#include "frame/protokoll.h"
#include "platform/anwendung.h"
#include "platform/fehler.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <cerrno>
#include <csignal>
#include <functional>

namespace {

const QString journale = QStringLiteral("(-journal|-wal|-shm)?$");

QString merkdatei() {
    return anwendung::pfad(programm.programmpfad, QStringLiteral("Sicherung.offen"));
}

// Signal 0 delivers nothing and only tests for existence; EPERM means the process exists under
// another user. Zero and negative numbers would address process groups, so they count as not
// running.
bool prozessLaeuft(qint64 prozess) {
    return prozess > 0 && (::kill(pid_t(prozess), 0) == 0 || errno == EPERM);
}

// Removes the files of `ordner` that `rest` matches and `entfernen` allows.
QStringList entfernen(const QString& ordner, const QRegularExpression& rest,
                      const std::function<bool(const QRegularExpressionMatch&)>& entfernen) {
    QStringList entfernt;
    const QDir verzeichnis(ordner);
    for (const QString& name : verzeichnis.entryList(QDir::Files | QDir::Hidden)) {
        const QRegularExpressionMatch treffer = rest.match(name);
        // A file that could not be deleted is left out of the list, so the log names only real
        // removals.
        if (treffer.hasMatch() && entfernen(treffer) && QFile::remove(verzeichnis.filePath(name)))
            entfernt << QDir::toNativeSeparators(verzeichnis.filePath(name));
    }
    return entfernt;
}

void protokollieren(const QStringList& entfernt) {
    if (entfernt.isEmpty()) return;
    protokollschreiben(QStringLiteral("Reste einer unterbrochenen Sicherung, Rücksicherung "
                                      "oder Reorganisation entfernt: ") +
                       entfernt.join(QStringLiteral(", ")));
}

QStringList sicherungsresteSuchen(const QString& ordner) {
    static const QRegularExpression rest(QStringLiteral(R"(\.(\d+)~)") + journale);
    // An empty path would make QDir scan the current directory.
    if (ordner.trimmed().isEmpty() || !QDir(ordner).exists()) return {};
    // For "x.mdb.4711~-wal" the captured number is 4711, and the file goes only once process 4711
    // has ended.
    return entfernen(ordner, rest, [](const QRegularExpressionMatch& treffer) {
        return !prozessLaeuft(treffer.captured(1).toLongLong());
    });
}

} // namespace

QStringList wartungsresteEntfernen() {
    // Only the kelon.sic branch is tied to the start of the name: "neukelon.mdbr" matches,
    // "altkelon.sic" does not.
    static const QRegularExpression rest(QStringLiteral(R"((\.\d+~|kelon\.mdbr|^kelon\.sic))") +
                                             journale,
                                         QRegularExpression::CaseInsensitiveOption);
    QStringList ordner{QDir(programm.programmpfad).absolutePath()};
    if (!programm.datenpfad.trimmed().isEmpty())
        ordner << QDir(programm.datenpfad.trimmed()).absolutePath();
    ordner.removeDuplicates();
    QStringList entfernt;
    // The process number is ignored here, as the system may since have given it to an unrelated
    // process.
    for (const QString& pfad : ordner)
        entfernt << entfernen(pfad, rest, [](const QRegularExpressionMatch&) { return true; });
    QFile notiz(merkdatei());
    if (notiz.open(QIODevice::ReadOnly)) {
        const QString sicherungsordner = QString::fromUtf8(notiz.readAll()).trimmed();
        notiz.close();
        // A target folder already swept above is not scanned again.
        if (!ordner.contains(QDir(sicherungsordner).absolutePath()))
            entfernt << sicherungsresteSuchen(sicherungsordner);
        notiz.remove();
    }
    protokollieren(entfernt);
    return entfernt;
}

QStringList sicherungsresteEntfernen(const QString& ordner) {
    const QStringList entfernt = sicherungsresteSuchen(ordner);
    protokollieren(entfernt);
    return entfernt;
}

// The backup runs without its note; the event log says that a killed run's leftovers in the
// folder are not looked for then.
void sicherungszielMerken(const QString& ordner) {
    QFile notiz(merkdatei());
    const QByteArray inhalt = ordner.toUtf8();
    // Flushing hands the text to the system before copying starts, so it outlives a killed
    // process.
    if (notiz.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
        notiz.write(inhalt) == inhalt.size() && notiz.flush())
        return;
    protokollschreiben(QStringLiteral("%1 nicht geschrieben (%2): Reste einer abgebrochenen "
                                      "Sicherung in %3 werden beim nächsten Start nicht gesucht")
                           .arg(QDir::toNativeSeparators(notiz.fileName()), notiz.errorString(),
                                QDir::toNativeSeparators(ordner)));
}

void sicherungszielVergessen() {
    QFile::remove(merkdatei());
}
