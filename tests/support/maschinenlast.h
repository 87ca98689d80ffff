#pragma once

#include <vector>

#include <sys/types.h>

// A busy machine for as long as it lives: three processes per core that spin, as the farm's office
// computer runs other work beside the program. Timing tests that must hold there run under it.
// CTest runs these tests in its loaded set, for which it keeps the cores busy once for the whole
// run (KELON_MASCHINENLAST set): then nothing more is started here. A test program run by hand
// starts its own.
class Maschinenlast {
public:
    Maschinenlast();
    ~Maschinenlast();
    Maschinenlast(const Maschinenlast&) = delete;
    Maschinenlast& operator=(const Maschinenlast&) = delete;

private:
    std::vector<pid_t> m_prozesse;
};
