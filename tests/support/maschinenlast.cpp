#include "support/maschinenlast.h"

#include <QtGlobal>
#include <algorithm>
#include <csignal>
#include <thread>

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

Maschinenlast::Maschinenlast() {
    if (qEnvironmentVariableIsSet("KELON_MASCHINENLAST")) return;
    // Three a core: the office computer's other work, and the other test programs beside it.
    const unsigned spinner = 3 * std::max(1u, std::thread::hardware_concurrency());
    for (unsigned i = 0; i < spinner; ++i) {
        const pid_t kind = fork();
        if (kind == 0) {
            // Spins without touching anything the parent shares, until it is killed, the test
            // program ends or ten minutes have passed.
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            alarm(600);
            volatile unsigned long n = 0;
            for (;;)
                n = n + 1;
        }
        if (kind > 0) m_prozesse.push_back(kind);
    }
}

Maschinenlast::~Maschinenlast() {
    for (const pid_t kind : m_prozesse)
        kill(kind, SIGKILL);
    for (const pid_t kind : m_prozesse)
        waitpid(kind, nullptr, 0);
}
