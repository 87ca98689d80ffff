#include "platform/dateipruefung.h"

#include "platform/datenbankdatei.h"
#include "platform/weckruf.h"

#include <QFile>
#include <QFileInfo>
#include <condition_variable>
#include <mutex>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <vector>

namespace {

// The calling thread gets the processor and the disk only when nothing else wants them.
void niedrigstePrioritaet() {
    const auto faden = pid_t(::syscall(SYS_gettid));
    ::setpriority(PRIO_PROCESS, id_t(faden), 19);
    constexpr int nurImLeerlauf = 3 << 13; // the idle class of the disk's scheduler
    ::syscall(SYS_ioprio_set, 1 /* one thread */, faden, nurImLeerlauf);
}

} // namespace

struct Dateipruefung::Lauf {
    QString datei;
    dateipruefung::Dateistand stand;
    datenbankdatei::Anhalter anhalter;
    std::mutex sperre;
    std::condition_variable ende;
    bool fertig = false;
    // Ran to the file's end: `befund` holds its finding.
    bool ganz = false;
    QString befund;
};

namespace {

// The checks that run, for the work that waits for them.
std::mutex laufsperre;
std::vector<std::shared_ptr<Dateipruefung::Lauf>>& laeufe() {
    static std::vector<std::shared_ptr<Dateipruefung::Lauf>> liste;
    return liste;
}

QString pruefpfad(const QString& datei) {
    return QFileInfo(datei).absoluteFilePath();
}

std::vector<std::shared_ptr<Dateipruefung::Lauf>> laeufeVon(const QString* datei) {
    const std::lock_guard gesperrt(laufsperre);
    std::vector<std::shared_ptr<Dateipruefung::Lauf>> gefunden;
    for (const auto& lauf : laeufe())
        if (!datei || lauf->datei == pruefpfad(*datei)) gefunden.push_back(lauf);
    return gefunden;
}

void anhaltenUndAbwarten(const std::vector<std::shared_ptr<Dateipruefung::Lauf>>& gefunden) {
    for (const auto& lauf : gefunden)
        lauf->anhalter.anhalten();
    if (!gefunden.empty()) datenbankdatei::haltepunkt(QStringLiteral("angehalten"));
    for (const auto& lauf : gefunden) {
        std::unique_lock gesperrt(lauf->sperre);
        lauf->ende.wait(gesperrt, [&] { return lauf->fertig; });
    }
}

} // namespace

Dateipruefung::Dateipruefung(const QString& datei, QObject* eltern)
    : QObject(eltern), m_lauf(std::make_shared<Lauf>()),
      m_weckruf(new Weckruf(
          [this] {
              QString befund;
              {
                  const std::lock_guard gesperrt(m_lauf->sperre);
                  befund = m_lauf->befund;
              }
              emit geprueft(befund);
          },
          this)) {
    m_lauf->datei = pruefpfad(datei);
    m_lauf->stand = dateipruefung::dateistand(m_lauf->datei);
    {
        const std::lock_guard gesperrt(laufsperre);
        laeufe().push_back(m_lauf);
    }
    m_faden = std::thread([this, lauf = m_lauf] {
        niedrigstePrioritaet();
        const QString befund = datenbankdatei::ganzPruefen(lauf->datei, {}, &lauf->anhalter);
        const bool angehalten = lauf->anhalter.angehalten();
        {
            const std::lock_guard gesperrt(lauf->sperre);
            lauf->fertig = true;
            lauf->ganz = !angehalten;
            lauf->befund = angehalten ? QString() : befund;
        }
        lauf->ende.notify_all();
        // The object lives until this thread is joined; the call is dropped if it goes before
        // the call comes.
        if (!angehalten) m_weckruf->wecken();
    });
}

Dateipruefung::~Dateipruefung() {
    m_lauf->anhalter.anhalten();
    m_faden.join();
    // A finding stays at hand for the work that needs it as long as the check's owner lives.
    const std::lock_guard gesperrt(laufsperre);
    std::erase(laeufe(), m_lauf);
}

namespace dateipruefung {

Dateistand dateistand(const QString& datei) {
    Dateistand stand;
    struct stat angaben {};
    if (::stat(QFile::encodeName(datei).constData(), &angaben) == 0) {
        stand.laenge = angaben.st_size;
        stand.zeit = qint64(angaben.st_mtim.tv_sec) * 1000000000 + angaben.st_mtim.tv_nsec;
    }
    // An empty log, which a connection opening the file makes, changes nothing.
    if (::stat(QFile::encodeName(datei + QLatin1String("-wal")).constData(), &angaben) == 0 &&
        angaben.st_size > 0) {
        stand.logLaenge = angaben.st_size;
        stand.logZeit = qint64(angaben.st_mtim.tv_sec) * 1000000000 + angaben.st_mtim.tv_nsec;
    }
    return stand;
}

std::optional<Ergebnis> uebernehmen(const QString& datei) {
    const auto gefunden = laeufeVon(&datei);
    for (const auto& lauf : gefunden) {
        const std::lock_guard gesperrt(lauf->sperre);
        if (lauf->ganz && lauf->stand == dateistand(lauf->datei))
            return Ergebnis{lauf->befund, lauf->stand};
    }
    anhaltenUndAbwarten(gefunden);
    return std::nullopt;
}

void anhalten(const QString& datei) {
    anhaltenUndAbwarten(laeufeVon(&datei));
}

void alleAnhalten() {
    anhaltenUndAbwarten(laeufeVon(nullptr));
}

} // namespace dateipruefung
