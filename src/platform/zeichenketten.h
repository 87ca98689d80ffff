#pragma once

#include <QString>

// Removes blanks (and only blanks) at both ends, as the old Trim did; tabs and line breaks stay.
inline QString Trim(const QString& text) {
    qsizetype anfang = 0;
    qsizetype ende = text.size();
    while (anfang < ende && text[anfang] == u' ')
        ++anfang;
    while (ende > anfang && text[ende - 1] == u' ')
        --ende;
    return text.mid(anfang, ende - anfang);
}
