// A slow disk under the write-ahead log of kelon.mdb, preloaded (LD_PRELOAD) into the program that
// a test starts. A sync of that log from a thread beside the main one is held until the log is
// removed, or for five seconds at most, and what happens to the log is written, a line each, to
// the file that KELON_SYNCBREMSE names: "halt" when a sync is held, "sync <result> <errno>" when
// it returns, "weg" when the log is removed.
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

std::atomic<bool> logWeg{false};

bool istLog(const char* pfad) {
    static const char ende[] = "/kelon.mdb-wal";
    const size_t laenge = std::strlen(pfad);
    return laenge >= sizeof ende - 1 && std::strcmp(pfad + laenge - (sizeof ende - 1), ende) == 0;
}

bool fuehrtZumLog(int fd) {
    char verweis[64];
    std::snprintf(verweis, sizeof verweis, "/proc/self/fd/%d", fd);
    char pfad[4096];
    const ssize_t laenge = ::readlink(verweis, pfad, sizeof pfad - 1);
    if (laenge <= 0) return false;
    pfad[laenge] = '\0';
    return istLog(pfad);
}

void melden(const char* zeile) {
    const char* datei = std::getenv("KELON_SYNCBREMSE");
    if (datei == nullptr) return;
    const int fd = ::open(datei, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return;
    [[maybe_unused]] const ssize_t geschrieben = ::write(fd, zeile, std::strlen(zeile));
    ::syscall(SYS_close, fd);
}

using Sync = int (*)(int);

int gebremst(int fd, Sync echt) {
    if (::syscall(SYS_gettid) == ::getpid() || logWeg || !fuehrtZumLog(fd)) return echt(fd);
    melden("halt\n");
    for (int i = 0; i < 500 && !logWeg; ++i)
        ::usleep(10000);
    const int ergebnis = echt(fd);
    const int fehler = errno;
    char zeile[64];
    std::snprintf(zeile, sizeof zeile, "sync %d %d\n", ergebnis, ergebnis == 0 ? 0 : fehler);
    melden(zeile);
    errno = fehler;
    return ergebnis;
}

} // namespace

extern "C" int fdatasync(int fd) {
    static const auto echt = reinterpret_cast<Sync>(::dlsym(RTLD_NEXT, "fdatasync"));
    return gebremst(fd, echt);
}

extern "C" int fsync(int fd) {
    static const auto echt = reinterpret_cast<Sync>(::dlsym(RTLD_NEXT, "fsync"));
    return gebremst(fd, echt);
}

extern "C" int unlink(const char* pfad) {
    static const auto echt = reinterpret_cast<int (*)(const char*)>(::dlsym(RTLD_NEXT, "unlink"));
    if (pfad != nullptr && istLog(pfad)) {
        melden("weg\n");
        logWeg = true;
    }
    return echt(pfad);
}
