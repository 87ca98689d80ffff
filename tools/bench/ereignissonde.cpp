// Preloaded into the real program by kelon-bench-programm (LD_PRELOAD): measures how long the
// window's event loop is kept from its events, which no frame of the extra display shows to the
// millisecond. A thread of its own hands the main thread an empty call (a posted event) as soon
// as the last one has run, a millisecond later; the time a call waits is the block it met, and the
// main thread's CPU time meanwhile its work, which a busy machine does not stretch, and the time
// it was ready to run but waited for a CPU (the kernel's run delay of the thread, which the busy
// machine makes). Each wait of 5 ms or more becomes a line "<start> <ms> <CPU ms> <waited for a
// CPU ms>" in the file $KELON_EREIGNISSONDE, its start on the system's monotonic clock in ms
// (QElapsedTimer's reference); what is left of the block beyond the two the thread slept (a disk,
// a lock). Without that variable the probe does nothing.
#include <QCoreApplication>
#include <QMetaObject>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <mutex>
#include <pthread.h>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

double ms(clockid_t uhr) {
    timespec jetzt{};
    ::clock_gettime(uhr, &jetzt);
    return double(jetzt.tv_sec) * 1e3 + double(jetzt.tv_nsec) / 1e6;
}

// The time the thread waited for a CPU while ready to run, in ms, from the second figure of its
// schedstat (ns); 0 where the kernel keeps none.
double wartezeitMs(const std::string& schedstat) {
    std::FILE* datei = std::fopen(schedstat.c_str(), "r");
    if (datei == nullptr) return 0;
    unsigned long long gerechnet = 0;
    unsigned long long gewartet = 0;
    const bool gelesen = std::fscanf(datei, "%llu %llu", &gerechnet, &gewartet) == 2;
    std::fclose(datei);
    return gelesen ? double(gewartet) / 1e6 : 0;
}

class Sonde {
public:
    Sonde() {
        const char* datei = std::getenv("KELON_EREIGNISSONDE");
        if (datei == nullptr || (m_datei = std::fopen(datei, "w")) == nullptr) return;
        // Loaded before the program's main, on its main thread.
        ::pthread_getcpuclockid(::pthread_self(), &m_hauptfaden);
        m_schedstat = "/proc/self/task/" + std::to_string(::gettid()) + "/schedstat";
        m_faden = std::thread([this] { laufen(); });
    }
    ~Sonde() {
        beenden();
        if (m_faden.joinable()) m_faden.join();
        if (m_datei != nullptr) std::fclose(m_datei);
    }

    // From the application's end on (its post routines): no call is handed over any more.
    void beenden() {
        const std::lock_guard sperre(m_sperre);
        m_ende = true;
    }

private:
    void laufen() {
        using namespace std::chrono_literals;
        bool angemeldet = false;
        while (true) {
            {
                const std::lock_guard sperre(m_sperre);
                if (m_ende) return;
                QCoreApplication* anwendung = QCoreApplication::instance();
                if (anwendung != nullptr && !m_offen) {
                    const double cpuWarten = wartezeitMs(m_schedstat);
                    if (const double warten = m_gewartet.exchange(0); warten >= 5) {
                        std::fprintf(m_datei, "%.1f %.1f %.1f %.1f\n", m_gesendet, warten,
                                     m_gerechnet.load(), cpuWarten - m_cpuWartenVorher);
                        std::fflush(m_datei);
                    }
                    m_offen = true;
                    m_gesendet = ms(CLOCK_MONOTONIC);
                    m_cpuWartenVorher = cpuWarten;
                    const bool anmelden = !std::exchange(angemeldet, true);
                    QMetaObject::invokeMethod(
                        anwendung,
                        [this, anmelden, gesendet = m_gesendet, rechnen = ms(m_hauptfaden)] {
                            if (anmelden) qAddPostRoutine(&anwendungEndet);
                            m_gerechnet = ms(CLOCK_THREAD_CPUTIME_ID) - rechnen;
                            m_gewartet = ms(CLOCK_MONOTONIC) - gesendet;
                            m_offen = false;
                        },
                        Qt::QueuedConnection);
                }
            }
            std::this_thread::sleep_for(1ms);
        }
    }

    static void anwendungEndet();

    std::FILE* m_datei = nullptr;
    std::mutex m_sperre;
    bool m_ende = false;
    std::atomic<bool> m_offen{false};
    std::atomic<double> m_gewartet{0};
    std::atomic<double> m_gerechnet{0};
    clockid_t m_hauptfaden = CLOCK_MONOTONIC;
    std::string m_schedstat;
    double m_gesendet = 0;
    double m_cpuWartenVorher = 0;
    std::thread m_faden;
};

Sonde sonde;

void Sonde::anwendungEndet() {
    sonde.beenden();
}

} // namespace
