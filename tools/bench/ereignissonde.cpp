// Preloaded into the real program by kelon-bench-programm (LD_PRELOAD): measures how long the
// window's event loop is kept from its events, which no frame of the extra display shows to the
// millisecond. A thread of its own hands the main thread an empty call (a posted event) as soon
// as the last one has run, a millisecond later; the time a call waits is the block it met, and the
// main thread's CPU time meanwhile its work, which a busy machine does not stretch, and the time
// it was ready to run but waited for a CPU (the kernel's run delay of the thread, which the busy
// machine makes). Each wait of 5 ms or more becomes a line "<start> <ms> <CPU ms> <waited for a
// CPU ms>" in the file $KELON_EREIGNISSONDE, its start on the system's monotonic clock in ms
// (QElapsedTimer's reference); what is left of the block beyond the two the thread slept (a disk,
// a lock). Without that variable the probe does nothing. With $KELON_EREIGNISSONDE_STAPEL, every
// 50 ms of a block from its 50th on, the main thread's stack is appended to that file: a line
// "stapel <start> <ms so far>", then a line "<object> <offset> <symbol>" a frame, which
// `addr2line -f -C -e <object> <offset>` names.
#include <QCoreApplication>
#include <QMetaObject>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <dlfcn.h>
#include <execinfo.h>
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

// The main thread's stack, taken by the signal in the thread itself.
constexpr int stapeltiefe = 48;
void* stapel[stapeltiefe];
std::atomic<int> stapelgroesse{-1};
void stapelNehmen(int) {
    stapelgroesse = ::backtrace(stapel, stapeltiefe);
}
const int stapelsignal = SIGRTMIN + 5;

class Sonde {
public:
    Sonde() {
        const char* datei = std::getenv("KELON_EREIGNISSONDE");
        if (datei == nullptr || (m_datei = std::fopen(datei, "w")) == nullptr) return;
        // Loaded before the program's main, on its main thread.
        ::pthread_getcpuclockid(::pthread_self(), &m_hauptfaden);
        m_schedstat = "/proc/self/task/" + std::to_string(::gettid()) + "/schedstat";
        if (const char* stapeldatei = std::getenv("KELON_EREIGNISSONDE_STAPEL"))
            m_stapeldatei = std::fopen(stapeldatei, "a");
        if (m_stapeldatei != nullptr) {
            m_hauptpthread = ::pthread_self();
            // The first backtrace loads the unwinder, which a signal handler must not do.
            ::backtrace(stapel, stapeltiefe);
            std::signal(stapelsignal, stapelNehmen);
        }
        m_faden = std::thread([this] { laufen(); });
    }
    ~Sonde() {
        beenden();
        if (m_faden.joinable()) m_faden.join();
        if (m_datei != nullptr) std::fclose(m_datei);
        if (m_stapeldatei != nullptr) std::fclose(m_stapeldatei);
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
                    m_gestapelt = 0;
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
                } else if (anwendung != nullptr && m_stapeldatei != nullptr) {
                    stapelSchreiben();
                }
            }
            std::this_thread::sleep_for(1ms);
        }
    }

    // A block open for 50 ms more than at the last sample: the main thread's stack.
    void stapelSchreiben() {
        using namespace std::chrono_literals;
        const double offen = ms(CLOCK_MONOTONIC) - m_gesendet;
        if (offen < m_gestapelt + 50) return;
        m_gestapelt = offen;
        stapelgroesse = -1;
        ::pthread_kill(m_hauptpthread, stapelsignal);
        for (int i = 0; i < 200 && stapelgroesse.load() < 0; ++i)
            std::this_thread::sleep_for(1ms);
        const int n = stapelgroesse.load();
        std::fprintf(m_stapeldatei, "stapel %.1f %.1f\n", m_gesendet, offen);
        for (int i = 0; i < n; ++i) {
            Dl_info info{};
            if (::dladdr(stapel[i], &info) != 0 && info.dli_fname != nullptr)
                std::fprintf(m_stapeldatei, "%s 0x%lx %s\n", info.dli_fname,
                             static_cast<unsigned long>(static_cast<char*>(stapel[i]) -
                                                        static_cast<char*>(info.dli_fbase) - 1),
                             info.dli_sname != nullptr ? info.dli_sname : "?");
        }
        std::fflush(m_stapeldatei);
    }

    static void anwendungEndet();

    std::FILE* m_datei = nullptr;
    std::FILE* m_stapeldatei = nullptr;
    pthread_t m_hauptpthread{};
    double m_gestapelt = 0;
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
