#pragma once

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

// While it lives, file permissions bind the process even when it runs as root: the rights to
// override them (for reading too) are taken out of the effective capabilities and given back at
// the end.
class DateirechteBindend {
public:
    DateirechteBindend() {
        syscall(SYS_capget, &m_kopf, m_vorher);
        __user_cap_data_struct ohne[2] = {m_vorher[0], m_vorher[1]};
        ohne[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        syscall(SYS_capset, &m_kopf, ohne);
    }
    ~DateirechteBindend() { syscall(SYS_capset, &m_kopf, m_vorher); }

private:
    __user_cap_header_struct m_kopf{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct m_vorher[2]{};
};
