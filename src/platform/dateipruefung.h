#pragma once

#include <QObject>
#include <QString>
#include <memory>
#include <optional>
#include <thread>

class Weckruf;

// The whole check of a database file (datenbankdatei::ganzPruefen's judgement) beside the
// program's work, so that nobody waits for it: on a thread of its own at the lowest priority for
// the processor and the disk, on a read-only connection of its own. It reads the file in one
// state; in the write-ahead mode that keeps no writer of the program waiting, and the engine's
// steps are short, so that a stop ends it at once.
class Dateipruefung : public QObject {
    Q_OBJECT
public:
    // Starts the check of `datei` at once.
    explicit Dateipruefung(const QString& datei, QObject* eltern = nullptr);
    // Stops the check and waits for its thread.
    ~Dateipruefung() override;
    Dateipruefung(const Dateipruefung&) = delete;
    Dateipruefung& operator=(const Dateipruefung&) = delete;

    struct Lauf;

signals:
    // On the object's thread, queued, once the check has run to the file's end: the finding,
    // empty when the file is sound. A stopped check sends nothing.
    void geprueft(const QString& befund);

private:
    std::shared_ptr<Lauf> m_lauf;
    // Brings the finding to the object's thread: it reads it under the run's lock.
    Weckruf* m_weckruf;
    std::thread m_faden;
};

namespace dateipruefung {

// The file as it stands: the length and time of the database and of its write-ahead log, which
// every commit and every copy of the log into the file change.
struct Dateistand {
    qint64 laenge = -1, logLaenge = 0;
    qint64 zeit = 0, logZeit = 0;
    bool operator==(const Dateistand&) const = default;
};
Dateistand dateistand(const QString& datei);

// A check's finding, empty when the file is sound, and the file's stand it judged.
struct Ergebnis {
    QString befund;
    Dateistand stand;
};

// For work that needs the file checked and that the operator waits for (a backup, a restore, an
// import, a reorganisation): the finding of a check of `datei` that ran to its end on the file as
// it is now. A check that still runs is stopped, and its connection closed, before this returns
// nothing: its thread keeps the lowest priority, which it cannot give up again, and on a busy
// machine the work would wait for it far longer than for a check of its own beside its copy.
// Nothing, too, when none ran or the file changed since: the caller checks the file itself.
std::optional<Ergebnis> uebernehmen(const QString& datei);

// Stops the checks of `datei` and waits until their connections are closed: before the program
// closes the file, replaces it or ends.
void anhalten(const QString& datei);
// The same for every file.
void alleAnhalten();

} // namespace dateipruefung
